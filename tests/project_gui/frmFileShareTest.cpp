// The file sharing dialog: the tab it opens on, the files offered, "确定" only
// with rows, linking without duplicates, the maker column.

#include <QPushButton>

#include "ProjectDialogsFixture.h"
#include "database/Kinds.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project_gui/frmFileShare.h"

namespace {

using projecttest::DialogsTest;

// A budget project of 张工 opened on a tree of its own (no panes), and a second
// project of 李工 whose unit-price and fee-rate files may be shared.
class FileShareTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        pid = AddProject(QStringLiteral("张工"), 0, QStringLiteral("本项目"));
        other = AddProject(QStringLiteral("李工"), 0, QStringLiteral("别的项目"));
        sharedDJ = AddFile(8, QStringLiteral("共享单价"), -1, 0, QStringLiteral("李工"));
        AddTemplateRows(sharedDJ, 10);
        SetProperty(sharedDJ, 6, 0);
        privateDJ = AddFile(8, QStringLiteral("私有单价"), 6, 1, QStringLiteral("李工"));
        sharedFL = AddFile(9, QStringLiteral("共享费率"), -1, 0, QStringLiteral("李工"));
        AddTemplateRows(sharedFL, 0);
        SetProperty(sharedFL, 17, 0);
        Link(other, sharedDJ, 8);
        Link(other, privateDJ, 8);
        Link(other, sharedFL, 9);
        ownFL = AddFile(9, QStringLiteral("本项目费率"), -1, 0);
        AddTemplateRows(ownFL, 0);
        Link(pid, ownFL, 9);
    }
    void TearDown() override {
        frmFileShare::Unload();
        DialogsTest::TearDown();
    }
    clsProject& OpenProject() {
        basMain::gclsDB_Tarvo->tblProject->Seek(QStringLiteral("="), {pid});
        clsProject& project = OpenWithoutPanes(pid, 0);
        project.treProject = &tree;
        project.LoadProject();
        return project;
    }
    void SelectNode(const QString& key) { tree.SetSelectedItem(tree.Node(key)); }
    QStringList Column(int col) {
        QStringList texts;
        auto* g = frmFileShare::Instance().tdbgFileShare;
        for (int r = 0; r < g->RowCount(); ++r) texts << g->CellText(r, col);
        return texts;
    }
    // Makes the row of the named file the grid's current row.
    void PickRow(const QString& name) {
        auto* g = frmFileShare::Instance().tdbgFileShare;
        for (int r = 0; r < g->RowCount(); ++r)
            if (g->CellText(r, 0) == name) {
                ASSERT_TRUE(g->MoveTo(r, 0));
            }
    }
    int NodesUnder(const QString& rootKey) { return tree.Node(rootKey).Children(); }

    grid::TreeView tree;
    std::int32_t pid = 0, other = 0, sharedDJ = 0, privateDJ = 0, sharedFL = 0, ownFL = 0;
};

TEST_F(FileShareTest, OpensOnFeeRatesForAFeeRateNodeElseOnUnitPrices) {
    OpenProject();
    const struct {
        QString node;  // "" for no selected node
        QString tab;
    } cases[] = {
        {QStringLiteral("R费率"), QStringLiteral("费率文件")},
        {QStringLiteral("R费率%1").arg(ownFL), QStringLiteral("费率文件")},
        {QStringLiteral("R单价"), QStringLiteral("单价文件")},
        {QStringLiteral("R路线"), QStringLiteral("单价文件")},
        {QString(), QStringLiteral("单价文件")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node.toStdString());
        if (c.node.isEmpty())
            tree.SetSelectedItem(grid::TreeNode());
        else
            SelectNode(c.node);
        frmFileShare& form = frmFileShare::Instance();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("选择共享文件到本项目"));
        EXPECT_EQ(form.tbFileShare->SelectedKey(), c.tab);
        frmFileShare::Unload();
    }
}

// Only files whose sharing property is 0 are listed; "编制" shows who made the
// file (the registry's UserName).
TEST_F(FileShareTest, ListsTheFilesOfferedForSharingWithTheirMaker) {
    OpenProject();
    SelectNode(QStringLiteral("R单价"));
    frmFileShare& form = frmFileShare::Instance();
    EXPECT_EQ(form.tdbgFileShare->Columns(0)->Caption(), QStringLiteral("名称"));
    EXPECT_EQ(form.tdbgFileShare->Columns(1)->Caption(), QStringLiteral("编制"));
    EXPECT_EQ(Column(0), QStringList{QStringLiteral("共享单价")});
    EXPECT_EQ(Column(1), QStringList{QStringLiteral("李工")});
    EXPECT_TRUE(form.btnOK->isEnabled());
    form.tbFileShare->Select(QStringLiteral("费率文件"));
    EXPECT_EQ(Column(0), QStringList{QStringLiteral("共享费率")});
}

TEST_F(FileShareTest, NoFileOfferedLeavesOKDisabled) {
    SetProperty(sharedDJ, 6, 1);
    OpenProject();
    frmFileShare& form = frmFileShare::Instance();
    ASSERT_EQ(form.tbFileShare->SelectedKey(), QStringLiteral("单价文件"));
    EXPECT_EQ(form.tdbgFileShare->RowCount(), 0);
    EXPECT_FALSE(form.btnOK->isEnabled());
}

