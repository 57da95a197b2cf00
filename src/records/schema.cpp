#include "schema.h"

#include "store_connection.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace kz::records {

namespace {

const QString kSchemaName = QStringLiteral("production-records");
const QString kIdentityName = QStringLiteral("store-identity");

// Tables, views and sequences of the database (PostgreSQL: of the schema the store works in),
// without the engine's own.
std::optional<QStringList> tableNames(StoreConnection& connection, QString* reason) {
    const QString sql =
        connection.isSqlite()
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                             "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name")
            : QStringLiteral("SELECT table_name FROM information_schema.tables "
                             "WHERE table_schema = current_schema() ORDER BY table_name");
    QSqlQuery* query = connection.run(sql, {}, reason);
    if (!query)
        return std::nullopt;
    QStringList names;
    while (query->next())
        names << query->value(0).toString();
    query->finish();
    return names;
}

// The indexes of the questions a line asks all day, added by version 2: each begins with the
// columns the question fixes, then the time range it reads, so that a day's yield, one
// station's or one operator's day touch only the rows of that day. The result rides along in
// the time index: the day's yield is counted from the index alone. IF NOT EXISTS: the same
// statements bring a database of version 1 up to date.
QStringList queryIndexes() {
    return {
        QStringLiteral("CREATE INDEX IF NOT EXISTS attempts_time_result ON attempts (time_utc, "
                       "result)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS attempts_station_time ON attempts (station, "
                       "time_utc)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS attempts_operator_time ON attempts "
                       "(\"operator\", time_utc)"),
    };
}

