/*
 * Drives the tone fields of both channel pages through the real window, using the ChannelPagesTest
 * helpers that type into a field and leave it, enter it as a mouse click would, switch page or
 * tone system, and record every message box in `messages_`. Entering a tone field empties it.
 * Leaving it runs the exit check: the typed value is refused if it is out of range, equal to its
 * call's partner tone, or too close to another enabled tone. Otherwise it is moved to the nearest
 * tone of the selected system and stored in tenths of a hertz, with its tone code, in `image()`.
 * Changing the tone system re-checks every field of both channels. The markers set on entry decide
 * which tone table F9 or a double click opens.
 */
#include "channel_pages_fixture.h"

#include "tone_code.h"
#include "tone_spacing.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>

namespace {

using namespace PagerField;
using kz::Channel;
using kz::ToneKind;

using ToneFields = ChannelPagesTest;

// Every row of both channels shows the same built-in pair, 1285.8 and 879.0, and every group tone
// shows 1285.8.
TEST_F(ToneFields, LoadShowsEveryStoredTone) {
    for (const char* ch : {"F1", "F2"}) {
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(field(QString("edt%1T1%2").arg(ch).arg(row))->text(), "1285.8");
            EXPECT_EQ(field(QString("edt%1T2%2").arg(ch).arg(row))->text(), "879.0");
        }
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(field(QString("edt%1GT%2").arg(ch).arg(row))->text(), "1285.8");
    }
    // The F2 cache holds tenths of a hertz: index 15 holds 8790 (879.0) and index 19 holds 12858.
    // The label of the page not shown is hidden, while F2's keeps its caption.
    const kz::ToneCache& cache = editor_->tones().toneCache(Channel::F2);
    EXPECT_EQ(cache[0], 12858);
    EXPECT_EQ(cache[15], 8790);
    EXPECT_EQ(cache[19], 12858);
    EXPECT_FALSE(find<QLabel>("lblF1ToneTbl")->isVisible());
    EXPECT_EQ(find<QLabel>("lblF2ToneTbl")->text(), "[F9] Open Tone Table");
}

