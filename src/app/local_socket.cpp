#include "local_socket.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QSocketNotifier>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kz {

namespace {

struct Address {
    sockaddr_un address{};
    socklen_t length = 0;
};

// The abstract-namespace address of `name`: a zero byte, then the name, with no padding after.
std::optional<Address> addressOf(const QString& name) {
    const QByteArray bytes = name.toUtf8();
    Address a;
    a.address.sun_family = AF_UNIX;
    if (bytes.isEmpty() || static_cast<std::size_t>(bytes.size()) + 1 > sizeof a.address.sun_path)
        return std::nullopt;
    std::memcpy(a.address.sun_path + 1, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    a.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 +
                                      static_cast<std::size_t>(bytes.size()));
    return a;
}

int newSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// Whether the program at the other end of `fd` runs as this user. Any user can take a name in the
// abstract namespace; a copy of another user's must neither be asked to come to the front nor
// stop this start.
bool peerIsThisUser(int fd) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
}

// Waits at most `timeoutMs` for `events` on `fd`; true when one came.
bool waitFor(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    int ready = 0;
    do
        ready = ::poll(&p, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

} // namespace

LocalConnection::LocalConnection(int fd, QObject* parent) : QObject(parent), fd_(fd) {
    // A thread without an event loop (a later copy asking before its own has started) waits
    // with waitForReadyRead instead.
    if (!QAbstractEventDispatcher::instance())
        return;
    notifier_ = new QSocketNotifier(static_cast<qintptr>(fd_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { emit readyRead(); });
}

LocalConnection::~LocalConnection() {
    close();
}

std::unique_ptr<LocalConnection> LocalConnection::connectTo(const QString& name, int timeoutMs) {
    const std::optional<Address> a = addressOf(name);
    if (!a)
        return nullptr;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const int fd = newSocket();
        if (fd < 0)
            return nullptr;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&a->address), a->length) == 0) {
            if (peerIsThisUser(fd))
                return std::make_unique<LocalConnection>(fd);
            ::close(fd);
            return nullptr;
        }
        const int error = errno;
        ::close(fd);
        // A listener whose queue of connections is full is busy starting: try again shortly.
        if (error != EAGAIN || clock.elapsed() >= timeoutMs)
            return nullptr;
        ::poll(nullptr, 0, 10);
    }
}

bool LocalConnection::write(const QByteArray& data) {
    qsizetype sent = 0;
    while (fd_ >= 0 && sent < data.size()) {
        const ssize_t n = ::send(fd_, data.constData() + sent,
                                 static_cast<std::size_t>(data.size() - sent), MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && errno == EAGAIN && waitFor(fd_, POLLOUT, 500))
            continue;
        else
            return false;
    }
    return fd_ >= 0;
}

QByteArray LocalConnection::readAll() {
    QByteArray data;
    char buffer[256];
    while (fd_ >= 0) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n > 0) {
            data.append(buffer, n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // The end of the stream, or the other side gone: nothing more will come.
            if (n == 0 || errno != EAGAIN) {
                close();
                emit closed();
            }
            break;
        }
    }
    return data;
}

bool LocalConnection::waitForReadyRead(int timeoutMs) {
    return fd_ >= 0 && waitFor(fd_, POLLIN, timeoutMs);
}

void LocalConnection::close() {
    if (fd_ < 0)
        return;
    delete notifier_;
    notifier_ = nullptr;
    ::close(fd_);
    fd_ = -1;
}

LocalListener::LocalListener(QObject* parent) : QObject(parent) {}

LocalListener::~LocalListener() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool LocalListener::listen(const QString& name) {
    const std::optional<Address> a = addressOf(name);
    if (!a) {
        error_ = QStringLiteral("the name %1 cannot be used").arg(name);
        return false;
    }
    const int fd = newSocket();
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&a->address), a->length) != 0 ||
        ::listen(fd, 16) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    fd_ = fd;
    notifier_ = new QSocketNotifier(static_cast<qintptr>(fd_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &LocalListener::accept);
    return true;
}

void LocalListener::accept() {
    for (;;) {
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        emit newConnection(new LocalConnection(fd, this));
    }
}

} // namespace kz
