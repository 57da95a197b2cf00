#include "entry_controls.h"

#include "editor_session.h"
#include "field_events.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace kz::config {

namespace {

template <typename T> T* controlOf(EditorSession& session, const QString& name) {
    return qobject_cast<T*>(session.control(name));
}

std::vector<QRadioButton*> choiceButtons(EditorSession& session, const EntryDef& entry) {
    std::vector<QRadioButton*> buttons;
    for (int i = 0;; ++i) {
        auto* button = controlOf<QRadioButton>(session, entry.control + QString::number(i));
        if (!button)
            return buttons;
        buttons.push_back(button);
    }
}

// The caption a button shows, without the mnemonic marks of its text.
QString captionOf(const QAbstractButton* button) {
    QString text = button->text();
    text.remove(u'&');
    return text.trimmed();
}

// Keys typed into a field pass its key filter, which may swallow them (a letter in a number
// field) and say why; a key that passes is inserted where the caret is, as the field does.
// Disabled and hidden fields are typed into the same way: a call that is off keeps its tones.
std::optional<QString> typeInto(EditorSession& session, QLineEdit* field, const QString& value) {
    FieldEvents* events = FieldEvents::of(field);
    if (events)
        events->enterNow();
    if (!events || !events->onEnter)
        field->clear();
    for (const QChar c : value) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        const QString before = field->text();
        // A filter that takes the key may insert it itself (an alert pattern in upper case).
        const bool taken = events && events->onKey && events->onKey(&press);
        if (const QStringList said = session.takeMessages(); !said.isEmpty())
            return said.first();
        if (!taken)
            field->insert(QString(c));
        // The user sees the key do nothing (a full field, a character it cannot show): the value
        // would lose characters.
        if (field->text() == before)
            return QStringLiteral("the field does not take \"%1\" after \"%2\"").arg(c).arg(before);
    }
    if (events)
        events->exitNow();
    if (const QStringList said = session.takeMessages(); !said.isEmpty())
        return said.first();
    return std::nullopt;
}

} // namespace

QString readEntry(EditorSession& session, const EntryDef& entry) {
    switch (entry.kind) {
    case ControlKind::Text:
        if (auto* field = controlOf<QLineEdit>(session, entry.control))
            return field->text();
        break;
    case ControlKind::List:
        if (auto* list = controlOf<QComboBox>(session, entry.control))
            return list->currentIndex() < 0 ? QString() : list->currentText();
        break;
    case ControlKind::Box:
        if (auto* box = controlOf<QCheckBox>(session, entry.control))
            return box->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        break;
    case ControlKind::Choice:
        for (QRadioButton* button : choiceButtons(session, entry))
            if (button->isChecked())
                return captionOf(button);
        return {};
    }
    return {};
}

std::optional<QString> applyEntry(EditorSession& session, const EntryDef& entry,
                                  const QString& value) {
    session.takeMessages();
    switch (entry.kind) {
    case ControlKind::Text: {
        auto* field = controlOf<QLineEdit>(session, entry.control);
        if (!field)
            break;
        return typeInto(session, field, value);
    }
    case ControlKind::List: {
        auto* list = controlOf<QComboBox>(session, entry.control);
        if (!list)
            break;
        const int index = list->findText(value, Qt::MatchExactly);
        if (index < 0) {
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << QLatin1Char('"') + list->itemText(i) + QLatin1Char('"');
            return QStringLiteral("the list offers %1").arg(items.join(QStringLiteral(", ")));
        }
        // Choosing the item the list shows already is no change, as in the window.
        if (list->currentIndex() != index) {
            list->setCurrentIndex(index);
            emit list->activated(index);
        }
        break;
    }
    case ControlKind::Box: {
        auto* box = controlOf<QCheckBox>(session, entry.control);
        if (!box)
            break;
        if (value != QLatin1String("on") && value != QLatin1String("off"))
            return QStringLiteral("the value is \"on\" or \"off\"");
        const bool wanted = value == QLatin1String("on");
        if (box->isChecked() != wanted) {
            box->setChecked(wanted);
            emit box->clicked(wanted);
        }
        break;
    }
    case ControlKind::Choice: {
        const std::vector<QRadioButton*> buttons = choiceButtons(session, entry);
        QStringList captions;
        for (QRadioButton* button : buttons) {
            captions << QLatin1Char('"') + captionOf(button) + QLatin1Char('"');
            if (captionOf(button) != value)
                continue;
            if (!button->isChecked()) {
                button->setChecked(true);
                emit button->clicked(true);
            }
            const QStringList said = session.takeMessages();
            return said.isEmpty() ? std::nullopt : std::optional<QString>(said.first());
        }
        return QStringLiteral("the value is one of %1").arg(captions.join(QStringLiteral(", ")));
    }
    }
    const QStringList said = session.takeMessages();
    return said.isEmpty() ? std::nullopt : std::optional<QString>(said.first());
}

} // namespace kz::config
