// The Setting page on a bare page, without the main window: its widgets, a view of the
// configuration core's Setting page entries, whose calls to the rest of the editor are recorded.
#include "alert_tonality.h"
#include "builtin_images.h"
#include "configuration_core.h"
#include "editor_state.h"
#include "enter_keys.h"
#include "field_typing.h"
#include "form_view.h"
#include "function_switch.h"
#include "message_recorder.h"
#include "pager_image.h"
#include "program_identity.h"
#include "setting_page.h"
#include "setting_page_entries.h"
#include "setting_rules.h"
#include "window_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records what the page asks of the rest of the editor: the entries' calls, and the help the
// page's "Help" opens.
class RecordingContext final : public kz::core::SettingEntriesContext {
public:
    // Arguments of applyOneChannel in call order. ShowsTheBuiltInImage expects exactly one call,
    // with false, from the loading pass, and the one-channel test reads the last entry after each
    // click.
    std::vector<bool> oneChannelCalls;
    // Raised only by the help callback that SetUp hands to SettingPage, so a click on lblHelp is
    // counted here and opens nothing.
    int helpOpened = 0;
    // Calls of priorityScanCountChanged. The priority scan test expects 4 after four stored
    // choices, and no further call when batterySave2 is 0 and nothing is stored.
    int countChanges = 0;
    void applyOneChannel(bool one) override { oneChannelCalls.push_back(one); }
    void priorityScanCountChanged() override { ++countChanges; }
};

// Builds a window that holds a focus sink line edit above the page. It loads the built-in image
// into the core, builds the Setting page controls on page_, then binds a FormView to the window so
// the entries' show steps reach the widgets. Member order matters: core_ comes before the image_
// and state_ references and entries_, and window_ is destroyed after view_ and page_editor_.
class SettingPageAlone : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        sink_ = new QLineEdit(&window_);
        layout->addWidget(sink_);
        page_ = new QWidget(&window_);
        // page_ gets its layout before SettingPage is built on it.
        new QVBoxLayout(page_);
        layout->addWidget(page_);
        // The image is replaced before the first show, so the loading pass shows the built-in
        // values that ShowsTheBuiltInImage checks.
        core_.image() = builtinWorkingImage();
        page_editor_ =
            std::make_unique<kz::SettingPage>(sink_, page_, [this] { ++context_.helpOpened; });
        view_ = std::make_unique<kz::FormView>(core_, sink_);
        view_->bind(&window_);
        // Enter handling for the form's fields. DelayTimeOnTheHalfSecondGrid relies on Return
        // checking the entry and moving the focus to the sink.
        kz::setEnterKeys(*view_, core_.form());
        // The page is filled before the window is shown.
        showAll();
        window_.show();
        window_.activateWindow();
        // Leaving a field depends on focus changes, which need an active window, so SetUp stops
        // the test if activation never comes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        // The sink starts with the focus, so every type() is a real entry into a field and a real
        // exit from it.
        sink_->setFocus();
    }

    // The page's show steps in the order of the loading pass.
    void showAll() {
        // All ten show steps run inside one act call on the view.
        view_->act([this] {
            entries_.showSettingTab();
            entries_.showOneChannel();
            entries_.showResetControl();
            entries_.showDelay();
            entries_.showReminder();
            entries_.showRecordSections();
            entries_.showCarrierOffDelay();
            entries_.showFunctionOptions();
            entries_.showPriorityScanPeriod();
            entries_.showSquelchControlRecord();
        });
    }
    // One show step of the page's entries, shown by the view.
    void show(void (kz::core::SettingPageEntries::*step)()) {
        // A pointer to member lets a test rerun a single show step after writing bytes straight
        // into image_.
        view_->act([this, step] { (entries_.*step)(); });
    }

    // Controls are looked up by object name anywhere under window_, so page controls and labels
    // are both reachable.
    template <typename T> T* find(const QString& name) { return control<T>(window_, name); }
    QLineEdit* field(const QString& name) { return find<QLineEdit>(name); }
    QComboBox* list(const QString& name) { return find<QComboBox>(name); }
    QCheckBox* box(const QString& name) { return find<QCheckBox>(name); }

    // The user picks an item of a list.
    void choose(const QString& name, int position) {
        QComboBox* l = list(name);
        l->setCurrentIndex(position);
        // setCurrentIndex does not emit activated in Qt, so the signal is emitted by hand to act
        // like a user's choice.
        emit l->activated(position);
    }
    void click(const QString& name) {
        QCheckBox* b = box(name);
        // Clicks near the left edge at half height, where the check indicator sits.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // Enters the field, types the keys and leaves it for the focus sink.
    void type(const QString& name, const QString& keys) {
        // startEntry is called before the keys, so the field begins its entry as when the user
        // enters it.
        startEntry(field(name));
        QTest::keyClicks(field(name), keys);
        leave();
    }
    // Pasted text: the key filters never see it.
    void paste(const QString& name, const QString& text) {
        focusAsClick(field(name));
        // setText sends no key events, so only the check made on leaving sees the text.
        field(name)->setText(text);
        leave();
    }
    void leave() {
        sink_->setFocus();
        // Moving the focus makes the field check its entry. Processing events lets any refusal,
        // with its message and its return of the focus, happen before the test asserts.
        QCoreApplication::processEvents();
    }
    std::uint8_t byte(int offset) const { return image_.byte(offset); }

    // Declared first, so it is constructed before and destroyed after everything else in the
    // fixture.
    MessageRecorder messages_;
    kz::core::ConfigurationCore core_;
    kz::TPagerImage& image_ = core_.image();
    kz::EditorState& state_ = core_.state();
    QWidget window_;
    QLineEdit* sink_ = nullptr;
    QWidget* page_ = nullptr;
    RecordingContext context_;
    // Binds to core_ and context_, which are declared above it and so are constructed first.
    kz::core::SettingPageEntries entries_{core_, context_};
    std::unique_ptr<kz::SettingPage> page_editor_;
    std::unique_ptr<kz::FormView> view_;
};

