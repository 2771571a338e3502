// The report page of the item list window: the list of the file's reports,
// the dispatch of a click into the report window, the tab "报表", the double
// and right clicks.

#include <QApplication>
#include <QLabel>
#include <iostream>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>

#include "database/basPublic_Codes.h"
#include "feerate/clsFile_FL.h"
#include "platform/grid/GridSplit.h"
#include "platform/vb/App.h"
#include "platform/grid/TreeView.h"
#include "project/clsFiles_FL.h"
#include "reportview/ReportCatalog.h"
#include "reportview/basPublic_Report.h"
#include "reportview/clsBD04_3.h"
#include "reportview/clsGY01_1.h"
#include "reportview/clsGY02.h"
#include "reportview/clsGY02_1.h"
#include "reportview/clsGY03.h"
#include "reportview/clsGY08.h"
#include "reportview_gui/ReportFixture.h"

namespace reportviewtest {
namespace {

class ReportList : public ReportFixture {
protected:
    // Which of the six formatter variables is set ("" none).
    QString Formatter() {
        QStringList set;
        if (R().gclsGY01_1) set << "GY01_1";
        if (R().gclsGY02_1) set << "GY02_1";
        if (R().gclsGY02) set << "GY02";
        if (R().gclsGY03) set << "GY03";
        if (R().gclsGY08) set << "GY08";
        if (R().gclsBD04_3) set << "BD04_3";
        return set.join(',');
    }
    // The grid in front of the report window: the later sibling of the two.
    QString Front() {
        const QObjectList& kids = Rep().children();
        return kids.indexOf(Rep().tdbgReport) > kids.indexOf(Rep().tdbgReport_ST) ? "bound" : "storage";
    }
    // Whether a toolbar control is shown (its toolbar action's visibility).
    bool Shown(QWidget* w) {
        QToolBar* bar = frmMain::Instance().tbToolBar();
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) == w) return a->isVisible();
        return false;
    }
};

TEST_F(ReportList, TheListFollowsTheFilesKindAndKeepsItsTicksOtherwise) {
    OpenFile(0, 10);
    EXPECT_EQ(List().Count(), 17);
    EXPECT_EQ(List().Item(1)->text(), QStringLiteral("【附表01】原始数据表"));
    EXPECT_EQ(List().Item(3)->text(), QStringLiteral("【01-2】总预算审核／比较表"));
    grid::ListView::SetChecked(List().Item(2), true);
    List().SetSelectedItem(List().Item(4));
    // Activated again for the same file: ticks and selection stay.
    W().Form_Activate();
    EXPECT_TRUE(grid::ListView::Checked(List().Item(2)));
    EXPECT_EQ(List().SelectedItem(), List().Item(4));

    // Another file, a bid section of the budget: List B.
    const auto bd = project->CostFile(12, dj, fl, QStringLiteral("标段甲"));
    project->Items(bd, {"1", "1.1"});
    project->Open(bd);
    W().Form_Activate();
    EXPECT_EQ(List().Count(), 32);
    EXPECT_EQ(grid::ListView::Key(List().Item(2)), QStringLiteral("BD01"));
    EXPECT_FALSE(Keys().contains("GY05"));
    EXPECT_FALSE(grid::ListView::Checked(List().Item(2)));
}

struct DispatchCase {
    const char* key;
    const char* front;      // "bound", "storage" or "" (hidden bound grid: preview)
    const char* layout;     // the layout loaded ("" none)
    bool rows;              // datReport holds a recordset
    const char* formatter;  // the formatter variable set
    bool combo;             // the navigator shown
    bool quota;             // "显示定额" shown
    bool preview;           // the preview opened
};

