#include "field_events.h"

#include "entry_keys.h"
#include "focus_requests.h"
#include "message_service.h"
#include "setting_keys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace kz {

namespace {

// Each field's filter, by field. A table rather than a dynamic property on the field: setting
// and reading those by name cost the window's start-up and every reload a search of the field's
// class properties per field.
QHash<const QWidget*, FieldEvents*>& filters() {
    static QHash<const QWidget*, FieldEvents*> table;
    return table;
}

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

// Whether leaving `field` for `reason` is the user's move: a click, a label's shortcut key, or Tab
// in a field the user sees. Qt passes the focus of a field it hides or disables on with the Tab
// reason too.
bool isUsersMoveFrom(const QWidget* field, Qt::FocusReason reason) {
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        return canTakeFocus(field);
    default:
        return false;
    }
}

} // namespace

FieldEvents::FieldEvents(QWidget* widget, QObject* parent) : QObject(parent), widget_(widget) {}

FieldEvents::~FieldEvents() {
    if (widget_) {
        if (filters().value(widget_) == this)
            filters().remove(widget_);
        return;
    }
    // The widget went first: its entry is found by the filter.
    for (auto it = filters().begin(); it != filters().end();) {
        if (it.value() == this)
            it = filters().erase(it);
        else
            ++it;
    }
}

FieldEvents& FieldEvents::on(QWidget* widget, QObject* owner) {
    auto* filter = new FieldEvents(widget, owner);
    widget->installEventFilter(filter);
    filters().insert(widget, filter);
    // Whatever the user types or pastes into a field is an entry to be checked, also when the
    // field kept the focus after an earlier check (a check run by Enter).
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        connect(edit, &QLineEdit::textEdited, filter, [filter] {
            filter->inEntry_ = true;
            filter->givenFocus_ = false;
        });
    return *filter;
}

FieldEvents* FieldEvents::of(const QWidget* field) {
    FieldEvents* events = filters().value(field);
    // A new widget may have the address of one that is gone.
    return events && events->widget_ == field ? events : nullptr;
}

bool FieldEvents::exitNow() {
    // A field the user has not entered (Qt gave it the focus back on a page change, or a reload
    // ended its entry) shows a stored value: checking that text would store it again, and a
    // voltage's text stands for the code below the stored one.
    if (onExit && inEntry_)
        runExit();
    return returning_ == Return::None;
}

void FieldEvents::endEntries(const QWidget* root) {
    if (!root)
        return;
    for (FieldEvents* events : std::as_const(filters())) {
        const QWidget* field = events->widget_;
        bool under = false;
        for (const QWidget* w = field ? field->parentWidget() : nullptr; w && !under;
             w = w->parentWidget())
            under = w == root;
        if (under) {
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

void FieldEvents::leave(QWidget* field, Qt::FocusReason reason) {
    // Qt has made the control the user goes to the focus widget already; its focus-in follows this
    // focus-out if the window still is the active one then. A message box of the exit check takes
    // the activation, and the window manager gives it back at its own moment: after the move has
    // finished, the control never gets that focus-in.
    const QPointer<QWidget> destination = QApplication::focusWidget();
    runExit();
    if (destination && destination != QApplication::focusWidget() && isUsersMoveFrom(field, reason))
        FocusRequests::instance().oweEntry(destination);
}

void FieldEvents::enter() {
    givenFocus_ = false;
    inEntry_ = true;
    if (onEnter)
        onEnter();
}

void FieldEvents::takeReturn() {
    const Return how = std::exchange(returning_, Return::None);
    givenFocus_ = false;
    inEntry_ = true;
    if (how == Return::Enter && onEnter)
        onEnter();
}

void FieldEvents::focusIn(QWidget* field, Qt::FocusReason reason) {
    // A field whose focus is being given back treats its next focus-in as that return, whatever
    // its reason: on a real desktop the window's re-activation may bring it there first.
    if (returning_ != Return::None) {
        takeReturn();
        return;
    }
    auto& requests = FocusRequests::instance();
    if (requests.takeOwedEntry(field)) {
        // The user's click or Tab that brought the focus here, completed by the window's
        // activation. A focus move asked for meanwhile (a refused field taking its focus back)
        // takes the focus away again at once; should it not, a click into the field enters it.
        if (requests.movePending())
            givenFocus_ = true;
        else
            enter();
        return;
    }
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        enter();
        break;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        // The user's Tab, or Qt passing on the focus of a control it hid or disabled: told apart
        // once Qt names the control the focus came from, right after this focus-in.
        requests.enterIfTabbed(field);
        break;
    case Qt::OtherFocusReason:
        givenFocus_ = true;
        break;
    default:
        // The window's activation, a popup or the menu bar giving the keys back: the field is
        // as it was when it lost the focus.
        break;
    }
}

bool FieldEvents::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        focusIn(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::FocusOut:
        if (!isMoveInsideWindow(event))
            break;
        givenFocus_ = false;
        if (onExit && inEntry_)
            leave(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::MouseButtonPress:
        // A click into a field that has the focus makes no focus-in; into one Qt gave the focus
        // to, it is the user's entry.
        if (givenFocus_)
            enter();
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
