#include "adjust/TZText.h"

#include "database/Kinds.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"

namespace adjust {

std::array<bool, kPageCount> DETZ_PagesShown(int deType, int pType, bool hasPB_SJ, bool hasPB_HL) {
    const bool estimate = Kinds::ProjectOf(static_cast<std::int16_t>(pType)).indexTables;
    const Kinds::QuotaLibraryKind& library = Kinds::LibraryOf(static_cast<std::int16_t>(deType));
    std::array<bool, kPageCount> shown{};
    shown[kPageFZ] = !library.indicatorAdjustment;
    shown[kPagePB_SJ] = library.mixSubstitution && hasPB_SJ;
    shown[kPagePB_HL] = library.stabilisedSoil && hasPB_HL;
    shown[kPageRCJ] = true;
    shown[kPageDJ] = true;
    shown[kPageKXJY] = estimate;
    shown[kPageZH] = library.indicatorAdjustment && estimate;
    shown[kPageResult] = true;
    shown[kPageExit] = true;
    return shown;
}

namespace {

bool IsNumber(const platform::Variant& v) { return vb::IsNumeric(v); }
bool IsNumber(const QString& s) { return vb::IsNumeric(platform::Variant(s)); }

// The text of a value read from the database: a double with at most 15
// significant digits and no trailing zeros (0.5, 12, 1.25).
QString ValueText(const platform::Variant& v) {
    if (v.IsMissing()) return QString();
    if (IsNumber(v)) return vb::CStr(platform::Variant(vb::CDbl(v)));
    return v.ToString();
}

// Two values differ when both are there and unequal; a comparison with Null on
// either side is no difference.
bool Differ(const platform::Variant& a, const platform::Variant& b) {
    if (a.IsMissing() || b.IsMissing()) return false;
    if (IsNumber(a) && IsNumber(b)) return vb::CDbl(a) != vb::CDbl(b);
    return a.ToString() != b.ToString();
}

// The last n characters of a code read as an integer: "1010005" with n = 3
// gives "5", "1010120" gives "120".
QString Short(const QString& code, int n) {
    return QString::number(static_cast<qint64>(vb::Val(vb::Right(code.trimmed(), n))));
}

void Append(QString& x, const QString& mark) {
    if (x.isEmpty())
        x = mark;
    else
        x += QLatin1Char(',') + mark;
}

std::int32_t Code(const platform::Variant& v) { return IsNumber(v) ? vb::CLng(v) : 0; }

}  // namespace

TZTextResult TZText_Build(const TZTextInput& in) {
    static const QString kPlus = QStringLiteral("＋");
    static const QString kTimes = QStringLiteral("×");
    TZTextResult result;
    // An auxiliary quota shows as the last part of its display number: the
    // last 3 digits of a budget quota's code, 2 of a sub-item index's (3 for a
    // line of no library kind).
    int n = 3;
    for (const int part : Kinds::LibraryOf(static_cast<std::int16_t>(in.DEType)).parts)
        if (part > 0) n = part;
    QString S;
    QString T;
    bool F = false;

    // 1. Auxiliary quotas; the third takes the product of the two amounts.
    if (in.page0Shown) {
        if (IsNumber(in.FZ[0])) S = kPlus + Short(in.FZ[0], n) + kTimes + in.FZ[1];
        if (IsNumber(in.FZ[2])) S += kPlus + Short(in.FZ[2], n) + kTimes + in.FZ[3];
        if (IsNumber(in.FZ[4])) {
            for (int box : {1, 3})
                if (!IsNumber(in.FZ[box])) {
                    result.badAmountBox = box;
                    return result;
                }
            const double product = vb::CDbl(platform::Variant(in.FZ[3])) * vb::CDbl(platform::Variant(in.FZ[1]));
            S += kPlus + Short(in.FZ[4], n) + kTimes + vb::CStr(platform::Variant(product));
        }
    }
    // 2.
    T = S;
    // 3. Mortar and concrete mixes.
    if (in.page1Shown) {
        for (const TZMixRow& row : in.mixes) {
            const bool codeChanged = Differ(row.TZPBCode, row.DEPBCode);
            const bool valueChanged = Differ(row.TZPBValue, row.DEPBValue);
            if (!codeChanged && !valueChanged) continue;
            F = true;
            const auto oldText = in.listSJ.constFind(Code(row.DEPBCode));
            if (oldText != in.listSJ.constEnd()) Append(T, *oldText + QStringLiteral(",-") + ValueText(row.DEPBValue));
            if (codeChanged) {
                const auto newText = in.listSJ.constFind(Code(row.TZPBCode));
                if (newText != in.listSJ.constEnd()) {
                    T += QLatin1Char(',') + *newText;
                    if (valueChanged) T += QStringLiteral(",+") + ValueText(row.TZPBValue);
                }
            }
        }
        if (in.station) {
            Append(T, QStringLiteral("集中拌"));
            F = true;
        }
    }
    // 4. Stabilised-soil contents: every content with a number, once one differs
    // from the quota's and is not 0.
    if (in.page2Shown) {
        QString L;
        bool any = false;
        for (const TZContentRow& row : in.contents) {
            if (!IsNumber(row.TZPBValue)) continue;
            if (Differ(row.TZPBValue, row.DEPBValue) && vb::CDbl(row.TZPBValue) != 0) any = true;
            if (!L.isEmpty()) L += QLatin1Char(':');
            L += ValueText(row.TZPBValue);
        }
        if (any) {
            Append(T, L);
            F = true;
        }
    }
    // 5. Coefficients: one uniform mark when the three texts are identical.
    const QString& a = in.XS[0];
    const QString& b = in.XS[1];
    const QString& c = in.XS[2];
    if (IsNumber(a) || IsNumber(b) || IsNumber(c)) {
        if (a == b && b == c) {
            Append(T, QStringLiteral("定额×") + a);
            Append(S, QStringLiteral("定额×") + a);
        } else {
            const std::pair<const QString*, const char*> marks[] = {{&a, "工×"}, {&b, "料×"}, {&c, "机×"}};
            for (const auto& [text, mark] : marks)
                if (IsNumber(*text)) {
                    Append(T, QString::fromUtf8(mark) + *text);
                    F = true;
                }
        }
    }
    // 6. - 8. Tunnel, compaction, gravel.
    if (in.tunnel) {
        Append(T, QStringLiteral("洞内"));
        F = true;
    }
    if (in.page0Shown && IsNumber(in.FZ[5])) {
        Append(T, QStringLiteral("压机×") + in.FZ[5]);
        F = true;
    }
    if (in.gravel) {
        Append(T, QStringLiteral("改砾石"));
        F = true;
    }
    // 9. Replacements: new code, "换", replaced code.
    for (const TZReplaceRow& row : in.replacements) {
        Append(T, ValueText(row.TZRCJCode) + QStringLiteral("换") + ValueText(row.DERCJCode));
        F = true;
    }
    // 10. Typed consumption.
    for (const TZConsumptionRow& row : in.consumption)
        if (IsNumber(row.TZValue)) {
            Append(T, ValueText(row.RCJCode) + QStringLiteral("量") + ValueText(row.TZValue));
            F = true;
        }
    // 11. Individual prices (a price never typed writes the code and "价" alone).
    if (in.page4Bound)
        for (const TZPriceRow& row : in.prices) {
            Append(T, ValueText(row.RCJCode) + QStringLiteral("价") + ValueText(row.Value));
            F = true;
        }
    // 12. - 13.
    if (F) Append(S, QStringLiteral("改"));
    result.TZText = T;
    result.CodeText = in.displayNumber + S;
    return result;
}

}  // namespace adjust
