// The questions the production records answer: the history of attempts (collected, or streamed
// one attempt at a time for exports), the lengths of their fields, the counts by result, the
// newest attempts, and the failures by reason.
//
// Every question a line asks often (a day's yield, one unit's history, one station's or
// operator's day) has an index whose leading columns match its conditions (schema.cpp): the
// database reads the rows of that day or unit and never the whole table.
#include "record_queries.h"

#include "attempt_rows.h"
#include "store_connection.h"

#include <QSqlQuery>
#include <QVariant>

namespace kz::records {

namespace {

// " WHERE ..." for the conditions `filter` sets, each a fixed text with its value bound.
QString whereClause(const HistoryFilter& filter, QVariantList& values) {
    QStringList conditions;
    const auto add = [&](const char* condition, const QVariant& value) {
        conditions << QString::fromLatin1(condition);
        values << value;
    };
    if (!filter.serial.isEmpty())
        add("serial = ?", filter.serial);
    if (!filter.station.isEmpty())
        add("station = ?", filter.station);
    if (!filter.operatorName.isEmpty())
        add("\"operator\" = ?", filter.operatorName);
    // time_utc is fixed-width UTC text: its text order is time order, and a range of it is a
    // range of the time index.
    if (filter.from)
        add("time_utc >= ?", timeText(*filter.from));
    if (filter.before)
        add("time_utc < ?", timeText(*filter.before));
    if (filter.result)
        add("result = ?", resultName(*filter.result));
    return conditions.isEmpty()
               ? QString()
               : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// Runs `text` read forward only: SQLite then keeps no copy of the rows already read, and
// PostgreSQL sends the rows one at a time (libpq's single-row mode) instead of the whole result
// at once. Setting it between the preparation and the execution is what both drivers allow.
QSqlQuery* runForward(StoreConnection& connection, const QueryText& text, QString* reason) {
    return connection.run(
        text.sql,
        [&](QSqlQuery& q) {
            q.setForwardOnly(true);
            for (int i = 0; i < text.values.size(); ++i)
                q.bindValue(i, text.values[i]);
        },
        reason);
}

// Runs `text` (columns kAttemptColumns) and hands each attempt to `visit` as the database returns
// it, until `visit` returns false. False, with the reason, on a failure of the database, also
// when some attempts were visited already.
bool visitAttempts(StoreConnection& connection, const QueryText& text,
                   const std::function<bool(const Attempt&)>& visit, QString* reason) {
    QSqlQuery* query = runForward(connection, text, reason);
    if (!query)
        return false;
    while (query->next()) {
        const auto attempt = attemptFromRow(*query, reason);
        if (!attempt) {
            query->finish();
            return false;
        }
        if (!visit(*attempt))
            break;
    }
    // A row that could not be fetched (the server went away in the middle) ends next() as the
    // last row does: only the error tells them apart.
    const QSqlError error = query->lastError();
    query->finish();
    if (error.isValid()) {
        *reason = sqlReason(error);
        return false;
    }
    return true;
}

QString unknownResult(const QString& name) {
    return QStringLiteral("an attempt has a result \"%1\" this program does not know").arg(name);
}

} // namespace

QueryText historyQuery(const HistoryFilter& filter) {
    QueryText text;
    text.sql = QStringLiteral("SELECT %1 FROM attempts").arg(kAttemptColumns) +
               whereClause(filter, text.values) + QStringLiteral(" ORDER BY time_utc, id");
    return text;
}

QueryText statsQuery(StatsGrouping grouping, const HistoryFilter& filter) {
    QString group;
    switch (grouping) {
    case StatsGrouping::None:
        group = QStringLiteral("''");
        break;
    case StatsGrouping::Day:
        group = QStringLiteral("substr(time_utc, 1, 10)");
        break;
    case StatsGrouping::Station:
        group = QStringLiteral("station");
        break;
    case StatsGrouping::Operator:
        group = QStringLiteral("\"operator\"");
        break;
    case StatsGrouping::Minute:
        group = QStringLiteral("substr(time_utc, 1, 16)");
        break;
    }
    QueryText text;
    text.sql = QStringLiteral("SELECT %1 AS grp, result, COUNT(*), MIN(time_utc), MAX(time_utc) "
                              "FROM attempts")
                   .arg(group) +
               whereClause(filter, text.values) + QStringLiteral(" GROUP BY grp, result");
    return text;
}

QueryText latestQuery(const HistoryFilter& filter, int limit) {
    QueryText text;
    text.sql = QStringLiteral("SELECT %1 FROM attempts").arg(kAttemptColumns) +
               whereClause(filter, text.values) +
               QStringLiteral(" ORDER BY time_utc DESC, id DESC LIMIT ?");
    text.values << limit;
    return text;
}

QueryText reasonsQuery(const HistoryFilter& filter) {
    QueryText text;
    QString where = whereClause(filter, text.values);
    // The results that are no failure, left out in the index: only the failed attempts' rows
    // are read for their reasons.
    QStringList others;
    for (const QString& name : resultNames()) {
        if (countsAsFailure(*resultFromName(name)))
            continue;
        others << QStringLiteral("?");
        text.values << name;
    }
    where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
             QStringLiteral("result NOT IN (%1)").arg(others.join(QStringLiteral(", ")));
    text.sql = QStringLiteral("SELECT result, reason, COUNT(*) FROM attempts") + where +
               QStringLiteral(" GROUP BY result, reason ORDER BY COUNT(*) DESC, reason, result");
    return text;
}

QueryText lengthsQuery(const HistoryFilter& filter) {
    QueryText text;
    // LENGTH counts characters on both engines; MAX of no rows is NULL, read as 0.
    text.sql = QStringLiteral("SELECT COUNT(*), MAX(LENGTH(serial)), MAX(LENGTH(station)), "
                              "MAX(LENGTH(port)), MAX(LENGTH(\"operator\")), MAX(LENGTH(kind)), "
                              "MAX(LENGTH(CAST(duration_ms AS TEXT))), MAX(LENGTH(firmware)), "
                              "MAX(LENGTH(tool_version)), "
                              "MAX(CASE WHEN rework = 0 THEN LENGTH(result) END), "
                              "MAX(CASE WHEN rework <> 0 THEN LENGTH(result) END), "
                              "MAX(LENGTH(template_file)) FROM attempts") +
               whereClause(filter, text.values);
    return text;
}

bool RecordStore::eachAttempt(const HistoryFilter& filter,
                              const std::function<bool(const Attempt&)>& visit) {
    QString reason;
    if (visitAttempts(connection(), historyQuery(filter), visit, &reason))
        return true;
    fail(QStringLiteral("cannot read the history"), reason);
    return false;
}

std::optional<std::vector<Attempt>> RecordStore::history(const HistoryFilter& filter) {
    std::vector<Attempt> attempts;
    if (!eachAttempt(filter, [&](const Attempt& a) {
            attempts.push_back(a);
            return true;
        }))
        return std::nullopt;
    return attempts;
}

std::optional<AttemptLengths> RecordStore::lengths(const HistoryFilter& filter) {
    QString reason;
    QSqlQuery* query = runForward(connection(), lengthsQuery(filter), &reason);
    if (!query || !query->next()) {
        if (query) {
            reason = sqlReason(query->lastError());
            query->finish();
        }
        fail(QStringLiteral("cannot read the history"), reason);
        return std::nullopt;
    }
    AttemptLengths lengths;
    lengths.attempts = query->value(0).toLongLong();
    int* const fields[] = {&lengths.serial,       &lengths.station,     &lengths.port,
                           &lengths.operatorName, &lengths.kind,        &lengths.durationMs,
                           &lengths.firmware,     &lengths.toolVersion, &lengths.result,
                           &lengths.reworkResult, &lengths.templateFile};
    for (int i = 0; i < static_cast<int>(std::size(fields)); ++i)
        *fields[i] = query->value(i + 1).toInt();
    query->finish();
    return lengths;
}

std::optional<std::vector<StatsRow>> RecordStore::stats(StatsGrouping grouping,
                                                        const HistoryFilter& filter) {
    const QString what = QStringLiteral("cannot count the attempts");
    QString reason;
    QSqlQuery* query = runForward(connection(), statsQuery(grouping, filter), &reason);
    if (!query) {
        fail(what, reason);
        return std::nullopt;
    }
    std::map<QString, StatsRow> rows;
    if (grouping == StatsGrouping::None)
        rows[QString()]; // one row for everything, even without attempts
    while (query->next()) {
        const QString name = query->value(0).toString();
        const auto result = resultFromName(query->value(1).toString());
        if (!result) {
            fail(what, unknownResult(query->value(1).toString()));
            query->finish();
            return std::nullopt;
        }
        const qint64 count = query->value(2).toLongLong();
        StatsRow& row = rows[name];
        row.group = name;
        row.attempts += count;
        row.byResult[*result] += count;
        const auto first = timeFromText(query->value(3).toString());
        const auto last = timeFromText(query->value(4).toString());
        if (first && (!row.first.isValid() || *first < row.first))
            row.first = *first;
        if (last && (!row.last.isValid() || *last > row.last))
            row.last = *last;
    }
    const QSqlError error = query->lastError();
    query->finish();
    if (error.isValid()) {
        fail(what, sqlReason(error));
        return std::nullopt;
    }
    std::vector<StatsRow> sorted;
    for (auto& [name, row] : rows)
        sorted.push_back(std::move(row));
    return sorted;
}

std::optional<std::vector<Attempt>> RecordStore::latest(const HistoryFilter& filter, int limit) {
    std::vector<Attempt> attempts;
    QString reason;
    if (!visitAttempts(
            connection(), latestQuery(filter, limit),
            [&](const Attempt& a) {
                attempts.push_back(a);
                return true;
            },
            &reason)) {
        fail(QStringLiteral("cannot read the latest attempts"), reason);
        return std::nullopt;
    }
    return attempts;
}

std::optional<std::vector<ReasonCount>> RecordStore::failureReasons(const HistoryFilter& filter) {
    const QString what = QStringLiteral("cannot count the failures by reason");
    QString reason;
    QSqlQuery* query = runForward(connection(), reasonsQuery(filter), &reason);
    if (!query) {
        fail(what, reason);
        return std::nullopt;
    }
    std::vector<ReasonCount> counts;
    while (query->next()) {
        const auto result = resultFromName(query->value(0).toString());
        if (!result) {
            fail(what, unknownResult(query->value(0).toString()));
            query->finish();
            return std::nullopt;
        }
        counts.push_back({query->value(1).toString(), *result, query->value(2).toLongLong()});
    }
    const QSqlError error = query->lastError();
    query->finish();
    if (error.isValid()) {
        fail(what, sqlReason(error));
        return std::nullopt;
    }
    return counts;
}

} // namespace kz::records
