// kz904-cli and the production records: write records its attempt (and writes nothing when the
// records cannot be used); history and stats read them, as text, JSON and CSV.
#include "cli_fixture.h"
#include "configuration_digest.h"
#include "record_store.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

using kz::records::Attempt;
using kz::records::AttemptKind;
using kz::records::AttemptResult;

class CliRecords : public CliPager {
protected:
    QString database() const { return path("production.sqlite"); }
    std::unique_ptr<kz::records::RecordStore> store() const {
        QString error;
        auto opened = kz::records::RecordStore::open(database(), &error);
        EXPECT_TRUE(opened) << error.toStdString();
        return opened;
    }
    // An attempt of the records, made directly.
    void add(const QString& serial, AttemptResult result, const QDateTime& time,
             const QString& station = "line-1", const QString& operatorName = "bob") {
        Attempt a;
        a.time = time;
        a.station = station;
        a.port = "/dev/ttyUSB0";
        a.operatorName = operatorName;
        a.kind = AttemptKind::SerialRun;
        a.serial = serial;
        a.result = result;
        a.durationMs = 4200;
        a.firmware = "2.2.0";
        a.configurationSha256 = QString(64, u'a');
        a.toolVersion = "1.0.8";
        auto s = store();
        ASSERT_TRUE(s && s->add(a)) << (s ? s->errorString().toStdString() : "");
    }
    QJsonArray historyJson(const QStringList& more = {}) {
        EXPECT_EQ(run(QStringList{"history", "--json"} + more), cli::kSuccess)
            << errText.toStdString();
        return QJsonDocument::fromJson(outText.toUtf8()).array();
    }
    static QDateTime utc(int day, int hour, int minute = 0) {
        return QDateTime(QDate(2026, 12, day), QTime(hour, minute, 5, 123), Qt::UTC);
    }
};

TEST_F(CliRecords, WriteRecordsItsAttemptWithEveryField) {
    startCradle(programmedPager());
    writeFile("fleet.tbl", bytesOf(kz::sim::defaultCradleMemory()));
    const QDateTime before = QDateTime::currentDateTimeUtc();
    ASSERT_EQ(run(QStringList{"write", "-q", "fleet.tbl", "--station-name", "line-7", "--operator",
                              "alice"} +
                  port()),
              cli::kSuccess)
        << errText.toStdString();
    ASSERT_TRUE(QFile::exists(database())) << "production.sqlite in the current folder";

    const QJsonArray rows = historyJson();
    ASSERT_EQ(rows.size(), 1);
    const QJsonObject row = rows.first().toObject();
    EXPECT_EQ(row["kind"].toString(), "write");
    EXPECT_EQ(row["serial"].toString(), "948GH3d0012001") << "the pager's own";
    EXPECT_EQ(row["result"].toString(), "success");
    EXPECT_EQ(row["station"].toString(), "line-7");
    EXPECT_EQ(row["operator"].toString(), "alice");
    EXPECT_EQ(row["port"].toString(), cradle->portPath());
    EXPECT_EQ(row["firmware"].toString(), "1.2.0");
    EXPECT_EQ(row["configuration_sha256"].toString(),
              kz::configurationSha256(cradle->model().memory()));
    EXPECT_EQ(row["tool_version"].toString(), "1.0.8");
    EXPECT_EQ(row["template_file"].toString(), QFileInfo(path("fleet.tbl")).absoluteFilePath());
    EXPECT_FALSE(row["rework"].toBool());
    EXPECT_GT(row["duration_ms"].toInteger(), 0);
    const QString time = row["time"].toString();
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$")
                    .match(time)
                    .hasMatch())
        << time.toStdString();
    EXPECT_GE(QDateTime::fromString(time, Qt::ISODateWithMs), before.addMSecs(-1));
}

TEST_F(CliRecords, AFailedWriteIsRecordedWithItsResult) {
    const struct {
        const char* name;
        kz::sim::CradleFaults faults;
        const char* result;
        int status;
    } cases[] = {
        {"silent cradle",
         [] {
             kz::sim::CradleFaults f;
             f.silentAfter = 0;
             return f;
         }(),
         "no-programmer", cli::kNoAnswer},
        {"third block refused",
         [] {
             kz::sim::CradleFaults f;
             f.refuseWriteAt = 64;
             return f;
         }(),
         "write-fail", cli::kTransferFailed},
    };
    writeFile("fleet.tbl", bytesOf(kz::sim::defaultCradleMemory()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(database());
        startCradle(programmedPager(), c.faults);
        EXPECT_EQ(run(QStringList{"write", "-q", "fleet.tbl"} + port()), c.status);
        const QJsonArray rows = historyJson();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first()["result"].toString(), c.result);
    }
}

