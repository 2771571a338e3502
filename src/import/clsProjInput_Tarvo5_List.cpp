// The items of an imported cost file (BBXMJ): one List row per version-5 row,
// the reserves 10.1 and 10.2, the fixed formulas of six cost items, the
// individual prices (TZDJ) and the per-item fee rows of estimates (TZFL).

#include <QSet>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "import/Tarvo5Kinds.h"
#include "import/Tarvo5Rows.h"
#include "import/clsProjInput_Tarvo5.h"
#include "itemlist/ItemListRows.h"
#include "platform/Errors.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/App.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/Conversions.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

using ProjImport::RowWriter;
using ProjImport::V5Int;
using ProjImport::V5Num;
using ProjImport::V5Txt;
using ProjImport::V5Val;

namespace {

// How an item is priced, from TypeComput: by quota lines, by quantity times
// unit price, or by formula rows.
enum class Pricing { Quota, QuantityPrice, Formula };

// The fixed formula of a cost item of a route or bridge file, "" for any other.
// 3.2.1 takes the factor JGXS in its shortest form (0.8 gives "*0.8"), none
// when it is 0; 3.2.3 takes 3.5% when OptJG0 is not 0, else 1.6%.
QString FixedFormula(const QString& strWBS, float sngJGXS, std::int16_t intOptJG0) {
    // Codes are compared whole, so 3.2 or 3.2.10 falls through to the empty string, which sends
    // the caller to quota lines instead of a formula.
    if (strWBS == QLatin1String("2.3")) return QStringLiteral("{部颁规定家具购置费}");
    if (strWBS == QLatin1String("3.2.1"))
        return sngJGXS == 0 ? QStringLiteral("{累进办法建管费}")
                            : QStringLiteral("{累进办法建管费}*") + vb::CStr(platform::Variant(sngJGXS));
    if (strWBS == QLatin1String("3.2.2")) return QStringLiteral("{定额建安费}*0.15%");
    if (strWBS == QLatin1String("3.2.3"))
        return intOptJG0 != 0 ? QStringLiteral("{定额建安费}*3.5%") : QStringLiteral("{定额建安费}*1.6%");
    if (strWBS == QLatin1String("3.2.4")) return QStringLiteral("{定额建安费}*0.17%");
    if (strWBS == QLatin1String("3.2.5")) return QStringLiteral("{定额建安费}*0.05%");
    return QString();
}

// The parent of an item code ("1.2.3" -> "1.2", "3" -> "0") and its last level.
QString ParentCode(const QString& code) {
    // A code without a dot is a top-level item; its parent "0" is the value at which Parents_Input
    // stops climbing.
    const int dot = code.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QStringLiteral("0") : code.left(dot);
}
// Without a dot lastIndexOf gives -1, so mid starts at 0 and "3" comes back whole; "1.2.3" gives
// "3".
QString LastLevel(const QString& code) { return code.mid(code.lastIndexOf(QLatin1Char('.')) + 1); }

}  // namespace

