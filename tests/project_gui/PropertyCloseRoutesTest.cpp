// Sheets × close routes: every kind of property sheet, an edit typed with the
// keys, then each way the user closes the sheet. What Propertys holds, what
// the file keeps in memory (what a later command such as the computation
// writes) and what the sheet shows when opened again all agree.

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <qpa/qwindowsysteminterface.h>

#include "platform/grid/DataGrid.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project_gui/PropertyFixture.h"
#include "project_gui/frmProperty.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"

namespace projecttest {
namespace {

const QString kSaveQuestion = QStringLiteral("属性表已修改，是否保存？");

class PropertyCloseTest : public PropertyTest {
public:
    using PropertyTest::Show;
    // The file of the root: the first of its kind.
    std::int32_t Fid(const QString& root) const {
        if (root == QStringLiteral("R路线")) return route;
        if (root == QStringLiteral("R桥梁")) return bridge;
        if (root == QStringLiteral("R桥标")) return bid;
        if (root == QStringLiteral("R单价")) return dj1;
        return fl;
    }
    std::int32_t OtherFile() const { return dj2; }
    void SetUp() override {
        PropertyTest::SetUp();
        bridge = NewFile(11, QStringLiteral("桥梁一"), 2);
        bid = NewFile(13, QStringLiteral("桥梁标一"), 12);
    }
    // The file's own array, as a later command saves it.
    void SaveFromMemory(const QString& root, std::int32_t id) {
        clsProject& project = *basMain::gclsProject;
        const QString key = root + QString::number(id);
        if (root == QStringLiteral("R单价"))
            project.mFiles_DJ().Item(key)->Property_Save();
        else if (root == QStringLiteral("R费率"))
            project.mFiles_FL().Item(key)->Property_Save();
        else
            project.mFiles_XX().Item(key)->Property_Save();
    }
    // The window's close box or Alt+F4: the window system asks the window to close.
    void CloseBox() {
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
            frmProperty::Instance().windowHandle());
        QCoreApplication::processEvents();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_TRUE(testsupport::PressKey(key, modifiers));
        QCoreApplication::processEvents();
    }

