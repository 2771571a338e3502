// The key contract over the quota library windows: a supplementary library's
// quotas and their consumption, the quotas selected into an item, and the
// quotas of a template.

#include "itemlist_gui/EveryGridKinds.h"
#include "quota_gui/QuotaWindowsFixture.h"
#include "quota_gui/frmFXDESelect.h"
#include "support/ScriptedMsgBox.h"

namespace everygrid {
namespace {

class EveryLibraryGrid;
using LibraryCase = GridCase<EveryLibraryGrid>;

class EveryLibraryGrid : public quotagui::LibraryWindow, public ::testing::WithParamInterface<LibraryCase> {
public:
    grid::DataGrid& OpenOn(grid::DataGrid* frmSubList_DE::*member) {
        // Labour is the library's own resource here: its price is typed too.
        OpenSupplementary({QStringLiteral("UPDATE List_DEDJ SET IsNew = 1 WHERE Code = 1")});
        Grids().resize(900, 600);  // room for both grids
        Grids().show();
        key = 108;
        return *(Grids().*member);
    }
    std::int32_t key = 0;
};

TEST_P(EveryLibraryGrid, TakesWhatIsTypedAndEnterAndTabGoOn) {
    Drive(*this, GetParam(), [this](const QString& sql) { return LibRows(*Lib(), sql); });
}

TEST_P(EveryLibraryGrid, EachNumberColumnHoldsItsKind) {
    KindsHeld(*this, GetParam(), [this](const QString& sql) { return LibRows(*Lib(), sql); });
}

TEST_P(EveryLibraryGrid, NoFocusHandlerRunsWhileItsWindowIsDestroyed) { DestroyWhileFocused(*this, GetParam()); }

const char* const kQuotaName = "SELECT Name FROM SubList WHERE Code = 1010002 AND %1 > 0";
const char* const kConsumption = "SELECT printf('%g', Value) FROM [Value] WHERE DECode = 1010001 AND RCJCode = 1 AND %1 > 0";

INSTANTIATE_TEST_SUITE_P(
    Grids, EveryLibraryGrid,
    ::testing::Values(
        // The section's quotas: the second one's name.
        LibraryCase{"QuotaGrid",
                    [](EveryLibraryGrid& f) -> grid::DataGrid& { return f.OpenOn(&frmSubList_DE::tdbgSubList_DE); },
                    1,
                    "SELECT COUNT(*) FROM SubList WHERE %1 > 0",
                    {{1, "(2)", false, 0, 2, kQuotaName, "(2)"},
                     {1, "便道养护", true, 0, 2, kQuotaName, "便道养护"}},
                 0, "您正删除当前行，是否继续？"},
        // The first quota's consumption: labour's quantity; Tab goes on to the
        // next row's code.
        LibraryCase{"ConsumptionGrid",
                    [](EveryLibraryGrid& f) -> grid::DataGrid& { return f.OpenOn(&frmSubList_DE::tdbgValue); },
                    0,
                    "SELECT COUNT(*) FROM [Value] WHERE %1 > 0",
                    {{4, "12", false, 1, 0, kConsumption, "12"},
                     {4, "0.5", false, 1, 0, kConsumption, "0.5"},
                     {4, ".25", false, 1, 0, kConsumption, "0.25"}}}),
    [](const ::testing::TestParamInfo<LibraryCase>& info) { return std::string(info.param.name); });

class EverySelectionGrid;
using SelectionCase = GridCase<EverySelectionGrid>;

class EverySelectionGrid : public quotagui::Templates, public ::testing::WithParamInterface<SelectionCase> {
public:
    void TearDown() override {
        templates.reset();
        Templates::TearDown();
    }
    // Two lines of quota 1010001 selected into the item.
    grid::DataGrid& OpenSelected() {
        basMain::intDESelectTo = 3;
        basMain::intConv = 0;
        Activate();
        Click(QStringLiteral("1.人工挖运土方"));
        Grids().btnAdd_Click();
        testsupport::ScriptedMsgBox again;  // the same quota twice, as the user says
        again.Expect(QStringLiteral("定额 1010001 已选入本项目，是否再次选入？"), vb::vbYes);
        Grids().btnAdd_Click();
        Grids().resize(900, 600);
        Grids().show();
        key = xxFID;
        return *Grids().tdbgSelected;
    }
    grid::DataGrid& OpenTemplate() {
        Template(QStringLiteral("a.txt"), "1010001\r\n1010005\r\n");
        templates = std::make_unique<frmFXDESelect>();
        templates->Form_Load();
        templates->show();
        key = xxFID;
        return *templates->tdbgFXDESelect;
    }
    std::unique_ptr<frmFXDESelect> templates;
    // The window this fixture owns goes as the fixture lets it go.
    void DestroyWindow(QWidget* form) {
        if (form == templates.get())
            templates.reset();
        else
            delete form;
    }
    std::int32_t key = 0;
};

TEST_P(EverySelectionGrid, TakesWhatIsTypedAndEnterAndTabGoOn) {
    Drive(*this, GetParam(), [this](const QString& sql) { return SysQuery().Texts(sql); });
}

TEST_P(EverySelectionGrid, EachNumberColumnHoldsItsKind) {
    KindsHeld(*this, GetParam(), [this](const QString& sql) { return SysQuery().Texts(sql); });
}

TEST_P(EverySelectionGrid, NoFocusHandlerRunsWhileItsWindowIsDestroyed) { DestroyWhileFocused(*this, GetParam()); }

const char* const kLineAmount = "SELECT printf('%g', Value) FROM SubList WHERE FID = %1 AND DECount = 1";
const char* const kLineName = "SELECT SubItemName FROM SubList WHERE FID = %1 AND DECount = 1";

INSTANTIATE_TEST_SUITE_P(
    Grids, EverySelectionGrid,
    ::testing::Values(
        // The lines selected into the item: the first one's amount and name.
        SelectionCase{"SelectedQuotaGrid",
                      [](EverySelectionGrid& f) -> grid::DataGrid& { return f.OpenSelected(); },
                      0,
                      "SELECT COUNT(*) FROM SubList WHERE FID = %1",
                      {{2, "12", false, 0, 3, kLineAmount, "12"},
                       {2, "0.5", false, 0, 3, kLineAmount, "0.5"},
                       {2, ".25", false, 0, 3, kLineAmount, "0.25"},
                       {4, "(2)", false, 0, 5, kLineName, "(2)"},
                       {4, "便道养护", true, 0, 5, kLineName, "便道养护"}},
                 0, "您正删除当前行，是否继续？"},
        // A template's quotas: only the tick takes input; the keys go to the name.
        SelectionCase{"TemplateList",
                      [](EverySelectionGrid& f) -> grid::DataGrid& { return f.OpenTemplate(); },
                      0,
                      "SELECT COUNT(*) FROM SubList WHERE FID = %1",
                      {},
                      3}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace everygrid
