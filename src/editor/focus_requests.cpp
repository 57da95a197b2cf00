#include "focus_requests.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace kz {

bool canTakeFocus(const QWidget* widget) {
    return widget->isEnabled() && widget->isVisible();
}

FocusRequests& FocusRequests::instance() {
    static auto* requests = new FocusRequests;
    return *requests;
}

FocusRequests::FocusRequests() {
    // Qt names the widget a focus change came from only once the change is made, after the focus
    // events.
    connect(qApp, &QApplication::focusChanged, this, &FocusRequests::focusChanged);
}

void FocusRequests::enterIfTabbed(QWidget* field) {
    tabbedIn_ = field;
}

bool FocusRequests::takeOwedEntry(const QWidget* field) {
    if (!owedEntry_ || owedEntry_ != field)
        return false;
    owedEntry_ = nullptr;
    return true;
}

void FocusRequests::focusChanged(QWidget* from, QWidget* to) {
    // The activation gave the focus to another control than the one the user went to.
    if (to && to != owedEntry_)
        owedEntry_ = nullptr;
    const QPointer<QWidget> tabbed = std::exchange(tabbedIn_, nullptr);
    if (!tabbed || tabbed != to)
        return;
    FieldEvents* events = FieldEvents::of(to);
    if (!events)
        return;
    if (from && !canTakeFocus(from))
        events->givenFocus_ = true;
    else
        events->enter();
}

void FocusRequests::forget(const QWidget* field) {
    if (owedEntry_ == field)
        owedEntry_ = nullptr;
    if (pending_ && pending_->kind == Kind::Back && pending_->target == field)
        pending_.reset();
}

void FocusRequests::ask(QWidget* target, Kind kind, FieldEvents::Return how) {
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

bool FocusRequests::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        watched->removeEventFilter(this);
        // The activation first gives the focus back to the widget that had it; the move is
        // made right after, as an ordinary move between the window's fields.
        schedule();
    }
    return false;
}

void FocusRequests::schedule() {
    if (scheduled_)
        return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        run();
    });
}

void FocusRequests::showStoredOnce(QWidget* field) {
    if (showingStored_)
        return;
    showingStored_ = true;
    showStored(field);
    showingStored_ = false;
}

void FocusRequests::showStored(QWidget* field) {
    if (!field)
        return;
    if (FieldEvents* events = FieldEvents::of(field)) {
        events->returning_ = FieldEvents::Return::None;
        if (events->onShowStored)
            events->onShowStored();
    }
}

void FocusRequests::run() {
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
        if (events && events->returning_ != FieldEvents::Return::None)
            events->takeReturn();
        return;
    }
    backInProgress_ = true;
    target->setFocus(Qt::OtherFocusReason);
    backInProgress_ = false;
}

} // namespace kz
