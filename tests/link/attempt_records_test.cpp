// What Write and the serial-number run tell the production records, against the simulated
// cradle: every attempt is recorded once with how it ended, a begun attempt is recorded before
// the first block is stored, an attempt that cannot be recorded writes nothing, and a serial
// number that an earlier attempt holds is programmed again only when the operator says so.
#include "configuration_digest.h"
#include "cradle_fixture.h"
#include "pager_fields.h"
#include "production_log.h"
#include "recording_journal.h"
#include "recording_run_host.h"
#include "stop_request.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

using kz::AttemptEnd;
using kz::AttemptKind;
using Begin = kz::AttemptJournal::Begin;

// The number the serial-number run is given; it differs from kPagersOwn, so each test can tell
// whether an entry names the scanned number or the one read back from the pager.
const QString kScanned = "948GH3d0012001";
// The serial number pagerWithSerial stores in the simulated memory; a Write records this one,
// since Write has no scanned number.
const QString kPagersOwn = "948GH3d0019999";
// The expected message texts embed this after their fixed lead-in, so it has to match the failure
// text the recording journal gives.
const QString kDbError = "records.sqlite: disk I/O error";

// Adds to the cradle fixture a journal that records every call the operations make on it, and a
// run host wrapping the fixture's host for the serial-number run.
class AttemptRecordsTest : public CradleFixture {
protected:
    // The base setup runs first, so the journal is attached to the operations the fixture has just
    // prepared.
    void SetUp() override {
        CradleFixture::SetUp();
        operations.setAttemptJournal(&journal);
    }
    // Every test starts the cradle through here, so the journal can always count the blocks stored
    // so far.
    void startPager(const kz::TPagerImage& memory = pagerWithSerial(),
                    const kz::sim::CradleFaults& faults = {}) {
        startCradle(memory, faults);
        // The lambda reads the cradle when it is called, not now; a test that replaces the journal
        // afterwards must set this again, as the interruption test does.
        journal.storedBlocks = [this] { return cradle->model().writtenAddresses().size(); };
    }
    // Firmware 2, 2, 0 is what the entries later report as "2.2.0".
    static kz::TPagerImage pagerWithSerial() {
        kz::TPagerImage memory = kz::sim::defaultCradleMemory();
        kz::sim::setFirmware(memory, 2, 2, 0);
        kz::sim::setSerialNumber(memory, kPagersOwn);
        return memory;
    }
    // Runs the serial-number run with kScanned, as a scanned entry would.
    void scan() { operations.programSerialNumber(kScanned, runHost); }
    // True while the simulated pager model has recorded no written address, i.e. no block reached
    // the pager.
    bool nothingWritten() const { return cradle->model().writtenAddresses().empty(); }

    RecordingJournal journal;
    RecordingRunHost runHost{host};
};

// The order ready, begin, finish, together with zero blocks stored at begin, shows the attempt is
// journaled before any block is written.
TEST_F(AttemptRecordsTest, AWriteIsRecordedAsBegunBeforeItsFirstBlockAndFinishedAtItsEnd) {
    startPager();
    // Taken before the click, so startedUtc can be bounded from below; one millisecond of slack is
    // allowed for clock granularity.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    operations.Write1Click();

    EXPECT_EQ(journal.calls, QStringList({"ready", "begin", "finish"}));
    ASSERT_EQ(journal.entries.size(), 1u);
    const RecordingJournal::Entry& e = journal.entries.front();
    EXPECT_TRUE(e.begun);
    EXPECT_EQ(e.blocksStoredAtBegin, 0u);
    EXPECT_EQ(e.end, AttemptEnd::Success);
    EXPECT_GE(e.durationMs, 0);
    EXPECT_EQ(e.facts.kind, AttemptKind::Write);
    EXPECT_EQ(e.facts.serial, kPagersOwn) << "the serial number the pager holds";
    EXPECT_EQ(e.facts.port, cradle->portPath());
    EXPECT_EQ(e.facts.firmware, "2.2.0");
    EXPECT_EQ(e.facts.configurationSha256, kz::configurationSha256(pager()));
    EXPECT_FALSE(e.facts.rework);
    EXPECT_GE(e.facts.startedUtc, before.addMSecs(-1));
    EXPECT_EQ(e.facts.startedUtc.timeSpec(), Qt::UTC);
}

