// The question table over the deleting commands of the custom-standard
// editors: the rows of a road-fee, a supply-price, a fee-rate standard and a
// progressive-fee scale
// (Delete, one row and two), and the standard itself (自定义标准 → 删除,
// the editor's Custom_Del, on the standard chosen in the editor's box: one
// standard at a time; the other stays).

#include <QApplication>
#include <QTest>

#include "itemlist_gui/DeleteQuestion.h"
#include "itemlist_gui/EveryGridKeys.h"
#include "feerate_gui/frmJGDE.h"
#include "unitprice_gui/StandardEditorFixture.h"

namespace deletequestion {
namespace {

// The forward declaration breaks the circle between the case type and the fixture that takes it as
// its parameter.
class DeleteInStandard;
using StandardDeleteCase = DeleteCase<DeleteInStandard>;

class DeleteInStandard : public standardtest::StandardEditorFixture,
                         public ::testing::WithParamInterface<StandardDeleteCase> {
public:
    using StandardEditorFixture::Q;
    // The scale editor is a shared instance, not a member, so it has to be unloaded explicitly,
    // and before the base fixture is torn down.
    void TearDown() override {
        frmJGDE::Unload();
        StandardEditorFixture::TearDown();
    }
    // The base comes first, as the resources are added through it. Their codes 1001 to 1003 are
    // the ones that the road-fee and supply-price rows below refer to.
    void SetUp() override {
        StandardEditorFixture::SetUp();
        Resource(1001, "载重汽车", "t");
        Resource(1002, "洒水车", "t");
        Resource(1003, "压路机", "t");
    }
    // Picks by the item's data, not its text: a standard's number, or the XM_ID in the fee-rate
    // list. Where no item matches, nothing is picked and the box stays as it was, without a
    // failure.
    static void Choose(grid::ComboBox& box, int data) {
        for (int i = 0; i < box.ListCount(); ++i)
            if (box.ItemData(i) == data) box.Pick(i);
    }
    // Two road-fee standards of the user's, the first with three machines.
    void OpenRoadFee(int chosen) {
        // The second argument is the kind that StandardsOf filters by (18 here). Two standards are
        // needed so that deleting 109 can show that 108, "自定", stays.
        Registry(108, 18, "自定");
        Registry(109, 18, "自定二");
        Exec(QStringLiteral("INSERT INTO DEJX_SJ VALUES (108, 1001, 10, 60, 5, 5, 12, 200, 0), "
                            "(108, 1002, 20, 70, 6, 6, 12, 200, 0), (108, 1003, 30, 80, 7, 7, 12, 200, 0)"));
        // The standards are stored before the editor is reached, since Choose can find just what
        // the box already lists.
        Choose(*frmDEJX_SJ::Instance().cbFileName, chosen);
        ShowActive(RoadFee());
    }
    grid::DataGrid& RoadFee() { return *frmDEJX_SJ::Instance().tdbgDEJX_SJ; }
    void OpenSupplyPrice(int chosen) {
        // Here the standard deleted as a whole is 109, the one with the three rows, so "二月" is
        // left; the other editors' cases delete their second, empty standard.
        Registry(109, 20, "一月");
        Registry(110, 20, "二月");
        Exec(QStringLiteral("INSERT INTO CLGYSave VALUES (109, 1001, '载重汽车', 't', '本地', 55.5, '', '', 50), "
                            "(109, 1002, '洒水车', 't', '昆明', 320, '', '', 300), "
                            "(109, 1003, '压路机', 't', '昆明', 420, '', '', 400)"));
        Choose(*frmCLGYSave::Instance().cbFileName, chosen);
        ShowActive(SupplyPrice());
    }
    grid::DataGrid& SupplyPrice() { return *frmCLGYSave::Instance().tdbgCLGYSave; }
    void OpenFeeRate(int chosen) {
        Registry(150, 19, "自定");
        Registry(151, 19, "自定二");
        Exec(QStringLiteral("INSERT INTO Value_FLDE (FID, XM_ID, PValue, Name, Value1, Value2) VALUES "
                            "(150, 11, 1, '一', 0.25, 1.2), (150, 11, 2, '二', 2.5, 1.3), (150, 11, 3, '三', 3, 1.4)"));
        Choose(*frmFLDE::Instance().cbFileName, chosen);
        // 11 is the XM_ID under which the three options are stored. It is picked after the
        // standard, so that the grid is on these options when a row is clicked.
        Choose(*frmFLDE::Instance().cbList_FLDE, 11);
        ShowActive(FeeRate());
    }
    // Two progressive-fee scales of the user's, the first with three bands.
    void OpenScale(int chosen) {
        Registry(120, 17, "用户办法");
        Registry(121, 17, "用户办法二");
        // Three bands let the one-row case leave two and the two-row case leave one, so that a
        // deletion taking too much or too little shows.
        Exec(QStringLiteral("INSERT INTO Value_JGDE (FID, Start, FLValue) VALUES (120, 0, 2), (120, 500, 1.5), "
                            "(120, 1000, 1.2)"));
        Choose(*frmJGDE::Instance().cbFileName, chosen);
        ShowActive(Scale());
    }
    grid::DataGrid& Scale() { return *frmJGDE::Instance().tdbgValue_JGDE; }
    grid::DataGrid& FeeRate() { return *frmFLDE::Instance().tdbgValue_FLDE; }
    QStringList Texts(const char* sql) { return Q().Texts(QString::fromUtf8(sql)); }
};

// Drive reads the rows through the case before the first answer and after each one; an empty first
// reading fails the case, so each opening must store rows that its reader finds.
TEST_P(DeleteInStandard, TheQuestionNamesWhatGoes) { Drive(*this, GetParam()); }

// The reader is tied to standard 108, so the row cases must open that one. Sorting by code fixes
// the order: with 1002 gone it gives "1001", "1003".
auto StandardMachines = [](DeleteInStandard& t) {
    return t.Texts("SELECT JXCode FROM DEJX_SJ WHERE FID = 108 ORDER BY JXCode");
};
auto StandardSupplies = [](DeleteInStandard& t) {
    return t.Texts("SELECT Code FROM CLGYSave WHERE FID = 109 ORDER BY Code");
};
// The format %g writes 500 and 500.0 alike as "500", so the comparison does not depend on whether
// Start is stored as an integer or a real.
auto StandardBands = [](DeleteInStandard& t) {
    return t.Texts("SELECT printf('%g', Start) FROM Value_JGDE WHERE FID = 120 ORDER BY Start");
};
// Ordered by PValue, which follows the numbering 1, 2, 3 and not the characters' codes.
auto StandardOptions = [](DeleteInStandard& t) {
    return t.Texts("SELECT Name FROM Value_FLDE WHERE FID = 150 ORDER BY PValue");
};
// The user's standards of a kind.
auto StandardsOf(int fType) {
    // The kind is captured by value because the returned function lives on in the case after this
    // call has ended.
    return [fType](DeleteInStandard& t) {
        // The bound on FID leaves out standards numbered 100 or lower of the same kind; those
        // registered by the fixture run from 108 to 151.
        return t.Q().Texts(QStringLiteral("SELECT Name FROM FileName WHERE FType = %1 AND FID > 100 ORDER BY FID")
                               .arg(fType));
    };
}
// Deleting a whole standard needs no row selected: the choice made in the box at opening has to
// hold through 否 and still stand for 是.
auto StandardNone = [](DeleteInStandard&) {};

// A null command presses Delete on the focused widget, so the selection must leave the focus in
// the grid. A null question makes Drive skip the 否 pass and expect no message at all. Row numbers
// start at 0 and SelectRows includes both ends: rows 1 to 2 of the scale are the bands 500 and
// 1000, which leaves "0". The standard cases call Custom_Del directly and compare the names left
// of their kind.
INSTANTIATE_TEST_SUITE_P(
    Deletes, DeleteInStandard,
    ::testing::Values(
        StandardDeleteCase{"RoadFeeRowCurrent", [](DeleteInStandard& t) { t.OpenRoadFee(108); },
                           [](DeleteInStandard& t) { everygrid::ClickCell(t.RoadFee(), 1, 3); }, nullptr,
                           "您正删除当前行，是否继续？", StandardMachines, {"1001", "1003"}},
        StandardDeleteCase{"RoadFeeRowsTwo", [](DeleteInStandard& t) { t.OpenRoadFee(108); },
                           [](DeleteInStandard& t) { SelectRows(t.RoadFee(), 0, 1); }, nullptr, nullptr,
                           StandardMachines, {"1003"}},
        StandardDeleteCase{"RoadFeeStandard", [](DeleteInStandard& t) { t.OpenRoadFee(109); }, StandardNone,
                           [](DeleteInStandard&) { frmDEJX_SJ::Instance().Custom_Del(); }, "您确认要删除当前标准吗？",
                           StandardsOf(18), {"自定"}},
        StandardDeleteCase{"SupplyPriceRowCurrent", [](DeleteInStandard& t) { t.OpenSupplyPrice(109); },
                           [](DeleteInStandard& t) { everygrid::ClickCell(t.SupplyPrice(), 1, 3); }, nullptr,
                           "您正删除当前行，是否继续？", StandardSupplies, {"1001", "1003"}},
        StandardDeleteCase{"SupplyPriceRowsTwo", [](DeleteInStandard& t) { t.OpenSupplyPrice(109); },
                           [](DeleteInStandard& t) { SelectRows(t.SupplyPrice(), 1, 2); }, nullptr, nullptr,
                           StandardSupplies, {"1001"}},
        StandardDeleteCase{"SupplyPriceStandard", [](DeleteInStandard& t) { t.OpenSupplyPrice(109); }, StandardNone,
                           [](DeleteInStandard&) { frmCLGYSave::Instance().Custom_Del(); },
                           "您确认要删除当前标准吗？", StandardsOf(20), {"二月"}},
        StandardDeleteCase{"FeeRateStandardRowCurrent", [](DeleteInStandard& t) { t.OpenFeeRate(150); },
                           [](DeleteInStandard& t) { everygrid::ClickCell(t.FeeRate(), 2, 2); }, nullptr,
                           "您正删除当前行，是否继续？", StandardOptions, {"一", "二"}},
        StandardDeleteCase{"FeeRateStandardRowsTwo", [](DeleteInStandard& t) { t.OpenFeeRate(150); },
                           [](DeleteInStandard& t) { SelectRows(t.FeeRate(), 0, 1); }, nullptr, nullptr,
                           StandardOptions, {"三"}},
        StandardDeleteCase{"FeeRateStandard", [](DeleteInStandard& t) { t.OpenFeeRate(151); }, StandardNone,
                           [](DeleteInStandard&) { frmFLDE::Instance().Custom_Del(); }, "您确认要删除当前标准吗？",
                           StandardsOf(19), {"自定"}},
        StandardDeleteCase{"ScaleBandCurrent", [](DeleteInStandard& t) { t.OpenScale(120); },
                           [](DeleteInStandard& t) { everygrid::ClickCell(t.Scale(), 1, 1); }, nullptr,
                           "您正删除当前行，是否继续？", StandardBands, {"0", "1000"}},
        StandardDeleteCase{"ScaleBandsTwo", [](DeleteInStandard& t) { t.OpenScale(120); },
                           [](DeleteInStandard& t) { SelectRows(t.Scale(), 1, 2); }, nullptr, nullptr,
                           StandardBands, {"0"}},
        StandardDeleteCase{"ScaleStandard", [](DeleteInStandard& t) { t.OpenScale(121); }, StandardNone,
                           [](DeleteInStandard&) { frmJGDE::Instance().Custom_Del(); }, "您确认要删除当前标准吗？",
                           StandardsOf(17), {"用户办法"}}),
    CaseName<DeleteInStandard>);

}  // namespace
}  // namespace deletequestion
