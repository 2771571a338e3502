// The dialog "导入TARVO5.0数据" driven as a user drives it: opened on a version-5
// database, a tab chosen, a project picked in the grid, "导入" or "放弃".

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>

#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "import/clsProjInput_Tarvo5.h"
#include "import_gui/FileInputFixture.h"
#include "import_gui/frmFileInput_TARVO5.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/TabStrip.h"
#include "project/clsProject.h"
#include "project_gui/ProjectFixture.h"
#include "support/ScriptedMsgBox.h"
#include "support/Tarvo5Source.h"

namespace projecttest {
namespace {

using testsupport::U;

// The path that imports nothing: open, look, switch tabs, give up. It fixes the captions and
// orders that the other tests rely on when they address tabs, boxes and grid rows by index.
TEST_F(FileInputDialog, ShowsItsControlsAndListsTheProjectsOfEachKindInTextOrder) {
    frmFileInput_TARVO5::Open(Source());
    // An ASSERT, because every check below goes through the open dialog and means nothing without
    // it.
    ASSERT_TRUE(frmFileInput_TARVO5::Exists());
    frmFileInput_TARVO5& f = Form();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.isModal());
    EXPECT_EQ(f.windowTitle(), U("导入TARVO5.0数据"));
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    QStringList tabs;
    // The tab strip counts from 1, while the grid columns and chkInput count from 0.
    for (int i = 1; i <= f.tbFileInput->Count(); ++i) tabs << f.tbFileInput->Caption(i);
    EXPECT_EQ(tabs, (QStringList{U("预算"), U("概算"), U("可行估算"), U("建议估算")}));
    EXPECT_EQ(f.tdbgSource->Columns(0)->Caption(), U("文件编号"));
    EXPECT_EQ(f.tdbgSource->Columns(1)->Caption(), U("名称"));
    EXPECT_EQ(f.fraInput->title(), U("导入相关数据"));
    QStringList boxes;
    for (QCheckBox* box : f.chkInput) {
        boxes << box->text();
        EXPECT_TRUE(box->isChecked());
    }
    // The order is that of chkInput, so index 0 is 补充定额, the box that the import test clears.
    EXPECT_EQ(boxes, (QStringList{U("补充定额"), U("预算单价"), U("综合费率")}));
    EXPECT_EQ(f.btnOK->text(), U("导入"));
    EXPECT_EQ(f.btnCancel->text(), U("放弃"));

