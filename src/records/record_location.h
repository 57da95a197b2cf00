#pragma once

#include <QString>

namespace kz::records {

// The production records a program uses: `option` (--database) when given, else the environment
// variable KZ904_DATABASE when it is set and not empty, else `defaultFolder`/production.sqlite.
QString databaseUrl(const QString& option, const QString& defaultFolder);

} // namespace kz::records
