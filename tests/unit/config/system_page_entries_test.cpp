// The System page's entries in the configuration core, without a widget: what the loading pass
// shows, and what the user's typing stores. What the entries ask of the rest of the core is
// recorded; the last tests join them to the Setting page's entries as the core does.
#include "builtin_images.h"
#include "configuration_core.h"
#include "entry_keys.h"
#include "message_recorder.h"
#include "pager_fields.h"
#include "pager_image.h"
#include "qstring_printer.h"
#include "setting_page_entries.h"
#include "system_page_entries.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using kz::VoltageGroup;
using kz::core::Control;
using kz::core::FocusMove;
using kz::core::FocusRequest;

// Stands in for the rest of the core on the System page: it answers the tone-system question from
// a field the test sets, and records each call the entries make, so tests can count and inspect
// them.
class RecordingSystemContext final : public kz::core::SystemEntriesContext {
public:
    // The system the entries store Tone2 Duration's low byte under; tests switch it to Plectron to
    // see the other copy written.
    kz::ToneSystem system = kz::ToneSystem::Standard;
    // Counts priorityScanValuesChanged calls: one per accepted store of Priority ScanF1, Battery
    // Save1 or Battery Save2, and none on a refusal.
    int periodUpdates = 0;
    // Each showSquelchLevel call in order, as group and level, so a test can check one call and no
    // more.
    std::vector<std::pair<VoltageGroup, int>> levels;
    kz::ToneSystem selectedToneSystem() const override { return system; }
    void priorityScanValuesChanged() override { ++periodUpdates; }
    void showSquelchLevel(VoltageGroup group, int level) override {
        levels.emplace_back(group, level);
    }
};

// The user's actions on the controls of a core.
class CoreUser {
public:
    explicit CoreUser(kz::core::ConfigurationCore& core) : core_(core) {}

    // Looks up a control by its Latin-1 name; the reference lets a test write the text straight
    // into it.
    Control& c(const char* name) { return core_.control(QString::fromLatin1(name)); }
    // The user enters the field (which empties it), types `keys` through its key filter and
    // leaves it.
    void type(const char* name, const QString& keys) {
        // Entering the field empties it, so the keys build the text from nothing, and an empty
        // `keys` commits an empty text.
        c(name).text.clear();
        // Each key passes through the field's key filter, which may drop it or report a message,
        // so the committed text can differ from `keys`.
        for (QChar key : keys)
            core_.key(QString::fromLatin1(name), key);
        // Commits what the filter left, not `keys`: typing "2.505" into a voltage commits "2.50".
        core_.commitText(QString::fromLatin1(name), c(name).text);
    }
    // Pasted text: the key filter never sees it.
    void paste(const char* name, const QString& text) {
        // Goes straight to commit without touching the shown text, so the field's own checks are
        // the only ones the text meets.
        core_.commitText(QString::fromLatin1(name), text);
    }

private:
    kz::core::ConfigurationCore& core_;
};

// Loads the built-in image into a core with the System page's entries attached, a recording
// context and a user, for tests of one page alone.
class SystemEntries : public ::testing::Test {
protected:
    void SetUp() override {
        core_.load(builtinWorkingImage());
        // Loading can queue focus requests; taking them here leaves the queue empty, so each later
        // take sees only the test's own requests.
        core_.focus().take();
    }

    Control& c(const char* name) { return user_.c(name); }
    QString text(const char* name) { return c(name).text; }
    void type(const char* name, const QString& keys) { user_.type(name, keys); }
    void paste(const char* name, const QString& text) { user_.paste(name, text); }
    // Puts a value straight into the image and shows it again.
    void set(int offset, std::uint8_t value) {
        // Writing the byte alone shows nothing; reloading the image refreshes every field, as a
        // fresh load would.
        core_.image().setByte(offset, value);
        core_.load();
    }
    std::uint8_t byte(int offset) const { return core_.image().byte(offset); }
    kz::TPagerImage& image() { return core_.image(); }
    // The one request a refused entry leaves: move focus back to the field it came from.
    std::vector<FocusRequest> focusBack(const char* name) {
        return {{FocusMove::Back, QString::fromLatin1(name)}};
    }

