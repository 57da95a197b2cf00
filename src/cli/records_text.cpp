/*
 * Renders attempts and statistics rows of the production records as aligned text, CSV or indented
 * JSON. Text tables go through alignedRows, which pads every column but the last to its widest
 * cell. History JSON and CSV share kHistoryKeys and historyValues so their fields stay in step.
 * JSON then replaces duration and rework with a number and a boolean and adds the id. Stats output
 * splits each row's byResult into the success count and the remaining results.
 */
#include "records_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace kz::cli {

namespace {

QString utcText(const QDateTime& time) {
    // The result is always UTC with milliseconds and a literal Z, the form the history command's
    // help promises for JSON and CSV.
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzzZ"));
}

// Columns separated by two blanks, each as wide as its widest cell; no blanks at line ends.
QString alignedRows(const std::vector<QStringList>& rows) {
    // The width list grows with the longest row, so rows of different lengths are fine. Column i
    // is as wide as its widest cell among the rows that have one. For example, cells "TIME" and
    // "7" give a width of 4, and "7" becomes "7   " plus the two-blank gap.
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows)
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (static_cast<std::size_t>(i) >= widths.size())
                widths.push_back(0);
            widths[static_cast<std::size_t>(i)] =
                std::max(widths[static_cast<std::size_t>(i)], row[i].size());
        }
    QString text;
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? row[i].leftJustified(widths[static_cast<std::size_t>(i)]) +
                                             QStringLiteral("  ")
                                       : row[i];
        text += line.trimmed() + u'\n';
    }
    return text;
}

QString orDash(const QString& text) {
    // Empty fields show as "-" in text tables so that a missing value still occupies its column.
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// These keys are indexed together with historyValues() in historyJson, so the two lists must keep
// the same 13 entries in the same order. The list is also the CSV heading.
const QStringList kHistoryKeys = {
    QStringLiteral("time"),         QStringLiteral("station"),
    QStringLiteral("port"),         QStringLiteral("operator"),
    QStringLiteral("kind"),         QStringLiteral("serial"),
    QStringLiteral("result"),       QStringLiteral("duration_ms"),
    QStringLiteral("firmware"),     QStringLiteral("configuration_sha256"),
    QStringLiteral("tool_version"), QStringLiteral("template_file"),
    QStringLiteral("rework"),
};

// The values of kHistoryKeys, in their order, as text.
QStringList historyValues(const records::Attempt& a) {
    return {utcText(a.time),
            a.station,
            a.port,
            a.operatorName,
            records::kindName(a.kind),
            a.serial,
            records::resultName(a.result),
            QString::number(a.durationMs),
            a.firmware,
            a.configurationSha256,
            a.toolVersion,
            a.templateFile,
            a.rework ? QStringLiteral("true") : QStringLiteral("false")};
}

QString csvField(const QString& value) {
    // A value is quoted only when it holds a comma, a double quote, a CR or an LF. Embedded quotes
    // are doubled, so a"b,c becomes "a""b,c".
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') &&
        !value.contains(u'\r'))
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString failuresText(const records::StatsRow& row) {
    QStringList parts;
    // Every result except Success becomes "name count", in byResult's iteration order; a row with
    // only successes gives an empty string.
    for (const auto& [result, count] : row.byResult)
        if (result != records::AttemptResult::Success)
            parts << QStringLiteral("%1 %2").arg(records::resultName(result)).arg(count);
    return parts.join(QStringLiteral(", "));
}

qint64 successes(const records::StatsRow& row) {
    const auto it = row.byResult.find(records::AttemptResult::Success);
    // A row with no Success entry counts zero successes, so FAILED is then equal to ATTEMPTS.
    return it == row.byResult.end() ? 0 : it->second;
}

} // namespace

