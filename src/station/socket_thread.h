#pragma once

#include "socket_worker.h"

#include <QThread>

#include <memory>

namespace kz {

// A socket's worker in a thread of its own. The worker is made here, lives in the thread and
// goes with it. The thread ends once the pager the worker is programming is done (a
// half-written pager is worse than a wait).
class SocketThread {
public:
    SocketThread(int index, SocketSetup setup);
    ~SocketThread();
    SocketThread(const SocketThread&) = delete;
    SocketThread& operator=(const SocketThread&) = delete;

    SocketWorker* worker() const { return worker_; }
    // Asks the thread to end (a wait for the next pager ends at once); the destructor waits.
    void requestStop();

private:
    std::unique_ptr<QThread> thread_;
    // Deleted in its thread once the thread ends: never touched after the stop was asked for.
    SocketWorker* worker_;
    bool stopRequested_ = false;
};

} // namespace kz
