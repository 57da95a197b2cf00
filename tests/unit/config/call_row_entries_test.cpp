// The call rows of the two channel pages in the configuration core.
#include "channel_pages_core_fixture.h"

#include "call_layout.h"
#include "list_items.h"

namespace {

using namespace PagerField;
using kz::Channel;

using CallRowsCore = ChannelPagesCore;

// The two alert-time texts FixedAlertTime expects: the range refusal, and the note given when a
// typed time is moved onto the half-second step.
const QString kAlertRange = QStringLiteral("Please insert a number between 0.5 to 120.0");
const QString kAlertInterval = QStringLiteral("The interval is 0.5 second.");

// Fills the channel and then the row into a control-name pattern, so ("chk%1Call%2", "F1", 3)
// gives "chkF1Call3".
QString rowName(const char* pattern, const char* ch, int row) {
    return QString::fromLatin1(pattern).arg(QString::fromLatin1(ch)).arg(row);
}

// Each channel page has eight call rows and four group-call rows. In the built-in image only the
// first call row of each channel is checked, so only that row's fields are enabled.
TEST_F(CallRowsCore, BuiltInImageShowsCall1OfEachChannelEnabledOnly) {
    for (const char* ch : {"F1", "F2"}) {
        for (int row = 0; row < 8; ++row) {
            SCOPED_TRACE(rowName("%1 call %2", ch, row).toStdString());
            // Row 0 is the only enabled row, so every enable check below expects true there and
            // false in rows 1 to 7.
            const bool on = row == 0;
            auto c = [&](const char* pattern) -> kz::core::Control& {
                return control(rowName(pattern, ch, row));
            };
            EXPECT_EQ(c("chk%1Call%2").checked, on);
            EXPECT_EQ(c("pan%1Call%2").enabled, on);
            EXPECT_EQ(c("edt%1T1%2").enabled, on);
            EXPECT_EQ(c("edt%1T2%2").enabled, on);
            EXPECT_EQ(c("cbo%1TType%2").enabled, on);
            EXPECT_EQ(c("pan%1Duty%2").enabled, on);
            EXPECT_FALSE(c("chk%1SA%2").enabled) << "every duty is off in the built-in image";
            // SW-D is checked in every row, enabled or not, so a box's checked state is kept apart
            // from its enabled state.
            EXPECT_TRUE(c("chk%1SD%2").checked);
            EXPECT_EQ(c("chk%1Priority%2").enabled, on);
            EXPECT_EQ(c("edt%1Patten%2").text, "ABCDABCD");
            EXPECT_FALSE(c("edt%1Patten%2").enabled) << "Standard tone type has no pattern";
            EXPECT_FALSE(c("cbo%1ATime%2").enabled) << "fixed alert time is off";
            EXPECT_EQ(c("cbo%1ATime%2").currentItem(), "STD");
            EXPECT_FALSE(c("edt%1ATime%2").visible);
            EXPECT_FALSE(c("lbl%1ATsec%2").visible);
        }
        // None of the four group-call rows is checked, so their tone, duty and pattern fields are
        // all disabled.
        for (int row = 0; row < 4; ++row) {
            EXPECT_FALSE(control(rowName("chk%1GCall%2", ch, row)).checked);
            EXPECT_FALSE(control(rowName("edt%1GT%2", ch, row)).enabled);
            EXPECT_FALSE(control(rowName("pan%1GDuty%2", ch, row)).enabled);
            EXPECT_FALSE(control(rowName("edt%1GPatten%2", ch, row)).enabled);
        }
        // Every duty box of both channels is unchecked, which is why the SW-A boxes above are
        // disabled.
        for (char sw : {'A', 'B', 'C', 'D'})
            EXPECT_FALSE(control(QString("chk%1Duty%2").arg(ch).arg(sw)).checked);
        EXPECT_TRUE(control(QString("group%1").arg(ch)).enabled);
    }
    // The item lists are the same in every row, so one F2 group row and one F1 label stand for all
    // of them.
    EXPECT_EQ(control("cboF2GTType3").items, kz::items::toneTypes());
    EXPECT_EQ(control("cboF2GATime3").items, QStringList({"STD", "FIXED"}));
    EXPECT_EQ(control("lblF1ATsec0").text, "s.");
}

TEST_F(CallRowsCore, UncheckingAndCheckingACall) {
    kz::TPagerImage dutiesOn = builtinWorkingImage();
    // Clearing every duty-disable flag lets the switch boxes follow their row's enable state, so
    // SW-C can be seen enabled once the row is.
    dutiesOn.setByte(dutyDisableFlags, 0x00);
    load(dutiesOn);
    // Row 2 starts unchecked. Checking it sets bit 2 of the enable byte, so 0x01 becomes 0x05.
    click("chkF1Call2");
    EXPECT_EQ(image().byte(f1CallEnable), 0x05);
    EXPECT_TRUE(control("edtF1T12").enabled);
    EXPECT_TRUE(control("chkF1SC2").enabled);
    EXPECT_TRUE(messages_.texts().isEmpty()) << "its tones pass their exit checks";

    // The image is kept so the uncheck can be shown to change the enable byte only.
    const kz::TPagerImage before = image();
    click("chkF1Call2");
    // Unchecking clears bit 2 again, leaving 0x01, and disables every field of the row.
    EXPECT_EQ(image().byte(f1CallEnable), 0x01);
    for (const char* name :
         {"edtF1T12", "edtF1T22", "edtF1Patten2", "edtF1ATime2", "chkF1SA2", "chkF1SD2",
          "chkF1Priority2", "cboF1TType2", "cboF1ATime2", "panF1Call2", "panF1Duty2"})
        EXPECT_FALSE(control(name).enabled) << name;
    kz::TPagerImage expected = before;
    expected.setByte(f1CallEnable, 0x01);
    EXPECT_EQ(image(), expected) << "tones, pattern, type, priority and alert time untouched";
    EXPECT_TRUE(messages_.texts().isEmpty()) << "an unchecked call checks no tone";
}

TEST_F(CallRowsCore, CheckingACallChecksItsTones) {
    // An out-of-range Tone 1 is written straight into row 2 and the row's tone fields are
    // refreshed, so the check made on enabling sees it.
    image().setWord16(kz::toneOffset(Channel::F1, kz::ToneKind::Tone1, 2), 30000);
    entries_.tones().refreshCallTones(Channel::F1);
    click("chkF1Call2");
    // Enabling the row checks both tones. Tone 1 is refused with the range message and the focus
    // goes back into its field, yet the box stays checked and Tone 2, which passes, is still
    // stored with its code.
    EXPECT_EQ(messages_.texts(), QStringList{"Please insert a number between 288.5 to 2468.2"});
    EXPECT_EQ(focus(), (std::vector<Focus>{{Move::BackAndEnter, "edtF1T12"}}));
    EXPECT_TRUE(control("chkF1Call2").checked) << "the row stays enabled";
    EXPECT_EQ(image().word16(kz::toneOffset(Channel::F1, kz::ToneKind::Tone2, 2)), 8790);
    EXPECT_EQ(image().word16(kz::toneCodeOffset(Channel::F1, kz::ToneKind::Tone2, 2)), 0x8E86)
        << "Tone 2 was committed";
}

TEST_F(CallRowsCore, OnlyF2GroupCallsCheckTheirToneWhenUnchecked) {
    // Both channels get the same out-of-range tone in group row 1, so only the channel decides
    // which clicks check it.
    kz::TPagerImage outOfRange = builtinWorkingImage();
    outOfRange.setWord16(f1GroupTones + 2, 30000);
    outOfRange.setWord16(f2GroupTones + 2, 30000);
    load(outOfRange);
    // F1's group call 1 is checked and then unchecked; only the check reports the tone, giving one
    // message.
    click("chkF1GCall1");
    click("chkF1GCall1");
    EXPECT_EQ(messages_.texts().size(), 1) << "F1: only when checked";
    // F2 checks the tone on both clicks, adding two messages for three in all, and the uncheck
    // still clears the enable byte.
    click("chkF2GCall1");
    click("chkF2GCall1");
    EXPECT_EQ(messages_.texts().size(), 3) << "F2: checked and unchecked";
    EXPECT_EQ(image().byte(f2GroupEnable), 0x00);
}

TEST_F(CallRowsCore, ToneTypeEnablesThePattern) {
    // Choosing position 1 and then 2 makes the type "User define". It is stored in the low two
    // bits of the attributes byte and enables the pattern field.
    core_.choose("cboF1TType0", 1);
    core_.choose("cboF1TType0", 2);
    EXPECT_EQ(control("cboF1TType0").currentItem(), "User define");
    EXPECT_EQ(image().byte(f1CallAttributes) & 0x03, 2);
    EXPECT_TRUE(control("edtF1Patten0").enabled);
    // Back at position 1, the attributes byte is just 0x01 and the pattern field is disabled, but
    // the pattern bytes stay.
    core_.choose("cboF1TType0", 1);
    EXPECT_EQ(image().byte(f1CallAttributes), 0x01);
    EXPECT_FALSE(control("edtF1Patten0").enabled);
    EXPECT_EQ(image().byte(f1CallPatterns), 0x12) << "pattern bytes kept";

    image().setByte(f1CallAttributes + 2, 0xFE); // type 2 with bits 2..7 set
    image().setByte(f1CallAttributes + 4, 0x03); // no such type
    // Showing the types again maps each attributes byte by its low two bits. 0xFE gives position
    // 2, while 0x03, which is no type, leaves the list with no item (-1).
    entries_.rows(Channel::F1).showToneTypes(kz::CallFamily::Calls);
    EXPECT_EQ(control("cboF1TType1").position, 2);
    EXPECT_EQ(control("cboF1TType2").position, -1);
    // Row 1 is enabled before its list is chosen. Choosing 1 replaces only the low two bits, so
    // 0xFE becomes 0xFD.
    click("chkF1Call1");
    core_.choose("cboF1TType1", 1);
    EXPECT_EQ(image().byte(f1CallAttributes + 2), 0xFD) << "bits 2..7 kept";
}

TEST_F(CallRowsCore, AlertPatterns) {
    kz::TPagerImage userDefined = builtinWorkingImage();
    // Type 2 in the first row of both channels keeps the pattern fields enabled after loading.
    userDefined.setByte(f1CallAttributes, 2);
    userDefined.setByte(f2CallAttributes, 2);
    load(userDefined);
    // Two characters share a byte, the first in the high nibble, with A to D as 1 to 4 and '-' as
    // 0. A short pattern is padded with '-', so "AB" stores 0x12 followed by three zero bytes.
    type("edtF1Patten0", "AB");
    EXPECT_EQ(text("edtF1Patten0"), "AB------");
    EXPECT_EQ(image().byte(f1CallPatterns), 0x12);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(image().byte(f1CallPatterns + i), 0x00);

    // Lower-case letters are shown upper-case, and each "D-" pair packs to 0x40 in all four bytes.
    type("edtF1Patten0", "d-d-d-d-");
    EXPECT_EQ(text("edtF1Patten0"), "D-D-D-D-");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(image().byte(f1CallPatterns + i), 0x40);

    // nothing typed: the family shows its stored patterns again
    control("edtF1Patten1").text = "junk"; // a stale text in another row of the family
    // Committing an empty text shows the stored pattern again in every row of the family, so row
    // 1's stale text becomes "ABCDABCD".
    core_.commitText("edtF1Patten0", QString());
    EXPECT_EQ(text("edtF1Patten0"), "D-D-D-D-");
    EXPECT_EQ(text("edtF1Patten1"), "ABCDABCD");

    // a key that is no pattern character is refused with the stop box
    control("edtF1Patten0").text.clear();
    // The 'x' is refused with an error box, while 'A' and 'B' still go in.
    for (QChar key : QStringLiteral("AxB"))
        core_.key("edtF1Patten0", key);
    EXPECT_EQ(text("edtF1Patten0"), "AB");
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages()[0].title, "Warning!");
    EXPECT_EQ(messages_.messages()[0].text, "Please input A~D or - !");
    EXPECT_EQ(messages_.messages()[0].icon, kz::MessageIcon::Error);
    // at eight characters F1 keeps the focus, F2 ends the entry
    for (QChar key : QStringLiteral("CDABCDAA"))
        core_.key("edtF1Patten0", key);
    EXPECT_EQ(text("edtF1Patten0"), "ABCDABCD");
    EXPECT_TRUE(focus().empty());
    EXPECT_EQ(messages_.messages().size(), 1u) << "a full pattern swallows silently";

