// How old a unit-price file's budget prices are: the print of the rows they
// were computed from, taken at the end of every budget price computation and
// compared with the rows as they stand.

#include <QCryptographicHash>

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "unitprice/clsFile_DJ.h"

namespace {

using dao::Num;

// The rows the budget prices stand on, each in its key's order: the prices
// the computation reads (labour and the machines' fuel and power, codes 3 and
// 263 .. 269, and every resource a quota of a source or freight leg consumes),
// the codes of the machines the file prices, the file's properties, the
// build-up of the computed materials (sources, freight legs, their quotas and
// consumption), the shift quotas of the machines and the vehicle tax of the
// file's standard. A price no computation reads (cement bought at a price
// typed in) is not among them.
QStringList InputQueries(std::int32_t lngFID) {
    const QString fid = Num(lngFID);
    return {QStringLiteral("SELECT Code, Value FROM List_DJ WHERE FID = ") + fid +
                QStringLiteral(" AND (Code IN (3, 263, 264, 265, 266, 267, 268, 269) OR Code IN (SELECT RCJCode FROM "
                               "CLYJ_Value WHERE FID = ") +
                fid + QStringLiteral(") OR Code IN (SELECT RCJCode FROM CLYF_Value WHERE FID = ") + fid +
                QStringLiteral(")) ORDER BY Code"),
            QStringLiteral("SELECT p.Code FROM List_DJ AS p INNER JOIN DEJX AS x ON x.JXCode = p.Code WHERE p.FID = ") +
                fid + QStringLiteral(" ORDER BY p.Code"),
            QStringLiteral("SELECT Row, PValue FROM Propertys WHERE FID = ") + fid + QStringLiteral(" ORDER BY Row"),
            QStringLiteral("SELECT * FROM CLComput WHERE FID = ") + fid + QStringLiteral(" ORDER BY Code"),
            QStringLiteral("SELECT * FROM CLYJ_List WHERE FID = ") + fid + QStringLiteral(" ORDER BY Code, [Where]"),
            QStringLiteral("SELECT * FROM CLYJ_SubList WHERE FID = ") + fid +
                QStringLiteral(" ORDER BY Code, [Where], DECode"),
            QStringLiteral("SELECT * FROM CLYJ_Value WHERE FID = ") + fid +
                QStringLiteral(" ORDER BY Code, [Where], DECode, RCJCode"),
            QStringLiteral("SELECT * FROM CLYF_List WHERE FID = ") + fid +
                QStringLiteral(" ORDER BY Code, [Where], ToolNo"),
            QStringLiteral("SELECT * FROM CLYF_SubList WHERE FID = ") + fid +
                QStringLiteral(" ORDER BY Code, [Where], ToolNo, DECode"),
            QStringLiteral("SELECT * FROM CLYF_Value WHERE FID = ") + fid +
                QStringLiteral(" ORDER BY Code, [Where], ToolNo, DECode, RCJCode"),
            QStringLiteral("SELECT x.* FROM DEJX AS x INNER JOIN List_DJ AS p ON p.Code = x.JXCode WHERE p.FID = ") +
                fid + QStringLiteral(" ORDER BY x.JXCode"),
            // The road-maintenance fee and vehicle tax of the standard the
            // file names among its properties.
            QStringLiteral("SELECT s.* FROM DEJX_SJ AS s INNER JOIN List_DJ AS p ON p.Code = s.JXCode WHERE p.FID = ") +
                fid + QStringLiteral(" AND s.FID IN (SELECT PValue FROM Propertys WHERE FID = ") + fid +
                QStringLiteral(") ORDER BY s.FID, s.JXCode")};
}

// The print of the rows the budget prices of file lngFID stand on.
QString InputsPrint(dao::Database& db, std::int32_t lngFID) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& sql : InputQueries(lngFID)) {
        hash.addData(QByteArrayView("|"));
        for (auto rs = db.OpenRecordset(sql, dao::dbOpenSnapshot); !rs->IsEOF(); rs->MoveNext()) {
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const platform::Variant v = rs->Fields(i).Value();
                hash.addData((v.IsNull() ? QStringLiteral("\x01") : v.ToString()).toUtf8());
                hash.addData(QByteArrayView("\x02"));
            }
            hash.addData(QByteArrayView("\n"));
        }
    }
    return QString::fromLatin1(hash.result().toHex());
}

// Keeps the file's other ages; the stamp Null sets the text '' (due).
void StampWrite(dao::Database& db, std::int32_t lngFID, const platform::Variant& stamp) {
    db.Execute(QStringLiteral("INSERT OR IGNORE INTO FileAge (FID) VALUES (") + Num(lngFID) + QLatin1Char(')'));
    db.Execute(QStringLiteral("UPDATE FileAge SET Stamp = IIF(:stamp IS NULL, '', :stamp) WHERE FID = :fid"),
               {{QStringLiteral("fid"), lngFID}, {QStringLiteral("stamp"), stamp}});
}

}  // namespace

namespace {

// The stored print of the file's budget prices; Null without one.
platform::Variant StoredStamp(std::int32_t lngFID) {
    auto rs = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
        QStringLiteral("SELECT Stamp FROM FileAge WHERE FID = ") + Num(lngFID), dao::dbOpenSnapshot);
    return rs->IsEOF() ? platform::Variant::Null() : rs->Fields(0).Value();
}

}  // namespace

bool clsFile_DJ::DJComput_Due() {
    const platform::Variant stamp = StoredStamp(FID());
    if (stamp.IsNull()) return false;
    return stamp.ToString() != InputsPrint(*basMain::gclsDB_Tarvo->Database(), FID());
}

bool clsFile_DJ::DJComput_Computed() {
    const platform::Variant stamp = StoredStamp(FID());
    return !stamp.IsNull() && !stamp.ToString().isEmpty();
}

void clsFile_DJ::DJComput_Stamp() {
    dao::Database& db = *basMain::gclsDB_Tarvo->Database();
    StampWrite(db, FID(), InputsPrint(db, FID()));
}

void clsFile_DJ::DJComput_MarkDue() {
    StampWrite(*basMain::gclsDB_Tarvo->Database(), FID(), platform::Variant::Null());
}
