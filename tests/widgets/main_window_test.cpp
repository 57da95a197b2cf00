/*
 * Tests of the main window TForm1, built on a fresh temporary startup folder for each test. Most
 * tests check what the window holds once built: its title, size and image stamp, the order and
 * visibility of its pages, its menus and shortcuts, its status bar, its named controls, and what
 * the loading pass shows for the stored tone system and serial number. Tests that send keys, check
 * focus or watch the splash first show the window and wait for its start-up through
 * showAndStartUp. The fixture's MessageRecorder keeps the messages the window reports, so a test
 * can compare their texts.
 */
#include "configuration_editor.h"
#include "control_naming.h"
#include "main_window.h"
#include "message_recorder.h"
#include "splash_window.h"
#include "started_window.h"
#include "test_start_options.h"
#include "window_controls.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    // Members are built in declaration order before this body runs, so dir already has its path
    // when the window is made. Because form is declared last, it is destroyed first, before the
    // folder it was given.
    MainWindowTest() { form = std::make_unique<TForm1>(testStartOptions(dir.path())); }
    QTemporaryDir dir;
    // Keeps the messages the window reports while a test runs; tests read them back through
    // texts().
    MessageRecorder recorder;
    std::unique_ptr<TForm1> form;
};

TEST_F(MainWindowTest, CaptionSizeAndIdentityStamp) {
    EXPECT_EQ(form->windowTitle(), "KZ904 V1.0.8");
    EXPECT_EQ(form->objectName(), "Form1");
    // 825 x 655 under the menu bar (the window's geometry tests check it on screen).
    EXPECT_EQ(form->size(), QSize(825, 655 + form->menuBar()->sizeHint().height()));
    EXPECT_EQ(form->startupDirectory(), dir.path());

    // text(498, 12) reads 12 bytes from offset 498, so the stamp covers offsets 498 to 509 and the
    // two bytes right after it, 510 and 511, are checked one by one.
    const auto& image = form->image();
    EXPECT_EQ(image.text(498, 12), "KZ904V108107");
    EXPECT_EQ(image.byte(510), 0x01);
    EXPECT_EQ(image.byte(511), 0x08);
}

TEST_F(MainWindowTest, PagesInOrderWithDebugAndAdvanceHidden) {
    QTabWidget* pages = control<QTabWidget>(*form, "PageControl1");
    const QStringList expected = {"Channel F1", "Channel F2", "Setting",
                                  "System",     "DEBUG",      "Advance Setting"};
    const QStringList names = {"tabChannelF1", "tabChannelF2", "tabSetting",
                               "tabSystem",    "TabSheet5",    "tabAdvance"};
    // ASSERT stops the test here if the count is wrong, so the loop below never indexes past six
    // pages.
    ASSERT_EQ(pages->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pages->tabText(i), expected[i]);
        EXPECT_EQ(pages->widget(i)->objectName(), names[i]);
        // Only indexes 0 to 3 are visible at start, so DEBUG (TabSheet5) and Advance Setting are
        // hidden; the streamed name tells which page failed.
        EXPECT_EQ(pages->isTabVisible(i), i < 4) << qPrintable(names[i]);
    }
    EXPECT_EQ(pages->currentWidget(), control<QWidget>(*form, "tabChannelF1"));

    // Showing Advance leaves DEBUG hidden, so each page's visibility is set on its own.
    form->setPageShown(control<QWidget>(*form, "tabAdvance"), true);
    EXPECT_TRUE(form->isPageShown(control<QWidget>(*form, "tabAdvance")));
    EXPECT_FALSE(form->isPageShown(control<QWidget>(*form, "TabSheet5")));
}

