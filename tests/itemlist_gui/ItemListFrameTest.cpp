// The item list window: binding to the opened file, the tab handling, the
// tree's click, label edit and right click, the grid's new rows, renames,
// analysis marks and the Delete key, and how the library windows see it.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolButton>

#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "itemlist/ItemListView.h"
#include "itemlist_gui/ItemListWindowFixture.h"
#include "platform/dao/Database.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/ListView.h"
#include "platform/grid/TabStrip.h"
#include "platform/vb/FileSystem.h"
#include "project/clsProject.h"
#include "quota/LibraryFixture.h"
#include "quota_gui/frmList_DE.h"
#include "quota_gui/frmSubList_DE.h"
#include "support/gui/GridMouse.h"

namespace itemlisttest {
namespace {

class ItemListFrame : public ItemListWindowFixture {
protected:
    void SetUp() override {
        ItemListWindowFixture::SetUp();
        Items(lx, {"1", "1.1", "1.2", "1.8", "1.9", "2", "2.1", "3", "3.1", "3.2"});
        Items(bd, {"1", "1.1", "1.1.1", "1.1.2", "1.1.3", "1.10", "1.10.2", "15"});
    }
};

TEST_F(ItemListFrame, TheSpecialProvisionalColumnShowsForBidSectionsOnly) {
    OpenFile(12, bd);
    EXPECT_TRUE(G().Columns(9)->Visible(1));
    EXPECT_EQ(G().Columns(9)->Caption(), QStringLiteral("专项暂定"));
    OpenFile(10, lx);
    EXPECT_FALSE(G().Columns(9)->Visible(1));
    EXPECT_EQ(ShellHost_Get().Pane_Window(ShellHost::Pane::LeftTop), &W());
    EXPECT_TRUE(W().lvList_XM->isEnabled());
    EXPECT_EQ(ItemListView::Get(), static_cast<ItemListView*>(&W()));
}

// The page "文本" holds each file's notes: typed there they are stored with
// the file at once and shown again when the file is shown again; a line the
// program adds (an import warning) is shown and stored only with the user's
// next edit.
TEST_F(ItemListFrame, TheTextPageKeepsEachFilesNotes) {
    const QString note = QStringLiteral("SELECT IFNULL(Note, 'NULL') FROM FileName WHERE FID = %1");
    OpenFile(10, lx);
    Tab("文本");
    W().txtList_XM->setFocus();
    for (const QChar c : QStringLiteral("K2+300桥位")) testsupport::Key(W().txtList_XM, Qt::Key_unknown, {}, c);
    EXPECT_EQ(Query().Texts(note.arg(lx)), QStringList({"K2+300桥位"}));
    OpenFile(10, lx2);
    EXPECT_EQ(W().txtList_XM->toPlainText(), QString());
    W().txtList_XM_AddLine(QStringLiteral("导入警告"));
    EXPECT_EQ(W().txtList_XM->toPlainText(), QStringLiteral("导入警告"));
    EXPECT_EQ(Query().Texts(note.arg(lx2)), QStringList({"NULL"}));
    OpenFile(10, lx);
    EXPECT_EQ(W().txtList_XM->toPlainText(), QStringLiteral("K2+300桥位"));
    EXPECT_EQ(File()->strNote, QStringLiteral("K2+300桥位"));
}

TEST_F(ItemListFrame, ActivatingForTheFileShownRebuildsNothing) {
    OpenFile(10, lx);
    const grid::DataControl* data = W().datList;
    const auto rows = data->Recordset();
    NodeOf("2").SetText(QStringLiteral("标记"));
    W().Form_Activate();
    EXPECT_EQ(NodeOf("2").Text(), QStringLiteral("标记"));
    EXPECT_EQ(data->Recordset(), rows);
}

// The tree shows "intMe name" from the rows; the grid every item in lngSort order.
TEST_F(ItemListFrame, TheTreeAndTheGridShowTheFile) {
    Exec(QStringLiteral("UPDATE List SET lngSort = 11 - intMe WHERE FID = %1 AND Parent = '3'").arg(lx));
    OpenFile(10, lx);
    EXPECT_EQ(TreeTexts(), QStringList({"1.n1", ">1.n1.1", ">2.n1.2", ">8.n1.8", ">9.n1.9", "2.n2", ">1.n2.1", "3.n3",
                                        ">1.n3.1", ">2.n3.2"}));
    Tab("表格");
    EXPECT_EQ(G().CellText(G().RowCount() - 1, 0), QStringLiteral("3.1"));
    EXPECT_EQ(G().Columns(1)->Caption(), QStringLiteral("清单编码"));
    EXPECT_EQ(G().Columns(8)->Caption(), QStringLiteral("产生单价分析表"));
}

// A file opened under another root after the grid page was chosen: the tab is
// selected again, so the grid stands on the new file's current item and the
// new-row defaults read its own last row.
TEST_F(ItemListFrame, AnotherRootSelectsTheTabAgain) {
    OpenFile(10, lx);
    Click("2.1");
    Tab("表格");
    EXPECT_EQ(GridCode(), QStringLiteral("2.1"));
    OpenFile(12, bd);
    EXPECT_EQ(W().tbList_XM->SelectedKey(), QStringLiteral("表格"));
    const QString current = W().rsList()->Fields(QStringLiteral("WBS")).Value().ToString();
    EXPECT_EQ(GridCode(), current);
    EXPECT_EQ(W().rsLast()->Fields(QStringLiteral("FID")).Value().ToInt(), bd);
}

// The page "表格" reads its rows again when it is chosen only when the item
// table changed since the grid read them: chosen twice (by clicks on the
// tab) with nothing written in between, the rows are read once; an item
// written in between (a row the grid did not hold, a name changed) shows.
TEST_F(ItemListFrame, TheGridPageReadsItsRowsAgainOnlyAfterAChange) {
    OpenFile(10, lx);
    int reads = 0;
    QObject::connect(W().datList, &grid::DataControl::Rebound, W().datList, [&reads] { ++reads; });
    auto choose = [this](const char* key) {
        grid::TabStrip& strip = *W().tbList_XM;
        const QRect tab = strip.tabRect(strip.IndexOf(QString::fromUtf8(key)) - 1);
        ASSERT_TRUE(tab.isValid()) << key;
        testsupport::Click(&strip, tab.center());
        ASSERT_EQ(strip.SelectedKey(), QString::fromUtf8(key));
    };
    Exec(QStringLiteral("UPDATE List SET Name = '改名' WHERE FID = %1 AND WBS = '2.1'").arg(lx));
    for (const char* key : {"表格", "层次", "表格", "报表", "表格"}) choose(key);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(G().CellText(RowOf("2.1"), 2), QStringLiteral("改名"));
    choose("层次");
    Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent, intMe, strMe, Name, Class, lngSort) "
                        "VALUES (%1, '3.3', '3', 3, '3', '新行', 2, 99)")
             .arg(lx));
    choose("表格");
    EXPECT_EQ(reads, 2);
    ASSERT_GE(RowOf("3.3"), 0);
    EXPECT_EQ(G().CellText(RowOf("3.3"), 2), QStringLiteral("新行"));
    EXPECT_EQ(G().RowCount(), 11);
}

