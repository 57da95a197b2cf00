#include "store_connection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QStorageInfo>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <optional>

namespace kz::records {

namespace {

// Several processes on one PC (the window, kz904-cli, a second station on the same file) share
// one SQLite file; a writer waits this long for another one's transaction to end.
constexpr int kSqliteBusyTimeoutMs = 5000;
// A line's database server that does not answer within this time is treated as down, so the
// station tells its operator instead of hanging.
constexpr int kPostgresConnectTimeoutS = 5;

QString uniqueConnectionName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("kz904-records-%1").arg(++counter);
}

// SQLite's primary result codes (the low byte of its extended ones) that opening tells apart.
constexpr int kSqliteBusy = 5;          // SQLITE_BUSY
constexpr int kSqliteLocked = 6;        // SQLITE_LOCKED
constexpr int kSqliteReadOnly = 8;      // SQLITE_READONLY
constexpr int kSqliteIoError = 10;      // SQLITE_IOERR
constexpr int kSqliteWriteFailed = 778; // SQLITE_IOERR_WRITE, an extended code
constexpr int kSqliteNotADatabase = 26; // SQLITE_NOTADB

int primaryCode(const QSqlError& error) {
    return error.nativeErrorCode().toInt() & 0xff;
}

// The busy time-out, and for a reader the promise to change nothing.
QString sqliteOptions(StoreAccess access) {
    return QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1%2")
        .arg(kSqliteBusyTimeoutMs)
        .arg(access == StoreAccess::ReadOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY")
                                             : QString());
}

// What can be said of the file before SQLite opens it. Only the folder and the file's metadata
// are looked at (stat and access): another thread of this process may hold SQLite's locks on the
// file, and on POSIX systems closing any descriptor of a file drops every lock the process holds
// on it, after which another process takes itself for the last user and deletes the write-ahead
// log still in use. So the file itself is never opened here: its content is SQLite's to judge.
bool refuseSqliteFile(const QString& path, StoreAccess access, QString* reason) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        *reason =
            QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder));
        return true;
    }
    if (!info.exists())
        return false; // a new database (a reader is told before it gets here)
    if (info.isDir()) {
        *reason = QStringLiteral("this is a folder, not a database file");
        return true;
    }
    if (!info.isReadable()) {
        *reason = QStringLiteral("the file cannot be read: permission denied");
        return true;
    }
    // SQLite would open it for reading only, refuse the first write, and leave its shared
    // memory and log files behind: better said before.
    if (access == StoreAccess::ReadWrite && info.size() > 0 && !info.isWritable()) {
        *reason = QStringLiteral("cannot write to the database: the file is read-only");
        return true;
    }
    return false;
}

} // namespace

QString sqlReason(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return text.simplified();
}

StoreConnection::StoreConnection(StoreLocation location, StoreAccess access)
    : location_(std::move(location)), access_(access), connectionName_(uniqueConnectionName()) {}

StoreConnection::~StoreConnection() {
    statements_.clear();
    if (QSqlDatabase::contains(connectionName_)) {
        {
            QSqlDatabase db = database();
            db.close();
        }
        QSqlDatabase::removeDatabase(connectionName_);
    }
}

QSqlDatabase StoreConnection::database() const {
    return QSqlDatabase::database(connectionName_, false);
}

bool StoreConnection::open(QString* reason) {
    const QString driver = isSqlite() ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        *reason = isSqlite() ? QStringLiteral("Qt's SQLite driver (QSQLITE) is not installed "
                                              "(Debian package libqt6sql6-sqlite)")
                             : QStringLiteral("Qt's PostgreSQL driver (QPSQL) is not installed "
                                              "(Debian package libqt6sql6-psql)");
        return false;
    }
    if (isSqlite() && refuseSqliteFile(location_.path, access_, reason))
        return false;

    QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName_);
    if (isSqlite()) {
        db.setDatabaseName(location_.path);
        // A reader never creates or changes the file: a read-only file, mount or folder serves.
        db.setConnectOptions(sqliteOptions(access_));
    } else {
        db.setHostName(location_.host);
        db.setPort(location_.port);
        db.setUserName(location_.user);
        // Without a password of its own, libpq takes PGPASSWORD or the password file.
        if (location_.password)
            db.setPassword(*location_.password);
        db.setDatabaseName(location_.database);
        // A reader's session writes nothing, whatever its role may do; it is so again after a
        // lost connection is made anew.
        db.setConnectOptions(
            QStringLiteral("connect_timeout=%1%2")
                .arg(kPostgresConnectTimeoutS)
                .arg(access_ == StoreAccess::ReadOnly
                         ? QStringLiteral(";options='-c default_transaction_read_only=on'")
                         : QString()));
    }
    if (!db.open()) {
        *reason = QStringLiteral("cannot open the database: ") + sqlReason(db.lastError());
        return false;
    }
    return !isSqlite() || probeSqlite(reason);
}

