// 第一部分 (the construction and installation cost) of a route and of a
// bridge file priced by all three kinds of line
// (quota lines, a quantity-times-price line, formula lines) adds up on every
// sheet that prints it, read back from the PDF with pdftotext -layout: table
// 03's 合计 adds from its rows and is table 01's 第一部分 or its note says by
// how much not, each column of an item sheet (table 08)
// adds up to its 合计, and every indicator of table 01 is its printed amount
// over its quantity. The route is priced with a fee-rate file made new and
// never opened; the bridge with a fee-rate file of the fixture's rates. A bid
// section's table 03 holds its formula lines too and totals its bill.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <vector>

#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/FlagGuard.h"
#include "platform/dao/Database.h"
#include "platform/vb/App.h"
#include "platform/vb/Printer.h"
#include "project/clsProject.h"
#include "reporttemplates/ReportDesigners_Register.h"
#include "reportview/basPublic_Report.h"
#include "support/ComputProject.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"
#include "support/gui/PrintedReport.h"

namespace partoneaddsuptest {
namespace {

// The cells of a printed line: its texts between runs of two or more blanks.
QStringList LineCells(const QString& line) {
    return line.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts);
}
// The cells of the first line that holds the anchor.
QStringList CellsOf(const QString& text, const QString& anchor) {
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.contains(anchor)) return LineCells(line);
    return {};
}
// The cells of the first line whose first cell is the caption.
QStringList CellsStarting(const QString& text, const QString& caption) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList cells = LineCells(line);
        if (!cells.isEmpty() && cells.front() == caption) return cells;
    }
    return {};
}
double Figure(const QString& cell) { return cell.toDouble(); }

// The file's kind, its length property and unit, and whether it is priced
// with the fee-rate file made new.
struct FileCase {
    const char* name;
    std::int16_t fType;
    const char* lengthProperty;
    const char* lengthUnit;
    bool newFeeRateFile;
};
const FileCase kFiles[] = {
    {"route", 10, "路线公里长", "公路公里", true},
    {"bridge", 11, "桥长米", "桥长米", false},
};

