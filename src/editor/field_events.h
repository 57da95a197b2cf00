#pragma once

#include <QChar>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QKeyEvent;

namespace kz {

// Turns the raw events of one control into the editor's events: enter and exit of an edit
// field, key press, double click and mouse move.
//
// Enter and exit are focus moves inside the window. A focus change caused by the window losing
// or gaining activation, by a popup (a message box opening, a menu, another application) or by
// the menu bar taking the keyboard is neither an exit nor an enter: otherwise a warning box would
// run the field's exit check, and closing it would empty the field it returns to.
//
// Entering a field is the user's doing: a click into it, Tab or Backtab to it, a label's shortcut
// key. Qt moves the focus on its own too, and those moves enter nothing: a page that a tab click
// brings to the front gets its last focused field back with Qt::OtherFocusReason (the reason of
// the editor's own moves, to the focus sink for one), and a control that Qt hides or disables
// while it has the focus (the page left, a control a reload switches off) passes the focus on in
// the Tab order with the Tab reason, though no key was pressed. Such a field keeps showing its
// stored value until the user enters it: a click into it is an entry although the field has the
// focus already. A field taking its focus back after a refusal is entered again or not as the
// refusal asks, whatever the reason of its focus-in.
//
// Enter and exit are a pair: the exit check runs only for a field that is in entry, that is whose
// enter step ran, that took the focus back after a refusal, or whose text the user has edited
// since its last exit check. Qt makes a clicked field the focus widget before the old one's
// focus-out is delivered, and a focus move made inside that focus-out would send the clicked
// field a focus-out it never had a focus-in for; its exit check would then store the text it
// merely shows (a voltage shown as 0.77 stores one code lower than the one it came from).
class FieldEvents final : public QObject {
public:
    std::function<void()> onEnter;
    std::function<void()> onExit;
    // Returns true when the key is swallowed.
    std::function<bool(QKeyEvent*)> onKey;
    std::function<void()> onDoubleClick;
    // Only moves over the control's own area count, not over its enabled child controls; a
    // disabled child passes the move to its nearest enabled parent.
    std::function<void()> onMouseMove;
    // Shows the stored value again. Runs instead of a focus return when the refused field can no
    // longer take the focus (the user went to another page, or the field was disabled), so the
    // screen never keeps a refused text that the image does not hold.
    std::function<void()> onShowStored;

    // Installs a new filter on `widget`, owned by `owner`: when the owner (the page editor whose
    // handlers the callbacks call) goes, the filter goes with it, so a widget that outlives its
    // editor never calls into a destroyed one. Set the callbacks on the result.
    static FieldEvents& on(QWidget* widget, QObject* owner);
    // The filter `on` last installed on `field`, or null.
    static FieldEvents* of(const QWidget* field);

    // Enters the field as the user's click does, without the focus: its enter step runs (it is
    // emptied) and it is in entry. For a field typed into off the screen.
    void enterNow() { enter(); }
    // Runs the exit check now, as Enter does in some fields, and ends the entry: leaving the field
    // afterwards runs no second check, unless the user types into it again or it takes the focus
    // back after a refusal. A field not in entry is left alone. Returns false when the check
    // refused the text and gave the field its focus back.
    bool exitNow();
    // A whole image was shown (a load, a read, an undo): every field under `root` leaves its
    // entry without a check and a pending focus return is dropped. The fields show the stored
    // values, which are nobody's typing; leaving one stores nothing unless the user types into
    // it again.
    static void endEntries(const QWidget* root);

    enum class Return { None, KeepText, Enter };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    ~FieldEvents() override;

private:
    FieldEvents(QWidget* widget, QObject* parent);
    void runExit();
    // The exit check of a field the focus leaves for `reason`.
    void leave(QWidget* field, Qt::FocusReason reason);
    void enter();
    // The refused field takes its focus back, with its enter step or without as the refusal asked.
    void takeReturn();
    void focusIn(QWidget* field, Qt::FocusReason reason);

    // The widget it was installed on; null once that is gone.
    QPointer<QWidget> widget_;
    bool inEntry_ = false;
    // It has the focus from one of Qt's own moves, not from the user's: the user's click into it
    // is its entry.
    bool givenFocus_ = false;
    Return returning_ = Return::None;

    friend void requestFocusBack(QWidget* field, Return how);
    friend class FocusRequests;
};

// Enter or Return: ends the entry of a field.
bool isEnterKey(const QKeyEvent* event);
// The character a key press types, judged by the fields' key filters: the printable character,
// or kz::kBackspaceKey for backspace. Null for keys that type nothing (caret movement, function
// keys, shortcuts); those are left to the field and the window.
QChar typedCharacter(const QKeyEvent* event);

// The key filter of the settings pages' whole-number fields: Enter ends the entry by moving the
// focus to `focusSink`; a digit, backspace or a key that types nothing passes; any other key is
// swallowed after "Please insert a numeric!" (the focus stays in the field, text and all).
// Returns true when the key is swallowed.
bool integerFieldKey(QKeyEvent* event, QWidget* focusSink);

// Moves the focus to `target` (the focus sink, which ends the entry in progress). Asked inside an
// exit check, the move is made once Qt's focus change has finished, and not at all when a refused
// field is taking its focus back meanwhile: that field keeps it.
void moveFocus(QWidget* target);

// After a refusal: gives `field` the focus again with the typed text kept; its enter step does not
// run. The move is made once Qt's focus change and the message box are over, and the window is
// active again. A field that cannot take the focus then (disabled, hidden, on a page not in
// front) shows its stored value again instead.
void giveFocusBack(QWidget* field);
// As giveFocusBack, but the field is entered again: its enter step runs (and empties it).
void giveFocusBackAndEnter(QWidget* field);

} // namespace kz