    MessageRecorder messages_;
    kz::core::ConfigurationCore core_;
    RecordingSystemContext context_;
    // Declared after core_ and context_ because members are built in declaration order and the
    // entries take both by reference.
    kz::core::SystemPageEntries entries_{core_, context_};
    CoreUser user_{core_};
};

// The built-in image as the loading pass shows it: decoder reset in half seconds with one decimal,
// voltages with two, counts and durations as whole numbers.
TEST_F(SystemEntries, ShowsTheBuiltInImage) {
    struct Case {
        const char* field;
        const char* shown;
    };
    const Case cases[] = {
        {"edtDecorderReset", "30.0"}, {"edtRFDelay", "35"},    {"edtPriorityScanF1", "4"},
        {"edtBS_Period0", "15"},      {"edtBS_Period1", "25"}, {"edtToneDur0", "3"},
        {"edtToneDur1", "3"},         {"edtToneLimit0", "1"},  {"edtToneLimit1", "1"},
        {"edtNoiseLimit", "1"},       {"edtSSI", "0.20"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(text(k.field), QString::fromLatin1(k.shown)) << k.field;
    // The AUX DB list's position is derived from the flags byte, not stored on its own.
    EXPECT_EQ(c("cboAUXDB").position, kz::auxDbPositionOf(byte(PagerField::auxFlags)));
}

TEST_F(SystemEntries, ShowsTheImage) {
    // 61 half seconds is shown as 30.5.
    image().setByte(PagerField::decoderReset, 61);
    image().setByte(PagerField::wbSpeakerOn, 32);
    image().setByte(PagerField::wbSpeakerOff, 66);
    image().setByte(PagerField::nbRssi, 224);
    // A word field, written as two bytes; 300 is above any one byte's range, so the whole word
    // must be read.
    image().setWord16(PagerField::tone2Duration, 300);
    image().setWord16(PagerField::tone1Limit, 65535);
    // Only bit 4 set; the list shows item "10" for it.
    image().setByte(PagerField::auxFlags, 0b0001'0000);
    // A copy taken before loading, so any write the showing makes would be seen by the comparison
    // below.
    const kz::TPagerImage before = image();
    core_.load();
    EXPECT_EQ(text("edtDecorderReset"), QStringLiteral("30.5"));
    EXPECT_EQ(text("edtRSSI"), QStringLiteral("0.38"));
    EXPECT_EQ(text("edtRSSI2"), QStringLiteral("0.77"));
    EXPECT_EQ(text("edtNB_SSI"), QStringLiteral("2.63"));
    EXPECT_EQ(text("edtToneDur1"), QStringLiteral("300"));
    EXPECT_EQ(text("edtToneLimit0"), QStringLiteral("65535"));
    EXPECT_EQ(c("cboAUXDB").currentItem(), QStringLiteral("10"));
    EXPECT_TRUE(image() == before) << "showing the System page stores nothing";
}

// A voltage shown for a stored code is no typing: 0.77 stands for code 66, but 0.77 typed gives
// 65. Showing the image again, or the stored value after a refusal, never stores it.
TEST_F(SystemEntries, AShownVoltageIsNeverStored) {
    set(PagerField::wbSpeakerOff, 66);
    // ASSERT stops the test here, since the checks below mean nothing if 66 is not shown as 0.77.
    ASSERT_EQ(text("edtRSSI2"), QStringLiteral("0.77"));
    core_.load();
    // Showing the stored value, as after a refusal, must also leave code 66 in place.
    core_.showStored(QStringLiteral("edtRSSI2"));
    EXPECT_EQ(byte(PagerField::wbSpeakerOff), 66);
    EXPECT_EQ(text("edtRSSI2"), QStringLiteral("0.77"));

    // Typing the same text converts it, and stores 65 rather than the 66 it was read from.
    type("edtRSSI2", "0.77");
    EXPECT_EQ(byte(PagerField::wbSpeakerOff), 65) << "what typing the shown text would store";
}

// One row of an entry table: how the text reaches the field, then the stored byte, shown text,
// message and focus request expected after it.
struct Entry {
    bool pasted; // else typed through the key filter
    const char* text;
    int stored;
    const char* shown;
    const char* message; // empty: none
    // Whether a Back focus request naming the field is expected after the entry.
    bool focusBack;
};

TEST_F(SystemEntries, DecoderResetOnTheHalfSecondGrid) {
    const char* range = "Please insert a number between 0 to 127.5";
    // Rows run in order on one field, so a row that stores nothing leaves the previous row's 60.
    const Entry entries[] = {
        {false, "30", 60, "30.0", "", false},
        {false, "128", 60, "128", range, true},
        {true, "30.3", 60, "30.0", "The interval is 0.5 second.", false},
        {true, "abc", 60, "abc", range, true},
        {false, "", 60, "30.0", "", false},
        {false, "0", 0, "0.0", "", false},
        // its key filter is the whole numbers' one: a half second can only be pasted
        {true, "127.5", 255, "127.5", "", false},
    };
    // SCOPED_TRACE tags each failure with the row's text, since all rows share one field.
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.text);
        messages_.clear();
        if (e.pasted)
            paste("edtDecorderReset", QString::fromLatin1(e.text));
        else
            type("edtDecorderReset", QString::fromLatin1(e.text));
        // Refusals store nothing: "128" and "abc" leave 60 from the first row.
        EXPECT_EQ(byte(PagerField::decoderReset), e.stored);
        EXPECT_EQ(text("edtDecorderReset"), QString::fromLatin1(e.shown));
        EXPECT_EQ(messages_.texts(),
                  *e.message ? QStringList{QString::fromLatin1(e.message)} : QStringList{});
        // Only the range refusals move focus back; an off-grid paste is put back to the stored
        // 30.0 with a message and no request, and an empty entry shows the stored value silently.
        EXPECT_EQ(core_.focus().take(),
                  e.focusBack ? focusBack("edtDecorderReset") : std::vector<FocusRequest>{});
    }
    // 200 is refused, and showing the stored value then shows 127.5, the 255 stored by the last
    // row.
    paste("edtDecorderReset", QStringLiteral("200"));
    core_.showStored(QStringLiteral("edtDecorderReset"));
    EXPECT_EQ(text("edtDecorderReset"), QStringLiteral("127.5"));
}

// Pasting bypasses the key filter, so the commit itself must refuse out-of-range, negative,
// fractional, non-numeric and overflowing text.
TEST_F(SystemEntries, WholeNumberFieldsRefuseWhatIsOutOfRangeOrNoNumber) {
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
        const char* stored; // what showing the stored value shows
    };
    // Priority ScanF1 alone starts at 1; the word fields go to 65535 and the byte fields to 255.
    const Case cases[] = {
        {"edtRFDelay", "256", "Please insert a number between 0 to 255", "35"},
        {"edtNoiseLimit", "256", "Please insert a number between 0 to 255", "1"},
        {"edtPriorityScanF1", "0", "Please insert a number between 1 to 255", "4"},
        {"edtPriorityScanF1", "256", "Please insert a number between 1 to 255", "4"},
        {"edtToneLimit0", "65536", "Please insert a number between 0 to 65535", "1"},
        {"edtToneDur0", "99999999999999999999999", "Please insert a number between 0 to 65535",
         "3"},
        {"edtToneDur1", "-1", "Please insert a number between 0 to 65535", "3"},
        {"edtBS_Period0", "1.5", "Please insert a number between 0 to 255", "15"},
        {"edtBS_Period1", "x", "Please insert a number between 0 to 255", "25"},
    };
    // No case may write to the image, so all share one reference copy.
    const kz::TPagerImage before = image();
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.field) + " " + k.typed);
        messages_.clear();
        paste(k.field, QString::fromLatin1(k.typed));
        EXPECT_EQ(messages_.texts(), QStringList{QString::fromLatin1(k.message)});
        EXPECT_EQ(core_.focus().take(), focusBack(k.field));
        // The refused text stays on show for the user to correct; only showStored brings back the
        // stored value.
        EXPECT_EQ(text(k.field), QString::fromLatin1(k.typed)) << "the typed text is kept";
        EXPECT_TRUE(image() == before);
        core_.showStored(QString::fromLatin1(k.field));
        EXPECT_EQ(text(k.field), QString::fromLatin1(k.stored));
    }
    // Refusals of Priority ScanF1 and both Battery Saves never report a changed period.
    EXPECT_EQ(context_.periodUpdates, 0);
}

