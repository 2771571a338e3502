// The main window's dispatch: every command of the project, item-file and bill
// menus and every item-list toolbar key reaches its target (the real item list
// window of the open route file with its dialogs answered through their
// runners, or the cost file's computation itself) in the order of its fixed
// sequence, with the status bar, the pointer and the questions it shows. A
// command whose window or row is not there does nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "bill_gui/frmDo.h"
#include "bill_gui/frmShare.h"
#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "itemlist_gui/frmDataNew_XM.h"
#include "itemlist_gui/frmEditTo_XM.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "itemlist_gui/frmXMSelect.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlText.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/ListView.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/PaneCommands.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/CommonDialog.h"
#include "project/clsFiles_XX.h"
#include "project_gui/ProjectFixture.h"
#include "project_gui/frmFileOpen.h"
#include "project_gui/frmFileShare.h"
#include "project_gui/frmProperty.h"
#include "reportview_gui/frmPageSetup.h"
#include "reportview_gui/frmReport.h"
#include "shell/basMain.h"
#include "shell/clsFormsManager.h"
#include "shell_gui/MainCommandsGui.h"
#include "shell_gui/basMainHooksGui.h"
#include "shell_gui/frmMain.h"
#include "support/ComputProject.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"
#include "unitprice_gui/DJPanesGui.h"
#include "unitprice_gui/frmAddRCJ.h"
#include "unitprice_gui/frmCLGYSelect.h"
#include "unitprice_gui/frmCLYFSave.h"
#include "unitprice_gui/frmList_DJ.h"
#include "unitprice_gui/frmSubList_CL.h"
#include "unitprice_gui/frmSubList_JX.h"

