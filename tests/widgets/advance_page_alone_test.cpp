// The Advance page on bare page widgets, without the main window: its widgets, a view of the
// configuration core's Advance page entries, whose calls to the rest of the editor are recorded.
#include "advance_page.h"
#include "advance_page_entries.h"
#include "builtin_images.h"
#include "configuration_core.h"
#include "editor_state.h"
#include "enter_keys.h"
#include "field_typing.h"
#include "form_view.h"
#include "message_recorder.h"
#include "pager_fields.h"
#include "pager_image.h"
#include "window_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using kz::SquelchGroup;
namespace Field = PagerField;

// Stands in for the rest of the editor. The three notification calls are only counted or recorded,
// and speakerOnShown answers from the speakerOn map, which squelchLevelChosen overwrites. Choosing
// a level therefore moves the bound that later squelch-level edits of that group are checked
// against.
class RecordingContext final : public kz::core::AdvancePageEntriesContext {
public:
    // Counts decoderBandwidthChanged calls. Showing a stored bandwidth must leave it at 0; only a
    // choice in the list raises it.
    int bandwidthChanges = 0;
    // One entry per applyFixedAlertTime call, in call order, holding the state that was asked for.
    std::vector<bool> fixedAlertTimes;
    // Filled by squelchLevelChosen in the order the levels are chosen: the group name, then the ON
    // text before the slash and the OFF text after it.
    std::vector<QString> chosenLevels; // "WB 0.93/0.78"
    void decoderBandwidthChanged() override { ++bandwidthChanges; }
    void applyFixedAlertTime(bool enabled) override { fixedAlertTimes.push_back(enabled); }
    // What the System page's Speaker ON fields show; a level choice shows its own pair there.
    std::map<SquelchGroup, QString> speakerOn{{SquelchGroup::Wb, "0.95"},
                                              {SquelchGroup::Nb, "0.81"}};
    // Records the choice, then stores `on` as the group's shown Speaker ON. For WB level 3 with
    // stored 93 and 78 the entry reads "WB 0.93/0.78", and speakerOnShown(Wb) returns "0.93" from
    // then on.
    void squelchLevelChosen(SquelchGroup group, const QString& on, const QString& off) override {
        chosenLevels.push_back(
            QStringLiteral("%1 %2/%3").arg(group == SquelchGroup::Wb ? "WB" : "NB", on, off));
        speakerOn[group] = on;
    }
    // map::at throws for a group that is not in the map. Both groups are present from
    // construction, and squelchLevelChosen only overwrites them.
    QString speakerOnShown(SquelchGroup group) const override { return speakerOn.at(group); }
    // The stored code is the System page's business: its text here stays what was shown.
    void showSpeakerOn(SquelchGroup) override {}
};

