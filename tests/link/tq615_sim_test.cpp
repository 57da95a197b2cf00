/*
 * Runs the simulator executable at TQ615_SIM as a child process and tests it from outside. The
 * first test reads the port path it prints, sends a read request through TCommPort, and expects
 * the reply to carry the serial number passed with --serial. It then checks that terminate() stops
 * the simulator with exit code 0. The second test checks that --help names each fault option.
 */
#include "comm_port.h"
#include "link_frames.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

// The executable: prints the port it serves, answers there, and stops on SIGTERM.
TEST(Tq615Sim, ServesThePortItPrints) {
    QProcess sim;
    sim.start(TQ615_SIM, {"--serial", "KZ-TEST-0001"});
    ASSERT_TRUE(sim.waitForStarted(5000));
    // The line may come in more than one piece.
    QElapsedTimer started;
    started.start();
    // Waits in 100 ms steps until a whole line has arrived or 5 s have passed.
    while (!sim.canReadLine() && started.elapsed() < 5000)
        sim.waitForReadyRead(100);
    ASSERT_TRUE(sim.canReadLine()) << "the port printed within 5 s";
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
    // The printed path is a link to a pseudo-terminal, not a real device.
    ASSERT_TRUE(QFileInfo(path).symLinkTarget().startsWith("/dev/pts/")) << path.toStdString();

    kz::TCommPort port;
    port.openWithSettings(9600, path, 1);
    port.write(kz::frames::readRequest(kz::frames::kPagerUnit, 416, 16));
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    // Reads one byte at a time until the full reply has arrived or 3 s have passed.
    while (reply.size() < 31 && clock.elapsed() < 3000)
        if (port.bytesWaiting() > 0 || port.waitForInput(50))
            reply.append(static_cast<char>(port.readByte()));
    ASSERT_TRUE(kz::frames::readReplySumOk(reply, 16));
    // Compares only the first 12 bytes, the length of the serial number given on the command line.
    EXPECT_EQ(kz::frames::readReplyData(reply, 16).left(12), "KZ-TEST-0001");
    port.close();

    sim.terminate();
    EXPECT_TRUE(sim.waitForFinished(3000));
    EXPECT_EQ(sim.exitCode(), 0);
}

TEST(Tq615Sim, HelpDocumentsTheFaults) {
    QProcess sim;
    sim.start(TQ615_SIM, {"--help"});
    ASSERT_TRUE(sim.waitForFinished(5000));
    const QString help = QString::fromLocal8Bit(sim.readAllStandardOutput());
    for (const char* option : {"--paced", "--table", "--silent", "--disconnect-after",
                               "--bad-sum-at", "--refuse-write-at", "--misstore-at", "--serial",
                               "--bad-image-sum", "--mark-cd", "--single-channel"})
        EXPECT_TRUE(help.contains(option)) << option;
}