// Each fault stops a Write at a different step; the expected begun, firmware and serial show how
// far the run got before it ended.
TEST_F(AttemptRecordsTest, EveryEndOfAWriteIsRecordedOnce) {
    kz::TPagerImage badSerialSum = pagerWithSerial();
    // The final false stores the serial without a matching sum, which the run reports as
    // SerialChecksumError.
    kz::sim::setSerialNumber(badSerialSum, kPagersOwn, false);
    // Builds default faults and applies one setter, so each case names only the fault it injects.
    const auto faults = [](auto set) {
        kz::sim::CradleFaults f;
        set(f);
        return f;
    };
    // begun is true only where blocks are being written; firmware and serial stay empty until they
    // have been read, e.g. a bad sum at 416 ends after the version block, so "2.2.0" is known but
    // no serial.
    const struct {
        const char* name;
        kz::TPagerImage memory;
        kz::sim::CradleFaults faults;
        AttemptEnd end;
        bool begun;
        const char* firmware;
        const char* serial;
    } cases[] = {
        {"silent cradle", pagerWithSerial(), faults([](auto& f) { f.silentAfter = 0; }),
         AttemptEnd::NoProgrammer, false, "", ""},
        {"version block", pagerWithSerial(), faults([](auto& f) { f.badSumAt = 496; }),
         AttemptEnd::VersionReadFail, false, "", ""},
        {"header block", pagerWithSerial(), faults([](auto& f) { f.silentAfter = 2; }),
         AttemptEnd::HeaderReadFail, false, "", ""},
        {"serial block", pagerWithSerial(), faults([](auto& f) { f.badSumAt = 416; }),
         AttemptEnd::SerialReadFail, false, "2.2.0", ""},
        {"serial sum",
         badSerialSum,
         {},
         AttemptEnd::SerialChecksumError,
         false,
         "2.2.0",
         "948GH3d0019999"},
        {"block refused", pagerWithSerial(), faults([](auto& f) { f.refuseWriteAt = 64; }),
         AttemptEnd::WriteFail, true, "2.2.0", "948GH3d0019999"},
        {"block misstored", pagerWithSerial(), faults([](auto& f) { f.misstoreAt = 96; }),
         AttemptEnd::VerifyFail, true, "2.2.0", "948GH3d0019999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh journal per case, so entries and calls count only this case; startPager then
        // sets storedBlocks on it.
        journal = RecordingJournal{};
        startPager(c.memory, c.faults);
        operations.Write1Click();
        ASSERT_EQ(journal.entries.size(), 1u);
        const RecordingJournal::Entry& e = journal.entries.front();
        EXPECT_EQ(e.end, c.end);
        EXPECT_EQ(e.begun, c.begun);
        EXPECT_EQ(e.facts.firmware, c.firmware);
        EXPECT_EQ(e.facts.serial, c.serial);
        // Whether the entry is closed by finish or added whole, exactly one of the two calls
        // occurs.
        EXPECT_EQ(journal.calls.count("finish") + journal.calls.count("add"), 1);
    }
}

// Neither command touches the journal, not even the ready check.
TEST_F(AttemptRecordsTest, ReadAndVerifyAreNotAttempts) {
    startPager();
    operations.Read1Click();
    operations.Verify1Click();
    EXPECT_TRUE(journal.calls.isEmpty());
}

// When ready fails, both Write and the serial-number run stop before any status, port opening or
// block, and show one message.
TEST_F(AttemptRecordsTest, RecordsThatCannotBeUsedStopTheAttemptBeforeThePager) {
    const QString unusable = "The production records cannot be used:\n" + kDbError +
                             "\n\nNothing was written to the pager.";
    for (const bool serialRun : {false, true}) {
        SCOPED_TRACE(serialRun ? "serial-number run" : "Write");
        journal = RecordingJournal{};
        journal.readyFails = true;
        // Cleared per iteration; messages and statuses left from the previous path would break the
        // exact-list checks.
        recorder.clear();
        host.statuses.clear();
        startPager();
        serialRun ? scan() : operations.Write1Click();
        EXPECT_EQ(journal.calls, QStringList{"ready"});
        EXPECT_EQ(recorder.texts(), QStringList{unusable});
        EXPECT_TRUE(host.statuses.isEmpty()) << "not even the board check";
        EXPECT_TRUE(nothingWritten());
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(operations.busy());
    }
}

// Here ready succeeds but begin fails: the pager is never opened, the controls come back, and no
// progress is shown.
TEST_F(AttemptRecordsTest, AnAttemptThatCannotBeRecordedAsBegunWritesNothing) {
    journal.beginAnswer = Begin::Failed;
    startPager();
    operations.Write1Click();
    EXPECT_TRUE(nothingWritten());
    EXPECT_EQ(recorder.texts(), QStringList{"The production records cannot be used:\n" + kDbError +
                                            "\n\nNothing was written to the pager."});
    EXPECT_EQ(host.lastOutcome, "Not recorded !");
    EXPECT_TRUE(host.lastOutcomeFailed);
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(host.enabled);
    EXPECT_FALSE(host.progressShown);
    EXPECT_EQ(journal.calls, QStringList({"ready", "begin"}));
}

// The transfer completes and is reported as a success; only the failed finish is then told.
TEST_F(AttemptRecordsTest, AResultThatCannotBeRecordedIsToldAfterTheTransfer) {
    journal.finishFails = true;
    startPager();
    operations.Write1Click();
    EXPECT_FALSE(nothingWritten());
    EXPECT_EQ(host.lastOutcome, "Write Success !");
    EXPECT_EQ(recorder.texts(),
              QStringList{"The result of this attempt is missing from the production records:\n" +
                          kDbError + "\n\nIt stays recorded as interrupted."});
    // The message is the last host event and is shown once the port has closed.
    EXPECT_EQ(host.events.last(), "message(port closed):" + recorder.texts().front());
}

// For a scan, the holder of the scanned number is looked up between ready and begin.
TEST_F(AttemptRecordsTest, AScanIsRecordedUnderTheScannedNumber) {
    startPager();
    scan();
    EXPECT_EQ(journal.calls, QStringList({"ready", "holderOf:" + kScanned, "begin", "finish"}));
    ASSERT_EQ(journal.entries.size(), 1u);
    const RecordingJournal::Entry& e = journal.entries.front();
    EXPECT_EQ(e.facts.kind, AttemptKind::SerialRun);
    EXPECT_EQ(e.facts.serial, kScanned);
    EXPECT_EQ(e.blocksStoredAtBegin, 0u);
    EXPECT_EQ(e.end, AttemptEnd::Success);
    EXPECT_EQ(e.facts.configurationSha256, kz::configurationSha256(pager()));
}

// A programmed unit is asked about; an unfinished attempt is not: it may still be writing its
// pager at the other station, so even an operator ready to say Yes writes nothing.
TEST_F(AttemptRecordsTest, AnEarlierHolderIsNamedAndNoWritesNothing) {
    // These facts feed the expected message text and the refusal reason.
    kz::EarlierAttempt earlier;
    earlier.id = 41;
    earlier.timeUtc = QDateTime(QDate(2026, 11, 2), QTime(7, 5, 31, 250), Qt::UTC);
    earlier.station = "line-2";
    earlier.port = "/dev/ttyUSB1";
    // Formatted as local time, as in the message, so the expectation holds in any time zone.
    const QString when = earlier.timeUtc.toLocalTime().toString("yyyy-MM-dd hh:mm:ss");
    // A succeeded holder asks Yes/No with No as default and is answered No; an unfinished one only
    // warns with Ok, so the queued Yes cannot lead to a write.
    const struct {
        bool succeeded;
        kz::MessageButton answer;
        QString text;
        kz::MessageIcon icon;
        kz::MessageButtons buttons;
    } holders[] = {
        {true, kz::MessageButton::No,
         "Serial No. 948GH3d0012001 was programmed on " + when +
             " at station line-2, port /dev/ttyUSB1.\n\nProgram this pager again with the same "
             "serial number?",
         kz::MessageIcon::Question, kz::MessageButtons::YesNoNoDefault},
        {false, kz::MessageButton::Yes,
         "Serial No. 948GH3d0012001 has an unfinished attempt of " + when +
             " at station line-2, port /dev/ttyUSB1.\n\nThat station may still be writing it. "
             "If it stopped, release the number first (kz904-cli records release "
             "948GH3d0012001 --reason TEXT).\nNothing was written to the pager.",
         kz::MessageIcon::Warning, kz::MessageButtons::Ok},
    };
    for (const auto& h : holders) {
        SCOPED_TRACE(h.succeeded);
        // Journal, messages and events are reset per case, and the holder is set before the run
        // looks it up.
        journal = RecordingJournal{};
        earlier.succeeded = h.succeeded;
        journal.holder = earlier;
        recorder.clear();
        host.events.clear();
        startPager();
        recorder.answer({h.answer});
        scan();
        ASSERT_EQ(recorder.messages().size(), 1u);
        const kz::Message& asked = recorder.messages().front();
        EXPECT_EQ(asked.text, h.text);
        EXPECT_EQ(asked.icon, h.icon);
        EXPECT_EQ(asked.buttons, h.buttons);
        EXPECT_TRUE(nothingWritten());
        // Refusal happens before the cradle is asked anything at all.
        EXPECT_EQ(cradle->model().requestCount(), 0) << "the pager is not even asked";
        ASSERT_EQ(journal.entries.size(), 1u);
        EXPECT_EQ(journal.entries.front().end, AttemptEnd::DuplicateRefused);
        EXPECT_EQ(journal.entries.front().facts.serial, kScanned);
        // The reason names the earlier attempt's id and station.
        EXPECT_TRUE(journal.entries.front().facts.reason.contains("attempt 41 of station line-2"))
            << journal.entries.front().facts.reason.toStdString();
        EXPECT_TRUE(journal.entries.front().facts.configurationSha256.isEmpty())
            << "nothing was sent: no configuration to name";
        // Focus returns to the serial field once, ready for the next scan.
        EXPECT_EQ(host.events.count("focusSerialField"), 1);
    }
}

TEST_F(AttemptRecordsTest, YesProgramsThePagerAgainAsReworkOfThatAttempt) {
    kz::EarlierAttempt earlier;
    earlier.id = 41;
    // Station and port are left default; only the id must come through as replacing.
    earlier.timeUtc = QDateTime::currentDateTimeUtc().addDays(-1);
    earlier.succeeded = true;
    journal.holder = earlier;
    startPager();
    recorder.answer({kz::MessageButton::Yes});
    scan();
    EXPECT_FALSE(nothingWritten());
    ASSERT_EQ(journal.entries.size(), 1u);
    EXPECT_TRUE(journal.entries.front().facts.rework);
    EXPECT_EQ(journal.entries.front().facts.replacing, 41);
    EXPECT_EQ(journal.entries.front().end, AttemptEnd::Success);
}

// No holder is found beforehand, but begin reports the number taken, as when another station takes
// it between the lookup and begin.
TEST_F(AttemptRecordsTest, ANumberTakenMeanwhileIsRefusedAndWritesNothing) {
    kz::EarlierAttempt taker;
    taker.id = 7;
    taker.timeUtc = QDateTime::currentDateTimeUtc();
    taker.station = "line-3";
    taker.port = "/dev/ttyUSB0";
    journal.beginAnswer = Begin::SerialTaken;
    journal.taker = taker;
    startPager();
    scan();
    EXPECT_TRUE(nothingWritten());
    EXPECT_EQ(recorder.texts(),
              QStringList{"Serial No. 948GH3d0012001 was taken by another attempt on " +
                          taker.timeUtc.toLocalTime().toString("yyyy-MM-dd hh:mm:ss") +
                          " at station line-3, port /dev/ttyUSB0.\n\nNothing was written to the "
                          "pager."});
    ASSERT_EQ(journal.entries.size(), 1u);
    EXPECT_EQ(journal.entries.front().end, AttemptEnd::DuplicateRefused);
    EXPECT_FALSE(journal.entries.front().begun);
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(host.enabled);
    // After the refusal the host is enabled and focus goes back to the serial field.
    EXPECT_EQ(host.events.last(), "focusSerialField");
}

// The pager's memory marks a single channel while the host's configuration marks two, so the run
// refuses after reading the firmware.
TEST_F(AttemptRecordsTest, ASingleChannelRefusalIsRecorded) {
    kz::TPagerImage memory = pagerWithSerial();
    kz::sim::setSingleChannel(memory);
    host.image.setByte(PagerField::oneChannelMark2, PagerValue::twoChannelPager);
    startPager(memory);
    scan();
    ASSERT_EQ(journal.entries.size(), 1u);
    EXPECT_EQ(journal.entries.front().end, AttemptEnd::SingleChannelRefused);
    EXPECT_EQ(journal.entries.front().facts.firmware, "2.2.0");
    EXPECT_TRUE(nothingWritten());
}

} // namespace

