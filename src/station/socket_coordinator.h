#pragma once

#include "socket_outcome.h"
#include "socket_thread.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

// The sockets of a production station, each a worker in a thread of its own, and what each is
// doing. The command line's station and the window's sockets are two ways of feeding it serial
// numbers (a source, scanned labels); the threads, their signals and how they end are here.
//
// Ending: finishUnits() starts no new pager and lets the ones in progress end and be recorded
// (unitsFinished() then); interrupt() cuts them short, recorded as interrupted with a reason.
// The destructor ends every thread, bounded (SocketThread).
namespace kz {

class SocketCoordinator final : public QObject {
    Q_OBJECT
public:
    enum class Phase {
        Idle,            // nothing to do: no pager being programmed, none awaited
        Programming,     // program() was asked; programmed() follows
        WaitingForPager, // awaitNextPager() was asked; nextPager() follows, unless stopped
        Stopped,         // takes no more pagers
    };

    explicit SocketCoordinator(std::vector<SocketSetup> setups, QObject* parent = nullptr);
    ~SocketCoordinator() override;

    int count() const { return static_cast<int>(sockets_.size()); }
    const QString& port(int socket) const { return at(socket).thread->port(); }
    Phase phase(int socket) const { return at(socket).phase; }
    // How many sockets program a pager now.
    int programming() const;
    // Whether finishUnits() or interrupt() was asked: no new pager starts.
    bool ending() const { return ending_; }

    // `socket` programs its pager with `serial`. False (nothing asked) once ending, or when
    // the socket is not idle.
    bool program(int socket, const QString& serial);
    // `socket` waits until the operator has put the next pager in; nextPager() follows. Once
    // ending, the socket stops instead.
    void awaitNextPager(int socket);
    // `socket` takes no more pagers; a wait for the next one ends.
    void stop(int socket);
    // The operator's answer to the question `socket`'s pager run waits on (questionAsked()):
    // program the pager again with the number programmed before, or not.
    void answer(int socket, bool programAgain);
    // Starts no new pager: every socket stops once its pager in progress is done and
    // recorded; unitsFinished() when none is left (at once when none is in progress).
    void finishUnits();
    // Stops at once: every pager in progress is cut short and recorded as interrupted with
    // `reason`; their programmed() still follows, then unitsFinished().
    void interrupt(const QString& reason);
    // Asks every thread to end and waits for them, at most `ms` in all; the ports of the
    // sockets whose thread still runs.
    QStringList endThreads(int ms);

signals:
    void progressed(int socket, const QString& state, int gauge, int gaugeMaximum);
    // One pager ended, well or not; the socket is idle now unless ending (then stopped).
    void programmed(const kz::SocketOutcome& outcome);
    // The socket that waited has the next pager in its cradle; it is idle now.
    void nextPager(int socket);
    // The pager's run at `socket` waits for the operator's answer to `question` (answer()).
    void questionAsked(int socket, const QString& question);
    // After finishUnits() or interrupt(): no pager is in progress any more.
    void unitsFinished();

private:
    struct Socket {
        std::unique_ptr<SocketThread> thread;
        Phase phase = Phase::Idle;
    };
    Socket& at(int socket) { return sockets_[static_cast<std::size_t>(socket)]; }
    const Socket& at(int socket) const { return sockets_[static_cast<std::size_t>(socket)]; }
    void onProgrammed(const SocketOutcome& outcome);
    void onNextPager(int socket);
    void stopIdleSockets();
    void reportWhenFinished();

    std::vector<Socket> sockets_;
    bool ending_ = false;
    bool finishedReported_ = false;
};

} // namespace kz
