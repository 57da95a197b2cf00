#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <atomic>

namespace kz {

// A request, made from another thread, that the pager operation running now stop at once: the
// link fails the request it waits for at its next poll, and the operation records the attempt
// as interrupted, with the reason given here. Asked once; it stays asked.
class StopRequest {
public:
    void ask(const QString& reason) {
        {
            const QMutexLocker lock(&mutex_);
            if (asked_)
                return;
            reason_ = reason;
        }
        asked_ = true;
    }
    bool asked() const { return asked_; }
    QString reason() const {
        const QMutexLocker lock(&mutex_);
        return reason_;
    }

private:
    std::atomic<bool> asked_{false};
    mutable QMutex mutex_;
    QString reason_;
};

} // namespace kz
