// Benchmark of the production station's window while every socket programs: 24 tiles at
// 1920 x 1080 against 24 tq615-sim cradles paced at 9600 baud, one pager each. The window's own
// thread (the tiles, the counts, the labels routed to the sockets) is measured apart from the
// sockets' threads: its CPU time over the run's wall time, as a share of one core. Target: at
// most 5 %. Runs offscreen unless a display is named (QT_QPA_PLATFORM=xcb with DISPLAY).
//
//   kz904-bench-station-window [sockets]      (24 by default)
#include "station_window.h"
#include "cradle_memory.h"
#include "paced_simulators.h"
#include "station_sockets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <ctime>
#include <memory>
#include <vector>

namespace {

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double processCpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

bool allDone(const kz::StationSockets& sockets) {
    for (int i = 0; i < sockets.count(); ++i) {
        const auto phase = sockets.view(i).phase;
        if (phase == kz::SocketView::Phase::Programming ||
            (phase == kz::SocketView::Phase::WaitingForLabel && sockets.view(i).result.isEmpty()))
            return false;
    }
    return true;
}

// Runs the window's event loop, as the program does, until `done` or `ms` have passed; `done` is
// looked at ten times a second.
template <typename Done> bool waitFor(Done done, int ms) {
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    look.start(100);
    if (!done())
        loop.exec();
    return done();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 24;

    PacedSimulators sims;
    if (!sims.start(QStringLiteral(TQ615_SIM), count)) {
        out << "cannot start " << TQ615_SIM << Qt::endl;
        return 1;
    }
    const QStringList& ports = sims.ports();
    QTemporaryDir folder;
    QFile table(folder.filePath(QStringLiteral("default.tbl")));
    const kz::TPagerImage image = kz::sim::defaultCradleMemory();
    if (!table.open(QIODevice::WriteOnly) ||
        table.write(reinterpret_cast<const char*>(image.data()), kz::TPagerImage::kSize) !=
            kz::TPagerImage::kSize)
        return 1;
    table.close();

    kz::StationSetup setup;
    setup.ports = ports;
    setup.templateFile = table.fileName();
    setup.folder = folder.path();
    setup.databaseUrl = folder.filePath(QStringLiteral("production.sqlite"));
    setup.station = QStringLiteral("bench");
    setup.operatorName = QStringLiteral("bench");
    kz::StationWindow window(setup, [] { return false; });
    window.resize(1920, 1080);
    window.show();
    waitFor([&] { return window.isVisible(); }, 5000);
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("edtLabel"));

    QElapsedTimer wall;
    wall.start();
    const double guiStart = threadCpuSeconds();
    const double processStart = processCpuSeconds();
    for (int i = 0; i < count; ++i) {
        field->setText(QStringLiteral("BENCHW%1").arg(i, 7, 10, QLatin1Char(u'0')));
        window.takeLabel();
    }
    const bool done = waitFor([&] { return allDone(*window.sockets()); }, 120000);
    const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const double gui = threadCpuSeconds() - guiStart;
    const double process = processCpuSeconds() - processStart;

    const double guiShare = 100.0 * gui / seconds;
    const bool met = done && guiShare <= 5.0;
    out << "Production station window, " << count << " tiles at 1920 x 1080 ("
        << qEnvironmentVariable("QT_QPA_PLATFORM") << "), one pager per socket against " << count
        << " tq615-sim --paced\n\n";
    out << QStringLiteral("wall %1 s, window thread %2 s = %3 % of a core; whole process %4 % of "
                          "a core (%5 % per socket)\n")
               .arg(seconds, 0, 'f', 2)
               .arg(gui, 0, 'f', 3)
               .arg(guiShare, 0, 'f', 2)
               .arg(100.0 * process / seconds, 0, 'f', 1)
               .arg(100.0 * process / seconds / count, 0, 'f', 2);
    out << "Target (window thread <= 5 % of a core while all program): "
        << (met ? "met" : (done ? "NOT met" : "NOT met: not every socket finished")) << Qt::endl;
    return met ? 0 : 1;
}
