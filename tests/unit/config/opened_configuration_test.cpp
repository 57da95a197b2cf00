// A table file as the window's Open shows it, for the command line and the station.
#include "builtin_images.h"
#include "opened_configuration.h"
#include "pager_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The band a table file's presets go by (Write after a programmed serial number, a station's
// serial-number run): the one the editor keeps after showing F1's and then F2's frequency.
// The station used to judge it from the file's digits alone, and so took F2's band where the
// editor moves F2 into F1's.
TEST(OpenedConfiguration, TheBandIsTheLastReadableFrequencys) {
    const auto imageWith = [](const char* f1, const char* f2) {
        kz::TPagerImage image = builtinWorkingImage();
        for (int i = 0; i < 7; ++i) {
            image.setByte(PagerField::f1FreqDigits + i, static_cast<std::uint8_t>(f1[i] - '0'));
            image.setByte(PagerField::f2FreqDigits + i, static_cast<std::uint8_t>(f2[i] - '0'));
        }
        return image;
    };
    const struct {
        const char* f1;
        const char* f2;
        kz::BandClass band;
    } cases[] = {
        {"1520000", "1520000", kz::BandClass::Vhf},
        {"4500000", "4600000", kz::BandClass::Other},
        // Both channels stay in one band: F2 in another takes F1's frequency.
        {"1520000", "4500000", kz::BandClass::Vhf},
        {"1520000", "0400000", kz::BandClass::Vhf},
        {"0400000", "4500000", kz::BandClass::Low},
        {"0400000", "?000000", kz::BandClass::Low}, // F2 damaged: F1's
        {"?000000", "?000000", kz::BandClass::Vhf}, // both damaged: as the editor starts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.f1) + " " + c.f2);
        // '?' - '0' is 15: a damaged digit byte.
        EXPECT_EQ(kz::core::openConfiguration(imageWith(c.f1, c.f2)).state.bandClass, c.band);
    }
}

} // namespace