namespace projecttest {
namespace {

class Dispatch : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        basMain::Hooks_InstallParts();
        ASSERT_TRUE(frmMain::Instance().Form_Load());
        const std::int32_t pid = NewProject(0);
        basMain::gclsProject = std::make_shared<clsProject>();
        basMain::gclsProject->PID = pid;
        lx = NewFile(10, QStringLiteral("路线"), pid);
        for (const char* wbs : {"1", "1.1", "1.2", "2"}) Build().Item(lx, QString::fromLatin1(wbs));
        Exec(QStringLiteral("UPDATE List SET Shared = 1 WHERE WBS = '1.1'"));
        Exec(QStringLiteral("UPDATE List SET Shared = NULL WHERE WBS = '1.2'"));
        Exec(QStringLiteral("UPDATE List SET Shared = 0 WHERE WBS = '2'"));
        basMain::gclsProject->mFiles_XX().File_Add(Key(10, lx));
        basMain::gclsProject->mFiles_XX().List_Load(Key(10, lx));
        OpenItemList();
        Mark();
        Record();
        fileChooser = vb::SetFileChooser([this](const vb::FileDialogRequest& r) {
            Log((r.save ? QStringLiteral("save ") : QStringLiteral("open ")) + r.fileName);
            return vb::FileDialogAnswer::Cancel();
        });
        frmXMSelect::Runner() = [this](frmXMSelect& d) {
            Log(QStringLiteral("XMSelect"));
            d.btnCancel_Click();
        };
        // The dialog opens with the position the command asked for.
        frmDataNew_XM::Runner() = [this](frmDataNew_XM& d) {
            const std::int16_t mode = W().intNewMode;
            Log(QStringLiteral("Data_New %1").arg(mode) + (d.optNM[mode]->isChecked() ? "" : " (another option)"));
            d.btnCancel_Click();
        };
        frmEditTo_XM::Runner() = [this](frmEditTo_XM& d) {
            Log(QStringLiteral("chooser ") + d.windowTitle() + (d.cbFile_XX->isEnabled() ? " [files]" : ""));
            d.reject();
        };
    }
    void TearDown() override {
        frmShare::Runner() = nullptr;
        frmDo::Runner() = nullptr;
        frmFileShare::Runner() = nullptr;
        frmXMSelect::Runner() = nullptr;
        frmDataNew_XM::Runner() = nullptr;
        frmEditTo_XM::Runner() = nullptr;
        vb::SetFileChooser(fileChooser);
        CloseItemList();
        basMain::gclsFormsManager.reset();
        if (frmReport::Exists()) delete &frmReport::Instance();
        if (frmPageSetup::Exists()) delete &frmPageSetup::Instance();
        delete &frmMain::Instance();
        ProjectFixture::TearDown();
    }
    frmMain& main() { return frmMain::Instance(); }
    frmList_XM& W() { return frmList_XM::Instance(); }
    // The item list window bound to the selected cost file. What its members
    // do shows in the calls: "RecordUpdate" when the tree was rebuilt from the
    // rows (the mark on its first node gone), "aDeepSeach" when the display
    // order was renumbered (Mark clears it), "datList_Requery" when the grid's
    // rows were bound anew; each is noted once per command, before the entry
    // that follows it.
    void OpenItemList() {
        CloseItemList();
        W().Form_Activate();
        QObject::connect(W().datList, &grid::DataControl::Rebound, &W(), [this] {
            Probe();
            calls << QStringLiteral("datList_Requery");
        });
    }
    void CloseItemList() {
        if (frmList_XM::Exists()) delete &W();
    }
    void Mark() {
        rebuilt = renumbered = false;
        const auto file = basMain::gclsProject ? basMain::gclsProject->mFiles_XX().SelectedFile() : nullptr;
        if (file) Exec(QStringLiteral("UPDATE List SET lngSort = NULL WHERE FID = %1").arg(file->FID()));
        if (frmList_XM::Exists() && !W().treList_XM().Nodes().empty())
            W().treList_XM().Nodes().front().SetText(QStringLiteral("标记"));
    }
    void Probe() {
        if (!frmList_XM::Exists() || !basMain::gclsProject) return;
        const std::vector<grid::TreeNode> nodes = W().treList_XM().Nodes();
        if (!rebuilt && !nodes.empty() && nodes.front().Text() != QStringLiteral("标记")) {
            rebuilt = true;
            calls << QStringLiteral("RecordUpdate");
        }
        const auto file = basMain::gclsProject->mFiles_XX().SelectedFile();
        if (!renumbered && file &&
            Count(QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = %1 AND lngSort IS NULL").arg(file->FID())) ==
                0) {
            renumbered = true;
            calls << QStringLiteral("aDeepSeach");
        }
    }
    // Runs a menu command between a mark and a last probe.
    void Command(const QString& command) {
        calls.clear();
        Mark();
        main().Menu_Click(command);
        Probe();
    }
    // Selects the report list's entry of the key ("" none).
    void ReportKey(const char* key) {
        grid::ListView& list = *W().lvList_XM;
        list.clear();
        if (*key) list.SetSelectedItem(list.Add(QString::fromLatin1(key), QString::fromLatin1(key)));
    }
    // Each target records its name, with "*" when the status bar shows its
    // single text and "#" while the hourglass shows. The bill's dialogs record
    // theirs as they open and are closed by their cancel button.
    void Record() {
        frmShare::Runner() = [this](frmShare& d) {
            Log("Share");
            d.btnCancel_Click();
        };
        frmDo::Runner() = [this](frmDo& d) {
            Log("Do");
            d.btnCancel_Click();
        };
        frmFileShare::Runner() = [this](frmFileShare&) { Log("FileShare"); };
    }
    void Log(const QString& name) {
        Probe();
        calls << name + (main().sbMain_Simple() ? "*" : "") + (vb::HourglassDepth() > 0 ? "#" : "");
    }
    // The panes of an open project with a window in the bottom pane.
    void Bottom(QObject* window) {
        if (!basMain::gclsFormsManager) basMain::gclsFormsManager = std::make_unique<clsFormsManager>();
        basMain::gclsFormsManager->setFrmBottom(window);
    }

    std::int32_t lx = 0;
    QStringList calls;
    bool rebuilt = false, renumbered = false;
    vb::FileChooser fileChooser;
    // The report window's rows: one row of Parent and WBS ("Parent,WBS"), its
    // current row; "" binds no row.
    void ReportRow(const QString& row) {
        const QString sql = row.isEmpty() ? QStringLiteral("SELECT Parent, WBS FROM List WHERE 0")
                                          : QStringLiteral("SELECT %1 AS Parent, %2 AS WBS")
                                                .arg(dao::Quote(row.section(',', 0, 0)), dao::Quote(row.section(',', 1)));
        frmReport::Instance().datReport->SetRecordset(
            basMain::gclsDB_Tarvo->Database()->OpenRecordset(sql, dao::dbOpenSnapshot));
    }
};

struct CommandCase {
    const char* command;
    QStringList calls;
    const char* message = "";  // the one message the command shows
};

// One row per command of the table: what it calls, in order. The item list
// window's members show as they act (without the marks): its dialogs through
// their runners, the file chooser, the rows renumbered and the grid rebound,
// the route-length quantity written ("SetSLValue1"), and the bill commands'
// first word in a route file.
TEST_F(Dispatch, EveryCommandReachesItsTargets) {
    const auto file = basMain::gclsProject->mFiles_XX().SelectedFile();
    Exec(QStringLiteral("UPDATE List SET Unit = '公路公里' WHERE WBS = '1.2'"));
    file->rsList->Requery();
    file->Property_Set(QStringLiteral("路线公里长"), 12.5);
    const CommandCase cases[] = {
        {"mnuFileShare", {"FileShare"}},
        // The page setup opens (checked after the table).
        {"mnuPageSetup", {}},
        // mnuSum runs the project summary itself: DispatchComputation below.
        {"mnuJGDE", {}},
        {"mnuCodingRule", {}},
        {"mnuXMSelect", {"XMSelect"}},
        {"mnuChild", {"Data_New 0"}},
        {"mnuPrevious", {"Data_New 1"}},
        {"mnuNext", {"Data_New 2"}},
        {"mnuSort", {"aDeepSeach", "datList_Requery"}},
        {"mnuSetSLValue1", {"SetSLValue1"}},
        // mnuComput_FX, mnuComput and mnuRCJComput: DispatchComputation below.
        // The import refuses a file with items below the top; the export asks
        // for a file named after the cost file.
        {"mnuListInput", {}, "工程量清单中已有项目数据，不能导入清单，除非删除工程量清单中现有项目！"},
        {"mnuListOutput", {"save 路线"}},
        {"mnuClassUp", {}, "工程量清单专用功能！"},
        {"mnuClassDown", {}, "工程量清单专用功能！"},
        // mnuShareComput, mnuShareClear and mnuUnDo: DispatchBill below.
        // No current report row: the apportion stops at once.
        {"mnuShare", {}},
        // The quota adjustment dialog opens on a line of an item-list file only:
        // the fixture's item has none, so nothing opens and nothing is asked.
        {"mnuDETZ", {}},
        // The quota library's commands reach its windows; with no library open
        // they do nothing (the library windows' tests drive them on a library).
        {"mnuList_DE_AddNew", {}},
        {"mnuValue_DE_AddNew", {}},
        {"mnuDE999", {}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(main().Commands().Contains(QLatin1String(c.command)));
        Exec(QStringLiteral("UPDATE List SET SLValue1 = 0 WHERE FID = %1").arg(lx));
        testsupport::ScriptedMsgBox boxes;  // fails on any other message
        if (*c.message) boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
        Command(QLatin1String(c.command));
        if (Count(QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = %1 AND SLValue1 = 12.5").arg(lx)) == 1)
            calls << QStringLiteral("SetSLValue1");
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(main().sbMain_Simple()) << "the status bar is back in its normal style";
        EXPECT_EQ(vb::HourglassDepth(), 0);
    }
    ASSERT_TRUE(frmPageSetup::Exists());
    EXPECT_TRUE(frmPageSetup::Instance().isVisible()) << "mnuPageSetup shows the page setup";
}

// Without the item list window or a report row the commands do nothing. The summary
// without an open project runs nothing either. (The bill's apportioning run
// and undo call the file's members: DispatchBill below.)
TEST_F(Dispatch, AbsentTargetsDoNothing) {
    CloseItemList();
    testsupport::ScriptedMsgBox boxes;
    for (const char* command : {"mnuPageSetup", "mnuXMSelect", "mnuSort", "mnuShare", "mnuNodesCopyTo", "mnuClassUp"})
        main().Menu_Click(QLatin1String(command));
    const auto open = basMain::gclsProject;
    basMain::gclsProject.reset();
    Exec(QStringLiteral("INSERT INTO GYBB01_1 (PID, FType, WBS, lngSort) VALUES (%1, 10, '1', 1)").arg(open->PID));
    main().Menu_Click(QStringLiteral("mnuSum"));
    basMain::gclsProject = open;
    EXPECT_EQ(Query().Rows(QStringLiteral("SELECT WBS FROM GYBB01_1")), QStringList{"1"}) << "no summary ran";
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(main().sbMain_Simple());
    EXPECT_EQ(vb::HourglassDepth(), 0);
}

// The computation commands run the selected cost file's computation; without
// a selected cost file they do nothing.
TEST_F(Dispatch, TheComputationCommandsWithoutACostFileDoNothing) {
    basMain::gclsProject = std::make_shared<clsProject>();
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    for (const char* command : {"mnuComput", "mnuComput_FX", "mnuRCJComput"}) {
        SCOPED_TRACE(command);
        Command(QLatin1String(command));
        EXPECT_FALSE(main().sbMain_Simple());
        EXPECT_EQ(vb::HourglassDepth(), 0);
    }
}

// The computation commands on a file of a computation project: a budget route
// file with the items 1, 1.1 and 1.2 and one quota line on 1.1 of quantity 2
// (labour 1 at 3 and material 101 at 0.5 a unit; base prices 50 and 100, unit
// prices 60 and 120), its unit-price file and its fee-rate file (every rate 0);
// item 1.1 is current. The engine's status texts join the calls as one entry
// "status" per run of texts, marked as the calls are.
class DispatchComputation : public Dispatch {
protected:
    void SetUp() override {
        Dispatch::SetUp();
        basMain::intSkip = 0;
        basMain::intZJQF = 0;
        basMain::PaperSize = 0;
        CloseItemList();
        project = std::make_unique<testsupport::ComputProject>(sys->db, 0);
        dj = project->UnitPriceFile();
        fl = project->FeeRateFile();
        fid = project->CostFile(10, dj, fl);
        project->Items(fid, {"1", "1.1", "1.2"});
        line = project->Line(fid, QStringLiteral("1.1"), 2, {{1, 3}, {101, 0.5}});
        project->Dictionary({{1, 50}, {101, 100}});
        project->Prices(dj, {{1, 60}, {101, 120}});
        Exec(QStringLiteral("DELETE FROM DECL WHERE Code IN (1, 101)"));
        file = project->Open(fid);
        file->SetWBS(QStringLiteral("1.1"));
        OpenItemList();
        Mark();
        statusSink = vb::SetStatusTextSink(nullptr);
        // The bar cleared as a command starts and ends is not an entry: the
        // entries are the texts the engine and the command show.
        vb::SetStatusTextSink([this](const QString& text) {
            if (text.isEmpty()) {
                if (statusSink) statusSink(text);
                return;
            }
            if (firstSimpleText.isNull()) firstSimpleText = main().sbMain_SimpleText();
            const QString entry =
                QStringLiteral("status") + (main().sbMain_Simple() ? "*" : "") + (vb::HourglassDepth() > 0 ? "#" : "");
            Probe();
            if (calls.isEmpty() || calls.last() != entry) calls << entry;
            if (statusSink) statusSink(text);
        });
    }
    void TearDown() override {
        vb::SetStatusTextSink(statusSink);
        CloseItemList();
        file.reset();
        project.reset();
        Dispatch::TearDown();
    }
    QStringList Rows(const QString& sql) { return Query().Rows(sql); }
    void Click(const char* command) {
        firstSimpleText = QString();
        Command(QLatin1String(command));
        EXPECT_FALSE(main().sbMain_Simple()) << "the status bar is back in its normal style";
        EXPECT_EQ(vb::HourglassDepth(), 0);
    }

    std::unique_ptr<testsupport::ComputProject> project;
    std::shared_ptr<clsFile_XX> file;
    std::int32_t fid = 0, line = 0, dj = 0, fl = 0;
    vb::StatusTextSink statusSink;
    QString firstSimpleText;  // the single text shown when the engine's first text came
};

// "分项计算": the sub-items of the current item, under the engine's own hourglass.
TEST_F(DispatchComputation, SubItemComputationOfTheCurrentItem) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    Click("mnuComput_FX");
    EXPECT_EQ(calls, QStringList{"status#"});
    // Labour 2 x 3 = 6 units at 60, material 2 x 0.5 = 1 at 120.
    EXPECT_EQ(Rows(QStringLiteral("SELECT RGValue, CLValue, JXValue FROM SubList WHERE DEID = %1").arg(line)),
              QStringList{"360|120|0"});
}

// "工料机分析": the sort in the normal style, then the analysis in the single
// text "工料机分析" under the hourglass.
TEST_F(DispatchComputation, AnalysisOfAllItems) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    Click("mnuRCJComput");
    EXPECT_EQ(calls, (QStringList{"aDeepSeach", "datList_Requery", "status*#"}));
    EXPECT_EQ(firstSimpleText, QStringLiteral("工料机分析"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT FID FROM Report")), QStringList{QString::number(fid)});
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, SLValue FROM GYBB02 WHERE FID = %1 ORDER BY RCJCode").arg(fid)),
              (QStringList{"1|6", "101|1"}));
}

// "造价计算": its first text said before the item list is requeried and the
// display order renumbered, then the whole file in the single-text style
// under the hourglass; the sub-item pane
// does not exist, so nothing of it is committed or requeried.
TEST_F(DispatchComputation, WholeFileComputation) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    Click("mnuComput");
    EXPECT_EQ(calls, (QStringList{"status*#", "RecordUpdate", "aDeepSeach", "datList_Requery", "status*#"}));
    EXPECT_EQ(vb::StatusText(), QStringLiteral("计算完成"));
    // The direct cost 360 + 120 = 480 rolls up to the item list; the total adds
    // equipment 1 % (4), profit 4 % (16) of the base amount 6 x 50 + 1 x 100 =
    // 400 and tax 3.41 % of 480 + 16 (17): 517.
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, JEValue FROM List WHERE FID = %1 ORDER BY lngSort").arg(fid)),
              (QStringList{"1|480", "1.1|480", "1.2|0"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT JAValue FROM GYBB03_Sum WHERE FID = %1").arg(fid)), QStringList{"517"});
}

// A computation that asks on its way (material 101 priced 0: "1种工料机单价为零
// … 是否继续？") ends with "计算完成" when the answer 是 lets it go on to the
// end, as one that asked nothing does; answered 否 it stops there, and the
// bar says nothing of the kind.
TEST_F(DispatchComputation, AComputationThatAskedEndsWithItsWordWhenItWentOn) {
    Exec(QStringLiteral("UPDATE List_DJ SET Value = 0 WHERE FID = %1 AND Code = 101").arg(dj));
    struct Case {
        int answer;
        bool done;
    };
    for (const Case c : {Case{vb::vbNo, false}, Case{vb::vbYes, true}}) {
        SCOPED_TRACE(c.answer);
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(QStringLiteral("种工料机单价为零"), c.answer);
        Click("mnuComput");
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(vb::StatusText() == QStringLiteral("计算完成"), c.done) << vb::StatusText().toStdString();
        EXPECT_EQ(vb::StatusIsResult(), c.done);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GYBB03_Sum WHERE FID = %1").arg(fid)), c.done ? 1 : 0);
    }
}

// "汇总计算": the project summary over the computed file, its only summed
// file ("汇总序号" 1), under the hourglass with the file's name in the single
// text: tables 01-1 and 02-1 of the route kind hold its rows and amounts, its
// SumFlag is 1, nothing is asked, and the bar ends with "汇总完成".
TEST_F(DispatchComputation, ProjectSummaryOfTheComputedFile) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    project->Set(fid, QStringLiteral("汇总序号"), 1);
    Click("mnuComput");
    QStringList texts;
    const vb::StatusTextSink recorder = vb::SetStatusTextSink(nullptr);
    vb::SetStatusTextSink([&texts, recorder](const QString& text) {
        if (!text.isEmpty()) texts << text;
        recorder(text);
    });
    Click("mnuSum");
    vb::SetStatusTextSink(recorder);
    // The files' texts under the hourglass, the closing word after it.
    EXPECT_EQ(calls, (QStringList{"status*#", "status*"}));
    EXPECT_EQ(texts, (QStringList{"汇总项目：路线1", "汇总完成"}));
    EXPECT_TRUE(vb::StatusIsResult());
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, lngSort, JEValue FROM GYBB01_1 WHERE FType = 10 ORDER BY lngSort")),
              (QStringList{"1|1|480", "1.1|2|480", "1.2|3|0"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, SLValue FROM GYBB02_1 WHERE FType = 10 ORDER BY RCJCode")),
              (QStringList{"1|6", "101|1"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT SumFlag FROM Proj_File WHERE FID = %1").arg(fid)), QStringList{"1"});
}

// With the real sub-item pane in the bottom pane the computation first commits
// its grid's pending edit (the quantity typed, 2 -> 3, is what is computed:
// labour 3 x 3 = 9 units at 60) and, on a tab other than the quota lines,
// reads the tab's rows again afterwards (a row written elsewhere shows).
TEST_F(DispatchComputation, ComputationCommitsTheSubItemPaneAndRequeriesItsOtherTabs) {
    Exec(QStringLiteral("UPDATE SubList SET Unit = 'm3' WHERE DEID = %1").arg(line));
    frmSubList_XM& pane = frmSubList_XM::Instance();
    Bottom(&pane);
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    pane.SelectTab(QStringLiteral("定额计算类"));
    grid::DataGrid& g = *pane.tdbgSubList_XM;
    ASSERT_EQ(g.RowCount(), 1);
    ASSERT_TRUE(g.TypeInto(0, 4, QStringLiteral("3")));
    Click("mnuComput");
    EXPECT_EQ(Rows(QStringLiteral("SELECT Value, RGValue FROM SubList WHERE DEID = %1").arg(line)),
              QStringList{"3|540"});
    pane.SelectTab(QStringLiteral("数量单价类"));
    EXPECT_EQ(g.RowCount(), 0);
    project->build().QuantityPrice(fid, QStringLiteral("1.1"), 1, 2, 5);
    Click("mnuComput");
    EXPECT_EQ(g.RowCount(), 1);
    delete &pane;
}

// A value typed into a cell whose editor is still open (neither Enter nor Tab
// pressed, the focus still in the cell) is stored before the computation
// runs, in the item grid (page "表格": the item's quantity) and in the
// sub-item pane's grid (the quota line's quantity 2 -> 3, computed: labour
// 3 x 3 = 9 units at 60).
TEST_F(DispatchComputation, AValueLeftInAnOpenCellEditorIsStoredBeforeTheComputation) {
    Exec(QStringLiteral("UPDATE SubList SET Unit = 'm3' WHERE DEID = %1").arg(line));
    struct Case {
        const char* grid;
        std::function<grid::DataGrid&()> open;
        const char* wbs;  // the row's item ("" the first row)
        int col;
        const char* typed;
        QString stored;  // the query of the stored value
        QString before, after;
    };
    const Case cases[] = {
        {"item grid",
         [this]() -> grid::DataGrid& {
             W().tbList_XM->Select(QStringLiteral("表格"));
             return *W().tdbgList_XM;
         },
         "1.1", 4, "12.5", QStringLiteral("SELECT SLValue1 FROM List WHERE FID = %1 AND WBS = '1.1'").arg(fid), "0",
         "12.5"},
        {"sub-item grid",
         [this]() -> grid::DataGrid& {
             frmSubList_XM& pane = frmSubList_XM::Instance();
             Bottom(&pane);
             pane.SelectTab(QStringLiteral("定额计算类"));
             return *pane.tdbgSubList_XM;
         },
         "", 4, "3", QStringLiteral("SELECT Value, RGValue FROM SubList WHERE DEID = %1").arg(line), "2|360", "3|540"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        grid::DataGrid& g = c.open();
        testsupport::ShowGrid(g);
        g.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(g.window()));
        int row = 0;
        if (*c.wbs)
            while (row < g.RowCount() && g.CellText(row, 0) != QLatin1String(c.wbs)) ++row;
        ASSERT_LT(row, g.RowCount());
        grid::GridView* view = testsupport::ViewOf(g, c.col);
        ASSERT_TRUE(view);
        const QModelIndex cell = g.Model()->index(row, c.col);
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualRect(cell).topLeft() + QPoint(4, 4));
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(QStringLiteral("%1,%2").arg(g.Row()).arg(g.Col()), QStringLiteral("%1,%2").arg(row).arg(c.col));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && g.isAncestorOf(focus)) << (focus ? focus->metaObject()->className() : "no focus");
        const QString typed = QString::fromLatin1(c.typed);
        testsupport::TypeKeys(focus, typed.left(1));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor)) << "no editor opened";
        testsupport::TypeKeys(editor, typed.mid(1));
        ASSERT_TRUE(g.EditActive());
        ASSERT_EQ(Rows(c.stored), QStringList{c.before});
        Click("mnuComput");
        EXPECT_EQ(Rows(c.stored), QStringList{c.after});
        EXPECT_EQ(vb::StatusText(), QStringLiteral("计算完成"));
        g.window()->hide();
    }
    delete &frmSubList_XM::Instance();
}

// An error of the computation is shown, the run undone, and the status bar and
// the pointer are back to normal; an error of the command itself reaches the
// guard.
TEST_F(DispatchComputation, AnErrorOfTheComputationIsShownAndTheStatusBarRestored) {
    Exec(QStringLiteral("DROP TABLE RCJList_02_Temp"));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("数据不完整（缺少数据表），操作未完成。"), vb::vbOK, QStringLiteral("TARVO"));
        Click("mnuComput");
        EXPECT_TRUE(boxes.Last().details.contains(QStringLiteral("RCJList_02_Temp")));
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Report")), 0);
    Db().connection()->Exec(
        QStringLiteral("CREATE TEMP TRIGGER NoSort BEFORE UPDATE OF lngSort ON List WHEN NEW.lngSort IS NOT NULL "
                       "BEGIN SELECT RAISE(ABORT, '排序失败'); END"));
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("排序失败"), vb::vbOK);
    Click("mnuComput");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Last().details.startsWith(QStringLiteral("错误"))) << boxes.Last().details.toStdString();
    Db().connection()->Exec(QStringLiteral("DROP TRIGGER NoSort"));
}

