#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <functional>
#include <optional>

namespace kz {

// The operator's answer to the question a socket's pager run stops at (a serial number that was
// programmed before: program this pager again?). The run's thread asks and waits; the window
// answers from its own thread, whenever the operator gets to it.
class OperatorAnswer {
public:
    // A new question: an answer given before it does not count for it. Called before the
    // question is shown, so that an answer cannot come in between and be lost.
    void ask() {
        const QMutexLocker lock(&mutex_);
        answer_.reset();
        asking_ = true;
    }

    // Waits for the answer to the question asked last. No, when `giveUp` says so first (the
    // station stops): a question nobody answers must not hold a socket for ever. `giveUp` is
    // asked at least every `pollMs`.
    bool await(const std::function<bool()>& giveUp, int pollMs = 100) {
        QMutexLocker lock(&mutex_);
        while (!answer_) {
            if (giveUp())
                break;
            changed_.wait(&mutex_, static_cast<unsigned long>(pollMs));
        }
        const bool yes = answer_.value_or(false);
        answer_.reset();
        asking_ = false;
        return yes;
    }

    // The operator's answer; ignored when no question waits for one.
    void give(bool yes) {
        const QMutexLocker lock(&mutex_);
        if (!asking_)
            return;
        answer_ = yes;
        changed_.wakeAll();
    }

    // Wakes a wait, so that it looks at `giveUp` at once.
    void wake() {
        const QMutexLocker lock(&mutex_);
        changed_.wakeAll();
    }

private:
    QMutex mutex_;
    QWaitCondition changed_;
    std::optional<bool> answer_;
    bool asking_ = false;
};

} // namespace kz