    // Budget projects first, "10" before "9"; "导入" only while the list has rows.
    EXPECT_EQ(GridColumn(0), (QStringList{"10", "2", "9"}));
    EXPECT_TRUE(f.btnOK->isEnabled());
    const struct {
        int tab;
        QStringList numbers;
        // Tab 1 comes again at the end, after two empty lists, so the button must turn from
        // disabled back to enabled and all three rows must return.
        bool ok;
    } cases[] = {{2, {"7"}, true}, {3, {}, false}, {4, {}, false}, {1, {"10", "2", "9"}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        f.tbFileInput->Select(c.tab);
        EXPECT_EQ(GridColumn(0), c.numbers);
        EXPECT_EQ(f.btnOK->isEnabled(), c.ok);
    }
    // A column is not made narrower than 300 twips.
    EXPECT_FALSE(f.tdbgSource->ResizeColumn(0, 0, 299));
    // The limit itself is allowed: 299 is refused with false, 300 is accepted.
    EXPECT_TRUE(f.tdbgSource->ResizeColumn(0, 0, 300));

    f.btnCancel->click();
    EXPECT_FALSE(frmFileInput_TARVO5::Exists());
    EXPECT_FALSE(basMain::gclsProject);
}

TEST_F(FileInputDialog, ImportsThePickedProjectAndCloses) {
    frmFileInput_TARVO5::Open(Source());
    frmFileInput_TARVO5& f = Form();
    // Row 0 is "10" only because the list is in text order; the name 预算10 and the number 10
    // expected below depend on this row.
    ASSERT_TRUE(f.tdbgSource->MoveTo(0, 0));  // "10"
    f.chkInput[0]->setChecked(false);
    {
        // With nothing expected, a message during the import fails the test.
        testsupport::ScriptedMsgBox boxes;
        // This click closes the dialog, so f is not used after it; the checks go through the
        // static Exists, the globals and the database.
        f.btnOK->click();
    }
    EXPECT_FALSE(frmFileInput_TARVO5::Exists());
    // An ASSERT, since the queries below dereference the project pointer.
    ASSERT_TRUE(basMain::gclsProject);
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Project WHERE PID = %1").arg(basMain::gclsProject->PID)),
              U("预算10"));
    // The project keeps the source's number (编号), so that it is never listed without one.
    EXPECT_EQ(Text(QStringLiteral("SELECT FileNo FROM Project WHERE PID = %1").arg(basMain::gclsProject->PID)),
              U("10"));
    // Reading in lngSort order checks the stored positions along with the names.
    EXPECT_EQ(Query().Texts(QStringLiteral("SELECT Name FROM List WHERE FID = (SELECT FID FROM FileName WHERE "
                                           "Name = '路线甲') ORDER BY lngSort")),
              (QStringList{U("第一部分"), U("临时工程")}));
    EXPECT_FALSE(basMain::blnImporting);
    EXPECT_FALSE(basMain::blnImportingV5);
}

TEST_F(FileInputDialog, AnErrorThatEndsTheImportIsShownAndTheDialogCloses) {
    {
        auto db = dao::Database::OpenDatabase(Source());
        // The project list does not need this table: the dialog still opens and a row can be
        // picked, so the error comes only with the import.
        db->Execute(QStringLiteral("DROP TABLE BBXMJ"));
    }
    frmFileInput_TARVO5::Open(Source());
    frmFileInput_TARVO5& f = Form();
    ASSERT_TRUE(f.tdbgSource->MoveTo(0, 0));
    {
        testsupport::ScriptedMsgBox boxes;
        // Only the table name is matched; the rest of the error text is left open.
        boxes.ExpectContaining(QStringLiteral("BBXMJ"), vb::vbOK);
        f.btnOK->click();
    }
    EXPECT_FALSE(frmFileInput_TARVO5::Exists());
    EXPECT_FALSE(basMain::gclsProject);
    // Checked besides the global pointer, so that no Project row of the broken import stays in the
    // database.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Project")), 0);
    EXPECT_FALSE(basMain::blnImporting);
}

TEST_F(FileInputDialog, AnotherDatabaseChosenWhileOpenGivesAFreshDialog) {
    frmFileInput_TARVO5::Open(Source());
    // Leaves tab 1 on purpose: a dialog that kept its state would still stand on tab 2 below.
    Form().tbFileInput->Select(2);
    const QString other = dir.filePath(QStringLiteral("other.MDB"));
    {
        testsupport::Tarvo5Source s(other);
        // Kind 0 is listed on tab 1, so "X" shows without a tab being chosen.
        s.Project(0, QStringLiteral("X"), U("另一个"));
    }
    frmFileInput_TARVO5::Open(other);
    ASSERT_TRUE(frmFileInput_TARVO5::Exists());
    // Form() is called anew for each check, because a reference taken before the second Open could
    // belong to the earlier dialog.
    EXPECT_EQ(Form().tbFileInput->SelectedIndex(), 1);
    EXPECT_EQ(GridColumn(0), QStringList{"X"});
    EXPECT_EQ(Form().clsProjInput->dbPath(), other);
}

TEST_F(FileInputDialog, ADatabaseThatDoesNotOpenShowsNoDialog) {
    testsupport::ScriptedMsgBox boxes;
    // Scripted before Open, since the message appears during that call.
    boxes.Expect(U("错误：不能打开数据库！处理建议：请查看文件所在目录是否可读写，或数据库已被其它软件打开! "), vb::vbOK);
    frmFileInput_TARVO5::Open(dir.filePath(QStringLiteral("missing.MDB")));
    EXPECT_FALSE(frmFileInput_TARVO5::Exists());
}

}  // namespace
}  // namespace projecttest
