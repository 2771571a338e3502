// The loaders of the report work tables, the file comparison, the builders of
// tables 05 and 06 and the tables of the bid unit-price analysis.

#include "reporttables/clsDB_Tarvo_GY.h"

#include <QStringList>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Variant.h"
#include "platform/dao/Crosstab.h"
#include "platform/dao/Dao.h"
#include "platform/dao/MarkCheck.h"
#include "platform/vb/Conversions.h"
#include "project/clsProject.h"
#include "reporttables/SummaryRows.h"

// The inner join supplies name and unit, so a resource whose code is missing from List_DEDJ does
// not appear. Mod 1000 sorts by the last three digits of the code: 1001 and 2001 both come before
// 1002.
std::shared_ptr<dao::Recordset> reporttables::GY02_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral(
        "SELECT GYBB02.*, List_DEDJ.Name, List_DEDJ.Unit FROM GYBB02 INNER JOIN List_DEDJ ON GYBB02.RCJCode = "
        "List_DEDJ.Code WHERE FID=:FID ORDER BY RCJCode Mod 1000");
    auto rs = db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("FID"), lngFID}});
    dao::rs_Count(rs.get());
    return rs;
}

// Turns the stored triples into a grid with one row per RCJCode, one column per WBS and SLValue in
// the cells. The columns are headed in text order, in which "1.10" stands before "1.2".
std::shared_ptr<dao::Recordset> reporttables::RCJList_02_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    dao::CrosstabSpec spec;
    // The spec carries its source as finished SQL with no parameter list, so the file number is
    // written into the text; an integer needs no quoting.
    spec.source = QStringLiteral("SELECT RCJCode, WBS, SLValue FROM RCJList_02 WHERE FID = ") + QString::number(lngFID);
    spec.rowHeadings = {QStringLiteral("RCJCode")};
    spec.pivot = QStringLiteral("WBS");
    spec.value = QStringLiteral("SLValue");
    // First takes a stored value as it is and does not add up, so the source is expected to hold
    // one row for each pair of RCJCode and WBS.
    spec.aggregate = dao::CrosstabSpec::First;
    spec.order = dao::CrosstabSpec::Text;
    strSQL = spec.source;
    return db.Database()->OpenCrosstab(spec);
}

// With blnFX the rows under each item come too, otherwise only the item rows, which are those with
// DECount 0. An empty strWBS stands for the whole file.
std::shared_ptr<dao::Recordset> reporttables::GY03_Load(clsDB_Tarvo& db, std::int32_t lngFID, bool blnFX,
                                                        const QString& strWBS) {
    QString strSQL;
    QHash<QString, platform::Variant> params{{QStringLiteral("FID"), lngFID}};
    strSQL = QStringLiteral("SELECT * FROM GYBB03 WHERE FID = :FID");
    // Clause and parameter are added together, so that the statement and the bound names match in
    // both cases.
    if (!strWBS.isEmpty()) {
        strSQL += QStringLiteral(" AND WBS = :WBS");
        params.insert(QStringLiteral("WBS"), strWBS);
    }
    // Has to be the last fragment: it may still add a condition, and it closes the statement with
    // ORDER BY. FXCount keeps the rows of one item together, and DECount 0 puts the item row ahead
    // of its numbered rows.
    strSQL +=
        blnFX ? QStringLiteral(" ORDER BY FXCount, DECount") : QStringLiteral(" AND DECount = 0 ORDER BY FXCount");
    auto rs = db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset, params);
    dao::rs_Count(rs.get());
    return rs;
}

// Returns both totals as display text, the amount to whole units and the unit price to two
// decimals: 812.5 becomes "813" and 3.456 becomes "3.46".
reporttables::GY03Total reporttables::GY03_Total(clsDB_Tarvo& db, std::int32_t lngFID) {
    const QHash<QString, platform::Variant> p{{QStringLiteral("FID"), lngFID}};
    const auto sum = db.Database()->OpenRecordset(
        QStringLiteral("SELECT JAValue, JADJ FROM GYBB03_Sum WHERE FID = :FID"), dao::dbOpenSnapshot, p);
    // A file without a sum row gets a default-constructed result, so callers need no separate test
    // before they read the two members.
    if (sum->IsEOF()) return {};
    return {vb::Format(sum->Fields(0).Value(), QStringLiteral("0")),
            vb::Format(sum->Fields(1).Value(), QStringLiteral("0.00"))};
}

