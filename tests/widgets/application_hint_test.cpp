// The program's application object looks at every event first (it keeps an escaping exception
// from ending the program, and shows the hints longer): hints still show, and a widget without a
// hint or with a duration of its own is left to Qt.
#include "application.h"

#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

bool sendHintEvent(QWidget& widget) {
    QHelpEvent hint(QEvent::ToolTip, QPoint(2, 2), widget.mapToGlobal(QPoint(2, 2)));
    return QApplication::sendEvent(&widget, &hint);
}

TEST(ApplicationHints, TheApplicationShowsAWidgetsHint) {
    QLabel label("Delay Time");
    label.setToolTip("Time-out reset after this many seconds");
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    EXPECT_TRUE(sendHintEvent(label));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
    EXPECT_EQ(QToolTip::text(), label.toolTip());
    QToolTip::hideText();
}

TEST(ApplicationHints, AWidgetWithoutAHintOrWithItsOwnDurationIsLeftAlone) {
    QLabel plain("no hint");
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    QToolTip::hideText();
    sendHintEvent(plain);
    EXPECT_FALSE(QToolTip::isVisible());

    QLabel own("own duration");
    own.setToolTip("shown by the widget's own rules");
    own.setToolTipDuration(1000);
    own.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&own));
    // Qt's own handling shows it too; the application does not take the event first.
    EXPECT_TRUE(sendHintEvent(own));
    EXPECT_EQ(QToolTip::text(), own.toolTip());
    QToolTip::hideText();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kz::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
