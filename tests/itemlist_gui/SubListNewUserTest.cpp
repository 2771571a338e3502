// The sub-item pane as a new user meets it in the sample project: through the
// main window's commands and the real windows, quota lines are typed, copied,
// pasted, deleted and priced, and a formula line is written with the editor.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <QMdiSubWindow>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "itemlist_gui/frmFmlEdit.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "platform/dao/SqlText.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/Clipboard.h"
#include "project/clsFiles_XX.h"
#include "project_gui/ProjectFixture.h"
#include "shell/clsUser.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"

namespace itemlisttest {
namespace {

class SubListNewUser : public projecttest::ProjectFixture {
protected:
    void SetUp() override {
        SampleProgram_SetUp();
        basMain::FLClass_Init();
        basMain::intConv = 1;  // typed quantities in the item's units
        vb::Clipboard::SetText(QString());
        ASSERT_TRUE(frmMain::Instance().Form_Load());
    }
    void TearDown() override {
        frmFmlEdit::Runner() = nullptr;
        if (frmList_XM::Exists()) delete &frmList_XM::Instance();
        if (frmSubList_XM::Exists()) delete &frmSubList_XM::Instance();
        basMain::gclsFormsManager.reset();
        delete &frmMain::Instance();
        ProjectFixture::TearDown();
    }
    void ClickItem(const char* wbs) {
        frmList_XM& list = frmList_XM::Instance();
        const auto rs = list.rsList()->Clone();
        rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(QString::fromUtf8(wbs)));
        ASSERT_FALSE(rs->NoMatch()) << wbs;
        list.treList_XM().ClickNode(list.treList_XM().Node(dao::BookmarkToText(rs->Bookmark())));
        ASSERT_EQ(File()->WBS(), QString::fromUtf8(wbs));
    }
    // The pane made the active child window, as a click into it does.
    void ActivatePane() {
        auto* frame = qobject_cast<QMdiSubWindow*>(Pane().parentWidget());
        ASSERT_TRUE(frame);
        frame->mdiArea()->setActiveSubWindow(frame);
        ASSERT_EQ(ShellHost_Get().ActiveForm(), &Pane());
    }
    frmSubList_XM& Pane() { return frmSubList_XM::Instance(); }
    grid::DataGrid& G() { return *Pane().tdbgSubList_XM; }
    std::shared_ptr<clsFile_XX> File() { return basMain::gclsProject->mFiles_XX().SelectedFile(); }
    QStringList Lines(const char* wbs) {
        return Query().Texts(QStringLiteral("SELECT DECount || ':' || DECode FROM SubList WHERE FID = 110 AND WBS = "
                                            "'%1' ORDER BY DECount")
                                 .arg(QString::fromUtf8(wbs)));
    }
    // The grid's lines as the screen shows them, "序号:定额表号".
    QStringList Shown() {
        QStringList out;
        for (int row = 0; row < G().RowCount(); ++row) out << G().CellText(row, 0) + ":" + G().CellText(row, 1);
        return out;
    }
};

TEST_F(SubListNewUser, QuotaLinesAreTypedCopiedDeletedAndPricedAndAFormulaIsWritten) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    Open(1);
    Tree().ClickNode(Tree().ItemByKey(Key(10, 110)));
    ClickItem("1.2.30.10");  // 利用土方填筑, m3, 96000
    ActivatePane();
    const QStringList before = Lines("1.2.30.10");
    const int n = G().RowCount();
    ASSERT_EQ(n, before.size());

