// kz904-cli program: several simulated cradles programmed at once from one template, each pager
// with its own serial number, in this process as main() runs it.
#include "cli_program_fixture.h"
#include "configuration_digest.h"

namespace {

using kz::records::AttemptResult;

TEST_F(CliProgram, FourCradlesFourSerialNumbers) {
    startCradles(4);
    writeTemplate();
    const QStringList serials = {"948GH3d0012001", "948GH3d0012002", "948GH3d0012003",
                                 "948GH3d12004"};
    QStringList arguments{"program", "fleet.tbl", "--json", "--station-name", "line-4"};
    for (const QString& serial : serials)
        arguments << "--serial" << serial;
    ASSERT_EQ(run(arguments + ports()), cli::kSuccess) << errText.toStdString();

    EXPECT_EQ(results(), QStringList(4, "success"));
    QString configuration;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The pager in the cradle now is the one programmed last (a new one comes in only when
        // the station reads its serial number again, which it does not once it is done).
        const TPagerImage pager = cradles[static_cast<std::size_t>(i)]->model().memory();
        EXPECT_EQ(pager.text(PagerField::serialNumber, 14),
                  serials[i].leftJustified(14, QChar(0)).toStdString())
            << "the i-th number went to the i-th port";
        EXPECT_TRUE(pager.serialSumMatches());
        EXPECT_TRUE(pager.imageSumMatches());
        EXPECT_EQ(pager.byte(PagerField::firmwareVersion + 2), i) << "its own header";
        EXPECT_EQ(pager.byte(PagerField::rfDelay), 40) << "the template's configuration";
        if (i == 0)
            configuration = kz::configurationSha256(pager);
        EXPECT_EQ(kz::configurationSha256(pager), configuration);
    }
    const auto rows = records();
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& row : rows) {
        EXPECT_EQ(row.kind, kz::records::AttemptKind::Program);
        EXPECT_EQ(row.result, AttemptResult::Success);
        EXPECT_EQ(row.station, "line-4");
        EXPECT_EQ(row.configurationSha256, configuration);
        EXPECT_EQ(row.templateFile, QFileInfo(path("fleet.tbl")).absoluteFilePath());
    }
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 5) << "the banner and one whole line per pager";
    for (const QString& serial : serials)
        EXPECT_EQ(log.filter("Serial No. = " + serial + "  Write Success !").size(), 1)
            << serial.toStdString();
}

TEST_F(CliProgram, AFaultySocketStopsAndTheOthersFinish) {
    kz::sim::CradleFaults silent;
    silent.silentAfter = 0;
    kz::sim::CradleFaults cut; // the line goes in the middle of the write
    cut.disconnectAfter = 5;
    TPagerImage single = kz::sim::defaultCradleMemory();
    kz::sim::setSingleChannel(single);
    startCradles(5, {{}, silent, {}, cut}, {{2, single}});
    writeTemplate(); // a two-channel configuration
    QStringList arguments{"program", "fleet.tbl", "--json"};
    for (int i = 1; i <= 5; ++i)
        arguments << "--serial" << QStringLiteral("948GH3d001200%1").arg(i);
    EXPECT_EQ(run(arguments + ports() + QStringList{"--port", "/dev/kz904-no-such-port"}),
              cli::kUsage)
        << "six ports need six numbers";
    arguments << "--serial"
              << "948GH3d0012006";
    EXPECT_EQ(run(arguments + ports() + QStringList{"--port", "/dev/kz904-no-such-port"}),
              cli::kDifferent);
    EXPECT_EQ(results(), QStringList({"no-programmer", "no-programmer", "single-channel-refused",
                                      "success", "success", "write-fail"}));
    const auto byKey = outcomes();
    const QJsonObject missing = byKey.at("948GH3d0012006//dev/kz904-no-such-port");
    EXPECT_TRUE(missing["reason"].toString().startsWith("the port could not be opened: "))
        << missing["reason"].toString().toStdString();
    const QJsonObject refused = byKey.at("948GH3d0012003/" + cradles[2]->portPath());
    EXPECT_EQ(refused["reason"].toString(),
              "a single-channel pager cannot take a two-channel configuration");
    EXPECT_TRUE(cradles[1]->model().writtenAddresses().empty());
    EXPECT_TRUE(cradles[2]->model().writtenAddresses().empty());
    EXPECT_TRUE(cradles[3]->disconnected());
    EXPECT_EQ(records().size(), 6u);
    EXPECT_EQ(logLines().size(), 4) << "the banner, the two programmed pagers and the cut one";
}

