/*
 * Runs the shared store cases and the claim race against PostgreSQL, then adds tests only this
 * backend needs. These cover passwords that are wrong or left out of the URL, a role that may only
 * read, and a server that halts and comes back. The password tests share a fixture that builds the
 * URL without a password and keeps libpq's password file inside a temporary directory. Each error
 * message is checked for the database's shown name and for the absence of any password.
 */
#include "record_printers.h"
#include "scoped_environment.h"
#include "store_cases.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using kz::records::Attempt;
using kz::records::AttemptResult;
using kz::records::RecordStore;

INSTANTIATE_TEST_SUITE_P(Postgres, StoreCases, ::testing::Values(Backend::Postgres),
                         backendTestName);
INSTANTIATE_TEST_SUITE_P(Postgres, ClaimRace, ::testing::Values(Backend::Postgres),
                         backendTestName);

namespace {

// The test server's database, reached without the password in the URL.
class PostgresPasswords : public ::testing::Test {
protected:
    void SetUp() override {
        db_.emplace(Backend::Postgres);
        KZ_REQUIRE_DATABASE(*db_);
        // std::nullopt leaves the password out of the URL, so libpq must find it in PGPASSWORD or
        // the password file.
        urlWithoutPassword_ = db_->server().url(db_->databaseName(), std::nullopt);
        // Without PGPASSFILE libpq reads ~/.pgpass: none of the user's own passwords may help
        // these tests, so it always points somewhere.
        noFile_ = home_.filePath(QStringLiteral("none"));
    }

