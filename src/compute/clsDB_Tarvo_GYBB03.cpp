// The data-access steps of the whole-file computation: table 03 (item rows,
// their numbering and the write-back into the item list, detail rows), the file's
// total row, table 04-1, table 07, the saved bill amounts, the roll-up of the item
// tree with row 20, and parts 2 and 3 of proposal estimates. Every builder deletes
// the file's old rows first, so a second computation keeps nothing of the first.
// Values are bound (":FID", ":WBS"), so a statement keeps one prepared text.

#include "compute/clsDB_Tarvo_Comput.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "compute/ItemKeys.h"
#include "database/Kinds.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/SortByKey.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Strings.h"
#include "platform/vb/App.h"

namespace {

using Params = QHash<QString, platform::Variant>;

// The sixteen amount columns of tables 03 and 03_Sum, in the order the builders
// treat them.
const char* const kAmounts[] = {"RGValue", "CLValue", "JXValue", "DE999",   "RCJ999",  "ZJValue", "XCValue", "ZJRCJ",
                                "ZJDE",    "JJValue", "QTGC",    "HJValue", "ZBValue", "LRValue", "SJValue", "JAValue"};

// The amount columns written by pattern: "%1" is the column ("Sum(%1) AS %1").
QString Amounts(const char* pattern) {
    QStringList parts;
    for (const char* c : kAmounts) parts << QString::fromLatin1(pattern).arg(QLatin1String(c));
    return parts.join(QStringLiteral(", "));
}

// The fee items of other direct costs and site overheads of table 04-1 with the
// rate column of List_FL of the same name (ZJFL for ZJValue, XCFL for XCValue).
const std::pair<const char*, const char*> kDirectFees[] = {
    {"Value11", "Value11"}, {"Value12", "Value12"}, {"Value13", "Value13"}, {"Value14", "Value14"},
    {"Value15", "Value15"}, {"Value16", "Value16"}, {"Value17", "Value17"}, {"ZJValue", "ZJFL"},
    {"Value21", "Value21"}, {"Value22", "Value22"}, {"Value23", "Value23"}, {"Value24", "Value24"},
    {"Value25", "Value25"}, {"Value26", "Value26"}, {"XCValue", "XCFL"}};
// The indirect-cost columns, on ZJDE.
const std::pair<const char*, const char*> kIndirectFees[] = {
    {"JJValue", "JJFL"}, {"Value31", "Value31"}, {"Value32", "Value32"}};
// Every fee column of table 04-1 that the item rows sum.
const char* const kFeeSums[] = {"Value11", "Value12", "Value13", "Value14", "Value15", "Value16", "Value17",
                                "ZJValue", "Value21", "Value22", "Value23", "Value24", "Value25", "Value26",
                                "XCValue", "Value31", "Value32", "JJValue", "HJValue"};

}  // namespace

// ---- table 03 ----------------------------------------------------------------------

void compute::GY03_Insert_DE(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    const Params p{{QStringLiteral("FID"), lngFID}};
    // An item whose row the non-quota pass made keeps it: the key refuses the sums.
    strSQL = QStringLiteral(
                 "INSERT INTO GYBB03 (FID, WBS, %1) SELECT FID, WBS, %2 FROM SubList WHERE FID = :FID "
                 "GROUP BY FID, WBS")
                 .arg(Amounts("%1"), Amounts("Sum(SubList.%1) AS %1"));
    db.Database()->Execute(strSQL, p, dao::dbSkipKeyConflicts);
    // Every row of the file that has its item, the non-quota rows included.
    strSQL = QStringLiteral(
        "UPDATE GYBB03 INNER JOIN List ON GYBB03.FID = List.FID AND GYBB03.WBS = List.WBS SET GYBB03.Name = "
        "List.Name, GYBB03.Unit = List.Unit, GYBB03.Value = List.SLValue1, GYBB03.JADJ = "
        "FORMAT(IIF(List.SLValue1=0,GYBB03.JAValue,GYBB03.JAValue/List.SLValue1),'0.00') WHERE GYBB03.FID = :FID");
    db.Database()->Execute(strSQL, p);
}