TEST_F(CliRecords, RecordsThatCannotBeUsedWriteNothing) {
    startCradle(programmedPager());
    writeFile("fleet.tbl", bytesOf(kz::sim::defaultCradleMemory()));
    // A file of another program where the records would be.
    writeFile("notes.sqlite", "these are my notes, not a database\n");
    EXPECT_EQ(run(QStringList{"write", "-q", "fleet.tbl", "--database",
                              "sqlite:" + path("notes.sqlite")} +
                  port()),
              cli::kRecordsUnusable);
    EXPECT_TRUE(errText.startsWith("kz904-cli: The production records cannot be used: " +
                                   path("notes.sqlite")))
        << errText.toStdString();
    EXPECT_TRUE(errText.endsWith(" Nothing was written to the pager.\n")) << errText.toStdString();
    EXPECT_EQ(cradle->model().requestCount(), 0) << "the pager is not even asked";
    EXPECT_EQ(readFile("notes.sqlite"), "these are my notes, not a database\n");
}

TEST_F(CliRecords, HistoryFindsWhatItIsAskedFor) {
    const QString tricky = "948'; DROP TABLE attempts; --";
    add("948GH3d0012001", AttemptResult::WriteFail, utc(10, 9));
    add("948GH3d0012001", AttemptResult::Success, utc(10, 9, 5));
    add("948GH3d0012002", AttemptResult::Success, utc(11, 23, 59));
    add(tricky, AttemptResult::VerifyFail, utc(12, 8), "line-2");
    add("948\"Ü,x", AttemptResult::Success, utc(13, 8), "line-2", "eve");
    const auto serials = [&](const QStringList& arguments) {
        QStringList found;
        for (const QJsonValue& row : historyJson(arguments))
            found << row["serial"].toString();
        return found;
    };
    // Local days: the bounds of a bare date are the start and the end of that day here.
    const QString day11 = utc(11, 23, 59).toLocalTime().date().toString(Qt::ISODate);
    const struct {
        QStringList arguments;
        QStringList serials;
    } cases[] = {
        {{}, {"948GH3d0012001", "948GH3d0012001", "948GH3d0012002", tricky, "948\"Ü,x"}},
        {{"948GH3d0012001"}, {"948GH3d0012001", "948GH3d0012001"}},
        {{tricky}, {tricky}},
        {{"948\"Ü,x"}, {"948\"Ü,x"}},
        {{"--result", "success"}, {"948GH3d0012001", "948GH3d0012002", "948\"Ü,x"}},
        {{"--since", day11, "--until", day11}, {"948GH3d0012002"}},
        {{"--since", "2026-12-12T08:00:05.123Z"}, {tricky, "948\"Ü,x"}},
        {{"--until", "2026-12-10T09:00:05.123Z"}, {"948GH3d0012001"}},
        {{"nobody"}, {}},
        {{"--station", "line-2"}, {tricky, "948\"Ü,x"}},
        {{"--operator", "eve"}, {"948\"Ü,x"}},
        {{"--station", "line-2", "--operator", "bob", "--result", "verify-fail"}, {tricky}},
        {{"948GH3d0012001", "--station", "line-2"}, {}},
        {{"--station", "line"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(serials(c.arguments), c.serials);
    }
    ASSERT_TRUE(store()) << "the records are whole after the odd serial numbers";
}

TEST_F(CliRecords, HistoryAsTextAndCsv) {
    add("948GH3d0012001", AttemptResult::Success, utc(10, 9));
    add("948\"Ü,x", AttemptResult::VerifyFail, utc(10, 10));

    ASSERT_EQ(run({"history"}), cli::kSuccess) << errText.toStdString();
    const QStringList lines = outText.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("TIME ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(utc(10, 9).toLocalTime().toString("yyyy-MM-dd hh:mm:ss.zzz") +
                                    "  948GH3d0012001"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains("verify-fail")) << lines[2].toStdString();

    ASSERT_EQ(run({"history", "--csv"}), cli::kSuccess) << errText.toStdString();
    const QStringList rows = outText.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], "time,station,port,operator,kind,serial,result,duration_ms,firmware,"
                       "configuration_sha256,tool_version,template_file,rework,template_sha256,"
                       "replaces,reason");
    EXPECT_EQ(rows[2], "2026-12-10T10:00:05.123Z,line-1,/dev/ttyUSB0,bob,serial-run,"
                       "\"948\"\"Ü,x\",verify-fail,4200,2.2.0," +
                           QString(64, u'a') + ",1.0.8,,false,,,");
}

