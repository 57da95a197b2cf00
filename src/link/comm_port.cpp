/*
 * Wraps a QSerialPort in blocking calls that throw ECommError, with open applying the line
 * settings stored in members. Every transfer call first passes throwIfBroken. Two errorOccurred
 * handlers share the open_, broken_ and brokenReason_ state: the direct one records the first
 * fatal error and the queued one closes the port later from the event loop. So the next call
 * raises that recorded reason under the running operation's code. The baud rate also reaches an
 * open port at once; the other settings reach the port only in open.
 */
#include "comm_port.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

namespace kz {

namespace {

// Only read, write and resource errors mark the port broken; a time-out or an unsupported
// operation does not, and callers clear those themselves.
bool isFatal(QSerialPort::SerialPortError error) {
    return error == QSerialPort::ReadError || error == QSerialPort::WriteError ||
           error == QSerialPort::ResourceError;
}

} // namespace

TCommPort::TCommPort() {
    // Marking happens at once; closing waits for the event loop, outside QSerialPort's own code.
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                     [this](QSerialPort::SerialPortError error) {
                         // Only the first fatal error's text is kept, so a ReadError repeated
                         // without end cannot overwrite it; errors on a closed port are ignored.
                         if (open_ && isFatal(error) && !broken_) {
                             broken_ = true;
                             brokenReason_ = port_.errorString();
                         }
                     });
    QObject::connect(
        &port_, &QSerialPort::errorOccurred, &port_,
        [this](QSerialPort::SerialPortError error) {
            // Both flags are checked again when the queued call runs: a call in between may
            // already have closed the port, or reopened it, and open() resets broken_, so a new
            // connection is not closed by an old error.
            if (isFatal(error) && broken_ && open_)
                close();
        },
        Qt::QueuedConnection);
}

TCommPort::~TCommPort() {
    // Only an open port is closed, so destroying a closed one touches nothing.
    if (open_)
        port_.close();
}

QString TCommPort::systemLocation(const QString& portName) {
    if (portName.contains(QLatin1Char('/')) || portName.contains(QLatin1Char('\\')))
        return portName;
#ifndef Q_OS_WIN
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]*)$"));
    const auto match = com.match(portName);
    // COM1 becomes /dev/ttyS0 and COM12 becomes /dev/ttyS11; COM0 and COM01 do not match and pass
    // unchanged.
    if (match.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(match.captured(1).toInt() - 1);
#endif
    return portName;
}

void TCommPort::raise(std::uint8_t code) {
    // errno is taken first, before errorString() or building the exception can change it.
    const int systemError = errno;
    throw ECommError(code, systemError, port_.errorString());
}

void TCommPort::open() {
    if (open_)
        return;
    const QString location = systemLocation(portName_);
    port_.setPortName(location);
    if (!port_.open(QIODevice::ReadWrite)) {
        const int systemError = errno;
        const QString reason = port_.errorString();
        // A port held by another program also ends in PermissionError (Qt's lock file or
        // TIOCEXCL); only a device we may not write to is a real lack of permission.
        const QFileInfo device(location);
        // A device file that does not exist is never counted as denied, even under
        // PermissionError.
        const bool denied = port_.error() == QSerialPort::PermissionError && device.exists() &&
                            !device.isWritable();
        port_.clearError();
        throw ECommError(ECommError::OpenFailed, systemError, reason, denied);
    }
    try {
        applyLineSettings();
        port_.setReadBufferSize(kInputQueueSize);
    } catch (...) {
        port_.close();
        throw;
    }
    // The broken marks are reset only after a full success, so an earlier connection's error never
    // reaches the new one.
    broken_ = false;
    brokenReason_.clear();
    open_ = true;
}

void TCommPort::applyLineSettings() {
    if (!port_.setBaudRate(baudRate_) || !port_.setDataBits(dataBits_) ||
        !port_.setParity(parity_) || !port_.setStopBits(stopBits_) ||
        !port_.setFlowControl(QSerialPort::NoFlowControl))
        raise(ECommError::SetSettingsFailed);
    // A pseudo-terminal has no modem lines: Qt reports UnsupportedOperationError, which is not
    // a failure of the open.
    if (!port_.setDataTerminalReady(true) || !port_.setRequestToSend(true)) {
        if (port_.error() != QSerialPort::UnsupportedOperationError)
            raise(ECommError::SetSettingsFailed);
        port_.clearError();
    }
}

void TCommPort::close() {
    if (!open_)
        return;
    // open_ is cleared before port_.close(), so any errorOccurred raised while closing finds the
    // port not open, and neither handler marks or closes it again.
    open_ = false;
    broken_ = false;
    port_.close();
    port_.clearError();
}

