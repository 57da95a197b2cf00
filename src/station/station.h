#pragma once

#include "serial_source.h"
#include "socket_outcome.h"
#include "socket_thread.h"

#include <QObject>

#include <memory>
#include <vector>

// A production station: several sockets (cradle ports) programming pagers at the same time, each
// in a thread of its own with its own port and copy of the template, fed with serial numbers from
// one source. A socket whose pager failed stops (the pager needs the operator); one that
// programmed its pager waits for the next pager and takes the next number. The station ends once
// `units` pagers are programmed, or no socket can go on.
namespace kz {

class Station final : public QObject {
    Q_OBJECT
public:
    Station(std::vector<SocketSetup> sockets, SerialSource source, int units,
            QObject* parent = nullptr);
    ~Station() override;

    void start();
    bool running() const { return running_; }
    int socketCount() const { return static_cast<int>(sockets_.size()); }
    int programmed() const { return programmed_; }
    // The records failed a unit: the station took no new unit after it. The failure, naming the
    // records and the cause; empty while they serve.
    QString recordsFailure() const { return recordsFailure_; }

signals:
    void progressed(int socket, const QString& state, int gauge, int gaugeMaximum);
    // One pager ended, well or not.
    void unitEnded(const kz::SocketOutcome& outcome);
    void finished();

private:
    enum class SocketState { Idle, Programming, WaitingForPager, Stopped };
    struct Socket {
        std::unique_ptr<SocketThread> thread;
        SocketState state = SocketState::Idle;
        SocketWorker* worker() const { return thread->worker(); }
    };

    void dispatch(int socket);
    void onProgrammed(const SocketOutcome& outcome);
    void onNextPager(int socket);
    void stopSocket(int socket);
    void finishWhenDone();

    std::vector<Socket> sockets_;
    SerialSource source_;
    int units_;
    int programmed_ = 0;
    bool running_ = false;
    bool recordsLost_ = false;
    QString recordsFailure_;
};

} // namespace kz
