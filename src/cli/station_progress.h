#pragma once

#include "program_totals.h"
#include "socket_outcome.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <vector>

class QTextStream;

// What `program` shows on a terminal while its sockets work: one status line per socket, or one
// line for all of them when that many would not fit, at the bottom of the terminal, drawn again
// in place as the sockets go on. The result lines of the pagers are written above them and stay:
// the status lines are taken off before each, and drawn again below it.
namespace kz::cli {

class StationProgress {
public:
    // `stream`: the error stream, a terminal of `columns` x `rows` (0: not known).
    StationProgress(QTextStream& stream, const QStringList& ports, int columns, int rows);
    ~StationProgress();
    StationProgress(const StationProgress&) = delete;
    StationProgress& operator=(const StationProgress&) = delete;

    void started(int socket, const QString& serial);
    void progressed(int socket, const QString& state, int gauge, int maximum);
    void ended(const SocketOutcome& outcome);
    void awaitingPager(int socket);

    // Writes `line` on `stream` (the standard output or the error stream, the same terminal or
    // not) above the status lines.
    void printAbove(QTextStream& stream, const QString& line);
    // Takes the status lines off the terminal for good.
    void clear();

    // The status lines as they are drawn now, before they are cut to the terminal's width.
    QStringList lines() const;

private:
    enum class Phase { Idle, Programming, Programmed, AwaitingPager, Failed, Refused };
    struct Socket {
        QString port;
        QString serial;
        Phase phase = Phase::Idle;
        QString state;
        int percent = -1; // none
        // The state the socket's last pager ended with, until the next pager's run sets its own.
        QString staleState;
        QString outcome; // the result word of the last pager
    };
    QString socketLine(const Socket& socket) const;
    QString allInOneLine() const;
    // Marks the lines for drawing: at once when none is drawn yet, else with the next tick.
    void changed();
    void draw();
    void erase();

    QTextStream& stream_;
    std::vector<Socket> sockets_;
    int columns_;
    bool oneLine_;
    ProgramTotals totals_;
    QElapsedTimer clock_;
    int drawn_ = 0; // lines on the terminal now, the cursor on the line below them
    bool cleared_ = false;
    QTimer tick_;
};

} // namespace kz::cli
