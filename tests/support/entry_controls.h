#pragma once

#include "entry_catalogue.h"

#include <QString>

#include <optional>

namespace kz::config {

class EditorSession;

// An entry's value as its control shows it: the text of an edit field, the item of a list,
// "on" or "off" for a box, the caption of the chosen radio button. Empty when the list shows no
// item.
QString readEntry(EditorSession& session, const EntryDef& entry);

// What the user does to give the control `value`: types it into the edit field key by key and
// leaves the field, chooses the list item, clicks the box or the radio button. Returns the
// editor's first message when it refused the value, the refusal of a value the control cannot
// take at all (no such item, not "on" or "off"), or nothing when the value was taken.
std::optional<QString> applyEntry(EditorSession& session, const EntryDef& entry,
                                  const QString& value);

} // namespace kz::config
