#pragma once

#include <QString>

namespace kz {

class TPagerImage;

// The fingerprint of a configuration as the production records keep it: the SHA-256 of the bytes
// that make one pager's configuration, 16..415 then 432..495, in lower-case hexadecimal. The
// header (0..15) and the serial-number block (416..431) belong to the unit, and the version block
// (496..511) holds sums and stamps, so two pagers programmed from one table file have the same
// fingerprint.
QString configurationSha256(const TPagerImage& image);

} // namespace kz
