#include "station.h"

namespace kz {

Station::Station(std::vector<SocketSetup> sockets, SerialSource source, int units, QObject* parent)
    : QObject(parent), sockets_(std::move(sockets)), source_(std::move(source)), units_(units) {
    connect(&sockets_, &SocketCoordinator::progressed, this, &Station::progressed);
    connect(&sockets_, &SocketCoordinator::programmed, this, &Station::onProgrammed);
    connect(&sockets_, &SocketCoordinator::nextPager, this, [this](int socket) {
        dispatch(socket);
        finishWhenDone();
    });
    connect(&sockets_, &SocketCoordinator::unitsFinished, this, &Station::finish);
}

void Station::start() {
    running_ = true;
    for (int i = 0; i < socketCount(); ++i)
        dispatch(i);
    finishWhenDone();
}

void Station::finishUnitsInProgress() {
    if (running_)
        sockets_.finishUnits();
}

void Station::interrupt(const QString& reason) {
    if (running_)
        sockets_.interrupt(reason);
}

void Station::dispatch(int index) {
    if (sockets_.phase(index) != Phase::Idle)
        return;
    // Pagers being programmed now may still all succeed: no more are started than needed. An
    // idle socket's pager is needed again should another socket's pager fail.
    if (programmed_ + sockets_.programming() >= units_)
        return;
    const std::optional<QString> serial = source_.take(index);
    if (!serial) {
        sockets_.stop(index);
        return;
    }
    if (sockets_.program(index, *serial))
        emit unitStarted(index, *serial);
    else
        source_.giveBack(index, *serial); // the station is ending
}

void Station::onProgrammed(const SocketOutcome& outcome) {
    const int index = outcome.socket;
    if (outcome.succeeded()) {
        ++programmed_;
    } else if (!outcome.refusedBeforeWriting()) {
        // Not programmed: the number is the next one to be taken. A number another attempt
        // holds is used up all the same.
        source_.giveBack(index, outcome.serial);
    }
    emit unitEnded(outcome);
    if (!outcome.recordsFailure.isEmpty() && recordsFailure_.isEmpty()) {
        // Without records no unit may start: the units in progress end, recorded as far as the
        // records let them, and the station with them.
        recordsFailure_ = outcome.recordsFailure;
        sockets_.finishUnits();
    }
    if (sockets_.ending())
        return; // unitsFinished() ends the station
    if (outcome.succeeded()) {
        if (programmed_ < units_ && source_.mayServeAgain(index)) {
            sockets_.awaitNextPager(index);
            emit awaitingPager(index);
        } else {
            sockets_.stop(index);
        }
    } else if (outcome.refusedBeforeWriting()) {
        dispatch(index); // the same pager, the next number (none left: it stops)
    } else {
        // The pager in this socket needs the operator; the other sockets go on, and the number
        // goes to one of them.
        sockets_.stop(index);
    }
    for (int i = 0; i < socketCount(); ++i)
        dispatch(i);
    finishWhenDone();
}

void Station::finishWhenDone() {
    if (!running_ || sockets_.ending())
        return;
    if (sockets_.programming() > 0)
        return;
    // Nothing in progress: a socket waiting for its next pager keeps the station going only
    // while a pager is still wanted and a number can still come its way.
    const bool wanted = programmed_ < units_ && source_.count() != 0;
    for (int i = 0; i < socketCount(); ++i)
        if (wanted && sockets_.phase(i) == Phase::WaitingForPager)
            return;
    sockets_.finishUnits(); // stops every socket; unitsFinished() follows at once
}

void Station::finish() {
    if (!running_)
        return;
    running_ = false;
    emit finished();
}

} // namespace kz
