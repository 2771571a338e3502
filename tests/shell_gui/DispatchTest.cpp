// The main window's dispatch: every command of the project, item-file and bill
// menus and every item-list toolbar key reaches its target (a recording
// stand-in, or the cost file's computation itself) in the order of its fixed
// sequence, with the status bar, the pointer and the questions it shows.
// Targets whose part is not built are absent: their command does nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

#include "costfile/clsFile_XX.h"
#include "itemlist/frmSubList_XM.h"
#include "platform/gui/PaneCommands.h"
#include "platform/vb/App.h"
#include "project/clsFiles_XX.h"
#include "project/frmFileOpen.h"
#include "project/frmProperty.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlText.h"
#include "platform/grid/DataControl.h"
#include "project_gui/ProjectFixture.h"
#include "reportview/frmPageSetup.h"
#include "reportview/frmReport.h"
#include "shell/MainCommandsGui.h"
#include "shell/basMain.h"
#include "shell/basMainHooksGui.h"
#include "shell/clsFormsManager.h"
#include "shell/frmMain.h"
#include "shell_gui/ItemListStandIn.h"
#include "support/ComputProject.h"
#include "support/ScriptedMsgBox.h"
#include "unitprice/DJPanesGui.h"
#include "unitprice/frmAddRCJ.h"
#include "unitprice/frmCLGYSelect.h"
#include "unitprice/frmCLYFSave.h"
#include "unitprice/frmList_DJ.h"
#include "unitprice/frmSubList_CL.h"
#include "unitprice/frmSubList_JX.h"

namespace projecttest {
namespace {

class Dispatch : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        saved = MainTargets_Get();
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
        win = std::make_unique<shelltest::ItemListStandIn>(*basMain::gclsDB_Tarvo, lx);
        Record();
    }
    void TearDown() override {
        win.reset();
        basMain::gclsFormsManager.reset();
        if (frmReport::Exists()) delete &frmReport::Instance();
        if (frmPageSetup::Exists()) delete &frmPageSetup::Instance();
        delete &frmMain::Instance();
        MainTargets_Get() = saved;
        ProjectFixture::TearDown();
    }
    frmMain& main() { return frmMain::Instance(); }
    // Each target records its name, with "*" when the status bar shows its
    // single text and "#" while the hourglass shows.
    void Record() {
        MainTargets& t = MainTargets_Get();
        auto rec = [this](const char* name) { return [this, name] { Log(name); }; };
        auto recFile = [this](const char* name) {
            return [this, name](clsFile_XX& file) {
                EXPECT_EQ(file.FID(), lx);
                Log(name);
            };
        };
        t.ShareClear = recFile("ShareClear");
        t.ShareComput = recFile("ShareComput");
        t.UnDo = recFile("UnDo");
        t.Sum = rec("Sum");
        t.Share_Show = rec("Share");
        t.Do_Show = rec("Do");
        t.FileShare_Show = rec("FileShare");
        t.SubList_GridUpdate = rec("SubList_GridUpdate");
        t.SubList_SelectedTab = [this] { return subListTab; };
        t.SubList_Requery = rec("SubList_Requery");
    }
    void Log(const QString& name) {
        win->calls << name + (main().sbMain_Simple() ? "*" : "") + (vb::HourglassDepth() > 0 ? "#" : "");
    }
    // The panes of an open project with a window in the bottom pane.
    void Bottom(QObject* window) {
        if (!basMain::gclsFormsManager) basMain::gclsFormsManager = std::make_unique<clsFormsManager>();
        basMain::gclsFormsManager->setFrmBottom(window);
    }

    MainTargets saved;
    std::int32_t lx = 0;
    std::unique_ptr<shelltest::ItemListStandIn> win;
    shelltest::ChooserStandIn chooser;
    QString subListTab = QStringLiteral("定额计算类");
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
};

// One row per command of the table: what it calls, in order. The item-list
// stand-in logs its own members the same way (without the marks).
TEST_F(Dispatch, EveryCommandReachesItsTargets) {
    const CommandCase cases[] = {
        {"mnuFileShare", {"FileShare"}},
        // The page setup opens (checked after the table).
        {"mnuPageSetup", {}},
        {"mnuSum", {"Sum"}},
        {"mnuJGDE", {}},
        {"mnuCodingRule", {}},
        {"mnuXMSelect", {"XMSelect"}},
        {"mnuChild", {"Data_New 0"}},
        {"mnuPrevious", {"Data_New 1"}},
        {"mnuNext", {"Data_New 2"}},
        {"mnuSort", {"aDeepSeach", "datList_Requery"}},
        {"mnuSetSLValue1", {"SetSLValue1"}},
        // mnuComput_FX, mnuComput and mnuRCJComput: DispatchComputation below.
        {"mnuListInput", {"ListInput"}},
        {"mnuListOutput", {"ListOutput"}},
        {"mnuClassUp", {"ClassUp"}},
        {"mnuClassDown", {"ClassDown"}},
        {"mnuShareComput", {"ShareComput*#"}},
        {"mnuUnDo", {"UnDo"}},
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
        win->calls.clear();
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        main().Menu_Click(QLatin1String(c.command));
        EXPECT_EQ(win->calls, c.calls);
        EXPECT_FALSE(main().sbMain_Simple()) << "the status bar is back in its normal style";
        EXPECT_EQ(vb::HourglassDepth(), 0);
    }
    ASSERT_TRUE(frmPageSetup::Exists());
    EXPECT_TRUE(frmPageSetup::Instance().isVisible()) << "mnuPageSetup shows the page setup";
}

