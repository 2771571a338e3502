// After "导入建设项目..." the panes show what was imported, driven through the
// real main window: the last cost file imported is the selected file, stands
// in the item list window on its tree and is the selected node of the project
// tree (a click on it keeps it open); the project manager lists the new
// project at once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>

#include "database/QuotaLibraryDb.h"
#include "import_gui/frmFileInput_TARVO5.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/TextFile.h"
#include "project/clsFiles_XX.h"
#include "project_gui/ProjectFixture.h"
#include "project_gui/frmFileOpen.h"
#include "shell_gui/frmMain.h"
#include "support/TextProjectSource.h"
#include "support/ScriptedMsgBox.h"
#include "support/Tarvo5Source.h"
#include "support/gui/GridMouse.h"

namespace projecttest {
namespace {

using vb::FileDialogAnswer;
using vb::FileDialogRequest;

// A version-5 project of a name with a route file and then a file of the
// second kind (a bridge, or a route bid section), the first with a unit-price
// file, a fee-rate file and a supplementary library.
void ImportPanesV5Source(const QString& path, int secondKind, const QString& projectName) {
    testsupport::Tarvo5Source s(path);
    s.Project(0, "11", projectName);
    s.File(0, "1", QStringLiteral("路线甲"));
    s.File(secondKind, "2", QStringLiteral("第二文件"));
    s.Param(0, "1", 7, 1);
    s.Param(0, "1", 8, 2);
    s.Param(0, "1", 9, 5);
    s.Add("FileMng", {{"FileType", 8}, {"FileNo", "1"}, {"Name", QStringLiteral("单价甲")}});
    s.Add("FileMng", {{"FileType", 9}, {"FileNo", "2"}, {"Name", QStringLiteral("费率乙")}});
    s.Add("FileMng", {{"FileType", 1}, {"FileNo", "5"}, {"Name", QStringLiteral("养护补充")}});
    s.Add("DJParam", {{"FileNo", "1"}, {"DJ_QSRG", 66.5}});
    s.Add("FLParam", {{"FileNo", "2"}, {"XM_ID", 0}, {"PValue", 3}});
    s.Add("GYBB04", {{"FileNo", "2"}, {"Code", 1}, {"Name", QStringLiteral("人工土方")}, {"Value11", 1.25}});
    s.Add("XMDE_YS", {{"FileNo", "5"}, {"Code", 1}, {"Name", QStringLiteral("路基工程")}});
    s.Item(0, "1", 1, 0, 0, 0, QStringLiteral("第一部分"));
    s.Item(0, "1", 1, 1, 0, 0, QStringLiteral("临时工程"));
    s.Item(secondKind, "2", 1, 0, 0, 0, QStringLiteral("第二第一部分"));
    s.Item(secondKind, "2", 1, 2, 0, 0, QStringLiteral("第二桥梁工程"), 0, QString(), 56);
}

class ImportPanes : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        QuotaLibraryDb::EnsureTemplates(folder);
        sys->db->LoggedInUserName = [] { return QStringLiteral("ADMIN"); };
        vb::SetFileChooser([this](const FileDialogRequest&) {
            if (answers.empty()) return FileDialogAnswer::Cancel();
            FileDialogAnswer a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
        ASSERT_TRUE(frmMain::Instance().Form_Load());
        frmMain::Instance().resize(1200, 900);
        frmMain::Instance().show();
        QApplication::processEvents();
    }
    void TearDown() override {
        frmFileInput_TARVO5::Unload();
        if (frmList_XM::Exists()) delete &frmList_XM::Instance();
        if (frmSubList_XM::Exists()) delete &frmSubList_XM::Instance();
        basMain::gclsFormsManager.reset();
        ProjectFixture::TearDown();
    }
    // A project of the user's with a route file shown in the item list window.
    void OpenAnother() {
        const std::int32_t pid = NewProject(0, QStringLiteral("P-9"), QStringLiteral("旧项目"));
        const std::int32_t lx = NewFile(10, QStringLiteral("旧路线"), pid);
        Build().Item(lx, "1");
        Build().Item(lx, "1.1");
        frmMain::Instance().Menu_Click(QStringLiteral("mnuFileOpen"));
        ASSERT_TRUE(frmFileOpen::Exists());
        frmFileOpen& manager = frmFileOpen::Instance();
        for (int row = 0; row < manager.tdbgFileOpen->RowCount(); ++row)
            if (manager.tdbgFileOpen->CellText(row, 1) == QStringLiteral("旧项目")) manager.tdbgFileOpen->MoveTo(row, 1);
        manager.btnOpen->click();
        QApplication::processEvents();
        ASSERT_TRUE(basMain::gclsProject);
        ClickNode(Tree(), Tree().ItemByKey(Key(10, lx)).Item());
        ASSERT_EQ(ShellHost_Get().Pane_Window(ShellHost::Pane::LeftTop), &frmList_XM::Instance());
    }
    void ImportV5(int secondKind, const QString& projectName = QStringLiteral("国道改建")) {
        const QString v5 = work.filePath(QStringLiteral("项目.MDB"));
        QFile::remove(v5);
        // The supplementary library is made anew from the template each time.
        QFile::remove(QuotaLibraryDb::LibraryPath(folder, QStringLiteral("养护补充"), 1));
        ImportPanesV5Source(v5, secondKind, projectName);
        answers = {FileDialogAnswer::Choose({v5}, 2)};
        frmMain::Instance().Menu_Click(QStringLiteral("mnuProjInput"));
        ASSERT_TRUE(frmFileInput_TARVO5::Exists());
        testsupport::ScriptedMsgBox boxes;
        frmFileInput_TARVO5::Instance().btnOK->click();
        QApplication::processEvents();
    }
    void ImportText() {
        testsupport::WriteTextProject(work.path(), QStringLiteral("07"), QStringLiteral("甲线"));
        testsupport::WriteTextProject(work.path(), QStringLiteral("03"), QStringLiteral("乙线"));
        answers = {FileDialogAnswer::Choose({work.filePath("LH0-07"), work.filePath("LH0-03")}, 3)};
        testsupport::ScriptedMsgBox boxes;
        // No library holds the quota: each line is kept with the library's message.
        boxes.Expect(QStringLiteral("找不到定额 1001001"), vb::vbOK);
        boxes.Expect(QStringLiteral("找不到定额 1001001"), vb::vbOK);
        frmMain::Instance().Menu_Click(QStringLiteral("mnuProjInput"));
        QApplication::processEvents();
    }
    static void ClickNode(grid::TreeView& tree, QTreeWidgetItem* item) {
        ASSERT_TRUE(item);
        QApplication::processEvents();
        tree.scrollToItem(item);
        testsupport::Click(tree.viewport(), tree.visualItemRect(item).center());
        QApplication::processEvents();
    }
    // The names of the projects the manager's grid lists.
    static QStringList Listed() {
        QStringList out;
        grid::DataGrid& g = *frmFileOpen::Instance().tdbgFileOpen;
        for (int row = 0; row < g.RowCount(); ++row) out << g.CellText(row, 1);
        return out;
    }

    std::vector<FileDialogAnswer> answers;
    QTemporaryDir work;
};

// Each import, with another project open before it (a cost file shown) or
// none: the last cost file imported is the selected file, shown on the item
// list's tree page with its items (the current item's lines in the sub-item
// pane), and the selected node of the project tree; a click on that node
// leaves it open.
TEST_F(ImportPanes, TheLastFileImportedIsShownInTheItemList) {
    const struct {
        const char* name;
        bool openBefore;
        int secondKind;  // 1 bridge, 2 route bid section; 0 the text project
        const char* last;
    } cases[] = {{"version 5, route and bridge, a project open", true, 1, "第二文件"},
                 {"version 5, route and bid section, a project open", true, 2, "第二文件"},
                 {"version 5, route and bid section, none open", false, 2, "第二文件"},
                 {"text project, a project open", true, 0, "乙线"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.openBefore) OpenAnother();
        // Each case imports a project of its own name ("国道改建1" ...): none
        // is a second import of another, which would be named as a copy.
        if (c.secondKind)
            ImportV5(c.secondKind, QStringLiteral("国道改建%1").arg(&c - cases + 1));
        else
            ImportText();
        ASSERT_TRUE(basMain::gclsProject);
        const auto file = basMain::gclsProject->mFiles_XX().SelectedFile();
        ASSERT_TRUE(file);
        EXPECT_EQ(file->Name, QString::fromUtf8(c.last));
        const QString key = basPublic::File_Key(FType{file->intFType}, file->FID());
        EXPECT_EQ(Tree().SelectedItem().Key(), key);
        ASSERT_TRUE(frmList_XM::Exists());
        frmList_XM& list = frmList_XM::Instance();
        EXPECT_EQ(ShellHost_Get().Pane_Window(ShellHost::Pane::LeftTop), &list);
        auto* frame = qobject_cast<QMdiSubWindow*>(list.parentWidget());
        ASSERT_TRUE(frame);
        EXPECT_TRUE(frame->isVisible() && list.isVisible());
        EXPECT_EQ(list.SelectedTab(), QStringLiteral("层次"));
        EXPECT_TRUE(list.treList_XM().isVisible());
        EXPECT_EQ(list.treList_XM().Count(),
                  Count(QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = %1").arg(file->FID())));
        EXPECT_GT(list.treList_XM().Count(), 0);
        // The sub-item pane shows the current item's lines as the import
        // wrote them (the text project's item 1.1.10 has one).
        const QStringList lines = Query().Texts(
            QStringLiteral("SELECT DECount || ':' || DECode FROM SubList WHERE FID = %1 AND WBS = '%2' ORDER BY DECount")
                .arg(file->FID())
                .arg(file->WBS()));
        if (!c.secondKind) {
            EXPECT_EQ(file->WBS(), QStringLiteral("1.1.10"));
            EXPECT_EQ(lines.size(), 1);
        }
        if (!lines.isEmpty()) {
            ASSERT_TRUE(frmSubList_XM::Exists());
            grid::DataGrid& g = *frmSubList_XM::Instance().tdbgSubList_XM;
            QStringList shown;
            for (int row = 0; row < g.RowCount(); ++row) shown << g.CellText(row, 0) + ":" + g.CellText(row, 1);
            EXPECT_EQ(shown, lines);
        }
        // A click on the selected file node: the file stays open and shown.
        ClickNode(Tree(), Tree().ItemByKey(key).Item());
        EXPECT_EQ(basMain::gclsProject->mFiles_XX().SelectedFile(), file);
        EXPECT_EQ(ShellHost_Get().Pane_Window(ShellHost::Pane::LeftTop), &frmList_XM::Instance());
        basMain::File_Close();
        QApplication::processEvents();
    }
}

// The project manager lists the project just imported: left open beside the
// main window, and closed with its close box and opened again.
TEST_F(ImportPanes, TheProjectManagerListsTheImportedProjectAtOnce) {
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed and opened again" : "left open");
        Exec(QStringLiteral("DELETE FROM Project WHERE Name = '国道改建'"));
        frmMain::Instance().Menu_Click(QStringLiteral("mnuFileOpen"));
        ASSERT_TRUE(frmFileOpen::Exists());
        ASSERT_FALSE(Listed().contains(QStringLiteral("国道改建")));
        if (closed) frmFileOpen::Instance().close();
        ImportV5(1);
        ASSERT_TRUE(basMain::gclsProject);
        if (closed) frmMain::Instance().Menu_Click(QStringLiteral("mnuFileOpen"));
        ASSERT_TRUE(frmFileOpen::Instance().isVisible());
        EXPECT_EQ(frmFileOpen::Instance().tbFileOpen->SelectedIndex(), 1);
        EXPECT_TRUE(Listed().contains(QStringLiteral("国道改建"))) << Listed().join(' ').toStdString();
        basMain::File_Close();
    }
}

}  // namespace
}  // namespace projecttest
