#include <gtest/gtest.h>

#include "platform/gui/Application.h"
#include "support/TestSupport.h"

// The main of the tests of windows (tests/<subsystem>_gui): an offscreen
// application with widgets: the program's own application object, with its
// guard at the event loop.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::TestEnvironment environment;
    platform::gui::Application app(argc, argv);
    environment.Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
