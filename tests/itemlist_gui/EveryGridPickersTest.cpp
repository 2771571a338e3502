// The key contract over the pickers of a unit-price file: the supply-price
// picker, whose only inputs are its two ticks, and the add-resource dialog,
// in which the user's own resources take a name.

#include <memory>

#include "itemlist_gui/EveryGridKinds.h"
#include "unitprice_gui/PickerFixtures.h"

namespace everygrid {
namespace {

// Runs one shared set of grid checks, Drive, KindsHeld and DestroyWhileFocused, over the grids of
// two picker windows. Each case carries a function that opens the window through its fixture and
// hands back the grid, along with the SQL used for reading the database. The fixture owns the
// window it opened, so the grid reference is good only while that window lives. The open function
// also sets the fixture's key, which stays 0 until then.
class EverySupplyPickerGrid;
using SupplyPickerCase = GridCase<EverySupplyPickerGrid>;

class EverySupplyPickerGrid : public unitpricetest::frmCLGYSelectTest,
                              public ::testing::WithParamInterface<SupplyPickerCase> {
public:
    // The picker goes before the base fixture is torn down. After DestroyWindow has already
    // released it, the reset does nothing.
    void TearDown() override {
        picker.reset();
        frmCLGYSelectTest::TearDown();
    }
    grid::DataGrid& OpenPicker() {
        picker = std::make_unique<frmCLGYSelect>();
        picker->show();
        key = dj;
        return *picker->tdbgCLGYSelect;
    }
    std::unique_ptr<frmCLGYSelect> picker;
    // A plain delete of the owned picker would leave the unique_ptr dangling, and TearDown would
    // free it a second time. Other windows have no owner here and are deleted directly.
    void DestroyWindow(QWidget* form) {
        if (form == picker.get())
            picker.reset();
        else
            delete form;
    }
    std::int32_t key = 0;
};

TEST_P(EverySupplyPickerGrid, TakesWhatIsTypedAndEnterAndTabGoOn) {
    Drive(*this, GetParam(), [this](const QString& sql) { return SysQuery().Texts(sql); });
}

TEST_P(EverySupplyPickerGrid, EachNumberColumnHoldsItsKind) {
    KindsHeld(*this, GetParam(), [this](const QString& sql) { return SysQuery().Texts(sql); });
}

TEST_P(EverySupplyPickerGrid, NoFocusHandlerRunsWhileItsWindowIsDestroyed) { DestroyWhileFocused(*this, GetParam()); }

// Joining count and sum makes the result change when a row comes or goes and also when a price
// changes: rows of 3 and 4.5 give 2/7.5. The list of typed inputs is empty.
INSTANTIATE_TEST_SUITE_P(Grids, EverySupplyPickerGrid,
                         ::testing::Values(
                             // The supply prices of the newest standard: the keys go to a name.
                             SupplyPickerCase{"SupplyPriceList",
                                              [](EverySupplyPickerGrid& f) -> grid::DataGrid& { return f.OpenPicker(); },
                                              0,
                                              "SELECT COUNT(*) || '/' || SUM(Value) FROM List_DJ WHERE FID = %1",
                                              {},
                                              3}),
                         [](const ::testing::TestParamInfo<SupplyPickerCase>& info) {
                             return std::string(info.param.name);
                         });

// Declared ahead because the alias names the class and the class's own base list needs the alias.
class EveryResourcePickerGrid;
using ResourcePickerCase = GridCase<EveryResourcePickerGrid>;

class EveryResourcePickerGrid : public unitpricetest::frmAddRCJTest,
                                public ::testing::WithParamInterface<ResourcePickerCase> {
public:
    void TearDown() override {
        dialog.reset();
        frmAddRCJTest::TearDown();
    }
    // The prices of the file: the row of the user's material 2031.
    grid::DataGrid& OpenPrices() {
        dialog = Dialog("预算单价");
        dialog->show();
        // The row is looked up by code in the open dialog, so the case need not fix a position.
        row = RowOf(*dialog, 2031);
        key = dj;
        return *dialog->tdbgAddRCJ;
    }
    std::unique_ptr<frmAddRCJ> dialog;
    void DestroyWindow(QWidget* form) {
        if (form == dialog.get())
            dialog.reset();
        else
            delete form;
    }
    int row = 0;
    std::int32_t key = 0;
};

TEST_P(EveryResourcePickerGrid, TakesWhatIsTypedAndEnterAndTabGoOn) {
    Drive(*this, GetParam(), [this](const QString& sql) { return SysQuery().Texts(sql); });
}

TEST_P(EveryResourcePickerGrid, EachNumberColumnHoldsItsKind) {
    KindsHeld(*this, GetParam(), [this](const QString& sql) { return SysQuery().Texts(sql); });
}

TEST_P(EveryResourcePickerGrid, NoFocusHandlerRunsWhileItsWindowIsDestroyed) { DestroyWhileFocused(*this, GetParam()); }

// Code picks the row; any positive number put for %1 makes the second condition true, so it
// filters nothing out.
const char* const kOwnResourceName = "SELECT Name FROM List_DEDJ WHERE Code = 2031 AND %1 > 0";

// Both inputs go to column 2, and each expects its own text back from kOwnResourceName.
INSTANTIATE_TEST_SUITE_P(Grids, EveryResourcePickerGrid,
                         ::testing::Values(
                             // The name of the user's own material.
                             ResourcePickerCase{"ResourcePickerGrid",
                                                [](EveryResourcePickerGrid& f) -> grid::DataGrid& {
                                                    return f.OpenPrices();
                                                },
                                                -1,
                                                "SELECT COUNT(*) FROM List_DEDJ WHERE %1 > 0",
                                                {{2, "(2)", false, 0, 3, kOwnResourceName, "(2)"},
                                                 {2, "便道养护", true, 0, 3, kOwnResourceName, "便道养护"}}}),
                         [](const ::testing::TestParamInfo<ResourcePickerCase>& info) {
                             // GoogleTest needs these suffixes to be unique within the suite and
                             // made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace everygrid