TEST_F(SettingPageAlone, ShowsTheBuiltInImage) {
    EXPECT_EQ(list("cboResetCon")->currentText(), QStringLiteral("Time-Out RESET"));
    EXPECT_FALSE(field("edtDelay")->isHidden());
    EXPECT_EQ(field("edtDelay")->text(), QStringLiteral("8.0"));
    EXPECT_EQ(list("cboReminder")->currentText(), QStringLiteral("120 Second"));
    EXPECT_EQ(field("edtTonality0")->text(), QStringLiteral("0.200"));
    EXPECT_EQ(field("edtTonality3")->text(), QStringLiteral("1.700"));
    EXPECT_TRUE(box("chkSysStoredVoice")->isChecked());
    EXPECT_FALSE(box("chkSysFIXAlert")->isChecked());
    EXPECT_TRUE(box("chkSysVibratorInCharger")->isHidden());
    EXPECT_FALSE(box("chkOneChannel")->isChecked());
    // The loading pass's showOneChannel reported two-channel operation once.
    EXPECT_EQ(context_.oneChannelCalls, std::vector<bool>{false});
    EXPECT_EQ(list("cboFunMode0")->currentText(), QStringLiteral("Priority Scan F1"));
    EXPECT_EQ(list("cboFunAType0")->currentText(), QStringLiteral("Vibrate"));
    // The one-channel mode lists stay hidden while chkOneChannel is clear.
    EXPECT_TRUE(list("cboC1FunMode0")->isHidden());
    EXPECT_EQ(list("cboCircle")->currentText(), QStringLiteral("1 Second"));
    EXPECT_EQ(
        find<QLabel>("lblResetCon")->toolTip(),
        QStringLiteral(
            "Determines how a select call pager squelches a message after receiving a page."));
    // The explanation is a tooltip on the caption label, not on the list.
    EXPECT_TRUE(list("cboResetCon")->toolTip().isEmpty());
}