void compute::GY03_Insert_SLDJ(clsDB_Tarvo& db, std::int32_t lngFID, bool isBD) {
    QString strSQL;
    const Params p{{QStringLiteral("FID"), lngFID}};
    // Part-1 items with quantity-times-price rows and no row yet get one from
    // the item list.
    strSQL = QStringLiteral(
        "INSERT INTO GYBB03 (FID, WBS, DECount, Name, Unit, Value) SELECT List.FID, List.WBS, 0, List.Name, "
        "List.Unit, List.SLValue1 FROM List WHERE List.FID = :FID AND List.WBS IN (SELECT WBS FROM SubList_SLDJ "
        "WHERE FID = :FID AND LEFT(WBS,2) = '1.')");
    db.Database()->Execute(strSQL, p, dao::dbSkipKeyConflicts);
    // The sums added to the row; JADJ recomputed unrounded from the new amount
    // when the quantity is not 0.
    strSQL = QStringLiteral(
                 "UPDATE GYBB03 SET %1, JADJ = IIF(GYBB03.Value <> 0, (GYBB03.JAValue + s.JAValue) / GYBB03.Value, "
                 "GYBB03.JADJ) FROM (SELECT WBS, %2 FROM SubList_SLDJ WHERE FID = :FID AND LEFT(WBS,2) = '1.' GROUP "
                 "BY WBS) AS s WHERE GYBB03.FID = :FID AND GYBB03.DECount = 0 AND GYBB03.WBS = s.WBS")
                 .arg(Amounts("%1 = GYBB03.%1 + s.%1"), Amounts("Sum(%1) AS %1"));
    db.Database()->Execute(strSQL, p);
    // The item list takes each row's amount and unit price: bid sections the
    // building and installation cost, route and bridge files the direct
    // engineering cost plus indirect costs to whole units (their equipment fee,
    // profit and tax reach the list through the fee items).
    strSQL = QStringLiteral(
                 "UPDATE List SET JEValue = g.JE, JADJ = g.JADJ FROM (SELECT WBS, %1 AS JE, JADJ FROM GYBB03 WHERE "
                 "FID = :FID AND DECount = 0) AS g WHERE List.FID = :FID AND List.WBS = g.WBS")
                 .arg(isBD ? QStringLiteral("JAValue") : QStringLiteral("FORMAT(ZJRCJ+JJValue, '0')"));
    db.Database()->Execute(strSQL, p);
    // The running numbers 1..n in display order; the number shown is the item
    // code (bid sections: the bill number strMe).
    strSQL = QStringLiteral(
                 "UPDATE GYBB03 SET FXCount = r.n, CodeText = r.code FROM (SELECT g.WBS, ROW_NUMBER() OVER (ORDER "
                 "BY l.lngSort, l.WBS) AS n, %1 AS code FROM GYBB03 AS g INNER JOIN List AS l ON g.FID = l.FID AND "
                 "g.WBS = l.WBS WHERE g.FID = :FID AND g.DECount = 0) AS r WHERE GYBB03.FID = :FID AND "
                 "GYBB03.DECount = 0 AND GYBB03.WBS = r.WBS")
                 .arg(isBD ? QStringLiteral("l.strMe") : QStringLiteral("l.WBS"));
    db.Database()->Execute(strSQL, p);
}

