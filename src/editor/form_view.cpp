/*
 * Binds the window's widgets to the core's form controls by object name and routes everything the
 * user does through act, which calls the core, copies every bound control back onto its widget and
 * then carries out the focus moves the core queued. bind walks the widget tree once and records a
 * Binding per control, while widgets_ maps each control name to its widget; a radio button is
 * mapped under its list name plus its item number. Because a Binding keeps the address of the
 * core's control, show reads that control's current state on every pass.
 */
#include "form_view.h"

#include "configuration_core.h"
#include "field_events.h"
#include "list_choice.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace kz {

FormView::FormView(core::ConfigurationCore& core, QWidget* focusSink, QObject* parent)
    : QObject(parent), core_(core), focusSink_(focusSink) {}

FormView::~FormView() = default;

void FormView::bind(QWidget* root, const std::function<bool(const QString&)>& wanted) {
    // One walk over the widgets under the root, each looked up among the core's controls by its
    // name: a search of the tree per control, or a table of every widget's name, cost the
    // window's start-up a millisecond. The first widget of a name is the one bound.
    const core::Form& form = core_.form();
    // Radio buttons named after a list with the item's number: by list, the buttons by item.
    QHash<QString, std::vector<QAbstractButton*>> radioGroups;
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets_.reserve(widgets_.size() + static_cast<qsizetype>(form.controls().size()));
    for (QWidget* widget : widgets) {
        const QString name = widget->objectName();
        if (name.isEmpty())
            continue;
        if (const core::Control* control = form.find(name)) {
            // The first widget of a name wins: later widgets with a bound name are skipped, as are
            // controls the `wanted` filter rejects.
            if (!widgets_.contains(name) && (!wanted || wanted(name)))
                bindWidget(name, *control, widget);
            continue;
        }
        auto* button = qobject_cast<QAbstractButton*>(widget);
        // Counts the trailing digits, so "radToneSystem2" gives one digit, the list
        // "radToneSystem" and item 2.
        qsizetype digits = 0;
        while (digits < name.size() && name.at(name.size() - 1 - digits).isDigit())
            ++digits;
        // A name with no digits, or made only of digits, cannot name a list item.
        if (!button || digits == 0 || digits == name.size())
            continue;
        const QString list = name.left(name.size() - digits);
        const core::Control* group = form.find(list);
        const int item = QStringView(name).right(digits).toInt();
        // The round trip through QString::number rejects leading zeros and overflow: "radX01"
        // reads as item 1 but "radX1" differs, and a too-long number reads as 0 and fails the same
        // way.
        if (!group || group->kind != core::Control::Kind::List || item >= group->items.size() ||
            name != list + QString::number(item) || (wanted && !wanted(list)))
            continue;
        std::vector<QAbstractButton*>& buttons = radioGroups[list];
        // Sizing to the list's item count leaves null slots for missing items, which the loop
        // below checks; the first button found for an item is the one kept.
        buttons.resize(static_cast<std::size_t>(group->items.size()), nullptr);
        if (!buttons[static_cast<std::size_t>(item)])
            buttons[static_cast<std::size_t>(item)] = button;
    }
    // A list is shown by its buttons when it has one for every item.
    for (auto it = radioGroups.begin(); it != radioGroups.end(); ++it) {
        // A list already bound to a widget of its own name keeps that widget, and a group missing
        // any item's button is dropped whole.
        if (widgets_.contains(it.key()) ||
            std::find(it.value().begin(), it.value().end(), nullptr) != it.value().end())
            continue;
        bindRadioGroup(it.key(), std::move(it.value()));
    }
}

// The binding is recorded even when the widget's type and the control's kind do not match, so show
// still copies the text, enabled and shown state for whatever type the widget is.
void FormView::bindWidget(const QString& name, const core::Control& control, QWidget* widget) {
    bindings_.push_back({name, &control, widget, {}});
    widgets_.insert(name, widget);
    if (auto* field = qobject_cast<QLineEdit*>(widget);
        field && control.kind == core::Control::Kind::Text)
        bindField(name, field);
    else if (auto* list = qobject_cast<QComboBox*>(widget);
             list && control.kind == core::Control::Kind::List)
        bindList(name, list);
    else if (auto* box = qobject_cast<QAbstractButton*>(widget);
             box && control.kind == core::Control::Kind::Box)
        bindBox(name, box);
}

void FormView::setEnterKey(const QString& field, EnterKey how) {
    enterKeys_.insert(field, how);
}

QWidget* FormView::widgetOf(const QString& control) const {
    return widgets_.value(control);
}

void FormView::bindField(const QString& name, QLineEdit* field) {
    FieldEvents& events = FieldEvents::on(field, this);
    // The field is cleared before the core hears of the entry; the show that act runs afterwards
    // writes the core's text back unless that text is empty.
    events.onEnter = [this, name, field] {
        field->clear();
        act([this, &name] { core_.enter(name); });
    };
    events.onExit = [this, name, field] {
        act([this, &name, field] { core_.commitText(name, field->text()); });
    };
    events.onKey = [this, name, field](QKeyEvent* event) { return fieldKey(name, field, event); };
    events.onShowStored = [this, name] { act([this, &name] { core_.showStored(name); }); };
}

