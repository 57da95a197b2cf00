#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace kz {

// The system's requests that the program end (SIGTERM at logout or shutdown or from a service
// manager, SIGINT from its terminal, SIGHUP when that terminal goes), turned into a signal of
// the event loop: the program decides how to end, so a request never leaves a pager
// half-written or an attempt unrecorded. The first request and every later one are told apart
// (the first asks for an orderly end, another for an end at once). Only one may exist at a
// time. Does nothing where the system has no such signals.
//
// It is made as early as possible: from then on a request is never lost. One that came before
// anybody listened is told by count().
class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    TerminationSignals();
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // How many requests came so far.
    int count() const { return count_; }
    // The number of the signal of the last request (SIGINT 2, SIGTERM 15, ...); 0 before any.
    int lastSignal() const { return lastSignal_; }
    // Why the pagers in progress were interrupted when a request came again.
    static QString againReason() { return QStringLiteral("stopped by a second signal"); }

signals:
    // A request came; `count` 1 for the first one.
    void requested(int count);

private:
    int count_ = 0;
    int lastSignal_ = 0;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace kz