    // A password file in libpq's format, readable by its owner alone (libpq ignores others).
    QString passwordFile(const QString& password) {
        // Each call writes to the same path and opens it write-only, so a later call replaces the
        // earlier file.
        const QString path = home_.filePath(QStringLiteral("pgpass"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QString escaped = password;
        // libpq's file separates fields with ':' and escapes with '\'. Backslashes are doubled
        // first so that the escapes added for ':' are not doubled again; for example, a:b\c
        // becomes a\:b\\c.
        escaped.replace(u'\\', QLatin1String("\\\\")).replace(u':', QLatin1String("\\:"));
        // The fields are host:port:database:user:password, and '*' matches any database.
        file.write(QStringLiteral("%1:%2:*:%3:%4\n")
                       .arg(db_->server().host, QString::number(db_->server().port),
                            db_->server().user, escaped)
                       .toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    std::optional<ScratchDatabase> db_;
    QTemporaryDir home_;
    QString urlWithoutPassword_;
    QString noFile_;
};

TEST_F(PostgresPasswords, WrongPasswordIsRefusedWithoutShowingAnyPassword) {
    const QString wrong = QStringLiteral("not-the-Secret-42");
    QString error;
    EXPECT_FALSE(RecordStore::open(db_->server().url(db_->databaseName(), wrong), &error));
    // The message names the database by its shown name, not by the URL that carries the password.
    EXPECT_TRUE(error.startsWith(db_->shownName() + ": cannot open the database: "))
        << qPrintable(error);
    EXPECT_TRUE(error.contains("password authentication failed")) << qPrintable(error);
    // Neither the password just tried nor the server's real one may appear in the message.
    EXPECT_FALSE(error.contains(wrong)) << qPrintable(error);
    EXPECT_FALSE(error.contains(db_->server().password)) << qPrintable(error);
}

TEST_F(PostgresPasswords, PasswordLeftOutComesFromTheEnvironmentOrThePasswordFile) {
    const QByteArray right = db_->server().password.toUtf8();
    // In the "neither" case the URL has no password, PGPASSWORD gets no value and PGPASSFILE names
    // a file that does not exist, so opening must fail.
    const struct {
        const char* name;
        std::optional<QByteArray> pgpassword;
        bool withFile;
        bool opens;
    } cases[] = {
        {"PGPASSWORD", right, false, true},
        {"PGPASSFILE", std::nullopt, true, true},
        {"neither", std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are declared inside the loop, so each case sets its own pair of variables.
        const ScopedEnvironment password("PGPASSWORD", c.pgpassword);
        const ScopedEnvironment file(
            "PGPASSFILE",
            QFile::encodeName(c.withFile ? passwordFile(db_->server().password) : noFile_));
        QString error;
        auto store = RecordStore::open(urlWithoutPassword_, &error);
        EXPECT_EQ(store != nullptr, c.opens) << qPrintable(error);
        if (store) {
            EXPECT_EQ(store->name(), db_->shownName());
            // Adding an attempt shows that a store opened without a password in the URL can also
            // write.
            Attempt a = sampleAttempt("948GH3d0012001");
            EXPECT_TRUE(store->add(a)) << qPrintable(store->errorString());
        } else {
            EXPECT_TRUE(error.startsWith(db_->shownName() + ": cannot open the database: "))
                << qPrintable(error);
            EXPECT_TRUE(error.contains("password")) << qPrintable(error);
        }
    }
}

// A reporting role that may read the records and nothing else: history and stats serve, and the
// store never tries a write on opening.
TEST(PostgresReader, ARoleWithoutWriteRightsReads) {
    ScratchDatabase db(Backend::Postgres);
    KZ_REQUIRE_DATABASE(db);
    Attempt a = sampleAttempt("948GH3d0012001");
    {
        QString error;
        auto store = RecordStore::open(db.url(), &error);
        ASSERT_TRUE(store) << qPrintable(error);
        ASSERT_TRUE(store->add(a));
    }
    // The role name is built from the scratch database's name, so it is tied to this test's
    // database.
    const QString role = db.databaseName() + QStringLiteral("_report");
    // The role gets SELECT only; it has no INSERT, UPDATE or DELETE on any table.
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'report-pw'").arg(role)));
    ASSERT_TRUE(
        db.exec(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(role)));
    PostgresServer reporting = db.server();
    reporting.user = role;
    const QString url = reporting.url(db.databaseName(), QStringLiteral("report-pw"));

    QString error;
    // Opened without a StoreAccess argument, the store refuses a role that cannot write and gives
    // that as the reason.
    EXPECT_FALSE(RecordStore::open(url, &error)) << "a writer needs the right to write";
    EXPECT_TRUE(error.contains("cannot write to the database")) << qPrintable(error);
    auto reader = RecordStore::open(url, &error, kz::records::StoreAccess::ReadOnly);
    ASSERT_TRUE(reader) << qPrintable(error);
    const auto read = reader->history({});
    ASSERT_TRUE(read) << qPrintable(reader->errorString());
    EXPECT_EQ(*read, std::vector<Attempt>{a});
    const auto counted = reader->stats(kz::records::StatsGrouping::None);
    ASSERT_TRUE(counted) << qPrintable(reader->errorString());
    EXPECT_EQ(counted->at(0).attempts, 1);
    // The reader is closed before the role goes away. Privileges are revoked first because
    // PostgreSQL will not drop a role that still holds them.
    reader.reset();
    db.exec(QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM %1").arg(role));
    db.exec(QStringLiteral("DROP ROLE %1").arg(role));
}

TEST(PostgresServerGone, CallFailsWithAReasonAndTheStoreGoesOnOnceItIsBack) {
    QString problem;
    bool skip = false;
    // fixtureServer reports through `skip` whether a missing server should skip the test instead
    // of failing it.
    if (!fixtureServer(&problem, &skip)) {
        if (skip)
            GTEST_SKIP() << qPrintable(problem);
        FAIL() << qPrintable(problem);
    }
    OwnServer own;
    QString error;
    ASSERT_TRUE(own.script(QStringLiteral("start"), &error)) << qPrintable(error);
    const auto server = readServer(own.dir(), &error);
    ASSERT_TRUE(server) << qPrintable(error);
    const QString name = server->shownName(server->database);

    auto store = RecordStore::open(server->url(server->database, server->password), &error);
    ASSERT_TRUE(store) << qPrintable(error);
    std::vector<Attempt> earlier;
    for (const char* serial : {"948GH3d0012001", "948GH3d0012002"}) {
        earlier.push_back(sampleAttempt(serial));
        // Both attempts are begun, so their claims are held when the server halts.
        ASSERT_EQ(store->begin(earlier.back(), {true, 0}), RecordStore::Begin::Begun);
    }

    ASSERT_TRUE(own.script(QStringLiteral("halt"), &error)) << qPrintable(error);
    Attempt whileDown = sampleAttempt("948GH3d0012003");
    // The store stays open while the server is down; each call fails and errorString names the
    // step that failed.
    EXPECT_EQ(store->begin(whileDown, {true, 0}), RecordStore::Begin::Failed);
    EXPECT_TRUE(
        store->errorString().startsWith(name + ": cannot record the start of the attempt: "))
        << qPrintable(store->errorString());
    EXPECT_FALSE(store->errorString().contains(server->password));
    EXPECT_FALSE(store->history({})) << "nothing to read while the server is down";
    EXPECT_TRUE(store->errorString().startsWith(name + ": cannot read the history: "))
        << qPrintable(store->errorString());

    ASSERT_TRUE(own.script(QStringLiteral("resume"), &error)) << qPrintable(error);
    // The first call after the server is back connects again by itself.
    const auto history = store->history({});
    ASSERT_TRUE(history) << qPrintable(store->errorString());
    // Only the two attempts begun before the halt are returned; the failed begin left nothing
    // behind.
    EXPECT_EQ(*history, earlier);
    // Claims taken before the halt are still held after the server comes back.
    EXPECT_EQ(store->claimHolder(earlier[0].serial)->id, earlier[0].id);
    // This is the serial of the attempt that failed while the server was down; it begins now
    // because the failed call never claimed it.
    Attempt later = sampleAttempt("948GH3d0012003");
    EXPECT_EQ(store->begin(later, {true, 0}), RecordStore::Begin::Begun)
        << qPrintable(store->errorString());
}

} // namespace
