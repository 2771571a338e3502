// The rates of a fee-rate file: the twelve category rows of a new file, the
// lookup of the rates from a fee-rate standard by the parameters of the sheet,
// and the three sums of a row.
//
// A standard (registry kind 19) holds rows (XM_ID, PValue) of twelve rates
// Value1 ... Value12, one per fee category; the rate of category c of row R is
// R[c]. Every rate is in percent and stored as the standard gives it, except
// the increments of the two distance items, which are rounded to three
// decimals (half away from zero) before the lower point's rate is added.

#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "database/ProgramState.h"
#include "database/PropertySheet.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/RateCoefficient.h"
#include "feerate/clsFile_FL.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"

namespace {

using Rates = std::array<double, 12>;  // index c - 1

// The fee items whose parameter is a distance in km, with the points at which
// the standard gives the rate, its increase row (PValue 0) and the distance
// per increase beyond the last point.
struct DistanceItem {
    int xmID;
    std::vector<double> points;
    double per;
};
const DistanceItem kFood{23, {1, 3, 5, 8, 10, 15, 20, 25, 30, 40, 50}, 10};
const DistanceItem kTransfer{26, {50, 100, 300, 500, 1000}, 100};

constexpr int kDeduction = 310;  // "上级管理费": subtracts the (31, 0) rates from Value31

// Columns that the lookup never resets.
bool IsKeyColumn(const QString& name) {
    return name.compare(QLatin1String("FID"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("Code"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0;
}

double Number(const platform::Variant& v) { return v.IsNull() ? 0.0 : v.ToDouble(); }

Rates RatesOf(dao::Recordset& rs) {
    Rates r{};
    for (int c = 1; c <= 12; ++c) r[c - 1] = Number(rs.Fields(QStringLiteral("Value%1").arg(c)).Value());
    return r;
}

// The standard row (F, x, p), sought by its exact key.
std::optional<Rates> StandardRow(std::int32_t lngFLDE, int xmID, double p) {
    dao::Recordset& tbl = *basMain::gclsDB_Tarvo->tblValue_FLDE;
    tbl.Seek(QStringLiteral("="), {lngFLDE, xmID, p});
    if (tbl.NoMatch()) return std::nullopt;
    return RatesOf(tbl);
}

// The rows of item x with a PValue above 0 (the points; the increase row with
// PValue 0 is no point), in ascending PValue.
std::vector<std::pair<double, Rates>> Points(std::int32_t lngFLDE, int xmID) {
    std::vector<std::pair<double, Rates>> points;
    std::shared_ptr<dao::Recordset> rs = basMain::gclsDB_Tarvo->Value_FLDE_Load(lngFLDE, xmID);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const double p = Number(rs->Fields(QStringLiteral("PValue")).Value());
        if (p > 0) points.emplace_back(p, RatesOf(*rs));
    }
    return points;
}

// The rates of the categories 1 to 12 of a list as a lookup leaves them: by
// category, the value of every column that is no key.
using RateRows = std::map<int, std::map<QString, double>>;

// Writes a rate into one column of every category row, the rate computed
// from the row's category and the column's value as it stands.
template <class Rate>
void WriteAll(RateRows& rows, const QString& column, Rate rate) {
    for (auto& [c, values] : rows) values[column] = rate(c, values[column]);
}

// The lookup of the rates of list's categories by the parameters of sheet
// (its first rowCount rows) from the standard the sheet names; see
// clsFile_FL::FLDE_Lookup. The list is only read. A parameter the standard
// cannot serve ends the pass with its name in failed.
RateRows LookUpRates(const VariantArray& sheet, int rowCount, dao::Recordset& list, QString& failed) {
    RateRows rows;
    const std::int32_t standard = static_cast<std::int32_t>(PropertySheet::Get(sheet, QStringLiteral("费率标准")));

    // 1. Reset.
    const std::optional<Rates> night = StandardRow(standard, 13, 1);
    if (list.RecordCount() > 0) {
        for (list.MoveFirst(); !list.IsEOF(); list.MoveNext()) {
            const int c = list.Fields(QStringLiteral("Code")).Value().ToInt();
            if (c < 1 || c > 12) continue;
            std::map<QString, double>& values = rows[c];
            for (int i = 0; i < list.FieldCount(); ++i)
                if (!IsKeyColumn(list.Fields(i).Name())) values[list.Fields(i).Name()] = 0.0;
            if (night) values[QStringLiteral("Value13")] = (*night)[c - 1];
        }
    }

    // 2. Parameters.
    for (int i = 1; i < rowCount && i < sheet.RowCount(); ++i) {
        const double d = sheet.Value(i, 2).ToDouble();
        const int x = sheet.Value(i, 4).ToInt();
        if (d == 0 || x == 0) continue;
        const QString name = sheet.Text(i, 0);
        const QString column = QStringLiteral("Value%1").arg(x);
        const auto fail = [&] {
            failed = name;
            return rows;
        };

        if (x == kFood.xmID || x == kTransfer.xmID) {
            const DistanceItem& item = x == kFood.xmID ? kFood : kTransfer;
            const double first = item.points.front(), last = item.points.back();
            bool isPoint = false;
            for (double p : item.points) isPoint = isPoint || p == d;
            if (isPoint) {
                const std::optional<Rates> row = StandardRow(standard, x, d);
                if (!row) return fail();
                WriteAll(rows, column, [&](int c, double) { return (*row)[c - 1]; });
            } else if (d < first) {
                // Proportional below the first point: d × (23, 1), d / 50 × (26, 50).
                const std::optional<Rates> row = StandardRow(standard, x, first);
                if (!row) return fail();
                WriteAll(rows, column, [&](int c, double) {
                    return vb::FormatRound(x == kFood.xmID ? d * (*row)[c - 1] : d / first * (*row)[c - 1], 3);
                });
            } else if (d > last) {
                const std::optional<Rates> row = StandardRow(standard, x, last);
                if (!row) return fail();
                WriteAll(rows, column, [&](int c, double) { return (*row)[c - 1]; });
                const std::optional<Rates> increase = StandardRow(standard, x, 0);
                if (!increase) return fail();
                WriteAll(rows, column, [&](int c, double v) {
                    return v + vb::FormatRound((d - last) * (*increase)[c - 1] / item.per, 3);
                });
            } else {
                const std::vector<std::pair<double, Rates>> points = Points(standard, x);
                size_t hi = 0;
                while (hi < points.size() && points[hi].first <= d) ++hi;
                if (hi == points.size() || hi == 0) return fail();
                const auto& [loP, lo] = points[hi - 1];
                const auto& [hiP, up] = points[hi];
                // The bindings go in by init-captures: clang before version 16
                // refuses a lambda that captures a structured binding.
                WriteAll(rows, column, [&d, loP = loP, hiP = hiP, &lo = lo, &up = up](int c, double) {
                    return lo[c - 1] + vb::FormatRound((up[c - 1] - lo[c - 1]) * (d - loP) / (hiP - loP), 3);
                });
            }
        } else if (x == kDeduction) {
            const std::optional<Rates> row = StandardRow(standard, 31, 0);
            if (!row) return fail();
            WriteAll(rows, QStringLiteral("Value31"), [&](int c, double v) { return v - (*row)[c - 1]; });
        } else {
            const std::optional<Rates> row = StandardRow(standard, x, d);
            if (!row) return fail();
            WriteAll(rows, column, [&](int c, double) { return (*row)[c - 1]; });
        }
    }
    return rows;
}

// True for the columns of a rate (Value11 ... Value32); the sums are formed.
bool IsRateColumn(const QString& name) { return name.startsWith(QLatin1String("Value"), Qt::CaseInsensitive); }

// Two rates are the same to the stored precision of a rate.
bool SameRate(double a, double b) { return std::abs(a - b) < 5e-7; }

}  // namespace

void clsFile_FL::List_Init() {
    for (std::int16_t code = 1; code <= 12; ++code) {
        rsList->AddNew();
        rsList->Fields(QStringLiteral("FID")) = platform::Variant(FID());
        rsList->Fields(QStringLiteral("Code")) = platform::Variant(code);
        rsList->Fields(QStringLiteral("Name")) = platform::Variant(basMain::strFLClass[static_cast<size_t>(code)]);
        if (code == 9 || code == 10) rsList->Fields(QStringLiteral("Value13")) = platform::Variant(0.5);
        rsList->Update();
    }
    rsList->MoveFirst();
}

// 1. Reset: every rate and sum of the rows with Code 1 to 12 becomes 0, then
//    Value13 the night-work rate of the standard row (13, 1) when it has one.
//    Rows outside 1 to 12 keep their rates.
// 2. Parameters: the sheet's rows from 1 on, in row order; a row with value d
//    = 0 or fee item x = 0 is skipped. By x:
//    - 23 (food transport, d in km; points 1 ... 50, increase per 10 km):
//      at a point the point's rate; d < 1: d × (23, 1)[c] rounded; d > 50:
//      (23, 50)[c] + ((d - 50) × (23, 0)[c] / 10, rounded); else interpolation.
//    - 26 (site transfer; points 50 ... 1000, increase per 100 km): at a
//      point its rate; d < 50: d / 50 × (26, 50)[c] rounded; d > 1000:
//      (26, 1000)[c] + ((d - 1000) × (26, 0)[c] / 100, rounded); else
//      interpolation.
//    - 310: Value31 - (31, 0)[c], whatever the size of d (may go below 0).
//    - any other x: the rate of the row (x, d) into Value<x>.
//    Interpolation between lo and hi, hi the first point above d and lo the
//    point before it: lo[c] + ((hi[c] - lo[c]) × (d - lo) / (hi - lo),
//    rounded). E.g. points 10 → 1.5 and 15 → 1.8125, d = 11: 1.5 + 0.063 = 1.563.
//    A later parameter writing the same column replaces the earlier value.
// A standard row that a parameter needs and the standard lacks ends the pass
// with "'<name>'参数选择错误..."; what was written so far stays.
void clsFile_FL::FLDE_Lookup(const KeptRates& kept) {
    if (!rsList) return;
    std::shared_ptr<dao::Recordset> list = rsList->Clone();
    QString failed;
    const RateRows rows = LookUpRates(*PropertyArray, ArrayRows, *list, failed);
    if (!failed.isEmpty())
        vb::MsgBox(QStringLiteral("'") + failed +
                       QStringLiteral("'参数选择错误，可能是更换费率标准后缺少原选项，请更正后再保存！"),
                   vb::vbOKOnly);
    if (list->RecordCount() == 0) return;
    for (list->MoveFirst(); !list->IsEOF(); list->MoveNext()) {
        const int c = list->Fields(QStringLiteral("Code")).Value().ToInt();
        const auto row = rows.find(c);
        if (row == rows.end()) continue;
        list->Edit();
        for (const auto& [column, value] : row->second)
            if (!kept.count({c, column})) list->Fields(column) = platform::Variant(value);
        list->Update();
    }
}

clsFile_FL::KeptRates clsFile_FL::Rates_NotLookedUp(const VariantArray& sheet, int rowCount) {
    KeptRates typed;
    if (!rsList) return typed;
    std::shared_ptr<dao::Recordset> list = rsList->Clone();
    QString failed;
    const RateRows rows = LookUpRates(sheet, rowCount, *list, failed);
    if (list->RecordCount() == 0) return typed;
    for (list->MoveFirst(); !list->IsEOF(); list->MoveNext()) {
        const int c = list->Fields(QStringLiteral("Code")).Value().ToInt();
        const auto row = rows.find(c);
        if (row == rows.end()) continue;
        for (const auto& [column, value] : row->second)
            if (IsRateColumn(column) && !SameRate(Number(list->Fields(column).Value()), value))
                typed.insert({c, column});
    }
    return typed;
}

void clsFile_FL::Property_Confirm() {
    // The sheet as it was stored before this confirmation.
    VariantArray before;
    const int beforeRows = PropertySheet::Fill(before, *basMain::gclsDB_Tarvo->Property_FL_Load(FID()), 5);
    Property_Save();
    const bool neverLookedUp = WithoutRates();
    bool same = beforeRows == ArrayRows;
    for (int row = 0; same && row < ArrayRows && row < before.RowCount() && row < PropertyArray->RowCount(); ++row)
        same = before.Value(row, 2).ToDouble() == PropertyArray->Value(row, 2).ToDouble();
    if (same && !neverLookedUp) return;
    KeptRates kept;
    if (!neverLookedUp) {
        // The rates the stored parameters do not give (typed into the list, or
        // brought by an import) that the new parameters would change.
        const KeptRates typed = Rates_NotLookedUp(before, beforeRows);
        const KeptRates changing = Rates_NotLookedUp(*PropertyArray, ArrayRows);
        for (const auto& cell : typed)
            if (changing.count(cell)) kept.insert(cell);
        if (!kept.empty() && Rates_AskReplace(kept)) kept.clear();
    }
    Property_Update(kept);
}

bool clsFile_FL::Rates_AskReplace(const KeptRates& typed) {
    std::set<int> codes;
    for (const auto& cell : typed) codes.insert(cell.first);
    QStringList classes;
    const std::shared_ptr<dao::Recordset> list = rsList->Clone();
    if (list->RecordCount() > 0)
        for (list->MoveFirst(); !list->IsEOF(); list->MoveNext()) {
            if (!codes.count(list->Fields(QStringLiteral("Code")).Value().ToInt())) continue;
            QString name = list->Fields(QStringLiteral("Name")).Value().ToString();
            name.remove(QLatin1Char(' ')).remove(QChar(0x3000));
            if (!classes.contains(name)) classes << name;
        }
    const QString question = QStringLiteral("费率参数已修改，按新参数查取费率将替换以下类别中手工输入的") +
                             QString::number(typed.size()) + QStringLiteral("个费率：") + vb::vbCrLf +
                             classes.join(QStringLiteral("、")) + vb::vbCrLf +
                             QStringLiteral("是否替换？选“否”保留这些费率，其余费率按新参数查取。");
    return vb::AskDestructive(question, vb::vbYesNo + vb::vbQuestion);
}

void clsFile_FL::Property_Update(const KeptRates& kept) {
    vb::HourglassGuard busy;
    if (!rsList) return;
    // The rates looked up and the sums written over them are one change.
    std::optional<dao::Transaction> sums;
    {
        const dao::ListPosition position(rsList);
        sums.emplace(*basMain::gclsDB_Tarvo->Database());
        FLDE_Lookup(kept);
        if (rsList->RecordCount() > 0)
            for (rsList->MoveFirst(); !rsList->IsEOF(); rsList->MoveNext()) FLComput();
    }
    // Marked with the sums and told at their commit, the list back on its row.
    Rates_Mark();
    sums->Commit();
}

// Both fee-rate panes read the rates and sums of the list.
const dao::MarkMap clsFile_FL::kMarkTables{"clsFile_FL", {{1u, "Rates"}}, {{"List_FL", 1u}}};

void clsFile_FL::Rates_Mark() {
    const clsDB_Tarvo* db = basMain::gclsDB_Tarvo.get();
    const QPointer<clsFile_FL> self(this);
    marks_.Mark(db ? db->Database().get() : nullptr, 1u, [self](unsigned) {
        if (self) emit self->RatesChanged();
    }, FID());
}

void clsFile_FL::FLComput() {
    const auto sum = [&](int first, int last) {
        double total = 0;
        for (int x = first; x <= last; ++x) total += Number(rsList->Fields(QStringLiteral("Value%1").arg(x)).Value());
        return vb::FormatRound(total, 3);
    };
    const double zj = sum(11, 17), xc = sum(21, 26), jj = sum(31, 32);
    rsList->Edit();
    rsList->Fields(QStringLiteral("ZJFL")) = platform::Variant(zj);
    rsList->Fields(QStringLiteral("XCFL")) = platform::Variant(xc);
    rsList->Fields(QStringLiteral("JJFL")) = platform::Variant(jj);
    rsList->Update();
}
