// Paths of a new user through the item list window, driven through the real
// main window's menus and toolbar, each file opened from the project tree: in
// a route file items added with the dialog as child, after and before,
// renamed in the tree, quantities typed in the grid, an item deleted with the
// Delete key, one copied and one moved through the target dialog; in a
// bid-section file a bill built in the grid, its levels changed, exported and
// imported into another file. The tree, the grid and the rows agree.

#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include "itemlist_gui/ItemListWindowFixture.h"
#include "platform/vb/CommonDialog.h"
#include "shell_gui/frmMain.h"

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
    // The tree reads "intMe.name" throughout: a node the dialog added as
    // much as the nodes of the tree rebuilt when 路基工程 moved down to free
    // 1.2; the rows are renumbered when each dialog closed.
    ExpectAgreement({"1.第一部分", ">1.临时工程", ">2.挖方", ">3.路基工程"});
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
    ExpectAgreement({"1.第一部分", ">1.临时道路", ">3.路基工程"});

    // A copy of 1.3 after itself, through the toolbar and the target dialog.
    W().tbList_XM->Select(QStringLiteral("层次"));
    Click("1.3");
    frmEditTo_XM::Runner() = [](frmEditTo_XM& d) {
        for (const grid::TreeNode& node : d.treList_XM->Nodes())
            if (node.Text() == QStringLiteral("3.路基工程")) d.treList_XM->ClickNode(node);
        d.optNM_Click(2);
        d.bntOK_Click();
    };
    Main().tbToolBar_ButtonClick(QStringLiteral("CopyTo"));
    EXPECT_EQ(Rows(), QStringList({"1 第一部分 公路公里 8.2", "1.1 临时道路 km 0", "1.3 路基工程 km 12.5",
                                   "1.4 路基工程 km 12.5"}));
    ExpectAgreement({"1.第一部分", ">1.临时道路", ">3.路基工程", ">4.路基工程"});
    EXPECT_EQ(Selected(), QStringLiteral("1.3"));

    // The copy moved before the first item: 1.1 moves down into the free 1.2,
    // 1.3 keeps its code.
    Click("1.4");
    frmEditTo_XM::Runner() = [](frmEditTo_XM& d) {
        for (const grid::TreeNode& node : d.treList_XM->Nodes())
            if (node.Text() == QStringLiteral("1.临时道路")) d.treList_XM->ClickNode(node);
        d.optNM_Click(1);
        d.bntOK_Click();
    };
    Main().tbToolBar_ButtonClick(QStringLiteral("MoveTo"));
    EXPECT_EQ(Rows(), QStringList({"1 第一部分 公路公里 8.2", "1.1 路基工程 km 12.5", "1.2 临时道路 km 0",
                                   "1.3 路基工程 km 12.5"}));
    ExpectAgreement({"1.第一部分", ">1.路基工程", ">2.临时道路", ">3.路基工程"});
    EXPECT_EQ(Selected(), QStringLiteral("1.1"));
    W().tbList_XM->Select(QStringLiteral("表格"));
    EXPECT_EQ(GridRows(), Rows());
    EXPECT_EQ(GridCode(), QStringLiteral("1.1"));
}

