// One station of the claim race (claim_race_test.cpp): opens the store, says "ready", and for
// each serial number waits until the round's start file appears, claims the number in `begin`
// and prints the outcome, one line per round:
//
//   kz904-claim-racer URL STATION START-PREFIX SERIAL...
//   ready
//   0 begun 17      (the round, the outcome, the new attempt's id)
//   1 taken
//   2 failed <the store's message>
#include "record_store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        out << "usage: kz904-claim-racer URL STATION START-PREFIX SERIAL...\n";
        return 2;
    }
    QString error;
    auto store = kz::records::RecordStore::open(args[1], &error);
    if (!store) {
        out << "failed " << error << Qt::endl;
        return 1;
    }
    out << "ready" << Qt::endl;
    for (int round = 0; round < args.size() - 4; ++round) {
        // All stations wait at the same file and start together; the test creates it once
        // every station has answered the previous round.
        const QString start = QStringLiteral("%1.%2").arg(args[3], QString::number(round));
        QDeadlineTimer deadline(60000);
        while (!QFileInfo::exists(start)) {
            if (deadline.hasExpired()) {
                out << round << " failed no start file " << start << Qt::endl;
                return 1;
            }
            QThread::usleep(200);
        }
        kz::records::Attempt attempt;
        attempt.time = QDateTime::currentDateTimeUtc();
        attempt.station = args[2];
        attempt.port = QStringLiteral("/dev/ttyUSB0");
        attempt.operatorName = QStringLiteral("racer");
        attempt.kind = kz::records::AttemptKind::Program;
        attempt.serial = args[4 + round];
        attempt.configurationSha256 = QString(64, u'c');
        attempt.toolVersion = QStringLiteral("1.0.8");
        switch (store->begin(attempt, {true, 0})) {
        case kz::records::RecordStore::Begin::Begun:
            out << round << " begun " << attempt.id << Qt::endl;
            break;
        case kz::records::RecordStore::Begin::SerialTaken:
            out << round << " taken" << Qt::endl;
            break;
        case kz::records::RecordStore::Begin::Failed:
            out << round << " failed " << store->errorString() << Qt::endl;
            break;
        }
    }
    return 0;
}
