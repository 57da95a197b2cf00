// kz904-cli export, import and set as a script runs them: the executable, without a display.
#include "cli_executable.h"
#include "cradle_memory.h"
#include "pager_fields.h"
#include "pager_image.h"
#include "qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// As from a console with no display at all.
Finished runCli(const QStringList& arguments, const QString& directory) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return runExecutable(arguments, directory, environment);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray bytesOf(const kz::TPagerImage& image) {
    return {reinterpret_cast<const char*>(image.data()), kz::TPagerImage::kSize};
}

class CliConfigText : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        kz::TPagerImage pager = kz::sim::defaultCradleMemory();
        kz::sim::setSerialNumber(pager, QStringLiteral("948GH3d0012001"));
        pager.storeImageSum();
        writeAll(path("pager.tbl"), bytesOf(pager));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(CliConfigText, ExportThenImportGivesTheTableFileTheEditorWouldSave) {
    const Finished exported = runCli({"export", "pager.tbl"}, dir.path());
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.contains("\nf1.frequency: ")) << exported.out.toStdString();
    EXPECT_TRUE(exported.out.contains("\nserial_number: 948GH3d0012001\n"));
    // -o writes the same text; the same file gives the same text again.
    ASSERT_EQ(runCli({"export", "pager.tbl", "-o", "pager.yaml"}, dir.path()).status, 0);
    EXPECT_EQ(QString::fromUtf8(readAll(path("pager.yaml"))), exported.out);

    // copy.tbl is what the editor holds after opening pager.tbl (its loading pass turns the
    // "Auto" channel step into the step it chose); that configuration goes through text and back
    // byte for byte.
    const Finished imported = runCli({"import", "pager.yaml", "-o", "copy.tbl"}, dir.path());
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_EQ(readAll(path("copy.tbl")).size(), kz::TPagerImage::kSize);
    ASSERT_EQ(runCli({"export", "copy.tbl", "-o", "copy.yaml"}, dir.path()).status, 0);
    ASSERT_EQ(runCli({"import", "copy.yaml", "-o", "again.tbl"}, dir.path()).status, 0);
    EXPECT_EQ(readAll(path("again.tbl")), readAll(path("copy.tbl")));
}

TEST_F(CliConfigText, ARefusedValueWritesNothingAndNamesItsLine) {
    QByteArray text = runCli({"export", "pager.tbl"}, dir.path()).out.toUtf8();
    const int at = text.indexOf("\nf1.frequency: ");
    ASSERT_GE(at, 0);
    const int line = text.left(at + 1).count('\n') + 1;
    const int end = text.indexOf('\n', at + 1);
    text.replace(at + 1, end - at - 1, "f1.frequency: 200000");
    writeAll(path("bad.yaml"), text);

    const Finished refused = runCli({"import", "bad.yaml", "-o", "new.tbl"}, dir.path());
    EXPECT_EQ(refused.status, 9);
    EXPECT_EQ(refused.err, QStringLiteral("kz904-cli: bad.yaml: line %1, F1 frequency: Please "
                                          "input a number greater than 33MHz\n")
                               .arg(line));
    EXPECT_FALSE(QFile::exists(path("new.tbl")));
}

// The loop of a fleet: each file changed in place, the old one kept as its .BAK; a value the
// editor refuses leaves the file as it was.
TEST_F(CliConfigText, SetChangesFilesInPlaceOrNotAtAll) {
    const QByteArray before = readAll(path("pager.tbl"));
    const Finished set = runCli({"set", "pager.tbl", "system.rf_delay=42"}, dir.path());
    ASSERT_EQ(set.status, 0) << set.err.toStdString();
    const QByteArray after = readAll(path("pager.tbl"));
    EXPECT_EQ(static_cast<std::uint8_t>(after[PagerField::rfDelay]), 42);
    EXPECT_EQ(readAll(path("pager.BAK")), before);
    EXPECT_TRUE(runCli({"export", "pager.tbl"}, dir.path()).out.contains("\nsystem.rf_delay: 42"));

    const Finished refused = runCli({"set", "pager.tbl", "system.rf_delay=300"}, dir.path());
    EXPECT_EQ(refused.status, 9);
    EXPECT_EQ(refused.err, "kz904-cli: pager.tbl: RF Delay Time: Please insert a number "
                           "between 0 to 255\n");
    EXPECT_EQ(readAll(path("pager.tbl")), after);

    const Finished unknown = runCli({"set", "pager.tbl", "f9.frequency=1"}, dir.path());
    EXPECT_EQ(unknown.status, 9);
    EXPECT_EQ(unknown.err, "kz904-cli: pager.tbl: f9.frequency: no such entry (did you mean "
                           "f1.frequency or f2.frequency?)\n");

    // A serial number given by hand is one a label holds.
    const Finished shortSerial = runCli({"set", "pager.tbl", "serial_number=ab"}, dir.path());
    EXPECT_EQ(shortSerial.status, 9);
    EXPECT_EQ(shortSerial.err, "kz904-cli: pager.tbl: Serial number: 'ab' is shorter than a "
                               "label: a serial number has 11 to 14 characters\n");
    EXPECT_EQ(readAll(path("pager.tbl")), after);

    // The names set takes, with the editor's captions: what the shell completes.
    const Finished names = runCli({"set", "--list"}, dir.path());
    EXPECT_EQ(names.status, 0);
    EXPECT_TRUE(names.out.startsWith("f1.frequency  F1 frequency (x 100 Hz)\n"))
        << names.out.toStdString();
    EXPECT_TRUE(
        names.out.endsWith("\nserial_number  Serial number (a label: 11 to 14 characters)\n"));
}

} // namespace