TEST_F(ItemListFrame, AnEmptyFileKeepsItsPageButTheMenusGo) {
    OpenFile(11, ql);
    ShellHost_Get().Menu_SetEnabled(QStringLiteral("mnuFilePrint"), true);
    ShellHost_Get().Menu_SetEnabled(QStringLiteral("mnuShare"), true);
    auto* pages = static_cast<QStackedWidget*>(T().parentWidget());
    QWidget* before = pages->currentWidget();
    Tab("文本");
    EXPECT_EQ(pages->currentWidget(), before);
    EXPECT_FALSE(Enabled("mnuFilePrint"));
    EXPECT_FALSE(Enabled("mnuFilePrintPreview"));
    EXPECT_FALSE(Enabled("mnuShare"));
}

TEST_F(ItemListFrame, APendingEditTheDatabaseRefusesKeepsTheGrid) {
    OpenFile(10, lx);
    Tab("表格");
    // Each finished cell is written at once: the refusal shows there, and
    // again when the page is to change. (A code is refused before it is
    // written: the names of the file are made unique here, and a name taken
    // is what the database refuses.)
    Exec(QStringLiteral("CREATE UNIQUE INDEX TakenNames ON List (FID, Name)"));
    const QString taken = Text(QStringLiteral("SELECT Name FROM List WHERE FID = %1 AND WBS = '1.1'").arg(lx));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("已有相同编号的记录，不能重复，请改用其他编号！"), vb::vbOK);
    boxes.Expect(QStringLiteral("已有相同编号的记录，不能重复，请改用其他编号！"), vb::vbOK);
    ASSERT_TRUE(G().TypeInto(RowOf("1.2"), 2, taken));
    G().CommitCell();
    Tab("层次");
    EXPECT_EQ(W().tbList_XM->SelectedKey(), QStringLiteral("表格"));
    G().CancelEdit();
}

