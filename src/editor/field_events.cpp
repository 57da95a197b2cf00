#include "field_events.h"

#include "entry_keys.h"
#include "message_service.h"
#include "setting_keys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace kz {

namespace {

// The dynamic property through which an edit field finds its filter.
constexpr char kFilterProperty[] = "kzFieldEvents";

// How many exit checks are running right now (they can nest: an exit check may run another
// field's check directly).
int exitChecksRunning = 0;

bool isMoveInsideWindow(const QEvent* event) {
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    // The menu bar takes the focus while it is worked from the keyboard (Alt) and gives it back
    // afterwards; like a menu, that is no move between the window's fields.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

// Whether a mouse move at `at` is one over `widget` itself. A move over an enabled child control
// belongs to that control. A disabled control takes no mouse input: the move goes on to its
// nearest enabled parent, so a move over a disabled row, or over a disabled field of an enabled
// row, is a move over the panel or group box that holds it, and only that one counts it.
bool isOwnMouseArea(const QWidget* widget, QPoint at) {
    const QWidget* receiver = widget->childAt(at);
    if (!receiver)
        receiver = widget;
    while (receiver != widget && !receiver->isEnabled())
        receiver = receiver->parentWidget();
    return receiver == widget && widget->isEnabled();
}

// A field the user can reach where it is: enabled, and shown on the page in front.
bool canTakeFocus(const QWidget* widget) {
    return widget->isEnabled() && widget->isVisible();
}

} // namespace

// The one focus move that waits: a focus sink move asked for inside an exit check, or a refused
// field taking its focus back. It is made once Qt's focus change has finished and the window is
// active again (after a message box the window manager re-activates the main window at its own
// moment; setting the focus in an inactive window moves it silently, without the focus events
// that make enter and exit). A focus return outranks a sink move: the refused field keeps the
// focus, and the exit check of a field it takes the focus from cannot send it away again.
class FocusRequests final : public QObject {
public:
    enum class Kind { Sink, Back };

    static FocusRequests& instance() {
        static auto* requests = new FocusRequests;
        return *requests;
    }

    bool backInProgress() const { return backInProgress_; }

    // Drops a focus return `field` is waiting for.
    void forget(const QWidget* field) {
        if (pending_ && pending_->kind == Kind::Back && pending_->target == field)
            pending_.reset();
    }

    void ask(QWidget* target, Kind kind, FieldEvents::Return how) {
        if (kind == Kind::Sink && (backInProgress_ || (pending_ && pending_->kind == Kind::Back)))
            return;
        // A refusal while a refused field shows its stored value again (showing a frequency
        // brings the band rule, which may refuse the other channel) has been told; asking for
        // the focus again would show the stored value again, and so on for ever.
        if (kind == Kind::Back && showingStored_)
            return;
        if (kind == Kind::Back && pending_ && pending_->kind == Kind::Back &&
            pending_->target != target) {
            // Only one field can have the focus: an earlier refused field shows its stored value.
            QPointer<QWidget> earlier = pending_->target;
            pending_.reset();
            showStoredOnce(earlier);
        }
        pending_ = Request{target, kind, how};
        if (kind == Kind::Back)
            if (FieldEvents* events = FieldEvents::of(target))
                events->returning_ = how;
        schedule();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            watched->removeEventFilter(this);
            // The activation first gives the focus back to the widget that had it; the move is
            // made right after, as an ordinary move between the window's fields.
            schedule();
        }
        return false;
    }

private:
    struct Request {
        QPointer<QWidget> target;
        Kind kind;
        FieldEvents::Return how;
    };

    FocusRequests() = default;

    void schedule() {
        if (scheduled_)
            return;
        scheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            scheduled_ = false;
            run();
        });
    }

    void showStoredOnce(QWidget* field) {
        if (showingStored_)
            return;
        showingStored_ = true;
        showStored(field);
        showingStored_ = false;
    }

    static void showStored(QWidget* field) {
        if (!field)
            return;
        if (FieldEvents* events = FieldEvents::of(field)) {
            events->returning_ = FieldEvents::Return::None;
            if (events->onShowStored)
                events->onShowStored();
        }
    }

    void run() {
        if (!pending_)
            return;
        QWidget* target = pending_->target;
        if (!target) {
            pending_.reset();
            return;
        }
        if (!canTakeFocus(target)) {
            const Kind kind = pending_->kind;
            pending_.reset();
            if (kind == Kind::Back)
                showStoredOnce(target);
            return;
        }
        if (!target->isActiveWindow()) {
            // Wait for the activation; a later request still replaces this one.
            if (QWidget* window = target->window(); window != watchedWindow_) {
                if (watchedWindow_)
                    watchedWindow_->removeEventFilter(this);
                watchedWindow_ = window;
            }
            watchedWindow_->removeEventFilter(this);
            watchedWindow_->installEventFilter(this);
            return;
        }
        const Request request = *pending_;
        pending_.reset();
        if (request.kind == Kind::Sink) {
            target->setFocus(Qt::OtherFocusReason);
            return;
        }
        FieldEvents* events = FieldEvents::of(target);
        if (target->hasFocus()) {
            // Still (or again) in the field: its return happens here, without focus events.
            if (events && events->returning_ != FieldEvents::Return::None) {
                events->returning_ = FieldEvents::Return::None;
                events->inEntry_ = true;
                if (request.how == FieldEvents::Return::Enter && events->onEnter)
                    events->onEnter();
            }
            return;
        }
        backInProgress_ = true;
        target->setFocus(Qt::OtherFocusReason);
        backInProgress_ = false;
    }

    std::optional<Request> pending_;
    QPointer<QWidget> watchedWindow_;
    bool scheduled_ = false;
    bool backInProgress_ = false;
    bool showingStored_ = false;
};