// Accepted whole numbers are stored and shown back in canonical form, with no message and no focus
// request.
TEST_F(SystemEntries, WholeNumberFieldsStoreWhatTheyTake) {
    struct Case {
        const char* field;
        const char* typed;
        int offset;
        bool word; // else a byte
        int stored;
        const char* shown;
    };
    // An empty RF Delay stores 0, and "007" is stored as 7 and shown as "7".
    const Case cases[] = {
        {"edtRFDelay", "0", PagerField::rfDelay, false, 0, "0"},
        {"edtRFDelay", "", PagerField::rfDelay, false, 0, "0"},
        {"edtNoiseLimit", "255", PagerField::noiseLimit, false, 255, "255"},
        {"edtNoiseLimit", "007", PagerField::noiseLimit, false, 7, "7"},
        {"edtBS_Period0", "255", PagerField::batterySave1, false, 255, "255"},
        {"edtToneLimit0", "65535", PagerField::tone1Limit, true, 65535, "65535"},
        {"edtToneLimit1", "258", PagerField::tone2Limit, true, 258, "258"},
        {"edtToneDur0", "1000", PagerField::tone1Duration, true, 1000, "1000"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.field) + " " + k.typed);
        messages_.clear();
        type(k.field, QString::fromLatin1(k.typed));
        EXPECT_TRUE(messages_.texts().isEmpty());
        EXPECT_TRUE(core_.focus().take().empty());
        // The word flag picks word16 over byte, since a word field's value spans two bytes.
        EXPECT_EQ(k.word ? image().word16(k.offset) : byte(k.offset), k.stored);
        EXPECT_EQ(text(k.field), QString::fromLatin1(k.shown));
    }
}