TEST_F(MainWindowTest, CurrentChannelPageFollowsTheChannelPagesOnly) {
    // Advance is shown first so the cases can select a page that must leave the number unchanged.
    form->setPageShown(control<QWidget>(*form, "tabAdvance"), true);
    struct Case {
        QWidget* page;
        int expected;
    };
    // Traced in order: F2 gives 2, Advance keeps 2, Setting gives 3, System gives 4, Advance keeps
    // 4, and F1 goes back to 1.
    const std::vector<Case> cases = {
        {control<QWidget>(*form, "tabChannelF2"), 2}, {control<QWidget>(*form, "tabAdvance"), 2},
        {control<QWidget>(*form, "tabSetting"), 3},   {control<QWidget>(*form, "tabSystem"), 4},
        {control<QWidget>(*form, "tabAdvance"), 4},   {control<QWidget>(*form, "tabChannelF1"), 1}};
    // With Channel F1 current at start, the number begins at 1.
    EXPECT_EQ(form->editor().state().currentChannelPage, 1);
    for (const auto& c : cases) {
        control<QTabWidget>(*form, "PageControl1")->setCurrentWidget(c.page);
        EXPECT_EQ(form->editor().state().currentChannelPage, c.expected)
            << qPrintable(c.page->objectName());
    }
}

TEST_F(MainWindowTest, MenusWithTheirItemsAndShortcuts) {
    struct Item {
        const char* menu;
        const char* text;
        const char* name;
        QKeySequence shortcut;
    };
    // Each entry gives the menu title, the item text, its object name and its shortcut; an empty
    // QKeySequence means the item must have no shortcut.
    const std::vector<Item> items = {
        {"&File", "&Open", "Open1", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"&File", "&Save", "Save1", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"&File", "Save As ...", "SaveAs1", {}},
        {"&File", "Export &report...", "ExportReport1", {}},
        {"&File", "Restore all factory settings", "Recallfaxtorysetup1", {}},
        {"&File", "&Exit", "Close1", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"&Edit", "&Undo", "Undo1", QKeySequence::Undo},
        {"&Pager", "&Write", "Write1", QKeySequence(Qt::Key_F4)},
        {"&Pager", "&Read", "Read1", QKeySequence(Qt::Key_F3)},
        {"&Pager", "&Verify", "Verify1", QKeySequence(Qt::Key_F2)},
        {"&Pager", "&Differences of the last Verify...", "VerifyDifferences1", {}},
        {"&Pager", "Production &station...", "ProductionStation1", {}},
        {"Advance", "Advance", "Advance2", {}},
        {"About", "About", "About2", {}},
    };
    QStringList menus;
    for (QAction* top : form->menuBar()->actions())
        menus << top->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&Pager", "Advance", "About"}));

    for (const auto& item : items) {
        auto* action = form->findChild<QAction*>(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), item.text);
        EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
        // The item's parent must be the menu it sits in; the static_cast on the next line runs
        // only after inherits has confirmed that.
        ASSERT_TRUE(action->parent()->inherits("QMenu"));
        EXPECT_EQ(static_cast<QMenu*>(action->parent())->title(), item.menu);
    }
    // Separators stand between the restore item, the recent files (none yet: hidden) and Exit.
    const auto fileItems =
        static_cast<QMenu*>(control<QAction>(*form, "Open1")->parent())->actions();
    // 13 entries: the five items from Open to Restore at 0 to 4, a separator at 5, RecentFile1 to
    // RecentFile5 at 6 to 10, a separator at 11 and Exit at 12.
    ASSERT_EQ(fileItems.size(), 13);
    EXPECT_TRUE(fileItems[5]->isSeparator());
    for (int i = 6; i < 11; ++i) {
        // arg(i - 5) maps indexes 6 to 10 onto the names RecentFile1 to RecentFile5.
        EXPECT_EQ(fileItems[i]->objectName(), QStringLiteral("RecentFile%1").arg(i - 5));
        EXPECT_FALSE(fileItems[i]->isVisible());
    }
    EXPECT_TRUE(fileItems[11]->isSeparator());
    EXPECT_EQ(fileItems[12], control<QAction>(*form, "Close1"));
}