// Targets not built yet are absent: the commands do nothing.
TEST_F(Dispatch, AbsentTargetsDoNothing) {
    MainTargets_Get() = MainTargets();
    win.reset();
    testsupport::ScriptedMsgBox boxes;
    for (const char* command : {"mnuSum", "mnuPageSetup", "mnuXMSelect", "mnuSort", "mnuShare", "mnuShareComput",
                                "mnuUnDo", "mnuNodesCopyTo", "mnuClassUp"})
        main().Menu_Click(QLatin1String(command));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(main().sbMain_Simple());
}

// The computation commands run the selected cost file's computation; without
// a selected cost file they do nothing.
TEST_F(Dispatch, TheComputationCommandsWithoutACostFileDoNothing) {
    basMain::gclsProject = std::make_shared<clsProject>();
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    for (const char* command : {"mnuComput", "mnuComput_FX", "mnuRCJComput"}) {
        SCOPED_TRACE(command);
        win->calls.clear();
        main().Menu_Click(QLatin1String(command));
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
        win.reset();
        project = std::make_unique<testsupport::ComputProject>(sys->db, 0);
        const std::int32_t dj = project->UnitPriceFile();
        const std::int32_t fl = project->FeeRateFile();
        fid = project->CostFile(10, dj, fl);
        project->Items(fid, {"1", "1.1", "1.2"});
        line = project->Line(fid, QStringLiteral("1.1"), 2, {{1, 3}, {101, 0.5}});
        project->Dictionary({{1, 50}, {101, 100}});
        project->Prices(dj, {{1, 60}, {101, 120}});
        Exec(QStringLiteral("DELETE FROM DECL WHERE Code IN (1, 101)"));
        file = project->Open(fid);
        file->SetWBS(QStringLiteral("1.1"));
        win = std::make_unique<shelltest::ItemListStandIn>(*basMain::gclsDB_Tarvo, fid);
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
            if (win->calls.isEmpty() || win->calls.last() != entry) win->calls << entry;
            if (statusSink) statusSink(text);
        });
    }
    void TearDown() override {
        vb::SetStatusTextSink(statusSink);
        win.reset();
        file.reset();
        project.reset();
        Dispatch::TearDown();
    }
    QStringList Rows(const QString& sql) { return Query().Rows(sql); }
    void Click(const char* command) {
        win->calls.clear();
        firstSimpleText = QString();
        main().Menu_Click(QLatin1String(command));
        EXPECT_FALSE(main().sbMain_Simple()) << "the status bar is back in its normal style";
        EXPECT_EQ(vb::HourglassDepth(), 0);
    }

    std::unique_ptr<testsupport::ComputProject> project;
    std::shared_ptr<clsFile_XX> file;
    std::int32_t fid = 0, line = 0;
    vb::StatusTextSink statusSink;
    QString firstSimpleText;  // the single text shown when the engine's first text came
};

// "分项计算": the sub-items of the current item, under the engine's own hourglass.
TEST_F(DispatchComputation, SubItemComputationOfTheCurrentItem) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    Click("mnuComput_FX");
    EXPECT_EQ(win->calls, QStringList{"status#"});
    // Labour 2 x 3 = 6 units at 60, material 2 x 0.5 = 1 at 120.
    EXPECT_EQ(Rows(QStringLiteral("SELECT RGValue, CLValue, JXValue FROM SubList WHERE DEID = %1").arg(line)),
              QStringList{"360|120|0"});
}

// "工料机分析": the sort in the normal style, then the analysis in the single
// text "工料机分析" under the hourglass.
TEST_F(DispatchComputation, AnalysisOfAllItems) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    Click("mnuRCJComput");
    EXPECT_EQ(win->calls, (QStringList{"aDeepSeach", "datList_Requery", "status*#"}));
    EXPECT_EQ(firstSimpleText, QStringLiteral("工料机分析"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT FID FROM Report")), QStringList{QString::number(fid)});
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, SLValue FROM GYBB02 WHERE FID = %1 ORDER BY RCJCode").arg(fid)),
              (QStringList{"1|6", "101|1"}));
}

