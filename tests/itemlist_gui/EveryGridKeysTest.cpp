// Every editable grid of the program takes what the keyboard types: digits,
// a point, a sign, brackets and a word an input method commits, each into
// its cell of a window opened on a small fixture, then Enter, and Tab from
// the same cell: both go on to the next cell that takes input. The
// value is stored in the database, no row is deleted, and the current cell is
// where the keys put it. A grid that only lists takes the same keys and
// changes and deletes nothing. In every grid a row begun on the new-row line
// goes with Escape, and Delete deletes the row after the grid's question where
// the case says the grid deletes rows, elsewhere nothing. A data grid that a
// window declares joins the
// table below, or the table's check fails; the cases of the other windows are
// in the EveryGrid*Test.cpp files beside this one (EveryGridKeys.h drives them).

#include <QRegularExpression>

#include "feerate_gui/frmJGDE.h"
#include "feerate_gui/frmList_FL.h"
#include "feerate_gui/frmSubList_FL.h"
#include "itemlist_gui/EveryGridKinds.h"
#include "itemlist_gui/SubListFixture.h"
#include "platform/grid/Controls.h"
#include "support/SourceFiles.h"

namespace itemlisttest {
namespace {

// The data grids the windows declare (header, member), and what the test
// does with each: drives it (the case of that name, here or in an
// EveryGrid*Test.cpp beside), or why it does not. The standard editors' grid
// is the grid of each editor: its cases drive it.
const struct {
    const char* header;
    const char* member;
    const char* driven;  // the case's name, or the reason it has none
} kDeclaredGrids[] = {
    {"itemlist_gui/frmList_XM.h", "tdbgList_XM", "ItemGrid"},
    {"itemlist_gui/frmSubList_XM.h", "tdbgSubList_XM", "SubItemGrid"},
    {"feerate_gui/frmJGDE.h", "tdbgValue_JGDE", "ScaleGrid"},
    {"adjust_gui/frmDETZ.h", "tdbgPB_SJ", "MixGrid"},
    {"adjust_gui/frmDETZ.h", "tdbgPB_HL", "MixtureGrid"},
    {"adjust_gui/frmDETZ.h", "tdbgRCJ", "ResourceGrid"},
    {"adjust_gui/frmDETZ.h", "tdbgTZ", "ReplacementList"},
    {"adjust_gui/frmDETZ.h", "tdbgList_DJ", "UnitPriceList"},
    {"adjust_gui/frmDETZ.h", "tdbgTZDJ", "OwnPriceGrid"},
    {"adjust_gui/frmDETZ.h", "tdbgResult", "ResultGrid"},
    {"platform/gui/frmStandardEditor.h", "grid_", "RoadFeeStandardGrid"},
    {"project_gui/frmProperty.h", "tdbgProperty", "PropertySheet"},
    {"project_gui/frmFileShare.h", "tdbgFileShare", "SharedFileList"},
    {"project_gui/frmFileOpen.h", "tdbgFileOpen", "ProjectList"},
    {"feerate_gui/frmSubList_FL.h", "tdbgSubList_FL", "FeeRateGrid"},
    {"feerate_gui/frmFLDE.h", "tdbgValue_FLDE", "FeeRateStandardGrid"},
    {"feerate_gui/frmList_FL.h", "tdbgList_FL", "FeeRateCategoryGrid"},
    {"import_gui/frmFileInput_TARVO5.h", "tdbgSource", "ImportSourceList"},
    {"unitprice_gui/frmAddRCJ.h", "tdbgAddRCJ", "ResourcePickerGrid"},
    {"unitprice_gui/frmList_DJ.h", "tdbgList_DJ", "PriceListGrid"},
    {"unitprice_gui/frmCLGYSelect.h", "tdbgCLGYSelect", "SupplyPriceList"},
    {"unitprice_gui/frmSubList_CL.h", "tdbgSubList_CL", "MaterialGrid"},
    {"unitprice_gui/frmSubList_CL.h", "tdbgCLComput_DE", "MaterialQuotaGrid"},
    {"unitprice_gui/frmDEJX_SJ.h", "tdbgDEJX_SJ", "RoadFeeStandardGrid"},
    {"unitprice_gui/frmSubList_JX.h", "tdbgSubList_JX", "MachineGrid"},
    {"unitprice_gui/frmCLGYSave.h", "tdbgCLGYSave", "SupplyPriceStandardGrid"},
    {"unitprice_gui/frmCLYFSave.h", "tdbgCLYFSave", "FreightRouteGrid"},
    {"shell_gui/frmUserAdmin.h", "tdbgUserAdmin", "UserGrid"},
    {"reportview_gui/frmReport.h", "tdbgReport", "ReportTable"},
    {"reportview_gui/frmReport.h", "tdbgReport_ST", "ReportSheet"},
    {"quota_gui/frmSubList_DE.h", "tdbgSubList_DE", "QuotaGrid"},
    {"quota_gui/frmSubList_DE.h", "tdbgValue", "ConsumptionGrid"},
    {"quota_gui/frmSubList_DE.h", "tdbgSelected", "SelectedQuotaGrid"},
    {"quota_gui/frmFXDESelect.h", "tdbgFXDESelect", "TemplateList"},
};

// "header member" of every data grid a header under src/ declares.
QStringList DeclaredGrids() {
    QStringList found;
    const QRegularExpression member(QStringLiteral(R"(grid::DataGrid\*\s+(\w+)\s*=)"));
    for (const auto& [path, text] : testsupport::SourceFiles(QStringLiteral("*.h")))
        for (auto m = member.globalMatch(text); m.hasNext();) found << path + QLatin1Char(' ') + m.next().captured(1);
    found.sort();
    return found;
}

TEST(EveryGridTable, NamesEveryDataGridTheWindowsDeclare) {
    QStringList listed;
    for (const auto& g : kDeclaredGrids)
        listed << QString::fromLatin1(g.header) + QLatin1Char(' ') + QString::fromLatin1(g.member);
    listed.sort();
    EXPECT_EQ(DeclaredGrids(), listed);
}

using everygrid::Typed;

class EveryGrid;
using GridCase = everygrid::GridCase<EveryGrid>;

class EveryGrid : public SubListFixture, public ::testing::WithParamInterface<GridCase> {
public:
    grid::DataGrid& OpenItemGrid() {
        Items(bd, {"1", "1.1", "1.2", "1.3"});
        {
            testsupport::ScriptedMsgBox boxes;
            OpenFile(12, bd);
            Tab("表格");
        }
        key = bd;
        return G();
    }
    grid::DataGrid& OpenSubItemGrid() {
        Exec(QStringLiteral("UPDATE List SET isLM_SLDJ = 1 WHERE FID = %1 AND WBS = '1.1'").arg(lx));
        Exec(QStringLiteral("INSERT INTO SubList_SLDJ (FID, WBS, ItemCount, Name, Unit, SLValue, DJValue) "
                            "VALUES (%1, '1.1', 1, '砂', 'm3', 1, 2)")
                 .arg(lx));
        {
            testsupport::ScriptedMsgBox boxes;
            Show("1.1");
        }
        Activate();
        key = lx;
        return SG();
    }
    // The pane on the quota lines of 1.2, then on the formula lines of 15.1.
    grid::DataGrid& OpenQuotaLines() {
        Line("1.2", 1, 1000001);
        {
            testsupport::ScriptedMsgBox boxes;
            Click("1.2");
        }
        Activate();
        return SG();
    }
    grid::DataGrid& OpenFormulaLines() {
        Exec(QStringLiteral("UPDATE List SET isLM_Fml = 1 WHERE FID = %1 AND WBS = '15.1'").arg(lx));
        {
            testsupport::ScriptedMsgBox boxes;
            Click("15.1");
        }
        Activate();
        return SG();
    }
    grid::DataGrid& OpenScaleGrid() {
        Exec(QStringLiteral("INSERT OR REPLACE INTO FileName (FID, FType, Name) VALUES (120, 17, '用户办法')"));
        Exec(QStringLiteral("INSERT INTO Value_JGDE (FID, Start, FLValue) VALUES (120, 0, 2), (120, 500, 1.5), "
                            "(120, 1000, 1.2)"));
        frmJGDE& w = frmJGDE::Instance();
        for (int i = 0; i < w.cbFileName->ListCount(); ++i)
            if (w.cbFileName->ItemData(i) == 120) w.cbFileName->Pick(i);
        key = 120;
        return *w.tdbgValue_JGDE;
    }
    // The fee-rate file's panes: the categories above, their rates below.
    grid::DataGrid& OpenFeeRatePane(bool lower) {
        {
            testsupport::ScriptedMsgBox boxes;
            OpenFile(9, fl);
            frmList_FL::Instance().Form_Activate();
            frmSubList_FL::Instance().Form_Activate();
        }
        key = fl;
        return lower ? *frmSubList_FL::Instance().tdbgSubList_FL : *frmList_FL::Instance().tdbgList_FL;
    }
    void TearDown() override {
        frmJGDE::Unload();
        SubListFixture::TearDown();
    }