TEST_F(CliRecords, HistoryTextColumnsFitTheWidestValue) {
    add("948GH3d0012001", AttemptResult::Success, utc(10, 9), "Straße 7 🙂");
    add("X", AttemptResult::VerifyFail, utc(10, 10), "s", "Zoë Åsa Ödegård");
    ASSERT_EQ(run({"history"}), cli::kSuccess) << errText.toStdString();
    const QStringList lines = outText.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // Where each column begins, in characters, as the heading shows it.
    const auto characters = [](const QString& text) { return text.toUcs4().size(); };
    for (const char* heading : {"SERIAL", "RESULT", "KIND", "STATION", "PORT", "OPERATOR", "MS",
                                "FIRMWARE", "TOOL", "CONFIGURATION", "TEMPLATE"}) {
        SCOPED_TRACE(heading);
        const auto column = characters(lines[0].left(lines[0].indexOf(heading)));
        for (const QString& line : lines.mid(1)) {
            // The column's text begins after the two blanks that end the column before it.
            const QList<uint> points = line.toUcs4();
            ASSERT_GT(points.size(), column);
            EXPECT_NE(points[column], uint(' ')) << line.toStdString();
            EXPECT_EQ(points[column - 1], uint(' ')) << line.toStdString();
            EXPECT_EQ(points[column - 2], uint(' ')) << line.toStdString();
        }
    }
    EXPECT_TRUE(lines[1].contains("Straße 7 🙂  /dev/ttyUSB0  bob")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith("aaaaaaaaaaaa   -")) << lines[2].toStdString();
}

TEST_F(CliRecords, HistoryJsonHasTheLayoutOfOneIndentedDocument) {
    // Written one attempt at a time, the export reads as the one document it always was.
    ASSERT_TRUE(store()) << "records without attempts";
    int added = 0;
    for (int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        for (; added < count; ++added)
            add(QString("948GH3d00120%1").arg(added, 2, 10, QChar('0')), AttemptResult::Success,
                utc(10, 9 + added));
        ASSERT_EQ(run({"history", "--json"}), cli::kSuccess) << errText.toStdString();
        const QJsonDocument document = QJsonDocument::fromJson(outText.toUtf8());
        ASSERT_TRUE(document.isArray()) << outText.toStdString();
        EXPECT_EQ(document.array().size(), count);
        EXPECT_EQ(outText, QString::fromUtf8(document.toJson(QJsonDocument::Indented)));
    }
}

TEST_F(CliRecords, HistoryCsvKeepsFormulasFromRunning) {
    add("=HYPERLINK(\"http://x\")", AttemptResult::Success, utc(10, 9), "@line", "-bob");
    add("+1", AttemptResult::Success, utc(10, 10), "line-1", "bob");
    ASSERT_EQ(run({"history", "--csv"}), cli::kSuccess) << errText.toStdString();
    const QStringList rows = outText.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1].startsWith("2026-12-10T09:00:05.123Z,'@line,/dev/ttyUSB0,'-bob,"
                                   "serial-run,\"'=HYPERLINK(\"\"http://x\"\")\",success,"))
        << rows[1].toStdString();
    EXPECT_TRUE(rows[2].contains(",serial-run,'+1,success,")) << rows[2].toStdString();
}