// The end of a scan is recorded as soon as its line is in the day's log, before the outcome's
// pause: a program killed during the pause leaves a log and records that agree.
TEST_F(AttemptRecordsTest, AScanIsRecordedRightAfterItsLogLineBeforeThePause) {
    // Captures, at the moment finish is called, the day's log, the port state and the statuses
    // shown so far.
    startPager();
    QByteArray logAtFinish;
    bool portOpenAtFinish = false;
    QStringList statusesAtFinish;
    journal.onCall = [&](const QString& call) {
        if (call != "finish")
            return;
        // The log is looked for under today's file name in the fixture's folder.
        QFile log(QDir(dir.path()).filePath(kz::ProductionLog::fileNameFor(QDate::currentDate())));
        logAtFinish = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        portOpenAtFinish = port.isOpen();
        statusesAtFinish = host.statuses;
    };
    scan();
    EXPECT_TRUE(
        logAtFinish.endsWith("Serial No. = " + kScanned.toLatin1() + "  Write Success !\r\n"))
        << logAtFinish.toStdString();
    EXPECT_TRUE(portOpenAtFinish) << "the pause, which closes the port after it, is still to come";
    // Ready is shown only after the pause, so it is absent at finish and present at the end.
    EXPECT_FALSE(statusesAtFinish.contains(kReady));
    EXPECT_EQ(host.statuses.last(), kReady);
    EXPECT_EQ(journal.entries.at(0).end, AttemptEnd::Success);
}

