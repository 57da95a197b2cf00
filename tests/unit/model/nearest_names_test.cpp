/*
 * Checks nearestNames, which picks from a list of known names those a typing slip away from a
 * given name, and suggestionOf, which turns those names into a "did you mean" hint to append to a
 * message.
 */
#include "nearest_names.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

namespace {

TEST(NearestNames, TheNamesASlipOfTheFingersAway) {
    const QStringList known = {"f1.frequency", "f2.frequency", "f1.step", "system.rf_delay",
                               "read",         "write",        "verify"};
    const struct {
        const char* name;
        QStringList nearest;
    } cases[] = {
        {"f1.frequncy", {"f1.frequency"}},                  // a letter missing
        {"f1.frequenccy", {"f1.frequency"}},                // one too many
        {"f1.ferquency", {"f1.frequency"}},                 // two swapped
        {"F1.FREQUENCY", {"f1.frequency"}},                 // case is no mistake
        {"f3.frequency", {"f1.frequency", "f2.frequency"}}, // equally near, in their order
        {"system.rfdelay", {"system.rf_delay"}},
        {"wirte", {"write"}},
        {"step", {}}, // too far from every name for a slip
        {"completely", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kz::nearestNames(QString::fromLatin1(c.name), known), c.nearest) << c.name;
    // The third argument caps the count: of the two equally near names, only the first in list
    // order is kept.
    EXPECT_EQ(kz::nearestNames("f3.frequency", known, 1), QStringList{"f1.frequency"});
}

TEST(NearestNames, SuggestionNamesThemAll) {
    const QStringList known = {"f1.frequency", "f2.frequency", "f4.frequency"};
    // With three suggestions all are named, the last joined with "or"; no match gives an empty
    // string.
    EXPECT_EQ(kz::suggestionOf("f3.frequency", known),
              " (did you mean f1.frequency, f2.frequency or f4.frequency?)");
    EXPECT_EQ(kz::suggestionOf("f1.frequncy", known), " (did you mean f1.frequency?)");
    EXPECT_EQ(kz::suggestionOf("nothing", known), "");
}

} // namespace
