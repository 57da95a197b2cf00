// Records lost while a station programs, as a line meets it with real processes: the station
// records no unit into the void and starts no new one; it says why in one line and exits 7.
#include "cli_stations.h"
#include "qstring_printer.h"
#include "scratch_database.h"

namespace {

// The station's error stream: its last line names the records and the cause, and no line of
// the database driver's own chatter comes before it.
void expectOneLineAbout(const QString& err, const QString& records, const QString& cause) {
    const QStringList lines = err.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith("kz904-cli: " + records + ": cannot "))
        << err.toStdString();
    EXPECT_TRUE(lines.last().contains(cause)) << err.toStdString();
    for (const QString& line : lines)
        EXPECT_FALSE(line.startsWith("QSql") || line.startsWith("QPSQL") ||
                     line.contains("Unable to") || line.contains("server closed"))
            << "driver chatter: " << line.toStdString();
}

// The records file is deleted while a station programs: the station finishes no unit into the
// void and starts no new one; it says why in one line and exits 7.
TEST_F(CliStations, ARecordsFileDeletedDuringARunStopsItWithStatusSeven) {
    kz::sim::PtyCradle& a = startCradle();
    auto station = startProgram(
        {"-p", a.portPath(), "--sequence", "948GH3d%07d:1", "--units", "3", "--station-name", "A"});
    ASSERT_TRUE(waitFor([&] { return !attempts().empty(); }));
    ASSERT_TRUE(QFile::remove(database()));
    ASSERT_TRUE(station->waitForFinished(30000));

    const QString err = QString::fromUtf8(station->readAllStandardError());
    EXPECT_EQ(station->exitCode(), 7) << err.toStdString();
    expectOneLineAbout(err, database(),
                       "the records file was deleted or moved while it was in use");
    EXPECT_LT(a.model().serialsWritten().size(), 3) << "no unit started after the loss was seen";
}

// The line's database server goes away while a unit is written: the unit's end cannot be
// recorded, and the station stops with 7 instead of going on without records.
TEST_F(CliStations, AServerGoneDuringARunStopsItWithStatusSeven) {
    QString problem;
    bool skip = false;
    if (!fixtureServer(&problem, &skip)) {
        if (skip)
            GTEST_SKIP() << qPrintable(problem);
        FAIL() << qPrintable(problem);
    }
    OwnServer own;
    QString error;
    ASSERT_TRUE(own.script(QStringLiteral("start"), &error)) << qPrintable(error);
    const auto server = readServer(own.dir(), &error);
    ASSERT_TRUE(server) << qPrintable(error);
    const QString url = server->url(server->database, server->password);

    kz::sim::PtyCradle& a = startCradle();
    auto station = startProgram({"-p", a.portPath(), "--sequence", "948GH3d%07d:1", "--units", "3",
                                 "--station-name", "A", "--database", url});
    ASSERT_TRUE(waitFor([&] { return !attempts(url).empty(); }));
    ASSERT_TRUE(own.script(QStringLiteral("halt"), &error)) << qPrintable(error);
    ASSERT_TRUE(station->waitForFinished(60000));

    const QString err = QString::fromUtf8(station->readAllStandardError());
    EXPECT_EQ(station->exitCode(), 7) << err.toStdString();
    expectOneLineAbout(err, server->shownName(server->database), "");
    EXPECT_LT(a.model().serialsWritten().size(), 3) << "no unit started after the loss was seen";
    ASSERT_TRUE(own.script(QStringLiteral("resume"), &error)) << qPrintable(error);
}

} // namespace