TEST_F(MainWindowTest, FunctionKeysTriggerVerifyReadAndWrite) {
    // QAction shortcuts default to the window context and fire only while their window is active,
    // so the test waits for activation before sending keys.
    ASSERT_TRUE(showAndStartUp(*form));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QSignalSpy verify(control<QAction>(*form, "Verify1"), &QAction::triggered);
    QSignalSpy read(control<QAction>(*form, "Read1"), &QAction::triggered);
    QSignalSpy write(control<QAction>(*form, "Write1"), &QAction::triggered);

    // The keys go to edtNull, the focus sink, so they must travel from a child up to the window's
    // shortcuts; F2 once, F3 twice and F4 once give the counts 1, 2 and 1.
    QTest::keyClick(control<QLineEdit>(*form, "edtNull"), Qt::Key_F2);
    QTest::keyClick(control<QLineEdit>(*form, "edtNull"), Qt::Key_F3);
    QTest::keyClick(control<QLineEdit>(*form, "edtNull"), Qt::Key_F3);
    QTest::keyClick(control<QLineEdit>(*form, "edtNull"), Qt::Key_F4);
    EXPECT_EQ(verify.count(), 1);
    EXPECT_EQ(read.count(), 2);
    EXPECT_EQ(write.count(), 1);

    // a disabled main window (a pager operation running) takes no shortcut
    form->setMainWindowEnabled(false);
    // Sent to the form itself while it is disabled; the count staying at 2 shows F3 was refused.
    QTest::keyClick(form.get(), Qt::Key_F3);
    EXPECT_EQ(read.count(), 2);
    form->setMainWindowEnabled(true);
}

TEST_F(MainWindowTest, ControlKeysTriggerOpenSaveAndExit) {
    ASSERT_TRUE(showAndStartUp(*form));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    struct Case {
        const char* item;
        Qt::Key key;
    };
    for (const Case& c :
         {Case{"Open1", Qt::Key_O}, Case{"Save1", Qt::Key_S}, Case{"Close1", Qt::Key_Q}}) {
        // Only whether the key reaches the item: its command (a file dialog, the close) stays out.
        auto* item = control<QAction>(*form, c.item);
        // Every receiver of triggered is removed before the spy connects, so the spy's own
        // connection survives and is the only one left.
        QObject::disconnect(item, &QAction::triggered, nullptr, nullptr);
        QSignalSpy triggered(item, &QAction::triggered);
        // From a field of a page too: the keys belong to the whole window.
        QTest::keyClick(control<QLineEdit>(*form, "edtF1Freq"), c.key, Qt::ControlModifier);
        EXPECT_EQ(triggered.count(), 1) << c.item;
    }
}

TEST_F(MainWindowTest, StatusBarPanelsAndStatusLine) {
    ASSERT_NE(control<QStatusBar>(*form, "StatusBar1"), nullptr);
    // Widths of the left, middle and right status panels.
    EXPECT_EQ(control<QLabel>(*form, "StatusPanel0")->width(), 250);
    EXPECT_EQ(control<QLabel>(*form, "StatusPanel1")->width(), 400);
    EXPECT_EQ(control<QLabel>(*form, "StatusPanel2")->width(), 50);
    EXPECT_EQ(form->status(), "  Ready ......");
    form->setStatus("  Reading .....");
    // setStatus writes to the middle panel, StatusPanel1.
    EXPECT_EQ(control<QLabel>(*form, "StatusPanel1")->text(), "  Reading .....");
}

TEST_F(MainWindowTest, ShellControlsCarryTheirNames) {
    auto* serial = form->findChild<QLineEdit*>("edtSerialNo");
    ASSERT_NE(serial, nullptr);
    // The field accepts at most 14 characters.
    EXPECT_EQ(serial->maxLength(), 14);
    EXPECT_TRUE(serial->text().isEmpty()) << "the built-in image has no serial number";

    auto* version = form->findChild<QLabel*>("lblVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), "Firmware Ver.");
    EXPECT_TRUE(version->isHidden());

    auto* sink = form->findChild<QLineEdit*>("edtNull");
    ASSERT_NE(sink, nullptr);
    // The focus sink is a 1×1 field that takes the focus at first show; see
    // FirstShowFocusesTheFocusSink.
    EXPECT_EQ(sink->size(), QSize(1, 1));

    ASSERT_NE(form->findChild<QComboBox*>("cboPort"), nullptr);
    ASSERT_NE(form->findChild<QPlainTextEdit*>("memSend"), nullptr);
    ASSERT_NE(form->findChild<QPlainTextEdit*>("memRec"), nullptr);
    EXPECT_TRUE(control<QPlainTextEdit>(*form, "memSend")->isReadOnly());

    const QStringList radios = {"Standard", "User", "Plectron"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = form->findChild<QRadioButton*>(QStringLiteral("radToneSystem%1").arg(i));
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->text(), radios[i]);
        // Each radio's tag equals the number at the end of its name, 0 to 2.
        EXPECT_EQ(kz::tagOf(radio), i);
    }
    // Standard, radio 0, is checked before any image is loaded.
    EXPECT_TRUE(
        control<QRadioButton>(*form, QStringLiteral("radToneSystem%1").arg(0))->isChecked());
}