// Goes once through BBXMJ in reading order. Each row gets its code and parent, then any missing
// parents, then its own List row, and last the details its pricing kind calls for. levels, Data1,
// Class and intMe are members that hold the current row; Reserve_Input reads levels and Class from
// there, so they must be set before it is called.
void clsProjInput_Tarvo5::List_Input(itemlist::ItemListRows& rows) {
    vb::HourglassGuard busy;
    clsProject& project = *basMain::gclsProject;
    const std::shared_ptr<clsFile_XX> file = project.mFiles_XX().SelectedFile();
    dao::Recordset& rsList = *file->rsList;
    const bool bid = Kinds::FileOf(file->intFType).bidSection;
    const bool estimate = Kinds::ProjectOf(project.PType).indexTables;
    // The items the file holds already (the bid-file template's).
    QSet<QString>& known = knownCodes_;
    // Codes left from an earlier import would make Parents_Input skip parents this file does not
    // have.
    known.clear();
    {
        // The scan runs on a clone so that the current row of rsList itself does not move.
        auto all = rsList.Clone();
        // BOF and EOF both true mean an empty recordset, on which MoveFirst would raise an error
        // in DAO.
        if (!all->IsEOF() || !all->IsBOF()) {
            for (all->MoveFirst(); !all->IsEOF(); all->MoveNext()) known.insert(V5Txt(*all, QStringLiteral("WBS")));
        }
    }

    std::shared_ptr<dao::Recordset> rs;
    Reading(QStringLiteral("BBXMJ"), [&] { rs = BBXMJ_Load(); });
    // Used for bid files only: c counts the chapters, k the rows since the last chapter.
    int c = 0, k = 0;
    // Declared outside the loop because an unlisted TypeComput keeps the kind of the row before;
    // if the first row has one, it is priced by quota.
    Pricing pricing = Pricing::Quota;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        Reading(QStringLiteral("BBXMJ"), [&] {
            levels = {V5Int(*rs, QStringLiteral("BNo")), V5Int(*rs, QStringLiteral("XNo")),
                      V5Int(*rs, QStringLiteral("MNo")), V5Int(*rs, QStringLiteral("JNo"))};
            Data1 = V5Txt(*rs, QStringLiteral("Data1"));
        });
        QString strWBS, strParent, strMe;
        if (bid) {
            // Bid files: the rows with XNo 0 or 20 and above are left out; a row
            // with MNo 0 is chapter 1.c, the rows after it bill items 1.c.k with
            // their Code as strMe; the counters follow the reading order only.
            if (levels.XNo == 0 || levels.XNo >= 20) continue;
            // MNo only tells a chapter from a bill item; its value is not used as a number. Rows
            // with MNo 0, 5, 9, 0, 5 get the parents 1, 1.1, 1.1, 1, 1.2 and the numbers 1, 1, 2,
            // 2, 1. Chapter rows keep an empty strMe.
            if (levels.MNo == 0) {
                intMe = ++c;
                strParent = QStringLiteral("1");
                Class = 2;
                k = 0;
            } else {
                intMe = ++k;
                Reading(QStringLiteral("BBXMJ"), [&] { strMe = V5Txt(*rs, QStringLiteral("Code")); });
                strParent = QStringLiteral("1.") + QString::number(c);
                Class = 3;
            }
            strWBS = basPublic::WBS_Make(strParent, QString::number(intMe));
        } else {
            // This branch assigns neither Class nor intMe itself, yet both go into the row below,
            // so the members must be right once these calls are done.
            strWBS = WBS_XMJ();
            strParent = WBS_Parent();
            strMe = QString::number(intMe);
            // The version-5 items 11 and 12 are the reserves 10.1 and 10.2 now.
            if (strWBS == QLatin1String("11") || strWBS == QLatin1String("12")) {
                // Reserve_Input writes both the item and its formula, so the rest of the loop body
                // is skipped; pricing keeps its value for the next row.
                Reserve_Input(*file, rows);
                continue;
            }
        }

        const QString item = QStringLiteral("，项目") + strWBS;
        int typeComput = 0;
        QString strName, strUnit;
        double sl1 = 0, sl2 = 0, je = 0;
        // All source values are read before AddNew, so a failure while reading leaves no
        // half-filled new row.
        Reading(QStringLiteral("BBXMJ") + item, [&] {
            const platform::Variant type = V5Val(*rs, QStringLiteral("TypeComput"));
            // A missing TypeComput counts as 0, pricing by quota lines.
            typeComput = type.IsMissing() ? 0 : vb::CInt(type);
            strName = V5Txt(*rs, QStringLiteral("Name"));
            strUnit = V5Txt(*rs, QStringLiteral("Unit"));
            // Quantities are kept to three decimals: 1.2346 is stored as 1.235.
            sl1 = vb::FormatRound(V5Num(*rs, QStringLiteral("SLValue1")), 3);
            sl2 = vb::FormatRound(V5Num(*rs, QStringLiteral("SLValue2")), 3);
            if (typeComput == 2) je = V5Num(*rs, QStringLiteral("JEValue"));
        });
        switch (typeComput) {
            case 0: pricing = Pricing::Quota; break;
            case 1:
                // TypeComput 1 depends on the part the item is in: BNo below 2 goes by quota, BNo
                // 2 by quantity times unit price, BNo 3 and above by formula. Bid files go by
                // quota whatever BNo is.
                pricing = bid || levels.BNo < 2 ? Pricing::Quota
                          : levels.BNo == 2     ? Pricing::QuantityPrice
                                                : Pricing::Formula;
                break;
            case 2: pricing = Pricing::QuantityPrice; break;
            default: break;  // the kind of the previous row
        }

        // Must come before AddNew: the parents are added through the same recordset, which holds
        // just one pending new row at a time.
        Parents_Input(*file, strParent, rows);
        rsList.AddNew();
        rsList.Fields(QStringLiteral("FID")) = platform::Variant(file->FID());
        rsList.Fields(QStringLiteral("WBS")) = platform::Variant(strWBS);
        rsList.Fields(QStringLiteral("Class")) = platform::Variant(Class);
        rsList.Fields(QStringLiteral("Parent")) = platform::Variant(strParent);
        rsList.Fields(QStringLiteral("intMe")) = platform::Variant(intMe);
        rsList.Fields(QStringLiteral("strMe")) = platform::Variant(strMe);
        rsList.Fields(QStringLiteral("Name")) = platform::Variant(strName);
        rsList.Fields(QStringLiteral("Unit")) = platform::Variant(strUnit);
        rsList.Fields(QStringLiteral("SLValue1")) = platform::Variant(sl1);
        rsList.Fields(QStringLiteral("SLValue2")) = platform::Variant(sl2);
        // For other kinds JE_In is not set and keeps the default of a new row.
        if (typeComput == 2) rsList.Fields(QStringLiteral("JE_In")) = platform::Variant(je);
        // Exactly one of the three flags is set per row; the other two keep their defaults.
        const char* flag = pricing == Pricing::Quota           ? "isLM_DE"
                           : pricing == Pricing::QuantityPrice ? "isLM_SLDJ"
                                                               : "isLM_Fml";
        rsList.Fields(QString::fromLatin1(flag)) = platform::Variant(true);
        rsList.Update();
        // In DAO the new row is not current after Update, so the recordset is moved to it
        // explicitly.
        rsList.SetBookmark(rsList.LastModified());
        // Lets later rows below this item find it as an existing parent.
        known.insert(strWBS);
        // One node for each row added to rsList, here and in the two helpers, so that both stay in
        // step.
        rows.AddNode();
        // Has to precede the detail steps: DE_Input, SLDJ_Input and Fml_Input are handed the file
        // but not the item code.
        file->SetWBS(strWBS);

        switch (pricing) {
            case Pricing::Quota: {
                Reading(QStringLiteral("TZDJ") + item, [&] { TZDJ_Input(strWBS); });
                if (estimate) Reading(QStringLiteral("FLXMJ") + item, [&] { TZFL_Input(strWBS); });
                // Bid files number their items differently, so a code there must not be matched
                // against the fixed cost items.
                const QString fixed = bid ? QString() : FixedFormula(strWBS, JGXS, OptJG0);
                if (!fixed.isEmpty())
                    Fml_Input(*file, fixed);
                else
                    DE_Input(*file);
                break;
            }
            case Pricing::QuantityPrice: Reading(QStringLiteral("GYBB05") + item, [&] { SLDJ_Input(*file); }); break;
            case Pricing::Formula:
                Reading(QStringLiteral("GYBB06") + item, [&] {
                    // The version-5 formula in Data1 is converted only for items below 3.2. The
                    // trailing dot matters: 3.2.6 qualifies, 3.2 and 3.20.1 do not. Other items
                    // pass an empty string.
                    Fml_Input(*file, !bid && strWBS.left(4) == QLatin1String("3.2.") ? Fml_Convert(Data1) : QString());
                });
                break;
        }
    }
}

