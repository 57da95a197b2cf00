#include "single_instance.h"

#include "local_socket.h"

#include <QCryptographicHash>
#include <QElapsedTimer>

#include <memory>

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
    request_ = LocalConnection::connectTo(serverName_, kConnectTimeoutMs);
    if (request_) {
        request_->write(kRaiseRequest);
        return true;
    }

    server_ = new LocalListener(this);
    if (!server_->listen(serverName_)) {
        // Without the guard the program still works; only the second-copy check is lost.
        qWarning("Single-instance guard unavailable: %s", qPrintable(server_->errorString()));
        return false;
    }
    connect(server_, &LocalListener::newConnection, this, &SingleInstance::answer);
    return false;
}

SingleInstance::Answer SingleInstance::answerOfTheRunningCopy(int timeoutMs) {
    if (!request_)
        return Answer::None;
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    while (!answer.contains('\n') && request_->isOpen() && clock.elapsed() < timeoutMs) {
        request_->waitForReadyRead(static_cast<int>(timeoutMs - clock.elapsed()));
        answer += request_->readAll();
    }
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

void SingleInstance::answer(LocalConnection* connection) {
    // The request may already be waiting, or the other copy may already have gone: it is read
    // whenever it shows, and answered once. The answer lets the later copy tell its user what
    // happened.
    auto handled = std::make_shared<bool>(false);
    auto readRequest = [this, connection, handled] {
        // Read always: what is left unread would wake the event loop again and again.
        const QByteArray request = connection->readAll();
        if (*handled || !request.contains("raise"))
            return;
        *handled = true;
        const bool inFront = !bringToFront_ || bringToFront_();
        emit activationRequested();
        connection->write(inFront ? kRaisedAnswer : kClosingAnswer);
    };
    connect(connection, &LocalConnection::readyRead, this, readRequest);
    connect(connection, &LocalConnection::closed, connection, &QObject::deleteLater);
    readRequest();
}

} // namespace kz
