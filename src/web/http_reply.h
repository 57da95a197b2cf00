#pragma once

#include <QByteArray>
#include <QHttpServerResponder>
#include <QPointer>
#include <QString>
#include <QTcpSocket>

#include <utility>
#include <vector>

class QJsonObject;

// The answer to one request of the dashboard, whole or in pieces, now or once the records have
// answered: it may outlive the connection (a browser that went away), and then writes nothing.
// Every answer carries the headers that keep a browser from guessing its type, keeping it,
// framing it into another site's page or sending the address on.
namespace kz::web {

using Status = QHttpServerResponder::StatusCode;
using Headers = std::vector<std::pair<QByteArray, QByteArray>>;

class Reply {
public:
    // `closeAfter`: the client asked for the connection to close after this answer.
    Reply(QHttpServerResponder&& responder, QTcpSocket* socket, bool closeAfter = false);

    // Whether the connection is still there to answer on.
    bool connected() const;

    void send(Status status, const QByteArray& contentType, const QByteArray& body,
              const Headers& headers = {});
    void sendJson(Status status, const QJsonObject& object);
    // A refusal with its reason: JSON ({"error": reason}) for the page's questions, plain text
    // for an address typed into a browser.
    void sendError(Status status, const QString& reason, bool json);

    // An answer of unknown length: the head, then each piece as it comes (chunked transfer
    // coding), then the end. An answer cut off without its end is seen as incomplete by the
    // browser, never as a shorter whole.
    void begin(Status status, const QByteArray& contentType, const Headers& headers = {});
    void piece(const QByteArray& bytes);
    void end();
    // Closes the connection at once: an answer begun cannot be finished.
    void abort();

    // Bytes written to the connection that the system has not taken yet.
    qint64 waiting() const;
    QTcpSocket* socket() const { return socket_; }

private:
    void head(Status status, const QByteArray& contentType, const Headers& headers);
    void done();

    QHttpServerResponder responder_;
    QPointer<QTcpSocket> socket_;
    bool closeAfter_;
};

} // namespace kz::web
