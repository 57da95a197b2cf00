// The station's sockets against simulated cradles: how they end. A stop asked before a socket
// begins to wait for its next pager is kept; finishing lets the pager in progress end and be
// recorded and starts no other; interrupting cuts it short, recorded as interrupted.
#include "cradle_memory.h"
#include "pager_fields.h"
#include "pty_cradle.h"
#include "record_store.h"
#include "socket_coordinator.h"

#include <QDate>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

using Phase = kz::SocketCoordinator::Phase;

class SocketsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // A paced cradle takes about a second for a pager; one whose operator never changes the
    // pager keeps a socket that waits for the next one waiting.
    kz::SocketSetup cradle(bool paced, bool newPager) {
        auto c = std::make_unique<kz::sim::PtyCradle>(kz::sim::defaultCradleMemory(), paced);
        kz::sim::CradleFaults faults;
        faults.newPagerAfterProgramming = newPager;
        c->model().setFaults(faults);
        EXPECT_TRUE(c->start()) << c->errorString().toStdString();
        kz::SocketSetup setup;
        setup.port = c->portPath();
        setup.templateImage = kz::sim::defaultCradleMemory();
        setup.directory = dir.path();
        setup.databaseUrl = dir.filePath("production.sqlite");
        setup.station = "line-1";
        setup.operatorName = "tess";
        cradles.push_back(std::move(c));
        return setup;
    }
    std::vector<kz::records::Attempt> records() const {
        QString error;
        const auto store =
            kz::records::RecordStore::open(dir.filePath("production.sqlite"), &error);
        EXPECT_TRUE(store) << error.toStdString();
        return store ? store->history({}).value_or(std::vector<kz::records::Attempt>{})
                     : std::vector<kz::records::Attempt>{};
    }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<kz::sim::PtyCradle>> cradles;
};

TEST_F(SocketsTest, AStopAskedBeforeTheWaitForTheNextPagerBeginsIsKept) {
    kz::SocketThread socket(0, cradle(false, false));
    std::vector<kz::SocketOutcome> outcomes;
    QObject::connect(socket.worker(), &kz::SocketWorker::programmed,
                     [&](const kz::SocketOutcome& o) { outcomes.push_back(o); });
    QSignalSpy nextPager(socket.worker(), &kz::SocketWorker::nextPager);
    QMetaObject::invokeMethod(socket.worker(), "program", Qt::QueuedConnection,
                              Q_ARG(QString, "948GH3d0012001"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !outcomes.empty(); }, 15000));
    ASSERT_TRUE(outcomes.front().succeeded()) << outcomes.front().reason.toStdString();

    // The wait is asked for and stopped before the worker's thread begins it: the thread is held
    // until the stop is in, or it could take the queued wait up before the stop and rightly look
    // once. A wait asks the cradle for the pager's serial number, which the run never reads in
    // that size.
    const auto serialReads = [&] {
        return cradles[0]->model().readsOf(PagerField::serialBlock, PagerField::serialBlockSize);
    };
    const int reads = serialReads();
    QSemaphore hold;
    QMetaObject::invokeMethod(
        socket.worker(), [&hold] { hold.acquire(); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(socket.worker(), "awaitNextPager", Qt::QueuedConnection);
    socket.stopWaiting();
    hold.release();
    std::atomic<bool> after{false};
    QMetaObject::invokeMethod(
        socket.worker(), [&] { after = true; }, Qt::QueuedConnection);
    // The worker's waits pump its events: the mark may come while it still waits, but a wait
    // that began looked at the cradle first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return after.load(); }, 10000));
    EXPECT_EQ(serialReads(), reads)
        << "the wait ended before it asked the cradle (whose pager never changes)";
    EXPECT_EQ(nextPager.count(), 0);
    socket.requestStop();
    EXPECT_TRUE(socket.waitForEnd(10000));
}

TEST_F(SocketsTest, FinishingLetsThePagerInProgressEndAndStartsNoOther) {
    kz::SocketCoordinator sockets({cradle(true, true), cradle(true, true)});
    QStringList events;
    QObject::connect(&sockets, &kz::SocketCoordinator::programmed,
                     [&](const kz::SocketOutcome& o) { events << o.serial + " " + o.result; });
    QObject::connect(&sockets, &kz::SocketCoordinator::unitsFinished,
                     [&] { events << "finished"; });
    ASSERT_TRUE(sockets.program(0, "948GH3d0012001"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !cradles[0]->model().writtenAddresses().empty(); }, 15000));
    sockets.finishUnits();
    EXPECT_FALSE(sockets.program(1, "948GH3d0012002")) << "no new pager once finishing";
    EXPECT_EQ(sockets.phase(1), Phase::Stopped);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.contains("finished"); }, 15000));
    EXPECT_EQ(events, QStringList({"948GH3d0012001 success", "finished"}));
    EXPECT_EQ(sockets.phase(0), Phase::Stopped);
    EXPECT_TRUE(sockets.endThreads(10000).isEmpty());
    const auto rows = records();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().result, kz::records::AttemptResult::Success);
    EXPECT_TRUE(cradles[1]->model().writtenAddresses().empty());
}

TEST_F(SocketsTest, InterruptingCutsThePagerShortAndRecordsWhy) {
    kz::SocketCoordinator sockets({cradle(true, true)});
    std::vector<kz::SocketOutcome> outcomes;
    bool finished = false;
    QObject::connect(&sockets, &kz::SocketCoordinator::programmed,
                     [&](const kz::SocketOutcome& o) { outcomes.push_back(o); });
    QObject::connect(&sockets, &kz::SocketCoordinator::unitsFinished, [&] { finished = true; });
    ASSERT_TRUE(sockets.program(0, "948GH3d0012001"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !cradles[0]->model().writtenAddresses().empty(); }, 15000));
    sockets.interrupt("stopped by a second signal");
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 15000));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes.front().result, "interrupted");
    EXPECT_EQ(outcomes.front().reason, "stopped by a second signal");
    EXPECT_LT(cradles[0]->model().writtenAddresses().size(), 4u) << "cut short";
    EXPECT_TRUE(sockets.endThreads(10000).isEmpty());
    const auto rows = records();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().result, kz::records::AttemptResult::Interrupted);
    QFile log(dir.filePath(QDate::currentDate().toString("yyyy-MM-dd") + ".log"));
    EXPECT_FALSE(log.open(QIODevice::ReadOnly) && log.readAll().contains("948GH3d0012001"));
}

} // namespace