FieldEvents& FieldEvents::on(QWidget* widget, QObject* owner) {
    auto* filter = new FieldEvents(owner);
    widget->installEventFilter(filter);
    widget->setProperty(kFilterProperty, QVariant::fromValue(static_cast<QObject*>(filter)));
    // Whatever the user types or pastes into a field is an entry to be checked, also when the
    // field kept the focus after an earlier check (a check run by Enter).
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        connect(edit, &QLineEdit::textEdited, filter, [filter] { filter->inEntry_ = true; });
    return *filter;
}

FieldEvents* FieldEvents::of(const QWidget* field) {
    return dynamic_cast<FieldEvents*>(field->property(kFilterProperty).value<QObject*>());
}

bool FieldEvents::exitNow() {
    if (onExit)
        runExit();
    return returning_ == Return::None;
}

void FieldEvents::endEntries(const QWidget* root) {
    if (!root)
        return;
    for (const QWidget* field : root->findChildren<QWidget*>()) {
        if (FieldEvents* events = of(field)) {
            events->inEntry_ = false;
            events->returning_ = Return::None;
            FocusRequests::instance().forget(field);
        }
    }
}

void FieldEvents::runExit() {
    inEntry_ = false;
    ++exitChecksRunning;
    struct Done {
        ~Done() { --exitChecksRunning; }
    } done;
    onExit();
}

void FieldEvents::focusIn(const QEvent* event) {
    // A field whose focus is being given back treats its next focus-in as that return, whatever
    // its reason: on a real desktop the window's re-activation may bring it there first.
    if (returning_ != Return::None) {
        const Return how = returning_;
        returning_ = Return::None;
        inEntry_ = true;
        if (how == Return::Enter && onEnter)
            onEnter();
        return;
    }
    if (!isMoveInsideWindow(event))
        return;
    inEntry_ = true;
    if (onEnter)
        onEnter();
}

bool FieldEvents::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        focusIn(event);
        break;
    case QEvent::FocusOut:
        if (onExit && inEntry_ && isMoveInsideWindow(event))
            runExit();
        break;
    case QEvent::KeyPress:
        if (onKey)
            return onKey(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::MouseButtonDblClick:
        if (onDoubleClick)
            onDoubleClick();
        break;
    case QEvent::MouseMove:
        if (onMouseMove) {
            const auto* widget = static_cast<QWidget*>(watched);
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (isOwnMouseArea(widget, at))
                onMouseMove();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void moveFocus(QWidget* target) {
    if (!target)
        return;
    auto& requests = FocusRequests::instance();
    if (exitChecksRunning > 0 || requests.backInProgress())
        requests.ask(target, FocusRequests::Kind::Sink, FieldEvents::Return::None);
    else
        target->setFocus(Qt::OtherFocusReason);
}

void requestFocusBack(QWidget* field, FieldEvents::Return how) {
    FocusRequests::instance().ask(field, FocusRequests::Kind::Back, how);
}

void giveFocusBack(QWidget* field) {
    requestFocusBack(field, FieldEvents::Return::KeepText);
}

void giveFocusBackAndEnter(QWidget* field) {
    requestFocusBack(field, FieldEvents::Return::Enter);
}

bool integerFieldKey(QKeyEvent* event, QWidget* focusSink) {
    if (isEnterKey(event)) {
        moveFocus(focusSink);
        return true;
    }
    const QChar key = typedCharacter(event);
    if (key.isNull() || integerKeyPasses(key))
        return false;
    warn(kNumericKeyMessage);
    return true;
}

bool isEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

QChar typedCharacter(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace)
        return kz::kBackspaceKey;
    if (event->text().size() == 1 && event->text()[0].isPrint())
        return event->text()[0];
    return {};
}

} // namespace kz
