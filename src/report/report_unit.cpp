/*
 * Builds the report's rows about the unit itself from a TPagerImage: the serial number and its
 * sum, the firmware digits and the image sum. Both sums go through sumRow, which compares the
 * stored sum with the one the bytes give and marks the row Right or Wrong. imageSumRow then lifts
 * the Wrong mark from an image marked as one whose sum is not kept. serialNumberOf feeds both the
 * running head and the serial rows, so a unit without a number gets an empty string and "none"
 * rows alike.
 */
#include "report_unit.h"

#include "entry_differences.h"
#include "firmware_version.h"
#include "pager_fields.h"
#include "serial_block.h"

namespace kz::report {

namespace {

QString captionOf(const char* field) {
    return config::unitFieldCaption(QString::fromLatin1(field));
}

// Four upper-case hex digits after 0x, so a sum of 4660 shows as 0x1234.
QString hexSum(std::uint16_t sum) {
    return QString::asprintf("0x%04X", sum);
}

// Equal sums give "0x1234, right". A stored 0x1234 against a computed 0x1235 gives "0x1234, WRONG
// (the bytes sum to 0x1235)": what the file holds comes first.
ReportRow sumRow(const char* field, std::uint16_t stored, std::uint16_t computed) {
    if (stored == computed)
        return {captionOf(field), hexSum(stored) + QStringLiteral(", right"), Check::Right};
    return {captionOf(field),
            QStringLiteral("%1, WRONG (the bytes sum to %2)").arg(hexSum(stored), hexSum(computed)),
            Check::Wrong};
}

} // namespace

QString serialNumberOf(const TPagerImage& image) {
    if (image.hasNoSerialNumber())
        return {};
    // Only the first kSerialTextSize bytes of the serial block are turned into text.
    return serialNumberText(image.block(PagerField::serialNumber, PagerField::serialNumberWidth)
                                .first<kSerialTextSize>());
}

QString runningHeadOf(const TPagerImage& image, const QString& source) {
    const QString serial = serialNumberOf(image);
    // An empty number falls back to the source's name, so every page still has a head.
    if (!serial.isEmpty())
        return captionOf("serialNumber") + u' ' + serial;
    return source;
}

ReportRow serialNumberRow(const TPagerImage& image) {
    const QString serial = serialNumberOf(image);
    if (serial.isEmpty())
        return {captionOf("serialNumber"), QStringLiteral("none")};
    // A number whose sum is wrong is not the one the pager was given: say so beside it.
    if (!image.serialSumMatches())
        return {captionOf("serialNumber"), serial + QStringLiteral(" (its sum is WRONG)"),
                Check::Wrong};
    return {captionOf("serialNumber"), serial};
}

ReportRow serialSumRow(const TPagerImage& image) {
    // Without a serial number there is no sum to compare, so the row says why instead of reporting
    // a mismatch.
    if (image.hasNoSerialNumber())
        return {captionOf("serialSum"), QStringLiteral("none (no serial number)")};
    return sumRow("serialSum", image.storedSerialSum(), image.computeSerialSum());
}

ReportRow firmwareRow(const TPagerImage& image) {
    return {
        captionOf("firmwareVersion"),
        firmwareVersionDigits(image.block(PagerField::headerBlock, PagerField::headerBlockSize))};
}

ReportRow imageSumRow(const TPagerImage& image) {
    ReportRow row = sumRow("imageSum", image.storedImageSum(), image.computeImageSum());
    // An image marked as one whose sum is not kept: a Read takes it as it stands.
    if (row.check == Check::Wrong && TPagerImage::imageSumAcceptedOf(image.bytes())) {
        row.value = hexSum(image.storedImageSum()) +
                    QStringLiteral(", not kept (the image is marked as one whose sum is not kept)");
        // None drops the mark altogether, so the row counts neither as right nor as wrong.
        row.check = Check::None;
    }
    return row;
}

} // namespace kz::report
