#include "cradle_fixture.h"
#include "link_frames.h"
#include "pty_terminal.h"
#include "qstring_printer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

using kz::frames::kPagerUnit;

namespace {

class ProgrammerLinkTest : public CradleFixture {
protected:
    void openCradlePort() { port.openWithSettings(9600, cradle->portPath(), 1); }
};

} // namespace

TEST_F(ProgrammerLinkTest, ShippedWaitsAreTheSpecifiedOnes) {
    const kz::LinkTiming shipped;
    EXPECT_EQ(shipped.boardCheckSlotMs, 20);
    EXPECT_EQ(shipped.normalSlotMs, 50);
    EXPECT_EQ(shipped.pollsPerByte, 101);
}

// A silent cradle with the shipped timing: the wait is never shorter than its polls, and not much
// longer even on a busy machine. A time-out purges and leaves the port open. The two modes are
// two tests so that they wait side by side.
class ShippedWaitTest : public ProgrammerLinkTest {
protected:
    qint64 silentReadMs(bool boardCheck) {
        kz::sim::CradleFaults silent;
        silent.silentAfter = 0;
        startCradle(kz::sim::defaultCradleMemory(), silent);
        operations.link().setTiming(kz::LinkTiming{});
        openCradlePort();
        operations.link().setBoardCheckMode(boardCheck);
        std::uint8_t none = 0;
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(operations.link().read(kPagerUnit, 0, 0, &none));
        const qint64 elapsed = clock.elapsed();
        EXPECT_TRUE(port.isOpen());
        return elapsed;
    }
};

TEST_F(ShippedWaitTest, BoardCheckWaitsOneHundredAndOnePollsOfTwentyMs) {
    const qint64 elapsed = silentReadMs(true);
    EXPECT_GE(elapsed, 2020);
    EXPECT_LT(elapsed, 2020 + 400);
}

TEST_F(ShippedWaitTest, RequestWaitsOneHundredAndOnePollsOfFiftyMs) {
    const qint64 elapsed = silentReadMs(false);
    EXPECT_GE(elapsed, 5050);
    EXPECT_LT(elapsed, 5050 + 500);
}

TEST_F(ProgrammerLinkTest, ReadsAReplyAsSoonAsItArrives) {
    startCradle();
    operations.link().setTiming(kz::LinkTiming{}); // the shipped 50 ms slots
    openCradlePort();
    std::array<std::uint8_t, 128> block{};
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(operations.link().read(kPagerUnit, 128, 128, block.data()));
    // Ten requests in well under one 50 ms poll slot each: nobody sleeps through a waiting
    // reply (a sleep-then-look loop needs at least 500 ms here).
    EXPECT_LT(clock.elapsed(), 10 * 50 / 2);
    const kz::TPagerImage memory = pager();
    EXPECT_TRUE(std::equal(block.begin(), block.end(), memory.bytes().begin() + 128));
}

TEST_F(ProgrammerLinkTest, WriteAndReadBackAgainstThePager) {
    startCradle();
    openCradlePort();
    kz::TPagerImage image = kz::sim::defaultCradleMemory();
    for (int i = 0; i < 32; ++i)
        image.setByte(64 + i, static_cast<std::uint8_t>(i));
    EXPECT_TRUE(operations.link().write(image.bytes(), 64, 32));
    EXPECT_TRUE(operations.link().readBack(image.bytes(), 64, 32));
    EXPECT_EQ(pager(), image);
    image.setByte(70, 0xAA);
    EXPECT_FALSE(operations.link().readBack(image.bytes(), 64, 32));
}

TEST_F(ProgrammerLinkTest, FailedRequests) {
    kz::sim::CradleFaults faults;
    faults.badSumAt = 16;
    faults.refuseWriteAt = 32;
    startCradle(kz::sim::defaultCradleMemory(), faults);
    openCradlePort();
    std::array<std::uint8_t, 16> block{};
    block.fill(0x77);
    EXPECT_FALSE(operations.link().read(kPagerUnit, 16, 16, block.data()));
    EXPECT_EQ(block[0], 0x77); // nothing copied from a reply with a wrong sum
    const kz::TPagerImage image = kz::sim::defaultCradleMemory();
    EXPECT_FALSE(operations.link().write(image.bytes(), 32, 32));
    EXPECT_TRUE(port.isOpen());
}

