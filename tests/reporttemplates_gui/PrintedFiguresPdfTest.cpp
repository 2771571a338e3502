// The printed tables of a computed project of each kind, on A3 and on A4,
// read back from the PDF with pdftotext -layout: the figures stand in the row
// and column where the screen shows them, and no figure loses a digit or its
// sign.

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <memory>

#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Database.h"
#include "platform/vb/App.h"
#include "platform/vb/Printer.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttemplates/ReportDesigners_Register.h"
#include "reportview/basPublic_Report.h"
#include "support/ComputProject.h"
#include "support/DesignerFixture.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"
#include "support/gui/PrintedReport.h"

namespace reporttemplatesguitest {
namespace {

// The line of the text that holds the anchor, squeezed to single blanks;
// empty when none does.
QString FigureLine(const QString& text, const QString& anchor) {
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.contains(anchor)) return line.simplified();
    return {};
}
// The cells of the line that holds the anchor: its texts between runs of two
// or more blanks, as pdftotext -layout places the columns.
QStringList FigureCells(const QString& text, const QString& anchor) {
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.contains(anchor))
            return line.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts);
    return {};
}

// The report of the key as the factory makes it for the printer's paper
// (1 A3, 2 A4), printed to a PDF in dir; the text as pdftotext -layout reads it.
QString PrintedText(const std::shared_ptr<dao::Database>& db, const QTemporaryDir& dir, const QString& key, int paperSetting) {
    return testsupport::PrintedLayoutText(db, key, paperSetting,
                                          dir.filePath(QStringLiteral("%1-%2.pdf").arg(key).arg(paperSetting)));
}

// The standard small route file of the computation tests, in a project of
// the case's kind:
//   items 1, 1.1, 1.1.1, 1.2; item 1.1 has the quantities 2 and 0, item 1.2
//   the quantities 4 and 5 (table 01 shows "4/5");
//   line A on 1.1.1, quantity 2.5: labour 1 at 1.2345, material 101 at 2,
//     machine 405 at 0.1; line B on 1.2, quantity 1: labour 1 at 4,
//     material 101 at 1;
//   unit prices 1: 60, 3: 70, 101: 120, 263: 8, 405: 500 (machine 405 is
//     priced from its table-11 row: fixed 100 + 2 x 70 + 10 x 8 + taxes 20
//     = 340 a shift).
// So line A's direct cost is 2.5 x (1.2345 x 60 + 2 x 120 + 0.1 x 340) =
// 2.5 x (74.07 + 240 + 34) = 870.175 and line B's 4 x 60 + 1 x 120 = 360.
class PrintedFigures : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        basMain::strAppPath = sys.Folder() + QStringLiteral("/");
        vb::SetAppPath(sys.Folder() + QStringLiteral("/"));
        basMain::intSkip = 0;
        basMain::intZJQF = 0;
        reporttemplates::ReportDesigners_Register();
    }
    void TearDown() override {
        file.reset();
        project.reset();
        globals.Restore();
    }

    void Exec(const QString& sql) { sys.db->Database()->Execute(sql); }
    QStringList Rows(const QString& sql) { return testsupport::Query(*sys.db->Database()).Rows(sql); }

    // The file in a project of the kind, computed with the page layout (0 不排版,
    // 1 A3, 2 A4) and summed.
    void Computed(std::int16_t kind, int layout) {
        file.reset();
        project.reset();  // the one open project
        project = std::make_unique<testsupport::ComputProject>(sys.db, kind);
        auto& p = *project;
        dj = p.UnitPriceFile();
        fl = kind == 6 ? 0 : p.FeeRateFile();
        fid = p.CostFile(10, dj, fl);
        p.Items(fid, {"1", "1.1", "1.1.1", "1.2"});
        p.Line(fid, "1.1.1", 2.5, {{1, 1.2345}, {101, 2}, {405, 0.1}, {999, 0}});
        p.Line(fid, "1.2", 1, {{1, 4}, {101, 1}});
        p.Dictionary({{1, 50}, {3, 40}, {101, 100}, {263, 5}, {405, 400}, {999, 1}});
        p.Prices(dj, {{1, 60}, {3, 70}, {101, 120}, {263, 8}, {405, 500}});
        Exec("DELETE FROM DECL WHERE Code IN (1, 3, 101, 263, 405, 999)");
        Exec("INSERT OR REPLACE INTO DEJX (JXCode, DE3, DE263) VALUES (405, 2, 10)");
        Exec(QStringLiteral("INSERT INTO GYBB11 (FID, JXCode, FYBBValue, SJValue, DE3, DE263) VALUES (%1, 405, 100, "
                            "20, 2, 10)")
                 .arg(dj));
        Exec("INSERT OR REPLACE INTO ZBFL1 (GCType, LXClass, NewOld, LXDX, DQNo, FL0, FL1) VALUES (10, 2, 0, 0, 2, 3, "
             "4)");
        Exec(QStringLiteral("UPDATE List SET SLValue1 = 2, SLValue2 = 0 WHERE FID = %1 AND WBS = '1.1'").arg(fid));
        Exec(QStringLiteral("UPDATE List SET SLValue1 = 4, SLValue2 = 5 WHERE FID = %1 AND WBS = '1.2'").arg(fid));
        file = p.Open(fid);
        basMain::PaperSize = static_cast<std::int16_t>(layout);
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        compute::Comput(*file);
    }

    QString Print(const QString& key, int paperSetting) {
        return PrintedText(sys.db->Database(), dir, key, paperSetting);
    }

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys;
    QTemporaryDir dir;
    std::unique_ptr<testsupport::ComputProject> project;
    std::shared_ptr<clsFile_XX> file;
    std::int32_t dj = 0, fl = 0, fid = 0;
};

