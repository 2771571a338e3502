// The printed unit-price analysis of a bid section agrees with its bill after
// every bill command: one table of the commands (a new computation, the
// apportioning run, the coefficient adjustment in each of its ways over each
// of its ranges, the undo of the adjustment) against the analysis reports
// (标表4-1 to 4-6, both 4-3 layouts, table 08), the bill (标表1, 标表2) and the
// item tables (01-2, 附表01, 03), each printed to a PDF and read back with
// pdftotext -layout. Three checks run over every sheet: each printed total is
// the sum of its printed parts (the lines up to 直接工程费 and 合计, a
// chapter's rows), each printed rate times its printed base is its printed
// fee, and each printed quantity times its printed price is its printed
// amount, all at the sheet's rounding; 合计 and 单价 are the bill's. A new
// bill command or bill report joins the tables below.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "bill/clsDB_Tarvo_BD.h"
#include "bill/clsFile_XX_BD.h"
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
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"
#include "support/gui/PrintedReport.h"

namespace analysisagreetest {
namespace {

// The numbers of a printed line, in their order ("1,234.50" has no commas
// here: the pictures print none).
std::vector<double> AgreeNumbers(const QString& line) {
    static const QRegularExpression number(QStringLiteral("(?<![\\w.-])-?\\d+(?:\\.\\d+)?(?![\\w.%-])"));
    std::vector<double> out;
    for (auto it = number.globalMatch(line); it.hasNext();) out.push_back(it.next().captured(0).toDouble());
    return out;
}
// The whole numbers of a line (amounts printed "0"; rates print "0.000").
std::vector<double> AgreeWholes(const QString& line) {
    static const QRegularExpression whole(QStringLiteral("(?<![\\w.-])-?\\d+(?![\\w.%-])"));
    std::vector<double> out;
    for (auto it = whole.globalMatch(line); it.hasNext();) out.push_back(it.next().captured(0).toDouble());
    return out;
}
// The lines of a page that begin with the caption.
QStringList AgreeLines(const QString& page, const QString& caption) {
    QStringList out;
    for (const QString& line : page.split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(caption)) out << line.trimmed();
    return out;
}
// The last figure of the first line that holds the text.
double AgreeLastOf(const QString& page, const QString& text) {
    for (const QString& line : page.split(QLatin1Char('\n')))
        if (line.contains(text)) {
            const std::vector<double> n = AgreeNumbers(line.mid(line.indexOf(text) + text.size()));
            return n.empty() ? NAN : n.back();
        }
    return NAN;
}
double AgreeLast(const QString& page, const QString& caption) {
    const QStringList lines = AgreeLines(page, caption);
    if (lines.isEmpty()) return NAN;
    const std::vector<double> n = AgreeNumbers(lines.first().mid(caption.size()));
    return n.empty() ? NAN : n.back();
}

// The bid section: chapters 1.1 to 1.3 under the bill "1", day work 15.1; 102-1 (1.1.1) a
// lump sum typed at 50,000 and apportioned by amount over the three analysed
// items; 101-1 (1.1.2) an amount of 20,000 typed without a quantity; 203-1 (1.2.1, 1,000 m3) with two quota lines of two fee classes,
// 203-2 (1.2.2, 333 m3) and 304-1 (1.3.1, 5,000 m2) one each; 203-1's first
// line carries its base price (999); 309-2 (1.3.2, 8,800 m3), analysed too,
// priced by the formula line 养护费 {1.3.1}*2% alone. Labour 1 at 60.37, material 101 at
// 120.13; fee classes 1 (其他直接费 2 %, 现场经费 5 %, 间接费 4 %)
// and 2 (3 %, 6 %, 5 %); equipment fee 1 %, profit 4 %, tax 3.41 %. The sheets
// of table 08 are laid out on A3.
class AnalysisAgrees : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        basMain::strAppPath = sys.Folder() + QStringLiteral("/");
        vb::SetAppPath(sys.Folder() + QStringLiteral("/"));
        basMain::intSkip = 0;
        basMain::intZJQF = 0;
        basMain::intKeyMode = 0;
        basMain::sngCLRate = 3;
        basMain::sngJXRate = 1;
        basMain::PaperSize = 1;
        reporttemplates::ReportDesigners_Register();
        project = std::make_unique<testsupport::ComputProject>(sys.db, 0);
        auto& p = *project;
        const auto dj = p.UnitPriceFile();
        const auto fl = p.FeeRateFile();
        fid = p.CostFile(12, dj, fl, QStringLiteral("标段A"));
        p.Set(fid, QStringLiteral("技术装备费率"), 1);
        p.Set(fid, QStringLiteral("计划利润率"), 4);
        p.Set(fid, QStringLiteral("税金综合税率"), 3.41);
        Exec(QStringLiteral("UPDATE List_FL SET ZJFL = 2, XCFL = 5, JJFL = 4 WHERE FID = %1 AND Code = 1").arg(fl));
        Exec(QStringLiteral("UPDATE List_FL SET ZJFL = 3, XCFL = 6, JJFL = 5 WHERE FID = %1 AND Code = 2").arg(fl));
        p.Items(fid,
                {"1", "1.1", "1.1.1", "1.1.2", "1.2", "1.2.1", "1.2.2", "1.3", "1.3.1", "1.3.2", "11", "12", "15", "15.1", "18",
                 "20"});
        // Day work: 200 days of labour at 95, taxed at 3.41 %.
        p.build().QuantityPrice(fid, QStringLiteral("15.1"), 1, 200, 95);
        Exec(QStringLiteral(
                 "UPDATE SubList_SLDJ SET Name = '普工', Unit = '工日', FLNo = 0, isZB = 0, isLR = 0, isSJ = 1 "
                 "WHERE FID = %1")
                 .arg(fid));
        p.Dictionary({{1, 50}, {101, 100}, {999, 1}});
        p.Prices(dj, {{1, 60.37}, {101, 120.13}});
        const struct {
            const char *wbs, *code;
            double quantity;
        } items[] = {
            {"1.1.1", "102-1", 1},    {"1.2.1", "203-1", 1000}, {"1.2.2", "203-2", 333},
            {"1.3.1", "304-1", 5000}, {"1.3.2", "309-2", 8800}};
        for (const auto& i : items)
            Exec(
                QStringLiteral("UPDATE List SET strMe = '%1', SLValue1 = %2, Unit = 'm3' WHERE FID = %3 AND WBS = '%4'")
                    .arg(QLatin1String(i.code))
                    .arg(i.quantity)
                    .arg(fid)
                    .arg(QLatin1String(i.wbs)));
        Exec(QStringLiteral("UPDATE List SET DJ_In = 50000 WHERE FID = %1 AND WBS = '1.1.1'").arg(fid));
        // 101-1 (1.1.2) a lump sum of 20,000 typed as an amount, without a quantity.
        Exec(QStringLiteral("UPDATE List SET strMe = '101-1', Unit = '总额', JE_In = 20000 WHERE FID = %1 AND "
                            "WBS = '1.1.2'")
                 .arg(fid));
        p.Line(fid, QStringLiteral("1.2.1"), 1000, {{1, 0.05}, {101, 0.01}, {999, 3.5}}, 1);
        p.Line(fid, QStringLiteral("1.2.1"), 1000, {{1, 0.013}, {101, 0.021}}, 2);
        p.Line(fid, QStringLiteral("1.2.2"), 333, {{1, 0.037}, {101, 0.011}}, 1);
        p.Line(fid, QStringLiteral("1.3.1"), 5000, {{1, 0.02}, {101, 0.03}}, 2);
        Exec(QStringLiteral("UPDATE List SET isAnalyse = 1, isLM_DE = 1 WHERE FID = %1 AND WBS IN ('1.2.1', '1.2.2', "
                            "'1.3.1')")
                 .arg(fid));
        p.build().Formula(fid, QStringLiteral("1.3.2"), 1, QStringLiteral("{1.3.1}*2%"), 0, QStringLiteral("养护费"));
        Exec(QStringLiteral("UPDATE List SET isAnalyse = 1, isLM_Fml = 1 WHERE FID = %1 AND WBS = '1.3.2'").arg(fid));
        file = p.Open(fid);
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        compute::Comput(*file);
        Exec(QStringLiteral("UPDATE List SET Shared = 1 WHERE FID = %1 AND WBS = '1.1.1'").arg(fid));
        Exec(QStringLiteral("UPDATE List SET isJoin_Share = 1 WHERE FID = %1 AND WBS IN ('1.2.1', '1.2.2', '1.3.1')")
                 .arg(fid));
        ASSERT_TRUE(bill::List_Share(*sys.db, fid, QStringLiteral("1.1.1"), QStringLiteral("1"), 1));
        bill::ShareComput(*file);
    }
    void TearDown() override {
        file.reset();
        project.reset();
        globals.Restore();
    }
    void Exec(const QString& sql) { sys.db->Database()->Execute(sql); }

