/*
 * Tests of the progress window TForm4, which the main window owns and hands out through
 * progressWindow(). The gauge clamps each value to the range last set, and narrowing the range
 * clamps the value it already holds. showWindow disables the main window and makes the gauge
 * visible; closeWindow hides the window, enables the main window again and resets the gauge to 0.
 * A second showWindow while the window is already shown repeats none of these steps.
 */
#include "main_window.h"
#include "progress_window.h"
#include "started_window.h"
#include "test_start_options.h"

#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ProgressWindowTest : public ::testing::Test {
protected:
    ProgressWindowTest() {
        form = std::make_unique<TForm1>(testStartOptions(dir.path()));
        // The pointer is owned by form, which lives as long as the fixture, so it stays valid
        // through each test.
        progress = form->progressWindow();
    }
    QTemporaryDir dir;
    std::unique_ptr<TForm1> form;
    TForm4* progress = nullptr;
};

TEST_F(ProgressWindowTest, GaugeClampsToItsRange) {
    progress->setGaugeRange(0, 512);
    struct Case {
        int value;
        int shown;
    };
    // Traced: 0, 256 and 512 are shown as given; 600 and 100000 are capped at 512; -5 is raised to
    // 0.
    for (const Case c : {Case{0, 0}, Case{256, 256}, Case{512, 512}, Case{600, 512}, Case{-5, 0},
                         Case{100000, 512}}) {
        progress->setGaugeValue(c.value);
        EXPECT_EQ(progress->gaugeValue(), c.shown) << c.value;
    }
    progress->setGaugeValue(600);
    EXPECT_EQ(progress->CGauge1->value(), progress->CGauge1->maximum()) << "a full bar";

    // A narrower range clamps the value the gauge holds instead of emptying the gauge.
    progress->setGaugeRange(0, 1728);
    progress->setGaugeValue(1000);
    progress->setGaugeRange(0, 512);
    // The 1000 held under the range 0 to 1728 becomes 512 when the range narrows to 0 to 512.
    EXPECT_EQ(progress->gaugeValue(), 512);
    progress->setGaugeRange(0, 1728);
    EXPECT_EQ(progress->gaugeValue(), 512) << "a wider range keeps the value";
}

TEST_F(ProgressWindowTest, ShowDisablesTheMainWindowAndCloseEnablesIt) {
    ASSERT_TRUE(showAndStartUp(*form));
    // The gauge is hidden first so the test can show that showWindow makes it visible again.
    progress->setGaugeVisible(false);
    progress->setState(" Reading .....");
    progress->showWindow();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_FALSE(form->isMainWindowEnabled());
    EXPECT_TRUE(progress->CGauge1->isVisible()) << "showing makes the gauge visible";
    EXPECT_EQ(progress->lblState->text(), " Reading .....");
    EXPECT_EQ(progress->objectName(), "Form4");

    progress->setGaugeRange(0, 100);
    progress->setGaugeValue(70);
    progress->closeWindow();
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(form->isMainWindowEnabled());
    // closeWindow resets the 70 set above to 0.
    EXPECT_EQ(progress->gaugeValue(), 0);
}

TEST_F(ProgressWindowTest, ShowingAnAlreadyShownWindowRunsNothingAgain) {
    ASSERT_TRUE(showAndStartUp(*form));
    progress->showWindow();
    // something re-enables the main window while the progress window stays up
    form->setMainWindowEnabled(true);
    progress->setGaugeVisible(false);
    progress->showWindow();
    // The main window stays enabled, so the second showWindow did not disable it again.
    EXPECT_TRUE(form->isMainWindowEnabled()) << "no second hidden-to-shown transition";
    // The gauge stays hidden, so the second showWindow did not make it visible again.
    EXPECT_FALSE(progress->CGauge1->isVisible());
    progress->closeWindow();
}

} // namespace
