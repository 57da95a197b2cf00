// kz904-cli read, write, verify and diff against the simulated cradle on a real pseudo-terminal,
// run in this process exactly as main() runs them.
#include "cli_fixture.h"
#include "editor_session.h"
#include "serial_block.h"

namespace {

TEST_F(CliPager, ReadSavesThePagersMemoryAndKeepsTheOldFileAsBackup) {
    const TPagerImage pager = programmedPager();
    startCradle(pager);
    writeFile("pager.tbl", QByteArray(512, 'x'));

    ASSERT_EQ(run(QStringList{"read", "-o", path("pager.tbl")} + port()), cli::kSuccess)
        << errText.toStdString();
    EXPECT_EQ(readFile("pager.tbl"), bytesOf(pager));
    EXPECT_EQ(readFile("pager.BAK"), QByteArray(512, 'x'));
    // One line per step on a stream that is no terminal.
    EXPECT_TRUE(errText.contains("FirmVer. 1.2.0\n")) << errText.toStdString();
    EXPECT_TRUE(errText.contains("Read Success !\n")) << errText.toStdString();
    EXPECT_FALSE(QFile::exists(path("errtbl.tbl")));
}

TEST_F(CliPager, QuietShowsNothingAndAReadWithAWrongSumDumpsWhatItGot) {
    TPagerImage damaged = programmedPager();
    kz::sim::breakImageSum(damaged, false);
    startCradle(damaged);

    EXPECT_EQ(run(QStringList{"read", "-q", "-o", path("pager.tbl")} + port()),
              cli::kTransferFailed);
    EXPECT_FALSE(QFile::exists(path("pager.tbl")));
    EXPECT_EQ(readFile("errtbl.tbl"), bytesOf(damaged) + QByteArray(512, '\0'));
    // One line: the port, the reason, where the bytes went.
    EXPECT_EQ(errText.count('\n'), 1) << errText.toStdString();
    EXPECT_TRUE(errText.startsWith("kz904-cli: " + cradle->portPath() + ": Checksum Error !"))
        << errText.toStdString();
    EXPECT_TRUE(errText.contains("errtbl.tbl"));
}

TEST_F(CliPager, WriteStoresTheFileAsTheWindowWould) {
    const TPagerImage pager = programmedPager();
    startCradle(pager);
    // The file: another configuration, stamped by some other tool, with a stale sum.
    TPagerImage file = kz::sim::defaultCradleMemory();
    file.setByte(PagerField::toneSystem, PagerValue::toneSystemPlectron);
    file.setByte(PagerField::batterySave1, 30);
    file.setWord16(PagerField::f2GroupTones, 15000);
    file.setByte(PagerField::toolVersion, 2);
    writeFile("new.tbl", bytesOf(file));

    ASSERT_EQ(run(QStringList{"write", path("new.tbl")} + port()), cli::kSuccess)
        << errText.toStdString();

    // As the window's Open shows the file (its own editor pages, not the command line's steps),
    // then its Write: the pager keeps its header and its serial number, and its serial number,
    // of a known production batch, brings the squelch presets of the band; the version and the
    // sum are stamped.
    kz::config::EditorSession window;
    window.load(file);
    TPagerImage& expected = window.editor().image();
    expected.replace(pager.block(PagerField::headerBlock, PagerField::headerBlockSize),
                     PagerField::headerBlock);
    expected.replace(pager.block(PagerField::serialBlock, PagerField::serialBlockSize),
                     PagerField::serialBlock);
    const bool knownPrefix =
        kz::checkSerialBlock(pager.block(PagerField::serialBlock, PagerField::serialBlockSize)
                                 .first<PagerField::serialBlockSize>())
            .knownPrefix;
    EXPECT_TRUE(knownPrefix);
    window.editor().applySquelchPresets(knownPrefix);
    expected.stampVersion(1, 0, 8);
    expected.storeImageSum();
    EXPECT_EQ(cradle->model().memory(), expected);
    // The file itself is left as it was.
    EXPECT_EQ(readFile("new.tbl"), bytesOf(file));
}

TEST_F(CliPager, ExactVerifyTellsASamePagerFromAChangedOne) {
    const TPagerImage pager = programmedPager();
    startCradle(pager);
    writeFile("same.tbl", bytesOf(pager));
    TPagerImage changed = pager;
    changed.setByte(PagerField::rfDelay, 51);
    writeFile("changed.tbl", bytesOf(changed));

    EXPECT_EQ(run(QStringList{"verify", "--exact", path("same.tbl")} + port()), cli::kSuccess)
        << errText.toStdString();
    EXPECT_EQ(run(QStringList{"verify", "--exact", "-q", path("changed.tbl")} + port()),
              cli::kDifferent);
    EXPECT_TRUE(errText.contains(cradle->portPath()));
    EXPECT_TRUE(errText.contains("Verify Fail !"));
    EXPECT_TRUE(errText.contains(path("changed.tbl")));
    EXPECT_EQ(cradle->model().memory(), pager); // a Verify writes nothing
}

// verify asks whether the pager holds the file's configuration: what write stored from the file
// (the pager's own header and serial number, the version stamp, the image sum) is no
// difference; --exact still compares every byte with the file as it stands.
// The pager in the cradle: one with a serial number of its own, and one without, whose blank
// serial-number block Write leaves as it is (the file's number is not sent). One process each:
// every case writes the whole image twice over the paced line.
class CliPagerVerifyAfterWrite : public CliPager, public ::testing::WithParamInterface<bool> {
protected:
    static TPagerImage pagerInCradle(bool withSerialNumber) {
        if (withSerialNumber)
            return programmedPager();
        TPagerImage blank = kz::sim::defaultCradleMemory();
        kz::sim::setFirmware(blank, 1, 2, 0);
        blank.storeImageSum();
        return blank;
    }
};

TEST_P(CliPagerVerifyAfterWrite, FindsWhatTheWriteStored) {
    // A file made elsewhere: its own header, serial number, tool stamp (2.2.8) and a stale sum.
    TPagerImage file = kz::sim::defaultCradleMemory();
    kz::sim::setFirmware(file, 3, 0, 1);
    kz::sim::setSerialNumber(file, QStringLiteral("948GH3d0019999"));
    file.setByte(PagerField::rfDelay, 40);
    file.setWord16(PagerField::f2GroupTones, 15000);
    writeFile("fleet.tbl", bytesOf(file));

    startCradle(pagerInCradle(GetParam()));
    ASSERT_EQ(run(QStringList{"write", "-q", path("fleet.tbl")} + port()), cli::kSuccess)
        << errText.toStdString();
    const TPagerImage written = cradle->model().memory();
    ASSERT_NE(written, file);

    EXPECT_EQ(run(QStringList{"verify", path("fleet.tbl")} + port()), cli::kSuccess)
        << errText.toStdString();
    EXPECT_TRUE(errText.contains("Verify Success !\n")) << errText.toStdString();
    EXPECT_TRUE(outText.isEmpty()) << outText.toStdString();
    EXPECT_EQ(run(QStringList{"write", "-q", "--verify", path("fleet.tbl")} + port()),
              cli::kSuccess)
        << errText.toStdString();

    // The byte-for-byte comparison sees the header, the serial number and the stamps.
    EXPECT_EQ(run(QStringList{"verify", "-q", "--exact", path("fleet.tbl")} + port()),
              cli::kDifferent);
    EXPECT_EQ(errText, "kz904-cli: " + cradle->portPath() +
                           ": Verify Fail ! the pager holds other bytes than " + path("fleet.tbl") +
                           "\n");
    EXPECT_TRUE(outText.isEmpty()) << outText.toStdString();
    EXPECT_EQ(cradle->model().memory(), written) << "a verify writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Pager, CliPagerVerifyAfterWrite, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithASerialNumberOfItsOwn"
                                                           : "WithoutASerialNumber");
                         });

