// The Setting page's entries in the configuration core, without a widget: what the loading pass
// shows and normalises, and what the user's clicks, choices and typing store. What the entries
// ask of the rest of the core is recorded.
#include "alert_tonality.h"
#include "builtin_images.h"
#include "configuration_core.h"
#include "entry_keys.h"
#include "function_switch.h"
#include "message_recorder.h"
#include "pager_image.h"
#include "program_identity.h"
#include "qstring_printer.h"
#include "setting_page_entries.h"
#include "setting_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kz::core::Control;
using kz::core::FocusMove;
using kz::core::FocusRequest;

// Records what the Setting entries ask of the rest of the core. Each applyOneChannel call is
// appended with its argument, and each priority-scan count change adds one to countChanges, so
// tests can check both which calls came and how many.
class RecordingSettingContext final : public kz::core::SettingEntriesContext {
public:
    std::vector<bool> oneChannelCalls;
    int countChanges = 0;
    void applyOneChannel(bool one) override { oneChannelCalls.push_back(one); }
    void priorityScanCountChanged() override { ++countChanges; }
};

// Each test starts from the built-in working image loaded into the core. The focus requests that
// loading made are taken away first, so a test sees only those its own steps cause.
class SettingEntries : public ::testing::Test {
protected:
    void SetUp() override {
        core_.load(builtinWorkingImage());
        // take() empties the core's focus requests, so later take() calls return only what came
        // after SetUp.
        core_.focus().take();
    }

    // Returns the core's control by object name, as a reference, so tests can both read it and set
    // its text or position directly.
    Control& c(const char* name) { return core_.control(QString::fromLatin1(name)); }
    QString item(const char* name) { return c(name).currentItem(); }
    std::uint8_t byte(int offset) const { return core_.image().byte(offset); }
    kz::TPagerImage& image() { return core_.image(); }

    // The user enters the field (which empties it), types `keys` through its key filter and
    // leaves it.
    void type(const char* name, const QString& keys) {
        // Entering the field empties it, so the key filter judges each key against only what was
        // typed before it.
        c(name).text.clear();
        for (QChar key : keys)
            core_.key(QString::fromLatin1(name), key);
        // The text the filter let through is committed as on leaving the field. If no key got
        // through, this is an empty entry, which shows the stored value again.
        core_.commitText(QString::fromLatin1(name), c(name).text);
    }
    // Pasted text: the key filter never sees it.
    void paste(const char* name, const QString& text) {
        core_.commitText(QString::fromLatin1(name), text);
    }
    // A click flips the box: it asks for the opposite of the box's current checked state.
    void click(const char* name) { core_.click(QString::fromLatin1(name), !c(name).checked); }
    void choose(const char* name, int position) {
        core_.choose(QString::fromLatin1(name), position);
    }
    // The one request a refused entry is expected to leave: move the focus back to that field.
    std::vector<FocusRequest> focusBack(const char* name) {
        return {{FocusMove::Back, QString::fromLatin1(name)}};
    }

    // Collects the message boxes the core shows. Tests clear it before each case so that texts()
    // holds only that case's messages.
    MessageRecorder messages_;
    kz::core::ConfigurationCore core_;
    RecordingSettingContext context_;
    // Declared after core_ and context_, so both exist when it is built. The load in SetUp
    // therefore already reaches these entries, which ShowsTheBuiltInImage relies on.
    kz::core::SettingPageEntries entries_{core_, context_};
};

