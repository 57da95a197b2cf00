#pragma once

#include "main_window.h"

#include <QTest>

// Shows the main window and waits until its start-up (port list, search for the programmer,
// default.tbl) has run, as it does once the window is on the screen. False when it did not
// within the time-out.
inline bool showAndStartUp(TForm1& form, int timeoutMs = 10000) {
    form.show();
    return QTest::qWaitFor([&form] { return form.startUpDone(); }, timeoutMs);
}
