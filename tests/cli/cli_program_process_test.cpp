// kz904-cli program as a process of its own against simulated cradles hosted here: SIGINT and
// SIGTERM let the pagers in progress end (once) or cut them short (twice), and runs of two
// stations with --units on one database always end.
#include "cli_executable.h"
#include "cli_stations.h"
#include "cradle_memory.h"
#include "pty_cradle.h"
#include "qstring_printer.h"
#include "record_store.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

using kz::records::AttemptResult;

struct Outcome {
    QString serial;
    QString result;
    QString reason;
};

class CliProgramProcess : public CliStations {
protected:
    void startCradles(int count, bool paced) {
        for (int i = 0; i < count; ++i)
            startCradle(paced);
    }
    static std::vector<Outcome> outcomesOf(const QString& out) {
        std::vector<Outcome> outcomes;
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
            const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
            outcomes.push_back(
                {o["serial"].toString(), o["result"].toString(), o["reason"].toString()});
        }
        return outcomes;
    }
    std::vector<kz::records::Attempt> records() const {
        QString error;
        const auto store = kz::records::RecordStore::open(database(), &error);
        EXPECT_TRUE(store) << error.toStdString();
        return store ? store->history({}).value_or(std::vector<kz::records::Attempt>{})
                     : std::vector<kz::records::Attempt>{};
    }
    QString log() const {
        QFile file(dir.filePath(QDate::currentDate().toString("yyyy-MM-dd") + ".log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    // The log and the records tell the same story: a number is in the log as programmed, once,
    // exactly when a record says it was (a number refused at one station may be programmed at
    // the other, which logs into the same folder).
    void expectLogAndRecordsAgree() const {
        const QString text = log();
        const auto rows = records();
        std::set<QString> programmed;
        for (const kz::records::Attempt& row : rows)
            if (row.result == AttemptResult::Success)
                programmed.insert(row.serial);
        for (const kz::records::Attempt& row : rows) {
            SCOPED_TRACE(row.serial.toStdString() + " " +
                         kz::records::resultName(row.result).toStdString());
            EXPECT_EQ(text.count("Serial No. = " + row.serial + "  Write Success !"),
                      programmed.count(row.serial));
        }
    }
};

// One signal while a pager is being written: it is finished and recorded, no new pager starts,
// and the run ends as usual. Two: the pagers in progress are recorded as interrupted, with the
// reason, and the exit status is the signal's.
TEST_F(CliProgramProcess, SignalsEndTheRunAfterThePagersInProgressOrAtOnce) {
    const struct {
        const char* name;
        int signal;
        int times;
        int status;
    } cases[] = {
        {"SIGTERM once", SIGTERM, 1, 0},
        {"SIGINT once", SIGINT, 1, 0},
        {"SIGTERM twice", SIGTERM, 2, 143},
        {"SIGINT twice", SIGINT, 2, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.filePath("production.sqlite"));
        QFile::remove(dir.filePath(QDate::currentDate().toString("yyyy-MM-dd") + ".log"));
        cradles.clear();
        startCradles(2, true);
        const auto station = startProgram({"--json", "--sequence", "948GH3d%07d:12001", "--units",
                                           "6", "--station-name", "line-9"},
                                          {0, 1});
        ASSERT_TRUE(waitFor([&] { return !cradles[0]->model().writtenAddresses().empty(); }, 30000))
            << "the first pager is being written";
        // A signal that comes while the same one is still pending is lost in the system: the
        // second one is sent once the program has told that it took the first.
        QString err;
        for (int i = 0; i < c.times; ++i) {
            ::kill(static_cast<pid_t>(station->processId()), c.signal);
            ASSERT_TRUE(waitFor(
                [&] {
                    station->waitForReadyRead(20);
                    err += QString::fromUtf8(station->readAllStandardError());
                    return err.count(QStringLiteral("kz904-cli: program: stopping")) > i;
                },
                30000))
                << err.toStdString();
        }
        ASSERT_TRUE(station->waitForFinished(30000)) << "the run ends on its own";
        EXPECT_EQ(station->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(station->exitCode(), c.status);
        err += QString::fromUtf8(station->readAllStandardError());
        EXPECT_EQ(err.count("stopping after the pagers in progress"), 1) << err.toStdString();

        const std::vector<Outcome> outcomes = outcomesOf(station->readAllStandardOutput());
        ASSERT_FALSE(outcomes.empty());
        EXPECT_LE(outcomes.size(), 2u) << "no new pager after the signal";
        const auto rows = records();
        EXPECT_EQ(rows.size(), outcomes.size());
        // The first socket's pager, which was being written when the signal came.
        const auto firstPager =
            std::find_if(outcomes.begin(), outcomes.end(),
                         [](const Outcome& o) { return o.serial == "948GH3d0012001"; });
        ASSERT_NE(firstPager, outcomes.end());
        const Outcome& first = *firstPager;
        if (c.times == 1) {
            for (const Outcome& o : outcomes)
                EXPECT_EQ(o.result, "success") << o.serial.toStdString();
            for (const auto& row : rows)
                EXPECT_EQ(row.result, AttemptResult::Success);
            EXPECT_EQ(cradles[0]->model().writtenAddresses().size() % 4, 0u) << "whole pagers only";
        } else {
            EXPECT_EQ(first.result, "interrupted");
            EXPECT_EQ(first.reason, "stopped by a second signal");
            EXPECT_TRUE(err.contains("stopping at once")) << err.toStdString();
            ASSERT_FALSE(rows.empty());
            const auto row = std::find_if(rows.begin(), rows.end(),
                                          [&](const auto& r) { return r.serial == first.serial; });
            ASSERT_NE(row, rows.end());
            EXPECT_EQ(row->result, AttemptResult::Interrupted);
            EXPECT_FALSE(log().contains(first.serial)) << "not programmed: not in the log";
        }
        expectLogAndRecordsAgree();
    }
}

// Two stations numbering from the same start on one database, each with --units: numbers the
// other took are refused before anything is written and the socket takes the next one, so each
// station programs its units and ends, and no number is in two pagers.
TEST_F(CliProgramProcess, OverlappingRunsWithUnitsEndAndShareNoNumber) {
    constexpr int kUnits = 3;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QFile::remove(dir.filePath("production.sqlite"));
        QFile::remove(dir.filePath(QDate::currentDate().toString("yyyy-MM-dd") + ".log"));
        cradles.clear();
        startCradles(4, false);
        const QString start = QStringLiteral("948GH3d%07d:%1").arg(round * 100 + 1);
        std::vector<std::unique_ptr<QProcess>> stations;
        stations.push_back(startProgram({"--json", "--sequence", start, "--units",
                                         QString::number(kUnits), "--station-name", "a"},
                                        {0, 1}));
        stations.push_back(startProgram({"--json", "--sequence", start, "--units",
                                         QString::number(kUnits), "--station-name", "b"},
                                        {2, 3}));
        std::set<QString> programmed;
        for (auto& station : stations) {
            ASSERT_TRUE(station->waitForFinished(60000)) << "a run with --units ends";
            const int status = station->exitCode();
            EXPECT_TRUE(status == 0 || status == 8) << status;
            int successes = 0;
            for (const Outcome& o : outcomesOf(station->readAllStandardOutput())) {
                EXPECT_TRUE(o.result == "success" || o.result == "duplicate-refused")
                    << o.serial.toStdString() << " " << o.result.toStdString();
                if (o.result == "success") {
                    ++successes;
                    EXPECT_TRUE(programmed.insert(o.serial).second) << o.serial.toStdString();
                }
            }
            EXPECT_EQ(successes, kUnits);
        }
        QStringList written;
        for (const auto& cradle : cradles)
            written << cradle->model().serialsWritten();
        EXPECT_EQ(written.size(), 2 * kUnits);
        EXPECT_EQ(std::set<QString>(written.begin(), written.end()).size(), written.size());
        expectLogAndRecordsAgree();
    }
}

} // namespace
