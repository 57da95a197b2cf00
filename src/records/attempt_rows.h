#pragma once

#include "attempt.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include <optional>

// How an attempt is laid out in a row of the attempts table.
namespace kz::records {

// "2026-12-13T14:05:31.123Z": UTC to the millisecond, fixed width, so that the text order of the
// column is the time order and the first ten characters are the UTC day.
QString timeText(const QDateTime& time);
std::optional<QDateTime> timeFromText(const QString& text);

// The columns an attempt is read from, in the order attemptFromRow() takes them.
extern const QString kAttemptColumns;
// INSERT of every column but the id; the new id is returned. Its %1 is the expression of the
// first sign of life: the database's clock for an attempt that begins, NULL for one that ended.
extern const QString kInsertAttempt;

// Binds the values of kInsertAttempt; `claim` is the serial number or a null text.
void bindAttempt(QSqlQuery& query, const Attempt& attempt, bool claim);

// The attempt on the query's current row (columns kAttemptColumns). Nothing, with the reason,
// when a name or time in it is none this program writes.
std::optional<Attempt> attemptFromRow(const QSqlQuery& query, QString* reason);

} // namespace kz::records