QString historyText(const std::vector<records::Attempt>& attempts) {
    std::vector<QStringList> rows{
        {QStringLiteral("TIME"), QStringLiteral("SERIAL"), QStringLiteral("RESULT"),
         QStringLiteral("KIND"), QStringLiteral("STATION"), QStringLiteral("PORT"),
         QStringLiteral("OPERATOR"), QStringLiteral("MS"), QStringLiteral("FIRMWARE"),
         QStringLiteral("TOOL"), QStringLiteral("CONFIGURATION"), QStringLiteral("TEMPLATE")}};
    // The text form shows local time, unlike JSON and CSV. Rework is appended to the result, and
    // the configuration digest is cut to its first 12 characters.
    for (const records::Attempt& a : attempts)
        rows.push_back(
            {a.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
             orDash(a.serial),
             records::resultName(a.result) + (a.rework ? QStringLiteral(" (rework)") : QString()),
             records::kindName(a.kind), orDash(a.station), orDash(a.port), orDash(a.operatorName),
             QString::number(a.durationMs), orDash(a.firmware), orDash(a.toolVersion),
             orDash(a.configurationSha256.left(12)), orDash(a.templateFile)});
    // No attempts gives an empty string rather than a heading with no rows under it.
    return attempts.empty() ? QString() : alignedRows(rows);
}

QString historyJson(const std::vector<records::Attempt>& attempts) {
    QJsonArray array;
    for (const records::Attempt& a : attempts) {
        const QStringList values = historyValues(a);
        QJsonObject object;
        for (qsizetype i = 0; i < kHistoryKeys.size(); ++i)
            object[kHistoryKeys[i]] = values[i];
        // historyValues gives every field as a string; these two lines overwrite duration_ms and
        // rework with a number and a boolean. The id is present only in JSON.
        object[QStringLiteral("duration_ms")] = a.durationMs;
        object[QStringLiteral("rework")] = a.rework;
        object[QStringLiteral("id")] = a.id;
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

QString historyCsv(const std::vector<records::Attempt>& attempts) {
    // The heading line is written even when there are no attempts, and every line ends in CRLF.
    QString text = kHistoryKeys.join(u',') + QStringLiteral("\r\n");
    for (const records::Attempt& a : attempts) {
        QStringList fields;
        for (const QString& value : historyValues(a))
            fields << csvField(value);
        text += fields.join(u',') + QStringLiteral("\r\n");
    }
    return text;
}

QString statsText(const std::vector<records::StatsRow>& rows, records::StatsGrouping grouping) {
    // With grouping None, the heading stays GROUP.
    QString heading = QStringLiteral("GROUP");
    switch (grouping) {
    case records::StatsGrouping::None:
        break;
    case records::StatsGrouping::Day:
        heading = QStringLiteral("DAY (UTC)");
        break;
    case records::StatsGrouping::Station:
        heading = QStringLiteral("STATION");
        break;
    case records::StatsGrouping::Operator:
        heading = QStringLiteral("OPERATOR");
        break;
    }
    std::vector<QStringList> lines{{heading, QStringLiteral("ATTEMPTS"), QStringLiteral("SUCCESS"),
                                    QStringLiteral("FAILED"), QStringLiteral("FAILURES")}};
    for (const records::StatsRow& row : rows) {
        // FAILED is attempts minus successes, so it counts every result other than Success.
        const qint64 ok = successes(row);
        lines.push_back(
            {grouping == records::StatsGrouping::None ? QStringLiteral("all") : orDash(row.group),
             QString::number(row.attempts), QString::number(ok), QString::number(row.attempts - ok),
             failuresText(row)});
    }
    return alignedRows(lines);
}

QString statsJson(const std::vector<records::StatsRow>& rows) {
    QJsonArray array;
    for (const records::StatsRow& row : rows) {
        QJsonObject results;
        // Unlike the FAILURES text column, results here includes the Success count too.
        for (const auto& [result, count] : row.byResult)
            results[records::resultName(result)] = count;
        QJsonObject object;
        // group is written as stored, with no dash substituted for an empty value.
        object[QStringLiteral("group")] = row.group;
        object[QStringLiteral("attempts")] = row.attempts;
        object[QStringLiteral("success")] = successes(row);
        object[QStringLiteral("failed")] = row.attempts - successes(row);
        object[QStringLiteral("results")] = results;
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

} // namespace kz::cli