// Builds the page on a bare window with a sink line edit that takes the focus whenever an entry is
// left, plus the page host, the setting-page host and a caption widget. Member order matters:
// core_ comes before the image_ and state_ references and before entries_, which is built from
// core_ and context_. view_ and page_editor_ are declared after window_, so they are destroyed
// before window_ deletes its child widgets.
class AdvancePageAlone : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        sink_ = new QLineEdit(&window_);
        layout->addWidget(sink_);
        page_ = new QWidget(&window_);
        layout->addWidget(page_);
        setting_ = new QWidget(&window_);
        layout->addWidget(setting_);
        caption_ = new QWidget(&window_);
        // Replaces the image before the page is built and the view is bound. image_ refers to
        // core_.image(), so it sees the built-in image as well.
        core_.image() = builtinWorkingImage();
        page_editor_ = std::make_unique<kz::AdvancePage>(sink_, page_, setting_, caption_);
        // Creates the page's controls before the view is bound to the window and the Enter keys
        // are set on the form.
        page_editor_->buildPage();
        view_ = std::make_unique<kz::FormView>(core_, sink_);
        view_->bind(&window_);
        kz::setEnterKeys(*view_, core_.form());
        view_->show();
        window_.show();
        window_.activateWindow();
        // A fatal assertion here ends SetUp before the test body runs. The tests' focus moves and
        // the exit checks tied to them need an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        // Every test starts with the focus outside the page's fields, in the same place leave()
        // sends it.
        sink_->setFocus();
    }

    // The page's show steps in the order of the loading pass.
    void showAll() {
        // All nine show steps run inside a single view_->act call, with the second bandwidth step
        // coming after Group Call Duration.
        view_->act([this] {
            entries_.showFixedAlertTime();
            entries_.showDecoderBandwidth();
            entries_.showGroupCallDuration();
            entries_.showDecoderBandwidthAgain();
            entries_.showSquelchTables();
            entries_.showSquelchLevelSelection();
            entries_.showGapMax();
            entries_.showShutdownMode();
            entries_.showBattery();
        });
    }
    // One show step of the page's entries, shown by the view.
    void show(void (kz::core::AdvancePageEntries::*step)()) {
        // Calls the member-function pointer on entries_, so a test can rerun one step after
        // changing the image, as the bandwidth and battery tests do.
        view_->act([this, step] { (entries_.*step)(); });
    }
    // The tone system brings its Group Call Duration.
    void setGroupCallDurationFor(kz::ToneSystem system) {
        view_->act([this, system] { entries_.setGroupCallDurationFor(system); });
    }

    // Looks the control up by object name anywhere under window_. This finds controls on the page
    // host and on the setting host alike.
    template <typename T> T* find(const QString& name) { return control<T>(window_, name); }
    QLineEdit* field(const QString& name) { return find<QLineEdit>(name); }
    QComboBox* list(const QString& name) { return find<QComboBox>(name); }
    // A fatal ASSERT inside this helper only returns from choose. The test then goes on with the
    // list unchanged.
    void choose(const QString& name, const QString& item) {
        QComboBox* l = list(name);
        const int position = l->findText(item);
        ASSERT_GE(position, 0) << item.toStdString();
        // setCurrentIndex emits no activated signal, since Qt sends that only for user choices. It
        // is emitted here by hand to reach the handlers that store the choice.
        l->setCurrentIndex(position);
        emit l->activated(position);
    }
    // Starts the entry, types the keys and leaves, so the field's exit check runs once on the
    // whole text. A refused value shows its message during leave().
    void type(const QString& name, const QString& keys) {
        startEntry(field(name));
        QTest::keyClicks(field(name), keys);
        leave();
    }
    void leave() {
        // Moving the focus to the sink ends the field's entry. processEvents then delivers the
        // pending focus events before the test reads any result.
        sink_->setFocus();
        QCoreApplication::processEvents();
    }
    // The offset is an absolute position in the image, as in the squelch tests that read byte 403
    // for WB level 2's ON value.
    std::uint8_t byte(int offset) const { return image_.byte(offset); }

    MessageRecorder messages_;
    kz::core::ConfigurationCore core_;
    kz::TPagerImage& image_ = core_.image();
    kz::EditorState& state_ = core_.state();
    QWidget window_;
    QLineEdit* sink_ = nullptr;
    QWidget* page_ = nullptr;
    QWidget* setting_ = nullptr;
    QWidget* caption_ = nullptr;
    RecordingContext context_;
    kz::core::AdvancePageEntries entries_{core_, context_};
    std::unique_ptr<kz::AdvancePage> page_editor_;
    std::unique_ptr<kz::FormView> view_;
};

TEST_F(AdvancePageAlone, BuildsTheNoticeAndPlacesTheLevelListsOnTheSettingPage) {
    EXPECT_EQ(find<QPlainTextEdit>("Memo1")->toPlainText(),
              "\n Notice : These decoder parameters may cause pager not to receive, please set "
              "up carefully.");
    EXPECT_TRUE(find<QPlainTextEdit>("Memo1")->isReadOnly());
    // The level lists end up under the setting-page host, not under the page host.
    EXPECT_TRUE(setting_->isAncestorOf(list("cboWBSquelchlevel")));
    EXPECT_TRUE(setting_->isAncestorOf(list("cboNBSquelchlevel")));
    EXPECT_TRUE(page_->isAncestorOf(caption_)) << "the GAP MAX. unit caption sits on the page";
    // Both controls are hidden even though window_ is shown, so building the page must hide them.
    EXPECT_FALSE(list("cboMuteBat")->isVisible());
    EXPECT_FALSE(find<QCheckBox>("chkLowPowSleep")->isVisible());
}

