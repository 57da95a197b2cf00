// The programmer link end to end: the real main window against a simulated cradle on a
// pseudo-terminal.
#include "comm_port.h"
#include "cradle_memory.h"
#include "link_e2e_fixture.h"
#include "link_frames.h"
#include "main_window.h"
#include "main_window_link.h"
#include "message_recorder.h"
#include "progress_window.h"
#include "pty_cradle.h"
#include "splash_window.h"
#include "started_window.h"
#include "test_start_options.h"
#include "verify_differences_dialog.h"
#include "window_controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

#include <cstdlib>

namespace {

TEST_F(LinkE2eTest, StartUpFindsTheCradleAndKeepsItsPortOpen) {
    startCradle();
    showWindow({"/dev/kz904-missing", cradle->portPath()});
    // Both ports are listed in the order given. The search settles on the second one, where the
    // cradle answers.
    EXPECT_EQ(control<QComboBox>(*form, "cboPort")->count(), 2);
    EXPECT_EQ(control<QComboBox>(*form, "cboPort")->currentIndex(), 1);
    EXPECT_TRUE(port().isOpen());
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_FALSE(form->splashWindow()->isVisible());
    EXPECT_TRUE(control<QLineEdit>(*form, "edtNull")->hasFocus());
    // Only the start-up probe went over the line. The send trace is exactly the trace text of one
    // read request frame.
    EXPECT_EQ(control<QPlainTextEdit>(*form, "memSend")->toPlainText(),
              kz::frames::traceText(kz::frames::readRequest(0x33, 0, 0)));
    form->close();
    EXPECT_FALSE(port().isOpen()); // closing the window closes the port
}

TEST_F(LinkE2eTest, StartUpWithoutProgrammerTellsOnce) {
    kz::sim::CradleFaults silent;
    // With silentAfter at 0 the cradle gives the start-up search nothing to find.
    silent.silentAfter = 0;
    startCradle(kz::sim::defaultCradleMemory(), silent);
    showWindow({cradle->portPath(), "/dev/kz904-missing"});
    // The board message is shown once, although two ports are searched.
    EXPECT_EQ(recorder.texts(), QStringList({kBoardText}));
    EXPECT_EQ(control<QComboBox>(*form, "cboPort")->currentIndex(), 0);
    EXPECT_FALSE(port().isOpen());
    // The selection stays on the first port, and no port is left open. The window stays usable.
    EXPECT_TRUE(form->isMainWindowEnabled());
}

TEST_F(LinkE2eTest, ReadWriteVerifyThroughTheMenu) {
    kz::TPagerImage memory = kz::sim::defaultCradleMemory();
    kz::sim::setFirmware(memory, 3, 0, 7);
    kz::sim::setSerialNumber(memory, "948GH3d0013042");
    // The image sum is stored after the firmware and serial number change, so the Read accepts the
    // image. Contrast the damaged image below.
    memory.storeImageSum();
    startCradle(memory);
    showWindow({cradle->portPath()});

    control<QAction>(*form, "Read1")->trigger();
    const kz::TPagerImage read = form->image();
    // The Read's result is held against what the editor makes of the pager's bytes, not against
    // the raw bytes.
    EXPECT_EQ(read, shownByEditor(memory));
    EXPECT_EQ(state(), " Read Success !");
    EXPECT_EQ(form->status(), "  Ready ......");
    EXPECT_TRUE(control<QLabel>(*form, "lblVersion")->isVisible());
    // The label reflects the firmware numbers set above.
    EXPECT_EQ(control<QLabel>(*form, "lblVersion")->text(), "FirmVer. 3.0.7");
    EXPECT_EQ(control<QLineEdit>(*form, "edtSerialNo")->text(), "948GH3d0013042");
    EXPECT_TRUE(form->pagerLink().operations().serialPrefixFlag());
    EXPECT_TRUE(form->isMainWindowEnabled());
    EXPECT_FALSE(form->progressWindow()->isVisible());
    // After a Read the port is closed again, unlike after start-up, where it stayed open.
    EXPECT_FALSE(port().isOpen());
    const QString received = control<QPlainTextEdit>(*form, "memRec")->toPlainText();
    EXPECT_GT(received.count(','), 4 * 143);

    // One changed byte, so the Write's effect on the pager can be seen.
    form->image().setByte(100, 0x5A);
    control<QAction>(*form, "Write1")->trigger();
    EXPECT_EQ(state(), " Write Success !");
    EXPECT_EQ(form->status(), "  Ready ......");
    EXPECT_EQ(pager().byte(100), 0x5A);
    // The whole pager now matches the working image, not just the changed byte.
    EXPECT_EQ(pager(), form->image());
    EXPECT_EQ(form->image().byte(511), 0x08);
    EXPECT_TRUE(control<QPlainTextEdit>(*form, "memRec")
                    ->toPlainText()
                    .startsWith(received)); // the receive memo grows

    // Verifying what was just written succeeds, with no message and the port closed again.
    control<QAction>(*form, "Verify1")->trigger();
    EXPECT_EQ(state(), " Verify Success !");
    EXPECT_EQ(form->status(), "  Ready ......");
    EXPECT_TRUE(form->isMainWindowEnabled());
    EXPECT_FALSE(port().isOpen());
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(LinkE2eTest, DamagedImageIsDumpedAndNotShown) {
    kz::TPagerImage memory = kz::sim::defaultCradleMemory();
    // The image sum no longer matches the image, so the Read must reject it.
    kz::sim::breakImageSum(memory, false);
    startCradle(memory);
    showWindow({cradle->portPath()});
    const kz::TPagerImage before = form->image();
    control<QAction>(*form, "Read1")->trigger();
    EXPECT_EQ(state(), "Checksum Error !");
    EXPECT_EQ(form->status(), "  Ready ......");
    // From byte 16 on, the working image is what it was before the Read, so the rejected bytes are
    // not loaded. The first 16 bytes are left out of the comparison.
    EXPECT_TRUE(std::equal(before.bytes().begin() + 16, before.bytes().end(),
                           form->image().bytes().begin() + 16));
    // The rejected bytes are saved as errtbl.tbl in the test's folder.
    QFile dump(QDir(dir.path()).filePath("errtbl.tbl"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_EQ(dump.size(), 1024);
}

TEST_F(LinkE2eTest, SerialChecksumErrorIsToldWithFiveDots) {
    kz::TPagerImage memory = kz::sim::defaultCradleMemory();
    // The serial number is stored with the third argument false. The Write then fails its serial
    // check before sending any block.
    kz::sim::setSerialNumber(memory, "A1", false);
    startCradle(memory);
    showWindow({cradle->portPath()});
    control<QAction>(*form, "Write1")->trigger();
    EXPECT_EQ(recorder.texts(), QStringList({"Serial No. Checksum Error !"}));
    // Five dots, against the six of the other outcomes, set this ending apart on the status line.
    EXPECT_EQ(form->status(), "  Ready .....");
    EXPECT_TRUE(form->isMainWindowEnabled());
    EXPECT_FALSE(form->progressWindow()->isVisible());
    EXPECT_FALSE(port().isOpen());
    // Nothing at all was written to the pager.
    EXPECT_TRUE(cradle->model().writtenAddresses().empty());
}

TEST_F(LinkE2eTest, CradleGoneMidWriteLeavesTheWindowUsable) {
    kz::sim::CradleFaults faults;
    // Start-up probe, board check, version, header, serial, block 0 and its read-back; the
    // line goes when block 32 is sent.
    faults.disconnectAfter = 7;
    startCradle(kz::sim::defaultCradleMemory(), faults);
    showWindow({cradle->portPath()});
    control<QAction>(*form, "Write1")->trigger();
    // The cradle did drop the line, so the failure comes from the lost line.
    EXPECT_TRUE(cradle->disconnected());
    EXPECT_EQ(state(), " Write Fail !");
    EXPECT_EQ(form->status(), "  Ready ......");
    EXPECT_TRUE(form->isMainWindowEnabled());
    EXPECT_FALSE(form->progressWindow()->isVisible());
    EXPECT_FALSE(port().isOpen());
}

TEST_F(LinkE2eTest, ClosingTheWindowDuringAWriteWaitsForTheWriteToEnd) {
    startCradle();
    showWindow({cradle->portPath()});
    form->image().setByte(100, 0x5A);
    // It starts true, so the check below fails if the timer never ran during the Write.
    bool closedDuringWrite = true;
    // A zero-delay timer fires only when the event loop runs. Here that happens inside the Write
    // that the trigger below starts, so close() comes in mid-operation.
    QTimer::singleShot(0, form.get(), [this, &closedDuringWrite] {
        form->close(); // the title bar's close button stays live during an operation
        closedDuringWrite = !form->isVisible();
    });
    control<QAction>(*form, "Write1")->trigger();
    EXPECT_FALSE(closedDuringWrite) << "the Write is not cut short";
    EXPECT_EQ(state(), " Write Success !");
    EXPECT_EQ(pager(), form->image()) << "the pager is written whole";
    // The close is carried out after the Write, within two seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 2000))
        << "and the window closes once it has ended";
    EXPECT_FALSE(port().isOpen());
}

TEST_F(LinkE2eTest, BenchStripSendsItsFramesAndIsIdleDuringOperations) {
    startCradle();
    showWindow({cradle->portPath()});
    // The port is closed first, so the bench buttons are seen to open it themselves.
    port().close();
    control<QComboBox>(*form, "cboChannel")->setCurrentIndex(1);
    control<QComboBox>(*form, "cboCall")->setCurrentIndex(10);
    QTest::mouseClick(control<QPushButton>(*form, "btnAlertTestOn"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(*form, "btnVibratorOn"), Qt::LeftButton);
    EXPECT_TRUE(port().isOpen());
    QElapsedTimer clock;
    clock.start();
    // The bench frames reach the cradle asynchronously. The loop polls in 5 ms steps for up to two
    // seconds, until all three have arrived.
    while (cradle->model().benchFrames().size() < 3 && clock.elapsed() < 2000)
        QTest::qWait(5);
    const std::array<std::uint8_t, 3> zero{};
    const std::array<std::uint8_t, 3> alert{2, 11, 0};
    // Three frames, in this order: the frame of command 4, then the alert test's frame of command
    // 3 carrying the given bytes, then the frame of command 1.
    EXPECT_EQ(cradle->model().benchFrames(),
              std::vector<QByteArray>({kz::frames::benchCommand(0x3B, 4, zero),
                                       kz::frames::benchCommand(0x3B, 3, alert),
                                       kz::frames::benchCommand(0x3B, 1, zero)}));

    // A click while Verify runs does nothing.
    bool enabledDuringVerify = true;
    // 100 ms after Verify starts, the button's state is read and it is clicked while the operation
    // is still running.
    QTimer::singleShot(100, form.get(), [&] {
        enabledDuringVerify = control<QPushButton>(*form, "btnVibratorOFF")->isEnabled();
        QTest::mouseClick(control<QPushButton>(*form, "btnVibratorOFF"), Qt::LeftButton);
    });
    control<QAction>(*form, "Verify1")->trigger();
    EXPECT_FALSE(enabledDuringVerify);
    // The click sent no fourth frame.
    EXPECT_EQ(cradle->model().benchFrames().size(), 3u);
}

TEST_F(LinkE2eTest, SimulateListsItsCradleFirstAndServesIt) {
    // No cradle is started by the test. With simulate set, the window serves its own simulated
    // cradle and lists it before the extra port.
    showWindow({"/dev/kz904-extra"}, true);
    kz::sim::PtyCradle* simulated = form->pagerLink().simulatedCradle();
    ASSERT_NE(simulated, nullptr);
    EXPECT_EQ(control<QComboBox>(*form, "cboPort")->itemText(0), simulated->portPath());
    EXPECT_EQ(control<QComboBox>(*form, "cboPort")->itemText(1), "/dev/kz904-extra");
    EXPECT_EQ(control<QComboBox>(*form, "cboPort")->currentIndex(), 0);
    EXPECT_TRUE(recorder.messages().empty());
    // The simulated cradle is paced like the 9600-baud line: the shipped waits, not the
    // shortened ones of the other tests, so that a busy machine does not fail the read.
    form->pagerLink().operations().link().setTiming(kz::LinkTiming{});
    control<QAction>(*form, "Read1")->trigger();
    EXPECT_EQ(state(), " Read Success !");
    const kz::TPagerImage read = form->image();
    // What was read is the simulated cradle's memory as the editor shows it.
    EXPECT_EQ(read, shownByEditor(simulated->model().memory()));
}

} // namespace

namespace {

TEST_F(LinkE2eTest, FunctionKeysDuringAnOperationStartNothing) {
    startCradle();
    showWindow({cradle->portPath()});
    int requestsDuringRead = -1;
    // F9 (tone table for the marked field) is a window shortcut: it is off while the window is.
    auto* f9 = form->findChild<QShortcut*>("FormShortCutF9");
    ASSERT_NE(f9, nullptr);
    bool f9DuringRead = true;
    // This runs 150 ms into the Read, while the operation is going on.
    QTimer::singleShot(150, form.get(), [&] {
        f9DuringRead = f9->isEnabled();
        QTest::keyClick(form.get(), Qt::Key_F4);
        QTest::keyClick(form.get(), Qt::Key_F2);
        // The count starts at -1, so any value of 0 or more shows that the keys were pressed
        // during the Read.
        requestsDuringRead = cradle->model().requestCount();
    });
    control<QAction>(*form, "Read1")->trigger();
    EXPECT_EQ(state(), " Read Success !");
    EXPECT_GE(requestsDuringRead, 0);
    EXPECT_FALSE(f9DuringRead);
    // The shortcut is on again once the Read has ended.
    EXPECT_TRUE(f9->isEnabled());
    // F4 and F2 started no write.
    EXPECT_TRUE(cradle->model().writtenAddresses().empty());
    // Start-up probe, board check, header, serial and four blocks: nothing more.
    EXPECT_EQ(cradle->model().requestCount(), 8);
    EXPECT_TRUE(form->isMainWindowEnabled());
}

} // namespace

namespace {

// The first panel of the status bar keeps the outcome of the last operation: its text and the
// time, red for a failure, until the next operation starts.
TEST_F(LinkE2eTest, OutcomePanelKeepsTheLastResultUntilTheNextOperation) {
    kz::sim::CradleFaults faults;
    // The cradle refuses a write, so the first Write fails.
    faults.refuseWriteAt = 64;
    startCradle(kz::sim::defaultCradleMemory(), faults);
    showWindow({cradle->portPath()});
    auto* panel = control<QLabel>(*form, "StatusPanel0");
    auto* statusLine = control<QLabel>(*form, "StatusPanel1");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(statusLine, nullptr);
    // The status line's ordinary text colour is the measure of "normal" for the panel.
    const QColor normal = statusLine->palette().color(QPalette::WindowText);
    // An outcome ends in two spaces and a time of day. outcomeOf checks that time against the
    // clock and returns the text before it. For example, "Write Fail !  hh:mm:ss" gives "Write
    // Fail !".
    const QRegularExpression stamped(R"(^(.*)  (\d\d):(\d\d):(\d\d)$)");
    const auto outcomeOf = [&](const QString& text) {
        const QRegularExpressionMatch m = stamped.match(text);
        EXPECT_TRUE(m.hasMatch()) << text.toStdString();
        const QTime at(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        EXPECT_TRUE(at.isValid());
        EXPECT_LE(std::abs(at.secsTo(QTime::currentTime())), 5) << "the local time it happened";
        return m.captured(1);
    };
    form->image().setByte(100, 0x5A);

    control<QAction>(*form, "Write1")->trigger();
    EXPECT_EQ(state(), " Write Fail !");
    EXPECT_EQ(form->status(), "  Ready ......"); // the status line says no more than before
    EXPECT_TRUE(form->isMainWindowEnabled());
    EXPECT_FALSE(form->progressWindow()->isVisible());
    QTest::qWait(50); // the operation is over: the panel stays
    EXPECT_EQ(outcomeOf(panel->text()), "Write Fail !");
    const QColor alert = panel->palette().color(QPalette::WindowText);
    EXPECT_NE(alert, normal);
    // A clearly red colour: strong red, little green.
    EXPECT_GT(alert.red(), 150);
    EXPECT_LT(alert.green(), 80);

    // The next Write clears it as it starts, and states its own success in the normal colour.
    cradle->model().setFaults({});
    QString panelDuringWrite = "not looked at";
    QColor colourDuringWrite;
    // A zero-delay timer fires inside the Write, after it has begun. It records the panel as it
    // stands mid-operation.
    QTimer::singleShot(0, form.get(), [&] {
        panelDuringWrite = panel->text();
        colourDuringWrite = panel->palette().color(QPalette::WindowText);
    });
    control<QAction>(*form, "Write1")->trigger();
    // The panel was emptied and reset to the normal colour as the Write started.
    EXPECT_EQ(panelDuringWrite, "");
    EXPECT_EQ(colourDuringWrite, normal);
    EXPECT_EQ(state(), " Write Success !");
    EXPECT_EQ(pager(), form->image());
    EXPECT_EQ(outcomeOf(panel->text()), "Write Success !");
    EXPECT_EQ(panel->palette().color(QPalette::WindowText), normal);
    EXPECT_TRUE(recorder.messages().empty());
}

// A programmer that does not answer is a failure too, told in a few words beside the time.
TEST_F(LinkE2eTest, OutcomePanelTellsOfASilentProgrammer) {
    startCradle();
    showWindow({cradle->portPath()});
    kz::sim::CradleFaults silent;
    silent.silentAfter = 0;
    // The cradle was found at start-up and goes silent only now, so it is the Verify that meets
    // the silence.
    cradle->model().setFaults(silent);
    control<QAction>(*form, "Verify1")->trigger();
    EXPECT_EQ(recorder.texts(), QStringList({kBoardText}));
    auto* panel = control<QLabel>(*form, "StatusPanel0");
    ASSERT_NE(panel, nullptr);
    // The panel's short text, followed by its time.
    EXPECT_TRUE(panel->text().startsWith("Board not responding !  "))
        << panel->text().toStdString();
    // The panel's colour differs from the status line's, marking a failure.
    EXPECT_NE(panel->palette().color(QPalette::WindowText),
              control<QLabel>(*form, "StatusPanel1")->palette().color(QPalette::WindowText));
    // The whole text fits its 250-pixel panel.
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->width());
}

} // namespace

namespace {

// The serial field on a production line: a scanner types the label in a burst and ends it with
// Enter; a person types slower.
class SerialScanE2eTest : public LinkE2eTest {
protected:
    QLineEdit* field() { return control<QLineEdit>(*form, "edtSerialNo"); }
    void enterField() {
        QTest::mouseClick(field(), Qt::LeftButton);
        // The field empties on entry, so each test's typing starts from an empty field.
        ASSERT_TRUE(field()->hasFocus());
    }
    QString logOfToday() const {
        // The log file is named by today's date in the test's folder. It reads as empty when there
        // is none.
        QFile file(QDir(dir.path()).filePath(QDate::currentDate().toString("yyyy-MM-dd") + ".log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
};

TEST_F(SerialScanE2eTest, AScanProgramsThePagerAndLeavesTheFieldReadyForTheNextLabel) {
    startCradle();
    showWindow({cradle->portPath()});
    enterField();
    // The scan clock stays still, so the keys arrive as one instant burst, as from a scanner.
    QTest::keyClicks(field(), "948GH3d0012001");
    QTest::keyClick(field(), Qt::Key_Return);

    // All 14 characters are stored, with a serial sum that matches.
    EXPECT_EQ(pager().text(PagerField::serialNumber, 14), "948GH3d0012001");
    EXPECT_TRUE(pager().serialSumMatches());
    EXPECT_EQ(pager(), form->image());
    // One log line per programmed unit, ending in carriage return and line feed.
    EXPECT_TRUE(logOfToday().contains("Serial No. = 948GH3d0012001  Write Success !\r\n"));
    EXPECT_EQ(recorder.texts(), QStringList());
    EXPECT_EQ(form->status(), "  Ready ......");
    // The field is the window's focus (the window itself becomes active again once the
    // progress window has gone, at the window system's moment).
    EXPECT_EQ(form->focusWidget(), field());
    EXPECT_TRUE(field()->text().isEmpty()) << "the next label starts on an empty field";

    // The next label right away.
    QTest::keyClicks(field(), "948GH3d0012002");
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_EQ(pager().text(PagerField::serialNumber, 14), "948GH3d0012002");
}

TEST_F(SerialScanE2eTest, TypingByHandOrTooFewCharactersStartsNothing) {
    startCradle();
    showWindow({cradle->portPath()});
    const int requestsBefore = cradle->model().requestCount();

    enterField();
    // Typed as a burst but only ten characters long, so Enter starts nothing and the text stays.
    QTest::keyClicks(field(), "9481234567"); // ten characters, fast
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_TRUE(field()->hasFocus());
    EXPECT_EQ(field()->text(), "9481234567");

    control<QLineEdit>(*form, "edtNull")->setFocus();
    enterField();
    EXPECT_TRUE(field()->text().isEmpty()) << "entering the field empties it";
    QTest::keyClicks(field(), "94");
    scanClockMs += 300; // a person's pause
    QTest::keyClicks(field(), "8GH3d0012001");
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_TRUE(control<QLineEdit>(*form, "edtNull")->hasFocus())
        << "Enter after a long entry typed by hand moves the focus on";
    // Neither entry sent a single request to the cradle.
    EXPECT_EQ(cradle->model().requestCount(), requestsBefore);
    EXPECT_TRUE(logOfToday().isEmpty());
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(SerialScanE2eTest, ASingleChannelPagerRefusedChecksOneChannel) {
    kz::TPagerImage memory = kz::sim::defaultCradleMemory();
    // The pager is marked as a single-channel unit, while the window's checkbox starts unchecked.
    kz::sim::setSingleChannel(memory);
    startCradle(memory);
    showWindow({cradle->portPath()});
    auto* oneChannel = control<QCheckBox>(*form, "chkOneChannel");
    ASSERT_FALSE(oneChannel->isChecked());
    const kz::TPagerImage before = pager();
    enterField();
    QTest::keyClicks(field(), "948GH3d0012001");
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_EQ(recorder.texts(), QStringList{"You cannot turn your single channel pager into a "
                                            "2-channel scan-capable model!"});
    // The refused run leaves the pager untouched.
    EXPECT_EQ(pager(), before);
    // The window takes the pager's single-channel state: the box is checked and the working image
    // is marked.
    EXPECT_TRUE(oneChannel->isChecked());
    EXPECT_EQ(form->image().byte(PagerField::oneChannelMark2), PagerValue::oneChannelPager);
    EXPECT_EQ(form->status(), "  Ready .....");
    // The focus returns to the field, ready for the next label.
    EXPECT_EQ(form->focusWidget(), field());
}

TEST_F(SerialScanE2eTest, ASerialNumberShorterThanFourteenShowsWithoutItsZeroBytes) {
    kz::TPagerImage memory = kz::sim::defaultCradleMemory();
    kz::sim::setSerialNumber(memory, "948GH3d001200"); // 13 characters and a zero byte
    memory.storeImageSum();
    startCradle(memory);
    showWindow({cradle->portPath()});
    control<QAction>(*form, "Read1")->trigger();
    ASSERT_EQ(state(), " Read Success !");
    // The zero byte after the 13 characters is not shown in the field.
    EXPECT_EQ(field()->text(), "948GH3d001200");
    EXPECT_EQ(field()->text().size(), 13);
}

} // namespace

namespace {

// After " Verify Fail !" the window lists what differs, from the bytes the Verify read, by the
// editor's pages and captions; the rest of the pager is read on request, and a field is shown in
// the editor from its line.
TEST_F(LinkE2eTest, AFailedVerifyListsWhatDiffers) {
    startCradle();
    showWindow({cradle->portPath()});
    // The pager holds what the editor holds.
    const kz::TPagerImage memory = shownByEditor(kz::sim::defaultCradleMemory());
    cradle->model().setMemory(memory);
    QAction* differences = control<QAction>(*form, "VerifyDifferences1");
    auto* statusButton = control<QWidget>(*form, "btnShowDifferences");
    control<QAction>(*form, "Verify1")->trigger();
    // Against a pager identical to the editor, Verify succeeds and offers no differences.
    EXPECT_EQ(state(), " Verify Success !");
    EXPECT_FALSE(differences->isEnabled()) << "nothing differs";
    EXPECT_FALSE(statusButton->isVisibleTo(form.get()));

    // A call tone's code (first block), the RF delay (last block) and a byte of the stamp of the
    // program that wrote it differ.
    kz::TPagerImage other = memory;
    other.setByte(PagerField::f1CallToneCodes,
                  static_cast<std::uint8_t>(memory.byte(PagerField::f1CallToneCodes) ^ 0x01));
    other.setByte(PagerField::rfDelay,
                  static_cast<std::uint8_t>(memory.byte(PagerField::rfDelay) + 1));
    other.setByte(500, static_cast<std::uint8_t>(memory.byte(500) ^ 0x01));
    cradle->model().setMemory(other);
    // Requests are counted from here, so only the next Verify's requests are measured.
    int requests = cradle->model().requestCount();
    control<QAction>(*form, "Verify1")->trigger();
    ASSERT_TRUE(differences->isEnabled());
    EXPECT_TRUE(statusButton->isVisibleTo(form.get())) << "offered beside the red outcome";
    const auto& finding = form->pagerLink().operations().lastVerifyFinding();
    ASSERT_TRUE(finding.has_value());
    EXPECT_EQ(cradle->model().requestCount() - requests, 2) << "the board check and one block";
    // Verify reads in 128-byte blocks and stops at the first block that differs. The call tone
    // code in block 0 stops it after 128 bytes.
    EXPECT_EQ(finding->bytesRead, 128);
    const QString text = kz::VerifyDifferencesDialog::textOf(*finding);
    EXPECT_TRUE(text.startsWith("The pager differs from the working image in these fields. Verify "
                                "stops at the first block that differs: bytes 0 to 127 were "
                                "compared, bytes 128 to 511 were not.\n\n"))
        << text.toStdString();
    // A field is named by its page and caption.
    EXPECT_TRUE(text.contains("\nChannel F1, F1 CALL #1 Tone 1 (its decoder code): "))
        << text.toStdString();
    EXPECT_FALSE(text.contains("RF Delay")) << "the last block was not read";
    EXPECT_FALSE(text.contains("f1CallToneCodes")) << "no internal name";

    // The whole pager, on request: the board check and the three blocks Verify did not reach.
    QString shown;
    // The first callback reads the rest of the pager and returns the refreshed finding, or nullopt
    // if that read fails. The second records the control name a double click asks to show.
    kz::VerifyDifferencesDialog dialog(
        *finding, form.get(),
        [&]() -> std::optional<kz::PagerOperations::VerifyFinding> {
            if (form->pagerLink().operations().readRestOfVerifyFinding())
                return form->pagerLink().operations().lastVerifyFinding();
            return std::nullopt;
        },
        [&](const QString& name) { shown = name; });
    dialog.show();
    auto* table = control<QTableWidget>(dialog, "tblDifferences");
    // Before the whole pager is read, only the call tone difference in the first block is listed.
    ASSERT_EQ(table->rowCount(), 1);
    requests = cradle->model().requestCount();
    QTest::mouseClick(control<QPushButton>(dialog, "btnCompareWhole"), Qt::LeftButton);
    EXPECT_EQ(cradle->model().requestCount() - requests, 4);
    EXPECT_EQ(form->pagerLink().operations().lastVerifyFinding()->bytesRead, 512);
    // Once the whole pager has been compared, the button is disabled.
    EXPECT_FALSE(control<QPushButton>(dialog, "btnCompareWhole")->isEnabled());
    EXPECT_TRUE(
        control<QLabel>(dialog, "lblCompared")->text().endsWith("The whole pager was compared."));
    EXPECT_TRUE(differences->isEnabled()) << "the finding stays";
    std::map<QString, QStringList> rows; // by caption: page, working image, pager
    for (int row = 0; row < table->rowCount(); ++row)
        rows[table->item(row, 1)->text()] = {
            table->item(row, 0)->text(), table->item(row, 2)->text(), table->item(row, 3)->text()};
    ASSERT_EQ(rows.count("RF Delay Time"), 1u);
    EXPECT_EQ(rows["RF Delay Time"],
              QStringList({"System", QString::number(memory.byte(PagerField::rfDelay)),
                           QString::number(other.byte(PagerField::rfDelay))}));
    EXPECT_EQ(rows.count("Byte 386"), 0u) << "the RF delay once, as the editor shows it";
    EXPECT_EQ(rows.count("Program that wrote it"), 1u);
    // The stamp byte is listed under the Pager page.
    EXPECT_EQ(rows["Program that wrote it"].front(), "Pager");

    // A double click shows the field in the editor.
    int rfRow = 0;
    // The loop always ends, since RF Delay Time was asserted to be among the rows.
    while (table->item(rfRow, 1)->text() != "RF Delay Time")
        ++rfRow;
    const QRect cell = table->visualItemRect(table->item(rfRow, 1));
    // A double click is a press and release, then the second press (the view takes the double
    // click on the item the first press was on).
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_FALSE(shown.isEmpty());
    // The dialog only hands over the name. The test shows the control itself, as the window's own
    // handler would, and checks that the System tab is brought forward.
    form->showControl(shown);
    EXPECT_EQ(control<QTabWidget>(*form, "PageControl1")->currentWidget(),
              control<QWidget>(*form, "tabSystem"));
    EXPECT_TRUE(
        control<QWidget>(*form, "tabSystem")->isAncestorOf(form->findChild<QWidget*>(shown)));

    // The next operation forgets it.
    control<QAction>(*form, "Read1")->trigger();
    EXPECT_FALSE(differences->isEnabled());
    EXPECT_FALSE(statusButton->isVisibleTo(form.get()));
    // The finding is dropped along with the menu item and the status button.
    EXPECT_FALSE(form->pagerLink().operations().lastVerifyFinding().has_value());
}

} // namespace
