/*
 * Writes one HTTP answer through a QHttpServerResponder, either whole with its Content-Length or
 * as chunks whose framing is written here by hand. head() writes the status and the fixed
 * protective headers before any headers the caller adds. done() then either closes the connection
 * or tells the socket's ConnectionGuard that this request is answered. Each writer first checks
 * that the socket is still connected, so a reply that outlives its browser writes nothing.
 */
#include "http_reply.h"

#include "connection_guard.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kz::web {

namespace {

// The page runs its own script and style only, and asks only its own server: a text of the
// records that got into the page as markup could run nothing.
const QByteArray kContentSecurity =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
    "form-action 'self'; base-uri 'none'; frame-ancestors 'none'";

} // namespace

Reply::Reply(QHttpServerResponder&& responder, QTcpSocket* socket, bool closeAfter)
    : responder_(std::move(responder)), socket_(socket), closeAfter_(closeAfter) {}

bool Reply::connected() const {
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void Reply::head(Status status, const QByteArray& contentType, const Headers& headers) {
    responder_.writeStatusLine(status);
    responder_.writeHeader("Content-Type", contentType);
    responder_.writeHeader("X-Content-Type-Options", "nosniff");
    responder_.writeHeader("Cache-Control", "no-store");
    responder_.writeHeader("Referrer-Policy", "no-referrer");
    responder_.writeHeader("X-Frame-Options", "DENY");
    responder_.writeHeader("Content-Security-Policy", kContentSecurity);
    for (const auto& [name, value] : headers)
        responder_.writeHeader(name, value);
}

void Reply::done() {
    // A connection the client asked to close is closed. A kept connection tells its guard, when
    // one is found for the socket, that this request is answered.
    if (closeAfter_)
        socket_->disconnectFromHost(); // once what was written has gone out
    else if (ConnectionGuard* guard = ConnectionGuard::of(socket_))
        guard->answered();
}

void Reply::send(Status status, const QByteArray& contentType, const QByteArray& body,
                 const Headers& headers) {
    if (!connected())
        return;
    head(status, contentType, headers);
    // The length is counted in bytes after encoding, so a UTF-8 reason with accents still gets the
    // right Content-Length.
    responder_.writeHeader("Content-Length", QByteArray::number(body.size()));
    responder_.writeBody(body);
    done();
}

void Reply::sendJson(Status status, const QJsonObject& object) {
    send(status, "application/json", QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void Reply::sendError(Status status, const QString& reason, bool json) {
    if (json)
        sendJson(status, QJsonObject{{QStringLiteral("error"), reason}});
    else
        send(status, "text/plain; charset=utf-8", reason.toUtf8() + '\n');
}

void Reply::begin(Status status, const QByteArray& contentType, const Headers& headers) {
    if (!connected())
        return;
    head(status, contentType, headers);
    responder_.writeHeader("Transfer-Encoding", "chunked");
    responder_.writeBody(QByteArray());
}

void Reply::piece(const QByteArray& bytes) {
    if (!connected() || bytes.isEmpty())
        return; // an empty piece would end the answer
    // Each chunk is its length in hex, CRLF, the bytes, then CRLF: 300 bytes go out as "12c\r\n",
    // the bytes, then "\r\n".
    responder_.writeBody(QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n");
}

void Reply::end() {
    if (!connected())
        return;
    // The zero-length chunk and its empty trailer end the chunked body.
    responder_.writeBody("0\r\n\r\n");
    done();
}

void Reply::abort() {
    if (socket_)
        socket_->abort();
}

// Nothing is counted as waiting once the socket is gone.
qint64 Reply::waiting() const {
    return socket_ ? socket_->bytesToWrite() : 0;
}

} // namespace kz::web
