// The panes of a cost file show the current item after the commands that
// change rows behind them, in the sample budget project (route file 110)
// driven through the real main window with real clicks and keys: back from a
// quota library, after the computation, on opening a file, and the item
// tree's expanded nodes and selection after the commands that rebuild it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "itemlist_gui/frmDataNew_XM.h"
#include "itemlist_gui/frmEditTo_XM.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "platform/dao/SqlText.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/ShellHost.h"
#include "project/clsFiles_XX.h"
#include "project_gui/ProjectFixture.h"
#include "shell/clsUser.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"

namespace itemlisttest {
namespace {

class StalePanes : public projecttest::ProjectFixture {
protected:
    void SetUp() override {
        SampleProgram_SetUp();
        basMain::FLClass_Init();
        basMain::intConv = 1;
        ASSERT_TRUE(frmMain::Instance().Form_Load());
        // On the (offscreen) screen, so that nodes and cells are where a user
        // clicks them and the window keeps what it last painted.
        frmMain::Instance().resize(1200, 900);
        frmMain::Instance().show();
        Settle();
    }
    void TearDown() override {
        frmDataNew_XM::Runner() = nullptr;
        frmEditTo_XM::Runner() = nullptr;
        if (frmList_XM::Exists()) delete &frmList_XM::Instance();
        if (frmSubList_XM::Exists()) delete &frmSubList_XM::Instance();
        basMain::gclsFormsManager.reset();
        delete &frmMain::Instance();
        ProjectFixture::TearDown();
    }
    static void Settle() { QApplication::processEvents(); }

    // A press and release of the left button on the node, where it is drawn.
    static void ClickNode(grid::TreeView& tree, QTreeWidgetItem* item) {
        ASSERT_TRUE(item);
        Settle();
        tree.scrollToItem(item);
        const QRect r = tree.visualItemRect(item);
        ASSERT_FALSE(r.isEmpty());
        testsupport::Click(tree.viewport(), r.center());
        Settle();
    }
    static void DoubleClickNode(grid::TreeView& tree, QTreeWidgetItem* item) {
        ASSERT_TRUE(item);
        Settle();
        tree.scrollToItem(item);
        testsupport::DoubleClick(tree.viewport(), tree.visualItemRect(item).center());
        Settle();
    }
    void ClickFile(std::int16_t fType, std::int32_t fid) { ClickNode(Tree(), Tree().ItemByKey(Key(fType, fid)).Item()); }
    void ClickItem(const char* wbs) { ClickNode(T(), NodeOf(wbs)); }
    // The node clicked, then the right arrow key: the user opens it.
    void Expand(const char* wbs) {
        ClickItem(wbs);
        testsupport::Key(&T(), Qt::Key_Right);
        Settle();
    }

