#pragma once

#include <QString>
#include <QTextStream>

#include <vector>

// A benchmark's measured values against their goals, printed as one table.
struct BenchResult {
    QString backend;
    QString name;
    double measured; // negative: the measurement failed
    double goal;     // 0: none, the value is shown alone
    QString unit;
};

// Prints `results` with their ratio to the goal, the questions `nameWidth` characters wide;
// whether every goal was met (no failed measurement, every ratio at most 1).
bool printResults(QTextStream& out, const std::vector<BenchResult>& results, int nameWidth);
