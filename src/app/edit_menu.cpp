#include "edit_menu.h"

#include "configuration_editor.h"
#include "control_caption.h"
#include "main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>

namespace kz {

namespace {

constexpr int kBusyRetryMs = 50;

} // namespace

EditMenu::EditMenu(TForm1& form, QMenu& menu) : QObject(&form), form_(form) {
    undo_ = menu.addAction(QStringLiteral("&Undo"));
    undo_->setObjectName(QStringLiteral("Undo1"));
    undo_->setShortcut(QKeySequence::Undo);
    redo_ = menu.addAction(QStringLiteral("&Redo"));
    redo_->setObjectName(QStringLiteral("Redo1"));
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(undo_, &QAction::triggered, this, &EditMenu::undo);
    connect(redo_, &QAction::triggered, this, &EditMenu::redo);
    connect(&menu, &QMenu::aboutToShow, this, &EditMenu::showActions);
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    connect(settle_, &QTimer::timeout, this, &EditMenu::settleNow);
    showActions();
}

void EditMenu::start() {
    history_.start(moment());
    started_ = true;
    qApp->installEventFilter(this);
    showActions();
}

void EditMenu::stop() {
    started_ = false;
    settle_->stop();
    qApp->removeEventFilter(this);
}

void EditMenu::watch(QAction* action, const QString& name) {
    connect(action, &QAction::triggered, this, [this, name] { scheduleSettle(name); });
}

QString EditMenu::nameOf(const QWidget* control) {
    if (!control)
        return {};
    // An item chosen in a list's popup is a step of the list.
    if (const QWidget* window = control->window();
        window != control && window->windowType() == Qt::Popup && window->parentWidget())
        control = window->parentWidget();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control);
        button && !cleanedCaption(button->text()).isEmpty())
        return cleanedCaption(button->text());
    if (const QString caption = captionOf(control); !caption.isEmpty())
        return caption;
    // A control outside the pages (a dialog's field) is named after its window.
    return cleanedCaption(control->window()->windowTitle());
}

bool EditMenu::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::FocusOut:
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && !widget->isWindow())
            scheduleSettle(nameOf(widget));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void EditMenu::scheduleSettle(const QString& name) {
    if (!started_)
        return;
    // What changed since the last action is that action's step; what changes from here on
    // (a field's exit check, a list's click handler) is this one's.
    if (settle_->isActive())
        settleNow();
    pendingName_ = name;
    settle_->start(0);
}

void EditMenu::settleNow() {
    settle_->stop();
    if (!started_)
        return;
    // An operation running holds the image as it goes (a Write stamps it, a Read fills it):
    // the step is taken, under the name of what started it, once the operation has ended.
    if (!form_.isMainWindowEnabled()) {
        settle_->start(kBusyRetryMs);
        return;
    }
    history_.settle(moment(), pendingName_);
    showActions();
}

void EditMenu::undo() {
    settleNow();
    if (history_.canUndo() && form_.isMainWindowEnabled())
        show(history_.undo());
}

void EditMenu::redo() {
    settleNow();
    if (history_.canRedo() && form_.isMainWindowEnabled())
        show(history_.redo());
}

EditorMoment EditMenu::moment() const {
    return {form_.image(), form_.editor().state()};
}

void EditMenu::show(const EditorMoment& moment) {
    form_.editor().showMoment(moment.image, moment.state);
    history_.shown(this->moment());
    showActions();
}

void EditMenu::showActions() {
    // Every change the user makes ends here: the title tells whether it is saved.
    form_.showCaption();
    const bool free = form_.isMainWindowEnabled();
    undo_->setEnabled(free && history_.canUndo());
    redo_->setEnabled(free && history_.canRedo());
    undo_->setText(history_.canUndo() ? QStringLiteral("&Undo %1").arg(history_.undoName())
                                      : QStringLiteral("&Undo"));
    redo_->setText(history_.canRedo() ? QStringLiteral("&Redo %1").arg(history_.redoName())
                                      : QStringLiteral("&Redo"));
}

} // namespace kz
