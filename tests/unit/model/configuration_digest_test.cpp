#include "configuration_digest.h"
#include "pager_image.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace {

// The fingerprint covers the configuration (16..415, 432..495) and nothing of the unit: its
// header, its serial-number block, its sums and stamps.
TEST(ConfigurationDigest, CoversTheConfigurationBytesOnly) {
    kz::TPagerImage image;
    for (int i = 0; i < kz::TPagerImage::kSize; ++i)
        image.setByte(i, static_cast<std::uint8_t>(i * 13 + 5));
    const QString digest = kz::configurationSha256(image);

    // Computed the long way: the two ranges, one after the other.
    QByteArray configuration;
    for (int i = 16; i < 416; ++i)
        configuration += static_cast<char>(image.byte(i));
    for (int i = 432; i < 496; ++i)
        configuration += static_cast<char>(image.byte(i));
    EXPECT_EQ(digest,
              QString::fromLatin1(
                  QCryptographicHash::hash(configuration, QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(digest.size(), 64);

    const struct {
        int offset;
        bool counts;
    } bytes[] = {{0, false},   {15, false}, {16, true},  {415, true},  {416, false},
                 {431, false}, {432, true}, {495, true}, {496, false}, {511, false}};
    for (const auto& b : bytes) {
        SCOPED_TRACE(b.offset);
        kz::TPagerImage changed = image;
        changed.setByte(b.offset, static_cast<std::uint8_t>(image.byte(b.offset) ^ 0x01));
        EXPECT_EQ(kz::configurationSha256(changed) != digest, b.counts);
    }
}

} // namespace
