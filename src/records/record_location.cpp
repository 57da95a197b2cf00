/*
 * An empty option or environment value counts as absent, so the lookup falls through to
 * production.sqlite in defaultFolder.
 */
#include "record_location.h"

#include <QDir>

namespace kz::records {

QString databaseUrl(const QString& option, const QString& defaultFolder) {
    if (!option.isEmpty())
        return option;
    const QString fromEnvironment = qEnvironmentVariable("KZ904_DATABASE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(defaultFolder).filePath(QStringLiteral("production.sqlite"));
}

} // namespace kz::records