    // The coefficient adjustment as its dialog runs it over a range: "1" the
    // whole bill, a chapter, or the marked rows.
    void Adjust(std::int16_t intDo, const QString& range, const QStringList& marked = {}) {
        clsDB_Tarvo& db = *sys.db;
        const float k = 0.95f;
        dao::Transaction trans(*db.Database());
        // Marked as the command marks its changes (clsFile_XX::XSComput).
        file->Changes_Mark(clsFile_XX::Change::BillRows);
        file->Changes_Mark(clsFile_XX::Change::Reports);
        if (marked.isEmpty()) {
            bill::List_XSComput(db, fid, k, range);
            bill::BD04_XSComput(db, intDo, fid, range, true, k);
        } else {
            for (const QString& wbs : marked) {
                Exec(QStringLiteral("UPDATE List SET JEValue = JEValue * 0.95 WHERE FID = %1 AND WBS = '%2'")
                         .arg(fid)
                         .arg(wbs));
                bill::BD04_XSComput(db, intDo, fid, wbs, false, k);
            }
        }
        bill::Comput_BD(*file);
        bill::BD04_TZComput(db, fid);
        bill::GY08_TZComput(db, fid);
        trans.Commit();
    }

    // "显示定额" ticked: 标表4-1 prints the sub-item rows under their items.
    struct QuotaRowsShown : ReportGetHook {
        void CommitReportGrid() override {}
        int chkDEShow() override { return 1; }
        QString NavigatorText() override { return {}; }
    };

