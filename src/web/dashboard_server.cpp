/*
 * Answers the dashboard's HTTP requests. start listens through a GuardedTcpServer built with the
 * connection limits. handleRequest tells the socket's guard a request arrived and wraps the
 * responder in a shared Reply. It refuses any method but GET and lets admitted decide access, then
 * routes by path. A route goes to the line views, to a unit history computed on reader_, to a
 * CsvDownload, or to a page file. admitted has two modes: with a token it checks the address's
 * query or the cookie; without one it checks that the Host names this computer. downloads_ counts
 * running downloads against settings_.downloadsAtOnce; each download lowers it when it ends.
 */
#include "dashboard_server.h"

#include "connection_guard.h"
#include "csv_download.h"
#include "guarded_tcp_server.h"
#include "http_reply.h"
#include "query_values.h"
#include "serial_label.h"
#include "unit_history.h"

#include <QHttpServerRequest>
#include <QTcpSocket>

namespace kz::web {

namespace {

// The name in a Host header ("localhost:8904", "[::1]:8904"), without its port.
QString hostName(const QByteArray& host) {
    // "localhost:8904" gives "localhost", the part before the first colon. "[::1]:8904" gives
    // "::1", the text between the brackets, which is needed because an IPv6 address holds colons
    // itself.
    const QString text = QString::fromLatin1(host);
    if (text.startsWith(u'['))
        return text.mid(1, text.indexOf(u']') - 1);
    return text.section(u':', 0, 0);
}

bool isThisComputer(const QString& name) {
    return name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           QHostAddress(name).isLoopback();
}

} // namespace

DashboardServer::DashboardServer(DashboardSettings settings, QObject* parent)
    : QAbstractHttpServer(parent), settings_(std::move(settings)),
      reader_(settings_.recordsUrl, settings_.recordsRetryMs), lines_(reader_, settings_.shifts) {}

DashboardServer::~DashboardServer() = default;

bool DashboardServer::start(const QHostAddress& address, quint16 port, QString* error) {
    auto* server = new GuardedTcpServer(settings_.limits, this);
    if (!server->listen(address, port)) {
        *error = server->errorString();
        // bind has not run yet, so the server is deleted here rather than left behind as an unused
        // child.
        delete server;
        return false;
    }
    bind(server);
    return true;
}

quint16 DashboardServer::port() const {
    const QList<QTcpServer*> listening = servers();
    // Gives the port the system picked when 0 was asked for, and 0 before start succeeded.
    return listening.isEmpty() ? 0 : listening.constFirst()->serverPort();
}

bool DashboardServer::admitted(const QHttpServerRequest& request, Reply& reply, bool json) {
    if (!settings_.token) {
        const QByteArray host = request.value("Host");
        // A request without a Host header is let through.
        if (!host.isEmpty() && !isThisComputer(hostName(host))) {
            reply.sendError(Status::Forbidden,
                            QStringLiteral("This dashboard answers only to a name of the "
                                           "computer it runs on, such as localhost."),
                            json);
            return false;
        }
        return true;
    }
    const AccessToken& token = *settings_.token;
    const QString given = request.query().queryItemValue(QStringLiteral("token"));
    // The token is taken from the address only on "/". If "/?token=..." carries a wrong token, the
    // answer is 401 even when the cookie holds the right one, because the cookie is then not
    // looked at.
    if (request.url().path() == QLatin1String("/") && !given.isEmpty()) {
        if (token.matches(given.toUtf8())) {
            // The token leaves the address (and the browser's history) at once: the cookie
            // carries it from now on.
            reply.send(Status::SeeOther, "text/plain; charset=utf-8", QByteArray(),
                       {{"Location", "/"}, {"Set-Cookie", token.cookie()}});
            // Already answered with the redirect, so the caller must not answer again.
            return false;
        }
    } else if (token.matches(AccessToken::fromCookieHeader(request.value("Cookie")))) {
        return true;
    }
    reply.sendError(Status::Unauthorized,
                    QStringLiteral("This dashboard needs its access token: open the address "
                                   "kz904-cli serve printed, the one that ends in ?token=..."),
                    json);
    return false;
}

bool DashboardServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // The guard is null for a socket the guarded server did not accept.
    if (ConnectionGuard* guard = ConnectionGuard::of(socket))
        guard->requestArrived();
    const bool close = request.value("Connection").trimmed().toLower() == "close";
    auto reply = std::make_shared<Reply>(makeResponder(request, socket), socket, close);
    const QString path = request.url().path();
    const bool api = path.startsWith(QLatin1String("/api/"));
    // The method is checked before access, so a non-GET request gets 405 even without the token.
    if (request.method() != QHttpServerRequest::Method::Get) {
        reply->send(Status::MethodNotAllowed, "text/plain; charset=utf-8",
                    "The dashboard only reads: it answers GET alone.\n", {{"Allow", "GET"}});
        return true;
    }
    // Paths under /api/ get their refusals as JSON; other paths get plain text.
    if (!admitted(request, *reply, api))
        return true;
    const QUrlQuery query(request.url());
    if (path == QLatin1String("/api/line"))
        answerLine(query, reply);
    else if (path == QLatin1String("/api/unit"))
        answerUnit(query, reply);
    else if (path == QLatin1String("/api/attempts.csv"))
        answerDownload(query, reply);
    else if (const PageFiles::File* file = files_.find(path))
        reply->send(Status::Ok, file->contentType, file->bytes);
    else
        reply->sendError(Status::NotFound, QStringLiteral("No such page: %1").arg(path), api);
    return true;
}

void DashboardServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    // A Reply made only for this answer, without the close flag handleRequest passes.
    Reply(makeResponder(request, socket), socket)
        .sendError(Status::NotFound, QStringLiteral("No such page"), false);
}

void DashboardServer::answerLine(const QUrlQuery& query, std::shared_ptr<Reply> reply) {
    QString reason;
    const auto values = QueryValues::read(query, {QStringLiteral("day")}, &reason);
    std::optional<QDate> day;
    if (values) {
        if (const auto text = values->value(QStringLiteral("day")))
            day = parseDay(QStringLiteral("day"), *text, &reason);
    }
    // reason is filled by QueryValues or by parseDay. Without day, lines_ gets nullopt.
    if (!reason.isEmpty()) {
        reply->sendError(Status::BadRequest, reason, true);
        return;
    }
    lines_.answer(std::move(reply), day);
}

void DashboardServer::answerUnit(const QUrlQuery& query, std::shared_ptr<Reply> reply) {
    QString reason;
    const auto values = QueryValues::read(query, {QStringLiteral("serial")}, &reason);
    const QString serial =
        values ? values->value(QStringLiteral("serial")).value_or(QString()) : QString();
    // A missing serial becomes an empty string, and serialNumberRefusal decides about it.
    if (values)
        reason = serialNumberRefusal(serial);
    if (!reason.isEmpty()) {
        reply->sendError(Status::BadRequest, reason, true);
        return;
    }
    // The history is computed with the store on reader_. The callback runs with this as its
    // context and holds the Reply through the shared pointer.
    reader_.ask([serial](records::RecordStore& store) { return unitHistory(store, serial); }, this,
                [reply](const RecordsReader::Answer& answer) {
                    if (answer.bytes)
                        reply->send(Status::Ok, "application/json", *answer.bytes);
                    else
                        reply->sendError(Status::ServiceUnavailable, answer.error, true);
                });
}

void DashboardServer::answerDownload(const QUrlQuery& query, std::shared_ptr<Reply> reply) {
    QString reason;
    const auto values =
        QueryValues::read(query, {QStringLiteral("from"), QStringLiteral("until")}, &reason);
    std::optional<QDate> days[2];
    const QString names[2] = {QStringLiteral("from"), QStringLiteral("until")};
    // Stops at the first reason, so only one problem is reported.
    for (int i = 0; values && i < 2 && reason.isEmpty(); ++i) {
        const auto text = values->value(names[i]);
        if (!text)
            reason = QStringLiteral("%1: the first and the last day of the attempts are needed "
                                    "(from=YYYY-MM-DD&until=YYYY-MM-DD)")
                         .arg(names[i]);
        else
            days[i] = parseDay(names[i], *text, &reason);
    }
    if (reason.isEmpty() && *days[1] < *days[0])
        reason = QStringLiteral("until: %1 is before from, %2")
                     .arg(days[1]->toString(Qt::ISODate), days[0]->toString(Qt::ISODate));
    if (!reason.isEmpty()) {
        reply->sendError(Status::BadRequest, reason, false);
        return;
    }
    // A refused download gets a 503, not a queue.
    if (downloads_ >= settings_.downloadsAtOnce) {
        reply->sendError(Status::ServiceUnavailable,
                         QStringLiteral("%1 downloads are running already; try again once one "
                                        "has ended.")
                             .arg(downloads_),
                         false);
        return;
    }
    // The filter runs from the start of the first day's range to the end of the last one's.
    // from=until therefore gives that one day.
    const records::HistoryFilter filter{
        .from = ShiftPlan::day(*days[0]).from,
        .before = ShiftPlan::day(*days[1]).until,
    };
    const QString fileName =
        QStringLiteral("attempts-%1-to-%2.csv")
            .arg(days[0]->toString(Qt::ISODate), days[1]->toString(Qt::ISODate));
    // Counted before the download starts; ended lowers the count again, whether the download
    // completed or not.
    ++downloads_;
    // The download deletes itself once it has ended.
    auto* download = new CsvDownload(settings_.recordsUrl, filter, fileName, reply, this);
    connect(download, &CsvDownload::ended, this, [this] { --downloads_; });
}

} // namespace kz::web
