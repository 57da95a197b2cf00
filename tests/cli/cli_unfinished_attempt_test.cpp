// An attempt that has not ended, as a line meets it with real processes: a second station with
// --allow-reprogram never takes it over, a crashed station's claim is released by a recorded
// command, and a records file deleted during a run stops the run with exit status 7.
#include "cli_executable.h"
#include "cradle_memory.h"
#include "pty_cradle.h"
#include "qstring_printer.h"
#include "record_store.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>

namespace {

using kz::records::AttemptResult;

const QString kSerial = QStringLiteral("948GH3d0012001");

// Waits until `done` holds, polling; false after `ms`.
bool waitFor(const std::function<bool()>& done, int ms = 30000) {
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

class UnfinishedAttempt : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath("fleet.tbl"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const kz::TPagerImage image = kz::sim::defaultCradleMemory();
        file.write(reinterpret_cast<const char*>(image.data()), kz::TPagerImage::kSize);
    }

    // A cradle paced at 9600 baud, so that a unit takes the second or two it takes on a line.
    kz::sim::PtyCradle& startCradle() {
        cradles.push_back(
            std::make_unique<kz::sim::PtyCradle>(kz::sim::defaultCradleMemory(), true));
        kz::sim::CradleFaults faults;
        faults.newPagerAfterProgramming = true;
        cradles.back()->model().setFaults(faults);
        EXPECT_TRUE(cradles.back()->start()) << cradles.back()->errorString().toStdString();
        return *cradles.back();
    }

    std::unique_ptr<QProcess> startProgram(const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(dir.path());
        process->start(QStringLiteral(KZ904_CLI), QStringList{"program", "fleet.tbl"} + arguments);
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    QString database() const { return dir.filePath("production.sqlite"); }

    // The attempts of the records as a reader sees them now (none while there are no records).
    std::vector<kz::records::Attempt> attempts() const {
        QString error;
        const auto store =
            kz::records::RecordStore::open(database(), &error, kz::records::StoreAccess::ReadOnly);
        return store ? store->history({}).value_or(std::vector<kz::records::Attempt>{})
                     : std::vector<kz::records::Attempt>{};
    }

    // The station of every unfinished attempt went silent `seconds` ago, as after a crash.
    void ageSignsOfLife(int seconds) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "aging");
            db.setDatabaseName(database());
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(QStringLiteral("UPDATE attempts SET alive_ms = alive_ms - %1 "
                                                  "WHERE alive_ms IS NOT NULL")
                                       .arg(qint64(seconds) * 1000)));
        }
        QSqlDatabase::removeDatabase("aging");
    }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<kz::sim::PtyCradle>> cradles;
};

// Station B is told to rework programmed units, and starts while station A writes the same
// number: B writes nothing, A's unit is programmed, the number is in one pager.
TEST_F(UnfinishedAttempt, AllowReprogramNeverTakesOverAUnitAnotherStationIsWriting) {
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
    EXPECT_TRUE(stationB.out.contains("has an unfinished attempt")) << stationB.out.toStdString();
    EXPECT_TRUE(b.model().writtenAddresses().empty()) << "B wrote nothing to its pager";
    EXPECT_EQ(a.model().serialsWritten(), QStringList{kSerial});
    EXPECT_TRUE(b.model().serialsWritten().isEmpty());
}

// A station killed while it wrote leaves its claim; the claim is released, with a reason, once
// its station has been silent long enough, and the number can then be programmed.
TEST_F(UnfinishedAttempt, AClaimLeftByAKilledStationIsReleasedAsARecordedAct) {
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

// The records file is deleted while a station programs: the station finishes no unit into the
// void and starts no new one; it says why in one line and exits 7.
TEST_F(UnfinishedAttempt, ARecordsFileDeletedDuringARunStopsItWithStatusSeven) {
    kz::sim::PtyCradle& a = startCradle();
    auto station = startProgram(
        {"-p", a.portPath(), "--sequence", "948GH3d%07d:1", "--units", "3", "--station-name", "A"});
    ASSERT_TRUE(waitFor([&] { return !attempts().empty(); }));
    ASSERT_TRUE(QFile::remove(database()));
    ASSERT_TRUE(station->waitForFinished(30000));

    const QString err = QString::fromUtf8(station->readAllStandardError());
    EXPECT_EQ(station->exitCode(), 7) << err.toStdString();
    const QStringList lines = err.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith("kz904-cli: " + database() + ": cannot record the "))
        << err.toStdString();
    EXPECT_TRUE(lines.last().contains("the records file was deleted or moved while it was in use"))
        << err.toStdString();
    EXPECT_LT(a.model().serialsWritten().size(), 3) << "no unit started after the loss was seen";
}

} // namespace
