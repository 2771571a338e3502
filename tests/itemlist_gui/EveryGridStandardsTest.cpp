// The key contract over the custom-standard editors: a standard of the user's
// with two rows in each of the road-fee, supply-price and fee-rate editors.

#include "itemlist_gui/EveryGridKinds.h"
#include "unitprice_gui/StandardEditorFixture.h"

namespace everygrid {
namespace {

// Puts three editors of custom standards through the same checks: typing left by Enter and Tab,
// number columns keeping their kind, and the window destroyed while it has the focus. A case
// carries a function that writes a standard to the database, picks it in its editor and returns
// the grid. The first two checks also get a reader, so that the case's queries can tell what was
// stored. The number a standard is registered under must therefore agree in its rows, its box, the
// key and the FID of the queries.
class EveryStandardGrid;
using StandardCase = GridCase<EveryStandardGrid>;

// The openers are public because the cases' lambdas, which stand outside the class, call them.
class EveryStandardGrid : public standardtest::StandardEditorFixture,
                          public ::testing::WithParamInterface<StandardCase> {
public:
    void SetUp() override {
        StandardEditorFixture::SetUp();
        // The road-fee and supply-price rows below refer to machines and materials by these two
        // codes; the fee-rate rows need neither.
        Resource(1001, "载重汽车", "t");
        Resource(1002, "洒水车", "t");
    }
    // Matches on the item's data, not its position in the list. The loop runs on after a match and
    // asks for the count anew at each turn; when no item matches, nothing is picked and no failure
    // is raised here.
    static void Choose(grid::ComboBox& box, int data) {
        for (int i = 0; i < box.ListCount(); ++i)
            if (box.ItemData(i) == data) box.Pick(i);
    }
    grid::DataGrid& OpenRoadFee() {
        Registry(108, 18, "自定");
        // Written before the pick below, so that the standard already has its rows when it is
        // chosen.
        Exec(QStringLiteral("INSERT INTO DEJX_SJ VALUES (108, 1001, 10, 60, 5, 5, 12, 200, 0), "
                            "(108, 1002, 20, 70, 6, 6, 12, 200, 0)"));
        Choose(*frmDEJX_SJ::Instance().cbFileName, 108);
        key = 108;
        return *frmDEJX_SJ::Instance().tdbgDEJX_SJ;
    }
    grid::DataGrid& OpenSupplyPrice() {
        Registry(109, 20, "一月");
        Exec(QStringLiteral("INSERT INTO CLGYSave VALUES (109, 1001, '载重汽车', 't', '本地', 55.5, '', '', 50), "
                            "(109, 1002, '洒水车', 't', '昆明', 320, '', '', 300)"));
        Choose(*frmCLGYSave::Instance().cbFileName, 109);
        key = 109;
        return *frmCLGYSave::Instance().tdbgCLGYSave;
    }
    grid::DataGrid& OpenFeeRate() {
        Registry(150, 19, "自定");
        Exec(QStringLiteral("INSERT INTO Value_FLDE (FID, XM_ID, PValue, Name, Value1, Value2) VALUES "
                            "(150, 11, 1, '一', 0.25, 1.234), (150, 11, 2, '二', 2.469, 1.23449)"));
        Choose(*frmFLDE::Instance().cbFileName, 150);
        // The standard is chosen first, then its fee item: both rows above belong to XM_ID 11, the
        // item picked here.
        Choose(*frmFLDE::Instance().cbList_FLDE, 11);
        key = 150;
        return *frmFLDE::Instance().tdbgValue_FLDE;
    }
    // The FID of the standard last opened; zero until an opener has run.
    std::int32_t key = 0;
};

TEST_P(EveryStandardGrid, TakesWhatIsTypedAndEnterAndTabGoOn) {
    Drive(*this, GetParam(), [this](const QString& sql) { return Q().Texts(sql); });
}

TEST_P(EveryStandardGrid, EachNumberColumnHoldsItsKind) {
    KindsHeld(*this, GetParam(), [this](const QString& sql) { return Q().Texts(sql); });
}

TEST_P(EveryStandardGrid, NoFocusHandlerRunsWhileItsWindowIsDestroyed) { DestroyWhileFocused(*this, GetParam()); }

// With %g a stored real reads back without needless zeros: 12.0 gives "12", and a typed ".25"
// gives "0.25".
const char* const kRoadFee = "SELECT printf('%g', JE_tm_YL) FROM DEJX_SJ WHERE FID = %1 AND JXCode = 1001";
// WHERE is an SQL keyword, so the column of that name needs its brackets.
const char* const kPlace = "SELECT [Where] FROM CLGYSave WHERE FID = %1 AND Code = 1001";
const char* const kSupply = "SELECT printf('%g', DJValue) FROM CLGYSave WHERE FID = %1 AND Code = 1001";
// FID alone would match both seeded options; XM_ID and PValue narrow it to the first.
const char* const kOptionName = "SELECT Name FROM Value_FLDE WHERE FID = %1 AND XM_ID = 11 AND PValue = 1";
const char* const kOptionRate = "SELECT printf('%g', Value1) FROM Value_FLDE WHERE FID = %1 AND XM_ID = 11 AND PValue = 1";

// Each case's name ends its tests' names, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Grids, EveryStandardGrid,
    ::testing::Values(
        // Road fee and vehicle tax per machine.
        StandardCase{"RoadFeeStandardGrid",
                     [](EveryStandardGrid& f) -> grid::DataGrid& { return f.OpenRoadFee(); },
                     0,
                     "SELECT COUNT(*) FROM DEJX_SJ WHERE FID = %1",
                     {{3, "12", false, 0, 4, kRoadFee, "12"},
                      {3, "0.5", false, 0, 4, kRoadFee, "0.5"},
                      {3, ".25", false, 0, 4, kRoadFee, "0.25"}},
                 0, "您正删除当前行，是否继续？"},
        // Supply prices of materials: the place and the price.
        StandardCase{"SupplyPriceStandardGrid",
                     [](EveryStandardGrid& f) -> grid::DataGrid& { return f.OpenSupplyPrice(); },
                     0,
                     "SELECT COUNT(*) FROM CLGYSave WHERE FID = %1",
                     {{3, "(2)", false, 0, 4, kPlace, "(2)"},
                      {3, "便道养护", true, 0, 4, kPlace, "便道养护"},
                      {4, "12", false, 0, 5, kSupply, "12"},
                      {4, "0.5", false, 0, 5, kSupply, "0.5"},
                      {4, ".25", false, 0, 5, kSupply, "0.25"}},
                 0, "您正删除当前行，是否继续？"},
        // The options of a fee item of a fee-rate standard.
        StandardCase{"FeeRateStandardGrid",
                     [](EveryStandardGrid& f) -> grid::DataGrid& { return f.OpenFeeRate(); },
                     0,
                     "SELECT COUNT(*) FROM Value_FLDE WHERE FID = %1",
                     {{1, "(2)", false, 0, 2, kOptionName, "(2)"},
                      {1, "便道养护", true, 0, 2, kOptionName, "便道养护"},
                      {2, "12", false, 0, 3, kOptionRate, "12"},
                      {2, "0.5", false, 0, 3, kOptionRate, "0.5"},
                      {2, ".25", false, 0, 3, kOptionRate, "0.25"}},
                 0, "您正删除当前行，是否继续？"}),
    [](const ::testing::TestParamInfo<StandardCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace everygrid
