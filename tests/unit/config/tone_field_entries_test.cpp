// The tone fields of the two channel pages, the tone system and the tone-table picks in the
// configuration core.
#include "channel_pages_core_fixture.h"

#include "call_layout.h"
#include "tone_code.h"
#include "tone_spacing.h"

#include <optional>

namespace {

using namespace PagerField;
using kz::Channel;
using kz::ToneKind;

// The Standard range refusal; the tests cross it with 288.4, one tenth under 288.5, and with 9000,
// far over 2468.2.
const QString kStandardRange = QStringLiteral("Please insert a number between 288.5 to 2468.2");

class ToneFieldsCore : public ChannelPagesCore {
protected:
    // Positions follow the list Standard, User, Plectron, which a load shows for the stored bytes
    // 255, 254 and 253.
    void chooseSystem(int position) { core_.choose("radToneSystem", position); }
    // Tones are 16-bit words in tenths of a hertz at the offset of their channel, kind and row:
    // 1285.8 Hz is stored as 12858.
    std::uint16_t toneAt(Channel channel, ToneKind kind, int row) {
        return image().word16(kz::toneOffset(channel, kind, row));
    }
    // The code word stored beside each tone, checked against literal values or kz::toneCode of the
    // stored tone.
    std::uint16_t codeAt(Channel channel, ToneKind kind, int row) {
        return image().word16(kz::toneCodeOffset(channel, kind, row));
    }
    // One slot per tone kind, indexed by the kind's value, holding the marked row or -1 for none.
    int marked(ToneKind kind) const { return context_.marks.at(static_cast<std::size_t>(kind)); }
};

// The built-in image holds 1285.8 Hz as Tone 1 and 879.0 Hz as Tone 2 in all eight call rows, and
// 1285.8 Hz in all four group rows, on both channels.
TEST_F(ToneFieldsCore, LoadShowsEveryStoredTone) {
    for (const char* ch : {"F1", "F2"}) {
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(text(QString("edt%1T1%2").arg(ch).arg(row)), "1285.8");
            EXPECT_EQ(text(QString("edt%1T2%2").arg(ch).arg(row)), "879.0");
        }
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(text(QString("edt%1GT%2").arg(ch).arg(row)), "1285.8");
    }
    const kz::ToneCache& cache = entries_.tones().toneCache(Channel::F2);
    EXPECT_EQ(cache[0], 12858);
    EXPECT_EQ(cache[15], 8790);
    EXPECT_EQ(cache[19], 12858);
    EXPECT_EQ(control("radToneSystem").items, QStringList({"Standard", "User", "Plectron"}));
    EXPECT_EQ(control("radToneSystem").position, 0);
    EXPECT_EQ(entries_.selectedToneSystem(), kz::ToneSystem::Standard);
}

TEST_F(ToneFieldsCore, LoadShowsTheStoredToneSystemWithoutItsClick) {
    // Each stored byte with the position it shows; 0, none of the three system bytes, shows
    // Standard.
    const std::pair<std::uint8_t, int> systems[] = {{255, 0}, {254, 1}, {253, 2}, {0, 0}};
    for (const auto& [byte, position] : systems) {
        kz::TPagerImage stored = builtinWorkingImage();
        stored.setByte(toneSystem, byte);
        load(stored);
        EXPECT_EQ(control("radToneSystem").position, position) << int(byte);
        // Showing the system on load runs no click, so an unknown byte such as 0 stays 0 rather
        // than becoming 255.
        EXPECT_EQ(image().byte(toneSystem), byte) << "shown, not stored";
    }
}