// A budget project; the file: 1.1.1 挖方 (100 m3) with a quota line (labour
// 0.5, material 0.2 of fee class 1), a quantity-times-price line 临时便道 (10 m
// at 4260, fee class 1, equipment fee, profit and tax) and the formula line
// 施工期交通维护 ({1.1.2}*3%); 1.1.2 填方 (200 m3) with a quota line of class
// 2; 1.1.3 交通维护 priced by the formula line 12345.6*2 alone; the fee items
// 1.2 施工技术装备费, 1.3 计划利润, 1.4 税金 (1 %, 4 %, 3.41 %); rows 2, 3,
// 4, 20 and 22 of the totals. Length 2.5 (km or m), sheets on A3.
class ConstructionCostAddsUp : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        basMain::strAppPath = sys.Folder() + QStringLiteral("/");
        vb::SetAppPath(sys.Folder() + QStringLiteral("/"));
        basMain::intSkip = 0;
        basMain::intZJQF = 0;
        basMain::PaperSize = 1;
        reporttemplates::ReportDesigners_Register();
    }
    void TearDown() override {
        file.reset();
        project.reset();
        globals.Restore();
    }

    void Exec(const QString& sql) { sys.db->Database()->Execute(sql); }
    testsupport::Query Query() { return testsupport::Query(*sys.db->Database()); }

    void Computed(const FileCase& c) {
        file.reset();
        project.reset();
        project = std::make_unique<testsupport::ComputProject>(sys.db, 0);
        auto& p = *project;
        const auto dj = p.UnitPriceFile();
        std::int32_t fl = 0;
        if (c.newFeeRateFile) {
            // As the command 新建 of the fee-rate root makes it; never opened.
            FlagGuard newFL(basMain::blnNewFL);
            basMain::gclsProject->AddItem(FType::FL, QString());
            fl = Query().Scalar(QStringLiteral("SELECT MAX(FID) FROM FileName WHERE FType = 9")).ToInt();
        } else {
            fl = p.FeeRateFile();
            Exec(QStringLiteral("UPDATE List_FL SET ZJFL = 2, XCFL = 5, JJFL = 4 WHERE FID = %1 AND Code = 1").arg(fl));
            Exec(QStringLiteral("UPDATE List_FL SET ZJFL = 3, XCFL = 6, JJFL = 5 WHERE FID = %1 AND Code = 2").arg(fl));
        }
        feeRateFile = fl;
        fid = p.CostFile(c.fType, dj, fl, QStringLiteral("文件甲"));
        p.Set(fid, QString::fromUtf8(c.lengthProperty), 2.5);
        p.Set(fid, QStringLiteral("技术装备费率"), 1);
        p.Set(fid, QStringLiteral("计划利润率"), 4);
        p.Set(fid, QStringLiteral("税金综合税率"), 3.41);
        QStringList codes{"1", "1.1", "1.1.1", "1.1.2", "1.1.3"};
        for (std::size_t i = 0; i < roundingItems.size(); ++i) codes << QStringLiteral("1.1.%1").arg(i + 4);
        codes << QStringList{"1.2", "1.3", "1.4", "2", "3", "4", "20", "22"};
        p.Items(fid, codes);
        const struct {
            const char *wbs, *name, *unit;
            double quantity;
        } items[] = {{"1", "第一部分", c.lengthUnit, 2.5},
                     {"1.1", "路基工程", "km", 2.5},
                     {"1.1.1", "挖方", "m3", 100},
                     {"1.1.2", "填方", "m3", 200},
                     {"1.1.3", "交通维护", "km", 2.5},
                     {"1.2", "施工技术装备费", "", 0},
                     {"1.3", "计划利润", "", 0},
                     {"1.4", "税金", "", 0},
                     {"20", "预算总金额", "", 0},
                     {"22", "实际预算金额", c.lengthUnit, 2.5}};
        for (const auto& i : items)
            Exec(QStringLiteral("UPDATE List SET Name = '%1', Unit = '%2', SLValue1 = %3 WHERE FID = %4 AND WBS = '%5'")
                     .arg(QString::fromUtf8(i.name), QString::fromUtf8(i.unit))
                     .arg(i.quantity)
                     .arg(fid)
                     .arg(QLatin1String(i.wbs)));
        p.Line(fid, QStringLiteral("1.1.1"), 100, {{1, 0.5}, {101, 0.2}}, 1);
        p.Line(fid, QStringLiteral("1.1.2"), 200, {{1, 0.3}, {101, 0.1}}, 2);
        p.build().QuantityPrice(fid, QStringLiteral("1.1.1"), 1, 10, 4260);
        Exec(QStringLiteral("UPDATE SubList_SLDJ SET Name = '临时便道', Unit = 'm', FLNo = 1, isZB = 1, isLR = 1, "
                            "isSJ = 1 WHERE FID = %1")
                 .arg(fid));
        p.build().Formula(fid, QStringLiteral("1.1.1"), 1, QStringLiteral("{1.1.2}*3%"), 0,
                          QStringLiteral("施工期交通维护"));
        p.build().Formula(fid, QStringLiteral("1.1.3"), 1, QStringLiteral("12345.6*2"), 0, QStringLiteral("交通维护费"));
        Exec(QStringLiteral("UPDATE List SET isLM_DE = 1, isLM_SLDJ = 1, isLM_Fml = 1 WHERE FID = %1 AND WBS = '1.1.1'")
                 .arg(fid));
        Exec(QStringLiteral("UPDATE List SET isLM_DE = 1 WHERE FID = %1 AND WBS = '1.1.2'").arg(fid));
        Exec(QStringLiteral("UPDATE List SET isLM_Fml = 1 WHERE FID = %1 AND WBS = '1.1.3'").arg(fid));
        // The items whose amounts round apart: each a quota line of its quantity.
        for (std::size_t i = 0; i < roundingItems.size(); ++i) {
            const QString wbs = QStringLiteral("1.1.%1").arg(i + 4);
            Exec(QStringLiteral("UPDATE List SET Name = '分项%1', Unit = 'm3', SLValue1 = %2, isLM_DE = 1 WHERE FID = "
                                "%3 AND WBS = '%4'")
                     .arg(i + 4)
                     .arg(roundingItems[i])
                     .arg(fid)
                     .arg(wbs));
            p.Line(fid, wbs, roundingItems[i], {{1, 0.37}, {101, 0.053}}, i % 2 + 1);
        }
        p.Dictionary({{1, 50}, {101, 100}, {999, 1}});
        if (roundingItems.empty())
            p.Prices(dj, {{1, 60}, {101, 120}});
        else
            p.Prices(dj, {{1, 60.13}, {101, 120.07}});
        file = p.Open(fid);
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        ASSERT_TRUE(compute::Comput(*file));
    }

    // The report of the key printed on A3 to a PDF; the text as pdftotext -layout reads it.
    QString Print(const QString& key) {
        return testsupport::PrintedLayoutText(sys.db->Database(), key, 1, dir.filePath(key + QStringLiteral(".pdf")));
    }

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys;
    QTemporaryDir dir;
    std::unique_ptr<testsupport::ComputProject> project;
    std::shared_ptr<clsFile_XX> file;
    std::int32_t fid = 0, feeRateFile = 0;
    // Quantities of further quota items 1.1.4, 1.1.5, … (none in the standard file).
    std::vector<double> roundingItems;
};

