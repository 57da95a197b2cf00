/*
 * Keeps one JSON view for each day asked for, with the empty key for the current period, and
 * refreshes it through RecordsReader. answer() hands out a view younger than kFreshMs at once;
 * otherwise the reply waits in that view's list, and each view has at most one question out. On
 * the records' thread the question compares a fingerprint of the last hour with the one kept in
 * the view's shared Made, and rebuilds only when the fingerprint differs or is older than
 * kRemadeMs. answered() then serves or refuses every waiting reply and trims the cache.
 */
#include "line_views.h"

#include "attempt_rows.h"
#include "http_reply.h"
#include "period_summary.h"
#include "record_store.h"
#include "station_tiles.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kz::web {

namespace {

constexpr int kFreshMs = 1500;
constexpr int kRemadeMs = 30000;
constexpr qint64 kHourMs = 3600 * 1000;
// The views of days chosen on the pages that are kept; the oldest go first.
constexpr std::size_t kKeptViews = 16;

// What changes whenever an attempt of the last hour begins, ends or leaves the hour, and when
// the periods move on; nothing when the records cannot be read.
std::optional<QString> fingerprint(records::RecordStore& store, const QDateTime& now,
                                   const Period& tiles, const Period& period) {
    const auto rows = store.stats(records::StatsGrouping::None, {.from = now.addMSecs(-kHourMs)});
    if (!rows)
        return std::nullopt;
    // The start of each period is part of the text, so a new shift or day changes the fingerprint
    // even when the counts stay the same.
    QString text = records::timeText(tiles.from) + records::timeText(period.from);
    for (const records::StatsRow& row : *rows) {
        text += records::timeText(row.last);
        for (const auto& [result, count] : row.byResult)
            text += QStringLiteral(" %1=%2").arg(records::resultName(result)).arg(count);
    }
    return text;
}

} // namespace

LineViews::LineViews(RecordsReader& reader, ShiftPlan plan, QObject* parent)
    : QObject(parent), reader_(reader), plan_(std::move(plan)) {}

void LineViews::answer(std::shared_ptr<Reply> reply, std::optional<QDate> day) {
    const QString key = day ? day->toString(Qt::ISODate) : QString();
    View& view = views_[key];
    // A view that was never answered has no json and an unstarted age, so it always waits for the
    // records.
    if (!view.json.isEmpty() && view.age.isValid() && !view.age.hasExpired(kFreshMs)) {
        reply->send(Status::Ok, "application/json", view.json);
        return;
    }
    view.waiting.push_back(std::move(reply));
    // A question already out will serve this reply too, so many pages cost one question.
    if (!view.asked)
        refresh(key, day);
}

void LineViews::refresh(const QString& key, std::optional<QDate> day) {
    View& view = views_[key];
    view.asked = true;
    // The question captures a copy of the plan and the shared Made, never the View. It runs on the
    // records' thread while views_ may change or drop that entry.
    reader_.ask(
        [plan = plan_, day,
         made = view.made](records::RecordStore& store) -> std::optional<QByteArray> {
            const QDateTime now = QDateTime::currentDateTimeUtc();
            const Period tiles = plan.current(now);
            const Period period = day ? ShiftPlan::day(*day) : tiles;
            const auto print = fingerprint(store, now, tiles, period);
            if (!print)
                return std::nullopt;
            if (*print == made->fingerprint && !made->age.hasExpired(kRemadeMs))
                return QByteArray(); // nothing changed: the view stands
            const auto stations = stationTiles(store, tiles, now);
            if (!stations)
                return std::nullopt;
            const auto summary = periodSummary(store, period, now);
            if (!summary)
                return std::nullopt;
            made->fingerprint = *print;
            made->age.start();
            return QJsonDocument(QJsonObject{
                                     {QStringLiteral("now"), records::timeText(now)},
                                     {QStringLiteral("records"), store.name()},
                                     {QStringLiteral("current"), !day.has_value()},
                                     {QStringLiteral("tilesPeriod"), tiles.label},
                                     {QStringLiteral("stations"), *stations},
                                     {QStringLiteral("period"), *summary},
                                 })
                .toJson(QJsonDocument::Compact);
        },
        this, [this, key](const RecordsReader::Answer& answer) { answered(key, answer); });
}

void LineViews::answered(const QString& key, const RecordsReader::Answer& answer) {
    View& view = views_[key];
    view.asked = false;
    std::vector<std::shared_ptr<Reply>> waiting;
    waiting.swap(view.waiting);
    // Bytes that are present but empty mean the view is unchanged. The age restarts either way, so
    // the view counts as fresh for another 1.5 s.
    if (answer.bytes) {
        if (!answer.bytes->isEmpty())
            view.json = *answer.bytes;
        view.age.start();
        for (const auto& reply : waiting)
            reply->send(Status::Ok, "application/json", view.json);
    } else {
        // The view of the day is made again once the records answer: it may have changed.
        view.made->fingerprint.clear();
        const QJsonObject failure{
            {QStringLiteral("error"), answer.error},
            {QStringLiteral("unreachableSince"), records::timeText(answer.unreachableSince)},
        };
        for (const auto& reply : waiting)
            reply->sendJson(Status::ServiceUnavailable, failure);
    }
    forgetOldViews(key);
}

void LineViews::forgetOldViews(const QString& keep) {
    // The current view (empty key), the view just answered and any view with a question out are
    // kept. Among the others, the one answered longest ago goes first, until 16 remain.
    while (views_.size() > kKeptViews) {
        auto oldest = views_.end();
        for (auto it = views_.begin(); it != views_.end(); ++it)
            if (it->first != keep && !it->first.isEmpty() && !it->second.asked &&
                (oldest == views_.end() || it->second.age.elapsed() > oldest->second.age.elapsed()))
                oldest = it;
        // When every remaining view is protected, the map stays above the limit.
        if (oldest == views_.end())
            return;
        views_.erase(oldest);
    }
}

} // namespace kz::web
