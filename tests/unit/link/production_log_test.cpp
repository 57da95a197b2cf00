/*
 * Checks the daily production log. fileNameFor names one file per day, and banner and line give
 * its exact bytes. open either creates the day's file with the banner or opens an existing one,
 * and reports which through Opening. appendLine adds one CR LF line only after a successful open.
 * The tests run the log in temporary folders, under a file size limit that stands in for a full
 * disk, and from several threads at once. They then read the file back to check that the banner
 * appears once, that each line is whole and in its writer's order, and that no partial file or
 * draft is left behind.
 */
#include "failing_disk.h"
#include "production_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A fixed day, so every test works with the same file name.
const QDate kDay(2014, 6, 11);
const QByteArray kBanner = "-------  TQ615 Programming (Barcode) Start ------- \r\n";

// A file that cannot be read gives a marker text instead of empty bytes, so a comparison that
// expects empty content cannot pass by accident.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(ProductionLog, FileNameAndLineFormat) {
    EXPECT_EQ(kz::ProductionLog::fileNameFor(kDay), "2014-06-11.log");
    // The year is padded to four digits, and the month and day to two.
    EXPECT_EQ(kz::ProductionLog::fileNameFor(QDate(987, 1, 2)), "0987-01-02.log");
    EXPECT_EQ(kz::ProductionLog::banner(), kBanner);
    // Serial number and result are trimmed; every line ends with CR LF.
    EXPECT_EQ(kz::ProductionLog::line(QDateTime(kDay, QTime(9, 5, 7)), " 948GH3d0012001\t",
                                      " Write Success !"),
              "2014-06-11 09:05:07  Serial No. = 948GH3d0012001  Write Success !\r\n");
    // Two spaces separate the timestamp, the "Serial No. =" part and the result; the trim drops
    // the result's leading space.
    EXPECT_EQ(kz::ProductionLog::line(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), "A1",
                                      " Verify Fail !"),
              "2026-12-31 23:59:59  Serial No. = A1  Verify Fail !\r\n");
}

TEST(ProductionLog, TheDaysFirstRunWritesTheBannerAndLaterRunsAppend) {
    QTemporaryDir dir;
    const QString path = dir.filePath("2014-06-11.log");
    const QDateTime at(kDay, QTime(8, 0, 0));
    {
        kz::ProductionLog log(dir.path());
        // Created means the file did not exist and now starts with the banner.
        ASSERT_EQ(log.open(kDay), kz::ProductionLog::Opening::Created);
        EXPECT_EQ(log.path(), path);
        ASSERT_TRUE(log.appendLine(at, "SN-ONE-000001", " Write Success !"));
    }
    // Neither read nor write permission for others may be set on the created file.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions())
        << "the log is its owner's";
    kz::ProductionLog again(dir.path());
    // A second log on the same day finds the file and reports Opened, so it writes no second
    // banner, and its line lands after the first one.
    ASSERT_EQ(again.open(kDay), kz::ProductionLog::Opening::Opened);
    ASSERT_TRUE(again.appendLine(at.addSecs(61), "SN-TWO-000002", " Write Fail !"));
    EXPECT_EQ(contentOf(path),
              kBanner + "2014-06-11 08:00:00  Serial No. = SN-ONE-000001  Write Success !\r\n" +
                  "2014-06-11 08:01:01  Serial No. = SN-TWO-000002  Write Fail !\r\n");
}

TEST(ProductionLog, AFileThatCannotBeCreatedOrOpenedKeepsTheReason) {
    QTemporaryDir dir;
    kz::ProductionLog missingFolder(dir.filePath("gone"));
    // The folder does not exist, so the file cannot be created; appendLine then refuses, and the
    // reason stays in errorString.
    EXPECT_EQ(missingFolder.open(kDay), kz::ProductionLog::Opening::CreateFailed);
    EXPECT_FALSE(missingFolder.appendLine(QDateTime(kDay, QTime(8, 0)), "SN", "Write Success !"));
    EXPECT_FALSE(missingFolder.errorString().isEmpty());

    // A folder where the day's file should be: it exists, but cannot be opened for writing.
    ASSERT_TRUE(QDir(dir.path()).mkdir("2014-06-11.log"));
    kz::ProductionLog blocked(dir.path());
    EXPECT_EQ(blocked.open(kDay), kz::ProductionLog::Opening::NotWritable);
    EXPECT_FALSE(blocked.appendLine(QDateTime(kDay, QTime(8, 0)), "SN", "Write Success !"));
    EXPECT_FALSE(blocked.errorString().isEmpty()) << "the reason is kept for the operator";
}

// A full disk, as a file size limit: the write takes what fits and then fails.
TEST(ProductionLogOnAFullDisk, ALineWrittenInPartIsCutOffAndEarlierLinesStay) {
    QTemporaryDir dir;
    const QString path = dir.filePath("2014-06-11.log");
    {
        kz::ProductionLog log(dir.path());
        ASSERT_EQ(log.open(kDay), kz::ProductionLog::Opening::Created);
        ASSERT_TRUE(log.appendLine(QDateTime(kDay, QTime(8, 0)), "SN-ONE", "Write Success !"));
    }
    const QByteArray before = contentOf(path);

    kz::ProductionLog log(dir.path());
    kz::ProductionLog::Opening opening{};
    bool appended = true;
    {
        // The limit allows 30 bytes beyond the current content, fewer than one more line needs, so
        // the append can write only part of its line.
        FileSizeLimit roomForHalfALine(static_cast<rlim_t>(before.size() + 30));
        opening = log.open(kDay);
        appended = log.appendLine(QDateTime(kDay, QTime(8, 1)), "SN-TWO-000002", "Write Fail !");
    }
    EXPECT_EQ(opening, kz::ProductionLog::Opening::Opened);
    EXPECT_FALSE(appended);
    EXPECT_FALSE(log.errorString().isEmpty());
    // The part that did fit is gone again: the file equals its content from before the append.
    EXPECT_EQ(contentOf(path), before) << "no half line after the earlier ones";
}

