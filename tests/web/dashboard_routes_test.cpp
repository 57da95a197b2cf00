// What the dashboard serves over records that real kz904-cli program runs wrote: the stations'
// tiles, the day's yield and its failures by reason, one unit's history and the CSV of some
// days; on SQLite and on PostgreSQL.
#include "dashboard_fixture.h"
#include "records_text.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

using kz::records::Attempt;
using kz::records::AttemptResult;

// The pager that failed: its attempt in the records.
Attempt failureOf(const std::vector<Attempt>& attempts) {
    // Returns the first attempt, in the order given, whose result is not Success. With none, it
    // returns a default-constructed Attempt, and the caller's assertion on its result decides.
    for (const Attempt& a : attempts)
        if (a.result != AttemptResult::Success)
            return a;
    return {};
}

// The records are written before the dashboard starts: three units pass at line-1 and one fails at
// line-2. So the first answer must already hold all four attempts.
TEST_P(DashboardRecords, TheLineShowsItsStationsTheDaysYieldAndTheFailuresByReason) {
    startCradle(false);
    startRefusingCradle();
    // The serial counts up per unit from the number after the colon, with %07d filling in that
    // number. 12001 gives 948GH3d0012001, so the third unit is 948GH3d0012003, which is line-1's
    // last result below.
    ASSERT_EQ(program("line-1", 0, "948GH3d%07d:12001", 3), 0);
    ASSERT_EQ(program("line-2", 1, "948GH3e%07d:12001", 1), 1) << "its pager failed";
    // Four attempts: three successes and one failure. The failure's reason and port are kept to
    // compare with the tiles and reasons.
    const std::vector<Attempt> recorded = attempts(url());
    ASSERT_EQ(recorded.size(), 4u);
    const Attempt failure = failureOf(recorded);
    ASSERT_EQ(failure.result, AttemptResult::WriteFail);
    ASSERT_FALSE(failure.reason.isEmpty());

    serve();
    const HttpAnswer answer = get("/api/line");
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    EXPECT_EQ(answer.header("content-type"), "application/json");
    const QJsonObject line = answer.json();
    EXPECT_TRUE(line["current"].toBool());
    EXPECT_EQ(line["records"].toString(), db_->shownName());

    const QJsonArray stations = line["stations"].toArray();
    ASSERT_EQ(stations.size(), 2);
    const QJsonObject one = stations[0].toObject();
    EXPECT_EQ(one["station"].toString(), "line-1");
    EXPECT_EQ(one["passed"].toInt(), 3);
    EXPECT_EQ(one["failed"].toInt(), 0);
    EXPECT_EQ(one["lastResult"].toObject()["result"].toString(), "success");
    EXPECT_EQ(one["lastResult"].toObject()["serial"].toString(), "948GH3d0012003");
    EXPECT_EQ(one["programming"].toInt(), 0);
    EXPECT_FALSE(one["silent"].toBool());
    // Under 300000 ms of work unitsPerHour gives no rate, so the field is JSON null rather than
    // zero.
    EXPECT_TRUE(one["unitsPerHour"].isNull()) << "less than five minutes of work tell no rate";
    const QJsonObject two = stations[1].toObject();
    EXPECT_EQ(two["station"].toString(), "line-2");
    EXPECT_EQ(two["passed"].toInt(), 0);
    EXPECT_EQ(two["failed"].toInt(), 1);
    EXPECT_EQ(two["lastResult"].toObject()["result"].toString(), "write-fail");
    EXPECT_EQ(two["lastResult"].toObject()["reason"].toString(), failure.reason);
    EXPECT_EQ(two["lastResult"].toObject()["port"].toString(), failure.port);

    const QJsonObject period = line["period"].toObject();
    EXPECT_EQ(period["label"].toString(), today());
    EXPECT_EQ(period["passed"].toInt(), 3);
    EXPECT_EQ(period["failed"].toInt(), 1);
    // Yield is passes over all attempts of the period: 3 / (3 + 1) = 0.75.
    EXPECT_DOUBLE_EQ(period["yield"].toDouble(), 0.75);
    const QJsonArray reasons = period["reasons"].toArray();
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_EQ(reasons[0].toObject()["reason"].toString(), failure.reason);
    EXPECT_EQ(reasons[0].toObject()["failed"].toInt(), 1);
    const QJsonArray hours = period["hours"].toArray();
    // A day on which the clock goes forward has only 23 hours, so 23 is the least a whole day can
    // show.
    EXPECT_GE(hours.size(), 23);
    int passed = 0;
    int failed = 0;
    for (const QJsonValue& hour : hours) {
        passed += hour["passed"].toInt();
        failed += hour["failed"].toInt();
        // Every hour with passes must contain the first recorded attempt: start <= time < start +
        // 3600 s.
        if (hour["passed"].toInt() > 0) {
            const QDateTime start =
                QDateTime::fromString(hour["start"].toString(), Qt::ISODateWithMs);
            EXPECT_LE(start, recorded.front().time);
            EXPECT_GT(start.addSecs(3600), recorded.front().time);
        }
    }
    // The hour buckets must add up to the period's totals, so no attempt is dropped or counted
    // twice.
    EXPECT_EQ(passed, 3);
    EXPECT_EQ(failed, 1);

    // Another day: nothing recorded there, and the tiles stay those of now.
    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    const QJsonObject before = get("/api/line?day=" + yesterday).json();
    EXPECT_FALSE(before["current"].toBool());
    EXPECT_EQ(before["period"].toObject()["label"].toString(), yesterday);
    EXPECT_EQ(before["period"].toObject()["passed"].toInt(), 0);
    // With no attempts the yield would be 0 / 0, and it is given as null instead.
    EXPECT_TRUE(before["period"].toObject()["yield"].isNull());
    EXPECT_EQ(before["stations"].toArray().size(), 2);
}

