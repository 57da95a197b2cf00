// The two tone-table windows on their own, with a recording pick target.
#include "plectron_tone_table.h"
#include "qstring_printer.h"
#include "standard_tone_table.h"
#include "tone_pick_target.h"
#include "window_controls.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records each call the window makes through setTarget as one string, "pick:" plus the tone or
// "leave", in the order made, so a test can compare the whole sequence with a single QStringList.
class RecordingTarget final : public kz::TonePickTarget {
public:
    QStringList calls;
    void pickTone(const QString& tone) override { calls << "pick:" + tone; }
    void leaveToneTable() override { calls << "leave"; }
};

// One fixture serves both windows through the template parameter; SetUp shows the window,
// activates it and waits until it is active before it focuses the grid, so the key presses of
// every test start with the grid holding the focus.
template <typename Window> class ToneTableWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<Window>();
        window_->setTarget(&target_);
        window_->show();
        window_->activateWindow();
        // A fatal assertion here ends the test before any key is sent to a window that never
        // became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        grid()->setFocus();
    }
    QTableWidget* grid() { return window_->grid(); }
    QString current() {
        return grid()->currentItem() ? grid()->currentItem()->text() : QStringLiteral("<none>");
    }
    // The unused int only selects this overload; the point is (column, row), the reverse of
    // setCurrentCell(row, column): setCurrentCell(3, 4) followed by Home is expected to give
    // QPoint(1, 3).
    QPoint current(int) { return {grid()->currentColumn(), grid()->currentRow()}; }
    // Takes the column first, as the QPoint from current(0) does, and clicks the centre of the
    // cell's visual rectangle on the viewport, whose coordinates visualRect uses.
    void clickCell(int column, int row) {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, column));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(grid(), key, modifiers);
    }

    // Declared before window_, so it is destroyed after the window that holds a pointer to it.
    RecordingTarget target_;
    std::unique_ptr<Window> window_;
};

using StandardWindow = ToneTableWindowTest<TForm2>;
using PlectronWindow = ToneTableWindowTest<TfrmPlectronTbl>;

// item() takes (row, column): row 0 holds the group headings, column 0 the digits 0 to 9 in rows 1
// to 10, so item(6, 6) is digit 5 of Mot 6.
TEST_F(StandardWindow, GridHoldsGroupsDigitsAndTones) {
    EXPECT_EQ(window_->windowTitle(), "Tone Table");
    EXPECT_EQ(window_->size(), QSize(862, 322));
    EXPECT_EQ(grid()->columnCount(), 15);
    EXPECT_EQ(grid()->rowCount(), 11);
    EXPECT_EQ(grid()->item(0, 1)->text(), "Mot 1");
    EXPECT_EQ(grid()->item(0, 14)->text(), "GE C' ");
    EXPECT_EQ(grid()->item(1, 0)->text(), "0");
    EXPECT_EQ(grid()->item(10, 0)->text(), "9");
    EXPECT_EQ(grid()->item(0, 0)->text(), "");
    EXPECT_EQ(grid()->item(6, 6)->text(), "1285.8"); // Mot 6, digit 5
    EXPECT_EQ(current(), "330.5") << "the first current cell is Mot 1, digit 0";
}

