// The calculation rows of an imported item: quota lines (No1Comput) with their
// consumption (No1RCJ) and adjustments (TZPB_SJ, TZPB_HL, TZRCJ, TZZB),
// quantity-times-price rows (GYBB05) and formula rows (GYBB06 or a given
// formula), written into their own tables.

#include <QSet>
#include <cmath>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/TransferCheck.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "import/Tarvo5Kinds.h"
#include "import/Tarvo5Rows.h"
#include "import/clsProjInput_Tarvo5.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/Conversions.h"
#include "project/clsProject.h"

using ProjImport::RowWriter;
using ProjImport::V5Int;
using ProjImport::V5Num;
using ProjImport::V5NumberText;
using ProjImport::V5Txt;
using ProjImport::V5Val;

namespace {

// The columns that are never copied by name over a new row's keys.
const QStringList& Tarvo5KeyColumns() {
    static const QStringList keys{QStringLiteral("DEID"), QStringLiteral("FID"), QStringLiteral("WBS")};
    return keys;
}

// The libraries whose quotas ship content rows (1 and 2) and mix rows (1).
bool ShipsContentRows(std::int32_t lngFID_DE) { return lngFID_DE == 1 || lngFID_DE == 2; }
bool ShipsMixRows(std::int32_t lngFID_DE) { return lngFID_DE == 1; }

// A quota code: a whole number of 32 bits (1003001), not a text or 1e300.
bool IsQuotaCode(const platform::Variant& code) {
    if (code.IsMissing() || code.IsString() || !code.IsNumber()) return false;
    const double value = code.ToDouble();
    return value == std::floor(value) && value >= -2147483648.0 && value <= 2147483647.0;
}

}  // namespace

