// Benchmark of loading an image into the main window (Open, a successful Read, Undo all show a
// whole image this way): the median time of `loadImageIntoEditor()` over many loads of two
// images in turn, on the offscreen platform, with the window built once. It prints the median;
// compare it with the same program built from another revision.
//
//   kz904-bench-window-load [loads]      (400 by default)
#include "builtin_images.h"
#include "cradle_memory.h"
#include "main_window.h"
#include "start_options.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int loads = argc > 1 ? std::max(10, QString::fromLocal8Bit(argv[1]).toInt()) : 400;
    QTemporaryDir dir;
    kz::StartOptions options;
    options.startupDirectory = dir.path();
    options.systemPorts = QStringList();
    options.settingsFile = dir.filePath(QStringLiteral("kz904-settings.ini"));
    TForm1 form(options);
    const kz::TPagerImage images[] = {builtinWorkingImage(), kz::sim::defaultCradleMemory()};
    std::vector<double> times;
    for (int i = 0; i < loads; ++i) {
        form.image() = images[i % 2];
        QElapsedTimer timer;
        timer.start();
        form.loadImageIntoEditor();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    QTextStream(stdout) << QStringLiteral(
                               "loading an image into the window: median %1 ms over %2 loads\n")
                               .arg(times[times.size() / 2], 0, 'f', 3)
                               .arg(loads);
    return 0;
}