// The columns version 2 adds, as they are declared: the template file's own SHA-256; the attempt
// a rework took the serial number over from, or whose claim a release freed; the reason an attempt
// ended as it did, in words; and, while an attempt is unfinished, its station's last sign of life
// (milliseconds since 1970 on the database's clock), by which another station tells an attempt
// still being written from one a crashed station left behind.
QStringList tracingColumns(bool sqlite) {
    const QString integer = sqlite ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT");
    return {
        QStringLiteral("template_sha256 TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("replaces %1").arg(integer),
        QStringLiteral("reason TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("alive_ms %1").arg(integer),
    };
}

// The column types that differ: SQLite's AUTOINCREMENT keeps an id from ever being handed out
// twice; PostgreSQL compares time_utc byte by byte ("C"), whatever the database's collation, so
// that text order stays time order.
QStringList creationStatements(bool sqlite) {
    const QString id = sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                              : QStringLiteral("BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY");
    const QString time = sqlite ? QStringLiteral("TEXT") : QStringLiteral("TEXT COLLATE \"C\"");
    const QString integer = sqlite ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT");
    QStringList statements{
        QStringLiteral("CREATE TABLE kz904_schema (name TEXT PRIMARY KEY, version INTEGER NOT "
                       "NULL)"),
        QStringLiteral("CREATE TABLE attempts ("
                       "id %1, "
                       "time_utc %2 NOT NULL, "
                       "station TEXT NOT NULL, "
                       "port TEXT NOT NULL, "
                       "\"operator\" TEXT NOT NULL, "
                       "kind TEXT NOT NULL, "
                       "serial TEXT NOT NULL, "
                       "result TEXT NOT NULL, "
                       "duration_ms %3 NOT NULL, "
                       "firmware TEXT NOT NULL, "
                       "configuration_sha256 TEXT NOT NULL, "
                       "tool_version TEXT NOT NULL, "
                       "template_file TEXT NOT NULL, "
                       "rework INTEGER NOT NULL, "
                       // The serial number while this attempt holds it: the unique index lets
                       // one attempt at a time hold a serial number, on every station at once.
                       "claim TEXT, "
                       "%4)")
            .arg(id, time, integer, tracingColumns(sqlite).join(QStringLiteral(", "))),
        QStringLiteral("CREATE UNIQUE INDEX attempts_claim ON attempts (claim)"),
        QStringLiteral("CREATE INDEX attempts_serial_time ON attempts (serial, time_utc)"),
    };
    return statements + queryIndexes();
}

// A random number that names this one database: a file put in its place (a copy, a new empty
// database, another line's records) has another, and the stations that have it open can tell.
bool storeIdentity(StoreConnection& connection, QString* reason) {
    QSqlQuery* insert = connection.run(
        QStringLiteral("INSERT INTO kz904_schema (name, version) VALUES (?, ?)"),
        [](QSqlQuery& q) {
            q.bindValue(0, kIdentityName);
            // kz904_schema keeps 32-bit numbers (PostgreSQL's INTEGER): 31 random bits.
            q.bindValue(1, qint64(QRandomGenerator::system()->generate() >> 1) | 1);
        },
        reason);
    if (!insert)
        return false;
    insert->finish();
    return true;
}

bool createSchema(StoreConnection& connection, QString* reason) {
    for (const QString& sql : creationStatements(connection.isSqlite()))
        if (!connection.execPlain(sql, reason))
            return false;
    if (!storeIdentity(connection, reason))
        return false;
    QSqlQuery* insert = connection.run(
        QStringLiteral("INSERT INTO kz904_schema (name, version) VALUES (?, ?)"),
        [](QSqlQuery& q) {
            q.bindValue(0, kSchemaName);
            q.bindValue(1, kSchemaVersion);
        },
        reason);
    if (!insert)
        return false;
    insert->finish();
    return true;
}

// The version of the tables when they are this program's, of this version or an older one it
// can bring up to date; nothing, with the reason, when they are not.
std::optional<qint64> acceptExisting(StoreConnection& connection, const QStringList& tables,
                                     QString* reason) {
    if (!tables.contains(QLatin1String("kz904_schema"))) {
        const QStringList shown = tables.mid(0, 5);
        *reason = QStringLiteral("the database holds tables of another program (%1%2); the "
                                 "production records need a database of their own")
                      .arg(shown.join(QLatin1String(", ")),
                           tables.size() > shown.size() ? QStringLiteral(", ...") : QString());
        return std::nullopt;
    }
    QSqlQuery* query = connection.run(
        QStringLiteral("SELECT version FROM kz904_schema WHERE name = ?"),
        [](QSqlQuery& q) { q.bindValue(0, kSchemaName); }, reason);
    if (!query)
        return std::nullopt;
    bool found = query->next();
    const qint64 version = found ? query->value(0).toLongLong() : 0;
    query->finish();
    if (!found || version < 1) {
        *reason = QStringLiteral("the database holds a kz904_schema table without the production "
                                 "records' version: it belongs to another program");
        return std::nullopt;
    }
    if (version > kSchemaVersion) {
        *reason = QStringLiteral("the database was made by a newer version of KZ904 (production "
                                 "records version %1); this one knows version %2")
                      .arg(version)
                      .arg(kSchemaVersion);
        return std::nullopt;
    }
    if (!tables.contains(QLatin1String("attempts"))) {
        *reason = QStringLiteral("the database has the production records' version but no "
                                 "attempts table: it is damaged");
        return std::nullopt;
    }
    // A write that changes nothing, rolled back by the caller: a database the store may read
    // but not write (a read-only file or mount, a user without the right) is refused now, not
    // at the first attempt of the shift. A reader needs no such right.
    if (connection.access() == StoreAccess::ReadWrite &&
        !connection.execPlain(QStringLiteral("UPDATE attempts SET claim = claim WHERE 1 = 0"),
                              reason)) {
        *reason = QStringLiteral("cannot write to the database: ") + *reason;
        return std::nullopt;
    }
    return version;
}

} // namespace

bool upgradeSchema(StoreConnection& connection, qint64 version, QString* reason) {
    if (version >= kSchemaVersion)
        return true;
    // Version 1 had a time index without the result; the new one serves every question it did.
    QStringList statements = queryIndexes();
    for (const QString& column : tracingColumns(connection.isSqlite()))
        statements << QStringLiteral("ALTER TABLE attempts ADD COLUMN ") + column;
    statements << QStringLiteral("DROP INDEX IF EXISTS attempts_time");
    for (const QString& sql : statements)
        if (!connection.execPlain(sql, reason))
            return false;
    if (!storeIdentity(connection, reason))
        return false;
    QSqlQuery* update = connection.run(
        QStringLiteral("UPDATE kz904_schema SET version = ? WHERE name = ?"),
        [](QSqlQuery& q) {
            q.bindValue(0, kSchemaVersion);
            q.bindValue(1, kSchemaName);
        },
        reason);
    if (!update)
        return false;
    update->finish();
    return true;
}

std::optional<qint64> identityOf(StoreConnection& connection, QString* reason) {
    QSqlQuery* query = connection.run(
        QStringLiteral("SELECT version FROM kz904_schema WHERE name = ?"),
        [](QSqlQuery& q) { q.bindValue(0, kIdentityName); }, reason);
    if (!query)
        return std::nullopt;
    const qint64 identity = query->next() ? query->value(0).toLongLong() : 0;
    query->finish();
    return identity;
}

bool prepareSchema(StoreConnection& connection, QString* reason) {
    if (connection.access() == StoreAccess::ReadOnly) {
        // A reader takes no lock and creates nothing: it reads what the writers made.
        const auto tables = tableNames(connection, reason);
        if (!tables)
            return false;
        if (tables->isEmpty()) {
            *reason = QStringLiteral("no production records there (the database is empty)");
            return false;
        }
        const auto version = acceptExisting(connection, *tables, reason);
        if (version && *version < kSchemaVersion) {
            // A reader changes nothing, and the rows of an older version lack columns it reads.
            *reason = QStringLiteral("the production records are of version %1; a station or "
                                     "kz904-cli program of this version brings them up to date "
                                     "when it opens them")
                          .arg(*version);
            return false;
        }
        return version.has_value();
    }
    // One transaction that holds the write lock: two stations opening an empty database at the
    // same moment create the tables once, and the other one finds them.
    if (!connection.beginWrite(reason)) {
        *reason = QStringLiteral("cannot write to the database: ") + *reason;
        return false;
    }
    if (!connection.isSqlite()) {
        // On PostgreSQL the lock is an advisory one, held until the transaction ends.
        if (!connection.execPlain(QStringLiteral("SELECT pg_advisory_xact_lock(8370661299012)"),
                                  reason)) {
            connection.rollback();
            return false;
        }
    }
    const auto tables = tableNames(connection, reason);
    if (!tables) {
        connection.rollback();
        return false;
    }
    if (!tables->isEmpty()) {
        const auto version = acceptExisting(connection, *tables, reason);
        if (!version || *version == kSchemaVersion) {
            // Nothing was written: ending the transaction either way leaves the database as it
            // was.
            connection.rollback();
            return version.has_value();
        }
        // An older version, brought up to date under the same lock: two stations opening it at
        // once upgrade it once.
        if (!upgradeSchema(connection, *version, reason)) {
            *reason = QStringLiteral("cannot bring the production records up to date: ") + *reason;
            connection.rollback();
            return false;
        }
        if (!connection.commit(reason)) {
            *reason = QStringLiteral("cannot bring the production records up to date: ") + *reason;
            return false;
        }
        return true;
    }
    if (!createSchema(connection, reason)) {
        *reason = QStringLiteral("cannot create the production records: ") + *reason;
        connection.rollback();
        return false;
    }
    if (!connection.commit(reason)) {
        *reason = QStringLiteral("cannot create the production records: ") + *reason;
        return false;
    }
    return true;
}

} // namespace kz::records