    control("edtF2Patten0").text.clear();
    // On F2 the ninth key ends the entry by moving the focus to the sink. The pattern is stored
    // only once the text is committed, with "CD" in the fourth byte as 0x34.
    for (QChar key : QStringLiteral("abcdabcdA"))
        core_.key("edtF2Patten0", key);
    EXPECT_EQ(focus(), (std::vector<Focus>{{Move::ToSink, {}}}));
    EXPECT_EQ(text("edtF2Patten0"), "ABCDABCD");
    core_.commitText("edtF2Patten0", text("edtF2Patten0"));
    EXPECT_EQ(image().byte(f2CallPatterns + 3), 0x34);
}

TEST_F(CallRowsCore, FixedAlertTime) {
    click("chkF2GCall0");
    // Turning fixed alert time on writes 254 to the mark byte and enables the alert-time list of
    // the enabled rows. F2's group call 0 is checked first so that a group row is among them.
    entries_.applyFixedAlertTime(true);
    EXPECT_EQ(image().byte(fixedAlertTimeMark), 254);
    // every enabled row of both channels and both families takes its alert time list
    for (const char* name : {"cboF1ATime0", "edtF1ATime0", "cboF2ATime0", "cboF2GATime0"})
        EXPECT_TRUE(control(name).enabled) << name;
    for (const char* name : {"cboF1ATime1", "cboF1GATime0", "cboF2GATime1"})
        EXPECT_FALSE(control(name).enabled) << name << ": disabled row";

    // Choosing FIXED shows the time field and its seconds label with 1.0, and stores 2, the time
    // in half-second units.
    core_.choose("cboF1ATime0", 1);
    EXPECT_EQ(control("cboF1ATime0").currentItem(), "FIXED");
    EXPECT_TRUE(control("edtF1ATime0").visible);
    EXPECT_TRUE(control("lblF1ATsec0").visible);
    EXPECT_EQ(text("edtF1ATime0"), "1.0");
    EXPECT_EQ(image().byte(f1CallAttributes + 1), 2);

    struct Case {
        const char* typed;
        QStringList told;
        std::vector<Focus> focus;
        const char* shown;
        int stored;
    };
    // 7.5 stores 15, 0.5 stores 1 and 120 stores 240. 7.3 is moved onto 7.5 with the interval
    // note. A refused 0.4 or 121 keeps its text, sends the focus back and leaves the byte at the
    // earlier 15.
    const std::vector<Case> cases = {
        {"7.5", {}, {}, "7.5", 15},
        {"7.3", {kAlertInterval}, {}, "7.5", 15},
        {"0.4", {kAlertRange}, {{Move::Back, "edtF1ATime0"}}, "0.4", 15},
        {"121", {kAlertRange}, {{Move::Back, "edtF1ATime0"}}, "121", 15},
        {"120", {}, {}, "120.0", 240},
        {"0.5", {}, {}, "0.5", 1},
    };
    for (const Case& c : cases) {
        // Messages are cleared for each case, so each case sees only its own.
        messages_.clear();
        type("edtF1ATime0", c.typed);
        EXPECT_EQ(messages_.texts(), c.told) << c.typed;
        EXPECT_EQ(focus(), c.focus) << c.typed;
        EXPECT_EQ(text("edtF1ATime0"), c.shown) << c.typed;
        EXPECT_EQ(image().byte(f1CallAttributes + 1), c.stored) << c.typed;
    }
    // The key filter takes a number with one decimal.
    control("edtF1ATime0").text.clear();
    // The letter is dropped and so is the second decimal digit, leaving "12.5".
    for (QChar key : QStringLiteral("1a2.55"))
        core_.key("edtF1ATime0", key);
    EXPECT_EQ(text("edtF1ATime0"), "12.5");

    // STD hides the field and stores 0
    core_.choose("cboF1ATime0", 0);
    EXPECT_FALSE(control("edtF1ATime0").visible);
    EXPECT_FALSE(control("lblF1ATsec0").visible);
    EXPECT_EQ(text("edtF1ATime0"), "0");
    EXPECT_EQ(image().byte(f1CallAttributes + 1), 0);

    // turning fixed alert time off makes every alert time STD
    image().setByte(f2GroupAttributes + 7, 9);
    // Non-zero times go into the last F1 call row and an F2 group row, so the switch-off can be
    // seen to clear rows past the first.
    image().setByte(f1CallAttributes + 15, 9);
    // Turning it off writes 255 to the mark byte, zeroes those times and disables the lists.
    entries_.applyFixedAlertTime(false);
    EXPECT_EQ(image().byte(fixedAlertTimeMark), 255);
    EXPECT_EQ(image().byte(f2GroupAttributes + 7), 0);
    EXPECT_EQ(image().byte(f1CallAttributes + 15), 0);
    EXPECT_FALSE(control("cboF1ATime0").enabled);
}

