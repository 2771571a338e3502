// The key contract over the report pane's grids: the sample project's route
// file computed, a table of rows and a sheet of an item shown.

#include "compute/clsFile_XX_Comput.h"
#include "itemlist_gui/EveryGridKinds.h"
#include "reportview_gui/ReportFixture.h"

namespace everygrid {
namespace {

class EveryReportGrid;
using ReportCase = GridCase<EveryReportGrid>;

class EveryReportGrid : public reportviewtest::ReportFixture, public ::testing::WithParamInterface<ReportCase> {
public:
    EveryReportGrid() : ReportFixture(testsupport::SystemDb::kWithSampleProject) {}
    grid::DataGrid& OpenReport(const char* report, grid::DataGrid* frmReport::*member) {
        const auto file = OpenSample();
        EXPECT_TRUE(file);
        testsupport::ScriptedMsgBox boxes;
        if (file) compute::Comput(*file);
        frmMain::Instance().resize(1200, 900);  // room for the report pane's rows
        W().Form_Activate();
        W().tbList_XM->Select(QStringLiteral("报表"));
        Click(QString::fromLatin1(report));
        key = file ? file->FID() : 0;
        return *(Rep().*member);
    }
    std::int32_t key = 0;
};

TEST_P(EveryReportGrid, TakesWhatIsTypedAndEnterAndTabGoOn) {
    Drive(*this, GetParam(), [this](const QString& sql) { return Q().Texts(sql); });
}

TEST_P(EveryReportGrid, EachNumberColumnHoldsItsKind) {
    KindsHeld(*this, GetParam(), [this](const QString& sql) { return Q().Texts(sql); });
}

TEST_P(EveryReportGrid, NoFocusHandlerRunsWhileItsWindowIsDestroyed) { DestroyWhileFocused(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Grids, EveryReportGrid,
    ::testing::Values(
        // Table 01 of the route file: the keys go to an item's name.
        ReportCase{"ReportTable",
                   [](EveryReportGrid& f) -> grid::DataGrid& { return f.OpenReport("GY01", &frmReport::tdbgReport); },
                   1,
                   "SELECT COUNT(*) || '/' || SUM(JEValue) FROM List WHERE FID = %1",
                   {},
                   1},
        // The estimate sheet of the first item: the keys go to a cell of its
        // second split, which takes no focus (the table behind must not get them).
        ReportCase{"ReportSheet",
                   [](EveryReportGrid& f) -> grid::DataGrid& { return f.OpenReport("GY08", &frmReport::tdbgReport_ST); },
                   1,
                   "SELECT COUNT(*) FROM List WHERE FID = %1",
                   {},
                   1}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace everygrid