// The route's fee-rate file, made new and never opened, prices with rates:
// the quantity-times-price line of fee class 1 bears other direct costs.
TEST_F(ConstructionCostAddsUp, ANewFeeRateFilePricesWithItsRates) {
    Computed(kFiles[0]);
    EXPECT_GT(Query()
                  .Scalar(QStringLiteral("SELECT ZJFL + XCFL + JJFL FROM List_FL WHERE FID = %1 AND Code = 1")
                              .arg(feeRateFile))
                  .ToDouble(),
              0);
    EXPECT_GT(Query().Scalar(QStringLiteral("SELECT JJValue FROM SubList_SLDJ WHERE FID = %1").arg(fid)).ToDouble(), 0);
}

// Table 03's 合计 建安费 is table 01's 第一部分 within the whole-yuan rounding
// of the items' amounts in table 01: the formula lines have their rows (1.1.3
// a row of its own, numbered in its place).
TEST_F(ConstructionCostAddsUp, TableThreeTotalsTheFirstPartOfTableOne) {
    for (const FileCase& c : kFiles) {
        SCOPED_TRACE(c.name);
        Computed(c);
        const QString one = Print(QStringLiteral("GY01"));
        const QStringList partOne = CellsOf(one, QStringLiteral("第一部分"));
        ASSERT_GE(partOne.size(), 5) << one.toStdString();
        const double amount = Figure(partOne.at(3));
        const QString three = Print(QStringLiteral("GY03"));
        const QStringList total = CellsStarting(three, QStringLiteral("合计"));
        // 合计, unit, length, 建安单价, 建安费合计, …
        ASSERT_GE(total.size(), 5) << three.toStdString();
        EXPECT_EQ(total.at(1), QString::fromUtf8(c.lengthUnit));
        EXPECT_NEAR(Figure(total.at(4)), amount, 1.0) << three.toStdString();
        const QStringList own = CellsOf(three, QStringLiteral("交通维护"));
        ASSERT_GE(own.size(), 5) << three.toStdString();
        // 序号 3 (挖方 1, 填方 2), its code, its name, its unit, its quantity,
        // its unit price and its amount 12345.6 x 2 = 24691.
        EXPECT_TRUE(own.join(QLatin1Char(' ')).startsWith(QStringLiteral("3 1.1.3 交通维护 km 2.500 9876.40 24691")))
            << own.join(QLatin1Char('|')).toStdString();
    }
}