TEST_F(CliPager, VerifyNamesTheFieldsInWhichThePagerDiffers) {
    startCradle(programmedPager());
    TPagerImage file = kz::sim::defaultCradleMemory();
    file.setByte(PagerField::rfDelay, 40);
    writeFile("fleet.tbl", bytesOf(file));
    ASSERT_EQ(run(QStringList{"write", "-q", path("fleet.tbl")} + port()), cli::kSuccess)
        << errText.toStdString();
    // Somebody changes one tone of the written pager afterwards, with a correct sum.
    TPagerImage changed = cradle->model().memory();
    changed.setWord16(PagerField::f1CallTones + 4, 12000);
    changed.storeImageSum();
    cradle->model().setMemory(changed);

    EXPECT_EQ(run(QStringList{"verify", "-q", path("fleet.tbl")} + port()), cli::kDifferent);
    // One line: the port, the file and the entries that differ.
    EXPECT_EQ(errText.count('\n'), 1) << errText.toStdString();
    EXPECT_TRUE(errText.startsWith("kz904-cli: " + cradle->portPath() + ": Verify Fail !"))
        << errText.toStdString();
    EXPECT_TRUE(errText.contains(path("fleet.tbl")));
    EXPECT_TRUE(errText.trimmed().endsWith("in f1CallTones[2], imageSum")) << errText.toStdString();
    // The listing of diff, on the standard output.
    EXPECT_TRUE(outText.contains("f1CallTones[2] (F1 CALL #2 Tone 1)")) << outText.toStdString();
    EXPECT_TRUE(outText.contains("- " + path("fleet.tbl") + " as written: "));
    EXPECT_TRUE(outText.contains("+ pager: ")) << outText.toStdString();
    EXPECT_FALSE(outText.contains("pager::")) << "one colon after the pager's name";
    EXPECT_TRUE(outText.contains("1200.0 Hz"));
    EXPECT_FALSE(outText.contains("rfDelay")) << "what was written is no difference";
    EXPECT_EQ(cradle->model().memory(), changed) << "a verify writes nothing";
}

