// One path of a new user through the item list window of a route file, driven
// through the real main window's menus and toolbar: the file opened from the
// project tree, items added with the dialog as child, after and before,
// renamed in the tree, quantities typed in the grid, an item deleted with the
// Delete key, one copied and one moved through the target dialog; at every
// step the tree, the grid and the rows agree.

#include <QComboBox>
#include <QLineEdit>

#include "itemlist_gui/ItemListWindowFixture.h"
#include "shell/frmMain.h"

namespace itemlisttest {
namespace {

class NewUser : public ItemListWindowFixture {
protected:
    void SetUp() override {
        ItemListWindowFixture::SetUp();
        ASSERT_TRUE(frmMain::Instance().Form_Load());
    }
    void TearDown() override {
        frmDataNew_XM::Runner() = nullptr;
        frmEditTo_XM::Runner() = nullptr;
        if (frmList_XM::Exists()) delete &frmList_XM::Instance();
        if (frmSubList_XM::Exists()) delete &frmSubList_XM::Instance();
        delete &frmMain::Instance();
        ItemListWindowFixture::TearDown();
    }
    frmMain& Main() { return frmMain::Instance(); }
    // "增加非标准项" through a menu entry: the option the command chose, the
    // number proposed (recorded), the name and unit typed, OK, then "放弃".
    void Add(const char* menu, const char* name, const char* unit = "") {
        frmDataNew_XM::Runner() = [this, name, unit](frmDataNew_XM& d) {
            proposals << d.tbData[0]->text();
            d.tbData[1]->setText(QString::fromUtf8(name));
            d.cbData->setEditText(QString::fromUtf8(unit));
            d.bntOK_Click();
            d.btnCancel_Click();
        };
        Main().Menu_Click(QString::fromLatin1(menu));
    }
    // The items in the database as "code name unit quantity", in display order.
    QStringList Rows() {
        return Query().Texts(
            QStringLiteral(
                "SELECT WBS || ' ' || Name || ' ' || IFNULL(Unit, '') || ' ' || printf('%g', IFNULL(SLValue1, 0)) "
                "FROM List WHERE FID = %1 ORDER BY lngSort")
                .arg(lx));
    }
    // The grid's rows as the same text.
    QStringList GridRows() {
        QStringList out;
        for (int row = 0; row < G().RowCount(); ++row) {
            const double quantity = G().CellText(row, 4).toDouble();
            out << G().CellText(row, 0) + ' ' + G().CellText(row, 2) + ' ' + G().CellText(row, 3) + ' ' +
                       QString::number(quantity);
        }
        return out;
    }
    // The tree, its node texts in pre-order, and the rows' codes in display
    // order against the tree's order: they agree when each row's depth and
    // place are the tree's.
    void ExpectAgreement(const QStringList& tree) {
        EXPECT_EQ(TreeTexts(), tree);
        QStringList depths;
        for (const QString& text : tree) depths << QString::number(text.count(QLatin1Char('>')) + 1);
        EXPECT_EQ(Query().Texts(QStringLiteral("SELECT Class FROM List WHERE FID = %1 ORDER BY lngSort").arg(lx)),
                  depths);
    }

    QStringList proposals;
};

TEST_F(NewUser, BuildsARouteFilesItemsThroughTheWindow) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message not expected
    OpenFile(10, lx);                   // the project opened, the file's node clicked
    ASSERT_TRUE(frmList_XM::Exists());
    EXPECT_EQ(ShellHost_Get().Pane_Window(ShellHost::Pane::LeftTop), &W());
    EXPECT_TRUE(basMain::Menu_Visible(QStringLiteral("mnuList_XM")));

    // An empty file: the first item is item 1 whatever the option.
    Add("mnuChild", "第一部分", "公路公里");
    ExpectAgreement({"1.第一部分"});
    Click("1");
    Add("mnuChild", "临时工程", "km");
    Click("1.1");
    Add("mnuNext", "路基工程", "km");
    Click("1.2");
    Add("mnuPrevious", "挖方", "m3");
    EXPECT_EQ(proposals, QStringList({"1", "1", "2", "2"}));
    // The tree shows the names as the routines wrote them: a node the dialog
    // added "intMe.name", the tree rebuilt when 路基工程 moved down to free
    // 1.2 "intMe name"; the rows are renumbered when each dialog closed.
    ExpectAgreement({"1 第一部分", ">1 临时工程", ">2.挖方", ">3 路基工程"});
    EXPECT_EQ(Rows(),
              QStringList({"1 第一部分 公路公里 0", "1.1 临时工程 km 0", "1.2 挖方 m3 0", "1.3 路基工程 km 0"}));

