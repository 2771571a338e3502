// Commands × windows: every command that changes stored rows, run from the
// menu of the real main window over the sample budget project, with a window
// open that shows those rows. Before the command the stored rows are changed
// behind the windows (as a user's edit elsewhere would); after it, each window
// shows what it shows when its rows are chosen afresh, and that differs from
// what it showed before: the command's figures reach the window through the
// file's notices, and no code names the window. A new command that changes
// stored rows, or a new window that shows them, joins the table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "MainWindowFixture.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "feerate_gui/frmList_FL.h"
#include "feerate_gui/frmSubList_FL.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmDataNew_XM.h"
#include "itemlist_gui/frmEditTo_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "itemlist_gui/frmXMSelect.h"
#include "platform/dao/SqlText.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/ListView.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/Clipboard.h"
#include "project/clsFiles_XX.h"
#include "project/basPublic.h"
#include "project/clsProject.h"
#include "project_gui/frmProject.h"
#include "project_gui/frmProperty.h"
#include "quota/clsFile_DE.h"
#include "quota_gui/frmList_DE.h"
#include "reportview_gui/ReportListGui.h"
#include "reportview_gui/frmReport.h"
#include "shell/basMain.h"
#include "shell/clsFormsManager.h"
#include "shell_gui/frmMain.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"
#include "unitprice/UnitPriceRows.h"
#include "unitprice_gui/frmAddRCJ.h"
#include "unitprice_gui/frmList_DJ.h"
#include "unitprice_gui/frmSubList_CL.h"

