#pragma once

// Stations as a line runs them: kz904-cli processes of their own against simulated cradles that
// this process serves, in a folder of the test's own, with the records they share.
#include "cli_executable.h"
#include "cradle_memory.h"
#include "pty_cradle.h"
#include "record_store.h"
#include "wait_for.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

class CliStations : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath("fleet.tbl"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const kz::TPagerImage image = kz::sim::defaultCradleMemory();
        file.write(reinterpret_cast<const char*>(image.data()), kz::TPagerImage::kSize);
    }

    // A cradle whose operator puts a new pager in once one got its serial number; paced at 9600
    // baud, a unit takes the second or two it takes on a line.
    kz::sim::PtyCradle& startCradle(bool paced = true) {
        cradles.push_back(
            std::make_unique<kz::sim::PtyCradle>(kz::sim::defaultCradleMemory(), paced));
        kz::sim::CradleFaults faults;
        faults.newPagerAfterProgramming = true;
        cradles.back()->model().setFaults(faults);
        EXPECT_TRUE(cradles.back()->start()) << cradles.back()->errorString().toStdString();
        return *cradles.back();
    }

    // kz904-cli program fleet.tbl with `arguments`, and a -p for each of the cradles `sockets`
    // names (their places among those started).
    std::unique_ptr<QProcess> startProgram(const QStringList& arguments,
                                           const std::vector<int>& sockets = {}) {
        QStringList all = QStringList{"program", "fleet.tbl"} + arguments;
        for (const int socket : sockets)
            all << "-p" << cradles[static_cast<std::size_t>(socket)]->portPath();
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(dir.path());
        process->start(QStringLiteral(KZ904_CLI), all);
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    }

    QString database() const { return dir.filePath("production.sqlite"); }

    // The attempts of the records at `url` (the test's SQLite file when empty) as a reader sees
    // them now: none while there are no records.
    std::vector<kz::records::Attempt> attempts(const QString& url = {}) const {
        QString error;
        const auto store = kz::records::RecordStore::open(url.isEmpty() ? database() : url, &error,
                                                          kz::records::StoreAccess::ReadOnly);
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
