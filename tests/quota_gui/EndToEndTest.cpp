// One path through the quota library windows on the shipped budget library 1
// of a first start: a quota selected into a route file's item with its
// quantity in the item's unit and a fee class, library 1 exported and imported
// again as a supplementary library that takes a pasted quota, and a template
// of three quotas from two sections appended to the item.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/SystemDatabase.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/App.h"
#include "platform/vb/Clipboard.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"
#include "quota_gui/frmFXDESelect.h"
#include "quota_gui/frmList_DE.h"
#include "quota_gui/frmSubList_DE.h"
#include "shell/basMain.h"
#include "shell_gui/ShellHostGui.h"
#include "support/Builder.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestSupport.h"

namespace quotagui {
namespace {

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        folder = QDir(dir.path()).absolutePath() + QLatin1Char('/');
        // A program folder holding the source tree's data folder, as installed.
        CopyTree(QDir(testsupport::SourceDir()).filePath(QStringLiteral("data")), folder + QStringLiteral("data"));
        db = std::make_shared<clsDB_Tarvo>();
        db->setDbPath(SystemDatabase::EnsureExists(folder));
        basMain::gclsDB_Tarvo = db;
        basMain::strAppPath = folder;
        vb::SetAppPath(folder);
        ShellHostGui_Install();
        basMain::Menus_Reset();
        vb::Clipboard::SetText(QString());

        // A budget project with a route file (item 101), a fee-rate file of
        // two classes and the shipped library 1.
        pid = Build().Project(0);
        xx = Build().File(10, QStringLiteral("路线"));
        Build().TemplateProperties(xx, basPublic::File_TableNo(FType::LX, 0));
        Build().Item(xx, "1");
        Build().Item(xx, "101", 100);
        fl = Build().File(9, QStringLiteral("费率"));
        Build().TemplateProperties(fl, 0);
        for (const char* row : {"(%1, 1, '人工土方')", "(%1, 2, '机械土方')"})
            Sys().Execute(QStringLiteral("INSERT INTO List_FL (FID, Code, Name) VALUES ") +
                          QString::fromUtf8(row).arg(fl));
        Build().Link(pid, xx, 10);
        Build().Link(pid, fl, 9);
        Build().Link(pid, 1, 1);
        project = std::make_shared<clsProject>();
        project->PID = pid;
        basMain::gclsProject = project;
        project->mFiles_FL().File_Add(basPublic::File_Key(FType::FL, fl));
        const QString key = basPublic::File_Key(FType::LX, xx);
        project->mFiles_XX().File_Add(key);
        project->mFiles_XX().List_Load(key);
        Xx().Property_Set(QStringLiteral("综合费率文件"), fl);
        Xx().SetWBS(QStringLiteral("101"));
        project->mFiles_DE().File_Add(basPublic::File_Key(FType::YSDE, 1));
        project->mFiles_DE().SelectedFile_Set(basPublic::File_Key(FType::YSDE, 1));
    }
    void TearDown() override {
        if (frmList_DE::Exists()) delete &frmList_DE::Instance();
        if (frmSubList_DE::Exists()) delete &frmSubList_DE::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        project.reset();
        globals.Restore();
        db->Close();
    }

    static void CopyTree(const QString& from, const QString& to) {
        QDir().mkpath(to);
        for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (fi.isDir())
                CopyTree(fi.filePath(), QDir(to).filePath(fi.fileName()));
            else
                QFile::copy(fi.filePath(), QDir(to).filePath(fi.fileName()));
        }
    }
    dao::Database& Sys() { return *db->Database(); }
    testsupport::Builder Build() { return testsupport::Builder(Sys()); }
    testsupport::Query SysQuery() { return testsupport::Query(Sys()); }
    clsFile_XX& Xx() { return *project->mFiles_XX().SelectedFile(); }
    std::shared_ptr<clsFile_DE> Lib() { return project->mFiles_DE().SelectedFile(); }
    QStringList LibRows(const QString& sql) { return testsupport::Query(*Lib()->Database()).Rows(sql); }
    frmList_DE& Tree() { return frmList_DE::Instance(); }
    frmSubList_DE& Grids() { return frmSubList_DE::Instance(); }
    void Activate() {
        Grids().Form_Load();
        Tree().Form_Activate();
        Grids().Form_Activate();
    }
    void Click(const QString& text) {
        for (const grid::TreeNode& n : Tree().treList->Nodes())
            if (n.Text() == text) {
                Tree().treList->SetSelectedItem(n);
                Tree().treList_NodeClick(n);
                return;
            }
        ADD_FAILURE() << "no node " << text.toStdString();
    }
    QStringList Lines() {
        return SysQuery().Rows(QStringLiteral("SELECT DECount, DECode, FLNo, SubItemName, Unit, Value FROM SubList "
                                              "WHERE FID = %1 AND WBS = '101' ORDER BY DECount")
                                   .arg(xx));
    }

    testsupport::GlobalsGuard globals;
    QTemporaryDir dir;
    QString folder;
    std::shared_ptr<clsDB_Tarvo> db;
    std::shared_ptr<clsProject> project;
    std::int32_t pid = 0, xx = 0, fl = 0;
};

