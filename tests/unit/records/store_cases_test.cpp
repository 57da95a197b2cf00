#include "record_printers.h"
#include "store_cases.h"

#include <QTimeZone>

#include <map>

using kz::records::Attempt;
using kz::records::AttemptKind;
using kz::records::AttemptResult;
using kz::records::HistoryFilter;
using kz::records::RecordStore;
using kz::records::SerialClaim;
using kz::records::StatsGrouping;
using kz::records::StatsRow;

namespace {

const SerialClaim kClaim{true, 0};

std::string describe(const std::vector<StatsRow>& rows) {
    std::string text;
    for (const StatsRow& row : rows) {
        text += row.group.toStdString() + ":" + std::to_string(row.attempts) + "{";
        for (const auto& [result, count] : row.byResult)
            text +=
                kz::records::resultName(result).toStdString() + "=" + std::to_string(count) + ",";
        text += "} ";
    }
    return text;
}

TEST_P(StoreCases, EveryFieldComesBackAsStoredInANewStore) {
    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->name(), db_->shownName());

    // Begun in a time zone two hours east of UTC: stored as the same instant in UTC.
    Attempt programmed = attempt("2026-12-13T16:05:31.123+02:00", "948GH3d0012001");
    programmed.kind = AttemptKind::Program;
    ASSERT_EQ(store->begin(programmed, kClaim), RecordStore::Begin::Begun)
        << qPrintable(store->errorString());
    EXPECT_GT(programmed.id, 0);
    EXPECT_EQ(programmed.result, AttemptResult::Interrupted);
    programmed.result = AttemptResult::Success;
    programmed.durationMs = 8123;
    ASSERT_TRUE(store->finish(programmed)) << qPrintable(store->errorString());

    Attempt refused = attempt("2026-12-13T14:06:00.007Z", "948GH3d0012002", "line-2 bench", "Zoë",
                              AttemptResult::SingleChannelRefused);
    refused.kind = AttemptKind::Write;
    refused.port = QStringLiteral("/dev/ttyACM1");
    refused.durationMs = 0;
    refused.firmware.clear();
    refused.templateFile.clear();
    refused.configurationSha256 = QString(64, u'0');
    refused.toolVersion = QStringLiteral("1.0.9");
    refused.rework = true;
    ASSERT_TRUE(store->add(refused)) << qPrintable(store->errorString());
    EXPECT_GT(refused.id, programmed.id);

    // Begun and never finished: the program was stopped while it wrote.
    Attempt stopped = attempt("2026-12-13T14:07:00.999Z", "948GH3d0012003");
    ASSERT_EQ(store->begin(stopped), RecordStore::Begin::Begun);
    store.reset();

    auto reopened = openStore();
    ASSERT_TRUE(reopened);
    const auto history = reopened->history({});
    ASSERT_TRUE(history) << qPrintable(reopened->errorString());
    EXPECT_EQ(*history, (std::vector<Attempt>{programmed, refused, stopped}));
    ASSERT_EQ(history->size(), 3u);
    EXPECT_EQ(history->front().time.timeSpec(), Qt::UTC);
    EXPECT_EQ(history->front().time.time().msec(), 123);

