/*
 * Checks a proposed serial number and returns the reason it is refused as a message, or an empty
 * string when it is accepted. The label check runs the number check first and then adds a minimum
 * length.
 */
#include "serial_label.h"

#include "pager_fields.h"

namespace kz {

QString serialNumberRefusal(const QString& serial) {
    constexpr int kWidth = PagerField::serialNumberWidth;
    if (serial.isEmpty())
        return QStringLiteral("a serial number cannot be empty");
    // The length counts UTF-16 code units; the loop below refuses any character outside
    // 0x21..0x7E, blanks included.
    if (serial.size() > kWidth)
        return QStringLiteral("'%1' is longer than %2 characters").arg(serial).arg(kWidth);
    // The window trims blanks from a scan; inside a number there are none.
    for (const QChar c : serial)
        if (c.unicode() < 0x21 || c.unicode() > 0x7E)
            return QStringLiteral("'%1' holds a character a serial number cannot have (only "
                                  "printable ASCII, no blanks)")
                .arg(serial);
    return {};
}

QString serialLabelRefusal(const QString& serial) {
    if (const QString refusal = serialNumberRefusal(serial); !refusal.isEmpty())
        return refusal;
    // A 10-character entry passes the number check but is refused here.
    if (serial.size() < kLabelMinimumLength)
        return QStringLiteral("'%1' is shorter than a label: a serial number has %2 to %3 "
                              "characters")
            .arg(serial)
            .arg(kLabelMinimumLength)
            .arg(PagerField::serialNumberWidth);
    return {};
}

} // namespace kz