TEST_F(ToneFields, TypedToneIsMovedToTheNearestStandardToneAndStoredWithItsCode) {
    // The stored value must differ from 12858 first; otherwise the commit of 1285.8 would leave
    // the image as it already was, and the check could not tell a store from no store.
    image().setWord16(f1CallTones, 10000); // start from another tone so the store is visible
    editor_->tones().refreshCallTones(Channel::F1);
    type("edtF1T10", "1285.7");
    EXPECT_EQ(field("edtF1T10")->text(), "1285.8");
    // 1285.7 is moved to the nearest standard tone, 1285.8, and is stored as 12858 tenths.
    EXPECT_EQ(image().word16(f1CallTones), 12858);
    EXPECT_EQ(image().word16(f1CallToneCodes), 0x9510);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(ToneFields, CommitOfTone2RewritesTheCodeTheBuiltInImageGotWrong) {
    // Offset +2 is Tone 2 of row 0, the word after that row's Tone 1.
    EXPECT_EQ(image().word16(f1CallToneCodes + 2), 0x4E86);
    showPage(1);
    type("edtF2T20", "879");
    EXPECT_EQ(image().word16(f2CallTones + 2), 8790);
    EXPECT_EQ(image().word16(f2CallToneCodes + 2), 0x8E86);
    EXPECT_EQ(image().word16(f1CallToneCodes + 2), 0x4E86) << "other fields untouched";
}

TEST_F(ToneFields, EnteringAndLeavingWithoutTypingChangesNothing) {
    const kz::TPagerImage before = image();
    QLineEdit* f = field("edtF1T20");
    focusAsClick(f);
    // On entry the field shows nothing, and on leaving it untouched the stored tone is shown
    // again. The image and the message list must then be exactly as they were.
    EXPECT_EQ(f->text(), "") << "a tone field is emptied on entry";
    leave();
    EXPECT_EQ(f->text(), "879.0");
    EXPECT_EQ(image(), before);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(ToneFields, MenuBarTakingTheKeyboardNeitherEndsNorStartsAnEntry) {
    QLineEdit* f = field("edtF1T10");
    focusAsClick(f);
    QTest::keyClicks(f, "1000");
    // Taking the keyboard with Qt::MenuBarFocusReason must not count as leaving the field.
    // Otherwise the half-typed 1000 would be checked and stored at once.
    form_->menuBar()->setFocus(Qt::MenuBarFocusReason); // Alt hands the keys to the menu bar
    EXPECT_EQ(image().word16(f1CallTones), 12858) << "no exit check";
    f->setFocus(Qt::MenuBarFocusReason); // Escape hands them back
    EXPECT_EQ(f->text(), "1000") << "no enter step";
    leave();
    // The real exit then moves 1000 to the nearest standard tone, 1006.9, which is stored as
    // 10069.
    EXPECT_EQ(image().word16(f1CallTones), 10069);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(ToneFields, SameCallIsComparedBeforeAdjustment) {
    type("edtF1T10", "1000");
    EXPECT_EQ(image().word16(f1CallTones), 10069);
    type("edtF1T20", "1285.8");
    EXPECT_EQ(image().word16(f1CallTones + 2), 12858);
    // 1285.7 differs from the partner's 1285.8 as typed, so it passes and is then moved onto it
    type("edtF1T10", "1285.7");
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(image().word16(f1CallTones), 12858);
    EXPECT_EQ(image().word16(f1CallTones + 2), 12858);

    // the partner's exact tone is refused in every system and the stored tone shows again
    type("edtF1T20", "1006.9");
    // Tone 2 is now 1006.9, so typing that same value into Tone 1 equals the partner before any
    // adjustment is made.
    type("edtF1T10", "1006.9");
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_EQ(messages_.texts()[0], kz::sameCallMessage(15));
    EXPECT_EQ(messages_.messages()[0].title, "KZ904");
    EXPECT_EQ(field("edtF1T10")->text(), "1285.8");
    EXPECT_EQ(image().word16(f1CallTones), 12858);
    // After the refusal Tone 1 still shows and stores 1285.8, as it did before the refused entry.
    EXPECT_EQ(editor_->tones().markers().row(ToneKind::Tone1), -1) << "marker of the field cleared";
}

TEST_F(ToneFields, PartnersExactToneIsRefusedInEverySystem) {
    // Standard is visited last, so each loop ends back on the system a fresh start uses. Each pass
    // copies the partner's displayed text, whatever the current system has moved it to.
    for (int system : {1, 2, 0}) { // User, Plectron, Standard
        clickSystem(system);
        messages_.clear();
        const QString partner = field("edtF1T20")->text();
        const kz::TPagerImage before = image();
        type("edtF1T10", partner);
        EXPECT_EQ(messages_.texts(), QStringList{kz::sameCallMessage(15)}) << system;
        EXPECT_EQ(image(), before) << system;
        // The same refusal is tried on F2 from the other side: Tone 2 is given Tone 1's text.
        showPage(1);
        messages_.clear();
        type("edtF2T20", field("edtF2T10")->text());
        EXPECT_EQ(messages_.texts(), QStringList{kz::sameCallMessage(15)}) << "F2 " << system;
        showPage(0);
    }
}

TEST_F(ToneFields, KeyFilterTakesOneDecimalNumber) {
    struct Case {
        const char* keys;
        const char* shown;
    };
    const Case cases[] = {
        {".5", "5"}, {"12.3.4", "12.3"}, {"12.34", "12.3"}, {"1a2-b", "12"}, {"9 9", "99"},
    };
    QLineEdit* f = field("edtF1T20");
    for (const auto& c : cases) {
        focusAsClick(f);
        QTest::keyClicks(f, c.keys);
        EXPECT_EQ(f->text(), c.shown) << c.keys;
        f->clear();
    }
    focusAsClick(f);
    QTest::keyClicks(f, "912.3");
    // Two backspaces turn "912.3" into "912", after which a point is accepted again. The filter
    // therefore judges the text as it stands, not the keys typed so far.
    QTest::keyClick(f, Qt::Key_Backspace);
    QTest::keyClick(f, Qt::Key_Backspace);
    QTest::keyClicks(f, ".5");
    EXPECT_EQ(f->text(), "912.5");
    EXPECT_TRUE(messages_.texts().isEmpty()) << "a swallowed key shows no message";
    // Enter ends the entry through the focus sink, which runs the exit check
    QTest::keyClick(f, Qt::Key_Return);
    // 912.5 lies within range, so the exit check run by the focus sink passes silently.
    EXPECT_TRUE(edtNull_->hasFocus());
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(ToneFields, OutOfRangeKeepsTheImageAndPutsTheFocusBack) {
    const kz::TPagerImage before = image();
    // 288.4 is one tenth below the lower bound of 288.5.
    type("edtF1T10", "288.4");
    ASSERT_EQ(messages_.texts(), QStringList{"Please insert a number between 288.5 to 2468.2"});
    EXPECT_EQ(image(), before);
    // The focus is handed back to the field only once the event loop runs, so the checks wait
    // until after this.
    QCoreApplication::processEvents();
    EXPECT_TRUE(field("edtF1T10")->hasFocus());
    EXPECT_EQ(field("edtF1T10")->text(), "") << "entering again empties the field";
    leave();
    EXPECT_EQ(field("edtF1T10")->text(), "1285.8");
    EXPECT_EQ(messages_.texts().size(), 1);

    // a tone beyond 6553.5 Hz does not wrap round into the range
    type("edtF1T10", "9000");
    // 9000 Hz would be 90000 tenths. Wrapped into 16 bits that is 90000 − 65536 = 24464, or 2446.4
    // Hz, which lies inside the range, so the second message shows that no wrap took place.
    EXPECT_EQ(messages_.texts().size(), 2);
    EXPECT_EQ(image(), before);
}

// After a refusal the message box closes and the window manager activates the main window again
// at its own moment: before the field's focus is given back, or after. Either way the refused
// field gets its enter step (emptied) and the field the user had moved to gets its exit step.
TEST_F(ToneFields, RefusedFieldGetsItsFocusBackWhicheverComesFirstFocusOrActivation) {
    for (const bool activationFirst : {true, false}) {
        SCOPED_TRACE(activationFirst ? "window active again first" : "focus given back first");
        messages_.clear();
        const kz::TPagerImage before = image();
        QLineEdit* refused = field("edtF1T10");
        QLineEdit* next = field("edtF1T20");
        const QString nextShown = next->text();
        focusAsClick(refused);
        // 3500 lies above the upper bound of 2468.2 that applies on a fresh start, so the exit
        // check refuses it.
        QTest::keyClicks(refused, "3500");
        next->setFocus(Qt::TabFocusReason); // the exit check refuses; `next` is entered
        ASSERT_EQ(messages_.texts().size(), 1);

        // `elsewhere` is destroyed at the end of each pass, so the second order starts from the
        // main window alone.
        QWidget elsewhere; // another application's window, say
        if (!activationFirst) {
            elsewhere.show();
            QApplication::setActiveWindow(&elsewhere);
            QCoreApplication::processEvents(); // the focus is given back while inactive
            QApplication::setActiveWindow(form_.get());
        }
        // The queue is processed twice so that events posted while the first batch is handled,
        // such as the focus being handed back, are also delivered before the checks.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        EXPECT_TRUE(refused->hasFocus());
        EXPECT_EQ(refused->text(), "") << "the refused field is entered again";
        EXPECT_EQ(next->text(), nextShown) << "the field moved to is left again";
        EXPECT_EQ(image(), before);
        leave();
    }
}

// A click on the system already selected changes nothing: no duration, no tone code, no byte.
TEST_F(ToneFields, ClickingTheSelectedSystemAgainStoresNothing) {
    // The first click selects the system, which may store moved tones. Only the second click, on
    // the now-selected button, is measured.
    for (int system : {0, 1, 2}) {
        clickSystem(system);
        messages_.clear();
        const kz::TPagerImage before = image();
        clickSystem(system);
        EXPECT_EQ(image(), before) << system;
        EXPECT_TRUE(messages_.texts().isEmpty()) << system;
    }
}

TEST_F(ToneFields, UserToneRefusedOnSwitchingToStandard) {
    clickSystem(1);
    EXPECT_EQ(image().byte(toneSystem), 254);
    EXPECT_TRUE(messages_.texts().isEmpty()) << "every built-in tone passes under User";
    type("edtF1T10", "3500.0");
    EXPECT_TRUE(messages_.texts().isEmpty());
    // Under User, 3500.0 is not moved to a table: it is stored as typed, 35000 tenths.
    EXPECT_EQ(image().word16(f1CallTones), 35000);
    EXPECT_EQ(image().word16(f1CallToneCodes), 0xBA02);

    clickSystem(0);
    EXPECT_EQ(image().byte(toneSystem), 255);
    EXPECT_EQ(messages_.texts(), QStringList{"Please insert a number between 288.5 to 2468.2"});
    // The switch itself still goes through, as the byte of 255 above shows. Only the field holding
    // the refused tone keeps its old value.
    EXPECT_EQ(image().word16(f1CallTones), 35000) << "a refused tone is left as stored";
}

TEST_F(ToneFields, SwitchingUserToPlectronMovesEveryToneToItsTable) {
    clickSystem(1);
    showPage(1);
    find<QCheckBox>("chkF2GCall2")->click();
    // The check box enables group row 2, whose tone lies at offset +4 of the group block, one word
    // per row.
    type("edtF2GT2", "1000.0");
    EXPECT_EQ(image().word16(f2GroupTones + 4), 10000);
    clickSystem(2);
    EXPECT_EQ(image().byte(toneSystem), 253);
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(field("edtF2GT2")->text(), "992.0");
    EXPECT_EQ(image().word16(f2GroupTones + 4), 9920);
    EXPECT_EQ(image().word16(f2GroupToneCodes + 4), kz::toneCode(9920));
    // Every other tone is moved too, even though it was never typed under User: 1000.0 becomes
    // 992.0 and each built-in tone moves to its Plectron neighbour.
    EXPECT_EQ(image().word16(f1CallTones), 12870) << "1285.8 -> 1287.0";
    EXPECT_EQ(image().word16(f2CallTones + 30), 8710) << "879.0 -> 871.0";
    EXPECT_EQ(image().word16(f2CallToneCodes + 30), kz::toneCode(8710));
}

TEST_F(ToneFields, SystemChangeChecksEveryFieldOfBothChannels) {
    // An image stored under User with tones outside the Standard range in a disabled row, on the
    // page not shown and in a group call.
    image().setByte(toneSystem, 254);
    // Call tones take four bytes per row, Tone 1 then Tone 2, so +20 is row 5 (CALL #6) and +28
    // and +30 are the two tones of row 7.
    image().setWord16(f1CallTones + 20, 30000); // CALL #6 Tone 1, disabled
    image().setWord16(f2CallTones + 2, 30000);  // F2 CALL #1 Tone 2
    image().setWord16(f2GroupTones + 6, 30000); // F2 Group Call #4
    load();
    ASSERT_TRUE(find<QRadioButton>("radToneSystem1")->isChecked());
    clickSystem(0);
    // All three tones out of range are reported, one message each: disabled rows and the page not
    // shown are checked as well.
    EXPECT_EQ(messages_.texts().size(), 3);
    for (const QString& text : messages_.texts())
        EXPECT_EQ(text, "Please insert a number between 288.5 to 2468.2");
    EXPECT_EQ(image().word16(f2CallTones + 2), 30000);
    EXPECT_EQ(image().word16(f2GroupTones + 6), 30000);
    EXPECT_EQ(image().word16(f2CallTones + 28), 12858) << "later fields still checked";
    EXPECT_EQ(image().word16(f2CallToneCodes + 30), 0x8E86) << "and stored with their codes";
    QCoreApplication::processEvents();
    // Neither of these fields may take the focus back after the refusal, because the user cannot
    // see or reach it.
    EXPECT_FALSE(field("edtF2T20")->hasFocus()) << "a field on a page not shown takes no focus";
    EXPECT_FALSE(field("edtF1T15")->hasFocus()) << "nor does a disabled one";
}

TEST_F(ToneFields, SystemChangeChecksRowByRowAcrossBothChannels) {
    image().setByte(toneSystem, 254);
    // Both tones of F2 row 0 are given the same value, so each of them is refused against the
    // other.
    image().setWord16(f2CallTones, 10000); // F2 CALL #1: both tones alike
    image().setWord16(f2CallTones + 2, 10000);
    image().setWord16(f1CallTones + 4, 30000); // F1 CALL #2 Tone 1
    image().setWord16(f1GroupTones, 30000);    // F1 Group Call #1
    load();
    clickSystem(0);
    const QString range = "Please insert a number between 288.5 to 2468.2";
    // The two F2 refusals of row 0 come before the F1 refusal of row 1. Had all of F1 been checked
    // before F2, the two range messages would come first. The group tones are checked after the
    // calls.
    EXPECT_EQ(messages_.texts(),
              (QStringList{kz::sameCallMessage(15), kz::sameCallMessage(15), range, range}));
}

TEST_F(ToneFields, SpacingRuleUnderUser) {
    clickSystem(1);
    type("edtF1T10", "1000");
    ASSERT_TRUE(messages_.texts().isEmpty());
    find<QCheckBox>("chkF1GCall0")->click();
    // 1030.9 is too close to the 1000.0 of CALL #1 Tone 1, and the refused field shows its stored
    // 1285.8 again. The spacing mark is set to 0.
    type("edtF1GT0", "1030.9");
    ASSERT_EQ(messages_.texts(), QStringList{kz::spacingMessage(15)});
    EXPECT_EQ(editor_->tones().spacingConflictMark(), 0);
    EXPECT_EQ(field("edtF1GT0")->text(), "1285.8");
    EXPECT_EQ(image().word16(f1GroupTones), 12858);

    // 1031.0 is the lowest group tone that keeps the required distance above 1000.0.
    type("edtF1GT0", "1031.0");
    EXPECT_EQ(messages_.texts().size(), 1) << "exactly on the bound passes";
    EXPECT_EQ(image().word16(f1GroupTones), 10310);
    EXPECT_EQ(editor_->tones().spacingConflictMark(), -1) << "a stored tone clears the mark";

    find<QCheckBox>("chkF1Call1")->click();
    type("edtF1T11", "975");
    EXPECT_EQ(messages_.texts().size(), 2) << "too close to the 1000.0 of CALL #1";
    EXPECT_EQ(editor_->tones().spacingConflictMark(), 0);
    // the tone of a disabled call never refuses
    find<QCheckBox>("chkF1Call0")->click();
    // With CALL #1 disabled, the same 975 that was refused above is stored as 9750, at offset +4
    // (row 1, Tone 1).
    type("edtF1T11", "975");
    EXPECT_EQ(messages_.texts().size(), 2);
    EXPECT_EQ(image().word16(f1CallTones + 4), 9750);
}

TEST_F(ToneFields, SpacingFollowsTheStoredDecoderBandwidth) {
    image().setByte(decoderBandwidth, 0); // "0.1": the narrowest spacing, 0.3 %
    load();                               // the Decoder Bandwidth list shows it
    clickSystem(1);
    type("edtF1T10", "700");
    // 700 × 1.003 = 702.1, so a calculation in decimals would let it pass, yet it is refused. Tone
    // 2 keeps its built-in 8790.
    type("edtF1T20", "702.1"); // on the bound in decimals; the device's rounding refuses it
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].contains("minimum of 0.1%."));
    EXPECT_EQ(image().word16(f1CallTones + 2), 8790);
    // 702.2, one tenth higher, passes with no new message.
    type("edtF1T20", "702.2");
    EXPECT_EQ(messages_.texts().size(), 1);
    EXPECT_EQ(image().word16(f1CallTones + 2), 7022);
}

TEST_F(ToneFields, MarkersAndTheToneTableLabel) {
    const auto& markers = editor_->tones().markers();
    // `openedPicker` returns the name of the picker window the action opened, or an empty string
    // if none opened.
    EXPECT_EQ(openedPicker([&] { editor_->tones().f9Pressed(); }), "")
        << "F9 with no marker opens nothing";

    focusAsClick(field("edtF1T10"));
    // Entering F1 Tone 1 row 0 sets its marker and shows that channel's tone-table label.
    EXPECT_EQ(markers.row(ToneKind::Tone1), 0);
    EXPECT_TRUE(find<QLabel>("lblF1ToneTbl")->isVisible());
    QTest::keyClicks(field("edtF1T10"), "1000");
    leave();
    EXPECT_EQ(markers.row(ToneKind::Tone1), 0) << "kept after an F1 Tone 1 commit";
    // the window's F9, wherever the focus is; leaving the picker clears the markers
    EXPECT_EQ(openedPicker([&] { QTest::keyClick(edtNull_, Qt::Key_F9); }), "Form2");
    EXPECT_FALSE(markers.anySet());

    // Entering Tone 2 moves the marker: only one kind keeps a row at a time.
    type("edtF1T20", "900");
    EXPECT_EQ(markers.row(ToneKind::Tone1), -1);
    EXPECT_EQ(markers.row(ToneKind::Tone2), 0);
    showPage(1);
    type("edtF2T10", "1000");
    // Committing F1 Tone 1 keeps its marker, but F2 and group commits clear theirs.
    EXPECT_FALSE(markers.anySet()) << "an F2 Tone 1 commit clears its marker";
    find<QCheckBox>("chkF2GCall1")->click();
    type("edtF2GT1", "900");
    EXPECT_FALSE(markers.anySet()) << "a group commit clears its marker";

    EXPECT_EQ(openedPicker([&] { QTest::mouseDClick(field("edtF2T20"), Qt::LeftButton); }),
              "Form2");
    EXPECT_FALSE(markers.anySet()) << "leaving the picker clears the marker it set";

    clickSystem(1);
    focusAsClick(field("edtF2T10"));
    // Under User no tone table applies, so the label stays hidden even while a field is entered.
    EXPECT_FALSE(find<QLabel>("lblF2ToneTbl")->isVisible()) << "no tone table under User";
    leave();
    EXPECT_EQ(openedPicker([&] { QTest::mouseDClick(field("edtF2T20"), Qt::LeftButton); }), "");
    EXPECT_EQ(openedPicker([&] { editor_->tones().f9Pressed(); }), "")
        << "neither double click nor F9 opens anything under User";
    // The double click still entered the field and set its marker, but no picker opened and the
    // marker was not cleared afterwards.
    EXPECT_EQ(markers.row(ToneKind::Tone2), 0) << "the field's own enter marked it, nothing more";
}

} // namespace
