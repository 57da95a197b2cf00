/*
 * Runs one SocketThread per setup and tracks each socket's Phase on the coordinator's own thread,
 * re-emitting the workers' signals. program() and awaitNextPager() set the phase first, then queue
 * the call into the worker's thread; onProgrammed() and onNextPager() set it back to Idle. Once
 * finishUnits() or interrupt() sets ending_, each socket is stopped as soon as it is not
 * Programming. unitsFinished() is emitted once, when no socket is left Programming.
 */
#include "socket_coordinator.h"

#include <QDeadlineTimer>
#include <QMetaObject>

#include <algorithm>

namespace kz {

SocketCoordinator::SocketCoordinator(std::vector<SocketSetup> setups, QObject* parent)
    : QObject(parent) {
    // Registered so the queued cross-thread programmed() connection can copy a SocketOutcome
    // between threads.
    qRegisterMetaType<kz::SocketOutcome>();
    for (std::size_t i = 0; i < setups.size(); ++i) {
        Socket socket;
        // The SocketThread constructor blocks until its thread has made the worker, so worker() is
        // valid for the connects below.
        socket.thread = std::make_unique<SocketThread>(static_cast<int>(i), std::move(setups[i]));
        SocketWorker* worker = socket.thread->worker();
        connect(worker, &SocketWorker::progressed, this, &SocketCoordinator::progressed);
        connect(worker, &SocketWorker::programmed, this, &SocketCoordinator::onProgrammed);
        connect(worker, &SocketWorker::nextPager, this, &SocketCoordinator::onNextPager);
        connect(worker, &SocketWorker::questionAsked, this, &SocketCoordinator::questionAsked);
        sockets_.push_back(std::move(socket));
    }
}

SocketCoordinator::~SocketCoordinator() {
    // All are asked at once; each then ends the pager it is programming (SocketThread bounds the
    // wait).
    for (Socket& socket : sockets_)
        socket.thread->requestStop();
}

int SocketCoordinator::programming() const {
    return static_cast<int>(std::count_if(sockets_.begin(), sockets_.end(), [](const Socket& s) {
        return s.phase == Phase::Programming;
    }));
}

bool SocketCoordinator::program(int index, const QString& serial) {
    Socket& socket = at(index);
    if (ending_ || socket.phase != Phase::Idle)
        return false;
    // Set before the queued call, so a second program() arriving before the worker starts is
    // refused.
    socket.phase = Phase::Programming;
    QMetaObject::invokeMethod(socket.thread->worker(), "program", Qt::QueuedConnection,
                              Q_ARG(QString, serial));
    return true;
}

void SocketCoordinator::awaitNextPager(int index) {
    Socket& socket = at(index);
    if (socket.phase != Phase::Idle)
        return;
    if (ending_) {
        // An Idle socket goes straight to Stopped, so no new wait starts after ending.
        stop(index);
        return;
    }
    socket.phase = Phase::WaitingForPager;
    QMetaObject::invokeMethod(socket.thread->worker(), "awaitNextPager", Qt::QueuedConnection);
}

void SocketCoordinator::stop(int index) {
    Socket& socket = at(index);
    if (socket.phase == Phase::Programming)
        return; // it stops once its pager is done, if asked to then
    socket.thread->stopWaiting();
    socket.phase = Phase::Stopped;
}

void SocketCoordinator::stopIdleSockets() {
    for (int i = 0; i < count(); ++i)
        stop(i);
}

void SocketCoordinator::answer(int index, bool programAgain) {
    if (at(index).phase == Phase::Programming)
        at(index).thread->answer(programAgain);
}

void SocketCoordinator::finishUnits() {
    ending_ = true;
    // A pager whose run waits for the operator's answer ends now, unprogrammed.
    for (Socket& socket : sockets_)
        socket.thread->stopWaiting();
    // Sockets still Programming are skipped by stop(); onProgrammed() stops them once their pager
    // is done.
    stopIdleSockets();
    reportWhenFinished();
}

void SocketCoordinator::interrupt(const QString& reason) {
    ending_ = true;
    for (Socket& socket : sockets_)
        socket.thread->interrupt(reason);
    stopIdleSockets();
    reportWhenFinished();
}

QStringList SocketCoordinator::endThreads(int ms) {
    for (Socket& socket : sockets_)
        socket.thread->requestStop();
    // One deadline for all threads: with ms = 1000, if the first thread takes 700 ms, the next
    // waits at most 300, then 0.
    const QDeadlineTimer deadline(ms);
    QStringList running;
    for (Socket& socket : sockets_)
        if (!socket.thread->waitForEnd(
                static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0))))
            running << socket.thread->port();
    return running;
}

void SocketCoordinator::onProgrammed(const SocketOutcome& outcome) {
    Socket& socket = at(outcome.socket);
    // Set to Idle first, so stop() below can move the socket on to Stopped.
    socket.phase = Phase::Idle;
    if (ending_)
        stop(outcome.socket);
    emit programmed(outcome);
    reportWhenFinished();
}

void SocketCoordinator::onNextPager(int index) {
    Socket& socket = at(index);
    if (socket.phase != Phase::WaitingForPager)
        return; // stopped meanwhile
    socket.phase = Phase::Idle;
    emit nextPager(index);
}

void SocketCoordinator::reportWhenFinished() {
    // finishedReported_ keeps unitsFinished() to a single emission, though this runs after every
    // programmed pager.
    if (!ending_ || finishedReported_ || programming() > 0)
        return;
    finishedReported_ = true;
    emit unitsFinished();
}

} // namespace kz
