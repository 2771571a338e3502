// Every table the report window shows in its bound grid shows its figures and
// units whole: the sample route computed, its items' units the longest the
// catalogue has ("公路公里"), and each column of figures (a number format or
// aligned right) or of units at least as wide as the widest text its rows
// show, in the grid's font. A table or a column added to the layouts joins
// the check by being listed.

#include <QFontMetrics>

#include "compute/clsFile_XX_Comput.h"
#include "platform/grid/GridColumn.h"
#include "reportview/ReportCatalog.h"
#include "reportview_gui/ReportFixture.h"

namespace reportviewtest {
namespace {

class ReportColumnWidth : public ReportFixture {
protected:
    ReportColumnWidth() : ReportFixture(testsupport::SystemDb::kWithSampleProject) {}
};

TEST_F(ReportColumnWidth, EveryBoundTableShowsItsFiguresAndUnitsWhole) {
    const auto file = OpenSample();
    ASSERT_TRUE(file);
    {
        testsupport::ScriptedMsgBox boxes;  // fails on any question
        compute::Comput(*file);
    }
    sys.db->Database()->Execute(QStringLiteral("UPDATE List SET Unit = '公路公里' WHERE FID = 110 AND Unit IS NOT NULL AND Unit <> ''"));
    W().Form_Activate();
    if (W().datList->Recordset()) W().datList->Requery();
    W().tbList_XM->Select(QStringLiteral("报表"));
    testsupport::ScriptedMsgBox boxes;  // no message from here on
    grid::DataGrid& grid = *Rep().tdbgReport;
    QStringList tables;
    int units = 0;
    for (const QString& key : Keys()) {
        const ReportCatalog::Row* row = ReportCatalog::Find(key);
        if (!row || row->view != ReportCatalog::View::Bound || !row->load) continue;
        Click(key);
        if (grid.RowCount() == 0) continue;
        tables << key;
        const QFontMetrics metrics(grid.font());
        for (int col = 0; col < grid.ColumnCount(); ++col) {
            grid::GridColumn* column = grid.Columns(col);
            ASSERT_NE(column, nullptr);
            const bool unit = column->Caption().endsWith(QStringLiteral("单位"));
            if (column->NumberFormat().isEmpty() && column->GetAlignment() != grid::Alignment::Right && !unit)
                continue;
            QString widest;
            for (int r = 0; r < grid.RowCount(); ++r) {
                const QString text = grid.CellText(r, col);
                if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest)) widest = text;
            }
            if (unit && widest == QStringLiteral("公路公里")) ++units;
            SCOPED_TRACE(key.toStdString() + " " + column->Caption().toStdString() + " " + widest.toStdString());
            EXPECT_GE(grid::DataGrid::TwipsToPixels(column->Width()), metrics.horizontalAdvance(widest) + 8);
        }
    }
    // Table 01 lists the items with their units; the others their figures.
    EXPECT_TRUE(tables.contains(QStringLiteral("GY01"))) << tables.join(QLatin1Char(' ')).toStdString();
    EXPECT_GE(units, 1);
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
}  // namespace reportviewtest
