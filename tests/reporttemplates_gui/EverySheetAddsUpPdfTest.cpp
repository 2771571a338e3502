// Every printed sheet of a route file that holds every kind of line adds up
// from the rows it prints, read back from the PDFs with pdftotext -layout:
// a quota line, a quantity-times-price line with fees (拆除旧桥 125 m3 x 115)
// and one without (临时道路 1 km x 1200000, the item's only line), a formula
// line (交通维护 12345.6*2), a typed amount (绿化 5000) and an item of
// quantity 0 priced by a quota line (挖土方), 挖方 priced by a quota line and
// a quantity-times-price line (10 m x 4260) together; with and without the fee items
// of 第一部分 (施工技术装备费, 计划利润, 税金). Table 03's columns add from its
// rows and its 合计 is 01's 第一部分 or its note says why and by how much; every
// item of 03 has its item sheet (08), whose 合计 columns add to 03's 合计 and
// whose 单价 is the 合计 over the quantity; a row of quantity 0 prints no unit
// price on 01, 03 and 08; the quantity-times-price amounts that enter 03's
// 直接费 outside 人工费, 材料费 and 机械使用费 are named in a note.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/FlagGuard.h"
#include "platform/dao/Database.h"
#include "platform/vb/App.h"
#include "project/clsProject.h"
#include "reporttemplates/ReportDesigners_Register.h"
#include "support/ComputProject.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"
#include "support/gui/PrintedReport.h"

