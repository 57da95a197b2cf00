#pragma once

#include "serial_source.h"
#include "socket_coordinator.h"
#include "socket_outcome.h"

#include <QObject>

#include <vector>

// A production station: several sockets (cradle ports) programming pagers at the same time, each
// in a thread of its own with its own port and copy of the template, fed with serial numbers from
// one source. A socket whose pager failed stops (the pager needs the operator); one whose number
// was refused before anything was written (programmed before, or claimed by another station)
// takes the next number for the same pager; one that programmed its pager waits for the next
// pager and takes the next number. The station ends once `units` pagers are programmed, or no
// socket can go on.
namespace kz {

class Station final : public QObject {
    Q_OBJECT
public:
    Station(std::vector<SocketSetup> sockets, SerialSource source, int units,
            QObject* parent = nullptr);

    void start();
    bool running() const { return running_; }
    int socketCount() const { return sockets_.count(); }
    int programmed() const { return programmed_; }
    // The records failed a unit: the station took no new unit after it. The failure, naming the
    // records and the cause; empty while they serve.
    QString recordsFailure() const { return recordsFailure_; }

    // No new pager: the pagers in progress end and are recorded, then finished().
    void finishUnitsInProgress();
    // At once: the pagers in progress are cut short and recorded as interrupted with
    // `reason` (their unitEnded() follows), then finished().
    void interrupt(const QString& reason);
    // Ends the sockets' threads, at most `ms`; the ports of those that still run.
    QStringList endThreads(int ms) { return sockets_.endThreads(ms); }

signals:
    // `socket` begins to program the pager in its cradle with `serial`; progressed() follows
    // while it does, then unitEnded().
    void unitStarted(int socket, const QString& serial);
    void progressed(int socket, const QString& state, int gauge, int gaugeMaximum);
    // One pager ended, well or not.
    void unitEnded(const kz::SocketOutcome& outcome);
    // `socket` programmed its pager and waits for the operator to put the next one in.
    void awaitingPager(int socket);
    void finished();

private:
    using Phase = SocketCoordinator::Phase;

    void dispatch(int socket);
    void onProgrammed(const SocketOutcome& outcome);
    void finishWhenDone();
    void finish();

    SocketCoordinator sockets_;
    SerialSource source_;
    int units_;
    int programmed_ = 0;
    bool running_ = false;
    QString recordsFailure_;
};

} // namespace kz