bool StoreConnection::probeSqlite(QString* reason) {
    QSqlDatabase db = database();
    QSqlError error;
    {
        // SQLite reads the file's header at the first statement: a file of another kind is
        // refused here, untouched.
        QSqlQuery probe(db);
        if (probe.exec(QStringLiteral("PRAGMA schema_version")))
            return true;
        error = probe.lastError();
    }
    if (primaryCode(error) == kSqliteNotADatabase) {
        *reason = QStringLiteral("the file is not an SQLite database");
        return false;
    }
    const QString sharedMemory = location_.path + QStringLiteral("-shm");
    if (primaryCode(error) == kSqliteReadOnly && access_ == StoreAccess::ReadOnly &&
        !QFileInfo::exists(sharedMemory)) {
        // A database with a write-ahead log is read through its shared-memory file, which this
        // folder cannot hold. No writer can have the database open either (a writer keeps
        // that file while it has the database open, and could not make it here), so the file
        // is read as it stands: SQLite's immutable mode.
        db.close();
        db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(location_.path).absoluteFilePath())
                               .toString(QUrl::FullyEncoded) +
                           QStringLiteral("?immutable=1"));
        db.setConnectOptions(sqliteOptions(access_) + QStringLiteral(";QSQLITE_OPEN_URI"));
        if (db.open()) {
            QSqlQuery probe(db);
            if (probe.exec(QStringLiteral("PRAGMA schema_version")))
                return true;
            error = probe.lastError();
        } else {
            error = db.lastError();
        }
    }
    *reason =
        (primaryCode(error) == kSqliteReadOnly ? QStringLiteral("cannot write to the "
                                                                "database: ")
                                               : QStringLiteral("cannot open the database: ")) +
        sqlReason(error);
    return false;
}

bool StoreConnection::configure(QString* reason) {
    // The log mode is the database's, set by the first writer; a reader follows it.
    if (!isSqlite() || access_ == StoreAccess::ReadOnly)
        return true;
    // Switching a database to its write-ahead log takes it whole for a moment, and SQLite answers
    // "database is locked" at once, without its busy time-out, when another station is opening
    // the same new file in the same instant. That is no failure of the records: the switch is
    // tried again for as long as any other wait for the database.
    QSqlQuery query(database());
    QElapsedTimer waited;
    waited.start();
    while (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        const int code = primaryCode(query.lastError());
        if ((code != kSqliteBusy && code != kSqliteLocked) ||
            waited.hasExpired(kSqliteBusyTimeoutMs)) {
            *reason =
                QStringLiteral("cannot use a write-ahead log: ") + sqlReason(query.lastError());
            return false;
        }
        QThread::msleep(10);
    }
    return true;
}

QSqlQuery* StoreConnection::statement(const QString& sql, QString* reason) {
    if (const auto found = statements_.find(sql); found != statements_.end())
        return &found->second;
    QSqlQuery query(database());
    if (!query.prepare(sql)) {
        *reason = sqlReason(query.lastError());
        return nullptr;
    }
    return &statements_.emplace(sql, std::move(query)).first->second;
}

bool StoreConnection::exec(QSqlQuery& query, QString* reason) const {
    if (query.exec())
        return true;
    *reason = reasonOf(query.lastError());
    query.finish();
    return false;
}

QString StoreConnection::reasonOf(const QSqlError& error) const {
    const QString text = sqlReason(error);
    if (!isSqlite() || primaryCode(error) != kSqliteIoError)
        return text;
    // SQLite says only "disk I/O error" when a write of its log or shared memory fails; the
    // operator needs to know whether the disk is full. The folder's free space tells (the
    // file itself is never looked at outside SQLite).
    constexpr qint64 kNearlyFull = 1 << 20;
    const QStorageInfo disk(QFileInfo(location_.path).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() < kNearlyFull)
        return QStringLiteral("the disk is full (%1)").arg(text);
    if (error.nativeErrorCode().toInt() == kSqliteWriteFailed)
        return QStringLiteral("%1: a write to the records failed (a full disk, a limit on the "
                              "file's size, or a failing drive)")
            .arg(text);
    return text;
}

QSqlQuery* StoreConnection::run(const QString& sql, const std::function<void(QSqlQuery&)>& bind,
                                QString* reason) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (QSqlQuery* query = statement(sql, reason)) {
            if (bind)
                bind(*query);
            if (exec(*query, reason))
                return query;
        }
        // Inside a transaction the statement is never sent again: the transaction went with the
        // connection, and the statement alone would run outside it.
        if (attempt == 0 && (inTransaction_ || !reconnectedAfterLoss(reason)))
            break;
    }
    return nullptr;
}

