// Tables 05 (equipment purchase) and 06 (other costs) of a route file: the
// items each takes by project kind, the rows that price them, the proposal
// estimate's fee texts, and their builders on the cost file.

#include "WorkTablesFixture.h"
#include "platform/dao/DbError.h"
#include "reporttables/clsDB_Tarvo_GY.h"
#include "reporttables/clsFile_XX_GY.h"

namespace reporttablestest {
namespace {

class Tables05And06Test : public WorkTablesTest {
protected:
    // A file of a project of the kind with the items given, each with a
    // formula row and a quantity-times-price row (12.5 at 300) numbered 1.
    std::int32_t FileWith(std::int16_t kind, const QStringList& items) {
        auto& p = Project(kind);
        fid = p.CostFile(10, 0, 0);
        p.Items(fid, items);
        for (const QString& wbs : items) {
            p.build().Formula(fid, wbs, 1, QStringLiteral("100*2"), 200, QStringLiteral("f") + wbs);
            p.build().QuantityPrice(fid, wbs, 1, 12.5, 300);
        }
        return fid;
    }
    QStringList Codes(const QString& sql) { return Q().Texts(sql.arg(fid)); }
};

const QStringList kCodes = {"1", "1.1", "2", "2.1", "2.1.3", "3", "3.1", "4", "4.1", "5",
                            "10", "20", "20.1", "22", "24", "24.1"};

// Which items each statement takes, by project kind: table 05 the items under
// "2"; table 06 the items after part 1 without part 2 (proposal estimates with
// it) and without the rows "4", "20", "22", "24", whose formula and quantity
// rows it keeps, as it keeps those of "2".
TEST_F(Tables05And06Test, TheItemsEachTableTakesByProjectKind) {
    const QStringList part2 = {"2.1", "2.1.3"};
    const QStringList items06 = {"3", "3.1", "4.1", "5", "10", "20.1", "24.1"};
    const QStringList rows06 = {"2", "3", "3.1", "4", "4.1", "5", "10", "20", "20.1", "22", "24", "24.1"};
    const QStringList items06WithPart2 = {"2", "2.1", "2.1.3", "3", "3.1", "4.1", "5", "10", "20.1", "24.1"};
    const QStringList rows06WithPart2 = {"2", "2.1", "2.1.3", "3", "3.1", "4", "4.1", "5",
                                         "10", "20", "20.1", "22", "24", "24.1"};
    const struct Case {
        std::int16_t kind;
        QStringList items06, rows06;
    } cases[] = {{0, items06, rows06}, {2, items06, rows06}, {4, items06, rows06}, {6, items06WithPart2, rows06WithPart2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FileWith(c.kind, kCodes);
        reporttables::GY05_Insert(Db(), fid);
        reporttables::GY06_Insert(Db(), fid);
        const QString order = QStringLiteral(" ORDER BY lngSort");
        EXPECT_EQ(Codes("SELECT WBS FROM GYBB05 WHERE FID = %1 AND ItemCount = 0" + order), part2);
        EXPECT_EQ(Codes("SELECT WBS FROM GYBB05 WHERE FID = %1 AND ItemCount = 1 AND DJValue IS NULL" + order), part2);
        EXPECT_EQ(Codes("SELECT WBS FROM GYBB05 WHERE FID = %1 AND ItemCount = 1 AND DJValue = 300" + order), part2);
        EXPECT_EQ(Codes("SELECT WBS FROM GYBB06 WHERE FID = %1 AND ItemCount = 0" + order), c.items06);
        EXPECT_EQ(Codes("SELECT WBS FROM GYBB06 WHERE FID = %1 AND ItemCount = 1 AND ComputFml = '100*2'" + order),
                  c.rows06);
        EXPECT_EQ(Codes("SELECT WBS FROM GYBB06 WHERE FID = %1 AND ItemCount = 1 AND ComputFml = '12.5*300'" + order),
                  c.rows06);
        project.reset();
    }
}

// An item 2.1.3 with two quantity-times-price rows: its item row with its
// display number, two rows "(1)" and "(2)", all at the item's place; the
// loader shows the item row first. The item row takes the item's quantity and
// amount, the formula row no unit and no quantity.
TEST_F(Tables05And06Test, AnItemOfPartTwoWithItsRows) {
    auto& p = Project(0);
    fid = p.CostFile(10, 0, 0);
    p.Items(fid, {"2", "2.1", "2.1.3"});
    Exec(QStringLiteral("UPDATE List SET Unit = '台', SLValue1 = 2, JEValue = 5000, strMe = '3' WHERE FID = %1 AND WBS = "
                        "'2.1.3'")
             .arg(fid));
    p.build().QuantityPrice(fid, "2.1.3", 2, 1, 1000);
    p.build().QuantityPrice(fid, "2.1.3", 1, 2, 2000);
    Exec(QStringLiteral("UPDATE SubList_SLDJ SET Name = 'q' || ItemCount, Unit = '套', JEValue = SLValue * DJValue, "
                        "Note = 'n' WHERE FID = %1")
             .arg(fid));
    reporttables::GY05_Insert(Db(), fid);
    const auto rs = reporttables::GY05_Load(Db(), fid);
    EXPECT_EQ(RowsOf(*rs, {"WBS", "lngSort", "ItemCount", "ItemCountText", "Name", "Unit", "SLValue", "DJValue",
                           "JEValue", "Note"}),
              QStringList({"2.1|2|0|1|n2.1|NULL|0|NULL|0|NULL", "2.1.3|3|0|3|n2.1.3|台|2|NULL|5000|NULL",
                           "2.1.3|3|1|(1)|q1|套|2|2000|4000|n", "2.1.3|3|2|(2)|q2|套|1|1000|1000|n"}));
    // Table 06 writes the quantity and price of such a row as VB text.
    reporttables::GY06_Insert(Db(), fid);
    EXPECT_EQ(Codes("SELECT ComputFml FROM GYBB06 WHERE FID = %1"), QStringList());
    Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent, lngSort, strMe) VALUES (%1, '3', '0', 9, '1')").arg(fid));
    p.build().QuantityPrice(fid, "3", 1, 12.5, 300);
    p.build().Formula(fid, "3", 2, QStringLiteral("a+b"), 7);
    Db().DeleteFrom(QStringLiteral("GYBB06"), fid);
    reporttables::GY06_Insert(Db(), fid);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, ItemCount, ItemCountText, IFNULL(ComputFml, 'NULL'), JEValue FROM "
                                  "GYBB06 WHERE FID = %1 ORDER BY lngSort, ItemCount")
                       .arg(fid)),
              QStringList({"3|0|1|NULL|0", "3|1|(1)|12.5*300|0", "3|2|(2)|a+b|7"}));
}

