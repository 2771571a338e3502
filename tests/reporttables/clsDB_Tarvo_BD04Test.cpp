// The unit-price analysis of a bid-section file: the rebuild of BD04_4H and
// BD04_4, the key marks by mode, and the readers of the analysis and its pages.

#include "WorkTablesFixture.h"
#include "platform/dao/DbError.h"
#include "reporttables/clsDB_Tarvo_GY.h"
#include "support/MarkCheckPause.h"

namespace reporttablestest {
namespace {

// The rebuild is a step of the bill's analysis (clsFile_XX::BD04_4_Make,
// which marks the reports); here it runs alone.
class BidAnalysisTest : public WorkTablesTest {
protected:
    testsupport::MarkCheckPause stepsAlone;
    // A bid section with the items 1.1 .. 1.4 (FXCount 1 .. 4). Analysed: 1.1
    // (table 03: its item row, a quota line and a quantity-times-price row;
    // resources 1, 101, 405 and 777, which the catalogue lacks), 1.2 (no row
    // of table 03; resource 1) and 1.3 (table 03 rows, no resource). 1.4 is
    // not analysed (table 03 and resources 1, 405). The catalogue flags 1 and
    // 405 as key resources, 101 not.
    void SetUp() override {
        WorkTablesTest::SetUp();
        auto& p = Project(0);
        fid = p.CostFile(12, 0, 0);
        p.Dictionary({{1, 50}, {101, 100}, {405, 400}});
        Exec("DELETE FROM List_DEDJ WHERE Code = 777");
        Exec("UPDATE List_DEDJ SET IsKey = CASE WHEN Code IN (1, 405) THEN 1 ELSE 0 END");
        p.Items(fid, {"1", "1.1", "1.2", "1.3", "1.4"});
        Exec(QStringLiteral("UPDATE List SET isAnalyse = CASE WHEN WBS IN ('1.1', '1.2', '1.3') THEN 1 ELSE 0 END, "
                            "JADJ = 10 + intMe, JEValue = 100 + intMe, SLValue1 = intMe WHERE FID = %1")
                     .arg(fid));
        Exec(QStringLiteral("UPDATE List SET SLValue1 = 0 WHERE FID = %1 AND WBS = '1.4'").arg(fid));
        for (const char* row : {"'1.1', 0, 1", "'1.1', 1, 1", "'1.1', 102, 1", "'1.3', 0, 3", "'1.3', 1, 3",
                                "'1.4', 0, 4", "'1.4', 1, 4"})
            Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, FXCount, JAValue, JADJ, QTGC) VALUES "
                                "(%1, %2, 7, 0.7, 3)")
                     .arg(fid)
                     .arg(QLatin1String(row)));
        for (const char* row : {"'1.1', 1, 2, 5", "'1.1', 101, 3, 6", "'1.1', 405, 0.5, 7", "'1.1', 777, 1, 8",
                                "'1.2', 1, 4, 9", "'1.4', 1, 6, 10", "'1.4', 405, 2, 11"})
            Exec(QStringLiteral("INSERT INTO RCJList_08 (FID, WBS, RCJCode, SLValue, DJValue) VALUES (%1, "
                                "%2)")
                     .arg(fid)
                     .arg(QLatin1String(row)));
        Exec(QStringLiteral("UPDATE RCJList_08 SET JEValue = SLValue * DJValue WHERE FID = %1").arg(fid));
    }
    QStringList Marks() {
        return Rows(QStringLiteral("SELECT WBS, RCJCode, isKey FROM BD04_4 WHERE FID = %1 ORDER BY WBS, RCJCode")
                        .arg(fid));
    }
    void Mark(const QString& wbs, int code, bool key) {
        Exec(QStringLiteral("UPDATE BD04_4 SET isKey = %1 WHERE FID = %2 AND WBS = '%3' AND RCJCode = %4")
                 .arg(key ? 1 : 0)
                 .arg(fid)
                 .arg(wbs)
                 .arg(code));
    }
};