// The unit-price commands with a unit-price file selected: each reaches its
// window or computation (stand-ins record them), the computation in the
// single-text style; the material command acts only while the price list is
// the active window, which it is not here.
TEST_F(Dispatch, UnitPriceCommandsReachTheirTargets) {
    const std::int32_t dj = NewFile(8, QStringLiteral("单价"), basMain::gclsProject->PID);
    basMain::gclsProject->mFiles_DJ().File_Add(Key(8, dj));
    basMain::gclsProject->mFiles_DJ().List_Load(Key(8, dj));
    frmList_DJ::Instance().Form_Activate();
    QStringList calls;
    // The computation shows its machine step in the status bar.
    const vb::StatusTextSink shown = vb::SetStatusTextSink(nullptr);
    vb::SetStatusTextSink([&](const QString& text) {
        if (text == QStringLiteral("计算台班单价"))
            calls << QStringLiteral("DJComput") + (main().sbMain_Simple() ? "*" : "");
        if (shown) shown(text);
    });
    frmAddRCJ::Runner() = [&](frmAddRCJ& dialog) { calls << QStringLiteral("frmAddRCJ ") + dialog.Mode(); };
    frmCLGYSelect::Runner() = [&](frmCLGYSelect&) { calls << QStringLiteral("frmCLGYSelect"); };
    frmCLYFSave::Runner() = [&](frmCLYFSave&) { calls << QStringLiteral("frmCLYFSave"); };
    const CommandCase cases[] = {
        {"mnuDJComput", {"DJComput*"}},       {"mnuDataNew_DJ", {"frmAddRCJ 预算单价"}},
        {"mnuCLGYSelect", {"frmCLGYSelect"}}, {"mnuCLYFSave", {"frmCLYFSave"}},
        {"mnuDataNew_CLComput", {}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(main().Commands().Contains(QLatin1String(c.command)));
        calls.clear();
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        main().Menu_Click(QLatin1String(c.command));
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(main().sbMain_Simple());
    }
    vb::SetStatusTextSink(shown);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CLComput")), 0) << "no material row was added";
    frmAddRCJ::Runner() = nullptr;
    frmCLGYSelect::Runner() = nullptr;
    frmCLYFSave::Runner() = nullptr;
    frmSubList_CL::Unload();
    frmSubList_JX::Unload();
    frmList_DJ::Unload();
}

// The bill commands on a computed bid-section file of the same project: the
// bill 1 (chapters 1.1 with 1.1.1 .. 1.1.3 and 1.2 with 1.2.1, a quota line
// and quantity 1 each) with the rows 11, 12, 15, 18 and 20, computed once;
// the file is selected and the item list window shows it. The real members
// run: their status texts join the calls as "status" entries, marked as the
// calls are.
class DispatchBill : public DispatchComputation {
protected:
    void SetUp() override {
        DispatchComputation::SetUp();
        CloseItemList();
        bid = project->CostFile(12, dj, fl, QStringLiteral("标段"));
        project->Items(bid, {"1", "1.1", "1.1.1", "1.1.2", "1.1.3", "1.2", "1.2.1", "11", "12", "15", "18", "20"});
        int n = 1;
        for (const char* wbs : {"1.1.1", "1.1.2", "1.1.3", "1.2.1"}) {
            project->Line(bid, QString::fromLatin1(wbs), n++, {{1, 3}, {101, 0.5}});
            Exec(QStringLiteral("UPDATE List SET SLValue1 = 1 WHERE FID = %1 AND WBS = '%2'")
                     .arg(bid)
                     .arg(QLatin1String(wbs)));
        }
        file = project->Open(bid);
        OpenItemList();
        {
            testsupport::ScriptedMsgBox boxes;  // fails on any message
            compute::Comput(*file);
        }
        calls.clear();
        Mark();
    }
    double Amount(const char* wbs, const char* column = "JEValue") {
        return Query()
            .Scalar(QStringLiteral("SELECT %1 FROM List WHERE FID = %2 AND WBS = '%3'")
                        .arg(QLatin1String(column))
                        .arg(bid)
                        .arg(QLatin1String(wbs)))
            .ToDouble();
    }
    // 1.1.1 the source of 1.1.2's share "{1.1.1}*100%"; 1.1.2's flag Null,
    // 15's 0.
    void Shares() {
        Exec(QStringLiteral("UPDATE List SET Shared = CASE WBS WHEN '1.1.1' THEN 1 WHEN '1.1.2' THEN NULL ELSE 0 END, "
                            "fmlShare = CASE WBS WHEN '1.1.2' THEN '{1.1.1}*100%' ELSE '' END WHERE FID = %1")
                 .arg(bid));
    }
    QStringList Marks() {
        return Rows(QStringLiteral("SELECT WBS, IFNULL(Shared, 'null'), fmlShare FROM List WHERE FID = %1 AND WBS IN "
                                   "('1.1.1', '1.1.2', '15') ORDER BY WBS")
                        .arg(bid));
    }
    std::int32_t bid = 0;
};

// "分摊计算": the apportioning run of the selected file in the single-text
// style under the hourglass: 1.1.2 receives 1.1.1's saved amount, kept
// unrounded in table 03, and the source leaves the roll-up of 1.1.
TEST_F(DispatchBill, ApportioningRunOfTheSelectedFile) {
    const double source = Amount("1.1.1", "JE_Save");
    const double receiver = Amount("1.1.2", "JE_Save");
    ASSERT_GT(source, 0);
    Shares();
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    Click("mnuShareComput");
    EXPECT_EQ(calls, QStringList{"status*#"});
    EXPECT_EQ(
        Query()
            .Scalar(QStringLiteral("SELECT QTGC FROM GYBB03 WHERE FID = %1 AND WBS = '1.1.2' AND DECount = 0").arg(bid))
            .ToDouble(),
        source);
    EXPECT_EQ(Amount("1.1.2"), receiver + source);
    EXPECT_EQ(Amount("1.1"), receiver + source + Amount("1.1.3"));
}

// "摊销费分摊..." by the report's current row: a chapter row is refused; an
// item the file lacks stops; a source asks first, and Yes clears every
// apportioning of the file (the real run) before the dialog opens.
struct ShareCase {
    const char* name;
    const char* row;  // "Parent,WBS" of the report row
    int answer;       // to the question, 0 when none is asked
    const char* message;
    QStringList calls;
};

TEST_F(DispatchBill, ApportionByTheReportRow) {
    Shares();
    const QString again =
        QStringLiteral("该项目已经进行分摊，是否重新分摊？\r\n警告：重新分摊将删除所有项目现有的分摊计算式！");
    const ShareCase cases[] = {
        {"ChapterRow", "1,1.1", 0, "请选择需分摊项目！", {}},
        {"ItemNotFound", "1.1,1.1.9", 0, "", {}},
        {"SharedAnsweredNo", "1.1,1.1.1", vb::vbNo, "", {}},
        {"SharedAnsweredYes", "1.1,1.1.1", vb::vbYes, "", {"status#", "Share"}},
        {"SharedNull", "1.1,1.1.2", 0, "", {"Share"}},
        {"NotShared", "0,15", 0, "", {"Share"}},
    };
    const dao::Recordset& rsList = *basMain::gclsProject->mFiles_XX().SelectedFile()->rsList;
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReportRow(QString::fromUtf8(c.row));
        calls.clear();
        const QStringList before = Marks();
        const QByteArray current = const_cast<dao::Recordset&>(rsList).Bookmark();
        testsupport::ScriptedMsgBox boxes;
        if (*c.message) boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
        if (c.answer) boxes.Expect(again, c.answer);
        main().Menu_Click(QStringLiteral("mnuShare"));
        EXPECT_EQ(calls, c.calls);
        if (c.answer) {
            EXPECT_EQ(boxes.Last().buttons, vb::vbYesNo);
        }
        EXPECT_EQ(const_cast<dao::Recordset&>(rsList).Bookmark(), current) << "the file's current item stays";
        EXPECT_EQ(Marks(), c.answer == vb::vbYes ? QStringList({"1.1.1|0|", "1.1.2|0|", "15|0|"}) : before);
        EXPECT_EQ(vb::HourglassDepth(), 0);
    }
}