// A code typed over an item's 系统编码 in a route file is refused with the
// command that moves an item; Escape takes the text back, and the item keeps
// its code, parent and number.
TEST_F(ItemListFrame, ACodeTypedIntoTheGridIsRefusedAndTheItemKeepsItsPlace) {
    OpenFile(10, lx);
    Tab("表格");
    testsupport::ShowGrid(G());
    testsupport::ClickCell(G(), RowOf("1.2"), 0);
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("不能直接修改系统编码！请用“移动项目到”改变项目的位置。"), vb::vbOK);
        testsupport::TypeIntoCurrentCell(G(), QStringLiteral("3.5"));
    }
    ASSERT_TRUE(G().EditActive());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(G().EditActive());
    EXPECT_EQ(Text(QStringLiteral("SELECT Parent || '|' || intMe FROM List WHERE FID = %1 AND WBS = '1.2'").arg(lx)),
              QStringLiteral("1|2"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = %1 AND WBS = '3.5'").arg(lx)), 0);
}

TEST_F(ItemListFrame, WhileAnImportRunsTheTreePageSelectsWithoutClicking) {
    OpenFile(10, lx);
    Click("2");
    Tab("表格");
    G().MoveTo(RowOf("3.1"), 2);
    EXPECT_EQ(File()->WBS(), QStringLiteral("3.1"));
    W().rsList()->FindFirst(QStringLiteral("WBS = '1.2'"));
    basMain::blnImporting = true;
    Tab("层次");
    EXPECT_EQ(Selected(), QStringLiteral("1.2"));
    EXPECT_EQ(File()->WBS(), QStringLiteral("3.1"));
    basMain::blnImporting = false;
    Tab("层次");
    EXPECT_EQ(File()->WBS(), QStringLiteral("1.2"));
}

TEST_F(ItemListFrame, TheTreeBuildRenumbersWhileANewFileIsMade) {
    Exec(QStringLiteral("UPDATE List SET lngSort = NULL, Class = NULL WHERE FID = %1").arg(lx));
    basMain::blnNewXX = true;
    OpenFile(10, lx);
    basMain::blnNewXX = false;
    EXPECT_EQ(Sorted(lx), QStringList({"1:1:1", "1.1:2:2", "1.2:3:2", "1.8:4:2", "1.9:5:2", "2:6:1", "2.1:7:2", "3:8:1",
                                       "3.1:9:2", "3.2:10:2"}));
}

// A copy into another file renumbers that file at once, over its own rows,
// even when the window never shows it.
TEST_F(ItemListFrame, ARenumberingRequestOrdersTheOtherFileAtOnce) {
    Items(lx2, {"1", "1.2", "1.1"});
    OpenFile(10, lx);
    W().Renumber_Request(lx2);
    EXPECT_EQ(Sorted(lx2), QStringList({"1:1:1", "1.1:2:2", "1.2:3:2"}));
    basMain::File_Close();
    EXPECT_EQ(Sorted(lx2), QStringList({"1:1:1", "1.1:2:2", "1.2:3:2"}));
}

// ---- the tree ------------------------------------------------------------------------

TEST_F(ItemListFrame, ASummaryItemHidesTheSubItemPaneAndALeafShowsIt) {
    OpenFile(10, lx);
    ASSERT_EQ(ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom), &frmSubList_XM::Instance());
    struct Case {
        const char* wbs;
        bool sum;
    };
    // In a budget route file 1.9 is a summary row even without children, 1.8 is not.
    for (const Case& c : {Case{"1.1", false}, Case{"1.9", true}, Case{"1.8", false}, Case{"2", true},
                          Case{"3.2", false}, Case{"3", true}}) {
        SCOPED_TRACE(c.wbs);
        Click(c.wbs);
        EXPECT_EQ(File()->WBS(), QString::fromUtf8(c.wbs));
        EXPECT_EQ(SubListShown(), !c.sum);
        EXPECT_EQ(Enabled("mnuFXDESelect"), !c.sum);
        EXPECT_EQ(Enabled("mnuDETZ"), !c.sum);
        EXPECT_EQ(W().SelectedIsSum(), c.sum);
    }
}

