#include <gtest/gtest.h>

#include "platform/gui/Application.h"
#include "support/EventDelivery.h"
#include "support/TestSupport.h"

namespace {

// The program's application object, counting the events it delivers (the
// check of change marks takes the writes made meanwhile for a window's).
class TestApplication : public platform::gui::Application {
public:
    using platform::gui::Application::Application;
    bool notify(QObject* receiver, QEvent* event) override {
        const testsupport::EventDelivery delivery;
        return platform::gui::Application::notify(receiver, event);
    }
};

}  // namespace

// The main of the tests of windows (tests/<subsystem>_gui): an offscreen
// application with widgets: the program's own application object, with its
// guard at the event loop.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::TestEnvironment environment;
    TestApplication app(argc, argv);
    environment.Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