// "取消所有分摊..." asks first; Yes removes every source and share formula of
// the file and runs the apportioning again: the saved amounts.
TEST_F(DispatchBill, CancelAllApportioningAsksFirst) {
    const QString question = QStringLiteral("取消分摊将删除所有项目的分摊计算式，是否继续？");
    Shares();
    const QStringList shared = Marks();
    Exec(QStringLiteral("UPDATE GYBB03 SET QTGC = 7 WHERE FID = %1").arg(bid));
    for (int answer : {vb::vbNo, vb::vbYes}) {
        calls.clear();
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(question, answer);
        main().Menu_Click(QStringLiteral("mnuShareClear"));
        EXPECT_EQ(calls, answer == vb::vbYes ? QStringList{"status#"} : QStringList());
        EXPECT_EQ(Marks(), answer == vb::vbYes ? QStringList({"1.1.1|0|", "1.1.2|0|", "15|0|"}) : shared);
        EXPECT_EQ(
            Count(QStringLiteral("SELECT COUNT(*) FROM GYBB03 WHERE FID = %1 AND QTGC <> 0").arg(bid)),
            answer == vb::vbYes ? 0 : Count(QStringLiteral("SELECT COUNT(*) FROM GYBB03 WHERE FID = %1").arg(bid)));
    }
    EXPECT_EQ(Amount("1.1.1"), Amount("1.1.1", "JE_Save"));
}

