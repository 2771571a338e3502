// The key contract over the grids of the project dialogs: the property sheet
// of a route file, the project manager, the shared files offered to a
// project, and the users' table.

#include <memory>

#include "itemlist_gui/EveryGridKinds.h"
#include "platform/VariantArray.h"
#include "platform/grid/TabStrip.h"
#include "platform/vb/Conversions.h"
#include "project_gui/PropertyFixture.h"
#include "project_gui/frmFileOpen.h"
#include "project_gui/frmFileShare.h"
#include "shell_gui/frmUserAdmin.h"

namespace everygrid {
namespace {

class EveryDialogGrid;
using DialogCase = GridCase<EveryDialogGrid>;

// The sheet edits the file's property array (√ writes it): its queries name a
// row of the array, "ARRAY <row>" for the number of a number row, "ARRAY" for
// the rows.
class EveryDialogGrid : public projecttest::PropertyTest, public ::testing::WithParamInterface<DialogCase> {
public:
    void TearDown() override {
        users.reset();
        frmFileOpen::Unload();
        frmFileShare::Unload();
        PropertyTest::TearDown();
    }
    QStringList Texts(const QString& sql) {
        if (!sql.startsWith(QStringLiteral("ARRAY"))) return Query().Texts(sql);
        const std::shared_ptr<VariantArray> array = frmProperty::Instance().tdbgProperty->Array();
        if (!array) return {QStringLiteral("<no array>")};
        if (sql == QStringLiteral("ARRAY")) return {QString::number(array->RowCount())};
        // A number row: the number the typed text is.
        return {QString::number(vb::Val(array->Text(sql.section(QLatin1Char(' '), 1).toInt(), 1)))};
    }
    grid::DataGrid& OpenPropertySheet() {
        frmProperty& form = Show(QStringLiteral("R路线"), route);
        form.show();
        return *form.tdbgProperty;
    }
    // The fee-rate file's sheet in the same window, what was typed into the
    // route's dropped.
    grid::DataGrid& OpenFeeRateSheet() {
        if (frmProperty::Exists()) {
            frmProperty::Instance().tdbgProperty->CancelEdit();
            frmProperty::Instance().Sheet_Discard();
        }
        frmProperty& form = Show(QStringLiteral("R费率"), fl);
        form.show();
        return *form.tdbgProperty;
    }
    grid::DataGrid& OpenProjects() {
        AddProject(QStringLiteral("张工"), 0, QStringLiteral("甲"));
        AddProject(QStringLiteral("张工"), 0, QStringLiteral("乙"));
        frmFileOpen& form = frmFileOpen::Instance();
        form.tbFileOpen->Select(QStringLiteral("预算"));
        form.show();
        // The project listed first.
        key = static_cast<std::int32_t>(
            Scalar(QStringLiteral("SELECT PID FROM Project WHERE Name = '%1'").arg(form.tdbgFileOpen->CellText(0, 1))));
        return *form.tdbgFileOpen;
    }
    // Another user's project offers a unit-price file for sharing.
    grid::DataGrid& OpenSharedFiles() {
        const std::int32_t other = AddProject(QStringLiteral("李工"), 0, QStringLiteral("别的项目"));
        const std::int32_t shared = AddFile(8, QStringLiteral("共享单价"), -1, 0, QStringLiteral("李工"));
        AddTemplateRows(shared, 10);
        SetProperty(shared, 6, 0);
        Link(other, shared, 8);
        OpenProject();
        tree.SetSelectedItem(tree.Node(QStringLiteral("R单价")));
        key = pid;
        frmFileShare& form = frmFileShare::Instance();
        form.show();
        return *form.tdbgFileShare;
    }
    grid::DataGrid& OpenUsers() {
        Exec(QStringLiteral("INSERT INTO User (UserName) VALUES ('WANG')"));
        users = std::make_unique<frmUserAdmin>();
        users->show();
        key = 1;
        return *users->tdbgUserAdmin;
    }
    std::unique_ptr<frmUserAdmin> users;
    // The window this fixture owns goes as the fixture lets it go.
    void DestroyWindow(QWidget* form) {
        if (form == users.get())
            users.reset();
        else
            delete form;
    }
    std::int32_t key = 0;
};

TEST_P(EveryDialogGrid, TakesWhatIsTypedAndEnterAndTabGoOn) {
    Drive(*this, GetParam(), [this](const QString& sql) { return Texts(sql); });
}

TEST_P(EveryDialogGrid, EachNumberColumnHoldsItsKind) {
    KindsHeld(*this, GetParam(), [this](const QString& sql) { return Texts(sql); });
}

TEST_P(EveryDialogGrid, NoFocusHandlerRunsWhileItsWindowIsDestroyed) { DestroyWhileFocused(*this, GetParam()); }

const char* const kRouteLength = "ARRAY 3";
const char* const kProjectName = "SELECT Name FROM Project WHERE PID = %1";
const char* const kMaker = "SELECT BZName FROM Project WHERE PID = %1";
const char* const kAdminNote = "SELECT Note FROM User WHERE UserName = 'ADMIN' AND %1 > 0";

INSTANTIATE_TEST_SUITE_P(
    Grids, EveryDialogGrid,
    ::testing::Values(
        // A route file's sheet: its length, a number row. A fee-rate file's
        // sheet: its mileage (综合里程km) opens the food-transport dialog.
        DialogCase{"PropertySheet",
                   [](EveryDialogGrid& f) -> grid::DataGrid& { return f.OpenPropertySheet(); },
                   3,
                   "ARRAY",
                   {{1, "12", false, 1, 1, kRouteLength, "12"},
                    {1, "0.5", false, 1, 1, kRouteLength, "0.5"},
                    {1, ".25", false, 1, 1, kRouteLength, "0.25"}},
                   0,
                   nullptr,
                   "请在英文或中文半角状态下输入数值！",
                   {{"费率文件", [](EveryDialogGrid& f) -> grid::DataGrid& { return f.OpenFeeRateSheet(); }, 10}},
                   {"费率文件:值"}},
        // The project manager: the name and maker of the budget project listed first.
        DialogCase{"ProjectList",
                   [](EveryDialogGrid& f) -> grid::DataGrid& { return f.OpenProjects(); },
                   0,
                   "SELECT COUNT(*) FROM Project WHERE %1 > 0",
                   {{1, "(2)", false, 0, 2, kProjectName, "(2)"},
                    {1, "便道养护", true, 0, 2, kProjectName, "便道养护"},
                    {2, "(2)", false, 0, 3, kMaker, "(2)"}}},
        // The files offered for sharing: a list.
        DialogCase{"SharedFileList",
                   [](EveryDialogGrid& f) -> grid::DataGrid& { return f.OpenSharedFiles(); },
                   0,
                   "SELECT COUNT(*) FROM Proj_File WHERE PID = %1",
                   {},
                   0},
        // The users: the administrator's description; Tab goes on to the next
        // user's name (a cell that refuses typing, not a locked one).
        DialogCase{"UserGrid",
                   [](EveryDialogGrid& f) -> grid::DataGrid& { return f.OpenUsers(); },
                   0,
                   "SELECT COUNT(*) FROM User WHERE %1 > 0",
                   {{1, "(2)", false, 1, 0, kAdminNote, "(2)"},
                    {1, "便道养护", true, 1, 0, kAdminNote, "便道养护"}}}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace everygrid
