// Loaders of the report work tables that the computation writes and pages through.

#include <QStringList>

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Crosstab.h"
#include "platform/dao/Dao.h"
#include "reporttables/SummaryRows.h"

std::shared_ptr<dao::Recordset> clsDB_Tarvo::GY02_Load(std::int32_t lngFID) {
    strSQL = QStringLiteral(
        "SELECT GYBB02.*, List_DEDJ.Name, List_DEDJ.Unit FROM GYBB02 INNER JOIN List_DEDJ ON GYBB02.RCJCode = "
        "List_DEDJ.Code WHERE FID=:FID ORDER BY RCJCode Mod 1000");
    auto rs = dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("FID"), lngFID}});
    dao::rs_Count(rs.get());
    return rs;
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::RCJList_02_Load(std::int32_t lngFID) {
    dao::CrosstabSpec spec;
    spec.source = QStringLiteral("SELECT RCJCode, WBS, SLValue FROM RCJList_02 WHERE FID = ") + QString::number(lngFID);
    spec.rowHeadings = {QStringLiteral("RCJCode")};
    spec.pivot = QStringLiteral("WBS");
    spec.value = QStringLiteral("SLValue");
    spec.aggregate = dao::CrosstabSpec::First;
    spec.order = dao::CrosstabSpec::Text;
    strSQL = spec.source;
    return dbSystem_->OpenCrosstab(spec);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::GY03_Load(std::int32_t lngFID, bool blnFX, const QString& strWBS) {
    QHash<QString, platform::Variant> params{{QStringLiteral("FID"), lngFID}};
    strSQL = QStringLiteral("SELECT * FROM GYBB03 WHERE FID = :FID");
    if (!strWBS.isEmpty()) {
        strSQL += QStringLiteral(" AND WBS = :WBS");
        params.insert(QStringLiteral("WBS"), strWBS);
    }
    strSQL +=
        blnFX ? QStringLiteral(" ORDER BY FXCount, DECount") : QStringLiteral(" AND DECount = 0 ORDER BY FXCount");
    auto rs = dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset, params);
    dao::rs_Count(rs.get());
    return rs;
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::GY07_Load(std::int32_t lngFID) {
    strSQL = QStringLiteral(
        "SELECT Name, Unit, GYBB07.* FROM GYBB07 INNER JOIN List_DEDJ ON GYBB07.Code = List_DEDJ.Code WHERE "
        "GYBB07.FID = :FID ORDER BY RowNo");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("FID"), lngFID}});
}

// ---- unit-price analysis of a bid section ---------------------------------------------

namespace {

// The columns that table 03 and the analysis header have in common.
const char* const kAnalysisColumns =
    "FID, WBS, DECount, FXCount, CodeText, Name, Unit, Value, RGValue, CLValue, JXValue, DE999, RCJ999, QTGC, "
    "ZJValue, XCValue, ZJDE, ZJRCJ, JJValue, HJValue, ZBValue, LRValue, SJValue, JAValue, JADJ";

QString AnalysisColumns(const QString& table) {
    QStringList columns;
    for (const QString& c : QString::fromLatin1(kAnalysisColumns).split(QStringLiteral(", ")))
        columns << table + QLatin1Char('.') + c;
    return columns.join(QStringLiteral(", "));
}

}  // namespace

void clsDB_Tarvo::BD04_4_Insert(std::int32_t lngFID) {
    const QHash<QString, platform::Variant> p{{QStringLiteral("FID"), lngFID}};
    DeleteFrom(QStringLiteral("BD04_4H"), lngFID);
    strSQL = QStringLiteral("INSERT INTO BD04_4H (") + QString::fromLatin1(kAnalysisColumns) +
             QStringLiteral(") SELECT ") + AnalysisColumns(QStringLiteral("GYBB03")) +
             QStringLiteral(
                 " FROM List INNER JOIN GYBB03 ON List.FID = GYBB03.FID AND List.WBS = GYBB03.WBS WHERE List.isAnalyse "
                 "<> 0 AND List.FID = :FID");
    dbSystem_->Execute(strSQL, p);
    strSQL = QStringLiteral(
        "UPDATE BD04_4H SET JADJ = List.JADJ, JAValue = List.JEValue FROM List WHERE BD04_4H.FID = List.FID AND "
        "BD04_4H.WBS = List.WBS AND BD04_4H.DECount = 0 AND BD04_4H.FID = :FID");
    dbSystem_->Execute(strSQL, p);
    DeleteFrom(QStringLiteral("BD04_4"), lngFID);
    strSQL = QStringLiteral(
        "INSERT INTO BD04_4 (FID, WBS, RCJCode, SLValue, DJValue, JEValue, Position, isKey) SELECT RCJList_08.FID, "
        "RCJList_08.WBS, RCJList_08.RCJCode, RCJList_08.SLValue, RCJList_08.DJValue, RCJList_08.JEValue, "
        "RCJList_08.Position, 0 FROM List INNER JOIN RCJList_08 ON List.FID = RCJList_08.FID AND List.WBS = "
        "RCJList_08.WBS WHERE List.isAnalyse <> 0 AND List.FID = :FID");
    dbSystem_->Execute(strSQL, p);
}