    // A rename in the tree keeps the number out of the name.
    Click("1.1");
    ASSERT_TRUE(T().EditLabel(NodeOf(QStringLiteral("1.1")), QStringLiteral("1.临时道路")));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM List WHERE FID = %1 AND WBS = '1.1'").arg(lx)),
              QStringLiteral("临时道路"));

    // Quantities typed in the grid, each cell written as it is left.
    W().tbList_XM->Select(QStringLiteral("表格"));
    ASSERT_TRUE(G().TypeInto(RowOf(QStringLiteral("1.3")), 4, QStringLiteral("12.5")));
    ASSERT_TRUE(G().PressEnter());
    ASSERT_TRUE(G().TypeInto(RowOf(QStringLiteral("1.2")), 4, QStringLiteral("3000")));
    ASSERT_TRUE(G().PressEnter());
    EXPECT_EQ(GridRows(), Rows());
    EXPECT_EQ(Rows(),
              QStringList({"1 第一部分 公路公里 0", "1.1 临时道路 km 0", "1.2 挖方 m3 3000", "1.3 路基工程 km 12.5"}));
    // "填写公路公里（桥长米）数量" fills the route length into item 1.
    File()->Property_Set(QStringLiteral("路线公里长"), 8.2);
    Main().Menu_Click(QStringLiteral("mnuSetSLValue1"));
    EXPECT_EQ(Rows().first(), QStringLiteral("1 第一部分 公路公里 8.2"));
    EXPECT_EQ(GridRows(), Rows());

    // The Delete key in the grid deletes the item after the question; its
    // siblings keep their codes, the next one becomes current.
    ASSERT_TRUE(G().MoveTo(RowOf(QStringLiteral("1.2")), 2));
    boxes.Expect(QStringLiteral("您正删除项目：挖方，是否继续？"), vb::vbYes);
    G().PressDelete();  // the window takes the key (the grid deletes nothing itself)
    EXPECT_EQ(Rows(), QStringList({"1 第一部分 公路公里 8.2", "1.1 临时道路 km 0", "1.3 路基工程 km 12.5"}));
    EXPECT_EQ(GridRows(), Rows());
    ExpectAgreement({"1 第一部分", ">1 临时道路", ">3 路基工程"});

    // A copy of 1.3 after itself, through the toolbar and the target dialog.
    W().tbList_XM->Select(QStringLiteral("层次"));
    Click("1.3");
    frmEditTo_XM::Runner() = [](frmEditTo_XM& d) {
        for (const grid::TreeNode& node : d.treList_XM->Nodes())
            if (node.Text() == QStringLiteral("3 路基工程")) d.treList_XM->ClickNode(node);
        d.optNM_Click(2);
        d.bntOK_Click();
    };
    Main().tbToolBar_ButtonClick(QStringLiteral("CopyTo"));
    EXPECT_EQ(Rows(), QStringList({"1 第一部分 公路公里 8.2", "1.1 临时道路 km 0", "1.3 路基工程 km 12.5",
                                   "1.4 路基工程 km 12.5"}));
    ExpectAgreement({"1 第一部分", ">1 临时道路", ">3 路基工程", ">4 路基工程"});
    EXPECT_EQ(Selected(), QStringLiteral("1.3"));

    // The copy moved before the first item: 1.1 moves down into the free 1.2,
    // 1.3 keeps its code.
    Click("1.4");
    frmEditTo_XM::Runner() = [](frmEditTo_XM& d) {
        for (const grid::TreeNode& node : d.treList_XM->Nodes())
            if (node.Text() == QStringLiteral("1 临时道路")) d.treList_XM->ClickNode(node);
        d.optNM_Click(1);
        d.bntOK_Click();
    };
    Main().tbToolBar_ButtonClick(QStringLiteral("MoveTo"));
    EXPECT_EQ(Rows(), QStringList({"1 第一部分 公路公里 8.2", "1.1 路基工程 km 12.5", "1.2 临时道路 km 0",
                                   "1.3 路基工程 km 12.5"}));
    ExpectAgreement({"1 第一部分", ">1 路基工程", ">2 临时道路", ">3 路基工程"});
    EXPECT_EQ(Selected(), QStringLiteral("1.1"));
    W().tbList_XM->Select(QStringLiteral("表格"));
    EXPECT_EQ(GridRows(), Rows());
    EXPECT_EQ(GridCode(), QStringLiteral("1.1"));
}

}  // namespace
}  // namespace itemlisttest
