/*
 * Keeps one SocketView per coordinated socket and moves it through its phases as the coordinator
 * reports progress, questions, outcomes and the end, telling each change by changed(). Operator
 * actions (offer, retry, answer, rearm) act only from the phase that allows them, so a late or
 * repeated action does nothing. Coordinator reports for a socket outside the expected phase are
 * ignored, and unitsFinished() leaves every socket Stopped.
 */
#include "station_sockets.h"

namespace kz {

StationSockets::StationSockets(std::vector<SocketSetup> setups, QObject* parent)
    : QObject(parent), sockets_(std::move(setups)) {
    // One view per coordinated socket, in the same order: an index names the same socket in both.
    views_.resize(static_cast<std::size_t>(sockets_.count()));
    for (int i = 0; i < count(); ++i)
        at(i).port = sockets_.port(i);
    connect(&sockets_, &SocketCoordinator::progressed, this,
            [this](int index, const QString& state, int gauge, int maximum) {
                SocketView& view = at(index);
                // Only a running socket shows progress; a report that comes after its outcome, or
                // while it waits for an answer, changes nothing.
                if (view.phase != SocketView::Phase::Programming)
                    return;
                view.state = state;
                view.gauge = gauge;
                view.gaugeMaximum = maximum;
                emit changed(index);
            });
    connect(&sockets_, &SocketCoordinator::programmed, this, &StationSockets::onProgrammed);
    connect(&sockets_, &SocketCoordinator::questionAsked, this,
            [this](int index, const QString& question) {
                SocketView& view = at(index);
                if (view.phase != SocketView::Phase::Programming)
                    return;
                view.phase = SocketView::Phase::NeedsAnswer;
                view.question = question;
                emit changed(index);
            });
    connect(&sockets_, &SocketCoordinator::nextPager, this, [this](int index) {
        SocketView& view = at(index);
        if (view.phase != SocketView::Phase::WaitingForPager)
            return;
        view.phase = SocketView::Phase::WaitingForLabel;
        emit changed(index);
    });
    connect(&sockets_, &SocketCoordinator::unitsFinished, this, [this] {
        for (int i = 0; i < count(); ++i) {
            if (at(i).phase == SocketView::Phase::Stopped)
                continue;
            at(i).phase = SocketView::Phase::Stopped;
            emit changed(i);
        }
        emit unitsFinished();
    });
}

int StationSockets::offer(const QString& serial) {
    for (int i = 0; i < count(); ++i)
        if (at(i).phase == SocketView::Phase::WaitingForLabel && start(i, serial))
            return i;
    return -1;
}

bool StationSockets::start(int socket, const QString& serial) {
    // The view changes only once the coordinator has accepted the pager, so a refusal leaves the
    // socket in its phase.
    if (!sockets_.program(socket, serial))
        return false;
    SocketView& view = at(socket);
    view.phase = SocketView::Phase::Programming;
    view.serial = serial;
    view.state.clear();
    view.question.clear();
    view.gauge = 0;
    view.gaugeMaximum = 0;
    view.result.clear();
    view.reason.clear();
    emit changed(socket);
    return true;
}

bool StationSockets::retry(int socket) {
    const SocketView& view = at(socket);
    return view.phase == SocketView::Phase::Failed && !view.serial.isEmpty() &&
           start(socket, view.serial);
}

void StationSockets::answer(int socket, bool programAgain) {
    SocketView& view = at(socket);
    if (view.phase != SocketView::Phase::NeedsAnswer)
        return;
    // The view shows Programming before the coordinator resumes, so progress reported after the
    // answer is not dropped.
    view.phase = SocketView::Phase::Programming;
    view.question.clear();
    view.state.clear();
    sockets_.answer(socket, programAgain);
    emit changed(socket);
}

void StationSockets::rearm(int socket) {
    SocketView& view = at(socket);
    // Once the station is ending, no socket waits for a label again.
    if (view.phase != SocketView::Phase::Failed || sockets_.ending())
        return;
    view.phase = SocketView::Phase::WaitingForLabel;
    emit changed(socket);
}

void StationSockets::onProgrammed(const SocketOutcome& outcome) {
    SocketView& view = at(outcome.socket);
    view.question.clear();
    view.result = outcome.result;
    view.reason = outcome.reason;
    // An ending station stops the socket whatever the outcome: it takes no further pager.
    if (sockets_.ending()) {
        view.phase = SocketView::Phase::Stopped;
    } else if (outcome.succeeded()) {
        view.phase = SocketView::Phase::WaitingForPager;
        // The coordinator is told the socket waits for the pager swap; its nextPager report later
        // moves the view on to WaitingForLabel.
        sockets_.awaitNextPager(outcome.socket);
    } else if (outcome.refusedBeforeWriting()) {
        view.phase = SocketView::Phase::WaitingForLabel; // the same, still blank pager
    } else {
        view.phase = SocketView::Phase::Failed;
    }
    emit changed(outcome.socket);
    // changed() comes before unitEnded(), so a listener of unitEnded() already sees the new phase.
    emit unitEnded(outcome);
}

} // namespace kz