TEST_F(CallRowsCore, AlertTimeShowStep) {
    kz::TPagerImage fixed = builtinWorkingImage();
    fixed.setByte(fixedAlertTimeMark, 254);
    // With the mark at 254 and 15 stored, loading shows F2's first row as FIXED with 7.5, while
    // row 1's field stays hidden.
    fixed.setByte(f2CallAttributes + 1, 15);
    load(fixed);
    EXPECT_EQ(control("cboF2ATime0").currentItem(), "FIXED");
    EXPECT_EQ(text("edtF2ATime0"), "7.5");
    EXPECT_TRUE(control("edtF2ATime0").visible);
    EXPECT_TRUE(control("edtF2ATime0").enabled);
    EXPECT_FALSE(control("edtF2ATime1").visible);
    // A refused time that cannot take the focus back shows the stored times again.
    control("edtF2ATime0").text = "0.4";
    // showStored puts the stored 7.5 back over the refused 0.4.
    core_.showStored("edtF2ATime0");
    EXPECT_EQ(text("edtF2ATime0"), "7.5");
}

TEST_F(CallRowsCore, PriorityAndSwitchBoxes) {
    kz::TPagerImage dutiesOn = builtinWorkingImage();
    dutiesOn.setByte(dutyDisableFlags, 0x00);
    load(dutiesOn);
    // Priority is bit 7 of the attributes byte: 0x80 when checked and 0x00 when unchecked.
    click("chkF1Priority0");
    EXPECT_EQ(image().byte(f1CallAttributes), 0x80);
    click("chkF1Priority0");
    EXPECT_EQ(image().byte(f1CallAttributes), 0x00);

    // A checked switch box is a set bit. Unchecking SW-B of row 0 clears bit 0, so 0xFF becomes
    // 0xFE.
    click("chkF1SB0");
    EXPECT_EQ(image().byte(f1CallSwitchB), 0xFE);
    // group call 2, SW-D: bit 5 of the CD byte, on both channels
    click("chkF1GCall1");
    click("chkF1GSD1");
    EXPECT_EQ(image().byte(f1GroupSwitchCD), 0xDF);
    EXPECT_EQ(image().byte(f1GroupSwitchAB), 0xFF);
    click("chkF2GCall1");
    click("chkF2GSD1");
    EXPECT_EQ(image().byte(f2GroupSwitchCD), 0xDF);

    // With bits 0 to 3 set, row 3 shows checked and row 4 unchecked.
    image().setByte(f2CallSwitchC, 0x0F);
    entries_.rows(Channel::F2).showSwitches();
    EXPECT_TRUE(control("chkF2SC3").checked);
    EXPECT_FALSE(control("chkF2SC4").checked);
}