// The whole-number key filter appends digits, and refuses both '.' and backspace, each with its
// own message; the decoder reset field uses the same filter.
TEST_F(SystemEntries, WholeNumberKeysAreDigitsOnly) {
    const QString numeric = QStringLiteral("Please insert a numeric!");
    for (const char* field : {"edtRFDelay", "edtToneDur1", "edtBS_Period1", "edtDecorderReset"}) {
        SCOPED_TRACE(field);
        messages_.clear();
        // Starts from "1", so appending '2' gives "12"; the later keys leave it.
        c(field).text = QStringLiteral("1");
        core_.key(QString::fromLatin1(field), u'2');
        core_.key(QString::fromLatin1(field), u'.');
        core_.key(QString::fromLatin1(field), kz::kBackspaceKey);
        EXPECT_EQ(text(field), QStringLiteral("12"));
        // Two messages: one for '.' and one for backspace.
        EXPECT_EQ(messages_.texts(), QStringList(2, numeric));
    }
}

// Priority ScanF1 times Battery Save2 in 10 ms units must be under 30000 ms; with Battery Save2 at
// 25 (250 ms), 119 × 250 = 29750 passes and 120 × 250 = 30000 does not.
TEST_F(SystemEntries, PriorityScanStaysBelowThirtySeconds) {
    const QString rule =
        QStringLiteral("Priority ScanF1 x (Battery Save2 x 10ms) must less than 30000 ms !");
    set(PagerField::batterySave2, 25);
    type("edtPriorityScanF1", "119");
    EXPECT_EQ(byte(PagerField::priorityScanF1), 119);
    EXPECT_EQ(context_.periodUpdates, 1);

    // Reaching 30000 exactly is refused: the bound is strict.
    type("edtPriorityScanF1", "120");
    EXPECT_EQ(messages_.texts(), QStringList{rule});
    EXPECT_EQ(core_.focus().take(), focusBack("edtPriorityScanF1"));
    // The refusal keeps the stored 119, and the shown "120" stays until showStored.
    EXPECT_EQ(byte(PagerField::priorityScanF1), 119);
    EXPECT_EQ(text("edtPriorityScanF1"), QStringLiteral("120"));
    EXPECT_EQ(context_.periodUpdates, 1);
    core_.showStored(QStringLiteral("edtPriorityScanF1"));
    EXPECT_EQ(text("edtPriorityScanF1"), QStringLiteral("119"));

    // Battery Save2 is judged against the count Priority ScanF1 shows
    set(PagerField::priorityScanF1, 12);
    messages_.clear();
    // 12 × 2550 ms = 30600 ms, over the bound; the rule applies from either side.
    type("edtBS_Period1", "255");
    EXPECT_EQ(messages_.texts(), QStringList{rule});
    EXPECT_EQ(core_.focus().take(), focusBack("edtBS_Period1"));
    EXPECT_EQ(byte(PagerField::batterySave2), 25);
    core_.showStored(QStringLiteral("edtBS_Period1"));
    EXPECT_EQ(text("edtBS_Period1"), QStringLiteral("25"));

    messages_.clear();
    // 12 × 2490 ms = 29880 ms, under the bound.
    type("edtBS_Period1", "249");
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(byte(PagerField::batterySave2), 249);
    // Battery Save1 has no such rule
    type("edtBS_Period0", "255");
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(byte(PagerField::batterySave1), 255);
    // Three accepted stores, 119, 249 and Battery Save1's 255, each count once; the refusals add
    // nothing.
    EXPECT_EQ(context_.periodUpdates, 3);
}

