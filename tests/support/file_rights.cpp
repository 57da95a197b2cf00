#include "file_rights.h"

#include <QtGlobal>

#include <thread>

#if defined(Q_OS_LINUX)
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#elif defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

#if defined(Q_OS_LINUX)

// The calling thread's own capabilities (the C library has no wrapper for these calls without
// libcap, and libcap's would change every thread of the process).
bool threadCapabilities(__user_cap_data_struct (&data)[_LINUX_CAPABILITY_U32S_3], bool set) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

QString giveUpFileRights() {
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (!threadCapabilities(data, false))
        return QStringLiteral("capget: ") + QString::fromLocal8Bit(std::strerror(errno));
    for (const int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[CAP_TO_INDEX(right)].effective &= ~CAP_TO_MASK(right);
        // access() answers a real root from the permitted set: it goes too.
        data[CAP_TO_INDEX(right)].permitted &= ~CAP_TO_MASK(right);
        data[CAP_TO_INDEX(right)].inheritable &= ~CAP_TO_MASK(right);
    }
    if (!threadCapabilities(data, true))
        return QStringLiteral("capset: ") + QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

#else

QString giveUpFileRights() {
    return canBeHeldToFilePermissions()
               ? QString()
               : QStringLiteral("root passes over permission bits on this system");
}

#endif

} // namespace

bool canBeHeldToFilePermissions() {
#if defined(Q_OS_LINUX) || !defined(Q_OS_UNIX)
    return true;
#else
    return ::geteuid() != 0;
#endif
}

QString runHeldToFilePermissions(const std::function<void()>& test) {
    QString refused;
    std::thread held([&] {
        refused = giveUpFileRights();
        if (refused.isEmpty())
            test();
    });
    held.join();
    return refused;
}
