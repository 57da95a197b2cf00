// The Advance page's entries in the configuration core, without a widget: what they store, show
// and tell, and what they ask of the rest of the editor (recorded).
#include "advance_page_entries.h"
#include "builtin_images.h"
#include "configuration_core.h"
#include "message_recorder.h"
#include "pager_fields.h"
#include "pager_image.h"
#include "qstring_printer.h"
#include "squelch_presets.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

namespace kz::core {
// Lets a failed expectation show where the focus was asked to go.
void PrintTo(const FocusRequest& request, std::ostream* out) {
    // The move's numeric value picks the wording and the control's name follows, so a failed
    // EXPECT_EQ on focus requests prints e.g. "back to edtGapMax" rather than raw bytes.
    const char* moves[] = {"to sink", "back to ", "back into "};
    *out << moves[static_cast<int>(request.move)] << request.control.toStdString();
}
} // namespace kz::core

namespace {

using kz::SquelchGroup;
using kz::core::Control;
using kz::core::FocusMove;
using kz::core::FocusRequest;
namespace Field = PagerField;

// Records every call the page entries make on their context, in order, so tests can compare them.
// speakerOn answers speakerOnShown and is updated as the System page's fields would be: by a level
// choice, or by showing the stored value again.
class RecordingContext final : public kz::core::AdvancePageEntriesContext {
public:
    explicit RecordingContext(kz::core::ConfigurationCore& core) : core_(core) {}

    // Counts decoderBandwidthChanged calls; load() does not reset it, so it accumulates over a
    // whole test.
    int bandwidthChanges = 0;
    // Each applyFixedAlertTime argument in call order; load() does not clear this either.
    std::vector<bool> fixedAlertTimes;
    std::vector<QString> chosenLevels; // "WB 0.93/0.78"
    // Groups passed to showSpeakerOn, in call order.
    std::vector<SquelchGroup> speakerOnShownAgain;
    // What the System page's Speaker ON fields show; a level choice shows its own pair there.
    std::map<SquelchGroup, QString> speakerOn{{SquelchGroup::Wb, "0.95"},
                                              {SquelchGroup::Nb, "0.81"}};

    void decoderBandwidthChanged() override { ++bandwidthChanges; }
    void applyFixedAlertTime(bool enabled) override { fixedAlertTimes.push_back(enabled); }
    // The on value also becomes what speakerOnShown answers next, which later bounds that group's
    // level entries.
    void squelchLevelChosen(SquelchGroup group, const QString& on, const QString& off) override {
        chosenLevels.push_back(
            QStringLiteral("%1 %2/%3").arg(group == SquelchGroup::Wb ? "WB" : "NB", on, off));
        speakerOn[group] = on;
    }
    // at() throws for a group without an entry; Wb and Nb are present from construction.
    QString speakerOnShown(SquelchGroup group) const override { return speakerOn.at(group); }
    // Reads the group's stored Speaker ON byte from the core's current image and shows it through
    // kz::voltageText, so after presets the bound follows the new table (for the low band WB reads
    // "1.95").
    void showSpeakerOn(SquelchGroup group) override {
        speakerOnShownAgain.push_back(group);
        speakerOn[group] = kz::voltageText(core_.image().byte(
            group == SquelchGroup::Wb ? Field::wbSpeakerOn : Field::nbSpeakerOn));
    }

private:
    kz::core::ConfigurationCore& core_;
};

// Members are built in declaration order: core_ comes before context_ and page_, which both keep a
// reference to it.
class AdvancePageEntries : public ::testing::Test {
protected:
    // Loads `image` through the page's loading steps and forgets what that asked and told.
    void load(const kz::TPagerImage& image) {
        // Clearing afterwards lets a test see only what its own actions ask for: chosen levels,
        // messages and focus requests made while loading are dropped. bandwidthChanges and
        // fixedAlertTimes are kept.
        core_.load(image);
        context_.chosenLevels.clear();
        messages_.clear();
        core_.focus().take();
    }
    // Loads the built-in working image unchanged.
    void load() { load(builtinWorkingImage()); }

    Control& control(const QString& name) { return core_.control(name); }
    QString item(const QString& list) { return control(list).currentItem(); }
    // An item text not in the list fails the test. The fatal ASSERT returns only from choose, so
    // the calling test goes on and its later expectations may fail too.
    void choose(const QString& list, const QString& itemText) {
        const int position = static_cast<int>(control(list).items.indexOf(itemText));
        ASSERT_GE(position, 0) << itemText.toStdString();
        core_.choose(list, position);
    }
    // Reads the core's current image, so it sees the bytes loading repaired and every later store.
    std::uint8_t byte(int offset) const { return core_.image().byte(offset); }
    // Bytes offset to offset+count-1, widened to int, in order.
    std::vector<int> bytesAt(int offset, int count) const {
        std::vector<int> bytes;
        for (int i = 0; i < count; ++i)
            bytes.push_back(byte(offset + i));
        return bytes;
    }