    frmList_XM& W() { return frmList_XM::Instance(); }
    grid::TreeView& T() { return W().treList_XM(); }
    frmSubList_XM& Pane() { return frmSubList_XM::Instance(); }
    grid::DataGrid& G() { return *Pane().tdbgSubList_XM; }
    std::shared_ptr<clsFile_XX> File() { return basMain::gclsProject->mFiles_XX().SelectedFile(); }
    QTreeWidgetItem* NodeOf(const char* wbs) {
        const auto rs = W().rsList()->Clone();
        rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(QString::fromUtf8(wbs)));
        return rs->NoMatch() ? nullptr : T().Node(dao::BookmarkToText(rs->Bookmark())).Item();
    }
    QString CodeOf(const grid::TreeNode& node) {
        if (!node) return QString();
        const auto rs = W().rsList()->Clone();
        rs->SetBookmark(dao::BookmarkFromText(node.Key()));
        return rs->Fields(QStringLiteral("WBS")).Value().ToString();
    }
    // The codes of the expanded nodes, in tree order.
    QStringList ExpandedCodes() {
        QStringList out;
        for (const grid::TreeNode& node : T().Nodes())
            if (node.Expanded() && node.Children() > 0) out << CodeOf(node);
        return out;
    }
    // Whether the selected node is drawn inside the tree's visible area.
    bool SelectedInView() {
        const grid::TreeNode node = T().SelectedItem();
        if (!node) return false;
        return T().viewport()->rect().intersects(T().visualItemRect(node.Item()));
    }
    // The sub-item pane stands on the screen (its frame in the main window).
    bool PaneShown() {
        if (!frmSubList_XM::Exists() || ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom) != &Pane()) return false;
        auto* frame = qobject_cast<QMdiSubWindow*>(Pane().parentWidget());
        return Pane().isVisible() && (!frame || frame->isVisible());
    }
    // The grid's lines as the pane shows them, "序号:定额表号".
    QStringList Shown() {
        QStringList out;
        for (int row = 0; row < G().RowCount(); ++row) out << G().CellText(row, 0) + ":" + G().CellText(row, 1);
        return out;
    }
    QStringList Lines(std::int32_t fid, const char* wbs) {
        return Query().Texts(QStringLiteral("SELECT DECount || ':' || DECode FROM SubList WHERE FID = %1 AND WBS = "
                                            "'%2' ORDER BY DECount")
                                 .arg(fid)
                                 .arg(QString::fromUtf8(wbs)));
    }
    // What the screen holds of the grid's rows (the window's last painting)
    // is what the grid paints now: nothing it shows is stale.
    static bool ScreenShowsFresh(grid::GridView* view) {
        for (int i = 0; i < 3; ++i) Settle();
        QWidget* w = view->viewport();
        const int rows = view->model()->rowCount();
        if (rows == 0) return false;
        const QRect band(0, 0, w->width(), view->rowViewportPosition(rows - 1) + view->rowHeight(rows - 1));
        QWidget* top = w->window();
        const QPoint at = w->mapTo(top, band.topLeft());
        const QImage screen = QGuiApplication::primaryScreen()
                                  ->grabWindow(top->winId(), at.x(), at.y(), band.width(), band.height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = w->grab(band).toImage().convertToFormat(QImage::Format_RGB32);
        return !screen.isNull() && screen == fresh;
    }
};

// While a quota library has the panes the user clicks another item in the
// item list; "退回" gives the panes back, and the sub-item pane shows the
// lines of the item selected in the tree (a summary item: no pane).
TEST_F(StalePanes, BackFromTheQuotaLibraryThePaneShowsTheSelectedItem) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    Open(1);
    Settle();
    ClickFile(10, 110);
    const struct {
        const char* clicked;  // in the item list while the library is open
        bool pane;
    } cases[] = {{"1.2.10", true}, {"1.2.20.10", true}, {"1.2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked);
        ClickItem("1.2.30.10");
        ASSERT_EQ(Shown(), Lines(110, "1.2.30.10"));
        // The library opens with a double-click on its node.
        DoubleClickNode(Tree(), Tree().ItemByKey(Key(1, 1)).Item());
        QObject* bottom = ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom);
        ASSERT_TRUE(bottom);
        ASSERT_EQ(bottom->objectName(), QStringLiteral("frmSubList_DE"));
        ClickItem(c.clicked);
        ASSERT_EQ(File()->WBS(), QString::fromUtf8(c.clicked));
        auto* back = bottom->findChild<grid::TabStrip*>(QStringLiteral("tbSubList_DE"));
        ASSERT_TRUE(back);
        testsupport::Click(back, back->tabRect(back->IndexOf(QStringLiteral("退回")) - 1).center());
        Settle();
        ASSERT_EQ(ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom), &Pane());
        EXPECT_EQ(CodeOf(T().SelectedItem()), QString::fromUtf8(c.clicked));
        EXPECT_EQ(PaneShown(), c.pane);
        if (c.pane) {
            EXPECT_EQ(Shown(), Lines(110, c.clicked));
            EXPECT_TRUE(ScreenShowsFresh(testsupport::ViewOf(G(), 1)));
        }
    }
}

// "造价计算" prices the lines of the item shown: the pane shows the new
// amounts at once, on each tab, and the screen holds them (nothing painted
// before the computation is left standing).
TEST_F(StalePanes, TheComputationShowsTheNewAmountsAtOnce) {
    const struct {
        const char* wbs;
        const char* tab;
        const char* table;
        const char* amount;  // the amount's column
    } cases[] = {{"1.2.30.10", "定额计算类", "SubList", "JAValue"},
                 {"2.2", "数量单价类", "SubList_SLDJ", "JEValue"},
                 {"2.3", "列表计算类", "SubList_Fml", "JEValue"}};
    for (const auto& c : cases)
        Exec(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE FID = 110").arg(QString::fromUtf8(c.table), QString::fromUtf8(c.amount)));
    Open(1);
    Settle();
    ClickFile(10, 110);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wbs);
        ClickItem(c.wbs);
        ASSERT_EQ(Pane().SelectedTab(), QString::fromUtf8(c.tab));
        int col = -1;
        for (int i = 0; i < G().ColumnCount(); ++i)
            if (G().Columns(i)->DataField() == QString::fromUtf8(c.amount)) col = i;
        ASSERT_GE(col, 0);
        ASSERT_GT(G().RowCount(), 0);
        grid::GridView* view = testsupport::ViewOf(G(), col);
        ASSERT_TRUE(view);
        ASSERT_TRUE(ScreenShowsFresh(view));
        frmMain::Instance().Menu_Click(QStringLiteral("mnuComput"));
        const double stored = Query()
                                  .Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE FID = 110 AND WBS = '%3' ORDER BY "
                                                         "rowid LIMIT 1")
                                              .arg(QString::fromUtf8(c.amount), QString::fromUtf8(c.table),
                                                   QString::fromUtf8(c.wbs)),
                                          0)
                                  .ToDouble();
        ASSERT_GT(stored, 0);
        EXPECT_EQ(G().CellValue(0, col).ToDouble(), stored);
        EXPECT_TRUE(ScreenShowsFresh(view));
        for (const auto& other : cases)
            Exec(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE FID = 110")
                     .arg(QString::fromUtf8(other.table), QString::fromUtf8(other.amount)));
    }
}