// Every key of the bid-section list and the keys only a route file lists.
TEST_F(ReportList, EveryKeyShowsItsGridLayoutRowsAndNavigator) {
    const DispatchCase bill[] = {
        {"FB01", "bound", "FB01", false, "", true, false, false},
        {"BD01", "bound", "BD01", true, "", false, false, false},
        {"BD01_1", "bound", "BD01_1", true, "", false, false, false},
        // The first chapter (1.1) is loaded at once.
        {"BD02", "bound", "BD02", true, "", true, false, false},
        {"BD02_1", "", "BD02_1", false, "", false, false, true},
        {"BD02_2", "", "BD02_2", false, "", false, false, true},
        {"BD03", "bound", "BD03", true, "", false, false, false},
        {"BD03_1", "bound", "BD03_1", true, "", false, false, false},
        {"BD03_2", "bound", "BD03_1", true, "", false, false, false},
        {"BD03_3", "bound", "BD03_1", true, "", false, false, false},
        {"BD04_1", "bound", "BD04", true, "", false, true, false},
        {"BD04_2", "bound", "BD04", false, "", true, false, false},
        {"BD04_3", "storage", "", false, "BD04_3", true, false, false},
        {"BD04_3_hn", "storage", "", false, "BD04_3", true, false, false},
        {"BD04_4", "bound", "BD04_4", false, "", true, false, false},
        {"BD04_5", "bound", "BD04_5", true, "", false, false, false},
        {"BD04_6", "", "BD04_6", false, "", true, false, true},
        // The first key material of the catalogue is loaded at once.
        {"BD05", "bound", "BD05", true, "", true, false, false},
        {"GY01_1", "storage", "", false, "GY01_1", false, false, false},
        {"GY01_2", "bound", "GY01_2", false, "", true, false, false},
        {"GY02_1", "storage", "", false, "GY02_1", false, false, false},
        {"GY04_1", "bound", "GY04_1", true, "", false, false, false},
        {"GY01", "bound", "GY01", true, "", false, false, false},
        {"GY02", "storage", "", false, "GY02", false, false, false},
        {"GY03", "storage", "", false, "GY03", false, true, false},
        {"GY04", "bound", "GY04", true, "", false, false, false},
        {"GY07", "bound", "GY07", true, "", false, false, false},
        {"GY08", "storage", "", false, "GY08", true, false, false},
        {"GY09", "bound", "GY09", true, "", false, false, false},
        {"GY10", "storage", "", false, "", false, false, false},
        {"GY11", "bound", "GY11", true, "", false, false, false},
        {"GY12", "storage", "", false, "", false, false, false},
    };
    Printer(9);
    OpenFile(0, 12, QStringLiteral("标段甲"));
    W().tbList_XM->Select(QStringLiteral("报表"));
    ASSERT_EQ(ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom), &Rep());
    ASSERT_EQ(List().Count(), 32);
    for (const DispatchCase& c : bill) {
        SCOPED_TRACE(c.key);
        if (frmPreview::Exists()) delete &frmPreview::Instance();
        Rep().datReport->SetRecordset(nullptr);
        testsupport::ScriptedMsgBox boxes;
        // No designer is registered: the preview says so.
        if (c.preview) {
            boxes.Expect(QStringLiteral("该报表暂无打印格式：") + List().Item(QString::fromLatin1(c.key))->text(),
                         vb::vbOK);
        }
        // The file is not computed and the project not summed: tables 01-1 and 03 say they have no data.
        const bool noData = QString::fromLatin1(c.key) == "GY01_1" || QString::fromLatin1(c.key) == "GY03";
        if (noData) boxes.Expect(QStringLiteral("报表无数据!"), vb::vbOK);
        Click(QString::fromLatin1(c.key));
        if (*c.front) {
            EXPECT_EQ(Front(), QString::fromLatin1(c.front));
        } else {
            EXPECT_TRUE(Rep().tdbgReport->isHidden());
        }
        if (*c.layout) {
            EXPECT_EQ(Rep().tdbgReport->LoadedLayout(), QString::fromLatin1(c.layout));
        }
        EXPECT_EQ(Rep().datReport->Recordset() != nullptr, c.rows);
        EXPECT_EQ(Formatter(), QString::fromLatin1(c.formatter));
        EXPECT_EQ(Shown(frmMain::Instance().cbFX()), c.combo);
        EXPECT_EQ(Shown(frmMain::Instance().chkDEShow()), c.quota);
        EXPECT_EQ(frmPreview::Exists(), c.preview);
        EXPECT_EQ(basMain::Menu_Enabled(QStringLiteral("mnuShare")), QString::fromLatin1(c.key) == "BD02");
        EXPECT_LE(Rep().tdbgReport_ST->SplitCount(), 2);
        if (QString::fromLatin1(c.front) == "storage") {
            // Table 03 keeps its twenty heads over no rows.
            EXPECT_EQ(Rep().tdbgReport_ST->ColumnCount(), QString::fromLatin1(c.key) == "GY03" ? 20 : 0);
        }
    }
}

