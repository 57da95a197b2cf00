/*
 * Sorts each socket outcome into one counter: success first, then refusal before writing, and
 * anything else counts as failed. The summary prints the three counts and the seconds rounded to
 * one decimal.
 */
#include "program_totals.h"

namespace kz::cli {

void ProgramTotals::add(const SocketOutcome& outcome) {
    if (outcome.succeeded())
        ++programmed;
    else if (outcome.refusedBeforeWriting())
        ++refused;
    else
        ++failed;
}

QString ProgramTotals::summary(double seconds) const {
    return QStringLiteral("%1 programmed, %2 failed, %3 refused in %4 s")
        .arg(programmed)
        .arg(failed)
        .arg(refused)
        .arg(seconds, 0, 'f', 1);
}

} // namespace kz::cli