// Each quota line is read in steps that are skipped when they fail (the line
// with everything under it, its consumption, each adjustment table), so that
// one bad line costs that line and not the import; the skipped steps are
// listed at the end.
void clsProjInput_Tarvo5::DE_Input(clsFile_XX& file) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    dao::Database& target = *db.Database();
    const std::int16_t intPType = basMain::gclsProject->PType;
    const bool indicators = Kinds::ProjectOf(intPType).indicatorRows;
    RowWriter line(target, QStringLiteral("SubList"));
    RowWriter consumption(target, QStringLiteral("Value"));
    std::shared_ptr<dao::Recordset> rs;
    Reading(QStringLiteral("No1Comput，项目") + file.WBS(), [&] { rs = Item_Load(QStringLiteral("No1Comput")); });
    std::int16_t lineNumber = 0;
    const auto entry = [&](const QString& table) {
        return fileName_ + QLatin1Char(' ') + file.WBS() + QStringLiteral("：") + table + QStringLiteral("（DEID ") +
               QString::number(DEID) + QStringLiteral("）");
    };
    for (; !rs->IsEOF(); rs->MoveNext()) {
        DEID = V5Int(*rs, QStringLiteral("DEID"));
        ++lineNumber;
        std::int32_t lngDEID = 0;
        const bool stored = Skippable(entry(QStringLiteral("No1Comput")), [&] {
            // The quota line: FID, WBS, the columns from the tenth on by name,
            // then Value to three decimals (2.0004 -> 2); numbered 1, 2, … in
            // reading order when the row brings no DECount (no such column, or
            // Null).
            line.Set(QStringLiteral("FID"), file.FID());
            line.Set(QStringLiteral("WBS"), file.WBS());
            line.SetFrom(*rs, 9, Tarvo5KeyColumns());
            if (line.Get(QStringLiteral("DECount")).IsMissing()) line.Set(QStringLiteral("DECount"), lineNumber);
            line.Set(QStringLiteral("Value"), vb::FormatRound(V5Num(*rs, QStringLiteral("Value")), 3));
            // A quota code that is no whole 32-bit number names no quota: the
            // line is skipped, as one without a code is.
            const platform::Variant deCode = V5Val(*rs, QStringLiteral("DECode"));
            if (!IsQuotaCode(deCode))
                throw platform::Error(TransferCheck::kErrDamaged,
                                      TransferCheck::DamagedText(dbPath_, QStringLiteral("No1Comput"),
                                                                 QStringLiteral("DECode")));
            const QString strDECode = V5Txt(*rs, QStringLiteral("DECode"));
            line.Set(QStringLiteral("DECode"), deCode);
            std::int32_t lngFID_DE = 0;
            const platform::Variant deType5 = V5Val(*rs, QStringLiteral("DEType"));
            const auto kind = deType5.IsMissing() ? std::nullopt : Tarvo5Kinds::QuotaLineKindOf(deType5.ToInt());
            if (kind) {
                const Tarvo5Kinds::LibraryKind* library = Tarvo5Kinds::FindLibraryKind(kind->DEType);
                lngFID_DE = library->standardFID;
                // A supplementary line whose library is unknown takes the
                // standard library of its kind.
                if (kind->supplementary) lngFID_DE = LibraryMember(kind->DEType).value_or(library->standardFID);
                line.Set(QStringLiteral("DEType"), kind->DEType);
                line.Set(QStringLiteral("FID_DE"), lngFID_DE);
                line.Set(QStringLiteral("CodeText"), basPublic::DE_Text(lngFID_DE, strDECode, intPType));
            }
            lngDEID = static_cast<std::int32_t>(line.Insert());
            file.SetDEID(lngDEID);
            if (ShipsContentRows(lngFID_DE)) file.TZPB_HL_AddNew(strDECode.toInt());
            if (ShipsMixRows(lngFID_DE)) file.TZPB_SJ_AddNew(strDECode.toInt());
        });
        if (!stored) continue;

        // Consumption: one row per code, the first; the version-5 consumption
        // into DEValue (three decimals) and TZDEValue, unless the row brings
        // columns of those names.
        Skippable(entry(QStringLiteral("No1RCJ")), [&] {
            QSet<std::int32_t> codes;
            auto rsRCJ = DEID_Load(QStringLiteral("No1RCJ"));
            for (; !rsRCJ->IsEOF(); rsRCJ->MoveNext()) {
                const platform::Variant code = V5Val(*rsRCJ, QStringLiteral("RCJCode"));
                if (code.IsMissing() || codes.contains(code.ToInt())) continue;
                codes.insert(code.ToInt());
                consumption.Set(QStringLiteral("FID"), file.FID());
                consumption.Set(QStringLiteral("DEID"), lngDEID);
                consumption.Set(QStringLiteral("RCJCode"), code);
                consumption.SetFrom(*rsRCJ, 10, Tarvo5KeyColumns() + QStringList{QStringLiteral("RCJCode")});
                const double value = vb::FormatRound(V5Num(*rsRCJ, QStringLiteral("Value")), 3);
                if (!consumption.IsSet(QStringLiteral("DEValue"))) consumption.Set(QStringLiteral("DEValue"), value);
                if (!consumption.IsSet(QStringLiteral("TZDEValue")))
                    consumption.Set(QStringLiteral("TZDEValue"), consumption.Get(QStringLiteral("DEValue")));
                consumption.Insert();
            }
        });

        // Mix and content adjustments laid over the rows the quota brought,
        // matched by code; the unmatched ones are dropped. A table is read only
        // for the lines it holds rows of.
        if (HasDEIDRows(QStringLiteral("TZPB_SJ")))
            Skippable(entry(QStringLiteral("TZPB_SJ")), [&] {
                auto rsSJ5 = DEID_Load(QStringLiteral("TZPB_SJ"));
                if (rsSJ5->IsEOF()) return;
                auto rsSJ = db.TZPB_SJ_Load(lngDEID);
                for (; !rsSJ5->IsEOF(); rsSJ5->MoveNext()) {
                    rsSJ->FindFirst(QStringLiteral("DEPBCode=") +
                                    QString::number(V5Int(*rsSJ5, QStringLiteral("DEPBCode"))));
                    if (rsSJ->NoMatch()) continue;
                    rsSJ->Edit();
                    rsSJ->Fields(QStringLiteral("TZPBCode")) = V5Val(*rsSJ5, QStringLiteral("TZPBCode"));
                    rsSJ->Fields(QStringLiteral("TZPBWork")) = V5Val(*rsSJ5, QStringLiteral("TZPBWork"));
                    rsSJ->Fields(QStringLiteral("TZPBValue")) = V5Val(*rsSJ5, QStringLiteral("SLValue"));
                    rsSJ->Update();
                }
            });
        if (HasDEIDRows(QStringLiteral("TZPB_HL")))
            Skippable(entry(QStringLiteral("TZPB_HL")), [&] {
                auto rsHL5 = DEID_Load(QStringLiteral("TZPB_HL"));
                if (rsHL5->IsEOF()) return;
                auto rsHL = db.TZPB_HL_Load(lngDEID);
                for (; !rsHL5->IsEOF(); rsHL5->MoveNext()) {
                    rsHL->FindFirst(QStringLiteral("CLCode=") +
                                    QString::number(V5Int(*rsHL5, QStringLiteral("CLCode"))));
                    if (rsHL->NoMatch()) continue;
                    rsHL->Edit();
                    rsHL->Fields(QStringLiteral("TZPBValue")) = V5Val(*rsHL5, QStringLiteral("Value"));
                    rsHL->Update();
                }
            });
        if (HasDEIDRows(QStringLiteral("TZRCJ")))
            Skippable(entry(QStringLiteral("TZRCJ")), [&] {
                RowWriter w(target, QStringLiteral("TZRCJ"));
                for (auto rsRCJ5 = DEID_Load(QStringLiteral("TZRCJ")); !rsRCJ5->IsEOF(); rsRCJ5->MoveNext()) {
                    w.Set(QStringLiteral("DEID"), lngDEID);
                    w.Set(QStringLiteral("FID"), file.FID());
                    w.Set(QStringLiteral("DERCJCode"), V5Val(*rsRCJ5, QStringLiteral("DERCJCode")));
                    w.Set(QStringLiteral("TZRCJCode"), V5Val(*rsRCJ5, QStringLiteral("TZRCJCode")));
                    w.Insert();
                }
            });
        if (indicators && HasDEIDRows(QStringLiteral("TZZB")))
            Skippable(entry(QStringLiteral("TZZB")), [&] {
                RowWriter w(target, QStringLiteral("TZZB"));
                for (auto rsZB5 = DEID_Load(QStringLiteral("TZZB")); !rsZB5->IsEOF(); rsZB5->MoveNext()) {
                    w.Set(QStringLiteral("DEID"), lngDEID);
                    w.Set(QStringLiteral("FID"), file.FID());
                    w.Set(QStringLiteral("GCType"), V5Val(*rsZB5, QStringLiteral("GCType")));
                    w.Set(QStringLiteral("Value"), V5Val(*rsZB5, QStringLiteral("Value")));
                    w.Insert();
                }
            });
    }
}