TEST_F(ReportList, ASecondClickDoesNothingAndTheTabShowsTheReportAnew) {
    OpenFile(0, 10);
    W().tbList_XM->Select(QStringLiteral("报表"));
    Click("GY01");
    const auto first = Rep().datReport->Recordset();
    ASSERT_TRUE(first);
    Click("GY01");
    EXPECT_EQ(Rep().datReport->Recordset(), first) << "the entry shown is not dispatched again";
    // The tab chosen again builds the report from fresh data.
    W().tbList_XM->Select(QStringLiteral("层次"));
    W().tbList_XM->Select(QStringLiteral("报表"));
    EXPECT_NE(Rep().datReport->Recordset(), first);
    EXPECT_EQ(R().itmLastReport, List().Item("GY01"));
}

// Table 01 on the screen heads its amount as the printed table does: by the
// project kind, and in a budget by the title style.
TEST_F(ReportList, TableOneHeadsItsAmountByTheProjectKind) {
    struct Case {
        std::int16_t kind, titleStyle;
        const char* heading;
    } cases[] = {{0, 0, "预算金额（元）"}, {0, 1, "决算金额（元）"}, {0, 2, "结算金额（元）"},
                 {2, 0, "概算金额（元）"}, {4, 0, "估算金额（元）"}, {6, 0, "估算金额（元）"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        project.reset();  // one open project at a time
        OpenFile(c.kind, 10);
        basMain::gclsProject->chkJSTitle = c.titleStyle;
        R().itmLastReport = nullptr;
        W().tbList_XM->Select(QStringLiteral("报表"));
        Click("GY01");
        ASSERT_TRUE(Rep().tdbgReport->Columns(4));
        EXPECT_EQ(Rep().tdbgReport->Columns(4)->Caption(), QString::fromUtf8(c.heading));
        EXPECT_EQ(Rep().tdbgReport->Columns(4)->DataField(), QStringLiteral("JEValue"));
    }
}

// A loader that fails leaves no earlier report's rows under the new report's
// name: the grid shows nothing and the status bar tells the error.
TEST_F(ReportList, AFailedLoaderLeavesTheGridWithoutRowsAndTellsTheStatusBar) {
    const auto file = OpenFile(0, 10);
    W().tbList_XM->Select(QStringLiteral("报表"));
    Click("GY01");
    ASSERT_TRUE(Rep().datReport->Recordset());
    // The fee-rate file named by the property is not in the project.
    file->Property_Set(QStringLiteral("综合费率文件"), 999);
    statuses.clear();
    Click("GY04");
    EXPECT_EQ(Rep().datReport->Recordset(), nullptr);
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.last(), QStringLiteral("所需的文件或窗口未打开，操作未完成。")) << statuses.last().toStdString();
    // With its file the fee rates show, on a clone: the file's own rows stay.
    file->Property_Set(QStringLiteral("综合费率文件"), fl);
    Click("GY01");
    Click("GY04");
    ASSERT_TRUE(Rep().datReport->Recordset());
    EXPECT_NE(Rep().datReport->Recordset(),
              basMain::gclsProject->mFiles_FL().Item(basPublic::File_Key(FType::FL, fl))->rsList);
}

