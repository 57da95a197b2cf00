// The result value of the operations that the fault matrix does not reach: the production
// records' part of Write and the serial-number run, the refusals, a port that will not open,
// the comparison with what Write stores, the board search and the day's log. The front ends
// decide by this value alone, so each path must leave the value that names it.
#include "cradle_fixture.h"
#include "pager_fields.h"
#include "recording_journal.h"
#include "recording_run_host.h"

#include <QDir>

#include <functional>
#include <ostream>

namespace {

using kz::AttemptEnd;
using Kind = kz::OperationResult::Kind;
using RecordsFailure = kz::OperationResult::RecordsFailure;
using Begin = kz::AttemptJournal::Begin;

// The test expects this text as the result's recordsReason whenever a case names a records
// failure, and as the tail of every "cannot be used" reason. It must therefore match the words the
// recording journal gives for its failures.
const QString kDbError = "records.sqlite: disk I/O error";

// Attaches the recording journal, so every Write and serial-number run here goes through the
// production records unless a test detaches it with nullptr.
class OperationResultTest : public CradleFixture {
protected:
    void SetUp() override {
        CradleFixture::SetUp();
        // Done after the base setup; tests that must run without records replace the journal with
        // nullptr before their command.
        operations.setAttemptJournal(&journal);
    }
    // Every serial-number run here uses the same number, which the "unfinished elsewhere" case
    // quotes in its release instruction.
    void scan() { operations.programSerialNumber("948GH3d0012001", runHost); }
    // True when the simulated cradle logged no write address at all; a refused or misstored block
    // still counts as written.
    bool nothingWritten() const { return cradle->model().writtenAddresses().empty(); }

