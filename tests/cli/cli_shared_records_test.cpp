// Two production stations and a reader on one database, as a line runs them: two kz904-cli
// program processes with three sockets each and the same serial numbers in opposite order, and
// kz904-cli history in a loop beside them, on one SQLite file and on one PostgreSQL database.
// Round after round for a while: many short runs of several sockets, each started and ended, are
// where a fault of the stations' start or shutdown shows (in the sanitizer build, at once).
#include "cli_executable.h"
#include "cradle_memory.h"
#include "pager_fields.h"
#include "pty_cradle.h"
#include "qstring_printer.h"
#include "record_store.h"
#include "scratch_database.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <vector>

namespace {

using kz::TPagerImage;

// At least this many rounds; in the sanitizer build more, until the time is up: there a fault of
// memory shows at once, while the default build would show it once in hundreds of runs.
constexpr int kRounds = 4;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kStressMs = 8000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kStressMs = 8000;
#else
constexpr int kStressMs = 0;
#endif
#else
constexpr int kStressMs = 0;
#endif
// How often the reader asks at most: a supervisor's screen, not a second load generator (each
// read is a process of its own, which costs the sanitizer build a good part of a core).
constexpr int kReadEveryMs = 200;
constexpr int kSerials = 8;

bool writeText(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct StationRun {
    QString name;
    std::unique_ptr<QProcess> process;
    QString out;
    QString err;
};

class SharedRecords : public ::testing::TestWithParam<Backend> {
protected:
    // Cradles whose operator puts a new pager in once one got its serial number.
    void startCradles(int count) {
        for (int i = 0; i < count; ++i) {
            auto cradle = std::make_unique<kz::sim::PtyCradle>(kz::sim::defaultCradleMemory());
            kz::sim::CradleFaults faults;
            faults.newPagerAfterProgramming = true;
            cradle->model().setFaults(faults);
            ASSERT_TRUE(cradle->start()) << cradle->errorString().toStdString();
            cradles.push_back(std::move(cradle));
        }
    }

    StationRun startStation(const QString& name, const QString& folder, const QString& url,
                            const QString& serials, std::initializer_list<int> sockets) {
        QStringList arguments{"program",        "fleet.tbl", "--serials",  serials, "--json",
                              "--station-name", name,        "--database", url};
        for (const int socket : sockets)
            arguments << "-p" << cradles[static_cast<std::size_t>(socket)]->portPath();
        StationRun run{name, std::make_unique<QProcess>(), {}, {}};
        run.process->setWorkingDirectory(folder);
        run.process->start(QStringLiteral(KZ904_CLI), arguments);
        return run;
    }

    std::vector<std::unique_ptr<kz::sim::PtyCradle>> cradles;
};

TEST_P(SharedRecords, NoSerialNumberInTwoPagersAndEveryAttemptKept) {
    QElapsedTimer stress;
    stress.start();
    for (int round = 0; round < kRounds || stress.elapsed() < kStressMs; ++round) {
        SCOPED_TRACE(round);
        ScratchDatabase db(GetParam());
        KZ_REQUIRE_DATABASE(db);
        QTemporaryDir folder;
        ASSERT_TRUE(writeText(
            folder.filePath("fleet.tbl"),
            QByteArray(reinterpret_cast<const char*>(kz::sim::defaultCradleMemory().data()),
                       TPagerImage::kSize)));
        QStringList serials;
        for (int i = 0; i < kSerials; ++i)
            serials << QStringLiteral("948GH3d%1").arg(round * 100 + i, 7, 10, QLatin1Char('0'));
        QStringList reversed(serials.rbegin(), serials.rend());
        ASSERT_TRUE(writeText(folder.filePath("up.txt"), serials.join('\n').toLatin1()));
        ASSERT_TRUE(writeText(folder.filePath("down.txt"), reversed.join('\n').toLatin1()));
        cradles.clear();
        startCradles(6);

        std::vector<StationRun> stations;
        stations.push_back(startStation("line-a", folder.path(), db.url(), "up.txt", {0, 1, 2}));
        stations.push_back(startStation("line-b", folder.path(), db.url(), "down.txt", {3, 4, 5}));

        // A supervisor's reader asks again and again while the stations record.
        const QDeadlineTimer deadline(90000);
        int reads = 0;
        bool readable = false; // once the records are there, every read succeeds
        const auto running = [&] {
            // Without an event loop here, a process's end is seen only by waiting for it.
            for (const StationRun& s : stations)
                if (s.process->state() != QProcess::NotRunning && !s.process->waitForFinished(0))
                    return true;
            return false;
        };
        while (running() && !deadline.hasExpired()) {
            const Finished history =
                runExecutable({"history", "--csv", "--database", db.url()}, folder.path());
            // Before the first station made the tables there is nothing to read.
            if (history.status != 0) {
                EXPECT_TRUE(!readable && history.err.contains("no production records"))
                    << history.err.toStdString();
            }
            readable = readable || history.status == 0;
            ++reads;
            stations.front().process->waitForFinished(kReadEveryMs);
        }
        for (StationRun& s : stations) {
            ASSERT_TRUE(s.process->state() == QProcess::NotRunning ||
                        s.process->waitForFinished(std::max<qint64>(deadline.remainingTime(), 1)))
                << s.name.toStdString() << " did not end";
            s.out = QString::fromUtf8(s.process->readAllStandardOutput());
            s.err = QString::fromUtf8(s.process->readAllStandardError());
            EXPECT_EQ(s.process->exitStatus(), QProcess::NormalExit) << s.name.toStdString();
            EXPECT_TRUE(s.process->exitCode() == 0 || s.process->exitCode() == 8)
                << s.name.toStdString() << ": " << s.process->exitCode() << "\n"
                << s.err.toStdString();
            for (const char* report :
                 {"AddressSanitizer", "LeakSanitizer", "runtime error", "double free", "corrupted"})
                EXPECT_FALSE(s.err.contains(report)) << s.name.toStdString() << ":\n"
                                                     << s.err.toStdString();
        }
        const Finished last =
            runExecutable({"history", "--csv", "--database", db.url()}, folder.path());
        EXPECT_EQ(last.status, 0) << last.err.toStdString();

        // No number in two pagers, on any of the four cradles.
        std::map<QString, int> pagers;
        for (const auto& cradle : cradles)
            for (const QString& serial : cradle->model().serialsWritten())
                ++pagers[serial];
        for (const auto& [serial, count] : pagers)
            EXPECT_EQ(count, 1) << serial.toStdString() << " went into " << count << " pagers";

        // Every unit a station reported is in the records as it reported it.
        QString error;
        const auto store =
            kz::records::RecordStore::open(db.url(), &error, kz::records::StoreAccess::ReadOnly);
        ASSERT_TRUE(store) << error.toStdString();
        const auto rows = store->history({});
        ASSERT_TRUE(rows) << store->errorString().toStdString();
        std::multimap<QString, QString> recorded; // "station serial" -> result
        for (const auto& row : *rows)
            recorded.emplace(row.station + ' ' + row.serial, kz::records::resultName(row.result));
        int reported = 0;
        int succeeded = 0;
        for (const StationRun& s : stations) {
            for (const QString& line : s.out.split('\n', Qt::SkipEmptyParts)) {
                const QJsonObject unit = QJsonDocument::fromJson(line.toUtf8()).object();
                const QString key = s.name + ' ' + unit["serial"].toString();
                const QString result = unit["result"].toString();
                ++reported;
                succeeded += result == "success";
                bool found = false;
                for (auto [it, end] = recorded.equal_range(key); it != end; ++it)
                    found = found || it->second == result;
                EXPECT_TRUE(found)
                    << key.toStdString() << " " << result.toStdString() << " is not in the records";
                if (result == "success") {
                    EXPECT_EQ(pagers[unit["serial"].toString()], 1) << key.toStdString();
                }
            }
        }
        EXPECT_EQ(rows->size(), static_cast<std::size_t>(reported));
        EXPECT_EQ(succeeded, static_cast<int>(pagers.size()))
            << "every pager that got a number is a success of the records";

        // The day's log, shared by both stations, has one whole line per pager written.
        const QString log = QDate::currentDate().toString("yyyy-MM-dd") + ".log";
        QFile logFile(QDir(folder.path()).filePath(log));
        ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromLatin1(logFile.readAll()).split("\r\n", Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), 1 + succeeded) << lines.join('\n').toStdString();
    }
}

// A suite for each database: the sanitizer build runs a process for each suite, so the two
// stress side by side.
INSTANTIATE_TEST_SUITE_P(Sqlite, SharedRecords, ::testing::Values(Backend::Sqlite),
                         [](const auto& info) { return backendName(info.param); });
INSTANTIATE_TEST_SUITE_P(Postgres, SharedRecords, ::testing::Values(Backend::Postgres),
                         [](const auto& info) { return backendName(info.param); });

} // namespace