    // A quota code typed into the empty row arrives from the library with the
    // item's quantity in quota units (96000 m3 = 96 x 1000m3).
    ASSERT_TRUE(G().TypeInto(n, 1, QStringLiteral("1001001")));
    G().PressEnter();
    EXPECT_EQ(G().Col(), 4);
    const std::int32_t first = Count(QStringLiteral("SELECT MAX(DEID) FROM SubList"));
    EXPECT_EQ(Query().Rows(QStringLiteral("SELECT DECount, SubItemName, Unit, Value FROM SubList WHERE DEID = %1")
                               .arg(first)),
              QStringList{QStringLiteral("%1|人工挖运松土（第一个20m）|1000m3|96").arg(n + 1)});
    // A quantity typed in the item's unit is stored in quota units.
    ASSERT_TRUE(G().TypeInto(n, 4, QStringLiteral("120000")));
    G().PressEnter();
    EXPECT_EQ(G().Col(), 5);
    EXPECT_EQ(Count(QStringLiteral("SELECT Value FROM SubList WHERE DEID = %1").arg(first)), 120);
    EXPECT_EQ(G().CellText(n, 4), QStringLiteral("120.000"));
    // The tip of its consumption: labour 142.6 days per 1000 m3.
    EXPECT_TRUE(G().CellTip(0, 1, n).startsWith(QStringLiteral("1 人工 工日 142.600"))) << G().CellTip(0, 1, n).toStdString();
    // The fee category confirmed with Enter; the cursor goes to the next row.
    ASSERT_TRUE(G().PickValueItem(2));
    G().PressEnter();
    EXPECT_EQ(Pane().intDefaultFLNo, 2);
    EXPECT_EQ(G().Row(), n + 1);
    EXPECT_EQ(G().Col(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT FLNo FROM SubList WHERE DEID = %1").arg(first)), 2);
    // A second line takes the category confirmed last.
    ASSERT_TRUE(G().TypeInto(n + 1, 1, QStringLiteral("1001002")));
    G().PressEnter();
    const std::int32_t second = Count(QStringLiteral("SELECT MAX(DEID) FROM SubList"));
    EXPECT_EQ(Count(QStringLiteral("SELECT FLNo FROM SubList WHERE DEID = %1").arg(second)), 2);
    EXPECT_EQ(Shown(), Lines("1.2.30.10"));

    // Both copied into another item, one of them deleted there.
    G().ClickRecordSelector(n);
    G().ClickRecordSelector(n + 1, true);
    frmMain::Instance().Menu_Click(QStringLiteral("mnuEditCopy"));
    EXPECT_EQ(vb::Clipboard::GetText(), QStringLiteral("定额计算类,%1,%2").arg(first).arg(second));
    ClickItem("1.2.10");
    ActivatePane();
    frmMain::Instance().Menu_Click(QStringLiteral("mnuEditPaste"));
    EXPECT_EQ(Lines("1.2.10"), (QStringList{"1:1050002", "2:1050004", "3:1001001", "4:1001002"}));
    EXPECT_EQ(Shown(), Lines("1.2.10"));
    G().ClickRecordSelector(2);
    frmMain::Instance().Menu_Click(QStringLiteral("mnuEditDel"));
    EXPECT_EQ(Lines("1.2.10"), (QStringList{"1:1050002", "2:1050004", "3:1001002"}));
    EXPECT_EQ(Shown(), Lines("1.2.10"));

    // A formula line written with the editor.
    ClickItem("1.2.30.10");
    ActivatePane();
    ASSERT_TRUE(Pane().tbSubList_XM->Select(QStringLiteral("列表计算类")));
    ASSERT_TRUE(G().TypeInto(0, 1, QStringLiteral("附加费")));
    ASSERT_TRUE(G().CommitCell());
    ASSERT_TRUE(G().MoveTo(0, 2));
    frmFmlEdit::Runner() = [](frmFmlEdit& editor) {
        editor.lbValue_DblClick(2);  // 建安费
        for (int key : {13, 2, 19}) editor.btnFml_Click(key);
        editor.btnOK_Click();
    };
    ASSERT_TRUE(G().PressButton());
    ASSERT_TRUE(G().CommitCell());
    EXPECT_EQ(Query().Rows(QStringLiteral("SELECT ItemCount, Name, ComputFml FROM SubList_Fml WHERE FID = 110 AND "
                                          "WBS = '1.2.30.10'")),
              QStringList{QStringLiteral("1|附加费|{建安费}*2%")});
    EXPECT_EQ(G().CellText(0, 2), QStringLiteral("{建安费}*2%"));

    // The computation prices the new lines and the formula.
    frmMain::Instance().Menu_Click(QStringLiteral("mnuComput"));
    for (std::int32_t deid : {first, second})
        EXPECT_GT(Query().Scalar(QStringLiteral("SELECT JAValue FROM SubList WHERE DEID = %1").arg(deid), 0).ToDouble(),
                  0)
            << deid;
    EXPECT_GT(Query()
                  .Scalar(QStringLiteral("SELECT JEValue FROM SubList_Fml WHERE FID = 110 AND WBS = '1.2.30.10'"), 0)
                  .ToDouble(),
              0);
    EXPECT_GT(Query().Scalar(QStringLiteral("SELECT JEValue FROM List WHERE FID = 110 AND WBS = '1.2.30.10'"), 0)
                  .ToDouble(),
              0);
}

// Ctrl+C pressed in the grid of quota lines copies the current line when no
// line is selected, and the lines Shift+Down selects when some are; Ctrl+V
// in another item pastes them.
TEST_F(SubListNewUser, CtrlCCopiesTheCurrentOrTheSelectedLinesByKeys) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    Open(1);
    Tree().ClickNode(Tree().ItemByKey(Key(10, 110)));
    ClickItem("1.2.10");
    ActivatePane();
    const QStringList deids = Query().Texts(
        QStringLiteral("SELECT DEID FROM SubList WHERE FID = 110 AND WBS = '1.2.10' ORDER BY DECount"));
    ASSERT_EQ(deids.size(), 2);
    frmMain::Instance().show();
    QApplication::setActiveWindow(&frmMain::Instance());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain::Instance()));
    testsupport::ClickCell(G(), 0, 1);
    G().setFocus(Qt::MouseFocusReason);  // as the click of a user gives it
    ASSERT_TRUE(G().isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(vb::Clipboard::GetText(), QStringLiteral("定额计算类,") + deids[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(G().GetSelBookmarks().Count(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(vb::Clipboard::GetText(), QStringLiteral("定额计算类,") + deids.join(QLatin1Char(',')));

    ClickItem("1.2.30.10");
    ActivatePane();
    const QStringList before = Lines("1.2.30.10");
    testsupport::ClickCell(G(), 0, 1);
    G().setFocus(Qt::MouseFocusReason);  // as the click of a user gives it
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    const QStringList pasted{QStringLiteral("%1:1050002").arg(before.size() + 1),
                             QStringLiteral("%1:1050004").arg(before.size() + 2)};
    EXPECT_EQ(Lines("1.2.30.10"), before + pasted);
}

}  // namespace
}  // namespace itemlisttest