TEST(ProductionLogOnAFullDisk, ANewFileWithoutItsWholeBannerIsNotLeftBehind) {
    QTemporaryDir dir;
    kz::ProductionLog log(dir.path());
    kz::ProductionLog::Opening opening{};
    {
        // 20 bytes are fewer than the banner needs, so creating the day's file cannot finish.
        FileSizeLimit roomForPartOfTheBanner(20);
        opening = log.open(kDay);
    }
    // Not created: the run stops before the pager ("Save Error!").
    EXPECT_EQ(opening, kz::ProductionLog::Opening::CreateFailed);
    EXPECT_FALSE(log.errorString().isEmpty());
    // Hidden files are counted, so a dot-named draft would also show up.
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::Files | QDir::Hidden))
        << "neither the day's file nor its draft stays: the next run starts the day anew";
    // After a failed open, appendLine refuses as well.
    EXPECT_FALSE(log.appendLine(QDateTime(kDay, QTime(8, 0)), "SN", "Write Success !"));
}

// The sockets of a station (or several programs) start and append to one day's file at the same
// moment: the banner comes first, once, and every line is whole.
TEST(ProductionLog, ManyWritersStartTheDayOnceAndLoseNoLine) {
    QTemporaryDir dir;
    constexpr int kWriters = 8;
    std::vector<std::thread> writers;
    std::atomic<int> appended{0};
    for (int i = 0; i < kWriters; ++i)
        writers.emplace_back([&, i] {
            kz::ProductionLog log(dir.path());
            // Created and Opened are both accepted, since only one of the threads can be the one
            // that creates the file.
            if (log.open(kDay) != kz::ProductionLog::Opening::CreateFailed &&
                log.appendLine(QDateTime(kDay, QTime(8, 0, i)), QStringLiteral("SN%1").arg(i),
                               QStringLiteral("Write Success !")))
                ++appended;
        });
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(appended, kWriters);
    QFile file(dir.filePath("2014-06-11.log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Splitting on '\n' gives the banner, one entry per line, and an empty entry after the final
    // newline.
    ASSERT_EQ(lines.size(), kWriters + 2); // the banner, the lines, and nothing after the last
    EXPECT_EQ(lines.first() + '\n', kz::ProductionLog::banner());
    QStringList serials;
    for (int i = 1; i <= kWriters; ++i) {
        // After the split on '\n', each line keeps its '\r'.
        EXPECT_TRUE(lines[i].endsWith("  Write Success !\r")) << lines[i].toStdString();
        serials
            << QString::fromLatin1(lines[i]).section(QStringLiteral("Serial No. = "), 1).left(3);
    }
    serials.sort();
    EXPECT_EQ(serials, QStringList({"SN0", "SN1", "SN2", "SN3", "SN4", "SN5", "SN6", "SN7"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no drafts";
}

} // namespace

namespace {

// Many sockets appending line after line to one day's file at the same moment, each through a
// log of its own that opens the file for every line, as the serial-number run does: every line
// is whole and none is lost or cut.
TEST(ProductionLog, SocketsAppendingAtOnceLeaveOnlyWholeLines) {
    QTemporaryDir dir;
    constexpr int kSockets = 6;
    // 6 sockets times 150 lines gives 900 lines in one file.
    constexpr int kLinesEach = 150;
    std::vector<std::thread> sockets;
    std::atomic<int> appended{0};
    for (int s = 0; s < kSockets; ++s)
        sockets.emplace_back([&, s] {
            kz::ProductionLog log(dir.path());
            // open is called before each line, so the file is reopened for every append.
            for (int i = 0; i < kLinesEach; ++i)
                if (log.open(kDay) != kz::ProductionLog::Opening::CreateFailed &&
                    log.appendLine(QDateTime(kDay, QTime(9, 0)),
                                   QStringLiteral("S%1N%2").arg(s).arg(i, 4, 10, QChar('0')),
                                   QStringLiteral("Write Success !")))
                    ++appended;
        });
    for (std::thread& socket : sockets)
        socket.join();
    EXPECT_EQ(appended, kSockets * kLinesEach);
    const QList<QByteArray> lines = contentOf(dir.filePath("2014-06-11.log")).split('\n');
    ASSERT_EQ(lines.size(), kSockets * kLinesEach + 2);
    EXPECT_EQ(lines.first() + '\n', kz::ProductionLog::banner());
    EXPECT_TRUE(lines.last().isEmpty());
    // The lines of one socket must appear in the order that socket wrote them, even though the
    // sockets interleave.
    std::vector<int> next(kSockets, 0); // each socket's lines in its own order
    for (qsizetype i = 1; i < lines.size() - 1; ++i) {
        const QByteArray& line = lines[i];
        ASSERT_TRUE(line.startsWith("2014-06-11 09:00:00  Serial No. = S") &&
                    line.endsWith("  Write Success !\r"))
            << line.toStdString();
        const QString serial =
            QString::fromLatin1(line).section(QStringLiteral("Serial No. = "), 1).left(7);
        // The socket number is the single digit after S, since fewer than ten sockets run.
        const int socket = serial.mid(1, 1).toInt();
        EXPECT_EQ(serial,
                  QStringLiteral("S%1N%2").arg(socket).arg(next[socket]++, 4, 10, QChar('0')));
    }
}

} // namespace
