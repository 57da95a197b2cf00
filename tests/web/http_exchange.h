#pragma once

// HTTP from a test to a dashboard: whole answers through Qt's network access (which reads a
// chunked answer), and raw bytes over a socket for what a browser would never send.
#include "wait_for.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <functional>
#include <map>
#include <utility>
#include <vector>

struct HttpAnswer {
    int status = 0; // 0: no answer
    QByteArray body;
    std::map<QByteArray, QByteArray> headers; // names in lower case
    bool complete = false;                    // false: the connection ended before the answer did

    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    QByteArray header(const QByteArray& name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? QByteArray() : found->second;
    }
};

// GET `url` with `headers`; redirections are not followed, and no cookie is kept.
inline HttpAnswer httpGet(const QString& url,
                          const std::vector<std::pair<QByteArray, QByteArray>>& headers = {},
                          int ms = 20000) {
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = manager.get(request);
    HttpAnswer answer;
    if (!waitFor([&] { return reply->isFinished(); }, ms)) {
        reply->abort();
        delete reply;
        return answer;
    }
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    // An answer with an error status is whole; one the connection cut off is not.
    const QNetworkReply::NetworkError error = reply->error();
    answer.complete =
        error == QNetworkReply::NoError ||
        (error >= QNetworkReply::ContentAccessDenied &&
         error <= QNetworkReply::UnknownContentError) ||
        (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    for (const auto& [name, value] : reply->rawHeaderPairs())
        answer.headers[name.toLower()] = value;
    delete reply;
    return answer;
}

// Sends `bytes` to the server on `port` and reads what it answers until it closes the
// connection or `ms` have passed.
inline QByteArray rawExchange(quint16 port, const QByteArray& bytes, int ms = 20000) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, ms))
        return {};
    socket.write(bytes);
    QByteArray received;
    waitFor(
        [&] {
            received += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        ms);
    return received + socket.readAll();
}
