#pragma once

// The file property window over a budget project with a route file, two
// unit-price files and a fee-rate file, opened on a tree of its own (no panes).

#include "platform/grid/DataGrid.h"
#include "platform/grid/TreeView.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project_gui/ProjectDialogsFixture.h"
#include "project_gui/frmProperty.h"

namespace projecttest {

// Rows of the route sheet (template table 1) and the fee-rate sheet (table 0).
enum RouteRow { kDJFile = 0, kFLFile = 1, kSumNo = 2, kLength = 3, kRoadClass = 4, kProgressive = 17 };
enum FLRow { kRegion = 0, kStandard = 1, kWinter = 2, kRain = 3, kMileage = 10, kShare = 17 };

class PropertyTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        pid = AddProject(QStringLiteral("张工"), 0, QStringLiteral("项目"));
        route = NewFile(10, QStringLiteral("路线一"), 1);
        dj1 = NewFile(8, QStringLiteral("单价甲"), 10);
        dj2 = NewFile(8, QStringLiteral("单价乙"), 10);
        fl = NewFile(9, QStringLiteral("费率甲"), 0);
        SetProperty(route, kDJFile, dj1);
        SetProperty(route, kFLFile, fl);
        fujian = AddFile(19, QStringLiteral("福建费率标准"));
        guangdong = AddFile(19, QStringLiteral("广东费率标准"));
        basMain::intDESelectTo = 0;
    }
    void TearDown() override {
        frmProperty::Unload();
        DialogsTest::TearDown();
    }
    // The registry number of the file (or standard, scale) of that name.
    std::int32_t FidOf(const char16_t* name) {
        return static_cast<std::int32_t>(
            Scalar(QStringLiteral("SELECT FID FROM FileName WHERE Name = '%1'").arg(QString::fromUtf16(name))));
    }
    std::int32_t NewFile(int ftype, const QString& name, int tableNo) {
        const auto fid = AddFile(ftype, name);
        AddTemplateRows(fid, tableNo);
        Link(pid, fid, ftype);
        return fid;
    }
    clsProject& OpenProject() {
        basMain::gclsDB_Tarvo->tblProject->Seek(QStringLiteral("="), {pid});
        clsProject& project = OpenWithoutPanes(pid, 0);
        project.treProject = &tree;
        project.LoadProject();
        return project;
    }
    // Selects the file's node (making it the selected member of its
    // collection, as opening the node does) and fills the window.
    frmProperty& Show(const QString& root, std::int32_t fid) {
        clsProject& project = basMain::gclsProject ? *basMain::gclsProject : OpenProject();
        const QString key = root + QString::number(fid);
        tree.SetSelectedItem(tree.Node(key));
        if (root == QStringLiteral("R单价"))
            project.mFiles_DJ().List_Load(key);
        else if (root == QStringLiteral("R费率"))
            project.mFiles_FL().List_Load(key);
        else
            project.mFiles_XX().List_Load(key);
        frmProperty& form = frmProperty::Instance();
        project.Property_Load(form);
        return form;
    }
    grid::DataGrid& Grid() { return *frmProperty::Instance().tdbgProperty; }
    QStringList ListOf(int row) {
        EXPECT_TRUE(Grid().MoveTo(row, 1));
        QStringList texts;
        for (const grid::ValueItem& item : Grid().Columns(1)->GetValueItems().Items()) texts << item.display;
        return texts;
    }
    bool ButtonOn(int row) {
        EXPECT_TRUE(Grid().MoveTo(row, 1));
        return Grid().Columns(1)->Button();
    }
    void Pick(int row, const QString& text) {
        const QStringList texts = ListOf(row);
        const int index = static_cast<int>(texts.indexOf(text));
        ASSERT_GE(index, 0) << text.toStdString();
        ASSERT_TRUE(Grid().PickValueItem(index));
    }
    QString Name(std::int32_t fid) {
        auto rs = Db().OpenRecordset(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(fid),
                                     dao::dbOpenSnapshot);
        return rs->Fields(0).Value().ToString();
    }

    grid::TreeView tree;
    std::int32_t pid = 0, route = 0, dj1 = 0, dj2 = 0, fl = 0, fujian = 0, guangdong = 0;
};

}  // namespace projecttest