void clsProjInput_Tarvo5::SLDJ_Input(clsFile_XX& file) {
    RowWriter w(*basMain::gclsDB_Tarvo->Database(), QStringLiteral("SubList_SLDJ"));
    auto rs = Item_Load(QStringLiteral("GYBB05"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        w.Set(QStringLiteral("FID"), file.FID());
        w.Set(QStringLiteral("WBS"), file.WBS());
        for (const char* column : {"ItemCount", "Name", "Unit", "SLValue", "DJValue", "Note"})
            w.Set(QString::fromLatin1(column), V5Val(*rs, QString::fromLatin1(column)));
        w.Insert();
    }
}

void clsProjInput_Tarvo5::Fml_Input(clsFile_XX& file, const QString& strFml) {
    RowWriter w(*basMain::gclsDB_Tarvo->Database(), QStringLiteral("SubList_Fml"));
    if (!strFml.isEmpty()) {
        // A given formula makes the item a formula item with this one row.
        dao::Recordset& rsList = *file.rsList;
        rsList.Edit();
        rsList.Fields(QStringLiteral("isLM_Fml")) = platform::Variant(true);
        rsList.Fields(QStringLiteral("isLM_DE")) = platform::Variant(false);
        rsList.Update();
        file.SetWBS(file.WBS());
        w.Set(QStringLiteral("FID"), file.FID());
        w.Set(QStringLiteral("WBS"), file.WBS());
        w.Set(QStringLiteral("ItemCount"), 1);
        w.Set(QStringLiteral("ComputFml"), strFml);
        w.Insert();
        return;
    }
    auto rs = Item_Load(QStringLiteral("GYBB06"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        w.Set(QStringLiteral("FID"), file.FID());
        w.Set(QStringLiteral("WBS"), file.WBS());
        w.Set(QStringLiteral("ItemCount"), V5Val(*rs, QStringLiteral("ItemCount")));
        w.Set(QStringLiteral("Name"), V5Val(*rs, QStringLiteral("Name")));
        const QString amount = V5NumberText(V5Num(*rs, QStringLiteral("JEValue")));
        QString formula = amount;
        const platform::Variant given = V5Val(*rs, QStringLiteral("ComputFml"));
        if (!given.IsMissing()) {
            formula = Fml_Convert(given.ToString());
            if (formula.isEmpty()) formula = amount;
        }
        w.Set(QStringLiteral("ComputFml"), formula);
        w.Set(QStringLiteral("Note"), V5Val(*rs, QStringLiteral("Note")));
        w.Insert();
    }
}

QString clsProjInput_Tarvo5::Fml_Convert(const QString& strFml) {
    static const char16_t* const kVariables[] = {u"{建安费}",       u"{定额建安费}",        u"{总用电量}",
                                                 u"{人工工日总数}", u"({直接费}+{间接费})", u"{4}"};
    int open = strFml.indexOf(QLatin1Char('{'));
    if (open < 0) return strFml;
    QString result = strFml.left(open);
    while (open >= 0) {
        const int close = strFml.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0) return result + strFml.mid(open);  // a "{" without "}": the rest as written
        const QChar c = open + 1 < close ? strFml.at(open + 1) : QChar();
        if (c >= QLatin1Char('1') && c <= QLatin1Char('6'))
            result += QString::fromUtf16(kVariables[c.unicode() - u'1']);
        else
            result += strFml.mid(open, close - open + 1);  // no variable of version 5: kept
        open = strFml.indexOf(QLatin1Char('{'), close + 1);
        result += strFml.mid(close + 1, open < 0 ? -1 : open - close - 1);
    }
    return result;
}