// With items whose amounts round apart (each printed to the yuan in table 01,
// each taken unrounded into table 03), table 03's printed 合计 建安费合计 is
// the sum of its rows, as every other column: where it is not table 01's
// printed 第一部分, the sheet's note gives both amounts and the difference;
// its 建安单价 is that 合计 over the length. In a route and a bridge file
// priced by quota, quantity-times-price and formula lines, every printed
// amount column of table 03 adds from its printed rows, within half a yuan a
// row.
TEST_F(ConstructionCostAddsUp, TableThreeTotalIsTheFirstPartToTheYuanAndItsColumnsAddUp) {
    roundingItems = {3.7, 11.3, 17.9, 23.3, 31.1, 41.7, 53.9, 67.3, 71.9};
    for (const FileCase& c : kFiles) {
        SCOPED_TRACE(c.name);
        Computed(c);
        const QStringList partOne = CellsOf(Print(QStringLiteral("GY01")), QStringLiteral("第一部分"));
        ASSERT_GE(partOne.size(), 5);
        const QString three = Print(QStringLiteral("GY03"));
        const QStringList total = CellsStarting(three, QStringLiteral("合计"));
        // 合计, unit, length, 建安单价, then the amounts from 建安费合计 on.
        ASSERT_EQ(total.size(), 18) << three.toStdString();
        const qint64 t = total.at(4).toLongLong(), one = partOne.at(3).toLongLong();
        const QString note = QStringLiteral("本表合计%1元为本表各行之和，【01表】第一部分为%2元，相差%3元")
                                 .arg(t)
                                 .arg(one)
                                 .arg(t - one);
        EXPECT_EQ(three.simplified().remove(QLatin1Char(' ')).contains(note), t != one) << three.toStdString();
        EXPECT_NEAR(Figure(total.at(3)), Figure(total.at(4)) / 2.5, 0.5 / 2.5 + 0.005) << three.toStdString();
        // The item rows: 序号, 编号, name, unit, quantity, unit price, amounts
        // (序号 and 编号 may stand one blank apart).
        std::vector<double> sums(14, 0.0);
        int rows = 0;
        for (const QString& line : three.split(QLatin1Char('\n'))) {
            const QStringList cells = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (cells.size() != 20 || !cells.at(1).startsWith(QStringLiteral("1."))) continue;
            ++rows;
            for (int i = 0; i < 14; ++i) sums[static_cast<std::size_t>(i)] += Figure(cells.at(6 + i));
        }
        EXPECT_EQ(rows, 3 + static_cast<int>(roundingItems.size())) << three.toStdString();
        for (int i = 0; i < 14; ++i)
            EXPECT_LE(std::abs(sums[static_cast<std::size_t>(i)] - Figure(total.at(4 + i))), 0.5 * rows)
                << "column " << i << ": " << total.join(QLatin1Char('|')).toStdString();
    }
}

// A bid section's table 03 holds the formula lines of its bill as well: 1.1.1
// (203-1, 100 m3) a quota line, 1.1.2 (209-1) priced by the formula line
// 12345.6*2 alone. 03's 合计 建安费 is the bill's amount on 标表1 (6366 +
// 24691 = 31057), 1.1.2 a row of its own with 24691.
TEST_F(ConstructionCostAddsUp, BidSectionTableThreeTotalsItsBill) {
    project = std::make_unique<testsupport::ComputProject>(sys.db, 0);
    auto& p = *project;
    const auto dj = p.UnitPriceFile();
    const auto fl = p.FeeRateFile();
    Exec(QStringLiteral("UPDATE List_FL SET ZJFL = 2, XCFL = 5, JJFL = 4 WHERE FID = %1 AND Code = 1").arg(fl));
    fid = p.CostFile(12, dj, fl, QStringLiteral("标段A"));
    p.Set(fid, QStringLiteral("技术装备费率"), 1);
    p.Set(fid, QStringLiteral("计划利润率"), 4);
    p.Set(fid, QStringLiteral("税金综合税率"), 3.41);
    p.Items(fid, {"1", "1.1", "1.1.1", "1.1.2", "11", "12", "15", "18", "20"});
    Exec(QStringLiteral("UPDATE List SET strMe = '203-1', Name = '挖方', Unit = 'm3', SLValue1 = 100, isLM_DE = 1 "
                        "WHERE FID = %1 AND WBS = '1.1.1'")
             .arg(fid));
    Exec(QStringLiteral("UPDATE List SET strMe = '209-1', Name = '交通维护', Unit = '总额', SLValue1 = 1, isLM_Fml = 1 "
                        "WHERE FID = %1 AND WBS = '1.1.2'")
             .arg(fid));
    p.Line(fid, QStringLiteral("1.1.1"), 100, {{1, 0.5}, {101, 0.2}}, 1);
    p.build().Formula(fid, QStringLiteral("1.1.2"), 1, QStringLiteral("12345.6*2"), 0, QStringLiteral("交通维护费"));
    p.Dictionary({{1, 50}, {101, 100}, {999, 1}});
    p.Prices(dj, {{1, 60}, {101, 120}});
    file = p.Open(fid);
    {
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        ASSERT_TRUE(compute::Comput(*file));
    }
    // 标表1's row of the bill "1" (its chapter 1.1 alone): 序号, name, 金额.
    const QString bd01 = Print(QStringLiteral("BD01"));
    double bill = NAN;
    for (const QString& line : bd01.split(QLatin1Char('\n')))
        if (const QStringList cells = LineCells(line); cells.size() == 3 && cells.at(1) == QStringLiteral("n1"))
            bill = Figure(cells.at(2));
    EXPECT_EQ(bill, 31057) << bd01.toStdString();
    const QString three = Print(QStringLiteral("GY03"));
    const QStringList total = CellsStarting(three, QStringLiteral("合计"));
    ASSERT_GE(total.size(), 5) << three.toStdString();
    EXPECT_NEAR(Figure(total.at(4)), bill, 1.0) << three.toStdString();
    const QStringList own = CellsOf(three, QStringLiteral("交通维护"));
    ASSERT_GE(own.size(), 5) << three.toStdString();
    EXPECT_TRUE(own.join(QLatin1Char(' ')).startsWith(QStringLiteral("2 209-1 交通维护 总额 1.000 24691.00 24691")))
        << own.join(QLatin1Char('|')).toStdString();
}