// "恢复调价前结果": the amounts of the last computation again, the report
// requeried only while it shows the bill.
TEST_F(DispatchBill, UndoRequeriesTheReportOnlyOnTheBill) {
    const double saved = Amount("1.1.3");
    int code = 30;
    for (const char* key : {"BD02", "BD01", ""}) {
        SCOPED_TRACE(key);
        Exec(QStringLiteral("UPDATE List SET JEValue = 12345 WHERE FID = %1 AND WBS = '1.1.3'").arg(bid));
        ReportKey(key);
        frmReport& report = frmReport::Instance();
        report.datReport->SetRecordset(basMain::gclsDB_Tarvo->List_LoadOrderBylngSort(bid, QString()));
        report.Notice_Follow(basMain::gclsProject->mFiles_XX().SelectedFile());  // as binding a report does
        report.datReport->Recordset()->MoveLast();
        const int before = report.datReport->Recordset()->RecordCount();
        // A row the report's recordset shows only after a requery.
        Build().Item(bid, QString::number(code++));
        calls.clear();
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        main().Menu_Click(QStringLiteral("mnuUnDo"));
        EXPECT_EQ(calls, QStringList{"status#"});
        EXPECT_EQ(Amount("1.1.3"), saved);
        EXPECT_EQ(vb::HourglassDepth(), 0);
        report.datReport->Recordset()->MoveLast();
        EXPECT_EQ(report.datReport->Recordset()->RecordCount(), QLatin1String(key) == "BD02" ? before + 1 : before)
            << "the report's rows are requeried on the bill only";
    }
}


