#pragma once

#include <QString>

// Who records an attempt: the station (the PC at the line) and the operator at it.
namespace kz {

// `option` when given, else KZ904_STATION when set, else the machine's host name.
QString stationName(const QString& option);
// `option` when given, else KZ904_OPERATOR when set, else the login name.
QString operatorName(const QString& option);

} // namespace kz
