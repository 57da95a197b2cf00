#pragma once

#include "store_access.h"
#include "store_url.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <map>

// A store's one connection to its database, used on the thread that opened it. It knows what
// differs between SQLite and PostgreSQL: how a writing transaction starts, and that a server can
// go away between two calls.
namespace kz::records {

class StoreConnection {
public:
    StoreConnection(StoreLocation location, StoreAccess access);
    ~StoreConnection();
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    const StoreLocation& location() const { return location_; }
    bool isSqlite() const { return location_.kind == StoreLocation::Kind::Sqlite; }
    StoreAccess access() const { return access_; }

    // Connects. SQLite: refuses a missing folder and a file that is no SQLite database before the
    // driver may touch it. PostgreSQL: gives up after a few seconds without an answer.
    bool open(QString* reason);
    // What follows the schema check of an accepted database: SQLite's write-ahead log. Not
    // before, so that a refused database file is never changed.
    bool configure(QString* reason);
    // SQLite: remembers the identity the opened database has, for stillAtItsPath().
    void rememberIdentity(qint64 identity) { identity_ = identity; }

    // Starts a transaction that may write. On SQLite it takes the write lock at once (BEGIN
    // IMMEDIATE): a transaction that reads and then writes would otherwise have to upgrade its
    // lock, and two of them doing so would wait for each other until the busy time-out.
    bool beginWrite(QString* reason);
    bool commit(QString* reason);
    void rollback();

    // Prepares `sql` (once per connection), binds with `bind` and executes it. Outside a
    // transaction, when it fails because the server went away (restarted, or the network was
    // down), connects again once and runs it once more. The caller reads the rows and then calls
    // finish() on the query, so that SQLite keeps no read snapshot open.
    QSqlQuery* run(const QString& sql, const std::function<void(QSqlQuery&)>& bind,
                   QString* reason);

    // The database's clock, in milliseconds since 1970, as an SQL expression: the stations of a
    // line compare signs of life on one clock, whatever their own say.
    QString nowMs() const;

    // SQLite: whether the path still leads to the database this connection has open. A file
    // deleted, moved or replaced while it was open leaves the connection writing to a file no
    // one will read again; `reason` then says which. Asked through a second connection of
    // SQLite's own, never by opening the file outside it. Always true on PostgreSQL.
    bool stillAtItsPath(QString* reason);

    // A statement without values sent as it is, not prepared: transaction control and the
    // tables' definitions, which PostgreSQL does not prepare.
    bool execPlain(const QString& sql, QString* reason);

private:
    QSqlDatabase database() const;
    // After SQLite opened the file: whether it is a database this connection can use.
    bool probeSqlite(QString* reason);
    // A prepared statement of this connection, kept for the next call with the same text.
    QSqlQuery* statement(const QString& sql, QString* reason);
    // Executes `query` (values bound); the reason is the database's own (reasonOf).
    bool exec(QSqlQuery& query, QString* reason) const;
    // The database's words for a failure, with what it leaves out: a full disk behind SQLite's
    // "disk I/O error".
    QString reasonOf(const QSqlError& error) const;
    // BEGIN IMMEDIATE, asked for again while another connection writes, up to the busy
    // time-out.
    bool beginSqliteWrite(QString* reason);
    // After a failed statement: true when the connection had been lost and is made again.
    // False when it was not lost, or when connecting again failed (`reason` then says so).
    bool reconnectedAfterLoss(QString* reason);

    StoreLocation location_;
    StoreAccess access_;
    // SQLite: the database's identity (kz904_schema), read when it was opened; 0: none.
    qint64 identity_ = 0;
    QString connectionName_;
    std::map<QString, QSqlQuery> statements_;
    bool inTransaction_ = false;
};

// The database's own words for a failure, on one line.
QString sqlReason(const QSqlError& error);

} // namespace kz::records