// An error of the bill totals inside a menu's run is shown once (by the
// totals) and the run is undone; the command shows nothing more.
TEST_F(DispatchBill, AnErrorOfTheBillTotalsIsShownOnce) {
    Shares();
    const QStringList before = Marks();
    const double amount = Amount("1.1.2");
    Exec(QStringLiteral("ALTER TABLE BD01 RENAME TO BD01_Kept"));
    for (const char* command : {"mnuShareComput", "mnuUnDo", "mnuShareClear"}) {
        SCOPED_TRACE(command);
        testsupport::ScriptedMsgBox boxes;
        if (QLatin1String(command) == QLatin1String("mnuShareClear"))
            boxes.Expect(QStringLiteral("取消分摊将删除所有项目的分摊计算式，是否继续？"), vb::vbYes);
        boxes.Expect(QStringLiteral("数据不完整（缺少数据表），操作未完成。"), vb::vbOK);
        Click(command);
        EXPECT_TRUE(boxes.Last().details.contains(QStringLiteral("BD01")));
        EXPECT_EQ(boxes.Pending(), 0);
        EXPECT_EQ(Marks(), before);
        EXPECT_EQ(Amount("1.1.2"), amount);
    }
    Exec(QStringLiteral("ALTER TABLE BD01_Kept RENAME TO BD01"));
}

