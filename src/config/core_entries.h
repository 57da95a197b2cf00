#pragma once

#include "entry_catalogue.h"

#include <QString>

#include <optional>

// The entries of a configuration text on the configuration core: read from what its controls
// show, and given as the user gives them (typed key by key into a field that is then left, an
// item chosen, a box clicked).
namespace kz::core {

class CoreSession;

// An entry's value as its control shows it: the text of an edit field, the item of a list,
// "on" or "off" for a box, the caption of the chosen radio button. Empty when the list shows no
// item.
QString readEntry(CoreSession& session, const config::EntryDef& entry);

// What the user does to give the control `value`. Returns the rules' first message when they
// refused the value, the refusal of a value the control cannot take at all (no such item, not
// "on" or "off", a key the field does not take), or nothing when the value was taken.
std::optional<QString> applyEntry(CoreSession& session, const config::EntryDef& entry,
                                  const QString& value);

} // namespace kz::core
