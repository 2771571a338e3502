// Every edit a user makes to a bid section's bill leaves it whole: run from
// the real main window in turn on one bill (a chapter with an item priced by
// its quota line and its siblings, an apportioned item, an item priced by a
// formula that names another item by its code), each edit is followed by
// 造价计算, and then on 标表2, 附表01 and 01-2 as printed every parent's
// amount is the sum of the amounts printed under it (on 标表2 each 本章合计
// of the chapter's items), every printed 数量 x 单价 is its 合价 (to the yuan),
// and the formula names the item it named before. An edit that runs the bill
// itself (the apportioning, the coefficient and its undo) leaves the printed
// sheets whole before any computation too. A new edit of the bill joins the
// table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "MainWindowFixture.h"
#include "bill_gui/frmDo.h"
#include "bill_gui/frmShare.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "itemlist_gui/frmEditTo_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/MsgBox.h"
#include "project_gui/ProjectFixture.h"
#include "reporttemplates/ReportDesigners_Register.h"
#include "reportview_gui/frmReport.h"
#include "shell_gui/frmMain.h"
#include "support/ComputProject.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestSupport.h"
#include "support/gui/GridMouse.h"
#include "support/gui/PrintedReport.h"

namespace itemlisttest {
namespace {

class BillEditsWhole : public MainWindowFixture {
protected:
    void SetUp() override {
        SampleProgram_SetUp();
        QFile::copy(testsupport::SourceDir() + QStringLiteral("/data/Report.grx"), folder + QStringLiteral("Report.grx"));
        basMain::FLClass_Init();
        basMain::intSkip = 0;
        basMain::intZJQF = 0;
        reporttemplates::ReportDesigners_Register();
        MainWindow_Show();
        {
            testsupport::ComputProject project(sys->db, 0);
            const std::int32_t dj = project.UnitPriceFile();
            const std::int32_t fl = project.FeeRateFile();
            bid = project.CostFile(12, dj, fl, QStringLiteral("标段"));
            project.Items(bid, {"1", "1.1", "1.1.1", "1.1.2", "1.1.3", "1.2", "1.2.1", "1.2.2", "11", "12", "15", "18",
                                "20"});
            int n = 1;
            for (const char* wbs : {"1.1.1", "1.1.2", "1.1.3", "1.2.1"})
                project.Line(bid, QString::fromLatin1(wbs), n++, {{1, 3}, {101, 0.5}});
            Exec(QStringLiteral("UPDATE List SET SLValue1 = 2 WHERE FID = %1 AND Class = 3").arg(bid));
            // The chapters carry no item number, as a bill text writes them.
            Exec(QStringLiteral("UPDATE List SET strMe = NULL WHERE FID = %1 AND Parent = '1'").arg(bid));
            // 1.2.2 is priced by a formula on the amount of 1.1.3.
            Build().Formula(bid, QStringLiteral("1.2.2"), 1, QStringLiteral("{1.1.3}*10%"));
            project.Dictionary({{1, 50}, {101, 100}});
            project.Prices(dj, {{1, 60}, {101, 120}});
            Exec(QStringLiteral("DELETE FROM DECL WHERE Code IN (1, 101)"));
            pid = project.pid();
        }
        Open(pid);
        Settle();
        ClickFile(12, bid);
        Comput();
        // 1.1.1 apportioned over its two siblings by amount.
        Share("n1.1.1", {"n1.1.2", "n1.1.3"});
        Comput();
    }
    void TearDown() override {
        frmDo::Runner() = nullptr;
        frmShare::Runner() = nullptr;
        frmEditTo_XM::Runner() = nullptr;
        MainWindowFixture::TearDown();
    }

public:
    using MainWindowFixture::Text;
    static grid::DataGrid& Grid() { return *W().tdbgList_XM; }
    QString CodeOf(const char* name) {
        return Text(QStringLiteral("SELECT WBS FROM List WHERE FID = %1 AND Name = '%2'")
                        .arg(bid)
                        .arg(QString::fromUtf8(name)));
    }
    // 造价计算, asking the questions given (with their answers) and no other.
    static void Comput(const std::vector<std::pair<const char*, int>>& asks = {}) {
        testsupport::ScriptedMsgBox boxes;  // fails on any other message
        for (const auto& [text, answer] : asks) boxes.Expect(QString::fromUtf8(text), answer);
        frmMain::Instance().Menu_Click(QStringLiteral("mnuComput"));
        Settle();
    }
    // The grid on 表格, the row of the item named clicked in the column.
    void ClickItem(const char* name, int col) { ClickCode(CodeOf(name), col); }
    static void ClickCode(const QString& code, int col) {
        ASSERT_TRUE(W().tbList_XM->Select(QStringLiteral("表格")));
        Settle();
        int row = -1;
        for (int r = 0; r < Grid().RowCount(); ++r)
            if (Grid().CellText(r, 0) == code) row = r;
        ASSERT_GE(row, 0) << code.toStdString();
        testsupport::ClickCell(Grid(), row, col);
        Settle();
    }
    // Typed into the current cell with the keys, then Enter.
    static void Type(const QString& text) {
        testsupport::TypeIntoCurrentCell(Grid(), text);
        Settle();
    }
    // The item the grid stands on (a row just added) named with the keys.
    static void NameCurrent(const char* name) {
        testsupport::ClickCell(Grid(), Grid().Row(), 2);
        Type(QString::fromUtf8(name));
    }
    static void Menu(const char* entry) {
        frmMain::Instance().Menu_Click(QString::fromLatin1(entry));
        Settle();
    }
    // The bill's row of the item named made current on 标表2, as a click does.
    void BillRow(const char* name) {
        ASSERT_TRUE(W().tbList_XM->Select(QStringLiteral("报表")));
        Settle();
        ClickReport("BD01");
        ClickReport("BD02");
        const auto rs = frmReport::Instance().datReport->Recordset();
        ASSERT_TRUE(rs);
        const auto look = rs->Clone();
        look->FindFirst(QStringLiteral("Name = '%1'").arg(QString::fromUtf8(name)));
        ASSERT_FALSE(look->NoMatch()) << name;
        frmReport::Instance().tdbgReport->SetBookmark(look->Bookmark());
        Settle();
    }
    // 摊销费分摊 of the item named over the items named, by amount.
    void Share(const char* source, std::vector<const char*> receivers) {
        BillRow(source);
        std::vector<QString> codes;
        for (const char* r : receivers) codes.push_back(CodeOf(r));
        frmShare::Runner() = [codes](frmShare& d) {
            d.optShareMode[2]->click();
            for (const grid::TreeNode& n : d.tvShare->Nodes()) d.tvShare->CheckNode(n, false);
            for (const QString& code : codes) d.tvShare->CheckNode(d.NodeOf(code), true);
            d.bntOK->click();
        };
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        Menu("mnuShare");
    }
    // The toolbar's coefficient over the whole bill, the analysis not adjusted.
    static void Coefficient(const char* k) {
        frmDo::Runner() = [](frmDo& d) {
            d.optDoMode[0]->click();
            d.optDo[2]->click();
            d.btnOK->click();
        };
        QLineEdit* box = frmMain::Instance().tbXS();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(k));
        frmMain::Instance().tbToolBar_ButtonClick(QStringLiteral("乘系数"));
        Settle();
    }
    // 移动项目到 (copy: 复制项目到) of the grid's item: after the item named
    // (后项), the number typed into the dialog's box.
    void EditTo(bool copy, const char* after, const char* number) {
        const QString code = CodeOf(after);
        frmEditTo_XM::Runner() = [code, number](frmEditTo_XM& d) {
            for (const grid::TreeNode& n : d.treList_XM->Nodes())
                if (n.Text().endsWith(QLatin1Char(' ') + QStringLiteral("n") + code) ||
                    n.Text().section(QLatin1Char(' '), 1) == QStringLiteral("n") + code)
                    d.treList_XM->ClickNode(n);
            d.optNM_Click(2);
            d.tbMe->selectAll();
            testsupport::TypeKeys(d.tbMe, QString::fromLatin1(number));
            d.bntOK_Click();
        };
        Menu(copy ? "mnuNodesCopyTo" : "mnuNodesMoveTo");
    }