    // The report of the key printed on A3, as pdftotext -layout reads it.
    QString Printed(const QString& key) {
        QuotaRowsShown hook;
        ReportGetHook* saved = ReportGetHook::Get();
        ReportGetHook::Install(&hook);
        struct Restore {
            ReportGetHook* saved;
            ~Restore() { ReportGetHook::Install(saved); }
        } restore{saved};
        return testsupport::PrintedLayoutText(sys.db->Database(), key, 1, dir.filePath(key + QStringLiteral(".pdf")));
    }

    struct BillLine {
        double price = 0, amount = 0;
    };
    // 标表2: per item code its unit price and amount (the last two figures of
    // its line); per chapter the sum of its items.
    std::map<QString, BillLine> PrintedBill() {
        std::map<QString, BillLine> bill;
        const QString text = Printed(QStringLiteral("BD02"));
        for (const char* code : {"203-1", "203-2", "304-1", "309-2"}) {
            const QStringList lines = AgreeLines(text, QLatin1String(code));
            EXPECT_EQ(lines.size(), 1) << code << "\n" << text.toStdString();
            if (lines.isEmpty()) continue;
            const std::vector<double> n = AgreeNumbers(lines.first().mid(5));
            if (n.size() >= 2) bill[QLatin1String(code)] = {n[n.size() - 2], n.back()};
        }
        return bill;
    }

    // 4-4 (with the non-key totals) and 4-6 (with the rates), a page per item.
    static void ItemSheets(const QString& text, const std::map<QString, BillLine>& bill, bool nonKey, bool rates);
    // Table 08 and the 湖南 sheet, per item its pages.
    static void EstimateSheets(const QString& text, const std::map<QString, BillLine>& bill);

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys;
    QTemporaryDir dir;
    std::unique_ptr<testsupport::ComputProject> project;
    std::shared_ptr<clsFile_XX> file;
    std::int32_t fid = 0;
};

// The analysed items by the name the sheets print, and their bill codes.
const std::pair<const char*, const char*> kAgreeItems[] = {
    {"n1.2.1", "203-1"}, {"n1.2.2", "203-2"}, {"n1.3.1", "304-1"}};
// The analysed item priced by its formula line alone (no resources, no quota
// pages): the sheets by item and by row print it too.
const std::pair<const char*, const char*> kAgreeFormulaItem = {"n1.3.2", "309-2"};
// Every analysed item, the formula item last.
const std::pair<const char*, const char*> kAgreeAllItems[] = {
    {"n1.2.1", "203-1"}, {"n1.2.2", "203-2"}, {"n1.3.1", "304-1"}, kAgreeFormulaItem};

// The pages of a printed report that belong to an item (its name on them).
QStringList AgreePages(const QString& text, const char* name) {
    QStringList out;
    for (const QString& page : text.split(QLatin1Char('\f')))
        if (page.contains(QLatin1String(name))) out << page;
    return out;
}

// The rate printed on a fee line ("3.41%") and its number of decimals; NAN
// without one.
std::pair<double, int> AgreeRate(const QString& page, const QString& caption) {
    static const QRegularExpression rate(QStringLiteral("(\\d+(?:\\.(\\d+))?)%"));
    const QStringList lines = AgreeLines(page, caption);
    if (lines.isEmpty()) return {NAN, 0};
    const QRegularExpressionMatch m = rate.match(lines.first());
    if (!m.hasMatch()) return {NAN, 0};
    return {m.captured(1).toDouble(), static_cast<int>(m.captured(2).size())};
}

// Each rate printed beside its fee, applied to its base as printed, gives the
// printed fee to the yuan. Equipment fee and profit stand on 定额直接工程费 +
// 间接费, the tax on 直接工程费 + 间接费 + 计划利润.
void AgreeRatesStand(const QString& page) {
    const double de = AgreeLast(page, QStringLiteral("定额直接工程费")),
                 zjrcj = AgreeLast(page, QStringLiteral("直接工程费"));
    const double jj = AgreeLast(page, QStringLiteral("间接费")), lr = AgreeLast(page, QStringLiteral("计划利润"));
    const std::pair<const char*, double> fees[] = {
        {"施工技术装备费", de + jj}, {"计划利润", de + jj}, {"税金", zjrcj + jj + lr}};
    for (const auto& [caption, base] : fees) {
        SCOPED_TRACE(caption);
        const auto [rate, decimals] = AgreeRate(page, QString::fromUtf8(caption));
        const double fee = AgreeLast(page, QString::fromUtf8(caption));
        ASSERT_FALSE(std::isnan(rate) || std::isnan(base)) << page.toStdString();
        (void)decimals;
        EXPECT_NEAR(base * rate / 100, fee, 0.5 + 0.015 * rate / 100) << page.toStdString();
    }
}

