// Closing keeps what was not saved, and the next start offers it back once, in the status bar.
#include "field_typing.h"
#include "file_commands.h"
#include "main_window.h"
#include "message_recorder.h"
#include "recovery_file.h"
#include "started_window.h"
#include "test_start_options.h"
#include "unsaved_work.h"
#include "window_controls.h"

#include "configuration_digest.h"
#include "table_file.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Each test owns one temporary folder that every window it starts uses, so a later start sees what
// an earlier close kept there; the recorder gives the queued answers to message boxes.
class UnsavedWorkTest : public ::testing::Test {
protected:
    // A window in the test's folder, started up as the user sees it.
    std::unique_ptr<TForm1> started(bool station = false) {
        kz::StartOptions options = testStartOptions(dir.path());
        options.stationWindow = station;
        auto form = std::make_unique<TForm1>(options);
        // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(showAndStartUp(*form));
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    // The user types a new F1 frequency and leaves the field.
    static void typeFrequency(TForm1& form, const QString& keys) {
        auto* field = control<QLineEdit>(form, "edtF1Freq");
        // The new value is taken only when the field is left: the focus moves to edtNull, and
        // processEvents lets the focus change be handled before the test goes on.
        startEntry(field);
        QTest::keyClicks(field, keys);
        control<QLineEdit>(form, "edtNull")->setFocus();
        QCoreApplication::processEvents();
    }
    // Closes the window as its close button does.
    static void closeWindow(std::unique_ptr<TForm1>& form) {
        form->close();
        // Waits up to 5000 ms for the window to hide, then destroys it before a test starts the
        // next one in the same folder.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 5000));
        form.reset();
    }
    QString keptPath() const { return kz::RecoveryFile(dir.path()).path(); }
    // Empty when no offer is shown.
    static QString offer(const TForm1& form) {
        return control<QStatusBar>(form, "StatusBar1")->currentMessage();
    }

    QTemporaryDir dir;
    MessageRecorder recorder;
};

TEST_F(UnsavedWorkTest, ClosingKeepsTheUnsavedConfigurationAndTheNextStartOffersItOnce) {
    auto form = started();
    EXPECT_EQ(form->windowTitle(), "KZ904 V1.0.8") << "nothing changed yet";
    // The hash of the image at start lets the test check later that nothing was restored unasked
    // and that the restore really changed the image.
    const QString atStart = kz::configurationSha256(form->image());
    typeFrequency(*form, "1525000");
    // The " *" mark in the title is the sign of an unsaved change.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->windowTitle() == "KZ904 V1.0.8 *"; }, 2000))
        << form->windowTitle().toStdString();
    closeWindow(form);

    // Written on close, as a table file any Open reads.
    const auto kept = kz::readTableFile(keptPath());
    ASSERT_TRUE(kept.has_value()) << "nothing kept in " << keptPath().toStdString();
    EXPECT_EQ(kept->size(), kz::TPagerImage::kSize);
    // A copy is needed because the restore deletes the kept file, and the copy is opened
    // afterwards to compare with what the restore produced.
    ASSERT_TRUE(QFile::copy(keptPath(), dir.filePath("copy.tbl")));

    form = started();
    // The offer names the time as HH:mm, taken from the kept file's modification time.
    const QString time = QFileInfo(keptPath()).lastModified().toString("HH:mm");
    EXPECT_EQ(offer(*form), "Restore the configuration you had not saved at " + time + "?");
    EXPECT_TRUE(control<QToolButton>(*form, "RestoreUnsaved1Button")->isVisible());
    EXPECT_EQ(kz::configurationSha256(form->image()), atStart) << "nothing restored unasked";
    form->unsavedWork().restoreAction()->trigger();
    EXPECT_EQ(control<QLineEdit>(*form, "edtF1Freq")->text(), "1525000");
    EXPECT_EQ(form->windowTitle(), "KZ904 V1.0.8 *") << "restored, still not saved";
    EXPECT_EQ(offer(*form), "");
    EXPECT_FALSE(control<QToolButton>(*form, "RestoreUnsaved1Button")->isVisible());
    EXPECT_FALSE(QFile::exists(keptPath())) << "offered once";
    // Undo takes the restore back as one step.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return control<QAction>(*form, "Undo1")->text().contains("Restore"); }, 2000))
        << control<QAction>(*form, "Undo1")->text().toStdString();
    // What an Open of the kept file shows.
    const QString restored = kz::configurationSha256(form->image());
    EXPECT_NE(restored, atStart);
    // Opening the copy must give the same hash as the restore did, so the restore leaves the same
    // image that an Open of the kept file leaves.
    form->fileCommands().openFile(dir.filePath("copy.tbl"));
    EXPECT_EQ(kz::configurationSha256(form->image()), restored);
    closeWindow(form);
    form = started();
    // After the restored configuration was closed, the next start offers nothing.
    EXPECT_EQ(offer(*form), "") << "nothing kept: the restored configuration was opened";
}

TEST_F(UnsavedWorkTest, DeclinedItIsGoneAndSavedWorkIsNotKept) {
    auto form = started();
    typeFrequency(*form, "1525000");
    closeWindow(form);
    ASSERT_TRUE(QFile::exists(keptPath()));

    form = started();
    const QByteArray before(reinterpret_cast<const char*>(form->image().data()),
                            kz::TPagerImage::kSize);
    // Declining deletes the kept file but leaves the image byte for byte as the start loaded it.
    form->unsavedWork().discardAction()->trigger();
    EXPECT_FALSE(QFile::exists(keptPath()));
    EXPECT_EQ(offer(*form), "");
    EXPECT_EQ(
        QByteArray(reinterpret_cast<const char*>(form->image().data()), kz::TPagerImage::kSize),
        before)
        << "the image stays as the start left it";

    // A change that is saved, and a window closed without a change, keep nothing.
    typeFrequency(*form, "1530000");
    // Queued before the Save, so the question about replacing default.tbl gets Yes.
    recorder.answer({kz::MessageButton::Yes}); // replace default.tbl
    control<QAction>(*form, "Save1")->trigger();
    EXPECT_EQ(form->windowTitle(), "KZ904 V1.0.8");
    closeWindow(form);
    // A window whose change was saved keeps nothing when closed, and neither does the unchanged
    // window started after it.
    EXPECT_FALSE(QFile::exists(keptPath()));
    form = started();
    EXPECT_EQ(offer(*form), "");
    closeWindow(form);
    EXPECT_FALSE(QFile::exists(keptPath()));
}

TEST_F(UnsavedWorkTest, AProductionStartIsNeverAsked) {
    auto form = started();
    typeFrequency(*form, "1525000");
    closeWindow(form);
    ASSERT_TRUE(QFile::exists(keptPath()));

    // started(true) opens the station window: it makes no offer and leaves the kept file in place.
    form = started(true);
    EXPECT_EQ(offer(*form), "");
    EXPECT_FALSE(control<QToolButton>(*form, "RestoreUnsaved1Button")->isVisible());
    EXPECT_TRUE(QFile::exists(keptPath())) << "kept for a start at the desk";
}

TEST_F(UnsavedWorkTest, APagerOperationTakesTheOfferOffTheStatusLine) {
    auto form = started();
    typeFrequency(*form, "1525000");
    closeWindow(form);
    form = started();
    ASSERT_FALSE(offer(*form).isEmpty());
    // Disabling the main window clears the offer from the status line without deleting the kept
    // file.
    form->setMainWindowEnabled(false);
    EXPECT_EQ(offer(*form), "");
    form->setMainWindowEnabled(true);
    EXPECT_TRUE(QFile::exists(keptPath())) << "offered again at the next start";
}

} // namespace