void compute::GY03_Insert_SubList(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    const Params p{{QStringLiteral("FID"), lngFID}};
    // The library number of each quota, without the adjustment marks of
    // SubList.CodeText: one text per distinct quota of the file, given to the
    // insert as a list of (library, quota, text) rows.
    QStringList texts;
    {
        const auto rs = db.Database()->OpenRecordset(
            QStringLiteral("SELECT DISTINCT FID_DE, DECode FROM SubList WHERE FID = :FID"), dao::dbOpenSnapshot, p);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            vb::ProgressPoint();
            const platform::Variant fidDE = rs->Fields(QStringLiteral("FID_DE")).Value();
            const platform::Variant deCode = rs->Fields(QStringLiteral("DECode")).Value();
            const QString text = basPublic::DE_Text(fidDE.ToInt(), deCode.ToString());
            texts << QStringLiteral("(%1, %2, %3)")
                         .arg(dao::SqlValue(fidDE), dao::SqlValue(deCode), dao::SqlValue(platform::Variant(text)));
        }
    }
    if (!texts.isEmpty()) {
        strSQL = QStringLiteral(
                     "WITH t(FDE, DC, T) AS (VALUES %3) INSERT INTO GYBB03 (FXCount, FID, WBS, DECount, Name, Unit, "
                     "Value, %1, JADJ, CodeText) SELECT GYBB03.FXCount, SubList.FID, SubList.WBS, SubList.DECount, "
                     "SubList.SubItemName AS Name, SubList.Unit, SubList.Value, %2, SubList.JADJ, t.T FROM SubList "
                     "INNER JOIN GYBB03 ON SubList.FID = GYBB03.FID AND SubList.WBS = GYBB03.WBS LEFT JOIN t ON "
                     "t.FDE IS SubList.FID_DE AND t.DC IS SubList.DECode WHERE SubList.FID = :FID AND "
                     "GYBB03.DECount = 0")
                     .arg(Amounts("%1"), Amounts("SubList.%1"), texts.join(QStringLiteral(", ")));
        db.Database()->Execute(strSQL, p);
    }
    strSQL = QStringLiteral(
                 "INSERT INTO GYBB03 (FID, WBS, DECount, Name, Unit, Value, %1, JADJ, FXCount) SELECT "
                 "SubList_SLDJ.FID, SubList_SLDJ.WBS, (SubList_SLDJ.ItemCount+100) AS DECount, SubList_SLDJ.Name, "
                 "SubList_SLDJ.Unit, SubList_SLDJ.SLValue AS [Value], %2, SubList_SLDJ.JADJ, GYBB03.FXCount FROM "
                 "SubList_SLDJ INNER JOIN GYBB03 ON SubList_SLDJ.FID = GYBB03.FID AND SubList_SLDJ.WBS = GYBB03.WBS "
                 "WHERE SubList_SLDJ.FID = :FID AND GYBB03.DECount = 0 AND LEFT(SubList_SLDJ.WBS,2) = '1.'")
                 .arg(Amounts("%1"), Amounts("SubList_SLDJ.%1"));
    db.Database()->Execute(strSQL, p, dao::dbSkipKeyConflicts);
}

// ---- file totals ---------------------------------------------------------------

void compute::GYBB03_Sum_Insert(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    const Params p{{QStringLiteral("FID"), lngFID}};
    db.Database()->Execute(QStringLiteral("DELETE FROM GYBB03_Sum WHERE FID = :FID"), p);
    strSQL = QStringLiteral(
                 "INSERT INTO GYBB03_Sum (FID, %1) SELECT FID, %2 FROM GYBB03 WHERE FID = :FID AND DECount "
                 "= 0 GROUP BY FID")
                 .arg(Amounts("%1"), Amounts("Sum(GYBB03.%1) AS %1"));
    db.Database()->Execute(strSQL, p);
}