// A bill built in the grid of a bid-section file: items added as 子项, 后项 and
// 前项 of the grid's row with their numbers and names typed, one demoted under
// its earlier sibling and promoted again, the bill exported and imported into
// a second, empty bid-section file; in both files the tree, the grid and the
// rows agree.
TEST_F(NewUser, BuildsABillInTheGridAndCarriesItToAnotherFile) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message not expected
    const std::int32_t bd2 = NewFile(12, QStringLiteral("标段乙"), pid);
    NameFeeRate(bd2, 12);
    // Both bills start with their top row; the first has a chapter (a
    // chapter row of a bill has no number of its own).
    for (std::int32_t fid : {bd, bd2}) Build().Item(fid, QStringLiteral("1"), 0, QStringLiteral("工程量清单"));
    Build().Item(bd, QStringLiteral("1.1"), 0, QStringLiteral("第100章总则"));
    Exec(QStringLiteral("UPDATE List SET strMe = '' WHERE FID = %1 AND WBS = '1.1'").arg(bd));
    const QString path = folder + QStringLiteral("清单.csv");
    vb::FileChooser chooser =
        vb::SetFileChooser([&path](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Choose({path}); });
    OpenFile(12, bd);
    W().tbList_XM->Select(QStringLiteral("表格"));
    // Each new row comes with the grid on its "清单编码": the number and the
    // name are typed there, each cell written as it is left.
    auto type = [this](const char* strMe, const char* name) {
        ASSERT_EQ(G().Col(), 1);
        ASSERT_TRUE(G().TypeText(QString::fromUtf8(strMe)));
        ASSERT_TRUE(G().PressEnter());
        ASSERT_TRUE(G().TypeInto(G().Row(), 2, QString::fromUtf8(name)));
        ASSERT_TRUE(G().PressEnter());
    };
    ASSERT_TRUE(G().MoveTo(RowOf(QStringLiteral("1.1")), 2));
    Main().Menu_Click(QStringLiteral("mnuChild"));
    EXPECT_EQ(GridCode(), QStringLiteral("1.1.1"));
    type("101", "通则");
    Main().Menu_Click(QStringLiteral("mnuNext"));
    EXPECT_EQ(GridCode(), QStringLiteral("1.1.2"));
    type("103", "临时设施");
    Main().Menu_Click(QStringLiteral("mnuPrevious"));
    EXPECT_EQ(GridCode(), QStringLiteral("1.1.2"));
    type("102", "工程管理");
    const QString bill =
        QStringLiteral("SELECT WBS || '|' || strMe || '|' || Name FROM List WHERE FID = %1 ORDER BY lngSort");
    EXPECT_EQ(Query().Texts(bill.arg(bd)), QStringList({"1|1|工程量清单", "1.1||第100章总则", "1.1.1|101|通则",
                                                        "1.1.2|102|工程管理", "1.1.3|103|临时设施"}));
    // "层次降低" puts 临时设施 under 工程管理, "层次提升" brings it back.
    ASSERT_TRUE(G().MoveTo(RowOf(QStringLiteral("1.1.3")), 2));
    Main().tbToolBar_ButtonClick(QStringLiteral("ClassDown"));
    EXPECT_EQ(Query().Texts(bill.arg(bd)).last(), QStringLiteral("1.1.2.1|103|临时设施"));
    ASSERT_TRUE(G().MoveTo(RowOf(QStringLiteral("1.1.2.1")), 2));
    Main().tbToolBar_ButtonClick(QStringLiteral("ClassUp"));
    const QStringList built = Query().Texts(bill.arg(bd));
    EXPECT_EQ(built, QStringList({"1|1|工程量清单", "1.1||第100章总则", "1.1.1|101|通则", "1.1.2|102|工程管理",
                                  "1.1.3|103|临时设施"}));
    auto agree = [this, &bill](std::int32_t fid) {
        QStringList grid, tree;
        for (int row = 0; row < G().RowCount(); ++row)
            grid << G().CellText(row, 0) + '|' + G().CellText(row, 1) + '|' + G().CellText(row, 2);
        EXPECT_EQ(grid, Query().Texts(bill.arg(fid)));
        for (const QString& line : Query().Texts(bill.arg(fid))) {
            const QStringList parts = line.split('|');
            tree << QString(parts[0].count(QLatin1Char('.')), QLatin1Char('>')) + parts[1] + ' ' + parts[2];
        }
        EXPECT_EQ(TreeTexts(), tree);
    };
    W().RecordUpdate();
    agree(bd);

    // "导出清单..." writes the bill; "导入清单..." reads it into the other file.
    Main().Menu_Click(QStringLiteral("mnuListOutput"));
    ASSERT_TRUE(QFile::exists(path));
    OpenFile(12, bd2);
    Main().Menu_Click(QStringLiteral("mnuListInput"));
    EXPECT_EQ(Query().Texts(bill.arg(bd2)), built);
    W().tbList_XM->Select(QStringLiteral("表格"));
    agree(bd2);
    vb::SetFileChooser(chooser);
}

}  // namespace
}  // namespace itemlisttest
