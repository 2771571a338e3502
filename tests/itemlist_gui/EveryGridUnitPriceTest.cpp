// The key contract over the panes of a unit-price file and its saved freight
// routes: the price list, the machines, a material's sources with the quotas
// of one, and the routes' window.

#include "itemlist_gui/EveryGridKinds.h"
#include "unitprice_gui/DJPanesFixture.h"

namespace everygrid {
namespace {

class EveryUnitPriceGrid;
using UnitPriceCase = GridCase<EveryUnitPriceGrid>;

class EveryUnitPriceGrid : public unitpricetest::DJPanesTest, public ::testing::WithParamInterface<UnitPriceCase> {
public:
    void TearDown() override {
        routes.reset();
        DJPanesTest::TearDown();
    }
    grid::DataGrid& OpenPrices() {
        Tab("材料");
        key = dj;
        return Grid();
    }
    grid::DataGrid& OpenMachines() {
        testsupport::ScriptedMsgBox boxes;
        Tab("机械");
        key = dj;
        return *frmSubList_JX::Instance().tdbgSubList_JX;
    }
    // Material 2031 bought at two works, the first with a quota.
    frmSubList_CL& OpenSources() {
        rows->Material(dj, 2031, 10);
        rows->Source(dj, 2031, QStringLiteral("甲厂"), 0.5, 9);
        rows->Source(dj, 2031, QStringLiteral("乙厂"), 0.5, 8);
        rows->SourceQuota(dj, 2031, QStringLiteral("甲厂"), 1001001, 2);
        file->List_Load();
        Tab("材料");
        EXPECT_TRUE(Grid().MoveTo(0, 0));
        frmSubList_CL& pane = frmSubList_CL::Instance();
        EXPECT_TRUE(pane.tbSubList_CL->Select(QStringLiteral("原价计算")));
        key = dj;
        return pane;
    }
    // The pane's other tabs on material 2031: its price build-up, its one freight leg.
    grid::DataGrid& OpenPane(const char* tab) {
        if (QString::fromUtf8(tab) == QStringLiteral("运费计算")) rows->Leg(dj, 2031, QStringLiteral("甲—乙"), 2, 10, 1);
        frmSubList_CL& pane = frmSubList_CL::Instance();
        EXPECT_TRUE(pane.tbSubList_CL->Select(QString::fromUtf8(tab)));
        return *pane.tdbgSubList_CL;
    }
    grid::DataGrid& OpenRoutes() {
        Exec(QStringLiteral("DELETE FROM CLYFSave"));
        Exec(QStringLiteral("INSERT INTO CLYFSave ([Where], ToolNo, t_kmDJ, kmValue) VALUES ('甲—乙', 2, 0.5, 3)"));
        routes = std::make_unique<frmCLYFSave>();
        routes->show();
        key = dj;
        return *routes->tdbgCLYFSave;
    }
    std::unique_ptr<frmCLYFSave> routes;
    // The window this fixture owns goes as the fixture lets it go.
    void DestroyWindow(QWidget* form) {
        if (form == routes.get())
            routes.reset();
        else
            delete form;
    }
    std::int32_t key = 0;
};

TEST_P(EveryUnitPriceGrid, TakesWhatIsTypedAndEnterAndTabGoOn) {
    Drive(*this, GetParam(), [this](const QString& sql) { return Query().Texts(sql); });
}

TEST_P(EveryUnitPriceGrid, EachNumberColumnHoldsItsKind) {
    KindsHeld(*this, GetParam(), [this](const QString& sql) { return Query().Texts(sql); });
}

TEST_P(EveryUnitPriceGrid, NoFocusHandlerRunsWhileItsWindowIsDestroyed) { DestroyWhileFocused(*this, GetParam()); }

const char* const kPrice = "SELECT printf('%g', Value) FROM List_DJ WHERE FID = %1 AND Code = 2031";
const char* const kMachine = "SELECT printf('%g', DEBBValue) FROM DEJX WHERE JXCode = 2502 AND %1 > 0";
const char* const kSource =
    "SELECT printf('%g', DJValue) FROM CLYJ_List WHERE FID = %1 AND Code = 2031 AND [Where] = '甲厂'";
const char* const kSourceQuota = "SELECT printf('%g', Value) FROM CLYJ_SubList WHERE FID = %1 AND Code = 2031";
const char* const kRoute = "SELECT printf('%g', kmValue) FROM CLYFSave WHERE [Where] = '甲—乙' AND %1 > 0";

INSTANTIATE_TEST_SUITE_P(
    Grids, EveryUnitPriceGrid,
    ::testing::Values(
        // The materials' prices: 预算单价 of the file's own 2031.
        UnitPriceCase{"PriceListGrid",
                      [](EveryUnitPriceGrid& f) -> grid::DataGrid& { return f.OpenPrices(); },
                      0,
                      "SELECT COUNT(*) FROM List_DJ WHERE FID = %1",
                      {{4, "12", false, 0, 5, kPrice, "12"},
                       {4, "0.5", false, 0, 5, kPrice, "0.5"},
                       {4, ".25", false, 0, 5, kPrice, "0.25"}},
                 0, "您正删除当前行，是否继续？"},
        // The machines: 不变费用 of the user's machine 2502.
        UnitPriceCase{"MachineGrid",
                      [](EveryUnitPriceGrid& f) -> grid::DataGrid& { return f.OpenMachines(); },
                      1,
                      "SELECT COUNT(*) FROM DEJX WHERE %1 > 0",
                      {{2, "12", false, 0, 3, kMachine, "12"},
                       {2, "0.5", false, 0, 3, kMachine, "0.5"},
                       {2, ".25", false, 0, 3, kMachine, "0.25"}}},
        // A material's sources: the works' price of the first; Tab goes on past
        // the computed columns to the next source.
        UnitPriceCase{"MaterialGrid",
                      [](EveryUnitPriceGrid& f) -> grid::DataGrid& { return *f.OpenSources().tdbgSubList_CL; },
                      0,
                      "SELECT COUNT(*) FROM CLYJ_List WHERE FID = %1",
                      {{2, "12", false, 1, 0, kSource, "12"},
                       {2, "0.5", false, 1, 0, kSource, "0.5"},
                       {2, ".25", false, 1, 0, kSource, "0.25"}},
                      0, "您正删除当前行，是否继续？", "请输入数字！",
                      {{"单价计算", [](EveryUnitPriceGrid& f) -> grid::DataGrid& { return f.OpenPane("单价计算"); }, 0},
                       {"运费计算", [](EveryUnitPriceGrid& f) -> grid::DataGrid& { return f.OpenPane("运费计算"); }, 0}}},
        // The quotas of the first source: its quantity.
        UnitPriceCase{"MaterialQuotaGrid",
                      [](EveryUnitPriceGrid& f) -> grid::DataGrid& { return *f.OpenSources().tdbgCLComput_DE; },
                      0,
                      "SELECT COUNT(*) FROM CLYJ_SubList WHERE FID = %1",
                      {{3, "12", false, 0, 4, kSourceQuota, "12"},
                       {3, "0.5", false, 0, 4, kSourceQuota, "0.5"},
                       {3, ".25", false, 0, 4, kSourceQuota, "0.25"}},
                 0, "您正删除当前行，是否继续？"},
        // The saved freight routes: the distance of the one route.
        UnitPriceCase{"FreightRouteGrid",
                      [](EveryUnitPriceGrid& f) -> grid::DataGrid& { return f.OpenRoutes(); },
                      0,
                      "SELECT COUNT(*) FROM CLYFSave WHERE %1 > 0",
                      {{3, "12", false, 0, 4, kRoute, "12"},
                       {3, "0.5", false, 0, 4, kRoute, "0.5"},
                       {3, ".25", false, 0, 4, kRoute, "0.25"}},
                 0, "您正删除当前行，是否继续？"}),
    [](const ::testing::TestParamInfo<UnitPriceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace everygrid