TEST_F(SettingEntries, ShowsTheBuiltInImage) {
    EXPECT_EQ(item("cboResetCon"), QStringLiteral("Time-Out RESET"));
    EXPECT_TRUE(c("edtDelay").visible);
    EXPECT_TRUE(c("lblDelayTime").visible);
    EXPECT_EQ(c("edtDelay").text, QStringLiteral("8.0"));
    EXPECT_EQ(item("cboReminder"), QStringLiteral("120 Second"));
    EXPECT_EQ(c("edtTonality0").text, QStringLiteral("0.200"));
    EXPECT_EQ(c("edtTonality3").text, QStringLiteral("1.700"));
    EXPECT_TRUE(c("chkSysStoredVoice").checked);
    EXPECT_FALSE(c("chkSysFIXAlert").checked);
    EXPECT_FALSE(c("chkSysVibratorInCharger").visible);
    EXPECT_FALSE(c("chkOneChannel").checked);
    EXPECT_FALSE(entries_.oneChannelChecked());
    // Loading the built-in image called applyOneChannel exactly once, with the box's unchecked
    // state.
    EXPECT_EQ(context_.oneChannelCalls, std::vector<bool>{false});
    EXPECT_EQ(item("cboFunMode0"), QStringLiteral("Priority Scan F1"));
    EXPECT_EQ(item("cboFunAType0"), QStringLiteral("Vibrate"));
    EXPECT_FALSE(c("cboC1FunMode0").visible);
    EXPECT_TRUE(c("cboFunMode0").visible);
    EXPECT_EQ(item("cboCircle"), QStringLiteral("1 Second"));
    EXPECT_FALSE(c("chkSQLRec").checked) << "controlFlags 0xFF";
    EXPECT_FALSE(c("chkSpeedUp").checked) << "functionOptions bit 4 set";
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(SettingEntries, LoadingTheBuiltInImageLeavesItsSettingBytesNormalised) {
    // The timer bytes are one pair per tonality, a code byte and a reload byte, eight bytes for
    // the four tonalities.
    const std::uint8_t timers[] = {0x05, 0x4D, 0x04, 0x4D, 0x03, 0x44, 0x00, 0x48};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(byte(PagerField::tonalityTimers + i), timers[i]) << "timer byte " << i;
    const std::uint8_t switches[] = {0x52, 0x22, 0x21, 0x25};
    for (int sw = 0; sw < 4; ++sw)
        EXPECT_EQ(byte(kz::functionSwitchOffset(sw)), switches[sw]) << "SW " << sw;
    EXPECT_EQ(byte(PagerField::oneChannelMark), 255);
    EXPECT_EQ(byte(PagerField::oneChannelMark2), 255);
    EXPECT_EQ(byte(PagerField::resetMode), 4);
    EXPECT_EQ(byte(PagerField::reminderInterval), 240);

    // A second pass over what the first left changes nothing.
    const kz::TPagerImage loaded = image();
    // load() without an argument runs the loading pass again over the image the core already
    // holds.
    core_.load();
    EXPECT_TRUE(image() == loaded);
}

TEST_F(SettingEntries, LoadingNormalisesTimersSwitchesResetAndReminder) {
    // All eight timer bytes are cleared, and the switch bytes get modes that loading must
    // re-encode.
    image().replace(std::array<std::uint8_t, 8>{}, PagerField::tonalityTimers);
    image().replace(std::array<std::uint8_t, 4>{0x26, 0xA0, 0x81, 0x00},
                    PagerField::functionSwitches);
    // 100 is no item's value. Stored values are twice the seconds shown, so loading shows 60
    // Second and stores its 120.
    image().setByte(PagerField::reminderInterval, 100);
    image().setByte(PagerField::resetMode, 3);
    // With mode 3 and this bit clear, the list shows the until-press variant and mode 3 stays
    // stored.
    image().setBits(PagerField::controlFlags, kz::kResetUntilPressBit, 0, 1);
    core_.load();
    const std::uint8_t timers[] = {0x05, 0x4D, 0x04, 0x4D, 0x03, 0x44, 0x00, 0x48};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(byte(PagerField::tonalityTimers + i), timers[i]) << "timer byte " << i;
    // push to listen forces Vibrate; a monitor has none; alert type 0 keeps the list's type
    const std::uint8_t switches[] = {0x22, 0x20, 0xC1, 0x20};
    for (int sw = 0; sw < 4; ++sw)
        EXPECT_EQ(byte(kz::functionSwitchOffset(sw)), switches[sw]) << "SW " << sw;
    EXPECT_EQ(byte(PagerField::reminderInterval), 120);
    EXPECT_EQ(item("cboReminder"), QStringLiteral("60  Second"));
    EXPECT_EQ(item("cboResetCon"), QStringLiteral("Manual RESET Until Press Reset"));
    EXPECT_EQ(byte(PagerField::resetMode), 3);
    EXPECT_EQ(image().getBits(PagerField::controlFlags, kz::kResetUntilPressBit, 1), 0);
}

TEST_F(SettingEntries, ShowingSwitchesReEncodesThem) {
    // a scan with the channel bit set, push to listen on a monitor, alert type 0, class 3
    image().replace(std::array<std::uint8_t, 4>{0x26, 0xA0, 0x01, 0x63},
                    PagerField::functionSwitches);
    core_.load();
    EXPECT_EQ(item("cboFunMode0"), QStringLiteral("Normal Scan"));
    EXPECT_EQ(byte(kz::functionSwitchOffset(0)), 0x22);
    EXPECT_EQ(byte(kz::functionSwitchOffset(1)), 0x20) << "monitor: push to listen is cleared";
    EXPECT_FALSE(c("chkFunPTListen1").checked);
    EXPECT_FALSE(c("chkFunPTListen1").enabled);
    // Only the low five bits, the mode, are checked for SW 2. Its upper bits are not fixed by this
    // test.
    EXPECT_EQ(byte(kz::functionSwitchOffset(2)) & 0x1F, 0x01);
    // class 3 leaves the list where it was (Selective Call F2), which is then stored
    EXPECT_EQ(item("cboFunMode3"), QStringLiteral("Selective Call F2"));
    // The upper 0x60 bits of 0x63 stay, and the mode bits become 0x05, the code of the item the
    // list kept showing.
    EXPECT_EQ(byte(kz::functionSwitchOffset(3)), 0x65);
}

TEST_F(SettingEntries, ResetControlStoresTheVariantAndShowsTheDelayRowWhenItWaits) {
    struct Case {
        int position;
        int mode;
        int untilPressFlag;
        bool delayRow;
    };
    // Positions 3 and 4 both store mode 3 and differ only in the until-press flag, which only
    // position 4 clears. The delay row shows only for positions 1, 5 and 6.
    const Case cases[] = {{0, 0, 1, false}, {1, 1, 1, true}, {2, 2, 1, false}, {3, 3, 1, false},
                          {4, 3, 0, false}, {5, 4, 1, true}, {6, 5, 1, true}};
    for (const Case& k : cases) {
        choose("cboResetCon", k.position);
        EXPECT_EQ(byte(PagerField::resetMode), k.mode) << k.position;
        EXPECT_EQ(image().getBits(PagerField::controlFlags, kz::kResetUntilPressBit, 1),
                  k.untilPressFlag)
            << k.position;
        for (const char* row : {"lblDelayTime", "edtDelay", "lblDelaySec"})
            EXPECT_EQ(c(row).visible, k.delayRow) << k.position << " " << row;
    }

    // showing 3 with the flag clear selects the until-press variant
    image().setByte(PagerField::resetMode, 3);
    image().setBits(PagerField::controlFlags, kz::kResetUntilPressBit, 0, 1);
    // showResetControl reads the mode and the flag from the image without a full load, and picks
    // position 4 as the table case {4, 3, 0} stores it.
    entries_.showResetControl();
    EXPECT_EQ(c("cboResetCon").position, 4);

    // a method the list does not know: no item, bytes kept, no delay row
    image().setByte(PagerField::resetMode, 6);
    image().setBits(PagerField::controlFlags, kz::kResetUntilPressBit, 1, 1);
    core_.load();
    // Position -1 means the list has no current item.
    EXPECT_EQ(c("cboResetCon").position, -1);
    EXPECT_EQ(byte(PagerField::resetMode), 6);
    EXPECT_EQ(image().getBits(PagerField::controlFlags, kz::kResetUntilPressBit, 1), 1);
    EXPECT_FALSE(c("edtDelay").visible);
}

// One entry after another into the same field: what it stores, shows, says and where the focus
// goes.
struct Entry {
    bool pasted; // else typed through the key filter
    const char* text;
    // The delay byte expected after this entry. Refused and empty entries keep the byte the last
    // accepted entry stored.
    int stored;
    const char* shown;
    const char* message; // empty: none
    bool focusBack;
};

TEST_F(SettingEntries, DelayTimeOnTheHalfSecondGrid) {
    const char* range = "Please insert a number between 1 to 127.5";
    // The delay is stored in half seconds: 2.5 stores 5, 127.5 stores 255, and 1 stores 2 and
    // shows as 1.0. A typed value off the grid is told with the interval message and the stored
    // value shows again without a focus request. A value outside 1 to 127.5 keeps its text, gets
    // the range message and asks the focus back.
    const Entry entries[] = {
        {false, "2.5", 5, "2.5", "", false},
        // the filter lets no second decimal in: "2.34" arrives as "2.3", off the grid
        {false, "2.34", 5, "2.5", "The interval is 0.5 second.", false},
        {false, "128", 5, "128", range, true},
        {true, "1e9x", 5, "1e9x", range, true},
        {true, "0.5", 5, "0.5", range, true}, // below the lowest delay one can type
        {false, "", 5, "2.5", "", false},     // nothing typed shows the stored value again
        {false, "127.5", 255, "127.5", "", false},
        {false, "1", 2, "1.0", "", false},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.text);
        messages_.clear();
        if (e.pasted)
            paste("edtDelay", QString::fromLatin1(e.text));
        else
            type("edtDelay", QString::fromLatin1(e.text));
        EXPECT_EQ(byte(PagerField::resetDelay), e.stored);
        EXPECT_EQ(c("edtDelay").text, QString::fromLatin1(e.shown));
        EXPECT_EQ(messages_.texts(),
                  *e.message ? QStringList{QString::fromLatin1(e.message)} : QStringList{});
        // take() empties the requests, so each entry is checked against only the requests it made.
        EXPECT_EQ(core_.focus().take(),
                  e.focusBack ? focusBack("edtDelay") : std::vector<FocusRequest>{});
    }
    // A refused delay left for another page shows the stored one again.
    paste("edtDelay", QStringLiteral("200"));
    // The byte still holds 2 from the last accepted entry, 1, so the refused 200 gives way to 1.0.
    core_.showStored(QStringLiteral("edtDelay"));
    EXPECT_EQ(c("edtDelay").text, QStringLiteral("1.0"));
}

