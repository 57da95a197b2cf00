#include "records_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace kz::records {

namespace {

QString utcText(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzzZ"));
}

// Columns separated by two blanks, each as wide as its widest cell; no blanks at line ends.
QString alignedRows(const std::vector<QStringList>& rows) {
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
    return text.isEmpty() ? QStringLiteral("-") : text;
}

const QStringList kHistoryKeys = {
    QStringLiteral("time"),         QStringLiteral("station"),
    QStringLiteral("port"),         QStringLiteral("operator"),
    QStringLiteral("kind"),         QStringLiteral("serial"),
    QStringLiteral("result"),       QStringLiteral("duration_ms"),
    QStringLiteral("firmware"),     QStringLiteral("configuration_sha256"),
    QStringLiteral("tool_version"), QStringLiteral("template_file"),
    QStringLiteral("rework"),       QStringLiteral("template_sha256"),
    QStringLiteral("replaces"),     QStringLiteral("reason"),
};

// The values of kHistoryKeys, in their order, as text.
QStringList historyValues(const Attempt& a) {
    return {utcText(a.time),
            a.station,
            a.port,
            a.operatorName,
            kindName(a.kind),
            a.serial,
            resultName(a.result),
            QString::number(a.durationMs),
            a.firmware,
            a.configurationSha256,
            a.toolVersion,
            a.templateFile,
            a.rework ? QStringLiteral("true") : QStringLiteral("false"),
            a.templateSha256,
            a.replaces != 0 ? QString::number(a.replaces) : QString(),
            a.reason};
}

QString failuresText(const StatsRow& row) {
    QStringList parts;
    for (const auto& [result, count] : row.byResult)
        if (result != AttemptResult::Success)
            parts << QStringLiteral("%1 %2").arg(resultName(result)).arg(count);
    return parts.join(QStringLiteral(", "));
}

qint64 successes(const StatsRow& row) {
    const auto it = row.byResult.find(AttemptResult::Success);
    return it == row.byResult.end() ? 0 : it->second;
}

} // namespace

namespace {

// Characters as a terminal counts them, not UTF-16 units: the store measures its fields in Unicode
// code points too.
qsizetype characters(const QString& text) {
    qsizetype count = 0;
    for (const QChar c : text)
        count += c.isLowSurrogate() ? 0 : 1;
    return count;
}

const QStringList kTextHeadings = {QStringLiteral("TIME"),          QStringLiteral("SERIAL"),
                                   QStringLiteral("RESULT"),        QStringLiteral("KIND"),
                                   QStringLiteral("STATION"),       QStringLiteral("PORT"),
                                   QStringLiteral("OPERATOR"),      QStringLiteral("MS"),
                                   QStringLiteral("FIRMWARE"),      QStringLiteral("TOOL"),
                                   QStringLiteral("CONFIGURATION"), QStringLiteral("TEMPLATE"),
                                   QStringLiteral("REASON")};

// The values of kTextHeadings, in their order.
QStringList textValues(const Attempt& a) {
    return {a.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
            orDash(a.serial),
            resultName(a.result) + (a.rework ? QStringLiteral(" (rework)") : QString()),
            kindName(a.kind),
            orDash(a.station),
            orDash(a.port),
            orDash(a.operatorName),
            QString::number(a.durationMs),
            orDash(a.firmware),
            orDash(a.toolVersion),
            orDash(a.configurationSha256.left(12)),
            orDash(a.templateFile),
            a.reason};
}

// One line of aligned columns: two blanks between them, none at the line's ends.
QString alignedLine(const QStringList& values, const std::vector<qsizetype>& widths) {
    QString line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        line += values[i];
        if (i + 1 < values.size())
            line += QString(std::max<qsizetype>(0, widths[static_cast<std::size_t>(i)] -
                                                       characters(values[i])) +
                                2,
                            u' ');
    }
    return line.trimmed() + u'\n';
}

// Each line of `text` but the last (empty) one, moved right by one level of Qt's JSON indent.
QString indented(const QByteArray& text) {
    QString moved;
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty())
            moved += QStringLiteral("    ") + QString::fromUtf8(line) + u'\n';
    moved.chop(1);
    return moved;
}

} // namespace

