/*
 * Formats the pager's firmware version as dotted decimal digits, with or without the label prefix,
 * from three numbers or from header bytes.
 */
#include "firmware_version.h"

#include "pager_fields.h"

namespace kz {

QString firmwareVersionText(std::uint8_t major, std::uint8_t minor, std::uint8_t patch) {
    return QString::asprintf("FirmVer. %d.%d.%d", major, minor, patch);
}

QString firmwareVersionText(std::span<const std::uint8_t> header) {
    return QStringLiteral("FirmVer. ") + firmwareVersionDigits(header);
}

QString firmwareVersionDigits(std::span<const std::uint8_t> header) {
    // Indexing is unchecked, so the span must reach firmwarePatch; header bytes 2, 2, 0 print as
    // 2.2.0.
    const auto digit = [&](int offset) { return header[static_cast<std::size_t>(offset)]; };
    return QString::asprintf("%d.%d.%d", digit(PagerField::firmwareMajor),
                             digit(PagerField::firmwareMinor), digit(PagerField::firmwarePatch));
}

} // namespace kz