// Tone2 Duration is a big-endian word, and its low byte is also copied to a byte kept per tone
// system, chosen by selectedToneSystem.
TEST_F(SystemEntries, Tone2DurationKeepsItsLowBytePerToneSystem) {
    set(PagerField::tone2DurationStd, 3);
    set(PagerField::tone2DurationPlectron, 2);
    type("edtToneDur1", "300");
    // 300 is 0x012C: the high byte 0x01 comes first, the low byte 0x2C (44) next.
    EXPECT_EQ(byte(PagerField::tone2Duration), 0x01);
    EXPECT_EQ(byte(PagerField::tone2Duration + 1), 0x2C);
    EXPECT_EQ(byte(PagerField::tone2DurationStd), 44);
    EXPECT_EQ(byte(PagerField::tone2DurationPlectron), 2);

    // Switching the context moves the copy the low byte goes to: 301 is 0x012D, so 45 lands in the
    // Plectron copy while the Standard copy keeps 44.
    context_.system = kz::ToneSystem::Plectron;
    type("edtToneDur1", "301");
    EXPECT_EQ(byte(PagerField::tone2DurationPlectron), 45);
    EXPECT_EQ(byte(PagerField::tone2DurationStd), 44);

    // Tone1 Duration keeps no copy
    const kz::TPagerImage before = image();
    // Only Tone1 Duration's word changes; no other byte of the image is touched.
    type("edtToneDur0", "301");
    kz::TPagerImage expected = before;
    expected.setWord16(PagerField::tone1Duration, 301);
    EXPECT_TRUE(image() == expected);

    // leaving a duration or limit empty shows all of them again
    c("edtToneLimit1").text = QStringLiteral("7");
    type("edtToneDur0", "");
    EXPECT_EQ(text("edtToneLimit1"), QString::number(image().word16(PagerField::tone2Limit)));
    c("edtToneDur1").text = QStringLiteral("7");
    // Showing the stored value of one duration or limit field also refreshes the others.
    core_.showStored(QStringLiteral("edtToneLimit0"));
    EXPECT_EQ(text("edtToneDur1"), QStringLiteral("301"));
}

