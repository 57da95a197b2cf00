#include "single_instance.h"

#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(SingleInstance, SecondCopyFindsTheFirstAndAsksItToComeToTheFront) {
    const QString key = QStringLiteral("KZ904 test ") + QUuid::createUuid().toString();
    kz::SingleInstance first(key);
    ASSERT_FALSE(first.anotherCopyIsRunning()) << "nobody runs yet: the first copy listens";
    QSignalSpy raised(&first, &kz::SingleInstance::activationRequested);

    kz::SingleInstance second(key);
    EXPECT_TRUE(second.anotherCopyIsRunning());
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
        std::atomic<bool> done = false;
        std::atomic<Answer> heard = Answer::None;
        std::thread later([&] {
            kz::SingleInstance second(key);
            if (second.anotherCopyIsRunning())
                heard = second.answerOfTheRunningCopy(5000);
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
        later.join();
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

TEST(SingleInstance, AFinishedFirstCopyLeavesNothingBehind) {
    const QString key = QStringLiteral("KZ904 test ") + QUuid::createUuid().toString();
    {
        kz::SingleInstance first(key);
        ASSERT_FALSE(first.anotherCopyIsRunning());
    }
    kz::SingleInstance next(key);
    EXPECT_FALSE(next.anotherCopyIsRunning()) << "the next start runs normally";
}

} // namespace