void TCommPort::setBaudRate(int rate) {
    const int previous = baudRate_;
    baudRate_ = rate;
    // A refused rate is undone in the member and on the port before raising, so baudRate_ keeps
    // matching the line; on a closed port the rate is only stored for the next open.
    if (open_ && !port_.setBaudRate(rate)) {
        baudRate_ = previous;
        port_.setBaudRate(previous);
        raise(ECommError::BaudRateRefused);
    }
}

void TCommPort::setPortName(const QString& name) {
    // The name is used only by open(), so it is refused while open rather than silently left
    // unused.
    if (open_)
        throw ECommError(ECommError::PortNameWhileOpen, 0);
    portName_ = name;
}

void TCommPort::openWithSettings(int baudRate, const QString& portName, int mode) {
    // The mode only sets the framing members; the close and open below apply them, so even an open
    // port is reopened with the new framing.
    switch (mode) {
    case 0:
        dataBits_ = QSerialPort::Data7;
        parity_ = QSerialPort::EvenParity;
        stopBits_ = QSerialPort::TwoStop;
        break;
    case 1:
        dataBits_ = QSerialPort::Data8;
        parity_ = QSerialPort::NoParity;
        stopBits_ = QSerialPort::OneStop;
        break;
    default:
        dataBits_ = QSerialPort::Data8;
        parity_ = QSerialPort::NoParity;
        stopBits_ = QSerialPort::TwoStop;
        break;
    }
    // Closing first is needed because setPortName refuses a name while the port is open.
    close();
    setBaudRate(baudRate);
    setPortName(portName);
    open();
}

void TCommPort::throwIfBroken(std::uint8_t code) {
    if (!open_)
        throw ECommError(ECommError::NotOpen, 0);
    // The port is closed before throwing, so later calls raise NotOpen instead of repeating this
    // error; the system error is EIO whatever the original cause.
    if (broken_) {
        const QString reason = brokenReason_;
        close();
        throw ECommError(code, EIO, reason);
    }
}

void TCommPort::purge() {
    throwIfBroken(ECommError::PurgeFailed);
    if (!port_.clear(QSerialPort::Input) || !port_.clear(QSerialPort::Output))
        raise(ECommError::PurgeFailed);
}

void TCommPort::write(const std::uint8_t* bytes, int count) {
    throwIfBroken(ECommError::WriteFailed);
    // The broken check still runs for an empty or null buffer, so even an empty write reports a
    // closed or broken port.
    if (count == 0 || bytes == nullptr)
        return;
    const qint64 written = port_.write(reinterpret_cast<const char*>(bytes), count);
    // Only a write handed over whole is flushed; a short or failed write skips the wait and falls
    // through to the checks below.
    if (written == count)
        port_.waitForBytesWritten(kWriteTimeoutMs);
    // A failed write leaves the error state to be cleared; the missing reply then shows up as
    // a time-out. A port that broke under the write cannot be cleared: that is a port error.
    throwIfBroken(ECommError::WriteFailed);
    if (port_.error() != QSerialPort::NoError)
        port_.clearError();
}

int TCommPort::bytesWaiting() {
    throwIfBroken(ECommError::StateFailed);
    return static_cast<int>(port_.bytesAvailable());
}

std::uint8_t TCommPort::readByte() {
    throwIfBroken(ECommError::ReadFailed);
    // The wait happens only with nothing buffered; if nothing comes within kReadTimeoutMs, getChar
    // fails.
    if (port_.bytesAvailable() == 0)
        port_.waitForReadyRead(kReadTimeoutMs);
    char c = 0;
    if (!port_.getChar(&c)) {
        // A port that broke meanwhile raises its recorded reason; otherwise ReadFailed carries the
        // port's current error text, which also covers a plain time-out.
        throwIfBroken(ECommError::ReadFailed);
        raise(ECommError::ReadFailed);
    }
    return static_cast<std::uint8_t>(c);
}

bool TCommPort::waitForInput(int ms) {
    throwIfBroken(ECommError::ReadFailed);
    if (port_.bytesAvailable() > 0)
        return true;
    // The answer comes from bytesAvailable below, not from this wait's return value.
    port_.waitForReadyRead(ms);
    throwIfBroken(ECommError::ReadFailed);
    // A time-out is not an error of the port.
    if (port_.error() == QSerialPort::TimeoutError)
        port_.clearError();
    return port_.bytesAvailable() > 0;
}

void TCommPort::dropStaleInput(int quietMs, int limitMs) {
    // purge raises on a closed port before the loop starts. Each pass throws away what came within
    // quietMs; the loop ends at the first quiet interval or once limitMs has passed. With quietMs
    // 50 and limitMs 1000, no new wait starts after one second, even under steady input.
    purge();
    const QDeadlineTimer limit(limitMs);
    while (!limit.hasExpired() && waitForInput(quietMs))
        port_.readAll();
}

} // namespace kz