void clsProjInput_Tarvo5::Parents_Input(clsFile_XX& file, const QString& strParent, itemlist::ItemListRows& rows) {
    QSet<QString>& known = knownCodes_;
    if (strParent.isEmpty() || strParent == QLatin1String("0") || known.contains(strParent)) return;
    // Recursion comes before AddNew, so outer levels are stored ahead of inner ones and no pending
    // row is open while they are written.
    Parents_Input(file, ParentCode(strParent), rows);
    clsProject& project = *basMain::gclsProject;
    dao::Recordset& rsList = *file.rsList;
    auto rsXM = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("List_XM"));
    const std::int16_t intTemplate = Kinds::ToInt(Kinds::FileOf(file.intFType).itemTemplate);
    // The standard item table supplies the number, name and unit; without the table or a match,
    // the values are derived from the code below.
    if (rsXM) rsXM->Seek(QStringLiteral("="), {project.PType, intTemplate, strParent});
    rsList.AddNew();
    rsList.Fields(QStringLiteral("FID")) = platform::Variant(file.FID());
    rsList.Fields(QStringLiteral("WBS")) = platform::Variant(strParent);
    rsList.Fields(QStringLiteral("Parent")) = platform::Variant(ParentCode(strParent));
    // The level is the number of dots plus one: 1.2 is Class 2, the same as a bid chapter.
    rsList.Fields(QStringLiteral("Class")) =
        platform::Variant(static_cast<std::int16_t>(strParent.count(QLatin1Char('.')) + 1));
    if (rsXM && !rsXM->NoMatch()) {
        rsList.Fields(QStringLiteral("intMe")) = V5Val(*rsXM, QStringLiteral("intMe"));
        rsList.Fields(QStringLiteral("strMe")) = V5Val(*rsXM, QStringLiteral("strMe"));
        rsList.Fields(QStringLiteral("Name")) = V5Val(*rsXM, QStringLiteral("Name"));
        rsList.Fields(QStringLiteral("Unit")) = V5Val(*rsXM, QStringLiteral("Unit"));
    } else {
        // For an unlisted 2.4.7 the number is 7 and strMe "7"; a last level that is not a number
        // gives intMe 0. The name stays empty and Unit is not set.
        const QString last = LastLevel(strParent);
        rsList.Fields(QStringLiteral("intMe")) = platform::Variant(last.toInt());
        rsList.Fields(QStringLiteral("strMe")) = platform::Variant(last);
        rsList.Fields(QStringLiteral("Name")) = platform::Variant(QString());
    }
    rsList.Update();
    rsList.SetBookmark(rsList.LastModified());
    // The next item with the same parent stops at the first test and adds no second row.
    known.insert(strParent);
    rows.AddNode();
}