// A file without part 2 leaves table 05 empty.
TEST_F(Tables05And06Test, AFileWithoutPartTwoHasAnEmptyTable05) {
    FileWith(0, {"1", "1.1", "3", "3.1"});
    reporttables::GY05_Insert(Db(), fid);
    EXPECT_EQ(Q().Count("GYBB05", QStringLiteral("FID = %1").arg(fid)), 0);
}

// The proposal estimate's fee texts: each item row of a fee item takes the
// terms of its rates, in ascending order of the rates.
class ProposalPassesTest : public Tables05And06Test {
protected:
    // Items of table 03 1.1 .. 1.5 with their estimate fee rows, and the fee
    // items of parts 2 and 3.
    void Build(const QStringList& feeItems) {
        auto& p = Project(6);
        fid = p.CostFile(10, 0, 0);
        p.Items(fid, QStringList({"1", "1.1", "1.2", "1.3", "1.4", "1.5"}) + feeItems);
        // WBS, JAValue, FL2, FL3, DJ3, FL4, DJ4, SL3, FL5, FL6
        const char* rows[] = {"'1.1', 500, 5, 1.5, 20, 2, 30, 4, 2, 0",   "'1.2', 312.5, 5, 1.5, 20, 2, 30, 6, 2, 0",
                              "'1.3', 75, 0, 0, 20, 2, 0, 3, 3, 0",       "'1.4', 1000, 0, 0, 0, 0, 0, 0, 0, 0",
                              "'1.5', 0, 0, 0, 0, 0, 0, 0, 4, 0"};
        for (const char* r : rows) {
            const QStringList v = QString::fromLatin1(r).split(QStringLiteral(", "));
            Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, JAValue) VALUES (%1, %2, 0, %3)")
                     .arg(fid)
                     .arg(v[0], v[1]));
            Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS, FL2, FL3, DJ3, FL4, DJ4, SL3, FL5, FL6) VALUES (%1, %2, "
                                "%3, %4, %5, %6, %7, %8, %9, %10)")
                     .arg(fid)
                     .arg(v[0], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]));
        }
        // A sub-item row of table 03 does not count.
        Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, JAValue) VALUES (%1, '1.1', 1, 9999)").arg(fid));
    }
    QStringList Texts() {
        return Rows(QStringLiteral("SELECT WBS, IFNULL(ComputFml, 'NULL') FROM GYBB06 WHERE FID = %1 AND ItemCount = "
                                   "0 AND WBS IN ('2', '3.1', '3.2', '3.4') ORDER BY lngSort")
                        .arg(fid));
    }
};

// Item 3.2: rate 2 on 500 + 312.5 = 812.5 gives 813 (halves away from zero),
// rate 3 on 75; rate 0 and a sum of 0 add nothing. Item 3.1: quantities 4 + 6
// at price 20 and rate 1.5, and at price 30 and rate 2, without "%". Item 2:
// rate 5 on 812.5. Item 3.4: no rate FL6, no text.
TEST_F(ProposalPassesTest, EachFeeItemShowsHowItsAmountWasReached) {
    Build({"2", "3", "3.1", "3.2", "3.4"});
    reporttables::GY06_Insert(Db(), fid);
    EXPECT_EQ(Texts(), QStringList({"2|813*5%", "3.1|10*20*1.5+10*30*2", "3.2|813*2%+75*3%", "3.4|NULL"}));
}