// "造价计算": the item list requeried, the sub-item grid's edit committed, the
// display order renumbered, then the whole file in the single-text style under
// the hourglass; the sub-item pane is not in the bottom pane, so nothing is
// requeried.
TEST_F(DispatchComputation, WholeFileComputation) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    Click("mnuComput");
    EXPECT_EQ(win->calls,
              (QStringList{"RecordUpdate", "SubList_GridUpdate*#", "aDeepSeach", "datList_Requery", "status*#"}));
    EXPECT_EQ(vb::StatusText(), QStringLiteral("计算完成"));
    // The direct cost 360 + 120 = 480 rolls up to the item list; the total adds
    // equipment 1 % (4), profit 4 % (16) of the base amount 6 x 50 + 1 x 100 =
    // 400 and tax 3.41 % of 480 + 16 (17): 517.
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, JEValue FROM List WHERE FID = %1 ORDER BY lngSort").arg(fid)),
              (QStringList{"1|480", "1.1|480", "1.2|0"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT JAValue FROM GYBB03_Sum WHERE FID = %1").arg(fid)), QStringList{"517"});
}

// With the sub-item pane in the bottom pane, the computation requeries its
// rows only when it shows a tab other than the quota lines.
TEST_F(DispatchComputation, ComputationRequeriesTheSubItemPaneOnItsOtherTabs) {
    Bottom(&frmSubList_XM::Instance());
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    for (const char* tab : {"定额计算类", "数量单价类"}) {
        SCOPED_TRACE(tab);
        subListTab = QString::fromUtf8(tab);
        Click("mnuComput");
        QStringList expected{"RecordUpdate", "SubList_GridUpdate*#", "aDeepSeach", "datList_Requery", "status*#"};
        // The completion text comes after the requery.
        if (subListTab != QStringLiteral("定额计算类")) expected << "SubList_Requery*#" << "status*#";
        EXPECT_EQ(win->calls, expected);
    }
}

// An error of the computation is shown, the run undone, and the status bar and
// the pointer are back to normal; an error of the command itself reaches the
// guard.
TEST_F(DispatchComputation, AnErrorOfTheComputationIsShownAndTheStatusBarRestored) {
    Exec(QStringLiteral("DROP TABLE RCJList_02_Temp"));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(QStringLiteral("RCJList_02_Temp"), vb::vbOK, QStringLiteral("TARVO"));
        Click("mnuComput");
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Report")), 0);
    win->failSort = true;
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("错误3022:排序失败"), vb::vbOK);
    Click("mnuComput");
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
    djgui::Ops().DJComput = [&](clsFile_DJ&) {
        calls << QStringLiteral("DJComput") + (main().sbMain_Simple() ? "*" : "");
    };
    djgui::Ops().CLComput_Insert = [&](clsFile_DJ&, std::int16_t) { calls << QStringLiteral("CLComput_Insert"); };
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
    djgui::Ops() = djgui::FileOps();
    frmAddRCJ::Runner() = nullptr;
    frmCLGYSelect::Runner() = nullptr;
    frmCLYFSave::Runner() = nullptr;
    frmSubList_CL::Unload();
    frmSubList_JX::Unload();
    frmList_DJ::Unload();
}

struct ShareCase {
    const char* name;
    const char* row;  // "Parent,WBS" of the report row
    int answer;       // to the question, 0 when none is asked
    const char* message;
    QStringList calls;
};

TEST_F(Dispatch, ApportionByTheReportRow) {
    const QString again =
        QStringLiteral("该项目已经进行分摊，是否重新分摊？\r\n警告：重新分摊将删除所有项目现有的分摊计算式！");
    const ShareCase cases[] = {
        {"ChapterRow", "1,1", 0, "请选择需分摊项目！", {}},
        {"ItemNotFound", "1.1,1.1.9", 0, "", {}},
        {"SharedAnsweredNo", "101,1.1", vb::vbNo, "", {}},
        {"SharedAnsweredYes", "101,1.1", vb::vbYes, "", {"ShareClear", "Share"}},
        {"SharedNull", "101,1.2", 0, "", {"Share"}},
        {"NotShared", "0,2", 0, "", {"Share"}},
    };
    const dao::Recordset& rsList = *basMain::gclsProject->mFiles_XX().SelectedFile()->rsList;
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReportRow(QString::fromUtf8(c.row));
        win->calls.clear();
        const QByteArray current = const_cast<dao::Recordset&>(rsList).Bookmark();
        testsupport::ScriptedMsgBox boxes;
        if (*c.message) boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
        if (c.answer) boxes.Expect(again, c.answer);
        main().Menu_Click(QStringLiteral("mnuShare"));
        EXPECT_EQ(win->calls, c.calls);
        if (c.answer) {
            EXPECT_EQ(boxes.Last().buttons, vb::vbYesNo);
        }
        EXPECT_EQ(const_cast<dao::Recordset&>(rsList).Bookmark(), current) << "the file's current item stays";
    }
}

