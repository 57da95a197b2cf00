/*
 * Checks the About box and the reset help window as standalone widgets, and the About menu of a
 * started main window. Link clicks are caught by swapping the box's URL opener for a lambda that
 * records each URL, so the test can check what would be opened without leaving the process. The
 * help test checks both the exact text and that the memo refuses typing.
 */
#include "about_box.h"
#include "help_window.h"
#include "main_window.h"
#include "maker_info.h"
#include "started_window.h"
#include "test_start_options.h"
#include "window_controls.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(AboutBox, TextsAndLinks) {
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(box.ProductName->text(), "KZ904");
    EXPECT_EQ(box.Version->text(), "Version 1.0.8 (2026.12.13)") << "the release's date";
    EXPECT_EQ(box.lblUrl->text(), kz::maker::kWebAddress);
    EXPECT_EQ(box.lblEmail->text(), kz::maker::kEmailAddress);
    EXPECT_TRUE(box.OKButton->isDefault());
    EXPECT_EQ(box.OKButton->text(), "OK");

    QList<QUrl> opened;
    // Recorded in click order: the web link first, then the mail link, which must come back with a
    // mailto: prefix added to the bare address.
    box.openUrl = [&opened](const QUrl& url) { opened << url; };
    box.show();
    QTest::mouseClick(box.lblUrl, Qt::LeftButton);
    QTest::mouseClick(box.lblEmail, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(kz::maker::kWebAddress));
    EXPECT_EQ(opened[1].toString(), "mailto:" + kz::maker::kEmailAddress);
}

TEST(AboutBox, HoverMakesTheLinkBoldAndLeavingKeepsItUnderlinedOnly) {
    TAboutBox box;
    box.show();
    for (QLabel* link : {box.lblUrl, box.lblEmail}) {
        EXPECT_TRUE(link->font().underline());
        EXPECT_FALSE(link->font().bold());
        // Sent straight to the label instead of moving a real pointer; enter must add bold and
        // leave must remove it, with underline kept set throughout.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(link, &enter);
        EXPECT_TRUE(link->font().bold());
        EXPECT_TRUE(link->font().underline());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        EXPECT_FALSE(link->font().bold());
        EXPECT_TRUE(link->font().underline());
    }
}

TEST(AboutBox, AboutMenuShowsTheBoxModallyAndOkClosesIt) {
    QTemporaryDir dir;
    TForm1 form(testStartOptions(dir.path()));
    ASSERT_TRUE(showAndStartUp(form));
    bool sawModal = false;
    // Queued before the trigger because the modal dialog blocks trigger until it closes; the timer
    // fires inside the dialog's own loop, records that it is visible and modal, and presses OK so
    // trigger can return.
    QTimer::singleShot(0, [&] {
        sawModal = form.aboutBox()->isVisible() && form.aboutBox()->isModal();
        form.aboutBox()->OKButton->click();
    });
    control<QAction>(form, "About2")->trigger();
    EXPECT_TRUE(sawModal);
    EXPECT_FALSE(form.aboutBox()->isVisible());
    EXPECT_EQ(form.aboutBox()->result(), QDialog::Accepted);
}

TEST(HelpWindow, NineteenLinesKeptExactlyAndReadOnly) {
    TfrmHelp help;
    EXPECT_EQ(help.windowTitle(), "RESET FUNCTION HELP");
    EXPECT_TRUE(help.windowFlags() & Qt::FramelessWindowHint);
    const QStringList lines = help.Memo1->toPlainText().split('\n');
    // Whole lines are compared, leading spaces included, so the layout of the text is checked
    // along with its words.
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[0], "                      RESET FUNCTION HELP");
    EXPECT_EQ(lines[8], "    Reverts to Monitor Mode after receiving a SelCall page.");
    EXPECT_EQ(lines[12], "    Resets the audio and record when the Reset Switch is ");
    EXPECT_EQ(lines[17], "    Wait N seconds and then behave as monitor mode ");
    EXPECT_EQ(lines[18], "    until the reset button is pushed.");

    help.show();
    EXPECT_TRUE(help.Memo1->isReadOnly());
    help.Memo1->setFocus();
    // Typing into the read-only memo must leave every line equal to the split taken before the
    // window was shown.
    QTest::keyClicks(help.Memo1, "typed");
    EXPECT_EQ(help.Memo1->toPlainText().split('\n'), lines);

    help.Button1->click();
    EXPECT_FALSE(help.isVisible());
}

} // namespace
