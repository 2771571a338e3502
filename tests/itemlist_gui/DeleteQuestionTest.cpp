// Every deleting command of the route file's windows, with one row and with
// several rows selected by the mouse, then Delete: the question names what
// goes (the row, or each row and their count); 否 keeps the rows, 是 deletes
// them. Rows selected on the sub-item pane go without a question, as on every
// grid; the current line alone is asked about. A new deleting command joins
// the table.

#include <QApplication>
#include <QTest>
#include <functional>

#include "itemlist_gui/EveryGridKeys.h"
#include "itemlist_gui/SubListFixture.h"
#include "platform/grid/GridModel.h"
#include "support/gui/GridMouse.h"

namespace itemlisttest {
namespace {

class DeleteQuestion;

struct DeleteCase {
    const char* name;
    bool pane;  // the sub-item pane's 定额计算类, else the item list's 表格
    // Selects with the mouse on the grid shown.
    std::function<void(DeleteQuestion&, grid::DataGrid&)> select;
    const char* question;  // nullptr: none
    QStringList kept;      // the item's lines or the file's items after 否
    QStringList deleted;   // after 是
};

class DeleteQuestion : public SubListFixture, public ::testing::WithParamInterface<DeleteCase> {
public:
    int Row(const char* wbs) { return RowOf(QString::fromUtf8(wbs)); }
};

void Selectors(grid::DataGrid& g, int first, int last) {
    testsupport::ClickRecordSelector(g, first);
    testsupport::ClickRecordSelector(g, last, Qt::ShiftModifier);
    testsupport::ViewOf(g, 2)->setFocus(Qt::MouseFocusReason);
}

const QStringList kItems{"1", "1.1", "1.2", "15", "15.1"};
const QStringList kLines{"1:1001001", "2:1001002", "3:1001003"};

const DeleteCase kDeleteCases[] = {
    {"ItemListCurrentRow",
     false,
     [](DeleteQuestion& t, grid::DataGrid& g) { everygrid::ClickCell(g, t.Row("15"), 1); },
     "您正删除项目：n15，是否继续？",
     kItems,
     {"1", "1.1", "1.2"}},
    {"ItemListTwoRows",
     false,
     [](DeleteQuestion& t, grid::DataGrid& g) { Selectors(g, t.Row("1.1"), t.Row("1.2")); },
     "您正删除项目：n1.1、n1.2，共 2 项，是否继续？",
     kItems,
     {"1", "15", "15.1"}},
    {"SubItemPaneCurrentLine",
     true,
     [](DeleteQuestion&, grid::DataGrid& g) { everygrid::ClickCell(g, 0, 2); },
     "您正删除当前行，是否继续？",
     kLines,
     {"1:1001002", "2:1001003"}},
    {"SubItemPaneTwoLines",
     true,
     [](DeleteQuestion&, grid::DataGrid& g) { Selectors(g, 0, 1); },
     nullptr,
     {},
     {"1:1001003"}},
};

TEST_P(DeleteQuestion, TheQuestionNamesWhatGoes) {
    const DeleteCase& c = GetParam();
    Line("1.1", 1, 1001001);
    Line("1.1", 2, 1001002);
    Line("1.1", 3, 1001003);
    {
        testsupport::ScriptedMsgBox opening;
        Show("1.1");
    }
    if (c.pane) {
        Activate();
    } else {
        Deactivate();
        Tab("表格");
    }
    grid::DataGrid& g = c.pane ? SG() : G();
    testsupport::ShowGrid(g);
    g.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(g.window()));
    if (c.pane) P().SelectTab(QStringLiteral("定额计算类"));
    auto rows = [&] { return c.pane ? Lines("1.1") : Codes(lx); };
    for (int answer : {vb::vbNo, vb::vbYes}) {
        if (!c.question && answer == vb::vbNo) continue;
        SCOPED_TRACE(answer == vb::vbYes ? "是" : "否");
        c.select(*this, g);
        testsupport::ScriptedMsgBox boxes;
        if (c.question) boxes.Expect(QString::fromUtf8(c.question), answer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.Pending(), 0);
        if (!c.question) {
            EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join('|').toStdString();
        }
        EXPECT_EQ(rows(), answer == vb::vbYes ? c.deleted : c.kept);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDeletingCommand, DeleteQuestion, ::testing::ValuesIn(kDeleteCases),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace itemlisttest