class SampleFigures : public testsupport::DesignerFixture {
protected:
    QString Print(const QString& key, int paperSetting) {
        return PrintedText(sys.db->Database(), dir, key, paperSetting);
    }
    QTemporaryDir dir;
};

// Table 01 of the computed sample route on A3 and A4: 数量 ("0.000") and
// 技术经济指标 ("0.00", the amount over the quantity) stand in their columns,
// between the unit and the amount, and after the amount. Checked by hand:
// 临时道路 430410 / 2.5 km = 172164.00; 挖石方 908994 / 18000 m3 = 50.4997,
// 50.50; 第一部分 52936115 / 12.5 公路公里 = 4234889.20, the printed amount
// over the quantity (the stored amount has decimals, 52936114.6951, from the
// unrounded tax of the lines priced without quotas: over 12.5 it would give
// 4234889.18, an indicator the printed amount does not give). The shares
// (各项费用比例) stand on the first two levels: the third-level rows print none.
TEST_F(SampleFigures, TableOnePrintsQuantityAndIndicator) {
    vb::SetAppPath(sys.Folder() + QStringLiteral("/"));
    Compute();
    for (const int paper : {1, 2}) {
        SCOPED_TRACE(paper == 1 ? "A3" : "A4");
        const QString text = Print(QStringLiteral("GY01"), paper);
        EXPECT_EQ(FigureCells(text, QStringLiteral("临时道路")),
                  (QStringList{"1", "临时道路", "km", "2.500", "430410", "172164.00"}));
        EXPECT_EQ(FigureCells(text, QStringLiteral("挖石方")),
                  (QStringList{"2", "挖石方", "m3", "18000.000", "908994", "50.50"}));
        EXPECT_EQ(FigureCells(text, QStringLiteral("第一部分")),
                  (QStringList{"第一部分 建筑安装工程费", "公路公里", "12.500", "52936115", "4234889.20", "94.12"}));
    }
}

// The summary tables print their quantities with the decimals of table 01
// ("0.000"), so that the printed indicator can be checked against the printed
// quantity: the route's 第一部分 over 12.5 公路公里 prints "12.500", not "13".
TEST_F(SampleFigures, SummaryTablesPrintQuantitiesWithThreeDecimals) {
    vb::SetAppPath(sys.Folder() + QStringLiteral("/"));
    Compute();
    for (const char* key : {"GY01", "GY01_1"}) {
        for (const int paper : {1, 2}) {
            SCOPED_TRACE(testing::Message() << key << (paper == 1 ? " A3" : " A4"));
            const QStringList cells = FigureCells(Print(QString::fromLatin1(key), paper), QStringLiteral("第一部分"));
            ASSERT_GE(cells.size(), 3) << cells.join(QLatin1Char('|')).toStdString();
            const qsizetype unit = cells.indexOf(QStringLiteral("公路公里"));
            ASSERT_GE(unit, 0) << cells.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(cells.value(unit + 1), QStringLiteral("12.500")) << cells.join(QLatin1Char('|')).toStdString();
        }
    }
}

