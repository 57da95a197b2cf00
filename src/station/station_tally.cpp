#include "station_tally.h"

#include "record_store.h"
#include "whole_file.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace kz {

StationTally::StationTally(QString databaseUrl, QString station, QString folder)
    : url_(std::move(databaseUrl)), station_(std::move(station)), folder_(std::move(folder)) {}

QString StationTally::shiftFile() const {
    return QDir(folder_).filePath(QStringLiteral("station-shift.txt"));
}

QDateTime StationTally::since() const {
    const QDateTime startOfDay = QDate::currentDate().startOfDay().toUTC();
    QFile file(shiftFile());
    if (!file.open(QIODevice::ReadOnly))
        return startOfDay;
    const QDateTime shift =
        QDateTime::fromString(QString::fromLatin1(file.readAll()).trimmed(), Qt::ISODateWithMs);
    return shift.isValid() ? std::max(shift.toUTC(), startOfDay) : startOfDay;
}

std::optional<Tally> StationTally::count() {
    const auto store = records::RecordStore::open(url_, &error_);
    if (!store)
        return std::nullopt;
    records::HistoryFilter filter;
    filter.from = since();
    const auto attempts = store->history(filter);
    if (!attempts) {
        error_ = store->errorString();
        return std::nullopt;
    }
    Tally tally;
    for (const records::Attempt& a : *attempts) {
        if (a.station != station_ || a.kind != records::AttemptKind::Program ||
            a.result == records::AttemptResult::Interrupted)
            continue;
        (a.result == records::AttemptResult::Success ? tally.passed : tally.failed) += 1;
    }
    return tally;
}

bool StationTally::startShift() {
    const QByteArray now =
        QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1() + '\n';
    return writeWholeFile(shiftFile(), now, &error_);
}

} // namespace kz