// The rebuild: every table-03 row of the analysed items, their item rows with
// the bill's unit price and amount, the non-key sums at 0; their resources
// unmarked. 1.2 has no head row, 1.3 no resource row; 1.4 is not analysed.
TEST_F(BidAnalysisTest, TheRebuildCopiesTheAnalysedItems) {
    Exec(QStringLiteral("INSERT INTO BD04_4H (FID, WBS, DECount) VALUES (%1, 'old', 0)").arg(fid));
    Exec(QStringLiteral("INSERT INTO BD04_4 (FID, WBS, RCJCode, isKey) VALUES (%1, 'old', 1, 1)").arg(fid));
    reporttables::BD04_4_Insert(Db(), fid);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, DECount, FXCount, JAValue, JADJ, QTGC, JE_NotKeyCL, JE_NotKeyJX FROM "
                                  "BD04_4H WHERE FID = %1 ORDER BY WBS, DECount")
                       .arg(fid)),
              QStringList({"1.1|0|1|101|11|3|0|0", "1.1|1|1|7|0.7|3|0|0", "1.1|102|1|7|0.7|3|0|0",
                           "1.3|0|3|103|13|3|0|0", "1.3|1|3|7|0.7|3|0|0"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, RCJCode, SLValue, DJValue, JEValue, Position, isKey FROM BD04_4 WHERE FID "
                                  "= %1 ORDER BY WBS, RCJCode")
                       .arg(fid)),
              QStringList({"1.1|1|2|5|10|0|False", "1.1|101|3|6|18|0|False", "1.1|405|0.5|7|3.5|0|False",
                           "1.1|777|1|8|8|0|False", "1.2|1|4|9|36|0|False"}));
}

// Mode 1: every mark follows the catalogue at each rebuild, the user's marks
// overwritten; a code the catalogue lacks keeps its mark. Mode 2 (save,
// rebuild, restore): marks survive where the item still has the resource; one
// removed before the save stays removed; a mark only sets, never clears.
TEST_F(BidAnalysisTest, KeyMarksByMode) {
    reporttables::BD04_4_Insert(Db(), fid);
    Mark("1.1", 101, true);
    Mark("1.1", 777, true);
    reporttables::BD04_4_SetKey(Db(), fid);
    EXPECT_EQ(Marks(), QStringList({"1.1|1|True", "1.1|101|False", "1.1|405|True", "1.1|777|True", "1.2|1|True"}));

    reporttables::BD04_4_Insert(Db(), fid);
    Mark("1.1", 101, true);
    Mark("1.2", 1, true);
    reporttables::BD04_4_KeySave(Db(), fid);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, RCJCode FROM BD04_4KeySave WHERE FID = %1 ORDER BY WBS").arg(fid)),
              QStringList({"1.1|101", "1.2|1"}));
    // The user takes 1.2's mark off and the item drops resource 101; 405 is new to 1.2.
    Mark("1.2", 1, false);
    reporttables::BD04_4_KeySave(Db(), fid);
    Exec(QStringLiteral("DELETE FROM RCJList_08 WHERE FID = %1 AND WBS = '1.1' AND RCJCode = 101").arg(fid));
    Exec(QStringLiteral("INSERT INTO RCJList_08 (FID, WBS, RCJCode, SLValue) VALUES (%1, '1.2', 405, 1)").arg(fid));
    reporttables::BD04_4_Insert(Db(), fid);
    Mark("1.1", 405, true);
    reporttables::BD04_4_KeyRestore(Db(), fid);
    EXPECT_EQ(Marks(), QStringList({"1.1|1|False", "1.1|405|True", "1.1|777|False", "1.2|1|False", "1.2|405|False"}));
    // The next save forgets the mark of the resource the item no longer uses.
    reporttables::BD04_4_KeySave(Db(), fid);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, RCJCode FROM BD04_4KeySave WHERE FID = %1").arg(fid)),
              QStringList({"1.1|405"}));
}