void compute::GY03_Insert_Fml(clsDB_Tarvo& db, std::int32_t lngFID, bool isBD) {
    dao::Database& d = *db.Database();
    const Params p{{QStringLiteral("FID"), lngFID}, {QStringLiteral("First"), kFmlDECount}};
    const QString lines = QStringLiteral("SubList_Fml.FID = :FID AND LEFT(SubList_Fml.WBS, 2) = '1.'");
    if (d.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM SubList_Fml WHERE ") + lines, dao::dbOpenSnapshot, p)
            ->Fields(0)
            .Value()
            .ToInt() == 0)
        return;
    // Item rows for the items priced by formula lines alone.
    d.Execute(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, CodeText, Name, Unit, [Value], %1, JADJ) "
                             "SELECT List.FID, List.WBS, 0, %4, List.Name, List.Unit, List.SLValue1, %2, 0 FROM "
                             "List WHERE List.FID = :FID AND List.WBS IN (SELECT SubList_Fml.WBS FROM SubList_Fml "
                             "WHERE %3)")
                  .arg(Amounts("%1"), Amounts("0 AS %1"), lines,
                       isBD ? QStringLiteral("List.strMe") : QStringLiteral("List.WBS")),
              p, dao::dbSkipKeyConflicts);
    const bool added = d.RecordsAffected() > 0;
    // A detail row per line, in ItemCount order (ItemID among equals).
    d.Execute(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, FXCount, CodeText, Name, Unit, [Value], %1, JADJ) "
                             "SELECT SubList_Fml.FID, SubList_Fml.WBS, :First + (SELECT COUNT(*) FROM SubList_Fml F "
                             "WHERE F.FID = SubList_Fml.FID AND F.WBS = SubList_Fml.WBS AND (Nz(F.ItemCount, 0) < "
                             "Nz(SubList_Fml.ItemCount, 0) OR (Nz(F.ItemCount, 0) = Nz(SubList_Fml.ItemCount, 0) AND "
                             "F.ItemID <= SubList_Fml.ItemID))), GYBB03.FXCount, '', SubList_Fml.Name, '', 0, %2, 0 "
                             "FROM SubList_Fml INNER JOIN GYBB03 ON SubList_Fml.FID = GYBB03.FID AND SubList_Fml.WBS = "
                             "GYBB03.WBS AND GYBB03.DECount = 0 WHERE %3")
                  .arg(Amounts("%1"),
                       Amounts("IIF('%1' = 'JAValue' OR '%1' = 'HJValue', Nz(SubList_Fml.JEValue, 0), 0)"), lines),
              p);
    // The item rows and the file's total take the lines' amounts.
    const QString fml = QStringLiteral("(SELECT Nz(SUM(D.JAValue), 0) FROM GYBB03 D WHERE D.FID = GYBB03.FID AND "
                                       "D.WBS = GYBB03.WBS AND D.DECount >= :First)");
    d.Execute(QStringLiteral("UPDATE GYBB03 SET JAValue = Nz(JAValue, 0) + %1, HJValue = Nz(HJValue, 0) + %1 WHERE "
                             "FID = :FID AND DECount = 0 AND WBS IN (SELECT WBS FROM GYBB03 WHERE FID = :FID AND "
                             "DECount >= :First)")
                  .arg(fml),
              p);
    d.Execute(QStringLiteral("UPDATE GYBB03 SET JADJ = FORMAT(IIF(Nz([Value], 0) = 0, JAValue, JAValue / [Value]), "
                             "'0.00') WHERE FID = :FID AND DECount = 0 AND WBS IN (SELECT WBS FROM GYBB03 WHERE FID = "
                             ":FID AND DECount >= :First)"),
              p);
    const double total = FmlInGY03(db, lngFID);
    d.Execute(QStringLiteral("UPDATE GYBB03_Sum SET JAValue = Nz(JAValue, 0) + :T, HJValue = Nz(HJValue, 0) + :T, "
                             "JADJ = IIF(Nz([Value], 0) <> 0, (Nz(JAValue, 0) + :T) / [Value], JADJ) WHERE FID = :FID"),
              Params{{QStringLiteral("FID"), lngFID}, {QStringLiteral("T"), total}});
    if (!added) return;
    // The item rows numbered again in display order, the detail rows with them.
    QStringList order;
    {
        dao::BulkStatement read(d, QStringLiteral("SELECT GYBB03.WBS FROM GYBB03 INNER JOIN List ON List.FID = "
                                                  "GYBB03.FID AND List.WBS = GYBB03.WBS WHERE GYBB03.FID = ?1 AND "
                                                  "GYBB03.DECount = 0 ORDER BY List.lngSort"));
        read.Bind(1, lngFID);
        while (read.Step()) order << read.Text(0);
    }
    dao::BulkStatement number(d, QStringLiteral("UPDATE GYBB03 SET FXCount = ?1 WHERE FID = ?2 AND WBS = ?3"));
    for (int i = 0; i < order.size(); ++i) number.Run(i + 1, lngFID, order[i]);
}

