#pragma once

#include <QString>

namespace kz {

// The folder the program works in: default.tbl, the day's production logs, errtbl.tbl and the
// production records land there.
struct WorkingFolder {
    QString path;  // empty: the current folder, as a start from a terminal has it
    QString note;  // what the window tells once, when the folder is not the current one
    QString error; // the folder cannot be used: the program does not start
};

// `folder` (--folder DIR) when given, created when it does not exist; else for a start from the
// application menu (`desktopLaunch`, --desktop in the desktop entry) the KZ904 folder of the
// user's documents (`documents`), created on the first start, so that the files land among the
// user's own and not in the home folder the menu starts programs in; else the current folder.
WorkingFolder chooseWorkingFolder(const QString& folder, bool desktopLaunch,
                                  const QString& documents);

} // namespace kz