TEST_F(StandardWindow, HeadingsNeverBecomeTheCurrentCell) {
    struct Move {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // The keys run in sequence, each from wherever the one before left the cursor, and after each
    // one the row and the column must both still be 1 or more.
    const Move moves[] = {{Qt::Key_Up, {}},
                          {Qt::Key_Left, {}},
                          {Qt::Key_Home, {}},
                          {Qt::Key_PageUp, {}},
                          {Qt::Key_Home, Qt::ControlModifier},
                          {Qt::Key_End, {}},
                          {Qt::Key_PageDown, {}},
                          {Qt::Key_End, Qt::ControlModifier},
                          {Qt::Key_Right, {}},
                          {Qt::Key_Down, {}}};
    for (const Move& move : moves) {
        press(move.key, move.modifiers);
        EXPECT_GE(grid()->currentRow(), 1) << move.key;
        EXPECT_GE(grid()->currentColumn(), 1) << move.key;
    }
    grid()->setCurrentCell(3, 4);
    press(Qt::Key_Home);
    EXPECT_EQ(current(0), QPoint(1, 3)) << "Home stops at the first tone of the row";
    // Column 5 of the heading row, then row 5 of the digit column.
    clickCell(5, 0);
    clickCell(0, 5);
    EXPECT_EQ(current(0), QPoint(1, 3)) << "a click on a heading changes nothing";
    EXPECT_TRUE(target_.calls.isEmpty());
}

TEST_F(StandardWindow, EnterPicksTheCurrentCellAndEscLeavesFromAnywhere) {
    // From the first current cell (row 1, column 1), Right moves to column 2, which is why the
    // pick expects item(1, 2).
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    EXPECT_EQ(target_.calls, QStringList{"pick:" + grid()->item(1, 2)->text()});
    EXPECT_FALSE(window_->isVisible());

    window_->show();
    // The Escape goes to the btnEnter button, not to the grid.
    QTest::keyClick(control<QPushButton>(*window_, "btnEnter"), Qt::Key_Escape);
    EXPECT_EQ(target_.calls.last(), "leave") << "Esc on a button leaves the standard table";
    EXPECT_FALSE(window_->isVisible());
}

// This grid has no heading row or column: item(0, 0) is already a tone, and the only empty cell is
// row 5, column 9.
TEST_F(PlectronWindow, GridHoldsTheTonesColumnByColumnWithOneEmptyCell) {
    EXPECT_EQ(window_->windowTitle(), "Plectron Tone Table");
    EXPECT_EQ(window_->size(), QSize(575, 223));
    EXPECT_EQ(grid()->item(0, 0)->text(), "282.2");
    EXPECT_EQ(grid()->item(5, 0)->text(), "350.5");
    EXPECT_EQ(grid()->item(5, 5)->text(), "1287.0");
    EXPECT_EQ(grid()->item(4, 9)->text(), "3487.0");
    EXPECT_EQ(grid()->item(5, 9)->text(), "");
    EXPECT_EQ(current(), "282.2");
    press(Qt::Key_Enter);
    EXPECT_EQ(target_.calls, QStringList{"pick:282.2"}) << "Enter at once picks 282.2";
}

TEST_F(PlectronWindow, TheEmptyCellNeverBecomesCurrent) {
    // Down from row 4, column 9 and Right from row 5, column 8 would each reach the empty cell, so
    // the cursor must stay where it was.
    grid()->setCurrentCell(4, 9);
    press(Qt::Key_Down);
    EXPECT_EQ(current(0), QPoint(9, 4));
    grid()->setCurrentCell(5, 8);
    press(Qt::Key_Right);
    EXPECT_EQ(current(0), QPoint(8, 5));
    // End and Ctrl+End only need to land somewhere other than the empty cell; the exact cell is
    // not checked.
    press(Qt::Key_End);
    EXPECT_NE(current(0), QPoint(9, 5));
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_NE(current(0), QPoint(9, 5));
    clickCell(9, 5);
    EXPECT_NE(current(0), QPoint(9, 5));
    EXPECT_FALSE(current().isEmpty());
}

TEST_F(PlectronWindow, EscLeavesOnlyFromTheGridAndTheCloseButtonLeavesToo) {
    // The same Escape on a button that leaves the standard table does nothing here.
    QTest::keyClick(control<QPushButton>(*window_, "btnExit"), Qt::Key_Escape);
    EXPECT_TRUE(target_.calls.isEmpty()) << "Esc on a button does nothing";
    EXPECT_TRUE(window_->isVisible());
    press(Qt::Key_Escape);
    EXPECT_EQ(target_.calls, QStringList{"leave"});
    EXPECT_FALSE(window_->isVisible());

    window_->show();
    // close() counts as a second leave, after the one the Escape on the grid made.
    window_->close();
    EXPECT_EQ(target_.calls, (QStringList{"leave", "leave"})) << "the close button leaves";
}

// Both windows: Tab leaves the grid for the buttons (the grid's own cursor moves with the arrow
// keys), and Shift+Tab comes back to the grid.
template <typename Window> class ToneTableTabTest : public ToneTableWindowTest<Window> {};
using BothWindows = ::testing::Types<TForm2, TfrmPlectronTbl>;
TYPED_TEST_SUITE(ToneTableTabTest, BothWindows);

TYPED_TEST(ToneTableTabTest, TabMovesFromTheGridToTheButtonsAndBack) {
    QTableWidget* grid = this->grid();
    auto* enter = control<QPushButton>(*this->window_, "btnEnter");
    auto* exit = control<QPushButton>(*this->window_, "btnExit");
    // Polls for up to 2000 ms, since the focus can change only after the queued events have run.
    const auto focusReaches = [](QWidget* widget) {
        return QTest::qWaitFor([widget] { return widget->hasFocus(); }, 2000);
    };
    ASSERT_TRUE(focusReaches(grid));
    // Kept to check that neither Tab nor Shift+Tab moves the grid's current cell.
    const QPoint cell = this->current(0);

    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(focusReaches(enter)) << "Tab stays in the grid";
    EXPECT_EQ(this->current(0), cell) << "Tab does not move the grid's cursor";
    QTest::keyClick(enter, Qt::Key_Tab);
    EXPECT_TRUE(focusReaches(exit));
    // Qt delivers Shift+Tab as Key_Backtab, so this key is what Shift+Tab sends.
    QTest::keyClick(exit, Qt::Key_Backtab);
    EXPECT_TRUE(focusReaches(enter));
    QTest::keyClick(enter, Qt::Key_Backtab);
    EXPECT_TRUE(focusReaches(grid)) << "Shift+Tab does not come back to the grid";
    EXPECT_EQ(this->current(0), cell);
    EXPECT_TRUE(this->target_.calls.isEmpty()) << "moving the focus picks nothing";
    EXPECT_TRUE(this->window_->isVisible());
}

} // namespace