    // The columns as other tools of the line (reports, a spreadsheet) read them.
    const auto rows = db_->rows(QStringLiteral(
        "SELECT time_utc, kind, result, duration_ms, rework FROM attempts ORDER BY id"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value(0).toString(), "2026-12-13T14:05:31.123Z");
    EXPECT_EQ(rows[0].value(1).toString(), "program");
    EXPECT_EQ(rows[0].value(2).toString(), "success");
    EXPECT_EQ(rows[0].value(3).toLongLong(), 8123);
    EXPECT_EQ(rows[1].value(2).toString(), "single-channel-refused");
    EXPECT_EQ(rows[1].value(4).toInt(), 1);
    EXPECT_EQ(rows[2].value(2).toString(), "interrupted");
    const auto version =
        db_->rows(QStringLiteral("SELECT name, version FROM kz904_schema ORDER BY name"));
    ASSERT_EQ(version.size(), 2u);
    EXPECT_EQ(version[0].value(0).toString(), "production-records");
    EXPECT_EQ(version[0].value(1).toInt(), 2);
    EXPECT_EQ(version[1].value(0).toString(), "store-identity");
    EXPECT_NE(version[1].value(1).toLongLong(), 0) << "a number that names this database";
}

TEST_P(StoreCases, HistoryFiltersAndOrdersOldestFirst) {
    auto store = openStore();
    ASSERT_TRUE(store);
    const auto added = addSampleDay(*store);
    const struct {
        const char* name;
        HistoryFilter filter;
        std::string expected;
    } cases[] = {
        {"everything", {}, "baced"},
        {"one serial number", {QStringLiteral("A"), {}, {}, {}}, "acd"},
        {"from is inclusive", {{}, utc("2026-12-13T10:00:00.001Z"), {}, {}}, "ced"},
        {"before is exclusive", {{}, {}, utc("2026-12-13T10:00:00.001Z"), {}}, "ba"},
        {"one UTC day", {{}, utc("2026-12-13T00:00:00Z"), utc("2026-12-14T00:00:00Z"), {}}, "ace"},
        {"from in another time zone", {{}, utc("2026-12-13T11:00:00.001+01:00"), {}, {}}, "ced"},
        {"one result", {{}, {}, {}, AttemptResult::Success}, "aed"},
        {"all together",
         {QStringLiteral("A"), utc("2026-12-13T10:00:00.001Z"), {}, AttemptResult::Success},
         "d"},
        {"an unknown serial number", {QStringLiteral("Z"), {}, {}, {}}, ""},
        {"one station", {.station = QStringLiteral("S2")}, "bc"},
        {"one operator", {.operatorName = QStringLiteral("bob")}, "bd"},
        {"one station's UTC day",
         {.from = utc("2026-12-13T00:00:00Z"),
          .before = utc("2026-12-14T00:00:00Z"),
          .station = QStringLiteral("S1")},
         "ae"},
        {"station and operator",
         {.station = QStringLiteral("S1"), .operatorName = QStringLiteral("bob")},
         "d"},
        {"station names are not patterns", {.station = QStringLiteral("S%")}, ""},
        {"an unknown operator", {.operatorName = QStringLiteral("ANN")}, ""},
    };
    for (const auto& c : cases) {
        const auto found = store->history(c.filter);
        ASSERT_TRUE(found) << c.name << ": " << qPrintable(store->errorString());
        EXPECT_EQ(letters(*found, added), c.expected) << c.name;
    }
}

TEST_P(StoreCases, StatsCountAttemptsByResultInEachGroup) {
    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(describe(*store->stats(StatsGrouping::None)), ":0{} ") << "one row, even when empty";
    EXPECT_EQ(describe(*store->stats(StatsGrouping::Day)), "");

    addSampleDay(*store);
    const struct {
        StatsGrouping grouping;
        std::string expected;
    } cases[] = {
        {StatsGrouping::None, ":5{success=3,write-fail=1,verify-fail=1,} "},
        {StatsGrouping::Day, "2026-12-12:1{write-fail=1,} 2026-12-13:3{success=2,verify-fail=1,} "
                             "2026-12-14:1{success=1,} "},
        {StatsGrouping::Station, "S1:3{success=3,} S2:2{write-fail=1,verify-fail=1,} "},
        {StatsGrouping::Operator,
         "ann:3{success=2,verify-fail=1,} bob:2{success=1,write-fail=1,} "},
    };
    for (const auto& c : cases) {
        const auto rows = store->stats(c.grouping);
        ASSERT_TRUE(rows) << qPrintable(store->errorString());
        EXPECT_EQ(describe(*rows), c.expected) << static_cast<int>(c.grouping);
    }

    // Counted among the attempts a filter selects, as the history selects them.
    const HistoryFilter day13{.from = utc("2026-12-13T00:00:00Z"),
                              .before = utc("2026-12-14T00:00:00Z")};
    const struct {
        const char* name;
        StatsGrouping grouping;
        HistoryFilter filter;
        std::string expected;
    } filtered[] = {
        {"the day's yield", StatsGrouping::None, day13, ":3{success=2,verify-fail=1,} "},
        {"the day by station", StatsGrouping::Station, day13,
         "S1:2{success=2,} S2:1{verify-fail=1,} "},
        {"one station by day",
         StatsGrouping::Day,
         {.station = QStringLiteral("S1")},
         "2026-12-13:2{success=2,} 2026-12-14:1{success=1,} "},
        {"one operator by station",
         StatsGrouping::Station,
         {.operatorName = QStringLiteral("bob")},
         "S1:1{success=1,} S2:1{write-fail=1,} "},
        {"a day without attempts",
         StatsGrouping::None,
         {.from = utc("2026-12-15T00:00:00Z"), .before = utc("2026-12-16T00:00:00Z")},
         ":0{} "},
        {"a station without attempts",
         StatsGrouping::Station,
         {.station = QStringLiteral("S9")},
         ""},
    };
    for (const auto& c : filtered) {
        const auto rows = store->stats(c.grouping, c.filter);
        ASSERT_TRUE(rows) << c.name << ": " << qPrintable(store->errorString());
        EXPECT_EQ(describe(*rows), c.expected) << c.name;
    }
}

TEST_P(StoreCases, TakenSerialNumberIsRefusedUntilAFailureGivesItBack) {
    auto store = openStore();
    ASSERT_TRUE(store);
    const QString serial = QStringLiteral("948GH3d0012001");
    Attempt first = attempt("2026-12-13T08:00:00.000Z", serial);
    ASSERT_EQ(store->begin(first, kClaim), RecordStore::Begin::Begun);
    EXPECT_EQ(store->claimHolder(serial), first) << "held while it writes";

    Attempt second = attempt("2026-12-13T08:00:01.000Z", serial, "S2");
    EXPECT_EQ(store->begin(second, kClaim), RecordStore::Begin::SerialTaken);
    EXPECT_EQ(second.id, 0);
    EXPECT_EQ(store->history({serial, {}, {}, {}})->size(), 1u) << "a refused claim stores nothing";

    // A Write keeps the pager's own serial number and claims none.
    Attempt write = attempt("2026-12-13T08:00:02.000Z", serial, "S2");
    write.kind = AttemptKind::Write;
    ASSERT_EQ(store->begin(write), RecordStore::Begin::Begun);
    EXPECT_EQ(store->claimHolder(serial)->id, first.id);

    first.result = AttemptResult::Success;
    ASSERT_TRUE(store->finish(first));
    EXPECT_EQ(store->claimHolder(serial)->id, first.id) << "a programmed unit keeps its number";
    Attempt third = attempt("2026-12-13T08:01:00.000Z", serial, "S2");
    EXPECT_EQ(store->begin(third, kClaim), RecordStore::Begin::SerialTaken);
    EXPECT_EQ(store->begin(third, {true, write.id}), RecordStore::Begin::SerialTaken)
        << "replacing an attempt that does not hold the number";

    // Programmed again on purpose: the new attempt takes the number over.
    Attempt rework = attempt("2026-12-13T08:02:00.000Z", serial);
    rework.rework = true;
    ASSERT_EQ(store->begin(rework, {true, first.id}), RecordStore::Begin::Begun);
    EXPECT_EQ(store->claimHolder(serial)->id, rework.id);
    EXPECT_EQ(db_->rows(QStringLiteral("SELECT COUNT(*) FROM attempts WHERE claim = ?"), {serial})
                  .at(0)
                  .value(0)
                  .toInt(),
              1);

    rework.result = AttemptResult::VerifyFail;
    ASSERT_TRUE(store->finish(rework));
    bool failed = true;
    EXPECT_FALSE(store->claimHolder(serial, &failed)) << "a failed attempt programmed nothing";
    EXPECT_FALSE(failed);

    Attempt fourth = attempt("2026-12-13T08:03:00.000Z", serial);
    ASSERT_EQ(store->begin(fourth, kClaim), RecordStore::Begin::Begun);
    // Never finished: the program stopped while it wrote, and the pager may hold the number.
    Attempt fifth = attempt("2026-12-13T08:04:00.000Z", serial);
    EXPECT_EQ(store->begin(fifth, kClaim), RecordStore::Begin::SerialTaken);
}

TEST_P(StoreCases, SerialNumbersAreStoredAndFoundAsTheyAre) {
    auto store = openStore();
    ASSERT_TRUE(store);
    const QString serials[] = {
        QStringLiteral("948GH3d0012001"),
        QStringLiteral("O'Brien \"7\""),
        QStringLiteral("x'); DROP TABLE attempts; --"),
        QStringLiteral("Серия №7 — ü 東京 🙂"),
        QStringLiteral("50%_off\\"),
        QStringLiteral("  spaced  "),
    };
    std::map<QString, qint64> ids;
    for (const QString& serial : serials) {
        Attempt a = attempt("2026-12-13T09:00:00.000Z", serial);
        ASSERT_EQ(store->begin(a, kClaim), RecordStore::Begin::Begun)
            << qPrintable(serial) << ": " << qPrintable(store->errorString());
        ids[serial] = a.id;
    }
    for (const QString& serial : serials) {
        const auto found = store->history({serial, {}, {}, {}});
        ASSERT_TRUE(found) << qPrintable(store->errorString());
        ASSERT_EQ(found->size(), 1u) << qPrintable(serial);
        EXPECT_EQ(found->front().serial, serial);
        EXPECT_EQ(found->front().id, ids[serial]);
        EXPECT_EQ(store->claimHolder(serial)->id, ids[serial]) << qPrintable(serial);
    }
    // Neither patterns nor case folding: only the same text is the same serial number.
    for (const QString& nearMiss :
         {QStringLiteral("948GH3d001200_"), QStringLiteral("948gh3d0012001"), QStringLiteral("50%"),
          QStringLiteral("spaced")}) {
        EXPECT_TRUE(store->history({nearMiss, {}, {}, {}})->empty()) << qPrintable(nearMiss);
        EXPECT_FALSE(store->claimHolder(nearMiss)) << qPrintable(nearMiss);
    }
    EXPECT_EQ(store->history({})->size(), std::size(serials));
}

TEST_P(StoreCases, RefusedDatabaseIsLeftAsItWas) {
    const struct {
        const char* name;
        QStringList setup; // on an empty database; "store" opens the store once first
        QString reason;
    } cases[] = {
        {"made by a newer version",
         {"store", "UPDATE kz904_schema SET version = 3"},
         "was made by a newer version of KZ904 (production records version 3); this one knows "
         "version 2"},
        {"another program's tables",
         {"CREATE TABLE customers (id INTEGER, name TEXT)",
          "INSERT INTO customers VALUES (1, 'Ann')"},
         "holds tables of another program (customers)"},
        {"another program's schema table",
         {"CREATE TABLE kz904_schema (name TEXT, version INTEGER)",
          "INSERT INTO kz904_schema VALUES ('billing', 3)"},
         "belongs to another program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDatabase db(GetParam());
        for (const QString& step : c.setup) {
            if (step != QLatin1String("store")) {
                ASSERT_TRUE(db.exec(step));
                continue;
            }
            QString error;
            auto store = RecordStore::open(db.url(), &error);
            ASSERT_TRUE(store) << qPrintable(error);
            Attempt a = attempt("2026-12-13T09:00:00.000Z", QStringLiteral("948GH3d0012001"));
            ASSERT_TRUE(store->add(a));
        }
        const QByteArray before = db.snapshot();

        QString error;
        EXPECT_FALSE(RecordStore::open(db.url(), &error));
        EXPECT_TRUE(error.startsWith(db.shownName() + ": ")) << qPrintable(error);
        EXPECT_TRUE(error.contains(c.reason)) << qPrintable(error);
        EXPECT_EQ(db.snapshot(), before);
    }
}

TEST_P(StoreCases, MistakesOfTheCallerFailWithAReason) {
    auto store = openStore();
    ASSERT_TRUE(store);
    Attempt unknown = attempt("2026-12-13T09:00:00.000Z", QStringLiteral("948GH3d0012001"));
    unknown.id = 4711;
    EXPECT_FALSE(store->finish(unknown));
    EXPECT_EQ(store->errorString(), db_->shownName() +
                                        ": cannot record the end of attempt 4711: the records "
                                        "hold no such unfinished attempt");

    Attempt nameless = attempt("2026-12-13T09:00:00.000Z", QString());
    EXPECT_EQ(store->begin(nameless, kClaim), RecordStore::Begin::Failed);
    EXPECT_TRUE(store->errorString().contains("without a serial number"))
        << qPrintable(store->errorString());
    EXPECT_TRUE(store->history({})->empty());
}

} // namespace
