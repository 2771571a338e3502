#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/vb/App.h"

namespace {

// Counts the key presses that reach it.
class KeyCounter : public QWidget {
public:
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++presses; }
};

// A key typed while a long command yields (DoEvents) waits until the command
// is over: queued work and repaints run, user input does not.
TEST(DoEvents, RunsQueuedWorkButHoldsBackUserInput) {
    KeyCounter window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.show();
    QApplication::setActiveWindow(&window);
    window.setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &window);
    ASSERT_NE(window.windowHandle(), nullptr);

    bool ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
    // A key press from the window system, queued as a real one is.
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));

    vb::DoEvents();
    EXPECT_TRUE(ran);
    EXPECT_EQ(window.presses, 0);

    // It was held back, not dropped: the event loop's next pass delivers it.
    EXPECT_EQ(QWindowSystemInterface::windowSystemEventsQueued(), 1);
    QWindowSystemInterface::flushWindowSystemEvents();
    EXPECT_EQ(window.presses, 1);
}

}  // namespace
