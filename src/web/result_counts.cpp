/*
 * Turns one stats row into pass and fail counts: successes add to passed, results countsAsFailure
 * accepts add to failed, and others add nothing.
 */
#include "result_counts.h"

namespace kz::web {

ResultCounts countsOf(const records::StatsRow& row) {
    ResultCounts counts;
    for (const auto& [result, attempts] : row.byResult) {
        if (result == records::AttemptResult::Success)
            counts.passed += attempts;
        else if (records::countsAsFailure(result))
            counts.failed += attempts;
    }
    return counts;
}

} // namespace kz::web
