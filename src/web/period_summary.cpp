/*
 * Builds a period's summary from three store questions: the ungrouped totals, the counts of each
 * UTC minute folded into the period's hours, and the failure reasons merged by their text.
 * periodSummary asks them in turn and gives nothing as soon as one of them fails.
 */
#include "period_summary.h"

#include "attempt_rows.h"
#include "result_counts.h"
#include "units_per_hour.h"

#include <QJsonArray>

#include <algorithm>
#include <map>

namespace kz::web {

namespace {

// Passed and failed of each hour of `period`, from the counts of its UTC minutes: an hour of
// local time is a whole number of minutes in every time zone.
std::optional<QJsonArray> hoursOf(records::RecordStore& store, const Period& period) {
    const auto minutes =
        store.stats(records::StatsGrouping::Minute, {.from = period.from, .before = period.until});
    if (!minutes)
        return std::nullopt;
    // There is one zeroed slot for each hour start, so an hour without any minutes still appears,
    // with 0 passed and 0 failed.
    const std::vector<QDateTime> starts = hourStarts(period);
    std::vector<ResultCounts> hours(starts.size());
    for (const records::StatsRow& minute : *minutes) {
        // Seconds and a Z are added to the minute group to make a full UTC time; a group that does
        // not parse is skipped.
        const auto time = records::timeFromText(minute.group + QStringLiteral(":00.000Z"));
        if (!time)
            continue;
        // The index counts whole hours from the period's start: a minute 2h59m after the start
        // goes to hours[2].
        const auto index = period.from.secsTo(*time) / 3600;
        // Minutes outside the period's hours are dropped rather than written out of bounds.
        if (index < 0 || index >= static_cast<qint64>(hours.size()))
            continue;
        const ResultCounts counts = countsOf(minute);
        hours[static_cast<std::size_t>(index)].passed += counts.passed;
        hours[static_cast<std::size_t>(index)].failed += counts.failed;
    }
    QJsonArray array;
    for (std::size_t i = 0; i < starts.size(); ++i)
        array.append(QJsonObject{
            {QStringLiteral("start"), records::timeText(starts[i])},
            {QStringLiteral("clock"), starts[i].toLocalTime().toString(QStringLiteral("HH:mm"))},
            {QStringLiteral("passed"), hours[i].passed},
            {QStringLiteral("failed"), hours[i].failed},
        });
    return array;
}

std::optional<QJsonArray> reasonsOf(records::RecordStore& store, const Period& period) {
    const auto counted = store.failureReasons({.from = period.from, .before = period.until});
    if (!counted)
        return std::nullopt;
    // The same words from two results are one reason to the reader.
    std::map<QString, qint64> byText;
    for (const records::ReasonCount& c : *counted)
        byText[c.reason.isEmpty() ? records::resultName(c.result) : c.reason] += c.attempts;
    std::vector<std::pair<QString, qint64>> sorted(byText.begin(), byText.end());
    // Sorting only on the count with stable_sort keeps equal counts in the map's alphabetical
    // order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    QJsonArray array;
    for (const auto& [text, count] : sorted)
        array.append(
            QJsonObject{{QStringLiteral("reason"), text}, {QStringLiteral("failed"), count}});
    return array;
}

} // namespace

std::optional<QJsonObject> periodSummary(records::RecordStore& store, const Period& period,
                                         const QDateTime& now) {
    const auto totals =
        store.stats(records::StatsGrouping::None, {.from = period.from, .before = period.until});
    if (!totals)
        return std::nullopt;
    const records::StatsRow& all = totals->front();
    const ResultCounts counts = countsOf(all);
    // While the period lasts, the rate runs to now; once it is over, it runs to the last attempt.
    // A shift that ended at 14:00 with work until 13:40 is measured to 13:40.
    const QDateTime end = period.until > now ? now : all.last;
    // Without a first attempt there is no rate at all.
    const auto rate =
        all.first.isValid() ? unitsPerHour(counts.passed, all.first.msecsTo(end)) : std::nullopt;
    // Yield is passed / (passed + failed): 90 passed and 10 failed give 0.9. With neither passed
    // nor failed attempts it is null.
    const qint64 judged = counts.passed + counts.failed;
    const auto hours = hoursOf(store, period);
    if (!hours)
        return std::nullopt;
    const auto reasons = reasonsOf(store, period);
    if (!reasons)
        return std::nullopt;
    return QJsonObject{
        {QStringLiteral("label"), period.label},
        {QStringLiteral("from"), records::timeText(period.from)},
        {QStringLiteral("until"), records::timeText(period.until)},
        {QStringLiteral("passed"), counts.passed},
        {QStringLiteral("failed"), counts.failed},
        {QStringLiteral("yield"),
         judged > 0 ? QJsonValue(double(counts.passed) / double(judged)) : QJsonValue()},
        {QStringLiteral("unitsPerHour"), rate ? QJsonValue(*rate) : QJsonValue()},
        {QStringLiteral("hours"), *hours},
        {QStringLiteral("reasons"), *reasons},
    };
}

} // namespace kz::web
