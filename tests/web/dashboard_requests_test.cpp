// What the dashboard answers to requests that are not the page's: bad parameters, unknown
// addresses, other methods, requests too large or too slow, idle connections, other sites'
// names, and the rules of the access token. And records that cannot be read for a while.
#include "dashboard_fixture.h"

#include <QElapsedTimer>
#include <QJsonArray>

namespace {

using Dashboard = DashboardRecords;

TEST_P(Dashboard, BadInputIsAnsweredWithItsReasonAndNothingElse) {
    serve();
    const struct {
        const char* path;
        int status;
        const char* reason; // the answer's text or JSON error
        bool json;
    } cases[] = {
        {"/nothing", 404, "No such page: /nothing", false},
        {"/api/nothing", 404, "No such page: /api/nothing", true},
        {"/api/line?day=2026-02-30", 400, "day: '2026-02-30' is no day (YYYY-MM-DD)", true},
        {"/api/line?day=14.12.2026", 400, "day: '14.12.2026' is no day (YYYY-MM-DD)", true},
        {"/api/line?week=1", 400, "unknown parameter 'week' (this address takes day)", true},
        {"/api/unit", 400, "a serial number cannot be empty", true},
        {"/api/unit?serial=948GH3d00120011", 400, "'948GH3d00120011' is longer than 14 characters",
         true},
        {"/api/unit?serial=948%20GH3", 400,
         "'948 GH3' holds a character a serial number cannot have (only printable ASCII, no "
         "blanks)",
         true},
        {"/api/unit?serial=A&serial=B", 400, "the parameter 'serial' is given twice", true},
        {"/api/attempts.csv?from=2026-12-14", 400,
         "until: the first and the last day of the attempts are needed "
         "(from=YYYY-MM-DD&until=YYYY-MM-DD)",
         false},
        {"/api/attempts.csv?from=2026-12-14&until=2026-12-13", 400,
         "until: 2026-12-13 is before from, 2026-12-14", false},
        {"/api/attempts.csv?from=yesterday&until=2026-12-13", 400,
         "from: 'yesterday' is no day (YYYY-MM-DD)", false},
    };
    // Every answer is checked for its status, its content type, its exact reason and the nosniff
    // header.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpAnswer answer = get(QString::fromLatin1(c.path));
        EXPECT_EQ(answer.status, c.status);
        if (c.json) {
            EXPECT_EQ(answer.header("content-type"), "application/json");
            EXPECT_EQ(answer.json()["error"].toString(), QString::fromUtf8(c.reason));
        } else {
            EXPECT_EQ(answer.header("content-type"), "text/plain; charset=utf-8");
            // A plain-text answer is the reason followed by one newline and nothing more.
            EXPECT_EQ(answer.body, QByteArray(c.reason) + '\n');
        }
        EXPECT_EQ(answer.header("x-content-type-options"), "nosniff");
    }
    // The POST is written byte by byte on the socket. It must be refused with 405 and an Allow
    // header naming GET as the only method.
    const QByteArray posted = rawExchange(
        port(),
        "POST /api/line HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\nContent-Length: "
        "2\r\n\r\n{}");
    EXPECT_TRUE(posted.startsWith("HTTP/1.1 405 ")) << posted.constData();
    EXPECT_TRUE(posted.contains("\r\nAllow: GET\r\n")) << posted.constData();
}

