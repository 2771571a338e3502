// The key contract over the list of the version-5 import dialog: the projects
// of the source database are listed to be picked, not typed over.

#include "import_gui/FileInputFixture.h"
#include "itemlist_gui/EveryGridKinds.h"

namespace everygrid {
namespace {

class EveryImportGrid;
using ImportCase = GridCase<EveryImportGrid>;

class EveryImportGrid : public projecttest::FileInputDialog, public ::testing::WithParamInterface<ImportCase> {
public:
    grid::DataGrid& OpenSource() {
        frmFileInput_TARVO5::Open(Source());
        key = 1;
        return *Form().tdbgSource;
    }
    std::int32_t key = 0;
};

TEST_P(EveryImportGrid, TakesWhatIsTypedAndEnterAndTabGoOn) {
    Drive(*this, GetParam(), [this](const QString& sql) { return Query().Texts(sql); });
}

TEST_P(EveryImportGrid, EachNumberColumnHoldsItsKind) {
    KindsHeld(*this, GetParam(), [this](const QString& sql) { return Query().Texts(sql); });
}

TEST_P(EveryImportGrid, NoFocusHandlerRunsWhileItsWindowIsDestroyed) { DestroyWhileFocused(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Grids, EveryImportGrid,
                         ::testing::Values(
                             // The budget projects of the source: the keys go to a name.
                             ImportCase{"ImportSourceList",
                                        [](EveryImportGrid& f) -> grid::DataGrid& { return f.OpenSource(); },
                                        1,
                                        "SELECT COUNT(*) FROM Project WHERE %1 > 0",
                                        {},
                                        1}),
                         [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace everygrid
