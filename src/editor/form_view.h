#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace kz::core {
class ConfigurationCore;
struct Control;
} // namespace kz::core

namespace kz {

// What Enter does in an edit field of the view.
enum class EnterKey {
    ToSink,        // ends the entry: the focus goes to the focus sink, whose move runs the check
    CheckAndStay,  // the check runs at once and ends the entry; the focus stays in the field
    CheckThenSink, // the check runs at once; an accepted value ends the entry at the focus sink
};

// The window's widgets as a view of the configuration core's form: each control of the form is
// shown by the widget of the same object name, and what the user does to the widget is passed
// to the core. After every call into the core the view shows the form again and carries out the
// focus moves the core asked for; the widgets themselves decide no stored byte.
//
// A field shows the core's text except while the user types into it; a list its position, a
// box its state, a label its text; every control its enabled and shown state. A group of radio
// buttons is one list of the form whose items are its buttons, named after the list with the
// item's number (radToneSystem0..2 for "radToneSystem").
class FormView final : public QObject {
public:
    FormView(core::ConfigurationCore& core, QWidget* focusSink, QObject* parent = nullptr);
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;
    ~FormView() override;

    // Binds the controls of the form that `wanted` accepts (every one when it is empty) to the
    // widgets of the same name under `root`; a control without a widget is left alone. Call once
    // the pages are built. A field's events (FieldEvents::of) are then the view's: the window may
    // add to them what it shows beside the form (a double click, a marker).
    void bind(QWidget* root, const std::function<bool(const QString&)>& wanted = {});
    // Runs before every call into the core (the window passes it what the core reads of the
    // window: the pager operations' serial-prefix flag), and after every showing of the form
    // (what the window shows beside the form: a tab that follows a box).
    std::function<void()> beforeAction;
    std::function<void()> afterShow;

    // Enter in `field` does `how`; ToSink unless set.
    void setEnterKey(const QString& field, EnterKey how);

    // Runs `action` on the core, then shows the form and carries out the focus requests.
    void act(const std::function<void()>& action);
    // Copies every bound control onto its widget.
    void show();

    // The widget that shows `control`, or null.
    QWidget* widgetOf(const QString& control) const;

private:
    struct Binding {
        QString name;
        const core::Control* control = nullptr;
        QWidget* widget = nullptr;
        // A radio group: its buttons, in item order.
        std::vector<QAbstractButton*> buttons;
    };

    void bindWidget(const QString& name, const core::Control& control, QWidget* widget);
    void bindField(const QString& name, QLineEdit* field);
    void bindList(const QString& name, QComboBox* list);
    void bindBox(const QString& name, QAbstractButton* box);
    void bindRadioGroup(const QString& name, std::vector<QAbstractButton*> buttons);
    bool fieldKey(const QString& name, QLineEdit* field, QKeyEvent* event);
    void showBinding(const Binding& binding) const;
    void carryOutFocusRequests();

    core::ConfigurationCore& core_;
    QWidget* focusSink_;
    std::vector<Binding> bindings_;
    QHash<QString, QWidget*> widgets_;
    QHash<QString, EnterKey> enterKeys_;
    // The field whose key is being judged: its text is the user's, not shown from the form.
    const QWidget* typingIn_ = nullptr;
};

} // namespace kz