TEST_F(SettingEntries, CarrierOffDelayTakesWholeNumbersUpTo255) {
    const char* range = "Please insert a number between 0 to 255";
    // The byte stores the number itself. Anything outside 0 to 255, signed, fractional or no
    // number is refused with the range message and the focus back, and the byte keeps the 255 of
    // the second entry.
    const Entry entries[] = {
        {false, "12", 12, "12", "", false},         {false, "255", 255, "255", "", false},
        {false, "256", 255, "256", range, true},    {true, "-4", 255, "-4", range, true},
        {true, "seven", 255, "seven", range, true}, {true, "1.5", 255, "1.5", range, true},
        {false, "", 255, "255", "", false},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.text);
        messages_.clear();
        if (e.pasted)
            paste("edtSquelch", QString::fromLatin1(e.text));
        else
            type("edtSquelch", QString::fromLatin1(e.text));
        EXPECT_EQ(byte(PagerField::carrierOffDelay), e.stored);
        EXPECT_EQ(c("edtSquelch").text, QString::fromLatin1(e.shown));
        EXPECT_EQ(messages_.texts(),
                  *e.message ? QStringList{QString::fromLatin1(e.message)} : QStringList{});
        EXPECT_EQ(core_.focus().take(),
                  e.focusBack ? focusBack("edtSquelch") : std::vector<FocusRequest>{});
    }
    paste("edtSquelch", QStringLiteral("300"));
    core_.showStored(QStringLiteral("edtSquelch"));
    // The refused 300 gives way to the stored 255.
    EXPECT_EQ(c("edtSquelch").text, QStringLiteral("255"));
}

