#pragma once

#include <QtGlobal>

#include <optional>

namespace kz::web {

// A rate of `units` over `spanMs` of work, per hour; nothing for less than five minutes of work,
// too little to tell a rate from (one pager in its first two seconds is no 1800 an hour).
std::optional<double> unitsPerHour(qint64 units, qint64 spanMs);

} // namespace kz::web