// The shared unit-price file joins the project: its link, its node under
// "R单价" with its name, and the selected member of the unit-price files.
TEST_F(FileShareTest, SharingAUnitPriceFileLinksItOnce) {
    clsProject& project = OpenProject();
    frmFileShare& form = frmFileShare::Instance();
    PickRow(QStringLiteral("共享单价"));
    form.btnOK->click();
    EXPECT_FALSE(frmFileShare::Exists());
    EXPECT_EQ(Count(QStringLiteral("FROM Proj_File WHERE PID = %1 AND FID = %2 AND FType = 8").arg(pid).arg(sharedDJ)),
              1);
    const QString key = QStringLiteral("R单价%1").arg(sharedDJ);
    ASSERT_TRUE(tree.Node(key));
    EXPECT_EQ(tree.Node(key).Text(), QStringLiteral("共享单价"));
    EXPECT_EQ(tree.Node(key).Parent().Key(), QStringLiteral("R单价"));
    ASSERT_TRUE(project.mFiles_DJ().SelectedFile());
    EXPECT_EQ(project.mFiles_DJ().SelectedFile()->FID(), sharedDJ);

    // A second time: nothing changes, no second node.
    frmFileShare& again = frmFileShare::Instance();
    PickRow(QStringLiteral("共享单价"));
    again.btnOK->click();
    EXPECT_EQ(Count(QStringLiteral("FROM Proj_File WHERE PID = %1 AND FID = %2").arg(pid).arg(sharedDJ)), 1);
    EXPECT_EQ(NodesUnder(QStringLiteral("R单价")), 1);
    EXPECT_EQ(project.mFiles_DJ().FileCount(), 1);
}

// A fee-rate file the project links already is listed too; sharing it adds nothing.
TEST_F(FileShareTest, SharingAFeeRateFileTheProjectHoldsAddsNothing) {
    SetProperty(ownFL, 17, 0);
    clsProject& project = OpenProject();
    SelectNode(QStringLiteral("R费率"));
    frmFileShare& form = frmFileShare::Instance();
    EXPECT_EQ(Column(0), (QStringList{QStringLiteral("共享费率"), QStringLiteral("本项目费率")}));
    PickRow(QStringLiteral("本项目费率"));
    form.btnOK->click();
    EXPECT_EQ(Links(pid), 1);
    EXPECT_EQ(NodesUnder(QStringLiteral("R费率")), 1);
    EXPECT_EQ(project.mFiles_FL().FileCount(), 1);
}

// A file made by the program carries its maker: a unit-price file 张工 made
// in another of 张工's projects, not offered for sharing, is listed in this
// project's dialog and shared by it; 张工's fee-rate file this project links
// already is not listed again.
TEST_F(FileShareTest, AFileTheUserMadeInAnotherProjectIsListedAndShared) {
    basMain::gclsDB_Tarvo->LoggedInUserName = [] { return QStringLiteral("张工"); };
    const std::int32_t third = AddProject(QStringLiteral("张工"), 0, QStringLiteral("张工的另一项目"));
    const std::int32_t made = basMain::gclsDB_Tarvo->File_AddNew(FType::DJ, QString());
    basMain::gclsDB_Tarvo->File_SetName(made, QStringLiteral("张工单价"));
    SetProperty(made, 6, 1);
    Link(third, made, 8);
    EXPECT_EQ(Count(QStringLiteral("FROM FileName WHERE FID = %1 AND UserName = '张工'").arg(made)), 1);
    OpenProject();
    SelectNode(QStringLiteral("R单价"));
    frmFileShare& form = frmFileShare::Instance();
    EXPECT_EQ(Column(0), (QStringList{QStringLiteral("共享单价"), QStringLiteral("张工单价")}));
    EXPECT_EQ(Column(1), (QStringList{QStringLiteral("李工"), QStringLiteral("张工")}));
    PickRow(QStringLiteral("张工单价"));
    form.btnOK->click();
    EXPECT_EQ(Count(QStringLiteral("FROM Proj_File WHERE PID = %1 AND FID = %2 AND FType = 8").arg(pid).arg(made)), 1);
    frmFileShare& again = frmFileShare::Instance();
    again.tbFileShare->Select(QStringLiteral("费率文件"));
    EXPECT_EQ(Column(0), QStringList{QStringLiteral("共享费率")});
}

TEST_F(FileShareTest, CancelLinksNothing) {
    OpenProject();
    frmFileShare& form = frmFileShare::Instance();
    PickRow(QStringLiteral("共享单价"));
    form.btnCancel->click();
    EXPECT_FALSE(frmFileShare::Exists());
    EXPECT_EQ(Count(QStringLiteral("FROM Proj_File WHERE PID = %1 AND FID = %2").arg(pid).arg(sharedDJ)), 0);
    EXPECT_EQ(NodesUnder(QStringLiteral("R单价")), 0);
}

}  // namespace
