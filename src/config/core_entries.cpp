#include "core_entries.h"

#include "core_session.h"

namespace kz::core {

namespace {

using config::ControlKind;
using config::EntryDef;

std::optional<QString> firstOf(const QStringList& said) {
    return said.isEmpty() ? std::nullopt : std::optional<QString>(said.first());
}

QString quotedItems(const QStringList& items) {
    QStringList quoted;
    for (const QString& item : items)
        quoted << QLatin1Char('"') + item + QLatin1Char('"');
    return quoted.join(QStringLiteral(", "));
}

// Keys typed into a field pass its key filter, which may swallow them (a letter in a number
// field) and say why. Disabled and hidden fields are typed into the same way: a call that is off
// keeps its tones.
std::optional<QString> typeInto(CoreSession& session, const QString& name, const QString& value) {
    ConfigurationCore& core = session.core();
    core.enter(name);
    for (const QChar c : value) {
        const QString before = core.control(name).text;
        core.key(name, c);
        if (const auto said = firstOf(session.takeMessages()))
            return said;
        // The user sees the key do nothing (a full field, a character it cannot show): the value
        // would lose characters.
        if (core.control(name).text == before)
            return QStringLiteral("the field does not take \"%1\" after \"%2\"").arg(c).arg(before);
    }
    core.leave(name);
    return firstOf(session.takeMessages());
}

} // namespace

QString readEntry(CoreSession& session, const EntryDef& entry) {
    const Control* control = session.core().form().find(entry.control);
    if (!control)
        return {};
    switch (entry.kind) {
    case ControlKind::Text:
        return control->text;
    case ControlKind::List:
    case ControlKind::Choice:
        return control->currentItem();
    case ControlKind::Box:
        return control->checked ? QStringLiteral("on") : QStringLiteral("off");
    }
    return {};
}

std::optional<QString> applyEntry(CoreSession& session, const EntryDef& entry,
                                  const QString& value) {
    session.takeMessages();
    const CoreSession::Listening listening(session);
    ConfigurationCore& core = session.core();
    const Control* control = core.form().find(entry.control);
    if (!control)
        return std::nullopt;
    switch (entry.kind) {
    case ControlKind::Text:
        return typeInto(session, entry.control, value);
    case ControlKind::List:
    case ControlKind::Choice: {
        const auto index = control->items.indexOf(value);
        if (index < 0)
            return entry.kind == ControlKind::List
                       ? QStringLiteral("the list offers %1").arg(quotedItems(control->items))
                       : QStringLiteral("the value is one of %1").arg(quotedItems(control->items));
        core.choose(entry.control, static_cast<int>(index));
        break;
    }
    case ControlKind::Box:
        if (value != QLatin1String("on") && value != QLatin1String("off"))
            return QStringLiteral("the value is \"on\" or \"off\"");
        core.click(entry.control, value == QLatin1String("on"));
        break;
    }
    return firstOf(session.takeMessages());
}

} // namespace kz::core
