// Benchmark of the production station: one, four, eight and sixteen sockets programming one pager
// each against as many tq615-sim cradles paced at 9600 baud, side by side in one run. Prints the
// wall time of each against one socket's and the CPU time per socket. Targets: every count of
// sockets at most 1.05 x one socket's time (each socket records its attempt, its signs of life
// and its end on a connection of its own), CPU under 5 % of a core per socket.
#include "station.h"
#include "cradle_memory.h"
#include "serial_source.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <ctime>
#include <memory>
#include <vector>

namespace {

struct Run {
    double seconds = 0;
    double cpuSeconds = 0;
    int programmed = 0;
};

Run programOnePagerEach(const QStringList& ports, const QString& folder, int round) {
    std::vector<kz::SocketSetup> setups;
    for (const QString& port : ports) {
        kz::SocketSetup setup;
        setup.port = port;
        setup.templateImage = kz::sim::defaultCradleMemory();
        setup.directory = folder;
        setup.databaseUrl = folder + QStringLiteral("/production.sqlite");
        setup.station = QStringLiteral("bench");
        setup.operatorName = QStringLiteral("bench");
        setups.push_back(setup);
    }
    QStringList serials;
    for (int i = 0; i < ports.size(); ++i)
        serials << QStringLiteral("BENCH%1-%2").arg(round).arg(i);
    kz::Station station(std::move(setups), kz::SerialSource::perSocket(serials),
                        static_cast<int>(ports.size()));
    QEventLoop loop;
    QObject::connect(&station, &kz::Station::finished, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    const std::clock_t cpuStart = std::clock();
    wall.start();
    station.start();
    if (station.running())
        loop.exec();
    return {wall.nsecsElapsed() / 1e9, double(std::clock() - cpuStart) / CLOCKS_PER_SEC,
            station.programmed()};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    constexpr int kCradles = 16;
    std::vector<std::unique_ptr<QProcess>> sims;
    QStringList ports;
    for (int i = 0; i < kCradles; ++i) {
        auto sim = std::make_unique<QProcess>();
        sim->start(QStringLiteral(TQ615_SIM), {QStringLiteral("--paced")});
        if (!sim->waitForStarted() || !sim->waitForReadyRead(5000)) {
            out << "cannot start " << TQ615_SIM << Qt::endl;
            return 1;
        }
        ports << QString::fromLocal8Bit(sim->readLine()).trimmed();
        sims.push_back(std::move(sim));
    }
    QTemporaryDir folder;
    out << "Production station against " << kCradles
        << " tq615-sim --paced (9600 baud), one pager per socket\n\n";
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg("sockets", -8)
               .arg("seconds", 8)
               .arg("x one", 7)
               .arg("cpu %/socket", 13)
               .arg("programmed", 11);
    double one = 0;
    bool met = true;
    int round = 0;
    for (const int sockets : {1, 4, 8, 16}) {
        const Run run = programOnePagerEach(ports.mid(0, sockets), folder.path(), ++round);
        if (sockets == 1)
            one = run.seconds;
        const double ratio = run.seconds / one;
        const double cpuShare = 100.0 * run.cpuSeconds / sockets / run.seconds;
        // A unit takes as long with sixteen sockets as with one, within 5 %.
        const double limit = 1.05;
        met = met && ratio <= limit && cpuShare < 5.0 && run.programmed == sockets;
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(sockets, -8)
                   .arg(run.seconds, 8, 'f', 3)
                   .arg(ratio, 7, 'f', 3)
                   .arg(cpuShare, 13, 'f', 2)
                   .arg(run.programmed, 11);
    }
    out << "\nTargets (every count of sockets <= 1.05 x one, cpu < 5 % per socket): "
        << (met ? "met" : "NOT met") << Qt::endl;
    for (auto& sim : sims) {
        sim->terminate();
        sim->waitForFinished(2000);
    }
    return met ? 0 : 1;
}