TEST_P(DashboardRecords, ANewAttemptShowsOnTheNextQuestionsWithinSeconds) {
    startCradle(false);
    startCradle(false);
    ASSERT_EQ(program("line-1", 0, "948GH3d%07d:12001", 1), 0);
    serve();
    // Only one station exists before the second run, so a count of two can come only from records
    // written while serving.
    ASSERT_EQ(get("/api/line").json()["stations"].toArray().size(), 1);
    ASSERT_EQ(program("line-2", 1, "948GH3e%07d:12001", 2), 0);
    QJsonObject line;
    // Polls for up to 10000 ms. line lives outside the lambda so that a timeout prints the last
    // answer.
    EXPECT_TRUE(waitFor(
        [&] {
            line = get("/api/line").json();
            return line["stations"].toArray().size() == 2;
        },
        10000))
        << QJsonDocument(line).toJson().constData();
    EXPECT_EQ(line["stations"].toArray()[1].toObject()["passed"].toInt(), 2);
    EXPECT_EQ(line["period"].toObject()["passed"].toInt(), 3);
}

TEST_P(DashboardRecords, OneUnitsHistoryIsEveryAttemptOfItsSerialNumber) {
    startCradle(false);
    ASSERT_EQ(program("line-1", 0, "948GH3d%07d:12001", 1), 0);
    // The same serial is programmed again from another station and operator. --allow-reprogram
    // permits this, and the records mark it as rework.
    auto rework = startProgram({"--serial", "948GH3d0012001", "--allow-reprogram", "--station-name",
                                "line-9", "--operator", "eve", "--database", url(), "-q"},
                               {0});
    ASSERT_TRUE(rework->waitForFinished(60000));
    ASSERT_EQ(rework->exitCode(), 0) << rework->readAllStandardError().constData();
    const std::vector<Attempt> recorded = attempts(url());
    ASSERT_EQ(recorded.size(), 2u);

    serve();
    const HttpAnswer answer = get("/api/unit?serial=948GH3d0012001");
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    const QJsonObject unit = answer.json();
    EXPECT_EQ(unit["serial"].toString(), "948GH3d0012001");
    const QJsonArray shown = unit["attempts"].toArray();
    ASSERT_EQ(shown.size(), 2);
    // Shown attempts follow the recorded order field by field, and the time is in ISO form with
    // milliseconds.
    for (int i = 0; i < 2; ++i) {
        const Attempt& a = recorded[static_cast<std::size_t>(i)];
        const QJsonObject s = shown[i].toObject();
        EXPECT_EQ(s["time"].toString(), a.time.toString(Qt::ISODateWithMs));
        EXPECT_EQ(s["station"].toString(), a.station);
        EXPECT_EQ(s["port"].toString(), a.port);
        EXPECT_EQ(s["operator"].toString(), a.operatorName);
        EXPECT_EQ(s["result"].toString(), "success");
        EXPECT_EQ(s["firmware"].toString(), a.firmware);
        EXPECT_EQ(s["configuration_sha256"].toString(), a.configurationSha256);
        EXPECT_EQ(s["rework"].toBool(), a.rework);
    }
    EXPECT_EQ(shown[1].toObject()["station"].toString(), "line-9");
    EXPECT_EQ(shown[1].toObject()["operator"].toString(), "eve");
    EXPECT_TRUE(shown[1].toObject()["rework"].toBool());
    // The rework points by record id at the attempt it replaces.
    EXPECT_EQ(shown[1].toObject()["replaces"].toInteger(), recorded[0].id);

    // An unknown serial gives an empty list; the status is not checked.
    const QJsonObject none = get("/api/unit?serial=948GH3d9999999").json();
    EXPECT_EQ(none["attempts"].toArray().size(), 0);
}

