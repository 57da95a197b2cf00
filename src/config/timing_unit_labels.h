#pragma once

#include "timing_units.h"

#include <array>

// The unit captions beside Tone1 Duration, Tone2 Duration, Tone1 Limit, Tone2 Limit, Noise Limit
// (System page) and GAP MAX. (Advance page): two overlapping labels per field, "x 50 ms"
// (lbl50MS0..5) and "x 100 ms" (lbl100MS0..5); exactly one of each pair is shown. The numbers
// stored in the image never change with the caption.
namespace kz::core {

class ConfigurationCore;
struct Control;

class TimingUnitLabels {
public:
    static constexpr int kRows = 6;

    // Creates the label pairs in the core's form, "x 50 ms" in front.
    explicit TimingUnitLabels(ConfigurationCore& core);

    // Shows the caption of `unit` (after the firmware of a loaded image).
    void show(TimingUnit unit);
    TimingUnit shown() const { return unit_; }

private:
    std::array<Control*, kRows> lbl100MS{};
    std::array<Control*, kRows> lbl50MS{};
    TimingUnit unit_ = TimingUnit::FiftyMs;
};

} // namespace kz::core
