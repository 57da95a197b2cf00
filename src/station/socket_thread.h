#pragma once

#include "socket_worker.h"

#include <future>
#include <memory>
#include <thread>

class QEventLoop;

namespace kz {

// A socket's worker in a thread of its own, with the thread's own event loop. The worker is made
// in the thread, lives there and is destroyed there, with its port and its connection to the
// records. The thread ends once the pager the worker is programming is done (a half-written
// pager is worse than a wait), or at once when interrupted.
//
// A plain joined thread, not a QThread: QThread runs detached, so its wait() returns while the
// system thread still runs the destructors of its thread-local data, OpenSSL's among them (the
// PostgreSQL driver's connections use it). A process that returned from main() then could free
// OpenSSL's state under a thread still freeing its own: the abort ("double free or corruption")
// seen once after a station's last unit. Joined, the thread is gone entirely before the station
// is.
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
    // Also ends a question the pager's run waits on (answered No).
    void stopWaiting();
    // The operator's answer to the question the pager's run waits on.
    void answer(bool programAgain);
    // Asks the thread to end once its pager is done (a wait for the next pager ends at once).
    void requestStop();
    // Stops the worker at once: a pager being programmed is cut short and recorded as
    // interrupted with `reason`, and it takes no more pagers (the thread goes on).
    void interrupt(const QString& reason);
    // Waits at most `ms` for the thread to end (after requestStop); true when it has ended
    // entirely, its system thread joined.
    bool waitForEnd(int ms);

private:
    // What the thread made, handed to the constructor before the thread's loop runs.
    struct Made {
        SocketWorker* worker = nullptr;
        QEventLoop* loop = nullptr;
    };
    static void run(int index, SocketSetup setup, std::promise<Made> made,
                    std::promise<void> ended);

    std::thread thread_;
    std::future<void> ended_;
    // Both live in the thread until its loop ends, which only requestStop() asks for: never
    // touched after that.
    SocketWorker* worker_ = nullptr;
    QEventLoop* loop_ = nullptr;
    std::shared_ptr<SocketStops> stops_;
    QString port_;
    bool stopRequested_ = false;
};

} // namespace kz