// Each group's Speaker ON must not fall below its Speaker OFF, and its RSSI must not rise above
// Speaker OFF; equality is allowed.
TEST_F(SystemEntries, VoltagesKeepTheirGroupsOrder) {
    set(PagerField::wbSpeakerOff, 51); // 0.60 V
    set(PagerField::wbRssi, 17);       // 0.20 V
    // With OFF at 0.60, an ON of 0.95 keeps the order and is stored as code 81.
    type("edtRSSI", "0.95");
    EXPECT_EQ(byte(PagerField::wbSpeakerOn), 81);
    EXPECT_EQ(text("edtRSSI"), QStringLiteral("0.95"));
    EXPECT_TRUE(messages_.texts().isEmpty());

    const QString wbOrder = kz::voltageOrderMessage(VoltageGroup::Wb);
    const QString speakerRange = QStringLiteral("Please insert a number between 0 to 2.55");
    const QString rssiRange = QStringLiteral("Please insert a number between 0 to 1");
    struct Case {
        bool pasted;
        const char* field;
        int offset;
        const char* typed;
        const char* shown; // after the refusal
        QString message;
    };
    // ON 0.5 is under OFF 0.60 and OFF 3 is above ON 0.95, so both get the order message; the
    // other rows break only a range: 2.55 for speaker fields, 1 for RSSI.
    const Case cases[] = {
        {false, "edtRSSI", PagerField::wbSpeakerOn, "0.5", "0.50", wbOrder},
        {false, "edtRSSI", PagerField::wbSpeakerOn, "2.6", "2.60", speakerRange},
        {false, "edtRSSI2", PagerField::wbSpeakerOff, "3", "3.00", wbOrder},
        {false, "edtNB_RSSI2", PagerField::nbSpeakerOff, "3", "3.00", speakerRange},
        {false, "edtSSI", PagerField::wbRssi, "1.01", "1.01", rssiRange},
        {true, "edtNB_SSI", PagerField::nbRssi, "abc", "abc", rssiRange},
    };
    const kz::TPagerImage before = image();
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.field) + " " + k.typed);
        messages_.clear();
        if (k.pasted)
            paste(k.field, QString::fromLatin1(k.typed));
        else
            type(k.field, QString::fromLatin1(k.typed));
        // One message per refusal, either the group's order message or its range message, never
        // both.
        EXPECT_EQ(messages_.texts(), QStringList{k.message});
        EXPECT_EQ(text(k.field), QString::fromLatin1(k.shown));
        EXPECT_TRUE(image() == before);
        EXPECT_EQ(core_.focus().take(), focusBack(k.field));
        core_.showStored(QString::fromLatin1(k.field));
        // After a refusal, showStored shows the voltage of the byte stored before the entry.
        EXPECT_EQ(text(k.field), kz::voltageText(before.byte(k.offset)));
    }

    messages_.clear();
    // RSSI equal to Speaker OFF is accepted, and stores OFF's code 51.
    type("edtSSI", "0.60"); // equal to Speaker OFF
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(byte(PagerField::wbRssi), 51);
}

// The voltage key filter allows at most two decimals and one point, never a leading point, and
// takes backspace; it drops refused keys without a message.
TEST_F(SystemEntries, VoltageKeysTakeTwoDecimals) {
    struct Case {
        const char* before;
        QChar key;
        const char* after;
    };
    // "2.50" takes no third decimal, "" takes no point, 'x' is dropped, and backspace removes the
    // last character.
    const Case cases[] = {
        {"2.50", u'5', "2.50"}, {"2.5", u'5', "2.55"}, {"", u'.', ""},
        {"2", u'.', "2."},      {"2.", u'x', "2."},    {"2.5", kz::kBackspaceKey, "2."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.before) + " + " + QString(k.key).toStdString());
        c("edtRSSI").text = QString::fromLatin1(k.before);
        core_.key(QStringLiteral("edtRSSI"), k.key);
        EXPECT_EQ(text("edtRSSI"), QString::fromLatin1(k.after));
    }
    EXPECT_TRUE(messages_.texts().isEmpty());

    // The fifth key is dropped by the filter, so "2.50" is committed and stored as the code for
    // 250.
    type("edtRSSI", "2.505");
    EXPECT_EQ(text("edtRSSI"), QStringLiteral("2.50"));
    EXPECT_EQ(byte(PagerField::wbSpeakerOn), kz::voltageCodeOf(250));
}

// When Wb RSSI shows a squelch level's Speaker ON value, a stored Speaker ON is reported to the
// context with that level; the selected-level byte is left alone.
TEST_F(SystemEntries, SpeakerOnFollowsWithTheSquelchLevelOfTheRssiShown) {
    set(PagerField::wbSpeakerOff, 80); // 0.94 V
    set(PagerField::wbRssi, 79);       // shows 0.93 V, Speaker ON of level 3
    const std::uint8_t selection = byte(PagerField::squelchLevelSelect);
    // Committed as "2", stored as the code for 200 and shown as "2.00".
    type("edtRSSI", "2");
    EXPECT_EQ(byte(PagerField::wbSpeakerOn), kz::voltageCodeOf(200));
    EXPECT_EQ(text("edtRSSI"), QStringLiteral("2.00"));
    // One showSquelchLevel call, with group Wb and level 2.
    ASSERT_EQ(context_.levels.size(), 1u);
    EXPECT_EQ(context_.levels[0].first, VoltageGroup::Wb);
    EXPECT_EQ(context_.levels[0].second, 2);
    // The level is shown through the context only; the image's selection byte keeps its value.
    EXPECT_EQ(byte(PagerField::squelchLevelSelect), selection);

    // an RSSI that is no level's Speaker ON leaves the list alone
    set(PagerField::wbRssi, 17);
    // RSSI 17 matches no level's Speaker ON, so no call is recorded.
    type("edtRSSI", "1");
    EXPECT_EQ(context_.levels.size(), 1u);
    // nor does a Speaker OFF
    set(PagerField::wbRssi, 79);
    type("edtRSSI2", "0.95");
    EXPECT_EQ(context_.levels.size(), 1u);
}

