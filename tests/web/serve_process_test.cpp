// kz904-cli serve as a program of its own, as a service manager or a supervisor starts it: the
// address it prints, the token an address of the network needs, its refusals, and its end on
// SIGTERM.
#include "cli_executable.h"
#include "http_exchange.h"
#include "qstring_printer.h"
#include "record_store.h"

#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets its own temporary directory. SetUp only names the SQLite file, so the records
// exist only once record() has written them.
class Serve : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        database = dir.filePath("production.sqlite");
    }
    void TearDown() override {
        // A server left running by a failed test is killed so that it does not outlive the test.
        if (process && process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(10000);
        }
    }

    // Records with one attempt of `station`.
    void record(const QString& station) {
        // Writes one successful attempt with a fixed serial straight into the records, without
        // running the program.
        QString error;
        auto store = kz::records::RecordStore::open(database, &error);
        ASSERT_TRUE(store) << error.toStdString();
        kz::records::Attempt a;
        a.station = station;
        a.serial = "948GH3d0012001";
        a.result = kz::records::AttemptResult::Success;
        ASSERT_TRUE(store->add(a)) << store->errorString().toStdString();
    }

    // Starts serve with `arguments`; the address it prints, empty when it printed none.
    QString start(const QStringList& arguments) {
        // Each call starts a new process. out keeps all standard output read so far.
        process = std::make_unique<QProcess>();
        process->setWorkingDirectory(dir.path());
        process->start(QStringLiteral(KZ904_CLI), QStringList{"serve"} + arguments);
        EXPECT_TRUE(process->waitForStarted(10000));
        // Reads until the first line end or until the program has exited.
        waitFor([&] {
            out += process->readAllStandardOutput();
            return out.contains('\n') || process->state() == QProcess::NotRunning;
        });
        // The output must be exactly one line, "Dashboard of <records>: <address>". An error
        // printed instead gives an empty address.
        const auto match = QRegularExpression("^Dashboard of (.+): (http://\\S+)\\n$")
                               .match(QString::fromUtf8(out));
        return match.hasMatch() ? match.captured(2) : QString();
    }
    // The port of a printed address.
    static int portOf(const QString& address) {
        return QRegularExpression(":(\\d+)/").match(address).captured(1).toInt();
    }
    // Asks it to end as a service manager does; its exit status, -1 when it did not end.
    int terminate() {
        // QProcess::terminate sends SIGTERM on Unix. A crash and a timeout both give -1, so only a
        // normal exit can compare equal to 0.
        process->terminate();
        if (!process->waitForFinished(10000))
            return -1;
        return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    }

    QTemporaryDir dir;
    QString database;
    std::unique_ptr<QProcess> process;
    QByteArray out;
};

TEST_F(Serve, ServesTheRecordsOnThisComputerUntilAskedToEnd) {
    record("line-1");
    // Port 0 lets the system pick a free port, which the printed address then reveals.
    const QString address = start({"--listen", "127.0.0.1:0", "--database", database});
    ASSERT_TRUE(address.startsWith("http://127.0.0.1:")) << out.constData();
    EXPECT_TRUE(out.startsWith("Dashboard of " + database.toUtf8() + ": ")) << out.constData();
    EXPECT_FALSE(address.contains("token")) << "this computer alone needs no token";
    const HttpAnswer line = httpGet(address + "api/line");
    ASSERT_EQ(line.status, 200) << line.body.constData();
    EXPECT_EQ(line.json()["stations"].toArray()[0].toObject()["station"].toString(), "line-1");
    EXPECT_EQ(httpGet(address).status, 200);
    EXPECT_EQ(terminate(), 0);
    EXPECT_EQ(process->readAllStandardError(), "");
}

TEST_F(Serve, RecordsThatCannotBeReadAreSaidAndServedAsSuch) {
    // Without record() the database file does not exist. serve must still start and print its
    // address, then answer 503 with an error that begins with the database path.
    const QString address = start({"--listen", "127.0.0.1:0", "--database", database});
    ASSERT_FALSE(address.isEmpty()) << out.constData();
    const HttpAnswer line = httpGet(address + "api/line");
    EXPECT_EQ(line.status, 503);
    EXPECT_TRUE(line.json()["error"].toString().startsWith(database)) << line.body.constData();
    EXPECT_EQ(terminate(), 0);
    EXPECT_TRUE(process->readAllStandardError().startsWith(
        "kz904-cli: serve: the records cannot be read now (" + database.toUtf8()));
}