TEST_P(DashboardRecords, TheCsvOfSomeDaysIsWhatHistoryCsvWrites) {
    startCradle(false);
    startRefusingCradle();
    ASSERT_EQ(program("line-1", 0, "948GH3d%07d:12001", 2), 0);
    // A name a spreadsheet would run as a formula.
    ASSERT_EQ(program("=HYPERLINK(\"x\")", 1, "948GH3e%07d:12001", 1), 1);
    // The command reads the same database with today as both bounds, matching from and until of
    // the request below.
    const Finished history = runExecutable(
        {"history", "--csv", "--since", today(), "--until", today(), "--database", url()},
        dir.path());
    ASSERT_EQ(history.status, 0) << history.err.toStdString();

    serve();
    const HttpAnswer csv = get(QStringLiteral("/api/attempts.csv?from=%1&until=%1").arg(today()));
    ASSERT_EQ(csv.status, 200) << csv.body.constData();
    // complete is false if the connection ended before the answer did. A streamed body cut short
    // fails here even with status 200.
    EXPECT_TRUE(csv.complete);
    EXPECT_EQ(csv.header("content-type"), "text/csv; charset=utf-8");
    EXPECT_EQ(
        csv.header("content-disposition"),
        QStringLiteral("attachment; filename=\"attempts-%1-to-%1.csv\"").arg(today()).toUtf8());
    EXPECT_EQ(csv.header("transfer-encoding"), "chunked") << "streamed as it is read";
    EXPECT_EQ(QString::fromUtf8(csv.body), history.out);
    // The heading plus three rows: two passes and one failure.
    EXPECT_EQ(csv.body.count('\n'), 4);
    // The station name is prefixed with an apostrophe and its quotes are doubled inside a quoted
    // field.
    EXPECT_TRUE(csv.body.contains(",\"'=HYPERLINK(\"\"x\"\")\",")) << csv.body.constData();

    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    const HttpAnswer empty =
        get(QStringLiteral("/api/attempts.csv?from=%1&until=%1").arg(yesterday));
    EXPECT_EQ(empty.status, 200);
    EXPECT_TRUE(empty.body.startsWith("time,station,port,operator,kind,serial,result"));
    EXPECT_EQ(empty.body.count('\n'), 1) << "the heading alone";
}

// Each DashboardRecords test runs once per backend, with the instance named Sqlite or Postgres.
INSTANTIATE_TEST_SUITE_P(Sqlite, DashboardRecords, ::testing::Values(Backend::Sqlite),
                         [](const auto&) { return std::string("Sqlite"); });
INSTANTIATE_TEST_SUITE_P(Postgres, DashboardRecords, ::testing::Values(Backend::Postgres),
                         [](const auto&) { return std::string("Postgres"); });

} // namespace
