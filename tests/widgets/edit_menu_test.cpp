// Edit, Undo and Redo in the real window: a field, a list click, an Open and a frequency that
// moves the other channel are each one step, taken back and done again whole. Saving is no step,
// and an undo shows the editor as the user saw it at that step.
#include "channel_pages_fixture.h"
#include "edit_menu.h"
#include "file_host.h"
#include "pager_fields.h"
#include "synthesizer.h"

#include <QAction>
#include <QComboBox>
#include <QFile>

namespace {

class EditMenuTest : public ChannelPagesTest {
protected:
    QAction* undo() { return find<QAction>("Undo1"); }
    QAction* redo() { return find<QAction>("Redo1"); }
    void settle() {
        QCoreApplication::processEvents();
        form_->editMenu().settleNow();
    }
    void showPageNamed(const char* name) {
        control<QTabWidget>(*form_, "PageControl1")->setCurrentWidget(find<QWidget>(name));
        QCoreApplication::processEvents();
    }
};

TEST_F(EditMenuTest, AFieldAndAListClickAreStepsTakenBackAndDoneAgain) {
    const kz::TPagerImage start = image();
    EXPECT_FALSE(undo()->isEnabled());
    showPageNamed("tabSystem");
    const QString rfBefore = field("edtRFDelay")->text();
    type("edtRFDelay", "40");
    settle();
    ASSERT_EQ(image().byte(PagerField::rfDelay), 40);
    EXPECT_EQ(undo()->text(), "&Undo RF Delay Time");
    const kz::TPagerImage afterField = image();

    showPageNamed("tabSetting");
    QComboBox* reminder = find<QComboBox>("cboReminder");
    const int position = (reminder->currentIndex() + 1) % reminder->count();
    reminder->setCurrentIndex(position);
    emit reminder->activated(position);
    QTest::mouseClick(reminder, Qt::LeftButton); // the click that chose the item
    QTest::keyClick(reminder, Qt::Key_Escape);   // and closes the list it opened
    settle();
    ASSERT_NE(image(), afterField);
    EXPECT_TRUE(undo()->text().startsWith("&Undo ")) << undo()->text().toStdString();
    const kz::TPagerImage afterList = image();

    undo()->trigger();
    EXPECT_EQ(image(), afterField);
    undo()->trigger();
    EXPECT_EQ(image(), start);
    EXPECT_EQ(field("edtRFDelay")->text(), rfBefore) << "the control shows the image";
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_EQ(redo()->text(), "&Redo RF Delay Time");

    redo()->trigger();
    EXPECT_EQ(field("edtRFDelay")->text(), "40");
    redo()->trigger();
    EXPECT_EQ(image(), afterList);
    EXPECT_FALSE(redo()->isEnabled());

    // Off while a pager operation holds the window.
    form_->setMainWindowEnabled(false);
    EXPECT_FALSE(undo()->isEnabled());
    form_->setMainWindowEnabled(true);
    EXPECT_TRUE(undo()->isEnabled());

    // A new step after an undo forgets what was undone.
    undo()->trigger();
    type("edtRFDelay", "41");
    settle();
    EXPECT_FALSE(redo()->isEnabled());
    EXPECT_EQ(image().byte(PagerField::rfDelay), 41);
}

TEST_F(EditMenuTest, AnOpenIsOneStepAndTheUndoneImageIsWhatASaveWrites) {
    const kz::TPagerImage start = image();
    kz::TPagerImage other = start;
    other.setByte(PagerField::rfDelay, 77);
    const QString opened = dir_.filePath("other.tbl");
    QFile file(opened);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(other.data()), kz::TPagerImage::kSize);
    file.close();
    const QString saved = dir_.filePath("saved.tbl");
    std::vector<QString> answers{opened, saved};
    form_->fileHost().chooseFile = [&](const kz::FileDialogSetup&, bool) {
        std::optional<QString> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.erase(answers.begin());
        }
        return answer;
    };
    find<QAction>("Open1")->trigger();
    settle();
    ASSERT_EQ(image().byte(PagerField::rfDelay), 77);
    EXPECT_EQ(undo()->text(), "&Undo Open");

    undo()->trigger();
    EXPECT_EQ(image().byte(PagerField::rfDelay), start.byte(PagerField::rfDelay));
    find<QAction>("SaveAs1")->trigger();
    QFile written(saved);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    ASSERT_EQ(bytes.size(), 512);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[PagerField::rfDelay]),
              start.byte(PagerField::rfDelay));
}

