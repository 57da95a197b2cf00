#pragma once

#include <QString>

namespace kz {

// The name of a serial port that stays the same when its USB adapter is plugged in again (the
// kernel may give it another ttyUSB number then): its link in /dev/serial/by-id, else in
// /dev/serial/by-path; the device path itself when it has neither. `serialFolder` is where the
// links are looked for (/dev/serial).
QString stablePortName(const QString& device,
                       const QString& serialFolder = QStringLiteral("/dev/serial"));

} // namespace kz
