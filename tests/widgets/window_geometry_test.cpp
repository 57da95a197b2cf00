// Sizes and places of the windows as a user sees them: the main window's client area with every
// page inside it, the help window's text, the about box's title bar and panel.
#include "about_box.h"
#include "help_window.h"
#include "main_window.h"
#include "main_window_link.h"
#include "started_window.h"
#include "test_start_options.h"
#include "window_controls.h"

#include <QAbstractTextDocumentLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class MainWindowGeometry : public ::testing::Test {
protected:
    // A long device path, as a simulated cradle or a port given by path has, must not widen
    // the row above the pages.
    void showWindow() {
        kz::StartOptions options = testStartOptions(dir.path());
        options.extraPorts = {QStringLiteral("/tmp/tq615-cradle-Ab12Cd/port-with-a-long-name")};
        form = std::make_unique<TForm1>(options);
        ASSERT_TRUE(showAndStartUp(*form));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    QSize clientArea() const { return {form->width(), form->height() - form->menuBar()->height()}; }
    QRect placeOf(const char* name) const {
        auto* widget = control<QWidget>(*form, QString::fromLatin1(name));
        return {widget->mapTo(form.get(), QPoint(0, 0)), widget->size()};
    }

    QTemporaryDir dir;
    std::unique_ptr<TForm1> form;
};

TEST_F(MainWindowGeometry, ClientAreaUnderTheMenuBarIsTheDescribedSize) {
    showWindow();
    EXPECT_EQ(clientArea(), QSize(825, 655));
    // Showing the Advance page (after its access code) must not make the window grow either.
    form->setPageShown(control<QWidget>(*form, "tabAdvance"), true);
    QTest::qWait(0);
    EXPECT_EQ(clientArea(), QSize(825, 655));
}

TEST_F(MainWindowGeometry, EveryPageFitsTheWindow) {
    showWindow();
    auto* pages = control<QTabWidget>(*form, "PageControl1");
    // The room a page has in a window of the described size, even if this one grew.
    const QSize room =
        pages->findChild<QStackedWidget*>()->size() - (clientArea() - QSize(825, 655));
    for (int i = 0; i < pages->count(); ++i) {
        QWidget* page = pages->widget(i);
        const QSize needed = page->minimumSizeHint();
        EXPECT_LE(needed.width(), room.width())
            << qPrintable(page->objectName()) << " needs " << needed.width() << " px";
        EXPECT_LE(needed.height(), room.height())
            << qPrintable(page->objectName()) << " needs " << needed.height() << " px";
    }
    // Nor does anything else of the window ask for more than its size.
    const QSize whole = form->minimumSizeHint();
    EXPECT_LE(whole.width(), form->width());
    EXPECT_LE(whole.height(), form->height());
}

TEST_F(MainWindowGeometry, CentredOnTheDesktopWithItsFinalSize) {
    form = std::make_unique<TForm1>(testStartOptions(dir.path()));
    // Where the window is put before it is shown (the test screen is narrower than the window,
    // and the platform then keeps the frame's edge on it).
    const QPoint desktopCentre = form->screen()->availableGeometry().center();
    const QPoint windowCentre = form->geometry().center();
    EXPECT_LE((windowCentre - desktopCentre).manhattanLength(), 1)
        << "window centre " << windowCentre.x() << "," << windowCentre.y() << " desktop centre "
        << desktopCentre.x() << "," << desktopCentre.y();
    // and the size it was centred with is the size it keeps.
    const QSize placedSize = form->size();
    ASSERT_TRUE(showAndStartUp(*form));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->size(), placedSize);
}

TEST_F(MainWindowGeometry, FirmwareLabelAppearsWithoutMovingTheGroups) {
    showWindow();
    const QRect serialNo = placeOf("GroupBox2");
    const QRect toneSystem = placeOf("grpToneSystem");
    const QSize size = form->size();

    // What a Read shows, with the widest version a header can carry.
    form->pagerLink().setFirmwareText(QStringLiteral("FirmVer. 99.99.99"));
    form->pagerLink().setFirmwareVisible(true);
    QTest::qWait(0);

    auto* label = control<QLabel>(*form, "lblVersion");
    EXPECT_TRUE(label->isVisible());
    EXPECT_GE(label->width(), label->sizeHint().width()) << "the version is cut";
    EXPECT_FALSE(placeOf("lblVersion").intersects(serialNo));
    EXPECT_EQ(placeOf("GroupBox2"), serialNo);
    EXPECT_EQ(placeOf("grpToneSystem"), toneSystem);
    EXPECT_EQ(form->size(), size);
}

TEST_F(MainWindowGeometry, StatusPanelsLieWholeInsideTheWindow) {
    showWindow();
    // As placed, and as small as the window manager may make it.
    for (const QSize size : {form->size(), form->minimumSize()}) {
        form->resize(size);
        QTest::qWait(0);
        const int widths[] = {250, 400, 50};
        int left = -1;
        for (int i = 0; i < 3; ++i) {
            auto* panel = control<QLabel>(*form, QStringLiteral("StatusPanel%1").arg(i));
            const QRect place = placeOf(qPrintable(panel->objectName()));
            EXPECT_EQ(place.width(), widths[i]) << i;
            EXPECT_GT(panel->frameWidth(), 0) << "panel " << i << " has no edge of its own";
            EXPECT_TRUE(form->rect().contains(place))
                << "panel " << i << " reaches out of a window of " << size.width() << " x "
                << size.height();
            EXPECT_GE(place.height(), panel->sizeHint().height()) << "panel " << i << " is cut";
            EXPECT_GT(place.left(), left) << "panels side by side, in order";
            left = place.right();
        }
    }
}

