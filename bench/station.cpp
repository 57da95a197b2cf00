// Benchmark of the production station: one, four, eight, sixteen and twenty-four sockets
// programming one pager each against as many tq615-sim cradles paced at 9600 baud, side by side
// in one run. Prints the wall time of each against one socket's and the processor time of this
// process (every thread) per socket. Targets: up to sixteen sockets at most 1.05 x one socket's
// time, twenty-four at most 1.10 x (each socket records its attempt, its signs of life and its
// end on a connection of its own) and at most 1 % of a core per socket. A first round, not counted,
// loads what a process loads once (the database driver, the first connection).
#include "station.h"
#include "cradle_memory.h"
#include "serial_source.h"

#include "paced_simulators.h"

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

// Up to sixteen sockets a unit takes as long as with one within 5 %; with two dozen, within 10 %.
double timeLimit(int sockets) {
    return sockets <= 16 ? 1.05 : 1.10;
}
constexpr double kCpuPercentLimit = 1.0;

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
    station.start(); // std::clock(): the processor time of the whole process, every thread
    if (station.running())
        loop.exec();
    return {wall.nsecsElapsed() / 1e9, double(std::clock() - cpuStart) / CLOCKS_PER_SEC,
            station.programmed()};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    constexpr int kCradles = 24;
    PacedSimulators sims;
    if (!sims.start(QStringLiteral(TQ615_SIM), kCradles)) {
        out << "cannot start " << TQ615_SIM << Qt::endl;
        return 1;
    }
    const QStringList& ports = sims.ports();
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
    programOnePagerEach(ports.mid(0, 1), folder.path(), ++round);
    for (const int sockets : {1, 4, 8, 16, kCradles}) {
        const Run run = programOnePagerEach(ports.mid(0, sockets), folder.path(), ++round);
        if (sockets == 1)
            one = run.seconds;
        const double ratio = run.seconds / one;
        const double cpuShare = 100.0 * run.cpuSeconds / sockets / run.seconds;
        // The station's work for two dozen sockets leaves the processor to the rest of the PC.
        met = met && ratio <= timeLimit(sockets) && run.programmed == sockets &&
              (sockets < kCradles || cpuShare <= kCpuPercentLimit);
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(sockets, -8)
                   .arg(run.seconds, 8, 'f', 3)
                   .arg(ratio, 7, 'f', 3)
                   .arg(cpuShare, 13, 'f', 2)
                   .arg(run.programmed, 11);
    }
    out << "\nTargets (up to 16 sockets <= 1.05 x one, " << kCradles
        << " sockets <= 1.10 x one and "
        << "cpu <= " << kCpuPercentLimit << " % per socket): " << (met ? "met" : "NOT met")
        << Qt::endl;
    return met ? 0 : 1;
}
