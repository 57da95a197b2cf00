/*
 * Tests the guard that lets one copy of the program run per key. A SingleInstance built with a key
 * either finds a copy already listening under that key, or becomes the listening copy itself. When
 * a later copy arrives, the running copy emits activationRequested and runs its bring-to-front
 * callback. The later copy reads the result with answerOfTheRunningCopy: BroughtToFront when the
 * callback returned true, Closing when it returned false. Each test draws a fresh uuid key, so
 * runs and tests never meet.
 */
#include "single_instance.h"

#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(SingleInstance, SecondCopyFindsTheFirstAndAsksItToComeToTheFront) {
    const QString key = QStringLiteral("KZ904 test ") + QUuid::createUuid().toString();
    kz::SingleInstance first(key);
    // The first copy must find nobody, or every later expectation is about someone else's
    // listener.
    ASSERT_FALSE(first.anotherCopyIsRunning()) << "nobody runs yet: the first copy listens";
    QSignalSpy raised(&first, &kz::SingleInstance::activationRequested);

    kz::SingleInstance second(key);
    EXPECT_TRUE(second.anotherCopyIsRunning());
    // wait runs the event loop, which lets the first copy receive the second's request.
    EXPECT_TRUE(raised.wait(2000));
    EXPECT_EQ(raised.count(), 1);
}

// The later copy waits for the running one's answer, so it runs on a thread of its own while
// this one's event loop lets the running copy answer.
TEST(SingleInstance, TheLaterCopyHearsWhatTheRunningOneDid) {
    using Answer = kz::SingleInstance::Answer;
    struct Case {
        bool comesToFront;
        Answer heard;
    };
    for (const Case& c : {Case{true, Answer::BroughtToFront}, Case{false, Answer::Closing}}) {
        const QString key = QStringLiteral("KZ904 test ") + QUuid::createUuid().toString();
        kz::SingleInstance first(key);
        ASSERT_FALSE(first.anotherCopyIsRunning());
        int asked = 0;
        first.setBringToFront([&] {
            ++asked;
            return c.comesToFront;
        });
        // Both atomics are shared with the thread of the later copy.
        std::atomic<bool> done = false;
        std::atomic<Answer> heard = Answer::None;
        std::thread later([&] {
            kz::SingleInstance second(key);
            if (second.anotherCopyIsRunning())
                heard = second.answerOfTheRunningCopy(5000);
            done = true;
        });
        // The 10000 ms bound is longer than the later copy's 5000 ms wait for an answer, so a
        // missing answer still ends the thread within the bound.
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
        later.join();
        // The callback ran once per later copy.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(heard.load(), c.heard) << "comes to the front: " << c.comesToFront;
    }
}

TEST(SingleInstance, CopiesOfDifferentTitlesDoNotMeet) {
    kz::SingleInstance a(QStringLiteral("KZ904 A ") + QUuid::createUuid().toString());
    kz::SingleInstance b(QStringLiteral("KZ904 B ") + QUuid::createUuid().toString());
    EXPECT_FALSE(a.anotherCopyIsRunning());
    EXPECT_FALSE(b.anotherCopyIsRunning());
}

// The name is released when the first copy is destroyed, so the next copy becomes the running one.
TEST(SingleInstance, AFinishedFirstCopyLeavesNothingBehind) {
    const QString key = QStringLiteral("KZ904 test ") + QUuid::createUuid().toString();
    {
        kz::SingleInstance first(key);
        ASSERT_FALSE(first.anotherCopyIsRunning());
    }
    kz::SingleInstance next(key);
    EXPECT_FALSE(next.anotherCopyIsRunning()) << "the next start runs normally";
}

// Any user can take a name in the abstract namespace. A program of another user listening under
// this copy's name must not make it end as if it were the running copy.
TEST(SingleInstance, AListenerOfAnotherUserIsNoRunningCopy) {
    // setuid to another user needs root.
    if (::getuid() != 0)
        GTEST_SKIP() << "needs to start a process as another user";
    const QString key = QStringLiteral("KZ904 test ") + QUuid::createUuid().toString();
    // The same name that SingleInstance uses for this key.
    const QByteArray name = kz::SingleInstance::serverNameFor(key).toUtf8();
    // The child reports through this pipe whether it listens, before the parent builds its own
    // copy.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t squatter = ::fork();
    ASSERT_GE(squatter, 0);
    if (squatter == 0) {
        // Only system calls here: the child of a threaded program.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The zero-initialised address leaves sun_path[0] at 0, which puts the name in the
        // abstract namespace. The name follows that byte without a terminator.
        std::memcpy(address.sun_path + 1, name.constData(), static_cast<std::size_t>(name.size()));
        // The length covers only the leading zero byte and the name.
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The uid is changed before bind, so the socket belongs to the other user. If any step
        // fails, the chain stops and '0' is reported.
        const bool listening = ::setuid(65534) == 0 &&
                               ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                               ::listen(fd, 4) == 0;
        const char said = listening ? '1' : '0';
        (void)!::write(ready[1], &said, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char said = 0;
    // Blocks until the child has tried to listen.
    ASSERT_EQ(::read(ready[0], &said, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(said, '1') << "the other user's program listens under the name";

    // The other user's listener has the right name, but it must not count as a running copy.
    kz::SingleInstance mine(key);
    EXPECT_FALSE(mine.anotherCopyIsRunning()) << "this start goes on";

    ::kill(squatter, SIGKILL);
    ::waitpid(squatter, nullptr, 0);
}

} // namespace
