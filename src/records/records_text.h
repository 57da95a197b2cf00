#pragma once

#include "record_store.h"

#include <QJsonObject>
#include <QString>
#include <QTextStream>

#include <vector>

// The production records as kz904-cli prints them and the dashboard hands them out: aligned text
// for people, JSON and CSV for other programs.
namespace kz::records {

enum class HistoryFormat {
    // One line per attempt under a heading, in aligned columns; times in local time. Nothing at
    // all without attempts.
    Text,
    // One JSON array of objects; times in UTC, "2026-12-13T14:05:31.123Z".
    Json,
    // A heading line and one line per attempt, quoted where a value needs it; times in UTC.
    Csv,
};

// Writes a history to a stream one attempt at a time, as the store reads them: an export of any
// size needs the memory of one attempt. The text's columns are as wide as `lengths` (the
// longest fields of the attempts to come) says; JSON and CSV need no widths.
class HistoryWriter {
public:
    HistoryWriter(QTextStream& out, HistoryFormat format, const AttemptLengths& lengths = {});
    void add(const Attempt& attempt);
    // What follows the last attempt (the end of the JSON array).
    void finish();

private:
    QTextStream& out_;
    HistoryFormat format_;
    std::vector<qsizetype> widths_;
    qint64 written_ = 0;
};

// An attempt as one object of `history --json`: every field under its name, times in UTC with
// milliseconds.
QJsonObject attemptJson(const Attempt& attempt);

// A value as a CSV field: quoted when it holds a comma, a quote or a line break. A value a
// spreadsheet would take for a formula (beginning with =, +, -, @, a tab or a carriage return)
// gets a leading apostrophe, so that opening the export runs nothing.
QString csvField(const QString& value);

// "GROUP  ATTEMPTS  SUCCESS  FAILED  RESULTS" and one line per group.
QString statsText(const std::vector<StatsRow>& rows, StatsGrouping grouping);
QString statsJson(const std::vector<StatsRow>& rows);

} // namespace kz::records