namespace everysheetaddsuptest {
namespace {

QStringList SheetCells(const QString& line) {
    return line.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts);
}
QStringList SheetCellsOf(const QString& text, const QString& anchor) {
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.contains(anchor)) return SheetCells(line);
    return {};
}
QStringList SheetCellsStarting(const QString& text, const QString& caption) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList cells = SheetCells(line);
        if (!cells.isEmpty() && cells.front() == caption) return cells;
    }
    return {};
}
// The words of the first line whose first word is the caption (figures one
// blank apart are two).
QStringList SheetWordsStarting(const QString& text, const QString& caption) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!words.isEmpty() && words.front() == caption) return words;
    }
    return {};
}
// The text without its blanks and line ends (a wrapped note reads whole).
QString Packed(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

struct SheetCase {
    const char* name;
    bool feeItems;  // 第一部分 holds 施工技术装备费, 计划利润 and 税金
};
const SheetCase kSheetCases[] = {{"with the fee items", true}, {"without fee items", false}};

// The codes of 03's item rows in print order.
const QStringList kItems = {"1.1.1", "1.1.2", "1.1.3", "1.1.4", "1.1.5", "1.1.6"};

class EverySheetAddsUp : public ::testing::Test {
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

    void Computed(const SheetCase& c) {
        file.reset();
        project.reset();
        project = std::make_unique<testsupport::ComputProject>(sys.db, 0);
        auto& p = *project;
        const auto dj = p.UnitPriceFile();
        const auto fl = p.FeeRateFile();
        Exec(QStringLiteral("UPDATE List_FL SET ZJFL = 2, XCFL = 5, JJFL = 4 WHERE FID = %1 AND Code = 1").arg(fl));
        Exec(QStringLiteral("UPDATE List_FL SET ZJFL = 3, XCFL = 6, JJFL = 5 WHERE FID = %1 AND Code = 2").arg(fl));
        fid = p.CostFile(10, dj, fl, QStringLiteral("文件甲"));
        p.Set(fid, QStringLiteral("路线公里长"), 2.5);
        p.Set(fid, QStringLiteral("技术装备费率"), 1);
        p.Set(fid, QStringLiteral("计划利润率"), 4);
        p.Set(fid, QStringLiteral("税金综合税率"), 3.41);
        QStringList codes{"1", "1.1"};
        codes << kItems;
        if (c.feeItems) codes << QStringList{"1.2", "1.3", "1.4"};
        codes << QStringList{"2", "3", "4", "20", "22"};
        p.Items(fid, codes);
        const struct {
            const char *wbs, *name, *unit;
            double quantity;
        } items[] = {{"1", "第一部分", "公路公里", 2.5}, {"1.1", "路基工程", "km", 2.5},
                     {"1.1.1", "挖方", "m3", 100},       {"1.1.2", "拆除旧桥", "m3", 125},
                     {"1.1.3", "临时道路", "km", 1},     {"1.1.4", "交通维护", "km", 2.5},
                     {"1.1.5", "绿化", "项", 1},         {"1.1.6", "挖土方", "m3", 0},
                     {"1.2", "施工技术装备费", "", 0},   {"1.3", "计划利润", "", 0},
                     {"1.4", "税金", "", 0},             {"20", "预算总金额", "", 0},
                     {"22", "实际预算金额", "公路公里", 2.5}};
        for (const auto& i : items)
            Exec(QStringLiteral("UPDATE List SET Name = '%1', Unit = '%2', SLValue1 = %3 WHERE FID = %4 AND WBS = '%5'")
                     .arg(QString::fromUtf8(i.name), QString::fromUtf8(i.unit))
                     .arg(i.quantity)
                     .arg(fid)
                     .arg(QLatin1String(i.wbs)));
        p.Line(fid, QStringLiteral("1.1.1"), 100, {{1, 0.5}, {101, 0.2}}, 1);
        p.Line(fid, QStringLiteral("1.1.6"), 50, {{1, 0.3}, {101, 0.1}}, 2);
        p.build().QuantityPrice(fid, QStringLiteral("1.1.1"), 1, 10, 4260);
        p.build().QuantityPrice(fid, QStringLiteral("1.1.2"), 1, 125, 115);
        p.build().QuantityPrice(fid, QStringLiteral("1.1.3"), 1, 1, 1200000);
        Exec(QStringLiteral("UPDATE SubList_SLDJ SET Name = '拆除', Unit = 'm3', FLNo = 1, isZB = 1, isLR = 1, "
                            "isSJ = 1 WHERE FID = %1 AND WBS IN ('1.1.1', '1.1.2')")
                 .arg(fid));
        Exec(QStringLiteral("UPDATE SubList_SLDJ SET Name = '临时道路', Unit = 'km', FLNo = 0, isZB = 0, isLR = 0, "
                            "isSJ = 0 WHERE FID = %1 AND WBS = '1.1.3'")
                 .arg(fid));
        p.build().Formula(fid, QStringLiteral("1.1.4"), 1, QStringLiteral("12345.6*2"), 0, QStringLiteral("交通维护费"));
        Exec(QStringLiteral("UPDATE List SET isLM_DE = 1 WHERE FID = %1 AND WBS IN ('1.1.1', '1.1.6')").arg(fid));
        Exec(QStringLiteral("UPDATE List SET isLM_SLDJ = 1 WHERE FID = %1 AND WBS IN ('1.1.1', '1.1.2', '1.1.3')")
                 .arg(fid));
        Exec(QStringLiteral("UPDATE List SET isLM_Fml = 1 WHERE FID = %1 AND WBS = '1.1.4'").arg(fid));
        Exec(QStringLiteral("UPDATE List SET DJ_In = 0, JE_In = 5000 WHERE FID = %1 AND WBS = '1.1.5'").arg(fid));
        p.Dictionary({{1, 50}, {101, 100}, {999, 1}});
        p.Prices(dj, {{1, 60.13}, {101, 120.07}});
        file = p.Open(fid);
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        ASSERT_TRUE(compute::Comput(*file));
    }

    QString Print(const QString& key) {
        return testsupport::PrintedLayoutText(sys.db->Database(), key, 1, dir.filePath(key + QStringLiteral(".pdf")));
    }

    // 03's item rows by code: 序号, 编号, name, unit, quantity, 建安单价 (empty
    // when not printed), 建安费合计 and the 13 amounts.
    static std::map<QString, QStringList> ItemRows03(const QString& three) {
        std::map<QString, QStringList> rows;
        for (const QString& line : three.split(QLatin1Char('\n'))) {
            QStringList cells = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (cells.size() < 19 || !kItems.contains(cells.at(1))) continue;
            if (cells.size() == 19) cells.insert(5, QString());
            if (cells.size() == 20) rows[cells.at(1)] = cells;
        }
        return rows;
    }

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys;
    QTemporaryDir dir;
    std::unique_ptr<testsupport::ComputProject> project;
    std::shared_ptr<clsFile_XX> file;
    std::int32_t fid = 0;
};

// Table 03: every item row printed; each amount column adds from its printed
// rows (within half a yuan a row); its 合计 建安费 is the sum of its rows and,
// where 01's printed 第一部分 differs, the note under the title gives both
// amounts and their difference (without fee items it must differ: the rows
// carry equipment fee, profit and tax that 第一部分 has no item for); the
// row of quantity 0 prints no 建安单价; the amounts of the three
// quantity-times-price lines (42600 + 14375 + 1200000) are named as direct cost
// outside labour, material and machines.
TEST_F(EverySheetAddsUp, TableThreeAddsFromItsRowsAndSaysWhereItDiffersFromTableOne) {
    for (const SheetCase& c : kSheetCases) {
        SCOPED_TRACE(c.name);
        Computed(c);
        const QStringList partOne = SheetCellsOf(Print(QStringLiteral("GY01")), QStringLiteral("第一部分"));
        ASSERT_GE(partOne.size(), 4);
        const QString three = Print(QStringLiteral("GY03"));
        const std::map<QString, QStringList> rows = ItemRows03(three);
        ASSERT_EQ(static_cast<int>(rows.size()), kItems.size()) << three.toStdString();
        const QStringList total = SheetWordsStarting(three, QStringLiteral("合计"));
        ASSERT_EQ(total.size(), 18) << three.toStdString();
        std::vector<double> sums(14, 0.0);
        for (const auto& [code, cells] : rows)
            for (int i = 0; i < 14; ++i) sums[static_cast<std::size_t>(i)] += cells.at(6 + i).toDouble();
        for (int i = 0; i < 14; ++i)
            EXPECT_LE(std::abs(sums[static_cast<std::size_t>(i)] - total.at(4 + i).toDouble()), 0.5 * rows.size())
                << "column " << i << ": " << total.join(QLatin1Char('|')).toStdString();
        const qint64 t = total.at(4).toLongLong(), one = partOne.at(3).toLongLong();
        const QString note = QStringLiteral("本表合计%1元为本表各行之和，【01表】第一部分为%2元，相差%3元").arg(t).arg(one).arg(t - one);
        if (!c.feeItems) {
            EXPECT_NE(t, one);
        }
        EXPECT_EQ(Packed(three).contains(note), t != one) << note.toStdString() << "\n" << three.toStdString();
        EXPECT_EQ(rows.at(QStringLiteral("1.1.6")).at(5), QString()) << rows.at(QStringLiteral("1.1.6")).join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(Packed(three).contains(QStringLiteral("编号1.1.1、1.1.2、1.1.3的直接费含数量单价类细目的金额共1256975元")))
            << three.toStdString();
    }
}

// Table 08: a sheet for every item of 03 (临时道路, priced by its
// quantity-times-price line alone, and 绿化, a typed amount, included); the
// 合计 建筑安装工程费 of the sheets add to 03's 合计; the 合计 column's 单价 is
// that amount over the item's quantity, and none for the item of quantity 0.
TEST_F(EverySheetAddsUp, EveryItemHasItsSheetAndTheSheetsAddToTableThree) {
    for (const SheetCase& c : kSheetCases) {
        SCOPED_TRACE(c.name);
        Computed(c);
        const QString three = Print(QStringLiteral("GY03"));
        const std::map<QString, QStringList> rows = ItemRows03(three);
        const QStringList total = SheetWordsStarting(three, QStringLiteral("合计"));
        ASSERT_EQ(total.size(), 18) << three.toStdString();
        const QString eight = Print(QStringLiteral("GY08"));
        double sheets = 0;
        for (const QString& code : kItems) {
            SCOPED_TRACE(code.toStdString());
            QString page;
            for (const QString& p : eight.split(QLatin1Char('\f')))
                if (p.contains(QStringLiteral("分项编号： ") + code + QLatin1Char(' ')) ||
                    p.contains(QStringLiteral("分项编号： ") + code + QLatin1Char('\n')))
                    page = p;
            ASSERT_FALSE(page.isEmpty()) << eight.toStdString();
            const QStringList ja = SheetCellsStarting(page, QStringLiteral("建筑安装工程费"));
            ASSERT_GE(ja.size(), 2) << page.toStdString();
            const double amount = ja.back().toDouble();
            sheets += amount;
            EXPECT_NEAR(amount, rows.at(code).at(6).toDouble(), 0.5) << page.toStdString();
            const QStringList price = SheetCellsStarting(page, QStringLiteral("单价"));
            const double quantity = rows.at(code).at(4).toDouble();
            if (quantity == 0) {
                // The quota line's 单价 alone; the 合计 column none.
                EXPECT_EQ(price.size(), ja.size() - 1) << page.toStdString();
            } else {
                ASSERT_EQ(price.size(), ja.size()) << page.toStdString();
                const QString unrounded =
                    rows.at(code).at(5).isEmpty() ? QString::number(amount / quantity, 'f', 2) : rows.at(code).at(5);
                EXPECT_NEAR(price.back().toDouble(), unrounded.toDouble(), 0.01 + 0.5 / quantity) << page.toStdString();
            }
        }
        EXPECT_LE(std::abs(sheets - total.at(4).toDouble()), 0.5 * kItems.size()) << eight.toStdString();
    }
}

// Table 01: the item of quantity 0 prints its amount and no 技术经济指标; a
// row of the third level prints no 各项费用比例 (the shares are those of the
// first two levels).
TEST_F(EverySheetAddsUp, TableOnePrintsNoIndicatorWithoutAQuantity) {
    Computed(kSheetCases[0]);
    const QString one = Print(QStringLiteral("GY01"));
    const QStringList none = SheetCellsOf(one, QStringLiteral("挖土方"));
    const qsizetype q = none.indexOf(QStringLiteral("0.000"));
    ASSERT_GE(q, 0) << one.toStdString();
    EXPECT_EQ(none.size(), q + 2) << none.join(QLatin1Char('|')).toStdString();
    const QStringList dug = SheetCellsOf(one, QStringLiteral("挖方"));
    const qsizetype d = dug.indexOf(QStringLiteral("100.000"));
    ASSERT_GE(d, 0) << one.toStdString();
    EXPECT_EQ(dug.size(), d + 3) << dug.join(QLatin1Char('|')).toStdString();
}

}  // namespace
}  // namespace everysheetaddsuptest