double compute::FmlInGY03(clsDB_Tarvo& db, std::int32_t lngFID) {
    return db.Database()
        ->OpenRecordset(QStringLiteral("SELECT Nz(SUM(JAValue), 0) FROM GYBB03 WHERE FID = :FID AND DECount >= :First"),
                        dao::dbOpenSnapshot, Params{{QStringLiteral("FID"), lngFID}, {QStringLiteral("First"), kFmlDECount}})
        ->Fields(0)
        .Value()
        .ToDouble();
}

void compute::List_Save(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral("UPDATE List SET DJ_Save = JADJ, JE_Save = JEValue WHERE FID = :FID");
    db.Database()->Execute(strSQL, {{QStringLiteral("FID"), lngFID}});
}

// ---- table 04-1 ------------------------------------------------------------------

void compute::GYBB04_1_Insert(clsDB_Tarvo& db, std::int16_t intPType, std::int32_t lngFID, std::int32_t lngFID_FL) {
    QString strSQL;
    const Params p{{QStringLiteral("FID"), lngFID}, {QStringLiteral("FL"), lngFID_FL}};
    db.DeleteFrom(QStringLiteral("GYBB04_1"), lngFID);
    // One row per quota line. Other direct costs and site overheads on the base
    // price amount, in feasibility estimates raised by the other-works rate FL0
    // of the item; they need the line's class (and in feasibility estimates the
    // item's rate row). The indirect columns on ZJDE need the class. A line
    // without them keeps the columns' default 0. HJValue is the sum of the
    // three, each as its column stores it.
    // The items' rate rows (TZFL) come with the index tables; a project without
    // a fee-rate file makes no table 04-1.
    const Kinds::ProjectKind& kind = Kinds::ProjectOf(intPType);
    const bool withTZFL = kind.indexTables && kind.feeRateFile;
    const QString direct = withTZFL ? QStringLiteral("List_FL.FID IS NOT NULL AND TZFL.FID IS NOT NULL")
                                    : QStringLiteral("List_FL.FID IS NOT NULL");
    const QString base =
        withTZFL ? QStringLiteral("SubList.DE999 * (1 + TZFL.FL0 * 0.01)") : QStringLiteral("SubList.DE999");
    auto fee = [](const QString& when, const QString& amount, const char* rate) {
        return QStringLiteral("CASE WHEN %1 THEN %2 * List_FL.%3 * 0.01 ELSE 0 END")
            .arg(when, amount, QLatin1String(rate));
    };
    QStringList columns, values;
    QString zj, xc, jj;
    for (const auto& [column, rate] : kDirectFees) {
        columns << QLatin1String(column);
        values << fee(direct, base, rate);
        if (columns.last() == QLatin1String("ZJValue")) zj = values.last();
        if (columns.last() == QLatin1String("XCValue")) xc = values.last();
    }
    for (const auto& [column, rate] : kIndirectFees) {
        columns << QLatin1String(column);
        values << fee(QStringLiteral("List_FL.FID IS NOT NULL"), QStringLiteral("SubList.ZJDE"), rate);
        if (columns.last() == QLatin1String("JJValue")) jj = values.last();
    }
    auto stored = [](const QString& e) { return QStringLiteral("CAST((%1) AS REAL)").arg(e); };
    columns << QStringLiteral("HJValue");
    values << QStringLiteral("%1 + %2 + %3").arg(stored(zj), stored(xc), stored(jj));
    strSQL = QStringLiteral(
                 "INSERT INTO GYBB04_1 (FID, WBS, Name, DECount, CodeText, Code, DE999, ZJDE, %1) SELECT "
                 "SubList.FID, SubList.WBS, SubList.SubItemName, SubList.DECount, SubList.CodeText, SubList.FLNo, "
                 "SubList.DE999, SubList.ZJDE, %2 FROM SubList LEFT JOIN List_FL ON List_FL.FID = :FL AND "
                 "List_FL.Code = SubList.FLNo%3 WHERE SubList.FID = :FID")
                 .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                      withTZFL ? QStringLiteral(" LEFT JOIN TZFL ON TZFL.FID = SubList.FID AND TZFL.WBS = SubList.WBS")
                               : QString());
    db.Database()->Execute(strSQL, p);
    // Item rows: DECount, Code, DE999 and ZJDE take their defaults (0, empty);
    // name, running number and code from the item's row of table 03 (empty
    // without one).
    QStringList sums;
    columns.clear();
    for (const char* c : kFeeSums) {
        columns << QLatin1String(c);
        sums << QStringLiteral("Sum(%1) AS %1").arg(QLatin1String(c));
    }
    strSQL = QStringLiteral(
                 "INSERT INTO GYBB04_1 (FID, WBS, %1, Name, FXCount, CodeText) SELECT a.FID, a.WBS, a.%3, g.Name, "
                 "g.FXCount, g.CodeText FROM (SELECT FID, WBS, %2 FROM GYBB04_1 WHERE FID = :FID GROUP BY FID, WBS) "
                 "AS a LEFT JOIN GYBB03 AS g ON g.FID = a.FID AND g.WBS = a.WBS AND g.DECount = 0")
                 .arg(columns.join(QStringLiteral(", ")), sums.join(QStringLiteral(", ")),
                      columns.join(QStringLiteral(", a.")));
    db.Database()->Execute(strSQL, {{QStringLiteral("FID"), lngFID}});
}