// Table 02-1 numbers its resources from 1, as the screen and table 02 do.
TEST_F(SampleFigures, TableTwoOneCountsFromOne) {
    vb::SetAppPath(sys.Folder() + QStringLiteral("/"));
    Compute();
    const QString text = Print(QStringLiteral("GY02_1"), 1);
    // The first two rows: number, code, name, unit, total and the route's column.
    EXPECT_EQ(FigureLine(text, QStringLiteral(" 人工 ")), QStringLiteral("1 1 人工 工日 71024 71024"));
    EXPECT_EQ(FigureLine(text, QStringLiteral("机械工")), QStringLiteral("2 3 机械工 工日 7819 7819"));
}

// Table 04-1 shows the fee items under their own headings; each item row's
// three totals are the sums of their fee items and 综合费用合计 their sum
// (checked on the printed figures, each rounded to whole yuan, so within 1 a
// fee item).
TEST_F(SampleFigures, TableFourOneShowsItsFeeItems) {
    vb::SetAppPath(sys.Folder() + QStringLiteral("/"));
    Compute();
    for (const int paper : {1, 2}) {
        SCOPED_TRACE(paper == 1 ? "A3" : "A4");
        const QString text = Print(QStringLiteral("GY04_1"), paper);
        const QString squeezed = QString(text).remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_FALSE(squeezed.contains(QStringLiteral("直接工程费（元）")));
        const QStringList rows = Rows(QStringLiteral(
            "SELECT CodeText, Value11, Value12, Value13, Value14, Value15, Value16, Value17, ZJValue, Value21, "
            "Value22, Value23, Value24, Value25, Value26, XCValue, Value31, Value32, JJValue, HJValue FROM GYBB04_1 "
            "WHERE FID = 110 AND DECount = 0 AND HJValue > 0 ORDER BY FXCount LIMIT 1"));
        ASSERT_EQ(rows.size(), 1);
        const QStringList stored = rows.front().split(QLatin1Char('|'));
        const QStringList cells = FigureCells(text, QStringLiteral("%1 ").arg(stored.front()));
        ASSERT_EQ(cells.size(), 21) << cells.join(QLatin1Char('|')).toStdString();
        auto figure = [&](int column) { return cells.at(column).toDouble(); };
        double other = 0, site = 0, indirect = 0;
        for (int c = 2; c <= 8; ++c) other += figure(c);
        for (int c = 10; c <= 15; ++c) site += figure(c);
        for (int c = 17; c <= 18; ++c) indirect += figure(c);
        EXPECT_NEAR(figure(9), other, 7);
        EXPECT_NEAR(figure(16), site, 6);
        EXPECT_NEAR(figure(19), indirect, 2);
        EXPECT_NEAR(figure(20), figure(9) + figure(16) + figure(19), 3);
        EXPECT_GT(figure(9), 0);
        // Each figure as the work table holds it, rounded to whole yuan.
        for (int c = 1; c < stored.size(); ++c)
            EXPECT_EQ(cells.at(c + 1), QString::number(std::round(stored.at(c).toDouble()), 'f', 0)) << c;
    }
}

// The fee lines of an item estimate sheet by project kind, in the order of
// the screen sheet, then the rest of the fee chain down to the unit price.
struct SheetCase {
    std::int16_t kind;
    const char* key;
    QStringList lines;
};
const QStringList kBudgetLines = {"定额基价", "直接费", "其他直接费", "现场经费", "直接工程费", "定额直接工程费",
                                  "间接费", "直接工程费与间接费合计", "技术装备费", "利润", "税金",
                                  "建筑安装工程费", "单价"};

