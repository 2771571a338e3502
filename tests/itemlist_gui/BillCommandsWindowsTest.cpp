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
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "MainWindowFixture.h"
#include "bill_gui/frmDo.h"
#include "bill_gui/frmShare.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "itemlist_gui/frmEditTo_XM.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "platform/dao/SqlText.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/ListView.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/App.h"
#include "platform/vb/Printer.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "project_gui/ProjectFixture.h"
#include "reporttemplates/ReportDesigners_Register.h"
#include "reportview/basPublic_Report.h"
#include "reportview_gui/frmPreview.h"
#include "reportview_gui/frmReport.h"
#include "shell/basMain.h"
#include "shell/clsFormsManager.h"
#include "shell_gui/frmMain.h"
#include "support/ComputProject.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestSupport.h"
#include "support/gui/GridMouse.h"
#include "support/gui/PrintedReport.h"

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
        // The status bar says how the command ended or nothing: no step of
        // its run ("不可预见费") stands after it.
        EXPECT_TRUE(vb::StatusText().isEmpty() || vb::StatusIsResult()) << vb::StatusText().toStdString();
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
// list, opens no preview: the keys stay in the list. A click on it opens the
// preview; Escape closes it and gives the keys back to the list, so that the
// next Down goes on to the following report.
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
    EXPECT_FALSE(frmPreview::Exists()) << "an arrow key opened the print preview";
    ASSERT_EQ(QApplication::focusWidget(), &list);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualItemRect(list.SelectedItem()).center());
    Settle();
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
void TickReport(const char* key) {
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

QStringList TickedReports() {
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
    TickReport("BD02");
    TickReport("BD04_1");
    ASSERT_EQ(TickedReports(), (QStringList{"BD02", "BD04_1"}));
    ClickFile(12, bid2);
    EXPECT_EQ(TickedReports(), QStringList());
    TickReport("BD01");
    ClickFile(12, bid);
    EXPECT_EQ(TickedReports(), (QStringList{"BD02", "BD04_1"}));
    ClickFile(12, bid2);
    EXPECT_EQ(TickedReports(), QStringList{"BD01"});
}

// Code edits × the item tree, on the bid section above (chapters 1.1 and
// 1.2): every place where a user types or chooses an
// item's code or number (the columns 系统编码 and 清单编码 of 表格, a node's
// label on 层次, the target number of 移动项目到, the level keys 层次降低 and
// 层次提升, a new bill item), used with real keys in the real main window. After each, every stored row's code agrees with its
// place (Parent is the code without its last part, intMe that part, Class the
// number of parts, the rows in lngSort order stand in tree order), and 标表2
// printed after 造价计算 shows under each 本章合计 the sum of the chapter's
// items. A new grid column or dialog that changes an item's code joins the
// table.

class CodeEdits : public BillCommandsWindows {
protected:
    void SetUp() override {
        BillCommandsWindows::SetUp();
        reporttemplates::ReportDesigners_Register();
    }
    void TearDown() override {
        frmEditTo_XM::Runner() = nullptr;
        BillCommandsWindows::TearDown();
    }

public:
    static grid::DataGrid& Grid() { return *W().tdbgList_XM; }
    // The grid on 表格, the row of the code clicked in the column.
    static void ClickGrid(const char* wbs, int col) {
        ASSERT_TRUE(W().tbList_XM->Select(QStringLiteral("表格")));
        Settle();
        int row = -1;
        for (int r = 0; r < Grid().RowCount(); ++r)
            if (Grid().CellText(r, 0) == QLatin1String(wbs)) row = r;
        ASSERT_GE(row, 0) << wbs;
        testsupport::ClickCell(Grid(), row, col);
        Settle();
    }
    // Typed into the current cell with the keys, then Enter.
    static void Type(const char* text) {
        testsupport::TypeIntoCurrentCell(Grid(), QString::fromUtf8(text));
        Settle();
    }
    // The node of the code on 层次, its label edited with F2, the keys and Enter.
    static void Relabel(const char* wbs, const char* text) {
        ASSERT_TRUE(W().tbList_XM->Select(QStringLiteral("层次")));
        Settle();
        const auto rs = W().rsList()->Clone();
        rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(QString::fromLatin1(wbs)));
        ASSERT_FALSE(rs->NoMatch()) << wbs;
        grid::TreeView& tree = W().treList_XM();
        tree.ClickNode(tree.Node(dao::BookmarkToText(rs->Bookmark())));
        frmMain::Instance().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain::Instance()));
        tree.setFocus();
        QTest::keyClick(&tree, Qt::Key_F2);
        QLineEdit* editor = tree.findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        editor->selectAll();
        testsupport::TypeKeys(editor, QString::fromUtf8(text));
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }
    // 移动项目到 of the grid's item: after the item of the code (后项), the
    // number typed into the dialog's box.
    static void MoveAfter(const char* wbs, const char* number) {
        frmEditTo_XM::Runner() = [wbs, number](frmEditTo_XM& d) {
            for (const grid::TreeNode& n : d.treList_XM->Nodes())
                if (n.Text().endsWith(QStringLiteral(" n") + QLatin1String(wbs))) d.treList_XM->ClickNode(n);
            d.optNM_Click(2);
            d.tbMe->selectAll();
            testsupport::TypeKeys(d.tbMe, QString::fromLatin1(number));
            d.bntOK_Click();
        };
        frmMain::Instance().Menu_Click(QStringLiteral("mnuNodesMoveTo"));
        Settle();
    }

    // The stored rows whose code disagrees with their place, as "code: what".
    QStringList Disagreements() {
        QStringList out;
        QStringList order;
        for (const QString& row : Query().Rows(QStringLiteral("SELECT WBS, Parent, intMe, Class FROM List WHERE FID = "
                                                              "%1 ORDER BY lngSort, WBS")
                                                   .arg(bid))) {
            const QStringList f = row.split(QLatin1Char('|'));
            const QString& wbs = f.at(0);
            const QStringList parts = wbs.split(QLatin1Char('.'));
            const QString parent = parts.size() == 1 ? QStringLiteral("0") : parts.mid(0, parts.size() - 1).join('.');
            if (f.at(1) != parent) out << wbs + QStringLiteral(": Parent ") + f.at(1);
            if (f.at(2) != parts.back()) out << wbs + QStringLiteral(": intMe ") + f.at(2);
            if (f.at(3) != QString::number(parts.size())) out << wbs + QStringLiteral(": Class ") + f.at(3);
            order << wbs;
        }
        QStringList tree = order;
        std::sort(tree.begin(), tree.end(), [](const QString& a, const QString& b) {
            const QStringList x = a.split(QLatin1Char('.')), y = b.split(QLatin1Char('.'));
            for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i)
                if (x.at(i).toInt() != y.at(i).toInt()) return x.at(i).toInt() < y.at(i).toInt();
            return x.size() < y.size();
        });
        if (order != tree) out << QStringLiteral("lngSort: ") + order.join(QLatin1Char(' '));
        return out;
    }

    // 标表2 printed on the virtual PDF printer, as pdftotext lays it out.
    QString Bill() {
        return testsupport::PrintedLayoutText(sys->db->Database(), QStringLiteral("BD02"), 2,
                                              dir.filePath(QStringLiteral("BD02.pdf")));
    }
    static bool Figure(const QString& cell) {
        bool ok = false;
        cell.toDouble(&ok);
        return ok;
    }
    // Each 本章合计 printed with the sum of the amounts printed above it for
    // the chapter's items (the lines of the items named, the last of the three
    // figures that end them: quantity, unit price, amount; an item's parts
    // below it print too, inside its amount), "total = sum".
    static QStringList ChapterTotals(const QString& text, const QStringList& items) {
        QStringList out;
        double sum = 0;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QStringList cells = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (cells.size() >= 2 && cells.front() == QStringLiteral("本章合计")) {
                out << cells.back() + QStringLiteral(" = ") + QString::number(sum, 'f', 0);
                sum = 0;
            } else if (cells.size() >= 4 &&
                       // the item's name after its number, or first when it prints without one
                       (items.contains(cells.at(0)) || (cells.size() >= 5 && items.contains(cells.at(1)))) &&
                       Figure(cells.at(cells.size() - 3)) &&
                       Figure(cells.at(cells.size() - 2)) && Figure(cells.back())) {
                sum += cells.back().toDouble();
            }
        }
        return out;
    }

    QTemporaryDir dir;
};