// ---- table 07 ----------------------------------------------------------------------

void compute::GY07_Insert(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_DJ) {
    QString strSQL;
    const Params p{{QStringLiteral("FID"), lngFID}, {QStringLiteral("DJ"), lngFID_DJ}};
    db.DeleteFrom(QStringLiteral("GYBB07"), lngFID);
    // The file's prices of the resources of table 02, numbered from 1.
    strSQL = QStringLiteral(
        "INSERT INTO GYBB07 (FID, RowNo, Code, [Value]) SELECT :FID, ROW_NUMBER() OVER (ORDER BY GYBB02.RCJCode Mod "
        "1000, GYBB02.RCJCode), List_DJ.Code, List_DJ.Value FROM GYBB02 INNER JOIN List_DJ ON List_DJ.Code = "
        "GYBB02.RCJCode WHERE GYBB02.FID = :FID AND List_DJ.FID = :DJ");
    db.Database()->Execute(strSQL, p);
    // Then, numbered on, the item prices that differ from the file's (an
    // item's own unit-price file, individual prices); Note the item's name.
    strSQL = QStringLiteral(
        "INSERT INTO GYBB07 (FID, RowNo, Code, [Value], Note) SELECT :FID, (SELECT Count(*) FROM GYBB07 WHERE FID = "
        ":FID) + ROW_NUMBER() OVER (ORDER BY RCJList_08.RCJCode Mod 1000, RCJList_08.RCJCode, List.lngSort, "
        "List.WBS), RCJList_08.RCJCode, RCJList_08.DJValue, List.Name FROM (RCJList_08 INNER JOIN List_DJ ON "
        "List_DJ.Code = RCJList_08.RCJCode) INNER JOIN List ON List.FID = RCJList_08.FID AND List.WBS = "
        "RCJList_08.WBS WHERE RCJList_08.FID = :FID AND List_DJ.FID = :DJ AND RCJList_08.DJValue <> List_DJ.Value");
    db.Database()->Execute(strSQL, p);
}

// ---- roll-up of the item tree -------------------------------------------------------