TEST_F(EndToEnd, SelectExportImportPasteAndAppendATemplate) {
    basMain::intDESelectTo = 3;
    basMain::intConv = 1;

    // Library 1 opened from the route file: one of its quotas selected into
    // item 101, its quantity typed in the item's unit, a fee class chosen.
    Activate();
    ASSERT_EQ(Grids().tbSubList_DE->SelectedKey(), QStringLiteral("定额选择"));
    Click(QStringLiteral("1.第一节 人工土石方"));
    ASSERT_TRUE(Grids().btnAdd->isEnabled());
    Grids().btnAdd_Click();
    grid::DataGrid& selected = *Grids().tdbgSelected;
    ASSERT_TRUE(selected.TypeInto(0, 2, QStringLiteral("2500")));
    ASSERT_TRUE(selected.CommitCell());
    ASSERT_TRUE(selected.MoveTo(0, 3));
    ASSERT_TRUE(selected.PickValueItem(2));  // after "0)不计综合费" and class 1
    ASSERT_TRUE(selected.CommitCell());
    ASSERT_TRUE(basPublic::Grid_Update(selected));
    EXPECT_EQ(Lines(), QStringList{"1|1001001|2|人工挖运松土（第一个20m）|1000m3|2.5"});

    // Library 1 exported under another name and imported as a supplementary
    // library of the project.
    const QString exported = folder + QStringLiteral("补充预算.DE1");
    dao::Database::CreateDatabase(exported)->Close();
    Lib()->FileOutput(exported);
    ASSERT_TRUE(project->FileInput(FType::YSDE, exported));
    const std::int32_t own =
        SysQuery().Scalar(QStringLiteral("SELECT FID FROM FileName WHERE FType = 1 AND Name = '补充预算'"), 0).ToInt();
    ASSERT_GE(own, 108);
    project->mFiles_DE().SelectedFile_Set(basPublic::File_Key(FType::YSDE, own));
    Lib()->Database()->Execute(
        "INSERT OR REPLACE INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (1, '人工', '工日', 20, 1)");

    // A quota of library 1 pasted into its second section: the next code,
    // library 1's name, unit and consumption, and its base price from this
    // library's prices.
    Activate();
    Click(QStringLiteral("2.第二节 机械土石方"));
    const QStringList before = LibRows("SELECT First, Count FROM List WHERE Code = 1002");
    ASSERT_EQ(before, QStringList{"1002001|9"});
    vb::Clipboard::SetText(QStringLiteral("定额管理,R定额1,1001001"));
    Grids().Data_Paste();
    EXPECT_EQ(LibRows("SELECT Count FROM List WHERE Code = 1002"), QStringList{"10"});
    EXPECT_EQ(LibRows("SELECT Name, Unit FROM SubList WHERE Code = 1002010"),
              QStringList{"人工挖运松土（第一个20m）|1000m3"});
    EXPECT_EQ(LibRows("SELECT RCJCode, Value FROM [Value] WHERE DECode = 1002010 AND RCJCode <> 999 ORDER BY RCJCode"),
              LibRows("SELECT RCJCode, Value FROM [Value] WHERE DECode = 1001001 AND RCJCode <> 999 ORDER BY RCJCode"));
    // Labour at 20 in this library: 142.6 × 20 = 2852 (library 1 prices it at
    // 16.02, which gives its 2284).
    EXPECT_EQ(LibRows("SELECT DE999 FROM SubList WHERE Code = 1002010"), QStringList{"2852"});
    EXPECT_EQ(LibRows("SELECT Value FROM [Value] WHERE DECode = 1002010 AND RCJCode = 999"), QStringList{"2852"});

    // A template of three quotas from two sections of library 1 appended to
    // the item after its line, with the first fee class.
    QDir(folder).mkpath(QStringLiteral("分项模板"));
    QFile file(folder + QStringLiteral("分项模板/路基.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1001002\r\n1002001\r\n1001003\r\n");
    file.close();
    frmFXDESelect dialog;
    dialog.Form_Load();
    ASSERT_EQ(dialog.Table()->RowCount(), 3);
    dialog.btnOK_Click();
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2|1001002|1|人工挖运普通土（第一个20m）|1000m3|")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("3|1002001|1|"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("4|1001003|1|人工挖运硬土（第一个20m）|1000m3|")));
}

}  // namespace
}  // namespace quotagui
