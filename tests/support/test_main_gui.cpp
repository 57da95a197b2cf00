#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The production records, station and operator of the machine the tests run on are not
    // the tests': a test names its own database, in a folder of its own.
    for (const char* variable : {"KZ904_DATABASE", "KZ904_STATION", "KZ904_OPERATOR"})
        qunsetenv(variable);
    // Widget tests run headless; a display is never needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