TEST_F(SettingEntries, KeyFiltersOfTheFields) {
    const QString numeric = QStringLiteral("Please insert a numeric!");
    struct Case {
        const char* field;
        const char* before;
        QChar key;
        const char* after;
        bool message;
    };
    // The delay field takes one decimal, and a point only after a digit. Tonality fields take
    // three decimals. Backspace removes the last character in both, silently dropping refused
    // keys. edtSquelch refuses every non-digit with the numeric message.
    const Case cases[] = {
        {"edtDelay", "2", u'.', "2.", false},
        {"edtDelay", "", u'.', "", false}, // no point into an empty field
        {"edtDelay", "2.3", u'4', "2.3", false},
        {"edtDelay", "2.3", u'.', "2.3", false},
        {"edtDelay", "2.3", u'x', "2.3", false},
        {"edtDelay", "2.3", kz::kBackspaceKey, "2.", false},
        {"edtTonality0", "2.00", u'9', "2.009", false},
        {"edtTonality0", "2.009", u'1', "2.009", false},
        {"edtTonality2", "1", kz::kBackspaceKey, "", false},
        {"edtSquelch", "3", u'4', "34", false},
        {"edtSquelch", "3", u'a', "3", true},
        {"edtSquelch", "3", u'.', "3", true},
        // the whole-number fields have always refused backspace too
        {"edtSquelch", "3", kz::kBackspaceKey, "3", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.field) + " " + k.before + " + " + QString(k.key).toStdString());
        messages_.clear();
        const kz::TPagerImage before = image();
        // The text is set directly, so the filter judges the key against before alone. The image
        // comparison shows that a key edits only the text.
        c(k.field).text = QString::fromLatin1(k.before);
        core_.key(QString::fromLatin1(k.field), k.key);
        EXPECT_EQ(c(k.field).text, QString::fromLatin1(k.after));
        EXPECT_EQ(messages_.texts(), k.message ? QStringList{numeric} : QStringList{});
        EXPECT_TRUE(image() == before) << "a key stores nothing";
    }
}