TEST_F(CliProgram, AFailedUnitSkipsNoSequenceNumber) {
    kz::sim::CradleFaults refused;
    refused.refuseWriteAt = 128;
    startCradles(4, {{}, refused});
    writeTemplate();
    EXPECT_EQ(run(QStringList{"program", "fleet.tbl", "--json", "--sequence", "948GH3d%07d:12001",
                              "--units", "4"} +
                  ports()),
              cli::kDifferent);
    QStringList programmed;
    for (const auto& [key, outcome] : outcomes())
        if (outcome["result"].toString() == "success")
            programmed << outcome["serial"].toString();
    programmed.sort();
    EXPECT_EQ(programmed, QStringList({"948GH3d0012001", "948GH3d0012002", "948GH3d0012003",
                                       "948GH3d0012004"}));
    EXPECT_EQ(results().count("write-fail"), 1);
}

TEST_F(CliProgram, ASerialNumberProgrammedBeforeIsRefusedUnlessAllowed) {
    startCradles(1);
    writeTemplate();
    const QStringList arguments =
        QStringList{"program", "fleet.tbl", "--json", "--serial", "948GH3d0012001"} + ports();
    ASSERT_EQ(run(arguments), cli::kSuccess) << errText.toStdString();
    const int requests = requestsToAll();
    EXPECT_EQ(run(arguments), cli::kSerialTaken);
    EXPECT_EQ(results(), QStringList{"duplicate-refused"});
    EXPECT_EQ(requestsToAll(), requests) << "the pager is not even asked";
    EXPECT_EQ(run(arguments + QStringList{"--allow-reprogram"}), cli::kSuccess);
    const auto rows = records();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows.back().rework);
}

// On its line, a refused number says why and what would program it again, and the summary
// counts it as refused: the line never ends on a question nobody can answer here.
TEST_F(CliProgram, ARefusedNumberNamesTheOptionThatProgramsItAgain) {
    startCradles(1);
    writeTemplate();
    const QStringList arguments = QStringList{"program",        "fleet.tbl",      "--serial",
                                              "948GH3d0012001", "--station-name", "line-1"} +
                                  ports();
    ASSERT_EQ(run(arguments), cli::kSuccess) << errText.toStdString();
    EXPECT_TRUE(errText.startsWith("1 programmed, 0 failed, 0 refused in "))
        << errText.toStdString();
    EXPECT_EQ(run(arguments), cli::kSerialTaken);
    const QString line = outText.trimmed();
    EXPECT_EQ(line.count('\n'), 0);
    EXPECT_TRUE(line.startsWith(cradles[0]->portPath() + "  948GH3d0012001  duplicate-refused  "))
        << line.toStdString();
    EXPECT_TRUE(line.endsWith("  programmed before by attempt 1 of station line-1; "
                              "--allow-reprogram programs it again, as a rework of the same unit"))
        << line.toStdString();
    EXPECT_TRUE(errText.startsWith("0 programmed, 0 failed, 1 refused in "))
        << errText.toStdString();
    EXPECT_EQ(errText.count('\n'), 1) << "no progress where the error stream is no terminal";
}

