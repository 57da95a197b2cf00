#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

#include <functional>

// Waits until `done` holds, running the test's events meanwhile (a server or a socket of the
// test's own does its work there); false after `ms`. A test waits for what it asserts, never for
// a fixed time: a slower machine or the sanitizer build only takes longer.
inline bool waitFor(const std::function<bool()>& done, int ms = 30000) {
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}
