/*
 * Holds the fixed catalogue of standard reports: five caption lists, which decide what a file
 * offers and in which order, and one table of rows, which says how each key is shown, filled,
 * picked and printed. The two are joined only by the spelling of the key. A screen fill runs a
 * row's load or format at the dispatch; where the row has a navigator, a later pick goes through
 * FindPart and then the row's loadPart or formatPart. Storage reports that are drawn in several
 * steps keep their formatter in Formatters in between, so a pick or redraw needs the dispatch to
 * have run first.
 */
#include "reportview/ReportCatalog.h"

#include <QStringList>
#include <cmath>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlText.h"
#include "platform/report/ReportDesigners.h"
#include "platform/vb/Conversions.h"
#include "project/clsFiles_FL.h"
#include "project/clsProject.h"
#include "reporttables/clsDB_Tarvo_GY.h"
#include "reportview/clsBD04_3.h"
#include "reportview/clsGY01_1.h"
#include "reportview/clsGY02.h"
#include "reportview/clsGY02_1.h"
#include "reportview/clsGY03.h"
#include "reportview/clsGY08.h"
#include "reportview/clsGY10.h"
#include "reportview/SheetAge.h"
#include "reportview/clsGY12.h"
#include "unitprice/clsDB_Tarvo_DJ.h"

