// Benchmark of the production records on SQLite, in a temporary folder, the way a station uses
// them:
//
//   begin + finish of one attempt (what recording costs each pager): the median of many,
//   goal at most 10 ms;
//   the history of one serial number among 1,000,000 attempts (the question "was this unit
//   programmed?"): the median of many look-ups, goal at most 50 ms.
//
// It prints the measured medians and their ratio to the goal. The million attempts are written
// by the benchmark itself on a connection of its own, in one transaction with one prepared
// statement: some 250,000 serial numbers programmed four times each, spread over the days.
#include "attempt.h"
#include "record_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

constexpr int kAttempts = 1'000'000;
constexpr int kSerials = 250'000;
constexpr int kRuns = 300;

QString serialNumber(int n) {
    return QStringLiteral("948GH3d%1").arg(n, 7, 10, QLatin1Char('0'));
}

// Writes the million attempts; the first attempt of each serial number holds it, as a
// programmed unit does. Returns an error text, empty when it worked.
QString fill(const QString& path) {
    const QString name = QStringLiteral("bench-fill");
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (!db.open() || !query.exec(QStringLiteral("BEGIN")) ||
            !query.prepare(QStringLiteral(
                "INSERT INTO attempts (time_utc, station, port, \"operator\", kind, serial, "
                "result, duration_ms, firmware, configuration_sha256, tool_version, "
                "template_file, rework, claim) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
            return db.lastError().text() + query.lastError().text();
        const QDateTime start(QDate(2026, 1, 5), QTime(6, 0), Qt::UTC);
        const QString sha(64, u'a');
        for (int i = 0; i < kAttempts; ++i) {
            // 7919 is prime to 250,000: a serial number's four attempts lie far apart in time.
            const QString serial = serialNumber(static_cast<int>((i * 7919LL) % kSerials));
            const bool failed = i % 10 == 9;
            query.bindValue(
                0,
                start.addMSecs(i * 30'000LL).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
                    u'Z');
            query.bindValue(1, QStringLiteral("line-%1").arg(i % 8));
            query.bindValue(2, QStringLiteral("/dev/ttyUSB0"));
            query.bindValue(3, QStringLiteral("operator-%1").arg(i % 20));
            query.bindValue(4, QStringLiteral("program"));
            query.bindValue(5, serial);
            query.bindValue(6, failed ? QStringLiteral("verify-fail") : QStringLiteral("success"));
            query.bindValue(7, 7400);
            query.bindValue(8, QStringLiteral("1.2.1"));
            query.bindValue(9, sha);
            query.bindValue(10, QStringLiteral("1.0.8"));
            query.bindValue(11, QStringLiteral("fleet.tbl"));
            query.bindValue(12, 0);
            query.bindValue(13, i < kSerials ? QVariant(serial)
                                             : QVariant(QMetaType::fromType<QString>()));
            if (!query.exec()) {
                error = query.lastError().text();
                break;
            }
        }
        if (error.isEmpty() && !query.exec(QStringLiteral("COMMIT")))
            error = query.lastError().text();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("production.sqlite"));

    QString error;
    if (!kz::records::RecordStore::open(path, &error)) { // the schema, made as a station makes it
        out << error << Qt::endl;
        return 1;
    }
    QElapsedTimer filling;
    filling.start();
    if (error = fill(path); !error.isEmpty()) {
        out << "cannot write the attempts: " << error << Qt::endl;
        return 1;
    }
    out << "Production records on SQLite, " << kAttempts << " attempts of " << kSerials
        << " serial numbers (written in " << QString::number(filling.elapsed() / 1000.0, 'f', 1)
        << " s)\n\n";

    auto store = kz::records::RecordStore::open(path, &error);
    if (!store) {
        out << error << Qt::endl;
        return 1;
    }
    std::vector<double> records;
    for (int i = 0; i < kRuns; ++i) {
        kz::records::Attempt attempt;
        attempt.time = QDateTime::currentDateTimeUtc();
        attempt.station = QStringLiteral("line-1");
        attempt.port = QStringLiteral("/dev/ttyUSB0");
        attempt.operatorName = QStringLiteral("bench");
        attempt.kind = kz::records::AttemptKind::Program;
        attempt.serial = QStringLiteral("948GH3e%1").arg(i, 7, 10, QLatin1Char('0'));
        attempt.configurationSha256 = QString(64, u'b');
        attempt.toolVersion = QStringLiteral("1.0.8");
        QElapsedTimer timer;
        timer.start();
        const bool recorded =
            store->begin(attempt, {true, 0}) == kz::records::RecordStore::Begin::Begun &&
            (attempt.result = kz::records::AttemptResult::Success, store->finish(attempt));
        records.push_back(timer.nsecsElapsed() / 1e6);
        if (!recorded) {
            out << store->errorString() << Qt::endl;
            return 1;
        }
    }
    std::vector<double> lookups;
    for (int i = 0; i < kRuns; ++i) {
        const QString serial = serialNumber(QRandomGenerator::global()->bounded(kSerials));
        QElapsedTimer timer;
        timer.start();
        const auto history = store->history({serial, {}, {}, {}});
        lookups.push_back(timer.nsecsElapsed() / 1e6);
        if (!history || history->size() != kAttempts / kSerials) {
            out << "the history of " << serial << " is wrong: " << store->errorString() << Qt::endl;
            return 1;
        }
    }

    const struct {
        const char* name;
        double ms;
        double goalMs;
    } results[] = {
        {"begin + finish of one attempt", median(records), 10.0},
        {"history of one serial number", median(lookups), 50.0},
    };
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg("operation", -32)
               .arg("median ms", 10)
               .arg("goal ms", 8)
               .arg("ratio", 6);
    bool met = true;
    for (const auto& r : results) {
        const double ratio = r.ms / r.goalMs;
        met = met && ratio <= 1.0;
        out << QStringLiteral("%1 %2 %3 %4\n")
                   .arg(r.name, -32)
                   .arg(r.ms, 10, 'f', 3)
                   .arg(r.goalMs, 8, 'f', 1)
                   .arg(ratio, 6, 'f', 3);
    }
    out << "\nGoals (ratio <= 1, medians of " << kRuns << " runs): " << (met ? "met" : "NOT met")
        << Qt::endl;
    return met ? 0 : 1;
}
