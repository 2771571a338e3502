// The question table over the deleting commands of the system's own lists:
// 建设项目's projects (删除, one and several selected; the question names the
// projects that go with their files) and the users' table (删除用户 takes the
// current user alone: Ctrl+click on a second row's selector makes that row
// current, and only the user named goes).

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "itemlist_gui/DeleteQuestion.h"
#include "itemlist_gui/EveryGridKeys.h"
#include "platform/grid/TabStrip.h"
#include "project_gui/ProjectDialogsFixture.h"
#include "project_gui/frmFileOpen.h"
#include "shell_gui/frmUserAdmin.h"
#include "support/gui/GridMouse.h"

namespace deletequestion {
namespace {

// Declared ahead because the case type names the fixture, whose base WithParamInterface names the
// case type in turn. DeleteCase uses it just by reference in std::function signatures, so an
// incomplete class is enough.
class DeleteInSystemLists;
using SystemListCase = DeleteCase<DeleteInSystemLists>;

class DeleteInSystemLists : public projecttest::DialogsTest, public ::testing::WithParamInterface<SystemListCase> {
public:
    // The users' window goes before the base fixture is torn down; left to the member's
    // destructor, it would outlive DialogsTest::TearDown. The project window is a shared instance,
    // so it is unloaded here too.
    void TearDown() override {
        users.reset();
        frmFileOpen::Unload();
        DialogsTest::TearDown();
    }
    grid::DataGrid& Projects() { return *frmFileOpen::Instance().tdbgFileOpen; }
    // Projects 甲, 乙 and 丙 of the user, each with a route file, on 预算.
    void OpenProjects() {
        // Each pass yields one line of ProjectRows: 乙 gets the file 路线乙 and reads "乙:路线乙". The
        // user 张工 must match the name in that query.
        for (const char* name : {"甲", "乙", "丙"}) {
            const std::int32_t project = AddProject(QStringLiteral("张工"), 0, QString::fromUtf8(name));
            Link(project, AddFile(10, QStringLiteral("路线") + QString::fromUtf8(name)), 10);
        }
        frmFileOpen& form = frmFileOpen::Instance();
        form.tbFileOpen->Select(QStringLiteral("预算"));
        form.show();
        ShowActive(Projects());
    }
    // Looked up by name at each selection, so the cases do not depend on the grid's order; -1
    // means that column 1 holds no such name.
    int ProjectRow(const char* name) {
        for (int row = 0; row < Projects().RowCount(); ++row)
            if (Projects().CellText(row, 1) == QString::fromUtf8(name)) return row;
        return -1;
    }
    // The projects with their files.
    QStringList ProjectRows() {
        // The left joins keep a project without a file, as "甲:-", so a remaining project that lost
        // its file would fail the comparison too.
        return Query().Texts(
            QStringLiteral("SELECT p.Name || ':' || IFNULL(f.Name, '-') FROM Project p LEFT JOIN Proj_File l ON "
                           "l.PID = p.PID LEFT JOIN FileName f ON f.FID = l.FID WHERE p.UserName = '张工' "
                           "ORDER BY p.PID"));
    }
    void OpenUsers() {
        // ADMIN, which the expected rows also hold, is not added here and so must already be in
        // the table.
        Exec(QStringLiteral("INSERT INTO User (UserName) VALUES ('WANG'), ('LI')"));
        users = std::make_unique<frmUserAdmin>();
        users->show();
        ShowActive(*users->tdbgUserAdmin);
    }
    int UserRow(const char* name) {
        grid::DataGrid& g = *users->tdbgUserAdmin;
        for (int row = 0; row < g.RowCount(); ++row)
            for (int col = 0; col < g.ColumnCount(); ++col)
                if (g.CellText(row, col) == QString::fromUtf8(name)) return row;
        return -1;
    }
    QStringList Users() { return Query().Texts(QStringLiteral("SELECT UserName FROM User ORDER BY UserName")); }
    // Held by the fixture since the selection and the command run after OpenUsers has returned.
    std::unique_ptr<frmUserAdmin> users;
};

// Drive takes its Fixture from the case and not from *this, whose type is the subclass that gtest
// generates for the test.
TEST_P(DeleteInSystemLists, TheQuestionNamesWhatGoes) { Drive(*this, GetParam()); }

auto SystemProjects = [](DeleteInSystemLists& t) { return t.ProjectRows(); };
auto SystemUsers = [](DeleteInSystemLists& t) { return t.Users(); };
auto SystemDeleteProjects = [](DeleteInSystemLists&) {
    QTest::mouseClick(frmFileOpen::Instance().btnDelete, Qt::LeftButton);
};
auto SystemDeleteUser = [](DeleteInSystemLists& t) { QTest::mouseClick(t.users->btnDel, Qt::LeftButton); };

// The prefix Deletes is what CaseNames looks for. The project cases pass vbOKCancel, so Drive
// answers 取消, then 确定; the users' cases keep the default 否 and 是.
INSTANTIATE_TEST_SUITE_P(
    Deletes, DeleteInSystemLists,
    ::testing::Values(
        SystemListCase{"ProjectCurrentRow", [](DeleteInSystemLists& t) { t.OpenProjects(); },
                       [](DeleteInSystemLists& t) { everygrid::ClickCell(t.Projects(), t.ProjectRow("乙"), 1); },
                       SystemDeleteProjects,
                       "删除所选建设项目时，将同时删除相关的项目、单价、费率文件，是否继续？\n所选建设项目：乙",
                       SystemProjects,
                       {"甲:路线甲", "丙:路线丙"},
                       vb::vbOKCancel},
        SystemListCase{"ProjectsTwoRows", [](DeleteInSystemLists& t) { t.OpenProjects(); },
                       [](DeleteInSystemLists& t) {
                           testsupport::ClickRecordSelector(t.Projects(), t.ProjectRow("甲"));
                           // Ctrl adds 丙 and leaves 乙 out, so the question counts 2 and 乙 stays
                           // with its file.
                           testsupport::ClickRecordSelector(t.Projects(), t.ProjectRow("丙"), Qt::ControlModifier);
                       },
                       SystemDeleteProjects,
                       "删除所选建设项目时，将同时删除相关的项目、单价、费率文件，是否继续？\n"
                       "所选建设项目：甲、丙，共 2 项",
                       SystemProjects,
                       {"乙:路线乙"},
                       vb::vbOKCancel},
        SystemListCase{"UserCurrentRow", [](DeleteInSystemLists& t) { t.OpenUsers(); },
                       [](DeleteInSystemLists& t) { everygrid::ClickCell(*t.users->tdbgUserAdmin, t.UserRow("WANG"), 0); },
                       SystemDeleteUser, "您正删除用户:WANG，是否继续？", SystemUsers, {"ADMIN", "LI"}},
        SystemListCase{"UserCtrlClickedRows", [](DeleteInSystemLists& t) { t.OpenUsers(); },
                       [](DeleteInSystemLists& t) {
                           everygrid::ClickCell(*t.users->tdbgUserAdmin, t.UserRow("WANG"), 0);
                           // Drive selects anew before each answer, so WANG is clicked again
                           // before LI; the question names LI, and ADMIN and WANG remain.
                           testsupport::ClickRecordSelector(*t.users->tdbgUserAdmin, t.UserRow("LI"),
                                                            Qt::ControlModifier);
                       },
                       SystemDeleteUser, "您正删除用户:LI，是否继续？", SystemUsers, {"ADMIN", "WANG"}}),
    CaseName<DeleteInSystemLists>);

}  // namespace
}  // namespace deletequestion