    RecordingJournal journal;
    // Built from the base fixture's host, which already exists because base-class members are
    // constructed before this class's own.
    RecordingRunHost runHost{host};
};

// The expected reasons quote this record's id and station as "attempt 41 of station line-2".
// succeeded chooses between asking the operator about a repeat (true) and refusing an attempt that
// has not ended (false).
kz::EarlierAttempt earlierAttempt(bool succeeded) {
    kz::EarlierAttempt earlier;
    earlier.id = 41;
    earlier.station = "line-2";
    earlier.port = "/dev/ttyUSB1";
    earlier.succeeded = succeeded;
    return earlier;
}

// One path through Write or the serial-number run: how to arrange things before the cradle starts,
// and what the result, the records and the cradle must show afterwards.
struct RecordedCase {
    const char* name;
    bool serialRun; // otherwise a Write
    // Sets the journal, the cradle's memory and faults, and the operator's answers.
    std::function<void(RecordingJournal&, kz::TPagerImage&, kz::sim::CradleFaults&,
                       MessageRecorder&)>
        arrange;
    Kind kind;
    // nullopt where the run ends before any attempt reaches the records, as on the three "cannot
    // be used" paths. It is compared with result.recorded and with the journal's last entry.
    std::optional<AttemptEnd> recorded;
    RecordsFailure recordsFailure;
    QString reason;
    // Compared with whether the cradle logged any write. Refused and misstored blocks count;
    // refusals made before the transfer do not.
    bool written;
};

// GoogleTest prints a failing parameter with this, so a failure names the case instead of dumping
// the struct's bytes.
void PrintTo(const RecordedCase& c, std::ostream* os) {
    *os << c.name;
}

// Thirteen cases, reported as Case0 to Case12 in table order. Each arrange lambda changes only
// what its case needs and leaves the rest at the fixture's defaults.
const RecordedCase kRecordedCases[] = {
    {"write, programmed", false, [](auto&, auto&, auto&, auto&) {}, Kind::Success,
     AttemptEnd::Success, RecordsFailure::None, "", true},
    {"write, records not ready", false,
     [](RecordingJournal& j, auto&, auto&, auto&) { j.readyFails = true; }, Kind::RecordsUnusable,
     std::nullopt, RecordsFailure::Unusable, "the production records cannot be used: " + kDbError,
     false},
    {"write, attempt not begun", false,
     [](RecordingJournal& j, auto&, auto&, auto&) { j.beginAnswer = Begin::Failed; },
     Kind::RecordsUnusable, std::nullopt, RecordsFailure::Unusable,
     "the production records cannot be used: " + kDbError, false},
    {"write, result not recorded", false,
     [](RecordingJournal& j, auto&, auto&, auto&) { j.finishFails = true; }, Kind::Success,
     AttemptEnd::Success, RecordsFailure::ResultNotRecorded, "", true},
    {"write, refused block, result not recorded", false,
     [](RecordingJournal& j, auto&, kz::sim::CradleFaults& f, auto&) {
         // The result cannot be finished in the records, yet kind and recorded still name the
         // write failure; only recordsFailure says what went wrong with the records.
         j.finishFails = true;
         // Write blocks are 32 bytes and numbered from 1, so address 64 falls in block 64 / 32 + 1
         // = 3, bytes 64–95, as the expected reason says.
         f.refuseWriteAt = 64;
     },
     Kind::WriteFailed, AttemptEnd::WriteFail, RecordsFailure::ResultNotRecorded,
     "block 3 (bytes 64–95) not acknowledged", true},
    {"write, silent cradle, attempt not recorded", false,
     [](RecordingJournal& j, auto&, kz::sim::CradleFaults& f, auto&) {
         // The attempt cannot be added, so recordsFailure is AttemptNotRecorded while kind and
         // recorded still say no programmer answered. silentAfter 0 leaves even the board check
         // unanswered, so nothing is written.
         j.addFails = true;
         f.silentAfter = 0;
     },
     Kind::NoProgrammer, AttemptEnd::NoProgrammer, RecordsFailure::AttemptNotRecorded,
     "the programmer did not answer the board check: no answer after 0.40 s", false},
    {"scan, programmed", true, [](auto&, auto&, auto&, auto&) {}, Kind::Success,
     AttemptEnd::Success, RecordsFailure::None, "", true},
    {"scan, misstored block", true,
     [](auto&, auto&, kz::sim::CradleFaults& f, auto&) { f.misstoreAt = 256; }, Kind::VerifyFailed,
     AttemptEnd::VerifyFail, RecordsFailure::None,
     "block 3 (bytes 256–383) read back different at byte 256", true},
    {"scan, holder not asked", true,
     [](RecordingJournal& j, auto&, auto&, auto&) { j.holderFails = true; }, Kind::RecordsUnusable,
     std::nullopt, RecordsFailure::Unusable, "the production records cannot be used: " + kDbError,
     false},
    {"scan, programmed before and not again", true,
     [](RecordingJournal& j, auto&, auto&, MessageRecorder& r) {
         // The earlier attempt succeeded, so the operator is asked whether to program again, and
         // answering No makes the refusal.
         j.holder = earlierAttempt(true);
         r.answer({kz::MessageButton::No});
     },
     Kind::DuplicateRefused, AttemptEnd::DuplicateRefused, RecordsFailure::None,
     "programmed before by attempt 41 of station line-2", false},
    {"scan, unfinished elsewhere", true,
     [](RecordingJournal& j, auto&, auto&, auto&) { j.holder = earlierAttempt(false); },
     Kind::DuplicateRefused, AttemptEnd::DuplicateRefused, RecordsFailure::None,
     "attempt 41 of station line-2 has not ended; once that station has stopped, kz904-cli "
     "records release 948GH3d0012001 --reason TEXT frees the number",
     false},
    {"scan, taken meanwhile", true,
     [](RecordingJournal& j, auto&, auto&, auto&) {
         // Begin reports the number taken by someone else; the taker record supplies the attempt
         // and station that the reason names.
         j.beginAnswer = Begin::SerialTaken;
         j.taker = earlierAttempt(false);
     },
     Kind::DuplicateRefused, AttemptEnd::DuplicateRefused, RecordsFailure::None,
     "taken meanwhile by attempt 41 of station line-2", false},
    {"scan, single-channel pager", true,
     [](auto&, kz::TPagerImage& memory, auto&, auto&) {
         // Sets firmware 2.2.0 together with the single-channel mark. Against the two-channel
         // configuration the body puts into every image, this is the only case refused over
         // channels.
         kz::sim::setFirmware(memory, 2, 2, 0);
         kz::sim::setSingleChannel(memory);
     },
     Kind::SingleChannelRefused, AttemptEnd::SingleChannelRefused, RecordsFailure::None,
     "a single-channel pager cannot take a two-channel configuration", false},
};

class RecordedResultTest : public OperationResultTest,
                           public ::testing::WithParamInterface<RecordedCase> {};

TEST_P(RecordedResultTest, NamesTheEndAndWhatTheRecordsDid) {
    const RecordedCase& c = GetParam();
    kz::TPagerImage memory = kz::sim::defaultCradleMemory();
    kz::sim::CradleFaults faults;
    // Applied before startCradle so that the cradle starts with these memory and faults, and
    // before the command so the journal and the operator's answers are already in place.
    c.arrange(journal, memory, faults, recorder);
    // Every case configures a two-channel pager; only the single-channel case reacts to it.
    host.image.setByte(PagerField::oneChannelMark2, PagerValue::twoChannelPager);
    startCradle(memory, faults);

    c.serialRun ? scan() : operations.Write1Click();

    const kz::OperationResult& result = operations.lastResult();
    EXPECT_EQ(result.kind, c.kind);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(result.recorded, c.recorded);
    EXPECT_EQ(result.recordsFailure, c.recordsFailure);
    // Empty when the records did their part, otherwise exactly the journal's error text.
    EXPECT_EQ(result.recordsReason,
              c.recordsFailure == RecordsFailure::None ? QString() : kDbError);
    EXPECT_EQ(!nothingWritten(), c.written);
    // The records keep the attempt under the same end and in the same words.
    if (c.recorded && c.recordsFailure == RecordsFailure::None) {
        ASSERT_FALSE(journal.entries.empty());
        EXPECT_EQ(journal.entries.back().end, c.recorded);
        if (journal.entries.back().begun)
            EXPECT_EQ(journal.lastFinishReason, c.reason);
        else
            EXPECT_EQ(journal.entries.back().facts.reason, c.reason);
    }
}

// Names the tests by table index; PrintTo supplies the readable case name in failure output.
INSTANTIATE_TEST_SUITE_P(Paths, RecordedResultTest, ::testing::ValuesIn(kRecordedCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(OperationResultTest, APortThatWillNotOpenIsNamedWithTheSystemsReason) {
    // Detached so no records step takes part in these runs.
    operations.setAttemptJournal(nullptr);
    // The only port offered is a path in the fixture's temporary directory that does not exist,
    // and portIndex 0 selects it.
    operations.setPortNames({dir.filePath("no-such-port")});
    host.portIndex = 0;

    // Write and the serial-number run open the port themselves and tell the user so.
    for (const bool serialRun : {false, true}) {
        SCOPED_TRACE(serialRun ? "serial-number run" : "Write");
        serialRun ? scan() : operations.Write1Click();
        const kz::OperationResult& result = operations.lastResult();
        EXPECT_EQ(result.kind, Kind::PortUnusable);
        ASSERT_TRUE(result.portError);
        // The system's reason must be present and non-empty, since the reason shown to the user is
        // built from it.
        EXPECT_FALSE(result.portError->reason().isEmpty());
        EXPECT_EQ(result.reason, "the port could not be opened: " + result.portError->reason());
    }
    // Read and Verify only ever tell that no programmer answered; the system's reason stays
    // with the result.
    for (const bool read : {true, false}) {
        SCOPED_TRACE(read ? "Read" : "Verify");
        read ? operations.Read1Click() : operations.Verify1Click();
        // NoProgrammer, even though the port never opened; portError is still kept, so the cause
        // can be read from the result.
        EXPECT_EQ(operations.lastResult().kind, Kind::NoProgrammer);
        EXPECT_TRUE(operations.lastResult().portError);
    }
}

TEST_F(OperationResultTest, TheComparisonWithWhatWriteStoresNamesTheFirstBlockThatDiffers) {
    operations.setAttemptJournal(nullptr);
    kz::TPagerImage memory = kz::sim::defaultCradleMemory();
    startCradle(memory);
    // Flipping the lowest bit makes bytes 300 and 450 differ, in the 128-byte blocks 3 (256–383)
    // and 4 (384–511). The result names only the first, byte 300.
    host.image.setByte(300, static_cast<std::uint8_t>(memory.byte(300) ^ 0x01));
    host.image.setByte(450, static_cast<std::uint8_t>(memory.byte(450) ^ 0x01));

    // A value comes back whenever the pager could be read out, whether it matched or not; a
    // mismatch shows in the kind.
    EXPECT_TRUE(operations.verifyAsWritten().has_value());
    const kz::OperationResult& differs = operations.lastResult();
    EXPECT_EQ(differs.kind, Kind::VerifyFailed);
    EXPECT_EQ(differs.block, (kz::OperationResult::Block{256, 128, 3}));
    EXPECT_EQ(differs.link.failure, kz::ProgrammerLink::Failure::Different);
    EXPECT_EQ(differs.reason, "block 3 (bytes 256–383) read back different at byte 300");

    // A pager that stops answering is no difference: nothing says what it holds.
    kz::sim::CradleFaults silent;
    // Five requests are answered, so the read of block 2 at 128 is the first one met by silence.
    // That is why the result names bytes 128–255 and NoAnswer instead of a difference.
    silent.silentAfter = 5; // board check, version, header, serial, block 0
    startCradle(memory, silent);
    EXPECT_FALSE(operations.verifyAsWritten().has_value());
    const kz::OperationResult& unread = operations.lastResult();
    EXPECT_EQ(unread.kind, Kind::VerifyFailed);
    EXPECT_EQ(unread.block, (kz::OperationResult::Block{128, 128, 2}));
    EXPECT_EQ(unread.link.failure, kz::ProgrammerLink::Failure::NoAnswer);
    EXPECT_EQ(unread.reason, "block 2 (bytes 128–255) not read back: no answer after 1.01 s");

    // A fresh cradle with the default memory; after a Write the pager holds what Write stores, so
    // the comparison succeeds.
    startCradle(memory);
    operations.Write1Click();
    EXPECT_TRUE(operations.verifyAsWritten().has_value());
    EXPECT_TRUE(operations.lastResult().succeeded());
}

TEST_F(OperationResultTest, TheBoardSearchEndsWithAResult) {
    startCradle();
    // Ports are tried in the given order. The first path does not exist and the second is the
    // cradle, so the search finds it.
    operations.setPortNames({dir.filePath("no-such-port"), cradle->portPath()});
    EXPECT_TRUE(operations.boardSearch());
    EXPECT_TRUE(operations.lastResult().succeeded());
    operations.setPortNames({dir.filePath("no-such-port")});
    // With only the nonexistent path left, the search fails and the result says no programmer
    // answered.
    EXPECT_FALSE(operations.boardSearch());
    EXPECT_EQ(operations.lastResult().kind, Kind::NoProgrammer);
}

TEST_F(OperationResultTest, ADayLogThatCannotBeCreatedIsTheRunsResult) {
    startCradle();
    // A folder that does not exist, so the day's log cannot be created and the run stops before
    // any attempt or write.
    host.directory = dir.filePath("no-such-folder");
    scan();
    const kz::OperationResult& result = operations.lastResult();
    EXPECT_EQ(result.kind, Kind::ProductionLogUnusable);
    // Only the prefix is checked because the system's reason follows it; the streamed text shows
    // the whole reason when the check fails.
    EXPECT_TRUE(result.reason.startsWith("the production log cannot be created: " + host.directory))
        << result.reason.toStdString();
    EXPECT_FALSE(result.recorded) << "the run never started";
    EXPECT_TRUE(nothingWritten());
}

TEST_F(OperationResultTest, ACommandWhileAnotherRunsLeavesTheRunningOnesResult) {
    startCradle();
    int nested = 0;
    host.onStatus = [&](const QString& status) {
        // The outcome's pause is over and the result is known; the operation still runs.
        if (status == kReady && nested++ == 0) {
            ASSERT_TRUE(operations.busy());
            // Turned away while busy, so it neither replaces the Write's result nor shows a Ready
            // of its own, which is why nested ends at 1.
            operations.Read1Click(); // a key that reached the window meanwhile
        }
    };
    operations.Write1Click();
    EXPECT_EQ(nested, 1);
    EXPECT_TRUE(operations.lastResult().succeeded());
    EXPECT_EQ(operations.lastResult().recorded, AttemptEnd::Success);
}

} // namespace
