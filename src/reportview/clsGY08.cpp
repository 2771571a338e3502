#include "reportview/clsGY08.h"

#include <array>
#include <map>
#include <vector>

#include "compute/clsDB_Tarvo_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reportview/SheetBlanks.h"

namespace {

using platform::Variant;

// Where the rate of a fee line comes from: none (a single amount), the item's
// TZFL row (FL0 other works, FL1 composite fee) or the fee-rate file's row of
// the sub-item's fee class (ZJFL, XCFL, JJFL).
enum class EstimateRate { None, FL0, FL1, ZJFL, XCFL, JJFL };

// One fee line: its label, the field shown (of SubList in a quota column, of
// the item's table-03 row in the total column) and its rate.
struct EstimateFeeLine {
    const char16_t* label;
    const char* field;
    EstimateRate rate;
};

// The fee lines of the sheet by project kind, in row order from row n + 2.
struct EstimateKind {
    PType type;
    std::vector<EstimateFeeLine> lines;
};

const std::array<EstimateKind, 4>& EstimateKinds() {
    const EstimateFeeLine direct{u"直　　　接　　　费", "RCJ999", EstimateRate::None};
    const EstimateFeeLine labour{u"其中:　人　工", "RGValue", EstimateRate::None};
    const EstimateFeeLine material{u"材　料", "CLValue", EstimateRate::None};
    const EstimateFeeLine machine{u"机　械", "JXValue", EstimateRate::None};
    const EstimateFeeLine otherWorks{u"其　他　工　程　费", "QTGC", EstimateRate::FL0};
    const EstimateFeeLine otherDirect{u"其　他　直　接　费", "ZJValue", EstimateRate::ZJFL};
    const EstimateFeeLine site{u"现　 场　　经　 费", "XCValue", EstimateRate::XCFL};
    const EstimateFeeLine composite{u"综　 合　　费　 用", "ZJValue", EstimateRate::FL1};
    const EstimateFeeLine works{u"直接工程费", "ZJRCJ", EstimateRate::None};
    const EstimateFeeLine worksQuota{u"定额直接工程费", "ZJDE", EstimateRate::None};
    const EstimateFeeLine indirect{u"间　　　接　　　费", "JJValue", EstimateRate::JJFL};
    const EstimateFeeLine sum{u"直接工程费与间接费合计", "HJValue", EstimateRate::None};
    static const std::array<EstimateKind, 4> kinds = {
        EstimateKind{PType::YS,
                     {direct, labour, material, machine, otherDirect, site, works, worksQuota, indirect, sum}},
        EstimateKind{PType::GS,
                     {direct, labour, material, machine, otherDirect, site, works, worksQuota, indirect, sum}},
        EstimateKind{PType::KXGS,
                     {direct, labour, material, machine, otherWorks, otherDirect, site, works, worksQuota, indirect,
                      sum}},
        EstimateKind{PType::JYGS, {direct, labour, material, machine, otherWorks, composite, works, worksQuota, sum}},
    };
    return kinds;
}

// The row of the open project's kind; a number that is no kind gives the budget's.
const EstimateKind& EstimateKindOf(std::int16_t intPType) {
    const auto type = Kinds::ToPType(intPType).value_or(PType::YS);
    for (const EstimateKind& k : EstimateKinds())
        if (k.type == type) return k;
    return EstimateKinds().front();
}

bool EstimateUsesFeeRateFile(const EstimateKind& kind) {
    for (const auto& line : kind.lines)
        if (line.rate == EstimateRate::ZJFL || line.rate == EstimateRate::XCFL || line.rate == EstimateRate::JJFL)
            return true;
    return false;
}

bool EstimateUsesItemRates(const EstimateKind& kind) {
    for (const auto& line : kind.lines)
        if (line.rate == EstimateRate::FL0 || line.rate == EstimateRate::FL1) return true;
    return false;
}

struct EstimateLine {
    Variant code, name, unit, price, quantity, amount;
};

[[noreturn]] void EstimateNoObject() {
    platform::RaiseNoObject();
}

const QString kEstimateMissing = QStringLiteral("分项数据不存在，请重新进行造价计算！");

// The fee lines of column k from row `first` on, the amounts of the current
// row of rs, with the rates of its fee class (none: empty rates).
void EstimateFeeColumn(VariantArray& xa, const SheetBlanks& blanks, const EstimateKind& kind, int first, int k,
                       dao::Recordset& rs, const SheetFeeRates* rates, const Variant& fl0, const Variant& fl1) {
    const QString amountMask = QStringLiteral("0");
    for (size_t f = 0; f < kind.lines.size(); ++f) {
        const EstimateFeeLine& line = kind.lines[f];
        const QString amount = vb::Format(rs.Fields(QString::fromLatin1(line.field)).Value(), amountMask);
        Variant rate;
        switch (line.rate) {
            case EstimateRate::None: break;
            case EstimateRate::FL0: rate = fl0; break;
            case EstimateRate::FL1: rate = fl1; break;
            case EstimateRate::ZJFL: rate = rates ? rates->zjfl : Variant(); break;
            case EstimateRate::XCFL: rate = rates ? rates->xcfl : Variant(); break;
            case EstimateRate::JJFL: rate = rates ? rates->jjfl : Variant(); break;
        }
        xa.SetValue(first + static_cast<int>(f), k,
                    line.rate == EstimateRate::None ? blanks.Single(amount)
                                                    : blanks.RateLine(vb::Format(rate, QStringLiteral("0.000")), amount));
    }
}

// The item's quantity-times-price and formula lines, as table 03 holds them
// after its quota lines (DECount past 100), with the fee class of a
// quantity-times-price line and the fields of a quota caption.
std::shared_ptr<dao::Recordset> EstimateOtherLines(clsDB_Tarvo& db, std::int32_t fid, const QString& strWBS) {
    return db.Database()->OpenRecordset(
        QStringLiteral("SELECT NULL AS ItemName, GYBB03.Name AS SubItemName, GYBB03.Unit, GYBB03.Value, NULL AS "
                       "CodeText, SubList_SLDJ.FLNo, GYBB03.RCJ999, GYBB03.RGValue, GYBB03.CLValue, GYBB03.JXValue, "
                       "GYBB03.QTGC, GYBB03.ZJValue, GYBB03.XCValue, GYBB03.ZJRCJ, GYBB03.ZJDE, GYBB03.JJValue, "
                       "GYBB03.HJValue FROM GYBB03 LEFT JOIN SubList_SLDJ ON SubList_SLDJ.FID "
                       "= GYBB03.FID AND SubList_SLDJ.WBS = GYBB03.WBS AND SubList_SLDJ.ItemCount + 100 = "
                       "GYBB03.DECount WHERE GYBB03.FID = :FID AND GYBB03.WBS = :WBS AND GYBB03.DECount > 100 ORDER "
                       "BY GYBB03.DECount"),
        dao::dbOpenSnapshot, {{QStringLiteral("FID"), fid}, {QStringLiteral("WBS"), strWBS}});
}

void EstimateBuild(basPublic::StorageGrid& grid, const QString& strWBS, const vb::FontSpec& font,
                   const std::shared_ptr<VariantArray>& xaReport) {
    const SheetBlanks blanks(font);
    const auto [project, db, file] = SheetBlanks::Begin(grid);
    const std::int32_t fid = file->FID();
    const EstimateKind& kind = EstimateKindOf(project->PType);

    // The sources, all checked before the first message.
    const auto subs = db.SubList_Load(fid, strWBS);
    const int m = subs->RecordCount();
    std::vector<EstimateLine> lines;
    {
        const auto rs = compute::RCJList_08_Load(db, fid, strWBS);
        if (!(rs->IsEOF() && rs->IsBOF()))
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                lines.push_back({rs->Fields(QStringLiteral("RCJCode")).Value(), rs->Fields(QStringLiteral("Name")).Value(),
                                 rs->Fields(QStringLiteral("Unit")).Value(), rs->Fields(QStringLiteral("DJValue")).Value(),
                                 rs->Fields(QStringLiteral("SLValue")).Value(),
                                 rs->Fields(QStringLiteral("JEValue")).Value()});
    }
    const int n = static_cast<int>(lines.size());
    std::map<int, SheetFeeRates> classes;
    if (EstimateUsesFeeRateFile(kind)) classes = SheetFeeClasses(*file);
    Variant fl0, fl1;
    if (EstimateUsesItemRates(kind)) {
        const auto tzfl = db.tblTZFL;
        if (!tzfl) throw StorageGridFormat::Stop(kEstimateMissing);
        tzfl->Seek(QStringLiteral("="), {fid, strWBS});
        if (tzfl->NoMatch()) throw StorageGridFormat::Stop(kEstimateMissing);
        fl0 = tzfl->Fields(QStringLiteral("FL0")).Value();
        fl1 = tzfl->Fields(QStringLiteral("FL1")).Value();
    }
    std::vector<Variant> totals;
    {
        const auto gy03 = db.Table_Get(QStringLiteral("GYBB03"));
        if (!gy03) EstimateNoObject();
        gy03->Seek(QStringLiteral("="), {fid, strWBS, 0});
        if (gy03->NoMatch()) throw StorageGridFormat::Stop(kEstimateMissing);
        for (const auto& line : kind.lines) totals.push_back(gy03->Fields(QString::fromLatin1(line.field)).Value());
    }
    const auto values = db.tblValue;
    if (!values) EstimateNoObject();

    const auto others = EstimateOtherLines(db, fid, strWBS);
    const int o = others->RecordCount();

    const int rows = n + 2 + static_cast<int>(kind.lines.size());
    VariantArray& xa = *xaReport;
    xa.ReDim(rows, m + o + 2);
    const QString amountMask = QStringLiteral("0");

    // The label column.
    xa.SetValue(0, 0, blanks.Heading());
    for (int i = 0; i < n; ++i)
        xa.SetValue(i + 1, 0, blanks.Resource(lines[i].name, lines[i].unit, lines[i].price, false));
    xa.SetValue(n + 1, 0, QString());
    for (size_t f = 0; f < kind.lines.size(); ++f)
        xa.SetValue(n + 2 + static_cast<int>(f), 0, blanks.FeeLabel(QString::fromUtf16(kind.lines[f].label)));

    // The quota columns, in DECount order.
    int k = 0;
    if (!(subs->IsEOF() && subs->IsBOF())) {
        for (subs->MoveFirst(); !subs->IsEOF(); subs->MoveNext()) {
            ++k;
            grid.AddColumn(k, 1, SheetBlanks::QuotaCaption(*subs), SheetBlanks::kQuotaWidth,
                           basPublic::StorageAlign::General, true);
            xa.SetValue(0, k, blanks.QuotaHeading());
            const Variant deid = subs->Fields(QStringLiteral("DEID")).Value();
            for (int i = 0; i < n; ++i) {
                values->Seek(QStringLiteral("="), {deid.ToQVariant(), lines[i].code.ToQVariant()});
                if (values->NoMatch()) {
                    xa.SetValue(i + 1, k, QString());
                    continue;
                }
                xa.SetValue(i + 1, k,
                            blanks.Consumption(values->Fields(QStringLiteral("TZDEValue")).Value(),
                                               values->Fields(QStringLiteral("SLValue")).Value(),
                                               vb::Format(values->Fields(QStringLiteral("JEValue")).Value(), amountMask)));
            }
            xa.SetValue(n + 1, k, QString());
            // The fee class's rates; a class the fee-rate file lacks is named
            // once for the column, which shows its amounts with empty rates.
            const SheetFeeRates* rates = nullptr;
            if (EstimateUsesFeeRateFile(kind)) {
                const Variant flNo = subs->Fields(QStringLiteral("FLNo")).Value();
                const auto found = flNo.IsMissing() ? classes.end() : classes.find(flNo.ToInt());
                // Class 0 ("不计综合费") has no rates and no message.
                if (found != classes.end())
                    rates = &found->second;
                else if (flNo.IsMissing() || flNo.ToInt() != 0)
                    vb::MsgBox(QStringLiteral("费率工程类别不存在！费率编号：") +
                                   (flNo.IsMissing() ? QString() : vb::CStr(flNo)),
                               vb::vbOKOnly);
            }
            EstimateFeeColumn(xa, blanks, kind, n + 2, k, *subs, rates, fl0, fl1);
        }
    }
    // The other lines: no resources; a formula line has no fee class and
    // shows its amount alone.
    if (!(others->IsEOF() && others->IsBOF())) {
        for (others->MoveFirst(); !others->IsEOF(); others->MoveNext()) {
            ++k;
            grid.AddColumn(k, 1, SheetBlanks::QuotaCaption(*others), SheetBlanks::kQuotaWidth,
                           basPublic::StorageAlign::General, true);
            for (int i = 0; i <= n + 1; ++i) xa.SetValue(i, k, QString());
            const Variant flNo = others->Fields(QStringLiteral("FLNo")).Value();
            const auto found = flNo.IsMissing() ? classes.end() : classes.find(flNo.ToInt());
            EstimateFeeColumn(xa, blanks, kind, n + 2, k, *others, found != classes.end() ? &found->second : nullptr,
                              fl0, fl1);
        }
    }

    // The total column: the item's quantities and amounts of each resource,
    // and the fee amounts of its table-03 row, one blank less than
    // right-alignment in 2400.
    const int t = m + o + 1;
    grid.AddColumn(t, 1, QStringLiteral("合          计"), 2480, basPublic::StorageAlign::General, true);
    xa.SetValue(0, t,
                blanks.Right(QStringLiteral("数量"), SheetBlanks::kField) +
                    blanks.Right(QStringLiteral("金额(元)"), SheetBlanks::kField));
    for (int i = 0; i < n; ++i)
        xa.SetValue(i + 1, t,
                    blanks.Right(vb::Format(lines[i].quantity, QStringLiteral("0.000")), SheetBlanks::kField) +
                        blanks.Right(vb::Format(lines[i].amount, amountMask), SheetBlanks::kField));
    xa.SetValue(n + 1, t, QString());
    for (size_t f = 0; f < totals.size(); ++f) {
        const QString amount = vb::Format(totals[f], amountMask);
        xa.SetValue(n + 2 + static_cast<int>(f), t,
                    blanks.Blanks(blanks.Room(SheetBlanks::kRateAmountField, amount) - 1) + amount);
    }

    // Always bound to the array just built, also for an item without resource lines.
    grid.SetArray(xaReport);
}

}  // namespace

void clsGY08::FormatGrid(basPublic::StorageGrid& grid, const QString& strWBS, const vb::FontSpec& font) {
    StorageGridFormat::Build(grid, [&] { EstimateBuild(grid, strWBS, font, xaReport); });
}
