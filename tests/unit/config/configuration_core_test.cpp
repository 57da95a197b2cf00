// The configuration core's own calls, with controls and handlers made here.
#include "configuration_core.h"
#include "entry_keys.h"

#include <gtest/gtest.h>

namespace {

using kz::core::ConfigurationCore;
using kz::core::Handlers;

// The core edits the image it is given in place, so a write through the core shows in the caller's
// object.
TEST(ConfigurationCore, WorksOnTheImageItIsGiven) {
    kz::TPagerImage window;
    ConfigurationCore core(window);
    core.image().setByte(7, 0x42);
    EXPECT_EQ(window.byte(7), 0x42);
    EXPECT_EQ(&core.image(), &window);
}

// Cores made without an image each have a separate one.
TEST(ConfigurationCore, HasAnImageOfItsOwnWhenGivenNone) {
    ConfigurationCore first;
    ConfigurationCore second;
    first.image().setByte(7, 0x42);
    EXPECT_NE(second.image().byte(7), 0x42);
}

// A field that takes digits only and writes an 'x' as 'X' itself.
void addField(ConfigurationCore& core) {
    // Registers a text field and its key handler. The handler returns true when it swallows the
    // key.
    core.form().text(QStringLiteral("edtField"), 4);
    Handlers h;
    h.key = [&core](QChar typed) {
        // An 'x' is swallowed, but the handler appends 'X' itself, so the text still grows.
        if (typed == QLatin1Char('x')) {
            core.control(QStringLiteral("edtField")).text += QLatin1Char('X');
            return true;
        }
        // Digits and backspace pass, and every other key is swallowed.
        return !typed.isDigit() && typed != kz::kBackspaceKey;
    };
    core.on(QStringLiteral("edtField"), std::move(h));
}

TEST(ConfigurationCore, KeySwallowedJudgesTheGivenTextWithoutAddingTheKey) {
    ConfigurationCore core;
    addField(core);
    // keySwallowed only asks the filter about the key for the given text. A key that passes is not
    // added, so the text stays "12".
    EXPECT_FALSE(core.keySwallowed(QStringLiteral("edtField"), QStringLiteral("12"), QChar('3')));
    EXPECT_EQ(core.control(QStringLiteral("edtField")).text, QStringLiteral("12"));
    EXPECT_TRUE(core.keySwallowed(QStringLiteral("edtField"), QStringLiteral("12"), QChar('a')));
    EXPECT_EQ(core.control(QStringLiteral("edtField")).text, QStringLiteral("12"));
    // Here only the handler's own append changes the text.
    EXPECT_TRUE(core.keySwallowed(QStringLiteral("edtField"), QStringLiteral("12"), QChar('x')));
    EXPECT_EQ(core.control(QStringLiteral("edtField")).text, QStringLiteral("12X"));
}

TEST(ConfigurationCore, KeyAddsWhatTheFilterLetsPass) {
    ConfigurationCore core;
    addField(core);
    // key appends a key that passes and returns true. For a swallowed key it returns false and
    // leaves the text unchanged.
    EXPECT_TRUE(core.key(QStringLiteral("edtField"), QChar('1')));
    EXPECT_FALSE(core.key(QStringLiteral("edtField"), QChar('a')));
    EXPECT_EQ(core.control(QStringLiteral("edtField")).text, QStringLiteral("1"));
}

} // namespace

namespace {

TEST(ConfigurationCore, ChoosingTheShownItemIsNoChangeButChoosingAgainRunsTheList) {
    ConfigurationCore core;
    core.form().list(QStringLiteral("cboList"), {"a", "b"}, 1);
    int runs = 0;
    Handlers h;
    h.choice = [&runs] { ++runs; };
    core.on(QStringLiteral("cboList"), std::move(h));
    // Choosing the item already shown runs no choice handler. chooseAgain runs it anyway, and
    // choosing another position runs it once more.
    core.choose(QStringLiteral("cboList"), 1);
    EXPECT_EQ(runs, 0);
    core.chooseAgain(QStringLiteral("cboList"));
    EXPECT_EQ(runs, 1);
    core.choose(QStringLiteral("cboList"), 0);
    EXPECT_EQ(runs, 2);
}

} // namespace
