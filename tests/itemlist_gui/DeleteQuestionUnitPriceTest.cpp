// The question table over the deleting commands of a unit-price file's panes
// and of its saved freight routes: the price list's rows, the computed
// materials, a material's sources, a source's quotas and the routes' window.
// The current row goes after the question, which names what goes with it
// where more than the row goes; selected rows go without a question, and
// only they go.

#include <QApplication>
#include <QTest>

#include "itemlist_gui/DeleteQuestion.h"
#include "itemlist_gui/EveryGridKeys.h"
#include "unitprice_gui/DJPanesFixture.h"

namespace deletequestion {
namespace {

// Declared ahead of its definition because the case type names the fixture in its functions'
// parameters, while the fixture in turn inherits WithParamInterface of that case type.
class DeleteInUnitPrice;
using UnitPriceDeleteCase = DeleteCase<DeleteInUnitPrice>;

// Each Open… method brings one grid or pair of grids to a known state, and the case functions
// further down then click in it and read the tables back. Those functions are lambdas outside the
// class, so whatever they use has to be public here.
class DeleteInUnitPrice : public unitpricetest::DJPanesTest, public ::testing::WithParamInterface<UnitPriceDeleteCase> {
public:
    using DJPanesTest::Grid;
    // The routes window goes before the base fixture is taken down. Cases that never opened it
    // hold a null pointer, on which reset does nothing.
    void TearDown() override {
        routes.reset();
        DJPanesTest::TearDown();
    }
    frmSubList_CL& Pane() { return frmSubList_CL::Instance(); }
    // One grid serves two tabs: it lists computed materials on 单价计算 and one material's sources on
    // 原价计算, so what a row number means depends on the Open… method that ran.
    grid::DataGrid& Upper() { return *Pane().tdbgSubList_CL; }
    grid::DataGrid& Quotas() { return *Pane().tdbgCLComput_DE; }
    // Matches the whole text of column 0, which is the code in the price list and the route's name
    // in the routes window. The first match wins; -1 means no row has that text.
    int RowOf(grid::DataGrid& g, const char* code) {
        for (int row = 0; row < g.RowCount(); ++row)
            if (g.CellText(row, 0) == QString::fromUtf8(code)) return row;
        return -1;
    }
    // Adds no rows: materials 2031 to 2033, which the price cases count on, are already there from
    // the base fixture.
    void OpenPrices() {
        Tab("材料");
        ShowActive(Grid());
    }
    // Materials 2031 (bought at 甲厂) and 2032 computed, on 单价计算.
    void OpenComputed() {
        rows->Material(dj, 2031, 10);
        rows->Material(dj, 2032, 8);
        rows->Source(dj, 2031, QStringLiteral("甲厂"), 1, 9);
        // Loaded after the rows are added and before the tab is chosen, so that the panes show
        // them.
        file->List_Load();
        Tab("材料");
        ASSERT_TRUE(Pane().tbSubList_CL->Select(QStringLiteral("单价计算")));
        ShowActive(Upper());
    }
    // Material 2031 bought at 甲厂 (two quotas) and 乙厂, on 原价计算.
    void OpenSources() {
        rows->Material(dj, 2031, 10);
        rows->Source(dj, 2031, QStringLiteral("甲厂"), 0.5, 9);
        rows->Source(dj, 2031, QStringLiteral("乙厂"), 0.5, 8);
        rows->SourceQuota(dj, 2031, QStringLiteral("甲厂"), 1001001, 2);
        rows->SourceQuota(dj, 2031, QStringLiteral("甲厂"), 1001002, 3);
        file->List_Load();
        Tab("材料");
        // 原价计算 shows the sources of the price list's current material, so 2031 must be current
        // before the tab is selected.
        ASSERT_TRUE(Grid().MoveTo(RowOf(Grid(), "2031"), 0));
        ASSERT_TRUE(Pane().tbSubList_CL->Select(QStringLiteral("原价计算")));
        // Both grids are brought up because the source cases click in the upper one and the quota
        // cases in the lower one.
        ShowActive(Upper());
        ShowActive(Quotas());
    }
    void OpenRoutes() {
        // Saved routes belong to no file, so the whole table is emptied; a leftover route would
        // otherwise appear in the expected lists.
        Exec(QStringLiteral("DELETE FROM CLYFSave"));
        Exec(QStringLiteral("INSERT INTO CLYFSave ([Where], ToolNo, t_kmDJ, kmValue) VALUES ('甲—乙', 2, 0.5, 3), "
                            "('乙—丙', 2, 0.5, 4), ('丙—丁', 1, 0.6, 5)"));
        // Built only after the rows are stored, and kept in the fixture so that the window
        // outlives this method.
        routes = std::make_unique<frmCLYFSave>();
        routes->show();
        ShowActive(*routes->tdbgCLYFSave);
    }
    int RouteRow(const char* where) { return RowOf(*routes->tdbgCLYFSave, where); }
    QStringList Texts(const char* sql) { return Query().Texts(QString::fromUtf8(sql).arg(dj)); }
    std::unique_ptr<frmCLYFSave> routes;
};

TEST_P(DeleteInUnitPrice, TheQuestionNamesWhatGoes) { Drive(*this, GetParam()); }

// The range keeps any other price rows of the file out of the comparison.
auto UnitPricePrices = [](DeleteInUnitPrice& t) {
    return t.Texts("SELECT Code FROM List_DJ WHERE FID = %1 AND Code BETWEEN 2031 AND 2033 ORDER BY Code");
};
// A computed material and the sources that build its price.
auto UnitPriceComputed = [](DeleteInUnitPrice& t) {
    // Reading both tables shows whether a source outlives its material: with 2031 deleted,
    // "2031甲厂" must be gone as well and only "2032" remains.
    return t.Texts("SELECT Code FROM CLComput WHERE FID = %1 UNION ALL "
                   "SELECT Code || [Where] FROM CLYJ_List WHERE FID = %1 ORDER BY 1");
};
// A source and the quotas that compute its price.
auto UnitPriceSources = [](DeleteInUnitPrice& t) {
    // Sorted as text, not in grid order: 乙厂 comes before 甲厂 although it was added second. Deleting
    // both sources must leave nothing, so the two quotas of 甲厂 have to go with it, whereas
    // deleting the quotas leaves both sources.
    return t.Texts("SELECT [Where] FROM CLYJ_List WHERE FID = %1 UNION ALL "
                   "SELECT [Where] || ':' || DECode FROM CLYJ_SubList WHERE FID = %1 ORDER BY 1");
};
auto UnitPriceRoutes = [](DeleteInUnitPrice& t) {
    // Routes have no file to filter by; the condition on %1 merely gives Texts a place for its
    // argument and holds for every row. Ordering by kmValue (3, 4, 5) returns the routes in the
    // order they were inserted.
    return t.Texts("SELECT [Where] FROM CLYFSave WHERE %1 > 0 ORDER BY kmValue");
};

// The case names must match those in kDeletingCommands of DeleteQuestionTableTest.cpp, so a case
// added or renamed here has to be changed there too. A null question means that none is expected,
// as for selected rows.
INSTANTIATE_TEST_SUITE_P(
    Deletes, DeleteInUnitPrice,
    ::testing::Values(
        UnitPriceDeleteCase{"PriceListCurrentRow", [](DeleteInUnitPrice& t) { t.OpenPrices(); },
                            [](DeleteInUnitPrice& t) { everygrid::ClickCell(t.Grid(), t.RowOf(t.Grid(), "2032"), 1); },
                            nullptr, "您正删除当前行，是否继续？", UnitPricePrices, {"2031", "2033"}},
        UnitPriceDeleteCase{"PriceListTwoRows", [](DeleteInUnitPrice& t) { t.OpenPrices(); },
                            [](DeleteInUnitPrice& t) {
                                // The two rows are the ends of the selected range, so they must be
                                // neighbours for exactly two rows to go.
                                SelectRows(t.Grid(), t.RowOf(t.Grid(), "2031"), t.RowOf(t.Grid(), "2032"));
                            },
                            nullptr, nullptr, UnitPricePrices, {"2033"}},
        UnitPriceDeleteCase{"ComputedMaterialCurrentRow", [](DeleteInUnitPrice& t) { t.OpenComputed(); },
                            [](DeleteInUnitPrice& t) { everygrid::ClickCell(t.Upper(), 0, 1); }, nullptr,
                            "您正删除当前行，是否继续？\n计算材料 2031“材料甲”及其原价计算、运费计算将被删除。",
                            UnitPriceComputed, {"2032"}},
        UnitPriceDeleteCase{"ComputedMaterialsTwoRows", [](DeleteInUnitPrice& t) { t.OpenComputed(); },
                            [](DeleteInUnitPrice& t) { SelectRows(t.Upper(), 0, 1); }, nullptr, nullptr,
                            UnitPriceComputed, {}},
        UnitPriceDeleteCase{"SourceCurrentRow", [](DeleteInUnitPrice& t) { t.OpenSources(); },
                            [](DeleteInUnitPrice& t) { everygrid::ClickCell(t.Upper(), 1, 2); }, nullptr,
                            "您正删除当前行，是否继续？", UnitPriceSources,
                            {"甲厂", "甲厂:1001001", "甲厂:1001002"}},
        UnitPriceDeleteCase{"SourcesTwoRows", [](DeleteInUnitPrice& t) { t.OpenSources(); },
                            [](DeleteInUnitPrice& t) { SelectRows(t.Upper(), 0, 1); }, nullptr, nullptr,
                            UnitPriceSources, {}},
        UnitPriceDeleteCase{"SourceQuotaCurrentRow", [](DeleteInUnitPrice& t) { t.OpenSources(); },
                            [](DeleteInUnitPrice& t) { everygrid::ClickCell(t.Quotas(), 1, 3); }, nullptr,
                            "您正删除当前行，是否继续？", UnitPriceSources, {"乙厂", "甲厂", "甲厂:1001001"}},
        UnitPriceDeleteCase{"SourceQuotasTwoRows", [](DeleteInUnitPrice& t) { t.OpenSources(); },
                            [](DeleteInUnitPrice& t) { SelectRows(t.Quotas(), 0, 1); }, nullptr, nullptr,
                            UnitPriceSources, {"乙厂", "甲厂"}},
        UnitPriceDeleteCase{"FreightRouteCurrentRow", [](DeleteInUnitPrice& t) { t.OpenRoutes(); },
                            [](DeleteInUnitPrice& t) { everygrid::ClickCell(*t.routes->tdbgCLYFSave, t.RouteRow("乙—丙"), 3); },
                            nullptr, "您正删除当前行，是否继续？", UnitPriceRoutes, {"甲—乙", "丙—丁"}},
        UnitPriceDeleteCase{"FreightRoutesTwoRows", [](DeleteInUnitPrice& t) { t.OpenRoutes(); },
                            [](DeleteInUnitPrice& t) {
                                SelectRows(*t.routes->tdbgCLYFSave, t.RouteRow("甲—乙"), t.RouteRow("乙—丙"));
                            },
                            nullptr, nullptr, UnitPriceRoutes, {"丙—丁"}}),
    CaseName<DeleteInUnitPrice>);

}  // namespace
}  // namespace deletequestion
