/*
 * Turns each accepted descriptor into a socket of this server, gives it a ConnectionGuard with the
 * limits, then queues it.
 */
#include "guarded_tcp_server.h"

#include "connection_guard.h"

#include <QTcpSocket>

namespace kz::web {

void GuardedTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    new ConnectionGuard(socket, limits_);
    addPendingConnection(socket);
}

} // namespace kz::web
