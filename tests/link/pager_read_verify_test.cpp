/*
 * Tests Read and Verify against the simulated cradle. The fixture fills the editor's image beyond
 * the 16-byte header with a known pattern and keeps a copy of it. Each test starts the cradle with
 * chosen memory and faults, runs one command, then checks the host's states, status lines and
 * events, the image, the port and the error dump. A read with a wrong image sum or a failed block
 * leaves a 1024-byte dump in errtbl.tbl: what was read, then zeros. A clean read leaves no dump,
 * and Read failures reported by a message end with five dots instead of six.
 */
#include "cradle_fixture.h"
#include "failing_disk.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace {

class PagerReadVerifyTest : public CradleFixture {
protected:
    void SetUp() override {
        CradleFixture::SetUp();
        // Byte i holds i*3+1 cut to 8 bits. For example, 100*3+1 = 301 is stored as 45, so the
        // untouched part of the editor's image can be compared with the saved copy after a failed
        // read.
        for (int i = 16; i < 512; ++i)
            host.image.setByte(i, static_cast<std::uint8_t>(i * 3 + 1));
        // The copy the failure tests compare bytes 16–511 against.
        editorImage = host.image;
    }

    // An absent file gives an empty array, just as an empty file would; the tests read isEmpty as
    // "no dump was left".
    QByteArray errorDump() const {
        QFile file(QDir(dir.path()).filePath("errtbl.tbl"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // For paths that end normally: the window enabled again, the progress window closed, the port
    // closed and the six-dot Ready status last.
    void expectEndedCleanly() {
        EXPECT_TRUE(host.enabled);
        EXPECT_FALSE(host.progressShown);
        EXPECT_FALSE(port.isOpen());
        EXPECT_EQ(host.statuses.last(), "  Ready ......");
    }

    kz::TPagerImage editorImage;
};

} // namespace

TEST_F(PagerReadVerifyTest, ReadReplacesTheImageAndShowsIt) {
    kz::TPagerImage memory = kz::sim::defaultCradleMemory();
    // The pager holds 0xFF at 411 and 412, but the expected image below has 3 and 2 there, so Read
    // does not take these two bytes as the pager holds them.
    memory.setByte(411, 0xFF);
    memory.setByte(412, 0xFF);
    kz::sim::setSerialNumber(memory, "948GH3d0011777");
    // Recomputed after the edits so that the image sum matches and the read takes the success
    // path.
    memory.storeImageSum();
    // Set beforehand so the check below shows Read clearing it.
    operations.setSerialPrefixFlag(true);
    startCradle(memory);

    operations.Read1Click();

    expectEndedCleanly();
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(host.states, QStringList({"Read Version ...", "Read Serial No. ...",
                                        " Read Now ......", " Read Success !"}));
    EXPECT_EQ(host.statuses,
              QStringList({"  Target board testing ......", "  Read Version ......",
                           "  Read Serial No. ......", "  Read Now ......", "  Ready ......"}));
    // Everything the pager holds, apart from 411 and 412.
    kz::TPagerImage expected = memory;
    expected.setByte(411, 3);
    expected.setByte(412, 2);
    EXPECT_EQ(host.image, expected);
    // Exactly one loading pass follows a successful read; the failure tests expect none.
    EXPECT_EQ(host.loadingPasses, 1);
    EXPECT_EQ(host.serialText, "948GH3d0011777");
    EXPECT_FALSE(operations.serialPrefixFlag());
    EXPECT_EQ(host.firmwareText, "FirmVer. 2.2.0");
    EXPECT_TRUE(errorDump().isEmpty());
    // Gauge after each block: next block's address + 2, clamped to 512.
    const QStringList gauges = host.eventsStartingWith("gauge:");
    // The block read from 0 ends at 128, giving 128 + 2 = 130; the one from 256 ends at 384,
    // giving 386.
    EXPECT_TRUE(gauges.contains("gauge:130"));
    EXPECT_TRUE(gauges.contains("gauge:386"));
    EXPECT_EQ(host.gaugeMax, 512);
}

TEST_F(PagerReadVerifyTest, WrongImageSumIsDumpedAndNotTaken) {
    kz::TPagerImage memory = kz::sim::defaultCradleMemory();
    kz::sim::setFirmware(memory, 1, 9, 9);
    // With false the wrong sum is refused. The next test passes true, which leaves 0xCD at 495 and
    // makes the same kind of wrong sum acceptable.
    kz::sim::breakImageSum(memory, false);
    startCradle(memory);

    operations.Read1Click();

    expectEndedCleanly();
    EXPECT_EQ(host.states.last(), "Checksum Error !");
    EXPECT_FALSE(host.gaugeVisible);
    EXPECT_EQ(host.loadingPasses, 0);
    // Only the header block was taken over.
    EXPECT_TRUE(std::equal(host.image.bytes().begin(), host.image.bytes().begin() + 16,
                           memory.bytes().begin()));
    EXPECT_TRUE(std::equal(host.image.bytes().begin() + 16, host.image.bytes().end(),
                           editorImage.bytes().begin() + 16));
    const QByteArray dump = errorDump();
    // Twice the 512-byte image: the pager's whole memory as read, then 512 zero bytes.
    ASSERT_EQ(dump.size(), 1024);
    EXPECT_EQ(dump.left(512), QByteArray(reinterpret_cast<const char*>(memory.data()), 512));
    EXPECT_EQ(dump.mid(512), QByteArray(512, '\0'));
}

TEST_F(PagerReadVerifyTest, WrongImageSumMarkedCDIsAccepted) {
    kz::TPagerImage memory = kz::sim::defaultCradleMemory();
    kz::sim::breakImageSum(memory, true);
    startCradle(memory);
    operations.Read1Click();
    EXPECT_EQ(host.states.last(), " Read Success !");
    EXPECT_EQ(host.image.byte(495), 0xCD);
    // The stored sum comes over as the pager holds it, even though it does not match.
    EXPECT_EQ(host.image.storedImageSum(), memory.storedImageSum());
    EXPECT_TRUE(errorDump().isEmpty());
}

TEST_F(PagerReadVerifyTest, FailedBlockIsDumpedWithZerosForTheRest) {
    kz::sim::CradleFaults faults;
    // The block at 256 arrives with a wrong sum, so only the 256 bytes before it reach the dump
    // and the other 768 of its 1024 bytes are zero.
    faults.badSumAt = 256;
    const kz::TPagerImage memory = kz::sim::defaultCradleMemory();
    startCradle(memory, faults);

    operations.Read1Click();

    expectEndedCleanly();
    EXPECT_EQ(host.states.last(), "  Read Fail !");
    EXPECT_EQ(host.loadingPasses, 0);
    EXPECT_TRUE(std::equal(host.image.bytes().begin() + 16, host.image.bytes().end(),
                           editorImage.bytes().begin() + 16));
    const QByteArray dump = errorDump();
    ASSERT_EQ(dump.size(), 1024);
    EXPECT_EQ(dump.left(256), QByteArray(reinterpret_cast<const char*>(memory.data()), 256));
    EXPECT_EQ(dump.mid(256), QByteArray(768, '\0'));
}

TEST_F(PagerReadVerifyTest, DumpThatCannotBeWrittenIsReportedAndTheOlderOneKept) {
    // While the damaged read is dumped, no file may grow beyond 512 bytes: room for the port's
    // lock file, none for the 1024-byte dump, which fails halfway as on a full disk.
    QFile older(QDir(dir.path()).filePath("errtbl.tbl"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("an older dump");
    older.close();
    kz::TPagerImage memory = kz::sim::defaultCradleMemory();
    kz::sim::breakImageSum(memory, false);
    startCradle(memory);

    {
        // The limit lasts only for the Read; leaving the block lifts it again before the checks
        // below touch files.
        FileSizeLimit noRoom(512);
        operations.Read1Click();
    }

    ASSERT_FALSE(host.states.isEmpty());
    EXPECT_EQ(host.states.last(), "Checksum Error !");
    expectEndedCleanly();
    ASSERT_EQ(recorder.messages().size(), 1u);
    const auto& m = recorder.messages()[0];
    EXPECT_EQ(m.title, "KZ904");
    EXPECT_EQ(m.text, "Save Error!");
    // Going past a process's file-size limit fails the write with EFBIG, and the message carries
    // the system's text for that error.
    EXPECT_EQ(m.detail, qt_error_string(EFBIG)) << "the system's reason";
    EXPECT_EQ(m.icon, kz::MessageIcon::Warning);
    // The half-written dump did not replace the older file.
    EXPECT_EQ(errorDump(), "an older dump");
    // The failed dump does not change the kind, which is still the checksum error; the save error
    // is kept beside it.
    EXPECT_EQ(operations.lastResult().kind, kz::OperationResult::Kind::ImageChecksumError);
    EXPECT_EQ(operations.lastResult().dumpFailure, qt_error_string(EFBIG))
        << "the result keeps why nothing was dumped";
}

TEST_F(PagerReadVerifyTest, ReadWithoutProgrammerEndsWithFiveDots) {
    kz::sim::CradleFaults silent;
    silent.silentAfter = 0;
    startCradle(kz::sim::defaultCradleMemory(), silent);
    operations.Read1Click();
    EXPECT_EQ(recorder.texts(), QStringList({kBoardText}));
    EXPECT_EQ(host.statuses, QStringList({"  Target board testing ......", "  Ready ....."}));
    // The port is closed before the message, then the five-dot status and the enabled window
    // follow. No gauge or progress-window steps appear, because the failure came before the
    // transfer.
    EXPECT_EQ(
        host.events.mid(host.events.size() - 3),
        QStringList({"message(port closed):" + kBoardText, "status:  Ready .....", "enabled:1"}));
    EXPECT_TRUE(host.enabled);
    EXPECT_FALSE(port.isOpen());
    // The firmware line stays hidden because the header was never read.
    EXPECT_FALSE(host.firmwareVisible);
}

TEST_F(PagerReadVerifyTest, ReadFailurePathsEndWithMessageAndFiveDots) {
    struct Case {
        const char* name;
        kz::sim::CradleFaults faults;
        bool badSerialSum;
        QString message;
        bool firmwareShown;
    };
    kz::sim::CradleFaults header, serial;
    header.silentAfter = 1; // the board check alone is answered
    // The read of the serial block at 416 comes back with a wrong sum.
    serial.badSumAt = 416;
    const Case cases[] = {
        {"header", header, false, "Read Firmware Version Fail !", false},
        {"serial read", serial, false, "Read Serial No. Fail !", true},
        {"serial sum", {}, true, "Serial No. Checksum Error !", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kz::TPagerImage memory = kz::sim::defaultCradleMemory();
        // Only the serial-sum case stores its number this way: the block reads fine but its
        // checksum does not.
        if (c.badSerialSum)
            kz::sim::setSerialNumber(memory, "948GH3d0012001", false);
        startCradle(memory, c.faults);
        // Events, statuses, messages and the image are reset on every round, so the checks see
        // this case alone.
        host.events.clear();
        host.statuses.clear();
        recorder.clear();
        host.image = editorImage;

        operations.Read1Click();

        EXPECT_EQ(recorder.texts(), QStringList({c.message}));
        EXPECT_EQ(host.statuses.last(), "  Ready .....");
        // Once the progress window is open, the tail also sets the gauge to 0 and closes the
        // window, between the status line and enabling.
        EXPECT_EQ(host.events.mid(host.events.size() - 5),
                  QStringList({"message(port closed):" + c.message, "status:  Ready .....",
                               "gauge:0", "closeProgress", "enabled:1"}));
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(operations.busy());
        // Only a header failure leaves the firmware line hidden; both serial failures come after
        // it was shown.
        EXPECT_EQ(host.firmwareVisible, c.firmwareShown);
        EXPECT_EQ(host.loadingPasses, 0);
        // Beyond the header block nothing of the editor's image changed.
        EXPECT_TRUE(std::equal(host.image.bytes().begin() + 16, host.image.bytes().end(),
                               editorImage.bytes().begin() + 16));
        EXPECT_TRUE(errorDump().isEmpty());
    }
}

TEST_F(PagerReadVerifyTest, ReadCutMidTransfer) {
    kz::sim::CradleFaults faults;
    faults.disconnectAfter = 4; // board check, header, serial, first 128-byte block
    startCradle(kz::sim::defaultCradleMemory(), faults);
    operations.Read1Click();
    expectEndedCleanly();
    // The simulated line was cut, yet the command still ends as cleanly as any other failure.
    EXPECT_TRUE(cradle->disconnected());
    EXPECT_EQ(host.states.last(), "  Read Fail !");
}

TEST_F(PagerReadVerifyTest, VerifyComparesAllBytesAsTheyStand) {
    kz::TPagerImage memory = kz::sim::defaultCradleMemory();
    kz::sim::setSerialNumber(memory, "KZ123");
    startCradle(memory);
    // Editor and pager agree everywhere, the serial block included, so the only later difference
    // is the single byte set below.
    host.image = memory;

    operations.Verify1Click();

    expectEndedCleanly();
    EXPECT_EQ(host.states, QStringList({"Verify Now ......", " Verify Success !"}));
    EXPECT_EQ(host.statuses, QStringList({"  Target board testing ......", "  Verify Now ......",
                                          "  Ready ......"}));
    EXPECT_EQ(host.image, memory); // Verify changes nothing
    EXPECT_TRUE(cradle->model().writtenAddresses().empty());

    // A differing serial block fails: Write keeps away from it, Verify does not.
    host.image.setByte(420, 'x');
    host.states.clear();
    operations.Verify1Click();
    expectEndedCleanly();
    EXPECT_EQ(host.states.last(), "  Verify Fail !");
    EXPECT_TRUE(host.gaugeVisible); // shown again before the window closes
}

TEST_F(PagerReadVerifyTest, VerifyAfterWriteStillSeesTheSerialBlock) {
    kz::TPagerImage memory = kz::sim::defaultCradleMemory(); // no serial number in the pager
    startCradle(memory);
    // The pager's serial block is all 0xFF while the editor carries text there. Write leaves that
    // block alone, so Verify, which compares every byte, still finds the difference.
    host.image.setText(416, "NOT-IN-PAGER00");
    operations.Write1Click();
    ASSERT_EQ(host.states.last(), " Write Success !");
    operations.Verify1Click();
    EXPECT_EQ(host.states.last(), "  Verify Fail !");
}

TEST_F(PagerReadVerifyTest, PagerWithoutSerialReadsBackAfterAWrite) {
    // The editor's image carries a serial number the pager does not have (a refused barcode
    // run leaves one, a table file of another pager brings one). Write leaves the pager's
    // serial-number block alone, so the image sum it stores must cover the pager's block.
    startCradle(); // serial block all 0xFF
    host.image.setText(416, "948GH3d0012999");
    // Makes the editor's serial block consistent in itself, so only Write's handling of the image
    // sum can make the following read fail.
    host.image.storeSerialSum();

    operations.Write1Click();
    ASSERT_EQ(host.states.last(), " Write Success !");
    EXPECT_TRUE(pager().imageSumMatches());
    EXPECT_EQ(pager().storedImageSum(), host.image.storedImageSum());

    operations.Read1Click();
    EXPECT_EQ(host.states.last(), " Read Success !");
    EXPECT_TRUE(errorDump().isEmpty());
    // Read replaced the editor's image with the pager's, dropping the serial number the editor
    // carried.
    EXPECT_EQ(host.image, pager());
}

TEST_F(PagerReadVerifyTest, VerifyWithoutProgrammerEndsWithSixDots) {
    kz::sim::CradleFaults silent;
    silent.silentAfter = 0;
    startCradle(kz::sim::defaultCradleMemory(), silent);
    operations.Verify1Click();
    EXPECT_EQ(recorder.texts(), QStringList({kBoardText}));
    // Verify's failure at the board check ends with six dots, unlike Read's five.
    EXPECT_EQ(host.statuses, QStringList({"  Target board testing ......", "  Ready ......"}));
    EXPECT_TRUE(host.enabled);
    EXPECT_FALSE(port.isOpen());
}

TEST_F(PagerReadVerifyTest, NoSecondOperationWhileOneRuns) {
    startCradle();
    // Fires while Read is in its transfer; the three commands issued there must all be turned
    // away.
    host.onStatus = [this](const QString& text) {
        if (text == "  Read Now ......") {
            EXPECT_TRUE(operations.busy());
            operations.Write1Click();
            operations.Verify1Click();
            operations.Read1Click();
        }
    };
    operations.Read1Click();
    // Cleared so the callback, which captures this, is not run by anything after the test's
    // command.
    host.onStatus = nullptr;
    // The status list is exactly that of an undisturbed Read, so none of the three commands got as
    // far as a status line.
    EXPECT_EQ(host.statuses,
              QStringList({"  Target board testing ......", "  Read Version ......",
                           "  Read Serial No. ......", "  Read Now ......", "  Ready ......"}));
    // No write reached the cradle, so the nested Write did nothing.
    EXPECT_TRUE(cradle->model().writtenAddresses().empty());
    EXPECT_FALSE(operations.busy());
}
