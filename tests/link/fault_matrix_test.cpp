// Every failure the simulated cradle can act out, against each command it reaches: the command
// ends cleanly, says what the user needs to know, keeps its outcome in the status bar, and leaves
// the pager changed only where blocks were written before the failure.
#include "cradle_faults.h"
#include "cradle_fixture.h"
#include "qstring_printer.h"

#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace cradle_faults;

// Status line that some failures leave behind, one dot shorter than kReady; each case names which
// of the two it expects.
const QString kReadyAfterFailure = "  Ready .....";

enum class Command { Write, Read, Verify };
using Kind = kz::OperationResult::Kind;
using Link = kz::ProgrammerLink::Failure;
// How the cradle's memory is prepared before the command: left as it is, given a serial number
// with a wrong sum, or given a broken image sum, either unmarked or marked.
enum class Memory { Plain, BadSerialSum, BadImageSum, BadImageSumMarked };

// The blocks of the pager in the order Write sends them, then the serial-number block it never
// sends: together they cover all 512 bytes.
std::vector<std::pair<int, int>> pagerBlocks() {
    // Plan indices start at 0, while the block numbers in the results start at 1. For example,
    // refuseAt(64) fails result block 3 and leaves plan blocks 0 and 1 written.
    std::vector<std::pair<int, int>> blocks;
    // Thirteen 32-byte blocks cover bytes 0–415 and skip the serial block that starts at 416.
    for (int a = 0; a < 416; a += 32)
        blocks.emplace_back(a, 32);
    blocks.emplace_back(432, 64);
    blocks.emplace_back(496, 16);
    // The serial block comes last, so a count of written blocks never reaches it; a full write
    // counts 15 of these 16 entries.
    blocks.emplace_back(416, 16);
    return blocks;
}

// One row of the matrix: the command, the fault the cradle acts out, the prepared memory, and
// everything the test expects afterwards.
struct Case {
    const char* name;
    Command command;
    kz::sim::CradleFaults faults;
    Memory memory;
    QString message; // empty: no message box
    QString status;  // the status line at the end
    QString outcome; // the first status-bar panel, without its time
    // Whether the outcome is reported as a failure; it must agree with result.succeeded().
    bool failed;
    // Blocks of the write plan that hold the editor's bytes afterwards; a misstored block
    // counts among them with its first byte damaged.
    int blocksWritten;
    // The operation's result: what every front end decides by.
    struct Result {
        Kind kind;
        kz::OperationResult::Block block; // of the request that failed
        Link link;                        // how the programmer failed it
        // The full explanation sentence. Its times are the fixture's shortened time-outs, 0.40 s
        // for the board check and 1.01 s for the other replies.
        QString reason;
    } result;
};