TEST_F(ReportList, TheComparisonWithoutAnotherFileOfTheKindLoadsNothing) {
    OpenFile(0, 10);
    W().tbList_XM->Select(QStringLiteral("报表"));
    Click("GY01_2");
    EXPECT_EQ(frmMain::Instance().cbFX()->ListCount(), 0);
    EXPECT_EQ(Rep().datReport->Recordset(), nullptr);
}

TEST_F(ReportList, ARightClickWithoutShiftPopsUpTheFileMenuAndADoubleClickPreviews) {
    OpenFile(0, 10);
    QMenu* shown = nullptr;
    // The pop-up is the main window's "文件(&F)"; with Shift, Ctrl, Alt or another button nothing.
    for (auto [button, shift, pops] : {std::tuple{2, 0, true}, {2, 1, false}, {2, 2, false}, {2, 4, false}, {4, 0, false},
                                       {1, 0, false}}) {
        SCOPED_TRACE(button * 10 + shift);
        QMenu* menu = frmMain::Instance().MenuPopup(QStringLiteral("mnuFile"));
        ASSERT_TRUE(menu);
        bool popped = false;
        QObject::connect(menu, &QMenu::aboutToShow, menu, [&] {
            popped = true;
            shown = menu;
            QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
        });
        R().lvList_XM_MouseDown(button, shift, 5, 5);
        QObject::disconnect(menu, &QMenu::aboutToShow, nullptr, nullptr);
        EXPECT_EQ(popped, pops);
    }
    // The double click without a selected entry: an empty preview, shown once.
    R().lvList_XM_DblClick();
    ASSERT_TRUE(frmPreview::Exists());
    EXPECT_EQ(frmPreview::Instance().Report(), nullptr);
    EXPECT_EQ(frmPreview::Instance().CRViewer91->PageCount(), 0);
}

// The report pane follows the list's highlight when it is moved by keys, as
// it follows a click; an entry without data says so in the status bar, and
// the keys stay in the list, with no box to take them.
TEST_F(ReportList, TheReportShownFollowsTheHighlightMovedByKeys) {
    OpenFile(0, 10);
    W().tbList_XM->Select(QStringLiteral("报表"));
    frmMain::Instance().show();
    frmMain::Instance().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain::Instance()));
    Click("GY01");
    ASSERT_EQ(Rep().tdbgReport->LoadedLayout(), QStringLiteral("GY01"));
    List().setFocus();
    const int at = Keys().indexOf("GY01") + 1;  // 1-based
    struct Case {
        Qt::Key key;
        int index;  // the entry highlighted and shown after the key (1-based)
    } cases[] = {{Qt::Key_Down, at + 1}, {Qt::Key_Down, at + 2}, {Qt::Key_Up, at + 1}, {Qt::Key_Home, 1},
                 {Qt::Key_End, List().Count()}, {Qt::Key_Home, 1}, {Qt::Key_Down, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        testsupport::ScriptedMsgBox boxes;
        // Entries that have nothing to show yet say so, where the next key does not go.
        const QString key = grid::ListView::Key(List().Item(c.index));
        QWidget* had = QApplication::focusWidget();
        QTest::keyClick(&List(), c.key);
        ASSERT_EQ(List().SelectedItem(), List().Item(c.index));
        EXPECT_EQ(R().itmLastReport, List().Item(c.index)) << "the report shown is still "
                                                          << grid::ListView::Key(R().itmLastReport).toStdString();
        EXPECT_EQ(R().SelectedKey(), key);
        EXPECT_EQ(vb::StatusText(), key == "GY01_1" || key == "GY03" ? QStringLiteral("报表无数据") : QString());
        EXPECT_EQ(QApplication::focusWidget(), had) << "the keys went elsewhere";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// A tick marks an entry for printing; it neither shows nor previews it.
TEST_F(ReportList, ATickOnlyMarksTheEntryForPrinting) {
    OpenFile(0, 12, QStringLiteral("标段甲"));
    W().tbList_XM->Select(QStringLiteral("报表"));
    frmMain::Instance().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain::Instance()));
    Click("BD01");
    // A report shown in the grid, reports shown by their preview, the entry shown.
    for (const char* key : {"BD03", "BD02_1", "BD04_6", "BD01"}) {
        SCOPED_TRACE(key);
        QListWidgetItem* item = List().Item(QString::fromLatin1(key));
        ASSERT_TRUE(item);
        List().scrollToItem(item);
        const QRect r = List().visualItemRect(item);
        // The check box stands at the entry's left edge.
        const QPoint box(r.left() + 9, r.center().y());
        for (bool ticked : {true, false}) {
            QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, box);
            EXPECT_EQ(grid::ListView::Checked(item), ticked);
            EXPECT_FALSE(frmPreview::Exists());
            EXPECT_EQ(List().SelectedItem(), List().Item("BD01"));
            EXPECT_EQ(R().itmLastReport, List().Item("BD01"));
        }
        // Two quick clicks tick and untick it again.
        QTest::mouseDClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, box);
        EXPECT_FALSE(frmPreview::Exists());
        EXPECT_EQ(R().itmLastReport, List().Item("BD01"));
    }
    // A click on the caption still shows the report.
    QListWidgetItem* bd03 = List().Item("BD03");
    QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, List().visualItemRect(bd03).center());
    EXPECT_EQ(R().itmLastReport, bd03);
    EXPECT_FALSE(grid::ListView::Checked(bd03));
}