TEST_F(Dispatch, CancelAllApportioningAsksFirst) {
    const QString question = QStringLiteral("取消分摊将删除所有项目的分摊计算式，是否继续？");
    for (int answer : {vb::vbNo, vb::vbYes}) {
        win->calls.clear();
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(question, answer);
        main().Menu_Click(QStringLiteral("mnuShareClear"));
        EXPECT_EQ(win->calls, answer == vb::vbYes ? QStringList{"ShareClear"} : QStringList());
    }
}

TEST_F(Dispatch, UndoRequeriesTheReportOnlyOnTheBill) {
    int code = 10;
    for (const char* key : {"BD02", "BD01", ""}) {
        SCOPED_TRACE(key);
        win->reportKey = QString::fromLatin1(key);
        win->calls.clear();
        frmReport& report = frmReport::Instance();
        report.datReport->SetRecordset(basMain::gclsDB_Tarvo->List_LoadOrderBylngSort(lx, QString()));
        report.datReport->Recordset()->MoveLast();
        const int before = report.datReport->Recordset()->RecordCount();
        // A row the report's recordset shows only after a requery.
        Build().Item(lx, QString::number(code++));
        main().Menu_Click(QStringLiteral("mnuUnDo"));
        EXPECT_EQ(win->calls, QStringList{"UnDo"});
        report.datReport->Recordset()->MoveLast();
        EXPECT_EQ(report.datReport->Recordset()->RecordCount(), win->reportKey == "BD02" ? before + 1 : before)
            << "the report's rows are requeried on the bill only";
    }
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
    QStringList calls;  // while mnuList_XM is visible; nothing while hidden
};

// The item-list keys act as their commands while mnuList_XM is visible and do
// nothing while it is hidden.
TEST_F(Dispatch, ItemListKeysFollowTheirMenu) {
    win->SelectCode("1.1");
    const KeyCase cases[] = {
        {"MoveTo", {"chooser “1.n1.1”　移至"}},
        {"CopyTo", {"chooser “1.n1.1”　复制到 [files]"}},
        {"XMSelect", {"XMSelect"}},
        {"Child", {"Data_New 0"}},
        {"Previous", {"Data_New 1"}},
        {"Next", {"Data_New 2"}},
        {"ClassUp", {"ClassUp"}},
        {"ClassDown", {"ClassDown"}},
    };
    chooser.beforeClosing = [this] { win->calls << "chooser " + chooser.captions.last(); };
    for (bool visible : {false, true}) {
        basMain::Menu_SetVisible(QStringLiteral("mnuList_XM"), visible);
        for (const KeyCase& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (visible ? " visible" : " hidden"));
            win->calls.clear();
            main().tbToolBar_ButtonClick(QString::fromUtf8(c.key));
            EXPECT_EQ(win->calls, visible ? c.calls : QStringList());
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
    QWidget* report = &frmReport::Instance();
    QWidget other;
    const CoefficientCase cases[] = {
        {"Letters", "abc", 1, "BD02", "系数必须是数字类型！", {}},
        {"NoProject", "1.05", 0, "BD02", "", {}},
        {"Bill", "1.05", 1, "BD02", "", {"Do"}},
        {"OtherReport", "1.05", 1, "BD01", "操作提示：请先选择【标表2】工程量清单，再进行单价乘系数调整！", {}},
        {"OtherPane", "1.05", 2, "BD02", "", {}},
    };
    for (const CoefficientCase& c : cases) {
        SCOPED_TRACE(c.name);
        basMain::gclsFormsManager.reset();
        if (c.pane) Bottom(c.pane == 1 ? report : &other);
        win->reportKey = QString::fromLatin1(c.key);
        main().tbXS()->setText(QString::fromLatin1(c.text));
        win->calls.clear();
        testsupport::ScriptedMsgBox boxes;
        if (*c.message) boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
        main().tbToolBar_ButtonClick(QStringLiteral("乘系数"));
        EXPECT_EQ(win->calls, c.calls);
        if (*c.message) {
            EXPECT_EQ(boxes.Last().title,
                      QString::fromUtf8(c.text) == "abc" ? QStringLiteral("输入错误") : QStringLiteral("TARVO"));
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