TEST_F(CallRowsCore, DutyBoxSwitchesAWholeColumn) {
    kz::TPagerImage dutiesOn = builtinWorkingImage();
    dutiesOn.setByte(dutyDisableFlags, 0x00);
    load(dutiesOn);
    EXPECT_TRUE(control("chkF2SB0").enabled);
    // F2's duty B is bit 5 of the shared flag byte. Unchecking its box writes 0x20 and disables
    // SW-B in all twelve F2 rows, while the switch bits stay.
    click("chkF2DutyB");
    EXPECT_EQ(image().byte(dutyDisableFlags), 0x20);
    for (int row = 0; row < 8; ++row)
        EXPECT_FALSE(control(QString("chkF2SB%1").arg(row)).enabled) << row;
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(control(QString("chkF2GSB%1").arg(row)).enabled) << row;
    EXPECT_TRUE(control("chkF2SA0").enabled);
    EXPECT_TRUE(control("chkF1SB0").enabled) << "F1 has its own duty boxes";
    EXPECT_EQ(image().byte(f2CallSwitchB), 0xFF) << "switch bits kept";
    EXPECT_TRUE(control("chkF2SB0").checked);

    // a row enabled meanwhile keeps its switch box off while the duty is off
    click("chkF2Call1");
    EXPECT_FALSE(control("chkF2SB1").enabled);
    EXPECT_TRUE(control("chkF2SA1").enabled);

    // Clearing the flag enables SW-B again, but only in enabled rows.
    click("chkF2DutyB");
    EXPECT_EQ(image().byte(dutyDisableFlags), 0x00);
    EXPECT_TRUE(control("chkF2SB1").enabled);
    EXPECT_FALSE(control("chkF2SB2").enabled) << "row disabled";
    EXPECT_FALSE(control("chkF2GSB0").enabled) << "row disabled";
}

