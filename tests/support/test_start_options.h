#pragma once

#include "start_options.h"

#include <QString>
#include <QStringList>

// How every main window under test starts: start-up files and settings in a folder of the test's
// own, and no
// serial port asked of the system, so no test ever touches real hardware (or waits on a port
// that does not answer).
inline kz::StartOptions testStartOptions(const QString& startupDirectory) {
    kz::StartOptions options;
    options.startupDirectory = startupDirectory;
    options.systemPorts = QStringList();
    // Settings (recent files) of the test's own, never the user's.
    options.settingsFile = startupDirectory + QStringLiteral("/kz904-settings.ini");
    return options;
}
