#pragma once

#include "socket_outcome.h"

#include <QString>

// The pagers of a `program` run by how they ended, for its summary line.
namespace kz::cli {

struct ProgramTotals {
    int programmed = 0;
    // Not programmed: failed, interrupted, or not begun because the records failed.
    int failed = 0;
    // Refused before anything was written: the serial number is held by another attempt.
    int refused = 0;

    void add(const SocketOutcome& outcome);
    // "6 programmed, 1 failed, 0 refused in 14.2 s"
    QString summary(double seconds) const;
};

} // namespace kz::cli