// A quota library opened over the project tree (the shipped budget library 10
// with the chapters and quotas of the library tests) leaves the item list in
// the top-left pane working but for its tab strip, and puts the library's
// quota pane in the bottom pane: its "选入" follows the item selected in the
// item list (a summary item takes no quota lines); back from the library the
// tab strip works again.
TEST_F(ItemListFrame, TheLibraryPanesSelectFollowsTheItemList) {
    const QString name = Text(QStringLiteral("SELECT Name FROM FileName WHERE FID = 10"));
    const QString path = QuotaLibraryDb::LibraryPath(folder, name, 1);
    if (vb::FileExists(path)) dao::Database::DeleteDatabaseFile(path);
    QuotaLibraryDb::CreateTemplate(path);
    {
        auto library = dao::Database::OpenDatabase(path);
        for (const char* row : quotatest::kBudgetRows) library->Execute(QString::fromUtf8(row));
        library->Close();
    }
    Link(pid, 10, 1);
    OpenFile(10, lx);
    Click("1.1");
    Tree().DoubleClickNode(Tree().ItemByKey(Key(1, 10)));
    ShellHost& host = ShellHost_Get();
    ASSERT_EQ(host.Pane_Window(ShellHost::Pane::Bottom), &frmSubList_DE::Instance());
    ASSERT_EQ(host.Pane_Window(ShellHost::Pane::LeftTop), &W());
    // Only the tab strip is disabled.
    EXPECT_FALSE(W().tbList_XM->isEnabled());
    EXPECT_TRUE(W().isEnabled());
    EXPECT_TRUE(T().isEnabled());
    EXPECT_TRUE(G().isEnabled());
    EXPECT_TRUE(ItemListView::Get()->InLeftTop());

    // The library's windows bound to it as their activation binds them.
    frmList_DE::Instance().Form_Activate();
    frmSubList_DE::Instance().Form_Activate();
    grid::TreeView& chapters = *frmList_DE::Instance().treList;
    grid::TreeNode section;
    for (const grid::TreeNode& node : chapters.Nodes())
        if (node.Text() == QStringLiteral("1.人工挖运土方")) section = node;
    ASSERT_TRUE(section);
    chapters.ClickNode(section);
    QToolButton& select = *frmSubList_DE::Instance().btnAdd;
    EXPECT_TRUE(select.isEnabled()) << "a leaf takes quota lines";
    struct Case {
        const char* wbs;
        bool enabled;
    };
    for (const Case& c : {Case{"1", false}, Case{"1.2", true}, Case{"1.9", false}, Case{"3.1", true}}) {
        SCOPED_TRACE(c.wbs);
        Click(c.wbs);
        EXPECT_EQ(select.isEnabled(), c.enabled);
        EXPECT_EQ(ItemListView::Get()->SelectedIsSum(), !c.enabled);
        // The library's own row change asks the item list again.
        frmSubList_DE::Instance().BtnAdd_Refresh();
        EXPECT_EQ(select.isEnabled(), c.enabled);
    }

    basMain::gclsProject->RestorForm();
    EXPECT_EQ(host.Pane_Window(ShellHost::Pane::LeftTop), &W());
    EXPECT_TRUE(W().tbList_XM->isEnabled());
    frmList_DE::Unload();
    frmSubList_DE::Unload();
}

