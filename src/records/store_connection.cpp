#include "store_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include <atomic>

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

// Every SQLite database file begins with these 16 bytes.
const QByteArray kSqliteHeader("SQLite format 3\0", 16);

bool refuseSqliteFile(const QString& path, QString* reason) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        *reason =
            QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder));
        return true;
    }
    if (!info.exists() || (info.isFile() && info.size() == 0))
        return false; // a new database
    if (info.isDir()) {
        *reason = QStringLiteral("this is a folder, not a database file");
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("the file cannot be read: %1").arg(file.errorString());
        return true;
    }
    if (file.read(kSqliteHeader.size()) != kSqliteHeader) {
        *reason = QStringLiteral("the file is not an SQLite database");
        return true;
    }
    // SQLite would open it for reading only, refuse the first write, and leave its shared
    // memory and log files behind: better said before.
    if (!info.isWritable()) {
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

StoreConnection::StoreConnection(StoreLocation location)
    : location_(std::move(location)), connectionName_(uniqueConnectionName()) {}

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
    if (isSqlite() && refuseSqliteFile(location_.path, reason))
        return false;

    QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName_);
    if (isSqlite()) {
        db.setDatabaseName(location_.path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kSqliteBusyTimeoutMs));
    } else {
        db.setHostName(location_.host);
        db.setPort(location_.port);
        db.setUserName(location_.user);
        // Without a password of its own, libpq takes PGPASSWORD or the password file.
        if (location_.password)
            db.setPassword(*location_.password);
        db.setDatabaseName(location_.database);
        db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(kPostgresConnectTimeoutS));
    }
    if (!db.open()) {
        *reason = QStringLiteral("cannot open the database: ") + sqlReason(db.lastError());
        return false;
    }
    return true;
}

bool StoreConnection::configure(QString* reason) {
    if (!isSqlite())
        return true;
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        *reason = QStringLiteral("cannot use a write-ahead log: ") + sqlReason(query.lastError());
        return false;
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

bool StoreConnection::exec(QSqlQuery& query, QString* reason) {
    if (query.exec())
        return true;
    *reason = sqlReason(query.lastError());
    query.finish();
    return false;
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

bool StoreConnection::execPlain(const QString& sql, QString* reason) {
    QSqlQuery query(database());
    if (query.exec(sql))
        return true;
    *reason = sqlReason(query.lastError());
    return false;
}

bool StoreConnection::beginWrite(QString* reason) {
    // Transaction control is sent as it is: PostgreSQL prepares no BEGIN.
    const QString begin = isSqlite() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    inTransaction_ =
        execPlain(begin, reason) || (reconnectedAfterLoss(reason) && execPlain(begin, reason));
    return inTransaction_;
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