TEST_F(CallRowsCore, DutyShowStepFollowsTheFlags) {
    kz::TPagerImage flags = builtinWorkingImage();
    // F1's duties use bits 0 to 3 and F2's bits 4 to 7, with A first. 0b0100'1010 sets bits 1, 3
    // and 6.
    flags.setByte(dutyDisableFlags, 0b0100'1010); // F1 B, D off; F2 C off
    load(flags);
    // expected[channel][switch] is true where the duty is on, meaning its box is checked and row
    // 0's switch box is enabled.
    const bool expected[2][4] = {{true, false, true, false}, {true, true, false, true}};
    for (int ch = 0; ch < 2; ++ch)
        for (int sw = 0; sw < 4; ++sw) {
            const QString channel = QString("F%1").arg(ch + 1);
            const QString letter = QString(QChar('A' + sw));
            const bool on = expected[ch][sw];
            EXPECT_EQ(control("chk" + channel + "Duty" + letter).checked, on)
                << (channel + letter).toStdString();
            EXPECT_EQ(control("chk" + channel + "S" + letter + "0").enabled, on)
                << (channel + letter).toStdString();
        }
    EXPECT_EQ(image().byte(dutyDisableFlags), 0b0100'1010) << "written back unchanged";
}

TEST_F(CallRowsCore, OneChannelTurnsTheSecondChannelOffAndBackOn) {
    // Turning F2 off disables its group and GroupBox15 but leaves F1 alone.
    entries_.setChannelEnabled(Channel::F2, false);
    EXPECT_FALSE(control("groupF2").enabled);
    EXPECT_FALSE(control("GroupBox15").enabled);
    EXPECT_TRUE(control("groupF1").enabled);
    // Meanwhile CALL #4 of F2 was enabled in the image; turning the channel on shows it.
    image().setBits(f2CallEnable, 3, 1, 1);
    EXPECT_FALSE(control("chkF2Call3").checked);
    entries_.setChannelEnabled(Channel::F2, true);
    EXPECT_TRUE(control("groupF2").enabled);
    EXPECT_TRUE(control("GroupBox15").enabled);
    EXPECT_TRUE(control("chkF2Call3").checked);
    EXPECT_TRUE(control("edtF2T13").enabled);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

} // namespace
