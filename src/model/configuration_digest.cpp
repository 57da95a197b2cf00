/*
 * Hashes a pager image's configuration bytes into one lower-case hex SHA-256, leaving out the
 * unit's header, its serial-number block and its version block.
 */
#include "configuration_digest.h"

#include "pager_fields.h"
#include "pager_image.h"

#include <QCryptographicHash>

namespace kz {

QString configurationSha256(const TPagerImage& image) {
    const auto& bytes = image.bytes();
    // Gives the half-open byte range [from, to) of the image, so the image must reach
    // versionBlock.
    const auto part = [&](int from, int to) {
        return QByteArrayView(reinterpret_cast<const char*>(bytes.data()) + from, to - from);
    };
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(part(PagerField::headerBlockSize, PagerField::serialBlock));
    hash.addData(
        part(PagerField::serialBlock + PagerField::serialBlockSize, PagerField::versionBlock));
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace kz
