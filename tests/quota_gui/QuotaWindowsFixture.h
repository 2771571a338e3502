#pragma once

// The quota library windows over the tiny libraries of the quota tests, in a
// project whose quota libraries are those the test adds. The windows are
// driven through their handlers; they are destroyed after every test. Two
// openings: the supplementary library window (LibraryWindow), and the
// selection into an item of a route file (Selection).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/Clipboard.h"
#include "project/basPublic.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "quota/LibraryFixture.h"
#include "quota_gui/QuotaWindowsGui.h"
#include "quota_gui/frmList_DE.h"
#include "quota_gui/frmSubList_DE.h"
#include "shell/basMain.h"
#include "shell_gui/ShellHostGui.h"

namespace quotagui {

class QuotaWindowsFixture : public quotatest::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        pid = Build().Project(0);
        project = std::make_shared<clsProject>();
        project->PID = pid;
        basMain::gclsProject = project;
        basMain::intDESelectTo = 0;
        vb::Clipboard::SetText(QString());
        // The main window's menu states, as the program starts them.
        ShellHostGui_Install();
        basMain::Menus_Reset();
    }
    void TearDown() override {
        if (frmList_DE::Exists()) delete &frmList_DE::Instance();
        if (frmSubList_DE::Exists()) delete &frmSubList_DE::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        project.reset();
        LibraryFixture::TearDown();
    }

    // Adds the library fid (made by the fixture) to the project and selects it.
    std::shared_ptr<clsFile_DE> Open(std::int32_t fid, int kind) {
        const QString key = basPublic::File_Key(static_cast<FType>(kind), fid);
        auto lib = project->mFiles_DE().File_Add(key);
        project->mFiles_DE().SelectedFile_Set(key);
        return lib;
    }
    // The two windows activated as the project places them.
    void Activate() {
        Tree().Form_Activate();
        Grids().Form_Activate();
    }
    frmList_DE& Tree() { return frmList_DE::Instance(); }
    frmSubList_DE& Grids() { return frmSubList_DE::Instance(); }
    // The node whose text is given (fails when there is none).
    grid::TreeNode Node(const QString& text) {
        for (const grid::TreeNode& n : Tree().treList->Nodes())
            if (n.Text() == text) return n;
        ADD_FAILURE() << "no node " << text.toStdString();
        return {};
    }
    void Click(const QString& text) {
        const grid::TreeNode node = Node(text);
        Tree().treList->SetSelectedItem(node);
        Tree().treList_NodeClick(node);
    }
    static bool Enabled(const char* menu) { return basMain::Menu_Enabled(QString::fromLatin1(menu)); }
    static bool Visible(const char* menu) { return basMain::Menu_Visible(QString::fromLatin1(menu)); }
    // The texts of the children of a node, in order.
    QStringList Children(const grid::TreeNode& node) {
        QStringList texts;
        for (grid::TreeNode c = node.Child(); c; c = c.Next()) texts << c.Text();
        return texts;
    }
    // One column of the quota grid, row by row.
    QStringList Column(grid::DataGrid& grid, int col) {
        QStringList texts;
        for (int r = 0; r < grid.RowCount(); ++r) texts << grid.CellText(r, col);
        return texts;
    }

    std::int32_t pid = 0;
    std::shared_ptr<clsProject> project;
};

class LibraryWindow : public QuotaWindowsFixture {
protected:
    // Library 1 (shipped) and the supplementary library 108, both the budget
    // library of the cases; 108 opened on section 1010.
    // The supplementary library 108 (its rows given more after the budget
    // library's) open on its first section.
    void OpenSupplementary(const QStringList& more = {}) {
        BudgetLibrary(1);
        Open(1, 1);
        BudgetLibrary(108, QStringLiteral("补充"), more);
        Open(108, 1);
        Activate();
        Click(QStringLiteral("1.人工挖运土方"));
    }
    std::shared_ptr<clsFile_DE> Lib() { return project->mFiles_DE().SelectedFile(); }
};

// Quota selection into item 101 of a route file of the project, library 1 open.
class Selection : public QuotaWindowsFixture {
protected:
    void SetUp() override {
        QuotaWindowsFixture::SetUp();
        BudgetLibrary(1);
        Build().Link(pid, 1, 1);
        xxFID = Build().File(10, QStringLiteral("路线"));
        Build().Link(pid, xxFID, 10);
        Build().Item(xxFID, "1");
        Build().Item(xxFID, "101", 100);
        Build().TemplateProperties(xxFID, basPublic::File_TableNo(FType::LX, 0));
        const QString key = basPublic::File_Key(FType::LX, xxFID);
        project->mFiles_XX().File_Add(key);
        project->mFiles_XX().List_Load(key);
        Xx().SetWBS(QStringLiteral("101"));
        Open(1, 1);
    }
    clsFile_XX& Xx() { return *project->mFiles_XX().SelectedFile(); }
    QStringList Lines() {
        return SysQuery().Rows(
            QStringLiteral("SELECT DECount, DECode, IFNULL(FLNo, 'NULL'), Value FROM SubList WHERE FID = %1 AND WBS = "
                           "'101' ORDER BY DECount")
                .arg(xxFID));
    }
    std::int32_t xxFID = 0;
};

// The selection with quota templates written into the program folder.
class Templates : public Selection {
protected:
    void Template(const QString& name, const QByteArray& text) {
        QDir(s.Folder()).mkpath(QStringLiteral("分项模板"));
        QFile f(s.Folder() + QStringLiteral("/分项模板/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

}  // namespace quotagui
