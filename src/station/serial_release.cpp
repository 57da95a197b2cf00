/*
 * Frees a serial number in the records in one call. It opens the store and builds a release
 * attempt carrying the station, operator, tool version and reason. It then asks the store to
 * release the number and turns the store's answer into a SerialRelease outcome and a one-line
 * text. A store that cannot be opened, or a release that fails, leaves the outcome RecordsFailed,
 * with the open error or the store's error as the text.
 */
#include "serial_release.h"

#include "program_identity.h"
#include "record_store.h"

namespace kz {

namespace {

QString localTime(const QDateTime& utc) {
    // The stored UTC time is shown in the station's own time zone, to the second.
    return utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString holderText(const records::Attempt& holder) {
    // The numeric id takes its own arg; the three strings then fill %2 to %4 in one call.
    return QStringLiteral("attempt %1 of %2 at station %3, port %4")
        .arg(holder.id)
        .arg(localTime(holder.time), holder.station, holder.port);
}

} // namespace

SerialRelease releaseSerial(const QString& databaseUrl, const QString& serial,
                            const QString& reason, const QString& station,
                            const QString& operatorName) {
    SerialRelease result;
    QString error;
    const auto store = records::RecordStore::open(databaseUrl, &error);
    if (!store) {
        result.text = error;
        return result;
    }
    records::Attempt release;
    release.serial = serial;
    release.station = station;
    release.operatorName = operatorName;
    release.toolVersion = programVersionNumber();
    release.reason = reason;
    const records::RecordStore::Release outcome = store->release(release);
    switch (outcome.kind) {
    case records::RecordStore::Release::Released:
        result.outcome = SerialRelease::Released;
        result.text = QStringLiteral("Serial No. %1 is free again: %2 stays recorded as "
                                     "interrupted; the release is attempt %3.")
                          .arg(serial, holderText(outcome.holder))
                          .arg(release.id);
        break;
    case records::RecordStore::Release::Free:
        result.outcome = SerialRelease::Free;
        result.text =
            QStringLiteral("Serial No. %1 is held by no attempt: nothing to release").arg(serial);
        break;
    case records::RecordStore::Release::Ended:
        result.outcome = SerialRelease::Programmed;
        result.text = QStringLiteral("Serial No. %1 was programmed by %2: a programmed unit is "
                                     "programmed again as rework, not released")
                          .arg(serial, holderText(outcome.holder));
        break;
    case records::RecordStore::Release::Alive:
        result.outcome = SerialRelease::Alive;
        // The seconds are whole: a silence of 4500 ms shows as 4 s.
        result.text = QStringLiteral("Serial No. %1 is held by %2, whose station showed a sign of "
                                     "life %3 s ago: it may still be writing the pager")
                          .arg(serial, holderText(outcome.holder))
                          .arg(outcome.silentMs / 1000);
        break;
    // The outcome stays at its default, RecordsFailed.
    case records::RecordStore::Release::Failed:
        result.text = store->errorString();
        break;
    }
    return result;
}

} // namespace kz
