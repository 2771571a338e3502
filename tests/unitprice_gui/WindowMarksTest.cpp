// Each write a unit-price window makes from the keys (a figure typed into a
// grid, a row added on its new-row line or deleted with Delete) marks the
// file's prices: with the mark planted as forgotten, the check of change marks
// fails it, and with nothing planted it passes. One row per window and what it writes; a new window write that
// marks the prices joins the table.

#include <QApplication>
#include <QTest>
#include <functional>

#include "platform/grid/Controls.h"
#include "platform/grid/GridModel.h"
#include "support/MarkCheckPause.h"
#include "unitprice_gui/DJPanesFixture.h"
#include "unitprice_gui/frmAddRCJ.h"
#include "unitprice_gui/frmDEJX_SJ.h"

namespace unitpricetest {
namespace {

class WindowMarks;

struct WindowWrite {
    const char* name;
    std::function<void(WindowMarks&)> run;
};

void PrintTo(const WindowWrite& w, std::ostream* os) { *os << w.name; }

class WindowMarks : public DJPanesTest, public ::testing::WithParamInterface<WindowWrite> {
public:
    // The price list on a tab, shown.
    grid::DataGrid& Prices(const char* tab) {
        Tab(tab);
        List().resize(900, 400);
        testsupport::ShowGrid(Grid());
        return Grid();
    }
    // The material pane on a tab, its material 2031 with a freight leg and a
    // source, shown and active.
    grid::DataGrid& Materials(const char* tab, bool sourceQuota = false) {
        rows->Material(dj, 2031, 10);
        rows->Leg(dj, 2031, QStringLiteral("甲—乙"), 2, 5, 1);
        rows->Source(dj, 2031, QStringLiteral("甲厂"), 1, 9);
        if (sourceQuota) rows->SourceQuota(dj, 2031, QStringLiteral("甲厂"), 1001001, 2);
        file->List_Load();
        Tab("材料");
        EXPECT_TRUE(Grid().MoveTo(0, 0));
        frmSubList_CL& pane = frmSubList_CL::Instance();
        EXPECT_TRUE(pane.tbSubList_CL->Select(QString::fromUtf8(tab)));
        testsupport::ShowGrid(*pane.tdbgSubList_CL);
        pane.window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(pane.window()));
        return *pane.tdbgSubList_CL;
    }
    // The quota grid of the material pane's source 甲厂, which has one quota, shown.
    grid::DataGrid& SourceQuotas() {
        grid::DataGrid& upper = Materials("原价计算", true);
        testsupport::ClickCell(upper, 0, 0);
        grid::DataGrid& quotas = *frmSubList_CL::Instance().tdbgCLComput_DE;
        EXPECT_EQ(quotas.RowCount(), 1);
        testsupport::ShowGrid(quotas);
        return quotas;
    }
    // The machine pane under the price list's machines.
    grid::DataGrid& Machines() {
        Prices("机械");
        grid::DataGrid& g = *frmSubList_JX::Instance().tdbgSubList_JX;
        testsupport::ShowGrid(g);
        return g;
    }
    // The resource picker of the budget prices (增加工料机), shown.
    grid::DataGrid& Picker() {
        basMain::strAddRCJMode = QStringLiteral("预算单价");
        picker = std::make_unique<frmAddRCJ>();
        picker->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(picker.get()));
        return *picker->tdbgAddRCJ;
    }
    // The road-fee standards on a standard of the user's own that prices the
    // user's machine 2502, shown.
    grid::DataGrid& RoadFees() {
        Exec(QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (7001, 18, '自定')"));
        Exec(QStringLiteral("INSERT INTO DEJX_SJ VALUES (7001, 2502, 10, 60, 5, 5, 12, 200, 0)"));
        frmDEJX_SJ& w = frmDEJX_SJ::Instance();
        for (int i = 0; i < w.cbFileName->ListCount(); ++i)
            if (w.cbFileName->ItemData(i) == 7001) w.cbFileName->Pick(i);
        testsupport::ShowGrid(*w.tdbgDEJX_SJ);
        return *w.tdbgDEJX_SJ;
    }
    int RowOfCode(grid::DataGrid& g, int col, int code) {
        for (int r = 0; r < g.RowCount(); ++r)
            if (g.CellText(r, col) == QString::number(code)) return r;
        ADD_FAILURE() << "code " << code << " not listed";
        return 0;
    }
    // A figure typed into a cell and Enter, then the row left with Down.
    static void TypeAndLeaveRow(grid::DataGrid& g, int row, int col, const QString& text) {
        testsupport::ClickCell(g, row, col);
        testsupport::TypeIntoCurrentCell(g, text);
        testsupport::Key(testsupport::ViewOf(g, col), Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    static void Key(Qt::Key key) {
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    }
    // The current row deleted with the key, the question answered 是.
    static void DeleteRow(grid::DataGrid& g, int row) {
        testsupport::ClickCell(g, row, 0);
        g.setFocus();
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(QStringLiteral("您正删除当前行，是否继续？"), vb::vbYes);
        Key(Qt::Key_Delete);
    }

protected:
    void TearDown() override {
        picker.reset();
        frmDEJX_SJ::Unload();
        DJPanesTest::TearDown();
    }
    std::unique_ptr<frmAddRCJ> picker;
};

TEST_P(WindowMarks, AForgottenPricesMarkFailsTheCheck) {
    const WindowWrite& w = GetParam();
    const unsigned prices = static_cast<unsigned>(clsFile_DJ::Change::Prices);
    const QStringList told = testsupport::MarkCheck_Planted(clsFile_DJ::kMarkTables, prices, [&] { w.run(*this); });
    EXPECT_TRUE(testsupport::MarkCheck_Names(told, clsFile_DJ::kMarkTables, QStringLiteral("Prices")))
        << told.join(QLatin1Char('\n')).toStdString();
}

// And with nothing planted the same write passes the check: the window marks it.
TEST_P(WindowMarks, TheWriteIsMarked) {
    const WindowWrite& w = GetParam();
    const QStringList told = testsupport::MarkCheck_Planted(clsFile_DJ::kMarkTables, 0u, [&] { w.run(*this); });
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Writes, WindowMarks,
    ::testing::Values(
        WindowWrite{"PriceTyped",
                    [](WindowMarks& t) {
                        grid::DataGrid& g = t.Prices("材料");
                        t.TypeAndLeaveRow(g, 1, 4, QStringLiteral("9.5"));
                    }},
        WindowWrite{"ShiftQuotaTyped",
                    [](WindowMarks& t) {
                        grid::DataGrid& g = t.Machines();
                        testsupport::ClickCell(g, t.RowOfCode(g, 0, 2502), 2);
                        testsupport::TypeIntoCurrentCell(g, QStringLiteral("90"));
                    }},
        WindowWrite{"MaterialFigureTyped",
                    [](WindowMarks& t) {
                        grid::DataGrid& g = t.Materials("单价计算");
                        testsupport::ClickCell(g, 0, 3);
                        testsupport::TypeIntoCurrentCell(g, QStringLiteral("11"));
                    }},
        WindowWrite{"LegFigureTyped",
                    [](WindowMarks& t) {
                        grid::DataGrid& g = t.Materials("运费计算");
                        testsupport::ClickCell(g, 0, 3);
                        testsupport::TypeIntoCurrentCell(g, QStringLiteral("6"));
                    }},
        WindowWrite{"SourceFigureTyped",
                    [](WindowMarks& t) {
                        grid::DataGrid& g = t.Materials("原价计算");
                        testsupport::ClickCell(g, 0, 2);
                        testsupport::TypeIntoCurrentCell(g, QStringLiteral("9.5"));
                    }},
        WindowWrite{"LegAdded",
                    [](WindowMarks& t) {
                        // Its place, then a figure, which stores the row.
                        grid::DataGrid& g = t.Materials("运费计算");
                        testsupport::ClickCell(g, g.RowCount(), 0);
                        testsupport::TypeIntoCurrentCell(g, QStringLiteral("B"));
                        testsupport::ClickCell(g, g.Row(), 3);
                        testsupport::TypeIntoCurrentCell(g, QStringLiteral("8"));
                    }},
        WindowWrite{"SourceQuotaTyped",
                    [](WindowMarks& t) {
                        grid::DataGrid& g = t.SourceQuotas();
                        testsupport::ClickCell(g, 0, 3);
                        testsupport::TypeIntoCurrentCell(g, QStringLiteral("4.5"));
                    }},
        WindowWrite{"SourceQuotaDeleted", [](WindowMarks& t) { t.DeleteRow(t.SourceQuotas(), 0); }},
        WindowWrite{"LegDeleted",
                    [](WindowMarks& t) { t.DeleteRow(t.Materials("运费计算"), 0); }},
        WindowWrite{"MaterialDeleted",
                    [](WindowMarks& t) { t.DeleteRow(t.Materials("单价计算"), 0); }},
        WindowWrite{"ResourcePriceTyped",
                    [](WindowMarks& t) {
                        grid::DataGrid& g = t.Picker();
                        t.TypeAndLeaveRow(g, t.RowOfCode(g, 1, 2031), 4, QStringLiteral("11"));
                    }},
        WindowWrite{"RoadFeeMachineNamed",
                    [](WindowMarks& t) {
                        grid::DataGrid& g = t.RoadFees();
                        t.TypeAndLeaveRow(g, t.RowOfCode(g, 0, 2502), 1, QStringLiteral("Truck"));
                    }}),
    [](const ::testing::TestParamInfo<WindowWrite>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unitpricetest
