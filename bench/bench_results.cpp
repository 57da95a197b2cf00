#include "bench_results.h"

bool printResults(QTextStream& out, const std::vector<BenchResult>& results, int nameWidth) {
    out << '\n'
        << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg("backend", -11)
               .arg("question", -nameWidth)
               .arg("measured", 10)
               .arg("goal", 8)
               .arg("ratio", 6);
    bool met = !results.empty();
    for (const BenchResult& r : results) {
        const bool failed = r.measured < 0;
        const double ratio = r.goal > 0 && !failed ? r.measured / r.goal : 0;
        met = met && !failed && ratio <= 1.0;
        // A share of a core below one per cent needs its hundredths.
        const int digits = r.unit == QLatin1String("%") ? 2 : 1;
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(r.backend, -11)
                   .arg(r.name, -nameWidth)
                   .arg(failed ? QStringLiteral("FAILED")
                               : QString::number(r.measured, 'f', digits) + u' ' + r.unit,
                        10)
                   .arg(r.goal > 0 ? QString::number(r.goal, 'f', 0) + u' ' + r.unit : QString(), 8)
                   .arg(r.goal > 0 && !failed ? QString::number(ratio, 'f', 3) : QString(), 6);
    }
    return met;
}