// Collects figures for comparing table 03 with the file's item list and writes nothing. Each
// figure comes from its own snapshot query, so the result is consistent only while nobody changes
// the file in between.
reporttables::GY03Gaps reporttables::GY03_Gaps(clsDB_Tarvo& db, std::int32_t lngFID) {
    GY03Gaps g;
    dao::Database& d = *db.Database();
    const QHash<QString, platform::Variant> p{{QStringLiteral("FID"), lngFID}};
    const auto sum = d.OpenRecordset(
        QStringLiteral("SELECT Nz(JAValue), Nz(ZBValue) + Nz(LRValue) + Nz(SJValue) FROM GYBB03_Sum WHERE FID = :FID"),
        dao::dbOpenSnapshot, p);
    // Without a sum row table 03 has not been computed. The result goes back with computed not set
    // here, which tells this case from a computed file whose total is 0.
    if (sum->IsEOF()) return g;
    g.computed = true;
    g.total = sum->Fields(0).Value().ToDouble();
    g.feesOnRows = sum->Fields(1).Value().ToDouble();
    const auto part = d.OpenRecordset(QStringLiteral("SELECT JEValue FROM List WHERE FID = :FID AND WBS = '1'"),
                                      dao::dbOpenSnapshot, p);
    // Null marks a file that has no item "1"; a 0 would look like an item whose amount is zero.
    g.partOne = part->IsEOF() ? platform::Variant::Null() : part->Fields(0).Value();
    // The fee items of 第一部分 as the computation names them.
    const auto fees = d.OpenRecordset(
        QStringLiteral("SELECT COUNT(*), Total(JEValue) FROM List WHERE FID = :FID AND (WBS LIKE '1.%') AND Name IN "
                       "('施工技术装备费', '计划利润', '税金', '综合利税费')"),
        dao::dbOpenSnapshot, p);
    // An aggregate query without GROUP BY yields exactly one row even when nothing matches, so the
    // fields are read without an IsEOF test. Total, unlike SUM, gives 0 rather than Null in that
    // case.
    g.feeItems = fees->Fields(0).Value().ToInt();
    g.feesOnPartOne = fees->Fields(1).Value().ToDouble();
    // The quantity-times-price lines of 第一部分 on their items' rows
    // (DECount 101 on; the formula lines' rows are numbered from 1000).
    g.quantityPriceLines =
        d.OpenRecordset(
             QStringLiteral("SELECT COUNT(*) FROM GYBB03 WHERE FID = :FID AND DECount > 100 AND DECount < 1000"),
             dao::dbOpenSnapshot, p)
            ->Fields(0)
            .Value()
            .ToInt();
    // The item rows whose direct cost holds more than their labour, material
    // and machine amounts, by at least half a yuan: a quantity-times-price
    // line's amount enters the direct cost whole.
    const auto lump = d.OpenRecordset(
        QStringLiteral("SELECT CodeText, Nz(RCJ999) - Nz(RGValue) - Nz(CLValue) - Nz(JXValue) FROM GYBB03 WHERE FID "
                       "= :FID AND DECount = 0 AND ABS(Nz(RCJ999) - Nz(RGValue) - Nz(CLValue) - Nz(JXValue)) >= 0.5 "
                       "ORDER BY FXCount"),
        dao::dbOpenSnapshot, p);
    // A row with RCJ999 1000 and the three amounts 300, 500 and 150 adds its code and 50. Through
    // ABS in the query a negative difference of half a yuan or more is listed too, and it lowers
    // lumpSum.
    for (; !lump->IsEOF(); lump->MoveNext()) {
        g.lumpSumCodes << lump->Fields(0).Value().ToString();
        g.lumpSum += lump->Fields(1).Value().ToDouble();
    }
    return g;
}

// Rows come in the stored RowNo order; a code without an entry in List_DEDJ is dropped by the
// inner join.
std::shared_ptr<dao::Recordset> reporttables::GY07_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral(
        "SELECT Name, Unit, GYBB07.* FROM GYBB07 INNER JOIN List_DEDJ ON GYBB07.Code = List_DEDJ.Code WHERE "
        "GYBB07.FID = :FID ORDER BY RowNo");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("FID"), lngFID}});
}

// ---- unit-price analysis of a bid section ---------------------------------------------

namespace {

// The columns that table 03 and the analysis header have in common.
const char* const kAnalysisColumns =
    "FID, WBS, DECount, FXCount, CodeText, Name, Unit, Value, RGValue, CLValue, JXValue, DE999, RCJ999, QTGC, "
    "ZJValue, XCValue, ZJDE, ZJRCJ, JJValue, HJValue, ZBValue, LRValue, SJValue, JAValue, JADJ";

// Puts the table name before each column: "FID, WBS" becomes "GYBB03.FID, GYBB03.WBS". The joined
// List has columns of the same names, which would be ambiguous without it. The split needs exactly
// a comma and one blank between the names in the constant.
QString AnalysisColumns(const QString& table) {
    QStringList columns;
    for (const QString& c : QString::fromLatin1(kAnalysisColumns).split(QStringLiteral(", ")))
        columns << table + QLatin1Char('.') + c;
    return columns.join(QStringLiteral(", "));
}

}  // namespace

// Refills the analysis tables of one file from the items flagged isAnalyse: the headers from table
// 03, then the resources from RCJList_08. Both sources must be computed beforehand. The key flags
// in BD04_4 are lost here, so a caller that wants them kept runs BD04_4_KeySave before and
// BD04_4_KeyRestore after.
void reporttables::BD04_4_Insert(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    const QHash<QString, platform::Variant> p{{QStringLiteral("FID"), lngFID}};
    // Both tables are rebuilt together or not at all: inside a bill command a
    // savepoint of its transaction.
    dao::Transaction rebuild(*db.Database());
    // Only this file's rows go; without the deletion a second run would add every header again.
    db.DeleteFrom(QStringLiteral("BD04_4H"), lngFID);
    // The column list and the SELECT list come from the same constant. INSERT pairs them by
    // position, so a column added there reaches both sides in the same order.
    strSQL = QStringLiteral("INSERT INTO BD04_4H (") + QString::fromLatin1(kAnalysisColumns) +
             QStringLiteral(") SELECT ") + AnalysisColumns(QStringLiteral("GYBB03")) +
             QStringLiteral(
                 " FROM List INNER JOIN GYBB03 ON List.FID = GYBB03.FID AND List.WBS = GYBB03.WBS WHERE List.isAnalyse "
                 "<> 0 AND List.FID = :FID");
    db.Database()->Execute(strSQL, p);
    // The item rows take unit price and amount from the item list, replacing the values just
    // copied from table 03. The rows below them, with DECount other than 0, keep the values of
    // table 03.
    strSQL = QStringLiteral(
        "UPDATE BD04_4H SET JADJ = List.JADJ, JAValue = List.JEValue FROM List WHERE BD04_4H.FID = List.FID AND "
        "BD04_4H.WBS = List.WBS AND BD04_4H.DECount = 0 AND BD04_4H.FID = :FID");
    db.Database()->Execute(strSQL, p);
    db.DeleteFrom(QStringLiteral("BD04_4"), lngFID);
    // isKey starts at 0 for each resource; BD04_4_SetKey and BD04_4_KeyRestore raise it
    // afterwards.
    strSQL = QStringLiteral(
        "INSERT INTO BD04_4 (FID, WBS, RCJCode, SLValue, DJValue, JEValue, Position, isKey) SELECT RCJList_08.FID, "
        "RCJList_08.WBS, RCJList_08.RCJCode, RCJList_08.SLValue, RCJList_08.DJValue, RCJList_08.JEValue, "
        "RCJList_08.Position, 0 FROM List INNER JOIN RCJList_08 ON List.FID = RCJList_08.FID AND List.WBS = "
        "RCJList_08.WBS WHERE List.isAnalyse <> 0 AND List.FID = :FID");
    db.Database()->Execute(strSQL, p);
    // If a statement above throws, this line is not reached and the old rows of both tables
    // remain.
    rebuild.Commit();
}