// A pager whose memory cannot be read is no pager that differs.
TEST_F(CliPager, AVerifyThatCannotReadThePagerIsAFailedTransfer) {
    kz::sim::CradleFaults silent;
    silent.silentAfter = 4; // the board check, the version, header and serial-number blocks
    startCradle(programmedPager(), silent);
    writeFile("pager.tbl", bytesOf(programmedPager()));
    EXPECT_EQ(run(QStringList{"verify", "-q", path("pager.tbl")} + port()), cli::kTransferFailed);
    EXPECT_EQ(errText, "kz904-cli: " + cradle->portPath() +
                           ": Verify Fail ! (the pager's memory could not be read: block 1 "
                           "(bytes 0–127) not read back: no answer after 5.05 s)\n");
    EXPECT_TRUE(outText.isEmpty());
}

// Compared byte by byte with the file, a pager that falls silent differs no more: the blocks that
// did not come say nothing of what it holds.
TEST_F(CliPager, AnExactVerifyThatCannotReadThePagerIsAFailedTransfer) {
    kz::sim::CradleFaults silent;
    silent.silentAfter = 4;
    startCradle(programmedPager(), silent);
    writeFile("pager.tbl", bytesOf(programmedPager()));
    EXPECT_EQ(run(QStringList{"verify", "-q", "--exact", path("pager.tbl")} + port()),
              cli::kTransferFailed);
    EXPECT_EQ(errText, "kz904-cli: " + cradle->portPath() +
                           ": Verify Fail ! (block 4 (bytes 384–511) not read back: no answer "
                           "after 5.05 s)\n");
}

TEST_F(CliPager, OnATerminalTheBarCountsTheBlocksAndBytesOfTheTransfer) {
    startCradle(programmedPager());
    writeFile("new.tbl", bytesOf(kz::sim::defaultCradleMemory()));
    const struct {
        QStringList arguments;
        const char* lastBar;
    } cases[] = {
        // 13 blocks of 32 bytes up to the serial number, the 64 bytes at 432, the 16 at 496.
        {QStringList{"write", path("new.tbl")}, "15/15 blocks 496/496 bytes"},
        {QStringList{"read", "-o", path("back.tbl")}, "4/4 blocks 512/512 bytes"},
        {QStringList{"verify", path("back.tbl")}, "4/4 blocks 512/512 bytes"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run(c.arguments + port(), true), cli::kSuccess) << errText.toStdString();
        const QStringList redraws = errText.split(u'\r');
        QString last;
        for (const QString& redraw : redraws)
            if (redraw.contains("blocks"))
                last = redraw;
        EXPECT_TRUE(last.contains(QString::fromLatin1(c.lastBar))) << last.toStdString();
        EXPECT_TRUE(errText.endsWith('\n')); // the bar's line is ended
    }
}