void AnalysisAgrees::ItemSheets(const QString& text, const std::map<QString, BillLine>& bill, bool nonKey, bool rates) {
    for (const auto& [name, code] : kAgreeAllItems) {
        SCOPED_TRACE(name);
        const QStringList pages = AgreePages(text, name);
        ASSERT_EQ(pages.size(), 1);
        const QString& page = pages.first();
        // The resource lines: from the column headings to the first fee line.
        double resources = 0;
        int lines = 0;
        bool in = false;
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            const QString t = line.trimmed();
            if (t.startsWith(QStringLiteral("工、料、机名称"))) {
                in = true;
                continue;
            }
            if (t.startsWith(QStringLiteral("其他材料费")) || t.startsWith(QStringLiteral("直接工程费"))) break;
            const std::vector<double> n = AgreeNumbers(t);
            if (!in || n.size() < 3) continue;
            // Each line's quantity (three decimals) times its price as
            // printed is its amount (to a fen).
            const double q = n[n.size() - 3], price = n[n.size() - 2];
            EXPECT_NEAR(q * price, n.back(), 0.0051 + 0.0005 * price) << t.toStdString() << "\n" << page.toStdString();
            // The base-price line (定额基价, "r999" here) states the quota's
            // base: at 1 a unit whatever the prices, and no part of the direct
            // costs.
            if (t.startsWith(QStringLiteral("r999"))) {
                EXPECT_EQ(price, 1) << t.toStdString();
                continue;
            }
            resources += n.back();
            ++lines;
        }
        if (QLatin1String(code) == QLatin1String(kAgreeFormulaItem.second))
            EXPECT_EQ(lines, 0) << page.toStdString();
        else
            EXPECT_GE(lines, 2);
        double direct =
            resources + AgreeLast(page, QStringLiteral("其他直接费")) + AgreeLast(page, QStringLiteral("现场经费"));
        if (nonKey)
            direct += AgreeLast(page, QStringLiteral("其他材料费")) + AgreeLast(page, QStringLiteral("其他机械使用费"));
        const double zjrcj = AgreeLast(page, QStringLiteral("直接工程费"));
        EXPECT_NEAR(direct, zjrcj, 0.011 * (lines + 4)) << page.toStdString();
        double sum = zjrcj;
        for (const char* c : {"间接费", "施工技术装备费", "计划利润", "税金", "其他工程费", "摊销费"})
            sum += AgreeLast(page, QString::fromUtf8(c));
        const double total = AgreeLast(page, QStringLiteral("合计"));
        EXPECT_NEAR(sum, total, 0.035) << page.toStdString();
        EXPECT_NEAR(total, bill.at(code).amount, 0.005) << page.toStdString();
        if (rates) AgreeRatesStand(page);
    }
}

// The rates of a sheet's fee line with their fees, per quota column (the
// column counted by the amounts before the fee): a rate prints with three
// decimals ("1.401"), its fee whole right after it.
std::map<std::size_t, std::pair<double, double>> AgreeRatedCells(const QString& line) {
    static const QRegularExpression number(QStringLiteral("(?<![\\w.-])-?\\d+(?:\\.\\d+)?(?![\\w.%-])"));
    std::map<std::size_t, std::pair<double, double>> out;
    std::size_t wholes = 0;
    double rate = NAN;
    for (auto it = number.globalMatch(line); it.hasNext();) {
        const QString n = it.next().captured(0);
        if (n.contains(QLatin1Char('.'))) {
            rate = n.toDouble();
            continue;
        }
        if (!std::isnan(rate)) out[wholes] = {rate, n.toDouble()};
        rate = NAN;
        ++wholes;
    }
    return out;
}

// Each rate printed in a quota column of table 08 stands over its fee: 其他直接费
// and 现场经费 on 定额基价, 间接费 on 定额直接工程费 (the base amounts of the
// computation), to the printed precision: the fee and the base whole, the
// rate to three decimals.
void AgreeSheetRatesStand(const QString& page, std::size_t quotaColumns) {
    auto wholes = [&](const char* caption) {
        const QStringList l = AgreeLines(page, QString::fromUtf8(caption));
        return l.isEmpty() ? std::vector<double>() : AgreeWholes(l.first().mid(QString::fromUtf8(caption).size()));
    };
    const std::vector<double> de = wholes("定额基价"), zjde = wholes("定额直接工程费");
    const std::pair<const char*, const std::vector<double>*> fees[] = {
        {"其他直接费", &de}, {"现场经费", &de}, {"间接费", &zjde}};
    for (const auto& [caption, base] : fees) {
        SCOPED_TRACE(caption);
        const QStringList l = AgreeLines(page, QString::fromUtf8(caption));
        ASSERT_FALSE(l.isEmpty()) << page.toStdString();
        const auto cells = AgreeRatedCells(l.first().mid(QString::fromUtf8(caption).size()));
        EXPECT_EQ(cells.size(), quotaColumns) << l.first().toStdString();
        for (const auto& [c, cell] : cells) {
            ASSERT_LT(c, base->size()) << page.toStdString();
            const auto [rate, fee] = cell;
            const double b = (*base)[c];
            EXPECT_NEAR(b * rate / 100, fee, 0.51 + 0.5 * std::abs(rate) / 100 + b * 0.0005 / 100)
                << l.first().toStdString() << "\n"
                << page.toStdString();
        }
    }
}