// The zero-price check toggles its own check mark.
TEST_F(Dispatch, ZeroPriceCheckTogglesItsMark) {
    const QString name = QStringLiteral("mnuDJCheck");
    const bool before = basMain::Menu_Checked(name);
    main().Menu_Click(name);
    EXPECT_EQ(basMain::Menu_Checked(name), !before);
    main().Menu_Click(name);
    EXPECT_EQ(basMain::Menu_Checked(name), before);
}

struct KeyCase {
    const char* key;
    QStringList calls;         // while mnuList_XM is visible; nothing while hidden
    const char* message = "";  // the one message while visible
};

// The item-list keys act as their commands while mnuList_XM is visible and do
// nothing while it is hidden.
TEST_F(Dispatch, ItemListKeysFollowTheirMenu) {
    grid::TreeView& tree = W().treList_XM();
    for (const grid::TreeNode& node : tree.Nodes())
        if (node.Text() == QStringLiteral("1.n1.1")) tree.ClickNode(node);
    ASSERT_EQ(tree.SelectedItem().Text(), QStringLiteral("1.n1.1"));
    // The target dialog records its caption; the bill keys refuse a route file.
    const KeyCase cases[] = {
        {"MoveTo", {"chooser “1.n1.1”　移至"}},
        {"CopyTo", {"chooser “1.n1.1”　复制到 [files]"}},
        {"XMSelect", {"XMSelect"}},
        {"Child", {"Data_New 0"}},
        {"Previous", {"Data_New 1"}},
        {"Next", {"Data_New 2"}},
        {"ClassUp", {}, "工程量清单专用功能！"},
        {"ClassDown", {}, "工程量清单专用功能！"},
    };
    for (bool visible : {false, true}) {
        basMain::Menu_SetVisible(QStringLiteral("mnuList_XM"), visible);
        for (const KeyCase& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (visible ? " visible" : " hidden"));
            calls.clear();
            testsupport::ScriptedMsgBox boxes;  // fails on any other message
            if (visible && *c.message) boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
            main().tbToolBar_ButtonClick(QString::fromUtf8(c.key));
            EXPECT_EQ(calls, visible ? c.calls : QStringList());
        }
    }
}

// "分项模板..." and its key show the template dialog modally; the key only
// while the menu entry is enabled.
TEST_F(Dispatch, TemplateCommandAndKeyShowTheTemplateDialog) {
    ASSERT_TRUE(main().Commands().Contains(QStringLiteral("mnuFXDESelect")));
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    QStringList shown;
    const auto closeWhenShown = [&shown] {
        QTimer::singleShot(0, [&shown] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown << dialog->windowTitle();
                dialog->reject();
            }
        });
    };
    basMain::Menu_SetEnabled(QStringLiteral("mnuFXDESelect"), false);
    main().tbToolBar_ButtonClick(QStringLiteral("FXDESelect"));
    EXPECT_EQ(shown, QStringList());
    basMain::Menu_SetEnabled(QStringLiteral("mnuFXDESelect"), true);
    closeWhenShown();
    main().tbToolBar_ButtonClick(QStringLiteral("FXDESelect"));
    closeWhenShown();
    main().Menu_Click(QStringLiteral("mnuFXDESelect"));
    EXPECT_EQ(shown, (QStringList{"从分项模板选择定额子目", "从分项模板选择定额子目"}));
}

struct CoefficientCase {
    const char* name;
    const char* text;
    int pane;         // 0 no project, 1 the report, 2 another window
    const char* key;  // the report list's selected key
    const char* message;
    QStringList calls;
};

