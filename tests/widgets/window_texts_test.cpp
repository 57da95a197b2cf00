// Every window of the program, shown offscreen as a user sees it: no text cut off, no '&' shown
// as it is where a mnemonic was meant, no title the title bar must cut.
#include "main_window.h"
#include "message_recorder.h"
#include "middle_eliding_combo_box.h"
#include "middle_eliding_label.h"
#include "release_dialog.h"
#include "started_window.h"
#include "station_setup_dialog.h"
#include "test_start_options.h"
#include "verify_differences_dialog.h"
#include "window_controls.h"
#include "window_texts.h"

#include "builtin_images.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A USB serial adapter by the name that survives a replug, and a documents folder of a user with
// a long name: the longest texts the window shows.
const QString kLongPort =
    QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ904-if00-port0");
const QString kLongFolder =
    QStringLiteral("/home/a.technician.of.the.service.department/Documents/KZ904");

class WindowTextsTest : public ::testing::Test {
protected:
    WindowTextsTest() {
        kz::StartOptions options = testStartOptions(dir.path());
        options.extraPorts = {kLongPort};
        options.folderNote = QStringLiteral("Working folder: ") + kLongFolder;
        form = std::make_unique<TForm1>(options);
    }

    // The faults of `window` once it is on the screen, laid out at its own size.
    static QStringList faultsOf(QWidget& window) {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window)) << window.objectName().toStdString();
        QStringList faults = textFaults(window);
        window.hide();
        return faults;
    }

    QTemporaryDir dir;
    MessageRecorder recorder;
    std::unique_ptr<TForm1> form;
};

TEST_F(WindowTextsTest, TheMainWindowOnEveryPage) {
    ASSERT_TRUE(showAndStartUp(*form));
    auto* pages = control<QTabWidget>(*form, "PageControl1");
    form->setPageShown(control<QWidget>(*form, "tabAdvance"), true);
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
    form->createHiddenWindows();
    QList<QWidget*> windows;
    for (QWidget* child : form->findChildren<QWidget*>())
        if (child->isWindow() && child->windowType() != Qt::Popup)
            windows << child;
    kz::StationSetup setup;
    setup.ports = {kLongPort};
    setup.templateFile = kLongFolder + QStringLiteral("/default.tbl");
    kz::StationSetupDialog stationSetup(setup, form.get());
    kz::ReleaseDialog release(form.get());
    kz::PagerOperations::VerifyFinding finding{builtinWorkingImage(), builtinWorkingImage(), 128};
    kz::VerifyDifferencesDialog differences(finding, form.get());
    for (QWidget* dialog : std::initializer_list<QWidget*>{&stationSetup, &release, &differences})
        if (!windows.contains(dialog))
            windows << dialog;
    ASSERT_GE(windows.size(), 10) << "progress, splash, about, help, access, two tone tables, "
                                     "station set-up, release, differences";
    QStringList faults;
    for (QWidget* window : windows)
        faults << faultsOf(*window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
