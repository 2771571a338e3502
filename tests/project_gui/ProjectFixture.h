#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <memory>

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlText.h"
#include "platform/vb/App.h"
#include "project/basPublic.h"
#include "project/clsProject.h"
#include "project_gui/ProjectCommandsGui.h"
#include "project_gui/frmProject.h"
#include "shell/basMain.h"
#include "shell/clsFormsManager.h"
#include "shell/clsUser.h"
#include "shell_gui/basMainGui.h"
#include "shell_gui/basMainHooksGui.h"
#include "support/Builder.h"
#include "support/Query.h"
#include "support/SystemDb.h"
#include "support/gui/GuiGlobalsGuard.h"

namespace projecttest {

// A fresh system database in a temporary program folder with the standard
// quota library databases beside it, the data-access object registered as the
// program's, and helpers that add projects, files and links by SQL.
class ProjectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Program_SetUp(testsupport::SystemDb::kSystemOnly);
        QDir(folder).mkpath(QStringLiteral("定额标准"));
        // The shipped libraries: 1 示例预算定额, 2 示例概算定额, 3 示例分项指标, 4 示例综合指标, 10 示例预算定额（二）.
        Library(QStringLiteral("示例预算定额"), 1);
        Library(QStringLiteral("示例概算定额"), 3);
        Library(QStringLiteral("示例分项指标"), 5);
        Library(QStringLiteral("示例综合指标"), 7);
        Library(QStringLiteral("示例预算定额（二）"), 1);
    }

    // The program folder as the first start makes it (the system database
    // with the sample project, the templates, the shipped libraries), its
    // menus and hooks, and ADMIN logged in.
    void SampleProgram_SetUp() {
        Program_SetUp(testsupport::SystemDb::kWithSampleProject);
        basMain::User().UserName = QStringLiteral("ADMIN");
    }

    // A system database of the given contents in a temporary program folder,
    // registered as the program's, with the menus and hooks.
    void Program_SetUp(testsupport::SystemDb::Contents contents) {
        sys = std::make_unique<testsupport::SystemDb>(contents);
        folder = QDir(sys->Folder()).absolutePath() + QLatin1Char('/');
        vb::SetAppPath(folder);
        basMain::strAppPath = folder;
        basMain::gclsDB_Tarvo = sys->db;
        basMain::Menus_Reset();
        basMain::Hooks_InstallParts();
    }

    void TearDown() override {
        globals.Restore();
        frmProject::Unload();
        sys.reset();
    }

    // An empty library database 定额标准\<name>.DE<kind>.
    void Library(const QString& name, int kind) {
        auto db = dao::Database::CreateDatabase(folder + QStringLiteral("定额标准/") + name + QStringLiteral(".DE") +
                                                QString::number(kind));
        db->Execute(QStringLiteral("CREATE TABLE List (Code INTEGER PRIMARY KEY, Name TEXT)"));
        db->Close();
    }

    dao::Database& Db() { return *sys->db->Database(); }

    void Exec(const QString& sql) { Db().Execute(sql); }

    testsupport::Builder Build() { return testsupport::Builder(Db()); }
    testsupport::Query Query() { return testsupport::Query(Db()); }

    // The first value of a query as a number (0 when there is no row) or as text.
    int Count(const QString& sql) { return Query().Scalar(sql, 0).ToInt(); }
    QString Text(const QString& sql) { return Query().Scalar(sql, QStringLiteral("<none>")).ToString(); }

    // A project of the kind for ADMIN, without links.
    std::int32_t NewProject(std::int16_t intPType, const QString& fileNo = QStringLiteral("P-1"),
                            const QString& name = QStringLiteral("测试项目")) {
        return Build().Project(intPType, name, fileNo, QStringLiteral("ADMIN"));
    }

    void Link(std::int32_t lngPID, std::int32_t lngFID, std::int16_t intFType) {
        Build().Link(lngPID, lngFID, intFType);
    }

    // A registered file of the kind with the property rows of its template
    // (table 1 for cost files of a budget project, 10 unit prices, 0 fee rates),
    // linked into the project when lngPID is not 0.
    std::int32_t NewFile(std::int16_t intFType, const QString& name, std::int32_t lngPID, int tableNo = -1) {
        const std::int32_t fid = Build().File(intFType, name, QStringLiteral("ADMIN"));
        if (tableNo < 0) tableNo = intFType == 8 ? 10 : intFType == 9 ? 0 : 1;
        Build().TemplateProperties(fid, tableNo);
        if (lngPID) Link(lngPID, fid, intFType);
        return fid;
    }

    // Opens the project as the project manager does: tblProject on its row,
    // a new project object with its number and kind, OpenProject.
    clsProject& Open(std::int32_t lngPID) {
        basMain::File_Close();
        dao::Recordset& tbl = *basMain::gclsDB_Tarvo->tblProject;
        tbl.Seek(QStringLiteral("="), {lngPID});
        EXPECT_FALSE(tbl.NoMatch());
        basMain::gclsProject = std::make_shared<clsProject>();
        basMain::gclsProject->PID = lngPID;
        basMain::gclsProject->PType = static_cast<std::int16_t>(tbl.Fields(QStringLiteral("PType")).Value().ToInt());
        basMain::gclsProject->OpenProject();
        return *basMain::gclsProject;
    }

    grid::TreeView& Tree() { return *frmProject::Instance().treProject; }

    // The keys of the top-level nodes, in order.
    QStringList Roots() {
        QStringList keys;
        for (const grid::TreeNode& node : Tree().Nodes())
            if (!node.Parent()) keys << node.Key();
        return keys;
    }

    // The texts of the children of a root, in order.
    QStringList Children(const QString& rootKey) {
        QStringList texts;
        for (grid::TreeNode n = Tree().ItemByKey(rootKey).Child(); n; n = n.Next()) texts << n.Text();
        return texts;
    }

    static QString Key(std::int16_t intFType, std::int32_t lngFID) {
        return basPublic::File_Key(FType{intFType}, lngFID);
    }

    // The file's node chosen in the project tree, as a click chooses it, and
    // the events it posted run.
    void ClickFile(std::int16_t fType, std::int32_t fid) {
        Tree().ClickNode(Tree().ItemByKey(Key(fType, fid)));
        QCoreApplication::processEvents();
    }

    testsupport::GuiGlobalsGuard globals;
    std::unique_ptr<testsupport::SystemDb> sys;
    QString folder;
};

}  // namespace projecttest
