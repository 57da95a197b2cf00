#pragma once

#include <QString>

namespace kz {

// Why `serial` cannot be a pager's serial number, or empty when it can: what a barcode label
// holds and the pager's block stores as it is, one to fourteen characters of printable ASCII
// without blanks.
QString serialNumberRefusal(const QString& serial);

// The fewest characters of a label the serial-number run takes: a shorter entry never starts it.
inline constexpr int kLabelMinimumLength = 11;

// Why `serial` is no label the serial-number run would stamp into a pager, or empty when it is:
// eleven to fourteen characters of printable ASCII without blanks. What a new serial number
// given by hand (kz904-cli set, import) must be.
QString serialLabelRefusal(const QString& serial);

} // namespace kz
