/*
 * Keeps a newest-first list of absolute file paths under one settings key, at most kMaximum long;
 * add and remove rebuild the whole list from list() and sync it to storage at once.
 */
#include "recent_files.h"

#include <QFileInfo>
#include <QSettings>

namespace kz {

namespace {

const QString kKey = QStringLiteral("recentFiles");

} // namespace

QStringList RecentFiles::list() const {
    QStringList files = settings_.value(kKey).toStringList();
    // Empty entries are dropped before the cap, so they never take one of the five places.
    files.removeAll(QString());
    return files.mid(0, kMaximum);
}

void RecentFiles::add(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    QStringList files = list();
    // Removing before prepending moves a listed path to the front instead of listing it twice:
    // with A, B, C stored, adding B gives B, A, C.
    files.removeAll(full);
    files.prepend(full);
    settings_.setValue(kKey, files.mid(0, kMaximum));
    settings_.sync();
}

void RecentFiles::remove(const QString& path) {
    QStringList files = list();
    files.removeAll(QFileInfo(path).absoluteFilePath());
    settings_.setValue(kKey, files);
    settings_.sync();
}

} // namespace kz
