// Benchmark of the production records at a line's size: 1,000,000 attempts of some 250,000
// serial numbers (four each, far apart in time), 2,880 a day over about a year, on SQLite in a
// temporary folder and, when one is named, on a PostgreSQL server:
//
//   begin + finish of one attempt (what recording costs each pager, SQLite, in this process):
//   the median of many, goal at most 10 ms;
//   a day's yield (kz904-cli stats --since DAY --until DAY) and one unit's history
//   (kz904-cli history SERIAL), each the whole process as a script runs it: the median of many
//   runs, goal at most 50 ms;
//   the export of every attempt (kz904-cli history --csv, --json): the process's peak memory,
//   goal at most 200 MiB.
//
// It prints the measured values and their ratio to the goal. The attempts are written by the
// database itself (INSERT ... SELECT over a recursive CTE on SQLite, generate_series on
// PostgreSQL), in the tables a store made.
//
//   kz904-bench-records [--postgres postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME]
//
// The PostgreSQL URL may also come from KZ904_BENCH_POSTGRES (tests/support/postgres_server.sh
// start DIR starts a throwaway server; DIR/server.env holds its address). The benchmark makes a
// database of its own on that server, and drops it at the end; the user needs CREATEDB.
#include "attempt.h"
#include "bench_results.h"
#include "child_process.h"
#include "record_store.h"
#include "records_generator.h"
#include "store_url.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kRecordRuns = 300;
constexpr int kProcessRuns = 21;
// The attempts run from here, 2,880 a day, to the end of the year.
const QDateTime kFirstAttempt(QDate(2026, 1, 5), QTime(6, 0), Qt::UTC);
// A day in the middle of the attempts, as an operator names it (local time).
const QString kDay = QStringLiteral("2026-06-01");

// The median wall time of `runs` runs of kz904-cli with the arguments `make` gives for each run;
// -1 when a run failed.
double medianProcess(int runs, const std::function<QStringList(int)>& make) {
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        const auto run = runChild(QStringLiteral(KZ904_CLI), make(i));
        if (!run || run->status != 0)
            return -1;
        seconds.push_back(run->seconds * 1000);
    }
    return median(seconds);
}

// The questions of a line against the filled records at `url`, as kz904-cli processes.
void measureQuestions(const QString& backend, const QString& url,
                      std::vector<BenchResult>& results) {
    const QStringList database{QStringLiteral("--database"), url};
    results.push_back({backend, QStringLiteral("day's yield (stats, process)"),
                       medianProcess(kProcessRuns,
                                     [&](int) {
                                         return QStringList{QStringLiteral("stats"),
                                                            QStringLiteral("--since"), kDay,
                                                            QStringLiteral("--until"), kDay} +
                                                database;
                                     }),
                       50, QStringLiteral("ms")});
    results.push_back(
        {backend, QStringLiteral("one unit's history (process)"),
         medianProcess(kProcessRuns,
                       [&](int) {
                           return QStringList{QStringLiteral("history"),
                                              serialNumber(static_cast<int>(
                                                  QRandomGenerator::global()->bounded(kSerials)))} +
                                  database;
                       }),
         50, QStringLiteral("ms")});
    for (const QString& format : {QStringLiteral("--csv"), QStringLiteral("--json")}) {
        const auto run = runChild(QStringLiteral(KZ904_CLI),
                                  QStringList{QStringLiteral("history"), format} + database);
        const bool ran = run && run->status == 0;
        results.push_back({backend, QStringLiteral("export history %1, peak memory").arg(format),
                           ran ? run->peakMemoryMiB : -1, 200, QStringLiteral("MiB")});
        results.push_back({backend, QStringLiteral("export history %1, wall time").arg(format),
                           ran ? run->seconds : -1, 0, QStringLiteral("s")});
    }
}

// begin + finish of one attempt, in this process: the median in ms; -1 on a failure.
double recordingMs(const QString& url, QTextStream& out) {
    QString error;
    auto store = kz::records::RecordStore::open(url, &error);
    if (!store) {
        out << error << Qt::endl;
        return -1;
    }
    std::vector<double> times;
    for (int i = 0; i < kRecordRuns; ++i) {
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
        times.push_back(timer.nsecsElapsed() / 1e6);
        if (!recorded) {
            out << store->errorString() << Qt::endl;
            return -1;
        }
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    std::vector<BenchResult> results;
    const bool made = onEachBackend(
        postgresServer(
            QStringLiteral("The production records at a million attempts, against their goals.")),
        kFirstAttempt, out, [&](const QString& backend, const QString& url) {
            if (backend == QLatin1String("SQLite"))
                results.push_back({backend, QStringLiteral("begin + finish (in process)"),
                                   recordingMs(url, out), 10, QStringLiteral("ms")});
            measureQuestions(backend, url, results);
        });
    const bool met = printResults(out, results, 40);
    out << "\nGoals (ratio <= 1; times are medians of " << kProcessRuns << " processes, "
        << kRecordRuns << " recordings): " << (met ? "met" : "NOT met") << Qt::endl;
    return made && met ? 0 : 1;
}