// Sets each resource's flag from the catalogue, with Null counting as 0. It overwrites in both
// directions, so it has to run before BD04_4_KeyRestore, or the restored choices would be lost.
// Codes absent from List_DEDJ keep the flag they have.
void reporttables::BD04_4_SetKey(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral(
        "UPDATE BD04_4 SET isKey = IFNULL(List_DEDJ.isKey, 0) FROM List_DEDJ WHERE BD04_4.RCJCode = List_DEDJ.Code AND "
        "BD04_4.FID = :FID");
    db.Database()->Execute(strSQL, {{QStringLiteral("FID"), lngFID}});
}

// Remembers which resources of which items are flagged. It must run while BD04_4 still holds the
// flags, that is, before BD04_4_Insert; run after it, it would replace the saved set with an empty
// one.
void reporttables::BD04_4_KeySave(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    db.DeleteFrom(QStringLiteral("BD04_4KeySave"), lngFID);
    strSQL = QStringLiteral(
        "INSERT INTO BD04_4KeySave (FID, WBS, RCJCode) SELECT FID, WBS, RCJCode FROM BD04_4 WHERE isKey <> 0 AND FID = "
        ":FID");
    db.Database()->Execute(strSQL, {{QStringLiteral("FID"), lngFID}});
}

// Only raises flags: a resource that the catalogue marks stays marked even if it was not in the
// saved set. A saved pair whose item or resource is no longer in BD04_4 matches nothing and has no
// effect.
void reporttables::BD04_4_KeyRestore(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral(
        "UPDATE BD04_4 SET isKey = 1 FROM BD04_4KeySave AS k WHERE BD04_4.FID = k.FID AND BD04_4.WBS = k.WBS AND "
        "BD04_4.RCJCode = k.RCJCode AND BD04_4.FID = :FID");
    db.Database()->Execute(strSQL, {{QStringLiteral("FID"), lngFID}});
}

// Works as GY03_Load does, on the analysis headers: blnAll adds the rows under each item, and an
// empty strWBS takes all items of the file.
std::shared_ptr<dao::Recordset> reporttables::BD04_4H_Load(clsDB_Tarvo& db, std::int32_t lngFID, bool blnAll,
                                                           const QString& strWBS) {
    QString strSQL;
    QHash<QString, platform::Variant> params{{QStringLiteral("FID"), lngFID}};
    strSQL = QStringLiteral("SELECT * FROM BD04_4H WHERE FID = :FID");
    if (!strWBS.isEmpty()) {
        strSQL += QStringLiteral(" AND WBS = :WBS");
        params.insert(QStringLiteral("WBS"), strWBS);
    }
    strSQL += blnAll ? QStringLiteral(" ORDER BY FXCount, DECount") : QStringLiteral(" AND DECount=0 ORDER BY FXCount");
    auto rs = db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset, params);
    dao::rs_Count(rs.get());
    return rs;
}

// The resources of one item with their catalogue data. The last three digits of the code sort
// first and the whole code decides between equals, so 1001, 1002 and 2001 come as 1001, 2001,
// 1002.
std::shared_ptr<dao::Recordset> reporttables::BD04_4_Load(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS) {
    QString strSQL = QStringLiteral(
        "SELECT BD04_4.*, List_DEDJ.* FROM BD04_4 INNER JOIN List_DEDJ ON BD04_4.RCJCode = List_DEDJ.Code WHERE FID = "
        ":FID AND WBS = :WBS ORDER BY "
        "BD04_4.RCJCode % 1000, BD04_4.RCJCode");
    auto rs = db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset,
                                           {{QStringLiteral("FID"), lngFID}, {QStringLiteral("WBS"), strWBS}});
    dao::rs_Count(rs.get());
    return rs;
}

// ---- the other loaders of the report tables -------------------------------------------

std::shared_ptr<dao::Recordset> reporttables::GY04_1_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    // Only the item rows, which have DECount 0; the rows beneath them are filtered out.
    QString strSQL = QStringLiteral("SELECT * FROM GYBB04_1 WHERE DECount = 0 AND FID = :FID ORDER BY FXCount");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("FID"), lngFID}});
}

// The lines of an item carry the item's own lngSort, which GY05_Insert copies into them. Sorting
// by it keeps them next to their item, and ItemCount then puts them in order.
std::shared_ptr<dao::Recordset> reporttables::GY05_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral("SELECT * FROM GYBB05 WHERE FID = :FID ORDER BY lngSort, ItemCount");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("FID"), lngFID}});
}

// Sorts as GY05_Load does, on the rows that GY06_Insert wrote.
std::shared_ptr<dao::Recordset> reporttables::GY06_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral("SELECT * FROM GYBB06 WHERE FID = :FID ORDER BY lngSort, ItemCount");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("FID"), lngFID}});
}

// Takes only the direct children of item "1", by the Parent column; deeper descendants such as
// "1.2.1" are not in the result.
std::shared_ptr<dao::Recordset> reporttables::List_X_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral("SELECT * FROM List WHERE FID = :FID AND Parent = '1' ORDER BY lngSort");
    auto rs = db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("FID"), lngFID}});
    dao::rs_Count(rs.get());
    return rs;
}

