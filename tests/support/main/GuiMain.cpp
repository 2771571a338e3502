#include <gtest/gtest.h>

#include <QApplication>

#include "support/TestSupport.h"

// The main of the tests of windows (tests/<subsystem>_gui): an offscreen
// application with widgets.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::TestEnvironment environment;
    QApplication app(argc, argv);
    environment.Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