// The item tables (01-2, 附表01): each chapter's printed amount is the sum of
// the amounts printed under it, the item apportioned away (102-1) left out or
// counted nowhere. The amount is the first figure after the name (01-2: this
// file's amount) or the last (附表01). Without a compared file, 01-2's
// comparison column stays empty: a row prints this file's amount and the
// difference only.
void AgreeChapters(const QString& text, bool lastIsAmount, bool comparison) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    auto amountOf = [&](const QString& line, const QString& name) {
        const std::vector<double> n = AgreeNumbers(line.mid(line.indexOf(name) + name.size()));
        if (comparison) {
            EXPECT_EQ(n.size(), 2u) << line.toStdString();
        }
        return n.empty() ? NAN : (lastIsAmount ? n.back() : n.front());
    };
    for (const char* chapter : {"n1.1", "n1.2", "n1.3"}) {
        SCOPED_TRACE(chapter);
        const QString name = QLatin1String(chapter), below = name + QLatin1Char('.');
        double own = NAN, items = 0;
        for (const QString& line : lines) {
            static const QRegularExpression item(QStringLiteral("n1\\.\\d+(?:\\.\\d+)*"));
            const QString printed = item.match(line).captured(0);
            if (printed == name)
                own = amountOf(line, name);
            else if (printed.startsWith(below))
                items += amountOf(line, printed);
        }
        ASSERT_FALSE(std::isnan(own)) << text.toStdString();
        EXPECT_NEAR(own, items, 0.5) << text.toStdString();
    }
}

// A page of 4-3 (08表格式): its columns' resource amounts (the figures with
// two decimals of the resource lines; the base-price line "r999" states the
// quota's base and is no part of them), 其他材料费, 其他机械使用费 and the fee
// lines add up to its columns' 合计, each fee printed whole.
void AgreePageColumns(const QString& page) {
    static const QRegularExpression amount(QStringLiteral("(?<![\\w.-])-?\\d+\\.\\d\\d(?![\\d\\w.%-])"));
    double parts = 0, total = NAN;
    int fees = 0, amounts = 0;
    bool in = false;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.startsWith(QStringLiteral("工、料、机名称"))) {
            in = true;
            continue;
        }
        if (!in || t.startsWith(QStringLiteral("r999"))) continue;
        if (t.startsWith(QStringLiteral("合计"))) {
            total = 0;
            for (double v : AgreeWholes(t)) total += v;
            break;
        }
        if (t.startsWith(QStringLiteral("单位单价"))) break;
        const bool fee = !t.isEmpty() && !t.startsWith(QLatin1Char('r')) && !t.startsWith(QStringLiteral("其他材料费")) &&
                         !t.startsWith(QStringLiteral("其他机械使用费"));
        if (fee) {
            for (double v : AgreeWholes(t)) {
                parts += v;
                ++fees;
            }
            continue;
        }
        for (auto it = amount.globalMatch(t); it.hasNext();) {
            parts += it.next().captured(0).toDouble();
            ++amounts;
        }
    }
    ASSERT_FALSE(std::isnan(total)) << page.toStdString();
    EXPECT_NEAR(parts, total, 0.5 * fees + 0.005 * amounts + 0.5) << page.toStdString();
}

void AnalysisAgrees::EstimateSheets(const QString& text, const std::map<QString, BillLine>& bill) {
    for (const auto& [name, code] : kAgreeItems) {
        SCOPED_TRACE(name);
        const QStringList pages = AgreePages(text, name);
        ASSERT_FALSE(pages.isEmpty());
        for (const QString& page : pages) {
            auto wholes = [&](const char* caption) {
                const QStringList l = AgreeLines(page, QString::fromUtf8(caption));
                return l.isEmpty() ? std::vector<double>()
                                   : AgreeWholes(l.first().mid(QString::fromUtf8(caption).size()));
            };
            const auto rcj = wholes("直接费"), zj = wholes("其他直接费"), xc = wholes("现场经费");
            const auto zjrcj = wholes("直接工程费"), jj = wholes("间接费"), hj = wholes("直接工程费与间接费合计");
            const auto zb = wholes("技术装备费"), lr = wholes("利润"), sj = wholes("税金");
            const auto share = wholes("摊销费"), ja = wholes("建筑安装工程费");
            ASSERT_FALSE(ja.empty()) << page.toStdString();
            for (std::size_t c = 0; c < ja.size(); ++c) {
                SCOPED_TRACE(c);
                ASSERT_TRUE(rcj.size() == ja.size() && zj.size() == ja.size() && xc.size() == ja.size() &&
                            zjrcj.size() == ja.size() && jj.size() == ja.size() && hj.size() == ja.size() &&
                            zb.size() == ja.size() && lr.size() == ja.size() && sj.size() == ja.size())
                    << page.toStdString();
                EXPECT_NEAR(rcj[c] + zj[c] + xc[c], zjrcj[c], 1.5) << page.toStdString();
                EXPECT_NEAR(zjrcj[c] + jj[c], hj[c], 1) << page.toStdString();
                const bool last = c + 1 == ja.size();
                const double q = last && !share.empty() ? share.back() : 0;
                EXPECT_NEAR(hj[c] + zb[c] + lr[c] + sj[c] + q, ja[c], 2) << page.toStdString();
            }
            AgreeSheetRatesStand(page, page == pages.last() ? ja.size() - 1 : ja.size());
            // Each resource line: in every column its quantity (three
            // decimals) times the line's price is its amount (whole).
            static const QRegularExpression resource(QStringLiteral("^\\s*\\d+\\s+r\\d+\\s+u\\s+(\\d+\\.\\d\\d)\\s+(.*)$"));
            int cells = 0;
            for (const QString& line : page.split(QLatin1Char('\n'))) {
                const QRegularExpressionMatch m = resource.match(line);
                if (!m.hasMatch()) continue;
                const double price = m.captured(1).toDouble();
                QString previous;
                for (const QString& token : m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    if (!token.contains(QLatin1Char('.')) && previous.contains(QLatin1Char('.'))) {
                        EXPECT_NEAR(previous.toDouble() * price, token.toDouble(), 0.5 + 0.0005 * price)
                            << line.toStdString();
                        ++cells;
                    }
                    previous = token;
                }
            }
            EXPECT_GE(cells, 2) << page.toStdString();
            if (page == pages.last()) {
                EXPECT_NEAR(ja.back(), bill.at(code).amount, 0.5) << page.toStdString();
                EXPECT_NEAR(AgreeLast(page, QStringLiteral("单价")), bill.at(code).price, 0.005) << page.toStdString();
            }
        }
    }
}