// Enter is always consumed; a key with no typed character returns false so the field handles it
// itself.
bool FormView::fieldKey(const QString& name, QLineEdit* field, QKeyEvent* event) {
    if (isEnterKey(event)) {
        switch (enterKeys_.value(name, EnterKey::ToSink)) {
        case EnterKey::ToSink:
            moveFocus(focusSink_);
            break;
        case EnterKey::CheckAndStay:
            FieldEvents::of(field)->exitNow();
            break;
        case EnterKey::CheckThenSink:
            if (FieldEvents::of(field)->exitNow())
                moveFocus(focusSink_);
            break;
        }
        return true;
    }
    const QChar key = typedCharacter(event);
    if (key.isNull())
        return false;
    const QString before = field->text();
    bool swallowed = false;
    // While the core judges the key, typingIn_ keeps show from overwriting the field, whose text
    // the key has not yet changed.
    typingIn_ = field;
    act([&] { swallowed = core_.keySwallowed(name, before, key); });
    typingIn_ = nullptr;
    // A filter may type the key itself (a pattern is written in upper case): the field takes
    // what it wrote, as typing.
    const QString& written = core_.control(name).text;
    // Only when the core swallowed the key, changed its text and the field is untouched: with "AB"
    // in the field and "ABC" written, the caret goes to the end and "C" is inserted as typing; any
    // other change replaces the whole text.
    if (swallowed && written != before && field->text() == before) {
        if (written.startsWith(before)) {
            field->end(false);
            field->insert(written.mid(before.size()));
        } else {
            field->setText(written);
        }
    }
    return swallowed;
}

void FormView::bindList(const QString& name, QComboBox* list) {
    // onChoice passes no choice of the item the user started from: the item the core shows
    // already comes from an activation the program emitted, which counts.
    onChoice(list, this, [this, name, list] {
        const int position = list->currentIndex();
        act([this, &name, position] {
            // Picking the item already shown is reported as a repeated choice, not as a change.
            if (core_.control(name).position == position)
                core_.chooseAgain(name);
            else
                core_.choose(name, position);
        });
    });
}

void FormView::bindBox(const QString& name, QAbstractButton* box) {
    connect(box, &QAbstractButton::clicked, this,
            [this, name](bool checked) { act([&] { core_.click(name, checked); }); });
}

// The binding gets a null widget, which tells showBinding to treat it as a radio group.
void FormView::bindRadioGroup(const QString& name, std::vector<QAbstractButton*> buttons) {
    const core::Control& group = core_.control(name);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        widgets_.insert(name + QString::number(static_cast<int>(i)), buttons[i]);
        connect(buttons[i], &QAbstractButton::clicked, this,
                [this, name, i] { act([&] { core_.choose(name, static_cast<int>(i)); }); });
    }
    bindings_.push_back({name, &group, nullptr, std::move(buttons)});
}

// The order matters: the core acts first, the widgets show its result, and only then are its focus
// requests carried out.
void FormView::act(const std::function<void()>& action) {
    if (beforeAction)
        beforeAction();
    action();
    show();
    carryOutFocusRequests();
}

void FormView::show() {
    for (const Binding& binding : bindings_)
        showBinding(binding);
    if (afterShow)
        afterShow();
}

void FormView::showBinding(const Binding& binding) const {
    const core::Control& c = *binding.control;
    // Exactly the button at the list's position is checked; a position outside the buttons leaves
    // all of them unchecked.
    if (!binding.widget) {
        for (std::size_t i = 0; i < binding.buttons.size(); ++i) {
            QAbstractButton* button = binding.buttons[i];
            const bool checked = c.position == static_cast<int>(i);
            // Each setter runs only on a difference, and setChecked emits no clicked signal, so
            // showing never feeds a click back into the core.
            if (button->isChecked() != checked)
                button->setChecked(checked);
        }
        return;
    }
    QWidget* w = binding.widget;
    if (auto* field = qobject_cast<QLineEdit*>(w)) {
        // Before the text: a damaged frequency shows longer than the user may type.
        if (field->maxLength() != c.maxLength)
            field->setMaxLength(c.maxLength);
        if (w != typingIn_ && field->text() != c.text)
            field->setText(c.text);
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        if (list->currentIndex() != c.position)
            list->setCurrentIndex(c.position);
    } else if (auto* box = qobject_cast<QAbstractButton*>(w)) {
        if (c.kind == core::Control::Kind::Box && box->isChecked() != c.checked)
            box->setChecked(c.checked);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text() != c.text)
            label->setText(c.text);
    }
    // WA_ForceDisabled is set when the widget itself was disabled, so equality with c.enabled
    // means a mismatch: force-disabled while the control is enabled leads to setEnabled(true).
    if (w->testAttribute(Qt::WA_ForceDisabled) == c.enabled)
        w->setEnabled(c.enabled);
    // isHidden equal to c.visible likewise means the widget's own shown state disagrees with the
    // form.
    if (w->isHidden() == c.visible)
        w->setVisible(c.visible);
}

void FormView::carryOutFocusRequests() {
    // Requests are carried out in the order the core queued them; a control with no widget is
    // skipped.
    for (const core::FocusRequest& request : core_.focus().take()) {
        switch (request.move) {
        case core::FocusMove::ToSink:
            moveFocus(focusSink_);
            break;
        case core::FocusMove::Back:
            if (QWidget* field = widgetOf(request.control))
                giveFocusBack(field);
            break;
        case core::FocusMove::BackAndEnter:
            if (QWidget* field = widgetOf(request.control))
                giveFocusBackAndEnter(field);
            break;
        }
    }
}

} // namespace kz
