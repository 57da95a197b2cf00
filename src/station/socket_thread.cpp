#include "socket_thread.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QtGlobal>

#include <chrono>

namespace kz {

SocketThread::SocketThread(int index, SocketSetup setup) : port_(setup.port) {
    std::promise<Made> made;
    std::future<Made> madeNow = made.get_future();
    std::promise<void> ended;
    ended_ = ended.get_future();
    thread_ =
        std::thread(&SocketThread::run, index, std::move(setup), std::move(made), std::move(ended));
    const Made parts = madeNow.get();
    worker_ = parts.worker;
    loop_ = parts.loop;
    stops_ = worker_->stops();
}

void SocketThread::run(int index, SocketSetup setup, std::promise<Made> made,
                       std::promise<void> ended) {
    {
        // Qt adopts the thread: its loop gets an event dispatcher of its own, and the worker's
        // queued calls, timers and port notifications run in it.
        QEventLoop loop;
        SocketWorker worker(index, std::move(setup));
        made.set_value({&worker, &loop});
        loop.exec();
    }
    ended.set_value();
}

SocketThread::~SocketThread() {
    requestStop();
    if (waitForEnd(kEndBoundMs))
        return;
    interrupt(QStringLiteral("the station was closed"));
    if (waitForEnd(kEndBoundMs))
        return;
    // A thread that still runs cannot be joined in time: it is left to end on its own. It
    // touches nothing of this object.
    qWarning("kz904: the socket at %s did not end within %d s; left to end on its own",
             qPrintable(port_), 2 * kEndBoundMs / 1000);
    thread_.detach();
}

void SocketThread::stopWaiting() {
    stops_->finishPager();
}

void SocketThread::answer(bool programAgain) {
    stops_->answer.give(programAgain);
}

void SocketThread::requestStop() {
    if (stopRequested_)
        return;
    stopRequested_ = true;
    stopWaiting();
    // Queued: the loop ends once the call now running in it (a pager) returns.
    QMetaObject::invokeMethod(loop_, &QEventLoop::quit, Qt::QueuedConnection);
}

void SocketThread::interrupt(const QString& reason) {
    stops_->interrupt(reason);
}

bool SocketThread::waitForEnd(int ms) {
    if (!thread_.joinable())
        return true;
    if (ended_.wait_for(std::chrono::milliseconds(ms)) != std::future_status::ready)
        return false;
    // What is left of the thread is its own teardown (thread-local data): short.
    thread_.join();
    return true;
}

} // namespace kz
