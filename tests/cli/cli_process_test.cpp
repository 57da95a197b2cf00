// The kz904-cli executable itself: exit statuses and streams as a script sees them.
#include "cli_executable.h"
#include "cradle_memory.h"
#include "pdf_text.h"
#include "qstring_printer.h"
#include "record_store.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(CliExecutable, ReadFromTheSimulatedCradle) {
    QTemporaryDir dir;
    const Finished read = runExecutable({"read", "--simulate", "-o", "pager.tbl"}, dir.path());
    ASSERT_EQ(read.status, 0) << read.err.toStdString();
    QFile file(dir.filePath("pager.tbl"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const kz::TPagerImage cradle = kz::sim::defaultCradleMemory();
    EXPECT_EQ(file.readAll(),
              QByteArray(reinterpret_cast<const char*>(cradle.data()), kz::TPagerImage::kSize));
    // Not a terminal: one line per step, no bar.
    EXPECT_TRUE(read.err.contains("Read Success !\n")) << read.err.toStdString();
    EXPECT_FALSE(read.err.contains('\r'));
    EXPECT_TRUE(read.out.isEmpty());
}

TEST(CliExecutable, RefusesAShortFileWithItsSize) {
    QTemporaryDir dir;
    QFile file(dir.filePath("short.tbl"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100, '\0'));
    file.close();
    const Finished write = runExecutable({"write", "short.tbl", "--simulate"}, dir.path());
    EXPECT_EQ(write.status, 3);
    EXPECT_EQ(write.err, "kz904-cli: short.tbl: 100 bytes; a table file holds exactly 512\n");
    EXPECT_EQ(runExecutable({"write"}, dir.path()).status, 2);
}

// The PDF report is laid out with fonts, for which the program makes its own QGuiApplication on
// the offscreen platform: it needs no display, not even one named in the environment.
TEST(CliExecutable, ReportsAsPdfWithoutADisplay) {
    QTemporaryDir dir;
    QFile file(dir.filePath("unit.tbl"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    kz::TPagerImage image = kz::sim::defaultCradleMemory();
    kz::sim::setSerialNumber(image, QStringLiteral("948GH3d0012001"));
    image.storeImageSum();
    file.write(reinterpret_cast<const char*>(image.data()), kz::TPagerImage::kSize);
    file.close();
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    noDisplay.remove(QStringLiteral("QT_QPA_PLATFORM"));
    noDisplay.remove(QStringLiteral("WAYLAND_DISPLAY"));
    noDisplay.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99")); // no such display

    const Finished report =
        runExecutable({"report", "unit.tbl", "-o", "unit.pdf"}, dir.path(), noDisplay);
    ASSERT_EQ(report.status, 0) << report.err.toStdString();
    EXPECT_TRUE(report.err.isEmpty()) << "nothing of Qt's platform start-up";
    QFile pdf(dir.filePath("unit.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
    const Finished refused =
        runExecutable({"report", "unit.tbl", "-o", "unit.odt"}, dir.path(), noDisplay);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "kz904-cli: report: unit.odt: the report is written as .pdf or .html "
                           "(see 'kz904-cli report --help')\n");

    QString whyNot;
    const std::optional<QStringList> pages = pdfPages(pdf.fileName(), &whyNot);
    ASSERT_TRUE(pages) << qPrintable(whyNot);
    ASSERT_GE(pages->size(), 2);
    EXPECT_TRUE(pages->first().startsWith("Serial number 948GH3d0012001 "));
    EXPECT_TRUE(pages->first().contains(QStringLiteral(" page 1 of %1 ").arg(pages->size())));
    for (const char* shown :
         {"TQ615 configuration report", "from unit.tbl", "Calls on Channel F1", "152.0000 MHz",
          "1285.8 Hz", "Sum of the configuration", "right", "Signature"})
        EXPECT_TRUE(pages->first().contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(pages->join(' ').contains("WRONG"));
}

} // namespace

namespace {

// A write killed while it writes leaves its attempt in the records as begun and never ended:
// "interrupted", never nothing.
TEST(CliExecutable, AWriteKilledWhileItWritesLeavesAnInterruptedRecord) {
    QTemporaryDir dir;
    const QString table = dir.filePath("fleet.tbl");
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const kz::TPagerImage image = kz::sim::defaultCradleMemory();
    file.write(reinterpret_cast<const char*>(image.data()), kz::TPagerImage::kSize);
    file.close();

    // The simulated cradle is paced like the 9600-baud line: the blocks take well over a second,
    // and the attempt is recorded as begun before the first of them.
    QProcess write;
    write.setWorkingDirectory(dir.path());
    write.start(QStringLiteral(KZ904_CLI), {"write", "-q", "fleet.tbl", "--simulate"});
    ASSERT_TRUE(write.waitForStarted());
    const QString database = dir.filePath("production.sqlite");
    const auto begun = [&] {
        if (!QFile::exists(database))
            return false; // not made here: the write makes it
        QString error;
        const auto store = kz::records::RecordStore::open(database, &error);
        if (!store)
            return false;
        const auto rows = store->history({});
        return rows && rows->size() == 1 &&
               rows->front().result == kz::records::AttemptResult::Interrupted;
    };
    QElapsedTimer clock;
    clock.start();
    while (!begun() && write.state() == QProcess::Running && clock.elapsed() < 20000)
        QThread::msleep(5);
    ASSERT_EQ(write.state(), QProcess::Running) << "the write ended before it could be stopped";
    write.kill();
    ASSERT_TRUE(write.waitForFinished(10000));

    const Finished history = runExecutable({"history", "--json"}, dir.path());
    ASSERT_EQ(history.status, 0) << history.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(history.out.toUtf8()).array();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()["result"].toString(), "interrupted");
    EXPECT_EQ(rows.first()["kind"].toString(), "write");
}

} // namespace
