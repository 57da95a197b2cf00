// Benchmark of configurations as text: the export of one table file and the import of its text,
// each with the configuration core it builds for itself, as kz904-cli export and import do once
// per file, goal at most 10 ms each; and, as a part of both, the construction of that core.
//
// It prints the medians of many runs and their ratio to the goal.
#include "builtin_images.h"
#include "configuration_text.h"
#include "core_session.h"
#include "cradle_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRuns = 60;
constexpr double kGoalMs = 10.0;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename F> double medianMs(F&& run) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    const double construction = medianMs([] { kz::core::CoreSession session; });
    const kz::TPagerImage image = kz::sim::defaultCradleMemory();
    QByteArray text;
    const double exportMs = medianMs([&] { text = kz::config::exportText(image); });
    bool imported = true;
    const double importMs = medianMs([&] {
        imported =
            imported && std::holds_alternative<kz::TPagerImage>(kz::config::importText(text));
    });
    if (!imported) {
        out << "the text of the simulator's pager was refused\n";
        return 1;
    }
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(QStringLiteral("what"), -36)
               .arg(QStringLiteral("median ms"), 10)
               .arg(QStringLiteral("goal ms"), 8)
               .arg(QStringLiteral("ratio"), 6);
    const auto row = [&](const char* what, double ms, double goal) {
        out << QStringLiteral("%1 %2 %3 %4\n")
                   .arg(QString::fromLatin1(what), -36)
                   .arg(ms, 10, 'f', 2)
                   .arg(goal > 0 ? QString::number(goal, 'f', 0) : QStringLiteral("-"), 8)
                   .arg(goal > 0 ? QString::number(ms / goal, 'f', 3) : QStringLiteral("-"), 6);
    };
    row("export of one table file", exportMs, kGoalMs);
    row("import of its text", importMs, kGoalMs);
    row("  of which the configuration core's construction", construction, 0);
    return 0;
}