// Item "2" takes no text when the file has an item "2.1"; a formula item 3.1
// (or one with quantity rows) none either; an item the file lacks makes its
// pass write nothing.
TEST_F(ProposalPassesTest, GuardsAndMissingItems) {
    Build({"2", "2.1", "3", "3.1", "3.2"});
    Exec(QStringLiteral("UPDATE List SET isLM_Fml = 1 WHERE FID = %1 AND WBS = '3.1'").arg(fid));
    reporttables::GY06_Insert(Db(), fid);
    EXPECT_EQ(Texts(), QStringList({"2|NULL", "3.1|NULL", "3.2|813*2%+75*3%"}));
    project.reset();
    Build({"3", "3.1"});
    Exec(QStringLiteral("UPDATE List SET isLM_SLDJ = 1 WHERE FID = %1 AND WBS = '3.1'").arg(fid));
    reporttables::GY06_Insert(Db(), fid);
    EXPECT_EQ(Texts(), QStringList({"3.1|NULL"}));
}

// A budget writes no fee texts, whatever its estimate fee rows hold.
TEST_F(ProposalPassesTest, OnlyProposalEstimatesWriteFeeTexts) {
    Build({"3", "3.1", "3.2"});
    project.reset();
    Exec(QStringLiteral("UPDATE Project SET PType = 0"));
    testsupport::ComputProject budget(sys.db, testsupport::ComputProject::Existing{
                                                  Q().Scalar("SELECT MAX(PID) FROM Project").ToInt()});
    reporttables::GY06_Insert(Db(), fid);
    EXPECT_EQ(Texts(), QStringList({"3.1|NULL", "3.2|NULL"}));
}

// The builders on the cost file: the status text, the file's own rows
// replaced, another file's rows untouched.
TEST_F(Tables05And06Test, TheBuildersReplaceTheFilesRowsOnly) {
    FileWith(0, kCodes);
    const std::int32_t mine = fid;
    const std::int32_t others = project->CostFile(10, 0, 0, QStringLiteral("路线2"));
    for (const char* table : {"GYBB05", "GYBB06"}) {
        Exec(QStringLiteral("INSERT INTO %1 (FID, WBS, lngSort) VALUES (%2, 'old', 1), (%3, 'other', 1)")
                 .arg(QLatin1String(table))
                 .arg(mine)
                 .arg(others));
    }
    auto file = project->Open(mine);
    statuses.clear();
    reporttables::GYBB05_Make(*file);
    reporttables::GYBB06_Make(*file);
    EXPECT_EQ(statuses, QStringList({"设备、工具、器具购置费计算表", "工程建设其他费用及回收金额计算表"}));
    EXPECT_EQ(Q().Count("GYBB05", QStringLiteral("WBS = 'old'")) + Q().Count("GYBB06", QStringLiteral("WBS = 'old'")),
              0);
    EXPECT_EQ(Q().Count("GYBB05", QStringLiteral("FID = %1").arg(mine)), 6);
    EXPECT_EQ(Q().Count("GYBB06", QStringLiteral("FID = %1").arg(mine)), 31);
    EXPECT_EQ(Rows("SELECT FID, WBS FROM GYBB05 WHERE WBS = 'other' UNION ALL SELECT FID, WBS FROM GYBB06 WHERE WBS = "
                   "'other'"),
              QStringList({QStringLiteral("%1|other").arg(others), QStringLiteral("%1|other").arg(others)}));
}

// A build that fails part-way leaves the file's previous rows and raises.
TEST_F(Tables05And06Test, AFailedBuildLeavesThePreviousRows) {
    FileWith(0, kCodes);
    auto file = project->Open(fid);
    reporttables::GYBB05_Make(*file);
    reporttables::GYBB06_Make(*file);
    const QStringList before05 = Rows(QStringLiteral("SELECT * FROM GYBB05 ORDER BY WBS, ItemCount, DJValue"));
    const QStringList before06 = Rows(QStringLiteral("SELECT * FROM GYBB06 ORDER BY WBS, ItemCount, ComputFml"));
    for (const char* table : {"GYBB05", "GYBB06"}) {
        // The third row appended fails.
        Db().Database()->connection()->Exec(
            QStringLiteral("CREATE TRIGGER %1_fails BEFORE INSERT ON %1 WHEN (SELECT COUNT(*) FROM %1) >= 2 BEGIN "
                           "SELECT RAISE(ABORT, 'build fails'); END")
                .arg(QLatin1String(table)));
    }
    EXPECT_THROW(reporttables::GYBB05_Make(*file), dao::DbError);
    EXPECT_THROW(reporttables::GYBB06_Make(*file), dao::DbError);
    EXPECT_EQ(Db().Database()->TransactionDepth(), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM GYBB05 ORDER BY WBS, ItemCount, DJValue")), before05);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM GYBB06 ORDER BY WBS, ItemCount, ComputFml")), before06);
}

}  // namespace
}  // namespace reporttablestest
