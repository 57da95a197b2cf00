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
// Per group and result: the group, the result name and the count.
QueryText statsQuery(StatsGrouping grouping, const HistoryFilter& filter);
// One row: the values of AttemptLengths, in its order.
QueryText lengthsQuery(const HistoryFilter& filter);

} // namespace kz::records
