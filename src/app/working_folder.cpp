/*
 * Picks and prepares the folder the program works in: an explicit folder first, then a KZ904
 * folder under the documents path for a desktop start, else none, where the empty path means the
 * current folder.
 */
#include "working_folder.h"

#include <QDir>
#include <QFileInfo>

namespace kz {

namespace {

WorkingFolder madeFolder(const QString& path, const QString& what) {
    WorkingFolder chosen;
    const QFileInfo info(path);
    // An existing file with that name is refused instead of being used.
    if (info.exists() && !info.isDir()) {
        chosen.error = QStringLiteral("%1 %2 is not a folder").arg(what, path);
        return chosen;
    }
    // mkpath also creates any parent folders that do not exist yet.
    if (!info.exists() && !QDir().mkpath(path)) {
        chosen.error = QStringLiteral("%1 %2 cannot be created").arg(what, path);
        return chosen;
    }
    chosen.path = QFileInfo(path).absoluteFilePath();
    chosen.note = QStringLiteral("Working folder: %1").arg(QDir::toNativeSeparators(chosen.path));
    return chosen;
}

} // namespace

WorkingFolder chooseWorkingFolder(const QString& folder, bool desktopLaunch,
                                  const QString& documents) {
    if (!folder.isEmpty())
        return madeFolder(folder, QStringLiteral("the folder"));
    if (desktopLaunch && !documents.isEmpty())
        return madeFolder(QDir(documents).filePath(QStringLiteral("KZ904")),
                          QStringLiteral("the working folder"));
    return {};
}

} // namespace kz