// The list position and the value in tenths are stored apart. "1.5" stores position 7 in the image
// and 15 in the editor state; "3.1" stores 15 and 31. Only the choice notifies the context.
TEST_F(AdvancePageAlone, DecoderBandwidthStoresPositionAndValue) {
    showAll();
    choose("cboBandWidth", "1.5");
    EXPECT_EQ(byte(Field::decoderBandwidth), 7);
    EXPECT_EQ(state_.decoderBandwidthValue, 15);
    EXPECT_EQ(context_.bandwidthChanges, 1);
    choose("cboBandWidth", "3.1");
    EXPECT_EQ(byte(Field::decoderBandwidth), 15);
    EXPECT_EQ(state_.decoderBandwidthValue, 31);
}

// A stored byte of 2 shows as value 5. A byte of 16 then selects no item, keeps that last value in
// the state and stays in the image unchanged.
TEST_F(AdvancePageAlone, DecoderBandwidthBeyondTheListKeepsTheLastValue) {
    image_.setByte(Field::decoderBandwidth, 2);
    showAll();
    EXPECT_EQ(state_.decoderBandwidthValue, 5);
    image_.setByte(Field::decoderBandwidth, 16);
    show(&kz::core::AdvancePageEntries::showDecoderBandwidth);
    EXPECT_EQ(list("cboBandWidth")->currentIndex(), -1);
    EXPECT_EQ(state_.decoderBandwidthValue, 5);
    EXPECT_EQ(byte(Field::decoderBandwidth), 16) << "shown as it is, not repaired";
    EXPECT_EQ(context_.bandwidthChanges, 0) << "showing checks no tone";
}

TEST_F(AdvancePageAlone, GapMaxAndGroupCallDurationChecks) {
    showAll();
    // Gap Max takes 0 to 255. The refused 256 leaves both the byte and the typed text alone until
    // giveUpEntry shows the stored 200 again.
    type("edtGapMax", "200");
    EXPECT_EQ(byte(Field::gapMax), 200);
    type("edtGapMax", "256");
    EXPECT_EQ(messages_.texts(), QStringList{"Please insert a number between 0 to 255"});
    EXPECT_EQ(byte(Field::gapMax), 200);
    EXPECT_EQ(field("edtGapMax")->text(), "256") << "the typed text stays";
    giveUpEntry(field("edtGapMax"), sink_);
    EXPECT_EQ(field("edtGapMax")->text(), "200");
    messages_.clear();

    // Group Call Duration is a 16-bit word. 65535 is stored, while 65536 and a twenty-digit
    // number, too large for any built-in integer, are each refused with the same message.
    type("edtToneDur2", "65535");
    EXPECT_EQ(image_.word16(Field::groupCallDuration), 65535);
    type("edtToneDur2", "65536");
    type("edtToneDur2", "99999999999999999999");
    EXPECT_EQ(messages_.texts(), QStringList(2, "Please insert a number between 0 to 65535"));
    EXPECT_EQ(image_.word16(Field::groupCallDuration), 65535);
    messages_.clear();

    // A letter is refused as it is typed, before the entry is left. The message appears and the
    // field keeps only "1".
    startEntry(field("edtToneDur2"));
    QTest::keyClicks(field("edtToneDur2"), "1a");
    EXPECT_EQ(messages_.texts(), QStringList{"Please insert a numeric!"});
    EXPECT_EQ(field("edtToneDur2")->text(), "1");
    leave();
}

// Each tone system brings its own duration, Plectron 25 and User 50, written to the word and shown
// in the field.
TEST_F(AdvancePageAlone, ToneSystemSetsGroupCallDuration) {
    showAll();
    setGroupCallDurationFor(kz::ToneSystem::Plectron);
    EXPECT_EQ(image_.word16(Field::groupCallDuration), 25);
    EXPECT_EQ(field("edtToneDur2")->text(), "25");
    setGroupCallDurationFor(kz::ToneSystem::User);
    EXPECT_EQ(image_.word16(Field::groupCallDuration), 50);
}