TEST_F(Serve, AnAddressOfTheNetworkNeedsTheTokenItPrints) {
    record("line-1");
    // Listening on every interface makes the server reachable from the network, so the printed
    // address must carry a 43-character token.
    const QString address = start({"--listen", "0.0.0.0:0", "--database", database});
    const auto match = QRegularExpression("/\\?token=([A-Za-z0-9_-]{43})$").match(address);
    ASSERT_TRUE(match.hasMatch()) << out.constData();
    const QByteArray token = match.captured(1).toUtf8();
    // The server is then asked over loopback. The token is still needed, because the listening
    // address decides this, not the caller.
    const QString here = QStringLiteral("http://127.0.0.1:%1/").arg(portOf(address));
    EXPECT_EQ(httpGet(here + "api/line").status, 401);
    const HttpAnswer given = httpGet(here + "?token=" + token);
    // httpGet follows no redirection, so the 303 that sets the cookie is seen itself.
    EXPECT_EQ(given.status, 303);
    // Only the name=value part before the first ';' is sent back, as a browser would.
    const QByteArray cookie = given.header("set-cookie").split(';').first();
    EXPECT_EQ(cookie, "kz904_dashboard=" + token);
    EXPECT_EQ(httpGet(here + "api/line", {{"Cookie", cookie}}).status, 200);
    EXPECT_EQ(terminate(), 0);
}

TEST_F(Serve, ATokenFileKeepsItsTokenAcrossStartsAndOutOfTheAddress) {
    record("line-1");
    const QString tokenFile = dir.filePath("dashboard.token");
    {
        QFile file(tokenFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("supervisor-token-2026\n");
    }
    const QString address =
        start({"--listen", "0.0.0.0:0", "--token-file", tokenFile, "--database", database});
    ASSERT_FALSE(address.isEmpty()) << out.constData();
    EXPECT_FALSE(address.contains("token")) << "whoever has the file has the token";
    const QString here = QStringLiteral("http://127.0.0.1:%1/").arg(portOf(address));
    EXPECT_EQ(httpGet(here + "?token=supervisor-token-2026").status, 303);
    EXPECT_EQ(
        httpGet(here + "api/line", {{"Cookie", "kz904_dashboard=supervisor-token-2026"}}).status,
        200);
    EXPECT_EQ(httpGet(here + "api/line").status, 401);
    EXPECT_EQ(terminate(), 0);
}

TEST_F(Serve, WhatCannotServeIsRefusedWithItsReason) {
    // The test holds a listening socket on this port, so serve's own listen on it must fail.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    const QString takenAddress = QStringLiteral("127.0.0.1:%1").arg(taken.serverPort());
    // Exit status 2 is for unusable arguments, 3 for an unreadable token file and 10 for an
    // address that cannot be listened on.
    const struct {
        QStringList arguments;
        int status;
        QString error;
    } cases[] = {
        {{"--listen", "localhost:8904"},
         2,
         "kz904-cli: serve: --listen: 'localhost:8904' is no ADDRESS:PORT (for example "
         "0.0.0.0:8904, 192.168.1.20:8904 or [::]:8904)\n"},
        {{"--shift", "06:00", "--shift", "25:00"},
         2,
         "kz904-cli: serve: --shift '25:00' is no time of day (HH:MM)\n"},
        {{"--token-file", dir.filePath("none")},
         3,
         "kz904-cli: serve: " + dir.filePath("none") +
             ": cannot read the token: No such file or directory\n"},
        {{"--listen", takenAddress},
         10,
         "kz904-cli: serve: cannot listen on " + takenAddress +
             ": The bound address is already in use\n"},
        {{"stray"},
         2,
         "kz904-cli: serve (see 'kz904-cli serve --help'): unexpected argument 'stray'\n"},
    };
    // endsWith allows other text before the message. Standard output must stay empty since nothing
    // was served.
    for (const auto& c : cases) {
        const Finished run =
            runExecutable(QStringList{"serve", "--database", database} + c.arguments, dir.path());
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.endsWith(c.error)) << run.err.toStdString();
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
