// The key contract over the grids of the quota adjustment dialog: each page's
// grid opened on a line of the tiny budget library (two mixes, two mixture
// contents, the line's three resources, two own prices, a replacement).

#include "adjust/TZText.h"
#include "adjust_gui/DETZFixture.h"
#include "itemlist_gui/EveryGridKinds.h"

namespace everygrid {
namespace {

// Runs the shared grid checks over seven grids of the frmDETZ dialog, one parameter per grid. Each
// case's lambda calls OpenOn, which seeds the rows, opens the dialog, turns to a page and hands
// back the grid there. Drive and its fellows then work on that grid, with SQL whose %1 is filled
// from the fixture's key. No case here names a delete question or dialog cells, so Delete must
// remove nothing and no "…" button may turn up.
class EveryDETZGrid;
using DETZCase = GridCase<EveryDETZGrid>;

class EveryDETZGrid : public detztest::DETZFixture, public ::testing::WithParamInterface<DETZCase> {
public:
    // The pointer to member lets each case pick its grid before any dialog exists; it is resolved
    // against D() only after Open and Go. The seed rows go in before Open, so they are already
    // stored when the dialog starts.
    grid::DataGrid& OpenOn(int page, grid::DataGrid* frmDETZ::*member) {
        Make();
        // Only the DEPB columns are filled; the queries below read TZPBValue and TZPBName, which
        // the typing must store. Two rows are needed, as Enter on the first row's quantity must
        // land on row 1.
        Exec(QStringLiteral("INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBName, DEPBValue) VALUES (%1, %2, 4116003, "
                            "'M7.5', 1.07), (%1, %2, 4116004, 'M10', 0.2)")
                 .arg(fid)
                 .arg(deid));
        Exec(QStringLiteral("INSERT INTO TZPB_HL (FID, DEID, CLCode, Name, DEPBValue) VALUES (%1, %2, 5, '水泥', 5), "
                            "(%1, %2, 6, '石灰', 10)")
                 .arg(fid)
                 .arg(deid));
        // Gives the replacement list its one row here; the list checks fail on an empty grid.
        Exec(QStringLiteral("INSERT INTO TZRCJ (FID, DEID, DERCJCode, TZRCJCode) VALUES (%1, %2, 101, 102)")
                 .arg(fid)
                 .arg(deid));
        Exec(QStringLiteral("INSERT INTO TZDJ (FID, WBS, RCJCode, Value) VALUES (%1, '1', 1, 50), (%1, '1', 101, 800)")
                 .arg(fid));
        project->Prices(dj1, {{1, 50}, {101, 800}});
        // Must be set before returning, since Drive reads it right after the case's open to fill
        // %1.
        key = deid;
        // Expects no message and lasts through Open and Go; it ends on return, before the checks
        // script their own boxes.
        testsupport::ScriptedMsgBox boxes;
        Open();
        Go(page);
        return *(D().*member);
    }
    std::int32_t key = 0;
};

// The lambda queries afresh on every call, so each check compares what is stored at that moment.
TEST_P(EveryDETZGrid, TakesWhatIsTypedAndEnterAndTabGoOn) {
    Drive(*this, GetParam(), [this](const QString& sql) { return SysQuery().Texts(sql); });
}

TEST_P(EveryDETZGrid, EachNumberColumnHoldsItsKind) {
    KindsHeld(*this, GetParam(), [this](const QString& sql) { return SysQuery().Texts(sql); });
}

// Needs no query reader, because only focus handlers are judged; a list case clicks its listCol,
// such as column 2 for UnitPriceList.
TEST_P(EveryDETZGrid, NoFocusHandlerRunsWhileItsWindowIsDestroyed) { DestroyWhileFocused(*this, GetParam()); }

// The %g format makes the stored number comparable as text: typed ".25" reads back as "0.25", and
// 12 as "12" without a decimal part.
const char* const kMix = "SELECT printf('%g', TZPBValue) FROM TZPB_SJ WHERE DEID = %1 AND DEPBCode = 4116003";
const char* const kMixName = "SELECT TZPBName FROM TZPB_SJ WHERE DEID = %1 AND DEPBCode = 4116003";
const char* const kContent = "SELECT printf('%g', TZPBValue) FROM TZPB_HL WHERE DEID = %1 AND CLCode = 5";
// Serves both ResourceGrid and ResultGrid, whose edits must reach the same TZValue.
const char* const kUse = "SELECT printf('%g', TZValue) FROM [Value] WHERE DEID = %1 AND RCJCode = 1";
// TZDJ is read by FID while the key is a DEID, hence the lookup through SubList.
const char* const kOwnPrice =
    "SELECT printf('%g', Value) FROM TZDJ WHERE FID = (SELECT FID FROM SubList WHERE DEID = %1) AND RCJCode = 1";

// In {5, "12", false, 1, 3, kMix, "12"}, 12 is typed by keys at row 0, column 5, and Enter and Tab
// must both reach row 1, column 3. A true flag commits the text as an input method does. The
// "Grids" prefix and the suite's "Every" matter, since CaseNames collects only suites starting
// "Grids/Every".
INSTANTIATE_TEST_SUITE_P(
    Grids, EveryDETZGrid,
    ::testing::Values(
        // The mixes: the quota's mix in the locked left split, the mix it
        // becomes on the right; the first row's quantity and name.
        DETZCase{"MixGrid",
                 [](EveryDETZGrid& f) -> grid::DataGrid& { return f.OpenOn(adjust::kPagePB_SJ, &frmDETZ::tdbgPB_SJ); },
                 0,
                 "SELECT COUNT(*) FROM TZPB_SJ WHERE DEID = %1",
                 {{5, "12", false, 1, 3, kMix, "12"},
                  {5, "0.5", false, 1, 3, kMix, "0.5"},
                  {5, ".25", false, 1, 3, kMix, "0.25"},
                  {4, "(2)", false, 0, 5, kMixName, "(2)"},
                  {4, "便道养护", true, 0, 5, kMixName, "便道养护"}}},
        // The mixture contents: only "调整为" takes input.
        DETZCase{"MixtureGrid",
                 [](EveryDETZGrid& f) -> grid::DataGrid& { return f.OpenOn(adjust::kPagePB_HL, &frmDETZ::tdbgPB_HL); },
                 0,
                 "SELECT COUNT(*) FROM TZPB_HL WHERE DEID = %1",
                 {{3, "12", false, 1, 3, kContent, "12"},
                  {3, "0.5", false, 1, 3, kContent, "0.5"},
                  {3, ".25", false, 1, 3, kContent, "0.25"}}},
        // The line's resources: "消耗调整" of labour.
        DETZCase{"ResourceGrid",
                 [](EveryDETZGrid& f) -> grid::DataGrid& { return f.OpenOn(adjust::kPageRCJ, &frmDETZ::tdbgRCJ); },
                 0,
                 "SELECT COUNT(*) FROM [Value] WHERE DEID = %1",
                 {{3, "12", false, 1, 3, kUse, "12"},
                  {3, "0.5", false, 1, 3, kUse, "0.5"},
                  {3, ".25", false, 1, 3, kUse, "0.25"}}},
        // The replacements made: a list.
        DETZCase{"ReplacementList",
                 [](EveryDETZGrid& f) -> grid::DataGrid& { return f.OpenOn(adjust::kPageRCJ, &frmDETZ::tdbgTZ); },
                 0,
                 "SELECT COUNT(*) FROM TZRCJ WHERE DEID = %1",
                 {},
                 0},
        // The unit prices of the file: a list.
        DETZCase{"UnitPriceList",
                 [](EveryDETZGrid& f) -> grid::DataGrid& { return f.OpenOn(adjust::kPageDJ, &frmDETZ::tdbgList_DJ); },
                 0,
                 "SELECT COUNT(*) FROM List_DJ",
                 {},
                 2},
        // The item's own prices: "单价" of labour.
        DETZCase{"OwnPriceGrid",
                 [](EveryDETZGrid& f) -> grid::DataGrid& { return f.OpenOn(adjust::kPageDJ, &frmDETZ::tdbgTZDJ); },
                 0,
                 "SELECT COUNT(*) FROM TZDJ WHERE FID = (SELECT FID FROM SubList WHERE DEID = %1)",
                 {{1, "12", false, 1, 1, kOwnPrice, "12"},
                  {1, "0.5", false, 1, 1, kOwnPrice, "0.5"},
                  {1, ".25", false, 1, 1, kOwnPrice, "0.25"}}},
        // The result: "消耗调整" of labour.
        DETZCase{"ResultGrid",
                 [](EveryDETZGrid& f) -> grid::DataGrid& { return f.OpenOn(adjust::kPageResult, &frmDETZ::tdbgResult); },
                 0,
                 "SELECT COUNT(*) FROM [Value] WHERE DEID = %1",
                 {{5, "12", false, 1, 5, kUse, "12"},
                  {5, "0.5", false, 1, 5, kUse, "0.5"},
                  {5, ".25", false, 1, 5, kUse, "0.25"}}}),
    [](const ::testing::TestParamInfo<DETZCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace everygrid
