// Started as a production station (kz904 --station): the station is a window of its own over
// no other, and closing it ends the program as closing the main window does.
#include "main_window.h"
#include "message_recorder.h"
#include "started_window.h"
#include "station_window.h"
#include "test_start_options.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(StationStart, ClosingTheStationEndsTheProgram) {
    QTemporaryDir dir;
    MessageRecorder recorder;
    kz::StartOptions options = testStartOptions(dir.path());
    options.stationWindow = true;
    TForm1 form(options);
    ASSERT_TRUE(showAndStartUp(form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.stationWindow() != nullptr; }, 5000));
    kz::StationWindow* station = form.stationWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return station->isVisible(); }, 5000));
    EXPECT_EQ(station->parentWidget(), nullptr) << "kept over no other window";
    EXPECT_TRUE(station->windowState() & Qt::WindowMaximized) << "the first time: maximised";
    // No template in a fresh folder: the station says what is missing.
    EXPECT_EQ(station->message(), "The template " + dir.filePath("default.tbl") +
                                      " does not exist: choose the table file every pager gets.");

    station->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 5000));
}

// Opened from the Pager menu, the station closes alone: the main window stays.
TEST(StationStart, OpenedFromTheMenuItClosesAlone) {
    QTemporaryDir dir;
    MessageRecorder recorder;
    TForm1 form(testStartOptions(dir.path()));
    ASSERT_TRUE(showAndStartUp(form));
    form.findChild<QAction*>("ProductionStation1")->trigger();
    ASSERT_NE(form.stationWindow(), nullptr);
    form.stationWindow()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.stationWindow()->isVisible());
}

} // namespace