TEST_F(AdvancePageAlone, FixedAlertTimeAsksBeforeSwitchingOn) {
    showAll();
    auto* box = find<QCheckBox>("chkEnableAlertTime");
    ASSERT_FALSE(box->isChecked());
    // The queued Cancel answers only the first question, so the box stays clear and the context
    // hears nothing. The next question is answered OK.
    messages_.answer({kz::MessageButton::Cancel});
    box->click();
    ASSERT_EQ(messages_.messages().size(), 1U);
    const kz::Message& asked = messages_.messages()[0];
    EXPECT_EQ(asked.title, "KZ904");
    EXPECT_EQ(asked.icon, kz::MessageIcon::None);
    EXPECT_EQ(asked.buttons, kz::MessageButtons::OkCancel);
    EXPECT_EQ(asked.text, "Attention : Because it does not record messages during alert, part of "
                          "the incoming message might be lost while TQ615 is alerting.");
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(context_.fixedAlertTimes.empty());

    box->click(); // answered OK
    EXPECT_TRUE(box->isChecked());
    // Switching off reaches the context without a question. The recorded states are therefore true
    // then false, and the message count stays at two.
    box->click();
    EXPECT_EQ(context_.fixedAlertTimes, (std::vector<bool>{true, false}));
    EXPECT_EQ(messages_.messages().size(), 2U) << "switching off asks nothing";
}

TEST_F(AdvancePageAlone, BatteryListsKeepHighAboveMedAboveLow) {
    image_.setByte(Field::batteryGaugeHigh, 224);   // 3.95 V
    image_.setByte(Field::batteryGaugeMedium, 213); // 3.75 V
    image_.setByte(Field::batteryGaugeLow, 210);    // 3.70 V
    showAll();
    ASSERT_EQ(list("cboBatHigh")->currentText(), "3.95V");
    ASSERT_EQ(list("cboBatMed")->currentText(), "3.75V");
    ASSERT_EQ(list("cboBatLow")->currentText(), "3.70V");
    // A snapshot compared as a whole after the refused choices, which shows that none of them
    // wrote a byte.
    const kz::TPagerImage before = image_;

    const QString order = "You must let Level-High > Level-Med > Level-Low !";
    choose("cboBatMed", "3.70V");  // equal to Low
    choose("cboBatMed", "3.95V");  // equal to High
    choose("cboBatHigh", "3.75V"); // equal to Med
    // Each of the three equal choices is refused with the same message, in the order it was made.
    EXPECT_EQ(messages_.texts(), QStringList(3, order));
    EXPECT_EQ(image_, before);
    // A refused choice puts the stored level back into its list instead of keeping the refused
    // item.
    EXPECT_EQ(list("cboBatMed")->currentText(), "3.75V") << "the stored level is shown again";
    EXPECT_EQ(list("cboBatHigh")->currentText(), "3.95V");
    // The focus reaches the last refused list only once the pending events have run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(list("cboBatHigh")->hasFocus());
    messages_.clear();

    // "3.50V" lies below Medium, so it passes and writes 199 into both the Low gauge byte and the
    // Low alert byte.
    choose("cboBatLow", "3.50V");
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(byte(Field::batteryGaugeLow), 199);
    EXPECT_EQ(byte(Field::batteryLowAlert), 199);
    // Each accepted level stores its own code: 4.15V gives 236, and 3.60V gives 204.
    choose("cboBatHigh", "4.15V");
    EXPECT_EQ(byte(Field::batteryGaugeHigh), 236);
    choose("cboBatMed", "3.60V");
    EXPECT_EQ(byte(Field::batteryGaugeMedium), 204);
}