TEST_F(Dispatch, CoefficientKeyOnTheReportPane) {
    // The dialog reads the box through the shell host.
    frmDo::Runner() = [this](frmDo& d) {
        Log("Do");
        EXPECT_EQ(ShellHost_Get().tbXS_Text(), QStringLiteral("1.05"));
        d.btnCancel_Click();
    };
    QWidget other;
    const CoefficientCase cases[] = {
        {"Letters", "abc", 1, "BD02", "系数必须是数字类型！\n“乘系数”的值“abc”不是数值。", {}},
        {"Negative", "-3", 1, "BD02",
         "输入的数字超出允许的范围，请重新输入！\n“乘系数”的值“-3”超出允许的范围（0～10000，不含0）。", {}},
        {"NoProject", "1.05", 0, "BD02", "", {}},
        {"Bill", "1.05", 1, "BD02", "", {"Do"}},
        {"OtherReport", "1.05", 1, "BD01", "操作提示：请先选择【标表2】工程量清单，再进行单价乘系数调整！", {}},
        {"OtherPane", "1.05", 2, "BD02", "", {}},
    };
    for (const CoefficientCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The release of the manager unloads the report window: each case
        // places the window of the moment.
        basMain::gclsFormsManager.reset();
        if (c.pane) Bottom(c.pane == 1 ? static_cast<QWidget*>(&frmReport::Instance()) : &other);
        ReportKey(c.key);
        main().tbXS()->setText(QString::fromLatin1(c.text));
        calls.clear();
        testsupport::ScriptedMsgBox boxes;
        if (*c.message) boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
        main().tbToolBar_ButtonClick(QStringLiteral("乘系数"));
        EXPECT_EQ(calls, c.calls);
        if (*c.message) {
            EXPECT_EQ(boxes.Last().title,
                      QString::fromUtf8(c.name) == "Letters" || QString::fromUtf8(c.name) == "Negative"
                          ? QStringLiteral("输入错误")
                          : QStringLiteral("TARVO"));
        }
    }
    basMain::gclsFormsManager.reset();
}

// A pane window that records the edit members the keys reach.
class EditPane : public QWidget, public PaneCommands {
public:
    QStringList calls;
    void Data_Copy() override { calls << QStringLiteral("Data_Copy"); }
    void Data_Paste() override { calls << QStringLiteral("Data_Paste"); }
};

// The file and edit keys: "Open", "Copy" and "Paste" act as their commands
// whatever the menus show; "FileProperties" only while the project menu is
// visible, "Print" and "Preview" only while their entries are enabled (their
// commands print the active report, which reaches nothing here).
TEST_F(Dispatch, FileAndEditKeysFollowTheirConditions) {
    auto* pane = new EditPane;
    main().MDIClient()->setActiveSubWindow(main().MDIClient()->addSubWindow(pane));
    pane->show();
    ASSERT_EQ(main().ActiveForm(), pane);
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "menus enabled" : "menus disabled");
        for (const char* menu : {"mnuEditCopy", "mnuEditPaste", "mnuFilePrint", "mnuFilePrintPreview"})
            basMain::Menu_SetEnabled(QString::fromLatin1(menu), enabled);
        pane->calls.clear();
        main().tbToolBar_ButtonClick(QStringLiteral("Copy"));
        main().tbToolBar_ButtonClick(QStringLiteral("Paste"));
        main().tbToolBar_ButtonClick(QStringLiteral("Print"));
        main().tbToolBar_ButtonClick(QStringLiteral("Preview"));
        EXPECT_EQ(pane->calls, (QStringList{"Data_Copy", "Data_Paste"}));
    }

    if (frmFileOpen::Exists()) frmFileOpen::Unload();
    main().tbToolBar_ButtonClick(QStringLiteral("Open"));
    ASSERT_TRUE(frmFileOpen::Exists());
    EXPECT_TRUE(frmFileOpen::Instance().isVisible());
    frmFileOpen::Unload();

    // The property window is modal: closed as soon as it shows.
    main().MDIClient()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(pane->parentWidget()));
    ASSERT_EQ(main().ActiveForm(), pane);
    const QString properties = QStringLiteral("mnuFileProperties");
    basMain::Menu_SetEnabled(properties, true);
    basMain::Menu_SetVisible(QStringLiteral("mnuProject"), false);
    basMain::Menu_SetChecked(properties, true);
    main().tbToolBar_ButtonClick(QStringLiteral("FileProperties"));
    EXPECT_TRUE(basMain::Menu_Checked(properties)) << "the hidden project menu stops the key";
    basMain::Menu_SetVisible(QStringLiteral("mnuProject"), true);
    // With its check mark the key takes the window away.
    basMain::Menu_SetChecked(properties, true);
    main().tbToolBar_ButtonClick(QStringLiteral("FileProperties"));
    EXPECT_FALSE(basMain::Menu_Checked(properties));
    EXPECT_FALSE(frmProperty::Exists());
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = dialog == &frmProperty::Instance() && basMain::Menu_Checked(QStringLiteral("mnuFileProperties"));
            dialog->reject();
        }
    });
    main().tbToolBar_ButtonClick(QStringLiteral("FileProperties"));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(basMain::Menu_Checked(properties));
}

// Every entry of the menus that is not a separator, a submenu or a recent-file
// slot is a row of the command table, whichever part registers it.
TEST_F(Dispatch, EveryMenuEntryIsARowOfTheCommandTable) {
    const auto& menus = basMain::MenuTable();
    QStringList missing;
    for (size_t i = 0; i < menus.size(); ++i) {
        const basMain::MenuEntry& entry = menus[i];
        const QString name = QString::fromLatin1(entry.name);
        if (entry.level == 0 || name == QLatin1String("-") || name.startsWith(QLatin1String("mnuFileMRU")) ||
            name == QLatin1String("mnuFileBarMRU"))
            continue;
        const bool submenu = i + 1 < menus.size() && menus[i + 1].level > entry.level;
        if (!submenu && !main().Commands().Contains(name)) missing << name;
    }
    EXPECT_EQ(missing, QStringList());
}

}  // namespace
}  // namespace projecttest