// Requests of a Write: board check 0, version 1, header 2, serial 3, then block 0 written (4)
// and read back (5), block 32 (6, 7) and so on. Read and Verify: board check 0; Read then
// header 1, serial 2, 128-byte blocks 3..6; Verify its blocks 1..4.
const Case kCases[] = {
    // Write
    {"write, no fault",
     Command::Write,
     {},
     Memory::Plain,
     "",
     kReady,
     "Write Success !",
     false,
     15,
     {Kind::Success, {}, Link::None, ""}},
    {"write, silent cradle",
     Command::Write,
     silentAfter(0),
     Memory::Plain,
     kBoardText,
     kReady,
     "Board not responding !",
     true,
     0,
     {Kind::NoProgrammer,
      {},
      Link::NoAnswer,
      "the programmer did not answer the board check: no answer after 0.40 s"}},
    {"write, bad version sum",
     Command::Write,
     badSumAt(496),
     Memory::Plain,
     "Read Software Version Fail !",
     kReadyAfterFailure,
     "Read Software Version Fail !",
     true,
     0,
     {Kind::VersionReadFailed,
      {496, 16},
      Link::WrongSum,
      "the pager's version block (bytes 496–511) could not be read: the reply came with a wrong "
      "sum"}},
    {"write, silent after version",
     Command::Write,
     silentAfter(2),
     Memory::Plain,
     "Read Firmware Version Fail !",
     kReadyAfterFailure,
     "Read Firmware Version Fail !",
     true,
     0,
     {Kind::HeaderReadFailed,
      {0, 16},
      Link::NoAnswer,
      "the pager's header block (bytes 0–15) could not be read: no answer after 1.01 s"}},
    {"write, bad serial reply sum",
     Command::Write,
     badSumAt(416),
     Memory::Plain,
     "Read Serial No. Fail !",
     kReadyAfterFailure,
     "Read Serial No. Fail !",
     true,
     0,
     {Kind::SerialReadFailed,
      {416, 16},
      Link::WrongSum,
      "the pager's serial-number block (bytes 416–431) could not be read: the reply came with a "
      "wrong sum"}},
    {"write, bad serial sum",
     Command::Write,
     {},
     Memory::BadSerialSum,
     "Serial No. Checksum Error !",
     kReadyAfterFailure,
     "Serial No. Checksum Error !",
     true,
     0,
     {Kind::SerialChecksumError,
      {416, 16},
      Link::None,
      "the pager's serial-number block (bytes 416–431) has a wrong sum"}},
    {"write, third block refused",
     Command::Write,
     refuseAt(64),
     Memory::Plain,
     "",
     kReady,
     "Write Fail !",
     true,
     2,
     {Kind::WriteFailed,
      {64, 32, 3},
      Link::NotAcknowledged,
      "block 3 (bytes 64–95) not acknowledged"}},
    {"write, version block refused",
     Command::Write,
     refuseAt(496),
     Memory::Plain,
     "",
     kReady,
     "Write Fail !",
     true,
     14,
     {Kind::WriteFailed,
      {496, 16, 15},
      Link::NotAcknowledged,
      "block 15 (bytes 496–511) not acknowledged"}},
    {"write, fourth block misstored",
     Command::Write,
     misstoreAt(96),
     Memory::Plain,
     "",
     kReady,
     "Verify Fail !",
     true,
     4,
     {Kind::VerifyFailed,
      {96, 32, 4},
      Link::Different,
      "block 4 (bytes 96–127) read back different at byte 96"}},
    {"write, block 432 misstored",
     Command::Write,
     misstoreAt(432),
     Memory::Plain,
     "",
     kReady,
     "Verify Fail !",
     true,
     14,
     {Kind::VerifyFailed,
      {432, 64, 14},
      Link::Different,
      "block 14 (bytes 432–495) read back different at byte 432"}},
    {"write, read-back of block 128 damaged",
     Command::Write,
     badSumAt(128),
     Memory::Plain,
     "",
     kReady,
     "Verify Fail !",
     true,
     5,
     {Kind::VerifyFailed,
      {128, 32, 5},
      Link::WrongSum,
      "block 5 (bytes 128–159) read back with a wrong sum"}},
    {"write, line cut at the second block",
     Command::Write,
     cutAfter(6),
     Memory::Plain,
     "",
     kReady,
     "Write Fail !",
     true,
     1,
     {Kind::WriteFailed,
      {32, 32, 2},
      Link::LineFailed,
      "block 2 (bytes 32–63) not acknowledged: the line to the cradle was lost"}},
    {"write, silent before a read-back",
     Command::Write,
     silentAfter(7),
     Memory::Plain,
     "",
     kReady,
     "Verify Fail !",
     true,
     2,
     {Kind::VerifyFailed,
      {32, 32, 2},
      Link::NoAnswer,
      "block 2 (bytes 32–63) not read back: no answer after 1.01 s"}},
    // Read
    {"read, no fault",
     Command::Read,
     {},
     Memory::Plain,
     "",
     kReady,
     "Read Success !",
     false,
     0,
     {Kind::Success, {}, Link::None, ""}},
    {"read, silent cradle",
     Command::Read,
     silentAfter(0),
     Memory::Plain,
     kBoardText,
     kReadyAfterFailure,
     "Board not responding !",
     true,
     0,
     {Kind::NoProgrammer,
      {},
      Link::NoAnswer,
      "the programmer did not answer the board check: no answer after 0.40 s"}},
    {"read, silent after the board check",
     Command::Read,
     silentAfter(1),
     Memory::Plain,
     "Read Firmware Version Fail !",
     kReadyAfterFailure,
     "Read Firmware Version Fail !",
     true,
     0,
     {Kind::HeaderReadFailed,
      {0, 16},
      Link::NoAnswer,
      "the pager's header block (bytes 0–15) could not be read: no answer after 1.01 s"}},
    {"read, bad serial reply sum",
     Command::Read,
     badSumAt(416),
     Memory::Plain,
     "Read Serial No. Fail !",
     kReadyAfterFailure,
     "Read Serial No. Fail !",
     true,
     0,
     {Kind::SerialReadFailed,
      {416, 16},
      Link::WrongSum,
      "the pager's serial-number block (bytes 416–431) could not be read: the reply came with a "
      "wrong sum"}},
    {"read, bad serial sum",
     Command::Read,
     {},
     Memory::BadSerialSum,
     "Serial No. Checksum Error !",
     kReadyAfterFailure,
     "Serial No. Checksum Error !",
     true,
     0,
     {Kind::SerialChecksumError,
      {416, 16},
      Link::None,
      "the pager's serial-number block (bytes 416–431) has a wrong sum"}},
    {"read, bad reply sum of block 256",
     Command::Read,
     badSumAt(256),
     Memory::Plain,
     "",
     kReady,
     "Read Fail !",
     true,
     0,
     {Kind::ReadFailed,
      {256, 128, 3},
      Link::WrongSum,
      "block 3 (bytes 256–383) read with a wrong sum"}},
    {"read, line cut after the first block",
     Command::Read,
     cutAfter(4),
     Memory::Plain,
     "",
     kReady,
     "Read Fail !",
     true,
     0,
     {Kind::ReadFailed,
      {128, 128, 2},
      Link::LineFailed,
      "block 2 (bytes 128–255) not read: the line to the cradle was lost"}},
    {"read, silent after two blocks",
     Command::Read,
     silentAfter(5),
     Memory::Plain,
     "",
     kReady,
     "Read Fail !",
     true,
     0,
     {Kind::ReadFailed,
      {256, 128, 3},
      Link::NoAnswer,
      "block 3 (bytes 256–383) not read: no answer after 1.01 s"}},
    {"read, bad image sum",
     Command::Read,
     {},
     Memory::BadImageSum,
     "",
     kReady,
     "Checksum Error !",
     true,
     0,
     {Kind::ImageChecksumError, {}, Link::None, "the pager's image sum is wrong"}},
    {"read, bad image sum with the 0xCD mark",
     Command::Read,
     {},
     Memory::BadImageSumMarked,
     "",
     kReady,
     "Read Success !",
     false,
     0,
     {Kind::Success, {}, Link::None, ""}},
    // Verify
    {"verify, no fault",
     Command::Verify,
     {},
     Memory::Plain,
     "",
     kReady,
     "Verify Success !",
     false,
     0,
     {Kind::Success, {}, Link::None, ""}},
    {"verify, silent cradle",
     Command::Verify,
     silentAfter(0),
     Memory::Plain,
     kBoardText,
     kReady,
     "Board not responding !",
     true,
     0,
     {Kind::NoProgrammer,
      {},
      Link::NoAnswer,
      "the programmer did not answer the board check: no answer after 0.40 s"}},
    {"verify, bad reply sum of block 128",
     Command::Verify,
     badSumAt(128),
     Memory::Plain,
     "",
     kReady,
     "Verify Fail !",
     true,
     0,
     {Kind::VerifyFailed,
      {128, 128, 2},
      Link::WrongSum,
      "block 2 (bytes 128–255) read back with a wrong sum"}},
    {"verify, line cut after the first block",
     Command::Verify,
     cutAfter(2),
     Memory::Plain,
     "",
     kReady,
     "Verify Fail !",
     true,
     0,
     {Kind::VerifyFailed,
      {128, 128, 2},
      Link::LineFailed,
      "block 2 (bytes 128–255) not read back: the line to the cradle was lost"}},
    {"verify, silent after three blocks",
     Command::Verify,
     silentAfter(4),
     Memory::Plain,
     "",
     kReady,
     "Verify Fail !",
     true,
     0,
     {Kind::VerifyFailed,
      {384, 128, 4},
      Link::NoAnswer,
      "block 4 (bytes 384–511) not read back: no answer after 1.01 s"}},
};

