#pragma once

#include <QString>

namespace kz {

// Why `serial` cannot be a pager's serial number, or empty when it can: what a barcode label
// holds and the pager's block stores as it is, one to fourteen characters of printable ASCII
// without blanks.
QString serialNumberRefusal(const QString& serial);

} // namespace kz
