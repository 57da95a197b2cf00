#pragma once

#include "socket_coordinator.h"
#include "socket_outcome.h"

#include <QObject>

#include <vector>

// The sockets of the station window: each waits for a scanned label, programs its pager with
// it, and shows PASS or FAIL. A socket that passed waits for the next pager (the operator takes
// the programmed one out and puts a new one in), then for the next label; one that failed waits
// until the operator has dealt with its pager: a new pager (rearm()) or the same one again with
// the same number (retry()). A label programmed before stops its pager's run at a question the
// operator answers on the tile (answer()): programmed again, as rework, or skipped; a skipped
// label, and one refused before anything was written, leaves the socket waiting for another
// label for the same pager. A label goes to the first socket, in socket order, that waits for
// one; with none waiting it is not used, never given to a busy socket.
namespace kz {

struct SocketView {
    enum class Phase {
        WaitingForLabel,
        Programming,
        NeedsAnswer, // the run waits for the operator's answer to `question`
        WaitingForPager,
        Failed,
        Stopped
    };
    Phase phase = Phase::WaitingForLabel;
    QString port;
    QString serial;   // the last label this socket took
    QString state;    // the run's state text while programming
    QString question; // what the operator is asked (NeedsAnswer)
    int gauge = 0;
    int gaugeMaximum = 0;
    QString result; // of the last pager: "success", "write-fail", ...
    QString reason; // why the last pager failed
    bool passed() const { return result == QStringLiteral("success"); }
};

class StationSockets final : public QObject {
    Q_OBJECT
public:
    explicit StationSockets(std::vector<SocketSetup> setups, QObject* parent = nullptr);

    int count() const { return static_cast<int>(views_.size()); }
    const SocketView& view(int socket) const { return views_[static_cast<std::size_t>(socket)]; }
    // How many sockets program a pager now.
    int programming() const { return sockets_.programming(); }
    // Whether finishUnits() or interrupt() was asked: no label is taken any more.
    bool ending() const { return sockets_.ending(); }

    // A scanned label: the socket that takes it, or -1 when no socket waits for one.
    int offer(const QString& serial);
    // The operator has put a new pager into a failed socket: it waits for a label again.
    void rearm(int socket);
    // The operator has dealt with a failed socket's pager and it is to be programmed again
    // with the same number. False when the socket did not fail or takes no pager any more.
    bool retry(int socket);
    // The operator's answer to the question a socket waits on: program the pager again with
    // the number programmed before (rework), or skip that number.
    void answer(int socket, bool programAgain);
    // No new label is taken: the pagers in progress end and are recorded, then
    // unitsFinished().
    void finishUnits() { sockets_.finishUnits(); }
    // At once: the pagers in progress are cut short and recorded as interrupted with `reason`,
    // then unitsFinished().
    void interrupt(const QString& reason) { sockets_.interrupt(reason); }

signals:
    void changed(int socket);
    void unitEnded(const kz::SocketOutcome& outcome);
    void unitsFinished();

private:
    SocketView& at(int socket) { return views_[static_cast<std::size_t>(socket)]; }
    // `socket` programs its pager with `serial`; false when it cannot take it now.
    bool start(int socket, const QString& serial);
    void onProgrammed(const SocketOutcome& outcome);

    SocketCoordinator sockets_;
    std::vector<SocketView> views_;
};

} // namespace kz