    // ---- the sheets as printed ---------------------------------------------------

    QString Printed(const char* key) {
        return testsupport::PrintedLayoutText(sys->db->Database(), QString::fromLatin1(key), 2,
                                              dir.filePath(QString::fromLatin1(key) + QStringLiteral(".pdf")));
    }
    static bool Figure(const QString& cell, double* value = nullptr) {
        bool ok = false;
        const double v = cell.toDouble(&ok);
        if (value) *value = v;
        return ok;
    }
    // The items of the file by name: their codes and parents' codes.
    std::map<QString, std::pair<QString, QString>> Items() {
        std::map<QString, std::pair<QString, QString>> out;
        for (const QString& r : Query().Rows(QStringLiteral("SELECT Name, WBS, Parent FROM List WHERE FID = %1").arg(bid)))
            out[r.section('|', 0, 0)] = {r.section('|', 1, 1), r.section('|', 2, 2)};
        return out;
    }
    // The amount printed for each item named on a line of its own: the cell
    // after the name at `offset` among the figures that follow it (-1 the
    // last). "name: sums" for every printed parent whose amount is not the
    // sum of its children printed, and for each 本章合计 that is not the sum
    // of the chapter's items printed above it (their class 3).
    QStringList Unbalanced(const QString& text, int offset, const char* sheet) {
        const auto items = Items();
        std::map<QString, double> amount;  // by code
        QStringList out;
        double chapter = 0;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QStringList cells = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (cells.size() >= 2 && cells.front() == QStringLiteral("本章合计")) {
                double total = 0;
                Figure(cells.back(), &total);
                if (std::abs(total - chapter) > 0.5)
                    out << QStringLiteral("%1 本章合计: %2 over %3").arg(QString::fromUtf8(sheet), cells.back()).arg(chapter);
                chapter = 0;
                continue;
            }
            for (int i = 0; i < cells.size(); ++i) {
                const auto item = items.find(cells.at(i));
                if (item == items.end()) continue;
                QList<double> figures;
                for (int k = i + 1; k < cells.size(); ++k) {
                    double v = 0;
                    if (Figure(cells.at(k), &v)) figures << v;
                }
                if (figures.isEmpty()) break;
                const double a = offset < 0 ? figures.back() : figures.value(offset);
                amount[item->second.first] = a;
                if (basPublic::WBS_Class(item->second.first) == 3) chapter += a;
                break;
            }
        }
        for (const auto& [code, a] : amount) {
            double sum = 0;
            bool children = false;
            for (const auto& [name, place] : items)
                if (place.second == code && amount.count(place.first)) {
                    sum += amount.at(place.first);
                    children = true;
                }
            if (children && std::abs(sum - a) > 0.5)
                out << QStringLiteral("%1 %2: %3 over %4").arg(QString::fromUtf8(sheet), code).arg(a).arg(sum);
        }
        return out;
    }
    // The lines of 标表2 whose 数量 x 单价 is not their 合价 to the yuan.
    static QStringList Unpriced(const QString& text) {
        QStringList out;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QStringList cells = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            double q = 0, p = 0, a = 0;
            // An amount typed without a quantity prints no quantity: its line
            // has no product to check.
            if (cells.size() >= 5 && Figure(cells.at(cells.size() - 3), &q) && Figure(cells.at(cells.size() - 2), &p) &&
                Figure(cells.back(), &a) && !Figure(cells.at(cells.size() - 4)) && std::abs(q * p - a) > 0.5 + 1e-6)
                out << line.simplified();
        }
        return out;
    }
    // The formula rows of the file, each code in braces read as the name of
    // the item that holds it.
    QStringList Formulas() {
        const auto items = Items();
        std::map<QString, QString> names;
        for (const auto& [name, place] : items) names[place.first] = name;
        QStringList out;
        for (const QString& r : Query().Rows(QStringLiteral("SELECT l.Name, f.ComputFml FROM SubList_Fml f JOIN List l "
                                                            "ON l.FID = f.FID AND l.WBS = f.WBS WHERE f.FID = %1")
                                                 .arg(bid))) {
            QString text = r.section('|', 1);
            static const QRegularExpression braced(QStringLiteral("\\{([0-9.]+)\\}"));
            for (auto m = braced.globalMatch(r.section('|', 1)); m.hasNext();) {
                const auto match = m.next();
                const auto name = names.find(match.captured(1));
                text.replace(match.captured(0),
                             QLatin1Char('{') + (name == names.end() ? QStringLiteral("?") : name->second) +
                                 QLatin1Char('}'));
            }
            out << r.section('|', 0, 0) + QStringLiteral(": ") + text;
        }
        return out;
    }
    // Everything the three sheets print that does not add up.
    QStringList Sheets() {
        const QString bill = Printed("BD02");
        EXPECT_TRUE(bill.contains(QStringLiteral("本章合计"))) << bill.toStdString();
        return Unbalanced(bill, -1, "标表2") + Unpriced(bill) + Unbalanced(Printed("FB01"), -1, "附表01") +
               Unbalanced(Printed("GY01_2"), 0, "01-2");
    }

    std::int32_t pid = 0, bid = 0;
    QTemporaryDir dir;
};