TEST_F(CliRecords, StatsCountsAmongTheAttemptsOfTheFilter) {
    add("A1", AttemptResult::Success, utc(10, 9), "line-1", "ann");
    add("A2", AttemptResult::WriteFail, utc(10, 10), "line-1", "bob");
    add("A2", AttemptResult::Success, utc(10, 11), "line-2", "bob");
    add("A3", AttemptResult::Success, utc(11, 10), "line-2", "ann");
    const QString day10 = utc(10, 10).toLocalTime().date().toString(Qt::ISODate);
    const struct {
        QStringList arguments;
        QStringList lines; // after the heading, blanks simplified
    } cases[] = {
        {{"--since", day10, "--until", day10}, {"all 3 2 1 write-fail 1"}},
        {{"--since", "2026-12-10T10:00:05.123Z", "--until", "2026-12-10T11:00:05.123Z"},
         {"all 2 1 1 write-fail 1"}},
        {{"--station", "line-2", "--by", "day"}, {"2026-12-10 1 1 0", "2026-12-11 1 1 0"}},
        {{"--operator", "bob", "--by", "station"}, {"line-1 1 0 1 write-fail 1", "line-2 1 1 0"}},
        {{"--station", "line-9"}, {"all 0 0 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        ASSERT_EQ(run(QStringList{"stats"} + c.arguments), cli::kSuccess) << errText.toStdString();
        QStringList lines = outText.split('\n', Qt::SkipEmptyParts).mid(1);
        for (QString& line : lines)
            line = line.simplified();
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(CliRecords, StatsCountsByResult) {
    add("A1", AttemptResult::Success, utc(10, 9), "line-1");
    add("A2", AttemptResult::WriteFail, utc(10, 10), "line-1");
    add("A2", AttemptResult::Success, utc(11, 10), "line-2");
    ASSERT_EQ(run({"stats", "--by", "station"}), cli::kSuccess) << errText.toStdString();
    const QStringList lines = outText.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].simplified(), "line-1 2 1 1 write-fail 1");
    EXPECT_EQ(lines[2].simplified(), "line-2 1 1 0");
    ASSERT_EQ(run({"stats"}), cli::kSuccess) << errText.toStdString();
    EXPECT_EQ(outText.split('\n', Qt::SkipEmptyParts).value(1).simplified(),
              "all 3 2 1 write-fail 1");
}

TEST_F(CliRecords, MistakesAreToldAndAskNothingOfAMissingDatabase) {
    const struct {
        QStringList arguments;
        int status;
        const char* error;
    } cases[] = {
        {{"history", "--since", "yesterday"},
         cli::kUsage,
         "kz904-cli: history: --since 'yesterday' is no date (YYYY-MM-DD or "
         "YYYY-MM-DDTHH:MM[:SS])\n"},
        {{"history", "--result", "great"}, cli::kUsage, nullptr},
        {{"history", "--until", "2026-02-30"},
         cli::kUsage,
         "kz904-cli: history: --until '2026-02-30' is no date (YYYY-MM-DD or "
         "YYYY-MM-DDTHH:MM[:SS])\n"},
        {{"stats", "--since", "yesterday"},
         cli::kUsage,
         "kz904-cli: stats: --since 'yesterday' is no date (YYYY-MM-DD or "
         "YYYY-MM-DDTHH:MM[:SS])\n"},
        {{"stats", "--until", "13/12/2026"},
         cli::kUsage,
         "kz904-cli: stats: --until '13/12/2026' is no date (YYYY-MM-DD or "
         "YYYY-MM-DDTHH:MM[:SS])\n"},
        {{"stats", "--station", ""}, cli::kUsage, "kz904-cli: stats: --station needs a name\n"},
        {{"history", "--operator", ""},
         cli::kUsage,
         "kz904-cli: history: --operator needs a name\n"},
        {{"stats", "--station"}, cli::kUsage, nullptr},
        {{"stats", "--station", "line-1"}, cli::kRecordsUnusable, nullptr},
        {{"history", "--json", "--csv"}, cli::kUsage, nullptr},
        {{"stats", "--by", "month"},
         cli::kUsage,
         "kz904-cli: stats: --by 'month' is none of day, station, operator\n"},
        {{"history"}, cli::kRecordsUnusable, nullptr},
        {{"history", "--database", "mysql://x/y"}, cli::kUsage, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(run(c.arguments), c.status);
        if (c.error) {
            EXPECT_EQ(errText, c.error);
        }
        EXPECT_TRUE(errText.startsWith("kz904-cli: ")) << errText.toStdString();
        EXPECT_TRUE(outText.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(database())) << "asking created no database";
}

} // namespace