TEST_F(ProgrammerLinkTest, TraceAndProgressTotal) {
    startCradle();
    openCradlePort();
    operations.link().setProgressTotal(128);
    std::array<std::uint8_t, 16> block{};
    ASSERT_TRUE(operations.link().read(kPagerUnit, 416, 16, block.data()));
    EXPECT_EQ(operations.link().progressTotal(), 544);
    EXPECT_EQ(host.memSend, kz::frames::traceText(kz::frames::readRequest(kPagerUnit, 416, 16)));
    const QString firstReply = host.memRec;
    EXPECT_EQ(firstReply.count(','), 31);
    ASSERT_TRUE(operations.link().read(kPagerUnit, 0, 0, block.data()));
    EXPECT_EQ(host.memSend, "0x56,0x6F,0x72,0x6E,0x61,0x6B,0x65,0x6C,0x6C,0x65,0x33,0x52,0x03,"
                            "0x00,0x00,0x00,0x00,0x88,");
    EXPECT_TRUE(host.memRec.startsWith(firstReply));
    EXPECT_EQ(host.memRec.count(','), 31 + 15);
}

TEST_F(ProgrammerLinkTest, ClosedPortFailsAtOnce) {
    startCradle();
    std::uint8_t none = 0;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(operations.link().read(kPagerUnit, 0, 0, &none));
    EXPECT_LT(clock.elapsed(), 50);
    EXPECT_FALSE(host.memSend.isEmpty()); // traced, not sent
}

TEST_F(ProgrammerLinkTest, CutLineClosesThePort) {
    kz::sim::CradleFaults faults;
    faults.disconnectAfter = 1;
    startCradle(kz::sim::defaultCradleMemory(), faults);
    openCradlePort();
    std::array<std::uint8_t, 16> block{};
    ASSERT_TRUE(operations.link().read(kPagerUnit, 0, 16, block.data()));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(operations.link().read(kPagerUnit, 16, 16, block.data()));
    EXPECT_FALSE(port.isOpen());
    EXPECT_LT(clock.elapsed(), 400); // a port error ends the wait, it does not time out
}

// A reply that breaks off is told apart from silence: how much of it came, and how long the link
// waited for the rest (its own timing's wait).
TEST_F(ProgrammerLinkTest, AReplyThatBreaksOffSaysHowMuchOfItCame) {
    PtyTerminal line(80, 24);
    ASSERT_TRUE(line.isOpen());
    port.openWithSettings(9600, line.slavePath(), 1);
    operations.link().setTiming({4, 10, 20});
    line.send(QByteArray("Vornakelle\x33\x52", 12)); // the start of a reply, and no more
    std::array<std::uint8_t, 128> block{};
    EXPECT_FALSE(operations.link().read(kPagerUnit, 0, 128, block.data()));
    const kz::ProgrammerLink::Fault& fault = operations.link().lastFault();
    EXPECT_EQ(fault.failure, kz::ProgrammerLink::Failure::NoAnswer);
    EXPECT_EQ(fault.waitedMs, 200);
    EXPECT_EQ(fault.bytesReceived, 12);
    EXPECT_EQ(fault.bytesExpected, 143);
    EXPECT_EQ(
        kz::OperationResult::failure(kz::OperationResult::Kind::ReadFailed, {0, 128, 1}, fault)
            .reason,
        "block 1 (bytes 0–127) not read: the reply stopped after 12 of 143 bytes, nothing "
        "more after 0.20 s");
    EXPECT_TRUE(port.isOpen()) << "a time-out leaves the port open";
}

TEST_F(ProgrammerLinkTest, PauseWaitsWithoutSpinning) {
    // Also while the application quits (its window closed during an operation): no event
    // loop runs then, and the pause must not turn into a busy wait.
    for (const bool quitting : {false, true}) {
        SCOPED_TRACE(quitting ? "quitting" : "running");
        if (quitting)
            QCoreApplication::exit(0);
        QElapsedTimer clock;
        clock.start();
        const std::clock_t cpu = std::clock();
        kz::ProgrammerLink::pause(300);
        EXPECT_GE(clock.elapsed(), 300);
        EXPECT_LT(clock.elapsed(), 600);
        EXPECT_LT(double(std::clock() - cpu) / CLOCKS_PER_SEC, 0.05);
    }
    // Run and end the application's loop once, which clears its quitting state again.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
