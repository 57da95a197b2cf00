#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A program run as a child process, the way a script runs it, measured from its start to its
// end: the wall time and its peak resident memory. Unix only (posix_spawn, wait4).
struct ChildRun {
    int status = -1;          // the exit status; -1 when it did not exit normally
    double seconds = 0;       // wall time from the spawn to the end
    double peakMemoryMiB = 0; // the child's largest resident set (ru_maxrss)
};

// Runs `program` with `arguments`, its output thrown away (/dev/null), its errors shown.
// Nothing when it cannot be started.
std::optional<ChildRun> runChild(const QString& program, const QStringList& arguments);
