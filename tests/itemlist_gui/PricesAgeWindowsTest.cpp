// A new user in the sample project changes the price of 柴油 in the price
// list, as typed into its cell, and runs 造价计算 from the menu: the question
// names the unit-price file; 是 computes the machine prices first, and the
// price list shows the dozer at its new price. So both after 预算价计算 and
// in the sample as it is shipped, whose budget prices were computed before
// the program kept their age. The project tree, the price list's tabs and
// cells are clicked, the price typed.

#include <gtest/gtest.h>

#include <QTest>

#include "MainWindowFixture.h"
#include "compute/ComputAge.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/TabStrip.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"

namespace itemlisttest {
namespace {

class PricesAgeWindows : public MainWindowFixture {
protected:
    void SetUp() override {
        SampleProgram_SetUp();
        basMain::FLClass_Init();
        MainWindow_Show();
        frmMain::Instance().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain::Instance()));
        Open(1);
        Settle();
    }
    static grid::DataGrid& Prices() { return *frmList_DJ::Instance().tdbgList_DJ; }
    // The row of the price list that shows the code, -1 when none does.
    static int RowOf(const QString& code) {
        for (int row = 0; row < Prices().RowCount(); ++row)
            if (Prices().CellText(row, 0) == code) return row;
        return -1;
    }
    // The price list's tab that shows the code, clicked; its row.
    static int Show(const QString& code) {
        grid::TabStrip& tabs = *frmList_DJ::Instance().tbList_DJ;
        for (const char* tab : {"人工", "材料", "机械"}) {
            const int index = tabs.IndexOf(QString::fromUtf8(tab));
            if (index <= 0) continue;
            testsupport::Click(&tabs, tabs.tabRect(index - 1).center());
            Settle();
            if (const int row = RowOf(code); row >= 0) return row;
        }
        return -1;
    }
    void Menu(const char* command) {
        frmMain::Instance().Menu_Click(QString::fromLatin1(command));
        Settle();
    }
};

// The state of the unit-price file before the price is typed.
struct PricesStart {
    const char* name;
    bool budgetPricesComputed;  // 预算价计算 run from the menu first
};

void PrintTo(const PricesStart& s, std::ostream* os) { *os << s.name; }

class PricesAgeStarts : public PricesAgeWindows, public ::testing::WithParamInterface<PricesStart> {};

TEST_P(PricesAgeStarts, APriceTypedAsksBeforeTheComputation) {
    ClickFile(8, 108);
    if (GetParam().budgetPricesComputed) {
        testsupport::ScriptedMsgBox boxes;
        Menu("mnuDJComput");
    }
    const int fuel = Show(QStringLiteral("265"));
    ASSERT_GE(fuel, 0);
    grid::GridView* view = testsupport::ViewOf(Prices(), 4);
    ASSERT_TRUE(view);
    const QModelIndex cell = Prices().Model()->index(fuel, 4);
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).center());
    Settle();
    ASSERT_TRUE(view->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == view);
    // The first key opens the cell's editor, which takes the others.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    Settle();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(".06"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
    // The route file clicked: the price list's row is written as the keys leave it.
    ClickFile(10, 110);
    ASSERT_EQ(Text(QStringLiteral("SELECT Value FROM List_DJ WHERE FID = 108 AND Code = 265")), QStringLiteral("9.06"));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(compute::PricesAge_Text(QStringLiteral("示例单价文件")), vb::vbYes, QStringLiteral("提示"));
        Menu("mnuComput");
    }
    // 55 kg a shift at 9.06 instead of 8.06.
    EXPECT_EQ(Text(QStringLiteral("SELECT FORMAT(Value, '0.00') FROM List_DJ WHERE FID = 108 AND Code = 403")),
              QStringLiteral("870.86"));
    ClickFile(8, 108);
    const int dozer = Show(QStringLiteral("403"));
    ASSERT_GE(dozer, 0);
    EXPECT_EQ(Prices().CellText(dozer, 4), QStringLiteral("870.86"));
    // Computed again, nothing changed: no question.
    ClickFile(10, 110);
    testsupport::ScriptedMsgBox none;
    Menu("mnuComput");
}

INSTANTIATE_TEST_SUITE_P(Starts, PricesAgeStarts,
                         ::testing::Values(PricesStart{"after 预算价计算", true}, PricesStart{"as shipped", false}),
                         [](const ::testing::TestParamInfo<PricesStart>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace itemlisttest
