// The serial-number run against the simulated cradle: what reaches the pager, what the day's
// production log holds, and how every failure ends.
#include "cradle_fixture.h"
#include "pager_fields.h"
#include "production_log.h"
#include "recording_run_host.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <vector>

namespace {

// Status line expected after a refused or unreadable run. The table below expects kReady instead
// when the board is silent or a write fails.
const QString kReadyAfterFailure = "  Ready .....";
// Fourteen characters, exactly the width read back with text(serialNumber, 14), so the field gets
// no padding.
const QString kSerial = "948GH3d0012001";

class SerialRunTest : public CradleFixture {
protected:
    // Passes runHost, so the serial-field focus and the One Channel click show up among
    // host.events next to the host's own entries.
    void run(const QString& serial = kSerial) { operations.programSerialNumber(serial, runHost); }
    QString logPath() const {
        return QDir(dir.path()).filePath(kz::ProductionLog::fileNameFor(QDate::currentDate()));
    }
    QByteArray log() const {
        QFile file(logPath());
        // A file that cannot be opened reads as empty, so loggedRuns() then gives an empty list
        // rather than failing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The lines of the log after its banner, each without its time stamp.
    QStringList loggedRuns() const {
        QStringList runs;
        const QList<QByteArray> lines = log().split('\n');
        // Index 0 is the banner. Splitting on '\n' leaves each '\r' in place, which is why
        // expected runs end in "\r". The empty piece after the last newline is skipped.
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (!lines[i].isEmpty())
                runs << QString::fromLatin1(lines[i].mid(21)); // past "yyyy-mm-dd hh:mm:ss  "
        return runs;
    }
    // Counts entries equal to `event`, not prefixes, so count("squelchPresets") would miss
    // "squelchPresets:prefix".
    int count(const QString& event) const { return static_cast<int>(host.events.count(event)); }

    // The base fixture's `host` is built before this member, so the reference it stores is already
    // valid.
    RecordingRunHost runHost{host};
};

TEST_F(SerialRunTest, WritesTheWholeImageWithTheSerialNumberAndLogsThePager) {
    startCradle();
    kz::TPagerImage image = host.image;
    // Makes the working image differ from the cradle's memory, so the test can tell the written
    // image came from the host.
    image.setByte(PagerField::squelchLevelSelect, 0x5A); // a change the run must carry
    host.image = image;
    run();

    const kz::TPagerImage written = pager();
    EXPECT_EQ(written, host.image) << "the pager holds the whole working image";
    EXPECT_EQ(written.byte(PagerField::squelchLevelSelect), 0x5A);
    EXPECT_EQ(written.text(PagerField::serialNumber, 14), kSerial.toStdString());
    EXPECT_TRUE(written.serialSumMatches());
    EXPECT_TRUE(written.imageSumMatches());
    EXPECT_EQ(written.byte(PagerField::toolVersion), 1);
    EXPECT_EQ(written.byte(PagerField::toolVersion + 1), 0x08);
    // Four writes of 128 bytes each, in address order, cover the whole image.
    EXPECT_EQ(cradle->model().writtenAddresses(), (std::vector<int>{0, 128, 256, 384}));

    EXPECT_EQ(host.states.last(), " Write Success !");
    EXPECT_EQ(host.statuses.last(), kReady);
    EXPECT_EQ(host.lastOutcome, "Write Success !");
    EXPECT_FALSE(host.lastOutcomeFailed);
    EXPECT_EQ(host.gaugeMax, 1728);
    EXPECT_TRUE(host.enabled);
    EXPECT_FALSE(host.progressShown);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(count("focusSerialField"), 1);
    EXPECT_EQ(host.eventsStartingWith("squelchPresets").size(), 1);
    EXPECT_FALSE(operations.serialPrefixFlag());
    EXPECT_TRUE(recorder.messages().empty());

    EXPECT_TRUE(log().startsWith("-------  TQ615 Programming (Barcode) Start ------- \r\n"));
    EXPECT_EQ(loggedRuns(), QStringList{"Serial No. = 948GH3d0012001  Write Success !\r"});
    // If the counts are equal, no bare '\n' ends any line.
    EXPECT_EQ(log().count("\r\n"), log().count('\n')) << "every line ends with CR LF";
}

// "ANOTHER-PAGER-1" has 15 characters, so its last one is dropped. After the restart,
// "SHORT-SERIAL" leaves two zero bytes in the field.
TEST_F(SerialRunTest, AShortSerialIsFollowedByZeroBytesBeforeItsSumAndLaterRunsAppend) {
    startCradle();
    run("SHORT-SERIAL"); // 12 characters
    run("ANOTHER-PAGER-1");
    const kz::TPagerImage written = pager();
    EXPECT_EQ(written.text(PagerField::serialNumber, 14), std::string("ANOTHER-PAGER-", 14))
        << "the field holds at most 14 characters";

    startCradle();
    run("SHORT-SERIAL");
    const kz::TPagerImage shortOne = pager();
    EXPECT_EQ(shortOne.text(PagerField::serialNumber, 14), std::string("SHORT-SERIAL\0\0", 14));
    EXPECT_TRUE(shortOne.serialSumMatches());
    // The log file outlives the cradle restart: three runs share one banner.
    EXPECT_EQ(log().count("Programming (Barcode) Start"), 1) << "one banner a day";
    EXPECT_EQ(loggedRuns().size(), 3);
}

TEST_F(SerialRunTest, PagersWrittenByToolsBefore219GetTheProductionBatteryLevels) {
    struct Case {
        std::uint8_t major;
        std::uint8_t minorPatch;
        bool levelsSet;
    };
    // The two cases differ only in the tool-version bytes stored on the pager before the run.
    for (const Case c : {Case{0x02, 0x18, true}, Case{0x02, 0x19, false}}) {
        kz::TPagerImage memory = kz::sim::defaultCradleMemory();
        memory.setByte(PagerField::toolVersion, c.major);
        memory.setByte(PagerField::toolVersion + 1, c.minorPatch);
        startCradle(memory);
        host.image = kz::sim::defaultCradleMemory();
        host.image.setByte(PagerField::batteryGaugeLow, 190);
        host.image.setByte(PagerField::batteryGaugeMedium, 201);
        host.image.setByte(PagerField::batteryGaugeHigh, 233);
        run();
        const kz::TPagerImage written = pager();
        const std::vector<int> levels = {written.byte(PagerField::batteryGaugeLow),
                                         written.byte(PagerField::batteryGaugeMedium),
                                         written.byte(PagerField::batteryGaugeHigh)};
        // In the first case the run replaces the image's 190/201/233 with 199/216/224. In the
        // second case the image's own values reach the pager.
        const std::vector<int> expected =
            c.levelsSet ? std::vector<int>{199, 216, 224} : std::vector<int>{190, 201, 233};
        EXPECT_EQ(levels, expected) << std::hex << int(c.major) << int(c.minorPatch);
    }
}

struct SingleChannelCase {
    const char* name;
    bool markedSingle; // header byte 11 is 0xFE
    int firmwareMajor; // 5: firmware 5.0.0
    bool imageSingle;  // working image byte 397 is 0xFE
    bool refused;
};

class SingleChannelCheck : public SerialRunTest,
                           public ::testing::WithParamInterface<SingleChannelCase> {};

// A run is refused only when the pager is single-channel (marked, or firmware 5 in these rows)
// while the image says two-channel. A single-channel image on a marked pager goes through.
TEST_P(SingleChannelCheck, ASingleChannelPagerIsNeverMadeTwoChannel) {
    const SingleChannelCase& c = GetParam();
    kz::TPagerImage memory = kz::sim::defaultCradleMemory();
    if (c.markedSingle)
        kz::sim::setSingleChannel(memory);
    kz::sim::setFirmware(memory, c.firmwareMajor, 0, 0);
    startCradle(memory);
    // Only the second mark is set in the image. In the refused cases
    // RecordingRunHost::checkOneChannel then rewrites both marks in host.image.
    host.image.setByte(PagerField::oneChannelMark2,
                       c.imageSingle ? PagerValue::oneChannelPager : PagerValue::twoChannelPager);
    const kz::TPagerImage before = pager();
    run();
    if (c.refused) {
        EXPECT_EQ(recorder.texts(),
                  QStringList{"You cannot turn your single channel pager into a 2-channel "
                              "scan-capable model!"});
        EXPECT_EQ(host.statuses.last(), kReadyAfterFailure);
        EXPECT_EQ(pager(), before) << "nothing written";
        EXPECT_TRUE(cradle->model().writtenAddresses().empty());
        // One Channel is checked, then the field gets the focus.
        EXPECT_EQ(host.events.mid(host.events.size() - 2),
                  QStringList({"checkOneChannel", "focusSerialField"}));
        EXPECT_TRUE(loggedRuns().isEmpty());
        EXPECT_FALSE(host.progressShown);
        EXPECT_TRUE(host.enabled);
    } else {
        EXPECT_TRUE(recorder.messages().empty());
        EXPECT_EQ(count("checkOneChannel"), 0);
        EXPECT_EQ(pager(), host.image);
        EXPECT_EQ(loggedRuns().size(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pagers, SingleChannelCheck,
    ::testing::Values(SingleChannelCase{"markedSingleTwoChannelImage", true, 2, false, true},
                      SingleChannelCase{"markedSingleOneChannelImage", true, 2, true, false},
                      SingleChannelCase{"firmware500TwoChannelImage", false, 5, false, true},
                      SingleChannelCase{"twoChannelPager", false, 2, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    kz::sim::CradleFaults faults;
    QString message; // empty: none
    QString status;
    bool focus;
    QString logged; // empty: no line
    std::vector<int> written;
};

// Sets all four faults positionally in one call. Passing {} leaves a fault unset, as in the table
// below.
kz::sim::CradleFaults faults(std::optional<int> silentAfter, std::optional<int> badSumAt,
                             std::optional<int> refuseAt, std::optional<int> misstoreAt) {
    kz::sim::CradleFaults f;
    f.silentAfter = silentAfter;
    f.badSumAt = badSumAt;
    f.refuseWriteAt = refuseAt;
    f.misstoreAt = misstoreAt;
    return f;
}

class SerialRunFailure : public SerialRunTest, public ::testing::WithParamInterface<FailureCase> {};

// Whatever the failure, every row expects a failed outcome, an enabled window, closed progress and
// port, and the serial number kept in the working image.
TEST_P(SerialRunFailure, EndsAsTheOperatorNeedsToKnow) {
    const FailureCase& c = GetParam();
    startCradle(kz::sim::defaultCradleMemory(), c.faults);
    run();
    EXPECT_EQ(recorder.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(host.statuses.last(), c.status);
    EXPECT_EQ(count("focusSerialField"), c.focus ? 1 : 0);
    EXPECT_EQ(loggedRuns(), c.logged.isEmpty()
                                ? QStringList()
                                : QStringList{"Serial No. = " + kSerial + "  " + c.logged + "\r"});
    EXPECT_EQ(cradle->model().writtenAddresses(), c.written);
    EXPECT_TRUE(host.lastOutcomeFailed);
    EXPECT_TRUE(host.enabled);
    EXPECT_FALSE(host.progressShown);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(host.image.text(PagerField::serialNumber, 14), kSerial.toStdString())
        << "the serial number stays in the working image";
}

// Read failures (bad sums at 496 or 0) show a message and log nothing. Write failures log "Write
// Fail !" or "Verify Fail !" and show no message. Writing stops at the failing block: 0, 128 and
// 256 for a refusal at 256.
INSTANTIATE_TEST_SUITE_P(
    Rows, SerialRunFailure,
    ::testing::Values(
        FailureCase{"boardSilent", faults(0, {}, {}, {}), kBoardText, kReady, true, {}, {}},
        FailureCase{"versionBlockNotRead",
                    faults({}, 496, {}, {}),
                    "Read Software Version Fail !",
                    kReadyAfterFailure,
                    false,
                    {},
                    {}},
        FailureCase{"headerBlockNotRead",
                    faults({}, 0, {}, {}),
                    "Read Firmware Version Fail !",
                    kReadyAfterFailure,
                    true,
                    {},
                    {}},
        FailureCase{"thirdBlockRefused",
                    faults({}, {}, 256, {}),
                    {},
                    kReady,
                    true,
                    "Write Fail !",
                    {0, 128, 256}},
        FailureCase{"secondBlockReadBackDiffers",
                    faults({}, {}, {}, 128),
                    {},
                    kReady,
                    true,
                    "Verify Fail !",
                    {0, 128}}),
    [](const auto& info) { return std::string(info.param.name); });

// The day's file cannot be created (its folder is gone) or cannot be opened (a folder stands in
// its place): either way the pager is programmed, and once the run has ended the operator is
// told that its line is missing, with the file and the reason.
TEST_F(SerialRunTest, ADayFileThatCannotBeCreatedStopsTheRunBeforeThePager) {
    startCradle();
    const kz::TPagerImage before = pager();
    // The folder does not exist, so the day's file cannot be created there.
    host.directory = dir.filePath("no-such-folder");
    host.statuses.clear();
    run();
    // The save error stops the run before any frame writes, unlike the run in the next test, whose
    // file can be created but not opened.
    EXPECT_EQ(pager(), before) << "nothing reaches the pager";
    EXPECT_TRUE(cradle->model().writtenAddresses().empty());
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages().front().text, "Save Error!");
    EXPECT_EQ(recorder.messages().front().title, "KZ904");
    EXPECT_EQ(recorder.messages().front().icon, kz::MessageIcon::Warning);
    EXPECT_TRUE(host.statuses.isEmpty()) << "the status line stays as it was";
    EXPECT_EQ(count("focusSerialField"), 0);
    EXPECT_FALSE(operations.busy());
}

TEST_F(SerialRunTest, ADayFileThatCannotBeOpenedIsToldAfterThePagerIsProgrammed) {
    startCradle();
    // The day's "file" exists but is a folder: it cannot be opened for appending.
    ASSERT_TRUE(QDir(dir.path()).mkdir(kz::ProductionLog::fileNameFor(QDate::currentDate())));
    run();
    EXPECT_EQ(pager(), host.image) << "the pager is programmed all the same";
    EXPECT_EQ(host.states.last(), " Write Success !");
    ASSERT_EQ(recorder.messages().size(), 1u);
    const QString text = recorder.messages().front().text;
    EXPECT_TRUE(text.startsWith("The production log has no line for Serial No. 948GH3d0012001.\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(logPath())) << text.toStdString();
    // Told once the run has ended: the window is usable and the field has had the focus.
    const qsizetype told =
        host.events.indexOf(QRegularExpression("^message\\(port closed\\):The production log.*",
                                               QRegularExpression::DotMatchesEverythingOption));
    // A later index means the operator was told only after the field had been given focus.
    EXPECT_GT(told, host.events.lastIndexOf("focusSerialField"));
}

} // namespace
