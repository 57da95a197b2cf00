#include "single_instance.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QVariant>

namespace kz {

namespace {
constexpr int kConnectTimeoutMs = 500;
const QByteArray kRaiseRequest = "raise\n";
const QByteArray kRaisedAnswer = "raised\n";
const QByteArray kClosingAnswer = "closing\n";
} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), serverName_(serverNameFor(key)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverNameFor(const QString& key) {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    // The title holds blanks and dots; a hash keeps the name portable across platforms.
    const QByteArray digest = QCryptographicHash::hash((key + QLatin1Char('|') + user).toUtf8(),
                                                       QCryptographicHash::Sha1);
    return QStringLiteral("kz904-") + QString::fromLatin1(digest.toHex().left(16));
}

bool SingleInstance::anotherCopyIsRunning() {
    request_ = std::make_unique<QLocalSocket>();
#ifdef Q_OS_LINUX
    request_->setSocketOptions(QLocalSocket::AbstractNamespaceOption);
#endif
    request_->connectToServer(serverName_);
    if (request_->waitForConnected(kConnectTimeoutMs)) {
        request_->write(kRaiseRequest);
        request_->waitForBytesWritten(kConnectTimeoutMs);
        return true;
    }
    request_.reset();

    server_ = new QLocalServer(this);
#ifdef Q_OS_LINUX
    // Abstract namespace: a crashed copy leaves no socket file behind to block the next start.
    server_->setSocketOptions(QLocalServer::AbstractNamespaceOption);
#else
    QLocalServer::removeServer(serverName_);
#endif
    if (!server_->listen(serverName_)) {
        // Without the guard the program still works; only the second-copy check is lost.
        qWarning("Single-instance guard unavailable: %s", qPrintable(server_->errorString()));
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return false;
}

SingleInstance::Answer SingleInstance::answerOfTheRunningCopy(int timeoutMs) {
    if (!request_)
        return Answer::None;
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    while (!answer.contains('\n') && clock.elapsed() < timeoutMs &&
           request_->state() == QLocalSocket::ConnectedState) {
        request_->waitForReadyRead(static_cast<int>(timeoutMs - clock.elapsed()));
        answer += request_->readAll();
    }
    answer += request_->readAll();
    request_->disconnectFromServer();
    request_.reset();
    if (answer.startsWith(kRaisedAnswer))
        return Answer::BroughtToFront;
    if (answer.startsWith(kClosingAnswer))
        return Answer::Closing;
    return Answer::None;
}

void SingleInstance::setBringToFront(std::function<bool()> bringToFront) {
    bringToFront_ = std::move(bringToFront);
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // The request may already be waiting, or the other copy may already have gone: read it
        // whenever it shows, once. The answer lets the later copy tell its user what happened.
        auto readRequest = [this, socket] {
            if (socket->property("handled").toBool())
                return;
            if (socket->readAll().contains("raise")) {
                socket->setProperty("handled", true);
                const bool inFront = !bringToFront_ || bringToFront_();
                emit activationRequested();
                if (socket->state() == QLocalSocket::ConnectedState)
                    socket->write(inFront ? kRaisedAnswer : kClosingAnswer);
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        connect(socket, &QLocalSocket::disconnected, this, [socket, readRequest] {
            readRequest();
            socket->deleteLater();
        });
        readRequest();
    }
}

} // namespace kz