// The widths are known before the first attempt is read, from one aggregate question with the
// same conditions: the lines can then be written as they come, with the same columns a table
// of the whole history would have. Fixed widths would misalign any longer name, and collecting
// the lines first is what an export of a million attempts cannot afford.
HistoryWriter::HistoryWriter(QTextStream& out, HistoryFormat format, const AttemptLengths& lengths)
    : out_(out), format_(format) {
    if (format_ != HistoryFormat::Text)
        return;
    const QString rework = QStringLiteral(" (rework)");
    const qsizetype contents[] = {
        23, // "yyyy-MM-dd hh:mm:ss.zzz"
        lengths.serial,
        std::max<qsizetype>(lengths.result,
                            lengths.reworkResult ? lengths.reworkResult + rework.size() : 0),
        lengths.kind,
        lengths.station,
        lengths.port,
        lengths.operatorName,
        lengths.durationMs,
        lengths.firmware,
        lengths.toolVersion,
        12, // the configuration's digest, shortened
        lengths.templateFile,
        0, // the last column is not padded
    };
    for (qsizetype i = 0; i < kTextHeadings.size(); ++i)
        widths_.push_back(std::max({contents[i], kTextHeadings[i].size(), qsizetype{1}}));
}

void HistoryWriter::add(const Attempt& a) {
    switch (format_) {
    case HistoryFormat::Text:
        if (written_ == 0)
            out_ << alignedLine(kTextHeadings, widths_);
        out_ << alignedLine(textValues(a), widths_);
        break;
    case HistoryFormat::Json:
        // The layout of QJsonDocument's indented array, one element at a time.
        out_ << (written_ == 0 ? QStringLiteral("[\n") : QStringLiteral(",\n"))
             << indented(QJsonDocument(attemptJson(a)).toJson(QJsonDocument::Indented));
        break;
    case HistoryFormat::Csv: {
        if (written_ == 0)
            out_ << kHistoryKeys.join(u',') << QStringLiteral("\r\n");
        QStringList fields;
        for (const QString& value : historyValues(a))
            fields << csvField(value);
        out_ << fields.join(u',') << QStringLiteral("\r\n");
        break;
    }
    }
    ++written_;
}

void HistoryWriter::finish() {
    if (format_ == HistoryFormat::Json)
        out_ << (written_ == 0 ? QStringLiteral("[\n]\n") : QStringLiteral("\n]\n"));
    else if (format_ == HistoryFormat::Csv && written_ == 0)
        out_ << kHistoryKeys.join(u',') << QStringLiteral("\r\n");
}

QJsonObject attemptJson(const Attempt& a) {
    const QStringList values = historyValues(a);
    QJsonObject object;
    for (qsizetype i = 0; i < kHistoryKeys.size(); ++i)
        object[kHistoryKeys[i]] = values[i];
    object[QStringLiteral("duration_ms")] = a.durationMs;
    object[QStringLiteral("rework")] = a.rework;
    object[QStringLiteral("replaces")] =
        a.replaces != 0 ? QJsonValue(a.replaces) : QJsonValue(QJsonValue::Null);
    object[QStringLiteral("id")] = a.id;
    return object;
}

QString csvField(const QString& value) {
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    const QString safe =
        !value.isEmpty() && formulaStarts.contains(value.front()) ? u'\'' + value : value;
    if (!safe.contains(u',') && !safe.contains(u'"') && !safe.contains(u'\n') &&
        !safe.contains(u'\r'))
        return safe;
    QString quoted = safe;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString statsText(const std::vector<StatsRow>& rows, StatsGrouping grouping) {
    QString heading = QStringLiteral("GROUP");
    switch (grouping) {
    case StatsGrouping::None:
        break;
    case StatsGrouping::Day:
        heading = QStringLiteral("DAY (UTC)");
        break;
    case StatsGrouping::Station:
        heading = QStringLiteral("STATION");
        break;
    case StatsGrouping::Operator:
        heading = QStringLiteral("OPERATOR");
        break;
    case StatsGrouping::Minute:
        heading = QStringLiteral("MINUTE (UTC)");
        break;
    }
    std::vector<QStringList> lines{{heading, QStringLiteral("ATTEMPTS"), QStringLiteral("SUCCESS"),
                                    QStringLiteral("FAILED"), QStringLiteral("FAILURES")}};
    for (const StatsRow& row : rows) {
        const qint64 ok = successes(row);
        lines.push_back(
            {grouping == StatsGrouping::None ? QStringLiteral("all") : orDash(row.group),
             QString::number(row.attempts), QString::number(ok), QString::number(row.attempts - ok),
             failuresText(row)});
    }
    return alignedRows(lines);
}

QString statsJson(const std::vector<StatsRow>& rows) {
    QJsonArray array;
    for (const StatsRow& row : rows) {
        QJsonObject results;
        for (const auto& [result, count] : row.byResult)
            results[resultName(result)] = count;
        QJsonObject object;
        object[QStringLiteral("group")] = row.group;
        object[QStringLiteral("attempts")] = row.attempts;
        object[QStringLiteral("success")] = successes(row);
        object[QStringLiteral("failed")] = row.attempts - successes(row);
        object[QStringLiteral("results")] = results;
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

} // namespace kz::records