// Returns an item and all its descendants in list order.
std::shared_ptr<dao::Recordset> reporttables::BD02_Load(clsDB_Tarvo& db, std::int32_t lngFID,
                                                        const QString& strParent) {
    QString strSQL;
    // The subtree by an exact prefix of the code and a point, not a pattern:
    // no character of a code acts as a wildcard.
    const QString prefix = strParent + QLatin1Char('.');
    strSQL = QStringLiteral(
        "SELECT * FROM List WHERE FID = :FID AND (WBS = :WBS OR substr(WBS, 1, :N) = :Prefix) ORDER BY lngSort");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset,
                                        {{QStringLiteral("FID"), lngFID},
                                         {QStringLiteral("WBS"), strParent},
                                         {QStringLiteral("N"), static_cast<std::int32_t>(prefix.size())},
                                         {QStringLiteral("Prefix"), prefix}});
}

std::shared_ptr<dao::Recordset> reporttables::BD01_1_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral("SELECT * FROM List WHERE isTemp <> 0 AND FID = :FID ORDER BY lngSort");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("FID"), lngFID}});
}

// Two files meet here: the GYBB11 rows belong to lngFID_DJ, and the join with table 02 keeps only
// those whose code the file lngFID uses. Swapping the two numbers would still run but select by
// the wrong file.
std::shared_ptr<dao::Recordset> reporttables::GY11_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_DJ) {
    QString strSQL = QStringLiteral(
        "SELECT GYBB11.*, List_DEDJ.Name FROM GYBB11 INNER JOIN GYBB02 ON GYBB11.JXCode = GYBB02.RCJCode INNER JOIN "
        "List_DEDJ ON GYBB11.JXCode = List_DEDJ.Code WHERE GYBB11.FID = :DJ AND GYBB02.FID = :FID ORDER BY "
        "GYBB11.JXCode");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset,
                                        {{QStringLiteral("FID"), lngFID}, {QStringLiteral("DJ"), lngFID_DJ}});
}

std::shared_ptr<dao::Recordset> reporttables::BD01_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral("SELECT Name, JEValue FROM BD01 WHERE FID = :FID ORDER BY XNo");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("FID"), lngFID}});
}

// ---- file comparison --------------------------------------------------------------------

namespace {

// The report window that loads the comparison shows what it wrote.
void ComparisonShown(clsDB_Tarvo& db) {
    dao::MarkCheck_Shown(db.Database().get(), clsFile_XX::kMarkTables,
                         static_cast<unsigned>(clsFile_XX::Change::Reports));
}

}  // namespace

// Puts the amounts of another file beside the items of this one. GYBB01_2 serves as a work table
// without a file number, so each call replaces the previous comparison, whichever files it was
// for.
std::shared_ptr<dao::Recordset> reporttables::GY01_2_Load(clsDB_Tarvo& db, std::int32_t lngFID,
                                                          std::int32_t lngFID_Source) {
    QString strSQL;
    {
        // The block ends the transaction before the result is opened, so the query below reads the
        // committed rows. An error during the refill leaves the previous comparison in place.
        dao::Transaction refill(*db.Database());
        ComparisonShown(db);
        strSQL = QStringLiteral("DELETE FROM GYBB01_2");
        db.Database()->Execute(strSQL);
        strSQL = QStringLiteral("INSERT INTO GYBB01_2 (WBS, JEValue) SELECT WBS, JEValue FROM List WHERE FID = :FID");
        db.Database()->Execute(strSQL, {{QStringLiteral("FID"), lngFID_Source}});
        refill.Commit();
    }
    // The left join keeps items that the source file does not have; their whole amount is the
    // difference. 1500 against 1200 gives "300", and 1500 without a counterpart gives "1,500".
    // Items found only in the source file do not appear.
    strSQL = QStringLiteral(
        "SELECT List.*, GYBB01_2.JEValue, FORMAT(IIF(GYBB01_2.JEValue IS NULL, List.JEValue, List.JEValue - "
        "GYBB01_2.JEValue), '#,##0') AS Diff FROM List LEFT JOIN GYBB01_2 ON List.WBS = GYBB01_2.WBS WHERE List.FID "
        "= :FID ORDER BY List.lngSort");
    // A snapshot is a fixed copy in DAO, so an open result keeps its figures when a later call
    // refills the work table.
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot, {{QStringLiteral("FID"), lngFID}});
}

// ---- bid unit-price analysis: the readers of the pages --------------------------------

std::shared_ptr<dao::Recordset> reporttables::BD04_3H_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral("SELECT * FROM BD04_3H WHERE FID = :FID ORDER BY FXCount, PageNo");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("FID"), lngFID}});
}

// Lists the resources of one page of an item's analysis. BD04_3F says which codes are on the page,
// BD04_4 gives the quantities and amounts, and List_DEDJ the catalogue data. The join needs file,
// item and code together, because the same code can occur under several items.
std::shared_ptr<dao::Recordset> reporttables::BD04_3F_Load(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS,
                                                           std::int16_t intPageNo) {
    QString strSQL = QStringLiteral(
        "SELECT BD04_3F.*, BD04_4.*, List_DEDJ.* FROM BD04_3F INNER JOIN BD04_4 ON BD04_3F.FID = BD04_4.FID AND "
        "BD04_3F.WBS = BD04_4.WBS AND BD04_3F.RCJCode = BD04_4.RCJCode INNER JOIN List_DEDJ ON BD04_3F.RCJCode = "
        "List_DEDJ.Code WHERE BD04_3F.FID = :FID AND BD04_3F.WBS = :WBS AND BD04_3F.PageNo = :PageNo ORDER BY "
        "BD04_3F.RCJCode Mod 1000, BD04_3F.RCJCode");
    return db.Database()->OpenRecordset(
        strSQL, dao::dbOpenDynaset,
        {{QStringLiteral("FID"), lngFID}, {QStringLiteral("WBS"), strWBS}, {QStringLiteral("PageNo"), intPageNo}});
}