void clsDB_Tarvo::BD04_4_SetKey(std::int32_t lngFID) {
    strSQL = QStringLiteral(
        "UPDATE BD04_4 SET isKey = IFNULL(List_DEDJ.isKey, 0) FROM List_DEDJ WHERE BD04_4.RCJCode = List_DEDJ.Code AND "
        "BD04_4.FID = :FID");
    dbSystem_->Execute(strSQL, {{QStringLiteral("FID"), lngFID}});
}

void clsDB_Tarvo::BD04_4_KeySave(std::int32_t lngFID) {
    DeleteFrom(QStringLiteral("BD04_4KeySave"), lngFID);
    strSQL = QStringLiteral(
        "INSERT INTO BD04_4KeySave (FID, WBS, RCJCode) SELECT FID, WBS, RCJCode FROM BD04_4 WHERE isKey <> 0 AND FID = "
        ":FID");
    dbSystem_->Execute(strSQL, {{QStringLiteral("FID"), lngFID}});
}

void clsDB_Tarvo::BD04_4_KeyRestore(std::int32_t lngFID) {
    strSQL = QStringLiteral(
        "UPDATE BD04_4 SET isKey = 1 FROM BD04_4KeySave AS k WHERE BD04_4.FID = k.FID AND BD04_4.WBS = k.WBS AND "
        "BD04_4.RCJCode = k.RCJCode AND BD04_4.FID = :FID");
    dbSystem_->Execute(strSQL, {{QStringLiteral("FID"), lngFID}});
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::BD04_4H_Load(std::int32_t lngFID, bool blnAll, const QString& strWBS) {
    QHash<QString, platform::Variant> params{{QStringLiteral("FID"), lngFID}};
    strSQL = QStringLiteral("SELECT * FROM BD04_4H WHERE FID = :FID");
    if (!strWBS.isEmpty()) {
        strSQL += QStringLiteral(" AND WBS = :WBS");
        params.insert(QStringLiteral("WBS"), strWBS);
    }
    strSQL += blnAll ? QStringLiteral(" ORDER BY FXCount, DECount") : QStringLiteral(" AND DECount=0 ORDER BY FXCount");
    auto rs = dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset, params);
    dao::rs_Count(rs.get());
    return rs;
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::BD04_4_Load(std::int32_t lngFID, const QString& strWBS) {
    strSQL = QStringLiteral(
        "SELECT BD04_4.*, List_DEDJ.Code, List_DEDJ.Name, List_DEDJ.Unit, List_DEDJ.Value, List_DEDJ.IsNew FROM BD04_4 "
        "INNER JOIN List_DEDJ ON BD04_4.RCJCode = List_DEDJ.Code WHERE FID = :FID AND WBS = :WBS ORDER BY "
        "BD04_4.RCJCode % 1000, BD04_4.RCJCode");
    auto rs = dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset,
                                       {{QStringLiteral("FID"), lngFID}, {QStringLiteral("WBS"), strWBS}});
    dao::rs_Count(rs.get());
    return rs;
}

// ---- project summary ------------------------------------------------------------------

