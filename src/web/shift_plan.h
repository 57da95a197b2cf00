#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

// The periods the dashboard counts: the line's shifts, when their starts are given, or whole
// days, in the local time of the computer the dashboard runs on (a bare date on the command
// line means the same).
namespace kz::web {

struct Period {
    QDateTime from;  // the first instant, UTC
    QDateTime until; // the instant after the last, UTC
    QString label;   // "2026-12-14" or "2026-12-14, shift 06:00 to 14:00"
};

class ShiftPlan {
public:
    // Whole days.
    ShiftPlan() = default;
    // `starts`: the local times at which shifts begin; none: the period is the day.
    explicit ShiftPlan(std::vector<QTime> starts);

    // "06:00" as a shift's start; nothing for any other text.
    static std::optional<QTime> parseStart(const QString& text);

    bool hasShifts() const { return !starts_.empty(); }
    // The shift `now` is in, or without shifts the day.
    Period current(const QDateTime& now) const;
    // The whole local day `day`.
    static Period day(const QDate& day);

private:
    std::vector<QTime> starts_; // sorted, each once
};

// The starts of the hours of `period`, one hour apart from its first instant: a day has 23 or 25
// of them when the clock changes in it.
std::vector<QDateTime> hourStarts(const Period& period);

} // namespace kz::web
