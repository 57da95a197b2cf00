#pragma once

#include "record_store.h"

#include <QString>
#include <QVariantList>

// The SQL of the questions the store answers, each with the values it binds in order. The store
// runs them; the tests ask the database how it would run them (EXPLAIN), so that a question a
// line asks every minute is seen to use an index.
namespace kz::records {

struct QueryText {
    QString sql;
    QVariantList values;
};

// The attempts `filter` selects, columns kAttemptColumns, oldest first.
QueryText historyQuery(const HistoryFilter& filter);
// Per group and result: the group, the result name, the count, the first and the last time.
QueryText statsQuery(StatsGrouping grouping, const HistoryFilter& filter);
// The newest `limit` attempts `filter` selects, columns kAttemptColumns, newest first.
QueryText latestQuery(const HistoryFilter& filter, int limit);
// Per result and reason of the failed attempts: the result name, the reason and the count.
QueryText reasonsQuery(const HistoryFilter& filter);
// One row: the values of AttemptLengths, in its order.
QueryText lengthsQuery(const HistoryFilter& filter);

} // namespace kz::records
