#pragma once

#include "record_store.h"
#include "shift_plan.h"

#include <QDateTime>
#include <QJsonArray>

#include <optional>

// The stations of the line as the dashboard's tiles show them.
namespace kz::web {

// A station that shows no sign of work for this long is marked silent.
inline constexpr qint64 kSilentAfterMs = 10 * 60 * 1000;

// One object per station that recorded an attempt in the hour before `now`, by name:
//   station, passed and failed (in `counting`: the current shift or day), unitsPerHour (its
//   programmed pagers of the last hour; null after less than five minutes of work),
//   lastResult (its newest attempt that ended, as `history --json` writes it; null while none),
//   programming (its attempts begun and alive: a sign of life within records::kAliveWindowMs),
//   lastActivity (its newest sign of work: a begin, a sign of life or an end) and silent.
// Nothing when the records cannot be read (the store's errorString() says why).
std::optional<QJsonArray> stationTiles(records::RecordStore& store, const Period& counting,
                                       const QDateTime& now);

} // namespace kz::web
