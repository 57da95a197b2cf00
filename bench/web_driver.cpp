/*
 * Drives a chromedriver process over HTTP on the loopback interface. start() launches it on a free
 * port, waits for its status endpoint and opens a browser session, whose id the other methods put
 * into their request paths. Every request goes through call(), which blocks until the reply ends
 * and keeps the driver's error message for lastError(). The destructor ends the session before it
 * stops the process.
 */
#include "web_driver.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

WebDriver::~WebDriver() {
    // The session is deleted through the driver itself, so this must come before the process is
    // stopped.
    if (!session_.isEmpty())
        call("DELETE", QStringLiteral("/session/") + session_);
    if (driver_.state() != QProcess::NotRunning) {
        driver_.terminate();
        // Five seconds for a graceful exit, then the process is killed so that destruction does
        // not wait indefinitely.
        if (!driver_.waitForFinished(5000))
            driver_.kill();
    }
}

std::optional<QJsonValue> WebDriver::call(const QByteArray& method, const QString& path,
                                          const QJsonObject& body) {
    // Each request gets a manager of its own and a nested event loop that runs until the reply
    // finishes, so callers get the answer synchronously.
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* reply = manager.sendCustomRequest(
        request, method, method == "GET" ? QByteArray() : QJsonDocument(body).toJson());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // The body is read before the reply is deleted. On an HTTP error the driver's JSON still holds
    // value.message, which is kept as error_. An unparsable body gives an empty object and an
    // empty message.
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    const bool ok = reply->error() == QNetworkReply::NoError;
    delete reply;
    const QJsonValue value = answer.value(QStringLiteral("value"));
    if (!ok) {
        error_ = value.toObject().value(QStringLiteral("message")).toString();
        return std::nullopt;
    }
    return value;
}

bool WebDriver::start(QString* error) {
    QString program = QStandardPaths::findExecutable(QStringLiteral("chromedriver"));
    if (program.isEmpty())
        program = QStringLiteral("/usr/bin/chromedriver");
    {
        // Listening on port 0 lets the system pick a free port. The probe closes at the end of
        // this block so that chromedriver can bind that port.
        QTcpServer probe; // a free port for the driver
        probe.listen(QHostAddress::LocalHost, 0);
        port_ = probe.serverPort();
    }
    driver_.start(program, {QStringLiteral("--port=%1").arg(port_)});
    if (!driver_.waitForStarted(10000)) {
        *error = program + QStringLiteral(": ") + driver_.errorString() +
                 QStringLiteral(" (Debian: chromium-driver)");
        return false;
    }
    const QDeadlineTimer ready(10000);
    // Polls /status every 50 ms for up to ten seconds, because call() fails until the driver is
    // listening.
    while (!call("GET", QStringLiteral("/status")))
        if (ready.hasExpired()) {
            *error = QStringLiteral("chromedriver does not answer");
            return false;
        } else {
            QThread::msleep(50);
        }
    const QJsonArray arguments{"--headless=new",         "--no-sandbox",
                               "--disable-gpu",          "--disable-dev-shm-usage",
                               "--window-size=1280,800", "--no-first-run"};
    const QJsonObject capabilities{
        {QStringLiteral("alwaysMatch"),
         QJsonObject{{QStringLiteral("goog:chromeOptions"),
                      QJsonObject{{QStringLiteral("args"), arguments}}}}}};
    const auto session =
        call("POST", QStringLiteral("/session"), {{QStringLiteral("capabilities"), capabilities}});
    if (!session) {
        *error = QStringLiteral("no browser: ") + error_;
        return false;
    }
    // The new session's id comes back under value.sessionId.
    session_ = session->toObject().value(QStringLiteral("sessionId")).toString();
    return true;
}

bool WebDriver::open(const QString& url) {
    return call("POST", QStringLiteral("/session/%1/url").arg(session_),
                {{QStringLiteral("url"), url}})
        .has_value();
}

bool WebDriver::newTab() {
    // Opening a tab does not switch to it, so the handle it returns is selected with a second
    // request.
    const auto tab = call("POST", QStringLiteral("/session/%1/window/new").arg(session_),
                          {{QStringLiteral("type"), QStringLiteral("tab")}});
    if (!tab)
        return false;
    return call("POST", QStringLiteral("/session/%1/window").arg(session_),
                {{QStringLiteral("handle"),
                  tab->toObject().value(QStringLiteral("handle")).toString()}})
        .has_value();
}

std::optional<QJsonValue> WebDriver::run(const QString& script) {
    // The args array is empty because scripts take no arguments; the script's return value is the
    // result.
    return call("POST", QStringLiteral("/session/%1/execute/sync").arg(session_),
                {{QStringLiteral("script"), script}, {QStringLiteral("args"), QJsonArray()}});
}