// The item sheet of 1.1.1 prints a column for its quota line, its
// quantity-times-price line and its formula line; on every fee line the 合计
// column is the sum of the others (each printed to whole yuan: within 1.5).
// Route: 定额基价 4500 + 42600 + 0 = 47100; 建筑安装工程费 6285 + 50688 + 189
// (3 % of 填方's amount) = 57161.
TEST_F(ConstructionCostAddsUp, EveryItemSheetColumnAddsUpToItsTotal) {
    const char* const lines[] = {"定额基价", "直接费", "其他直接费", "现场经费", "直接工程费", "定额直接工程费",
                                 "间接费", "直接工程费与间接费合计", "技术装备费", "利润", "税金", "建筑安装工程费"};
    for (const FileCase& c : kFiles) {
        SCOPED_TRACE(c.name);
        Computed(c);
        const QString text = Print(QStringLiteral("GY08"));
        QString page;
        for (const QString& p : text.split(QLatin1Char('\f')))
            if (p.contains(QStringLiteral("分项编号： 1.1.1"))) page = p;
        ASSERT_FALSE(page.isEmpty()) << text.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("临时便道"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("施工期交通维护"))) << page.toStdString();
        for (const char* caption : lines) {
            const QStringList cells = CellsStarting(page, QString::fromUtf8(caption));
            ASSERT_GE(cells.size(), 2) << caption;
            // The amounts, whole yuan; the rates beside them print three decimals.
            double sum = 0;
            for (qsizetype i = 1; i + 1 < cells.size(); ++i)
                if (!cells.at(i).contains(QLatin1Char('.'))) sum += Figure(cells.at(i));
            EXPECT_NEAR(sum, Figure(cells.back()), 1.5) << caption << ": " << cells.join(QLatin1Char('|')).toStdString();
        }
    }
}

// One amount, one indicator: every row of table 01 with a quantity gives as
// its 技术经济指标 its amount as printed (whole yuan) over its quantity, with
// two decimals; on the stored rows and on the printed 第一部分, whose amount
// carries the unrounded tax of the quantity-times-price line.
TEST_F(ConstructionCostAddsUp, TableOneIndicatorsAreThePrintedAmountOverTheQuantity) {
    for (const FileCase& c : kFiles) {
        SCOPED_TRACE(c.name);
        Computed(c);
        const QStringList rows = Query().Rows(QStringLiteral(
            "SELECT WBS, JEValue, SLValue1, ZBValue1 FROM List WHERE FID = %1 AND SLValue1 <> 0 ORDER BY lngSort").arg(fid));
        ASSERT_GE(rows.size(), 5);
        for (const QString& row : rows) {
            const QStringList v = row.split(QLatin1Char('|'));
            const double printed = std::round(v.at(1).toDouble());
            EXPECT_EQ(QString::number(v.at(3).toDouble(), 'f', 2),
                      QString::number(std::round(printed / v.at(2).toDouble() * 100) / 100, 'f', 2))
                << row.toStdString();
        }
        const QStringList partOne = CellsOf(Print(QStringLiteral("GY01")), QStringLiteral("第一部分"));
        ASSERT_GE(partOne.size(), 5);
        EXPECT_EQ(partOne.at(4), QString::number(std::round(Figure(partOne.at(3)) / 2.5 * 100) / 100, 'f', 2));
    }
}

}  // namespace
}  // namespace partoneaddsuptest