TEST_F(EditMenuTest, AFrequencyThatMovedTheOtherChannelIsTakenBackWithIt) {
    const kz::TPagerImage start = image();
    // A low-band F1 frequency brings the low band's squelch presets and the other channel's
    // band rule with it: all of it is one step.
    type("edtF1Freq", "0400000");
    settle();
    const kz::TPagerImage after = image();
    ASSERT_NE(after.byte(PagerField::wbSpeakerOn), start.byte(PagerField::wbSpeakerOn))
        << "the presets moved with the frequency";
    EXPECT_TRUE(undo()->text().startsWith("&Undo ")) << undo()->text().toStdString();
    undo()->trigger();
    EXPECT_EQ(image(), start);
    EXPECT_EQ(field("edtF1Freq")->text(), "1520000");
    EXPECT_FALSE(undo()->isEnabled()) << "one step, not one per follow-up";
    // Redo shows the image after the step as the loading pass shows it, as an Open of it would:
    // the frequency and the presets it brought, Speaker ON as the loaded band has it.
    redo()->trigger();
    EXPECT_EQ(field("edtF1Freq")->text(), "0400000");
    for (int offset = PagerField::f1FreqDigits; offset < PagerField::f2FreqDigits; ++offset)
        EXPECT_EQ(image().byte(offset), after.byte(offset)) << offset;
    for (int offset = PagerField::wbSquelchLevels; offset < PagerField::wbSquelchLevels + 10;
         ++offset)
        EXPECT_EQ(image().byte(offset), after.byte(offset)) << offset;
    EXPECT_TRUE(undo()->isEnabled());
    EXPECT_FALSE(redo()->isEnabled());
}

TEST_F(EditMenuTest, SavingIsNoStepAndTheUndoAfterItTakesBackTheTypedValue) {
    const kz::TPagerImage start = image();
    showPageNamed("tabSystem");
    const QString rfBefore = field("edtRFDelay")->text();
    type("edtRFDelay", "40");
    settle();
    const kz::TPagerImage typed = image();
    const QString saved = dir_.filePath("saved.tbl");
    form_->fileHost().chooseFile = [&](const kz::FileDialogSetup&, bool) {
        return std::optional<QString>(saved);
    };
    // Save As, then Save to the file it chose: both stamp the sum and the version.
    for (const char* command : {"SaveAs1", "Save1"}) {
        find<QAction>(command)->trigger();
        settle();
        EXPECT_EQ(undo()->text(), "&Undo RF Delay Time") << command;
    }
    ASSERT_NE(image(), typed) << "the saves stamped the image";
    ASSERT_TRUE(image().imageSumMatches());
    const kz::TPagerImage asSaved = image();

    undo()->trigger();
    EXPECT_EQ(image(), start) << "the typed value is taken back, with the stamps it had";
    EXPECT_EQ(field("edtRFDelay")->text(), rfBefore);
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_EQ(redo()->text(), "&Redo RF Delay Time");
    redo()->trigger();
    EXPECT_EQ(image(), asSaved) << "the image as it was saved";
    EXPECT_FALSE(redo()->isEnabled());
}

TEST_F(EditMenuTest, UndoAndRedoShowTheStepListsAsTheUserSawThem) {
    // Auto stores the code of the step it finds; loaded, a 12.5 kHz one reads as "12.5 K".
    showPageNamed("tabChannelF1");
    QComboBox* steps = find<QComboBox>("cboCSpaceF1");
    const QString f2Step = find<QComboBox>("cboCSpaceF2")->currentText();
    steps->setCurrentIndex(kz::kAutoStepPosition);
    emit steps->activated(kz::kAutoStepPosition);
    settle();
    type("edtF1Freq", "1520125");
    settle();
    ASSERT_EQ(image().byte(PagerField::f1StepCode), 0x22);
    ASSERT_EQ(steps->currentText(), "Auto");
    showPageNamed("tabSystem");
    type("edtRFDelay", "40");
    settle();

    undo()->trigger();
    EXPECT_EQ(field("edtF1Freq")->text(), "1520125");
    EXPECT_EQ(steps->currentText(), "Auto") << "undone to the frequency typed under Auto";
    undo()->trigger();
    EXPECT_EQ(steps->currentText(), "Auto") << "Auto was chosen before the frequency";
    redo()->trigger();
    redo()->trigger();
    EXPECT_EQ(field("edtRFDelay")->text(), "40");
    EXPECT_EQ(steps->currentText(), "Auto");
    EXPECT_EQ(find<QComboBox>("cboCSpaceF2")->currentText(), f2Step);

    // The list is on Auto for the next frequency too: it finds the 2.5 kHz step of this one.
    showPageNamed("tabChannelF1");
    type("edtF1Freq", "1520025");
    EXPECT_EQ(image().byte(PagerField::f1StepCode), 0x24);
    EXPECT_EQ(form_->editor().state().f1StepHz, 2500);
}

} // namespace