struct CodeEdit {
    const char* where;
    std::function<void(CodeEdits&)> edit;
    const char* message;  // the message the edit shows ("" none)
    const char* item;     // an item by its name, and its code after the edit
    const char* code;
};

TEST_F(CodeEdits, EveryCodeEditKeepsTheTreeAndTheBillsChapterTotals) {
    const char* refused = "不能直接修改系统编码！请用“移动项目到”、“层次提升”或“层次降低”改变项目的位置。";
    const CodeEdit table[] = {
        {"表格 系统编码 to another chapter",
         [](CodeEdits&) {
             ClickGrid("1.1.3", 0);
             Type("1.2.5");
         },
         refused, "n1.1.3", "1.1.3"},
        {"表格 系统编码 within the chapter",
         [](CodeEdits&) {
             ClickGrid("1.1.1", 0);
             Type("1.1.9");
         },
         refused, "n1.1.1", "1.1.1"},
        {"表格 清单编码",
         [](CodeEdits&) {
             ClickGrid("1.1.3", 1);
             Type("403-9");
         },
         "", "n1.1.3", "1.1.3"},
        {"层次 label with a number", [](CodeEdits&) { Relabel("1.1.2", "1.2.7 新名"); }, "", "新名", "1.1.2"},
        {"层次降低 under an item priced by its quota line",
         [](CodeEdits&) {
             ClickGrid("1.1.3", 2);
             frmMain::Instance().Menu_Click(QStringLiteral("mnuClassDown"));
         },
         "已有计算细目的项目不能再增加子项！", "n1.1.3", "1.1.3"},
        {"a bill item added before (前项) the item, named, with a quantity and no lines",
         [](CodeEdits&) {
             ClickGrid("1.1.3", 2);
             frmMain::Instance().Menu_Click(QStringLiteral("mnuPrevious"));
             Settle();
             testsupport::ClickCell(Grid(), Grid().Row(), 2);
             Type("后项");
             testsupport::ClickCell(Grid(), Grid().Row(), 4);
             Type("1");
         },
         "", "n1.1.3", "1.1.4"},
        {"层次降低 under it",
         [](CodeEdits&) {
             ClickGrid("1.1.4", 2);
             frmMain::Instance().Menu_Click(QStringLiteral("mnuClassDown"));
         },
         "", "n1.1.3", "1.1.3.1"},
        {"层次提升",
         [](CodeEdits&) {
             ClickGrid("1.1.3.1", 2);
             frmMain::Instance().Menu_Click(QStringLiteral("mnuClassUp"));
         },
         "", "n1.1.3", "1.1.4"},
        {"移动项目到 with a number typed",
         [](CodeEdits&) {
             ClickGrid("1.1.4", 2);
             MoveAfter("1.2.1", "2");
         },
         "", "n1.1.3", "1.2.2"},
        {"a bill item added before (前项)",
         [](CodeEdits&) {
             ClickGrid("1.2.1", 2);
             frmMain::Instance().Menu_Click(QStringLiteral("mnuPrevious"));
         },
         "", "n1.2.1", "1.2.2"},
    };
    for (const CodeEdit& c : table) {
        SCOPED_TRACE(c.where);
        {
            testsupport::ScriptedMsgBox boxes;
            if (*c.message) boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
            c.edit(*this);
            Settle();
            // A refused cell stays in editing: Escape takes the typed text back.
            if (Grid().EditActive()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            Settle();
        }
        EXPECT_EQ(Text(QStringLiteral("SELECT WBS FROM List WHERE FID = %1 AND Name = '%2'")
                           .arg(bid)
                           .arg(QString::fromUtf8(c.item))),
                  QString::fromLatin1(c.code));
        EXPECT_EQ(Disagreements(), QStringList());
        {
            testsupport::ScriptedMsgBox boxes;  // fails on any message
            frmMain::Instance().Menu_Click(QStringLiteral("mnuComput"));
            Settle();
        }
        EXPECT_EQ(Disagreements(), QStringList());
        const QString bill = Bill();
        const QStringList totals = ChapterTotals(
            bill, Query().Texts(QStringLiteral("SELECT Name FROM List WHERE FID = %1 AND Class = 3").arg(bid)));
        ASSERT_EQ(totals.size(), 2) << bill.toStdString();
        for (const QString& t : totals) {
            const QStringList sides = t.split(QStringLiteral(" = "));
            EXPECT_EQ(sides.front(), sides.back()) << bill.toStdString();
        }
    }
}

}  // namespace
}  // namespace itemlisttest