namespace itemlisttest {
namespace {

constexpr std::int32_t kRoute = 110, kPrices = 108, kRates = 109;

class CommandsWindows : public MainWindowFixture {
public:
    // The table's rows choose files too.
    using ProjectFixture::ClickFile;
    void SetUp() override {
        SampleProgram_SetUp();
        basMain::FLClass_Init();
        MainWindow_Show();
        // As the start-up leaves it: no sheet shown, so no check mark.
        basMain::Menu_SetChecked(QStringLiteral("mnuFileProperties"), false);
        // Material 10 of the unit-price file is computed from its supply
        // price and one freight leg.
        unitpricetest::UnitPriceRows rows(Db());
        rows.Material(kPrices, 10, 1200);
        rows.Leg(kPrices, 10, QStringLiteral("甲—乙"), 2, 20, 1);
        Settle();
    }
    void ClickItem(const char* wbs) {
        const auto rs = W().rsList()->Clone();
        rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(QString::fromUtf8(wbs)));
        ASSERT_FALSE(rs->NoMatch()) << wbs;
        W().treList_XM().ClickNode(W().treList_XM().Node(dao::BookmarkToText(rs->Bookmark())));
        Settle();
    }
    static QStringList ReportCells() {
        frmReport& report = frmReport::Instance();
        return Cells(*report.tdbgReport) + QStringList{"|"} + Cells(*report.tdbgReport_ST);
    }
};

// A window as the table knows it: how it is opened on the rows, what it
// shows, and how the user chooses those rows afresh.
struct Window {
    const char* name;
    std::function<void(CommandsWindows&)> open;
    std::function<QStringList()> shown;
    std::function<void(CommandsWindows&)> afresh;
};

struct Row {
    const char* command;  // the menu entry run
    const char* change;   // the stored rows changed before it
    Window window;
    // What the user does instead of the menu entry alone (a sheet's √).
    std::function<void()> run = nullptr;
};

class CommandsWindowsTable : public CommandsWindows {
public:
    void Run(const Row& r) {
        SCOPED_TRACE(std::string(r.command) + " × " + r.window.name);
        Open(1);
        Settle();
        r.window.open(*this);
        if (HasFatalFailure()) return;
        const QStringList before = r.window.shown();
        ASSERT_FALSE(before.isEmpty());
        Exec(QString::fromUtf8(r.change));
        {
            testsupport::ScriptedMsgBox boxes;  // fails on any question
            if (r.run)
                r.run();
            else
                frmMain::Instance().Menu_Click(QString::fromLatin1(r.command));
            Settle();
            EXPECT_TRUE(boxes.Shown().empty());
        }
        const QStringList followed = r.window.shown();
        r.window.afresh(*this);
        const QStringList fresh = r.window.shown();
        EXPECT_NE(fresh, before) << "the command's figures show in the rows chosen afresh";
        EXPECT_EQ(followed, fresh) << "the window shows the command's figures at once";
        basMain::File_Close();
        Settle();
    }
};

Window SubItems(const char* wbs) {
    return {"the sub-item pane",
            [wbs](CommandsWindows& t) {
                t.ClickFile(10, kRoute);
                t.ClickItem(wbs);
            },
            [] { return CommandsWindows::Cells(*frmSubList_XM::Instance().tdbgSubList_XM); },
            [wbs](CommandsWindows& t) {
                t.ClickItem("1");
                t.ClickItem(wbs);
            }};
}

Window Report(const char* key, const char* other) {
    return {"the report window",
            [key](CommandsWindows& t) {
                t.ClickFile(10, kRoute);
                ASSERT_TRUE(t.W().tbList_XM->Select(QStringLiteral("报表")));
                t.ClickReport(key);
            },
            [] { return CommandsWindows::ReportCells(); },
            [key, other](CommandsWindows& t) {
                t.ClickReport(other);
                t.ClickReport(key);
            }};
}

Window PriceList() {
    return {"the price list",
            [](CommandsWindows& t) {
                t.ClickFile(8, kPrices);
                ASSERT_TRUE(frmList_DJ::Instance().tbList_DJ->Select(QStringLiteral("材料")));
            },
            [] { return CommandsWindows::Cells(*frmList_DJ::Instance().tdbgList_DJ); },
            [](CommandsWindows&) {
                frmList_DJ::Instance().tbList_DJ->Select(QStringLiteral("人工"));
                frmList_DJ::Instance().tbList_DJ->Select(QStringLiteral("材料"));
            }};
}

// The freight legs of material 10 on the material pane's tab 运费计算.
Window FreightLegs() {
    return {"the material pane's freight legs",
            [](CommandsWindows& t) {
                t.ClickFile(8, kPrices);
                frmList_DJ& list = frmList_DJ::Instance();
                ASSERT_TRUE(list.tbList_DJ->Select(QStringLiteral("材料")));
                // The material clicked in the list, then the tab.
                ASSERT_TRUE(list.tdbgList_DJ->MoveTo(1, 0));
                ASSERT_TRUE(list.tdbgList_DJ->MoveTo(0, 0));
                ASSERT_EQ(list.tdbgList_DJ->CellText(0, 0), QStringLiteral("10"));
                ASSERT_TRUE(frmSubList_CL::Instance().tbSubList_CL->Select(QStringLiteral("运费计算")));
                CommandsWindows::Settle();
            },
            [] {
                frmSubList_CL& pane = frmSubList_CL::Instance();
                return QStringList{pane.tbSubList_CL->SelectedKey()} + CommandsWindows::Cells(*pane.tdbgSubList_CL);
            },
            [](CommandsWindows&) {
                frmList_DJ& list = frmList_DJ::Instance();
                list.tdbgList_DJ->MoveTo(1, 0);
                list.tdbgList_DJ->MoveTo(0, 0);
                frmSubList_CL::Instance().tbSubList_CL->Select(QStringLiteral("运费计算"));
                CommandsWindows::Settle();
            }};
}

// The fee-rate file's two panes: the categories' sums and the rates of the
// current category.
Window FeeRates() {
    return {"the fee-rate panes",
            [](CommandsWindows& t) { t.ClickFile(9, kRates); },
            [] {
                return CommandsWindows::Cells(*frmList_FL::Instance().tdbgList_FL) + QStringList{"|"} +
                       CommandsWindows::Cells(*frmSubList_FL::Instance().tdbgSubList_FL);
            },
            [](CommandsWindows& t) {
                t.ClickFile(8, kPrices);
                t.ClickFile(9, kRates);
            }};
}

// The file's property sheet opened from the menu over the file's pane, a
// value picked in its row and √ clicked.
std::function<void()> SheetOk(int row, const char* value) {
    return [row, value] {
        frmMain& main = frmMain::Instance();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        frmList_FL::Instance().tdbgList_FL->setFocus();
        CommandsWindows::Settle();
        bool picked = false;
        // Answered once the sheet shows, in its own event loop.
        std::function<void()> answer = [row, value, &picked, &answer] {
            if (!frmProperty::Exists() || !frmProperty::Instance().isVisible()) {
                QTimer::singleShot(10, answer);
                return;
            }
            frmProperty& sheet = frmProperty::Instance();
            grid::DataGrid& grid = *sheet.tdbgProperty;
            int index = -1;
            if (grid.MoveTo(row, 1)) {
                const auto& items = grid.Columns(1)->GetValueItems().Items();
                for (int i = 0; i < static_cast<int>(items.size()); ++i)
                    if (items[static_cast<size_t>(i)].display == QString::fromUtf8(value)) index = i;
            }
            if (index >= 0 && grid.PickValueItem(index)) picked = true;
            QTest::mouseClick(sheet.btnOK, Qt::LeftButton);
            if (frmProperty::Exists() && sheet.isVisible()) sheet.close();
        };
        QTimer::singleShot(0, answer);
        main.Menu_Click(QStringLiteral("mnuFileProperties"));
        CommandsWindows::Settle();
        EXPECT_TRUE(picked) << value;
    };
}

// The chapter tree of a user's budget library (its file copied from the
// sample library), linked into the sample project, on chapter 1. Chosen
// afresh: the project opened again and the library clicked.
constexpr std::int32_t kUserLibrary = 120;
Window ChapterTree() {
    const auto click = [](CommandsWindows&) {
        // The sample project opened again, as the project manager opens it.
        basMain::File_Close();
        basMain::gclsDB_Tarvo->tblProject->Seek(QStringLiteral("="), {1});
        basMain::gclsProject = std::make_shared<clsProject>();
        basMain::gclsProject->PID = 1;
        basMain::gclsProject->PType = 0;
        basMain::gclsProject->OpenProject();
        CommandsWindows::Settle();
        // A library opens on a double click in the project tree.
        grid::TreeView& projectTree = *frmProject::Instance().treProject;
        projectTree.DoubleClickNode(projectTree.ItemByKey(basPublic::File_Key(FType::YSDE, kUserLibrary)));
        CommandsWindows::Settle();
        ASSERT_TRUE(frmList_DE::Exists());
        frmList_DE& tree = frmList_DE::Instance();
        const grid::TreeNode chapter = tree.treList->Node(QStringLiteral("ROOT")).Child();
        ASSERT_TRUE(chapter);
        tree.treList->ClickNode(chapter);
        CommandsWindows::Settle();
    };
    return {"the chapter tree",
            [click](CommandsWindows& t) {
                dao::Database& db = *basMain::gclsDB_Tarvo->Database();
                const QString folder = basMain::strAppPath;
                const QString sample =
                    testsupport::Query(db).Scalar(QStringLiteral("SELECT Name FROM FileName WHERE FID = 1")).ToString();
                ASSERT_TRUE(QFile::copy(QuotaLibraryDb::LibraryPath(folder, sample, 1),
                                        QuotaLibraryDb::LibraryPath(folder, QStringLiteral("补充"), 1)));
                db.Execute(QStringLiteral("INSERT INTO FileName (FID, Name, FType, UserName) VALUES (%1, '补充', 1, "
                                          "'ADMIN')")
                               .arg(kUserLibrary));
                db.Execute(QStringLiteral("INSERT INTO Proj_File (PID, FID, FType, SumFlag) VALUES (1, %1, 1, 0)")
                               .arg(kUserLibrary));
                click(t);
            },
            [] {
                QStringList texts;
                for (const grid::TreeNode& node : frmList_DE::Instance().treList->Nodes()) texts << node.Text();
                return texts;
            },
            click};
}

// 增加工料机 of the price list: the first material the file does not price
// ticked in the dialog and 增加 clicked.
void AddFirstUnpricedMaterial() {
    const QString code = testsupport::Query(*basMain::gclsDB_Tarvo->Database())
                             .Scalar(QStringLiteral("SELECT MIN(Code) FROM List_DEDJ WHERE Code % 1000 >= 10 AND Code "
                                                    "% 1000 < 394 AND Code NOT IN (SELECT Code FROM List_DJ WHERE FID "
                                                    "= %1)")
                                         .arg(kPrices))
                             .ToString();
    bool added = false;
    frmAddRCJ::Runner() = [&](frmAddRCJ& dialog) {
        grid::DataGrid& g = *dialog.tdbgAddRCJ;
        for (int r = 0; r < g.RowCount(); ++r)
            if (g.CellText(r, 1) == code) {
                ASSERT_TRUE(g.TypeInto(r, 0, QStringLiteral("-1")));
                ASSERT_TRUE(g.CommitCell());
                QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
                added = true;
            }
    };
    frmMain::Instance().Menu_Click(QStringLiteral("mnuDataNew_DJ"));
    frmAddRCJ::Runner() = nullptr;
    EXPECT_TRUE(added) << code.toStdString();
}

TEST_F(CommandsWindowsTable, EachWindowShowsTheNewFiguresOfEachCommand) {
    const Row table[] = {
        {"mnuComput", "UPDATE SubList SET Value = Value * 2 WHERE FID = 110", SubItems("1.2.30.10")},
        {"mnuComput", "UPDATE SubList SET Value = Value * 2 WHERE FID = 110", Report("GY03", "GY02")},
        {"mnuComput_FX", "UPDATE SubList SET Value = Value * 3 WHERE FID = 110", SubItems("1.2.30.10")},
        {"mnuRCJComput", "UPDATE SubList SET Value = Value * 2 WHERE FID = 110", Report("GY02", "GY03")},
        {"mnuSum", "UPDATE List SET SLValue1 = SLValue1 + 7.25 WHERE FID = 110 AND WBS = '1'",
         Report("GY01_1", "GY02")},
        {"mnuDJComput", "UPDATE CLComput SET GYValue = 1500 WHERE FID = 108 AND Code = 10", PriceList()},
        {"mnuDJComput", "UPDATE CLYF_List SET kmValue = 35 WHERE FID = 108 AND Code = 10", FreightLegs()},
        {"文件属性 √", "UPDATE List_FL SET Name = Name || '甲' WHERE FID = 109 AND Code = 1", FeeRates(),
         SheetOk(2, "2) 冬二区")},
        {"mnuList_DE_AddNew", "UPDATE FileName SET Note = '补充' WHERE FID = 120", ChapterTree()},
        {"mnuDataNew_DJ", "UPDATE List_DJ SET Value = 7.5 WHERE FID = 108 AND Code = 10", PriceList(),
         AddFirstUnpricedMaterial},
    };
    {
        // Computed and summed once, so that every report has rows to show.
        testsupport::ScriptedMsgBox boxes;
        Open(1);
        Settle();
        ClickFile(10, kRoute);
        frmMain::Instance().Menu_Click(QStringLiteral("mnuComput"));
        frmMain::Instance().Menu_Click(QStringLiteral("mnuSum"));
        basMain::File_Close();
        Settle();
    }
    for (const Row& r : table) Run(r);
}

// Commands × the item grid and the sub-item pane: every command that reads the
// item list again, run from the menu while the page 表格 shows 利用土方填筑
// (clicked in the grid; 1.2.30.10 in the sample, the rows' commands run one
// after the other on it). Afterwards the item the grid's current row
// shows, the tree's selected item, the file's current item and the pane's
// lines are one item's (the one the command leaves current: the same item, at
// its new code after a move, or the item a command added), and a quota code
// typed into the pane's empty row is stored under the item the grid shows. A
// new command that reads the item list again joins the table.
struct Rereading {
    const char* command;
    const char* current;                     // the name of the item current afterwards
    std::function<void()> answer = nullptr;  // the command's dialog answered
};

class GridAndPane : public CommandsWindows {
public:
    void TearDown() override {
        frmEditTo_XM::Runner() = nullptr;
        frmDataNew_XM::Runner() = nullptr;
        frmXMSelect::Runner() = nullptr;
        vb::Clipboard::SetText(QString());
        CommandsWindows::TearDown();
    }
    static grid::DataGrid& Grid() { return *W().tdbgList_XM; }
    static grid::DataGrid& PaneGrid() { return *frmSubList_XM::Instance().tdbgSubList_XM; }
    static std::shared_ptr<clsFile_XX> File() { return basMain::gclsProject->mFiles_XX().SelectedFile(); }
    // The grid's row of the item named so.
    static int RowOf(const QString& name) {
        for (int row = 0; row < Grid().RowCount(); ++row)
            if (Grid().CellText(row, 2) == name) return row;
        return -1;
    }
    QStringList Lines(const QString& wbs) {
        return Query().Texts(
            QStringLiteral("SELECT DECount || ':' || DECode FROM SubList WHERE FID = 110 AND WBS = %1 ORDER BY DECount")
                .arg(dao::Quote(wbs)));
    }
    static QStringList PaneLines() {
        QStringList out;
        for (int row = 0; row < PaneGrid().RowCount(); ++row)
            out << PaneGrid().CellText(row, 0) + ":" + PaneGrid().CellText(row, 1);
        return out;
    }
    // A quota code typed into the pane's empty row, the pane made the active
    // window first as a click into it does.
    static void TypeLine(const char* code) {
        auto* frame = qobject_cast<QMdiSubWindow*>(frmSubList_XM::Instance().parentWidget());
        ASSERT_TRUE(frame);
        frame->mdiArea()->setActiveSubWindow(frame);
        grid::DataGrid& g = PaneGrid();
        testsupport::ClickCell(g, g.RowCount(), 1);
        Settle();
        testsupport::TypeIntoCurrentCell(g, QString::fromLatin1(code));
        Settle();
    }
    void Run(const Rereading& r) {
        SCOPED_TRACE(r.command);
        Open(1);
        Settle();
        ClickFile(10, kRoute);
        ASSERT_TRUE(W().tbList_XM->Select(QStringLiteral("表格")));
        Settle();
        const int row = RowOf(QStringLiteral("利用土方填筑"));
        ASSERT_GT(row, 0);
        testsupport::ClickCell(Grid(), row, 2);
        Settle();
        ASSERT_EQ(File()->WBS(), Grid().CellText(row, 0));
        if (r.answer) r.answer();
        {
            testsupport::ScriptedMsgBox boxes;  // fails on any question
            frmMain::Instance().Menu_Click(QString::fromLatin1(r.command));
            Settle();
        }
        // The page the command leaves in front (层次 after the standard items
        // of a route file) shows the item.
        if (W().tbList_XM->SelectedKey() != QStringLiteral("表格")) {
            ASSERT_TRUE(W().tbList_XM->Select(QStringLiteral("表格")));
            Settle();
        }
        const QString name = QString::fromUtf8(r.current);
        EXPECT_EQ(Grid().CellText(Grid().Row(), 2), name) << "the grid keeps the item current";
        const QString shown = Grid().CellText(Grid().Row(), 0);
        EXPECT_EQ(File()->WBS(), shown) << "the file's current item is the grid's";
        const grid::TreeNode node = W().treList_XM().SelectedItem();
        ASSERT_TRUE(node);
        const auto rs = W().rsList()->Clone();
        rs->SetBookmark(dao::BookmarkFromText(node.Key()));
        EXPECT_EQ(rs->Fields(QStringLiteral("WBS")).Value().ToString(), shown) << "the tree selects the grid's item";
        EXPECT_TRUE(frmSubList_XM::Instance().isVisible());
        EXPECT_EQ(PaneLines(), Lines(shown)) << "the pane lists the lines of the grid's item";
        const QStringList before = Lines(shown);
        const QString all = QStringLiteral("SELECT COUNT(*) FROM SubList WHERE FID = 110");
        const int lines = Count(all);
        TypeLine("1001001");
        EXPECT_EQ(Lines(shown), before + QStringList{QStringLiteral("%1:1001001").arg(before.size() + 1)})
            << "the line typed is stored under the item the grid shows";
        EXPECT_EQ(Count(all), lines + 1);
        basMain::File_Close();
        Settle();
    }
};

// The target of a move or copy: a child of 排水工程 (1.2.40), at the number
// proposed, in the file shown.
void TargetUnderDrainage() {
    frmEditTo_XM::Runner() = [](frmEditTo_XM& d) {
        for (const grid::TreeNode& n : d.treList_XM->Nodes())
            if (n.Text() == QStringLiteral("40.排水工程")) d.treList_XM->ClickNode(n);
        d.optNM_Click(0);
        d.bntOK_Click();
    };
}

// A non-standard item after the current one.
void NewItemAfter() {
    frmDataNew_XM::Runner() = [](frmDataNew_XM& d) {
        d.tbData[1]->setText(QStringLiteral("新填方"));
        d.bntOK_Click();
    };
}

// The standard item 小桥工程 (1.4.20) ticked in the picker.
void StandardBridge() {
    frmXMSelect::Runner() = [](frmXMSelect& d) {
        const grid::TreeNode node = d.NodeOf(QStringLiteral("1.4.20"));
        ASSERT_TRUE(node);
        d.treList_XM->CheckNode(node, true);
        d.btnOK_Click();
    };
}

// The first quota line of 临时道路 copied, the pane made the active window.
void QuotaLineCopied() {
    vb::Clipboard::SetText(QStringLiteral("定额计算类,1"));
    auto* frame = qobject_cast<QMdiSubWindow*>(frmSubList_XM::Instance().parentWidget());
    ASSERT_TRUE(frame);
    frame->mdiArea()->setActiveSubWindow(frame);
}

TEST_F(GridAndPane, AfterEachCommandThatRereadsTheItemsTheGridThePaneAndATypedLineShareOneItem) {
    const Rereading table[] = {
        {"mnuRCJComput", "利用土方填筑"},
        {"mnuComput", "利用土方填筑"},
        {"mnuSum", "利用土方填筑"},
        {"mnuSort", "利用土方填筑"},
        {"mnuSetSLValue1", "利用土方填筑"},
        {"mnuNodesMoveTo", "利用土方填筑", &TargetUnderDrainage},
        {"mnuNodesCopyTo", "利用土方填筑", &TargetUnderDrainage},
        {"mnuNext", "新填方", &NewItemAfter},
        {"mnuXMSelect", "小桥工程", &StandardBridge},
        {"mnuEditPaste", "利用土方填筑", &QuotaLineCopied},
    };
    for (const Rereading& r : table) Run(r);
}


// After 移动项目到 the page 表格 shows every item's 清单编码 as the next
// 造价计算 writes it: the moved item numbered at its new place at once.
TEST_F(GridAndPane, AfterAMoveTheBillNumbersShownAreThoseTheComputationWrites) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    Open(1);
    Settle();
    ClickFile(10, kRoute);
    ASSERT_TRUE(W().tbList_XM->Select(QStringLiteral("表格")));
    Settle();
    // Computed once: the numbers stand as the computation writes them.
    frmMain::Instance().Menu_Click(QStringLiteral("mnuComput"));
    Settle();
    testsupport::ClickCell(Grid(), RowOf(QStringLiteral("挖石方")), 2);
    Settle();
    TargetUnderDrainage();
    frmMain::Instance().Menu_Click(QStringLiteral("mnuNodesMoveTo"));
    Settle();
    const auto numbers = [] {
        QStringList out;
        for (int row = 0; row < Grid().RowCount(); ++row)
            out << Grid().CellText(row, 1) + " " + Grid().CellText(row, 2);
        return out;
    };
    const QStringList moved = numbers();
    ASSERT_TRUE(moved.contains(QStringLiteral("1 挖石方"))) << moved.join(QLatin1Char('|')).toStdString();
    frmMain::Instance().Menu_Click(QStringLiteral("mnuComput"));
    Settle();
    EXPECT_EQ(moved, numbers());
}

}  // namespace
}  // namespace itemlisttest
