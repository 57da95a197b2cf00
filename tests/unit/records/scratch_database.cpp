#include "scratch_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>

namespace {

QString uniqueConnectionName(const char* kind) {
    static std::atomic<int> counter{0};
    return QStringLiteral("test-%1-%2").arg(QLatin1String(kind)).arg(++counter);
}

QSqlDatabase postgresConnection(const PostgresServer& server, const QString& database,
                                const QString& name) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setUserName(server.user);
    db.setPassword(server.password);
    db.setDatabaseName(database);
    return db;
}

void removeConnection(const QString& name) {
    if (name.isEmpty() || !QSqlDatabase::contains(name))
        return;
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

// Runs `sql` with `values` bound; the failure is the test's. Without values it is sent as it
// is: PostgreSQL prepares no CREATE TABLE.
bool run(QSqlQuery& query, const QString& sql, const QVariantList& values) {
    bool ok = values.isEmpty() || query.prepare(sql);
    for (int i = 0; ok && i < values.size(); ++i)
        query.bindValue(i, values[i]);
    ok = ok && (values.isEmpty() ? query.exec(sql) : query.exec());
    EXPECT_TRUE(ok) << qPrintable(sql) << ": " << qPrintable(query.lastError().text());
    return ok;
}

} // namespace

std::string backendName(Backend backend) {
    return backend == Backend::Sqlite ? "Sqlite" : "Postgres";
}

QString PostgresServer::url(const QString& databaseName,
                            const std::optional<QString>& withPassword) const {
    const auto encoded = [](const QString& text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    QString userInfo = encoded(user);
    if (withPassword)
        userInfo += u':' + encoded(*withPassword);
    return QStringLiteral("postgresql://%1@%2:%3/%4")
        .arg(userInfo, host, QString::number(port), encoded(databaseName));
}

QString PostgresServer::shownName(const QString& databaseName) const {
    return QStringLiteral("postgresql://%1@%2:%3/%4")
        .arg(user, host, QString::number(port), databaseName);
}

std::optional<PostgresServer> readServer(const QString& dir, QString* problem) {
    QFile file(QDir(dir).filePath(QStringLiteral("server.env")));
    if (!file.open(QIODevice::ReadOnly)) {
        *problem =
            QStringLiteral("no PostgreSQL test server in %1 (%2)").arg(dir, file.errorString());
        return std::nullopt;
    }
    PostgresServer server;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        const QString value = QString::fromUtf8(line.mid(equals + 1));
        if (key == "host")
            server.host = value;
        else if (key == "port")
            server.port = value.toInt();
        else if (key == "user")
            server.user = value;
        else if (key == "password")
            server.password = value;
        else if (key == "database")
            server.database = value;
    }
    if (server.host.isEmpty() || server.port == 0 || server.user.isEmpty()) {
        *problem = QStringLiteral("%1 is incomplete").arg(file.fileName());
        return std::nullopt;
    }
    return server;
}

bool postgresInstalled() {
    const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs);
    for (const QString& version : versions)
        if (QFile::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/initdb").arg(version)))
            return true;
    return !QStandardPaths::findExecutable(QStringLiteral("initdb")).isEmpty();
}

std::optional<PostgresServer> fixtureServer(QString* problem, bool* skip) {
    *skip = false;
    if (!postgresInstalled()) {
        const QString reason = QStringLiteral(
            "PostgreSQL is not installed (no initdb in /usr/lib/postgresql/*/bin or on the "
            "PATH; Debian package postgresql)");
        *skip = qEnvironmentVariable("KZ904_REQUIRE_POSTGRES") != QLatin1String("1");
        *problem = *skip ? reason : QStringLiteral("KZ904_REQUIRE_POSTGRES=1, but ") + reason;
        return std::nullopt;
    }
    QString missing;
    auto server = readServer(QStringLiteral(KZ904_TEST_POSTGRES_DIR), &missing);
    if (!server)
        *problem = missing + QStringLiteral(": run the tests through ctest, which starts the "
                                            "server first (fixture records_postgres)");
    return server;
}

