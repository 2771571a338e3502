// The quota adjustment members of the cost file that the computation runs: the
// adjusted consumption of a quota line and its base price, and the estimate fee
// row of an item. The adjustment steps between the reset and the typed values
// (auxiliary quotas, mixes, central mixing, contents) and after them (tunnel,
// gravel, coefficients, compaction), and the steps by project kind (conversion,
// surcharge, aggregation, escalation), are not part of this least form yet.

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsProject.h"

namespace {

// The adjustment engine reduced to what the computation needs today: the reset
// TZDEValue = DEValue, a dictionary row holding only its code for each code of
// the line that has none (as opening the line's rows with their resources,
// clsDB_Tarvo::Value_Select, does; the steps that walk those rows will open
// them), and the typed values.
void TZDE_Adjust(clsDB_Tarvo& db, std::int32_t lngDEID) {
    db.TZDEValue_Set(lngDEID);
    db.Database()->Execute(QStringLiteral("INSERT INTO List_DEDJ (Code) SELECT DISTINCT RCJCode FROM [Value] WHERE "
                                          "DEID = :DEID AND RCJCode NOT IN (SELECT Code FROM List_DEDJ)"),
                           {{QStringLiteral("DEID"), lngDEID}});
    db.TZDEValue_SetFromTZValue(lngDEID);
}

// Runs one step of a procedure whose failing statements are skipped.
template <class Step>
void Skipping(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
        // the statement is left out and the next one runs
    }
}

}  // namespace

void clsFile_XX::TZDEValue(std::int32_t lngDEID, std::int16_t intDEType) {
    (void)intDEType;  // the library kind selects steps this least form does not have
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    TZDE_Adjust(db, lngDEID);
    // Base price: P = the line's base price per quota unit as whole yuan (text);
    // the 999 row holds P, DE999 = Value x P to 3 decimals. An empty P, or a line
    // with nothing to price, gives 0 in both.
    const auto rs = db.TZDE999_Load(lngDEID);
    const bool priced = !rs->IsEOF();
    const QString strPrice = priced ? rs->Fields(QStringLiteral("TZDE999")).Value().ToString() : QString();
    const double unitPrice = strPrice.isEmpty() ? 0 : vb::Format(platform::Variant(strPrice), "0.000").toDouble();
    // Two bound statements rather than seeks on the standing tables: a computation
    // runs them once per line.
    db.Database()->Execute(QStringLiteral("UPDATE [Value] SET TZDEValue = :P WHERE DEID = :DEID AND RCJCode = 999"),
                           {{QStringLiteral("P"), unitPrice}, {QStringLiteral("DEID"), lngDEID}});
    db.Database()->Execute(
        QStringLiteral(
            "UPDATE SubList SET DE999 = iif(:Empty <> 0, 0, FORMAT(Value * :P, '0.000')) WHERE DEID = :DEID"),
        {{QStringLiteral("Empty"), strPrice.isEmpty() ? 1 : 0},
         {QStringLiteral("P"), unitPrice},
         {QStringLiteral("DEID"), lngDEID}});
}

void clsFile_XX::TZFL_Init(const QString& strWBS) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const std::int16_t intPType = basMain::gclsProject ? basMain::gclsProject->PType : 0;
    std::shared_ptr<dao::Recordset> tblZBFL1;
    Skipping([&] { tblZBFL1 = db.Table_Get(QStringLiteral("ZBFL1")); });
    // The region: the cost file's own in a proposal estimate, else that of its
    // fee-rate file (0 when the file is missing), rounded to a whole number.
    std::int16_t intDQNo = 0;
    Skipping([&] {
        if (intPType == 6) {
            intDQNo = vb::CInt(Property_Get(QStringLiteral("工程所在地")));
        } else {
            const auto rates = basMain::OpenProject_File_FL(
                basPublic::File_Key(9, vb::CLng(Property_Get(QStringLiteral("综合费率文件")))));
            if (rates) intDQNo = vb::CInt(rates->Property_Get(QStringLiteral("工程所在地")));
        }
    });
    auto& tbl = db.tblTZFL;
    bool exists = false;
    Skipping([&] {
        tbl->Seek(QStringLiteral("="), {FID(), strWBS});
        exists = !tbl->NoMatch();
    });
    if (exists) return;
    // The key of ZBFL1: works type, class, new or rebuilt, terrain, mapped region.
    const bool route = intFType == 10;
    const std::int16_t intClass = route ? vb::CInt(Property_Get(QStringLiteral("公路等级"))) : 0;
    const std::int16_t intNewOld = route ? vb::CInt(Property_Get(QStringLiteral("新建/改建"))) : 0;
    const std::int16_t intLXDX =
        route ? static_cast<std::int16_t>(vb::CInt(Property_Get(QStringLiteral("地形"))) % 2) : 0;
    const std::int16_t intRegion = basPublic::DQ_Map(intDQNo);
    bool found = false;
    Skipping([&] {
        tblZBFL1->Seek(QStringLiteral("="),
                       {static_cast<int>(route ? 10 : 11), intClass, intNewOld, intLXDX, intRegion});
        found = !tblZBFL1->NoMatch();
    });
    if (!found)
        vb::MsgBox(QStringLiteral("找不到估算取费指标，工程选项表参数不匹配！（公路等级、新建/改建、地形）"),
                   vb::vbOKOnly);
    Skipping([&] { tbl->AddNew(); });
    Skipping([&] { tbl->Fields(QStringLiteral("FID")) = platform::Variant(FID()); });
    Skipping([&] { tbl->Fields(QStringLiteral("WBS")) = platform::Variant(strWBS); });
    Skipping([&] { tbl->Fields(QStringLiteral("GCType")) = platform::Variant(static_cast<std::int32_t>(intFType)); });
    if (found) {
        for (const char* column : {"LXClass", "NewOld", "LXDX", "DQNo", "FL0"})
            Skipping([&] { tbl->Fields(QLatin1String(column)) = tblZBFL1->Fields(QLatin1String(column)).Value(); });
        if (intPType == 6)
            for (int i = 1; i <= 8; ++i)
                Skipping([&] {
                    const QString column = QStringLiteral("FL%1").arg(i);
                    tbl->Fields(column) = tblZBFL1->Fields(column).Value();
                });
    } else {
        if (route) {
            Skipping([&] {
                tbl->Fields(QStringLiteral("LXClass")) = platform::Variant(static_cast<std::int32_t>(intClass));
            });
            Skipping([&] {
                tbl->Fields(QStringLiteral("NewOld")) = platform::Variant(static_cast<std::int32_t>(intNewOld));
            });
            Skipping(
                [&] { tbl->Fields(QStringLiteral("LXDX")) = platform::Variant(static_cast<std::int32_t>(intLXDX)); });
        }
        Skipping(
            [&] { tbl->Fields(QStringLiteral("DQNo")) = platform::Variant(static_cast<std::int32_t>(intRegion)); });
    }
    Skipping([&] { tbl->Update(); });
    Skipping([&] { tbl->SetBookmark(tbl->LastModified()); });
}