TEST_F(SettingEntries, TonalitiesStoreHertzAndTheirTimers) {
    // 0.25 shows with three decimals and is stored as 250, the entered value times 1000. Its timer
    // pair is code 4 and reload 124.
    type("edtTonality1", "0.25");
    EXPECT_EQ(c("edtTonality1").text, QStringLiteral("0.250"));
    EXPECT_EQ(image().word16(kz::tonalityOffset(1)), 250);
    EXPECT_EQ(byte(kz::tonalityTimerOffset(1)), 4);
    EXPECT_EQ(byte(kz::tonalityTimerOffset(1) + 1), 124);
    EXPECT_TRUE(messages_.texts().isEmpty());

    // 0.1 is below 0.150. The field shows it formatted, the message gives the range, the focus is
    // asked back and 250 stays stored.
    type("edtTonality1", "0.1");
    EXPECT_EQ(c("edtTonality1").text, QStringLiteral("0.100"));
    ASSERT_EQ(messages_.messages().size(), 1u);
    const kz::Message& refusal = messages_.messages().front();
    EXPECT_EQ(refusal.text, QStringLiteral("Please insert a number between 0.150 and 6.000 !"));
    EXPECT_EQ(refusal.title, QString::fromStdString(kz::programTitle()));
    EXPECT_EQ(refusal.icon, kz::MessageIcon::None);
    EXPECT_EQ(refusal.buttons, kz::MessageButtons::Ok);
    EXPECT_EQ(core_.focus().take(), focusBack("edtTonality1"));
    EXPECT_EQ(image().word16(kz::tonalityOffset(1)), 250);
    // the field cannot take the focus back: the stored value shows, and only in that field
    c("edtTonality0").text = QStringLiteral("9");
    // showStored fills only the named field, so the text put into edtTonality0 stays.
    core_.showStored(QStringLiteral("edtTonality1"));
    EXPECT_EQ(c("edtTonality1").text, QStringLiteral("0.250"));
    EXPECT_EQ(c("edtTonality0").text, QStringLiteral("9"));

    messages_.clear();
    // A pasted non-number gets one message and keeps its text, while the built-in 900 stays
    // stored.
    paste("edtTonality2", QStringLiteral("loud"));
    EXPECT_EQ(messages_.texts().size(), 1);
    EXPECT_EQ(c("edtTonality2").text, QStringLiteral("loud"));
    EXPECT_EQ(image().word16(kz::tonalityOffset(2)), 900);

    // a fourth decimal cannot be typed
    type("edtTonality3", "2.0009");
    EXPECT_EQ(image().word16(kz::tonalityOffset(3)), 2000);
    // tonalityTimerOf gives the code and reload for a value in the stored units. The bytes written
    // for 2000 must equal that pair.
    const auto timer = kz::tonalityTimerOf(2000);
    ASSERT_TRUE(timer);
    EXPECT_EQ(byte(kz::tonalityTimerOffset(3)), timer->code);
    EXPECT_EQ(byte(kz::tonalityTimerOffset(3) + 1), timer->reload);

    // an empty entry shows every tonality from the image again
    c("edtTonality2").text = QStringLiteral("x");
    // An empty entry shows all four tonality fields from the image again, so edtTonality2's stray
    // x becomes 0.900.
    type("edtTonality0", "");
    EXPECT_EQ(c("edtTonality0").text, QStringLiteral("0.200"));
    EXPECT_EQ(c("edtTonality2").text, QStringLiteral("0.900"));
}