// A file without analysed items: both tables empty, every reader without
// rows, and a save empties the saved marks.
TEST_F(BidAnalysisTest, AFileWithoutAnalysedItems) {
    reporttables::BD04_4_Insert(Db(), fid);
    Mark("1.1", 1, true);
    reporttables::BD04_4_KeySave(Db(), fid);
    Exec(QStringLiteral("UPDATE List SET isAnalyse = 0 WHERE FID = %1").arg(fid));
    reporttables::BD04_4_Insert(Db(), fid);
    EXPECT_EQ(Q().Count("BD04_4H", QStringLiteral("FID = %1").arg(fid)) +
                  Q().Count("BD04_4", QStringLiteral("FID = %1").arg(fid)),
              0);
    EXPECT_EQ(reporttables::BD04_4H_Load(Db(), fid, false, QString())->RecordCount(), 0);
    EXPECT_EQ(reporttables::BD04_4H_Load(Db(), fid, true, QString())->RecordCount(), 0);
    EXPECT_EQ(reporttables::BD04_4_Load(Db(), fid, QStringLiteral("1.1"))->RecordCount(), 0);
    EXPECT_TRUE(reporttables::BD04_3H_Load(Db(), fid)->IsEOF());
    EXPECT_TRUE(reporttables::BD04_3F_Load(Db(), fid, QStringLiteral("1.1"), 1)->IsEOF());
    EXPECT_TRUE(reporttables::BD04_5_Load(Db(), fid)->IsEOF());
    reporttables::BD04_4_KeySave(Db(), fid);
    EXPECT_EQ(Q().Count("BD04_4KeySave", QStringLiteral("FID = %1").arg(fid)), 0);
}

// The readers of the analysis: the heads of every analysed item by FXCount
// (item rows, or all rows of one item), and one item's resources by code Mod
// 1000 with the catalogue's columns; the mark and the line number edited
// through it, the catalogue's flag unchanged; a resource the catalogue lacks
// left out.
TEST_F(BidAnalysisTest, TheAnalysisReaders) {
    reporttables::BD04_4_Insert(Db(), fid);
    auto heads = reporttables::BD04_4H_Load(Db(), fid, false, QString());
    EXPECT_EQ(heads->RecordCount(), 2);
    EXPECT_TRUE(heads->Updatable());
    EXPECT_EQ(RowsOf(*heads, {"WBS", "DECount"}), QStringList({"1.1|0", "1.3|0"}));
    EXPECT_EQ(RowsOf(*reporttables::BD04_4H_Load(Db(), fid, true, QStringLiteral("1.1")), {"WBS", "DECount"}),
              QStringList({"1.1|0", "1.1|1", "1.1|102"}));
    auto rs = reporttables::BD04_4_Load(Db(), fid, QStringLiteral("1.1"));
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(RowsOf(*rs, {"RCJCode", "Name", "Unit", "DJValue", "JEValue", "BD04_4.isKey", "List_DEDJ.IsKey"}),
              QStringList({"1|r1|u|5|10|False|True", "101|r101|u|6|18|False|False", "405|r405|u|7|3.5|False|True"}));
    rs->MoveFirst();
    rs->MoveNext();
    rs->Edit();
    rs->Fields(QStringLiteral("BD04_4.isKey")) = platform::Variant(true);
    rs->Fields(QStringLiteral("Position")) = platform::Variant(std::int32_t{9});
    rs->Update();
    EXPECT_EQ(Rows(QStringLiteral("SELECT isKey, Position FROM BD04_4 WHERE FID = %1 AND WBS = '1.1' AND RCJCode = 101")
                       .arg(fid)),
              QStringList({"True|9"}));
    EXPECT_EQ(Q().Scalar("SELECT IsKey FROM List_DEDJ WHERE Code = 101").ToString(), QStringLiteral("False"));
}

