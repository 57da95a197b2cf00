/*
 * Finds the period an instant belongs to, either a shift given by its local start times or the
 * whole local day, and returns it as UTC bounds with a label. The constructor sorts the starts and
 * drops duplicates. current() depends on that order when it searches, and it falls back to day()
 * when there are no starts. hourStarts then steps through any period one hour at a time.
 */
#include "shift_plan.h"

#include <QRegularExpression>

#include <algorithm>

namespace kz::web {

namespace {

QString clock(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("HH:mm"));
}

} // namespace

ShiftPlan::ShiftPlan(std::vector<QTime> starts) : starts_(std::move(starts)) {
    std::sort(starts_.begin(), starts_.end());
    // std::unique only drops neighbouring duplicates, so it must run after the sort.
    starts_.erase(std::unique(starts_.begin(), starts_.end()), starts_.end());
}

std::optional<QTime> ShiftPlan::parseStart(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\d\\d:\\d\\d$"));
    const QTime time = QTime::fromString(text, QStringLiteral("HH:mm"));
    // The pattern requires exactly two digits on each side of the colon and nothing else. The
    // validity check then rejects well-formed text out of range, such as "25:00".
    if (!form.match(text).hasMatch() || !time.isValid())
        return std::nullopt;
    return time;
}

Period ShiftPlan::day(const QDate& day) {
    return {day.startOfDay().toUTC(), day.addDays(1).startOfDay().toUTC(),
            day.toString(Qt::ISODate)};
}

Period ShiftPlan::current(const QDateTime& now) const {
    const QDate today = now.toLocalTime().date();
    if (starts_.empty())
        return day(today);
    // The shifts that began yesterday, today and tomorrow, in time order: the last one begun is
    // the current one, and the next one ends it.
    std::vector<QDateTime> begins;
    for (const QDate& date : {today.addDays(-1), today, today.addDays(1)})
        for (const QTime& start : starts_)
            begins.push_back(QDateTime(date, start).toUTC());
    // The search cannot hit either end of begins. Yesterday's first start is before any instant of
    // today, and tomorrow's last start is after it. Example with starts 06:00, 14:00 and 22:00 at
    // 03:00 today: next is today 06:00, so the shift runs from yesterday 22:00 to today 06:00.
    const auto next = std::upper_bound(begins.begin(), begins.end(), now.toUTC());
    const QDateTime from = *(next - 1);
    const QDateTime until = *next;
    return {from, until,
            QStringLiteral("%1, shift %2 to %3")
                .arg(from.toLocalTime().date().toString(Qt::ISODate), clock(from), clock(until))};
}

std::vector<QDateTime> hourStarts(const Period& period) {
    std::vector<QDateTime> hours;
    for (QDateTime hour = period.from; hour < period.until; hour = hour.addSecs(3600))
        hours.push_back(hour);
    return hours;
}

} // namespace kz::web
