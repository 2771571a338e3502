// The property window over a unit-price file: a save that the database refuses
// shows its error and keeps the window open with nothing saved.

#include <QToolButton>

#include "platform/dao/Connection.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/MsgBox.h"
#include "project/basPublic.h"
#include "project_gui/ProjectDialogsFixture.h"
#include "project_gui/frmProperty.h"
#include "support/ScriptedMsgBox.h"
#include "unitprice/UnitPriceRows.h"

namespace {

using namespace unitpricetest;

// Checks saving from the property window of a unit-price file that belongs to a project. SetUp
// stores the project and the file and links them; Show then loads the project into the tree,
// selects the file's node and fills the shared frmProperty window. The test edits the grid,
// presses OK and compares the stored properties, first with a trigger that refuses the write and
// then without it.
class DJPropertyWindowTest : public projecttest::DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        pid = AddProject(QStringLiteral("张工"), 0, QStringLiteral("项目"));
        dj = UnitPriceRows(Db()).File(QStringLiteral("单价甲"));
        Link(pid, dj, 8);
    }
    void TearDown() override {
        // The window is a single shared instance, so it is unloaded here, before the base class
        // takes down what it was opened on.
        frmProperty::Unload();
        DialogsTest::TearDown();
    }
    frmProperty& Show() {
        clsProject& project = OpenWithoutPanes(pid, 0);
        // The tree must be attached before LoadProject, which fills it; the node looked up below
        // comes from there.
        project.treProject = &tree;
        project.LoadProject();
        const QString key = basPublic::File_Key(FType::DJ, dj);
        tree.SetSelectedItem(tree.Node(key));
        project.mFiles_DJ().List_Load(key);
        frmProperty& form = frmProperty::Instance();
        project.Property_Load(form);
        return form;
    }
    grid::DataGrid& Grid() { return *frmProperty::Instance().tdbgProperty; }

    grid::TreeView tree;
    std::int32_t pid = 0, dj = 0;
};

TEST_F(DJPropertyWindowTest, ARefusedSaveShowsItsErrorAndKeepsTheWindowOpen) {
    frmProperty& form = Show();
    // The trigger refuses a single row of Propertys, so a save that kept its other changes would
    // show up in the checks below.
    Db().connection()->Exec(
        QStringLiteral("CREATE TRIGGER Refuse BEFORE UPDATE ON Propertys WHEN NEW.Row = 5 BEGIN SELECT RAISE(ABORT, "
                       "'不能写入属性'); END"));
    ASSERT_TRUE(Grid().TypeInto(kSiteRate, 1, QStringLiteral("6.5")));
    ASSERT_TRUE(Grid().CommitCell());
    ASSERT_TRUE(Grid().TypeInto(kFixedFactor, 1, QStringLiteral("1.1")));
    ASSERT_TRUE(Grid().CommitCell());
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("不能写入属性"), vb::vbOK, vb::kAppTitle);
    form.btnOK->click();
    EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
    EXPECT_TRUE(frmProperty::Exists());
    // Both properties still hold their old values, 5 and 1.
    EXPECT_EQ(Property(dj, kSiteRate), 5);
    EXPECT_EQ(Property(dj, kFixedFactor), 1);

    // Once the database takes it, OK saves and closes.
    Db().connection()->Exec(QStringLiteral("DROP TRIGGER Refuse"));
    // Nothing is typed again: the window kept both edits through the refused save.
    form.btnOK->click();
    EXPECT_FALSE(frmProperty::Exists());
    EXPECT_EQ(Property(dj, kSiteRate), 6.5);
    EXPECT_EQ(Property(dj, kFixedFactor), 1.1);
}

}  // namespace
