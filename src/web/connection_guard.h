#pragma once

#include "connection_limits.h"

#include <QObject>
#include <QTimer>

class QTcpSocket;

// Watches one connection of the dashboard before the HTTP server reads it: the server keeps a
// request whole in memory until its last byte, so a request larger than the limit is answered
// "413 Payload Too Large" and the connection closed while it is still coming in; one that does
// not arrive whole in time is answered "408 Request Timeout"; a connection idle between requests
// for too long is closed.
namespace kz::web {

class ConnectionGuard final : public QObject {
    Q_OBJECT
public:
    // Becomes a child of `socket`, and must be made before anything else reads it: its reading
    // is seen first.
    ConnectionGuard(QTcpSocket* socket, const ConnectionLimits& limits);

    // The guard of a socket the dashboard's server accepted; null for another socket.
    static ConnectionGuard* of(QTcpSocket* socket);

    // A whole request arrived; its answer is on its way.
    void requestArrived();
    // The answer is written whole: the connection waits for the next request.
    void answered();

private:
    void bytesArrived();
    // Answers `statusLine` with `text` and closes the connection once the client has had time to
    // read it; what it still sends meanwhile is read and thrown away.
    void refuse(const QByteArray& statusLine, const QString& text);

    QTcpSocket* socket_;
    ConnectionLimits limits_;
    qint64 unanswered_ = 0; // bytes of requests not yet answered
    bool answering_ = false;
    QTimer requestTimer_;
    QTimer idleTimer_;
};

} // namespace kz::web
