/*
 * Checks applySquelchPresets, which writes the preset squelch OFF/ON level pairs and the Speaker
 * ON value into a pager image, chosen by band and by whether the serial prefix applies. Each case
 * starts from an image filled with one marker byte and reads the tables back through helpers that
 * follow the image layout. It then checks that every byte outside the preset fields still holds
 * the marker.
 */
#include "squelch_presets.h"

#include "pager_fields.h"
#include "pager_image.h"

#include <gtest/gtest.h>

namespace {

using namespace kz;

// Marker byte for the image positions that the presets must leave alone.
constexpr std::uint8_t kUntouched = 0x5A;

// The preset tables as the pager's documentation gives them, levels 1..5, [OFF, ON].
constexpr SquelchTable kA{{{84, 96}, {80, 94}, {78, 93}, {74, 92}, {70, 91}}};
constexpr SquelchTable kB{{{130, 30}, {160, 60}, {160, 100}, {190, 130}, {190, 165}}};
constexpr SquelchTable kC{{{85, 38}, {85, 58}, {85, 72}, {90, 80}, {95, 90}}};

kz::TPagerImage filledImage() {
    kz::TPagerImage::Bytes bytes;
    bytes.fill(kUntouched);
    return kz::TPagerImage(bytes);
}

// The wide-band levels are five OFF/ON pairs in a row, starting at wbSquelchLevels.
SquelchTable wbOf(const kz::TPagerImage& image) {
    SquelchTable t{};
    for (int k = 0; k < 5; ++k)
        t[k] = {image.byte(PagerField::wbSquelchLevels + 2 * k),
                image.byte(PagerField::wbSquelchLevels + 2 * k + 1)};
    return t;
}

// The narrow-band levels hold four pairs in a row; the fifth pair sits at its own offset,
// nbSquelchLevel5.
SquelchTable nbOf(const kz::TPagerImage& image) {
    SquelchTable t{};
    for (int k = 0; k < 4; ++k)
        t[k] = {image.byte(PagerField::nbSquelchLevels + 2 * k),
                image.byte(PagerField::nbSquelchLevels + 2 * k + 1)};
    t[4] = {image.byte(PagerField::nbSquelchLevel5), image.byte(PagerField::nbSquelchLevel5 + 1)};
    return t;
}

// SquelchTable gets its comparison here: all five pairs must match on both OFF and ON.
bool operator==(const SquelchTable& a, const SquelchTable& b) {
    for (int k = 0; k < 5; ++k)
        if (a[k].off != b[k].off || a[k].on != b[k].on)
            return false;
    return true;
}

TEST(SquelchPresets, TablesByBandAndSerialPrefix) {
    constexpr SquelchTable untouched{{{kUntouched, kUntouched},
                                      {kUntouched, kUntouched},
                                      {kUntouched, kUntouched},
                                      {kUntouched, kUntouched},
                                      {kUntouched, kUntouched}}};
    struct Case {
        BandClass band;
        bool prefix;
        SquelchTable wb;
        std::uint8_t wbOn;
        SquelchTable nb;
        std::uint8_t nbOn;
    };
    // Only the low band depends on the prefix: kB with Speaker ON 166 without it, kC with 81 with
    // it. The low band also leaves the narrow-band fields alone. The VHF and other bands get kA
    // for both wide and narrow band, with Speaker ON values of 81 and 69.
    const Case cases[] = {
        {BandClass::Low, false, kB, 166, untouched, kUntouched},
        {BandClass::Low, true, kC, 81, untouched, kUntouched},
        {BandClass::Vhf, false, kA, 81, kA, 69},
        {BandClass::Vhf, true, kA, 81, kA, 69},
        {BandClass::Other, false, kA, 81, kA, 69},
        {BandClass::Other, true, kA, 81, kA, 69},
    };
    for (const auto& c : cases) {
        kz::TPagerImage image = filledImage();
        applySquelchPresets(image, c.band, c.prefix);
        const auto where = ::testing::Message()
                           << "band " << static_cast<int>(c.band) << " prefix " << c.prefix;
        EXPECT_TRUE(wbOf(image) == c.wb) << where;
        EXPECT_EQ(image.byte(PagerField::wbSpeakerOn), c.wbOn) << where;
        EXPECT_TRUE(nbOf(image) == c.nb) << where;
        EXPECT_EQ(image.byte(PagerField::nbSpeakerOn), c.nbOn) << where;

        // Nothing else moves: Speaker OFF, the RSSI values and the level selection stay.
        for (int offset = 0; offset < kz::TPagerImage::kSize; ++offset) {
            // The preset fields are the three level ranges and the two Speaker ON bytes. For the
            // low band, the narrow-band fields must also keep the marker, which the untouched
            // table expects.
            const bool preset =
                (offset >= PagerField::wbSquelchLevels &&
                 offset < PagerField::wbSquelchLevels + PagerField::wbSquelchLevelsWidth) ||
                (offset >= PagerField::nbSquelchLevels &&
                 offset < PagerField::nbSquelchLevels + PagerField::nbSquelchLevelsWidth) ||
                (offset >= PagerField::nbSquelchLevel5 &&
                 offset < PagerField::nbSquelchLevel5 + PagerField::nbSquelchLevel5Width) ||
                offset == PagerField::wbSpeakerOn || offset == PagerField::nbSpeakerOn;
            if (!preset) {
                EXPECT_EQ(image.byte(offset), kUntouched) << where << " offset " << offset;
            }
        }
    }
}

} // namespace

namespace {} // namespace
