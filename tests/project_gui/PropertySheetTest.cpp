#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ProjectFixture.h"
#include "costfile_gui/ItemTreeGui.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/TreeView.h"
#include "platform/report_gui/PrinterDocument.h"
#include "platform/report_gui/Printers.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "shell_gui/frmMain.h"
#include "support/ReportFixtures.h"
#include "support/ScriptedMsgBox.h"

namespace projecttest {
namespace {

class PropertySheetTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        pid = NewProject(0);
        dj1 = NewFile(8, QStringLiteral("单价甲"), pid);
        dj2 = NewFile(8, QStringLiteral("单价乙"), pid);
        fl = NewFile(9, QStringLiteral("费率甲"), pid);
        lx = NewFile(10, QStringLiteral("路线"), pid);
        // Row 0 "预算单价文件" names the first unit-price file.
        Exec(QStringLiteral("UPDATE Propertys SET PValue = %1 WHERE FID = %2 AND Row = 0").arg(dj1).arg(lx));
        Open(pid);
        Tree().ClickNode(Tree().ItemByKey(Key(10, lx)));
        file = basMain::gclsProject->mFiles_XX().SelectedFile();
    }
    double Stored(int row) {
        return Db()
            .OpenRecordset(QStringLiteral("SELECT PValue FROM Propertys WHERE FID = %1 AND Row = %2").arg(lx).arg(row),
                           dao::dbOpenSnapshot)
            ->Fields(0)
            .Value()
            .ToDouble();
    }
    std::int32_t pid = 0, dj1 = 0, dj2 = 0, fl = 0, lx = 0;
    std::shared_ptr<clsFile_XX> file;
};

// Display texts by type: a file row shows the file's name, a choice row its
// option "value) name", a number row the number.
TEST_F(PropertySheetTest, TextsByRowType) {
    VariantArray& sheet = *file->PropertyArray;
    EXPECT_EQ(sheet.Text(0, 0), QStringLiteral("预算单价文件"));
    EXPECT_EQ(sheet.Text(0, 1), QStringLiteral("单价甲"));
    EXPECT_EQ(sheet.Text(4, 1), QStringLiteral("2) 二级公路"));
    EXPECT_EQ(sheet.Text(10, 1), QStringLiteral("3.41"));
    EXPECT_DOUBLE_EQ(file->Property_Get(QStringLiteral("税金综合税率")), 3.41);
    EXPECT_EQ(file->Property_Get(QStringLiteral("没有这个属性")), 0);
    file->Property_Set(QStringLiteral("公路等级"), 4);
    EXPECT_EQ(sheet.Text(4, 1), QStringLiteral("4) 四级公路"));
    file->Property_Set(QStringLiteral("路线公里长"), 12.34567);
    EXPECT_DOUBLE_EQ(sheet.Value(3, 2).ToDouble(), 12.346);
}

// Saving turns the texts into values: a chosen file "i) name" is the i-th
// file of its kind in the project, a plain name keeps the value.
TEST_F(PropertySheetTest, SaveDerivesValuesFromTheTexts) {
    VariantArray& sheet = *file->PropertyArray;
    sheet.SetValue(0, 1, QStringLiteral("2) 单价乙"));
    sheet.SetValue(1, 1, QStringLiteral("1) 费率甲"));
    sheet.SetValue(4, 1, QStringLiteral("1) 一级公路"));
    sheet.SetValue(3, 1, QStringLiteral("25.5"));
    file->Property_Save();
    EXPECT_EQ(Stored(0), dj2);
    EXPECT_EQ(Stored(1), fl);
    EXPECT_EQ(Stored(4), 1);
    EXPECT_EQ(Stored(3), 25.5);
    // A position the project lacks keeps the value; so does a plain name.
    sheet.SetValue(0, 1, QStringLiteral("7) 不存在"));
    sheet.SetValue(1, 1, QStringLiteral("费率甲"));
    file->Property_Save();
    EXPECT_EQ(Stored(0), dj2);
    EXPECT_EQ(Stored(1), fl);
}

TEST_F(PropertySheetTest, FeeRateSheetShowsItsRegionAndStandard) {
    Tree().ClickNode(Tree().ItemByKey(Key(9, fl)));
    auto rates = basMain::gclsProject->mFiles_FL().SelectedFile();
    VariantArray& sheet = *rates->PropertyArray;
    EXPECT_EQ(sheet.ColCount(), 5);
    EXPECT_EQ(sheet.Text(0, 0), QStringLiteral("工程所在地"));
    EXPECT_TRUE(sheet.Text(0, 1).startsWith(QStringLiteral("2) "))) << sheet.Text(0, 1).toStdString();
    EXPECT_EQ(sheet.Text(1, 1), QStringLiteral("费率标准（示例）"));
    EXPECT_EQ(rates->FID_FLDE(), 9);
    EXPECT_FALSE(rates->blnDEChanged);
    // A standard that is not registered is reported and marks the sheet.
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("错误：不能定位费率标准，请在属性表中重新选择！\r\n费率文件：费率甲"), vb::vbOK);
    sheet.SetValue(1, 2, 4321.0);
    rates->Property_SetText(1);
    EXPECT_TRUE(rates->blnDEChanged);
    EXPECT_EQ(sheet.Text(1, 1), QStringLiteral("费率标准（示例）"));
}