// A file opened from the project tree shows its current item in the
// sub-item pane at once: opened first, its first item (a summary item, no
// pane); opened again after another file, the item the user had clicked
// there, with its lines.
TEST_F(StalePanes, OpeningAFileShowsTheCurrentItemsLines) {
    const std::int32_t fid = NewFile(10, QStringLiteral("路线乙"), 1);
    Build().Item(fid, "1");
    Build().Item(fid, "1.1");
    Build().QuotaLine(fid, "1.1", 1, 1001001);
    Build().QuotaLine(fid, "1.1", 2, 1001002);
    Build().Property(fid, Count("SELECT Row FROM ParamXM WHERE TableNo = 1 AND Name = '综合费率文件'"), 109);
    const struct {
        const char* name;
        std::int16_t fType;  // the file opened in between; 0 none
        std::int32_t between;
        const char* current;
        bool pane;
    } cases[] = {{"opened first", 0, 0, "1", false},
                 {"again after the route file 110", 10, 110, "1.1", true},
                 {"again after a unit-price file", 8, 108, "1.1", true},
                 {"again after a fee-rate file", 9, 109, "1.1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(1);
        Settle();
        ClickFile(10, fid);
        if (c.fType) {
            ClickItem("1.1");
            ASSERT_EQ(Shown(), Lines(fid, "1.1"));
            ClickFile(c.fType, c.between);
            if (c.fType == 10) ClickItem("1.2.30.10");
            ClickFile(10, fid);
        }
        ASSERT_EQ(File()->FID(), fid);
        EXPECT_EQ(CodeOf(T().SelectedItem()), QString::fromUtf8(c.current));
        EXPECT_EQ(PaneShown(), c.pane);
        if (c.pane) {
            EXPECT_EQ(Shown(), Lines(fid, c.current));
            EXPECT_TRUE(ScreenShowsFresh(testsupport::ViewOf(G(), 1)));
        }
    }
}

// The item tree keeps the nodes the user had opened, and the selected item
// in view, after the commands that rebuild it: a new item numbered 10 before
// 1.2.30.10 (which moves down to 11), a move of 1.2.10 after 1.2.50 (it
// becomes 1.2.51), and the computation.
TEST_F(StalePanes, TheTreeKeepsItsOpenNodesAndTheSelectedItem) {
    const struct {
        const char* command;
        const char* start;     // the item selected for the command
        const char* selected;  // the item selected afterwards
    } cases[] = {{"mnuPrevious", "1.2.30.10", "1.2.30.10"},
                 {"mnuNodesMoveTo", "1.2.10", "1.2.51"},
                 {"mnuComput", "1.2.30.10", "1.2.30.10"}};
    frmDataNew_XM::Runner() = [](frmDataNew_XM& d) {
        d.tbData[0]->setText(QStringLiteral("10"));
        d.tbData[1]->setText(QStringLiteral("临时便道"));
        d.bntOK_Click();
        d.btnCancel_Click();
    };
    frmEditTo_XM::Runner() = [](frmEditTo_XM& d) {
        for (const grid::TreeNode& node : d.treList_XM->Nodes())
            if (node.Text() == QStringLiteral("50.防护工程")) d.treList_XM->ClickNode(node);
        d.optNM_Click(2);  // after it
        d.bntOK_Click();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Open(1);
        Settle();
        ClickFile(10, 110);
        // Far down the tree, so that the selected item needs scrolling.
        Expand("1.6");
        Expand("1.6.10");
        Expand("1.4");
        Expand("1.4.40");
        ClickItem(c.start);
        const QStringList opened = ExpandedCodes();
        ASSERT_TRUE(opened.contains(QStringLiteral("1.4.40")));
        ASSERT_TRUE(opened.contains(QStringLiteral("1.6.10")));
        frmMain::Instance().Menu_Click(QString::fromLatin1(c.command));
        Settle();
        EXPECT_EQ(CodeOf(T().SelectedItem()), QString::fromUtf8(c.selected));
        EXPECT_TRUE(SelectedInView());
        const QStringList now = ExpandedCodes();
        for (const char* wbs : {"1", "1.4", "1.4.40", "1.6", "1.6.10"})
            EXPECT_TRUE(now.contains(QString::fromUtf8(wbs))) << wbs << " " << now.join(' ').toStdString();
        if (frmList_XM::Exists()) delete &frmList_XM::Instance();
        if (frmSubList_XM::Exists()) delete &frmSubList_XM::Instance();
    }
}

}  // namespace
}  // namespace itemlisttest
