#pragma once

#include "record_store.h"

namespace kz::web {

// A group's pagers as a line counts them: programmed, and failed (records::countsAsFailure);
// a number refused before anything was written, an attempt not ended and a release are neither.
struct ResultCounts {
    qint64 passed = 0;
    qint64 failed = 0;
};

ResultCounts countsOf(const records::StatsRow& row);

} // namespace kz::web