void compute::List_Sum(clsDB_Tarvo& db, std::int32_t lngFID) {
    // Level by level from the deepest, each level after the one below it is
    // summed, so the amounts climb the whole tree: a row of level c that is not
    // shared adds its amount to its parent's; the parent's amount becomes that
    // sum (Null when every amount added is Null), and top-level rows sum into
    // the parent "0", which names no row. The file's rows are read once and the
    // levels summed here (a grouped statement per level read every row of the
    // file through the index on Parent, a seek per row, once a level); only the
    // rows whose amount ends up changed are written. Sums run as the grouped
    // statement ran them: codes compared without case (ASCII letters), a
    // parent's children added in table order, every sum of a level taken
    // before any is written.
    struct Row {
        std::int64_t rowid;
        QByteArray wbs, parent;  // folded; parent empty when Null
        bool hasParent, summed;  // summed: not shared, its class not Null
        double cls;
        std::optional<double> je, stored;
    };
    std::vector<Row> rows;
    std::optional<double> deepest;
    {
        const dao::RowsOf file =
            dao::RowsOfValue(*db.Database(), QStringLiteral("List"), QStringLiteral("FID"), lngFID);
        dao::BulkStatement read(
            *db.Database(),
            QStringLiteral("SELECT rowid, WBS, Parent, Class, Shared, JEValue FROM List WHERE ") + file.where);
        read.Bind(1, lngFID);
        file.BindRange(read);
        rows.reserve(static_cast<std::size_t>(file.count));
        while (read.Step()) {
            vb::ProgressPoint();
            Row r;
            r.rowid = read.Int64(0);
            r.wbs = compute::FoldedCode(read.Text(1));
            r.hasParent = !read.IsNull(2);
            if (r.hasParent) r.parent = compute::FoldedCode(read.Text(2));
            const std::optional<double> cls = read.Number(3);
            r.cls = cls.value_or(0);
            r.summed = cls && read.Number(4).value_or(0) == 0;
            if (cls) deepest = deepest ? std::max(*deepest, *cls) : *cls;
            r.je = r.stored = read.Number(5);
            rows.push_back(std::move(r));
        }
    }
    if (!deepest) return;
    // In table order (sorted here: the engine's sort of a large list took ten
    // times as long as reading it); the rowids are sorted and each row moved once.
    SortByKey(rows, [](const Row& r) { return r.rowid; });
    const int top = platform::Variant(*deepest).ToInt();
    // Each level's summed rows with a parent in the list, in table order, and
    // their parents' rows: every row's parent is looked up once, and a level's
    // pass walks its own rows only.
    std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> ofLevel(
        static_cast<std::size_t>(std::max(top, 0)) + 1);
    {
        QHash<QByteArray, std::uint32_t> rowOf;
        rowOf.reserve(static_cast<qsizetype>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) rowOf.insert(rows[i].wbs, static_cast<std::uint32_t>(i));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            if (!r.summed || !r.hasParent || r.cls < 1 || r.cls > top || r.cls != std::floor(r.cls)) continue;
            const auto parent = rowOf.constFind(r.parent);
            if (parent == rowOf.constEnd()) continue;
            ofLevel[static_cast<std::size_t>(r.cls)].emplace_back(static_cast<std::uint32_t>(i), *parent);
        }
    }
    // A parent's place in its level's sums, -1 when it has none yet.
    std::vector<std::int32_t> sumOf(rows.size(), -1);
    for (int c = top; c >= 1; --c) {
        // parent row -> its sum, in the order the parents are first met
        std::vector<std::pair<std::uint32_t, std::optional<double>>> sums;
        for (const auto& [at, parent] : ofLevel[static_cast<std::size_t>(c)]) {
            std::int32_t& s = sumOf[parent];
            if (s < 0) {
                s = static_cast<std::int32_t>(sums.size());
                sums.push_back({parent, std::nullopt});
            }
            std::optional<double>& sum = sums[static_cast<std::size_t>(s)].second;
            if (const std::optional<double>& je = rows[at].je) sum = sum.value_or(0.0) + *je;
        }
        for (const auto& [row, sum] : sums) {
            rows[row].je = sum;
            sumOf[row] = -1;
        }
    }
    dao::BulkStatement write(*db.Database(), QStringLiteral("UPDATE List SET JEValue = ?2 WHERE rowid = ?1"));
    for (const Row& r : rows) {
        const bool same =
            r.je.has_value() == r.stored.has_value() && (!r.je || std::memcmp(&*r.je, &*r.stored, sizeof(double)) == 0);
        if (!same) write.Run(r.rowid, r.je);
    }
}

