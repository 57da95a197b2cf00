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
#include "child_process.h"
#include "record_store.h"
#include "records_generator.h"
#include "store_url.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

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

struct Result {
    QString backend;
    QString name;
    double measured;
    double goal;
    QString unit;
};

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
void measureQuestions(const QString& backend, const QString& url, std::vector<Result>& results) {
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
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The production records at a million attempts, against their goals."));
    parser.addHelpOption();
    const QCommandLineOption postgresOption(
        QStringLiteral("postgres"),
        QStringLiteral("Also on the PostgreSQL server of URL (default: KZ904_BENCH_POSTGRES)."),
        QStringLiteral("URL"), qEnvironmentVariable("KZ904_BENCH_POSTGRES"));
    parser.addOption(postgresOption);
    parser.process(app);

    std::vector<Result> results;
    QTemporaryDir dir;
    const QString sqlite = dir.filePath(QStringLiteral("production.sqlite"));
    if (const QString error = fillRecords(sqlite, kFirstAttempt, out); !error.isEmpty()) {
        out << "SQLite: " << error << Qt::endl;
        return 1;
    }
    results.push_back({QStringLiteral("SQLite"), QStringLiteral("begin + finish (in process)"),
                       recordingMs(sqlite, out), 10, QStringLiteral("ms")});
    measureQuestions(QStringLiteral("SQLite"), sqlite, results);

    std::optional<kz::records::StoreLocation> postgres;
    if (const QString url = parser.value(postgresOption); !url.isEmpty()) {
        QString error;
        postgres = scratchPostgres(url, &error);
        if (postgres)
            error = fillRecords(urlOf(*postgres), kFirstAttempt, out);
        if (!error.isEmpty()) {
            out << "PostgreSQL: " << error << Qt::endl;
            return 1;
        }
        measureQuestions(QStringLiteral("PostgreSQL"), urlOf(*postgres), results);
    } else {
        out << "PostgreSQL: no server named (--postgres URL or KZ904_BENCH_POSTGRES): skipped"
            << Qt::endl;
    }

    out << '\n'
        << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg("backend", -11)
               .arg("question", -40)
               .arg("measured", 10)
               .arg("goal", 8)
               .arg("ratio", 6);
    bool met = true;
    for (const Result& r : results) {
        const bool failed = r.measured < 0;
        const double ratio = r.goal > 0 && !failed ? r.measured / r.goal : 0;
        met = met && !failed && ratio <= 1.0;
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(r.backend, -11)
                   .arg(r.name, -40)
                   .arg(failed ? QStringLiteral("FAILED")
                               : QString::number(r.measured, 'f', 1) + u' ' + r.unit,
                        10)
                   .arg(r.goal > 0 ? QString::number(r.goal, 'f', 0) + u' ' + r.unit : QString(), 8)
                   .arg(r.goal > 0 && !failed ? QString::number(ratio, 'f', 3) : QString(), 6);
    }
    out << "\nGoals (ratio <= 1; times are medians of " << kProcessRuns << " processes, "
        << kRecordRuns << " recordings): " << (met ? "met" : "NOT met") << Qt::endl;
    if (postgres) {
        QString ignored;
        runStatements(
            *kz::records::parseStoreUrl(parser.value(postgresOption), &ignored),
            {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(postgres->database)});
    }
    return met ? 0 : 1;
}