namespace {

QHash<QString, platform::Variant> ProjectKindParams(std::int32_t lngPID, std::int16_t intFType) {
    return {{QStringLiteral("PID"), lngPID}, {QStringLiteral("FType"), intFType}};
}

// Rows with the catalogue's Name and Unit, by RCJCode Mod 1000, then RCJCode.
QString ResourceSummarySql(const QString& table) {
    return QStringLiteral("SELECT %1.*, List_DEDJ.Name, List_DEDJ.Unit FROM %1 INNER JOIN List_DEDJ ON %1.RCJCode = "
                          "List_DEDJ.Code WHERE %1.PID = :PID AND %1.FType = :FType ORDER BY %1.RCJCode % 1000, %1.RCJCode")
        .arg(table);
}

// The crosstab of one project and kind: a row per heading, a column per FID.
dao::CrosstabSpec SummaryCrosstab(const QString& table, const QString& heading, const QString& value,
                                  std::int32_t lngPID, std::int16_t intFType) {
    dao::CrosstabSpec spec;
    spec.source = QStringLiteral("SELECT %1, FID, %2 FROM %3 WHERE PID = ").arg(heading, value, table) +
                  QString::number(lngPID) + QStringLiteral(" AND FType = ") + QString::number(intFType);
    spec.rowHeadings = {heading};
    spec.pivot = QStringLiteral("FID");
    spec.value = value;
    spec.aggregate = dao::CrosstabSpec::First;
    spec.order = dao::CrosstabSpec::Numeric;
    return spec;
}

}  // namespace

void clsDB_Tarvo::List_01_1_Insert(std::int32_t lngPID, std::int32_t lngFID, std::int16_t intFType) {
    auto params = ProjectKindParams(lngPID, intFType);
    params.insert(QStringLiteral("FID"), lngFID);
    params.insert(QStringLiteral("Limit"), reporttables::SummaryDepthLimit(intFType));
    strSQL = QStringLiteral(
        "INSERT INTO List_01_1 (FID, WBS, JEValue, PID, FType) SELECT FID, WBS, JEValue, :PID, :FType FROM List "
        "WHERE FID = :FID AND (LEFT(WBS,2) <> '1.' OR Class < :Limit)");
    dbSystem_->Execute(strSQL, params);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::GY01_1_Load(std::int32_t lngPID, std::int16_t intFType) {
    strSQL = QStringLiteral("SELECT * FROM GYBB01_1 WHERE PID = :PID AND FType = :FType ORDER BY lngSort");
    auto rs = dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset, ProjectKindParams(lngPID, intFType));
    dao::rs_Count(rs.get());
    return rs;
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::List_01_1_Load(std::int32_t lngPID, std::int16_t intFType) {
    const dao::CrosstabSpec spec =
        SummaryCrosstab(QStringLiteral("List_01_1"), QStringLiteral("WBS"), QStringLiteral("JEValue"), lngPID, intFType);
    strSQL = spec.source;
    return dbSystem_->OpenCrosstab(spec);
}

void clsDB_Tarvo::RCJList_02_1_Insert(std::int32_t lngPID, std::int32_t lngFID, std::int16_t intFType) {
    auto params = ProjectKindParams(lngPID, intFType);
    params.insert(QStringLiteral("FID"), lngFID);
    strSQL = QStringLiteral(
        "INSERT INTO RCJList_02_1 (FID, RCJCode, SLValue, PID, FType) SELECT FID, RCJCode, SLValue, :PID, :FType "
        "FROM GYBB02 WHERE FID = :FID");
    dbSystem_->Execute(strSQL, params);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::GY02_1_Load(std::int32_t lngPID, std::int16_t intFType) {
    strSQL = ResourceSummarySql(QStringLiteral("GYBB02_1"));
    auto rs = dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset, ProjectKindParams(lngPID, intFType));
    dao::rs_Count(rs.get());
    return rs;
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::BD02_2_Load(std::int32_t lngPID, std::int16_t intFType) {
    strSQL = ResourceSummarySql(QStringLiteral("BD02_2"));
    auto rs = dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset, ProjectKindParams(lngPID, intFType));
    dao::rs_Count(rs.get());
    return rs;
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::RCJList_02_1_Load(std::int32_t lngPID, std::int16_t intFType) {
    const dao::CrosstabSpec spec = SummaryCrosstab(QStringLiteral("RCJList_02_1"), QStringLiteral("RCJCode"),
                                                   QStringLiteral("SLValue"), lngPID, intFType);
    strSQL = spec.source;
    return dbSystem_->OpenCrosstab(spec);
}