// One row per page, with up to four sub-items side by side. Code, name, unit and unit price appear
// on page 1 only, so an item that runs over several pages is not headed again. Each sub-item's
// amount is divided by the item's quantity: 900 over 12 gives "75.00".
std::shared_ptr<dao::Recordset> reporttables::BD04_5_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    // The quotient runs only where Value is not 0 (the WHERE), so no row divides by 0.
    QString strSQL = QStringLiteral(
        "SELECT IIF(PageNo = 1, CodeText, '') AS CodeText0, IIF(PageNo = 1, Name, '') AS Name0, IIF(PageNo = 1, JADJ, "
        "'') AS JADJ0, IIF(PageNo = 1, Unit, '') AS Unit0, SubItemName1, FORMAT(JAValue1 / Value, '0.00') AS XMDJ1, "
        "SubItemName2, FORMAT(JAValue2 / Value, '0.00') AS XMDJ2, SubItemName3, FORMAT(JAValue3 / Value, '0.00') AS "
        "XMDJ3, SubItemName4, FORMAT(JAValue4 / Value, '0.00') AS XMDJ4 FROM BD04_3H WHERE Value <> 0 AND FID = :FID "
        "ORDER BY FXCount, PageNo");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("FID"), lngFID}});
}

// Lists the items that use one resource, with its consumption per unit of the item: 25 used for a
// quantity of 200 gives "0.125". A quantity of 0 or Null gives 0 instead of a division. The result
// is empty when the catalogue does not flag the resource as key.
std::shared_ptr<dao::Recordset> reporttables::BD05_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t intRCJCode) {
    QString strSQL = QStringLiteral(
        "SELECT List.strMe, List.Name, List.Unit, List.SLValue1, IIF(List.SLValue1 <> 0, FORMAT(RCJList_08.SLValue / "
        "List.SLValue1, '0.000'), 0) AS DEValue, RCJList_08.SLValue FROM List_DEDJ INNER JOIN RCJList_08 ON "
        "List_DEDJ.Code = RCJList_08.RCJCode INNER JOIN List ON RCJList_08.FID = List.FID AND RCJList_08.WBS = "
        "List.WBS WHERE List_DEDJ.IsKey <> 0 AND List_DEDJ.Code = :Code AND List.FID = :FID ORDER BY List.lngSort");
    auto rs = db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset,
                                           {{QStringLiteral("FID"), lngFID}, {QStringLiteral("Code"), intRCJCode}});
    dao::rs_Count(rs.get());
    return rs;
}

// ---- tables 05 and 06 -------------------------------------------------------------------

namespace {

// The items of table 05: the descendants of "2", not "2" itself.
const char* const kPartTwoItems = " WHERE LEFT(List.WBS,2) = '2.' AND List.FID = :FID";
// The items after part 1, without the descendants of "2" (part 2's own row "2" is in).
const char* const kAfterPartOne =
    " WHERE (LEFT(List.WBS,2) >= '10' AND LEFT(List.WBS,2) <> '2.' OR LEFT(List.WBS,2) > '2.') AND List.FID = :FID";
// Proposal estimates: every item after part 1.
const char* const kAfterPartOneWithPartTwo = " WHERE LEFT(List.WBS,2) >= '10' AND List.FID = :FID";

// One proposal pass: a grouped query over the file's table-03 items with their
// estimate fee rows, the item row of table 06 that takes its terms, and the
// item whose flags guard it.
struct FeePass {
    const char* select;    // the grouping columns first, the sum last
    const char* where;     // the rate that must not be 0 (and the price)
    const char* groupBy;   // also the order of the terms
    const char* having;
    const char* target;    // WBS of the item row written
    const char* guard;     // WBS of the item whose flags must both be false; "" for the pass of item "2"
    bool percent;          // the sum is an amount to whole units and the rate a percentage
};

// SumOfJA*FL2% ... and SumOfSL3*DJ3*FL3: a sum written as FORMAT "0" or in plain
// text, the rate and price in plain text.
const FeePass kFeePasses[] = {
    {"FL2, SUM(JAValue)", "FL2 <> 0", "FL2", "SUM(JAValue) <> 0", "2", "", true},
    {"FL3, DJ3, SUM(SL3)", "FL3 <> 0 AND DJ3 <> 0", "FL3, DJ3", "SUM(SL3) <> 0", "3.1", "3.1", false},
    {"FL4, DJ4, SUM(SL3)", "FL4 <> 0 AND DJ4 <> 0", "FL4, DJ4", "SUM(SL3) <> 0", "3.1", "3.1", false},
    {"FL5, SUM(JAValue)", "FL5 <> 0", "FL5", "SUM(JAValue) <> 0", "3.2", "3.2", true},
    {"FL6, SUM(JAValue)", "FL6 <> 0", "FL6", "SUM(JAValue) <> 0", "3.4", "3.4", true},
    {"FL7, SUM(JAValue)", "FL7 <> 0", "FL7", "SUM(JAValue) <> 0", "3.5", "3.5", true},
    {"FL8, SUM(JAValue)", "FL8 <> 0", "FL8", "SUM(JAValue) <> 0", "3.6", "3.6", true},
};

}  // namespace

