#include "qstring_printer.h"
#include "record_location.h"
#include "record_printers.h"
#include "record_store.h"
#include "scoped_environment.h"
#include "store_url.h"

#include <QDir>

#include <gtest/gtest.h>

using kz::records::RecordStore;
using kz::records::StoreLocation;

namespace {

TEST(StoreUrl, ReadsEveryFormOfLocation) {
    const struct {
        const char* url;
        StoreLocation::Kind kind;
        QString path, host;
        int port;
        QString user;
        std::optional<QString> password;
        QString database, shown;
    } cases[] = {
        {"sqlite:/var/lib/kz904/production.sqlite",
         StoreLocation::Kind::Sqlite,
         "/var/lib/kz904/production.sqlite",
         {},
         5432,
         {},
         {},
         {},
         "/var/lib/kz904/production.sqlite"},
        {"records/line 2.sqlite",
         StoreLocation::Kind::Sqlite,
         "records/line 2.sqlite",
         {},
         5432,
         {},
         {},
         {},
         "records/line 2.sqlite"},
        {"postgresql://kz@db.line:5433/records",
         StoreLocation::Kind::Postgres,
         {},
         "db.line",
         5433,
         "kz",
         std::nullopt,
         "records",
         "postgresql://kz@db.line:5433/records"},
        {"postgres://kz:s%40cret%3A%2F@10.0.0.5/records",
         StoreLocation::Kind::Postgres,
         {},
         "10.0.0.5",
         5432,
         "kz",
         QStringLiteral("s@cret:/"),
         "records",
         "postgresql://kz@10.0.0.5:5432/records"},
        {"postgresql://l%C3%A9a:p%25w@[::1]:6543/line%201",
         StoreLocation::Kind::Postgres,
         {},
         "::1",
         6543,
         "léa",
         QStringLiteral("p%w"),
         "line 1",
         "postgresql://léa@[::1]:6543/line 1"},
        {"postgresql://kz:@host/db",
         StoreLocation::Kind::Postgres,
         {},
         "host",
         5432,
         "kz",
         std::nullopt,
         "db",
         "postgresql://kz@host:5432/db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        QString error;
        const auto location = kz::records::parseStoreUrl(QString::fromUtf8(c.url), &error);
        ASSERT_TRUE(location) << qPrintable(error);
        EXPECT_EQ(location->kind, c.kind);
        EXPECT_EQ(location->path, c.path);
        EXPECT_EQ(location->host, c.host);
        EXPECT_EQ(location->port, c.port);
        EXPECT_EQ(location->user, c.user);
        EXPECT_EQ(location->password, c.password);
        EXPECT_EQ(location->database, c.database);
        EXPECT_EQ(location->displayName(), c.shown);
    }
}

TEST(StoreUrl, MalformedOrUnknownLocationIsRefusedWithoutItsPassword) {
    const struct {
        const char* url;
        const char* reason;
    } cases[] = {
        {"", "no database given"},
        {"sqlite:", "no file given"},
        {"mysql://kz:Pw9x@host/db", "\"mysql\" databases are not supported"},
        {"postgresql://host/db", "no user given"},
        {"postgresql://:Pw9x@host/db", "no user given"},
        {"postgresql://kz:Pw9x@host", "no database name given"},
        {"postgresql://kz:Pw9x@host/", "no database name given"},
        {"postgresql://kz:Pw9x@/db", "no host given"},
        {"postgresql://kz:Pw9x@host:99999/db",
         "the port \"99999\" is not a number from 1 to 65535"},
        {"postgresql://kz:Pw9x@host:5a/db", "the port \"5a\" is not a number"},
        {"postgresql://kz:Pw9x@host:/db", "the port is empty"},
        {"postgresql://kz:Pw9x@[::1/db", "the host's '[' is not closed"},
        {"postgresql://kz:Pw9x%zz@host/db", "the password has a malformed %-escape"},
        {"postgresql://kz:Pw9x%2@host/db", "the password has a malformed %-escape"},
        {"postgresql://k%ffz:Pw9x@host/db", "the user name has a malformed %-escape"},
        {"postgresql://kz:Pw9x@host/db?sslmode=require", "options after the database name"},
        {"postgresql://kz:Pw9x@host/a/b", "the database name holds a '/'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        QString error;
        EXPECT_FALSE(RecordStore::open(QString::fromUtf8(c.url), &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << qPrintable(error);
        EXPECT_FALSE(error.contains("Pw9x")) << qPrintable(error);
    }
}

TEST(StoreUrl, UnreachableServerIsNamedWithoutThePassword) {
    QString error;
    // Nothing listens on port 1 of this machine: the connection is refused at once.
    EXPECT_FALSE(
        RecordStore::open(QStringLiteral("postgresql://kz:Pw9x@127.0.0.1:1/records"), &error));
    EXPECT_TRUE(error.startsWith("postgresql://kz@127.0.0.1:1/records: cannot open the database: "))
        << qPrintable(error);
    EXPECT_TRUE(error.contains("refused")) << qPrintable(error);
    EXPECT_FALSE(error.contains("Pw9x")) << qPrintable(error);
}

TEST(RecordLocation, OptionThenEnvironmentThenTheDefaultFolder) {
    const QString folder = QStringLiteral("/home/line/.local/share/kz904");
    const QString fallback = QDir(folder).filePath(QStringLiteral("production.sqlite"));
    const struct {
        const char* option;
        std::optional<QByteArray> environment;
        QString expected;
    } cases[] = {
        {"postgresql://kz@db/line", QByteArray("/srv/other.sqlite"), "postgresql://kz@db/line"},
        {"", QByteArray("/srv/other.sqlite"), "/srv/other.sqlite"},
        {"", QByteArray(""), fallback},
        {"", std::nullopt, fallback},
    };
    for (const auto& c : cases) {
        const ScopedEnvironment environment("KZ904_DATABASE", c.environment);
        EXPECT_EQ(kz::records::databaseUrl(QString::fromUtf8(c.option), folder), c.expected)
            << c.option << " / " << c.environment.value_or("(unset)").constData();
    }
}

TEST(AttemptNames, EveryKindAndResultHasANameThatReadsBack) {
    using namespace kz::records;
    EXPECT_EQ(
        resultNames(),
        QStringList({"success", "write-fail", "verify-fail", "single-channel-refused",
                     "no-programmer", "version-read-fail", "header-read-fail", "serial-read-fail",
                     "serial-checksum-error", "duplicate-refused", "interrupted", "released"}));
    for (const QString& name : resultNames())
        EXPECT_EQ(resultName(*resultFromName(name)), name);
    for (const auto kind : {AttemptKind::SerialRun, AttemptKind::Write, AttemptKind::Program})
        EXPECT_EQ(kindFromName(kindName(kind)), kind);
    EXPECT_EQ(kindName(AttemptKind::SerialRun), "serial-run");
    EXPECT_FALSE(resultFromName("Success")) << "names are exact";
    EXPECT_FALSE(kindFromName(""));
}

} // namespace
