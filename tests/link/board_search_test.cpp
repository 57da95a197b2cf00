#include "bench_commands.h"
#include "cradle_fixture.h"
#include "link_frames.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

TEST_F(CradleFixture, BoardSearchSelectsTheAnsweringPortAndLeavesItOpen) {
    startCradle();
    operations.setPortNames({"", "/dev/kz904-missing", cradle->portPath()});
    operations.startUpSearch();
    EXPECT_EQ(host.portIndex, 2);
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_FALSE(operations.link().boardCheckMode());
}

TEST_F(CradleFixture, BoardSearchWithoutProgrammerTellsOnce) {
    kz::sim::CradleFaults silent;
    silent.silentAfter = 0;
    startCradle(kz::sim::defaultCradleMemory(), silent);
    operations.setPortNames({"/dev/kz904-missing", cradle->portPath(), ""});
    operations.startUpSearch();
    EXPECT_EQ(host.portIndex, 0);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(recorder.texts(),
              QStringList({"The Board is not responding ! \nPlease check your programer ready "
                           "\nand COM port connect properly !"}));
}

TEST_F(CradleFixture, BoardCheckOpensTheSelectedPort) {
    startCradle();
    EXPECT_TRUE(operations.boardCheck());
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.portName(), cradle->portPath());
    host.portIndex = 5; // no such entry
    EXPECT_FALSE(operations.boardCheck());
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(recorder.messages().empty()); // the board check shows nothing
}

TEST_F(CradleFixture, NothingElseRunsWhileTheStartUpSearchProbes) {
    // The search waits for each port with window messages flowing, the window already on
    // screen. A menu command or a bench button meanwhile would reopen the port under the probe.
    kz::sim::CradleFaults silent;
    silent.silentAfter = 0;
    startCradle(kz::sim::defaultCradleMemory(), silent);
    operations.setPortNames({cradle->portPath()});
    kz::BenchCommands strip(operations);
    bool busyDuringSearch = false;
    QTimer::singleShot(50, [&] {
        busyDuringSearch = operations.busy();
        operations.Read1Click();
        operations.Write1Click();
        operations.Verify1Click();
        strip.btnVibratorOnClick(kz::BenchCommands::VibratorOn);
    });
    operations.startUpSearch();
    EXPECT_TRUE(busyDuringSearch);
    EXPECT_FALSE(operations.busy());
    EXPECT_TRUE(host.statuses.isEmpty());
    EXPECT_EQ(recorder.texts(),
              QStringList({"The Board is not responding ! \nPlease check your programer ready "
                           "\nand COM port connect properly !"}));
    EXPECT_EQ(cradle->model().requestCount(), 1); // the probe alone
    EXPECT_TRUE(cradle->model().benchFrames().empty());
    EXPECT_FALSE(port.isOpen());
}

// A program stopped while it waited for a reply leaves that reply on the line, still arriving
// byte by byte on a paced line: the next board check throws it away instead of taking it for
// its own answer.
TEST_F(CradleFixture, TheBoardCheckDropsAReplyLeftOnTheLineByAStoppedProgram) {
    for (const bool paced : {false, true}) {
        SCOPED_TRACE(paced ? "paced" : "at once");
        cradle = std::make_unique<kz::sim::PtyCradle>(kz::sim::defaultCradleMemory(), paced);
        ASSERT_TRUE(cradle->start()) << cradle->errorString().toStdString();
        operations.setPortNames({cradle->portPath()});
        host.portIndex = 0;
        {
            kz::TCommPort stopped;
            stopped.openWithSettings(kz::TCommPort::kProgrammerBaudRate, cradle->portPath(),
                                     kz::TCommPort::kMode8N1);
            stopped.write(kz::frames::readRequest(kz::frames::kPagerUnit, 0, 128));
            const QDeadlineTimer deadline(10000);
            while (cradle->model().requestCount() == 0 && !deadline.hasExpired())
                QThread::msleep(1);
            ASSERT_EQ(cradle->model().requestCount(), 1);
        } // closed before the reply was read
        EXPECT_TRUE(operations.boardCheck());
        EXPECT_EQ(cradle->model().requestCount(), 2);
        port.close();
    }
}
