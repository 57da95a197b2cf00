// The records of a line at a million attempts, written by the database itself (INSERT ... SELECT
// over a recursive CTE on SQLite, generate_series on PostgreSQL) into the tables a store made:
// what the benchmarks of the records and of the dashboard ask their questions of.
#include "records_generator.h"

#include "record_store.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>

namespace {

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

// The million attempts, one statement; the first attempt of each serial number holds it, as a
// programmed unit does; one attempt in ten failed. Then the planner's statistics, as a database
// in use has them.
QStringList fillStatements(bool sqlite, const QDateTime& first) {
    const QString start = first.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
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
                             .arg(QStringLiteral("strftime('%Y-%m-%dT%H:%M:%S', '%1', '+' || "
                                                 "(i * 30) || ' seconds') || '.000Z'")
                                      .arg(start),
                                  QStringLiteral("'948GH3d' || printf('%07d', (i * 7919) % %1)")
                                      .arg(kSerials),
                                  sha)
                             .arg(kSerials)),
                QStringLiteral("ANALYZE")};
    return {QStringLiteral("INSERT INTO attempts (%1) SELECT %2 FROM generate_series(0, %3) AS "
                           "n(i)")
                .arg(columns,
                     values
                         .arg(QStringLiteral("to_char(timestamp '%1' + i * interval '30 seconds', "
                                             "'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')")
                                  .arg(start),
                              QStringLiteral("'948GH3d' || lpad(((i::bigint * 7919) % %1)::text, "
                                             "7, '0')")
                                  .arg(kSerials),
                              sha)
                         .arg(kSerials))
                .arg(kAttempts - 1),
            QStringLiteral("VACUUM ANALYZE attempts")};
}

} // namespace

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

QString serialNumber(int n) {
    return QStringLiteral("948GH3d%1").arg(n, 7, 10, QLatin1Char('0'));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

// Fills the records at `url` (made by a store first) and reports how long it took; the first
// failure, empty when none.
QString fillRecords(const QString& url, const QDateTime& first, QTextStream& out) {
    QString error;
    const auto location = kz::records::parseStoreUrl(url, &error);
    if (!location)
        return error;
    if (!kz::records::RecordStore::open(url, &error))
        return error;
    QElapsedTimer filling;
    filling.start();
    error = runStatements(
        *location,
        fillStatements(location->kind == kz::records::StoreLocation::Kind::Sqlite, first));
    if (error.isEmpty())
        out << location->displayName() << ": " << kAttempts << " attempts of " << kSerials
            << " serial numbers written in " << QString::number(filling.elapsed() / 1000.0, 'f', 1)
            << " s" << Qt::endl;
    return error;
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

QString postgresServer(const QString& description) {
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    const QCommandLineOption postgresOption(
        QStringLiteral("postgres"),
        QStringLiteral("Also on the PostgreSQL server of URL (default: KZ904_BENCH_POSTGRES)."),
        QStringLiteral("URL"), qEnvironmentVariable("KZ904_BENCH_POSTGRES"));
    parser.addOption(postgresOption);
    parser.process(QCoreApplication::arguments());
    return parser.value(postgresOption);
}

bool onEachBackend(const QString& postgresUrl, const QDateTime& first, QTextStream& out,
                   const std::function<void(const QString& backend, const QString& url)>& measure) {
    QTemporaryDir dir;
    const QString sqlite = dir.filePath(QStringLiteral("production.sqlite"));
    if (const QString error = fillRecords(sqlite, first, out); !error.isEmpty()) {
        out << "SQLite: " << error << Qt::endl;
        return false;
    }
    measure(QStringLiteral("SQLite"), sqlite);
    if (postgresUrl.isEmpty()) {
        out << "PostgreSQL: no server named (--postgres URL or KZ904_BENCH_POSTGRES): skipped"
            << Qt::endl;
        return true;
    }
    QString error;
    const auto postgres = scratchPostgres(postgresUrl, &error);
    if (postgres && (error = fillRecords(urlOf(*postgres), first, out)).isEmpty())
        measure(QStringLiteral("PostgreSQL"), urlOf(*postgres));
    if (postgres)
        runStatements(
            *kz::records::parseStoreUrl(postgresUrl, &error),
            {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(postgres->database)});
    if (!error.isEmpty())
        out << "PostgreSQL: " << error << Qt::endl;
    return error.isEmpty();
}
