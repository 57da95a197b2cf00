#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Databases for the tests of the production records: an SQLite file in a folder of its own, or a
// database of its own on the PostgreSQL server CTest started (tests/support/postgres_server.sh),
// so that every test begins empty, and tests may run side by side.

enum class Backend { Sqlite, Postgres };

std::string backendName(Backend backend);
inline void PrintTo(Backend backend, std::ostream* out) {
    *out << backendName(backend);
}

// The URL pieces of a server started by postgres_server.sh (its DIR/server.env).
struct PostgresServer {
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString database;

    // "postgresql://USER:PASSWORD@HOST:PORT/DATABASE", user and password percent-encoded;
    // `password` nothing: without one.
    QString url(const QString& database, const std::optional<QString>& password) const;
    // What RecordStore::name() shows for `database`.
    QString shownName(const QString& database) const;
};

// The server in `dir`; nothing, with the reason in `problem`, when there is none.
std::optional<PostgresServer> readServer(const QString& dir, QString* problem);

// Whether PostgreSQL is installed (its initdb, where postgres_server.sh looks for it).
bool postgresInstalled();

// The server CTest started for the tests. When there is none, `problem` says why and `skip`
// whether the test skips (PostgreSQL not installed, and KZ904_REQUIRE_POSTGRES not 1) or fails.
std::optional<PostgresServer> fixtureServer(QString* problem, bool* skip);

// A PostgreSQL server of the test's own (postgres_server.sh in a scratch folder), for tests that
// stop and start it: the fixture's server is shared by the tests that run beside.
class OwnServer {
public:
    OwnServer();
    ~OwnServer();
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    // Runs postgres_server.sh COMMAND (start, halt, resume, stop); its output, when it fails,
    // in `error`.
    bool script(const QString& command, QString* error = nullptr);
    QString dir() const { return dir_; }

private:
    QTemporaryDir root_;
    QString dir_;
};

// A test's own empty database, removed afterwards.
class ScratchDatabase {
public:
    explicit ScratchDatabase(Backend backend);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    Backend backend() const { return backend_; }
    // Why there is no database (no PostgreSQL server); empty when there is one.
    QString unavailable() const { return unavailable_; }
    bool skipWhenUnavailable() const { return skip_; }

    QString url() const { return url_; }
    // What RecordStore::name() shows.
    QString shownName() const { return shownName_; }
    // SQLite: the database file.
    QString path() const { return path_; }
    const PostgresServer& server() const { return server_; }
    QString databaseName() const { return databaseName_; }

    // Statements of the test's own, on a connection beside the store's: set-ups and checks the
    // store's interface does not offer. Failures are test failures.
    bool exec(const QString& sql, const QVariantList& values = {});
    std::vector<QVariantList> rows(const QString& sql, const QVariantList& values = {});

    // Everything the database holds, to tell that it did not change: SQLite: the files of its
    // folder and their bytes; PostgreSQL: every table with its rows.
    QByteArray snapshot();

private:
    QSqlDatabase raw();
    void closeRaw();

    Backend backend_;
    QString unavailable_;
    bool skip_ = false;
    QTemporaryDir folder_;
    QString path_;
    PostgresServer server_;
    QString databaseName_;
    QString url_;
    QString shownName_;
    QString rawName_;
};

// Skips or fails the test when `db` is unavailable (use in a test or its SetUp()).
#define KZ_REQUIRE_DATABASE(db)                                                                    \
    do {                                                                                           \
        if (!(db).unavailable().isEmpty()) {                                                       \
            if ((db).skipWhenUnavailable())                                                        \
                GTEST_SKIP() << qPrintable((db).unavailable());                                    \
            FAIL() << qPrintable((db).unavailable());                                              \
        }                                                                                          \
    } while (false)
