#pragma once

#include <QString>
#include <QStringList>

namespace kz {

// The names of `known` nearest to `name`, a mistyped one: those the fewest typing mistakes away
// (a letter missing, added, changed, or two swapped), in the order they are known, at most
// `most`; none when every name is too far for a slip of the fingers (a third of the name).
QStringList nearestNames(const QString& name, const QStringList& known, int most = 3);

// " (did you mean a, b or c?)" for the nearest names, or nothing when there are none.
QString suggestionOf(const QString& name, const QStringList& known);

} // namespace kz
