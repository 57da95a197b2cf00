#include "socket_thread.h"

#include <QDeadlineTimer>
#include <QtGlobal>

namespace kz {

SocketThread::SocketThread(int index, SocketSetup setup)
    : thread_(std::make_unique<QThread>()), port_(setup.port) {
    worker_ = new SocketWorker(index, std::move(setup));
    stops_ = worker_->stops();
    worker_->moveToThread(thread_.get());
    QObject::connect(thread_.get(), &QThread::finished, worker_, &QObject::deleteLater);
    thread_->start();
}

SocketThread::~SocketThread() {
    requestStop();
    if (waitForEnd(kEndBoundMs))
        return;
    interrupt(QStringLiteral("the station was closed"));
    requestStop();
    if (waitForEnd(kEndBoundMs))
        return;
    // A thread that is still running cannot be destroyed: it is left to end on its own, and
    // its QThread goes with it then.
    qWarning("kz904: the socket at %s did not end within %d s; left to end on its own",
             qPrintable(port_), 2 * kEndBoundMs / 1000);
    QThread* running = thread_.release();
    QObject::connect(running, &QThread::finished, running, &QObject::deleteLater);
}

void SocketThread::stopWaiting() {
    stops_->noMorePagers = true;
}

void SocketThread::requestStop() {
    if (stopRequested_)
        return;
    stopRequested_ = true;
    stopWaiting();
    thread_->quit();
}

void SocketThread::interrupt(const QString& reason) {
    stops_->interrupt(reason);
}

bool SocketThread::waitForEnd(int ms) {
    return thread_->wait(QDeadlineTimer(ms));
}

} // namespace kz
