#pragma once

#include <QString>

#include <array>

class QLabel;
class QWidget;

// The unit caption beside Tone1 Duration, Tone2 Duration, Tone1 Limit, Tone2 Limit, Noise Limit
// (System page) and GAP MAX. (Advance page): two overlapping labels per field, "x 50 ms"
// (lbl50MS0..5) and "x 100 ms" (lbl100MS0..5). Which one of each pair is shown is the
// configuration core's (its timing unit labels); the window's view shows it on these widgets.
namespace kz {

class TimingUnitCaptions {
public:
    static constexpr int kRows = 6;

    // Creates the pairs, "x 50 ms" in front as at start-up; each pair sits in its own small
    // holder widget (parented to `parent`) that the page puts beside its field.
    explicit TimingUnitCaptions(QWidget* parent);

    QWidget* holder(int row) const { return holders_[static_cast<std::size_t>(row)]; }
    QLabel* label100(int row) const { return lbl100MS[static_cast<std::size_t>(row)]; }
    QLabel* label50(int row) const { return lbl50MS[static_cast<std::size_t>(row)]; }

private:
    std::array<QWidget*, kRows> holders_{};
    std::array<QLabel*, kRows> lbl100MS{};
    std::array<QLabel*, kRows> lbl50MS{};
};

} // namespace kz
