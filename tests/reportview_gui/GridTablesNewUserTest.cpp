// As a new user sees the tables whose width follows the data: the sample
// project opened, its route file computed, the tab "报表"; table 03 with and
// without its quota rows, table 02, and after "汇总计算" from the menu the
// project summaries 01-1 and 02-1, each in the report window's storage grid
// with its columns and rows and without a message.

#include "compute/clsFile_XX_Comput.h"
#include "database/basPublic_Codes.h"
#include "platform/grid/GridColumn.h"
#include "project/basPublic.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "reportview_gui/ReportFixture.h"

namespace reportviewtest {
namespace {

class GridTablesNewUser : public ReportFixture {
protected:
    GridTablesNewUser() : ReportFixture(testsupport::SystemDb::kWithSampleProject) {}
    grid::DataGrid& ST() { return *Rep().tdbgReport_ST; }
    int Rows() { return ST().Array() ? ST().Array()->RowCount() : -1; }
    int Count(const QString& sql) { return Q().Rows(sql).value(0).toInt(); }
};

TEST_F(GridTablesNewUser, SeesTables03And02AndAfterTheSummaryTables01_1And02_1) {
    const auto file = OpenSample();
    ASSERT_TRUE(file);
    {
        testsupport::ScriptedMsgBox boxes;  // fails on any question
        compute::Comput(*file);
    }
    W().Form_Activate();
    W().tbList_XM->Select(QStringLiteral("报表"));
    testsupport::ScriptedMsgBox boxes;  // no message from here on

    // Table 03: item rows, then with the quota and quantity-times-price rows.
    const int items = Count(QStringLiteral("SELECT COUNT(*) FROM GYBB03 WHERE FID = 110 AND DECount = 0"));
    const int all = Count(QStringLiteral("SELECT COUNT(*) FROM GYBB03 WHERE FID = 110"));
    ASSERT_GT(items, 0);
    ASSERT_GT(all, items);
    Click("GY03");
    EXPECT_EQ(ST().ColumnCount(), 20);
    EXPECT_EQ(ST().HeadLines(), 2);
    EXPECT_EQ(ST().SplitCount(), 2);
    EXPECT_EQ(Rows(), items + 2);
    EXPECT_EQ(ST().Array()->Text(items + 1, 2), QStringLiteral("合计"));
    EXPECT_EQ(ST().Columns(19)->Caption(), QStringLiteral("税金\r\n税率：3.41%"));
    frmMain::Instance().chkDEShow()->SetValue(1);
    EXPECT_EQ(ST().ColumnCount(), 20);
    EXPECT_EQ(Rows(), all + 2);
    frmMain::Instance().chkDEShow()->SetValue(0);
    EXPECT_EQ(Rows(), items + 2);

    // Table 02: a column per chapter between the fixed and the tail columns.
    const int chapters = Count(QStringLiteral("SELECT COUNT(DISTINCT WBS) FROM RCJList_02 WHERE FID = 110"));
    const int resources = Count(QStringLiteral(
        "SELECT COUNT(*) FROM GYBB02 INNER JOIN List_DEDJ ON GYBB02.RCJCode = List_DEDJ.Code WHERE FID = 110"));
    ASSERT_GT(chapters, 0);
    ASSERT_GT(resources, 0);
    Click("GY02");
    EXPECT_EQ(ST().ColumnCount(), 5 + chapters + 4);
    EXPECT_EQ(Rows(), resources + 12);
    EXPECT_EQ(ST().Columns(ST().ColumnCount() - 1)->Caption(), QStringLiteral("场外运输损耗数量"));

    // The project summary from the menu, then tables 01-1 and 02-1 of the
    // one summed route file, headed by its name.
    frmMain::Instance().Menu_Click(QStringLiteral("mnuSum"));
    const QString name = Q().Rows(QStringLiteral("SELECT Name FROM FileName WHERE FID = 110")).value(0);
    const int summaryRows = Count(QStringLiteral("SELECT COUNT(*) FROM GYBB01_1 WHERE PID = 1 AND FType = 10"));
    ASSERT_GT(summaryRows, 0);
    Click("GY01_1");
    EXPECT_EQ(ST().ColumnCount(), 5 + 1 + 3);
    EXPECT_EQ(ST().Columns(5)->Caption(), name);
    EXPECT_EQ(Rows(), summaryRows + 12);
    Click("GY02_1");
    EXPECT_EQ(ST().ColumnCount(), 5 + 1);
    EXPECT_EQ(ST().Columns(5)->Caption(), name);
    EXPECT_GT(Rows(), 12);
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
}  // namespace reportviewtest
