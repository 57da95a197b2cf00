// Every window of the program, shown offscreen as a user sees it: no text cut off, no '&' shown
// as it is where a mnemonic was meant, no title the title bar must cut.
#include "middle_eliding_combo_box.h"
#include "middle_eliding_label.h"
#include "program_windows.h"
#include "started_window.h"
#include "window_controls.h"
#include "window_texts.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace {

// The faults of `window` once it is on the screen, laid out at its own size.
QStringList faultsOf(QWidget& window) {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window)) << window.objectName().toStdString();
    QStringList faults = textFaults(window);
    window.hide();
    return faults;
}

using WindowTextsTest = ProgramWindowsTest;

TEST_F(WindowTextsTest, TheMainWindowOnEveryPage) {
    ASSERT_TRUE(showAndStartUp(*form));
    auto* pages = control<QTabWidget>(*form, "PageControl1");
    form->setPageShown(control<QWidget>(*form, "tabAdvance"), true);
    // What the status bar shows after a failed Verify.
    control<QAction>(*form, "VerifyDifferences1")->setEnabled(true);
    QStringList faults;
    for (int i = 0; i < pages->count(); ++i) {
        if (!pages->isTabVisible(i))
            continue;
        pages->setCurrentIndex(i);
        QCoreApplication::processEvents();
        faults << textFaults(*form);
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_EQ(form->width(), TForm1::kClientWidth) << "the status bar keeps to the window's width";

    // The long port and folder are cut in the middle, whole in the tooltip and the text.
    auto* port = control<kz::MiddleElidingComboBox>(*form, "cboPort");
    EXPECT_EQ(port->currentText(), kLongPort);
    EXPECT_TRUE(port->shownText().contains(QChar(0x2026))) << port->shownText().toStdString();
    EXPECT_TRUE(port->shownText().startsWith("/dev/serial/"));
    EXPECT_TRUE(port->shownText().endsWith("port0"));
    EXPECT_EQ(port->toolTip(), kLongPort);
    auto* folder = control<kz::MiddleElidingLabel>(*form, "StatusPanel0");
    EXPECT_TRUE(folder->text().startsWith(QStringLiteral("Working folder: ") + kLongFolder));
    EXPECT_TRUE(folder->isCut());
}

TEST_F(WindowTextsTest, EveryOtherWindow) {
    const QList<QWidget*> windows = otherWindows();
    ASSERT_GE(windows.size(), 10) << "progress, splash, about, help, access, two tone tables, "
                                     "station set-up, release, differences";
    QStringList faults;
    for (QWidget* window : windows)
        faults << faultsOf(*window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
