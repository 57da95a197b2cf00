// The unit captions beside the tone timing fields, in the configuration core's form.
#include "configuration_core.h"
#include "qstring_printer.h"
#include "timing_unit_labels.h"

#include <gtest/gtest.h>

namespace {

using kz::TimingUnit;

TEST(TimingUnitLabels, OneCaptionOfEachPairIsShownFiftyMsAtFirst) {
    kz::core::ConfigurationCore core;
    kz::core::TimingUnitLabels labels(core);
    const auto label = [&core](const char* pair, int row) {
        return core.control(QStringLiteral("%1%2").arg(QString::fromLatin1(pair)).arg(row));
    };
    EXPECT_EQ(labels.shown(), TimingUnit::FiftyMs);
    // The third pass switches back, so a change from 100 ms to 50 ms is checked as well as the
    // first state.
    for (const TimingUnit unit :
         {TimingUnit::FiftyMs, TimingUnit::HundredMs, TimingUnit::FiftyMs}) {
        // show is skipped when the unit is already shown, so the first pass checks the first
        // captions with no call at all.
        if (unit != labels.shown())
            labels.show(unit);
        EXPECT_EQ(labels.shown(), unit);
        for (int row = 0; row < kz::core::TimingUnitLabels::kRows; ++row) {
            SCOPED_TRACE(row);
            // The texts never change with the unit; only which caption of the pair is visible
            // does.
            EXPECT_EQ(label("lbl50MS", row).text, QStringLiteral("x 50 ms"));
            EXPECT_EQ(label("lbl100MS", row).text, QStringLiteral("x 100 ms"));
            EXPECT_EQ(label("lbl50MS", row).visible, unit == TimingUnit::FiftyMs);
            EXPECT_EQ(label("lbl100MS", row).visible, unit == TimingUnit::HundredMs);
        }
    }
}

} // namespace
