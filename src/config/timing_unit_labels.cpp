/*
 * Creates kRows pairs of unit captions in the form, one "x 100 ms" and one "x 50 ms" per row, and
 * switches every pair from a single unit; show() records that unit so shown() can report it.
 */
#include "timing_unit_labels.h"

#include "configuration_core.h"

namespace kz::core {

TimingUnitLabels::TimingUnitLabels(ConfigurationCore& core) {
    for (int row = 0; row < kRows; ++row) {
        const auto i = static_cast<std::size_t>(row);
        // The row number is appended to the name, so rows 0 to 5 give lbl100MS0 to lbl100MS5 and
        // lbl50MS0 to lbl50MS5.
        lbl100MS[i] = &core.form().label(QStringLiteral("lbl100MS%1").arg(row));
        lbl100MS[i]->text = QStringLiteral("x 100 ms");
        lbl50MS[i] = &core.form().label(QStringLiteral("lbl50MS%1").arg(row));
        lbl50MS[i]->text = QStringLiteral("x 50 ms");
    }
    show(TimingUnit::FiftyMs); // "x 50 ms" in front at start-up
}

void TimingUnitLabels::show(TimingUnit unit) {
    unit_ = unit;
    for (int row = 0; row < kRows; ++row) {
        const auto i = static_cast<std::size_t>(row);
        // Both labels of a row are set from the same unit, so HundredMs shows the 100 ms caption
        // and hides the 50 ms one.
        lbl100MS[i]->visible = unit == TimingUnit::HundredMs;
        lbl50MS[i]->visible = unit == TimingUnit::FiftyMs;
    }
}

} // namespace kz::core