TEST_F(SettingPageAlone, ResetControlStoresTheVariantAndShowsTheDelayRowWhenItWaits) {
    // Positions 3 and 4 both store resetMode 3 and differ only in kResetUntilPressBit: 4 clears
    // it, 3 sets it. Position 4 also hides the delay row.
    choose("cboResetCon", 4);
    EXPECT_EQ(byte(PagerField::resetMode), 3);
    EXPECT_EQ(image_.getBits(PagerField::controlFlags, kz::kResetUntilPressBit, 1), 0);
    EXPECT_TRUE(field("edtDelay")->isHidden());
    EXPECT_TRUE(find<QLabel>("lblDelayTime")->isHidden());

    choose("cboResetCon", 3);
    EXPECT_EQ(byte(PagerField::resetMode), 3);
    EXPECT_EQ(image_.getBits(PagerField::controlFlags, kz::kResetUntilPressBit, 1), 1);

    // Position 6 stores mode 5 and brings the delay field and its labels back.
    choose("cboResetCon", 6);
    EXPECT_EQ(byte(PagerField::resetMode), 5);
    EXPECT_FALSE(field("edtDelay")->isHidden());
    EXPECT_FALSE(find<QLabel>("lblDelaySec")->isHidden());

    // showing 3 with the flag clear selects the until-press variant
    image_.setByte(PagerField::resetMode, 3);
    image_.setBits(PagerField::controlFlags, kz::kResetUntilPressBit, 0, 1);
    show(&kz::core::SettingPageEntries::showResetControl);
    // The reverse mapping: mode 3 with the bit clear shows as position 4.
    EXPECT_EQ(list("cboResetCon")->currentIndex(), 4);

    // a method the list does not know: no item, bytes kept, no delay row
    image_.setByte(PagerField::resetMode, 6);
    image_.setBits(PagerField::controlFlags, kz::kResetUntilPressBit, 1, 1);
    show(&kz::core::SettingPageEntries::showResetControl);
    EXPECT_EQ(list("cboResetCon")->currentIndex(), -1);
    EXPECT_EQ(byte(PagerField::resetMode), 6);
    EXPECT_EQ(image_.getBits(PagerField::controlFlags, kz::kResetUntilPressBit, 1), 1);
    EXPECT_TRUE(field("edtDelay")->isHidden());
}

