/*
 * Converts an Attempt into the bound values of one INSERT into the attempts table, and a selected
 * row back into an Attempt, with the UTC text form of its time. Writing binds by position in the
 * order of kInsertAttempt, and reading takes values by position in the order of kAttemptColumns.
 * The two orders differ: the insert has claim and alive_ms but no id, so each index pairs only
 * with its own string.
 */
#include "attempt_rows.h"

#include <QVariant>

namespace kz::records {

// attemptFromRow reads these by index 0..16, so moving a column here shifts every value it takes.
const QString kAttemptColumns = QStringLiteral(
    "id, time_utc, station, port, \"operator\", kind, serial, result, duration_ms, firmware, "
    "configuration_sha256, tool_version, template_file, rework, template_sha256, replaces, "
    "reason");

// Its %1 must be filled with arg() before the query is prepared; the 17 question marks match the
// indices 0..16 of bindAttempt.
const QString kInsertAttempt = QStringLiteral(
    "INSERT INTO attempts (time_utc, station, port, \"operator\", kind, serial, result, "
    "duration_ms, firmware, configuration_sha256, tool_version, template_file, rework, claim, "
    "template_sha256, replaces, reason, alive_ms) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, %1) RETURNING id");

QString timeText(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

std::optional<QDateTime> timeFromText(const QString& text) {
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    // A text that Qt parses but that does not end in Z, such as one with a +01:00 offset, is
    // refused.
    if (!time.isValid() || !text.endsWith(u'Z'))
        return std::nullopt;
    return time.toUTC();
}

namespace {

// Qt binds a null QString as NULL: an empty field is stored as the empty text it is.
QString text(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

void bindAttempt(QSqlQuery& query, const Attempt& attempt, bool claim) {
    query.bindValue(0, timeText(attempt.time));
    query.bindValue(1, text(attempt.station));
    query.bindValue(2, text(attempt.port));
    query.bindValue(3, text(attempt.operatorName));
    query.bindValue(4, kindName(attempt.kind));
    query.bindValue(5, text(attempt.serial));
    query.bindValue(6, resultName(attempt.result));
    query.bindValue(7, attempt.durationMs);
    query.bindValue(8, text(attempt.firmware));
    query.bindValue(9, text(attempt.configurationSha256));
    query.bindValue(10, text(attempt.toolVersion));
    query.bindValue(11, text(attempt.templateFile));
    query.bindValue(12, attempt.rework ? 1 : 0);
    // The claim gets the serial as it is, not through text(), or else a typed null, which stores
    // NULL.
    query.bindValue(13,
                    claim ? QVariant(attempt.serial) : QVariant(QMetaType::fromType<QString>()));
    query.bindValue(14, text(attempt.templateSha256));
    // An id of 0 means none and is stored as NULL; toLongLong in attemptFromRow reads that NULL
    // back as 0.
    query.bindValue(15, attempt.replaces != 0 ? QVariant(attempt.replaces)
                                              : QVariant(QMetaType::fromType<qint64>()));
    query.bindValue(16, text(attempt.reason));
}

std::optional<Attempt> attemptFromRow(const QSqlQuery& query, QString* reason) {
    Attempt attempt;
    attempt.id = query.value(0).toLongLong();
    const auto time = timeFromText(query.value(1).toString());
    const auto kind = kindFromName(query.value(5).toString());
    const auto result = resultFromName(query.value(7).toString());
    // Only the first unknown field is reported, time before kind before result: an unknown kind
    // "recycle" in attempt 7 gives attempt 7 has a kind "recycle" this program does not know.
    if (!time || !kind || !result) {
        *reason =
            QStringLiteral("attempt %1 has a %2 this program does not know")
                .arg(attempt.id)
                .arg(!time   ? QStringLiteral("time \"%1\"").arg(query.value(1).toString())
                     : !kind ? QStringLiteral("kind \"%1\"").arg(query.value(5).toString())
                             : QStringLiteral("result \"%1\"").arg(query.value(7).toString()));
        return std::nullopt;
    }
    attempt.time = *time;
    attempt.station = query.value(2).toString();
    attempt.port = query.value(3).toString();
    attempt.operatorName = query.value(4).toString();
    attempt.kind = *kind;
    attempt.serial = query.value(6).toString();
    attempt.result = *result;
    attempt.durationMs = query.value(8).toLongLong();
    attempt.firmware = query.value(9).toString();
    attempt.configurationSha256 = query.value(10).toString();
    attempt.toolVersion = query.value(11).toString();
    attempt.templateFile = query.value(12).toString();
    // Any nonzero value reads as rework, matching the 1 or 0 that bindAttempt writes.
    attempt.rework = query.value(13).toLongLong() != 0;
    attempt.templateSha256 = query.value(14).toString();
    attempt.replaces = query.value(15).toLongLong();
    attempt.reason = query.value(16).toString();
    return attempt;
}

} // namespace kz::records