TEST_F(CliPager, WriteWithVerifyChecksWhatTheWriteLeft) {
    startCradle(programmedPager());
    writeFile("new.tbl", bytesOf(kz::sim::defaultCradleMemory()));
    EXPECT_EQ(run(QStringList{"write", "--verify", path("new.tbl")} + port()), cli::kSuccess)
        << errText.toStdString();
    EXPECT_TRUE(errText.contains("Verify Success !"));
}

TEST_F(CliPager, ASilentCradleIsAProgrammerThatDoesNotAnswer) {
    kz::sim::CradleFaults silent;
    silent.silentAfter = 0;
    startCradle(programmedPager(), silent);
    writeFile("pager.tbl", bytesOf(programmedPager()));

    EXPECT_EQ(run(QStringList{"verify", "-q", path("pager.tbl")} + port()), cli::kNoAnswer);
    EXPECT_EQ(errText.count('\n'), 1) << errText.toStdString();
    EXPECT_TRUE(
        errText.startsWith("kz904-cli: " + cradle->portPath() + ": The Board is not responding !"))
        << errText.toStdString();
}

TEST_F(CliPager, AFailedWriteNamesTheFailure) {
    kz::sim::CradleFaults refuse;
    refuse.refuseWriteAt = 64;
    startCradle(programmedPager(), refuse);
    writeFile("new.tbl", bytesOf(kz::sim::defaultCradleMemory()));
    EXPECT_EQ(run(QStringList{"write", "-q", path("new.tbl")} + port()), cli::kTransferFailed);
    // The outcome the window shows, and what went wrong in the words of the station's tile
    // and the production records.
    EXPECT_EQ(errText, "kz904-cli: " + cradle->portPath() +
                           ": Write Fail ! (block 3 (bytes 64–95) not acknowledged)\n");
}

TEST_F(CliPager, WriteRefusesAFileOfAnotherSizeBeforeTouchingThePort) {
    startCradle(programmedPager());
    writeFile("short.tbl", QByteArray(100, '\0'));
    writeFile("long.tbl", QByteArray(1024, '\0'));

    EXPECT_EQ(run(QStringList{"write", path("short.tbl")} + port()), cli::kFileError);
    EXPECT_EQ(errText,
              "kz904-cli: " + path("short.tbl") + ": 100 bytes; a table file holds exactly 512\n");
    EXPECT_EQ(run(QStringList{"write", path("long.tbl")} + port()), cli::kFileError);
    EXPECT_TRUE(errText.contains("1024 bytes"));
    EXPECT_EQ(run(QStringList{"write", path("missing.tbl")} + port()), cli::kFileError);
    EXPECT_TRUE(errText.startsWith("kz904-cli: " + path("missing.tbl") + ": cannot read"));
    EXPECT_EQ(cradle->model().requestCount(), 0);
}

TEST_F(CliPager, APortThatCannotBeOpenedIsNotAMissingAnswer) {
    writeFile("pager.tbl", bytesOf(programmedPager()));
    const QString absent = path("no-such-port");
    EXPECT_EQ(run({"verify", "-q", path("pager.tbl"), "-p", absent}), cli::kPortUnusable);
    EXPECT_EQ(errText.count('\n'), 1);
    EXPECT_TRUE(errText.startsWith("kz904-cli: " + absent + ": cannot open the port"))
        << errText.toStdString();
}

TEST_F(CliPager, DiffAgainstThePagerReadsItOnce) {
    const TPagerImage pager = programmedPager();
    startCradle(pager);
    TPagerImage file = pager;
    file.setWord16(PagerField::f1CallTones + 4, 12000);
    writeFile("file.tbl", bytesOf(file));

    const int before = cradle->model().requestCount();
    EXPECT_EQ(run(QStringList{"diff", "-q", path("file.tbl"), "pager:"} + port()), cli::kDifferent);
    const int oneRead = cradle->model().requestCount() - before;
    EXPECT_TRUE(outText.contains("f1CallTones[2] (F1 CALL #2 Tone 1)")) << outText.toStdString();
    EXPECT_TRUE(outText.contains("1200.0 Hz"));
    EXPECT_TRUE(outText.contains("1000.0 Hz"));
    const int beforeBoth = cradle->model().requestCount();
    EXPECT_EQ(run(QStringList{"diff", "-q", "pager:", "pager:"} + port()), cli::kSuccess);
    EXPECT_TRUE(outText.isEmpty());
    EXPECT_EQ(cradle->model().requestCount() - beforeBoth, oneRead);
}

} // namespace