TEST_F(MainWindowTest, BenchStripControls) {
    struct Button {
        const char* name;
        const char* caption;
        int tag;
    };
    for (const Button& b :
         {Button{"btnVibratorOn", "ON", 1}, Button{"btnVibratorOFF", "OFF", 2},
          Button{"btnAlertTestOn", "ON", 3}, Button{"btnAlertTestOFF", "OFF", 4}}) {
        auto* button = form->findChild<QPushButton*>(b.name);
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), b.caption);
        // The four bench buttons carry tags 1 to 4 in the order listed.
        EXPECT_EQ(kz::tagOf(button), b.tag);
    }
    EXPECT_EQ(control<QComboBox>(*form, "cboChannel")->count(), 2);
    EXPECT_EQ(control<QComboBox>(*form, "cboChannel")->currentText(), "Channel F1");
    EXPECT_FALSE(control<QComboBox>(*form, "cboChannel")->isEditable());
    // Twelve entries: Call #1 to #8 at indexes 0 to 7, then Group Call #1 to #4 at indexes 8 to
    // 11.
    ASSERT_EQ(control<QComboBox>(*form, "cboCall")->count(), 12);
    EXPECT_EQ(control<QComboBox>(*form, "cboCall")->itemText(0), "Call #1");
    EXPECT_EQ(control<QComboBox>(*form, "cboCall")->itemText(7), "Call #8");
    EXPECT_EQ(control<QComboBox>(*form, "cboCall")->itemText(8), "Group Call #1");
    EXPECT_EQ(control<QComboBox>(*form, "cboCall")->itemText(11), "Group Call #4");
    EXPECT_EQ(control<QComboBox>(*form, "cboCall")->currentIndex(), 0);
    EXPECT_FALSE(control<QComboBox>(*form, "cboCall")->isEditable());
}

// byte is the value written to the tone-system field; radio is the index of the radio that must
// then be the only one checked.
struct ToneSystemCase {
    int byte;
    int radio;
};

class ToneSystemShowTest : public MainWindowTest,
                           public ::testing::WithParamInterface<ToneSystemCase> {};

TEST_P(ToneSystemShowTest, LoadingPassChecksTheRadioOfTheStoredSystem) {
    const auto [byte, radio] = GetParam();
    form->image().setByte(PagerField::toneSystem, static_cast<std::uint8_t>(byte));
    // The loading pass copies the image into the controls; the last check shows it writes nothing
    // back.
    form->loadImageIntoEditor();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(control<QRadioButton>(
                      *form, QStringLiteral("radToneSystem%1").arg(static_cast<std::size_t>(i)))
                      ->isChecked(),
                  i == radio);
    EXPECT_EQ(form->image().byte(PagerField::toneSystem), byte) << "showing stores nothing";
}

// 255, 254 and 253 select radios 0, 1 and 2; the values 0 and 252, outside those three, fall back
// to Standard, radio 0.
INSTANTIATE_TEST_SUITE_P(Bytes, ToneSystemShowTest,
                         ::testing::Values(ToneSystemCase{255, 0}, ToneSystemCase{254, 1},
                                           ToneSystemCase{253, 2}, ToneSystemCase{0, 0},
                                           ToneSystemCase{252, 0}));

TEST_F(MainWindowTest, LoadingPassShowsTheSerialNumberOrEmptiesTheField) {
    form->image().setText(PagerField::serialNumber, "AB1234567890YZ");
    // The serial sum is stored after the text and before the loading pass reads the image.
    form->image().storeSerialSum();
    form->loadImageIntoEditor();
    EXPECT_EQ(control<QLineEdit>(*form, "edtSerialNo")->text(), "AB1234567890YZ");

    // 16 bytes from the start of the serial field are set to 0xFF, and with them the field must
    // come out empty.
    for (int i = 0; i < 16; ++i)
        form->image().setByte(PagerField::serialNumber + i, 0xFF);
    form->loadImageIntoEditor();
    EXPECT_TRUE(control<QLineEdit>(*form, "edtSerialNo")->text().isEmpty());
}

