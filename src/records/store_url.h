#pragma once

#include <QString>

#include <optional>

// Where a store's database is, taken from the text a user gives on the command line, in the
// settings or in KZ904_DATABASE.
namespace kz::records {

struct StoreLocation {
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    QString path; // SQLite: the database file

    // PostgreSQL, percent-decoded
    QString host;
    int port = 5432;
    QString user;
    std::optional<QString> password; // nothing: libpq finds it (PGPASSWORD, the password file)
    QString database;

    // The database as it may be shown: the file's path, or the URL without its password.
    QString displayName() const;
};

// "sqlite:PATH", a plain PATH, or "postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME" ("postgres://"
// too, as libpq has it). Returns nothing for any other text, with the reason in `error`; the
// reason never repeats a password.
std::optional<StoreLocation> parseStoreUrl(const QString& url, QString* error);

} // namespace kz::records
