#pragma once

#include "editor_state.h"
#include "focus_moves.h"
#include "form.h"
#include "loading_pass.h"
#include "pager_image.h"

#include <QHash>
#include <QString>

#include <functional>

// The configuration core: every rule that decides a stored byte of the configuration, and what
// each control of the editor shows, without a widget. The window's pages show its controls and
// pass the user's typing and choices to it; the text import and `set` of the command line type
// into it; the pager operations load images into it. So the window, the command line and the
// station store the same bytes for the same input.
//
// A control's value is set the way the user sets it (the text typed into a field, the item
// chosen, the box clicked) and then its handler runs, as the widget's event would run it: the
// handler reads the control's value, stores what the rules allow and shows the outcome in the
// form. Messages go through the message service; where the focus should go after a refusal is
// noted in focus().
namespace kz::core {

// What the editor does when a control is used.
struct Handlers {
    // The field is entered, after it was emptied (a field may take more characters while it
    // shows a stored value than the user may type).
    std::function<void()> enter;
    // An edit field is left, or Enter runs its check: the field's exit check.
    std::function<void()> exit;
    // A list item was chosen, a box or a radio button clicked (the control shows the new value).
    std::function<void()> choice;
    // A refused field that cannot take the focus back shows the stored value again.
    std::function<void()> showStored;
    // The field's key filter: a key typed into it (kBackspaceKey for backspace). Returns true
    // when the key is swallowed (after a message, or because the filter inserted it itself).
    std::function<bool(QChar)> key;
};

class ConfigurationCore {
public:
    // A core with a working image of its own (the command line, the station).
    ConfigurationCore();
    // A core working on `image`, which outlives it: the window's working image, which the pager
    // operations read into and write from.
    explicit ConfigurationCore(TPagerImage& image);
    ~ConfigurationCore();
    ConfigurationCore(const ConfigurationCore&) = delete;
    ConfigurationCore& operator=(const ConfigurationCore&) = delete;

    TPagerImage& image() { return image_; }
    const TPagerImage& image() const { return image_; }
    EditorState& state() { return state_; }
    const EditorState& state() const { return state_; }
    Form& form() { return form_; }
    const Form& form() const { return form_; }
    FocusRequests& focus() { return focus_; }
    LoadingPass& loadingPass() { return loadingPass_; }

    // Makes `image` the working image and shows it: the loading pass, with the normalisations
    // and presets it makes.
    void load(const TPagerImage& image);
    // Shows the working image again (after the pager operations replaced it).
    void load();

    // --- what the user does ----------------------------------------------------------------
    // The user enters the field `control`: it is emptied for the new value.
    void enter(const QString& control);
    // The user leaves the field `control` after typing into it (or presses the Enter that checks
    // it at once): its exit check on the text it holds.
    void leave(const QString& control);
    // The user typed `text` into the field `control` since entering it, and left it.
    void commitText(const QString& control, const QString& text);
    // The user typed `typed` at the end of the field `control`: its key filter, then the field.
    // Returns whether the character was added to the text.
    bool key(const QString& control, QChar typed);
    // The key filter of the field `control` alone, for a field that holds `text`: whether it
    // swallows `typed`. A key it lets pass is not added (the window's field adds it itself); a
    // filter that types the key itself (a pattern in upper case) leaves the new text in the
    // control.
    bool keySwallowed(const QString& control, const QString& text, QChar typed);
    // The user chose item `position` of the list `control`. Choosing the item shown already is
    // no change and does nothing.
    void choose(const QString& control, int position);
    // The program chose the item the list `control` shows already (an activation no user action
    // began): its handler runs again, as the window's lists have always run it.
    void chooseAgain(const QString& control);
    // The user clicked the box `control`, which is now `checked`. A group of radio buttons is a
    // list: its buttons are its items.
    void click(const QString& control, bool checked);
    // The refused field `control` shows its stored value again; nothing is stored.
    void showStored(const QString& control);

    // --- for the rules of each page -------------------------------------------------------
    void on(const QString& control, Handlers handlers);
    Control& control(const QString& name);

private:
    const Handlers* handlersOf(const QString& control) const;
    bool filterSwallows(const QString& control, QChar typed);

    TPagerImage ownImage_;
    TPagerImage& image_;
    EditorState state_;
    Form form_;
    FocusRequests focus_;
    LoadingPass loadingPass_;
    QHash<QString, Handlers> handlers_;
};

} // namespace kz::core
