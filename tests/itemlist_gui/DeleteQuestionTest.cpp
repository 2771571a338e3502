// The question table over the deleting commands of the cost files' windows:
// the item list's 表格 of a route file and of a bid-section file (an item
// goes with its sub-items, which the question counts), the
// sub-item pane, and the project tree's file deletion (编辑 → 删除 on the
// tree). With one row and with several rows selected by the mouse, then the
// command: the question names what goes (the row, or each row and their
// count); 否 keeps the rows, 是 deletes them. Rows selected on the sub-item
// pane go without a question, as on every grid; the current line alone is
// asked about. The tree deletes one file: Ctrl with a second node selects
// that node alone, and only the file named goes.

#include <QApplication>
#include <QTest>

#include "itemlist_gui/DeleteQuestion.h"
#include "itemlist_gui/EveryGridKeys.h"
#include "itemlist_gui/SubListFixture.h"
#include "platform/grid/GridModel.h"
#include "support/gui/GridMouse.h"
#include "shell_gui/frmMain.h"
#include "project_gui/frmProject.h"
#include "feerate_gui/frmList_FL.h"
#include "feerate_gui/frmSubList_FL.h"

namespace deletequestion {
namespace {

class DeleteInCostFile;
using CostFileCase = DeleteCase<DeleteInCostFile>;

class DeleteInCostFile : public itemlisttest::SubListFixture, public ::testing::WithParamInterface<CostFileCase> {
public:
    using SubListFixture::Codes, SubListFixture::Lines, SubListFixture::G, SubListFixture::SG, SubListFixture::T,
        SubListFixture::lx, SubListFixture::lx2, SubListFixture::bd, SubListFixture::fl, SubListFixture::OpenFile,
        SubListFixture::Tree, SubListFixture::Query;
    int Row(const char* wbs) { return RowOf(QString::fromUtf8(wbs)); }
    // The route file's item 1.1 with three lines, on the item list's 表格
    // or on the sub-item pane's 定额计算类.
    void OpenRoute(bool pane) {
        Line("1.1", 1, 1001001);
        Line("1.1", 2, 1001002);
        Line("1.1", 3, 1001003);
        {
            testsupport::ScriptedMsgBox opening;
            Show("1.1");
        }
        if (pane) {
            Activate();
        } else {
            Deactivate();
            Tab("表格");
        }
        ShowActive(pane ? SG() : G());
        if (pane) P().SelectTab(QStringLiteral("定额计算类"));
    }
    // The route file's item tree.
    void OpenRouteTree() {
        OpenFile(10, lx);
        ShowActive(T());
    }
    void ClickItemNode(const char* wbs) {
        const grid::TreeNode node = NodeOf(QString::fromUtf8(wbs));
        ASSERT_TRUE(node) << wbs;
        T().scrollToItem(node.Item());
        testsupport::Click(T().viewport(), T().visualItemRect(node.Item()).center());
        QCoreApplication::processEvents();
    }
    // The bid-section file's items on the item list's 表格.
    void OpenBill() {
        Items(bd, {"1", "1.1", "1.2", "1.3", "1.4", "1.4.1", "1.4.2", "15"});
        Exec(QStringLiteral("UPDATE List SET lngSort = rowid WHERE FID = %1").arg(bd));
        OpenFile(12, bd);
        Tab("表格");
        ShowActive(G());
    }
    // A press and release of the left button on the file's node of the
    // project tree, where it is drawn.
    void ClickFileNode(std::int32_t fid, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        grid::TreeView& tree = Tree();
        QTreeWidgetItem* item = tree.ItemByKey(Key(10, fid)).Item();
        ASSERT_TRUE(item);
        tree.scrollToItem(item);
        testsupport::Click(tree.viewport(), tree.visualItemRect(item).center(), modifiers);
        QCoreApplication::processEvents();
    }
    // The fee-rate file's classes, in the upper pane or the lower one.
    grid::DataGrid& FeeRateGrid(bool lower) {
        return lower ? *frmSubList_FL::Instance().tdbgSubList_FL : *frmList_FL::Instance().tdbgList_FL;
    }
    void OpenFeeRate(bool lower) {
        {
            testsupport::ScriptedMsgBox opening;
            OpenFile(9, fl);
            frmList_FL::Instance().Form_Activate();
            frmSubList_FL::Instance().Form_Activate();
        }
        ShowActive(FeeRateGrid(lower));
    }
    QStringList Files() {
        return Query().Texts(QStringLiteral("SELECT f.Name FROM Proj_File p JOIN FileName f ON f.FID = p.FID "
                                            "WHERE p.PID = %1 AND p.FType = 10 ORDER BY f.FID")
                                 .arg(pid));
    }
};

TEST_P(DeleteInCostFile, TheQuestionNamesWhatGoes) { Drive(*this, GetParam()); }

auto CostRouteItems = [](DeleteInCostFile& t) { return t.Codes(t.lx); };
auto CostRouteLines = [](DeleteInCostFile& t) { return t.Lines("1.1"); };
// By name: a bill's codes close up after a deletion.
auto CostBillItems = [](DeleteInCostFile& t) {
    return t.Query().Texts(QStringLiteral("SELECT Name FROM List WHERE FID = %1 ORDER BY lngSort").arg(t.bd));
};
auto CostRouteFiles = [](DeleteInCostFile& t) { return t.Files(); };
auto CostFeeClasses = [](DeleteInCostFile& t) {
    return t.Query().Texts(QStringLiteral("SELECT Code FROM List_FL WHERE FID = %1 ORDER BY Code").arg(t.fl));
};
auto CostEditDelete = [](DeleteInCostFile&) { frmMain::Instance().Menu_Click(QStringLiteral("mnuEditDel")); };

INSTANTIATE_TEST_SUITE_P(
    Deletes, DeleteInCostFile,
    ::testing::Values(
        CostFileCase{"ItemListCurrentRow", [](DeleteInCostFile& t) { t.OpenRoute(false); },
                     [](DeleteInCostFile& t) { everygrid::ClickCell(t.G(), t.Row("15"), 1); }, nullptr,
                     "您正删除项目：n15（连同下级项目 1 项），是否继续？", CostRouteItems, {"1", "1.1", "1.2"}},
        CostFileCase{"ItemListTwoRows", [](DeleteInCostFile& t) { t.OpenRoute(false); },
                     [](DeleteInCostFile& t) { SelectRows(t.G(), t.Row("1.1"), t.Row("1.2")); }, nullptr,
                     "您正删除项目：n1.1、n1.2，共 2 项，是否继续？", CostRouteItems, {"1", "15", "15.1"}},
        CostFileCase{"ItemTreeParent", [](DeleteInCostFile& t) { t.OpenRouteTree(); },
                     [](DeleteInCostFile& t) { t.ClickItemNode("1"); }, nullptr,
                     "您正删除项目：n1（连同下级项目 2 项），是否继续？", CostRouteItems, {"15", "15.1"}},
        CostFileCase{"SubItemPaneCurrentLine", [](DeleteInCostFile& t) { t.OpenRoute(true); },
                     [](DeleteInCostFile& t) { everygrid::ClickCell(t.SG(), 0, 2); }, nullptr,
                     "您正删除当前行，是否继续？", CostRouteLines, {"1:1001002", "2:1001003"}},
        CostFileCase{"SubItemPaneTwoLines", [](DeleteInCostFile& t) { t.OpenRoute(true); },
                     [](DeleteInCostFile& t) { SelectRows(t.SG(), 0, 1); }, nullptr, nullptr, CostRouteLines,
                     {"1:1001003"}},
        CostFileCase{"BillItemListCurrentRow", [](DeleteInCostFile& t) { t.OpenBill(); },
                     [](DeleteInCostFile& t) { everygrid::ClickCell(t.G(), t.Row("1.3"), 1); }, nullptr,
                     "您正删除项目：n1.3，是否继续？", CostBillItems,
                     {"n1", "n1.1", "n1.2", "n1.4", "n1.4.1", "n1.4.2", "n15"}},
        CostFileCase{"BillItemListFourRows", [](DeleteInCostFile& t) { t.OpenBill(); },
                     [](DeleteInCostFile& t) { SelectRows(t.G(), t.Row("1.1"), t.Row("1.4")); }, nullptr,
                     "您正删除项目：n1.1、n1.2、n1.3等，共 4 项（连同下级项目 2 项），是否继续？", CostBillItems,
                     {"n1", "n15"}},
        CostFileCase{"ProjectTreeFile",
                     [](DeleteInCostFile& t) {
                         t.OpenFile(10, t.lx);
                         ShowActive(t.Tree());
                     },
                     [](DeleteInCostFile& t) { t.ClickFileNode(t.lx2); }, CostEditDelete,
                     "您正删除文件:路线乙，是否继续？", CostRouteFiles, {"路线甲"}},
        CostFileCase{"ProjectTreeFileCtrlClicked",
                     [](DeleteInCostFile& t) {
                         t.OpenFile(10, t.lx);
                         ShowActive(t.Tree());
                     },
                     [](DeleteInCostFile& t) {
                         t.ClickFileNode(t.lx2);
                         t.ClickFileNode(t.lx, Qt::ControlModifier);
                     },
                     CostEditDelete, "您正删除文件:路线甲，是否继续？", CostRouteFiles, {"路线乙"}},
        CostFileCase{"FeeRateClassCurrentRow", [](DeleteInCostFile& t) { t.OpenFeeRate(false); },
                     [](DeleteInCostFile& t) { everygrid::ClickCell(t.FeeRateGrid(false), 1, 1); }, nullptr,
                     "您正删除当前行，是否继续？\n取费类 2“二类”及其各项费率将被删除。", CostFeeClasses, {"1", "7"}},
        CostFileCase{"FeeRateClassesTwoRows", [](DeleteInCostFile& t) { t.OpenFeeRate(false); },
                     [](DeleteInCostFile& t) { SelectRows(t.FeeRateGrid(false), 0, 1); }, nullptr, nullptr,
                     CostFeeClasses, {"7"}},
        CostFileCase{"FeeRatePaneCurrentRow", [](DeleteInCostFile& t) { t.OpenFeeRate(true); },
                     [](DeleteInCostFile& t) { everygrid::ClickCell(t.FeeRateGrid(true), 2, 1); }, nullptr,
                     "您正删除当前行，是否继续？\n取费类 7“七类”及其各项费率将被删除。", CostFeeClasses, {"1", "2"}},
        CostFileCase{"FeeRatePaneTwoRows", [](DeleteInCostFile& t) { t.OpenFeeRate(true); },
                     [](DeleteInCostFile& t) { SelectRows(t.FeeRateGrid(true), 1, 2); }, nullptr, nullptr,
                     CostFeeClasses, {"1"}}),
    CaseName<DeleteInCostFile>);

}  // namespace
}  // namespace deletequestion