// Item 1.2 of the file (line B alone, quantity 1) on every sheet of each
// project kind, built with the A3 and the A4 page layout and printed on the
// paper of the layout. Checked by hand: 直接费 = 4 x 60 + 1 x 120 = 360; 定额
// 基价 and 定额直接工程费 at the base prices 4 x 50 + 1 x 100 = 300; the rates
// of the fee-rate file are 0, so 直接工程费 is 360 (the line the fault printed
// as the other direct costs, 0). The printed fee lines add up: 直接工程费与
// 间接费合计 + 技术装备费 + 利润 + 税金 = 建筑安装工程费, and 单价 is that
// amount over the quantity 1, with two decimals.
TEST_F(PrintedFigures, ItemSheetsPrintTheScreensFeeLinesInOrderWithTheirFigures) {
    const SheetCase cases[] = {
        {0, "GY08", kBudgetLines},
        {2, "GY08", kBudgetLines},
        {4, "KX06", {"定额基价", "直接费", "其他工程费", "其他直接费", "现场经费", "直接工程费", "定额直接工程费",
                     "间接费", "直接工程费与间接费合计", "技术装备费", "利润", "税金", "建筑安装工程费", "单价"}},
        {6, "JY05", {"定额基价", "直接费", "其他工程费", "综合费用", "直接工程费", "定额直接工程费",
                     "直接工程费与间接费合计", "综合利税", "建筑安装工程费", "单价"}},
    };
    for (const SheetCase& c : cases) {
        for (const int layout : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << " layout " << layout);
            Computed(c.kind, layout);
            const QString text = Print(QString::fromLatin1(c.key), layout);
            // The page of item 1.2: from its heading to its page footer.
            const qsizetype at = text.indexOf(QStringLiteral("分项编号： 1.2"));
            ASSERT_GE(at, 0) << text.toStdString();
            const QString page = text.mid(at, text.indexOf(QStringLiteral("第"), at + 10) - at);
            QStringList captions;
            std::map<QString, QStringList> figures;
            for (const QString& line : page.split(QLatin1Char('\n'))) {
                QStringList cells = line.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")),
                                                         Qt::SkipEmptyParts);
                if (cells.isEmpty() || !c.lines.contains(cells.front())) continue;
                captions << cells.front();
                figures[cells.front()] = cells.mid(1);
            }
            EXPECT_EQ(captions, c.lines);
            auto amount = [&](const QString& caption) {
                const QStringList f = figures[caption];
                return f.isEmpty() ? QString() : f.back();  // the total column's
            };
            if (c.kind == 0) {
                EXPECT_EQ(amount(QStringLiteral("直接费")), QStringLiteral("360"));
                EXPECT_EQ(amount(QStringLiteral("直接工程费")), QStringLiteral("360"));
                EXPECT_EQ(amount(QStringLiteral("定额直接工程费")), QStringLiteral("300"));
                EXPECT_EQ(amount(QStringLiteral("定额基价")), QStringLiteral("300"));
                EXPECT_EQ(FigureCells(page, QStringLiteral("r101")).mid(0, 4),
                          (QStringList{"2", "r101", "u", "120.00"}));
            }
            // Every kind: the total column shows the item's table-03 row, as
            // the screen's total column does, and the first quota column (line
            // B alone) the same figures.
            const QStringList item = Rows(QStringLiteral(
                "SELECT DE999, RCJ999, QTGC, ZJValue, XCValue, ZJRCJ, ZJDE, JJValue, HJValue, ZBValue, LRValue, "
                "SJValue, JAValue, JADJ FROM GYBB03 WHERE FID = %1 AND WBS = '1.2' AND DECount = 0").arg(fid));
            ASSERT_EQ(item.size(), 1);
            const QStringList v = item.front().split(QLatin1Char('|'));
            const std::pair<const char*, int> fields[] = {
                {"定额基价", 0}, {"直接费", 1},  {"其他工程费", 2}, {"其他直接费", 3}, {"综合费用", 3},
                {"现场经费", 4}, {"直接工程费", 5}, {"定额直接工程费", 6}, {"间接费", 7},
                {"直接工程费与间接费合计", 8}, {"技术装备费", 9}, {"综合利税", 11}, {"利润", 10}, {"税金", 11},
                {"建筑安装工程费", 12}};
            for (const auto& [caption, field] : fields) {
                const QString name = QString::fromUtf8(caption);
                if (!figures.count(name)) continue;
                const QString stored = QString::number(std::round(v.at(field).toDouble()), 'f', 0);
                EXPECT_EQ(amount(name), stored) << caption;
                EXPECT_EQ(figures[name].size() >= 2 ? figures[name].at(figures[name].size() - 2) : QString(), stored)
                    << caption << " in the quota column";
            }
            double sum = amount(QStringLiteral("直接工程费与间接费合计")).toDouble();
            for (const char* part : {"技术装备费", "利润", "税金", "综合利税"})
                if (figures.count(QString::fromUtf8(part))) sum += amount(QString::fromUtf8(part)).toDouble();
            const QString total = amount(QStringLiteral("建筑安装工程费"));
            EXPECT_NEAR(sum, total.toDouble(), 2);
            // The unit price with two decimals: the amount over the quantity 1.
            const QString unitPrice = figures[QStringLiteral("单价")].front();
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]{2}$")).match(unitPrice).hasMatch())
                << unitPrice.toStdString();
            EXPECT_NEAR(unitPrice.toDouble(), total.toDouble(), 0.5);
            EXPECT_EQ(figures[QStringLiteral("单价")].back(), QString::number(v.at(13).toDouble(), 'f', 2));
        }
    }
}