TEST_F(AnalysisAgrees, EverySheetAddsUpToTheBillAfterEveryBillCommand) {
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"造价计算", [&] { compute::Comput(*file); }},
        {"分摊计算", [&] { bill::ShareComput(*file); }},
        {"调综合费率 清单中所有项目", [&] { Adjust(0, QStringLiteral("1")); }},
        {"调综合费率 本章所有项目", [&] { Adjust(0, QStringLiteral("1.2")); }},
        {"调综合费率 已作选择标记的项目",
         [&] {
             Adjust(0, QString(), {QStringLiteral("1.2.1"), QStringLiteral("1.3.1")});
         }},
        {"调工料机单价 清单中所有项目", [&] { Adjust(1, QStringLiteral("1")); }},
        {"调工料机单价 本章所有项目", [&] { Adjust(1, QStringLiteral("1.2")); }},
        {"调工料机单价 已作选择标记的项目", [&] { Adjust(1, QString(), {QStringLiteral("1.2.2")}); }},
        {"不调整 清单中所有项目", [&] { Adjust(2, QStringLiteral("1")); }},
        {"不调整 本章所有项目", [&] { Adjust(2, QStringLiteral("1.3")); }},
        {"不调整 已作选择标记的项目", [&] { Adjust(2, QString(), {QStringLiteral("1.2.1")}); }},
        {"恢复调价前结果", [&] { bill::UnDo(*file); }},
    };
    // Each sheet's check over the printed text, with the bill as 标表2 prints it.
    using Bill = std::map<QString, BillLine>;
    const std::pair<const char*, std::function<void(const QString&, const Bill&)>> sheets[] = {
        // 标表1: each chapter the sum of its items on 标表2.
        {"BD01",
         [&](const QString& text, const Bill& bill) {
             EXPECT_NEAR(AgreeLastOf(text, QStringLiteral("n1.2")), bill.at("203-1").amount + bill.at("203-2").amount,
                         0.5);
             EXPECT_NEAR(AgreeLastOf(text, QStringLiteral("n1.3")), bill.at("304-1").amount + bill.at("309-2").amount,
                         0.5);
         }},
        // 标表2: every item's quantity times its unit price is its amount (whole).
        {"BD02",
         [&](const QString& text, const Bill&) {
             for (const auto& [name, code] : kAgreeAllItems) {
                 const QStringList lines = AgreeLines(text, QLatin1String(code));
                 ASSERT_EQ(lines.size(), 1) << text.toStdString();
                 const std::vector<double> n = AgreeNumbers(lines.first().mid(5));
                 ASSERT_GE(n.size(), 3u) << lines.first().toStdString();
                 EXPECT_NEAR(n[n.size() - 3] * n[n.size() - 2], n.back(), 0.5) << lines.first().toStdString();
             }
             // The amount typed without a quantity prints no quantity, its
             // unit price the amount: no product that does not multiply.
             const QStringList lump = AgreeLines(text, QStringLiteral("101-1"));
             ASSERT_EQ(lump.size(), 1) << text.toStdString();
             EXPECT_EQ(AgreeNumbers(lump.first().mid(5)), std::vector<double>({20000, 20000})) << lump.first().toStdString();
         }},
        // 【03】 lists the items' build-up at the quota prices, before the
        // bill rounds each unit price and before the apportioning: it says
        // so under its title, and that the bill's amounts are 标表1's and
        // 标表2's.
        {"GY03",
         [&](const QString& text, const Bill&) {
             QString flat = text;
             flat.remove(QRegularExpression(QStringLiteral("\\s")));
             EXPECT_TRUE(flat.contains(QStringLiteral(
                 "本表按定额计算列出各细目的建安费组成，建安单价和建安费合计未计入清单单价的取整和摊销费分摊，合计可能与【标表1】"
                 "的清单合计不同；清单的单价和金额以【标表1】、【标表2】为准。")))
                 << text.toStdString();
         }},
        // 01-2 and 附表01: each chapter the sum of its rows.
        {"GY01_2", [&](const QString& text, const Bill&) { AgreeChapters(text, false, true); }},
        {"FB01", [&](const QString& text, const Bill&) { AgreeChapters(text, true, false); }},
        // 4-1 with the quota rows: on every row 人工费 .. 税金 add up to 合计
        // (each printed whole: within 5) and 数量 x 单价 is 合计; the item
        // rows' 合计 and 单价 are the bill's.
        {"BD04_1",
         [&](const QString& text, const Bill& bill) {
             int rows = 0;
             for (const QString& line : text.split(QLatin1Char('\n'))) {
                 const std::vector<double> n = AgreeNumbers(line);
                 if (n.size() < 13) continue;
                 ++rows;
                 double sum = 0;
                 for (std::size_t i = n.size() - 12; i < n.size() - 2; ++i) sum += n[i];
                 EXPECT_NEAR(sum, n[n.size() - 2], 5.01) << line.toStdString();
                 EXPECT_NEAR(n[n.size() - 13] * n.back(), n[n.size() - 2], 0.5 + 0.005 * n[n.size() - 13])
                     << line.toStdString();
                 for (const auto& [name, code] : kAgreeAllItems)
                     if (line.contains(QLatin1String(name)) && !line.contains(QStringLiteral("n1.2.1."))) {
                         EXPECT_NEAR(n[n.size() - 2], bill.at(code).amount, 0.5) << line.toStdString();
                         EXPECT_NEAR(n.back(), bill.at(code).price, 0.005) << line.toStdString();
                     }
             }
             EXPECT_GE(rows, 7);
             EXPECT_EQ(AgreeLines(text, QLatin1String(kAgreeFormulaItem.second)).size(), 1u) << text.toStdString();
         }},
        // 4-2: per item its rows' 合计 and its 摊销费 make the bill's amount,
        // its quantity times its unit price; on every row 人工费 .. 税金 add
        // up to 合计 and 数量 x 单价 is 合计 (each printed whole: within 5).
        {"BD04_2",
         [&](const QString& text, const Bill& bill) {
             int rows = 0;
             QString code;
             double sum = 0;
             int parts = 0;
             auto close = [&] {
                 if (code.isEmpty()) return;
                 EXPECT_NEAR(sum, bill.at(code).amount, 0.5 * parts + 0.01) << code.toStdString() << "\n"
                                                                               << text.toStdString();
             };
             for (const QString& line : text.split(QLatin1Char('\n'))) {
                 const std::vector<double> n = AgreeNumbers(line);
                 const auto heading = std::find_if(std::begin(kAgreeAllItems), std::end(kAgreeAllItems),
                                                   [&](const auto& item) { return line.contains(QLatin1String(item.second)); });
                 if (heading != std::end(kAgreeAllItems) && n.size() < 13) {
                     close();
                     code = QLatin1String(heading->second);
                     sum = 0;
                     parts = 0;
                     continue;
                 }
                 if (line.trimmed().startsWith(QStringLiteral("摊销费"))) {
                     ASSERT_EQ(n.size(), 2u) << line.toStdString();
                     EXPECT_EQ(n[0], n[1]) << line.toStdString();
                     sum += n.back();
                     ++parts;
                     continue;
                 }
                 if (n.size() < 13) continue;
                 ++rows;
                 double fees = 0;
                 for (std::size_t i = n.size() - 12; i < n.size() - 2; ++i) fees += n[i];
                 EXPECT_NEAR(fees, n[n.size() - 2], 5.01) << line.toStdString();
                 EXPECT_NEAR(n[n.size() - 13] * n.back(), n[n.size() - 2], 0.5 + 0.005 * n[n.size() - 13])
                     << line.toStdString();
                 sum += n[n.size() - 2];
                 ++parts;
             }
             close();
             // The four quota lines and the formula line.
             EXPECT_EQ(rows, 5);
         }},
        // 4-3 (08表格式): the columns' 合计 on the item's pages and its 摊销费
        // make the bill's amount; the heading's 单价 is the bill's.
        {"BD04_3",
         [&](const QString& text, const Bill& bill) {
             for (const auto& [name, code] : kAgreeItems) {
                 SCOPED_TRACE(name);
                 double total = 0;
                 const QStringList pages = AgreePages(text, name);
                 ASSERT_FALSE(pages.isEmpty());
                 double share = NAN;
                 for (const QString& page : pages) {
                     for (const QString& line : AgreeLines(page, QStringLiteral("合计")))
                         for (double v : AgreeWholes(line)) total += v;
                     AgreePageColumns(page);
                     if (!AgreeLines(page, QStringLiteral("摊销费")).isEmpty())
                         share = AgreeLast(page, QStringLiteral("摊销费"));
                 }
                 ASSERT_FALSE(std::isnan(share)) << pages.join("\f").toStdString();
                 EXPECT_NEAR(total + share, bill.at(code).amount, 3) << pages.join("\f").toStdString();
             }
         }},
        // 4-5: per item its 单价 the bill's, its 摊销费 and the amounts of its
        // quota lines the bill's amount.
        {"BD04_5",
         [&](const QString& text, const Bill& bill) {
             for (const auto& [name, code] : kAgreeItems) {
                 SCOPED_TRACE(name);
                 const QStringList lines = AgreeLines(text, QLatin1String(code));
                 ASSERT_EQ(lines.size(), 1) << text.toStdString();
                 const std::vector<double> n = AgreeNumbers(lines.first().mid(5));
                 ASSERT_GE(n.size(), 3u) << lines.first().toStdString();
                 EXPECT_NEAR(n[0], bill.at(code).price, 0.005) << lines.first().toStdString();
                 double sum = 0;
                 for (std::size_t i = 1; i < n.size(); ++i) sum += n[i];
                 EXPECT_NEAR(sum, bill.at(code).amount, 2) << lines.first().toStdString();
             }
         }},
        // 4-4 and 4-6: the resource lines, 其他材料费 and 其他机械使用费, 其他直接费
        // and 现场经费 add up to 直接工程费; it, 间接费, 施工技术装备费, 计划利润,
        // 税金 and 摊销费 to 合计, which is the bill's amount; on 4-6 each printed
        // rate stands over its fee.
        {"BD04_4", [&](const QString& text, const Bill& bill) { ItemSheets(text, bill, true, false); }},
        {"BD04_6", [&](const QString& text, const Bill& bill) { ItemSheets(text, bill, false, true); }},
        // Table 08 and 4-3 (08表湖南格式): in every column 直接费 + 其他直接费 +
        // 现场经费 = 直接工程费, + 间接费 = 直接工程费与间接费合计, + 技术装备费 +
        // 利润 + 税金 (+ 摊销费 in the total column) = 建筑安装工程费; the total
        // column's is the bill's amount and its 单价 the bill's; each rate
        // printed in a quota column stands over its fee.
        {"GY08", [&](const QString& text, const Bill& bill) { EstimateSheets(text, bill); }},
        {"BD04_3_hn", [&](const QString& text, const Bill& bill) { EstimateSheets(text, bill); }},
    };
    for (const auto& [command, run] : commands) {
        SCOPED_TRACE(command);
        bill::UnDo(*file);
        run();
        const Bill bill = PrintedBill();
        ASSERT_EQ(bill.size(), 4u);
        for (const auto& [key, check] : sheets) {
            SCOPED_TRACE(key);
            check(Printed(QLatin1String(key)), bill);
        }
    }
}