// Turns a version-5 reserve item into a List row, if one is still needed, and a formula row. It
// relies on levels and Class of the row List_Input is at.
void clsProjInput_Tarvo5::Reserve_Input(clsFile_XX& file, itemlist::ItemListRows& rows) {
    clsProject& project = *basMain::gclsProject;
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    // BNo 11 gives 10.1 and BNo 12 gives 10.2.
    const QString strWBS = QStringLiteral("10.") + QString::number(levels.BNo - 10);
    auto rsXM = db.Table_Get(QStringLiteral("List_XM"));
    if (rsXM) rsXM->Seek(QStringLiteral("="), {project.PType, file.intFType, strWBS});
    // The List row is added only if the standard table lists the reserve and the file does not
    // hold it yet. The formula row further down is written in either case, so a reserve already in
    // the file still gets its formula.
    if (rsXM && !rsXM->NoMatch() && !knownCodes_.contains(strWBS)) {
        Parents_Input(file, V5Txt(*rsXM, QStringLiteral("Parent")), rows);
        dao::Recordset& rsList = *file.rsList;
        rsList.AddNew();
        rsList.Fields(QStringLiteral("FID")) = platform::Variant(file.FID());
        rsList.Fields(QStringLiteral("WBS")) = platform::Variant(strWBS);
        rsList.Fields(QStringLiteral("isLM_Fml")) = platform::Variant(true);
        // The item moves one level down, from 11 to 10.1 for example, so its Class is one more
        // than that of the row read.
        rsList.Fields(QStringLiteral("Class")) = platform::Variant(static_cast<std::int16_t>(Class + 1));
        rsList.Fields(QStringLiteral("Parent")) = V5Val(*rsXM, QStringLiteral("Parent"));
        rsList.Fields(QStringLiteral("intMe")) = V5Val(*rsXM, QStringLiteral("intMe"));
        rsList.Fields(QStringLiteral("Name")) = V5Val(*rsXM, QStringLiteral("Name"));
        rsList.Fields(QStringLiteral("Unit")) = V5Val(*rsXM, QStringLiteral("Unit"));
        // strMe is the number from intMe as text, unlike in Parents_Input, which copies the
        // table's own strMe.
        rsList.Fields(QStringLiteral("strMe")) = platform::Variant(V5Txt(*rsXM, QStringLiteral("intMe")));
        rsList.Update();
        rsList.SetBookmark(rsList.LastModified());
        knownCodes_.insert(strWBS);
        rows.AddNode();
    }
    RowWriter fml(*db.Database(), QStringLiteral("SubList_Fml"));
    fml.Set(QStringLiteral("FID"), file.FID());
    fml.Set(QStringLiteral("WBS"), strWBS);
    fml.Set(QStringLiteral("ItemCount"), 1);
    // Item 11 has one fixed formula; that of item 12 depends on the project type and on OptYB0.
    if (levels.BNo == 11) {
        fml.Set(QStringLiteral("Name"), QStringLiteral("上涨预留费"));
        fml.Set(QStringLiteral("ComputFml"), QStringLiteral("{部颁规定上涨预留费}"));
    } else {
        fml.Set(QStringLiteral("Name"), QStringLiteral("预备费"));
        fml.Set(QStringLiteral("ComputFml"), Tarvo5Kinds::ReserveFormula(project.PType, OptYB0));
    }
    fml.Insert();
}

