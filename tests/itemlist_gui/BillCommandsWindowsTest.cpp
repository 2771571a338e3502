// Bill commands × windows: every command that changes a bid section's bill
// rows, run from the menu or the toolbar of the real main window, with the
// report window showing the bill (标表2) of the file. The rows are changed
// behind the window before the command where the command only recomputes
// them, and a row is added beside the window's recordset; after the command,
// the window shows what it shows when the bill is chosen afresh (the added
// row with it), and that differs from what it showed before. A new bill command, or
// a new window that shows the bill's rows, joins the table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <functional>
#include <memory>

#include "MainWindowFixture.h"
#include "bill_gui/frmDo.h"
#include "bill_gui/frmShare.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/ListView.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/Printer.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "shell/basMain.h"
#include "project_gui/ProjectFixture.h"
#include "reporttemplates/ReportDesigners_Register.h"
#include "reportview_gui/frmPreview.h"
#include "reportview_gui/frmReport.h"
#include "shell/clsFormsManager.h"
#include "shell_gui/frmMain.h"
#include "support/ComputProject.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestSupport.h"

namespace itemlisttest {
namespace {

class BillCommandsWindows : public MainWindowFixture {
protected:
    void SetUp() override {
        SampleProgram_SetUp();
        // The bill's columns as the report layouts give them.
        QFile::copy(testsupport::SourceDir() + QStringLiteral("/data/Report.grx"), folder + QStringLiteral("Report.grx"));
        basMain::FLClass_Init();
        basMain::intSkip = 0;
        basMain::intZJQF = 0;
        MainWindow_Show();
        // A bid section whose four bill items are priced from one quota line each.
        {
            testsupport::ComputProject project(sys->db, 0);
            const std::int32_t dj = project.UnitPriceFile();
            const std::int32_t fl = project.FeeRateFile();
            bid = project.CostFile(12, dj, fl, QStringLiteral("标段"));
            project.Items(bid, {"1", "1.1", "1.1.1", "1.1.2", "1.1.3", "1.2", "1.2.1", "11", "12", "15", "18", "20"});
            // A second bid section with a bill of its own.
            bid2 = project.CostFile(12, dj, fl, QStringLiteral("标段乙"));
            project.Items(bid2, {"1", "1.1", "1.1.1", "11", "12", "15", "18", "20"});
            int n = 1;
            for (const auto& [fid, wbs] : {std::pair{bid, "1.1.1"}, {bid, "1.1.2"}, {bid, "1.1.3"}, {bid, "1.2.1"},
                                           {bid2, "1.1.1"}}) {
                project.Line(fid, QString::fromLatin1(wbs), n++, {{1, 3}, {101, 0.5}});
                Exec(QStringLiteral("UPDATE List SET SLValue1 = 1 WHERE FID = %1 AND WBS = '%2'")
                         .arg(fid)
                         .arg(QLatin1String(wbs)));
            }
            project.Dictionary({{1, 50}, {101, 100}});
            project.Prices(dj, {{1, 60}, {101, 120}});
            Exec(QStringLiteral("DELETE FROM DECL WHERE Code IN (1, 101)"));
            pid = project.pid();
        }
        Open(pid);
        Settle();
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        for (std::int32_t fid : {bid2, bid}) {
            ClickFile(12, fid);
            frmMain::Instance().Menu_Click(QStringLiteral("mnuComput"));
            Settle();
        }
    }
    void TearDown() override {
        frmDo::Runner() = nullptr;
        frmShare::Runner() = nullptr;
        MainWindowFixture::TearDown();
    }
    // Every cell the bill's grid shows, row by row.
    static QStringList Shown() { return Cells(*frmReport::Instance().tdbgReport); }
    // The bill's row of the code made current, as a click on it does.
    static void Current(const char* wbs) {
        const auto rs = frmReport::Instance().datReport->Recordset();
        ASSERT_TRUE(rs);
        const auto look = rs->Clone();
        look->FindFirst(QStringLiteral("WBS = '%1'").arg(QLatin1String(wbs)));
        ASSERT_FALSE(look->NoMatch()) << wbs;
        frmReport::Instance().tdbgReport->SetBookmark(look->Bookmark());
        Settle();
    }
    // The toolbar's coefficient typed and its key pressed, the dialog answered
    // with the range and the way of the analysis.
    static void Coefficient(const char* k, int range, int way) {
        frmDo::Runner() = [range, way](frmDo& d) {
            d.optDoMode[range]->click();
            d.optDo[way]->click();
            d.btnOK->click();
        };
        QLineEdit* box = frmMain::Instance().tbXS();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(k));
        frmMain::Instance().tbToolBar_ButtonClick(QStringLiteral("乘系数"));
    }