// The page layout the sheets were built with sets the quota columns of a
// page: five on A3, four on A4 and in proposal estimates; the printed sheet
// has those columns, the item total in the last, on either paper.
TEST_F(PrintedFigures, ItemSheetsHaveTheColumnsTheComputationBuilt) {
    struct Case {
        std::int16_t kind;
        const char* key;
        int layout, paper, columns;
    } cases[] = {{0, "GY08", 1, 1, 5}, {0, "GY08", 2, 2, 4}, {0, "GY08", 1, 2, 5}, {0, "GY08", 2, 1, 4},
                 {6, "JY05", 1, 1, 4}, {6, "JY05", 2, 2, 4}, {4, "KX06", 2, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " layout " << c.layout << " paper " << c.paper);
        Computed(c.kind, c.layout);
        const QString text = Print(QString::fromLatin1(c.key), c.paper);
        // The headings of the first page: "定额" heads each quota column (besides
        // the captions 定额单位 and 定额表号).
        const QString head = text.left(text.indexOf(QStringLiteral("分项编号")))
                                 .remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_EQ(head.count(QStringLiteral("定额")) - 2, c.columns) << head.toStdString();
        // Item 1.2's line r1: its quota column 1 and the total in column N.
        const QStringList r1 = FigureCells(text.mid(text.indexOf(QStringLiteral("分项编号： 1.2"))), QStringLiteral(" r1 "));
        EXPECT_EQ(r1, (QStringList{"1", "r1", "u", "60.00", "4.000", "4.000", "240", "4.000", "240"}));
    }
}

// A figure wider than its cell prints whole, smaller, or "###": never with
// digits cut off or without its sign. The line r1 of item 1.2 is given a
// quantity of 40086.9 and an amount of -1682 in the narrow cells of an A4
// sheet with five columns (the A3 layout printed on A4).
TEST_F(PrintedFigures, AWideFigureInANarrowCellPrintsWholeOrAsHashes) {
    Computed(0, 1);
    Exec(QStringLiteral("UPDATE GYBB08F SET SLValue1 = 40086.9, JEValue1 = -1682, JEValue5 = -123456789012 "
                        "WHERE FID = %1 AND WBS = '1.2' AND RCJCode = 1")
             .arg(fid));
    const QString text = Print(QStringLiteral("GY08"), 2);
    const QStringList r1 = FigureLine(text.mid(text.indexOf(QStringLiteral("分项编号： 1.2"))), QStringLiteral(" r1 "))
                               .split(QLatin1Char(' '));
    ASSERT_GE(r1.size(), 7) << r1.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r1.mid(0, 5), (QStringList{"1", "r1", "u", "60.00", "4.000"}));
    EXPECT_TRUE(r1.at(5) == QStringLiteral("40086.900") || r1.at(5) == QStringLiteral("###")) << r1.at(5).toStdString();
    EXPECT_TRUE(r1.at(6) == QStringLiteral("-1682") || r1.at(6) == QStringLiteral("###")) << r1.at(6).toStdString();
    EXPECT_TRUE(r1.back() == QStringLiteral("-123456789012") || r1.back() == QStringLiteral("###"))
        << r1.back().toStdString();
}

// Computed with the page layout "不排版" the file has no sheet pages: the
// sheet says so and how to get them, instead of an empty page.
TEST_F(PrintedFigures, WithoutSheetPagesTheSheetSaysHowToGetThem) {
    for (const auto& [kind, key] : {std::pair<std::int16_t, const char*>{0, "GY08"}, {4, "KX06"}, {6, "JY05"}}) {
        SCOPED_TRACE(key);
        Computed(kind, 0);
        for (const int paper : {1, 2}) {
            const QString text = Print(QString::fromLatin1(key), paper)
                                     .remove(QRegularExpression(QStringLiteral("\\s")));
            EXPECT_TRUE(text.contains(QStringLiteral("分项工程表尚未生成"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("“不排版”")));
            EXPECT_TRUE(text.contains(QStringLiteral("选择排版“A3”或“A4”，再进行“造价计算”")));
        }
    }
}

// Table 01 of the file: item 1.2 with a second quantity shows both ("4/5").
TEST_F(PrintedFigures, TableOneShowsASecondQuantityAfterTheFirst) {
    Computed(0, 1);
    EXPECT_EQ(FigureCells(Print(QStringLiteral("GY01"), 1), QStringLiteral("n1.2")).mid(0, 4),
              (QStringList{"二", "n1.2", "4/5", "360"}));
}

}  // namespace
}  // namespace reporttemplatesguitest