// Copies the individual prices of the current item under its new code. Item_Load gets only the
// table name, so the source item is the one the members hold, while strWBS is used just for the
// rows written.
void clsProjInput_Tarvo5::TZDJ_Input(const QString& strWBS) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const std::int32_t lngFID = basMain::gclsProject->mFiles_XX().SelectedFile()->FID();
    auto rs = Item_Load(QStringLiteral("TZDJ"));
    if (rs->IsEOF()) return;
    // One writer serves all rows; each pass sets all four columns again, so no value carries over
    // from the row before.
    RowWriter w(*db.Database(), QStringLiteral("TZDJ"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        w.Set(QStringLiteral("FID"), lngFID);
        w.Set(QStringLiteral("WBS"), strWBS);
        w.Set(QStringLiteral("RCJCode"), V5Val(*rs, QStringLiteral("RCJCode")));
        w.Set(QStringLiteral("Value"), V5Val(*rs, QStringLiteral("Value")));
        w.Insert();
    }
}

// One TZFL row from the first FLXMJ row: FID, WBS, then every further column
// of TZFL from the version-5 column of the same name (GCType plus 10); a column
// FLXMJ lacks keeps its default.
void clsProjInput_Tarvo5::TZFL_Input(const QString& strWBS) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    auto rs = Item_Load(QStringLiteral("FLXMJ"));
    if (rs->IsEOF()) return;
    RowWriter w(*db.Database(), QStringLiteral("TZFL"));
    w.Set(QStringLiteral("FID"), basMain::gclsProject->mFiles_XX().SelectedFile()->FID());
    w.Set(QStringLiteral("WBS"), strWBS);
    // The column list comes from the target table, so a column added there is filled without a
    // change here as long as FLXMJ has one of the same name.
    const std::vector<dao::FieldDef> fields = db.Database()->TableDefs(QStringLiteral("TZFL")).fields;
    // Starts at 2 because the first two columns are taken to be FID and WBS, set above; the column
    // order of TZFL therefore matters.
    for (std::size_t i = 2; i < fields.size(); ++i) {
        const QString& name = fields[i].name;
        if (!rs->HasField(name)) continue;
        platform::Variant v = V5Val(*rs, name);
        // A GCType of 3 becomes 13; a missing value is passed on as it is, without the offset.
        if (name.compare(QStringLiteral("GCType"), Qt::CaseInsensitive) == 0 && !v.IsMissing())
            v = platform::Variant(v.ToInt() + 10);
        w.Set(name, v);
    }
    w.Insert();
}