    std::int32_t key = 0;
};

TEST_P(EveryGrid, TakesWhatIsTypedAndEnterAndTabGoOn) {
    everygrid::Drive(*this, GetParam(), [this](const QString& sql) { return Query().Texts(sql); });
}

TEST_P(EveryGrid, EachNumberColumnHoldsItsKind) {
    everygrid::KindsHeld(*this, GetParam(), [this](const QString& sql) { return Query().Texts(sql); });
}

TEST_P(EveryGrid, NoFocusHandlerRunsWhileItsWindowIsDestroyed) { everygrid::DestroyWhileFocused(*this, GetParam()); }

const char* const kBillRow = "SELECT %2 FROM List WHERE FID = %1 AND WBS = '1.2'";

QString Sql(const char* field, const char* table = kBillRow) {
    return QString::fromUtf8(table).replace(QStringLiteral("%2"), QString::fromUtf8(field));
}

using everygrid::Keep;

INSTANTIATE_TEST_SUITE_P(
    Grids, EveryGrid,
    ::testing::Values(
        // The bill of a bid section: the row of 1.2.
        GridCase{"ItemGrid",
                 [](EveryGrid& f) -> grid::DataGrid& { return f.OpenItemGrid(); },
                 2,
                 "SELECT COUNT(*) FROM List WHERE FID = %1",
                 {{4, "12", false, 0, 5, Keep(Sql("printf('%g', SLValue1)")), "12"},
                  {4, "0.5", false, 0, 5, Keep(Sql("printf('%g', SLValue1)")), "0.5"},
                  {4, "-1", false, 0, 5, Keep(Sql("printf('%g', SLValue1)")), "-1", "工程数量为负数，是否继续？"},
                  {5, ".25", false, 0, 6, Keep(Sql("printf('%g', SLValue2)")), "0.25"},
                  {2, "(2)", false, 0, 3, Keep(Sql("Name")), "(2)"},
                  {2, "便道养护", true, 0, 3, Keep(Sql("Name")), "便道养护"}},
                 0, "您正删除项目："},
        // A quantity-times-price line of the sub-item pane.
        GridCase{"SubItemGrid",
                 [](EveryGrid& f) -> grid::DataGrid& { return f.OpenSubItemGrid(); },
                 0,
                 "SELECT COUNT(*) FROM SubList_SLDJ WHERE FID = %1",
                 {{4, "12", false, 0, 5, "SELECT printf('%g', SLValue) FROM SubList_SLDJ WHERE FID = %1", "12"},
                  {4, "0.5", false, 0, 5, "SELECT printf('%g', SLValue) FROM SubList_SLDJ WHERE FID = %1", "0.5"},
                  {5, "-1", false, 0, 6, "SELECT printf('%g', DJValue) FROM SubList_SLDJ WHERE FID = %1", "-1"},
                  {2, "(2)", false, 0, 3, "SELECT Name FROM SubList_SLDJ WHERE FID = %1", "(2)"},
                  {2, "便道养护", true, 0, 3, "SELECT Name FROM SubList_SLDJ WHERE FID = %1", "便道养护"}},
                 0, "您正删除当前行，是否继续？", "请输入数字！",
                 {{"定额计算类", [](EveryGrid& f) -> grid::DataGrid& { return f.OpenQuotaLines(); }, 0},
                  {"列表计算类", [](EveryGrid& f) -> grid::DataGrid& { return f.OpenFormulaLines(); }, 0}}},
        // A band of a progressive-fee scale; Enter and Tab at the row's end
        // go on to the next band, which stores the row.
        GridCase{"ScaleGrid",
                 [](EveryGrid& f) -> grid::DataGrid& { return f.OpenScaleGrid(); },
                 1,
                 "SELECT COUNT(*) FROM Value_JGDE WHERE FID = %1",
                 {{1, "12", false, 1, 0, "SELECT FLValue FROM Value_JGDE WHERE FID = %1 AND Start = 500", "12"},
                  {1, "0.5", false, 1, 0, "SELECT FLValue FROM Value_JGDE WHERE FID = %1 AND Start = 500", "0.5"},
                  {1, ".75", false, 1, 0, "SELECT FLValue FROM Value_JGDE WHERE FID = %1 AND Start = 500", "0.75"},
                  {0, "600", false, 0, 1, "SELECT Start FROM Value_JGDE WHERE FID = %1 AND FLValue = 0.75", "600"}},
                 0, "您正删除当前行，是否继续？"},
        // The categories of a fee-rate file: the first one's name and rate.
        GridCase{"FeeRateCategoryGrid",
                 [](EveryGrid& f) -> grid::DataGrid& { return f.OpenFeeRatePane(false); },
                 0,
                 "SELECT COUNT(*) FROM List_FL WHERE FID = %1",
                 {{1, "(2)", false, 0, 2, "SELECT Name FROM List_FL WHERE FID = %1 AND Code = 1", "(2)"},
                  {1, "便道养护", true, 0, 2, "SELECT Name FROM List_FL WHERE FID = %1 AND Code = 1", "便道养护"},
                  {2, "12", false, 0, 3, "SELECT printf('%g', ZJFL) FROM List_FL WHERE FID = %1 AND Code = 1", "12"},
                  {2, "0.5", false, 0, 3, "SELECT printf('%g', ZJFL) FROM List_FL WHERE FID = %1 AND Code = 1",
                   "0.5"}},
                 0, "您正删除当前行，是否继续？"},
        // The single rates of a fee-rate file: the first category's.
        GridCase{"FeeRateGrid",
                 [](EveryGrid& f) -> grid::DataGrid& { return f.OpenFeeRatePane(true); },
                 0,
                 "SELECT COUNT(*) FROM List_FL WHERE FID = %1",
                 {{1, "(2)", false, 0, 2, "SELECT Name FROM List_FL WHERE FID = %1 AND Code = 1", "(2)"},
                  {1, "便道养护", true, 0, 2, "SELECT Name FROM List_FL WHERE FID = %1 AND Code = 1", "便道养护"},
                  {2, "12", false, 0, 3, "SELECT printf('%g', Value11) FROM List_FL WHERE FID = %1 AND Code = 1",
                   "12"},
                  {2, "0.5", false, 0, 3, "SELECT printf('%g', Value11) FROM List_FL WHERE FID = %1 AND Code = 1",
                   "0.5"},
                  {3, ".25", false, 0, 4, "SELECT printf('%g', Value12) FROM List_FL WHERE FID = %1 AND Code = 1",
                   "0.25"}},
                 0, "您正删除当前行，是否继续？"}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

// Every case names a grid of the table, and every driven grid of the table has its case.
TEST(EveryGridTable, EachDrivenGridHasItsCase) {
    QStringList driven;
    for (const auto& g : kDeclaredGrids)
        if (QString::fromLatin1(g.driven) != QLatin1String("not driven yet")) driven << QString::fromLatin1(g.driven);
    driven.removeDuplicates();
    driven.sort();
    EXPECT_EQ(driven, everygrid::CaseNames());
}

// Every grid the table of number columns names is a case of the table of grids.
TEST(EveryGridTable, TheNumberColumnsAreOfItsGrids) {
    for (const QString& name : everygrid::KindTableGrids())
        EXPECT_TRUE(everygrid::CaseNames().contains(name)) << name.toStdString();
}

}  // namespace
}  // namespace itemlisttest