// An empty voltage entry refuses nothing and stores nothing: it shows the stored voltage again;
// speaker fields then queue a ToSink request, RSSI fields none.
TEST_F(SystemEntries, AnEmptyVoltageShowsTheStoredOneAndASpeakerFieldEndsTheEntry) {
    struct Case {
        const char* field;
        int offset;
        bool toSink;
    };
    const Case cases[] = {
        {"edtRSSI", PagerField::wbSpeakerOn, true},
        {"edtRSSI2", PagerField::wbSpeakerOff, true},
        {"edtSSI", PagerField::wbRssi, false},
        {"edtNB_RSSI", PagerField::nbSpeakerOn, true},
        {"edtNB_RSSI2", PagerField::nbSpeakerOff, true},
        {"edtNB_SSI", PagerField::nbRssi, false},
    };
    const kz::TPagerImage before = image();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.field);
        // An empty QString: type clears the field and sends no key.
        type(k.field, {});
        EXPECT_EQ(text(k.field), kz::voltageText(byte(k.offset)));
        // ToSink carries an empty field name.
        const std::vector<FocusRequest> sink{{FocusMove::ToSink, {}}};
        EXPECT_EQ(core_.focus().take(), k.toSink ? sink : std::vector<FocusRequest>{});
    }
    EXPECT_TRUE(image() == before);
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_TRUE(context_.levels.empty());
}

// showSpeakerPair puts a pair of voltages into one group's speaker fields without storing them,
// and later checks of that group read the shown texts.
TEST_F(SystemEntries, ASquelchLevelsPairIsShownNotStoredAndBoundsTheGroup) {
    const kz::TPagerImage before = image();
    // Only the Wb fields change; the NB fields keep the stored voltages.
    entries_.showSpeakerPair(VoltageGroup::Wb, QStringLiteral("0.96"), QStringLiteral("0.80"));
    EXPECT_EQ(text("edtRSSI"), QStringLiteral("0.96"));
    EXPECT_EQ(text("edtRSSI2"), QStringLiteral("0.80"));
    // speakerOnText returns what the field shows, here the text just put there.
    EXPECT_EQ(entries_.speakerOnText(VoltageGroup::Wb), QStringLiteral("0.96"));
    EXPECT_EQ(text("edtNB_RSSI"), kz::voltageText(byte(PagerField::nbSpeakerOn)));
    EXPECT_TRUE(image() == before);

    // the order rule reads what the group's fields show
    type("edtSSI", "0.85");
    EXPECT_EQ(messages_.texts(), QStringList{kz::voltageOrderMessage(VoltageGroup::Wb)});
    EXPECT_TRUE(image() == before);

    // the presets' Speaker ON of one group shows its stored code, the other group's stays
    image().setByte(PagerField::wbSpeakerOn, 10);
    entries_.showSpeakerOn(VoltageGroup::Wb);
    EXPECT_EQ(text("edtRSSI"), kz::voltageText(10));
    EXPECT_EQ(text("edtRSSI2"), QStringLiteral("0.80"));
}

// The AUX DB list's position lives in bits 3 and 4 of the flags byte: 0xE7 has both clear, so
// position 0; choosing 3 sets both, 0xFF; choosing 1 leaves bit 3 alone, 0xEF; the other six bits
// keep 0xE7's.
TEST_F(SystemEntries, AuxDbKeepsTheOtherBits) {
    set(PagerField::auxFlags, 0xE7);
    EXPECT_EQ(c("cboAUXDB").position, 0);
    core_.choose(QStringLiteral("cboAUXDB"), 3);
    EXPECT_EQ(byte(PagerField::auxFlags), 0xFF);
    core_.choose(QStringLiteral("cboAUXDB"), 1);
    EXPECT_EQ(byte(PagerField::auxFlags), 0xEF);
}