// "填写公路公里（桥长米）数量": the items of the kind's length unit take the
// file's length as their first quantity (route files "公路公里" from the
// property "路线公里长", bridge files "桥长米" from "桥长米", bid sections
// none); the grid's edit is written first, and on "表格" the grid shows the
// quantities at once.
TEST_F(ItemListFrame, TheLengthGoesToTheItemsOfTheLengthUnit) {
    Items(ql, {"1", "1.1", "1.2"});
    Items(bd, {"1.2"});
    struct Case {
        int fType;
        std::int32_t fid;
        const char* property;
        const char* expected;  // SLValue1 of 1, 1.1 (公路公里), 1.2 (桥长米)
    };
    for (const Case& c : {Case{10, lx, "路线公里长", "0|12.5|0"}, Case{11, ql, "桥长米", "0|0|12.5"},
                          Case{12, bd, "路线公里长", "0|0|0"}}) {
        SCOPED_TRACE(c.fType);
        Exec(QStringLiteral("UPDATE List SET Unit = CASE WBS WHEN '1.1' THEN '公路公里' WHEN '1.2' THEN '桥长米' "
                            "ELSE 'm' END, SLValue1 = 0 WHERE FID = %1")
                 .arg(c.fid));
        OpenFile(c.fType, c.fid);
        W().rsList()->Requery();
        File()->Property_Set(QString::fromUtf8(c.property), 12.5);
        Tab("表格");
        ASSERT_TRUE(G().TypeInto(RowOf("1"), 2, QStringLiteral("改名")));
        W().SetSLValue1();
        EXPECT_EQ(Query()
                      .Texts(QStringLiteral("SELECT SLValue1 FROM List WHERE FID = %1 AND WBS IN ('1', '1.1', '1.2') "
                                            "ORDER BY WBS")
                                 .arg(c.fid))
                      .join('|'),
                  QString::fromUtf8(c.expected));
        EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM List WHERE FID = %1 AND WBS = '1'").arg(c.fid)),
                  QStringLiteral("改名"));
        const int sl = 4;  // "数量1"
        EXPECT_EQ(G().CellText(RowOf("1.1"), sl).toDouble(), c.fType == 10 ? 12.5 : 0);
        EXPECT_EQ(G().CellText(RowOf("1.2"), sl).toDouble(), c.fType == 11 ? 12.5 : 0);
        Tab("层次");
    }
    // A failure is not passed over: it reaches the command.
    OpenFile(10, lx);
    Raw(
        QStringLiteral("CREATE TEMP TRIGGER NoLength BEFORE UPDATE OF SLValue1 ON List BEGIN "
                       "SELECT RAISE(ABORT, '不许写'); END"));
    EXPECT_THROW(W().SetSLValue1(), std::exception);
    Raw(QStringLiteral("DROP TRIGGER NoLength"));
}

// The unit drop-down of the grid: the units of the project kind's standard
// items of the kind of the file shown first (a unit left empty is no entry),
// in the order read; it keeps them when a file of another kind is shown. A
// window loaded for a bid section offers the units of every kind.
TEST_F(ItemListFrame, TheUnitDropDownKeepsTheKindItWasLoadedFor) {
    Exec(
        QStringLiteral("INSERT INTO List_XM (FType, WBS, Parent, Class, intMe, strMe, Name, Unit, PType) "
                       "VALUES (10, '2', '0', 1, 2, '2', '第二部分', NULL, 0)"));
    auto units = [this] {
        QStringList out;
        for (const grid::ValueItem& item : G().Columns(3)->GetValueItems().Items()) out << item.value.ToString();
        return out;
    };
    OpenFile(12, bd);
    EXPECT_TRUE(units().contains(QStringLiteral("总额")));
    EXPECT_TRUE(units().contains(QStringLiteral("km")));
    EXPECT_EQ(units().count(QStringLiteral("公路公里")), 1);
    EXPECT_EQ(G().Columns(3)->GetValueItems().presentation, grid::ValuePresentation::ComboBox);
    delete &W();
    OpenFile(10, lx);
    const QStringList route({QStringLiteral("公路公里"), QStringLiteral("km"), QStringLiteral("m3")});
    EXPECT_EQ(units(), route);
    OpenFile(12, bd);
    EXPECT_EQ(units(), route);
}