// Builds table 05 in three appends: the item rows, their formula lines, then their
// quantity-times-price lines. Nothing is deleted here, so rows already stored for the file must be
// cleared before the call or they appear twice.
void reporttables::GY05_Insert(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    const QHash<QString, platform::Variant> p{{QStringLiteral("FID"), lngFID}};
    const QString where = QString::fromLatin1(kPartTwoItems);
    // The item rows leave ItemCount unset and show the item's own number from strMe.
    strSQL = QStringLiteral(
                 "INSERT INTO GYBB05 (FID, WBS, lngSort, Name, Unit, SLValue, JEValue, ItemCountText) SELECT FID, WBS, "
                 "lngSort, Name, Unit, SLValue1, JEValue, strMe FROM List") +
             where;
    db.Database()->Execute(strSQL, p);
    // Each line takes the lngSort of its item, without which GY05_Load could not place it under
    // the item. Its label is its number in brackets, "(3)" for ItemCount 3.
    strSQL = QStringLiteral(
                 "INSERT INTO GYBB05 (lngSort, FID, WBS, ItemCount, Name, JEValue, Note, ItemCountText) SELECT "
                 "List.lngSort, SubList_Fml.FID, SubList_Fml.WBS, SubList_Fml.ItemCount, SubList_Fml.Name, "
                 "SubList_Fml.JEValue, SubList_Fml.Note, '(' & SubList_Fml.ItemCount & ')' FROM List INNER JOIN "
                 "SubList_Fml ON List.FID = SubList_Fml.FID AND List.WBS = SubList_Fml.WBS") +
             where;
    db.Database()->Execute(strSQL, p);
    // Same placing and label as the formula lines; these rows also carry unit, price and quantity.
    strSQL = QStringLiteral(
                 "INSERT INTO GYBB05 (lngSort, FID, WBS, ItemCount, Name, Unit, DJValue, SLValue, JEValue, Note, "
                 "ItemCountText) SELECT List.lngSort, SubList_SLDJ.FID, SubList_SLDJ.WBS, SubList_SLDJ.ItemCount, "
                 "SubList_SLDJ.Name, SubList_SLDJ.Unit, SubList_SLDJ.DJValue, SubList_SLDJ.SLValue, "
                 "SubList_SLDJ.JEValue, SubList_SLDJ.Note, '(' & SubList_SLDJ.ItemCount & ')' FROM List INNER JOIN "
                 "SubList_SLDJ ON List.FID = SubList_SLDJ.FID AND List.WBS = SubList_SLDJ.WBS") +
             where;
    db.Database()->Execute(strSQL, p);
}

