// The names of the Edit menu's steps: the caption the user sees beside a control in its row, or
// its group's title; never the window's title for a field of the editor.
#include "channel_pages_fixture.h"
#include "edit_menu.h"

#include <QAction>
#include <QComboBox>

namespace {

class StepNames : public ChannelPagesTest {
protected:
    void showPageNamed(const char* name) {
        QWidget* page = find<QWidget>(name);
        form_->setPageShown(page, true); // the Advance page too
        control<QTabWidget>(*form_, "PageControl1")->setCurrentWidget(page);
        QCoreApplication::processEvents();
    }
};

TEST_F(StepNames, AControlIsNamedAfterItsCaption) {
    struct Case {
        const char* page;
        const char* control;
        const char* name;
    };
    const Case cases[] = {
        {"tabSystem", "edtRFDelay", "RF Delay Time"},
        {"tabSystem", "edtToneLimit1", "Tone2 Limit"},
        {"tabSystem", "edtNB_RSSI2", "NB_Speaker OFF"},
        {"tabSystem", "cboAUXDB", "AUX DB Data"},
        // A field with its unit on a line of its own, in a row of the grid.
        {"tabSetting", "edtDelay", "Delay Time"},
        {"tabSetting", "edtSquelch", "Carrier OFF Delay"},
        {"tabSetting", "cboReminder", "Reminder"},
        {"tabSetting", "edtTonality2", "Tonality C"},
        // Lists on one line, each after its caption.
        {"tabSetting", "cboWBSquelchlevel", "Squelch Level (WB)"},
        {"tabSetting", "cboNBSquelchlevel", "Squelch Level (NB)"},
        {"tabSetting", "cboFunAType1", "SW-B"},
        {"tabSetting", "chkOneChannel", "One Channel"},
        {"tabAdvance", "cboBandWidth", "Decoder Bandwidth"},
        {"tabAdvance", "edtGapMax", "GAP MAX"},
        {"tabAdvance", "edtSquLevel3", "Level 2"},
        {"tabAdvance", "edtNBSquLevel8", "Level 5"},
        {"tabAdvance", "cboBatLow", "Bat. Gauge Level-Low"},
        {"tabChannelF1", "edtF1Freq", "Frequency"},
        {"tabChannelF1", "cboCSpaceF1", "Frequency Step"},
        {"tabChannelF2", "edtF2Freq", "Frequency"},
        {"tabChannelF2", "cboF2Bandwitdth", "Bandwidth"},
        // A call row's controls are named after the row.
        {"tabChannelF1", "edtF1T10", "CALL #1"},
        {"tabChannelF1", "edtF1T21", "CALL #2"},
        {"tabChannelF1", "cboF1TType2", "CALL #3"},
        {"tabChannelF1", "edtF1Patten0", "CALL #1"},
        {"tabChannelF1", "chkF1SC1", "CALL #2"},
        {"tabChannelF1", "chkF1Priority0", "CALL #1"},
        {"tabChannelF2", "edtF2GT1", "Group Call #2"},
        {"tabChannelF2", "edtF2GPatten0", "Group Call #1"},
        {"tabChannelF1", "chkF1DutyA", "Enable Function Switches Duty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        showPageNamed(c.page);
        EXPECT_EQ(kz::EditMenu::nameOf(find<QWidget>(c.control)).toStdString(), c.name);
    }
}

TEST_F(StepNames, ATypedValueIsUndoneUnderTheCaptionOfItsField) {
    showPageNamed("tabSetting");
    type("edtSquelch", "30");
    QCoreApplication::processEvents();
    form_->editMenu().settleNow();
    ASSERT_EQ(image().byte(PagerField::carrierOffDelay), 30);
    EXPECT_EQ(find<QAction>("Undo1")->text().toStdString(), "&Undo Carrier OFF Delay");
}

} // namespace