    std::int32_t pid = 0, bid = 0, bid2 = 0;
};

struct BillCommandRow {
    const char* command;                  // what the user runs
    const char* change;                   // the rows changed behind the window first ("" none)
    std::function<void(std::int32_t)> run;  // the command, from the menu or the toolbar
};

TEST_F(BillCommandsWindows, TheBillShownShowsTheNewFiguresOfEachCommand) {
    const auto menu = [](const char* entry) {
        return [entry](std::int32_t) { frmMain::Instance().Menu_Click(QString::fromLatin1(entry)); };
    };
    const BillCommandRow table[] = {
        {"恢复调价前结果", "UPDATE List SET JE_Save = JE_Save + 100 WHERE FID = %1 AND WBS = '1.1.3'",
         menu("mnuUnDo")},
        {"摊销费分摊 (1.1.1 on 1.1.2 and 1.1.3 by amount)", "",
         [](std::int32_t) {
             Current("1.1.1");
             frmShare::Runner() = [](frmShare& d) {
                 d.optShareMode[2]->click();
                 for (const char* code : {"1.1.2", "1.1.3"})
                     d.tvShare->CheckNode(d.NodeOf(QString::fromLatin1(code)), true);
                 d.bntOK->click();
             };
             frmMain::Instance().Menu_Click(QStringLiteral("mnuShare"));
         }},
        {"分摊计算",
         "UPDATE List SET Shared = CASE WBS WHEN '1.1.1' THEN 1 ELSE 0 END, "
         "fmlShare = CASE WBS WHEN '1.1.2' THEN '{1.1.1}*100%' ELSE '' END WHERE FID = %1",
         menu("mnuShareComput")},
        {"乘系数 清单中所有项目, 不调整", "", [](std::int32_t) { Coefficient("0.9", 0, 2); }},
        {"乘系数 清单中所有项目, 调综合费率", "", [](std::int32_t) { Coefficient("1.1", 0, 0); }},
        {"乘系数 本章所有项目, 调工料机单价", "", [](std::int32_t) { Coefficient("0.8", 1, 1); }},
        {"乘系数 已作选择标记的项目", "",
         [](std::int32_t) {
             grid::DataGrid& grid = *frmReport::Instance().tdbgReport;
             Current("1.1.3");
             grid.GetSelBookmarks().Add(grid.GetBookmark());
             Coefficient("1.2", 2, 2);
         }},
    };
    ASSERT_TRUE(W().tbList_XM->Select(QStringLiteral("报表")));
    Settle();
    int added = 51;
    for (const BillCommandRow& r : table) {
        SCOPED_TRACE(r.command);
        ClickReport("BD01");
        ClickReport("BD02");
        const QStringList before = Shown();
        ASSERT_FALSE(before.isEmpty());
        if (*r.change) Exec(QString::fromUtf8(r.change).arg(bid));
        // A row written beside the window's recordset: the window shows it
        // only when it reads the bill again.
        Build().Item(bid, QStringLiteral("1.1.%1").arg(added++));
        {
            testsupport::ScriptedMsgBox boxes;  // fails on any message
            r.run(bid);
            Settle();
        }
        const QStringList followed = Shown();
        ClickReport("BD01");
        ClickReport("BD02");
        const QStringList fresh = Shown();
        EXPECT_NE(fresh, before) << "the command's figures show in the bill chosen afresh";
        EXPECT_EQ(followed, fresh) << "the window shows the command's figures at once";
    }
}

// The bill shown follows the file selected in the project tree: switched to
// the other bid section (and back) while 标表2 is shown, the report window
// shows that file's bill at once, as when 标表2 is chosen afresh.
TEST_F(BillCommandsWindows, SwitchingFilesShowsTheSelectedFilesBill) {
    ASSERT_TRUE(W().tbList_XM->Select(QStringLiteral("报表")));
    Settle();
    ClickReport("BD02");
    const QStringList first = Shown();
    ASSERT_FALSE(first.isEmpty());
    // By click, then by the arrow keys in the project tree.
    const struct {
        bool byKey;
        std::int32_t fid;
    } steps[] = {{false, bid2}, {false, bid}, {true, bid2}, {true, bid}};
    for (const auto& [byKey, fid] : steps) {
        SCOPED_TRACE(fid);
        if (byKey) {
            Tree().setFocus();
            QTest::keyClick(&Tree(), fid == bid2 ? Qt::Key_Down : Qt::Key_Up);
            Settle();
        } else {
            ClickFile(12, fid);
        }
        ASSERT_EQ(basMain::gclsProject->mFiles_XX().SelectedFile()->FID(), fid);
        const QStringList followed = Shown();
        ClickReport("BD01");
        ClickReport("BD02");
        EXPECT_EQ(followed, Shown()) << "the selected file's bill shows at once";
        EXPECT_EQ(followed == first, fid == bid);
    }
    EXPECT_EQ(Shown(), first);
}

// A report that has its preview only (标表2-1), reached by Down in the report
// list, opens the preview; Escape closes it and gives the keys back to the
// list, so that the next Down goes on to the following report.
TEST_F(BillCommandsWindows, EscapeOnAPreviewGivesTheKeysBackToTheReportList) {
    reporttemplates::ReportDesigners_Register();
    vb::Printer printer;
    printer.DeviceName = QStringLiteral("HP LaserJet");
    printer.PaperSize = 9;
    vb::SetCurrentPrinter(printer);
    ASSERT_TRUE(W().tbList_XM->Select(QStringLiteral("报表")));
    frmMain::Instance().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain::Instance()));
    ClickReport("BD02");
    grid::ListView& list = *W().lvList_XM;
    list.setFocus(Qt::OtherFocusReason);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), &list);
    testsupport::ScriptedMsgBox boxes;
    QTest::keyClick(&list, Qt::Key_Down);
    Settle();
    ASSERT_EQ(grid::ListView::Key(list.SelectedItem()), QStringLiteral("BD02_1"));
    ASSERT_TRUE(frmPreview::Exists());
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmPreview::Exists());
    ASSERT_EQ(QApplication::focusWidget(), &list);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(grid::ListView::Key(list.SelectedItem()), QStringLiteral("BD02_2"));
    if (frmPreview::Exists()) delete &frmPreview::Instance();
}