// The data-access object's project opening makes the project object through
// the opener that the project part installs; a second opening closes the first.
TEST_F(PropertySheetTest, ProjOpenMakesTheProjectObject) {
    clsProject::Install(*basMain::gclsDB_Tarvo);
    const std::int32_t other = NewProject(6, QStringLiteral("JY-1"), QStringLiteral("建议项目"));
    std::weak_ptr<clsProject> first = basMain::gclsProject;
    dao::Recordset& tbl = *basMain::gclsDB_Tarvo->tblProject;
    tbl.Seek(QStringLiteral("="), {other});
    basMain::gclsDB_Tarvo->ProjOpen();
    EXPECT_TRUE(first.expired());
    ASSERT_TRUE(basMain::gclsProject);
    EXPECT_EQ(basMain::gclsProject->PID, other);
    EXPECT_EQ(basMain::gclsProject->PType, 6);
    EXPECT_EQ(frmMain::Instance().windowTitle(), QStringLiteral("JY-1 — 建议项目"));
    EXPECT_EQ(Roots().size(), 4);
    // The closer that a failed project import calls closes the project.
    ASSERT_TRUE(basMain::gclsDB_Tarvo->ProjectCloser);
    basMain::gclsDB_Tarvo->ProjectCloser();
    EXPECT_FALSE(basMain::gclsProject);
    EXPECT_FALSE(basMain::gclsFormsManager);
    basMain::gclsDB_Tarvo->ProjectOpener = nullptr;
    basMain::gclsDB_Tarvo->ProjectCloser = nullptr;
}

// On a machine without printers the sheet goes to the virtual PDF printer: one
// PDF file in the print folder holding the sheet's head and rows.
TEST_F(PropertySheetTest, ThePrintedSheetGoesIntoAPdfOnTheVirtualPrinter) {
    QTemporaryDir dir;
    const QString savedPath = vb::AppPath();
    vb::SetAppPath(dir.path());
    vb::SetCurrentPrinter(report::VirtualPdfPrinter());
    report::SetLinePrinterFactory([] { return std::make_unique<report::PrinterDocument>(); });
    file->Property_Print();
    vb::SetAppPath(savedPath);
    const QDir out(dir.filePath(QStringLiteral("打印输出")));
    const QStringList pdfs = out.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << out.path().toStdString();
    QFile f(out.filePath(pdfs.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_GE(
        pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") + pdf.count("/Type /Page>"),
        1);
    // The head "项目文件属性：路线" is searchable: 项 U+9879, 路 U+8DEF.
    const QByteArray text = (pdf + reporttest::InflatedStreams(pdf)).toUpper();
    EXPECT_TRUE(text.contains("<9879>"));
    EXPECT_TRUE(text.contains("<8DEF>"));
}

// The item tree drawn into a tree control: nodes under their parents, keyed by
// the item list's bookmarks, the current item selected, folders on the items
// with children; a rebuild replaces the nodes.
TEST_F(PropertySheetTest, TheItemTreeFillsATreeControl) {
    for (const char* wbs : {"1", "1.1", "1.1.1", "2"}) Build().Item(lx, QString::fromLatin1(wbs));
    // The file names no fee-rate file: the sub-item pane of the bottom pane says
    // so for each item made current.
    vb::SetMsgBoxResponder([](const vb::MsgBoxRequest& box) {
        EXPECT_EQ(box.prompt, QStringLiteral("请先建立并选择项目采用的综合费率文件！"));
        return vb::vbOK;
    });
    file->rsList->Requery();
    file->SetWBS(QStringLiteral("1.1"));
    grid::TreeView control;
    costfile::ItemTreeView tree(control);
    ASSERT_TRUE(tree.Add(QString(), QStringLiteral("old"), QStringLiteral("old"), QString()));
    EXPECT_FALSE(tree.Add(QString(), QStringLiteral("old"), QStringLiteral("again"), QString()));
    EXPECT_FALSE(tree.Add(QStringLiteral("none"), QStringLiteral("x"), QStringLiteral("x"), QString()));
    file->initTreeView(tree);
    ASSERT_EQ(control.Count(), 4);
    QStringList shape;
    for (const grid::TreeNode& node : control.Nodes())
        shape << (node.Parent() ? node.Text() + " < " + node.Parent().Text() : node.Text());
    EXPECT_EQ(shape, QStringList({"1.n1", "1.n1.1 < 1.n1", "1.n1.1.1 < 1.n1.1", "2.n2"}));
    const grid::TreeNode selected = control.SelectedItem();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected.Text(), QStringLiteral("1.n1.1"));
    auto rs = file->rsList->Clone();
    rs->SetBookmark(dao::BookmarkFromText(selected.Key()));
    EXPECT_EQ(rs->Fields(QStringLiteral("WBS")).Value().ToString(), QStringLiteral("1.1"));
    // The selected item's parent was opened to show it (open folder); the
    // selected item has a child (closed folder); item 2 is a leaf.
    EXPECT_EQ(basMain::Node_Image(selected.Parent().Item()), 2);
    EXPECT_EQ(basMain::Node_Image(selected.Item()), 1);
    EXPECT_EQ(basMain::Node_Image(control.Nodes().back().Item()), 0);
}

}  // namespace
}  // namespace projecttest
