/*
 * Races six separate racer processes to claim the same serial numbers in the store, round by
 * round, and checks that each number goes to exactly one of them. Each racer prints "ready" once
 * its store is open, then one line per round. The test releases a round by creating that round's
 * start file and reads every racer's line for it. It then compares the one "begun" id with the
 * single attempt row that holds the claim.
 */
#include "record_printers.h"
#include "store_cases.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

using kz::records::RecordStore;

namespace {

// Each station is its own process with its own store, so the claims really overlap in the
// database.
constexpr int kStations = 6;
// One serial number is claimed per round.
constexpr int kRounds = 15;

// Reads `process`'s output until it holds `lines` lines or the deadline passes.
bool waitForLines(QProcess& process, QStringList& seen, int lines, const QDeadlineTimer& deadline) {
    // `seen` keeps the lines read by earlier calls, so `lines` is a running total: round r asks
    // for r + 2 lines, the ready line plus one per round so far.
    while (seen.size() < lines) {
        while (process.canReadLine())
            seen << QString::fromUtf8(process.readLine()).trimmed();
        if (seen.size() >= lines)
            break;
        // A racer that has exited cannot print more, so waiting longer would only use up the
        // shared deadline.
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(100);
    }
    return true;
}

TEST_P(ClaimRace, ExactlyOneStationGetsEachSerialNumber) {
    {
        // The store is closed at the end of this block, before any racer opens its own.
        auto store = openStore(); // the schema is made before the race
        ASSERT_TRUE(store);
    }
    QTemporaryDir starts;
    // Racers wait for "<prefix>.<round>"; for example, round 3's start file is start.3 in the
    // temporary directory.
    const QString prefix = starts.filePath(QStringLiteral("start"));
    QStringList serials;
    for (int round = 0; round < kRounds; ++round)
        serials << QStringLiteral("948GH3d%1").arg(round, 7, 10, QLatin1Char('0'));

    std::vector<std::unique_ptr<QProcess>> racers;
    // outputs[i] collects every line station i has printed: index 0 is the ready line and index
    // round + 1 is its answer to that round.
    std::vector<QStringList> outputs(kStations);
    for (int i = 0; i < kStations; ++i) {
        racers.push_back(std::make_unique<QProcess>());
        racers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        racers.back()->start(QStringLiteral(KZ904_CLAIM_RACER),
                             QStringList{db_->url(), QStringLiteral("station-%1").arg(i), prefix} +
                                 serials);
    }
    // One 90-second deadline covers every wait below, the ready lines and all rounds together.
    const QDeadlineTimer deadline(90000);
    for (int i = 0; i < kStations; ++i)
        ASSERT_TRUE(waitForLines(*racers[i], outputs[i], 1, deadline) &&
                    outputs[i].value(0) == QLatin1String("ready"))
            << "station " << i << ": " << qPrintable(outputs[i].join(u'\n'));

    for (int round = 0; round < kRounds; ++round) {
        // The file is created only after every station has answered the previous round, so all
        // racers leave the same wait together.
        QFile start(QStringLiteral("%1.%2").arg(prefix, QString::number(round)));
        ASSERT_TRUE(start.open(QIODevice::WriteOnly));
        start.close();
        int begun = 0;
        qint64 winner = 0;
        for (int i = 0; i < kStations; ++i) {
            ASSERT_TRUE(waitForLines(*racers[i], outputs[i], round + 2, deadline))
                << "station " << i << ": " << qPrintable(outputs[i].join(u'\n'));
            // A line reads like "4 begun 17" or "4 taken"; words[2] is the new attempt's id, and
            // only the winner prints one.
            const QStringList words = outputs[i].value(round + 1).split(u' ');
            ASSERT_EQ(words.value(0), QString::number(round));
            if (words.value(1) == QLatin1String("begun")) {
                ++begun;
                winner = words.value(2).toLongLong();
            } else {
                EXPECT_EQ(words.value(1), "taken") << qPrintable(outputs[i].value(round + 1));
            }
        }
        EXPECT_EQ(begun, 1) << "round " << round;

        const QString& serial = serials[round];
        const auto rows =
            db_->rows(QStringLiteral("SELECT id FROM attempts WHERE claim = ?"), {serial});
        ASSERT_EQ(rows.size(), 1u) << qPrintable(serial);
        // The single row whose claim is this serial must be the winner's attempt, not one begun by
        // a losing station.
        EXPECT_EQ(rows[0].value(0).toLongLong(), winner);
        EXPECT_EQ(
            db_->rows(QStringLiteral("SELECT COUNT(*) FROM attempts WHERE serial = ?"), {serial})
                .at(0)
                .value(0)
                .toInt(),
            1)
            << "the stations that lost stored nothing";
    }
    // Each racer exits after its last round has been answered.
    for (auto& racer : racers)
        EXPECT_TRUE(racer->waitForFinished(30000));
}

} // namespace