// Ctrl+PgDn and Ctrl+PgUp pressed in the item list window go round its pages
// as clicks on its tabs do, the report page among them; the focus stays in
// the window whichever page it shows.
TEST_F(ReportList, CtrlPageKeysGoRoundTheItemListPages) {
    OpenFile(0, 10);
    W().show();
    QApplication::setActiveWindow(&W());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    W().tbList_XM->Select(QStringLiteral("层次"));
    W().treList_XM().setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(&W().treList_XM()));
    struct Step {
        Qt::Key key;
        const char* page;
    } steps[] = {{Qt::Key_PageDown, "表格"}, {Qt::Key_PageDown, "文本"}, {Qt::Key_PageDown, "报表"},
                 {Qt::Key_PageDown, "层次"}, {Qt::Key_PageUp, "报表"},   {Qt::Key_PageUp, "文本"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        ASSERT_TRUE(W().isAncestorOf(focus)) << "the focus left the window for " << focus->objectName().toStdString();
        QTest::keyClick(focus, s.key, Qt::ControlModifier);
        EXPECT_EQ(W().tbList_XM->SelectedKey(), QString::fromUtf8(s.page));
        if (QString::fromUtf8(s.page) == QStringLiteral("报表")) {
            EXPECT_EQ(ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom), &Rep());
        }
    }
}

}  // namespace
}  // namespace reportviewtest

