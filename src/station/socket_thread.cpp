#include "socket_thread.h"

namespace kz {

SocketThread::SocketThread(int index, SocketSetup setup)
    : thread_(std::make_unique<QThread>()), worker_(new SocketWorker(index, std::move(setup))) {
    worker_->moveToThread(thread_.get());
    QObject::connect(thread_.get(), &QThread::finished, worker_, &QObject::deleteLater);
    thread_->start();
}

SocketThread::~SocketThread() {
    requestStop();
    thread_->wait();
}

void SocketThread::requestStop() {
    if (stopRequested_)
        return;
    stopRequested_ = true;
    worker_->stopWaiting();
    thread_->quit();
}

} // namespace kz