TEST_F(SettingPageAlone, DelayTimeOnTheHalfSecondGrid) {
    // The delay is stored in half seconds: "2.5" becomes 5, and "127.5" later becomes 255.
    type("edtDelay", "2.5");
    EXPECT_EQ(byte(PagerField::resetDelay), 5);
    EXPECT_EQ(field("edtDelay")->text(), QStringLiteral("2.5"));

    // the filter lets no second decimal in: "2.34" arrives as "2.3"
    type("edtDelay", "2.34");
    // "2.3" is not a multiple of 0.5, so the interval message appears, the field shows the stored
    // 2.5 again, and the byte stays 5.
    EXPECT_EQ(messages_.texts(), QStringList{"The interval is 0.5 second."});
    EXPECT_EQ(field("edtDelay")->text(), QStringLiteral("2.5"));
    EXPECT_EQ(byte(PagerField::resetDelay), 5);

    messages_.clear();
    type("edtDelay", "128");
    // 128 is above the upper limit of 127.5.
    EXPECT_EQ(messages_.texts(), QStringList{"Please insert a number between 1 to 127.5"});
    EXPECT_EQ(byte(PagerField::resetDelay), 5);

    messages_.clear();
    // A pasted value skips the key filter, so "1e9x" reaches the range check and is refused there.
    paste("edtDelay", QStringLiteral("1e9x"));
    EXPECT_EQ(messages_.texts(), QStringList{"Please insert a number between 1 to 127.5"});
    EXPECT_EQ(byte(PagerField::resetDelay), 5);

    // nothing typed shows the stored value again
    messages_.clear();
    type("edtDelay", "");
    EXPECT_EQ(field("edtDelay")->text(), QStringLiteral("2.5"));

    // Enter checks the entry and leaves the field
    focusAsClick(field("edtDelay"));
    QTest::keyClicks(field("edtDelay"), "127.5");
    QTest::keyClick(field("edtDelay"), Qt::Key_Return);
    QCoreApplication::processEvents();
    // 127.5 × 2 = 255 is stored without a call to leave(). Return alone checked the entry and
    // moved the focus to the sink.
    EXPECT_EQ(byte(PagerField::resetDelay), 255);
    EXPECT_TRUE(sink_->hasFocus());
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(SettingPageAlone, CarrierOffDelayTakesWholeNumbersUpTo255) {
    type("edtSquelch", "12");
    EXPECT_EQ(byte(PagerField::carrierOffDelay), 12);

    // a letter is refused at once and leaves the typed digits alone
    focusAsClick(field("edtSquelch"));
    // The letter is refused on its keystroke: the message appears at once, the field keeps "3" and
    // the focus stays. Only leaving stores 3.
    QTest::keyClicks(field("edtSquelch"), "3a");
    EXPECT_EQ(messages_.texts(), QStringList{"Please insert a numeric!"});
    EXPECT_EQ(field("edtSquelch")->text(), QStringLiteral("3"));
    EXPECT_TRUE(field("edtSquelch")->hasFocus());
    leave();
    EXPECT_EQ(byte(PagerField::carrierOffDelay), 3);

    messages_.clear();
    type("edtSquelch", "256");
    EXPECT_EQ(messages_.texts(), QStringList{"Please insert a number between 0 to 255"});
    EXPECT_EQ(byte(PagerField::carrierOffDelay), 3);
    messages_.clear();
    // Each refused paste gives one message, two in all, and the byte keeps 3.
    paste("edtSquelch", QStringLiteral("-4"));
    paste("edtSquelch", QStringLiteral("seven"));
    EXPECT_EQ(messages_.texts().size(), 2);
    EXPECT_EQ(byte(PagerField::carrierOffDelay), 3);
}

TEST_F(SettingPageAlone, TonalitiesStoreHertzAndTheirTimers) {
    // "0.25" is rewritten to three decimals and stored as the word 250. Both timer bytes of
    // tonality 1 are rewritten as well, to 4 and 124.
    type("edtTonality1", "0.25");
    EXPECT_EQ(field("edtTonality1")->text(), QStringLiteral("0.250"));
    EXPECT_EQ(image_.word16(kz::tonalityOffset(1)), 250);
    EXPECT_EQ(byte(kz::tonalityTimerOffset(1)), 4);
    EXPECT_EQ(byte(kz::tonalityTimerOffset(1) + 1), 124);
    EXPECT_TRUE(messages_.texts().isEmpty());

    // leaving by hand, to see the rewritten text before the focus comes back (and empties it)
    focusAsClick(field("edtTonality1"));
    QTest::keyClicks(field("edtTonality1"), "0.1");
    // The focus is moved without processing events, so the rewritten "0.100" can be seen before
    // the refusal of a value under 0.150 gives the focus back.
    sink_->setFocus();
    EXPECT_EQ(field("edtTonality1")->text(), QStringLiteral("0.100"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(field("edtTonality1")->hasFocus());
    ASSERT_EQ(messages_.messages().size(), 1u);
    const kz::Message& refusal = messages_.messages().front();
    EXPECT_EQ(refusal.text, QStringLiteral("Please insert a number between 0.150 and 6.000 !"));
    // The refusal is titled with the program's title and has no icon.
    EXPECT_EQ(refusal.title, QString::fromStdString(kz::programTitle()));
    EXPECT_EQ(refusal.icon, kz::MessageIcon::None);
    EXPECT_EQ(image_.word16(kz::tonalityOffset(1)), 250);
    // Giving up the entry shows the stored 250 again as "0.250".
    giveUpEntry(field("edtTonality1"), sink_);
    EXPECT_EQ(field("edtTonality1")->text(), QStringLiteral("0.250"));

    messages_.clear();
    paste("edtTonality2", QStringLiteral("loud"));
    EXPECT_EQ(messages_.texts().size(), 1);
    // "loud" is refused, and tonality 2 keeps the built-in 900.
    EXPECT_EQ(image_.word16(kz::tonalityOffset(2)), 900);

    // a fourth decimal cannot be typed
    type("edtTonality3", "2.0009");
    // The filter drops the fourth decimal, so "2.000" arrives and 2000 is stored.
    EXPECT_EQ(image_.word16(kz::tonalityOffset(3)), 2000);
}

// Values 0 and 7000 lie outside the accepted 0.150 to 6.000. Showing them formats the text but
// leaves their timer bytes at the 9 written here, while tonality 2's timer byte is still computed
// from its value.
TEST_F(SettingPageAlone, AStoredTonalityThePagerCannotMakeKeepsItsTimer) {
    image_.setWord16(kz::tonalityOffset(0), 0);
    image_.setWord16(kz::tonalityOffset(1), 7000);
    image_.setByte(kz::tonalityTimerOffset(0), 9);
    image_.setByte(kz::tonalityTimerOffset(1) + 1, 9);
    show(&kz::core::SettingPageEntries::showTonalities);
    EXPECT_EQ(field("edtTonality0")->text(), QStringLiteral("0.000"));
    EXPECT_EQ(field("edtTonality1")->text(), QStringLiteral("7.000"));
    EXPECT_EQ(byte(kz::tonalityTimerOffset(0)), 9);
    EXPECT_EQ(byte(kz::tonalityTimerOffset(1) + 1), 9);
    EXPECT_EQ(byte(kz::tonalityTimerOffset(2)), 3) << "the others are computed as ever";
}

TEST_F(SettingPageAlone, ModeListsAndPushToListen) {
    const int sw1 = kz::functionSwitchOffset(1);
    // Selective Call F1 enables push to listen. Checking it forces the alert type to Vibrate and
    // disables that list. The switch byte becomes 0xC1, with the mode code 0x01 in its low five
    // bits.
    choose("cboFunMode1", 2); // Selective Call F1
    EXPECT_TRUE(box("chkFunPTListen1")->isEnabled());
    click("chkFunPTListen1");
    EXPECT_EQ(list("cboFunAType1")->currentText(), QStringLiteral("Vibrate"));
    EXPECT_FALSE(list("cboFunAType1")->isEnabled());
    EXPECT_EQ(byte(sw1), 0x80 | 0x40 | 0x01);

    click("chkFunPTListen1");
    EXPECT_TRUE(list("cboFunAType1")->isEnabled());
    choose("cboFunAType1", 2);
    click("chkFunPTListen1");
    // Priority Scan F1 stores mode code 0x12 and clears and disables push to listen, so its 0x80
    // bit is gone. The alert list stays enabled, and its position is kept in
    // state_.twoChannelModes.
    choose("cboFunMode1", 5); // Priority Scan F1: no push to listen, the alert type stays
    EXPECT_FALSE(box("chkFunPTListen1")->isChecked());
    EXPECT_FALSE(box("chkFunPTListen1")->isEnabled());
    EXPECT_TRUE(list("cboFunAType1")->isEnabled());
    EXPECT_EQ(byte(sw1), 0x40 | 0x12);
    EXPECT_EQ(state_.twoChannelModes[1], 5);

    choose("cboFunAType1", 2);
    // Alert type position 2 turns the 0x40 bit into 0x60. The mode bits stay.
    EXPECT_EQ(byte(sw1), 0x60 | 0x12);
}

TEST_F(SettingPageAlone, ShowingSwitchesReEncodesThem) {
    // a scan with the channel bit set, push to listen on a monitor, alert type 0, class 3
    image_.replace(std::array<std::uint8_t, 4>{0x26, 0xA0, 0x01, 0x63},
                   PagerField::functionSwitches);
    // Showing re-encodes each switch from its byte: 0x26 is stored back as 0x22, and the monitor's
    // 0xA0 loses its 0x80 bit and becomes 0x20.
    show(&kz::core::SettingPageEntries::showOneChannel);
    EXPECT_EQ(list("cboFunMode0")->currentText(), QStringLiteral("Normal Scan"));
    EXPECT_EQ(byte(kz::functionSwitchOffset(0)), 0x22);
    EXPECT_EQ(byte(kz::functionSwitchOffset(1)), 0x20) << "monitor: push to listen is cleared";
    EXPECT_EQ(byte(kz::functionSwitchOffset(2)) & 0x1F, 0x01);
    // class 3 leaves the list where it was (Selective Call F2), which is then stored
    EXPECT_EQ(list("cboFunMode3")->currentText(), QStringLiteral("Selective Call F2"));
    // 0x63 has the low five bits 0x03, and no item matches them. The list keeps Selective Call F2,
    // whose code 0x05 then replaces those bits, giving 0x65.
    EXPECT_EQ(byte(kz::functionSwitchOffset(3)), 0x65);
}

TEST_F(SettingPageAlone, PriorityScanPeriodFromBatterySave2) {
    struct Case {
        int batterySave2;
        int position;
        int count;
    };
    // With batterySave2 at 25, positions 0, 1 and 2 store counts 2, 4 and 8. With 255, position 0
    // stores 1. Each store calls priorityScanCountChanged once, four calls in all.
    for (const Case& c : {Case{25, 0, 2}, Case{25, 1, 4}, Case{25, 2, 8}, Case{255, 0, 1}}) {
        image_.setByte(PagerField::batterySave2, static_cast<std::uint8_t>(c.batterySave2));
        choose("cboCircle", c.position);
        EXPECT_EQ(byte(PagerField::priorityScanF1), c.count) << c.batterySave2 << "/" << c.position;
    }
    EXPECT_EQ(context_.countChanges, 4);

    // no cycle length: the count stays and the list shows it again
    image_.setByte(PagerField::batterySave2, 0);
    // A batterySave2 of 0 stores nothing and sends no notice. The list goes back to position 0,
    // which matches the count of 1 still stored.
    choose("cboCircle", 2);
    EXPECT_EQ(byte(PagerField::priorityScanF1), 1);
    EXPECT_EQ(context_.countChanges, 4);
    EXPECT_EQ(list("cboCircle")->currentIndex(), 0);

    image_.setByte(PagerField::batterySave2, 25);
    image_.setByte(PagerField::priorityScanF1, 12);
    show(&kz::core::SettingPageEntries::showPriorityScanPeriod);
    // A count of 12 matches no item with batterySave2 at 25, so the list shows nothing.
    EXPECT_EQ(list("cboCircle")->currentIndex(), -1);
}

TEST_F(SettingPageAlone, OptionBoxesWriteTheirBits) {
    click("chkSysFIXAlert");
    // chkSysFIXAlert sets bit 1 of modelOptions, and chkSysBatLevelDisplay sets bit 7. Unchecking
    // chkSysStoredVoice then leaves only those two bits, 0x82.
    EXPECT_EQ(image_.getBits(PagerField::modelOptions, 1, 1), 1);
    click("chkSysBatLevelDisplay");
    EXPECT_EQ(image_.getBits(PagerField::modelOptions, 7, 1), 1);
    click("chkSysStoredVoice");
    EXPECT_EQ(byte(PagerField::modelOptions), 0x82);

    const std::uint8_t options = byte(PagerField::functionOptions); // 0xD7
    click("chkFunPriorityScanMonitor");
    // chkFunPriorityScanMonitor toggles bit 3 (0x08) of functionOptions, and chkSpeedUp toggles
    // bit 4 (0x10) with the inverted sense noted beside it.
    EXPECT_EQ(byte(PagerField::functionOptions), options ^ 0x08);
    click("chkSpeedUp"); // bit 4 is 1: unchecked, so the click checks it and clears the bit
    EXPECT_EQ(byte(PagerField::functionOptions), options ^ 0x08 ^ 0x10);

    EXPECT_FALSE(box("chkSQLRec")->isChecked()) << "controlFlags 0xFF";
    // chkSQLRec is inverted too: a set bit 0 shows it clear, and checking it clears the bit.
    click("chkSQLRec");
    EXPECT_EQ(image_.getBits(PagerField::controlFlags, 0, 1), 0);

    choose("cboRecordMax", 3);
    EXPECT_EQ(byte(PagerField::recordSections), 3);
    choose("cboReminder", 1);
    // Reminder position 1 stores 60.
    EXPECT_EQ(byte(PagerField::reminderInterval), 60);
    image_.setByte(PagerField::reminderInterval, 45);
    show(&kz::core::SettingPageEntries::showReminder);
    EXPECT_EQ(list("cboReminder")->currentText(), QStringLiteral("30  Second"));
    EXPECT_EQ(byte(PagerField::reminderInterval), 60);

    QLabel* help = find<QLabel>("lblHelp");
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(context_.helpOpened, 1);
}

TEST_F(SettingPageAlone, OneChannelSwapsTheModeListsAndRemembersEachKind) {
    // Checking One Channel calls the context with true, writes 254 to both mark bytes and swaps
    // the mode lists. Each switch's low five bits become the one-channel codes 0, 0, 1 and 1.
    click("chkOneChannel");
    EXPECT_EQ(context_.oneChannelCalls.back(), true);
    EXPECT_EQ(byte(PagerField::oneChannelMark), 254);
    EXPECT_EQ(byte(PagerField::oneChannelMark2), 254);
    EXPECT_TRUE(list("cboFunMode0")->isHidden());
    EXPECT_FALSE(list("cboC1FunMode0")->isHidden());
    const std::array<std::uint8_t, 4> modes{0, 0, 1, 1};
    for (int sw = 0; sw < 4; ++sw)
        EXPECT_EQ(byte(kz::functionSwitchOffset(sw)) & 0x1F, modes[static_cast<std::size_t>(sw)]);

    choose("cboC1FunMode0", 1);
    // Unchecking writes 255 and brings back the two-channel choice remembered from before,
    // Priority Scan F1 (0x12).
    click("chkOneChannel");
    EXPECT_EQ(context_.oneChannelCalls.back(), false);
    EXPECT_EQ(byte(PagerField::oneChannelMark), 255);
    EXPECT_EQ(list("cboFunMode0")->currentText(), QStringLiteral("Priority Scan F1"));
    EXPECT_EQ(byte(kz::functionSwitchOffset(0)) & 0x1F, 0x12);

    // Checking again restores the one-channel choice made above, Selective Call F1 (0x01), so each
    // kind keeps its own choice.
    click("chkOneChannel");
    EXPECT_EQ(list("cboC1FunMode0")->currentText(), QStringLiteral("Selective Call F1"));
    EXPECT_EQ(byte(kz::functionSwitchOffset(0)) & 0x1F, 0x01);
}

} // namespace
