#include "connection_guard.h"

#include <QTcpSocket>

namespace kz::web {

namespace {

// How long a refused client has to read its answer before the connection closes.
constexpr int kRefusalGraceMs = 2000;

} // namespace

ConnectionGuard::ConnectionGuard(QTcpSocket* socket, const ConnectionLimits& limits)
    : QObject(socket), socket_(socket), limits_(limits) {
    // Qt reads no more from the system than this while nobody takes it: a request larger than
    // the limit is refused before it is in memory much beyond it.
    socket_->setReadBufferSize(2 * limits_.requestBytes);
    requestTimer_.setSingleShot(true);
    requestTimer_.setInterval(limits_.requestMs);
    idleTimer_.setSingleShot(true);
    idleTimer_.setInterval(limits_.idleMs);
    connect(socket_, &QTcpSocket::readyRead, this, &ConnectionGuard::bytesArrived);
    connect(&requestTimer_, &QTimer::timeout, this, [this] {
        refuse("408 Request Timeout",
               QStringLiteral("The request did not arrive whole within %1 s.")
                   .arg(limits_.requestMs / 1000.0));
    });
    connect(&idleTimer_, &QTimer::timeout, socket_, &QTcpSocket::disconnectFromHost);
    idleTimer_.start();
}

ConnectionGuard* ConnectionGuard::of(QTcpSocket* socket) {
    return socket->findChild<ConnectionGuard*>(QString(), Qt::FindDirectChildrenOnly);
}

void ConnectionGuard::bytesArrived() {
    // The server reads everything that arrived each time, so what is there now is new.
    unanswered_ += socket_->bytesAvailable();
    idleTimer_.stop();
    if (!answering_ && !requestTimer_.isActive())
        requestTimer_.start();
    if (unanswered_ > limits_.requestBytes)
        refuse("413 Payload Too Large",
               QStringLiteral("A request to the dashboard holds at most %1 KiB.")
                   .arg(limits_.requestBytes / 1024));
}

void ConnectionGuard::requestArrived() {
    requestTimer_.stop();
    unanswered_ = 0;
    answering_ = true;
}

void ConnectionGuard::answered() {
    answering_ = false;
    if (unanswered_ > 0)
        requestTimer_.start();
    else
        idleTimer_.start();
}

void ConnectionGuard::refuse(const QByteArray& statusLine, const QString& text) {
    requestTimer_.stop();
    idleTimer_.stop();
    // The server reads no more of this connection; what it had read of the request goes.
    disconnect(socket_, &QTcpSocket::readyRead, nullptr, nullptr);
    if (socket_->isTransactionStarted())
        socket_->commitTransaction();
    socket_->skip(socket_->bytesAvailable());
    connect(socket_, &QTcpSocket::readyRead, this,
            [this] { socket_->skip(socket_->bytesAvailable()); });
    const QByteArray body = text.toUtf8() + '\n';
    socket_->write("HTTP/1.1 " + statusLine +
                   "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    QTimer::singleShot(kRefusalGraceMs, socket_, &QTcpSocket::disconnectFromHost);
}

} // namespace kz::web