void compute::List_WBS20(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    const Params p{{QStringLiteral("FID"), lngFID}};
    const auto rs = db.Database()->OpenRecordset(
        QStringLiteral(
            "SELECT Sum(JEValue) AS S FROM List WHERE FID = :FID AND Class = 1 AND intMe > 3 AND intMe < 20"),
        dao::dbOpenSnapshot, p);
    const platform::Variant sum = rs->IsEOF() ? platform::Variant::Null() : rs->Fields(0).Value();
    if (sum.IsMissing()) return;
    strSQL = QStringLiteral("UPDATE List SET JEValue = :S WHERE FID = :FID AND Class = 1 AND intMe = 20");
    db.Database()->Execute(strSQL, {{QStringLiteral("FID"), lngFID}, {QStringLiteral("S"), sum}});
}

// ---- parts 2 and 3 of proposal estimates ----------------------------------------------

void compute::No23_JY(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    const Params p{{QStringLiteral("FID"), lngFID}};
    // Land on SL3 for every row; the rate fees on the item's table-03 amount for
    // the rows whose item has an item row (the others keep theirs).
    db.Database()->Execute(
        QStringLiteral("UPDATE TZFL SET FY3 = FL3 * DJ3 * SL3, FY4 = FL4 * DJ4 * SL3 WHERE FID = :FID"), p);
    strSQL = QStringLiteral(
        "UPDATE TZFL SET FY2 = g.JAValue * TZFL.FL2 * 0.01, FY5 = g.JAValue * TZFL.FL5 * 0.01, FY6 = g.JAValue * "
        "TZFL.FL6 * 0.01, FY7 = g.JAValue * TZFL.FL7 * 0.01, FY8 = g.JAValue * TZFL.FL8 * 0.01 FROM GYBB03 AS g "
        "WHERE TZFL.FID = :FID AND g.FID = TZFL.FID AND g.WBS = TZFL.WBS AND g.DECount = 0");
    db.Database()->Execute(strSQL, p);
    const auto rs = db.Database()->OpenRecordset(
        QStringLiteral("SELECT Total(FY2), Total(SL3 * FL3), Total(SL3 * FL4), Total(FY3), Total(FY4), Total(FY5), "
                       "Total(FY6), Total(FY7), Total(FY8) FROM TZFL WHERE FID = :FID"),
        dao::dbOpenSnapshot, p);
    auto sum = [&](int i) { return rs->Fields(i).Value().ToDouble(); };
    // Items the user prices himself (quantity times price, typed in, formula)
    // are left alone; an item the file lacks is skipped.
    const QString own = QStringLiteral(" AND IFNULL(isLM_SLDJ, 0) = 0 AND IFNULL(isLM_Fml, 0) = 0");
    const QString setJE = QStringLiteral("UPDATE List SET JEValue = :JE WHERE FID = :FID AND WBS = :WBS") + own;
    auto write = [&](const char* wbs, double je) {
        db.Database()->Execute(setJE, {{QStringLiteral("FID"), lngFID},
                                       {QStringLiteral("WBS"), QString::fromLatin1(wbs)},
                                       {QStringLiteral("JE"), je}});
    };
    const auto rs21 = db.Database()->OpenRecordset(
        QStringLiteral("SELECT WBS FROM List WHERE FID = :FID AND WBS = '2.1'"), dao::dbOpenSnapshot, p);
    if (rs21->IsEOF()) write("2", sum(0));
    strSQL = QStringLiteral(
                 "UPDATE List SET SLValue1 = FORMAT(:SL, '0.###'), JEValue = :JE WHERE FID = :FID AND WBS "
                 "= '3.1'") +
             own;
    db.Database()->Execute(strSQL, {{QStringLiteral("FID"), lngFID},
                                    {QStringLiteral("SL"), sum(1) + sum(2)},
                                    {QStringLiteral("JE"), sum(3) + sum(4)}});
    write("3.2", sum(5));
    write("3.4", sum(6));
    write("3.5", sum(7));
    write("3.6", sum(8));
}