// 标表3-1 carries to 标表3 what its subtotal says: the day work with its tax,
// 200 x 95 x 1.0341 = 19648, each row at its taxed price (98.24).
TEST_F(AnalysisAgrees, TheDayWorkSubtotalIsWhatTheSummaryCarries) {
    const QString summary = Printed(QStringLiteral("BD03"));
    EXPECT_EQ(AgreeLastOf(summary, QStringLiteral("n15.1")), 19648) << summary.toStdString();
    const QString labour = Printed(QStringLiteral("BD03_1"));
    EXPECT_EQ(AgreeLastOf(labour, QStringLiteral("计日工劳务小计（结转计日工汇总表）")), 19648) << labour.toStdString();
    const QStringList row = AgreeLines(labour, QStringLiteral("1 "));
    ASSERT_EQ(row.size(), 1) << labour.toStdString();
    const std::vector<double> n = AgreeNumbers(row.first());
    EXPECT_EQ(std::vector<double>(n.end() - 3, n.end()), std::vector<double>({200, 98.24, 19648}))
        << row.first().toStdString();
}

// 【01】 of the bid section leaves out the item apportioned away, as 标表2
// does: its chapter 1.1 totals 0 and no longer seems to hold 102-1's 50,000.
TEST_F(AnalysisAgrees, TheSummaryTableLeavesOutTheItemApportionedAway) {
    const QString text = Printed(QStringLiteral("GY01"));
    EXPECT_TRUE(text.contains(QStringLiteral("n1.2.1"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("n1.1.1"))) << text.toStdString();
}

// Before 汇总计算 the two tables across the bid sections say why they are
// empty; after it they list the sections' items and no longer say so.
TEST_F(AnalysisAgrees, TheTablesAcrossTheSectionsSayWhyTheyAreEmpty) {
    for (const char* key : {"BD02_1", "BD02_2"}) {
        SCOPED_TRACE(key);
        const QString text = Printed(QLatin1String(key));
        EXPECT_TRUE(QString(text)
                        .remove(QRegularExpression(QStringLiteral("\\s")))
                        .contains(QStringLiteral("请先进行“汇总计算”")))
            << text.toStdString();
    }
    project->Set(fid, QStringLiteral("汇总序号"), 1);
    basMain::gclsProject->mFiles_XX().Sum();
    const QString text = Printed(QStringLiteral("BD02_1"));
    EXPECT_TRUE(text.contains(QStringLiteral("203-1"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("汇总计算"))) << text.toStdString();
}

}  // namespace
}  // namespace analysisagreetest