TEST_F(MainWindowTest, DisablingTheMainWindowRefusesInputAndRestores) {
    form->setMainWindowEnabled(false);
    EXPECT_FALSE(form->isMainWindowEnabled());
    EXPECT_FALSE(control<QLineEdit>(*form, "edtSerialNo")->isEnabled());
    // Passes when either the Read item or the whole menu bar is disabled.
    EXPECT_FALSE(control<QAction>(*form, "Read1")->isEnabled() && form->menuBar()->isEnabled());
    form->setMainWindowEnabled(true);
    EXPECT_TRUE(form->isMainWindowEnabled());
    EXPECT_TRUE(control<QLineEdit>(*form, "edtSerialNo")->isEnabled());
}

TEST_F(MainWindowTest, FirstShowFocusesTheFocusSink) {
    ASSERT_TRUE(showAndStartUp(*form));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(control<QLineEdit>(*form, "edtNull")->hasFocus());
    // Once start-up is done the splash is hidden again.
    EXPECT_FALSE(form->splashWindow()->isVisible());
}

// What the user sees, in order: the window, then the splash over it while the ports are searched,
// then default.tbl. The search waits until the window is on the screen.
TEST_F(MainWindowTest, TheWindowIsOnTheScreenBeforeTheSplashAndTheSearch) {
    // Event filter on the splash window: it counts each Show event and, at that moment, records
    // whether the main window has a native window that is exposed. A null windowHandle counts as
    // not exposed. Returning false lets the splash still handle the event.
    struct SplashWatch : QObject {
        TForm1* form = nullptr;
        int shows = 0;
        bool mainWindowWasExposed = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Show) {
                ++shows;
                mainWindowWasExposed = form->windowHandle() && form->windowHandle()->isExposed();
            }
            return false;
        }
    } watch;
    watch.form = form.get();
    form->splashWindow()->installEventFilter(&watch);

    // show() alone, with no wait, so the first check sees the state right after the call.
    form->show();
    EXPECT_FALSE(form->startUpDone()) << "nothing is searched before the window is drawn";
    EXPECT_EQ(watch.shows, 0);
    // Start-up is allowed up to 10 seconds to finish.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->startUpDone(); }, 10000));
    EXPECT_EQ(watch.shows, 1);
    EXPECT_TRUE(watch.mainWindowWasExposed) << "the splash comes over the window, not before it";
    EXPECT_FALSE(form->splashWindow()->isVisible());
    // No board answers in the test, so the search reports exactly one no-response message; a
    // second message would mean the search ran twice.
    EXPECT_EQ(recorder.texts(),
              QStringList({"The Board is not responding ! \nPlease check your programer ready "
                           "\nand COM port connect properly !"}))
        << "the search ran once";
}

TEST_F(MainWindowTest, ExitClosesTheWindow) {
    ASSERT_TRUE(showAndStartUp(*form));
    ASSERT_TRUE(form->isVisible());
    // Triggering Exit directly, with no key, is enough to hide the window.
    control<QAction>(*form, "Close1")->trigger();
    EXPECT_FALSE(form->isVisible());
}

} // namespace

namespace {

TEST_F(MainWindowTest, BringToFrontRestoresAMinimisedWindow) {
    form->showMinimized();
    ASSERT_TRUE(form->isMinimized());
    // Brings the window back from the minimised state and leaves it visible.
    form->bringToFront();
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainWindowTest, BringToFrontDoesNotReopenAClosedWindow) {
    // A second start asks to come to the front just as the window closes (a logout, Exit): the
    // program must still end.
    ASSERT_TRUE(showAndStartUp(*form));
    control<QAction>(*form, "Close1")->trigger();
    ASSERT_FALSE(form->isVisible());
    // Called after Exit has closed the window; the window must stay hidden.
    form->bringToFront();
    EXPECT_FALSE(form->isVisible());
}

} // namespace
