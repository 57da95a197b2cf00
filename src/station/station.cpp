#include "station.h"

#include <QMetaObject>

namespace kz {

Station::Station(std::vector<SocketSetup> sockets, SerialSource source, int units, QObject* parent)
    : QObject(parent), source_(std::move(source)), units_(units) {
    qRegisterMetaType<kz::SocketOutcome>();
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        Socket socket;
        socket.thread = std::make_unique<SocketThread>(static_cast<int>(i), std::move(sockets[i]));
        connect(socket.worker(), &SocketWorker::progressed, this, &Station::progressed);
        connect(socket.worker(), &SocketWorker::programmed, this, &Station::onProgrammed);
        connect(socket.worker(), &SocketWorker::nextPager, this, &Station::onNextPager);
        sockets_.push_back(std::move(socket));
    }
}

Station::~Station() {
    // All are asked at once; each then ends the pager it is programming.
    for (Socket& socket : sockets_)
        socket.thread->requestStop();
}

void Station::start() {
    running_ = true;
    for (int i = 0; i < socketCount(); ++i)
        dispatch(i);
    finishWhenDone();
}

void Station::dispatch(int index) {
    Socket& socket = sockets_[static_cast<std::size_t>(index)];
    // Pagers being programmed now may still all succeed: no more are started than needed.
    const auto inFlight = std::count_if(sockets_.begin(), sockets_.end(), [](const Socket& s) {
        return s.state == SocketState::Programming;
    });
    if (recordsLost_) {
        socket.state = SocketState::Stopped;
        return;
    }
    if (programmed_ + inFlight >= units_) {
        // Its pager is not needed now; it is, should another socket's pager fail.
        socket.state = SocketState::Idle;
        return;
    }
    const std::optional<QString> serial = source_.take(index);
    if (!serial) {
        socket.state = SocketState::Stopped;
        return;
    }
    socket.state = SocketState::Programming;
    QMetaObject::invokeMethod(socket.worker(), "program", Qt::QueuedConnection,
                              Q_ARG(QString, *serial));
}

void Station::onProgrammed(const SocketOutcome& outcome) {
    Socket& socket = sockets_[static_cast<std::size_t>(outcome.socket)];
    if (outcome.succeeded()) {
        ++programmed_;
    } else if (outcome.result != QStringLiteral("duplicate-refused")) {
        // Not programmed: the number is the next one to be taken. A number programmed before
        // (by another station) is used up all the same.
        source_.giveBack(outcome.socket, outcome.serial);
    }
    emit unitEnded(outcome);
    if (!outcome.recordsFailure.isEmpty() && !recordsLost_) {
        // Without records no unit may start: the sockets still programming finish and are
        // recorded as far as the records let them; the others stop now.
        recordsLost_ = true;
        recordsFailure_ = outcome.recordsFailure;
        for (int i = 0; i < socketCount(); ++i) {
            const SocketState state = sockets_[static_cast<std::size_t>(i)].state;
            if (state == SocketState::WaitingForPager)
                stopSocket(i);
            else if (state == SocketState::Idle)
                sockets_[static_cast<std::size_t>(i)].state = SocketState::Stopped;
        }
    }
    if (!outcome.succeeded()) {
        // The pager in this socket needs the operator; the other sockets go on, and the number
        // goes to one of them.
        socket.state = SocketState::Stopped;
        for (int i = 0; i < socketCount(); ++i)
            if (sockets_[static_cast<std::size_t>(i)].state == SocketState::Idle)
                dispatch(i);
    } else if (programmed_ < units_ && source_.mayServeAgain(outcome.socket)) {
        socket.state = SocketState::WaitingForPager;
        QMetaObject::invokeMethod(socket.worker(), "awaitNextPager", Qt::QueuedConnection);
    } else {
        socket.state = SocketState::Stopped;
    }
    if (programmed_ >= units_)
        for (int i = 0; i < socketCount(); ++i)
            if (sockets_[static_cast<std::size_t>(i)].state == SocketState::WaitingForPager)
                stopSocket(i);
    finishWhenDone();
}

void Station::onNextPager(int index) {
    Socket& socket = sockets_[static_cast<std::size_t>(index)];
    if (socket.state != SocketState::WaitingForPager)
        return;
    socket.state = SocketState::Idle;
    dispatch(index);
    finishWhenDone();
}

void Station::stopSocket(int index) {
    Socket& socket = sockets_[static_cast<std::size_t>(index)];
    socket.worker()->stopWaiting();
    socket.state = SocketState::Stopped;
}

void Station::finishWhenDone() {
    if (!running_)
        return;
    // A socket still waiting for its next pager keeps the station going only while it can
    // still be given one.
    const bool numbersLeft = source_.count() != 0;
    for (int i = 0; i < socketCount(); ++i) {
        const SocketState state = sockets_[static_cast<std::size_t>(i)].state;
        if (state == SocketState::Programming)
            return;
        if (state == SocketState::WaitingForPager && numbersLeft)
            return;
    }
    for (int i = 0; i < socketCount(); ++i)
        if (sockets_[static_cast<std::size_t>(i)].state == SocketState::WaitingForPager)
            stopSocket(i);
    running_ = false;
    emit finished();
}

} // namespace kz
