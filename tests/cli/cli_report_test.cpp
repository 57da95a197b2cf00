// kz904-cli report in the test's process: the HTML report of a table file, and the refusals
// (usage, table file, output) with their exit statuses. The PDF, which needs the program's own
// QGuiApplication, is tested on the executable (cli_process_test.cpp).
#include "builtin_images.h"
#include "cli.h"
#include "cli_run.h"
#include "exit_status.h"
#include "file_rights.h"
#include "pager_fields.h"
#include "qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace cli = kz::cli;

namespace {

class CliReport : public ::testing::Test {
protected:
    // Each test gets a table file of its own: the built-in working image with serial number
    // 948GH3d0012001 set, its sums stored again after the change, and the whole image written into
    // a fresh temporary folder.
    void SetUp() override {
        kz::TPagerImage image = builtinWorkingImage();
        image.setText(PagerField::serialNumber, "948GH3d0012001");
        image.storeSerialSum();
        image.storeImageSum();
        // The file holds exactly kSize bytes. The refusal cases show that files of 100 or 1024
        // bytes are not taken as a table.
        table =
            save("unit.tbl", QByteArray(reinterpret_cast<const char*>(image.data()), image.kSize));
    }
    // A failed open is only recorded through EXPECT_TRUE, and the path is still returned. The
    // result of write is not checked.
    QString save(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // An output that cannot be opened reads as an empty array, so a missing file never matches any
    // expected content.
    QByteArray contentOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The temporary folder and every file the tests write into it go away with the fixture.
    QTemporaryDir dir;
    QString table;
};

TEST_F(CliReport, WritesTheHtmlReportHeadedByTheSerialNumber) {
    const QString output = dir.filePath("unit.html");
    // runCli runs the command in this process and collects the exit status and both printed
    // streams.
    const CliRun run = runCli({"report", table, "-o", output});
    ASSERT_EQ(run.status, cli::kSuccess) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.isEmpty());
    const QString html = QString::fromUtf8(contentOf(output));
    // The fragments are matched with contains, not against whole lines. The serial number must
    // appear both in the running header and in a 26%-wide cell. The table's file name appears
    // after "from".
    for (const char* shown :
         {"<p class=\"running\">Serial number 948GH3d0012001 &middot; ",
          "<h1>TQ615 configuration report</h1>", " from unit.tbl</p>",
          "<h2>Calls on Channel F1</h2>", "<h2>Channel F1</h2>", "<td>152.0000 MHz</td>",
          "<td width=\"26%\">948GH3d0012001</td>", ", right</td>"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(shown))) << shown;
}

TEST_F(CliReport, RefusalsHaveTheirStatusAndOneLine) {
    // Both files have the wrong size for a table: 100 zero bytes, and 1024 bytes of 0x11 standing
    // for a damaged read.
    const QString shortFile = save("short.tbl", QByteArray(100, '\0'));
    const QString damagedRead = save("errtbl.tbl", QByteArray(1024, '\x11'));
    const QString html = dir.filePath("out.html");
    const struct {
        QStringList arguments;
        // An empty output means there is no file to check, as in the first case, which passes no
        // -o.
        QString output; // must not exist afterwards
        int status;
        QString says;
    } cases[] = {
        {{"report", table}, {}, cli::kUsage, "no output file"},
        {{"report", table, "-o", dir.filePath("out.txt")},
         dir.filePath("out.txt"),
         cli::kUsage,
         "out.txt: the report is written as .pdf or .html"},
        {{"report", table, "-o", dir.filePath("out")}, dir.filePath("out"), cli::kUsage, ".pdf"},
        {{"report", "-o", html}, html, cli::kUsage, "missing argument"},
        {{"report", shortFile, "-o", html}, html, cli::kFileError, "100 bytes"},
        // A report names one configuration: the 1024 bytes of a damaged read are none.
        {{"report", damagedRead, "-o", html}, html, cli::kFileError, "1024 bytes"},
        {{"report", dir.filePath("none.tbl"), "-o", html}, html, cli::kFileError, "cannot read"},
        {{"report", table, "-o", dir.filePath("missing/out.pdf")},
         dir.filePath("missing/out.pdf"),
         cli::kFileError,
         dir.filePath("missing/out.pdf") + ": cannot write: "},
    };
    for (const auto& c : cases) {
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        // Every refusal is exactly one line, prefixed with the program name, whatever the cause:
        // usage, table file or output.
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("kz904-cli: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        // A refusal must not leave a partial or empty output file behind.
        if (!c.output.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.output)) << c.output.toStdString();
        }
    }
}

TEST_F(CliReport, AFolderThatRefusesTheReportKeepsTheOldOne) {
    // When permission bits do not hold the process back, the locked folder could be written and
    // the test would prove nothing.
    if (!canBeHeldToFilePermissions())
        GTEST_SKIP() << "root passes over permission bits on this system";
    const QString folder = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString output = folder + "/unit.html";
    QFile old(output);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the report of last week");
    old.close();
    // Only the folder loses its write bit; the old file itself stays writable. An error here means
    // the report was to be created as a new entry in the folder, and the old content must come
    // through unchanged.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);

    CliRun run{};
    // runHeldToFilePermissions returns a message when it cannot run the call under the permission
    // bits. That message is checked only after the folder is writable again.
    const QString refused = runHeldToFilePermissions([&] {
        run = runCli({"report", table, "-o", output});
    });
    // The permissions are restored before any ASSERT, so an early return still leaves a folder
    // that QTemporaryDir can remove.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(refused.isEmpty()) << qPrintable(refused);

    EXPECT_EQ(run.status, cli::kFileError);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith("kz904-cli: " + output + ": cannot write: "))
        << run.err.toStdString();
    // "ermission" matches both "Permission" and "permission", whichever case the system's message
    // uses.
    EXPECT_TRUE(run.err.contains("ermission")) << run.err.toStdString();
    EXPECT_EQ(contentOf(output), "the report of last week");
}

} // namespace
