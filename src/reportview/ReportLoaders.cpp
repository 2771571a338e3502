/*
 * Builds one SELECT text per report and opens it on the database held by basMain::gclsDB_Tarvo.
 * The public functions turn their numbers into text with LoaderNum and hand the finished SQL to
 * LoaderOpen, the one place that tests for an open database. Nothing is kept between calls, so
 * each call runs its query again.
 */
#include "reportview/ReportLoaders.h"

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlText.h"

namespace ReportLoaders {
namespace {

std::shared_ptr<dao::Recordset> LoaderOpen(const QString& sql) {
    const auto db = basMain::gclsDB_Tarvo;
    // Tests the data object before asking it for its database, so a missing one of either kind
    // ends in error 91 instead of a null dereference.
    if (!db || !db->Database()) throw platform::Error(91, QStringLiteral("对象变量或 With 块变量未设置"));
    return db->Database()->OpenRecordset(sql, dao::dbOpenDynaset);
}

QString LoaderNum(std::int32_t n) { return QString::number(n); }

}  // namespace

std::shared_ptr<dao::Recordset> BD01(std::int32_t lngFID) {
    return LoaderOpen(QStringLiteral("SELECT Name, JEValue FROM BD01 WHERE FID = ") + LoaderNum(lngFID) +
                      QStringLiteral(" ORDER BY XNo"));
}

std::shared_ptr<dao::Recordset> BD01_1(std::int32_t lngFID) {
    // The comparison with 0 takes a flag stored as -1 as well as one stored as 1.
    return LoaderOpen(QStringLiteral("SELECT * FROM List WHERE FID = ") + LoaderNum(lngFID) +
                      QStringLiteral(" AND isTemp <> 0 ORDER BY lngSort"));
}

std::shared_ptr<dao::Recordset> BD02(std::int32_t lngFID, const QString& strWBS) {
    // The brackets keep the FID test on both halves of the OR; without them the LIKE half would
    // bring in rows of other files. The dot is added before the pattern is built, so "1.2" finds
    // "1.2" and "1.2.1" but not "1.20".
    return LoaderOpen(QStringLiteral("SELECT * FROM List WHERE FID = ") + LoaderNum(lngFID) +
                      QStringLiteral(" AND (WBS = ") + dao::Quote(strWBS) + QStringLiteral(" OR WBS LIKE ") +
                      dao::LikePattern::StartsWith(strWBS + QLatin1Char('.')) +
                      QStringLiteral(") ORDER BY lngSort"));
}

std::shared_ptr<dao::Recordset> List_X(std::int32_t lngFID) {
    // Parent is compared as text, and only direct children of "1" pass: a row whose parent is
    // "1.1" is left out.
    return LoaderOpen(QStringLiteral("SELECT * FROM List WHERE FID = ") + LoaderNum(lngFID) +
                      QStringLiteral(" AND Parent = '1' ORDER BY lngSort"));
}

std::shared_ptr<dao::Recordset> BD04_5(std::int32_t lngFID) {
    return LoaderOpen(QStringLiteral("SELECT * FROM BD04_4H WHERE FID = ") + LoaderNum(lngFID) +
                      QStringLiteral(" AND DECount = 0 ORDER BY FXCount"));
}

std::shared_ptr<dao::Recordset> BD05(std::int32_t lngFID, std::int32_t lngCode) {
    // The join needs FID and WBS together, because a WBS match alone could pair rows of different
    // files. A BD04_4 row without its List row drops out.
    return LoaderOpen(QStringLiteral("SELECT List.strMe, List.Name, List.Unit, BD04_4.SLValue FROM BD04_4 INNER "
                                     "JOIN List ON BD04_4.FID = List.FID AND BD04_4.WBS = List.WBS WHERE "
                                     "BD04_4.FID = ") +
                      LoaderNum(lngFID) + QStringLiteral(" AND BD04_4.RCJCode = ") + LoaderNum(lngCode) +
                      QStringLiteral(" ORDER BY List.lngSort"));
}

std::shared_ptr<dao::Recordset> GY04_1(std::int32_t lngFID) {
    return LoaderOpen(QStringLiteral("SELECT * FROM GYBB04_1 WHERE DECount = 0 AND FID = ") + LoaderNum(lngFID) +
                      QStringLiteral(" ORDER BY FXCount"));
}

std::shared_ptr<dao::Recordset> GY05(std::int32_t lngFID) {
    // ItemCount settles the order of rows that share one lngSort.
    return LoaderOpen(QStringLiteral("SELECT * FROM GYBB05 WHERE FID = ") + LoaderNum(lngFID) +
                      QStringLiteral(" ORDER BY lngSort, ItemCount"));
}

std::shared_ptr<dao::Recordset> GY06(std::int32_t lngFID) {
    return LoaderOpen(QStringLiteral("SELECT * FROM GYBB06 WHERE FID = ") + LoaderNum(lngFID) +
                      QStringLiteral(" ORDER BY lngSort, ItemCount"));
}

std::shared_ptr<dao::Recordset> GY11(std::int32_t lngFID, std::int32_t lngFID_DJ) {
    // Two file numbers are at work: lngFID_DJ picks the GYBB11 rows, while lngFID picks the GYBB02
    // rows they must match. A JXCode that the GYBB02 rows of lngFID lack is therefore not listed,
    // nor is one without a List_DEDJ row.
    return LoaderOpen(QStringLiteral("SELECT GYBB11.*, List_DEDJ.Name FROM (GYBB11 INNER JOIN GYBB02 ON "
                                     "GYBB11.JXCode = GYBB02.RCJCode) INNER JOIN List_DEDJ ON GYBB11.JXCode = "
                                     "List_DEDJ.Code WHERE GYBB11.FID = ") +
                      LoaderNum(lngFID_DJ) + QStringLiteral(" AND GYBB02.FID = ") + LoaderNum(lngFID));
}

}  // namespace ReportLoaders
