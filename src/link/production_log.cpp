#include "production_log.h"

#include "serial_scan.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kz {

ProductionLog::ProductionLog(QString directory) : directory_(std::move(directory)) {}

ProductionLog::~ProductionLog() {
    close();
}

QString ProductionLog::fileNameFor(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
}

QByteArray ProductionLog::banner() {
    return QByteArrayLiteral("-------  TQ615 Programming (Barcode) Start ------- \r\n");
}

QByteArray ProductionLog::line(const QDateTime& at, const QString& serial, const QString& result) {
    const QDate d = at.date();
    const QTime t = at.time();
    return QStringLiteral("%1-%2-%3 %4:%5:%6  Serial No. = %7  %8\r\n")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(trimmedSerialText(serial), trimmedSerialText(result))
        .toLocal8Bit();
}

ProductionLog::Opening ProductionLog::open(const QDate& day) {
    close();
    error_.clear();
    file_.setFileName(QDir(directory_).filePath(fileNameFor(day)));
    if (!file_.exists()) {
        switch (createWithBanner()) {
        case Creation::Created:
            return openForAppending() ? Opening::Created : Opening::NotWritable;
        case Creation::Failed:
            return Opening::CreateFailed;
        case Creation::AlreadyThere:
            break; // another socket or program started the day meanwhile
        }
    }
    return openForAppending() ? Opening::Opened : Opening::NotWritable;
}

bool ProductionLog::openForAppending() {
    // Append mode: every write lands at the end of the file, whatever happened to it before, and
    // whoever else appends (the sockets of a station, a second program): each line is one write.
    // Unbuffered: a write that fails (a full disk) fails here, where it can be handled.
    if (file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return true;
    error_ = file_.errorString();
    return false;
}

ProductionLog::Creation ProductionLog::createWithBanner() {
    // The day's file comes into being with its banner already in it, so that nobody appends a
    // line before the banner: the banner goes into a file of this run's own, which then takes
    // the day's name unless somebody else's file took it first (link() never replaces).
    const QString target = file_.fileName();
    QFile draft(target + QStringLiteral(".%1.new").arg(QCoreApplication::applicationPid()) +
                QString::number(reinterpret_cast<quintptr>(this), 16));
    if (!draft.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        error_ = draft.errorString();
        return Creation::Failed;
    }
    const QByteArray bytes = banner();
    const bool written = draft.write(bytes) == bytes.size() && draft.flush();
    if (!written)
        error_ = draft.errorString();
    draft.close();
    Creation outcome = Creation::Failed;
    if (written) {
        const QByteArray from = QFile::encodeName(draft.fileName());
        const QByteArray to = QFile::encodeName(target);
        if (::link(from.constData(), to.constData()) == 0)
            outcome = Creation::Created;
        else if (errno == EEXIST)
            outcome = Creation::AlreadyThere;
        else
            error_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    draft.remove();
    return outcome;
}

bool ProductionLog::roomFor(qint64 size) {
    // A line is begun only when it fits: what was written cannot be taken back without cutting
    // the file, and that could cut a line another socket or program appended meanwhile.
    struct stat status {};
    struct statvfs disk {};
    if (::fstat(file_.handle(), &status) != 0 || ::fstatvfs(file_.handle(), &disk) != 0)
        return true; // nothing known: the write itself says whether it fits
    if (static_cast<qint64>(disk.f_bavail) * static_cast<qint64>(disk.f_frsize) < size) {
        error_ = QString::fromLocal8Bit(std::strerror(ENOSPC));
        return false;
    }
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<qint64>(status.st_size) + size > static_cast<qint64>(limit.rlim_cur)) {
        error_ = QString::fromLocal8Bit(std::strerror(EFBIG));
        return false;
    }
    return true;
}

bool ProductionLog::appendBytes(const QByteArray& bytes) {
    if (!roomFor(bytes.size()))
        return false;
    // One write() of the whole line to a file opened for appending: the system puts it at the
    // end of the file as one piece, never mixed with the line of another writer.
    const ssize_t written =
        ::write(file_.handle(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (written == bytes.size())
        return true;
    error_ = written < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                         : QStringLiteral("Only %1 of the line's %2 bytes were written.")
                               .arg(written)
                               .arg(bytes.size());
    return false;
}

bool ProductionLog::appendLine(const QDateTime& at, const QString& serial, const QString& result) {
    if (!file_.isOpen()) {
        if (error_.isEmpty())
            error_ = QStringLiteral("The log file is not open.");
        return false;
    }
    const bool written = appendBytes(line(at, serial, result));
    close();
    return written;
}

void ProductionLog::close() {
    if (file_.isOpen())
        file_.close();
}

} // namespace kz
