#include "station_sockets.h"

namespace kz {

StationSockets::StationSockets(std::vector<SocketSetup> setups, QObject* parent)
    : QObject(parent), sockets_(std::move(setups)) {
    views_.resize(static_cast<std::size_t>(sockets_.count()));
    for (int i = 0; i < count(); ++i)
        at(i).port = sockets_.port(i);
    connect(&sockets_, &SocketCoordinator::progressed, this,
            [this](int index, const QString& state, int gauge, int maximum) {
                SocketView& view = at(index);
                if (view.phase != SocketView::Phase::Programming)
                    return;
                view.state = state;
                view.gauge = gauge;
                view.gaugeMaximum = maximum;
                emit changed(index);
            });
    connect(&sockets_, &SocketCoordinator::programmed, this, &StationSockets::onProgrammed);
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
    for (int i = 0; i < count(); ++i) {
        SocketView& view = at(i);
        if (view.phase != SocketView::Phase::WaitingForLabel || !sockets_.program(i, serial))
            continue;
        view.phase = SocketView::Phase::Programming;
        view.serial = serial;
        view.state.clear();
        view.gauge = 0;
        view.result.clear();
        view.reason.clear();
        emit changed(i);
        return i;
    }
    return -1;
}

void StationSockets::rearm(int socket) {
    SocketView& view = at(socket);
    if (view.phase != SocketView::Phase::Failed || sockets_.ending())
        return;
    view.phase = SocketView::Phase::WaitingForLabel;
    emit changed(socket);
}

void StationSockets::onProgrammed(const SocketOutcome& outcome) {
    SocketView& view = at(outcome.socket);
    view.result = outcome.result;
    view.reason = outcome.reason;
    if (sockets_.ending()) {
        view.phase = SocketView::Phase::Stopped;
    } else if (outcome.succeeded()) {
        view.phase = SocketView::Phase::WaitingForPager;
        sockets_.awaitNextPager(outcome.socket);
    } else if (outcome.refusedBeforeWriting()) {
        view.phase = SocketView::Phase::WaitingForLabel; // the same, still blank pager
    } else {
        view.phase = SocketView::Phase::Failed;
    }
    emit changed(outcome.socket);
    emit unitEnded(outcome);
}

} // namespace kz