TEST_F(ItemListFrame, ClickingTheCurrentItemDoesNotReloadIt) {
    OpenFile(10, lx);
    Click("3.1");
    const auto lines = File()->rsSubList;
    Click("3.1");
    EXPECT_EQ(File()->rsSubList, lines);
    Click("3.2");
    EXPECT_NE(File()->rsSubList, lines);
}

// The node keeps its number after the edit, whatever was typed before the
// name: it reads as the tree builds it ("2.挖方"; "101 土方" in a bid section).
TEST_F(ItemListFrame, ALabelEditStoresTheNameWithoutItsNumber) {
    struct Case {
        int fType;
        const char* wbs;
        const char* typed;
        const char* name;
        const char* shown;
    };
    Exec(QStringLiteral("UPDATE List SET strMe = '101' WHERE FID = %1 AND WBS = '1.1.1'").arg(bd));
    for (const Case& c : {Case{10, "3", "3.路基土方工程", "路基土方工程", "3.路基土方工程"},
                          Case{10, "3", "3 路基土方工程", "路基土方工程", "3.路基土方工程"},
                          Case{10, "3", "3.Road works", "Road works", "3.Road works"},
                          Case{10, "3.2", "3 新名", "新名", "2.新名"}, Case{10, "3.2", "路基工程", "路基工程", "2.路基工程"},
                          Case{10, "3.2", "7.1 挖方", "挖方", "2.挖方"}, Case{10, "3.2", "2.5.1 挖方", "5.1 挖方", "2.5.1 挖方"},
                          Case{12, "1.1.1", "101 土方", "土方", "101 土方"},
                          Case{12, "1.1.1", "土方二", "土方二", "101 土方二"},
                          Case{12, "15", "15 计日工", "计日工", "15 计日工"}}) {
        SCOPED_TRACE(c.typed);
        OpenFile(c.fType, c.fType == 10 ? lx : bd);
        Click(c.wbs);
        ASSERT_TRUE(T().EditLabel(T().SelectedItem(), QString::fromUtf8(c.typed)));
        EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM List WHERE FID = %1 AND WBS = '%2'")
                           .arg(c.fType == 10 ? lx : bd)
                           .arg(QString::fromUtf8(c.wbs))),
                  QString::fromUtf8(c.name));
        EXPECT_EQ(T().SelectedItem().Text(), QString::fromUtf8(c.shown));
    }
}

// F2 on the tree, the number deleted with the old name, a new name typed and
// Enter: the item stores the name and its node still shows its number.
TEST_F(ItemListFrame, AnItemRenamedWithF2KeepsItsNumberInTheTree) {
    OpenFile(10, lx);
    T().window()->show();
    T().window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(T().window()));
    Click("3.2");
    T().setFocus();
    QTest::keyClick(&T(), Qt::Key_F2);
    QLineEdit* editor = T().findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    testsupport::TypeKeys(editor, QStringLiteral("K5+200大桥"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM List WHERE FID = %1 AND WBS = '3.2'").arg(lx)),
              QStringLiteral("K5+200大桥"));
    EXPECT_EQ(NodeOf(QStringLiteral("3.2")).Text(), QStringLiteral("2.K5+200大桥"));
}

