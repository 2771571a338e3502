// The keys of the windows that open over the panes of the main window (the
// quota library and the custom-standard editors), in the sample budget
// project with route file 110 open, driven through the real main window: each
// opens with the keys where the user types first, and no arrow key or page
// key, wherever the keys are in the window (its tab strips among them), closes
// it; Enter there speaks of what the window shows. Back from the library,
// the report page prints again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <functional>
#include <optional>
#include <string>

#include "itemlist_gui/frmList_XM.h"
#include "platform/grid/ListView.h"
#include "platform/vb/Printer.h"
#include "platform/grid/Controls.h"
#include "reportview_gui/frmPageSetup.h"
#include "reportview_gui/frmPreview.h"
#include "shell_gui/frmHelp.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/ShellHost.h"
#include "project_gui/ProjectFixture.h"
#include "shell/basMain.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"

namespace itemlisttest {
namespace {

class EveryPaneWindow;

struct PaneWindowCase {
    const char* name;
    // Opens the window as the user does; the window that stays over the panes.
    std::function<QWidget*(EveryPaneWindow&)> open;
    // The object name of the control that has the keys when it has opened.
    const char* firstStop;
    // What Enter at the first stop, nothing typed, says; null: nothing.
    const char* enterSays = nullptr;
};

void PrintTo(const PaneWindowCase& c, std::ostream* os) { *os << c.name; }

class PaneWindowFixture : public projecttest::ProjectFixture {
protected:
    void SetUp() override {
        SampleProgram_SetUp();
        ASSERT_TRUE(frmMain::Instance().Form_Load());
        frmMain::Instance().resize(1200, 900);
        frmMain::Instance().show();
        QApplication::setActiveWindow(&frmMain::Instance());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain::Instance()));
        Open(1);
        Settle();
        ClickNode(Key(10, 110));
    }
    void TearDown() override {
        basMain::File_Close();
        basMain::gclsFormsManager.reset();
        delete &frmMain::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProjectFixture::TearDown();
    }

public:
    static void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    void ClickNode(const QString& key) {
        grid::TreeView& tree = Tree();
        QTreeWidgetItem* item = tree.ItemByKey(key).Item();
        ASSERT_TRUE(item);
        tree.scrollToItem(item);
        testsupport::Click(tree.viewport(), tree.visualItemRect(item).center());
        Settle();
    }
    // The first library of the project opened by a double-click on its node;
    // the library's lower window.
    QWidget* Library() {
        grid::TreeView& tree = Tree();
        QTreeWidgetItem* item = tree.ItemByKey(Key(1, 1)).Item();
        EXPECT_TRUE(item);
        if (!item) return nullptr;
        tree.scrollToItem(item);
        testsupport::DoubleClick(tree.viewport(), tree.visualItemRect(item).center());
        Settle();
        auto* bottom = qobject_cast<QWidget*>(ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom));
        EXPECT_TRUE(bottom && bottom->objectName() == QStringLiteral("frmSubList_DE"));
        return bottom;
    }
    QWidget* Editor(const char* command) {
        frmMain::Instance().Menu_Click(QString::fromLatin1(command));
        Settle();
        return frmMain::Instance().ActiveForm();
    }
};

class EveryPaneWindow : public PaneWindowFixture, public ::testing::WithParamInterface<PaneWindowCase> {};

// The widget with the keys and its ancestors, by class and name.
std::string FocusPath() {
    QStringList path;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        path << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->objectName();
    return path.isEmpty() ? std::string("no focus") : path.join(QStringLiteral(" < ")).toStdString();
}

bool FocusIn(const char* name) {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w->objectName() == QString::fromLatin1(name)) return true;
    return false;
}

TEST_P(EveryPaneWindow, OpensWithTheKeysWhereWantedAndNoArrowKeyClosesIt) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    const QPointer<QWidget> window = GetParam().open(*this);
    ASSERT_TRUE(window);
    EXPECT_TRUE(FocusIn(GetParam().firstStop)) << FocusPath();
    // The arrows at the first stop, then on each tab strip of the window, and
    // the page keys there: the window stays.
    auto press = [&](QWidget* at, const char* where) {
        SCOPED_TRACE(where);
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } keys[] = {{Qt::Key_Right, Qt::NoModifier},     {Qt::Key_Left, Qt::NoModifier},
                    {Qt::Key_Down, Qt::NoModifier},      {Qt::Key_Up, Qt::NoModifier},
                    {Qt::Key_PageDown, Qt::ControlModifier}, {Qt::Key_PageUp, Qt::ControlModifier}};
        for (const auto& k : keys)
            for (int i = 0; i < 6 && window && window->isVisible(); ++i) {
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus && window->window()->isAncestorOf(focus) ? focus : at, k.key, k.modifiers);
                Settle();
            }
        EXPECT_TRUE(window && window->isVisible()) << "closed by the keys";
    };
    press(QApplication::focusWidget(), GetParam().firstStop);
    if (!window) return;
    for (grid::TabStrip* strip : window->findChildren<grid::TabStrip*>()) {
        if (!strip->isVisible()) continue;
        strip->setFocus(Qt::TabFocusReason);
        press(strip, "tab strip");
        if (!window) return;
    }
}