// A click on the check box of the report of the key on the page 报表.
void Tick(const char* key) {
    grid::ListView& list = *MainWindowFixture::W().lvList_XM;
    QListWidgetItem* item = list.Item(QString::fromLatin1(key));
    ASSERT_TRUE(item) << key;
    list.scrollToItem(item);
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.rect = list.visualItemRect(item);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text();
    const QRect box = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    MainWindowFixture::Settle();
}

QStringList Ticked() {
    grid::ListView& list = *MainWindowFixture::W().lvList_XM;
    QStringList keys;
    for (int i = 1; i <= list.Count(); ++i)
        if (grid::ListView::Checked(list.Item(i))) keys << grid::ListView::Key(list.Item(i));
    return keys;
}

// The reports ticked for printing on the page 报表 of each bid section come
// back when the file is selected again after another one.
TEST_F(BillCommandsWindows, EachFilesTickedReportsStayWhenAnotherFileIsSelected) {
    ClickFile(12, bid);
    ASSERT_TRUE(W().tbList_XM->Select(QStringLiteral("报表")));
    Settle();
    Tick("BD02");
    Tick("BD04_1");
    ASSERT_EQ(Ticked(), (QStringList{"BD02", "BD04_1"}));
    ClickFile(12, bid2);
    EXPECT_EQ(Ticked(), QStringList());
    Tick("BD01");
    ClickFile(12, bid);
    EXPECT_EQ(Ticked(), (QStringList{"BD02", "BD04_1"}));
    ClickFile(12, bid2);
    EXPECT_EQ(Ticked(), QStringList{"BD01"});
}

}  // namespace
}  // namespace itemlisttest