// The number fields of the Setting and System pages are as wide as their longest text needs,
// not stretched across the page, also in a larger window.
TEST_F(MainWindowGeometry, NumberFieldsAreAsWideAsTheirLongestText) {
    struct Field {
        const char* name;
        const char* longest; // the widest text the field shows for a stored value
    };
    const Field fields[] = {
        {"edtDecorderReset", "127.5"},
        {"edtRFDelay", "255"},
        {"edtPriorityScanF1", "255"},
        {"edtBS_Period0", "255"},
        {"edtBS_Period1", "255"},
        {"edtToneDur0", "65535"},
        {"edtToneDur1", "65535"},
        {"edtToneLimit0", "65535"},
        {"edtToneLimit1", "65535"},
        {"edtNoiseLimit", "255"},
        {"edtRSSI", "2.99"},
        {"edtRSSI2", "2.99"},
        {"edtSSI", "2.99"},
        {"edtNB_RSSI", "2.99"},
        {"edtNB_RSSI2", "2.99"},
        {"edtNB_SSI", "2.99"},
        {"edtDelay", "127.5"},
        {"edtSquelch", "255"},
        {"edtTonality0", "65.535"},
        {"edtTonality3", "65.535"},
    };
    showWindow();
    auto* pages = control<QTabWidget>(*form, "PageControl1");
    for (const QSize size : {form->size(), QSize(1200, 900)}) {
        form->resize(size);
        for (const char* page : {"tabSetting", "tabSystem"}) {
            pages->setCurrentWidget(control<QWidget>(*form, QString::fromLatin1(page)));
            QTest::qWait(0);
        }
        for (const Field& f : fields) {
            auto* field = control<QLineEdit>(*form, QString::fromLatin1(f.name));
            const QFontMetrics metrics = field->fontMetrics();
            const int frame = 2 * field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            // The text with QLineEdit's own margin of 2 px on either side inside the frame.
            const int need = metrics.horizontalAdvance(QString::fromLatin1(f.longest)) + frame + 4;
            EXPECT_GE(field->width(), need) << f.name << " cuts " << f.longest;
            EXPECT_LE(field->width(), need + 4 * metrics.horizontalAdvance(u'0'))
                << f.name << " is " << field->width() << " px wide in a window of " << size.width()
                << " x " << size.height();
        }
    }
}

TEST(HelpWindowGeometry, MemoFillsTheWindowWithEveryLineWhole) {
    TfrmHelp help;
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    EXPECT_EQ(help.size(), QSize(561, 360));
    EXPECT_EQ(help.Memo1->geometry(), QRect(0, 0, 561, 360));
    EXPECT_FALSE(help.Memo1->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(help.Memo1->verticalScrollBar()->isVisible());
    EXPECT_EQ(help.Memo1->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(help.Memo1->verticalScrollBar()->maximum(), 0);

    // The OK button lies on the memo at the bottom centre, under the text.
    const QRect button = help.Button1->geometry();
    EXPECT_TRUE(help.rect().contains(button));
    EXPECT_LE(std::abs(button.center().x() - help.rect().center().x()), 1);

    const QRect viewport = help.Memo1->viewport()->geometry();
    QAbstractTextDocumentLayout* layout = help.Memo1->document()->documentLayout();
    int line = 0;
    for (QTextBlock block = help.Memo1->document()->begin(); block.isValid();
         block = block.next()) {
        ++line;
        const QRectF box = layout->blockBoundingRect(block);
        const qreal textRight = box.left() + block.layout()->lineAt(0).naturalTextWidth();
        EXPECT_LE(textRight, viewport.width()) << "line " << line << " is cut at the right";
        EXPECT_LE(box.bottom(), viewport.height()) << "line " << line << " is out of sight";
        const QRectF text(box.left(), box.top(), textRight - box.left(), box.height());
        EXPECT_FALSE(text.intersects(QRectF(button))) << "the OK button covers line " << line;
    }
    EXPECT_EQ(line, 19);
}

TEST(AboutBoxGeometry, OnlyTheCloseButtonInTheTitleBar) {
    TAboutBox box;
    const Qt::WindowFlags flags = box.windowFlags();
    // Without CustomizeWindowHint the window manager picks its own buttons.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
}

TEST(AboutBoxGeometry, PanelHasARaisedBevelOutsideALoweredOne) {
    TAboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    auto* panel = control<QWidget>(box, "Panel1");
    const QImage picture = panel->grab().toImage();
    const QColor light = panel->palette().color(QPalette::Light);
    const QColor dark = panel->palette().color(QPalette::Dark);
    ASSERT_NE(light, dark);
    const int w = picture.width();
    const int h = picture.height();
    struct Edge {
        const char* side;
        QPoint outer;
        QPoint inner;
        QColor outerColour;
        QColor innerColour;
    };
    // A raised bevel is lit on its top and left sides, a lowered one on its bottom and right.
    const Edge edges[] = {
        {"left", {0, h / 2}, {1, h / 2}, light, dark},
        {"top", {w / 2, 0}, {w / 2, 1}, light, dark},
        {"right", {w - 1, h / 2}, {w - 2, h / 2}, dark, light},
        {"bottom", {w / 2, h - 1}, {w / 2, h - 2}, dark, light},
    };
    for (const Edge& edge : edges) {
        EXPECT_EQ(picture.pixel(edge.outer), edge.outerColour.rgb()) << edge.side << " outside";
        EXPECT_EQ(picture.pixel(edge.inner), edge.innerColour.rgb()) << edge.side << " inside";
    }
}

} // namespace
