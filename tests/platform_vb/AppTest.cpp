/*
 * Checks services of the platform layer that keep state for the whole process: the program folder,
 * the counted busy cursor, the status text with its guard and repaint rule, the event pump and the
 * stored settings. A test that installs a sink keeps the previous one, which the setter returns,
 * and puts it back at its end; the path and settings tests likewise undo what they wrote. The
 * sinks are mostly lambdas that record into locals, so the recorded sequence can be compared as a
 * whole. The repaint tests post queued calls to the application object and count those that ran,
 * which shows when the event queue was processed.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <stdexcept>

#include "platform/vb/App.h"
#include "platform/vb/Settings.h"
#include "platform/vb/StatusTextGuard.h"
#include "support/TestSupport.h"

namespace {

using testsupport::U;

TEST(AppPath, HasATrailingSeparatorAndCanBeReplaced) {
    const QString original = vb::AppPath();
    EXPECT_TRUE(original.endsWith(QDir::separator()));
    EXPECT_EQ(QDir(original).absolutePath(), QDir(QCoreApplication::applicationDirPath()).absolutePath());
    // A missing separator is added and one already there is not doubled, so a caller can append a
    // file name directly.
    vb::SetAppPath(QStringLiteral("/tmp/tarvo"));
    EXPECT_EQ(vb::AppPath(), QDir::toNativeSeparators(QStringLiteral("/tmp/tarvo/")));
    vb::SetAppPath(QStringLiteral("/tmp/tarvo/"));
    EXPECT_EQ(vb::AppPath(), QDir::toNativeSeparators(QStringLiteral("/tmp/tarvo/")));
    EXPECT_EQ(vb::AppPath() + U("TARVO.MDB"), QDir::toNativeSeparators(QStringLiteral("/tmp/tarvo/TARVO.MDB")));
    // An empty path drops the replacement, so the tests that follow see the real folder again.
    vb::SetAppPath(QString());
    EXPECT_EQ(vb::AppPath(), original);
}

TEST(Hourglass, CountedAndRestoredOnEveryExit) {
    std::vector<bool> calls;
    // The lambda holds a reference to calls, so the earlier sink must be back before this test
    // returns.
    const vb::BusyCursorSink before = vb::SetBusyCursorSink([&](bool busy) { calls.push_back(busy); });
    EXPECT_EQ(vb::HourglassDepth(), 0);
    {
        vb::HourglassGuard outer;
        EXPECT_EQ(vb::HourglassDepth(), 1);
        {
            vb::HourglassGuard inner;
            EXPECT_EQ(vb::HourglassDepth(), 2);
        }
        EXPECT_EQ(vb::HourglassDepth(), 1);
    }
    EXPECT_EQ(vb::HourglassDepth(), 0);
    // The depth went 0, 1, 2, 1, 0, but the sink hears only the steps between zero and non-zero:
    // true from the outer guard's start, false from its end.
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));

    calls.clear();
    try {
        // Stack unwinding destroys the guard before the handler is entered, so an exception cannot
        // leave the busy cursor on.
        vb::HourglassGuard busy;
        throw std::runtime_error("export failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(vb::HourglassDepth(), 0);
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));

    calls.clear();
    {
        vb::HourglassGuard busy;
        // Release ends the guard early. The second call and the destructor after it must not lower
        // the depth again, so the sink gets one false, not three.
        busy.Release();
        EXPECT_EQ(vb::HourglassDepth(), 0);
        busy.Release();
    }
    EXPECT_EQ(vb::HourglassDepth(), 0);
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    vb::SetBusyCursorSink(before);
}

TEST(StatusText, GoesToTheSinkAndTheLastTextStays) {
    QStringList shown;
    const vb::StatusTextSink before = vb::SetStatusTextSink([&](const QString& t) { shown << t; });
    vb::SetStatusText(U("打印：") + U("封面"));
    vb::SetStatusText(U("设置单价"));
    EXPECT_EQ(shown, (QStringList{U("打印：封面"), U("设置单价")}));
    EXPECT_EQ(vb::StatusText(), U("设置单价"));
    vb::SetStatusTextSink(before);
    // The text is kept for StatusText whichever sink is installed.
    vb::SetStatusText(U("分项：1-2"));
    EXPECT_EQ(vb::StatusText(), U("分项：1-2"));
}

// A long step outside a command shows its text while it runs; after it the
// status bar shows what it showed before (a command's result stays a result),
// unless the step set a text of its own (a message of what went wrong).
TEST(StatusText, AStepsTextGivesWayToWhatWasShownBefore) {
    QStringList shown;
    const vb::StatusTextSink before = vb::SetStatusTextSink([&](const QString& t) { shown << t; });
    vb::SetStatusResult(U("计算完成"));
    {
        const vb::StatusTextGuard text(U("报表：【01】总预算表"));
        EXPECT_EQ(vb::StatusText(), U("报表：【01】总预算表"));
    }
    // The guard brings back the text together with its mark as a result.
    EXPECT_EQ(vb::StatusText(), U("计算完成"));
    EXPECT_TRUE(vb::StatusIsResult());
    {
        // The guard restores only while its own text is still shown; here another text has
        // replaced it, so its end changes nothing.
        const vb::StatusTextGuard text(U("打开文件"));
        vb::SetStatusText(U("找不到输入表或查询：GYBB01"));
    }
    EXPECT_EQ(vb::StatusText(), U("找不到输入表或查询：GYBB01"));
    // Restoring goes through the sink too, hence the result text appears twice; the second guard's
    // end adds no entry.
    EXPECT_EQ(shown, QStringList({U("计算完成"), U("报表：【01】总预算表"), U("计算完成"), U("打开文件"),
                                  U("找不到输入表或查询：GYBB01")}));
    vb::SetStatusTextSink(before);
}

// A progress text shown in the window during a long command lets the window
// repaint (queued work runs), at most once in kStatusYieldMs; without a window,
// or outside a long command (a text before a dialog), nothing runs.
TEST(StatusText, ShownInTheWindowLetsItRepaint) {
    int ran = 0;
    auto queue = [&] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { ++ran; }, Qt::QueuedConnection);
    };
    const vb::StatusTextSink before = vb::SetStatusTextSink(nullptr);
    // This call stays pending through the next two texts, first for want of a sink and then for
    // want of a busy guard, and runs at the third.
    queue();
    vb::SetStatusText(U("分项：1"));
    EXPECT_EQ(ran, 0);
    vb::SetStatusTextSink([](const QString&) {});
    QThread::msleep(vb::kStatusYieldMs + 5);  // since an earlier test's text
    vb::SetStatusText(U("打印：封面"));
    EXPECT_EQ(ran, 0);
    // The held guard is what marks a long command.
    vb::HourglassGuard busy;
    QElapsedTimer clock;
    clock.start();
    vb::SetStatusText(U("分项：1.1"));
    EXPECT_EQ(ran, 1);
    queue();
    vb::SetStatusText(U("分项：1.2"));
    // The clock started before the last repaint, so a reading under the limit proves that no new
    // one was due. On a slow machine the limit may already have passed, and then the check is
    // skipped.
    if (clock.elapsed() < vb::kStatusYieldMs) {
        EXPECT_EQ(ran, 1);
    }
    QThread::msleep(vb::kStatusYieldMs + 5);
    vb::SetStatusText(U("分项：1.3"));
    // Whether the second call ran at the previous text or only at this one, the count is 2 here.
    EXPECT_EQ(ran, 2);
    vb::SetStatusTextSink(before);
}

// A progress point inside a loop lets the window repaint (queued work runs)
// once kStatusYieldMs have passed since the last repaint; before that, and
// without a window, it does nothing. The text shown stays as it is.
TEST(StatusText, AProgressPointRepaintsOnlyWhenDue) {
    int ran = 0;
    auto queue = [&] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { ++ran; }, Qt::QueuedConnection);
    };
    QStringList shown;
    const vb::StatusTextSink before = vb::SetStatusTextSink(nullptr);
    vb::SetStatusText(U("调整指标"));
    queue();
    vb::ProgressPoint();
    EXPECT_EQ(ran, 0);
    vb::SetStatusTextSink([&](const QString& t) { shown << t; });
    QThread::msleep(vb::kStatusYieldMs + 5);
    vb::ProgressPoint();
    // A sink is installed and the interval is over, but without a busy guard the queue is still
    // left alone.
    EXPECT_EQ(ran, 0);
    vb::HourglassGuard busy;
    vb::ProgressPoint();
    EXPECT_EQ(ran, 1);
    QElapsedTimer clock;
    clock.start();
    queue();
    vb::ProgressPoint();
    if (clock.elapsed() < vb::kStatusYieldMs) {
        EXPECT_EQ(ran, 1);
    }
    QThread::msleep(vb::kStatusYieldMs + 5);
    vb::ProgressPoint();
    EXPECT_EQ(ran, 2);
    // A progress point processes events without sending the text to the sink again.
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(vb::StatusText(), U("调整指标"));
    vb::SetStatusTextSink(before);
}

TEST(DoEvents, RunsQueuedWork) {
    bool ran = false;
    // A queued connection leaves the call in the event queue even on the same thread, so ran stays
    // false until DoEvents.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
    vb::DoEvents();
    EXPECT_TRUE(ran);
}

TEST(Settings, StoreTextPerKeyWithDefaults) {
    const QString app = QStringLiteral("TARVO"), section = QStringLiteral("Settings");
    // Values left from before would hide the defaults tested next.
    vb::DeleteSetting(app, section);
    EXPECT_EQ(vb::GetSetting(app, section, QStringLiteral("intConv"), QStringLiteral("1")), U("1"));
    EXPECT_EQ(vb::GetSetting(app, section, QStringLiteral("intConv")), QString());

    struct Case {
        const char* key;
        platform::Variant value;
        const char* stored;
    } cases[] = {
        {"intConv", std::int16_t(0), "0"},   {"intKeyMode", std::int16_t(2), "2"}, {"sngCLRate", 2.5f, "2.5"},
        {"sngJXRate", 3.41f, "3.41"},        {"MainLeft", 1000.0f, "1000"},        {"TopMargin", 1.5f, "1.5"},
        {"PaperSize", std::int16_t(1), "1"}, {"MainWidth", 7000.5, "7000.5"},
    };
    // Everything is saved before anything is read, so a key that overwrote another would be
    // noticed.
    for (const Case& c : cases) vb::SaveSetting(app, section, QString::fromLatin1(c.key), c.value);
    // The default differs from every stored text, so a missing key cannot pass. Numbers come back
    // in short form: 3.41f as 3.41, without the extra digits of the float promoted to double.
    for (const Case& c : cases)
        EXPECT_EQ(vb::GetSetting(app, section, QString::fromLatin1(c.key), QStringLiteral("default")), U(c.stored))
            << c.key;

    vb::SaveSetting(app, section, QStringLiteral("intSkip"), U("abc"));
    EXPECT_EQ(vb::GetSetting(app, section, QStringLiteral("intSkip")), U("abc"));
    vb::DeleteSetting(app, section, QStringLiteral("intSkip"));
    EXPECT_EQ(vb::GetSetting(app, section, QStringLiteral("intSkip"), QStringLiteral("0")), U("0"));
    // Without a key the whole section goes: sngCLRate, saved above as 2.5, now gives the default
    // 3.
    vb::DeleteSetting(app, section);
    EXPECT_EQ(vb::GetSetting(app, section, QStringLiteral("sngCLRate"), QStringLiteral("3")), U("3"));
}

TEST(Settings, LiveUnderTheTestsTemporaryFolder) {
    vb::SaveSetting(QStringLiteral("TARVO"), QStringLiteral("Settings"), QStringLiteral("intZJQF"), std::int16_t(1));
    QSettings store(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("TARVO"), QStringLiteral("TARVO"));
    // A test run must not write into the user's own settings.
    EXPECT_FALSE(store.fileName().startsWith(QDir::homePath() + QStringLiteral("/.config")))
        << store.fileName().toStdString();
    // The section becomes the QSettings group and the key is the name inside it.
    EXPECT_EQ(store.value(QStringLiteral("Settings/intZJQF")).toString(), U("1"));
    vb::DeleteSetting(QStringLiteral("TARVO"), QStringLiteral("Settings"));
}

}  // namespace
