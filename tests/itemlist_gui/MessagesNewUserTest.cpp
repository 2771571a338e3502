// The messages a new user meets in the sample project: a bad formula line
// named once by the computation with its item and line, letters typed with
// the keyboard into the open editor of a quantity answered with "请输入数字！". Every message is one per fault, in Chinese, without an error
// number or a field name.

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "platform/dao/SqlText.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/ShellHost.h"
#include "project/clsFiles_XX.h"
#include "project_gui/ProjectFixture.h"
#include "shell/clsUser.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"

namespace itemlisttest {
namespace {

class MessagesNewUser : public projecttest::ProjectFixture {
protected:
    void SetUp() override {
        SampleProgram_SetUp();
        basMain::FLClass_Init();
        ASSERT_TRUE(frmMain::Instance().Form_Load());
    }
    void TearDown() override {
        if (frmList_XM::Exists()) delete &frmList_XM::Instance();
        if (frmSubList_XM::Exists()) delete &frmSubList_XM::Instance();
        basMain::gclsFormsManager.reset();
        delete &frmMain::Instance();
        ProjectFixture::TearDown();
    }
    void ClickItem(const QString& wbs) {
        frmList_XM& list = frmList_XM::Instance();
        const auto rs = list.rsList()->Clone();
        rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(wbs));
        ASSERT_FALSE(rs->NoMatch()) << wbs.toStdString();
        list.treList_XM().ClickNode(list.treList_XM().Node(dao::BookmarkToText(rs->Bookmark())));
    }
    void ActivatePane() {
        auto* frame = qobject_cast<QMdiSubWindow*>(Pane().parentWidget());
        ASSERT_TRUE(frame);
        frame->mdiArea()->setActiveSubWindow(frame);
    }
    void Type(grid::DataGrid& grid, int row, int col, const QString& text) {
        testsupport::ShowGrid(grid);
        testsupport::ClickCell(grid, row, col);
        testsupport::TypeIntoCurrentCell(grid, text);
    }
    frmSubList_XM& Pane() { return frmSubList_XM::Instance(); }
    grid::DataGrid& SG() { return *Pane().tdbgSubList_XM; }
    grid::DataGrid& LG() { return *frmList_XM::Instance().tdbgList_XM; }
    // A message a user can read: no error number, no field or table name, no
    // English words of the engine.
    static void ExpectReadable(const testsupport::ShownBox& box) {
        EXPECT_FALSE(box.text.contains(QRegularExpression(QStringLiteral("错误\\d|\\d{4}[^\\d]|^\\d"))))
            << box.text.toStdString();
        EXPECT_FALSE(box.text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{4,}")))) << box.text.toStdString();
        EXPECT_EQ(box.title, QStringLiteral("TARVO"));
    }
};

TEST_F(MessagesNewUser, ABadFormulaAndLettersInAQuantityEachBringOneReadableMessage) {
    Open(1);
    Tree().ClickNode(Tree().ItemByKey(Key(10, 110)));
    const QString wbs = QStringLiteral("1.2.30.10");
    ClickItem(wbs);
    ActivatePane();
    ASSERT_TRUE(Pane().tbSubList_XM->Select(QStringLiteral("列表计算类")));
    {
        testsupport::ScriptedMsgBox boxes;  // typing the line asks nothing
        ASSERT_TRUE(SG().TypeInto(0, 1, QStringLiteral("附加费")));
        ASSERT_TRUE(SG().CommitCell());
        ASSERT_TRUE(SG().TypeInto(0, 2, QStringLiteral("abc+*/((")));
        ASSERT_TRUE(SG().CommitCell());
        basPublic::Grid_Update(SG());
    }
    ASSERT_EQ(Query().Rows(QStringLiteral("SELECT Name, ComputFml FROM SubList_Fml WHERE FID = 110 AND WBS = '%1'")
                               .arg(wbs)),
              QStringList{QStringLiteral("附加费|abc+*/((")});
    const QString item = Query().Rows(QStringLiteral("SELECT Name FROM List WHERE FID = 110 AND WBS = '%1'").arg(wbs))
                             .value(0);
    {
        // The computation evaluates the line in several passes: one message.
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(vb::vbOK);
        frmMain::Instance().Menu_Click(QStringLiteral("mnuComput"));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        // "项目 1 利用土方填筑 的计算式第 1 行有误：…": the item's number and name, the line.
        EXPECT_TRUE(boxes.Last().text.startsWith(QStringLiteral("项目 "))) << boxes.Last().text.toStdString();
        EXPECT_TRUE(boxes.Last().text.contains(QLatin1Char(' ') + item +
                                               QStringLiteral(" 的计算式第 1 行有误：表达式 'abc+*/((' 中的语法错误。\r\n"
                                                              "该行金额按 0 计，请修改计算式。")))
            << boxes.Last().text.toStdString();
        ExpectReadable(boxes.Last());
        ::testing::Test::RecordProperty("formula", boxes.Last().text.toStdString());
    }
    {
        // Letters in 数量1 of the table page.
        frmList_XM::Instance().tbList_XM->Select(QStringLiteral("表格"));
        int row = -1;
        for (int r = 0; r < LG().RowCount() && row < 0; ++r)
            if (LG().CellText(r, 0) == wbs) row = r;
        ASSERT_GE(row, 0);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("请输入数字！"), vb::vbOK);
        Type(LG(), row, 4, QStringLiteral("abc"));
        LG().CancelEdit();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        ExpectReadable(boxes.Last());
        ::testing::Test::RecordProperty("quantity", boxes.Last().text.toStdString());
    }
}

}  // namespace
}  // namespace itemlisttest
