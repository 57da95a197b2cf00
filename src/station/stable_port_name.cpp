/*
 * Finds a link under by-id, then by-path, whose canonical target is the device's own canonical
 * path, and returns that link's path; otherwise returns the device as given.
 */
#include "stable_port_name.h"

#include <QDir>
#include <QFileInfo>

namespace kz {

QString stablePortName(const QString& device, const QString& serialFolder) {
    const QString target = QFileInfo(device).canonicalFilePath();
    if (target.isEmpty())
        return device;
    for (const QString& kind : {QStringLiteral("by-id"), QStringLiteral("by-path")}) {
        const QDir folder(QDir(serialFolder).filePath(kind));
        // Name order makes the choice among several matching links the same every time.
        for (const QFileInfo& link : folder.entryInfoList(QDir::System | QDir::Files, QDir::Name))
            if (link.isSymLink() && link.canonicalFilePath() == target)
                return link.filePath();
    }
    return device;
}

} // namespace kz