TEST_F(SettingEntries, AStoredTonalityThePagerCannotMakeKeepsItsTimer) {
    // 0 and 7000 lie outside the range an entry accepts. Loading shows them as stored and leaves
    // their timer bytes at 9, while tonality 2's timer byte, set to 9, is computed back to 3.
    image().setWord16(kz::tonalityOffset(0), 0);
    image().setWord16(kz::tonalityOffset(1), 7000);
    image().setByte(kz::tonalityTimerOffset(0), 9);
    image().setByte(kz::tonalityTimerOffset(1) + 1, 9);
    image().setByte(kz::tonalityTimerOffset(2), 9);
    core_.load();
    EXPECT_EQ(c("edtTonality0").text, QStringLiteral("0.000"));
    EXPECT_EQ(c("edtTonality1").text, QStringLiteral("7.000"));
    EXPECT_EQ(byte(kz::tonalityTimerOffset(0)), 9);
    EXPECT_EQ(byte(kz::tonalityTimerOffset(1) + 1), 9);
    EXPECT_EQ(byte(kz::tonalityTimerOffset(2)), 3) << "the others are computed as ever";
}

TEST_F(SettingEntries, ModeListsAndPushToListen) {
    const int sw1 = kz::functionSwitchOffset(1);
    // As this test reads the switch byte, 0x80 is push to listen, the 0x60 bits are the alert type
    // and the low five bits are the mode.
    choose("cboFunMode1", 2); // Selective Call F1
    EXPECT_TRUE(c("chkFunPTListen1").enabled);
    // Checking push to listen forces Vibrate, 0x40, and locks the alert list.
    click("chkFunPTListen1");
    EXPECT_EQ(item("cboFunAType1"), QStringLiteral("Vibrate"));
    EXPECT_FALSE(c("cboFunAType1").enabled);
    EXPECT_EQ(byte(sw1), 0x80 | 0x40 | 0x01);

    click("chkFunPTListen1");
    EXPECT_TRUE(c("cboFunAType1").enabled);
    EXPECT_EQ(byte(sw1), 0x40 | 0x01);
    // Alert type 2 is chosen, then push to listen is checked again, which forces Vibrate back
    // before the mode changes.
    choose("cboFunAType1", 2);
    click("chkFunPTListen1");
    choose("cboFunMode1", 5); // Priority Scan F1: no push to listen, the alert type stays
    EXPECT_FALSE(c("chkFunPTListen1").checked);
    EXPECT_FALSE(c("chkFunPTListen1").enabled);
    EXPECT_TRUE(c("cboFunAType1").enabled);
    // Priority Scan F1 has the mode code 0x12. It clears push to listen, frees the list and keeps
    // Vibrate.
    EXPECT_EQ(byte(sw1), 0x40 | 0x12);
    // The state keeps 5, the position chosen, while the byte holds the code 0x12.
    EXPECT_EQ(core_.state().twoChannelModes[1], 5);

    choose("cboFunAType1", 2);
    // Alert position 2 puts 0x60 into the alert bits, and the mode stays.
    EXPECT_EQ(byte(sw1), 0x60 | 0x12);
    EXPECT_EQ(byte(kz::functionSwitchOffset(0)), 0x52) << "the other switches stay";
}

TEST_F(SettingEntries, PriorityScanPeriodFromBatterySave2) {
    struct Case {
        int batterySave2;
        int position;
        int count;
    };
    // With battery save 2 at 25, positions 0, 1 and 2 store 2, 4 and 8. At 255, position 0 stores
    // 1. Each of the four stores is reported once through priorityScanCountChanged.
    for (const Case& k : {Case{25, 0, 2}, Case{25, 1, 4}, Case{25, 2, 8}, Case{255, 0, 1}}) {
        image().setByte(PagerField::batterySave2, static_cast<std::uint8_t>(k.batterySave2));
        choose("cboCircle", k.position);
        EXPECT_EQ(byte(PagerField::priorityScanF1), k.count) << k.batterySave2 << "/" << k.position;
    }
    EXPECT_EQ(context_.countChanges, 4);

    // no cycle length: the count stays and the list shows it again
    image().setByte(PagerField::batterySave2, 0);
    // With battery save 2 at 0, no count is computed. The byte keeps 1, nothing is reported, and
    // the list goes back to position 0.
    choose("cboCircle", 2);
    EXPECT_EQ(byte(PagerField::priorityScanF1), 1);
    EXPECT_EQ(context_.countChanges, 4);
    EXPECT_EQ(c("cboCircle").position, 0);

    image().setByte(PagerField::batterySave2, 25);
    image().setByte(PagerField::priorityScanF1, 12);
    // A stored count that no item gives, 12 at battery save 25, leaves the list with no current
    // item.
    entries_.showPriorityScanPeriod();
    EXPECT_EQ(c("cboCircle").position, -1);
}