namespace ReportCatalog {
namespace {

// One line of a list. It holds plain pointers to string literals, which live as long as the
// program, so the lists need no construction at start-up; Entries turns them into QStrings on
// request.
struct CatalogRow {
    // Must be spelled exactly like a key in CatalogRows, letter case included. Otherwise the entry
    // is still listed, but Find returns null for it and ViewOf falls back to Bound.
    const char* key;
    const char16_t* caption;
};

// clang-format off
// List A: budget projects, route and bridge files.
const CatalogRow kListA[] = {
    {"FB01",   u"【附表01】原始数据表"},
    {"GY01_1", u"【01-1】总预算汇总表"},
    {"GY01_2", u"【01-2】总预算审核／比较表"},
    {"GY02_1", u"【02-1】全预算工料机数量汇总表"},
    {"GY04_1", u"【04-1】综合费用计算表"},
    {"GY01",   u"【01】总预算表"},
    {"GY02",   u"【02】工料机数量汇总表"},
    {"GY03",   u"【03】建安工程费计算表"},
    {"GY04",   u"【04】综合费率计算表"},
    {"GY05",   u"【05】设备工具器具购置费计算表"},
    {"GY06",   u"【06】其他费用及回收金额计算表"},
    {"GY07",   u"【07】工料机单价汇总表"},
    {"GY08",   u"【08】分项工程预算表"},
    {"GY09",   u"【09】材料预算单价计算表"},
    {"GY10",   u"【10】自采材料料场价格计算表"},
    {"GY11",   u"【11】机械台班单价计算表"},
    {"GY12",   u"【12】辅助生产工料机单位数量表"},
};

// List B: budget projects, bid-section files (no GY05, no GY06).
const CatalogRow kListB[] = {
    {"FB01",      u"【附表01】原始数据表"},
    {"BD01",      u"【标表1】工程量清单汇总表"},
    {"BD01_1",    u"【标表1-1】专项暂定金额汇总表"},
    {"BD02",      u"【标表2】工程量清单"},
    {"BD02_1",    u"【标表2-1】各标段主要项目数量单价表"},
    {"BD02_2",    u"【标表2-2】各标段主要材料数量单价表"},
    {"BD03",      u"【标表3】计日工汇总表"},
    {"BD03_1",    u"【标表3-1】计日工劳务单价表"},
    {"BD03_2",    u"【标表3-2】计日工材料单价表"},
    {"BD03_3",    u"【标表3-3】计日工施工机械单价表"},
    {"BD04_1",    u"【标表4-1】单价分析表（03表格式）"},
    {"BD04_2",    u"【标表4-2】单价分析表（03表分项格式）"},
    {"BD04_3",    u"【标表4-3】单价分析表（08表格式）"},
    {"BD04_3_hn", u"【标表4-3】单价分析表（08表湖南格式）"},
    {"BD04_4",    u"【标表4-4】单价分析表（08表合计格式）"},
    {"BD04_5",    u"【标表4-5】工程项目单价构成表"},
    {"BD04_6",    u"【标表4-6】工程项目单价分析表"},
    {"BD05",      u"【标表5】主要工料机用量分析表"},
    {"GY01_1",    u"【01-1】全路线标段工程量清单汇总表"},
    {"GY01_2",    u"【01-2】工程量清单审核／比较表"},
    {"GY02_1",    u"【02-1】全路线标段工料机数量汇总表"},
    {"GY04_1",    u"【04-1】综合费用计算表"},
    {"GY01",      u"【01】总预算表"},
    {"GY02",      u"【02】工料机数量汇总表"},
    {"GY03",      u"【03】建安工程费计算表"},
    {"GY04",      u"【04】综合费率计算表"},
    {"GY07",      u"【07】工料机单价汇总表"},
    {"GY08",      u"【08】分项工程预算表"},
    {"GY09",      u"【09】材料预算单价计算表"},
    {"GY10",      u"【10】自采材料料场价格计算表"},
    {"GY11",      u"【11】机械台班单价计算表"},
    {"GY12",      u"【12】辅助生产工料机单位数量表"},
};

// List C: design estimates, every file kind: List A with the estimate's captions.
const CatalogRow kListC[] = {
    {"FB01",   u"【附表01】原始数据表"},
    {"GY01_1", u"【01-1】总概算汇总表"},
    {"GY01_2", u"【01-2】总概算审核／比较表"},
    {"GY02_1", u"【02-1】全概算工料机数量汇总表"},
    {"GY04_1", u"【04-1】综合费用计算表"},
    {"GY01",   u"【01】总概算表"},
    {"GY02",   u"【02】工料机数量汇总表"},
    {"GY03",   u"【03】建安工程费计算表"},
    {"GY04",   u"【04】综合费率计算表"},
    {"GY05",   u"【05】设备工具器具购置费计算表"},
    {"GY06",   u"【06】其他费用及回收金额计算表"},
    {"GY07",   u"【07】工料机单价汇总表"},
    {"GY08",   u"【08】分项工程概算表"},
    {"GY09",   u"【09】材料预算单价计算表"},
    {"GY10",   u"【10】自采材料料场价格计算表"},
    {"GY11",   u"【11】机械台班单价计算表"},
    {"GY12",   u"【12】辅助生产工料机单位数量表"},
};

// List D: feasibility estimates, every file kind. Entries 11 and 12 both carry
// the number 07: the list keeps this order.
const CatalogRow kListD[] = {
    {"FB01",   u"【附表01】原始数据表"},
    {"GY01_2", u"【02-1】总估算审核／比较表"},
    {"GY02_1", u"【03-1】总估算人工、主要材料数量汇总表"},
    {"GY04_1", u"【07-1】综合费用计算表"},
    {"GY01_1", u"【01】总估算汇总表"},
    {"GY01",   u"【02】总估算表"},
    {"GY02",   u"【03】人工、主要材料数量汇总表"},
    {"GY05",   u"【04】设备工具器具购置费计算表"},
    {"GY06",   u"【05】工程建设其他费用计算表"},
    {"KX06",   u"【06】分项工程估算表"},
    {"GY04",   u"【07】综合费率计算表"},
    {"GY07",   u"【07】工料机单价汇总表"},
    {"GY09",   u"【08】材料预算单价计算表"},
    {"KX09",   u"【09】建安工程费计算表"},
};

// List E: proposal estimates, every file kind.
const CatalogRow kListE[] = {
    {"FB01",   u"【附表01】原始数据表"},
    {"GY01_2", u"【02-1】总估算审核／比较表"},
    {"GY02_1", u"【03-1】总估算人工、主要材料数量汇总表"},
    {"GY01_1", u"【01】总估算汇总表"},
    {"GY01",   u"【02】总估算表"},
    {"GY02",   u"【03】人工、主要材料数量汇总表"},
    {"GY06",   u"【04】购置费与其他费用计算表"},
    {"JY05",   u"【05】分项工程估算表"},
    {"GY07",   u"【06】人工及主要材料价格计算表"},
    {"JY07",   u"【07】建安工程费计算表"},
};
// clang-format on

template <std::size_t N>
std::vector<Entry> Entries(const CatalogRow (&rows)[N]) {
    // N is deduced from the array, so a list can gain or lose a line without a count to maintain.
    // The order of the array is the order of the result.
    std::vector<Entry> out;
    out.reserve(N);
    // Keys are plain ASCII and go through Latin-1; captions are Chinese and are stored as UTF-16,
    // so the two conversions can't be swapped.
    for (const CatalogRow& row : rows) out.push_back({QString::fromLatin1(row.key), QString::fromUtf16(row.caption)});
    return out;
}

// The unit-price file of the cost file ("预算单价文件").
std::int32_t CatalogUnitPrice(const ScreenContext& c) { return c.file ? c.file->FID_DJ() : 0; }

// Table 01: a clone of the item list window's rows.
std::shared_ptr<dao::Recordset> CatalogItemRows(const ScreenContext& c) {
    // An empty std::function throws when called, so it is tested first. A context without itemRows
    // and one whose itemRows returns null then end in the same "no object" error.
    const auto rs = c.itemRows ? c.itemRows() : nullptr;
    if (!rs) platform::RaiseNoObject();
    // The clone has its own current record, so scrolling the report doesn't move the row selected
    // in the item list window.
    return rs->Clone();
}

// Table 04: a clone of the rate rows of the fee-rate file the cost file names
// ("综合费率文件"); the fee-rate window's own rows never move.
std::shared_ptr<dao::Recordset> CatalogFeeRates(const ScreenContext& c) {
    // Both pointers are needed by the next line: the cost file gives the fee-rate file's number,
    // the project gives the collection it is looked up in.
    if (!c.file || !basMain::gclsProject) platform::RaiseNoObject();
    const auto fl = basMain::gclsProject->mFiles_FL().Item(basPublic::File_Key(FType::FL, c.file->FID_FL()));
    // The rates are taken from the project's collection and not from the database, so a fee-rate
    // file that isn't in it, or has no rows there, raises the same error as a missing cost file.
    if (!fl || !fl->rsList) platform::RaiseNoObject();
    return fl->rsList->Clone();
}

// A new formatter into its variable, then the whole table.
template <class T>
void CatalogTable(std::shared_ptr<T>& slot, basPublic::StorageGrid& grid) {
    // The slot is filled before anything is drawn and keeps the formatter after the call. The
    // previous formatter in the slot is let go here.
    slot = std::make_shared<T>();
    slot->FormatGrid(grid);
}

// A formatter held for this call only (tables 10 and 12).
template <class T>
void CatalogPassing(basPublic::StorageGrid& grid) {
    // No slot is needed because the rows for these two tables have neither a navigator nor a
    // redraw, so nothing asks for the formatter again.
    T formatter;
    formatter.FormatGrid(grid);
}

// The item sheet of a navigator pick through the formatter of the dispatch;
// a vanished row empties the grid.
template <class T>
void CatalogSheet(const std::shared_ptr<T>& formatter, basPublic::StorageGrid& grid, const ScreenContext& c,
                  const Part* part) {
    // This test comes before the one on the part: without a formatter the grid is left exactly as
    // it is, even for a vanished row.
    if (!formatter) return;
    if (!part) {
        // Columns and data are both replaced, so the sheet of the item picked before doesn't stay
        // on screen under the new pick.
        grid.RemoveColumns();
        grid.SetArray(std::make_shared<VariantArray>());
        return;
    }
    // Only the WBS of the part is passed on, not its FID. The font goes along because the item
    // sheets measure their blanks in it.
    formatter->FormatGrid(grid, part->wbs, c.font);
}

// Table 03: a new formatter, its head, then its rows with or without the
// quota rows.
void CatalogTable03(std::shared_ptr<clsGY03>& slot, basPublic::StorageGrid& grid, const ScreenContext& c) {
    // The head is drawn once, here at the dispatch. CatalogRows03 later calls only FormatGrid on
    // the same object, so it relies on this head still being in place.
    slot = std::make_shared<clsGY03>();
    slot->FormatHead(grid);
    slot->FormatGrid(grid, c.chkDEShow);
}

// Table 03's rows again through the formatter of the dispatch.
void CatalogRows03(const std::shared_ptr<clsGY03>& formatter, basPublic::StorageGrid& grid, const ScreenContext& c) {
    // Does nothing when the slot is empty, so a tick of the quota box before the dispatch or after
    // Release has no effect.
    if (formatter) formatter->FormatGrid(grid, c.chkDEShow);
}

// Whole yuan, as the sheets print amounts.
QString CatalogYuan(double amount) { return vb::Format(platform::Variant(amount), QStringLiteral("0")); }

// Printed table 03: a bid section's items' amounts as their quota lines
// build them up, before the bill rounds each unit price and before the
// apportioning (the bill's own prices and amounts are those of 标表1 and
// 标表2); a route or bridge file's 合计 where table 01's 第一部分 prints
// another amount, why and by how much; and the direct cost that a
// quantity-times-price line brings in whole, outside labour, material and
// machines. One note a line.
QString CatalogNote03(clsDB_Tarvo& db, const report::DesignerContext& c) {
    // Notes are gathered in printing order and joined by line breaks at each exit, so an early
    // return still delivers those found so far. An empty list joins to an empty string, which
    // means no note.
    QStringList notes;
    if (const QString age = SheetAge::ComputedNote(db, c); !age.isEmpty()) notes << age;
    // A bid section gets the general remark on rounding and apportioning and skips the comparison
    // with table 01 further down; route and bridge files do the opposite.
    const bool bid = Kinds::FileOf(c.intFType).bidSection;
    if (bid)
        notes << QStringLiteral("本表按定额计算列出各细目的建安费组成，建安单价和建安费合计未计入清单单价的取整和摊销费分摊，"
                                "合计可能与【标表1】的清单合计不同；清单的单价和金额以【标表1】、【标表2】为准。");
    // The gaps below need an open database. Without one, the age note and the bid-section remark
    // are still returned.
    if (!db.Database()) return notes.join(QLatin1Char('\n'));
    const reporttables::GY03Gaps g = reporttables::GY03_Gaps(db, c.FID);
    // Gaps that weren't computed hold no usable figures, so neither the comparison nor the
    // lump-sum note is attempted.
    if (!g.computed) return notes.join(QLatin1Char('\n'));
    // Without an amount for 第一部分 there is nothing to compare the total with, so the comparison is
    // left out instead of being made against zero.
    if (!bid && !g.partOne.IsMissing()) {
        const QString total = CatalogYuan(g.total), partOne = CatalogYuan(g.partOne.ToDouble());
        // The printed strings are compared, not the doubles, so a reader is told of a difference
        // only when two different figures stand on paper. For example, 1000.2 and 999.9 both print
        // as 1000 and give no note.
        if (total != partOne) {
            QStringList why;
            // The part of the difference that comes from fees: what the rows of this table contain
            // less what 第一部分 lists as fee items of its own. With 60 on the rows and 12 in 第一部分
            // this is 48.
            const double fees = g.feesOnRows - g.feesOnPartOne;
            // Again judged as printed: a fee difference that rounds to 0 yuan isn't worth a
            // reason. The wording then depends on whether 第一部分 has fee items at all (feeItems of
            // 0) or only smaller amounts.
            if (CatalogYuan(fees) != QStringLiteral("0"))
                why << (g.feeItems == 0
                            ? QStringLiteral("第一部分没有施工技术装备费、计划利润、税金项目，本表各行含其%1元").arg(CatalogYuan(fees))
                            : QStringLiteral("本表各行所含施工技术装备费、计划利润、税金比第一部分的该费用项目多%1元")
                                  .arg(CatalogYuan(fees)));
            // What the fees leave unexplained, worked out from the printed totals so that the
            // reasons fit the printed difference. With a total of 1050.4, a 第一部分 of 999.6 and fees
            // of 48, it is 1050 - 1000 - 48 = 2.
            const double rest = total.toDouble() - partOne.toDouble() - fees;
            // A remainder of a yuan or more gets exactly one reason: quantity-times-price lines if
            // the file has any, otherwise the rounding of the single amounts in table 01. In the
            // example above the 2 yuan go to one or the other. Less than a yuan is passed over.
            if (g.quantityPriceLines > 0 && std::abs(rest) >= 1)
                why << QStringLiteral("数量单价类细目在【01表】按数量×单价计列，本表按其费用组成计列，其余相差%1元")
                           .arg(CatalogYuan(rest));
            else if (std::abs(rest) >= 1)
                why << QStringLiteral("【01表】各项金额分别取整到元，相差%1元").arg(CatalogYuan(rest));
            // States both totals and their difference first, then the reasons in the order fees,
            // remainder. The difference is taken from the rounded strings, so it is exactly what a
            // reader gets by subtracting the two printed figures.
            notes << QStringLiteral("本表合计%1元为本表各行之和，【01表】第一部分为%2元，相差%3元：")
                             .arg(total, partOne, CatalogYuan(total.toDouble() - partOne.toDouble())) +
                         why.join(QStringLiteral("；")) + QStringLiteral("。");
        }
    }
    // Stands outside the comparison, so bid sections get this note too. The codes are listed
    // because the mismatch between direct cost and its three columns shows only on those rows.
    if (!g.lumpSumCodes.isEmpty())
        notes << QStringLiteral("编号%1的直接费含数量单价类细目的金额共%2元，不分人工费、材料费、机械使用费，故直接费大于"
                                "人工费、材料费、机械使用费之和。")
                     .arg(g.lumpSumCodes.join(QStringLiteral("、")), CatalogYuan(g.lumpSum));
    return notes.join(QLatin1Char('\n'));
}

// Gives GY01_2_Load the signature printPrepare asks for. The rows it returns are dropped, since
// the call is made only to refill the work table that the printed comparison reads.
void CatalogComparison(clsDB_Tarvo& db, std::int32_t fid, std::int32_t compareFID) {
    reporttables::GY01_2_Load(db, fid, compareFID);
}

// Short names for the row lines below.
using CatC = const ScreenContext&;
using CatP = const Part&;
using CatF = Formatters&;
using CatG = basPublic::StorageGrid&;
using CatDb = clsDB_Tarvo&;
using CatD = const report::DesignerContext&;
constexpr View kCatBound = View::Bound;
constexpr View kCatStorage = View::Storage;
constexpr View kCatPreview = View::Preview;

// clang-format off
// One line per key: its screen, its fill, its navigator and its printed designers (A3 or any paper, A4, regional).
const std::vector<Row>& CatalogRows() {
    // Built on the first call and never changed, so references and Row pointers into it stay valid
    // for the rest of the program. The designated initialisers must follow the member order of
    // Row. The lambdas can't capture anything because they become plain function pointers; what
    // they need must come through their arguments. A row with only loadPart or formatPart shows
    // nothing until a pick. Keys that share a formatter class share its slot: GY08, KX06 and JY05
    // use gclsGY08, and GY03, KX09 and JY07 use gclsGY03.
    static const std::vector<Row> rows = {
        {.key = "FB01",      .view = kCatBound,   .layout = "FB01",   .navigator = Navigator::Items, .rawData = true, .loadPart = [](CatC c, CatP p) { return c.db->SubList_Load(p.fid, p.wbs); }, .print = {"rptFB01", "rptFB01"}, .note = SheetAge::ComputedNote},
        {.key = "GY01",      .view = kCatBound,   .layout = "GY01",   .computed = Computed::GY01, .load = CatalogItemRows, .print = {"rptGY01", "rptA4GY01"}, .note = SheetAge::ComputedNote},
        {.key = "GY02",      .view = kCatStorage, .format = [](CatF f, CatG g, CatC) { CatalogTable(f.gclsGY02, g); }, .print = {"rptGY02", "rptA4GY02"}, .note = SheetAge::ComputedNote},
        {.key = "GY03",      .view = kCatStorage, .quotaBox = true, .format = [](CatF f, CatG g, CatC c) { CatalogTable03(f.gclsGY03, g, c); }, .redraw = [](CatF f, CatG g, CatC c) { CatalogRows03(f.gclsGY03, g, c); }, .print = {"rptGY03", "rptA4GY03"}, .note = CatalogNote03},
        {.key = "GY04",      .view = kCatBound,   .layout = "GY04",   .load = CatalogFeeRates, .print = {"rptGY04", "rptA4GY04"}, .note = SheetAge::ComputedNote},
        {.key = "GY05",      .view = kCatBound,   .layout = "GY05",   .load = [](CatC c) { return reporttables::GY05_Load(*c.db, c.fid); }, .print = {"rptGY05", "rptA4GY05"}, .note = SheetAge::ComputedNote},
        {.key = "GY06",      .view = kCatBound,   .layout = "GY06",   .load = [](CatC c) { return reporttables::GY06_Load(*c.db, c.fid); }, .print = {"rptGY06", "rptA4GY06"}, .note = SheetAge::ComputedNote},
        {.key = "GY07",      .view = kCatBound,   .layout = "GY07",   .load = [](CatC c) { return reporttables::GY07_Load(*c.db, c.fid); }, .print = {"rptGY07", "rptA4GY07"}, .note = SheetAge::ComputedNote},
        {.key = "GY08",      .view = kCatStorage, .navigator = Navigator::Items, .format = [](CatF f, CatG, CatC) { f.gclsGY08 = std::make_shared<clsGY08>(); }, .formatPart = [](CatF f, CatG g, CatC c, const Part* p) { CatalogSheet(f.gclsGY08, g, c, p); }, .print = {"rptGY08", "rptA4GY08"}, .note = SheetAge::ComputedNote},
        {.key = "GY09",      .view = kCatBound,   .layout = "GY09",   .computed = Computed::GY09, .load = [](CatC c) { return unitprice::GY09_Load(*c.db, c.fid, CatalogUnitPrice(c)); }, .print = {"rptGY09", "rptA4GY09"}, .note = [](CatDb db, CatD d) { return SheetAge::UnitPriceNote(db, d, QStringLiteral("SELECT COUNT(*) FROM GYBB09 WHERE FID = :dj")); }},
        {.key = "GY10",      .view = kCatStorage, .format = [](CatF, CatG g, CatC) { CatalogPassing<clsGY10>(g); }, .print = {"rptGY10", "rptA4GY10"}, .note = [](CatDb db, CatD d) { return SheetAge::UnitPriceNote(db, d, QStringLiteral("SELECT COUNT(*) FROM GYBB10 WHERE FID = :dj")); }},
        {.key = "GY11",      .view = kCatBound,   .layout = "GY11",   .load = [](CatC c) { return reporttables::GY11_Load(*c.db, c.fid, CatalogUnitPrice(c)); }, .print = {"rptGY11", "rptA4GY11"}, .note = [](CatDb db, CatD d) { return SheetAge::UnitPriceNote(db, d, QStringLiteral("SELECT COUNT(*) FROM GYBB11 AS m INNER JOIN GYBB02 AS q ON q.RCJCode = m.JXCode WHERE m.FID = :dj AND q.FID = :fid")); }},
        {.key = "GY12",      .view = kCatStorage, .format = [](CatF, CatG g, CatC) { CatalogPassing<clsGY12>(g); }, .print = {"rptGY12", "rptA4GY12"}, .note = [](CatDb db, CatD d) { return SheetAge::UnitPriceNote(db, d, QStringLiteral("SELECT COUNT(*) FROM GYBB12 WHERE FID = :dj")); }},
        {.key = "GY01_1",    .view = kCatStorage, .format = [](CatF f, CatG g, CatC) { CatalogTable(f.gclsGY01_1, g); }, .print = {"rptGY01_1", "rptA4GY01_1"}, .note = [](CatDb db, CatD d) { return SheetAge::SummaryNote(db, d, QStringLiteral("GYBB01_1")); }},
        {.key = "GY01_2",    .view = kCatBound,   .layout = "GY01_2", .navigator = Navigator::ComparedFiles, .loadPart = [](CatC c, CatP p) { return reporttables::GY01_2_Load(*c.db, c.fid, p.n); }, .print = {"rptGY01_2", "rptGY01_2"}, .printPrepare = CatalogComparison, .note = SheetAge::ComputedNote},
        {.key = "GY02_1",    .view = kCatStorage, .format = [](CatF f, CatG g, CatC) { CatalogTable(f.gclsGY02_1, g); }, .print = {"rptGY02_1", "rptA4GY02_1"}, .note = [](CatDb db, CatD d) { return SheetAge::SummaryNote(db, d, QStringLiteral("GYBB02_1")); }},
        {.key = "GY04_1",    .view = kCatBound,   .layout = "GY04_1", .load = [](CatC c) { return reporttables::GY04_1_Load(*c.db, c.fid); }, .print = {"rptGY04_1", "rptA4GY04_1"}, .note = SheetAge::ComputedNote},
        {.key = "KX06",      .view = kCatStorage, .navigator = Navigator::Items, .format = [](CatF f, CatG, CatC) { f.gclsGY08 = std::make_shared<clsGY08>(); }, .formatPart = [](CatF f, CatG g, CatC c, const Part* p) { CatalogSheet(f.gclsGY08, g, c, p); }, .print = {"rptKX06", "rptA4KX06"}, .note = SheetAge::ComputedNote},
        {.key = "KX09",      .view = kCatStorage, .quotaBox = true, .format = [](CatF f, CatG g, CatC c) { CatalogTable03(f.gclsGY03, g, c); }, .redraw = [](CatF f, CatG g, CatC c) { CatalogRows03(f.gclsGY03, g, c); }, .print = {"rptKX09", "rptA4KX09"}, .note = CatalogNote03},
        {.key = "JY05",      .view = kCatStorage, .navigator = Navigator::Items, .format = [](CatF f, CatG, CatC) { f.gclsGY08 = std::make_shared<clsGY08>(); }, .formatPart = [](CatF f, CatG g, CatC c, const Part* p) { CatalogSheet(f.gclsGY08, g, c, p); }, .print = {"rptA4JY05", "rptA4JY05"}, .note = SheetAge::ComputedNote},
        {.key = "JY07",      .view = kCatStorage, .quotaBox = true, .format = [](CatF f, CatG g, CatC c) { CatalogTable03(f.gclsGY03, g, c); }, .redraw = [](CatF f, CatG g, CatC c) { CatalogRows03(f.gclsGY03, g, c); }, .print = {"rptA4JY07", "rptA4JY07"}, .note = CatalogNote03},
        {.key = "BD01",      .view = kCatBound,   .layout = "BD01",   .load = [](CatC c) { return reporttables::BD01_Load(*c.db, c.fid)->Clone(); }, .print = {"rptBD01", "rptBD01"}, .note = SheetAge::ComputedNote},
        {.key = "BD01_1",    .view = kCatBound,   .layout = "BD01_1", .computed = Computed::BD01_1, .load = [](CatC c) { return reporttables::BD01_1_Load(*c.db, c.fid); }, .print = {"rptBD01_1", "rptBD01_1"}, .note = SheetAge::ComputedNote},
        {.key = "BD02",      .view = kCatBound,   .layout = "BD02",   .navigator = Navigator::Chapters, .billReport = true, .loadPart = [](CatC c, CatP p) { return reporttables::BD02_Load(*c.db, p.fid, p.wbs); }, .print = {"rptBD02", "rptBD02"}, .note = SheetAge::ComputedNote},
        {.key = "BD02_1",    .view = kCatPreview, .layout = "BD02_1", .print = {"rptBD02_1", "rptBD02_1"}, .note = [](CatDb db, CatD d) { return SheetAge::SummaryNote(db, d, QStringLiteral("BD02_1")); }},
        {.key = "BD02_2",    .view = kCatPreview, .layout = "BD02_2", .print = {"rptBD02_2", "rptBD02_2"}, .note = [](CatDb db, CatD d) { return SheetAge::SummaryNote(db, d, QStringLiteral("BD02_2")); }},
        {.key = "BD03",      .view = kCatBound,   .layout = "BD03",   .load = [](CatC c) { return c.db->List_LoadOrderBylngSort(c.fid, QStringLiteral("15")); }, .print = {"rptBD03", "rptBD03"}, .note = SheetAge::ComputedNote},
        {.key = "BD03_1",    .view = kCatBound,   .layout = "BD03_1", .load = [](CatC c) { return c.db->SubList_SLDJ_Load(c.fid, QStringLiteral("15.1")); }, .print = {"rptBD03_1", "rptBD03_1"}, .note = SheetAge::ComputedNote},
        {.key = "BD03_2",    .view = kCatBound,   .layout = "BD03_1", .load = [](CatC c) { return c.db->SubList_SLDJ_Load(c.fid, QStringLiteral("15.2")); }, .print = {"rptBD03_2", "rptBD03_2"}, .note = SheetAge::ComputedNote},
        {.key = "BD03_3",    .view = kCatBound,   .layout = "BD03_1", .load = [](CatC c) { return c.db->SubList_SLDJ_Load(c.fid, QStringLiteral("15.3")); }, .print = {"rptBD03_1", "rptBD03_1"}, .note = SheetAge::ComputedNote},
        {.key = "BD04_1",    .view = kCatBound,   .layout = "BD04",   .quotaBox = true, .computed = Computed::BD04, .load = [](CatC c) { return reporttables::BD04_4H_Load(*c.db, c.fid, c.chkDEShow != 0, QString()); }, .print = {"rptBD04_1", "rptBD04_1"}, .note = SheetAge::ComputedNote},
        {.key = "BD04_2",    .view = kCatBound,   .layout = "BD04",   .navigator = Navigator::AnalysedItems, .computed = Computed::BD04, .loadPart = [](CatC c, CatP p) { return reporttables::BD04_4H_Load(*c.db, p.fid, true, p.wbs); }, .print = {"rptBD04_2", "rptBD04_2"}, .note = SheetAge::ComputedNote},
        {.key = "BD04_3",    .view = kCatStorage, .navigator = Navigator::AnalysedItems, .format = [](CatF f, CatG, CatC) { f.gclsBD04_3 = std::make_shared<clsBD04_3>(); }, .formatPart = [](CatF f, CatG g, CatC c, const Part* p) { CatalogSheet(f.gclsBD04_3, g, c, p); }, .print = {"rptBD04_3", "rptBD04_3"}, .note = SheetAge::ComputedNote},
        {.key = "BD04_4",    .view = kCatBound,   .layout = "BD04_4", .navigator = Navigator::AnalysedItems, .loadPart = [](CatC c, CatP p) { return reporttables::BD04_4_Load(*c.db, p.fid, p.wbs); }, .print = {"rptBD04_4", "rptBD04_4"}, .note = SheetAge::ComputedNote},
        {.key = "BD04_3_hn", .view = kCatStorage, .navigator = Navigator::AnalysedItems, .format = [](CatF f, CatG, CatC) { f.gclsBD04_3 = std::make_shared<clsBD04_3>(); }, .formatPart = [](CatF f, CatG g, CatC c, const Part* p) { CatalogSheet(f.gclsBD04_3, g, c, p); }, .print = {"rptBD04_3_hn", "rptBD04_3_hn"}, .note = SheetAge::ComputedNote},
        {.key = "BD04_5",    .view = kCatBound,   .layout = "BD04_5", .load = [](CatC c) { return reporttables::BD04_5_Load(*c.db, c.fid); }, .print = {"rptBD04_5", "rptBD04_5", "rptBD04_5_jx"}, .note = SheetAge::ComputedNote},
        {.key = "BD04_6",    .view = kCatPreview, .layout = "BD04_6", .navigator = Navigator::AnalysedItems, .print = {"rptBD04_6", "rptBD04_6", "rptBD04_6_jx"}, .note = SheetAge::ComputedNote},
        {.key = "BD05",      .view = kCatBound,   .layout = "BD05",   .navigator = Navigator::KeyMaterials, .loadPart = [](CatC c, CatP p) { return reporttables::BD05_Load(*c.db, c.fid, p.n); }, .print = {"rptBD05", "rptBD05"}, .note = SheetAge::ComputedNote},
    };
    return rows;
}
// clang-format on

// A navigator's item row whose field equals n; null when none matches.
std::shared_ptr<dao::Recordset> CatalogFind(std::shared_ptr<dao::Recordset> rs, const QString& criteria) {
    // A null recordset, or one that stands at its end, counts as no match.
    if (!rs || rs->IsEOF()) return nullptr;
    // Moves the current record of the recordset passed in and hands back that same object, placed
    // on the match, so the caller can read the fields at once. Pass a clone when another window
    // shares the rows.
    rs->FindFirst(criteria);
    return rs->NoMatch() ? nullptr : rs;
}

}  // namespace

// Lets go of every formatter, whichever report was shown. Until the next dispatch, CatalogSheet
// and CatalogRows03 find an empty slot and leave the grid alone. A slot added to Formatters must
// be reset here as well, or it outlives its report.
void Formatters::Release() {
    gclsGY01_1.reset();
    gclsGY02_1.reset();
    gclsGY02.reset();
    gclsGY03.reset();
    gclsGY08.reset();
    gclsBD04_3.reset();
}

// Each call builds a new vector, so the caller may change its copy. None, and a value outside the
// enumeration, end at the empty return below.
std::vector<Entry> List(Kinds::ReportList list) {
    switch (list) {
        case Kinds::ReportList::A: return Entries(kListA);
        case Kinds::ReportList::B: return Entries(kListB);
        case Kinds::ReportList::C: return Entries(kListC);
        case Kinds::ReportList::D: return Entries(kListD);
        case Kinds::ReportList::E: return Entries(kListE);
        case Kinds::ReportList::None: break;
    }
    return {};
}

// The project kind is looked up first, then the file kind picks one of its two lists. The same
// file type can therefore show different reports in different projects. An unknown project kind
// and a kind whose list is None look the same to the caller: no entries.
std::vector<Entry> ListFor(std::int16_t intPType, FType type) {
    const Kinds::ProjectKind* project = Kinds::FindProject(intPType);
    if (!project) return {};
    return List(Kinds::FileOf(Kinds::ToInt(type)).bidSection ? project->bidReportList : project->reportList);
}

// The project and file kinds are needed because a key has no caption of its own: GY01_2 is table
// 01-2 in List A but table 02-1 in List D. The list is rebuilt for each call, so a caller that
// needs many captions does better with one ListFor.
QString Caption(std::int16_t intPType, FType type, const QString& key) {
    for (const Entry& e : ListFor(intPType, type))
        if (e.key == key) return e.caption;
    return {};
}

const std::vector<Row>& Rows() { return CatalogRows(); }

// Walks the table from the top and compares exactly. The pointer leads into the static table, so
// it must not be deleted and may be kept.
const Row* Find(const QString& key) {
    for (const Row& row : CatalogRows())
        if (key == QLatin1String(row.key)) return &row;
    return nullptr;
}

// An unknown key answers Bound, like a real bound report. Code that must tell the two apart has to
// ask Find.
View ViewOf(const QString& key) {
    const Row* row = Find(key);
    return row ? row->view : View::Bound;
}

// False for an unknown key, following the Bound fallback of ViewOf.
bool IsStorage(const QString& key) { return ViewOf(key) == View::Storage; }

QString LayoutName(const QString& key) {
    const Row* row = Find(key);
    // A row without a layout holds an empty literal, never null, so its first character can be
    // tested directly. Storage keys such as GY03, and unknown keys, get the key itself back, so a
    // result here doesn't prove that such a layout exists.
    return row && *row->layout ? QString::fromLatin1(row->layout) : key;
}

const QStringList& LayoutNames() {
    // Filled once, on the first call, in the order the rows first name a layout.
    static const QStringList names = [] {
        QStringList out;
        for (const Row& row : CatalogRows())
            if (*row.layout && !out.contains(QLatin1String(row.layout))) out << QString::fromLatin1(row.layout);
        return out;
    }();
    return names;
}

const QStringList& Keys() {
    // Follows the catalogue's order, which isn't that of the lists on screen: GY01 comes second
    // here, while List A has GY01_1 in that place.
    static const QStringList keys = [] {
        QStringList out;
        for (const Row& row : CatalogRows()) out << QString::fromLatin1(row.key);
        return out;
    }();
    return keys;
}

// Reads the row's flag instead of comparing the key, so the choice of bill report stays in the
// table. Unknown keys answer false.
bool IsBillReport(const QString& key) {
    const Row* row = Find(key);
    return row && row->billReport;
}

// Turns the item data of a navigator entry into the part to load. The rows are searched afresh at
// each pick, because an item may have gone since the combo was filled.
bool FindPart(Navigator navigator, const ScreenContext& c, std::int32_t n, Part& part) {
    // Set before any search, so the part is overwritten even when the result is false. These
    // values are also the complete answer for kinds that need no row.
    part = Part{n, c.fid, QString()};
    std::shared_ptr<dao::Recordset> row;
    switch (navigator) {
        case Navigator::Items:
            // Reads the table straight from the database, so c.db must be set for this kind and
            // for AnalysedItems. FXCount is the number the navigator stores with its entries.
            row = CatalogFind(reporttables::GY03_Load(*c.db, c.fid, false, QString()),
                              QStringLiteral("FXCount = ") + dao::Num(n));
            break;
        case Navigator::AnalysedItems:
            row = CatalogFind(reporttables::BD04_4H_Load(*c.db, c.fid, false, QString()),
                              QStringLiteral("FXCount = ") + dao::Num(n));
            break;
        case Navigator::Chapters:
            // A missing file or missing rows is reported like a chapter that isn't found, without
            // raising an error.
            if (!c.file || !c.file->rsList) return false;
            // The search runs on a clone; on the file's own rsList it would move the record that
            // other users of these rows stand on.
            row = CatalogFind(c.file->rsList->Clone(), QStringLiteral("lngSort = ") + dao::Num(n));
            break;
        case Navigator::None:
        case Navigator::KeyMaterials:
        // True without checking n. The loaders of these kinds use p.n directly: as the resource
        // code for KeyMaterials, as the other cost file's FID for ComparedFiles. The part's fid
        // stays that of the selected file.
        case Navigator::ComparedFiles: return true;
    }
    if (!row) return false;
    // CatalogFind left the recordset on the match, so these are the matching row's values. The
    // row's own FID replaces the file number put in at the start, and loaders such as that of BD02
    // read it from the part.
    part.fid = row->Fields(QStringLiteral("FID")).Value().ToInt();
    part.wbs = row->Fields(QStringLiteral("WBS")).Value().ToString();
    return true;
}

}  // namespace ReportCatalog
