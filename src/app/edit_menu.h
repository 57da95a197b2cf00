#pragma once

#include "edit_history.h"

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QTimer;
class QWidget;
class TForm1;

namespace kz {

// The Edit menu: Undo and Redo of the user's steps on the working image. It watches what the
// user does in the program's windows (a field left, a click, a key, a menu command), and once
// the editor has settled after it, a change of the working image is one step, named after the
// control or command that made it ("Carrier OFF Delay", "Open"). Undo shows the image as it was
// before the step through the loading pass, so every control shows it, with the editor state of
// that moment (a step list on Auto shows Auto again); Redo the reverse. Both are off while a
// pager operation runs.
class EditMenu final : public QObject {
    Q_OBJECT
public:
    EditMenu(TForm1& form, QMenu& menu);

    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }
    const EditHistory& history() const { return history_; }

    // The working image as it stands is where the history starts (once the window has shown
    // its first image).
    void start();
    // Watches no more (the window goes).
    void stop();
    // A menu command that may change the image: the change is one step named `name`.
    void watch(QAction* action, const QString& name);
    // Looks now whether the image changed (tests need not wait for the settling).
    void settleNow();

    void undo();
    void redo();
    // Undo and Redo as they can be now: off while a pager operation runs.
    void showActions();

    // The name a step on `control` gets: a button's text, else the caption the user sees for it
    // (captionOf: beside it in its row, its group's or its page's title), else, for a control
    // outside the pages, its window's title.
    static QString nameOf(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleSettle(const QString& name);
    // The working image and the editor state as they stand.
    EditorMoment moment() const;
    // Shows `moment` through the loading pass; where the editor settles is no step.
    void show(const EditorMoment& moment);

    TForm1& form_;
    EditHistory history_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QTimer* settle_ = nullptr;
    QString pendingName_;
    bool started_ = false;
};

} // namespace kz