// Fills table 06 with the items outside part 1 and the lines behind their amounts. For project
// kinds that bring part 2 into this table it then writes the fee terms into the item rows. Like
// GY05_Insert it only appends, so old rows of the file must be gone before the call.
void reporttables::GY06_Insert(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    const QHash<QString, platform::Variant> p{{QStringLiteral("FID"), lngFID}};
    // With no project open the kind YS decides which items enter.
    const Kinds::ReportKind& kind =
        Kinds::ReportOf(basMain::gclsProject ? basMain::gclsProject->PType : Kinds::ToInt(PType::YS));
    // The codes are compared as text. "1" and the "1." of its descendants sort below "10" and stay
    // out, while "2", "3." and "10" itself pass. "2." also lies above "10", so the narrower filter
    // has to exclude it by name.
    const QString rows = QString::fromLatin1(kind.otherCostsWithPart2 ? kAfterPartOneWithPartTwo : kAfterPartOne);
    // The item rows leave out "4", "20", "22", "24" and, unless part 2 is in, "2".
    const QString items = kind.otherCostsWithPart2
                              ? rows + QStringLiteral(" AND List.WBS NOT IN ('4','20','22','24')")
                              : rows + QStringLiteral(" AND List.WBS NOT IN ('2','4','20','22','24')");
    // The list of left-out codes applies to this statement alone; the two statements for the lines
    // below use the wider filter in rows.
    strSQL = QStringLiteral(
                 "INSERT INTO GYBB06 (FID, WBS, lngSort, Name, JEValue, ItemCountText) SELECT FID, WBS, lngSort, Name, "
                 "JEValue, strMe FROM List") +
             items;
    db.Database()->Execute(strSQL, p);
    // The formula text goes into ComputFml as stored, so the table shows how the amount came
    // about.
    strSQL = QStringLiteral(
                 "INSERT INTO GYBB06 (lngSort, FID, WBS, ItemCount, Name, ComputFml, JEValue, Note, ItemCountText) "
                 "SELECT List.lngSort, SubList_Fml.FID, SubList_Fml.WBS, SubList_Fml.ItemCount, SubList_Fml.Name, "
                 "SubList_Fml.ComputFml, SubList_Fml.JEValue, SubList_Fml.Note, '(' & SubList_Fml.ItemCount & ')' "
                 "FROM List INNER JOIN SubList_Fml ON List.FID = SubList_Fml.FID AND List.WBS = SubList_Fml.WBS") +
             rows;
    db.Database()->Execute(strSQL, p);
    // These lines have no stored formula, so one is put together from quantity and price: 2.5 and
    // 3.5 give "2.5*3.5".
    strSQL = QStringLiteral(
                 "INSERT INTO GYBB06 (lngSort, FID, WBS, ItemCount, Name, JEValue, ComputFml, Note, ItemCountText) "
                 "SELECT List.lngSort, SubList_SLDJ.FID, SubList_SLDJ.WBS, SubList_SLDJ.ItemCount, SubList_SLDJ.Name, "
                 "SubList_SLDJ.JEValue, SubList_SLDJ.SLValue & '*' & SubList_SLDJ.DJValue, SubList_SLDJ.Note, '(' & "
                 "SubList_SLDJ.ItemCount & ')' FROM List INNER JOIN SubList_SLDJ ON List.FID = SubList_SLDJ.FID AND "
                 "List.WBS = SubList_SLDJ.WBS") +
             rows;
    db.Database()->Execute(strSQL, p);
    if (!kind.otherCostsWithPart2) return;

    // How the estimate fee rates reached the amounts of the fee items: each
    // pass appends its terms, in the order of its grouping columns, to the
    // ComputFml of its item row, "+" between terms. Item 3.2 with items of
    // table 03 at FL5 2 summing to 812.5 and at FL5 3 summing to 75 gets
    // "813*2%+75*3%".
    auto has = [&](const QString& wbs) {
        // True when the file has an item of that code, whatever its amount or flags.
        return !db.Database()
                    ->OpenRecordset(QStringLiteral("SELECT 1 FROM List WHERE FID = :FID AND WBS = :WBS"),
                                    dao::dbOpenSnapshot,
                                    {{QStringLiteral("FID"), lngFID}, {QStringLiteral("WBS"), wbs}})
                    ->IsEOF();
    };
    auto flagsClear = [&](const QString& wbs) {
        // True only for an item that exists with both flags at 0. A missing item gives false just
        // as a flagged one does, so the pass is skipped in both cases.
        return !db.Database()
                    ->OpenRecordset(QStringLiteral("SELECT 1 FROM List WHERE FID = :FID AND WBS = :WBS AND isLM_SLDJ "
                                                   "= 0 AND isLM_Fml = 0"),
                                    dao::dbOpenSnapshot,
                                    {{QStringLiteral("FID"), lngFID}, {QStringLiteral("WBS"), wbs}})
                    ->IsEOF();
    };
    // Picks the item row and not one of its lines: the lines share its WBS, but the item rows were
    // inserted without ItemCount and Note.
    const QString itemRow = QStringLiteral(
        "SELECT WBS, ComputFml FROM GYBB06 WHERE ItemCount = 0 AND Note IS NULL AND FID = :FID AND WBS = :WBS");
    // The order of the passes matters where two share a target: the FL3 terms of item "3.1" are
    // written before its FL4 terms.
    for (const FeePass& pass : kFeePasses) {
        const QString target = QString::fromLatin1(pass.target);
        const QString guard = QString::fromLatin1(pass.guard);
        // DECount = 0 restricts the sums to the item rows of table 03; with the rows below them
        // the amounts would count twice. The order by the grouping columns fixes the order of the
        // terms in the text.
        strSQL = QStringLiteral("SELECT %1 FROM TZFL INNER JOIN GYBB03 ON TZFL.FID = GYBB03.FID AND TZFL.WBS = "
                                "GYBB03.WBS WHERE %2 AND DECount = 0 AND GYBB03.FID = :FID GROUP BY %3 HAVING %4 "
                                "ORDER BY %3")
                     .arg(QLatin1String(pass.select), QLatin1String(pass.where), QLatin1String(pass.groupBy),
                          QLatin1String(pass.having));
        const auto groups = db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot, p);
        // No rate other than 0, or only sums of 0, leaves the formula text as it is.
        if (groups->IsEOF()) continue;
        const auto row = db.Database()->OpenRecordset(
            itemRow, dao::dbOpenDynaset, {{QStringLiteral("FID"), lngFID}, {QStringLiteral("WBS"), target}});
        // The target row may be missing, since it exists only if the item is in the file's list.
        if (row->IsEOF()) continue;
        // Pass 1 runs only when the file has no item "2.1"; the others only
        // while the target's amount is neither typed in nor a formula.
        if (guard.isEmpty() ? has(QStringLiteral("2.1")) : !flagsClear(guard)) continue;
        for (; !groups->IsEOF(); groups->MoveNext()) {
            // The sum is the last column in each pass. For "FL3, DJ3, SUM(SL3)" that is index 2,
            // with the rate at 0 and the price at 1; a new entry in kFeePasses has to keep this
            // layout.
            const int sum = groups->FieldCount() - 1;
            QString term = pass.percent ? vb::Format(groups->Fields(sum).Value(), QStringLiteral("0"))
                                        : platform::NumberText(groups->Fields(sum).Value().ToDouble());
            if (pass.percent) {
                term += QLatin1Char('*') + platform::NumberText(groups->Fields(0).Value().ToDouble()) +
                        QLatin1Char('%');
            } else {
                // Written as quantity, price, rate, which is not the column order: a sum of 10 at
                // price 250 and rate 0.4 gives "10*250*0.4".
                term += QLatin1Char('*') + platform::NumberText(groups->Fields(1).Value().ToDouble()) +
                        QLatin1Char('*') + platform::NumberText(groups->Fields(0).Value().ToDouble());
            }
            // DAO accepts assignments to a row only between Edit and Update. The text is read
            // afresh for each term, so it already contains what earlier terms and earlier passes
            // wrote.
            row->Edit();
            const platform::Variant before = row->Fields(QStringLiteral("ComputFml")).Value();
            // The first term replaces Null without a leading "+"; each later one is joined to the
            // text before it.
            row->Fields(QStringLiteral("ComputFml")) =
                before.IsNull() ? platform::Variant(term) : platform::Variant(before.ToString() + QLatin1Char('+') + term);
            row->Update();
        }
    }
}

// ---- project summary ------------------------------------------------------------------