// Showing rewrites some unlisted bytes. Period 7 is shown as "2 min" and rewritten to 4; shutdown
// level 255 is shown as "3.45V" and rewritten to 196.
TEST_F(AdvancePageAlone, BatteryShowRepairsPeriodAndShutdownLevel) {
    image_.setByte(Field::batteryAlertPeriod, 7);
    image_.setByte(Field::shutdownBatteryLevel, 255);
    showAll();
    EXPECT_EQ(list("cboPeriodBat")->currentText(), "2 min");
    EXPECT_EQ(byte(Field::batteryAlertPeriod), 4);
    EXPECT_EQ(list("cboMuteBat")->currentText(), "3.45V");
    EXPECT_EQ(byte(Field::shutdownBatteryLevel), 196);

    // Here 255 shows as the "Disable" period and 187 as a listed level, so the shutdown byte keeps
    // 187.
    image_.setByte(Field::batteryAlertPeriod, 255);
    image_.setByte(Field::shutdownBatteryLevel, 187);
    show(&kz::core::AdvancePageEntries::showBattery);
    EXPECT_EQ(list("cboPeriodBat")->currentText(), "Disable");
    EXPECT_EQ(list("cboMuteBat")->currentText(), "3.30V");
    EXPECT_EQ(byte(Field::shutdownBatteryLevel), 187);

    // The period list stores a code rather than the minutes: "30 min" writes 60.
    choose("cboPeriodBat", "30 min");
    EXPECT_EQ(byte(Field::batteryAlertPeriod), 60);
}

// A selection byte of 255 holds no level, so showing picks level 3 for both groups and writes
// 0x22. That byte holds one level index per nibble, with index 2 standing for "3".
TEST_F(AdvancePageAlone, SquelchSelectionUnsetLoadsLevelThree) {
    image_.setByte(Field::squelchLevelSelect, 255);
    // WB levels sit in byte pairs from 400, two bytes per level with OFF first. Level 3 is 404 and
    // 405, so 78 is its OFF and 93 its ON, which the context receives as "WB 0.93/0.78".
    image_.setByte(400 + 4, 78); // WB level 3
    image_.setByte(400 + 5, 93);
    showAll();
    EXPECT_EQ(list("cboWBSquelchlevel")->currentText(), "3");
    EXPECT_EQ(list("cboNBSquelchlevel")->currentText(), "3");
    EXPECT_EQ(byte(Field::squelchLevelSelect), 0x22);
    // The speaker bytes receive codes of their own, not the level bytes 93 and 78.
    EXPECT_EQ(byte(Field::wbSpeakerOn), 79);
    EXPECT_EQ(byte(Field::wbSpeakerOff), 66);
    ASSERT_EQ(context_.chosenLevels.size(), 2U);
    EXPECT_EQ(context_.chosenLevels[0], "WB 0.93/0.78");
}

// NB level "5" is read from its own pair at nbSquelchLevel5, OFF first. The selection stores index
// 4, one less than the shown level, and the speaker bytes get the codes of 91 and 70.
TEST_F(AdvancePageAlone, ChoosingNbLevelFiveReadsItsOwnBytes) {
    showAll();
    image_.setByte(Field::nbSquelchLevel5, 70);
    image_.setByte(Field::nbSquelchLevel5 + 1, 91);
    // Drops the two entries the loading pass recorded, so only this choice is compared.
    context_.chosenLevels.clear();
    choose("cboNBSquelchlevel", "5");
    EXPECT_EQ(kz::selectedSquelchLevel(byte(Field::squelchLevelSelect), SquelchGroup::Nb), 4);
    EXPECT_EQ(byte(Field::nbSpeakerOn), kz::voltageCodeOf(91));
    EXPECT_EQ(byte(Field::nbSpeakerOff), kz::voltageCodeOf(70));
    EXPECT_EQ(context_.chosenLevels, std::vector<QString>{"NB 0.91/0.70"});
}

