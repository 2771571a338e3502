// Table 03 of a cost file from its sub-items: item rows of quota items, the
// part-1 quantity-times-price sums, the numbering walk with its write-back into
// the item list, the file's total row and the detail rows.

#include "ComputFixture.h"
#include "compute/clsDB_Tarvo_Comput.h"
#include "database/basPublic_Lookups.h"
#include "reporttables/clsDB_Tarvo_GY.h"

namespace computetest {
namespace {

class Table03Test : public ComputTest {
protected:
    // Items 1, 1.1, 1.1.1 (quantity 3), 1.2, 1.3, 2, 2.1 (quantity 2), every
    // amount 99 before the run; quota lines with their fee chain set by hand:
    //   1.1.1: line 1 (ZJRCJ 80.3, JJValue 10.2, JAValue 100.4),
    //          line 2 (ZJRCJ 40.1, JJValue 5.1, JAValue 50.2),
    //          quantity-times-price row 1 (ZJRCJ 20, JJValue 2, JAValue 30);
    //   1.2:   line 1 (ZJRCJ 10, JJValue 1, JAValue 12.345), quantity 0;
    //   1.3:   quantity-times-price rows only (JAValue 25 and 5), quantity 0;
    //   2.1:   line 1 (ZJRCJ 5, JJValue 1, JAValue 7), and a part-2
    //          quantity-times-price row (JAValue 1000) that table 03 leaves out.
    void Build(std::int16_t fType) {
        auto& p = Project(0);
        dj = p.UnitPriceFile();
        fl = p.FeeRateFile();
        fid = p.CostFile(fType, dj, fl);
        p.Items(fid, {"1", "1.1", "1.1.1", "1.2", "1.3", "2", "2.1"});
        Exec(QStringLiteral("UPDATE List SET JEValue = 99, JADJ = 99, strMe = 'b' || WBS WHERE FID = %1").arg(fid));
        Exec(QStringLiteral("UPDATE List SET SLValue1 = 3 WHERE FID = %1 AND WBS = '1.1.1'").arg(fid));
        Exec(QStringLiteral("UPDATE List SET SLValue1 = 2 WHERE FID = %1 AND WBS = '2.1'").arg(fid));
        auto& b = p.build();
        Line(b.QuotaLine(fid, "1.1.1", 1, 1001001), 80.3, 10.2, 100.4, 10);
        Line(b.QuotaLine(fid, "1.1.1", 2, 1001002), 40.1, 5.1, 50.2, 5);
        Line(b.QuotaLine(fid, "1.2", 1, 1001003), 10, 1, 12.345, 0);
        Line(b.QuotaLine(fid, "2.1", 1, 1001004), 5, 1, 7, 0);
        Exec("UPDATE SubList SET CodeText = 'x' || DECount || '调', SubItemName = 'q' || DECount");
        QuantityPrice("1.1.1", 1, 20, 2, 30, 1);
        QuantityPrice("1.3", 1, 20, 1, 25, 0);
        QuantityPrice("1.3", 2, 0, 0, 5, 0);
        QuantityPrice("2.1", 1, 900, 100, 1000, 0);
    }
    void Line(std::int32_t deid, double zjrcj, double jj, double ja, double rg) {
        Exec(QStringLiteral("UPDATE SubList SET ZJRCJ = %1, JJValue = %2, JAValue = %3, RGValue = %4, DE999 = 1, "
                            "JADJ = 4.5 WHERE DEID = %5")
                 .arg(zjrcj)
                 .arg(jj)
                 .arg(ja)
                 .arg(rg)
                 .arg(deid));
    }
    void QuantityPrice(const QString& wbs, int itemCount, double zjrcj, double jj, double ja, double rg) {
        project->build().QuantityPrice(fid, wbs, itemCount, 2, ja / 2);
        Exec(QStringLiteral("UPDATE SubList_SLDJ SET Name = 's' || ItemCount, Unit = 'u', ZJRCJ = %1, JJValue = %2, "
                            "JAValue = %3, RGValue = %4, DE999 = 1, JADJ = %5 WHERE FID = %6 AND WBS = '%7' AND "
                            "ItemCount = %8")
                 .arg(zjrcj)
                 .arg(jj)
                 .arg(ja)
                 .arg(rg)
                 .arg(ja / 2)
                 .arg(fid)
                 .arg(wbs)
                 .arg(itemCount));
    }
    QStringList ItemRows() {
        return Rows(
            QStringLiteral("SELECT FXCount, WBS, CodeText, Name, Value, RGValue, ROUND(ZJRCJ, 6), "
                           "ROUND(JJValue, 6), ROUND(JAValue, 6), ROUND(JADJ, 9) FROM GYBB03 WHERE FID = %1 AND "
                           "DECount = 0 ORDER BY FXCount")
                .arg(fid));
    }
    QStringList ListAmounts() {
        return Rows(QStringLiteral("SELECT WBS, ROUND(JEValue, 6), ROUND(JADJ, 9) FROM List WHERE FID = %1 ORDER BY "
                                   "lngSort")
                        .arg(fid));
    }
};

// Route and bridge files show the item code and write ZJRCJ + JJValue to whole
// units into the item list; bid sections show strMe and write JAValue as it is.
// Both number the item rows 1..n in display order; quota items of any part get
// a row, quantity-times-price rows only of part 1; 1.1.1 holds both sums and
// its unit price is recomputed unrounded; 1.2 (quantity 0) takes its amount
// rounded to two decimals; 1.3 (only quantity-times-price, quantity 0) keeps 0.
TEST_F(Table03Test, ItemRowsNumberingAndWriteBack) {
    const struct Case {
        std::int16_t fType;
        bool isBD;
        QStringList items;
        QStringList list;
    } cases[] = {
        {10,
         false,
         {"1|1.1.1|1.1.1|n1.1.1|3|16|140.4|17.3|180.6|60.2", "2|1.2|1.2|n1.2|0|0|10|1|12.345|12.35",
          "3|1.3|1.3|n1.3|0|0|20|1|30|0", "4|2.1|2.1|n2.1|2|0|5|1|7|3.5"},
         {"1|99|99", "1.1|99|99", "1.1.1|158|60.2", "1.2|11|12.35", "1.3|21|0", "2|99|99", "2.1|6|3.5"}},
        {12,
         true,
         {"1|1.1.1|b1.1.1|n1.1.1|3|16|140.4|17.3|180.6|60.2", "2|1.2|b1.2|n1.2|0|0|10|1|12.345|12.35",
          "3|1.3|b1.3|n1.3|0|0|20|1|30|0", "4|2.1|b2.1|n2.1|2|0|5|1|7|3.5"},
         {"1|99|99", "1.1|99|99", "1.1.1|180.6|60.2", "1.2|12.345|12.35", "1.3|30|0", "2|99|99", "2.1|7|3.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fType);
        Build(c.fType);
        clsDB_Tarvo& db = *sys.db;
        compute::GY03_Insert_DE(db, fid);
        // Before the quantity-times-price sums: the unit price to two decimals.
        EXPECT_EQ(
            Q().Scalar(QStringLiteral("SELECT JADJ FROM GYBB03 WHERE FID = %1 AND WBS = '1.1.1'").arg(fid)).ToDouble(),
            50.2);
        compute::GY03_Insert_SLDJ(db, fid, c.isBD);
        EXPECT_EQ(ItemRows(), c.items);
        EXPECT_EQ(ListAmounts(), c.list);
        project.reset();
    }
}

// The total row sums the item rows only; the detail rows come after it, each
// with its item's number: quota rows by their DECount with the library number
// of the quota, part-1 quantity-times-price rows by ItemCount + 100 without a
// number; the total stays as it was.
TEST_F(Table03Test, TotalRowAndDetailRows) {
    Build(10);
    clsDB_Tarvo& db = *sys.db;
    compute::GY03_Insert_DE(db, fid);
    compute::GY03_Insert_SLDJ(db, fid, false);
    compute::GYBB03_Sum_Insert(db, fid);
    const QString total =
        QStringLiteral("SELECT ROUND(JAValue, 6), ROUND(ZJRCJ, 6), RGValue FROM GYBB03_Sum WHERE FID = %1").arg(fid);
    EXPECT_EQ(Rows(total), QStringList({"229.945|175.4|16"}));
    compute::GY03_Insert_SubList(db, fid);
    const QString de = basPublic::DE_Text(1, QStringLiteral("1001001"));
    EXPECT_FALSE(de.isEmpty());
    EXPECT_FALSE(de.contains(QStringLiteral("调")));
    EXPECT_EQ(Rows(QStringLiteral("SELECT FXCount, WBS, DECount, CodeText, Name, ROUND(JAValue, 6), JADJ FROM GYBB03 "
                                  "WHERE FID = %1 AND DECount <> 0 ORDER BY FXCount, DECount")
                       .arg(fid)),
              QStringList({QStringLiteral("1|1.1.1|1|%1|q1|100.4|4.5").arg(de),
                           QStringLiteral("1|1.1.1|2|%1|q2|50.2|4.5").arg(basPublic::DE_Text(1, "1001002")),
                           "1|1.1.1|101|NULL|s1|30|15",
                           QStringLiteral("2|1.2|1|%1|q1|12.345|4.5").arg(basPublic::DE_Text(1, "1001003")),
                           "3|1.3|101|NULL|s1|25|12.5", "3|1.3|102|NULL|s2|5|2.5",
                           QStringLiteral("4|2.1|1|%1|q1|7|4.5").arg(basPublic::DE_Text(1, "1001004"))}));
    EXPECT_EQ(Rows(total), QStringList({"229.945|175.4|16"}));
    // A second total replaces the first.
    Exec(QStringLiteral("UPDATE GYBB03 SET JAValue = 1 WHERE FID = %1 AND DECount = 0").arg(fid));
    compute::GYBB03_Sum_Insert(db, fid);
    EXPECT_EQ(Q().Count("GYBB03_Sum", QStringLiteral("FID = %1").arg(fid)), 1);
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT JAValue FROM GYBB03_Sum WHERE FID = %1").arg(fid)).ToDouble(), 4);
}

// A file without rows in table 03 gets no total row.
TEST_F(Table03Test, NoTotalRowWithoutItemRows) {
    Build(10);
    compute::GYBB03_Sum_Insert(*sys.db, fid);
    EXPECT_EQ(Q().Count("GYBB03_Sum", QStringLiteral("FID = %1").arg(fid)), 0);
}

// An item whose row the non-quota pass made keeps its amounts; the quota pass
// still rewrites its name, unit, quantity and unit price, and its quota lines
// appear beneath it.
TEST_F(Table03Test, ARowMadeBeforeKeepsItsAmounts) {
    Build(10);
    Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, JAValue, ZJRCJ) VALUES (%1, '1.1.1', 600, 500)").arg(fid));
    clsDB_Tarvo& db = *sys.db;
    compute::GY03_Insert_DE(db, fid);
    compute::GY03_Insert_SLDJ(db, fid, false);
    compute::GY03_Insert_SubList(db, fid);
    EXPECT_EQ(Rows(QStringLiteral("SELECT DECount, Name, ROUND(JAValue, 6), ROUND(JADJ, 6) FROM GYBB03 WHERE FID = %1 "
                                  "AND WBS = '1.1.1' ORDER BY DECount")
                       .arg(fid)),
              QStringList({"0|n1.1.1|630|210", "1|q1|100.4|4.5", "2|q2|50.2|4.5", "101|s1|30|15"}));
}

// The loader of table 03: the item rows by number, or every row by number and
// row kind, for the whole file or one item; the record count is exact.
TEST_F(Table03Test, Loader) {
    Build(10);
    Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, FXCount) VALUES (%1, '2.1', 0, 2), (%1, '2.1', 101, "
                        "2), (%1, '2.1', 1, 2), (%1, '1.2', 0, 1), (%1, '1.2', 1, 1)")
             .arg(fid));
    const struct {
        bool blnFX;
        const char* wbs;
        QStringList rows;
    } cases[] = {{false, "", {"1.2|0", "2.1|0"}},
                 {true, "", {"1.2|0", "1.2|1", "2.1|0", "2.1|1", "2.1|101"}},
                 {true, "2.1", {"2.1|0", "2.1|1", "2.1|101"}},
                 {false, "2.1", {"2.1|0"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.blnFX).arg(QLatin1String(c.wbs)).toStdString());
        const auto rs = reporttables::GY03_Load(*sys.db, fid, c.blnFX, QString::fromLatin1(c.wbs));
        EXPECT_EQ(rs->RecordCount(), c.rows.size());
        QStringList rows;
        for (; !rs->IsEOF(); rs->MoveNext())
            rows << rs->Fields(QStringLiteral("WBS")).Value().ToString() + "|" +
                        rs->Fields(QStringLiteral("DECount")).Value().ToString();
        EXPECT_EQ(rows, c.rows);
    }
}

}  // namespace
}  // namespace computetest
