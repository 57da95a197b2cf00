#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

namespace kz {

// A stream connection between two programs of the same user on this machine: a Unix-domain
// socket in the abstract namespace (a crashed program leaves no socket file behind to block the
// next start). The window links no networking library for this: that library, with the Kerberos
// and proxy libraries it brings, cost the start-up more than a millisecond.
class LocalConnection : public QObject {
    Q_OBJECT
public:
    // Takes over `fd`, a connected socket; the connection works from the event loop.
    explicit LocalConnection(int fd, QObject* parent = nullptr);
    ~LocalConnection() override;
    LocalConnection(const LocalConnection&) = delete;
    LocalConnection& operator=(const LocalConnection&) = delete;

    // Connects to the listener of `name`; nothing when no program listens there or it did not take
    // the connection within `timeoutMs`.
    static std::unique_ptr<LocalConnection> connectTo(const QString& name, int timeoutMs);

    bool isOpen() const { return fd_ >= 0; }
    // Sends `data` (a few bytes: the socket's buffer takes them at once); false when the other
    // side is gone.
    bool write(const QByteArray& data);
    // What has arrived so far; reading the end of the stream closes the connection.
    QByteArray readAll();
    // Waits at most `timeoutMs` for something to read (or the other side to end); true when there
    // is. For a program that has no event loop running yet.
    bool waitForReadyRead(int timeoutMs);
    void close();

signals:
    // Something arrived, or the other side ended (readAll() then closes).
    void readyRead();
    void closed();

private:
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

// Listens under a name for LocalConnection::connectTo.
class LocalListener : public QObject {
    Q_OBJECT
public:
    explicit LocalListener(QObject* parent = nullptr);
    ~LocalListener() override;
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    // False, with errorString(), when the name is taken or the socket cannot be made.
    bool listen(const QString& name);
    QString errorString() const { return error_; }

signals:
    // A program connected: `connection` is a child of the listener, to be deleted when done.
    void newConnection(kz::LocalConnection* connection);

private:
    void accept();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QString error_;
};

} // namespace kz
