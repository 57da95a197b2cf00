#pragma once

#include "record_store.h"

#include <QString>

#include <vector>

// The production records as kz904-cli prints them: aligned text for people, JSON and CSV for
// other programs.
namespace kz::cli {

// One line per attempt under a heading; times in local time.
QString historyText(const std::vector<records::Attempt>& attempts);
// One JSON array of objects; times in UTC, "2026-12-13T14:05:31.123Z".
QString historyJson(const std::vector<records::Attempt>& attempts);
// A heading line and one line per attempt, quoted where a value needs it; times in UTC.
QString historyCsv(const std::vector<records::Attempt>& attempts);

// "GROUP  ATTEMPTS  SUCCESS  FAILED  RESULTS" and one line per group.
QString statsText(const std::vector<records::StatsRow>& rows, records::StatsGrouping grouping);
QString statsJson(const std::vector<records::StatsRow>& rows);

} // namespace kz::cli
