// File > "Export report..." of the real main window, with the file dialog answered by a script.
#include "file_host.h"
#include "main_window.h"
#include "message_recorder.h"
#include "qstring_printer.h"
#include "report_export.h"
#include "test_start_options.h"
#include "window_controls.h"

#include "pager_fields.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace {

class ReportMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm1>(testStartOptions(startup.path()));
        // Takes the place of the file dialog. Each call records its setup and whether it is a save
        // dialog, then returns the front queued answer; an empty queue returns nullopt, the same
        // as a cancel.
        form->fileHost().chooseFile = [this](const kz::FileDialogSetup& setup, bool save) {
            dialogs.push_back({setup, save});
            std::optional<QString> answer;
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            return answer;
        };
    }
    // Exports the report as `name` in the folder of the test and returns the file's content.
    QByteArray exportAs(const QString& name) {
        // The path is queued before the trigger, so the scripted dialog returns it.
        answers.push_back(elsewhere.filePath(name));
        control<QAction>(*form, "ExportReport1")->trigger();
        QFile file(elsewhere.filePath(name));
        // An empty array means the file was not written.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir startup;
    QTemporaryDir elsewhere;
    MessageRecorder recorder;
    std::deque<std::optional<QString>> answers;
    std::vector<std::pair<kz::FileDialogSetup, bool>> dialogs;
    // Declared last and so destroyed first, before the answers and dialogs that its chooseFile
    // lambda uses through this.
    std::unique_ptr<TForm1> form;
};

TEST_F(ReportMenuTest, WritesTheReportOfTheWorkingImageAsTheChosenKind) {
    const QString html = QString::fromUtf8(exportAs("sheet.html"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs.front().second) << "a save dialog";
    EXPECT_TRUE(dialogs.front().first.nameFilter.contains("*.pdf"));
    EXPECT_TRUE(dialogs.front().first.nameFilter.contains("*.html"));
    // With nothing opened and no serial number, the report names the working image as its source.
    EXPECT_TRUE(html.contains(" from working image</p>")) << "no table file";
    EXPECT_TRUE(html.contains("<p class=\"running\">working image &middot; "))
        << "no serial number either";
    EXPECT_TRUE(html.contains("<h2>Advance Setting</h2>"));

    // A configuration opened from a table file is reported under the file's name.
    QByteArray table(reinterpret_cast<const char*>(form->image().data()), 512);
    table.replace(416, 14, "OPENED00000001");
    QFile file(elsewhere.filePath("bench.tbl"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(table);
    file.close();
    answers.push_back(file.fileName());
    // Open uses the queued path of the table file, so the next export reports on the opened
    // configuration.
    control<QAction>(*form, "Open1")->trigger();
    const QString opened = QString::fromUtf8(exportAs("bench.html"));
    EXPECT_TRUE(opened.contains(" from bench.tbl</p>"));
    EXPECT_TRUE(opened.contains("<p class=\"running\">Serial number OPENED00000001 &middot; "));

    // Asking for a .pdf name gives a file that starts with the PDF header.
    EXPECT_TRUE(exportAs("bench.pdf").startsWith("%PDF-"));
    EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join('\n').toStdString();
}

// The dialog says what it is for and offers a name that tells the unit and the day; what was
// written is confirmed where the outcome of an operation stands.
TEST_F(ReportMenuTest, OffersANameOfTheUnitAndTheDayAndConfirmsTheFile) {
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    exportAs("sheet.pdf");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs.back().first.caption, "Export report");
    // With no serial number and no table file, the name falls back to configuration plus the day.
    EXPECT_EQ(dialogs.back().first.suggestedName, "configuration-" + day + ".pdf")
        << "no serial number, no table file";
    EXPECT_TRUE(control<QLabel>(*form, "StatusPanel0")
                    ->text()
                    .startsWith("Report written: " +
                                QDir::toNativeSeparators(elsewhere.filePath("sheet.pdf"))))
        << control<QLabel>(*form, "StatusPanel0")->text().toStdString();

    // Traced: a serial number wins over a table file; without one, the table file's base name
    // unit-12 is used; in SN/7 A the slash and the space both become underscores, so
    // SN_7_A-day.pdf is offered.
    const struct {
        QByteArray serial; // the serial-number block's first bytes; empty for none
        QString templateFile;
        QString suggested;
    } cases[] = {
        {"948GH3d0012001", {}, "948GH3d0012001-" + day + ".pdf"},
        {"948GH3d0012001", "/tmp/fleet/unit-12.tbl", "948GH3d0012001-" + day + ".pdf"},
        {{}, "/tmp/fleet/unit-12.tbl", "unit-12-" + day + ".pdf"},
        {"SN/7 A", {}, "SN_7_A-" + day + ".pdf"}, // no folder made of a label
    };
    for (const auto& c : cases) {
        kz::TPagerImage image = form->image();
        if (!c.serial.isEmpty())
            image.setText(PagerField::serialNumber,
                          (c.serial + QByteArray(14 - c.serial.size(), '\0')).toStdString());
        EXPECT_EQ(kz::suggestedReportName(image, c.templateFile, QDate::currentDate()),
                  c.suggested);
    }
}

TEST_F(ReportMenuTest, AReportThatCannotBeWrittenIsToldOnceAndCancelDoesNothing) {
    // The folder does not exist, so the write must fail.
    const QString path = elsewhere.filePath("no such folder/sheet.pdf");
    answers.push_back(path);
    control<QAction>(*form, "ExportReport1")->trigger();
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages().front().title, "KZ904");
    EXPECT_TRUE(
        recorder.texts().front().startsWith("Could not write the report \"" + path + "\": "))
        << recorder.texts().front().toStdString();
    // The failed write leaves no file behind.
    EXPECT_FALSE(QFile::exists(path));

    recorder.clear();
    // nullopt answers the dialog as a cancel: no message appears, though the dialog itself still
    // opened, so the count rises to 2.
    answers.push_back(std::nullopt);
    control<QAction>(*form, "ExportReport1")->trigger();
    EXPECT_TRUE(recorder.texts().isEmpty());
    EXPECT_EQ(dialogs.size(), 2u);
}

} // namespace
