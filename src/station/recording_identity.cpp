#include "recording_identity.h"

#include <QSysInfo>
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <pwd.h>
#include <unistd.h>
#endif

#include <array>

namespace kz {

namespace {

QString configured(const QString& option, const char* variable) {
    if (!option.trimmed().isEmpty())
        return option.trimmed();
    return qEnvironmentVariable(variable).trimmed();
}

QString loginName() {
#if defined(Q_OS_UNIX)
    // The user logged in on the terminal (the one behind sudo, too); a program started from the
    // desktop has no terminal, so then the user it runs as.
    std::array<char, 256> name{};
    if (getlogin_r(name.data(), name.size()) == 0 && name[0] != '\0')
        return QString::fromLocal8Bit(name.data());
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
#endif
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

} // namespace

QString stationName(const QString& option) {
    const QString name = configured(option, "KZ904_STATION");
    return name.isEmpty() ? QSysInfo::machineHostName() : name;
}

QString operatorName(const QString& option) {
    const QString name = configured(option, "KZ904_OPERATOR");
    return name.isEmpty() ? loginName() : name;
}

} // namespace kz