struct BillEdit {
    const char* edit;
    std::function<void(BillEditsWhole&)> run;
    std::vector<std::pair<const char*, int>> boxes;  // the messages it shows, with the answers
    bool runsTheBill;                                // the sheets are whole before 造价计算
    // The formulas after it, when it takes the item named away: "" none left;
    // nullptr the formula names the item it named before.
    const char* formulas;
    // What the 造价计算 after it asks first (answered): an adjustment it drops.
    std::vector<std::pair<const char*, int>> computAsks = {};
};

TEST_F(BillEditsWhole, EveryBillEditLeavesTheSheetsWhole) {
    using T = BillEditsWhole;
    const BillEdit table[] = {
        {"a row typed into the grid's empty bottom row, with an amount",
         [](T& t) {
             t.ClickItem("n20", 2);
             testsupport::ClickCell(T::Grid(), T::Grid().RowCount(), 2);
             T::Type(QStringLiteral("保险费"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
             T::Settle();
             t.ClickItem("保险费", 7);
             T::Type(QStringLiteral("50000"));
         },
         {},
         false, nullptr},
        {"追加子项 on a chapter",
         [](T& t) {
             t.ClickItem("n1.2", 2);
             T::Menu("mnuChild");
             T::NameCurrent("子项甲");
         },
         {},
         false, nullptr},
        {"追加后项 after an item with its quota line",
         [](T& t) {
             t.ClickItem("n1.1.2", 2);
             T::Menu("mnuNext");
             T::NameCurrent("后项乙");
             testsupport::ClickCell(T::Grid(), T::Grid().Row(), 4);
             T::Type(QStringLiteral("1"));
         },
         {},
         false, nullptr},
        {"插入前项 before the item the formula names",
         [](T& t) {
             t.ClickItem("n1.1.3", 2);
             T::Menu("mnuPrevious");
             T::NameCurrent("前项丙");
         },
         {},
         false, nullptr},
        {"层次降低 under an item priced by its quota line",
         [](T& t) {
             t.ClickItem("后项乙", 2);
             T::Menu("mnuClassDown");
         },
         {{"已有计算细目的项目不能再增加子项！", vb::vbOK}},
         false, nullptr},
        {"层次降低 under an item without lines",
         [](T& t) {
             t.ClickItem("n1.1.3", 2);
             T::Menu("mnuClassDown");
         },
         {},
         false, nullptr},
        {"层次提升",
         [](T& t) {
             t.ClickItem("n1.1.3", 2);
             T::Menu("mnuClassUp");
         },
         {},
         false, nullptr},
        {"移动项目到",
         [](T& t) {
             t.ClickItem("n1.1.3", 2);
             t.EditTo(false, "n1.2.1", "2");
         },
         {},
         false, nullptr},
        {"追加子项 on 投标报价, refused by the bill's rule and nothing stored",
         [](T& t) {
             t.ClickItem("n20", 2);
             T::Menu("mnuChild");
             EXPECT_EQ(t.Text(QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = %1 AND Parent = '20'").arg(t.bid)),
                       QStringLiteral("0"));
         },
         {{"清单规则：合计行不能有下级项目！\r\n项目：“20.1”（在“20 n20”下）", vb::vbOK}},
         false, nullptr},
        {"移动项目到 as a child of 投标报价, refused by the bill's rule and nothing moved",
         [](T& t) {
             t.ClickItem("n1.2.1", 2);
             frmEditTo_XM::Runner() = [](frmEditTo_XM& d) {
                 for (const grid::TreeNode& n : d.treList_XM->Nodes())
                     if (n.Text() == QStringLiteral("20 n20")) d.treList_XM->ClickNode(n);
                 d.optNM_Click(0);
                 d.tbMe->selectAll();
                 testsupport::TypeKeys(d.tbMe, QStringLiteral("1"));
                 d.bntOK_Click();
             };
             T::Menu("mnuNodesMoveTo");
             EXPECT_EQ(t.CodeOf("n1.2.1"), QStringLiteral("1.2.1"));
         },
         {{"清单规则：合计行不能有下级项目！\r\n项目：“1 n1.2.1”（在“20 n20”下）", vb::vbOK}},
         false, nullptr},
        {"复制项目到",
         [](T& t) {
             t.ClickItem("n1.2.1", 2);
             const QString original = t.CodeOf("n1.2.1");
             t.EditTo(true, "n1.1.2", "3");
             // The copy, named apart from its original, is typed a name of its own.
             const QString copy = t.Text(QStringLiteral("SELECT WBS FROM List WHERE FID = %1 AND Name = 'n1.2.1' AND "
                                                        "WBS <> '%2'")
                                             .arg(t.bid)
                                             .arg(original));
             int row = -1;
             for (int r = 0; r < T::Grid().RowCount(); ++r)
                 if (T::Grid().CellText(r, 0) == copy) row = r;
             ASSERT_GE(row, 0) << copy.toStdString();
             testsupport::ClickCell(T::Grid(), row, 2);
             T::Type(QStringLiteral("复制丁"));
         },
         {},
         false, nullptr},
        {"粘贴定额 onto an item without lines",
         [](T& t) {
             t.ClickItem("n1.2.1", 2);
             frmSubList_XM::Instance().Data_Copy();
             t.ClickItem("子项甲", 2);
             frmSubList_XM::Instance().Data_Paste();
         },
         {},
         false, nullptr},
        {"粘贴定额 onto a chapter (an item with children)",
         [](T& t) {
             t.ClickItem("n1.1.2", 2);
             frmSubList_XM::Instance().Data_Copy();
             t.ClickItem("n1.1", 2);
             frmSubList_XM::Instance().Data_Paste();
         },
         {},
         false, nullptr},
        {"复制(&C) and 粘贴(&P) of a bill item with the bill grid in front",
         [](T& t) {
             t.ClickItem("n1.1.2", 2);
             T::Menu("mnuEditCopy");
             t.ClickItem("n1.2.1", 2);
             T::Menu("mnuEditPaste");
         },
         {},
         false, nullptr},
        {"导入清单 into a bill that has chapters",
         [](T&) { T::Menu("mnuListInput"); },
         {{"工程量清单中已有项目数据，不能导入清单，除非删除工程量清单中现有项目！", vb::vbOK}},
         false, nullptr},
        {"取消分摊",
         [](T& t) {
             t.BillRow("n1.1.2");
             T::Menu("mnuShareClear");
         },
         {{"取消分摊将删除所有项目的分摊计算式，是否继续？", vb::vbYes}},
         true, nullptr},
        {"摊销费分摊", [](T& t) { t.Share("n1.1.1", {"n1.1.2", "n1.2.1"}); }, {}, true, nullptr},
        {"输入单价 typed", [](T& t) {
             t.ClickItem("n1.1.2", 6);
             T::Type(QStringLiteral("90"));
         },
         {}, false, nullptr},
        {"输入单价 cleared", [](T& t) {
             t.ClickItem("n1.1.2", 6);
             T::Type(QStringLiteral("0"));
         },
         {}, false, nullptr},
        {"输入金额 typed", [](T& t) {
             t.ClickItem("n1.2.1", 7);
             T::Type(QStringLiteral("3000"));
         },
         {}, false, nullptr},
        {"输入金额 cleared", [](T& t) {
             t.ClickItem("n1.2.1", 7);
             T::Type(QStringLiteral("0"));
         },
         {}, false, nullptr},
        {"乘系数 0.95 over the whole bill", [](T& t) {
             t.BillRow("n1.1.2");
             T::Coefficient("0.95");
         },
         {}, true, nullptr},
        {"恢复调价前结果", [](T& t) {
             t.BillRow("n1.1.2");
             T::Menu("mnuUnDo");
         },
         {}, true, nullptr},
        {"删除项目 of the item the formula names, a later sibling taking its code",
         [](T& t) {
             t.ClickItem("n1.1.3", 2);
             T::Menu("mnuEditDel");
         },
         {{"您正删除项目：n1.1.3，是否继续？", vb::vbYes}},
         false, "n1.2.2: 0*10%"},
        {"导出清单, the chapters deleted, 导入清单 of the text written",
         [](T& t) {
             const QString path = t.dir.filePath(QStringLiteral("清单.csv"));
             const vb::FileChooser chooser = vb::SetFileChooser(
                 [path](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Choose({path}); });
             T::Menu("mnuListOutput");
             {
                 testsupport::ScriptedMsgBox questions;
                 for (QString chapter; !(chapter = t.Text(QStringLiteral("SELECT MIN(WBS) FROM List WHERE FID = %1 "
                                                                         "AND Parent = '1'")
                                                              .arg(t.bid)))
                                            .isEmpty();) {
                     questions.Expect(vb::vbYes);
                     T::ClickCode(chapter, 2);
                     T::Menu("mnuEditDel");
                     ASSERT_EQ(questions.Pending(), 0) << chapter.toStdString();
                 }
             }
             T::Menu("mnuListInput");
             vb::SetFileChooser(chooser);
         },
         {},
         false, ""},
    };
    const QStringList formulas = Formulas();
    ASSERT_EQ(formulas, QStringList{QStringLiteral("n1.2.2: {n1.1.3}*10%")});
    EXPECT_EQ(Sheets(), QStringList());
    for (const BillEdit& e : table) {
        SCOPED_TRACE(e.edit);
        {
            testsupport::ScriptedMsgBox boxes;
            for (const auto& [text, answer] : e.boxes) boxes.Expect(QString::fromUtf8(text), answer);
            e.run(*this);
            Settle();
            if (Grid().EditActive()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            Settle();
            EXPECT_EQ(boxes.Pending(), 0);
        }
        if (e.runsTheBill) {
            EXPECT_EQ(Sheets(), QStringList()) << "before 造价计算";
        }
        Comput(e.computAsks);
        const QStringList after = !e.formulas ? formulas
                                  : *e.formulas ? QStringList{QString::fromUtf8(e.formulas)}
                                                : QStringList();
        EXPECT_EQ(Formulas(), after);
        EXPECT_EQ(Sheets(), QStringList());
    }
    // The price typed and cleared leaves no amount typed and no mark.
    EXPECT_EQ(Query().Rows(QStringLiteral("SELECT Name, JE_In, isNotJoin FROM List WHERE FID = %1 AND Name IN "
                                          "('n1.1.2', 'n1.2.1') ORDER BY Name")
                               .arg(bid)),
              QStringList({"n1.1.2|0|False", "n1.2.1|0|False"}));
    // The row typed at the bottom counts in the bill.
    EXPECT_EQ(Text(QStringLiteral("SELECT Parent FROM List WHERE FID = %1 AND Name = '保险费'").arg(bid)),
              QStringLiteral("1.2"));
}

// An item a formula names, deleted on either page of the item list, takes
// its name out of the formula: the formula takes nothing of it, as of a code
// no item holds, and names no item that takes its code later (here a new
// item after its former sibling, 追加后项, at the code it had). Each page
// that deletes items joins the table.
class FormulaOfDeletedItem : public BillEditsWhole, public ::testing::WithParamInterface<int> {};

struct DeletingPage {
    const char* name;  // of the test
    const char* page;
    std::function<void(FormulaOfDeletedItem&)> choose;  // makes n1.1.3 the item to delete
};
const DeletingPage kDeletingPages[] = {
    {"Grid", "表格", [](FormulaOfDeletedItem& t) { t.ClickItem("n1.1.3", 2); }},
    {"Tree", "层次",
     [](FormulaOfDeletedItem& t) {
         ASSERT_TRUE(BillEditsWhole::W().tbList_XM->Select(QStringLiteral("层次")));
         BillEditsWhole::Settle();
         const auto rs = BillEditsWhole::W().rsList()->Clone();
         rs->FindFirst(QStringLiteral("WBS = '%1'").arg(t.CodeOf("n1.1.3")));
         ASSERT_FALSE(rs->NoMatch());
         grid::TreeView& tree = BillEditsWhole::W().treList_XM();
         tree.ClickNode(tree.Node(dao::BookmarkToText(rs->Bookmark())));
         BillEditsWhole::Settle();
     }},
};

TEST_P(FormulaOfDeletedItem, NamesNoItemInItsPlace) {
    const DeletingPage& page = kDeletingPages[GetParam()];
    SCOPED_TRACE(page.page);
    ASSERT_EQ(CodeOf("n1.1.3"), QStringLiteral("1.1.3"));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("您正删除项目：n1.1.3，是否继续？"), vb::vbYes);
        page.choose(*this);
        Menu("mnuEditDel");
    }
    EXPECT_EQ(Formulas(), QStringList{QStringLiteral("n1.2.2: 0*10%")});
    ClickItem("n1.1.2", 2);
    Menu("mnuNext");
    NameCurrent("新项");
    ASSERT_EQ(CodeOf("新项"), QStringLiteral("1.1.3"));
    Comput();
    EXPECT_EQ(Formulas(), QStringList{QStringLiteral("n1.2.2: 0*10%")});
    EXPECT_EQ(Text(QStringLiteral("SELECT JEValue FROM List WHERE FID = %1 AND Name = 'n1.2.2'").arg(bid)),
              QStringLiteral("0"));
    EXPECT_EQ(Sheets(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(EveryPage, FormulaOfDeletedItem,
                         ::testing::Range(0, static_cast<int>(std::size(kDeletingPages))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kDeletingPages[info.param].name);
                         });

}  // namespace
}  // namespace itemlisttest