// gtest calls this to print a parameter, so failure reports show the case's name instead of the
// raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// One test per case, so that the cases run side by side: each one waits on the cradle's line.
class FaultMatrixTest : public CradleFixture, public ::testing::WithParamInterface<Case> {};

// "write, line cut at the second block" -> "WriteLineCutAtTheSecondBlock"
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    // gtest requires parameter names made only of letters, digits and underscores, and each name
    // must be unique within the suite.
    std::string name;
    bool upper = true;
    for (const char* p = info.param.name; *p; ++p) {
        // The cast to unsigned char keeps isalnum and toupper defined for bytes above 127.
        const unsigned char ch = static_cast<unsigned char>(*p);
        // Any character that is not a letter or digit is dropped and makes the next kept character
        // upper case. For example, "read, bad image sum with the 0xCD mark" becomes
        // "ReadBadImageSumWithThe0xCDMark".
        if (!std::isalnum(ch)) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(ch)) : static_cast<char>(ch);
        upper = false;
    }
    return name;
}

// Prepares the pager memory, runs one command against the faulty cradle, then checks the closing
// state, the messages, the status texts, the outcome events, the result value and the pager's
// bytes.
TEST_P(FaultMatrixTest, EndsCleanlyAndChangesOnlyWhatWasWritten) {
    const Case& c = GetParam();
    kz::TPagerImage memory = kz::sim::defaultCradleMemory();
    switch (c.memory) {
    case Memory::Plain:
        break;
    case Memory::BadSerialSum:
        kz::sim::setSerialNumber(memory, "948GH3d0012001", false);
        break;
    case Memory::BadImageSum:
        // The two image-sum memories differ only in this flag; the table expects Checksum Error
        // for one and Read Success for the marked one.
        kz::sim::breakImageSum(memory, false);
        break;
    case Memory::BadImageSumMarked:
        kz::sim::breakImageSum(memory, true);
        break;
    }
    // For a Write the editor differs from the pager everywhere a block may land; Read and
    // Verify start from an editor that agrees with a healthy pager.
    host.image = memory;
    // Bytes 16–495 become i*7+3, cut to a byte: byte 16 is 115 and byte 40 is 283, which wraps to
    // 27. The header and version bytes stay as in the pager.
    if (c.command == Command::Write)
        for (int i = 16; i < 496; ++i)
            host.image.setByte(i, static_cast<std::uint8_t>(i * 7 + 3));
    // The host's records and the messages are cleared after the cradle starts, so the checks see
    // only this command's traces.
    startCradle(memory, c.faults);
    host.events.clear();
    host.statuses.clear();
    host.states.clear();
    // A stale outcome text makes a command that never sets its own outcome fail the later
    // comparison.
    host.lastOutcome = "from an earlier operation";
    recorder.clear();

    switch (c.command) {
    case Command::Write:
        operations.Write1Click();
        break;
    case Command::Read:
        operations.Read1Click();
        break;
    case Command::Verify:
        operations.Verify1Click();
        break;
    }

    // Whether the command succeeds or fails, the port ends closed, the window enabled, the
    // progress hidden and the operations idle.
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(host.enabled);
    EXPECT_FALSE(host.progressShown);
    EXPECT_FALSE(operations.busy());
    // Either no message at all or exactly the case's one text.
    EXPECT_EQ(recorder.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    ASSERT_FALSE(host.statuses.isEmpty());
    EXPECT_EQ(host.statuses.last(), c.status);
    // The status-bar panel is compared only in cases that show no message box.
    if (c.message.isEmpty()) {
        ASSERT_FALSE(host.states.isEmpty());
        EXPECT_EQ(host.states.last().trimmed(), c.outcome);
    }
    // Cleared as the command starts, one outcome once it is known, kept to the end.
    EXPECT_EQ(host.events.first(), "outcomeCleared");
    // Only two events start with "outcome": the clearing, then one outcome tagged ok or failed.
    EXPECT_EQ(
        host.eventsStartingWith("outcome"),
        QStringList({"outcomeCleared",
                     QStringLiteral("outcome:%1:%2").arg(c.outcome, c.failed ? "failed" : "ok")}));
    EXPECT_EQ(host.lastOutcome, c.outcome);
    EXPECT_EQ(host.lastOutcomeFailed, c.failed);

    // The value the front ends judge by tells the same story as the texts, and where it failed.
    const kz::OperationResult& result = operations.lastResult();
    EXPECT_EQ(result.kind, c.result.kind);
    EXPECT_EQ(result.succeeded(), !c.failed);
    EXPECT_EQ(result.block, c.result.block);
    EXPECT_EQ(result.link.failure, c.result.link);
    EXPECT_EQ(result.reason, c.result.reason);
    // Fields the matrix never provokes must stay at their empty values.
    EXPECT_FALSE(result.portError) << "the cradle's port always opens";
    EXPECT_FALSE(result.recorded) << "no production records here";
    EXPECT_EQ(result.recordsFailure, kz::OperationResult::RecordsFailure::None);
    EXPECT_TRUE(result.dumpFailure.isEmpty());

    // The pager, block by block: the editor's bytes where the write plan got through, its
    // own bytes everywhere else.
    const kz::TPagerImage after = pager();
    const auto blocks = pagerBlocks();
    // Take "write, fourth block misstored": plan blocks 0–3 (bytes 0–127) must hold the editor's
    // bytes with byte 96 damaged, and every later block must hold the pager's own bytes.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto [address, count] = blocks[i];
        SCOPED_TRACE(address);
        const bool written = static_cast<int>(i) < c.blocksWritten;
        kz::TPagerImage expected = written ? host.image : memory;
        // The misstore fault shows up as the block's first byte with bit 0x40 flipped; only a
        // block counted as written carries it.
        if (written && c.faults.misstoreAt == address)
            expected.setByte(address, host.image.byte(address) ^ 0x40);
        EXPECT_TRUE(std::equal(after.bytes().begin() + address,
                               after.bytes().begin() + address + count,
                               expected.bytes().begin() + address));
    }
}

// Each case becomes its own test, named for example
// Faults/FaultMatrixTest.EndsCleanlyAndChangesOnlyWhatWasWritten/WriteNoFault.
INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrixTest, ::testing::ValuesIn(kCases), caseName);

} // namespace