namespace {

// The statements for a project and kind all name these two parameters. The kind is bound as its
// number, as SummaryCrosstab also writes it.
QHash<QString, platform::Variant> ProjectKindParams(std::int32_t lngPID, FType type) {
    return {{QStringLiteral("PID"), lngPID}, {QStringLiteral("FType"), Kinds::ToInt(type)}};
}

// Rows with the catalogue's Name and Unit, by RCJCode Mod 1000, then RCJCode.
QString ResourceSummarySql(const QString& table) {
    // The table name goes in at each %1. The blank in "% 1000" keeps the remainder operator from
    // being read as another place marker by arg.
    return QStringLiteral("SELECT %1.*, List_DEDJ.Name, List_DEDJ.Unit FROM %1 INNER JOIN List_DEDJ ON %1.RCJCode = "
                          "List_DEDJ.Code WHERE %1.PID = :PID AND %1.FType = :FType ORDER BY %1.RCJCode % 1000, %1.RCJCode")
        .arg(table);
}

// The crosstab of one project and kind: a row per heading, a column per FID.
dao::CrosstabSpec SummaryCrosstab(const QString& table, const QString& heading, const QString& value,
                                  std::int32_t lngPID, FType type) {
    dao::CrosstabSpec spec;
    // Project and kind are written into the source as numbers, as in RCJList_02_Load, because the
    // spec holds only finished SQL.
    spec.source = QStringLiteral("SELECT %1, FID, %2 FROM %3 WHERE PID = ").arg(heading, value, table) +
                  QString::number(lngPID) + QStringLiteral(" AND FType = ") + QString::number(Kinds::ToInt(type));
    spec.rowHeadings = {heading};
    spec.pivot = QStringLiteral("FID");
    spec.value = value;
    // First reads the stored amount without adding, so a file entered twice under the same project
    // and kind would not show as doubled.
    spec.aggregate = dao::CrosstabSpec::First;
    // Numeric order puts file 9 before file 10; as text, "10" would come first.
    spec.order = dao::CrosstabSpec::Numeric;
    return spec;
}

}  // namespace

// Adds one file's item amounts to the summary source of its project and kind. Rows already there
// for the file are not removed, so the caller clears them before adding the file again.
void reporttables::List_01_1_Insert(clsDB_Tarvo& db, std::int32_t lngPID, std::int32_t lngFID, FType type) {
    QString strSQL;
    auto params = ProjectKindParams(lngPID, type);
    params.insert(QStringLiteral("FID"), lngFID);
    params.insert(QStringLiteral("Limit"), reporttables::SummaryDepthLimit(type));
    // The WHERE is the SQL form of SummaryDepthTakes and has to stay in step with it. Under limit
    // 3, "1.1.2" of class 3 stays out, while "2.1.1" of class 3 and item "1" enter. A part-1 row
    // with a Null class fails the comparison and stays out too.
    strSQL = QStringLiteral(
        "INSERT INTO List_01_1 (FID, WBS, JEValue, PID, FType) SELECT FID, WBS, JEValue, :PID, :FType FROM List "
        "WHERE FID = :FID AND (LEFT(WBS,2) <> '1.' OR Class < :Limit)");
    db.Database()->Execute(strSQL, params);
}

// Returns the summary rows in their stored lngSort order, so the positions must have been written
// before this is called.
std::shared_ptr<dao::Recordset> reporttables::GY01_1_Load(clsDB_Tarvo& db, std::int32_t lngPID, FType type) {
    QString strSQL = QStringLiteral("SELECT * FROM GYBB01_1 WHERE PID = :PID AND FType = :FType ORDER BY lngSort");
    auto rs = db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset, ProjectKindParams(lngPID, type));
    dao::rs_Count(rs.get());
    return rs;
}

// One row per item code and one column per file, read from what List_01_1_Insert stored. A file
// appears as a column only once it has rows there.
std::shared_ptr<dao::Recordset> reporttables::List_01_1_Load(clsDB_Tarvo& db, std::int32_t lngPID, FType type) {
    QString strSQL;
    const dao::CrosstabSpec spec =
        SummaryCrosstab(QStringLiteral("List_01_1"), QStringLiteral("WBS"), QStringLiteral("JEValue"), lngPID, type);
    strSQL = spec.source;
    return db.Database()->OpenCrosstab(spec);
}

// Takes the quantities from table 02 of the file, so that table must be computed first; an empty
// one adds nothing and raises no error. As in List_01_1_Insert, rows already stored for the file
// stay.
void reporttables::RCJList_02_1_Insert(clsDB_Tarvo& db, std::int32_t lngPID, std::int32_t lngFID, FType type) {
    QString strSQL;
    auto params = ProjectKindParams(lngPID, type);
    params.insert(QStringLiteral("FID"), lngFID);
    strSQL = QStringLiteral(
        "INSERT INTO RCJList_02_1 (FID, RCJCode, SLValue, PID, FType) SELECT FID, RCJCode, SLValue, :PID, :FType "
        "FROM GYBB02 WHERE FID = :FID");
    db.Database()->Execute(strSQL, params);
}

// Sorted by the last three digits of the code and then by the whole code, so that resources with
// the same ending stand together. Codes missing from List_DEDJ drop out through the inner join.
std::shared_ptr<dao::Recordset> reporttables::GY02_1_Load(clsDB_Tarvo& db, std::int32_t lngPID, FType type) {
    QString strSQL = ResourceSummarySql(QStringLiteral("GYBB02_1"));
    auto rs = db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset, ProjectKindParams(lngPID, type));
    dao::rs_Count(rs.get());
    return rs;
}

// Same query and order as GY02_1_Load, on the table BD02_2.
std::shared_ptr<dao::Recordset> reporttables::BD02_2_Load(clsDB_Tarvo& db, std::int32_t lngPID, FType type) {
    QString strSQL = ResourceSummarySql(QStringLiteral("BD02_2"));
    auto rs = db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset, ProjectKindParams(lngPID, type));
    dao::rs_Count(rs.get());
    return rs;
}

// The counterpart of List_01_1_Load for resources: a row per RCJCode, a column per file, and the
// quantities that RCJList_02_1_Insert stored in the cells.
std::shared_ptr<dao::Recordset> reporttables::RCJList_02_1_Load(clsDB_Tarvo& db, std::int32_t lngPID, FType type) {
    QString strSQL;
    const dao::CrosstabSpec spec = SummaryCrosstab(QStringLiteral("RCJList_02_1"), QStringLiteral("RCJCode"),
                                                   QStringLiteral("SLValue"), lngPID, type);
    strSQL = spec.source;
    return db.Database()->OpenCrosstab(spec);
}
