// Who an attempt is recorded for: the option, else the environment, else the machine's own
// names.
#include "recording_identity.h"

#include <QSysInfo>

#include <gtest/gtest.h>

namespace {

class RecordingIdentity : public ::testing::Test {
protected:
    // Clears both variables after every test, even a failing one, so no value set here reaches the
    // next test.
    void TearDown() override {
        qunsetenv("KZ904_STATION");
        qunsetenv("KZ904_OPERATOR");
    }
};

TEST_F(RecordingIdentity, OptionThenEnvironmentThenTheMachine) {
    const struct {
        const char* name;
        const char* variable;
        std::function<QString(const QString&)> resolve;
        QString fallback;
    } names[] = {
        {"station", "KZ904_STATION", kz::stationName, QSysInfo::machineHostName()},
        {"operator", "KZ904_OPERATOR", kz::operatorName, kz::operatorName({})},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        qunsetenv(n.variable);
        EXPECT_FALSE(n.fallback.isEmpty());
        EXPECT_EQ(n.resolve({}), n.fallback);
        // A name made only of blanks counts as none and falls back like an empty one.
        EXPECT_EQ(n.resolve("  "), n.fallback) << "blanks are no name";
        // The surrounding blanks must be trimmed off. An option given explicitly still wins over
        // the environment on the next check.
        qputenv(n.variable, " line-9 ");
        EXPECT_EQ(n.resolve({}), "line-9");
        EXPECT_EQ(n.resolve("bench-2"), "bench-2");
        qunsetenv(n.variable);
    }
}

} // namespace