ScratchDatabase::ScratchDatabase(Backend backend) : backend_(backend) {
    if (backend_ == Backend::Sqlite) {
        path_ = folder_.filePath(QStringLiteral("production.sqlite"));
        url_ = QStringLiteral("sqlite:") + path_;
        shownName_ = path_;
        return;
    }
    auto server = fixtureServer(&unavailable_, &skip_);
    if (!server)
        return;
    server_ = *server;
    databaseName_ = QStringLiteral("kz_test_%1")
                        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    // A database of its own: a test sees no other test's rows, and a refused database is refused
    // for the test's reasons alone.
    const QString admin = uniqueConnectionName("admin");
    {
        QSqlDatabase db = postgresConnection(server_, server_.database, admin);
        if (!db.open())
            unavailable_ =
                QStringLiteral("cannot reach the PostgreSQL test server: ") + db.lastError().text();
        else if (QSqlQuery create(db);
                 !create.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0")
                                  .arg(databaseName_)))
            unavailable_ =
                QStringLiteral("cannot create a test database: ") + create.lastError().text();
    }
    removeConnection(admin);
    url_ = server_.url(databaseName_, server_.password);
    shownName_ = server_.shownName(databaseName_);
}

ScratchDatabase::~ScratchDatabase() {
    closeRaw();
    if (backend_ != Backend::Postgres || !unavailable_.isEmpty())
        return;
    const QString admin = uniqueConnectionName("admin");
    {
        QSqlDatabase db = postgresConnection(server_, server_.database, admin);
        if (db.open())
            QSqlQuery(db).exec(
                QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(databaseName_));
    }
    removeConnection(admin);
}

QSqlDatabase ScratchDatabase::raw() {
    if (rawName_.isEmpty()) {
        rawName_ = uniqueConnectionName("raw");
        if (backend_ == Backend::Sqlite) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), rawName_);
            db.setDatabaseName(path_);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        } else {
            postgresConnection(server_, databaseName_, rawName_);
        }
        QSqlDatabase db = QSqlDatabase::database(rawName_, false);
        EXPECT_TRUE(db.open()) << qPrintable(db.lastError().text());
    }
    return QSqlDatabase::database(rawName_, false);
}

void ScratchDatabase::closeRaw() {
    removeConnection(rawName_);
    rawName_.clear();
}

bool ScratchDatabase::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery query(raw());
    return run(query, sql, values);
}

std::vector<QVariantList> ScratchDatabase::rows(const QString& sql, const QVariantList& values) {
    std::vector<QVariantList> result;
    QSqlQuery query(raw());
    if (!run(query, sql, values))
        return result;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        result.push_back(row);
    }
    return result;
}

QByteArray ScratchDatabase::snapshot() {
    QByteArray all;
    if (backend_ == Backend::Sqlite) {
        // The test's own connection goes first: its write-ahead log would otherwise show.
        closeRaw();
        const QDir dir(folder_.path());
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile file(dir.filePath(name));
            all += name.toUtf8() + ':';
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll().toBase64();
            all += '\n';
        }
        return all;
    }
    for (const QVariantList& table :
         rows(QStringLiteral("SELECT table_name FROM information_schema.tables "
                             "WHERE table_schema = current_schema() ORDER BY table_name"))) {
        const QString name = table.value(0).toString();
        QStringList lines;
        for (const QVariantList& row : rows(QStringLiteral("SELECT * FROM \"%1\"").arg(name))) {
            QStringList values;
            for (const QVariant& value : row)
                values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
            lines << values.join(u'|');
        }
        lines.sort();
        all += name.toUtf8() + ":\n" + lines.join(u'\n').toUtf8() + '\n';
    }
    return all;
}

OwnServer::OwnServer() {
    // As root the server runs as the postgres user, who has to reach the folder.
    QFile::setPermissions(root_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadOther | QFile::ExeOther);
    dir_ = root_.filePath(QStringLiteral("server"));
}

OwnServer::~OwnServer() {
    script(QStringLiteral("stop"));
}

bool OwnServer::script(const QString& command, QString* error) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(KZ904_POSTGRES_SERVER_SCRIPT), {command, dir_});
    const bool ok = process.waitForFinished(120000) &&
                    process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok && error)
        *error = QString::fromLocal8Bit(process.readAll());
    return ok;
}
