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

constexpr int kAttempts = 1'000'000;
constexpr int kSerials = 250'000;
constexpr int kRecordRuns = 300;
constexpr int kProcessRuns = 21;
// A day in the middle of the attempts, as an operator names it (local time).
const QString kDay = QStringLiteral("2026-06-01");

QString serialNumber(int n) {
    return QStringLiteral("948GH3d%1").arg(n, 7, 10, QLatin1Char('0'));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

// A connection of the benchmark's own to the database at `location`.
QSqlDatabase connect(const kz::records::StoreLocation& location, const QString& name) {
    const bool sqlite = location.kind == kz::records::StoreLocation::Kind::Sqlite;
    QSqlDatabase db = QSqlDatabase::addDatabase(
        sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
    if (sqlite) {
        db.setDatabaseName(location.path);
    } else {
        db.setHostName(location.host);
        db.setPort(location.port);
        db.setUserName(location.user);
        if (location.password)
            db.setPassword(*location.password);
        db.setDatabaseName(location.database);
    }
    db.open();
    return db;
}

// Runs `statements` on a connection of its own; the first failure, empty when none.
QString runStatements(const kz::records::StoreLocation& location, const QStringList& statements) {
    const QString name = QStringLiteral("bench-%1").arg(QRandomGenerator::global()->generate());
    QString error;
    {
        QSqlDatabase db = connect(location, name);
        if (!db.isOpen())
            error = db.lastError().text();
        QSqlQuery query(db);
        for (const QString& sql : statements) {
            if (!error.isEmpty())
                break;
            if (!query.exec(sql))
                error = sql.left(60) + QStringLiteral("...: ") + query.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

// The million attempts, one statement; the first attempt of each serial number holds it, as a
// programmed unit does; one attempt in ten failed. Then the planner's statistics, as a database
// in use has them.
QStringList fillStatements(bool sqlite) {
    const QString columns = QStringLiteral(
        "time_utc, station, port, \"operator\", kind, serial, result, duration_ms, firmware, "
        "configuration_sha256, tool_version, template_file, rework, claim");
    // 7919 is prime to 250,000: a serial number's four attempts lie far apart in time.
    const QString values = QStringLiteral(
        "%1, 'line-' || (i % 8), '/dev/ttyUSB0', 'operator-' || (i % 20), 'program', %2, "
        "CASE WHEN i % 10 = 9 THEN 'verify-fail' ELSE 'success' END, 7400, '1.2.1', "
        "'%3', '1.0.8', 'fleet.tbl', 0, CASE WHEN i < %4 THEN %2 END");
    const QString sha(64, u'a');
    if (sqlite)
        return {QStringLiteral("INSERT INTO attempts (%1) WITH RECURSIVE n(i) AS (SELECT 0 UNION "
                               "ALL SELECT i + 1 FROM n WHERE i < %2) SELECT %3 FROM n")
                    .arg(columns)
                    .arg(kAttempts - 1)
                    .arg(values
                             .arg(QStringLiteral("strftime('%Y-%m-%dT%H:%M:%S', '2026-01-05 "
                                                 "06:00:00', '+' || (i * 30) || ' seconds') || "
                                                 "'.000Z'"),
                                  QStringLiteral("'948GH3d' || printf('%07d', (i * 7919) % %1)")
                                      .arg(kSerials),
                                  sha)
                             .arg(kSerials)),
                QStringLiteral("ANALYZE")};
    return {QStringLiteral("INSERT INTO attempts (%1) SELECT %2 FROM generate_series(0, %3) AS "
                           "n(i)")
                .arg(columns,
                     values
                         .arg(QStringLiteral("to_char(timestamp '2026-01-05 06:00:00' + i * "
                                             "interval '30 seconds', "
                                             "'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')"),
                              QStringLiteral("'948GH3d' || lpad(((i::bigint * 7919) % %1)::text, "
                                             "7, '0')")
                                  .arg(kSerials),
                              sha)
                         .arg(kSerials))
                .arg(kAttempts - 1),
            QStringLiteral("VACUUM ANALYZE attempts")};
}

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

// Fills the records at `url` (made by a store first) and reports how long it took; the first
// failure, empty when none.
QString fillRecords(const QString& url, QTextStream& out) {
    QString error;
    const auto location = kz::records::parseStoreUrl(url, &error);
    if (!location)
        return error;
    if (!kz::records::RecordStore::open(url, &error))
        return error;
    QElapsedTimer filling;
    filling.start();
    error = runStatements(
        *location, fillStatements(location->kind == kz::records::StoreLocation::Kind::Sqlite));
    if (error.isEmpty())
        out << location->displayName() << ": " << kAttempts << " attempts of " << kSerials
            << " serial numbers written in " << QString::number(filling.elapsed() / 1000.0, 'f', 1)
            << " s" << Qt::endl;
    return error;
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

// A database of the benchmark's own on the server of `url`: its URL without the password (the
// children find it in PGPASSWORD), and its location; the first failure in `error`.
std::optional<kz::records::StoreLocation> scratchPostgres(const QString& url, QString* error) {
    auto server = kz::records::parseStoreUrl(url, error);
    if (!server || server->kind != kz::records::StoreLocation::Kind::Postgres) {
        if (server)
            *error = QStringLiteral("not a PostgreSQL URL: ") + server->displayName();
        return std::nullopt;
    }
    kz::records::StoreLocation scratch = *server;
    scratch.database = QStringLiteral("kz904_bench_%1").arg(QCoreApplication::applicationPid());
    *error = runStatements(*server, {QStringLiteral("CREATE DATABASE %1").arg(scratch.database)});
    if (!error->isEmpty())
        return std::nullopt;
    if (scratch.password)
        qputenv("PGPASSWORD", scratch.password->toUtf8());
    return scratch;
}

QString urlOf(const kz::records::StoreLocation& location) {
    const auto encoded = [](const QString& text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    return QStringLiteral("postgresql://%1@%2:%3/%4")
        .arg(encoded(location.user), location.host, QString::number(location.port),
             encoded(location.database));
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
    if (const QString error = fillRecords(sqlite, out); !error.isEmpty()) {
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
            error = fillRecords(urlOf(*postgres), out);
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