TEST_P(Dashboard, ARequestTooLargeOrTooSlowIsRefusedAndAnIdleConnectionClosed) {
    kz::web::DashboardSettings settings;
    // Both limits are shortened to 400 ms so the waits stay short. The 0.4 s in the timeout
    // message is this 400.
    settings.limits.requestMs = 400;
    settings.limits.idleMs = 400;
    serve(settings);
    // A 100 KiB body is far beyond the 16 KiB the dashboard accepts, so it is answered with 413.
    const QByteArray body(100 * 1024, 'x');
    const QByteArray large =
        rawExchange(port(), "POST /api/line HTTP/1.1\r\nHost: localhost\r\nContent-Length: " +
                                QByteArray::number(body.size()) + "\r\n\r\n" + body);
    EXPECT_TRUE(large.startsWith("HTTP/1.1 413 Payload Too Large\r\n")) << large.left(200).data();
    EXPECT_TRUE(large.endsWith("\r\n\r\nA request to the dashboard holds at most 16 KiB.\n"));

    QElapsedTimer waited;
    waited.start();
    // The request breaks off in the middle of a header. The server must wait out requestMs, at
    // least 400 ms, then answer 408.
    const QByteArray slow = rawExchange(port(), "GET /api/line HTTP/1.1\r\nHost: loc");
    EXPECT_GE(waited.elapsed(), 400);
    EXPECT_TRUE(slow.startsWith("HTTP/1.1 408 Request Timeout\r\n")) << slow.constData();
    EXPECT_TRUE(slow.endsWith("The request did not arrive whole within 0.4 s.\n"));

    // A whole request is answered, and the connection then closed once it has been idle.
    waited.restart();
    // A whole request without "Connection: close". The connection stays open after the answer
    // until idleMs closes it, well inside the test's 10 s bound.
    const QByteArray idle =
        rawExchange(port(), "GET /dashboard.css HTTP/1.1\r\nHost: localhost\r\n\r\n");
    EXPECT_TRUE(idle.startsWith("HTTP/1.1 200 OK\r\n")) << idle.left(200).data();
    EXPECT_LT(waited.elapsed(), 10000) << "closed by the server, not by the test's patience";
}

TEST_P(Dashboard, WithoutATokenOnlyANameOfThisComputerIsAnswered) {
    serve();
    const QByteArray request =
        "GET /dashboard.css HTTP/1.1\r\nHost: %1\r\nConnection: close\r\n\r\n";
    // Each local name is accepted, with or without a port, including the bracketed IPv6 loopback.
    for (const QByteArray& host :
         {QByteArray("localhost:8904"), QByteArray("127.0.0.1"), QByteArray("[::1]:8904")}) {
        const QByteArray answer = rawExchange(port(), QByteArray(request).replace("%1", host));
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n")) << host.constData();
    }
    // A page of another site whose name was made to lead here.
    const QByteArray rebound =
        rawExchange(port(), QByteArray(request).replace("%1", "attacker.example:8904"));
    // A Host header naming another site is refused with 403. The stylesheet's content, recognised
    // by ".tile", must not be in the answer.
    EXPECT_TRUE(rebound.startsWith("HTTP/1.1 403 Forbidden\r\n")) << rebound.constData();
    EXPECT_FALSE(rebound.contains(".tile"));
}

TEST_P(Dashboard, WithATokenEveryRequestNeedsItGivenOnceAndThenKeptInACookie) {
    startCradle(false);
    // One recorded unit under a distinctive station name and serial, so the refused answers can be
    // searched for either.
    ASSERT_EQ(program("line-secret", 0, "948GH3d%07d:12001", 1), 0);
    kz::web::DashboardSettings settings;
    settings.token = kz::web::AccessToken("0123456789abcdef-line");
    serve(settings);
    for (const char* path :
         {"/", "/dashboard.js", "/api/line", "/api/unit?serial=948GH3d0012001",
          "/api/attempts.csv?from=2026-01-01&until=2030-01-01", "/nothing",
          "/?token=0123456789abcdef-linX", "/api/line?token=0123456789abcdef-line"}) {
        SCOPED_TRACE(path);
        const HttpAnswer refused = get(QString::fromLatin1(path));
        EXPECT_EQ(refused.status, 401);
        EXPECT_FALSE(refused.body.contains("line-secret"));
        EXPECT_FALSE(refused.body.contains("948GH3d"));
        // A refusal never sets the cookie, so a failed try leaves the browser without one.
        EXPECT_TRUE(refused.header("set-cookie").isEmpty());
    }
    const HttpAnswer given = get("/?token=0123456789abcdef-line");
    // The right token on "/" answers 303 back to "/" and sets the cookie. The token is then no
    // longer in the address.
    EXPECT_EQ(given.status, 303);
    EXPECT_EQ(given.header("location"), "/") << "the token leaves the address";
    const QByteArray cookie = given.header("set-cookie");
    EXPECT_TRUE(cookie.startsWith("kz904_dashboard=0123456789abcdef-line;")) << cookie.constData();
    EXPECT_TRUE(cookie.contains("HttpOnly"));
    EXPECT_TRUE(cookie.contains("SameSite=Strict"));

    const std::vector<std::pair<QByteArray, QByteArray>> kept{
        {"Cookie", "theme=dark; kz904_dashboard=0123456789abcdef-line"}};
    EXPECT_EQ(get("/", kept).status, 200);
    const HttpAnswer line = get("/api/line", kept);
    EXPECT_EQ(line.status, 200);
    EXPECT_EQ(line.json()["stations"].toArray()[0].toObject()["station"].toString(), "line-secret");
    // A cookie holding only the first part of the token is refused: the whole token must match.
    EXPECT_EQ(get("/api/line", {{"Cookie", "kz904_dashboard=0123456789abcdef-lin"}}).status, 401);
}