TEST_F(ItemListFrame, TheRightButtonWithoutShiftPopsTheItemMenu) {
    OpenFile(10, lx);
    QMenu* menu = ShellHost_Get().Menu_Popup(QStringLiteral("mnuList_XM"));
    ASSERT_NE(menu, nullptr);
    T().on.MouseDown(2, 1, 0, 0);
    EXPECT_FALSE(menu->isVisible());
    T().on.MouseDown(2, 0, 0, 0);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    G().on.MouseDown(2, 0, 0, 0);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

// ---- the grid ------------------------------------------------------------------------

TEST_F(ItemListFrame, ANewGridRowTakesItsPlaceFromTheLastRow) {
    struct Case {
        std::int32_t fid;
        int fType;
        std::initializer_list<const char*> items;
        const char* wbs;
        const char* parent;
        int intMe;
        int cls;
    };
    Items(ql, {});
    for (const Case& c :
         {Case{lx2, 10, {"1", "3", "3.1", "3.2"}, "3.3", "3", 3, 2}, Case{ql, 11, {}, "1", "0", 1, 1}}) {
        SCOPED_TRACE(c.wbs);
        Items(c.fid, c.items);
        Exec(QStringLiteral("UPDATE List SET lngSort = Class * 10 + intMe WHERE FID = %1").arg(c.fid));
        OpenFile(c.fType, c.fid);
        Tab("表格");
        const int last =
            G().RowCount() == 0 ? 0 : Count(QStringLiteral("SELECT MAX(lngSort) FROM List WHERE FID = %1").arg(c.fid));
        ASSERT_TRUE(G().TypeInto(G().RowCount(), 2, QStringLiteral("新项")));
        ASSERT_TRUE(G().Update());
        EXPECT_EQ(Text(QStringLiteral("SELECT Parent || '|' || intMe || '|' || strMe || '|' || Name FROM List "
                                      "WHERE FID = %1 AND WBS = '%2'")
                           .arg(c.fid)
                           .arg(QString::fromUtf8(c.wbs))),
                  QStringLiteral("%1|%2|%2|新项").arg(QString::fromUtf8(c.parent)).arg(c.intMe));
        // Shown in the tree under its parent, and the list renumbered.
        EXPECT_TRUE(NodeOf(QString::fromUtf8(c.wbs)));
        EXPECT_EQ(Count(QStringLiteral("SELECT Class FROM List WHERE FID = %1 AND WBS = '%2'")
                            .arg(c.fid)
                            .arg(QString::fromUtf8(c.wbs))),
                  c.cls);
        EXPECT_EQ(Codes(c.fid).last(), QString::fromUtf8(c.wbs));
        static_cast<void>(last);
    }
}

TEST_F(ItemListFrame, ATopLevelLastRowGetsAFirstChild) {
    Items(lx2, {"1", "4"});
    Exec(QStringLiteral("UPDATE List SET lngSort = intMe WHERE FID = %1").arg(lx2));
    OpenFile(10, lx2);
    Tab("表格");
    ASSERT_TRUE(G().TypeInto(G().RowCount(), 2, QStringLiteral("新项")));
    EXPECT_EQ(G().Columns(QStringLiteral("WBS"))->Value().ToString(), QStringLiteral("4.1"));
    EXPECT_EQ(G().Columns(QStringLiteral("Class"))->Value().ToInt(), 2);
    EXPECT_EQ(G().Columns(QStringLiteral("lngSort"))->Value().ToInt(), 5);
    ASSERT_TRUE(G().Update());
    EXPECT_EQ(Sorted(lx2), QStringList({"1:1:1", "4:2:1", "4.1:3:2"}));
    EXPECT_EQ(TreeTexts().last(), QStringLiteral(">1.新项"));
}

TEST_F(ItemListFrame, EditingTheNameInTheGridRenamesTheNode) {
    OpenFile(10, lx);
    Tab("表格");
    ASSERT_TRUE(G().TypeInto(RowOf("3.2"), 2, QStringLiteral("桥涵")));
    ASSERT_TRUE(G().CommitCell());
    EXPECT_EQ(NodeOf("3.2").Text(), QStringLiteral("2.桥涵"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM List WHERE FID = %1 AND WBS = '3.2'").arg(lx)),
              QStringLiteral("桥涵"));
    Exec(QStringLiteral("UPDATE List SET strMe = '102' WHERE FID = %1 AND WBS = '1.1.2'").arg(bd));
    OpenFile(12, bd);
    Tab("表格");
    ASSERT_TRUE(G().TypeInto(RowOf("1.1.2"), 2, QStringLiteral("土方")));
    ASSERT_TRUE(G().CommitCell());
    EXPECT_EQ(NodeOf("1.1.2").Text(), QStringLiteral("102 土方"));
}

// Ticking the analysis flag of a chapter marks its quota items with a quantity
// at every depth, never 1.10.2 (not below 1.1); unticking clears them all.
TEST_F(ItemListFrame, TheAnalysisFlagOfAChapterSpreadsToItsQuotaItems) {
    Exec(QStringLiteral("UPDATE List SET isLM_DE = 1, SLValue1 = 5, isAnalyse = 0 WHERE FID = %1").arg(bd));
    Exec(QStringLiteral("UPDATE List SET SLValue1 = 0 WHERE FID = %1 AND WBS = '1.1.2'").arg(bd));
    Exec(QStringLiteral("UPDATE List SET isLM_DE = 0 WHERE FID = %1 AND WBS = '1.1.3'").arg(bd));
    Exec(QStringLiteral("UPDATE List SET lngSort = rowid WHERE FID = %1").arg(bd));
    OpenFile(12, bd);
    Tab("表格");
    auto marked = [this] {
        return Query().Texts(
            QStringLiteral("SELECT WBS FROM List WHERE FID = %1 AND isAnalyse <> 0 ORDER BY WBS").arg(bd));
    };
    auto tick = [this](const char* wbs, bool on) {
        ASSERT_TRUE(G().MoveTo(RowOf(QString::fromUtf8(wbs)), 8));
        ASSERT_TRUE(G().Model()->setData(G().Model()->index(G().Row(), 8), on ? Qt::Checked : Qt::Unchecked,
                                         Qt::CheckStateRole));
    };
    tick("1.1", true);
    EXPECT_EQ(marked(), QStringList({"1.1", "1.1.1"}));
    EXPECT_EQ(GridCode(), QStringLiteral("1.1"));
    Exec(QStringLiteral("UPDATE List SET isAnalyse = 1 WHERE FID = %1 AND WBS = '1.1.2'").arg(bd));
    tick("1.1", false);
    EXPECT_EQ(marked(), QStringList());
    EXPECT_EQ(GridCode(), QStringLiteral("1.1"));
    // A bill item changes only its own flag.
    tick("1.10.2", true);
    G().Update();
    EXPECT_EQ(marked(), QStringList({"1.10.2"}));
}

TEST_F(ItemListFrame, MovingWithinARowDoesNotReloadTheItem) {
    OpenFile(10, lx);
    Tab("表格");
    ASSERT_TRUE(G().MoveTo(RowOf("3.1"), 2));
    const auto lines = File()->rsSubList;
    EXPECT_EQ(Selected(), QStringLiteral("3.1"));
    ASSERT_TRUE(G().MoveTo(RowOf("3.1"), 4));
    EXPECT_EQ(File()->rsSubList, lines);
}

TEST_F(ItemListFrame, TheDeleteKeyInTheGridAsksAsTheMenuDoes) {
    OpenFile(10, lx);
    Tab("表格");
    ASSERT_TRUE(G().MoveTo(RowOf("2.1"), 2));
    EXPECT_FALSE(G().AllowDelete());
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("您正删除项目：n2.1，是否继续？"), vb::vbNo);
    G().PressDelete();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = %1").arg(lx)), 10);
}

// ---- what the library windows see ------------------------------------------------------

TEST_F(ItemListFrame, TheWindowIsTheOnePortWhileItExists) {
    OpenFile(10, lx);
    EXPECT_EQ(ItemListView::Get(), static_cast<ItemListView*>(&W()));
    EXPECT_TRUE(ItemListView::Get()->InLeftTop());
    delete &W();
    EXPECT_EQ(ItemListView::Get(), nullptr);
}

}  // namespace
}  // namespace itemlisttest