// Enter at the first stop, as the window opened, says what it says about
// the window as shown, once, and the window stays with the keys there.
TEST_P(EveryPaneWindow, EnterAtTheFirstStopSpeaksOfWhatIsShown) {
    testsupport::ScriptedMsgBox boxes;  // fails on any other message
    if (GetParam().enterSays) boxes.Expect(QString::fromUtf8(GetParam().enterSays), vb::vbOK);
    const QPointer<QWidget> window = GetParam().open(*this);
    ASSERT_TRUE(window);
    ASSERT_TRUE(FocusIn(GetParam().firstStop)) << FocusPath();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
    EXPECT_TRUE(window && window->isVisible());
    EXPECT_TRUE(FocusIn(GetParam().firstStop)) << FocusPath();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EveryPaneWindow,
    ::testing::Values(
        // The library: the keys in its chapter tree.
        PaneWindowCase{"定额库", [](EveryPaneWindow& f) { return f.Library(); }, "treList"},
        // The custom-standard editors open with no standard chosen: the keys
        // in the standard's box, where Enter asks for a standard first.
        PaneWindowCase{"其他直接费现场经费及间接费", [](EveryPaneWindow& f) { return f.Editor("mnuFLDE"); },
                       "cbFileName", "请先选择某一标准！"},
        PaneWindowCase{"养路费及车船税", [](EveryPaneWindow& f) { return f.Editor("mnuSJDE"); }, "cbFileName",
                       "请先选择某一标准！"},
        PaneWindowCase{"建管费累进费率", [](EveryPaneWindow& f) { return f.Editor("mnuJGDE"); }, "cbFileName",
                       "请先选择某一标准！"},
        // The supply prices open on the last standard, the sample's own.
        PaneWindowCase{"维护材料供应价", [](EveryPaneWindow& f) { return f.Editor("mnuCLGYSave"); }, "cbFileName",
                       "不能修改系统内部标准的名称!"}),
    [](const ::testing::TestParamInfo<PaneWindowCase>& info) { return std::to_string(info.index); });

// On the report page 打印 and 打印预览 are on; a library opened over the
// project turns them off, and "退回" from it turns them on again.
TEST_F(EveryPaneWindow, BackFromTheLibraryTheReportPagePrintsAgain) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    grid::TabStrip& pages = *frmList_XM::Instance().tbList_XM;
    testsupport::Click(&pages, pages.tabRect(pages.IndexOf(QStringLiteral("报表")) - 1).center());
    Settle();
    auto printing = [] {
        return std::pair{basMain::Menu_Enabled(QStringLiteral("mnuFilePrint")),
                         basMain::Menu_Enabled(QStringLiteral("mnuFilePrintPreview"))};
    };
    ASSERT_EQ(printing(), std::pair(true, true));
    QWidget* library = Library();
    ASSERT_TRUE(library);
    EXPECT_EQ(printing(), std::pair(false, false));
    auto* strip = library->findChild<grid::TabStrip*>(QStringLiteral("tbSubList_DE"));
    ASSERT_TRUE(strip);
    testsupport::Click(strip, strip->tabRect(strip->IndexOf(QStringLiteral("退回")) - 1).center());
    Settle();
    EXPECT_NE(ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom), library);
    EXPECT_EQ(printing(), std::pair(true, true));
}

// ---- the windows of their own ----------------------------------------------------------

// The windows that open beside the panes (the page set-up, the help and the
// release notes) or over them (the print preview), opened as the user opens
// them: each has the keys where the user works first; Escape closes it, and
// so do its close box (Alt+F4) and, over the panes, Ctrl+F4; what was typed
// before Escape or the close box is not stored. Each opens anew for each route.
struct OwnWindowCase {
    const char* name;
    std::function<QWidget*(PaneWindowFixture&)> open;
    const char* firstStop;
    // Keys typed before the window is left (a box typed); null: nothing typed.
    std::function<void()> typeBeforeLeave = nullptr;
    // What is stored after it was left.
    std::function<void()> afterLeave = [] {};
};

void PrintTo(const OwnWindowCase& c, std::ostream* os) { *os << c.name; }

class EveryOwnWindow : public PaneWindowFixture {
protected:
    void SetUp() override {
        PaneWindowFixture::SetUp();
        // A printer chosen: the preview lays its pages out for it.
        saved = vb::CurrentPrinter() ? std::optional<vb::Printer>(*vb::CurrentPrinter()) : std::nullopt;
        vb::Printer printer;
        printer.DeviceName = QStringLiteral("HP LaserJet");
        printer.PaperSize = vb::vbPRPSA4;
        vb::SetCurrentPrinter(printer);
    }
    void TearDown() override {
        vb::SetCurrentPrinter(saved);
        if (frmPageSetup::Exists()) delete &frmPageSetup::Instance();
        if (frmPreview::Exists()) delete &frmPreview::Instance();
        if (frmHelp::Exists()) delete &frmHelp::Instance();
        PaneWindowFixture::TearDown();
    }
    std::optional<vb::Printer> saved;
};
class EveryOwnWindowCases : public EveryOwnWindow, public ::testing::WithParamInterface<OwnWindowCase> {};