// The pages: each line of a page once with its resource's mark and the
// catalogue's row; the unit-price make-up with the head fields on page 1
// only, empty columns empty, items of quantity 0 left out.
TEST_F(BidAnalysisTest, ThePageReaders) {
    reporttables::BD04_4_Insert(Db(), fid);
    Mark("1.1", 405, true);
    // 1.1 on two pages (two lines on page 2), 1.4 (quantity 0) on one.
    Exec(QStringLiteral("INSERT INTO BD04_3H (FID, WBS, PageNo, FXCount, CodeText, Name, Unit, Value, JADJ, "
                        "SubItemName1, JAValue1, SubItemName2, JAValue2, SubItemName3, JAValue3, SubItemName4, "
                        "JAValue4) VALUES (%1, '1.1', 2, 1, '101-1', 'a', 'm', 4, 12.5, 'e', 10, 'f', 2, NULL, NULL, "
                        "NULL, NULL), (%1, '1.1', 1, 1, '101-1', 'a', 'm', 4, 12.5, 'a', 1, 'b', 2.02, 'c', 3, 'd', 4), "
                        "(%1, '1.4', 1, 4, '101-4', 'z', 'm', 0, 1, 'x', 1, NULL, NULL, NULL, NULL, NULL, NULL)")
             .arg(fid));
    for (const char* line : {"1, 405, 0.5", "1, 1, 2", "2, 1, 3"})
        Exec(QStringLiteral("INSERT INTO BD04_3F (FID, WBS, PageNo, RCJCode, JEValue1) VALUES (%1, '1.1', %2)")
                 .arg(fid)
                 .arg(QLatin1String(line)));
    auto lines = reporttables::BD04_3F_Load(Db(), fid, QStringLiteral("1.1"), 1);
    EXPECT_EQ(RowsOf(*lines, {"BD04_4.RCJCode", "BD04_4.isKey", "JEValue1", "Name"}),
              QStringList({"1|False|2|r1", "405|True|0.5|r405"}));
    auto heads = reporttables::BD04_3H_Load(Db(), fid);
    EXPECT_EQ(RowsOf(*heads, {"WBS", "PageNo"}), QStringList({"1.1|1", "1.1|2", "1.4|1"}));
    auto makeUp = reporttables::BD04_5_Load(Db(), fid);
    EXPECT_EQ(RowsOf(*makeUp, {"CodeText0", "Name0", "JADJ0", "Unit0", "SubItemName1", "XMDJ1", "SubItemName2", "XMDJ2",
                               "SubItemName3", "XMDJ3", "SubItemName4", "XMDJ4"}),
              QStringList({"101-1|a|12.5|m|a|0.25|b|0.51|c|0.75|d|1.00", "||||e|2.50|f|0.50|NULL|NULL|NULL|NULL"}));
    makeUp->MoveFirst();
    EXPECT_EQ(makeUp->Fields(QStringLiteral("JADJ0")).Value().ToDouble(), 12.5);
    EXPECT_EQ(makeUp->Fields(QStringLiteral("JADJ0")).Value().Type(), platform::VarType::Double);
}

// The use of a key material in every item of the file, analysed or not, by
// the item's place: the quantity per unit with three decimals, the number 0
// for an item of quantity 0. A material not flagged in the catalogue gives
// nothing, even when marked in the analysis; one the catalogue lacks too.
TEST_F(BidAnalysisTest, TheUseOfAKeyMaterial) {
    reporttables::BD04_4_Insert(Db(), fid);
    Mark("1.1", 101, true);
    auto rs = reporttables::BD05_Load(Db(), fid, 1);
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(RowsOf(*rs, {"strMe", "Name", "SLValue1", "DEValue", "SLValue"}),
              QStringList({"1|n1.1|1|2.000|2", "2|n1.2|2|2.000|4", "4|n1.4|0|0|6"}));
    EXPECT_EQ(reporttables::BD05_Load(Db(), fid, 405)->RecordCount(), 2);
    EXPECT_EQ(reporttables::BD05_Load(Db(), fid, 101)->RecordCount(), 0);
    EXPECT_EQ(reporttables::BD05_Load(Db(), fid, 777)->RecordCount(), 0);
}

// A rebuild that fails part-way leaves both tables as they were and raises.
TEST_F(BidAnalysisTest, AFailedRebuildLeavesTheAnalysisAsItWas) {
    reporttables::BD04_4_Insert(Db(), fid);
    Mark("1.1", 1, true);
    const QStringList heads = Rows(QStringLiteral("SELECT * FROM BD04_4H ORDER BY WBS, DECount"));
    const QStringList marks = Marks();
    Exec(QStringLiteral("UPDATE List SET isAnalyse = 1 WHERE FID = %1").arg(fid));
    Db().Database()->connection()->Exec(
        "CREATE TRIGGER analysis_fails BEFORE INSERT ON BD04_4 WHEN (SELECT COUNT(*) FROM BD04_4) >= 2 BEGIN SELECT "
        "RAISE(ABORT, 'analysis fails'); END");
    EXPECT_THROW(reporttables::BD04_4_Insert(Db(), fid), dao::DbError);
    EXPECT_EQ(Db().Database()->TransactionDepth(), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM BD04_4H ORDER BY WBS, DECount")), heads);
    EXPECT_EQ(Marks(), marks);
}

}  // namespace
}  // namespace reporttablestest