    MessageRecorder messages_;
    kz::core::ConfigurationCore core_;
    RecordingContext context_{core_};
    kz::core::AdvancePageEntries page_{core_, context_};
};

// Checks the controls as constructed, before any image is loaded: visibility for all, and list
// sizes and first-item positions for lists.
TEST_F(AdvancePageEntries, ControlsStartAsThePageBuildsThem) {
    struct Case {
        const char* name;
        int items; // -1 for a field or a box
        bool visible;
    };
    const Case cases[] = {
        {"cboBandWidth", 16, true},
        {"cboBatHigh", 10, true},
        {"cboBatMed", 8, true},
        {"cboBatLow", 9, true},
        {"cboPeriodBat", 5, true},
        {"cboWBSquelchlevel", 5, true},
        {"cboNBSquelchlevel", 5, true},
        {"edtGapMax", -1, true},
        {"edtToneDur2", -1, true},
        {"chkEnableAlertTime", -1, true},
        {"edtSquLevel9", -1, true},
        {"edtNBSquLevel0", -1, true},
        // The pager keeps a shutdown level and mode that no model offers.
        {"cboMuteBat", 4, false},
        {"chkLowPowSleep", -1, false},
    };
    for (const Case& c : cases) {
        const Control& shown = control(QString::fromLatin1(c.name));
        EXPECT_EQ(shown.visible, c.visible) << c.name;
        if (c.items >= 0) {
            EXPECT_EQ(shown.items.size(), c.items) << c.name;
            EXPECT_EQ(shown.position, 0) << c.name << ": a filled list shows its first item";
        }
    }
    // Index 7 of the bandwidth list is "1.5", which is why choosing "1.5" later stores 7.
    EXPECT_EQ(control("cboBandWidth").items.at(7), "1.5");
    EXPECT_EQ(control("cboBatHigh").items.front(), "4.15V");
    EXPECT_EQ(control("cboBatLow").items.back(), "3.30V");
    EXPECT_FALSE(control("chkEnableAlertTime").checked);
}

// What the loading steps show for a stored byte, and the bytes they repair.
TEST_F(AdvancePageEntries, LoadingShowsTheImageAndRepairsWhatTheListsCannotShow) {
    struct Case {
        int offset;
        int stored;
        const char* control;
        const char* shown; // the item of a list, "on" / "off" for a box, "" for no item
        int after;         // the byte after loading
    };
    const Case cases[] = {
        {Field::decoderBandwidth, 2, "cboBandWidth", "0.5", 2},
        {Field::decoderBandwidth, 16, "cboBandWidth", "", 16}, // shown as it is, not repaired
        {Field::batteryAlertPeriod, 7, "cboPeriodBat", "2 min", 4},
        {Field::batteryAlertPeriod, 255, "cboPeriodBat", "Disable", 255},
        {Field::shutdownBatteryLevel, 255, "cboMuteBat", "3.45V", 196},
        {Field::shutdownBatteryLevel, 187, "cboMuteBat", "3.30V", 187},
        // A level off the battery table is kept as stored, and the list shows none: before, the
        // list stayed where the image loaded before had left it and stored that level.
        {Field::shutdownBatteryLevel, 188, "cboMuteBat", "", 188},
        {Field::batteryGaugeHigh, 236, "cboBatHigh", "4.15V", 236},
        {Field::batteryGaugeLow, 199, "cboBatLow", "3.50V", 199},
        {Field::squelchLevelSelect, 255, "cboWBSquelchlevel", "3", 0x22},
        {Field::squelchLevelSelect, 255, "cboNBSquelchlevel", "3", 0x22},
        {Field::squelchLevelSelect, 0x72, "cboNBSquelchlevel", "", 0x72}, // left as stored
        {Field::squelchLevelSelect, 0x72, "cboWBSquelchlevel", "3", 0x72},
        {Field::squelchLevelSelect, 0x40, "cboNBSquelchlevel", "5", 0x40},
        {Field::fixedAlertTimeMark, 254, "chkEnableAlertTime", "on", 254},
        {Field::fixedAlertTimeMark, 255, "chkEnableAlertTime", "off", 255},
        {Field::fixedAlertTimeMark, 0, "chkEnableAlertTime", "on", 0},
        {Field::functionOptions, 0x20, "chkLowPowSleep", "off", 0x20},
        {Field::functionOptions, 0xDF, "chkLowPowSleep", "on", 0xDF},
    };
    // Each case starts from a fresh built-in image with one byte changed, so a repair made in an
    // earlier case cannot carry over.
    for (const Case& c : cases) {
        kz::TPagerImage image = builtinWorkingImage();
        image.setByte(c.offset, static_cast<std::uint8_t>(c.stored));
        load(image);
        const Control& shown = control(QString::fromLatin1(c.control));
        // Boxes are compared as "on" or "off", lists by their current item; e.g.
        // fixedAlertTimeMark 254 and 0 show on and 255 shows off.
        const QString text = shown.kind == Control::Kind::Box
                                 ? QString::fromLatin1(shown.checked ? "on" : "off")
                                 : shown.currentItem();
        EXPECT_EQ(text, QString::fromLatin1(c.shown)) << c.control << " for " << c.stored;
        // An empty expected item means no item at all, position -1, not an item with empty text.
        if (text.isEmpty()) {
            EXPECT_EQ(shown.position, -1) << c.control << " for " << c.stored;
        }
        // The after column tells repairs from display: batteryAlertPeriod 7 shows "2 min" and is
        // stored back as 4, while decoderBandwidth 16 shows nothing and stays 16.
        EXPECT_EQ(byte(c.offset), c.after) << c.control << " for " << c.stored;
    }
    // These counters were not reset by load(), so zero here covers every case above.
    EXPECT_EQ(context_.bandwidthChanges, 0) << "showing checks no tone";
    EXPECT_TRUE(context_.fixedAlertTimes.empty()) << "showing the box runs no click";
}

// Numbers are shown as stored: a word16 of 300 as "300", a squelch byte of 91 as "0.91". NB level
// 5's off byte shows in edtNBSquLevel8, because that pair is kept at its own offset.
TEST_F(AdvancePageEntries, LoadingShowsTheNumbersAndTables) {
    kz::TPagerImage image = builtinWorkingImage();
    image.setByte(Field::gapMax, 7);
    image.setWord16(Field::groupCallDuration, 300);
    image.setByte(Field::wbSquelchLevels + 9, 91);
    image.setByte(Field::nbSquelchLevel5, 5);
    load(image);
    EXPECT_EQ(control("edtGapMax").text, "7");
    EXPECT_EQ(control("edtToneDur2").text, "300");
    EXPECT_EQ(control("edtSquLevel9").text, "0.91");
    EXPECT_EQ(control("edtNBSquLevel8").text, "0.05");
}

// core_.load is called directly, not the fixture's load, so the level choices made while loading
// stay recorded. squelchLevelSelect 255 makes loading pick item "3" in both lists, which reads the
// pair at offsets 4 and 5, off first and then on.
TEST_F(AdvancePageEntries, LoadingRunsTheSquelchLevelListsWbFirst) {
    kz::TPagerImage image = builtinWorkingImage();
    image.setByte(Field::squelchLevelSelect, 255);
    image.setByte(Field::wbSquelchLevels + 4, 78); // WB level 3
    image.setByte(Field::wbSquelchLevels + 5, 93);
    image.setByte(Field::nbSquelchLevels + 4, 60); // NB level 3
    image.setByte(Field::nbSquelchLevels + 5, 70);
    core_.load(image);
    // WB's codes are compared as literal bytes, NB's through voltageCodeOf of the two-digit value.
    EXPECT_EQ(byte(Field::wbSpeakerOn), 79);
    EXPECT_EQ(byte(Field::wbSpeakerOff), 66);
    EXPECT_EQ(byte(Field::nbSpeakerOn), kz::voltageCodeOf(70));
    EXPECT_EQ(byte(Field::nbSpeakerOff), kz::voltageCodeOf(60));
    EXPECT_EQ(context_.chosenLevels, (std::vector<QString>{"WB 0.93/0.78", "NB 0.70/0.60"}));
}

// The list is shown a second time late in the pass, without its value: a step in between that
// changes the byte moves the list, but the tones were checked against the first value.
TEST_F(AdvancePageEntries, LoadingShowsTheDecoderBandwidthListAgainWithoutItsValue) {
    // The extra step runs at the ChannelF1Rows point of the pass and overwrites the stored
    // position with 9 after the list was first shown from 2.
    core_.loadingPass().add(kz::LoadingPass::ChannelF1Rows,
                            [this] { core_.image().setByte(Field::decoderBandwidth, 9); });
    kz::TPagerImage image = builtinWorkingImage();
    image.setByte(Field::decoderBandwidth, 2);
    load(image);
    // The second showing follows the byte to 9, item "1.9", but decoderBandwidthValue keeps the 5
    // of the first showing of "0.5".
    EXPECT_EQ(item("cboBandWidth"), "1.9");
    EXPECT_EQ(core_.state().decoderBandwidthValue, 5);
}

// In these cases the value is the item's number times ten: "0.5" gives 5, "1.5" at position 7
// gives 15, "3.1" at position 15 gives 31. Each choice stores the position, sets the value and
// calls decoderBandwidthChanged once.
TEST_F(AdvancePageEntries, DecoderBandwidthStoresPositionAndValue) {
    kz::TPagerImage image = builtinWorkingImage();
    image.setByte(Field::decoderBandwidth, 2);
    load(image);
    EXPECT_EQ(core_.state().decoderBandwidthValue, 5);

    choose("cboBandWidth", "1.5");
    EXPECT_EQ(byte(Field::decoderBandwidth), 7);
    EXPECT_EQ(core_.state().decoderBandwidthValue, 15);
    EXPECT_EQ(context_.bandwidthChanges, 1);
    choose("cboBandWidth", "3.1");
    EXPECT_EQ(byte(Field::decoderBandwidth), 15);
    EXPECT_EQ(core_.state().decoderBandwidthValue, 31);
    EXPECT_EQ(context_.bandwidthChanges, 2);

    // A stored position beyond the list shows no item and keeps the last value.
    image.setByte(Field::decoderBandwidth, 16);
    // Loading a position past the 16 items makes no decoderBandwidthChanged call, so the count
    // stays 2.
    load(image);
    EXPECT_EQ(control("cboBandWidth").position, -1);
    EXPECT_EQ(core_.state().decoderBandwidthValue, 31);
    EXPECT_EQ(context_.bandwidthChanges, 2);
}

TEST_F(AdvancePageEntries, WholeNumberFieldsCheckTheirRange) {
    struct Case {
        const char* field;
        const char* typed;
        const char* message; // "" when accepted
        int stored;          // the value stored after the entry
    };
    const Case cases[] = {
        {"edtGapMax", "200", "", 200},
        {"edtGapMax", "256", "Please insert a number between 0 to 255", 200},
        {"edtGapMax", "0", "", 0},
        {"edtToneDur2", "65535", "", 65535},
        {"edtToneDur2", "65536", "Please insert a number between 0 to 65535", 65535},
        {"edtToneDur2", "99999999999999999999", "Please insert a number between 0 to 65535", 65535},
        {"edtToneDur2", "12", "", 12},
    };
    // All cases share one loaded image and run in order, so each refused entry must leave the
    // value the case before it stored.
    load();
    for (const Case& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        core_.commitText(field, QString::fromLatin1(c.typed));
        // An empty message string marks an accepted entry.
        const bool refused = *c.message != '\0';
        EXPECT_EQ(messages_.texts(),
                  refused ? QStringList{QString::fromLatin1(c.message)} : QStringList{})
            << c.field << " " << c.typed;
        // gapMax is one byte and groupCallDuration a 16-bit word, hence the ranges 0 to 255 and 0
        // to 65535.
        const int stored = field == "edtGapMax" ? byte(Field::gapMax)
                                                : core_.image().word16(Field::groupCallDuration);
        EXPECT_EQ(stored, c.stored) << c.field << " " << c.typed;
        // Even a refused text stays in the field; the stored value is shown again only through
        // showStored.
        EXPECT_EQ(control(field).text, QString::fromLatin1(c.typed)) << "the typed text stays";
        std::vector<FocusRequest> focus;
        // A refusal asks for the focus back to the field, and an acceptance asks for nothing.
        if (refused)
            focus.push_back({FocusMove::Back, field});
        EXPECT_EQ(core_.focus().take(), focus) << c.field << " " << c.typed;
        messages_.clear();
    }
    // A refused field that cannot take the focus back shows its stored value.
    core_.commitText("edtGapMax", "300");
    // gapMax stored 0 in the last accepted case, so its field shows "0" once "300" is refused;
    // edtToneDur2 shows its stored 12 the same way.
    core_.showStored("edtGapMax");
    EXPECT_EQ(control("edtGapMax").text, "0");
    core_.commitText("edtToneDur2", "-1");
    core_.showStored("edtToneDur2");
    EXPECT_EQ(control("edtToneDur2").text, "12");
    // Leaving an emptied field shows the stored value and stores nothing.
    messages_.clear();
    // A single space counts as emptied: no message, no store, and the field shows the stored 0.
    core_.commitText("edtGapMax", " ");
    EXPECT_EQ(control("edtGapMax").text, "0");
    EXPECT_TRUE(messages_.texts().isEmpty());
}

// key() answers whether a keystroke is taken. Each refused key shows "Please insert a numeric!",
// so 'a' and '.' give two messages per field while only '1' reaches the text.
TEST_F(AdvancePageEntries, WholeNumberFieldsTakeDigitsOnly) {
    load();
    for (const char* field : {"edtGapMax", "edtToneDur2"}) {
        const QString name = QString::fromLatin1(field);
        // The field is emptied first so that the accepted '1' makes the whole text "1".
        control(name).text.clear(); // emptied on entry
        EXPECT_TRUE(core_.key(name, u'1'));
        EXPECT_FALSE(core_.key(name, u'a'));
        EXPECT_FALSE(core_.key(name, u'.'));
        EXPECT_EQ(control(name).text, "1") << field;
        EXPECT_EQ(messages_.texts(), QStringList(2, "Please insert a numeric!")) << field;
        messages_.clear();
    }
}

// Keys are taken only while the text stays a number with at most two decimals: a third decimal, a
// leading point, a second point and a letter are refused, and no refusal shows a message.
TEST_F(AdvancePageEntries, SquelchFieldsTakeTwoDecimalsSilently) {
    struct Case {
        const char* text;
        char16_t key;
        bool added;
    };
    const Case cases[] = {
        {"0.9", u'5', true}, {"0.95", u'1', false}, {"0", u'.', true},
        {"", u'.', false},   {"0.", u'.', false},   {"0.9", u'x', false},
    };
    load();
    for (const Case& c : cases) {
        control("edtNBSquLevel3").text = QString::fromLatin1(c.text);
        EXPECT_EQ(core_.key("edtNBSquLevel3", QChar(c.key)), c.added)
            << c.text << " + " << QString(QChar(c.key)).toStdString();
    }
    EXPECT_TRUE(messages_.texts().isEmpty());
}

// The tone system decides the stored group call duration, Plectron 25 and User 50, and each is
// shown in edtToneDur2 too.
TEST_F(AdvancePageEntries, ToneSystemSetsGroupCallDuration) {
    load();
    page_.setGroupCallDurationFor(kz::ToneSystem::Plectron);
    EXPECT_EQ(core_.image().word16(Field::groupCallDuration), 25);
    EXPECT_EQ(control("edtToneDur2").text, "25");
    page_.setGroupCallDurationFor(kz::ToneSystem::User);
    EXPECT_EQ(core_.image().word16(Field::groupCallDuration), 50);
    EXPECT_EQ(control("edtToneDur2").text, "50");
}

// Switching the box on asks first: Cancel leaves it unchecked and applyFixedAlertTime uncalled.
TEST_F(AdvancePageEntries, FixedAlertTimeAsksBeforeSwitchingOn) {
    load();
    ASSERT_FALSE(control("chkEnableAlertTime").checked);
    // Queues one answer for the next question; the question of the following click gets no queued
    // answer and goes through as OK.
    messages_.answer({kz::MessageButton::Cancel});
    core_.click("chkEnableAlertTime", true);
    ASSERT_EQ(messages_.messages().size(), 1U);
    const kz::Message& asked = messages_.messages()[0];
    EXPECT_EQ(asked.title, "KZ904");
    EXPECT_EQ(asked.icon, kz::MessageIcon::None);
    EXPECT_EQ(asked.buttons, kz::MessageButtons::OkCancel);
    EXPECT_EQ(asked.text, "Attention : Because it does not record messages during alert, part of "
                          "the incoming message might be lost while TQ615 is alerting.");
    EXPECT_FALSE(control("chkEnableAlertTime").checked);
    EXPECT_TRUE(context_.fixedAlertTimes.empty());

    core_.click("chkEnableAlertTime", true); // answered OK
    EXPECT_TRUE(control("chkEnableAlertTime").checked);
    core_.click("chkEnableAlertTime", false);
    // Only the accepted switch-on and the switch-off reach the context, in that order.
    EXPECT_EQ(context_.fixedAlertTimes, (std::vector<bool>{true, false}));
    EXPECT_EQ(messages_.messages().size(), 2U) << "switching off asks nothing";
}

// Starts from High 3.95V, Med 3.75V and Low 3.70V; a choice that makes a level equal to or below
// the one under it is refused whole.
TEST_F(AdvancePageEntries, BatteryListsKeepHighAboveMedAboveLow) {
    kz::TPagerImage image = builtinWorkingImage();
    image.setByte(Field::batteryGaugeHigh, 224);   // 3.95 V
    image.setByte(Field::batteryGaugeMedium, 213); // 3.75 V
    image.setByte(Field::batteryGaugeLow, 210);    // 3.70 V
    image.setByte(Field::batteryLowAlert, 210);
    load(image);
    ASSERT_EQ(item("cboBatHigh"), "3.95V");
    ASSERT_EQ(item("cboBatMed"), "3.75V");
    ASSERT_EQ(item("cboBatLow"), "3.70V");
    // A copy of the whole image, so that a refused choice can be shown to change no byte,
    // batteryLowAlert included.
    const kz::TPagerImage before = core_.image();

    struct Refused {
        const char* list;
        const char* item;
    };
    const Refused refused[] = {
        {"cboBatMed", "3.70V"},  // equal to Low
        {"cboBatMed", "3.95V"},  // equal to High
        {"cboBatHigh", "3.75V"}, // equal to Med
        {"cboBatHigh", "3.70V"}, // below Med
    };
    for (const Refused& r : refused) {
        const QString list = QString::fromLatin1(r.list);
        const QString shownBefore = item(list);
        choose(list, QString::fromLatin1(r.item));
        EXPECT_EQ(messages_.texts(),
                  QStringList{"You must let Level-High > Level-Med > Level-Low !"})
            << r.list << " " << r.item;
        EXPECT_EQ(core_.image(), before) << r.list << " " << r.item;
        EXPECT_EQ(item(list), shownBefore) << "the stored level is shown again";
        // Each refusal asks for the focus back to the list just changed.
        EXPECT_EQ(core_.focus().take(), (std::vector<FocusRequest>{{FocusMove::Back, list}}));
        messages_.clear();
    }

    struct Accepted {
        const char* list;
        const char* item;
        int offset;
        int code;
    };
    const Accepted accepted[] = {
        {"cboBatLow", "3.50V", Field::batteryGaugeLow, 199},
        // The low-battery alert comes at the gauge's Low level.
        {"cboBatLow", "3.50V", Field::batteryLowAlert, 199},
        {"cboBatHigh", "4.15V", Field::batteryGaugeHigh, 236},
        {"cboBatMed", "3.60V", Field::batteryGaugeMedium, 204},
    };
    // Order matters: Low drops to 3.50V first, which lets Med go to 3.60V last; with Low still at
    // 3.70V that Med would be refused.
    for (const Accepted& a : accepted) {
        choose(QString::fromLatin1(a.list), QString::fromLatin1(a.item));
        EXPECT_EQ(byte(a.offset), a.code) << a.list << " " << a.item;
    }
    EXPECT_TRUE(messages_.texts().isEmpty());
    // Moving High and Med afterwards leaves batteryLowAlert at the 199 that Low stored.
    EXPECT_EQ(byte(Field::batteryLowAlert), 199) << "only Low moves the alert level";
}

TEST_F(AdvancePageEntries, PeriodShutdownLevelAndModeStoreTheirBytes) {
    load();
    // Items map to stored bytes: "30 min" to 60, "Disable" to 255, and the shutdown level "3.30V"
    // to 187.
    choose("cboPeriodBat", "30 min");
    EXPECT_EQ(byte(Field::batteryAlertPeriod), 60);
    choose("cboPeriodBat", "Disable");
    EXPECT_EQ(byte(Field::batteryAlertPeriod), 255);
    choose("cboMuteBat", "3.30V");
    EXPECT_EQ(byte(Field::shutdownBatteryLevel), 187);

    // With bit 5 of functionOptions set, the box shows unchecked once the loading steps run again,
    // as with 0x20 among the loading cases. Checking the box clears the bit, and unchecking it
    // sets the bit.
    core_.image().setBits(Field::functionOptions, 5, 1, 1);
    core_.load();
    ASSERT_FALSE(control("chkLowPowSleep").checked);
    core_.click("chkLowPowSleep", true);
    EXPECT_EQ(core_.image().getBits(Field::functionOptions, 5, 1), 0);
    core_.click("chkLowPowSleep", false);
    EXPECT_EQ(core_.image().getBits(Field::functionOptions, 5, 1), 1);
}

// Item "5" of the NB list takes its pair from nbSquelchLevel5 and the byte after it, off 70 and on
// 91, and stores that pair as NB Speaker OFF and ON.
TEST_F(AdvancePageEntries, ChoosingALevelStoresItsPairAsSpeakerThresholds) {
    load();
    core_.image().setByte(Field::nbSquelchLevel5, 70);
    core_.image().setByte(Field::nbSquelchLevel5 + 1, 91);
    choose("cboNBSquelchlevel", "5");
    // Item "5" is level index 4.
    EXPECT_EQ(kz::selectedSquelchLevel(byte(Field::squelchLevelSelect), SquelchGroup::Nb), 4);
    EXPECT_EQ(byte(Field::nbSpeakerOn), kz::voltageCodeOf(91));
    EXPECT_EQ(byte(Field::nbSpeakerOff), kz::voltageCodeOf(70));
    EXPECT_EQ(context_.chosenLevels, std::vector<QString>{"NB 0.91/0.70"});

    core_.image().setByte(Field::wbSquelchLevels, 84);
    core_.image().setByte(Field::wbSquelchLevels + 1, 96);
    choose("cboWBSquelchlevel", "1");
    // Choosing WB "1", index 0, leaves NB's selected index 4 in the same byte.
    EXPECT_EQ(kz::selectedSquelchLevel(byte(Field::squelchLevelSelect), SquelchGroup::Wb), 0);
    EXPECT_EQ(kz::selectedSquelchLevel(byte(Field::squelchLevelSelect), SquelchGroup::Nb), 4);
    EXPECT_EQ(byte(Field::wbSpeakerOn), kz::voltageCodeOf(96));
    EXPECT_EQ(context_.chosenLevels.back(), "WB 0.96/0.84");

    // The System page shows a level found from a stored Speaker ON without running the click.
    context_.chosenLevels.clear();
    // selectSquelchLevel only moves the list: index 3 shows item "4" and no level is reported
    // chosen, while index 5 is past the five items, so no item is shown.
    page_.selectSquelchLevel(SquelchGroup::Wb, 3);
    EXPECT_EQ(item("cboWBSquelchlevel"), "4");
    EXPECT_TRUE(context_.chosenLevels.empty());
    page_.selectSquelchLevel(SquelchGroup::Wb, 5);
    EXPECT_EQ(control("cboWBSquelchlevel").position, -1);
}

// An entry must lie between 0.02 and the group's shown Speaker ON. An OFF entry may equal its
// pair's ON but not exceed it. A refused entry shows the stored value again, and no entry asks for
// the focus.
TEST_F(AdvancePageEntries, SquelchLevelEditsCheckAgainstSpeakerOnAndTheirPair) {
    kz::TPagerImage image = builtinWorkingImage();
    image.setByte(Field::wbSquelchLevels + 2, 80); // WB level 2: 0.80 / 0.94
    image.setByte(Field::wbSquelchLevels + 3, 94);
    load(image);
    // The level lists of the loading pass showed their pairs: put the bounds of this case back.
    context_.speakerOn = {{SquelchGroup::Wb, "0.95"}, {SquelchGroup::Nb, "0.81"}};

    struct Case {
        const char* field;
        const char* typed;
        const char* message; // "" when accepted
        const char* shown;   // what the field shows afterwards
        int offset;
        int stored;
    };
    const int wb = Field::wbSquelchLevels;
    const Case cases[] = {
        {"edtSquLevel3", "0.96", "Please insert a number between 0.02 to 0.95 !", "0.94", wb + 3,
         94},
        {"edtSquLevel2", "0.01", "Please insert a number between 0.02 to 0.95 !", "0.80", wb + 2,
         80},
        {"edtSquLevel2", "0.95", "You must let Speaker OFF < Speaker ON !", "0.80", wb + 2, 80},
        {"edtSquLevel2", "", "", "0.80", wb + 2, 80},
        {"edtSquLevel2", "0.94", "", "0.94", wb + 2, 94}, // equal passes
        {"edtNBSquLevel1", "0.90", "Please insert a number between 0.02 to 0.81 !", nullptr,
         Field::nbSquelchLevels + 1, -1},
    };
    for (const Case& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        const std::uint8_t before = byte(c.offset);
        core_.commitText(field, QString::fromLatin1(c.typed));
        const bool refused = *c.message != '\0';
        EXPECT_EQ(messages_.texts(),
                  refused ? QStringList{QString::fromLatin1(c.message)} : QStringList{})
            << c.field << " " << c.typed;
        // nullptr skips the shown-text check in the NB case.
        if (c.shown) {
            EXPECT_EQ(control(field).text, QString::fromLatin1(c.shown)) << c.field;
        }
        // A negative stored value means the byte must be unchanged from before the entry.
        EXPECT_EQ(byte(c.offset), c.stored < 0 ? before : c.stored) << c.field << " " << c.typed;
        EXPECT_TRUE(core_.focus().take().empty()) << "a level field never takes the focus back";
        messages_.clear();
    }

    // NB level 5 sits apart; an accepted value runs the group's level list again.
    choose("cboNBSquelchlevel", "5");
    context_.chosenLevels.clear();
    context_.speakerOn[SquelchGroup::Nb] = "0.81"; // typed into NB Speaker ON since
    // "0.8" passes under the 0.81 bound, is stored as 80 and shown as "0.80". Running the level
    // list again updates nbSpeakerOn and reports exactly one choice.
    core_.commitText("edtNBSquLevel9", "0.8");
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(byte(Field::nbSquelchLevel5 + 1), 80);
    EXPECT_EQ(control("edtNBSquLevel9").text, "0.80");
    EXPECT_EQ(byte(Field::nbSpeakerOn), kz::voltageCodeOf(80));
    EXPECT_EQ(context_.chosenLevels.size(), 1U);
}

// Band and serial prefix pick the WB table. VHF, or Other with a prefix, use table A for both
// groups and show both Speaker ON fields again. Low uses table B, or table C with a prefix, for WB
// alone.
TEST_F(AdvancePageEntries, SquelchPresetsShowTheTablesAndTheSpeakerOnTheyChange) {
    struct Case {
        kz::BandClass band;
        bool serialPrefix;
        kz::SquelchTable wb;
        std::vector<SquelchGroup> shownAgain;
    };
    const Case cases[] = {
        {kz::BandClass::Vhf, false, kz::kSquelchTableA, {SquelchGroup::Wb, SquelchGroup::Nb}},
        {kz::BandClass::Other, true, kz::kSquelchTableA, {SquelchGroup::Wb, SquelchGroup::Nb}},
        {kz::BandClass::Low, false, kz::kSquelchTableB, {SquelchGroup::Wb}},
        {kz::BandClass::Low, true, kz::kSquelchTableC, {SquelchGroup::Wb}},
    };
    for (const Case& c : cases) {
        load();
        // A marker 11 in NB's first byte and "x" in both first fields show whether the presets
        // rewrote each group's byte and field.
        core_.image().setByte(Field::nbSquelchLevels, 11);
        control("edtSquLevel0").text = "x";
        control("edtNBSquLevel0").text = "x";
        context_.speakerOnShownAgain.clear();
        core_.state().bandClass = c.band;

        page_.applySquelchPresets(c.serialPrefix);

        EXPECT_EQ(context_.speakerOnShownAgain, c.shownAgain) << static_cast<int>(c.band);
        EXPECT_EQ(byte(Field::wbSquelchLevels), c.wb[0].off);
        EXPECT_EQ(control("edtSquLevel0").text, kz::squelchLevelText(c.wb[0].off));
        EXPECT_EQ(control("edtSquLevel9").text, kz::squelchLevelText(c.wb[4].on));
        // NB's byte changes to table A only where both groups were shown again, otherwise the
        // marker 11 stays; NB's field is redrawn from the stored byte in every case, so its "x" is
        // always gone.
        const int nbOff = c.shownAgain.size() == 2 ? kz::kSquelchTableA[0].off : 11;
        EXPECT_EQ(byte(Field::nbSquelchLevels), nbOff) << static_cast<int>(c.band);
        EXPECT_EQ(control("edtNBSquLevel0").text, kz::squelchLevelText(nbOff));
    }
}

// NB Speaker ON shows a typed 0.96 (stored as the code of 0.95 V). Presets that leave the NB
// group alone must not show its code again: the shown text bounds the group's squelch levels.
TEST_F(AdvancePageEntries, SquelchPresetsKeepTheBoundOfTheGroupTheyLeaveAlone) {
    // Low band presets leave NB alone, so showSpeakerOn runs for WB only and NB's shown "0.96"
    // survives.
    load();
    core_.image().setByte(Field::nbSpeakerOn, kz::voltageCodeOf(96));
    context_.speakerOn[SquelchGroup::Nb] = "0.96";
    core_.state().bandClass = kz::BandClass::Low;
    page_.applySquelchPresets(false);
    EXPECT_EQ(context_.speakerOn[SquelchGroup::Nb], "0.96");
    EXPECT_EQ(context_.speakerOn[SquelchGroup::Wb], "1.95") << "the low band's WB Speaker ON";

    // The shown text, not the stored code, is the bound, so 0.96 is accepted into an NB level and
    // stored as 96.
    core_.commitText("edtNBSquLevel1", "0.96");
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(byte(Field::nbSquelchLevels + 1), 96);
}

} // namespace
