#pragma once

#include "socket_worker.h"

#include <QThread>

#include <memory>

namespace kz {

// A socket's worker in a thread of its own. The worker is made here, lives in the thread and
// goes with it. The thread ends once the pager the worker is programming is done (a
// half-written pager is worse than a wait), or at once when interrupted.
class SocketThread {
public:
    // How long the destructor waits for the thread to end before it cuts the pager short, and
    // then again before it gives up on the thread.
    static constexpr int kEndBoundMs = 15000;

    SocketThread(int index, SocketSetup setup);
    // Asks the thread to end and waits for it, bounded: a thread that does not end in time is
    // interrupted, and one that still runs then is reported (qWarning) and left to end on its
    // own.
    ~SocketThread();
    SocketThread(const SocketThread&) = delete;
    SocketThread& operator=(const SocketThread&) = delete;

    SocketWorker* worker() const { return worker_; }
    const QString& port() const { return port_; }
    // The socket takes no more pagers: a wait for the next pager ends (the thread goes on).
    void stopWaiting();
    // Asks the thread to end once its pager is done (a wait for the next pager ends at once).
    void requestStop();
    // Stops the worker at once: a pager being programmed is cut short and recorded as
    // interrupted with `reason`, and it takes no more pagers (the thread goes on).
    void interrupt(const QString& reason);
    // Waits at most `ms` for the thread to end (after requestStop); true when it has ended.
    bool waitForEnd(int ms);

private:
    std::unique_ptr<QThread> thread_;
    // Deleted in its thread once the thread ends: never touched after the stop was asked for.
    SocketWorker* worker_;
    std::shared_ptr<SocketStops> stops_;
    QString port_;
    bool stopRequested_ = false;
};

} // namespace kz
