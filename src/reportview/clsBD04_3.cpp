#include "reportview/clsBD04_3.h"

#include <array>
#include <map>
#include <vector>

#include "bill/AnalysisBalance.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttables/clsDB_Tarvo_GY.h"
#include "reportview/SheetBlanks.h"

namespace {

using platform::Variant;

// The rate of a fee line of the analysis: none, or the fee class's rate.
enum class AnalysisRate { None, ZJFL, XCFL, JJFL };

// The eleven fee lines, rows n + 2 to n + 12: label, field of the sub-item's
// head row, rate, and the field's picture.
struct AnalysisFeeLine {
    const char16_t* label;
    const char* field;
    AnalysisRate rate;
    const char* mask;
};

constexpr std::array<AnalysisFeeLine, 11> kAnalysisFeeLines = {{
    {u"其他材料费", "JE_NotKeyCL", AnalysisRate::None, "0"},
    {u"其他机械使用费", "JE_NotKeyJX", AnalysisRate::None, "0"},
    {u"摊销费", "QTGC", AnalysisRate::None, "0"},
    {u"其他直接费", "ZJValue", AnalysisRate::ZJFL, "0"},
    {u"现场经费", "XCValue", AnalysisRate::XCFL, "0"},
    {u"间接费", "JJValue", AnalysisRate::JJFL, "0"},
    {u"技术装备费", "ZBValue", AnalysisRate::None, "0"},
    {u"计划利润", "LRValue", AnalysisRate::None, "0"},
    {u"税金", "SJValue", AnalysisRate::None, "0"},
    {u"合计", "JAValue", AnalysisRate::None, "0"},
    {u"单位单价", "JADJ", AnalysisRate::None, "0.00"},
}};

// The fields of a sub-item's head row that the fees stand on: the quota base
// price and the direct cost, 定额直接工程费 and 直接工程费.
constexpr std::array<const char*, 4> kAnalysisBases = {"DE999", "RCJ999", "ZJDE", "ZJRCJ"};

// The rate shown beside a fee, as the printed sheets give it
// (bill::Analysis_SheetRate): the fees stand on 定额基价 (其他直接费, 现场经费)
// and 定额直接工程费 (间接费), or on 直接费 and 直接工程费 when the option
// charges the fees on the direct cost; a fee or base not stored shows the
// class's rate.
Variant AnalysisShownRate(const Variant& stated, AnalysisRate line, const Variant& fee,
                          const std::vector<Variant>& bases) {
    const bool onDirect = basMain::intZJQF == 1;
    const Variant& base = line == AnalysisRate::JJFL ? bases[onDirect ? 3 : 2] : bases[onDirect ? 1 : 0];
    if (fee.IsMissing() || base.IsMissing()) return stated;
    return bill::Analysis_SheetRate(stated, fee.ToDouble(), base.ToDouble());
}

struct AnalysisResource {
    Variant code, name, unit, price;
};

[[noreturn]] void AnalysisNoObject() {
    platform::RaiseNoObject();
}

void AnalysisBuild(basPublic::StorageGrid& grid, const QString& strWBS, const vb::FontSpec& font,
                   const std::shared_ptr<VariantArray>& xaReport) {
    const SheetBlanks blanks(font);
    const auto [project, db, file] = SheetBlanks::Begin(grid);
    const std::int32_t fid = file->FID();

    const auto subs = db.SubList_Load(fid, strWBS);
    const int m = subs->RecordCount();
    // The resources that the catalogue holds, with the analysis's prices.
    std::vector<AnalysisResource> resources;
    {
        const auto rs = reporttables::BD04_4_Load(db, fid, strWBS);
        if (!(rs->IsEOF() && rs->IsBOF()))
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                resources.push_back({rs->Fields(QStringLiteral("RCJCode")).Value(),
                                     rs->Fields(QStringLiteral("Name")).Value(),
                                     rs->Fields(QStringLiteral("Unit")).Value(),
                                     rs->Fields(QStringLiteral("DJValue")).Value()});
    }
    const int n = static_cast<int>(resources.size());
    const std::map<int, SheetFeeRates> classes = SheetFeeClasses(*file);
    // The head rows of the item's sub-items by DECount (the first row of each):
    // the fee lines' fields, then the bases.
    std::map<int, std::vector<Variant>> heads;
    {
        const auto rs = reporttables::BD04_4H_Load(db, fid, true, strWBS);
        if (!(rs->IsEOF() && rs->IsBOF()))
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
                const Variant deCount = rs->Fields(QStringLiteral("DECount")).Value();
                if (deCount.IsMissing() || heads.count(deCount.ToInt())) continue;
                std::vector<Variant> fields;
                for (const auto& line : kAnalysisFeeLines)
                    fields.push_back(rs->Fields(QString::fromLatin1(line.field)).Value());
                for (const char* base : kAnalysisBases) fields.push_back(rs->Fields(QString::fromLatin1(base)).Value());
                heads.emplace(deCount.ToInt(), std::move(fields));
            }
    }
    const auto values = db.tblValue;
    if (!values) AnalysisNoObject();

