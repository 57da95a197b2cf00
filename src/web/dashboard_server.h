#pragma once

#include "dashboard_settings.h"
#include "line_views.h"
#include "page_files.h"
#include "records_reader.h"

#include <QAbstractHttpServer>
#include <QHostAddress>

#include <memory>

// The dashboard of the production records: one page, its style and script, and the questions the
// page asks, over HTTP (Qt HTTP Server). It only reads: the records are opened read-only, no
// request changes anything, and only GET is answered.
//
//   /                         the page
//   /dashboard.css, .js       its style and script
//   /api/line[?day=DAY]       the stations' tiles and the current shift or day, or DAY
//   /api/unit?serial=SERIAL   one unit's history
//   /api/attempts.csv?from=DAY&until=DAY
//                             the attempts of those days, as `history --csv` writes them
//
// With an access token every request needs it: "/?token=TOKEN" sets the cookie that carries it
// and leads on to "/"; a request without it gets "401 Unauthorized" and nothing else. Without a
// token only a browser on this computer may ask, by a name of this computer: a page of another
// site that has its name lead here (DNS rebinding) gets "403 Forbidden".
namespace kz::web {

class Reply;

class DashboardServer final : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit DashboardServer(DashboardSettings settings, QObject* parent = nullptr);
    ~DashboardServer() override;

    // Listens on `address`:`port` (port 0: one the system chooses); false with the reason.
    bool start(const QHostAddress& address, quint16 port, QString* error);
    quint16 port() const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    // Whether the request may be answered; if not, it is answered here.
    bool admitted(const QHttpServerRequest& request, Reply& reply, bool json);
    void answerLine(const QUrlQuery& query, std::shared_ptr<Reply> reply);
    void answerUnit(const QUrlQuery& query, std::shared_ptr<Reply> reply);
    void answerDownload(const QUrlQuery& query, std::shared_ptr<Reply> reply);

    DashboardSettings settings_;
    PageFiles files_;
    RecordsReader reader_;
    LineViews lines_;
    int downloads_ = 0;
};

} // namespace kz::web