// The Setting and the System page's entries joined as the configuration core joins them: the
// period list and Priority ScanF1 show each other's values, and a change of the tone system
// stores Tone2 Duration from its copy.
class SettingAndSystem final : public kz::core::SettingEntriesContext,
                               public kz::core::SystemEntriesContext {
public:
    // core_ is declared before setting and system, so it is bound when they are built; both get
    // this object as their context.
    explicit SettingAndSystem(kz::core::ConfigurationCore& core)
        : core_(core), setting(core, *this), system(core, *this) {}

    void applyOneChannel(bool) override {}
    // Setting's count change makes the System page show Priority ScanF1 again.
    void priorityScanCountChanged() override { system.showPriorityScanF1(); }
    // Reads the tone system from the image, so changeToneSystem must write that byte before
    // anything asks for it.
    kz::ToneSystem selectedToneSystem() const override {
        return kz::toneSystemOfByte(core_.image().byte(PagerField::toneSystem));
    }
    // The reverse link: a stored Priority ScanF1 or Battery Save makes the Setting page show its
    // period again.
    void priorityScanValuesChanged() override { setting.showPriorityScanPeriod(); }
    void showSquelchLevel(VoltageGroup, int) override {}

    // What a click on a tone-system button does to the System page.
    void changeToneSystem(kz::ToneSystem tone) {
        // Written first: toneDurationExit's store reads selectedToneSystem, and only with the new
        // system there does the new system's copy take the value while the old one keeps its own.
        core_.image().setByte(PagerField::toneSystem, kz::byteOfToneSystem(tone));
        // Shows the new system's copy in the Tone2 Duration field.
        system.showTone2DurationOf(tone);
        // Leaving the field stores what it shows, so the copy becomes the image's Tone2 Duration
        // word.
        system.toneDurationExit(1);
    }

private:
    kz::core::ConfigurationCore& core_;

public:
    kz::core::SettingPageEntries setting;
    kz::core::SystemPageEntries system;
};

class PagesTogether : public ::testing::Test {
protected:
    // No focus take here, unlike SystemEntries: these tests never read the focus queue.
    void SetUp() override { core_.load(builtinWorkingImage()); }

    MessageRecorder messages_;
    kz::core::ConfigurationCore core_;
    SettingAndSystem pages_{core_};
    CoreUser user_{core_};
};

TEST_F(PagesTogether, ThePeriodListAndPriorityScanF1ShowEachOther) {
    // 2 seconds with Battery Save2 at 25 (250 ms): a count of 8
    core_.choose(QStringLiteral("cboCircle"), 2);
    EXPECT_EQ(user_.c("edtPriorityScanF1").text, QStringLiteral("8"));

    // and the other way: a stored count moves the period list
    user_.type("edtPriorityScanF1", QStringLiteral("4"));
    EXPECT_EQ(user_.c("cboCircle").position, 1);
    // as does a Battery Save2 that makes another period of it
    user_.type("edtBS_Period1", QStringLiteral("50"));
    EXPECT_EQ(user_.c("cboCircle").position, 2);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(PagesTogether, AToneSystemChangeStoresTone2DurationFromItsCopy) {
    core_.image().setByte(PagerField::tone2DurationStd, 7);
    core_.image().setByte(PagerField::tone2DurationPlectron, 2);
    // The Plectron copy's 2 becomes both the shown text and the whole word; the Standard copy
    // keeps 7.
    pages_.changeToneSystem(kz::ToneSystem::Plectron);
    EXPECT_EQ(user_.c("edtToneDur1").text, QStringLiteral("2"));
    EXPECT_EQ(core_.image().word16(PagerField::tone2Duration), 2);
    EXPECT_EQ(core_.image().byte(PagerField::tone2DurationStd), 7);

    // Switching back stores the Standard copy's 7 and leaves the Plectron copy at 2.
    pages_.changeToneSystem(kz::ToneSystem::Standard);
    EXPECT_EQ(user_.c("edtToneDur1").text, QStringLiteral("7"));
    EXPECT_EQ(core_.image().word16(PagerField::tone2Duration), 7);
    EXPECT_EQ(core_.image().byte(PagerField::tone2DurationPlectron), 2);
}

} // namespace
