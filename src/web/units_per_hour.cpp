/*
 * Scales a count over a span of work to a count per hour. For example, 30 units in 15 minutes
 * gives 30 × 3600000 / 900000 = 120.
 */
#include "units_per_hour.h"

namespace kz::web {

namespace {

constexpr qint64 kHourMs = 3600 * 1000;
constexpr qint64 kShortestSpanMs = 5 * 60 * 1000;

} // namespace

std::optional<double> unitsPerHour(qint64 units, qint64 spanMs) {
    if (spanMs < kShortestSpanMs)
        return std::nullopt;
    return static_cast<double>(units) * kHourMs / static_cast<double>(spanMs);
}

} // namespace kz::web