TEST_F(ToneFieldsCore, TypedToneIsMovedToTheNearestStandardToneAndStoredWithItsCode) {
    image().setWord16(f1CallTones, 10000); // start from another tone so the store is visible
    // The field rereads the image and shows 1000.0, so the typed value really replaces a different
    // tone.
    entries_.tones().refreshCallTones(Channel::F1);
    // 1285.7 is no Standard table tone; the nearest, 1285.8, is stored as 12858 with code 0x9510,
    // and the move raises no message.
    type("edtF1T10", "1285.7");
    EXPECT_EQ(text("edtF1T10"), "1285.8");
    EXPECT_EQ(toneAt(Channel::F1, ToneKind::Tone1, 0), 12858);
    EXPECT_EQ(codeAt(Channel::F1, ToneKind::Tone1, 0), 0x9510);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(ToneFieldsCore, CommitOfTone2RewritesTheCodeTheBuiltInImageGotWrong) {
    // Both channels hold 879.0 Hz as Tone 2 of row 0, yet the F2 commit writes 0x8E86 from the
    // tone while F1 keeps the 0x4E86 it was loaded with.
    EXPECT_EQ(codeAt(Channel::F1, ToneKind::Tone2, 0), 0x4E86);
    type("edtF2T20", "879");
    EXPECT_EQ(toneAt(Channel::F2, ToneKind::Tone2, 0), 8790);
    EXPECT_EQ(codeAt(Channel::F2, ToneKind::Tone2, 0), 0x8E86);
    EXPECT_EQ(codeAt(Channel::F1, ToneKind::Tone2, 0), 0x4E86) << "other fields untouched";
}

TEST_F(ToneFieldsCore, LeavingWithoutTypingChangesNothing) {
    const kz::TPagerImage before = image();
    // An empty commit means the field was left without typing: it shows its stored 879.0 again and
    // neither image nor messages change.
    core_.commitText("edtF1T20", QString());
    EXPECT_EQ(text("edtF1T20"), "879.0");
    EXPECT_EQ(image(), before);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(ToneFieldsCore, SameCallIsComparedBeforeAdjustment) {
    // 1000 is moved to the nearest Standard tone, 1006.9, stored as 10069.
    type("edtF1T10", "1000");
    EXPECT_EQ(toneAt(Channel::F1, ToneKind::Tone1, 0), 10069);
    type("edtF1T20", "1285.8");
    EXPECT_EQ(toneAt(Channel::F1, ToneKind::Tone2, 0), 12858);
    // 1285.7 differs from the partner's 1285.8 as typed, so it passes and is then moved onto it
    type("edtF1T10", "1285.7");
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(toneAt(Channel::F1, ToneKind::Tone1, 0), 12858);

    // the partner's exact tone is refused and the stored tone shows again
    type("edtF1T20", "1006.9");
    type("edtF1T10", "1006.9");
    // The same-call refusal is a single message titled KZ904 and, unlike a range refusal, sends no
    // focus back.
    EXPECT_EQ(messages_.texts(), QStringList{kz::sameCallMessage(15)});
    EXPECT_EQ(messages_.messages()[0].title, "KZ904");
    EXPECT_EQ(text("edtF1T10"), "1285.8");
    EXPECT_EQ(toneAt(Channel::F1, ToneKind::Tone1, 0), 12858);
    EXPECT_EQ(marked(ToneKind::Tone1), -1) << "marker of the field cleared";
    EXPECT_TRUE(focus().empty()) << "the field keeps no refused text";
}

TEST_F(ToneFieldsCore, PartnersExactToneIsRefusedInEverySystem) {
    // From the Standard start each choice differs from the one before, so every pass runs a real
    // switch and the loop ends on Standard.
    for (int system : {1, 2, 0}) { // User, Plectron, Standard
        chooseSystem(system);
        messages_.clear();
        const kz::TPagerImage before = image();
        // The partner's text is read after the switch, so the value refused is whatever that
        // system made of it, such as 871.0 under Plectron.
        type("edtF1T10", text("edtF1T20"));
        EXPECT_EQ(messages_.texts(), QStringList{kz::sameCallMessage(15)}) << system;
        EXPECT_EQ(image(), before) << system;
        messages_.clear();
        type("edtF2T20", text("edtF2T10"));
        EXPECT_EQ(messages_.texts(), QStringList{kz::sameCallMessage(15)}) << "F2 " << system;
    }
}

TEST_F(ToneFieldsCore, KeyFilterTakesOneDecimalNumber) {
    // Keys pressed and the text left: a leading point, a second point, a second decimal, letters,
    // signs and spaces are swallowed.
    const std::pair<const char*, const char*> cases[] = {
        {".5", "5"}, {"12.3.4", "12.3"}, {"12.34", "12.3"}, {"1a2-b", "12"}, {"9 9", "99"},
    };
    for (const auto& [keys, shown] : cases) {
        // Keys add to what the field holds, so each case starts from an empty field.
        control("edtF1T20").text.clear();
        for (QChar key : QString::fromLatin1(keys))
            core_.key("edtF1T20", key);
        EXPECT_EQ(text("edtF1T20"), shown) << keys;
    }
    EXPECT_TRUE(messages_.texts().isEmpty()) << "a swallowed key shows no message";
}

TEST_F(ToneFieldsCore, OutOfRangeKeepsTheImageAndEntersTheFieldAgain) {
    const kz::TPagerImage before = image();
    // The image stays and the focus is sent back into the field to be entered again.
    type("edtF1T10", "288.4");
    EXPECT_EQ(messages_.texts(), QStringList{kStandardRange});
    EXPECT_EQ(image(), before);
    EXPECT_EQ(focus(), (std::vector<Focus>{{Move::BackAndEnter, "edtF1T10"}}));
    // Leaving the refused field with no new text shows its stored 1285.8 again.
    core_.commitText("edtF1T10", QString());
    EXPECT_EQ(text("edtF1T10"), "1285.8");

    // a tone beyond 6553.5 Hz does not wrap round into the range
    type("edtF1T10", "9000");
    // Messages pile up over the test, so each refusal raises the count by one.
    EXPECT_EQ(messages_.texts().size(), 2);
    EXPECT_EQ(image(), before);
    // pasted text that is no number is refused as out of range
    core_.commitText("edtF1T10", "12a");
    EXPECT_EQ(messages_.texts().size(), 3);
    EXPECT_EQ(image(), before);
    // a refused field that cannot take the focus back shows its stored tone again
    core_.showStored("edtF1T10");
    EXPECT_EQ(text("edtF1T10"), "1285.8");
}

// Choosing the system shown already changes nothing: no duration, no tone code, no byte. A click
// that reaches the system stored already does not re-derive them either.
TEST_F(ToneFieldsCore, ChoosingTheSelectedSystemAgainStoresNothing) {
    for (int system : {0, 1, 2}) {
        chooseSystem(system);
        forget();
        const kz::TPagerImage before = image();
        // Both a second choice of the same position and a direct click on the tone-system control
        // must leave image, messages and context calls untouched.
        chooseSystem(system);
        entries_.toneSystem().click();
        EXPECT_EQ(image(), before) << system;
        EXPECT_TRUE(messages_.texts().isEmpty()) << system;
        EXPECT_TRUE(context_.calls.isEmpty()) << system;
    }
}

TEST_F(ToneFieldsCore, UserToneRefusedOnSwitchingToStandard) {
    // Choosing User writes 254 and passes 1 to both duration calls; going back to Standard passes
    // 0 and writes 255.
    chooseSystem(1);
    EXPECT_EQ(image().byte(toneSystem), 254);
    EXPECT_TRUE(messages_.texts().isEmpty()) << "every built-in tone passes under User";
    EXPECT_EQ(context_.calls, QStringList({"tone2Duration 1", "groupCallDuration 1"}));
    // 3500.0 Hz is over the Standard ceiling of 2468.2 but taken under User, stored as 35000 with
    // code 0xBA02.
    type("edtF1T10", "3500.0");
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(toneAt(Channel::F1, ToneKind::Tone1, 0), 35000);
    EXPECT_EQ(codeAt(Channel::F1, ToneKind::Tone1, 0), 0xBA02);

    context_.calls.clear();
    // The switch to Standard rechecks stored tones, so 3500.0 fails the range and its field is
    // asked to be entered again.
    chooseSystem(0);
    EXPECT_EQ(image().byte(toneSystem), 255);
    EXPECT_EQ(context_.calls, QStringList({"tone2Duration 0", "groupCallDuration 0"}));
    EXPECT_EQ(messages_.texts(), QStringList{kStandardRange});
    EXPECT_EQ(toneAt(Channel::F1, ToneKind::Tone1, 0), 35000) << "a refused tone is left as stored";
    EXPECT_EQ(focus(), (std::vector<Focus>{{Move::BackAndEnter, "edtF1T10"}}));
}

TEST_F(ToneFieldsCore, SwitchingUserToPlectronMovesEveryToneToItsTable) {
    chooseSystem(1);
    click("chkF2GCall2");
    // Under User the typed 1000.0 is stored unmoved as 10000.
    type("edtF2GT2", "1000.0");
    EXPECT_EQ(toneAt(Channel::F2, ToneKind::Group, 2), 10000);
    // Plectron moves each stored tone to the nearest tone of its table and rewrites its code:
    // 1000.0 becomes 992.0, and the built-in 1285.8 and 879.0 become 1287.0 and 871.0.
    chooseSystem(2);
    EXPECT_EQ(image().byte(toneSystem), 253);
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(text("edtF2GT2"), "992.0");
    EXPECT_EQ(toneAt(Channel::F2, ToneKind::Group, 2), 9920);
    EXPECT_EQ(codeAt(Channel::F2, ToneKind::Group, 2), kz::toneCode(9920));
    EXPECT_EQ(toneAt(Channel::F1, ToneKind::Tone1, 0), 12870) << "1285.8 -> 1287.0";
    EXPECT_EQ(toneAt(Channel::F2, ToneKind::Tone2, 7), 8710) << "879.0 -> 871.0";
    EXPECT_EQ(codeAt(Channel::F2, ToneKind::Tone2, 7), kz::toneCode(8710));
}

TEST_F(ToneFieldsCore, SystemChangeChecksEveryFieldOfBothChannels) {
    // An image stored under User with tones outside the Standard range in a disabled row, on
    // channel F2 (both tones of a call) and in a group call.
    kz::TPagerImage user = builtinWorkingImage();
    user.setByte(toneSystem, 254);
    user.setWord16(kz::toneOffset(Channel::F1, ToneKind::Tone1, 5), 30000);
    user.setWord16(kz::toneOffset(Channel::F2, ToneKind::Tone1, 0), 29000);
    user.setWord16(kz::toneOffset(Channel::F2, ToneKind::Tone2, 0), 30000);
    user.setWord16(kz::toneOffset(Channel::F2, ToneKind::Group, 3), 30000);
    load(user);
    ASSERT_EQ(control("radToneSystem").position, 1);
    chooseSystem(0);
    // One range message per stored tone over 2468.2: F1 row 5, both tones of F2 row 0 and F2 group
    // row 3.
    EXPECT_EQ(messages_.texts(), QStringList(4, kStandardRange));
    EXPECT_EQ(toneAt(Channel::F2, ToneKind::Tone2, 0), 30000);
    EXPECT_EQ(toneAt(Channel::F2, ToneKind::Group, 3), 30000);
    EXPECT_EQ(toneAt(Channel::F2, ToneKind::Tone1, 7), 12858) << "later fields still checked";
    EXPECT_EQ(codeAt(Channel::F2, ToneKind::Tone2, 7), 0x8E86) << "and stored with their codes";
    // Each refused field asks for the focus in turn; the window gives it to the one that can.
    EXPECT_EQ(focus(), (std::vector<Focus>{{Move::BackAndEnter, "edtF2T10"},
                                           {Move::BackAndEnter, "edtF2T20"},
                                           {Move::BackAndEnter, "edtF1T15"},
                                           {Move::BackAndEnter, "edtF2GT3"}}));
}

TEST_F(ToneFieldsCore, SystemChangeChecksRowByRowAcrossBothChannels) {
    kz::TPagerImage user = builtinWorkingImage();
    user.setByte(toneSystem, 254);
    user.setWord16(f2CallTones, 10000); // F2 CALL #1: both tones alike
    user.setWord16(f2CallTones + 2, 10000);
    user.setWord16(f1CallTones + 4, 30000); // F1 CALL #2 Tone 1
    user.setWord16(f1GroupTones, 30000);    // F1 Group Call #1
    load(user);
    chooseSystem(0);
    // Each tone of the alike F2 row 0 is refused, both before F1 row 2 and the group row: here and
    // in the test above, call rows come first, ordered by row across both channels, and group rows
    // after them.
    EXPECT_EQ(messages_.texts(), QStringList({kz::sameCallMessage(15), kz::sameCallMessage(15),
                                              kStandardRange, kStandardRange}));
}

TEST_F(ToneFieldsCore, SpacingRuleUnderUser) {
    chooseSystem(1);
    // CALL #1's Tone 1 stays 1000.0 under User and is the base of the spacing checks below.
    type("edtF1T10", "1000");
    ASSERT_TRUE(messages_.texts().isEmpty());
    click("chkF1GCall0");
    // 1031.0 is exactly 3.1 % above 1000.0, so 1030.9 falls short: it is refused, the field shows
    // its stored 1285.8 and the conflict mark names row 0.
    type("edtF1GT0", "1030.9");
    EXPECT_EQ(messages_.texts(), QStringList{kz::spacingMessage(15)});
    EXPECT_EQ(entries_.tones().spacingConflictMark(), 0);
    EXPECT_EQ(text("edtF1GT0"), "1285.8");
    EXPECT_EQ(toneAt(Channel::F1, ToneKind::Group, 0), 12858);
    EXPECT_EQ(marked(ToneKind::Group), -1) << "marker of the field cleared";

    type("edtF1GT0", "1031.0");
    EXPECT_EQ(messages_.texts().size(), 1) << "exactly on the bound passes";
    EXPECT_EQ(toneAt(Channel::F1, ToneKind::Group, 0), 10310);
    EXPECT_EQ(entries_.tones().spacingConflictMark(), -1) << "a stored tone clears the mark";

    // Enabling CALL #2 puts its tone under the check against CALL #1; 975 lies 2.5 % under 1000.0.
    click("chkF1Call1");
    type("edtF1T11", "975");
    EXPECT_EQ(messages_.texts().size(), 2) << "too close to the 1000.0 of CALL #1";
    EXPECT_EQ(entries_.tones().spacingConflictMark(), 0);
    // the tone of a disabled call never refuses
    click("chkF1Call0");
    type("edtF1T11", "975");
    EXPECT_EQ(messages_.texts().size(), 2);
    EXPECT_EQ(toneAt(Channel::F1, ToneKind::Tone1, 1), 9750);
}

TEST_F(ToneFieldsCore, SpacingFollowsTheDecoderBandwidthOfTheState) {
    core_.state().decoderBandwidthValue = 1; // "0.1": the narrowest spacing, 0.3 %
    chooseSystem(1);
    // 700 is the base; 702.1 is exactly 0.3 % above it.
    type("edtF1T10", "700");
    type("edtF1T20", "702.1"); // on the bound in decimals; the device's rounding refuses it
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].contains("minimum of 0.1%."));
    // The refused tone leaves Tone 2 at the built-in 879.0; 702.2, one tenth higher, is stored as
    // 7022.
    EXPECT_EQ(toneAt(Channel::F1, ToneKind::Tone2, 0), 8790);
    type("edtF1T20", "702.2");
    EXPECT_EQ(messages_.texts().size(), 1);
    EXPECT_EQ(toneAt(Channel::F1, ToneKind::Tone2, 0), 7022);
}

