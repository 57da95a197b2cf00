#include "station_sockets.h"

#include <QMetaObject>

namespace kz {

StationSockets::StationSockets(std::vector<SocketSetup> setups, QObject* parent) : QObject(parent) {
    qRegisterMetaType<kz::SocketOutcome>();
    for (std::size_t i = 0; i < setups.size(); ++i) {
        Socket socket;
        socket.view.port = setups[i].port;
        socket.thread = std::make_unique<SocketThread>(static_cast<int>(i), std::move(setups[i]));
        connect(socket.worker(), &SocketWorker::progressed, this,
                [this](int index, const QString& state, int gauge, int maximum) {
                    SocketView& view = at(index).view;
                    if (view.phase != SocketView::Phase::Programming)
                        return;
                    view.state = state;
                    view.gauge = gauge;
                    view.gaugeMaximum = maximum;
                    emit changed(index);
                });
        connect(socket.worker(), &SocketWorker::programmed, this, &StationSockets::onProgrammed);
        connect(socket.worker(), &SocketWorker::nextPager, this, [this](int index) {
            SocketView& view = at(index).view;
            if (view.phase != SocketView::Phase::WaitingForPager)
                return;
            view.phase = SocketView::Phase::WaitingForLabel;
            emit changed(index);
        });
        sockets_.push_back(std::move(socket));
    }
}

StationSockets::~StationSockets() {
    // All are asked at once; each then ends the pager it is programming.
    for (Socket& socket : sockets_)
        socket.thread->requestStop();
}

int StationSockets::offer(const QString& serial) {
    for (int i = 0; i < count(); ++i) {
        SocketView& view = at(i).view;
        if (view.phase != SocketView::Phase::WaitingForLabel)
            continue;
        view.phase = SocketView::Phase::Programming;
        view.serial = serial;
        view.state.clear();
        view.gauge = 0;
        view.result.clear();
        view.reason.clear();
        QMetaObject::invokeMethod(at(i).worker(), "program", Qt::QueuedConnection,
                                  Q_ARG(QString, serial));
        emit changed(i);
        return i;
    }
    return -1;
}

void StationSockets::rearm(int socket) {
    SocketView& view = at(socket).view;
    if (view.phase != SocketView::Phase::Failed)
        return;
    view.phase = SocketView::Phase::WaitingForLabel;
    emit changed(socket);
}

void StationSockets::onProgrammed(const SocketOutcome& outcome) {
    Socket& socket = at(outcome.socket);
    socket.view.result = outcome.result;
    socket.view.reason = outcome.reason;
    if (outcome.succeeded()) {
        socket.view.phase = SocketView::Phase::WaitingForPager;
        QMetaObject::invokeMethod(socket.worker(), "awaitNextPager", Qt::QueuedConnection);
    } else {
        socket.view.phase = SocketView::Phase::Failed;
    }
    emit changed(outcome.socket);
    emit unitEnded(outcome);
}

} // namespace kz
