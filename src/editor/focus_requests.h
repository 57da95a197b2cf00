#pragma once

#include "field_events.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

namespace kz {

// The one focus move that waits: a focus sink move asked for inside an exit check, or a refused
// field taking its focus back. It is made once Qt's focus change has finished and the window is
// active again (after a message box the window manager re-activates the main window at its own
// moment; setting the focus in an inactive window moves it silently, without the focus events
// that make enter and exit). A focus return outranks a sink move: the refused field keeps the
// focus, and the exit check of a field it takes the focus from cannot send it away again.
//
// It also watches the window's focus changes as Qt reports them once they are made: only then is
// the control a Tab focus-in came from known.
class FocusRequests final : public QObject {
public:
    enum class Kind { Sink, Back };

    static FocusRequests& instance();

    bool backInProgress() const { return backInProgress_; }

    // Drops a focus return `field` is waiting for.
    void forget(const QWidget* field);

    void ask(QWidget* target, Kind kind, FieldEvents::Return how);

    // `field` got a focus-in with the Tab or Backtab reason: it is entered when the focus came from
    // a control the user sees, where the user pressed the key. Qt gives the same reason to the
    // move with which it passes on the focus of a control it has just hidden or disabled.
    void enterIfTabbed(QWidget* field);

    // The user's click or Tab into `field` lost its focus-in: a message box of the exit check of
    // the field left took the window's activation, and got it back only after Qt had finished the
    // move. The field's next focus-in, the activation's, is that entry.
    void oweEntry(QWidget* field) { owedEntry_ = field; }
    // Whether `field` is owed its entry; the debt is paid by asking.
    bool takeOwedEntry(const QWidget* field);
    // Whether a focus move waits to be made.
    bool movePending() const { return pending_.has_value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Request {
        QPointer<QWidget> target;
        Kind kind;
        FieldEvents::Return how;
    };

    FocusRequests();

    void focusChanged(QWidget* from, QWidget* to);
    void schedule();
    void showStoredOnce(QWidget* field);
    static void showStored(QWidget* field);
    void run();

    std::optional<Request> pending_;
    QPointer<QWidget> watchedWindow_;
    QPointer<QWidget> tabbedIn_;
    QPointer<QWidget> owedEntry_;
    bool scheduled_ = false;
    bool backInProgress_ = false;
    bool showingStored_ = false;
};

// A field the user can reach where it is: enabled, and shown on the page in front.
bool canTakeFocus(const QWidget* widget);

} // namespace kz