TEST_P(EveryOwnWindowCases, FirstStopEscapeAndTheCloseBox) {
    enum Way { Escape, CloseBox, CtrlF4 };
    for (const Way way : {Escape, CloseBox, CtrlF4}) {
        SCOPED_TRACE(way == Escape ? "Escape" : way == CloseBox ? "close box" : "Ctrl+F4");
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        const QPointer<QWidget> window = GetParam().open(*this);
        ASSERT_TRUE(window && window->isVisible());
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        if (way == CtrlF4 && !frame) continue;  // a window of its own: Alt+F4 is its close box
        Settle();
        EXPECT_TRUE(FocusIn(GetParam().firstStop)) << FocusPath();
        if (GetParam().typeBeforeLeave) GetParam().typeBeforeLeave();
        switch (way) {
            case Escape:
                for (int i = 0; i < 3 && window && window->isVisible(); ++i) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                    Settle();
                }
                break;
            case CloseBox:
                if (frame)
                    frame->close();
                else
                    window->close();
                Settle();
                break;
            case CtrlF4:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
                Settle();
                break;
        }
        EXPECT_FALSE(window && window->isVisible());
        // The frames closed go, as the event loop lets them go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GetParam().afterLeave();
        if (::testing::Test::HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EveryOwnWindowCases,
    ::testing::Values(
        // The layout chosen has the keys; a margin typed is not stored.
        OwnWindowCase{"页面设置",
                      [](PaneWindowFixture&) -> QWidget* {
                          basMain::TopMargin = 1;
                          frmMain::Instance().Menu_Click(QStringLiteral("mnuPageSetup"));
                          PaneWindowFixture::Settle();
                          return frmPageSetup::Exists() ? &frmPageSetup::Instance() : nullptr;
                      },
                      "optPublish0",
                      [] {
                          frmPageSetup::Instance().tbMargin(0)->setFocus(Qt::TabFocusReason);
                          QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
                      },
                      [] { EXPECT_EQ(basMain::TopMargin, 1.0f); }},
        // The print preview of the report chosen, over the panes: the preview
        // has the keys.
        OwnWindowCase{"打印预览",
                      [](PaneWindowFixture&) -> QWidget* {
                          frmMain::Instance().Menu_Click(QStringLiteral("mnuComput"));
                          PaneWindowFixture::Settle();
                          grid::TabStrip& pages = *frmList_XM::Instance().tbList_XM;
                          testsupport::Click(&pages, pages.tabRect(pages.IndexOf(QStringLiteral("报表")) - 1).center());
                          PaneWindowFixture::Settle();
                          grid::ListView& list = *frmList_XM::Instance().lvList_XM;
                          list.ClickItem(list.Item(QStringLiteral("GY03")));
                          PaneWindowFixture::Settle();
                          frmMain::Instance().Menu_Click(QStringLiteral("mnuFilePrintPreview"));
                          PaneWindowFixture::Settle();
                          return frmPreview::Exists() ? &frmPreview::Instance() : nullptr;
                      },
                      "frmPreview"},
        // The help's contents: the list of its topics has the keys.
        OwnWindowCase{"帮助",
                      [](PaneWindowFixture&) -> QWidget* {
                          // The help pages and the release notes as the source tree holds them.
                          const QString program = basMain::strAppPath;
                          basMain::strAppPath = QStringLiteral(TARVO_SOURCE_DIR "/");
                          frmMain::Instance().Menu_Click(QStringLiteral("mnuHelpContents"));
                          basMain::strAppPath = program;
                          PaneWindowFixture::Settle();
                          return frmHelp::Exists() ? &frmHelp::Instance() : nullptr;
                      },
                      "lstTopics"},
        // The release notes: their text has the keys.
        OwnWindowCase{"版本最新说明",
                      [](PaneWindowFixture&) -> QWidget* {
                          // The help pages and the release notes as the source tree holds them.
                          const QString program = basMain::strAppPath;
                          basMain::strAppPath = QStringLiteral(TARVO_SOURCE_DIR "/");
                          frmMain::Instance().Menu_Click(QStringLiteral("mnuReadMe"));
                          basMain::strAppPath = program;
                          PaneWindowFixture::Settle();
                          for (QWidget* w : QApplication::topLevelWidgets())
                              if (w->objectName() == QStringLiteral("frmReadMe") && w->isVisible()) return w;
                          return nullptr;
                      },
                      "txtText"}),
    [](const ::testing::TestParamInfo<OwnWindowCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace itemlisttest