TEST_F(SettingEntries, OptionBoxesWriteTheirBitsAndNothingElse) {
    struct Case {
        const char* box;
        int offset;
        int bit;
        int stored; // after the click
    };
    // modelOptions 0x01, functionOptions 0xD7, controlFlags 0xFF in the built-in image
    const Case cases[] = {
        {"chkSysStoredVoice", PagerField::modelOptions, 0, 0},
        {"chkSysFIXAlert", PagerField::modelOptions, 1, 1},
        {"chkSysPowerSave", PagerField::modelOptions, 2, 1},
        {"chkSysPrivacy", PagerField::modelOptions, 3, 1},
        {"chkSysVolumeLevel", PagerField::modelOptions, 4, 1},
        {"chkSysVibratorInCharger", PagerField::modelOptions, 6, 1},
        {"chkSysBatLevelDisplay", PagerField::modelOptions, 7, 1},
        {"chkFunAnnounce", PagerField::functionOptions, 0, 0},
        {"chkFunVibrAlert", PagerField::functionOptions, 1, 0},
        {"chkFunPriorityScanMonitor", PagerField::functionOptions, 3, 1},
        // inverted: checked clears the bit
        {"chkSpeedUp", PagerField::functionOptions, 4, 0},
        {"chkSQLRec", PagerField::controlFlags, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.box);
        kz::TPagerImage expected = image();
        expected.setBits(k.offset, k.bit, static_cast<unsigned>(k.stored), 1);
        // The whole image is compared, so a click that writes anything besides its one bit fails
        // the case.
        click(k.box);
        EXPECT_TRUE(image() == expected);
        // and shown again from the image, the box keeps its state
        const bool checked = c(k.box).checked;
        // Loading again reads the box from its bit, so the state the click left must survive a
        // fresh show.
        core_.load();
        EXPECT_EQ(c(k.box).checked, checked);
    }
    // 0x01 with bit 0 cleared and bits 1 to 4, 6 and 7 set gives 0xDE. Bit 5 is not clicked and
    // stays clear.
    EXPECT_EQ(byte(PagerField::modelOptions), 0xDE);
}

TEST_F(SettingEntries, RecordSectionsAndReminderLists) {
    // Position 3 of the record list stores 3.
    choose("cboRecordMax", 3);
    EXPECT_EQ(byte(PagerField::recordSections), 3);
    // The reminder byte is twice the seconds: position 1 stores 60, which shows as 30 Second, and
    // position 0 stores 0.
    choose("cboReminder", 1);
    EXPECT_EQ(byte(PagerField::reminderInterval), 60);
    choose("cboReminder", 0);
    EXPECT_EQ(byte(PagerField::reminderInterval), 0);

    image().setByte(PagerField::reminderInterval, 45);
    image().setByte(PagerField::recordSections, 200);
    // 45 is no item's value, so loading shows 30 Second and stores its 60. The section count 200
    // stays in its byte with no item shown.
    core_.load();
    EXPECT_EQ(item("cboReminder"), QStringLiteral("30  Second"));
    EXPECT_EQ(byte(PagerField::reminderInterval), 60);
    EXPECT_EQ(c("cboRecordMax").position, -1) << "a count the list does not have";
    EXPECT_EQ(byte(PagerField::recordSections), 200);
}

