// An attempt that has not ended, as a line meets it with real processes: a second station with
// --allow-reprogram never takes it over, and a crashed station's claim is released by a recorded
// command.
#include "cli_stations.h"
#include "qstring_printer.h"

namespace {

using kz::records::AttemptResult;

const QString kSerial = QStringLiteral("948GH3d0012001");

// Station B is told to rework programmed units, and starts while station A writes the same
// number: B writes nothing, A's unit is programmed, the number is in one pager.
TEST_F(CliStations, AllowReprogramNeverTakesOverAUnitAnotherStationIsWriting) {
    kz::sim::PtyCradle& a = startCradle();
    kz::sim::PtyCradle& b = startCradle();
    auto stationA = startProgram({"-p", a.portPath(), "--serial", kSerial, "--station-name", "A"});
    ASSERT_TRUE(waitFor([&] {
        const auto rows = attempts();
        return !rows.empty() && rows.front().result == AttemptResult::Interrupted;
    })) << "station A began its unit";
    const Finished stationB =
        runExecutable({"program", "fleet.tbl", "-p", b.portPath(), "--serial", kSerial,
                       "--allow-reprogram", "--station-name", "B", "--json"},
                      dir.path());
    ASSERT_TRUE(stationA->waitForFinished(30000));

    EXPECT_EQ(stationA->exitCode(), 0) << stationA->readAllStandardError().toStdString();
    EXPECT_EQ(stationB.status, 8) << stationB.err.toStdString();
    // Why, and the command that frees the number once station A has stopped.
    EXPECT_TRUE(stationB.out.contains("attempt 1 of station A has not ended; once that station "
                                      "has stopped, kz904-cli records release " +
                                      kSerial + " --reason TEXT frees the number"))
        << stationB.out.toStdString();
    EXPECT_TRUE(b.model().writtenAddresses().empty()) << "B wrote nothing to its pager";
    EXPECT_EQ(a.model().serialsWritten(), QStringList{kSerial});
    EXPECT_TRUE(b.model().serialsWritten().isEmpty());
}

// A station killed while it wrote leaves its claim; the claim is released, with a reason, once
// its station has been silent long enough, and the number can then be programmed.
TEST_F(CliStations, AClaimLeftByAKilledStationIsReleasedAsARecordedAct) {
    kz::sim::PtyCradle& a = startCradle();
    auto stationA = startProgram({"-p", a.portPath(), "--serial", kSerial, "--station-name", "A"});
    ASSERT_TRUE(waitFor([&] { return !attempts().empty(); }));
    stationA->kill();
    ASSERT_TRUE(stationA->waitForFinished(10000));
    ASSERT_EQ(attempts().size(), 1u);
    EXPECT_EQ(attempts().front().result, AttemptResult::Interrupted);

    const QStringList release{"records",
                              "release",
                              kSerial,
                              "--reason",
                              "station A was killed; pager set aside",
                              "--station-name",
                              "office",
                              "--operator",
                              "sue"};
    const Finished early = runExecutable(release, dir.path());
    EXPECT_EQ(early.status, 8);
    EXPECT_TRUE(early.err.startsWith("kz904-cli: Serial No. " + kSerial + " is held by attempt 1 "))
        << early.err.toStdString();
    EXPECT_TRUE(early.err.contains("it may still be writing the pager")) << early.err.toStdString();

    const Finished noReason = runExecutable({"records", "release", kSerial}, dir.path());
    EXPECT_EQ(noReason.status, 2);
    EXPECT_EQ(noReason.err, "kz904-cli: records release: a release needs --reason TEXT, for the "
                            "records (see 'kz904-cli records release --help')\n");

    ageSignsOfLife(60);
    const Finished released = runExecutable(release, dir.path());
    EXPECT_EQ(released.status, 0) << released.err.toStdString();
    EXPECT_TRUE(released.out.startsWith("Serial No. " + kSerial + " is free again: attempt 1 of "))
        << released.out.toStdString();
    EXPECT_TRUE(released.out.endsWith(" stays recorded as interrupted; the release is attempt "
                                      "2.\n"))
        << released.out.toStdString();
    const auto rows = attempts();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].kind, kz::records::AttemptKind::Release);
    EXPECT_EQ(rows[1].replaces, rows[0].id);
    EXPECT_EQ(rows[1].reason, "station A was killed; pager set aside");
    EXPECT_EQ(rows[1].operatorName, "sue");
    EXPECT_EQ(runExecutable(release, dir.path()).status, 1) << "nothing left to release";

    kz::sim::PtyCradle& b = startCradle();
    const Finished again = runExecutable(
        {"program", "fleet.tbl", "-p", b.portPath(), "--serial", kSerial}, dir.path());
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
}

} // namespace
