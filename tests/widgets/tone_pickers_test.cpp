// The tone-table pickers opened from the tone fields of the real main window.
#include "channel_pages_fixture.h"

#include "standard_tone_table.h"
#include "tone_code.h"
#include "tone_spacing.h"

#include <QCheckBox>
#include <QTableWidget>

#include <vector>

namespace {

using kz::Channel;
using kz::ToneKind;

using TonePickers = ChannelPagesTest;

// Makes the cell current with the mouse and picks it with a double click.
std::function<void(QWidget*)> doubleClickCell(int column, int row) {
    // The lambda is run by `openedPicker` once the picker is open, and finds its grid by object
    // name.
    return [column, row](QWidget* picker) {
        auto* grid = picker->findChild<QTableWidget*>("StringGrid1");
        // `visualRect` is in viewport coordinates, so both clicks go to the viewport at the cell's
        // centre. The cell must therefore be in view.
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
}

TEST_F(TonePickers, PickedToneIsStoredWithItsCodeInTheMarkedRow) {
    // CALL #3 is enabled first so that its field can be double-clicked and can take the picked
    // tone.
    find<QCheckBox>("chkF1Call2")->click();
    // The tone and its code lie at separate offsets, and both must change for the same marked row.
    const int tone = kz::toneOffset(Channel::F1, ToneKind::Tone1, 2);
    const int code = kz::toneCodeOffset(Channel::F1, ToneKind::Tone1, 2);
    // "Mot 6", digit 5: column 6, row 6
    EXPECT_EQ(openedPicker([&] { QTest::mouseDClick(field("edtF1T12"), Qt::LeftButton); },
                           doubleClickCell(6, 6)),
              "Form2");
    // The picked cell holds 1285.8, which is stored as 12858 tenths with the code `kz::toneCode`
    // gives for it.
    EXPECT_EQ(image().word16(tone), 12858);
    EXPECT_EQ(image().word16(code), kz::toneCode(12858));
    EXPECT_EQ(field("edtF1T12")->text(), "1285.8");
    // A successful pick clears the marker that the double click set.
    EXPECT_FALSE(editor_->tones().markers().anySet());
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(TonePickers, PickedToneGoesThroughTheSameCallCheck) {
    // the cell that holds the tone of CALL #1 Tone 2
    const kz::TPagerImage before = image();
    const QString partner = field("edtF1T20")->text();
    auto* form2 = &form_->editor().standardToneTable();
    // The partner tone is located by its exact displayed text, and the test stops unless exactly
    // one cell matches, so that the double click hits the partner tone itself.
    const auto cell = form2->grid()->findItems(partner, Qt::MatchExactly);
    ASSERT_EQ(cell.size(), 1) << partner.toStdString();
    EXPECT_EQ(openedPicker([&] { QTest::mouseDClick(field("edtF1T10"), Qt::LeftButton); },
                           doubleClickCell(cell[0]->column(), cell[0]->row())),
              "Form2");
    // A tone picked from the table is refused by the same-call check, just as a typed one is, and
    // the image is left unchanged.
    EXPECT_EQ(messages_.texts(), QStringList{kz::sameCallMessage(15)});
    EXPECT_EQ(image(), before);
}

TEST_F(TonePickers, EveryWayOfLeavingShowsTheStoredToneOfTheEmptiedField) {
    struct Case {
        const char* what;
        std::function<void(QWidget*)> leave;
    };
    const std::vector<Case> cases = {
        {"Exit button", {}},
        {"title-bar close", [](QWidget* picker) { picker->close(); }},
        {"Esc in the grid",
         [](QWidget* picker) {
             QTest::keyClick(picker->findChild<QTableWidget*>("StringGrid1"), Qt::Key_Escape);
         }},
        {"Esc on a button",
         [](QWidget* picker) {
             QTest::keyClick(picker->findChild<QPushButton*>("btnEnter"), Qt::Key_Escape);
         }},
    };
    // Each way of closing is tried on the same field, starting from the image as it stands.
    for (const Case& c : cases) {
        const kz::TPagerImage before = image();
        // the double click enters the field first, which empties it
        EXPECT_EQ(
            openedPicker([&] { QTest::mouseDClick(field("edtF1T10"), Qt::LeftButton); }, c.leave),
            "Form2")
            << c.what;
        // The picker closed without a pick, so the emptied field shows its stored tone again and
        // its marker is gone.
        EXPECT_EQ(field("edtF1T10")->text(), "1285.8") << c.what;
        EXPECT_EQ(image(), before) << c.what;
        EXPECT_FALSE(editor_->tones().markers().anySet()) << c.what;
        // The field is left before the next case so that the next double click enters it again.
        leave();
    }
}

TEST_F(TonePickers, PlectronPickFillsTheMarkedGroupFieldOfChannelF2) {
    // Selecting Plectron makes the double click open the Plectron table rather than Form2.
    clickSystem(2);
    showPage(1);
    find<QCheckBox>("chkF2GCall3")->click();
    const int tone = kz::toneOffset(Channel::F2, ToneKind::Group, 3);
    // 1287.0 is tone 35: column 5, row 5
    EXPECT_EQ(openedPicker([&] { QTest::mouseDClick(field("edtF2GT3"), Qt::LeftButton); },
                           doubleClickCell(5, 5)),
              "frmPlectronTbl");
    // The pick in group row 3 stores 1287.0 as 12870 at that row's tone offset, with its matching
    // code.
    EXPECT_EQ(image().word16(tone), 12870);
    EXPECT_EQ(image().word16(kz::toneCodeOffset(Channel::F2, ToneKind::Group, 3)),
              kz::toneCode(12870));
}

TEST_F(TonePickers, OnAPageThatIsNoChannelPageThePickOnlyClearsTheMarkers) {
    // Entering and leaving F1 Tone 1 leaves its marker on row 0 for F9 to use.
    focusAsClick(field("edtF1T10"));
    leave();
    ASSERT_EQ(editor_->tones().markers().row(ToneKind::Tone1), 0);
    showPage(2); // Setting
    const kz::TPagerImage before = image();
    EXPECT_EQ(
        openedPicker([&] { QTest::keyClick(edtNull_, Qt::Key_F9); },
                     [](QWidget* picker) { picker->findChild<QPushButton*>("btnEnter")->click(); }),
        "Form2");
    // With the Setting page shown, the picked tone is stored nowhere, and only the markers are
    // cleared.
    EXPECT_EQ(image(), before);
    EXPECT_FALSE(editor_->tones().markers().anySet());
}

// Which tone table a marked field opens, as the selected system has it: F9 opens the table of
// the field the last entry marked, a double click marks its field and opens the table; under User
// there is no table to open.
TEST_F(TonePickers, TheToneTableOfTheSelectedSystemOpens) {
    struct Case {
        const char* what;
        int system;
        bool markFirst;
        bool doubleClick;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"F9 with no marked field", 0, false, false, ""},
        {"F9 after entering a field", 2, true, false, "frmPlectronTbl"},
        {"double click", 0, false, true, "Form2"},
        {"double click under User", 1, false, true, ""},
        {"F9 under User", 1, true, false, ""},
    };
    for (const Case& c : cases) {
        // Moving the focus to the sink ends any entry left over from the previous case before the
        // system is changed.
        edtNull_->setFocus();
        QCoreApplication::processEvents();
        clickSystem(c.system);
        // Clearing every marker stops a marker set by an earlier case from deciding which table
        // opens.
        form_->editor().corePages().toneMarks().fill(-1);
        if (c.markFirst) {
            // In the mark-first cases the entry marks Tone 2 row 0, and the focus is then moved
            // away before F9 is pressed.
            focusAsClick(field("edtF1T20"));
            QCoreApplication::processEvents();
            ASSERT_EQ(editor_->tones().markers().row(ToneKind::Tone2), 0) << c.what;
            edtNull_->setFocus();
            QCoreApplication::processEvents();
        }
        const QString opened = openedPicker([&] {
            if (c.doubleClick)
                QTest::mouseDClick(field("edtF1T20"), Qt::LeftButton);
            else
                form_->editor().f9Pressed();
        });
        // An empty `expected` value means that no picker window may open.
        EXPECT_EQ(opened, c.expected) << c.what;
    }
}

} // namespace