TEST_F(SettingEntries, OneChannelSwapsTheModeListsAndRemembersEachKind) {
    click("chkOneChannel");
    EXPECT_EQ(context_.oneChannelCalls.back(), true);
    // Checking the box calls applyOneChannel(true), writes 254 into both marks and swaps the
    // two-channel mode lists for the one-channel ones.
    EXPECT_EQ(byte(PagerField::oneChannelMark), 254);
    EXPECT_EQ(byte(PagerField::oneChannelMark2), 254);
    EXPECT_FALSE(c("cboFunMode0").visible);
    EXPECT_TRUE(c("cboC1FunMode0").visible);
    // After the swap, the mode bits of SW-A and SW-B hold 0x00 and the others hold 0x01.
    const int oneChannelModes[] = {0x00, 0x00, 0x01, 0x01};
    for (int sw = 0; sw < 4; ++sw)
        EXPECT_EQ(byte(kz::functionSwitchOffset(sw)) & 0x1F, oneChannelModes[sw]) << "SW " << sw;

    // SW-A's one-channel choice is made before unchecking, so that checking again can show it was
    // remembered.
    choose("cboC1FunMode0", 1);
    click("chkOneChannel");
    EXPECT_EQ(context_.oneChannelCalls.back(), false);
    EXPECT_EQ(byte(PagerField::oneChannelMark), 255);
    EXPECT_EQ(byte(PagerField::oneChannelMark2), 255);
    EXPECT_EQ(item("cboFunMode0"), QStringLiteral("Priority Scan F1"));
    // Unchecking brings back the two-channel codes the built-in image loaded with: 0x52, 0x22,
    // 0x21 and 0x25 masked to their modes.
    const int twoChannelModes[] = {0x12, 0x02, 0x01, 0x05};
    for (int sw = 0; sw < 4; ++sw)
        EXPECT_EQ(byte(kz::functionSwitchOffset(sw)) & 0x1F, twoChannelModes[sw]) << "SW " << sw;

    click("chkOneChannel");
    EXPECT_EQ(item("cboC1FunMode0"), QStringLiteral("Selective Call F1"));
    EXPECT_EQ(byte(kz::functionSwitchOffset(0)) & 0x1F, 0x01) << "SW-A remembers its mode";
    // The choice of position 1 is kept in oneChannelModes, and its code 0x01 is stored again.
    EXPECT_EQ(core_.state().oneChannelModes[0], 1);
}

TEST_F(SettingEntries, CheckOneChannelIsTheClick) {
    context_.oneChannelCalls.clear();
    // checkOneChannel takes the same path as a click: the call, both marks and the visible
    // one-channel lists all follow.
    entries_.checkOneChannel();
    EXPECT_TRUE(entries_.oneChannelChecked());
    EXPECT_EQ(context_.oneChannelCalls, std::vector<bool>{true});
    EXPECT_EQ(byte(PagerField::oneChannelMark), 254);
    EXPECT_EQ(byte(PagerField::oneChannelMark2), 254);
    EXPECT_TRUE(c("cboC1FunMode3").visible);
}

TEST_F(SettingEntries, OneChannelFromTheMarksOrTheFirmware) {
    struct Case {
        int major;
        int mark;
        int mark2;
        bool oneChannel;
    };
    // Loading checks the box when the firmware major is 5, as tried here, or when either mark
    // holds 254. It then writes the same mark, 254 or 255, into both bytes.
    const Case cases[] = {
        {5, 255, 255, true},  // firmware 5.0.0 or later
        {0, 255, 255, false}, //
        {0, 254, 255, true},  // either mark
        {0, 255, 254, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "firmware " << k.major << ".0.0, marks " << k.mark << " " << k.mark2);
        // Cleared so that the check sees only the one call this load makes.
        context_.oneChannelCalls.clear();
        image().setByte(PagerField::firmwareMajor, static_cast<std::uint8_t>(k.major));
        image().setByte(PagerField::firmwareMinor, 0);
        image().setByte(PagerField::firmwarePatch, 0);
        image().setByte(PagerField::oneChannelMark, static_cast<std::uint8_t>(k.mark));
        image().setByte(PagerField::oneChannelMark2, static_cast<std::uint8_t>(k.mark2));
        core_.load();
        EXPECT_EQ(c("chkOneChannel").checked, k.oneChannel);
        EXPECT_EQ(context_.oneChannelCalls, std::vector<bool>{k.oneChannel});
        const int mark = k.oneChannel ? 254 : 255;
        EXPECT_EQ(byte(PagerField::oneChannelMark), mark);
        EXPECT_EQ(byte(PagerField::oneChannelMark2), mark);
        EXPECT_EQ(c("cboC1FunMode0").visible, k.oneChannel);
    }
}

} // namespace
