/*
 * Tally counts a station's passes and fails, keeps the pass times of the last hour and each port's
 * newest results, and is fed one attempt at a time through add(). StationTally fills a Tally from
 * this station's program attempts in the records since since(). That is the later of today's start
 * and the time kept in the shift file, which startShift() rewrites.
 */
#include "station_tally.h"

#include "record_store.h"
#include "whole_file.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace kz {

namespace {

constexpr qint64 kHourMs = 3600 * 1000;
// Less work than this tells no rate: one pager in its first two seconds is no 1800 an hour.
constexpr qint64 kShortestRateMs = 5 * 60 * 1000;

} // namespace

bool Tally::countsAsPassed(const QString& result) {
    return result == records::resultName(records::AttemptResult::Success);
}

bool Tally::countsAsFailed(const QString& result) {
    // Not recorded (no result word of the records): the records do not count it either.
    const std::optional<records::AttemptResult> known = records::resultFromName(result);
    return known && records::countsAsFailure(*known);
}

void Tally::add(const QString& port, const RecentResult& result) {
    // The earliest attempt, not the first one added, starts the worked time, so attempts may
    // arrive in any order.
    if (!firstAttempt_.isValid() || result.time < firstAttempt_)
        firstAttempt_ = result.time;
    if (countsAsPassed(result.result)) {
        ++passed_;
        passTimes_.push_back(result.time);
    } else if (countsAsFailed(result.result)) {
        ++failed_;
    }
    // Pruned against this attempt's time: old passes leave from the front, which holds the oldest
    // when passes come in time order.
    const QDateTime hourAgo = result.time.addMSecs(-kHourMs);
    while (!passTimes_.empty() && passTimes_.front() < hourAgo)
        passTimes_.pop_front();
    std::deque<RecentResult>& recent = recent_[port];
    recent.push_front(result);
    // The newest result is at the front; past ten, the oldest is dropped.
    if (recent.size() > kRecentPerSocket)
        recent.pop_back();
}

std::optional<double> Tally::unitsPerHour(const QDateTime& now) const {
    if (!firstAttempt_.isValid())
        return std::nullopt;
    const qint64 worked = firstAttempt_.msecsTo(now);
    if (worked < kShortestRateMs)
        return std::nullopt;
    const QDateTime hourAgo = now.addMSecs(-kHourMs);
    const auto inLastHour = std::count_if(passTimes_.begin(), passTimes_.end(),
                                          [&](const QDateTime& t) { return t >= hourAgo; });
    // The last hour's passes are scaled to an hour over the worked time, capped at one hour. For
    // example, 12 passes after 20 minutes give 12 * 3600000 / 1200000 = 36; after two hours, the
    // count is taken as it is.
    return static_cast<double>(inLastHour) * kHourMs /
           static_cast<double>(std::min(worked, kHourMs));
}

const std::deque<RecentResult>& Tally::recent(const QString& port) const {
    // An unknown port gets an empty deque that lives as long as the program, so the returned
    // reference stays valid.
    static const std::deque<RecentResult> none;
    const auto found = recent_.find(port);
    return found == recent_.end() ? none : found->second;
}

StationTally::StationTally(QString databaseUrl, QString station, QString folder)
    : url_(std::move(databaseUrl)), station_(std::move(station)), folder_(std::move(folder)) {}

QString StationTally::shiftFile() const {
    return QDir(folder_).filePath(QStringLiteral("station-shift.txt"));
}

QDateTime StationTally::since() const {
    // Local midnight of today in UTC: a shift started before today counts from today only.
    const QDateTime startOfDay = QDate::currentDate().startOfDay().toUTC();
    QFile file(shiftFile());
    if (!file.open(QIODevice::ReadOnly))
        return startOfDay;
    const QDateTime shift =
        QDateTime::fromString(QString::fromLatin1(file.readAll()).trimmed(), Qt::ISODateWithMs);
    // A missing, unreadable or invalid shift time falls back to the start of the day.
    return shift.isValid() ? std::max(shift.toUTC(), startOfDay) : startOfDay;
}

std::optional<Tally> StationTally::load() {
    const auto store = records::RecordStore::open(url_, &error_);
    if (!store)
        return std::nullopt;
    records::HistoryFilter filter;
    filter.from = since();
    filter.station = station_;
    const auto attempts = store->history(filter);
    if (!attempts) {
        error_ = store->errorString();
        return std::nullopt;
    }
    Tally tally;
    for (const records::Attempt& a : *attempts)
        if (a.kind == records::AttemptKind::Program)
            tally.add(a.port, {a.time, a.serial, records::resultName(a.result), a.reason});
    return tally;
}

bool StationTally::startShift() {
    // Written as UTC ISO time with milliseconds, the form since() reads back.
    const QByteArray now =
        QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1() + '\n';
    return writeWholeFile(shiftFile(), now, &error_);
}

} // namespace kz
