#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

// A headless Chromium driven through chromedriver's WebDriver protocol (JSON over HTTP), for the
// dashboard's benchmark: pages opened in tabs of their own, and scripts run in them.
class WebDriver {
public:
    WebDriver() = default;
    ~WebDriver();
    WebDriver(const WebDriver&) = delete;
    WebDriver& operator=(const WebDriver&) = delete;

    // Starts chromedriver (on the PATH, else /usr/bin) and a headless browser; false, with the
    // reason, when either does not come up.
    bool start(QString* error);
    // Opens `url` in the current tab and waits until the page has loaded.
    bool open(const QString& url);
    // A new tab, which becomes the current one.
    bool newTab();
    // Runs `script` (a function body) in the current tab; what it returns.
    std::optional<QJsonValue> run(const QString& script);
    QString lastError() const { return error_; }

private:
    std::optional<QJsonValue> call(const QByteArray& method, const QString& path,
                                   const QJsonObject& body = {});

    QProcess driver_;
    quint16 port_ = 0;
    QString session_;
    QString error_;
};
