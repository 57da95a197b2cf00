// Each station costs one question of its newest attempts, through the station index; the counts
// of all stations are two questions through the time index, whatever the line's size.
#include "station_tiles.h"

#include "attempt_rows.h"
#include "records_text.h"
#include "result_counts.h"
#include "units_per_hour.h"

#include <QJsonObject>

#include <algorithm>
#include <map>

namespace kz::web {

namespace {

constexpr qint64 kHourMs = 3600 * 1000;
// Enough of a station's newest attempts to find its last result behind the sockets that are
// programming right now.
constexpr int kNewest = 32;

struct StationNow {
    std::optional<records::Attempt> lastEnded;
    int programming = 0;
    QDateTime lastActivity;
};

// What the newest attempts of a station tell of it at `now`. An unfinished attempt is alive while
// its station's last sign of life (its begin plus the duration every sign of life records) is
// recent; one left behind by a stopped station is neither running nor a result.
StationNow stationNow(const std::vector<records::Attempt>& newest, const QDateTime& now) {
    StationNow state;
    for (const records::Attempt& a : newest) {
        const QDateTime activity = a.time.addMSecs(a.durationMs);
        if (!state.lastActivity.isValid() || activity > state.lastActivity)
            state.lastActivity = activity;
        if (a.result == records::AttemptResult::Interrupted) {
            if (activity.msecsTo(now) < records::kAliveWindowMs)
                ++state.programming;
        } else if (!state.lastEnded) {
            state.lastEnded = a;
        }
    }
    return state;
}

} // namespace

std::optional<QJsonArray> stationTiles(records::RecordStore& store, const Period& counting,
                                       const QDateTime& now) {
    const auto lastHour =
        store.stats(records::StatsGrouping::Station, {.from = now.addMSecs(-kHourMs)});
    if (!lastHour)
        return std::nullopt;
    const auto counted = store.stats(records::StatsGrouping::Station,
                                     {.from = counting.from, .before = counting.until});
    if (!counted)
        return std::nullopt;
    std::map<QString, ResultCounts> counts;
    for (const records::StatsRow& row : *counted)
        counts[row.group] = countsOf(row);

    QJsonArray tiles;
    for (const records::StatsRow& row : *lastHour) {
        const auto newest = store.latest({.station = row.group}, kNewest);
        if (!newest)
            return std::nullopt;
        const StationNow state = stationNow(*newest, now);
        const ResultCounts shift = counts[row.group];
        const auto rate =
            unitsPerHour(countsOf(row).passed, std::min(row.first.msecsTo(now), kHourMs));
        QJsonObject tile{
            {QStringLiteral("station"), row.group},
            {QStringLiteral("passed"), shift.passed},
            {QStringLiteral("failed"), shift.failed},
            {QStringLiteral("unitsPerHour"), rate ? QJsonValue(*rate) : QJsonValue()},
            {QStringLiteral("lastResult"),
             state.lastEnded ? QJsonValue(records::attemptJson(*state.lastEnded)) : QJsonValue()},
            {QStringLiteral("programming"), state.programming},
            {QStringLiteral("lastActivity"), records::timeText(state.lastActivity)},
            {QStringLiteral("silent"), state.lastActivity.msecsTo(now) > kSilentAfterMs},
        };
        tiles.append(tile);
    }
    return tiles;
}

} // namespace kz::web