// A stop asked from another thread (a station told to stop at once): the scan ends at the next
// poll of the link, is recorded as interrupted with the stop's reason, and leaves no line in the
// day's log, since the pager was not programmed.
TEST_F(AttemptRecordsTest, AScanStoppedAtOnceIsRecordedAsInterruptedWithTheReason) {
    // The interruption text the entry must carry.
    const QString reason = "stopped by a second signal";
    const struct {
        const char* name;
        // Matched by prefix, so "holderOf:" catches the lookup call that carries the number.
        const char* stopAt; // the journal call at which the stop is asked
        QStringList calls;
        bool begun;
    } cases[] = {
        {"before the board check",
         "holderOf:",
         {"ready", "holderOf:" + kScanned, "interrupt"},
         false},
        {"once begun, before the first block",
         "begin",
         {"ready", "holderOf:" + kScanned, "begin", "interrupt"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startPager();
        // Replacing the journal after startPager drops its block counter, hence the line after.
        journal = RecordingJournal{};
        journal.storedBlocks = [this] { return cradle->model().writtenAddresses().size(); };
        kz::StopRequest stop;
        // Cleared after the scan, before stop is destroyed at the end of the iteration.
        operations.setStopRequest(&stop);
        // Asking the stop from within a journal call places it exactly between two steps of the
        // run.
        journal.onCall = [&](const QString& call) {
            if (call.startsWith(c.stopAt))
                stop.ask(reason);
        };
        scan();
        operations.setStopRequest(nullptr);

        EXPECT_EQ(journal.calls, c.calls);
        ASSERT_EQ(journal.entries.size(), 1u);
        const RecordingJournal::Entry& e = journal.entries.front();
        EXPECT_EQ(e.begun, c.begun);
        EXPECT_EQ(e.end, AttemptEnd::Interrupted);
        EXPECT_EQ(e.interruption, reason);
        EXPECT_EQ(e.facts.serial, kScanned);
        // The operations' own result agrees with the journal entry.
        EXPECT_EQ(operations.lastResult().recorded, AttemptEnd::Interrupted);
        EXPECT_TRUE(nothingWritten());
        EXPECT_FALSE(port.isOpen());
        // A missing log file also passes: no line may name the scanned number.
        QFile log(QDir(dir.path()).filePath(kz::ProductionLog::fileNameFor(QDate::currentDate())));
        EXPECT_FALSE(log.open(QIODevice::ReadOnly) && log.readAll().contains(kScanned.toLatin1()))
            << "no line for a pager that was not programmed";
    }
}