TEST_F(CliProgram, BadInputIsRefusedBeforeAnythingIsWritten) {
    startCradles(2);
    writeTemplate();
    writeFile("short.tbl", QByteArray(100, '\0'));
    writeFile("serials.txt", "948GH3d0012001\n\n948GH3d0012001\n");
    const QString first = cradles[0]->portPath();
    const struct {
        QStringList arguments;
        int status;
        const char* error;
    } cases[] = {
        {{"short.tbl", "-p", first, "--serial", "A1234567890"},
         cli::kFileError,
         "kz904-cli: short.tbl: 100 bytes; a table file holds exactly 512\n"},
        {{"fleet.tbl", "-p", first, "--serial", ""},
         cli::kUsage,
         "kz904-cli: program: a serial number cannot be empty (see 'kz904-cli program --help')\n"},
        {{"fleet.tbl", "-p", first, "--serial", "948GH3d00120011"},
         cli::kUsage,
         "kz904-cli: program: '948GH3d00120011' is longer than 14 characters (see 'kz904-cli "
         "program --help')\n"},
        {{"fleet.tbl", "-p", first, "--sequence", "948GH3d%08d:99999999", "--units", "2"},
         cli::kUsage,
         "kz904-cli: program: the sequence '948GH3d%08d:99999999' gives '948GH3d99999999' for "
         "its 2 pager(s): '948GH3d99999999' is longer than 14 characters (see 'kz904-cli "
         "program --help')\n"},
        {{"fleet.tbl", "-p", first, "--sequence", "AB%020d:1"},
         cli::kUsage,
         "kz904-cli: program: the sequence 'AB%020d:1' gives 'AB00000000000000000001' for its 1 "
         "pager(s): 'AB00000000000000000001' is longer than 14 characters (see 'kz904-cli "
         "program --help')\n"},
        {{"fleet.tbl", "-p", first, "--serial", "A1234567890", "--database", "postgresql://"},
         cli::kUsage,
         "kz904-cli: program: postgresql://: no user given; use sqlite:PATH, a file path, or "
         "postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME (see 'kz904-cli program --help')\n"},
        {{"fleet.tbl", "-p", first, "--sequence", "948%s%d:1"}, cli::kUsage, nullptr},
        {{"fleet.tbl", "-p", first, "-p", first, "--sequence", "948GH3d%07d:1"},
         cli::kUsage,
         nullptr},
        {{"fleet.tbl", "-p", first, "--serials", "serials.txt"}, cli::kUsage, nullptr},
        {{"fleet.tbl", "-p", first, "--serial", "A1234567890", "--sequence", "A%d:1"},
         cli::kUsage,
         nullptr},
        {{"fleet.tbl", "-p", first, "--serial", "948GH3d 012001"}, cli::kUsage, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(run(QStringList{"program"} + c.arguments), c.status);
        if (c.error) {
            EXPECT_EQ(errText, c.error);
        }
        EXPECT_EQ(errText.count('\n'), 1) << errText.toStdString();
        EXPECT_TRUE(outText.isEmpty());
    }
    EXPECT_EQ(requestsToAll(), 0);
    EXPECT_FALSE(QFile::exists(path("production.sqlite")));
}

} // namespace

namespace {

// A number refused before anything was written to the pager (another attempt programmed it)
// leaves the pager blank in its cradle: the socket goes on with the next number for it.
TEST_F(CliProgram, ASocketWhoseNumberIsRefusedTakesTheNextNumberForTheSamePager) {
    startCradles(1);
    writeTemplate();
    ASSERT_EQ(
        run(QStringList{"program", "fleet.tbl", "--json", "--serial", "948GH3d0012002"} + ports()),
        cli::kSuccess)
        << errText.toStdString();
    EXPECT_EQ(run(QStringList{"program", "fleet.tbl", "--json", "--sequence", "948GH3d%07d:12001",
                              "--units", "2"} +
                  ports()),
              cli::kSerialTaken);
    QStringList sequence;
    for (const QString& line : outText.split('\n', Qt::SkipEmptyParts)) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        sequence << o["serial"].toString() + " " + o["result"].toString();
    }
    EXPECT_EQ(sequence, QStringList({"948GH3d0012001 success", "948GH3d0012002 duplicate-refused",
                                     "948GH3d0012003 success"}));
    EXPECT_EQ(cradles[0]->model().serialsWritten(),
              QStringList({"948GH3d0012002", "948GH3d0012001", "948GH3d0012003"}));
}

} // namespace