// Only the SQLite backend is instantiated for these cases.
INSTANTIATE_TEST_SUITE_P(Sqlite, Dashboard, ::testing::Values(Backend::Sqlite),
                         [](const auto&) { return std::string("Sqlite"); });

// A line's database server that goes away for a while and comes back: the page's questions are
// answered at once with the reason and since when, and the view comes back with the server.
TEST(DashboardOutage, TheRecordsUnreachableAreSaidWithSinceWhenUntilTheyAnswerAgain) {
    OwnServer own;
    QString problem;
    // No PostgreSQL server means the test is skipped, unless KZ904_REQUIRE_POSTGRES is "1"; the
    // test then fails with the reason.
    if (!own.script("start", &problem)) {
        if (!postgresInstalled() && qEnvironmentVariable("KZ904_REQUIRE_POSTGRES") != "1")
            GTEST_SKIP() << "PostgreSQL is not installed";
        FAIL() << problem.toStdString();
    }
    const auto server = readServer(own.dir(), &problem);
    ASSERT_TRUE(server) << problem.toStdString();
    const QString url = server->url(server->database, server->password);
    {
        // The tables, made by a station's first opening.
        QString error;
        ASSERT_TRUE(kz::records::RecordStore::open(url, &error)) << error.toStdString();
    }
    kz::web::DashboardSettings settings;
    settings.recordsUrl = url;
    // While the records cannot be reached, the dashboard tries them again every 200 ms, which
    // keeps the recovery below quick.
    settings.recordsRetryMs = 200;
    kz::web::DashboardServer dashboard(settings);
    ASSERT_TRUE(dashboard.start(QHostAddress::LocalHost, 0, &problem)) << problem.toStdString();
    const QString line = QStringLiteral("http://127.0.0.1:%1/api/line").arg(dashboard.port());
    // The view answers normally before the halt, so the 503 that follows comes from the halt.
    ASSERT_EQ(httpGet(line).status, 200);

    ASSERT_TRUE(own.script("halt", &problem)) << problem.toStdString();
    // The moment of the halt, in UTC, taken to bound the reported since-time.
    const QDateTime halted = QDateTime::currentDateTimeUtc();
    HttpAnswer answer;
    ASSERT_TRUE(waitFor([&] { return (answer = httpGet(line)).status == 503; }, 30000));
    const QString since = answer.json()["unreachableSince"].toString();
    const QDateTime sinceTime = QDateTime::fromString(since, Qt::ISODateWithMs);
    // Allows one second before the halt for clock rounding; the time must not lie in the future.
    EXPECT_GE(sinceTime, halted.addSecs(-1)) << since.toStdString();
    EXPECT_LE(sinceTime, QDateTime::currentDateTimeUtc());
    // The reason names the database as the server's own shownName gives it.
    EXPECT_TRUE(answer.json()["error"].toString().contains(server->shownName(server->database)))
        << answer.body.constData();
    const HttpAnswer again = httpGet(line);
    EXPECT_EQ(again.status, 503);
    // A second failure must keep the first failure's time, not restart the clock.
    EXPECT_EQ(again.json()["unreachableSince"].toString(), since) << "since the first failure";

    ASSERT_TRUE(own.script("resume", &problem)) << problem.toStdString();
    // After resume, the retries every 200 ms bring the view back within the 30 s allowed.
    EXPECT_TRUE(waitFor([&] { return httpGet(line).status == 200; }, 30000));
}

} // namespace
