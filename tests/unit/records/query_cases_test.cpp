// The store's questions beyond the filters: attempts streamed one at a time, the lengths of
// their fields, the indexes the frequent questions use, and the upgrade of a version-1
// database that adds them. Run for every backend, as the other store cases.
#include "record_printers.h"
#include "record_queries.h"
#include "store_cases.h"

#include <QRegularExpression>

using kz::records::Attempt;
using kz::records::AttemptResult;
using kz::records::HistoryFilter;
using kz::records::historyQuery;
using kz::records::latestQuery;
using kz::records::lengthsQuery;
using kz::records::QueryText;
using kz::records::reasonsQuery;
using kz::records::StatsGrouping;
using kz::records::statsQuery;

namespace {

TEST_P(StoreCases, EachAttemptVisitsInTimeOrderAndStopsWhenAsked) {
    auto store = openStore();
    ASSERT_TRUE(store);
    const auto added = addSampleDay(*store);

    std::vector<Attempt> all;
    // Returning true asks for the next attempt.
    ASSERT_TRUE(store->eachAttempt({}, [&](const Attempt& a) {
        all.push_back(a);
        return true;
    })) << qPrintable(store->errorString());
    EXPECT_EQ(letters(all, added), "baced");
    EXPECT_EQ(all, *store->history({})) << "the same attempts, whole, as history() collects";

    std::vector<Attempt> firstTwo;
    EXPECT_TRUE(store->eachAttempt({}, [&](const Attempt& a) {
        firstTwo.push_back(a);
        // The callback returns false once two attempts are held, so the visit stops after the
        // second and still reports success.
        return firstTwo.size() < 2;
    })) << "stopping is no failure";
    EXPECT_EQ(letters(firstTwo, added), "ba");

    // The rows left unread of the stopped question are no longer in the way of the next one,
    // on the same connection (PostgreSQL sends them one at a time).
    const auto stats = store->stats(StatsGrouping::None, {.station = QStringLiteral("S1")});
    ASSERT_TRUE(stats) << qPrintable(store->errorString());
    EXPECT_EQ(stats->at(0).attempts, 3);
    Attempt later = attempt("2026-12-15T08:00:00.000Z", QStringLiteral("F"));
    EXPECT_TRUE(store->add(later)) << qPrintable(store->errorString());
    // HistoryFilter's first field is the serial, so only the attempt just added matches.
    EXPECT_EQ(store->history({QStringLiteral("F"), {}, {}, {}})->size(), 1u);
}

TEST_P(StoreCases, EachAttemptFailsOnARowItCannotRead) {
    auto store = openStore();
    ASSERT_TRUE(store);
    addSampleDay(*store);
    // A result name the program does not know is written straight into the table, which makes that
    // row unreadable.
    ASSERT_TRUE(db_->exec(QStringLiteral("UPDATE attempts SET result = 'melted' WHERE serial = ?"),
                          {QStringLiteral("C")}));
    int visited = 0;
    EXPECT_FALSE(store->eachAttempt({}, [&](const Attempt&) { return ++visited, true; }));
    EXPECT_EQ(visited, 3) << "the attempts before the bad row were handed on";
    // The message names the attempt by its id and quotes the unknown result in full.
    EXPECT_EQ(store->errorString(), db_->shownName() +
                                        ": cannot read the history: attempt 5 has a result "
                                        "\"melted\" this program does not know");
    EXPECT_TRUE(store->history({.station = QStringLiteral("S2")})) << "the store goes on";
}

TEST_P(StoreCases, LengthsAreTheLongestFieldsInCharacters) {
    auto store = openStore();
    ASSERT_TRUE(store);
    // On an empty table every length is 0 rather than a missing value.
    const auto none = store->lengths({});
    ASSERT_TRUE(none) << qPrintable(store->errorString());
    EXPECT_EQ(none->attempts, 0);
    EXPECT_EQ(none->serial, 0);
    EXPECT_EQ(none->reworkResult, 0);

    addSampleDay(*store);
    // Lengths count characters. The serial has 10, with the emoji counted once; the station
    // "Straße 12" has 9 and the operator has 3. All are longer than any in the sample day.
    Attempt wide = attempt("2026-12-13T11:00:00.000Z", QStringLiteral("Серия №7 🙂"),
                           "Straße 12", "Zoë", AttemptResult::SingleChannelRefused);
    // 1234567 has seven digits, so the duration's length is 7, which the first case expects.
    wide.durationMs = 1234567;
    wide.rework = true;
    ASSERT_TRUE(store->add(wide));
    const struct {
        const char* name;
        HistoryFilter filter;
        std::vector<qint64> expected; // attempts, serial, station, operator, ms, result, rework
    } cases[] = {
        {"every attempt", {}, {6, 10, 9, 3, 7, 11, 22}},
        {"without the wide one", {.station = QStringLiteral("S1")}, {3, 1, 2, 3, 4, 7, 0}},
        {"none", {QStringLiteral("Z"), {}, {}, {}}, {0, 0, 0, 0, 0, 0, 0}},
    };
    // The first number counts the matched attempts: six is the sample day's five plus the wide
    // one.
    for (const auto& c : cases) {
        const auto found = store->lengths(c.filter);
        ASSERT_TRUE(found) << c.name << ": " << qPrintable(store->errorString());
        EXPECT_EQ((std::vector<qint64>{found->attempts, found->serial, found->station,
                                       found->operatorName, found->durationMs, found->result,
                                       found->reworkResult}),
                  c.expected)
            << c.name;
    }
    const auto all = store->lengths({});
    // "/dev/ttyUSB0" has 12 characters.
    EXPECT_EQ(all->port, 12);
    EXPECT_EQ(all->kind, 10);
    EXPECT_EQ(all->firmware, 5);
    EXPECT_EQ(all->toolVersion, 5);
}

TEST_P(StoreCases, NewestAttemptsAreReadNewestFirst) {
    auto store = openStore();
    ASSERT_TRUE(store);
    const auto added = addSampleDay(*store);
    const struct {
        const char* name;
        HistoryFilter filter;
        int limit;
        const char* expected;
    } cases[] = {
        {"the newest two", {}, 2, "de"},
        {"one station's", {.station = QStringLiteral("S2")}, 5, "cb"},
        {"one station's last", {.station = QStringLiteral("S1")}, 1, "d"},
        {"none asked for", {}, 0, ""},
        {"of a station without attempts", {.station = QStringLiteral("S9")}, 3, ""},
    };
    for (const auto& c : cases) {
        // latest() returns the newest first, so "de" is the two most recent attempts in reverse
        // time order. A limit of 0 returns an empty list, not every row.
        const auto found = store->latest(c.filter, c.limit);
        ASSERT_TRUE(found) << c.name << ": " << qPrintable(store->errorString());
        EXPECT_EQ(letters(*found, added), c.expected) << c.name;
    }
}

TEST_P(StoreCases, StatsKnowEachGroupsFirstAndLastAttemptAndCountByMinute) {
    auto store = openStore();
    ASSERT_TRUE(store);
    addSampleDay(*store);
    const auto stations = store->stats(StatsGrouping::Station);
    ASSERT_TRUE(stations) << qPrintable(store->errorString());
    // The second group starts earlier than the first, so station groups are not ordered by their
    // first time.
    ASSERT_EQ(stations->size(), 2u);
    EXPECT_EQ(stations->at(0).first, utc("2026-12-13T10:00:00.000Z"));
    EXPECT_EQ(stations->at(0).last, utc("2026-12-14T00:00:00.000Z"));
    // Values such as 23:59:59.999 and 10:00:00.001 show that first and last keep their
    // milliseconds.
    EXPECT_EQ(stations->at(1).first, utc("2026-12-12T23:59:59.999Z"));
    EXPECT_EQ(stations->at(1).last, utc("2026-12-13T10:00:00.001Z"));
    const auto none = store->stats(StatsGrouping::None, {.station = QStringLiteral("S9")});
    ASSERT_TRUE(none);
    // With no matching attempts the ungrouped result still has its one row, but its times are
    // invalid.
    EXPECT_FALSE(none->at(0).first.isValid()) << "no attempts, no times";

    // The attempt at exactly 2026-12-14T00:00 is left out, so `before` is exclusive. The attempts
    // at 10:00:00.000 and 10:00:00.001 fall into one minute group, which is why the first group
    // counts 2.
    const auto minutes =
        store->stats(StatsGrouping::Minute,
                     {.from = utc("2026-12-13T00:00:00Z"), .before = utc("2026-12-14T00:00:00Z")});
    ASSERT_TRUE(minutes) << qPrintable(store->errorString());
    ASSERT_EQ(minutes->size(), 2u);
    // Each group is labelled with its minute as text.
    EXPECT_EQ(minutes->at(0).group, "2026-12-13T10:00");
    EXPECT_EQ(minutes->at(0).attempts, 2);
    EXPECT_EQ(minutes->at(1).group, "2026-12-13T12:00");
    EXPECT_EQ(minutes->at(1).byResult.at(AttemptResult::Success), 1);
}

TEST_P(StoreCases, FailuresAreCountedByReasonTheMostFrequentFirst) {
    auto store = openStore();
    ASSERT_TRUE(store);
    const QString refused = QStringLiteral("block 64: the programmer did not acknowledge it");
    const struct {
        const char* time;
        AttemptResult result;
        QString reason;
    } rows[] = {
        {"2026-12-13T08:00:00.000Z", AttemptResult::WriteFail, refused},
        {"2026-12-13T08:01:00.000Z", AttemptResult::VerifyFail, {}},
        {"2026-12-13T08:02:00.000Z", AttemptResult::WriteFail, refused},
        {"2026-12-13T08:03:00.000Z", AttemptResult::NoProgrammer, QStringLiteral("no answer")},
        {"2026-12-13T08:04:00.000Z", AttemptResult::WriteFail, refused},
        // No pager failed in these.
        {"2026-12-13T08:05:00.000Z", AttemptResult::Success, {}},
        {"2026-12-13T08:06:00.000Z", AttemptResult::DuplicateRefused, QStringLiteral("taken")},
        {"2026-12-13T08:07:00.000Z", AttemptResult::Interrupted, QStringLiteral("stopped")},
        // Another day.
        {"2026-12-14T08:00:00.000Z", AttemptResult::VerifyFail, {}},
    };
    for (const auto& r : rows) {
        Attempt a = attempt(r.time, QStringLiteral("948GH3d0012001"), "S1", "ann", r.result);
        a.reason = r.reason;
        ASSERT_TRUE(store->add(a)) << qPrintable(store->errorString());
    }
    // Only the 13th is asked for, so the verify-fail of the 14th is left out. Success,
    // DuplicateRefused and Interrupted do not appear among the reasons.
    const auto reasons = store->failureReasons(
        {.from = utc("2026-12-13T00:00:00Z"), .before = utc("2026-12-14T00:00:00Z")});
    ASSERT_TRUE(reasons) << qPrintable(store->errorString());
    std::string text;
    for (const auto& r : *reasons)
        text += kz::records::resultName(r.result).toStdString() + " \"" + r.reason.toStdString() +
                "\" " + std::to_string(r.attempts) + "; ";
    // The refused write comes first with 3 attempts. An empty reason counts as a group of its own,
    // and the two groups of 1 follow in the order expected here.
    EXPECT_EQ(text, "write-fail \"" + refused.toStdString() +
                        "\" 3; verify-fail \"\" 1; no-programmer \"no answer\" 1; ");
}

// `text` with its values written in as literals: EXPLAIN cannot be prepared on PostgreSQL. The
// values of these questions are plain texts.
QString withLiterals(const QueryText& text) {
    QString sql;
    qsizetype next = 0;
    for (const QChar c : text.sql) {
        if (c != u'?') {
            sql += c;
            continue;
        }
        // QList::value() past the end gives an invalid QVariant, so a '?' without a value becomes
        // ''.
        QString value = text.values.value(next++).toString();
        // Quotes inside a value are doubled: O'Neil becomes 'O''Neil'.
        sql += u'\'' + value.replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    return sql;
}

// Some 20,000 attempts over 70 days of 8 stations and 20 operators, written by the database
// itself, and the planner's statistics of them: with a handful of rows a planner rightly reads
// the whole table, with a line's worth it must not.
void fillLine(ScratchDatabase& db) {
    const QString columns =
        QStringLiteral("time_utc, station, port, \"operator\", kind, serial, result, "
                       "duration_ms, firmware, configuration_sha256, tool_version, "
                       "template_file, rework");
    if (db.backend() == Backend::Sqlite) {
        // The rows are spaced i * 300 seconds apart from 2026-10-01, so 20,000 rows span about
        // 69.4 days. Stations cycle over 8 values, operators over 20 and serials over 5000, and
        // every tenth row is verify-fail.
        ASSERT_TRUE(db.exec(
            QStringLiteral(
                "INSERT INTO attempts (%1) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + "
                "1 FROM n WHERE i < 19999) SELECT strftime('%Y-%m-%dT%H:%M:%S', '2026-10-01', "
                "'+' || (i * 300) || ' seconds') || '.000Z', 'line-' || (i % 8), '/dev/ttyUSB0', "
                "'operator-' || (i % 20), 'program', 'S' || (i % 5000), CASE WHEN i % 10 = 9 "
                "THEN 'verify-fail' ELSE 'success' END, 7400, '1.2.1', '', '1.0.8', '', 0 FROM n")
                .arg(columns)));
        // ANALYZE records the table's statistics, which the planner otherwise lacks.
        ASSERT_TRUE(db.exec(QStringLiteral("ANALYZE")));
    } else {
        ASSERT_TRUE(db.exec(
            QStringLiteral(
                "INSERT INTO attempts (%1) SELECT to_char(timestamp '2026-10-01' + i * interval "
                "'300 seconds', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'), 'line-' || (i % 8), "
                "'/dev/ttyUSB0', 'operator-' || (i % 20), 'program', 'S' || (i % 5000), CASE "
                "WHEN i % 10 = 9 THEN 'verify-fail' ELSE 'success' END, 7400, '1.2.1', '', "
                "'1.0.8', '', 0 FROM generate_series(0, 19999) AS n(i)")
                .arg(columns)));
        // VACUUM also updates the visibility map, which PostgreSQL consults before choosing an
        // index-only scan.
        ASSERT_TRUE(db.exec(QStringLiteral("VACUUM ANALYZE attempts")));
    }
}

// The database's plan of `text`, one line per step.
QString planOf(ScratchDatabase& db, const QueryText& text) {
    // SQLite's plain EXPLAIN lists bytecode; EXPLAIN QUERY PLAN lists the plan steps.
    const QString explain = db.backend() == Backend::Sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ")
                                                            : QStringLiteral("EXPLAIN ");
    QStringList lines;
    // The step text is in the last column: PostgreSQL returns a single column, and SQLite puts its
    // detail last.
    for (const QVariantList& row : db.rows(explain + withLiterals(text)))
        lines << row.value(row.size() - 1).toString();
    return lines.join(u'\n');
}

TEST_P(StoreCases, FrequentQuestionsReadAnIndexNotTheTable) {
    ASSERT_TRUE(openStore());
    // An ASSERT inside fillLine returns only from fillLine, so ASSERT_NO_FATAL_FAILURE is what
    // stops the test.
    ASSERT_NO_FATAL_FAILURE(fillLine(*db_));
    // The day lies inside the filled range and holds 86400 / 300 = 288 of the 20,000 attempts.
    const HistoryFilter day{.from = utc("2026-11-02T00:00:00Z"),
                            .before = utc("2026-11-03T00:00:00Z")};
    HistoryFilter stationDay = day;
    stationDay.station = QStringLiteral("line-3");
    HistoryFilter operatorDay = day;
    operatorDay.operatorName = QStringLiteral("operator-7");
    const struct {
        const char* name;
        QueryText text;
        const char* index; // a pattern of the index names that serve it
    } cases[] = {
        {"the day's yield", statsQuery(StatsGrouping::None, day), "attempts_time_result"},
        // SQLite may also skip through the station index, one day's range for each station.
        {"the day by station", statsQuery(StatsGrouping::Station, day),
         "attempts_time_result|attempts_station_time"},
        {"one station's day", statsQuery(StatsGrouping::None, stationDay), "attempts_station_time"},
        {"one operator's day", statsQuery(StatsGrouping::None, operatorDay),
         "attempts_operator_time"},
        {"one unit's history", historyQuery({QStringLiteral("S42"), {}, {}, {}}),
         "attempts_serial_time"},
        {"the widths of one unit's history", lengthsQuery({QStringLiteral("S42"), {}, {}, {}}),
         "attempts_serial_time"},
        {"one day's history", historyQuery(day), "attempts_time_result"},
        {"a station's newest attempts", latestQuery({.station = QStringLiteral("line-3")}, 10),
         "attempts_station_time"},
        {"the day's failures by reason", reasonsQuery(day), "attempts_time_result"},
        {"the day by minute", statsQuery(StatsGrouping::Minute, day), "attempts_time_result"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString plan = planOf(*db_, c.text);
        // The index pattern is a regular expression, so "a|b" accepts either name.
        EXPECT_TRUE(plan.contains(QRegularExpression(QString::fromLatin1(c.index))))
            << qPrintable(plan);
        // "Seq Scan" is PostgreSQL's name for reading the whole table.
        EXPECT_FALSE(plan.contains(QLatin1String("Seq Scan"))) << qPrintable(plan);
        // SQLite's word for reading a whole table or a whole index is SCAN, for a range SEARCH.
        EXPECT_FALSE(plan.contains(QLatin1String("SCAN attempts"))) << qPrintable(plan);
    }
}

// The indexes of the attempts table, by name, without the primary key's.
QStringList indexesOf(ScratchDatabase& db) {
    // SQLite leaves sql NULL for the indexes it creates itself, such as those of the primary key,
    // so only created indexes are listed.
    const QString sql =
        db.backend() == Backend::Sqlite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                             "'attempts' AND sql IS NOT NULL ORDER BY name")
            : QStringLiteral("SELECT indexname FROM pg_indexes WHERE tablename = 'attempts' AND "
                             "schemaname = current_schema() AND indexname <> 'attempts_pkey' "
                             "ORDER BY indexname");
    QStringList names;
    for (const QVariantList& row : db.rows(sql))
        names << row.value(0).toString();
    return names;
}

TEST_P(StoreCases, VersionOneDatabaseGetsTheIndexesWhenOpened) {
    const QStringList current = {"attempts_claim", "attempts_operator_time", "attempts_serial_time",
                                 "attempts_station_time", "attempts_time_result"};
    {
        auto store = openStore();
        ASSERT_TRUE(store);
        addSampleDay(*store);
    }
    EXPECT_EQ(indexesOf(*db_), current) << "a new database has them from the start";

    // The database as version 1 left it.
    for (const char* sql :
         {"DROP INDEX attempts_time_result", "DROP INDEX attempts_station_time",
          "DROP INDEX attempts_operator_time", "CREATE INDEX attempts_time ON attempts (time_utc)",
          "ALTER TABLE attempts DROP COLUMN template_sha256",
          "ALTER TABLE attempts DROP COLUMN replaces", "ALTER TABLE attempts DROP COLUMN reason",
          "ALTER TABLE attempts DROP COLUMN alive_ms",
          "DELETE FROM kz904_schema WHERE name = 'store-identity'",
          "UPDATE kz904_schema SET version = 1"})
        ASSERT_TRUE(db_->exec(QString::fromLatin1(sql)));
    // The ids, serials and claims before the upgrade; the upgrade must leave them untouched.
    const auto rowsBefore =
        db_->rows(QStringLiteral("SELECT id, serial, claim FROM attempts ORDER BY id"));

    // Opening the store runs the upgrade of the version-1 database.
    auto store = openStore();
    ASSERT_TRUE(store);
    // attempts_time no longer appears, so the upgrade drops the version-1 index as well as adding
    // the new ones.
    EXPECT_EQ(indexesOf(*db_), current);
    EXPECT_EQ(db_->rows(QStringLiteral("SELECT version FROM kz904_schema WHERE name = "
                                       "'production-records'"))
                  .at(0)
                  .value(0)
                  .toInt(),
              2);
    // Every row must match the empty values, so the count of matches equals the number of rows.
    EXPECT_EQ(db_->rows(QStringLiteral("SELECT template_sha256, replaces, reason, alive_ms FROM "
                                       "attempts WHERE template_sha256 = '' AND replaces IS NULL "
                                       "AND reason = '' AND alive_ms IS NULL"))
                  .size(),
              rowsBefore.size())
        << "the tracing columns, empty in the rows of version 1";
    EXPECT_EQ(db_->rows(QStringLiteral("SELECT id, serial, claim FROM attempts ORDER BY id")),
              rowsBefore);
    // The five attempts of the sample day are still readable after the upgrade.
    EXPECT_EQ(store->history({})->size(), 5u);
    store.reset();
    EXPECT_TRUE(openStore()) << "an upgraded database opens as any other";
}

} // namespace