    std::int32_t bridge = 0, bid = 0;
};

// A sheet: its file's root (the first file of that kind) and the row typed into (a number).
struct SheetKind {
    const char* name;
    const char* root;
    int row;
};

// A way to close the sheet: what the user does, the question's answer (0:
// none asked) and whether the edit is stored.
struct CloseRoute {
    const char* name;
    std::function<void(PropertyCloseTest&)> close;
    int answer;
    bool stored;
};

const SheetKind kSheets[] = {
    {"路线文件 路线公里长", "R路线", 3},
    {"桥梁文件 引道公里长", "R桥梁", 5},
    {"桥梁标 引道公里长", "R桥标", 5},
    {"单价文件 船舶工日单价", "R单价", 3},
    {"费率文件 工地转移km", "R费率", 13},
};

const CloseRoute kRoutes[] = {
    {"√", [](PropertyCloseTest&) { QTest::mouseClick(frmProperty::Instance().btnOK, Qt::LeftButton); }, 0, true},
    {"Enter on the last row",
     [](PropertyCloseTest& t) {
         grid::DataGrid& g = *frmProperty::Instance().tdbgProperty;
         for (int i = 0; i < 40 && g.Row() < g.RowCount() - 1; ++i) t.Key(Qt::Key_Down);
         ASSERT_EQ(g.Row(), g.RowCount() - 1);
         t.Key(Qt::Key_Return);
     },
     0, true},
    {"Ctrl+Enter", [](PropertyCloseTest& t) { t.Key(Qt::Key_Return, Qt::ControlModifier); }, 0, true},
    {"close box, 保存", [](PropertyCloseTest& t) { t.CloseBox(); }, vb::vbYes, true},
    {"close box, 不保存", [](PropertyCloseTest& t) { t.CloseBox(); }, vb::vbNo, false},
    {"Escape, 保存", [](PropertyCloseTest& t) { t.Key(Qt::Key_Escape); }, vb::vbYes, true},
    {"Escape, 不保存", [](PropertyCloseTest& t) { t.Key(Qt::Key_Escape); }, vb::vbNo, false},
    // Another file's sheet is filled while this one holds the edit.
    {"switching files, 是", [](PropertyCloseTest& t) { t.Show(QStringLiteral("R单价"), t.OtherFile()); }, vb::vbYes, true},
    {"switching files, 否", [](PropertyCloseTest& t) { t.Show(QStringLiteral("R单价"), t.OtherFile()); }, vb::vbNo, false},
};

TEST_F(PropertyCloseTest, WhatIsStoredAndWhatTheReopenedSheetShowsAgreeOnEveryCloseRoute) {
    int typed = 0;
    for (const SheetKind& sheet : kSheets) {
        const QString root = QString::fromUtf8(sheet.root);
        const std::int32_t id = Fid(root);
        for (const CloseRoute& route : kRoutes) {
            SCOPED_TRACE(std::string(sheet.name) + " / " + route.name);
            const double before = Property(id, sheet.row);
            const QString value = QString::number(++typed + 2);
            frmProperty& form = Show(root, id);
            form.show();
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            testsupport::ClickCell(Grid(), sheet.row, 1);
            ASSERT_EQ(Grid().Row(), sheet.row);
            testsupport::TypeIntoCurrentCell(Grid(), value);
            QCoreApplication::processEvents();
            ASSERT_EQ(Grid().CellText(sheet.row, 1), value);
            {
                testsupport::ScriptedMsgBox boxes;
                if (route.answer != 0) boxes.Expect(kSaveQuestion, route.answer);
                route.close(*this);
                QCoreApplication::processEvents();
                if (route.answer != 0 && !boxes.Shown().empty()) {
                    const bool switching = QString::fromUtf8(route.name).startsWith(QStringLiteral("switching"));
                    EXPECT_EQ(boxes.Shown().front().buttons, switching ? vb::vbYesNo : vb::vbSaveDiscardCancel);
                }
            }
            frmProperty::Unload();
            const double expected = route.stored ? value.toDouble() : before;
            EXPECT_EQ(Property(id, sheet.row), expected);
            // A later command that saves the file's sheet stores what the user kept.
            SaveFromMemory(root, id);
            EXPECT_EQ(Property(id, sheet.row), expected);
            Show(root, id);
            EXPECT_EQ(Grid().CellText(sheet.row, 1).toDouble(), expected);
            frmProperty::Unload();
        }
    }
}

// 取消 keeps the sheet open with the edit; nothing is stored until the user
// closes it again.
TEST_F(PropertyCloseTest, CancelKeepsTheSheetOpenWithTheEdit) {
    frmProperty& form = Show(QStringLiteral("R桥梁"), bridge);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    testsupport::ClickCell(Grid(), 5, 1);
    testsupport::TypeKeys(QApplication::focusWidget(), QStringLiteral("3"));
    Key(Qt::Key_Return);
    for (auto close : {std::function<void()>([this] { CloseBox(); }), std::function<void()>([this] {
                           Key(Qt::Key_Escape);
                       })}) {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(kSaveQuestion, vb::vbCancel);
        close();
        ASSERT_TRUE(frmProperty::Exists());
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(Grid().CellText(5, 1), QStringLiteral("3"));
        EXPECT_EQ(Property(bridge, 5), 0);
    }
    // 不保存 closes it; the sheet opened again holds no change and closes
    // without a word.
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(kSaveQuestion, vb::vbNo);
    CloseBox();
    EXPECT_FALSE(frmProperty::Exists());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmProperty& again = Show(QStringLiteral("R桥梁"), bridge);
    again.show();
    EXPECT_EQ(Grid().CellText(5, 1), QStringLiteral("0"));
    CloseBox();
    EXPECT_FALSE(frmProperty::Exists());
    EXPECT_EQ(Property(bridge, 5), 0);
}

}  // namespace
}  // namespace projecttest