    VariantArray& xa = *xaReport;
    xa.ReDim(n + 13, m + 1);

    // Column 0: heading, resources, the empty row, the fee labels.
    xa.SetValue(0, 0, blanks.Heading());
    for (int i = 0; i < n; ++i)
        xa.SetValue(i + 1, 0, blanks.Resource(resources[i].name, resources[i].unit, resources[i].price, true));
    xa.SetValue(n + 1, 0, QString());
    for (size_t f = 0; f < kAnalysisFeeLines.size(); ++f)
        xa.SetValue(n + 2 + static_cast<int>(f), 0, blanks.FeeLabel(QString::fromUtf16(kAnalysisFeeLines[f].label)));

    int j = 0;
    if (!(subs->IsEOF() && subs->IsBOF())) {
        for (subs->MoveFirst(); !subs->IsEOF(); subs->MoveNext()) {
            ++j;
            grid.AddColumn(j, 1, SheetBlanks::QuotaCaption(*subs), SheetBlanks::kQuotaWidth,
                           basPublic::StorageAlign::General, true);
            xa.SetValue(0, j, blanks.QuotaHeading());
            const Variant deid = subs->Fields(QStringLiteral("DEID")).Value();
            for (int i = 0; i < n; ++i) {
                values->Seek(QStringLiteral("="), {deid.ToQVariant(), resources[i].code.ToQVariant()});
                if (values->NoMatch()) {
                    xa.SetValue(i + 1, j, QString());
                    continue;
                }
                // The amount of the resource in the sub-item: its quantity
                // times the analysis price, in whole units (3.086 x 60.5 gives "187").
                const Variant quantity = values->Fields(QStringLiteral("SLValue")).Value();
                const QString amount = quantity.IsMissing() || resources[i].price.IsMissing()
                                           ? QString()
                                           : vb::Format(quantity.ToDouble() * resources[i].price.ToDouble(),
                                                        QStringLiteral("0"));
                xa.SetValue(i + 1, j,
                            blanks.Consumption(values->Fields(QStringLiteral("TZDEValue")).Value(), quantity, amount));
            }
            xa.SetValue(n + 1, j, QString());
            // The fee class's rates; a class the fee-rate file lacks is named
            // once for the column, which keeps its amounts with empty rates.
            const Variant flNo = subs->Fields(QStringLiteral("FLNo")).Value();
            const auto found = flNo.IsMissing() ? classes.end() : classes.find(flNo.ToInt());
            // Class 0 ("不计综合费") has no rates and no message.
            if (found == classes.end() && (flNo.IsMissing() || flNo.ToInt() != 0))
                vb::MsgBox(QStringLiteral("费率工程类别不存在！费率编号：") +
                               (flNo.IsMissing() ? QString() : vb::CStr(flNo)),
                           vb::vbOKOnly);
            const SheetFeeRates* rates = found == classes.end() ? nullptr : &found->second;
            const Variant deCount = subs->Fields(QStringLiteral("DECount")).Value();
            const auto head = deCount.IsMissing() ? heads.end() : heads.find(deCount.ToInt());
            // Without its head row the column's fee cells stay empty.
            for (size_t f = 0; f < kAnalysisFeeLines.size(); ++f) {
                const AnalysisFeeLine& line = kAnalysisFeeLines[f];
                const int row = n + 2 + static_cast<int>(f);
                if (head == heads.end()) {
                    xa.SetValue(row, j, QString());
                    continue;
                }
                const QString amount = vb::Format(head->second[f], QString::fromLatin1(line.mask));
                Variant rate;
                switch (line.rate) {
                    case AnalysisRate::None: break;
                    case AnalysisRate::ZJFL: rate = rates ? rates->zjfl : Variant(); break;
                    case AnalysisRate::XCFL: rate = rates ? rates->xcfl : Variant(); break;
                    case AnalysisRate::JJFL: rate = rates ? rates->jjfl : Variant(); break;
                }
                if (line.rate != AnalysisRate::None) {
                    const std::vector<Variant> bases(head->second.begin() + kAnalysisFeeLines.size(),
                                                     head->second.end());
                    rate = AnalysisShownRate(rate, line.rate, head->second[f], bases);
                }
                xa.SetValue(row, j,
                            line.rate == AnalysisRate::None
                                ? blanks.Single(amount)
                                : blanks.RateLine(vb::Format(rate, QStringLiteral("0.000")), amount));
            }
        }
    }

    grid.SetArray(xaReport);
}

}  // namespace

void clsBD04_3::FormatGrid(basPublic::StorageGrid& grid, const QString& strWBS, const vb::FontSpec& font) {
    StorageGridFormat::Build(grid, [&] { AnalysisBuild(grid, strWBS, font, xaReport); });
}
