#pragma once

#include "operator_answer.h"
#include "stop_request.h"

#include <QString>

#include <atomic>

namespace kz {

// What a socket's worker is asked from other threads: to take no more pagers, or to stop at
// once. Shared by the worker and its owner, so that asking never touches a worker that has
// already gone with its thread.
struct SocketStops {
    // No more pagers: a wait for the next pager ends, and one asked for later returns at once.
    std::atomic<bool> noMorePagers{false};
    // At once: the pager being programmed is cut short and recorded as interrupted.
    StopRequest now;
    // The operator's answer to the question the pager's run waits on.
    OperatorAnswer answer;

    // Ends the pager being programmed as soon as it can end: a question waiting for the
    // operator is answered No.
    void finishPager() {
        noMorePagers = true;
        answer.wake();
    }
    void interrupt(const QString& reason) {
        now.ask(reason);
        finishPager();
    }
};

} // namespace kz
