#include "station_progress.h"

#include <QTextStream>

#include <algorithm>

namespace kz::cli {

namespace {

// What a terminal of unknown size is taken to be.
constexpr int kDefaultColumns = 80;
constexpr int kDefaultRows = 24;
// The status lines are drawn again at most this often: a socket changes its gauge at every
// request, and two dozen sockets would redraw the terminal hundreds of times a second.
constexpr int kRedrawMs = 100;
// A gauge of this range or more is a transfer's (Write's 1728, the image's 512); the version and
// header reads run on a range of 16 that their progress totals overrun at once.
constexpr int kTransferGauge = 512;

} // namespace

StationProgress::StationProgress(QTextStream& stream, const QStringList& ports, int columns,
                                 int rows)
    : stream_(stream), columns_(columns > 0 ? columns : kDefaultColumns) {
    for (const QString& port : ports) {
        Socket socket;
        socket.port = port;
        sockets_.push_back(socket);
    }
    // A line per socket while they take at most half the terminal: the results need the rest.
    oneLine_ = 2 * static_cast<int>(sockets_.size()) > (rows > 0 ? rows : kDefaultRows);
    clock_.start();
    tick_.setSingleShot(true);
    tick_.setInterval(kRedrawMs);
    QObject::connect(&tick_, &QTimer::timeout, [this] { draw(); });
    draw();
}

StationProgress::~StationProgress() {
    clear();
}

void StationProgress::started(int socket, const QString& serial) {
    Socket& s = sockets_.at(static_cast<std::size_t>(socket));
    s.serial = serial;
    s.phase = Phase::Programming;
    // The socket's last state is that of its last pager until the run sets its first one.
    s.staleState = s.state;
    s.state.clear();
    s.percent = -1;
    changed();
}

void StationProgress::progressed(int socket, const QString& state, int gauge, int maximum) {
    Socket& s = sockets_.at(static_cast<std::size_t>(socket));
    if (s.phase != Phase::Programming)
        return; // the wait for the next pager reads the cradle: that is no progress of a pager
    if (!s.staleState.isNull()) {
        if (state == s.staleState)
            return;
        s.staleState = QString();
    }
    s.state = state;
    // A percentage only while the transfer runs: its state text ends in dots ("Write Now
    // ......"); the outcome's ends in "!" and stays while the gauge is set back to 0.
    const bool transferring = maximum >= kTransferGauge && state.trimmed().endsWith(u'.');
    s.percent = transferring ? std::min(100, gauge * 100 / maximum) : -1;
    changed();
}

void StationProgress::ended(const SocketOutcome& outcome) {
    totals_.add(outcome);
    Socket& s = sockets_.at(static_cast<std::size_t>(outcome.socket));
    s.serial = outcome.serial;
    s.phase = outcome.succeeded()              ? Phase::Programmed
              : outcome.refusedBeforeWriting() ? Phase::Refused
                                               : Phase::Failed;
    s.outcome = outcome.result;
    changed();
}

void StationProgress::awaitingPager(int socket) {
    sockets_.at(static_cast<std::size_t>(socket)).phase = Phase::AwaitingPager;
    changed();
}

QString StationProgress::socketLine(const Socket& s) const {
    QString what;
    switch (s.phase) {
    case Phase::Idle:
        what = QStringLiteral("waiting for a serial number");
        break;
    case Phase::Programming:
        what = s.state.trimmed().isEmpty() ? QStringLiteral("starting") : s.state.trimmed();
        if (s.percent >= 0)
            what += QStringLiteral(" %1%").arg(s.percent);
        break;
    case Phase::Programmed:
        what = QStringLiteral("PASS");
        break;
    case Phase::AwaitingPager:
        what = QStringLiteral("PASS, waiting for the next pager");
        break;
    case Phase::Failed:
        what = QStringLiteral("FAIL (%1)").arg(s.outcome);
        break;
    case Phase::Refused:
        what = QStringLiteral("refused (%1)").arg(s.outcome);
        break;
    }
    return s.serial.isEmpty() ? QStringLiteral("%1  %2").arg(s.port, what)
                              : QStringLiteral("%1  %2  %3").arg(s.port, s.serial, what);
}

QString StationProgress::allInOneLine() const {
    int programming = 0;
    int awaiting = 0;
    for (const Socket& s : sockets_) {
        programming += s.phase == Phase::Programming ? 1 : 0;
        awaiting += s.phase == Phase::AwaitingPager ? 1 : 0;
    }
    return QStringLiteral("%1 sockets: %2 programming, %3 waiting for the next pager; %4")
        .arg(sockets_.size())
        .arg(programming)
        .arg(awaiting)
        .arg(totals_.summary(clock_.elapsed() / 1000.0));
}

QStringList StationProgress::lines() const {
    if (oneLine_)
        return {allInOneLine()};
    QStringList lines;
    for (const Socket& s : sockets_)
        lines << socketLine(s);
    return lines;
}

void StationProgress::changed() {
    if (!cleared_ && !tick_.isActive())
        tick_.start();
}

void StationProgress::erase() {
    // Up to the first status line, and everything from there to the end of the screen.
    if (drawn_ > 0)
        stream_ << "\x1b[" << drawn_ << "A\r\x1b[J";
    drawn_ = 0;
}

void StationProgress::draw() {
    if (cleared_)
        return;
    erase();
    // A line as wide as the terminal would wrap, and the cursor would no longer find the first
    // one again.
    for (const QString& line : lines())
        stream_ << line.left(columns_ - 1) << '\n';
    drawn_ = static_cast<int>(oneLine_ ? 1 : sockets_.size());
    stream_.flush();
    if (oneLine_)
        tick_.start(); // its clock goes on
}

void StationProgress::printAbove(QTextStream& stream, const QString& line) {
    erase();
    stream_.flush();
    stream << line << '\n';
    stream.flush();
    if (!cleared_)
        draw();
}

void StationProgress::clear() {
    tick_.stop();
    erase();
    stream_.flush();
    cleared_ = true;
}

} // namespace kz::cli