// 0x72 holds index 7 in the NB nibble and 2 in the WB nibble. NB has no such item and shows none,
// WB shows "3", and only WB's choice reaches the context.
TEST_F(AdvancePageAlone, LevelSelectionAboveFiveShowsNoItemAndChangesNothing) {
    image_.setByte(Field::squelchLevelSelect, 0x72);
    const kz::TPagerImage before = image_;
    show(&kz::core::AdvancePageEntries::showSquelchLevelSelection);
    EXPECT_EQ(list("cboNBSquelchlevel")->currentIndex(), -1);
    EXPECT_EQ(list("cboWBSquelchlevel")->currentText(), "3");
    EXPECT_EQ(byte(Field::squelchLevelSelect), 0x72) << "left as stored";
    EXPECT_EQ(byte(Field::nbSpeakerOn), before.byte(Field::nbSpeakerOn));
    ASSERT_EQ(context_.chosenLevels.size(), 1U);
}

// Level fields map to bytes from 400 by their number: edtSquLevel3 is byte 403, WB level 2's ON,
// and edtSquLevel2 is 402, its OFF. Accepted values run from 0.02 up to the group's shown Speaker
// ON.
TEST_F(AdvancePageAlone, SquelchLevelEditsCheckAgainstSpeakerOnAndTheirPair) {
    image_.setByte(Field::wbSpeakerOn, 81); // 0.95 V
    image_.setByte(Field::nbSpeakerOn, 69); // 0.81 V
    image_.setByte(400 + 2, 80);            // WB level 2: 0.80 / 0.94
    image_.setByte(400 + 3, 94);
    showAll();
    // The squelch-level click of the loading pass showed its levels' pairs: put the bounds of
    // this case back.
    context_.speakerOn = {{SquelchGroup::Wb, "0.95"}, {SquelchGroup::Nb, "0.81"}};
    messages_.clear();

    // 0.96 lies above the WB bound of 0.95 and 0.01 below 0.02, so both are refused with the same
    // range message.
    type("edtSquLevel3", "0.96");
    type("edtSquLevel2", "0.01");
    EXPECT_EQ(messages_.texts(), QStringList(2, "Please insert a number between 0.02 to 0.95 !"));
    EXPECT_EQ(field("edtSquLevel3")->text(), "0.94") << "the stored value is shown again";
    EXPECT_EQ(byte(403), 94);
    messages_.clear();

    // An OFF value must not exceed its pair's ON. 0.95 against the ON of 0.94 is refused, and the
    // stored 0.80 is shown again.
    type("edtSquLevel2", "0.95");
    EXPECT_EQ(messages_.texts(), QStringList{"You must let Speaker OFF < Speaker ON !"});
    EXPECT_EQ(field("edtSquLevel2")->text(), "0.80");
    messages_.clear();

    type("edtSquLevel2", "0.94"); // equal passes
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(byte(402), 94);
    EXPECT_EQ(field("edtSquLevel2")->text(), "0.94");

    // NB fields are checked against NB's own bound, which is 0.81 here.
    type("edtNBSquLevel1", "0.90");
    EXPECT_EQ(messages_.texts(), QStringList{"Please insert a number between 0.02 to 0.81 !"});
    messages_.clear();

    // NB level 5 sits apart; an accepted value runs the group's level list again.
    choose("cboNBSquelchlevel", "5");
    // Drops the record of the choice just made, so the count below holds only what the accepted
    // edit causes.
    context_.chosenLevels.clear();
    context_.speakerOn[SquelchGroup::Nb] = "0.81"; // typed into NB Speaker ON since
    // "0.8" lies within 0.02 to 0.81. It is stored as 80 in level 5's ON byte and shown with two
    // decimals.
    type("edtNBSquLevel9", "0.8");
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(byte(Field::nbSquelchLevel5 + 1), 80);
    EXPECT_EQ(field("edtNBSquLevel9")->text(), "0.80");
    EXPECT_EQ(context_.chosenLevels.size(), 1U);
}

TEST_F(AdvancePageAlone, ShutdownModeIsBitFiveInverted) {
    // With bit 5 of functionOptions set the box shows clear. Clicking it checks the box and writes
    // the bit back as 0.
    image_.setBits(Field::functionOptions, 5, 1, 1);
    showAll();
    auto* box = find<QCheckBox>("chkLowPowSleep");
    EXPECT_FALSE(box->isChecked());
    box->click();
    EXPECT_EQ(image_.getBits(Field::functionOptions, 5, 1), 0);
}

} // namespace