// The exit check marks its field for the pickers; a commit of an F2 Tone 1 or a group tone gives
// the mark up, a commit of the other fields keeps it.
TEST_F(ToneFieldsCore, ExitChecksMarkTheFieldForThePickers) {
    struct Case {
        const char* box; // enabled first, when not null
        const char* field;
        const char* typed;
        // The expected rows in the Tone 1, Tone 2 and Group slots, with -1 for none.
        std::array<int, 3> marks;
    };
    const Case cases[] = {
        {nullptr, "edtF1T10", "1000", {0, -1, -1}},
        {nullptr, "edtF1T20", "900", {-1, 0, -1}},
        {nullptr, "edtF2T23", "900", {-1, 3, -1}},
        {nullptr, "edtF2T10", "1000", {-1, -1, -1}},
        {"chkF2GCall1", "edtF2GT1", "900", {-1, -1, -1}},
        {"chkF1GCall2", "edtF1GT2", "900", {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        // Every slot starts at 1, so each expected -1 is a slot the commit cleared; F1 Tone 1 and
        // the Tone 2 fields set their own row and clear the rest.
        context_.marks = {1, 1, 1};
        if (c.box)
            click(c.box);
        type(c.field, c.typed);
        EXPECT_EQ(context_.marks, c.marks) << c.field;
    }
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(ToneFieldsCore, APickedToneGoesThroughTheExitCheckOfTheMarkedField) {
    using Tone = std::optional<QString>;
    struct Case {
        const char* what;
        int system;
        const char* box; // enabled first, when not null
        std::optional<Channel> channel;
        ToneKind kind;
        int row;
        Tone tone;
        QStringList told;
        int stored; // the marked field's tone afterwards
    };
    const std::vector<Case> cases = {
        {"Standard pick", 0, "chkF1Call2", Channel::F1, ToneKind::Tone1, 2, "1006.9", {}, 10069},
        {"partner's tone", 0, nullptr, Channel::F1, ToneKind::Tone1, 0, "879.0",
         QStringList{kz::sameCallMessage(15)}, 12858},
        {"left without a pick",
         0,
         nullptr,
         Channel::F1,
         ToneKind::Tone1,
         0,
         std::nullopt,
         {},
         12858},
        {"Plectron group pick on F2",
         2,
         "chkF2GCall3",
         Channel::F2,
         ToneKind::Group,
         3,
         "992.0",
         {},
         9920},
        {"no channel page", 0, nullptr, std::nullopt, ToneKind::Tone2, 1, "1000.0", {}, 8790},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh built-in image and its system for each case keep one case's stores out of the
        // next.
        load(builtinWorkingImage());
        chooseSystem(c.system);
        if (c.box)
            click(c.box);
        forget();
        // Without a channel the pick has no page to land on, and F1 is only where the unchanged
        // tone is read.
        const Channel shown = c.channel.value_or(Channel::F1);
        // The picker was opened from the field, which its entry emptied and marked.
        const QString name = kz::core::toneFieldName(shown, c.kind, c.row);
        control(name).text.clear();
        context_.markToneField(c.kind, c.row);
        const kz::TPagerImage before = image();

        // finishPick runs the pick through the marked field's exit check: a refused or absent pick
        // stores nothing, and every mark ends cleared.
        entries_.finishPick(c.channel, c.tone);

        EXPECT_EQ(messages_.texts(), c.told);
        EXPECT_EQ(toneAt(shown, c.kind, c.row), c.stored);
        EXPECT_EQ(context_.marks, (std::array<int, 3>{-1, -1, -1}));
        if (c.channel) {
            EXPECT_EQ(text(name), kz::toneText(c.stored)) << "the field shows the stored tone";
        }
        // The image changes only for a tone picked onto a channel page and not refused, and its
        // code then follows the stored tone.
        if (c.told.isEmpty() && c.tone && c.channel) {
            EXPECT_EQ(codeAt(shown, c.kind, c.row), kz::toneCode(c.stored));
        } else {
            EXPECT_EQ(image(), before);
        }
    }
}

} // namespace
