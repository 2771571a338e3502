#pragma once

// The quota library windows over the tiny libraries of the quota tests, in a
// project whose quota libraries are those the test adds. The windows are
// driven through their handlers; they are destroyed after every test.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "database/ProgramState.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/Clipboard.h"
#include "project/basPublic.h"
#include "project/clsFiles_DE.h"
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

}  // namespace quotagui
