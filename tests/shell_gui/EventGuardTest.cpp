// The guard at the event loop: an error that escapes a window's handler, a
// timer or a slot is shown as "错误" & number & ":" & description and the
// program goes on handling events. Qt's own dialogs and buttons speak Chinese
// once Qt's catalogue is loaded.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <functional>

#include "platform/Errors.h"
#include "platform/dao/DbError.h"
#include "platform/gui/Application.h"
#include "support/ScriptedMsgBox.h"

namespace {

// A window whose key handler runs what the test gives it.
class RaisingWindow : public QWidget {
public:
    std::function<void()> onKey;
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override {
        ++keys;
        if (onKey) onKey();
    }
};

void PressKey(QWidget& window) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&window, &press);
}

TEST(EventGuard, TheApplicationObjectIsTheGuardedOne) {
    EXPECT_NE(qobject_cast<platform::gui::Application*>(QCoreApplication::instance()), nullptr);
}

TEST(EventGuard, AnErrorFromAWindowHandlerIsShownAndTheProgramGoesOn) {
    const struct {
        const char* name;
        std::function<void()> raise;
        QString shown;
    } cases[] = {
        {"database error", [] { throw dao::DbError(dao::errDuplicateKey, QStringLiteral("Project")); },
         QStringLiteral("已有相同编号的记录，不能重复，请改用其他编号！")},
        {"run-time error", [] { throw platform::Error(13, QStringLiteral("类型不匹配")); }, QStringLiteral("请输入数字！")},
        {"other exception", [] { throw std::runtime_error("disk full"); },
         QStringLiteral("程序内部错误，操作未完成。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaisingWindow window;
        window.onKey = c.raise;
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(c.shown, vb::vbOK);
        PressKey(window);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        // The next event is handled as usual.
        window.onKey = nullptr;
        PressKey(window);
        EXPECT_EQ(window.keys, 2);
    }
}

TEST(EventGuard, AnErrorFromATimerIsShownAndLaterTimersStillRun) {
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("无效的过程调用或参数"), vb::vbOK);
    bool later = false;
    QTimer::singleShot(0, [] { throw platform::Error(5, QStringLiteral("无效的过程调用或参数")); });
    QTimer::singleShot(0, [&later] { later = true; });
    for (int i = 0; i < 10 && !later; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(later);
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST(QtTranslation, StandardButtonsAreChinese) {
    ASSERT_TRUE(platform::gui::Application::LoadQtTranslation())
        << "qtbase_zh_CN missing: install qt6-translations-l10n";
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("保存"));
    // Back to Qt's own texts for the other tests.
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

}  // namespace