namespace reportviewtest {
namespace {

// Every report of a bid section's list is shown alike whether the highlight is
// moved onto it by a key or it is clicked: the same report dispatched, the
// same grid and layout. A key takes no box and opens no window over the list,
// so that the next keys (Ctrl+P) stay with the entry reached: a report
// without data says so in the status bar, not in a box; a table that has no
// screen form (its full print preview in front when clicked) says there how
// to preview it, and a click then opens its preview.
TEST_F(ReportList, AKeyShowsEveryReportAsAClickDoes) {
    reporttemplates::ReportDesigners_Register();
    Printer(9);
    OpenFile(0, 12, QStringLiteral("标段甲"));
    W().tbList_XM->Select(QStringLiteral("报表"));
    frmMain::Instance().show();
    frmMain::Instance().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain::Instance()));
    // What the screen shows after the entry was reached.
    auto shown = [&] {
        QMdiSubWindow* active = frmMain::Instance().MDIClient()->activeSubWindow();
        return QStringList{grid::ListView::Key(R().itmLastReport),
                           QString::number(frmPreview::Exists()),
                           active && active->widget() ? active->widget()->objectName() : QString(),
                           frmPreview::Exists() ? QString::number(frmPreview::Instance().CRViewer91->PageCount()) : QString(),
                           Rep().tdbgReport->isHidden() ? QString() : Front(),
                           Rep().tdbgReport->LoadedLayout(),
                           Formatter()};
    };
    // Tables 01-1 and 03 of a file not yet summed have no data.
    auto empty = [&](const QString& k) { return k == "GY01_1" || k == "GY03"; };
    // The entry before it shown by a click and the preview closed: the start of both ways.
    auto from = [&](int before) {
        testsupport::ScriptedMsgBox boxes;
        if (empty(grid::ListView::Key(List().Item(before)))) boxes.Expect(QStringLiteral("报表无数据!"), vb::vbOK);
        if (frmPreview::Exists()) delete &frmPreview::Instance();
        R().itmLastReport = nullptr;
        List().ClickItem(List().Item(before));
        if (frmPreview::Exists()) delete &frmPreview::Instance();
        List().setFocus();
    };
    auto click = [&](QListWidgetItem* item) {
        List().scrollToItem(item);
        QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, List().visualItemRect(item).center());
    };
    int previews = 0;
    for (int i = 2; i <= List().Count(); ++i) {
        QListWidgetItem* item = List().Item(i);
        const QString key = grid::ListView::Key(item);
        SCOPED_TRACE(key.toStdString());
        from(i - 1);
        QStringList clicked;
        {
            testsupport::ScriptedMsgBox boxes;
            if (empty(key)) boxes.Expect(QStringLiteral("报表无数据!"), vb::vbOK);
            click(item);
            clicked = shown();
        }
        from(i - 1);
        QWidget* had = QApplication::focusWidget();
        {
            testsupport::ScriptedMsgBox boxes;  // no box
            QTest::keyClick(&List(), Qt::Key_Down);
        }
        const QStringList walked = shown();
        EXPECT_EQ(clicked.first(), key);
        EXPECT_EQ(walked.first(), key);
        EXPECT_EQ(QApplication::focusWidget(), had) << "the keys went elsewhere";
        if (clicked[1] == "1") {
            ++previews;
            EXPECT_EQ(clicked[2], QStringLiteral("frmPreview"));
            EXPECT_FALSE(frmPreview::Exists()) << "a key opened the print preview";
            EXPECT_EQ(walked.mid(4), clicked.mid(4));
            EXPECT_EQ(vb::StatusText(), item->text() + QStringLiteral("：双击打印预览"));
            // A click on the entry reached opens it, as a click from elsewhere does.
            click(item);
            EXPECT_EQ(shown(), clicked);
        } else {
            EXPECT_EQ(walked, clicked);
            EXPECT_EQ(vb::StatusText(), empty(key) ? QStringLiteral("报表无数据") : QString());
        }
    }
    // 标表2-1, 2-2 and 4-6 have their preview only.
    EXPECT_EQ(previews, 3);
}

// The note a sheet prints under its title shows on the report page over the
// sheet's rows, as on paper: table 09 of a unit-price file never computed
// says that the budget price computation is due; table 01 of a file whose
// figures are current carries none, and the page shows no note.
TEST_F(ReportList, TheSheetsNoteShowsOnTheReportPageAsOnPaper) {
    OpenFile(0, 10);
    W().tbList_XM->Select(QStringLiteral("报表"));
    Click("GY09");
    const QString paper = ReportCatalog::Find(QStringLiteral("GY09"))->note(*sys.db, basPublic::Report_Context(QStringLiteral("GY09")));
    ASSERT_TRUE(paper.startsWith(QStringLiteral("本表尚无数据："))) << paper.toStdString();
    auto* note = Rep().findChild<QLabel*>(QStringLiteral("lblNote"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), paper);
    EXPECT_FALSE(note->isHidden());
    // The sheet's rows stand under the note.
    EXPECT_GE(Rep().tdbgReport->geometry().top(), note->geometry().bottom());
    Click("GY01");
    EXPECT_TRUE(note->isHidden());
    EXPECT_EQ(Rep().tdbgReport->geometry().top(), 0);
}

}  // namespace
}  // namespace reportviewtest
