/*
 * Makes a temporary folder refuse writes the way a full disk does, in one of three ways: a small
 * tmpfs mounted over the folder and then filled, or a process-wide file size limit of 0 or 100
 * bytes. FileSizeLimit saves the current limit and SIGXFSZ handler when it is made and puts both
 * back when it is destroyed. FailingDisk mounts the tmpfs in its constructor, and only for
 * FullTmpfs. Between startFailing() and stopFailing() it keeps either a filler file or a
 * FileSizeLimit held in an optional. The destructor calls stopFailing() before it unmounts.
 */
#include "failing_disk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise the soft
    // one back.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
}

const char* faultName(DiskFault fault) {
    switch (fault) {
    case DiskFault::FullTmpfs:
        return "FullTmpfs";
    case DiskFault::NoRoomLeft:
        return "NoRoomLeft";
    case DiskFault::SomeRoomLeft:
        return "SomeRoomLeft";
    }
    return "?";
}

namespace {
const QString kFiller = QStringLiteral(".filler");
} // namespace

// For the two size-limit faults the folder is a plain directory inside the temporary folder.
FailingDisk::FailingDisk(DiskFault fault, int tmpfsKiB) : fault_(fault) {
    folder_ = root_.filePath(QStringLiteral("disk"));
    QDir().mkpath(folder_);
    if (fault_ != DiskFault::FullTmpfs)
        return;
#ifdef Q_OS_LINUX
    const QByteArray target = QFile::encodeName(folder_);
    const QByteArray options = "size=" + QByteArray::number(tmpfsKiB) + "k,mode=0700";
    if (::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) ==
        0)
        mounted_ = true;
    else
        unavailable_ = QStringLiteral("mounting a tmpfs was refused (%1); the file size limit "
                                      "cases cover the same failure")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
#else
    Q_UNUSED(tmpfsKiB);
    unavailable_ = QStringLiteral("tmpfs mounts are a Linux thing");
#endif
}

FailingDisk::~FailingDisk() {
    stopFailing();
#ifdef Q_OS_LINUX
    // A detached unmount goes through even while a file in the folder is still open.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
#endif
}

void FailingDisk::startFailing() {
    switch (fault_) {
    case DiskFault::FullTmpfs: {
        if (!mounted_)
            return;
        // Big pieces first, then single bytes, until the disk refuses even one.
        QFile filler(filePath(kFiller));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        // Whole 4096-byte pages fill most of the room quickly. Single bytes then use up what is
        // left of a partly filled page. Unbuffered makes each write reach the file at once, so its
        // return value shows the refusal.
        const QByteArray page(4096, '\0');
        while (filler.write(page) == page.size()) {
        }
        while (filler.write("", 1) == 1) {
        }
        return;
    }
    case DiskFault::NoRoomLeft:
        limit_.emplace(0);
        return;
    case DiskFault::SomeRoomLeft:
        limit_.emplace(100);
        return;
    }
}

void FailingDisk::stopFailing() {
    limit_.reset();
    if (fault_ == DiskFault::FullTmpfs)
        QFile::remove(filePath(kFiller));
}

QString FailingDisk::reason() const {
    // ENOSPC is the error of a full tmpfs and EFBIG that of a write past the size limit.
    return qt_error_string(fault_ == DiskFault::FullTmpfs ? ENOSPC : EFBIG);
}
