// The material pane's upper grid by the keys, on each of its tabs: Delete
// deletes the current row after the grid's question (a material added to
// 单价计算 by mistake can be taken out again), and Escape twice drops a row
// begun on the new-row line.

#include <QApplication>
#include <QTest>

#include "support/gui/QtWarnings.h"
#include "unitprice_gui/DJPanesFixture.h"

namespace unitpricetest {
namespace {

const QString kDeleteQuestion = QStringLiteral("您正删除当前行，是否继续？");

// Each tab's rows and the table they are kept in.
const struct TabRows {
    const char* tab;
    const char* count;  // the rows of the tab in the database
    int rows;
} kTabs[] = {
    {"单价计算", "SELECT COUNT(*) FROM CLComput", 2},
    {"运费计算", "SELECT COUNT(*) FROM CLYF_List WHERE Code = 2031", 1},
    {"原价计算", "SELECT COUNT(*) FROM CLYJ_List WHERE Code = 2031", 1},
};

void PrintTo(const TabRows& t, std::ostream* os) { *os << t.tab; }

class MaterialPaneKeysTest : public DJPanesTest {
protected:
    // Materials 2031 and 2032 computed, 2031 with a freight leg and a source.
    frmSubList_CL& Pane(const char* tab) {
        rows->Material(dj, 2031, 10);
        rows->Leg(dj, 2031, QStringLiteral("甲—乙"), 2, 5, 1);
        rows->Source(dj, 2031, QStringLiteral("甲厂"), 1, 9);
        rows->Material(dj, 2032, 10);
        file->List_Load();
        Tab("材料");
        EXPECT_TRUE(Grid().MoveTo(0, 0));
        frmSubList_CL& pane = frmSubList_CL::Instance();
        EXPECT_TRUE(pane.tbSubList_CL->Select(QString::fromUtf8(tab)));
        testsupport::ShowGrid(*pane.tdbgSubList_CL);
        pane.window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(pane.window()));
        return pane;
    }
    // The keys on the grid's current cell, as after a click on it.
    void Key(Qt::Key key) {
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    }
};


// Ctrl+PgDn / Ctrl+PgUp from the grid go round the tabs and leave the keys in
// the grid, which each tab binds anew: the next keys go to the new tab's rows.
TEST_F(MaterialPaneKeysTest, PageKeysLeaveTheKeysInTheGrid) {
    frmSubList_CL& pane = Pane("单价计算");
    grid::DataGrid& g = *pane.tdbgSubList_CL;
    const auto inGrid = [&g] {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == &g || g.isAncestorOf(focus));
    };
    g.setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(inGrid());
    const struct {
        Qt::Key key;
        const char* tab;
    } steps[] = {{Qt::Key_PageDown, "运费计算"}, {Qt::Key_PageDown, "原价计算"},
                 {Qt::Key_PageDown, "单价计算"}, {Qt::Key_PageUp, "原价计算"}};
    for (const auto& [key, tab] : steps) {
        SCOPED_TRACE(tab);
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(pane.tbSubList_CL->SelectedKey(), QString::fromUtf8(tab));
        ASSERT_TRUE(inGrid());
    }
}

class MaterialTabKeys : public MaterialPaneKeysTest, public ::testing::WithParamInterface<TabRows> {};

TEST_P(MaterialTabKeys, DeleteTakesTheCurrentRowAfterTheQuestion) {
    {
        const TabRows& t = GetParam();
        frmSubList_CL& pane = Pane(t.tab);
        grid::DataGrid& g = *pane.tdbgSubList_CL;
        ASSERT_EQ(g.RowCount(), t.rows);
        testsupport::ClickCell(g, 0, 0);
        g.setFocus();
        ASSERT_TRUE(g.isAncestorOf(QApplication::focusWidget()));
        for (const int answer : {int(vb::vbNo), int(vb::vbYes)}) {
            testsupport::ScriptedMsgBox boxes;
            boxes.ExpectContaining(kDeleteQuestion, answer);
            Key(Qt::Key_Delete);
        }
        EXPECT_EQ(Count(QString::fromUtf8(t.count)), t.rows - 1);
        EXPECT_EQ(g.RowCount(), t.rows - 1);
        // 编辑 → 删除 does the same with the row current.
        if (g.RowCount() > 0) {
            testsupport::ClickCell(g, 0, 0);
            testsupport::ScriptedMsgBox boxes;
            boxes.ExpectContaining(kDeleteQuestion, vb::vbYes);
            pane.Data_Delete();
            EXPECT_EQ(Count(QString::fromUtf8(t.count)), t.rows - 2);
        }
    }
}

// A row begun on the new-row line of the legs or the sources goes with
// Escape, whichever cell was typed in: nothing is written and no message
// comes, also when the row is left afterwards.
TEST_P(MaterialTabKeys, EscapeDropsARowBegunOnTheNewRowLine) {
    {
        const TabRows& t = GetParam();
        frmSubList_CL& pane = Pane(t.tab);
        grid::DataGrid& g = *pane.tdbgSubList_CL;
        // Materials join the computation through 添加计算材料, not a new row.
        if (!g.AllowAddNew()) return;
        testsupport::QtWarnings warnings;
        testsupport::ScriptedMsgBox boxes;  // none expected
        // The place or source (kept back until the row is left) and a figure.
        for (const int col : {0, 2}) {
            SCOPED_TRACE(col);
            testsupport::ClickCell(g, t.rows, col);
            ASSERT_TRUE(g.IsAddNewRow());
            testsupport::TypeKeys(QApplication::focusWidget(), QStringLiteral("7"));
            Key(Qt::Key_Escape);
            Key(Qt::Key_Escape);
            EXPECT_FALSE(g.DataChanged());
            EXPECT_EQ(g.RowCount(), t.rows);
            testsupport::ClickCell(g, 0, 0);
            pane.tdbgCLComput_DE->setFocus();
            QCoreApplication::processEvents();
            EXPECT_EQ(Count(QString::fromUtf8(t.count)), t.rows);
        }
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Tabs, MaterialTabKeys, ::testing::ValuesIn(kTabs),
                         [](const ::testing::TestParamInfo<TabRows>& info) {
                             return std::string(info.index == 0 ? "Materials" : info.index == 1 ? "Freight" : "Sources");
                         });

}  // namespace
}  // namespace unitpricetest