bool StoreConnection::reconnectedAfterLoss(QString* reason) {
    if (isSqlite())
        return false;
    {
        QSqlQuery probe(database());
        if (probe.exec(QStringLiteral("SELECT 1")))
            return false; // the connection is there: the failure was the statement's own
    }
    // Prepared statements live in the server's session: they went with it.
    statements_.clear();
    QSqlDatabase db = database();
    db.close();
    if (!db.open()) {
        *reason = QStringLiteral("the connection to the server was lost and could not be made "
                                 "again: ") +
                  sqlReason(db.lastError());
        return false;
    }
    return true;
}

QString StoreConnection::nowMs() const {
    return isSqlite()
               ? QStringLiteral("CAST((julianday('now') - 2440587.5) * 86400000.0 AS INTEGER)")
               : QStringLiteral("CAST(EXTRACT(EPOCH FROM clock_timestamp()) * 1000 AS BIGINT)");
}

bool StoreConnection::stillAtItsPath(QString* reason) {
    if (!isSqlite() || identity_ == 0)
        return true;
    // Another connection of SQLite's own: SQLite keeps every descriptor of a file one process
    // has open in one place, so opening and closing this one leaves the locks of the others.
    const QString name = uniqueConnectionName();
    std::optional<qint64> found;
    QString problem;
    {
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        check.setDatabaseName(location_.path);
        check.setConnectOptions(sqliteOptions(StoreAccess::ReadOnly));
        if (check.open()) {
            QSqlQuery query(check);
            if (query.exec(QStringLiteral(
                    "SELECT version FROM kz904_schema WHERE name = 'store-identity'")) &&
                query.next())
                found = query.value(0).toLongLong();
            else
                problem = sqlReason(query.lastError());
        } else {
            problem = sqlReason(check.lastError());
        }
        check.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (found == identity_)
        return true;
    *reason = found ? QStringLiteral("the records file was replaced by another database while "
                                     "it was in use")
                    : QStringLiteral("the records file was deleted or moved while it was in use "
                                     "(%1)")
                          .arg(problem.isEmpty() ? QStringLiteral("no records there") : problem);
    return false;
}

bool StoreConnection::execPlain(const QString& sql, QString* reason) {
    QSqlQuery query(database());
    if (query.exec(sql))
        return true;
    *reason = reasonOf(query.lastError());
    return false;
}

bool StoreConnection::beginWrite(QString* reason) {
    // Transaction control is sent as it is: PostgreSQL prepares no BEGIN.
    const QString begin = QStringLiteral("BEGIN");
    inTransaction_ = isSqlite() ? beginSqliteWrite(reason)
                                : execPlain(begin, reason) ||
                                      (reconnectedAfterLoss(reason) && execPlain(begin, reason));
    return inTransaction_;
}

bool StoreConnection::beginSqliteWrite(QString* reason) {
    // SQLite's own wait for a busy database sleeps in steps that grow to 100 ms, whenever the
    // lock comes free meanwhile. A writer holds the lock for a millisecond or so, but the
    // sockets of a station begin their attempts at the same moment, each on a connection of its
    // own: with SQLite's steps the last of two dozen waited up to 200 ms, the time of a block on
    // the line. The lock is asked for again every millisecond instead, for the same time-out.
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("PRAGMA busy_timeout = 0"))) {
        *reason = reasonOf(query.lastError());
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    bool begun = false;
    while (!(begun = query.exec(QStringLiteral("BEGIN IMMEDIATE"))) &&
           primaryCode(query.lastError()) == kSqliteBusy &&
           !waited.hasExpired(kSqliteBusyTimeoutMs))
        QThread::msleep(1);
    if (!begun)
        *reason = reasonOf(query.lastError());
    // Every other statement waits as the connection was opened to.
    QSqlQuery restore(database());
    restore.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(kSqliteBusyTimeoutMs));
    return begun;
}

bool StoreConnection::commit(QString* reason) {
    // Never sent again on a new connection: whether a lost COMMIT took effect is not known, and
    // on a new session it would commit nothing and still succeed.
    if (execPlain(QStringLiteral("COMMIT"), reason)) {
        inTransaction_ = false;
        return true;
    }
    rollback();
    return false;
}

void StoreConnection::rollback() {
    QString ignored;
    execPlain(QStringLiteral("ROLLBACK"), &ignored);
    inTransaction_ = false;
}

} // namespace kz::records
