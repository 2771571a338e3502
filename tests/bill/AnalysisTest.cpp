// The unit-price analysis of a bid section: BD04_4H and BD04_4 rebuilt from
// table 03 and the item resources of the analysed items, the key marks of
// each selection mode, and the build-up pages of four quota lines each.

#include "BillTotalsFixture.h"
#include "bill/clsFile_XX_BD.h"
#include "reporttables/clsDB_Tarvo_GY.h"

namespace billtest {
namespace {

class AnalysisTest : public BillTotalsTest {
protected:
    void SetUp() override {
        BillTotalsTest::SetUp();
        basMain::intKeyMode = 0;
        basMain::sngCLRate = 3;
        basMain::sngJXRate = 1;
        basMain::intKey999 = 1;
        project->Items(fid, {"1", "1.1", "1.1.1", "1.1.2", "1.1.3", "18"});
        Set("1.1.1", "JEValue = 10000, JADJ = 100, isAnalyse = 1");
        Set("1.1.2", "JEValue = 0, isAnalyse = 1");
        Set("1.1.3", "JEValue = 500, isAnalyse = 0");
        for (const char* wbs : {"1.1.1", "1.1.2", "1.1.3"}) {
            Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, FXCount, JAValue, ZJValue) VALUES (%1, '") +
                 QLatin1String(wbs) + QStringLiteral("', 0, 1, 1, 7)"));
            Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, FXCount, JAValue, ZJValue) VALUES (%1, '") +
                 QLatin1String(wbs) + QStringLiteral("', 101, 1, 2, 3)"));
        }
        Exec(QStringLiteral("UPDATE GYBB03 SET FXCount = 2 WHERE FID = %1 AND WBS = '1.1.2'"));
        // The resources make each row add up: the quota rows to their totals,
        // the item rows to the items' amounts.
        Exec(QStringLiteral("UPDATE GYBB03 SET RCJ999 = JAValue - ZJValue WHERE FID = %1 AND DECount <> 0"));
        Exec(QStringLiteral("UPDATE GYBB03 SET RCJ999 = (SELECT JEValue FROM List WHERE List.FID = GYBB03.FID AND "
                            "List.WBS = GYBB03.WBS) - ZJValue WHERE FID = %1 AND DECount = 0"));
        project->Dictionary({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {101, 1}, {102, 1}, {405, 1}, {998, 1}, {999, 1},
                             {1310, 1}});
        // 1.1.1 (amount 10000): 101 at 3 %, 102 at 3.01 %, machine 405 at
        // 1.5 %, material 1310 at 5 %; 1.1.2 (amount 0) the same codes.
        for (const char* wbs : {"1.1.1", "1.1.2"})
            for (const auto& [code, je] : std::initializer_list<std::pair<int, double>>{
                     {1, 10}, {2, 10}, {3, 10}, {4, 10}, {101, 300}, {102, 301}, {405, 150}, {998, 10}, {999, 10},
                     {1310, 500}, {1500, 900}})
                Exec(QStringLiteral("INSERT INTO RCJList_08 (FID, WBS, RCJCode, JEValue) VALUES (%1, '") +
                     QLatin1String(wbs) + QStringLiteral("', %2, %3)").arg(code).arg(je));
    }
    QStringList Keys(const QString& wbs) {
        return Q().Texts(QStringLiteral("SELECT RCJCode FROM BD04_4 WHERE FID = %1 AND WBS = '%2' AND isKey <> 0 "
                                        "ORDER BY RCJCode")
                             .arg(fid)
                             .arg(wbs));
    }
};

// The analysis takes every table-03 row of the analysed items, the item row
// with the item's amount and unit price, and their resources unmarked.
TEST_F(AnalysisTest, TheAnalysisTablesOfTheAnalysedItems) {
    basMain::intKeyMode = 3;
    Open();
    bill::BD04_4_Make(*file);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, DECount, FXCount, JAValue, JADJ, ZJValue FROM BD04_4H WHERE FID = %1 "
                                  "ORDER BY WBS, DECount")),
              QStringList({"1.1.1|0|1|10000|100|7", "1.1.1|101|1|2|0|3", "1.1.2|0|2|0|0|7", "1.1.2|101|2|2|0|3"}));
    EXPECT_EQ(Q().Count("BD04_4", QStringLiteral("FID = %1").arg(fid)), 22);
    EXPECT_EQ(Keys("1.1.1"), QStringList());
    EXPECT_EQ(vb::HourglassDepth(), 0);
    // The loaders: item rows by FXCount; an item's resources that the
    // catalogue holds by code Mod 1000 (1500 is not in it).
    EXPECT_EQ(reporttables::BD04_4H_Load(*sys.db, fid, false, QString())->RecordCount(), 2);
    EXPECT_EQ(reporttables::BD04_4H_Load(*sys.db, fid, true, QStringLiteral("1.1.1"))->RecordCount(), 2);
    const auto rs = reporttables::BD04_4_Load(*sys.db, fid, QStringLiteral("1.1.1"));
    QStringList codes;
    for (; !rs->IsEOF(); rs->MoveNext()) codes << rs->Fields(QStringLiteral("RCJCode")).Value().ToString();
    EXPECT_EQ(codes, QStringList({"1", "2", "3", "4", "101", "102", "1310", "405", "998", "999"}));
}

// Mode 0: labour 1 and 3 always; a material above 3 % (not at 3 %), 1310 as
// the material 310; a machine above 1 % (1.5 %; not with the bound 2); 999 by
// intKey999; 2, 4, 998 and codes outside the catalogue never. An item of
// amount 0 has no key material or machine.
TEST_F(AnalysisTest, TheAutomaticMarks) {
    const struct Case {
        float jx;
        std::int16_t key999;
        QStringList item, zero;
    } cases[] = {
        {1, 1, {"1", "3", "102", "405", "999", "1310"}, {"1", "3", "999"}},
        {2, 0, {"1", "3", "102", "1310"}, {"1", "3"}},
    };
    Open();
    for (const Case& c : cases) {
        basMain::sngJXRate = c.jx;
        basMain::intKey999 = c.key999;
        bill::BD04_4_Make(*file);
        EXPECT_EQ(Keys("1.1.1"), c.item);
        EXPECT_EQ(Keys("1.1.2"), c.zero);
    }
    // A bound of 0.1 compares as the single's value 0.100000001490116: a
    // share of 0.1000000005 % is not above it, 3 % is.
    basMain::sngCLRate = 0.1f;
    Exec(QStringLiteral("UPDATE RCJList_08 SET JEValue = 10.000000005 WHERE FID = %1 AND WBS = '1.1.1' AND RCJCode = "
                        "102"));
    bill::BD04_4_Make(*file);
    EXPECT_FALSE(Keys("1.1.1").contains("102"));
    EXPECT_TRUE(Keys("1.1.1").contains("101"));
}

// Mode 1 copies the catalogue's flags; mode 2 keeps the marks of a rebuild,
// drops those of resources no longer used and leaves new ones unmarked; any
// other mode marks nothing.
TEST_F(AnalysisTest, TheCatalogueAndTheKeptMarks) {
    Exec(QStringLiteral("UPDATE List_DEDJ SET IsKey = 1 WHERE Code IN (2, 405)"));
    basMain::intKeyMode = 1;
    Open();
    bill::BD04_4_Make(*file);
    EXPECT_EQ(Keys("1.1.1"), QStringList({"2", "405"}));
    basMain::intKeyMode = 2;
    Exec(QStringLiteral("UPDATE BD04_4 SET isKey = 1 WHERE FID = %1 AND WBS = '1.1.1' AND RCJCode = 998"));
    Exec(QStringLiteral("DELETE FROM RCJList_08 WHERE FID = %1 AND WBS = '1.1.1' AND RCJCode = 405"));
    Exec(QStringLiteral("INSERT INTO RCJList_08 (FID, WBS, RCJCode, JEValue) VALUES (%1, '1.1.1', 406, 1)"));
    bill::BD04_4_Make(*file);
    EXPECT_EQ(Keys("1.1.1"), QStringList({"2", "998"}));
    EXPECT_EQ(Q().Count("BD04_4KeySave", QStringLiteral("FID = %1").arg(fid)), 5);
    basMain::intKeyMode = 3;
    bill::BD04_4_Make(*file);
    EXPECT_EQ(Q().Count("BD04_4", QStringLiteral("FID = %1 AND isKey <> 0").arg(fid)), 0);
}

// The build-up pages: five quota lines give two pages (columns 1 to 4, then
// column 1), the rates of each line's class, the resource lines of each page
// with the adjusted consumption of the lines that use them, Position 1..n on
// the item's resources; a class the fee-rate file lacks (97) is named once a
// run, class 0 ("不计综合费") has no rates and no message.
TEST_F(AnalysisTest, TheBuildUpPages) {
    Exec(QStringLiteral("DELETE FROM RCJList_08 WHERE FID = %1"));
    sys.db->Database()->Execute(
        QStringLiteral("UPDATE List_FL SET ZJFL = Code + 0.5, XCFL = Code + 0.25, JJFL = Code * 2 WHERE FID = %1")
            .arg(fl));
    std::vector<std::int32_t> lines;
    const int classes[] = {1, 2, 97, 3, 0};
    for (int k = 0; k < 5; ++k)
        lines.push_back(project->Line(fid, "1.1.1", k + 1, {{101, 0.5 * (k + 1)}}, classes[k]));
    // 405 only in line 3, 1 in lines 1 and 5.
    project->build().Consumption(fid, lines[2], 405, 4);
    project->build().Consumption(fid, lines[0], 1, 7);
    project->build().Consumption(fid, lines[4], 1, 9);
    Exec(QStringLiteral("UPDATE Value SET TZDEValue = DEValue * 10, SLValue = DEValue * 100, JEValue = DEValue * 1000 "
                        "WHERE FID = %1"));
    Exec(QStringLiteral("UPDATE SubList SET ItemName = 'i' || DECount, ZJValue = DECount, JAValue = DECount * 10, "
                        "JADJ = DECount * 5 WHERE FID = %1"));
    for (const int code : {1, 101, 405})
        Exec(QStringLiteral("INSERT INTO RCJList_08 (FID, WBS, RCJCode, JEValue) VALUES (%1, '1.1.1', ") +
             QString::number(code) + QStringLiteral(", 1)"));
    Exec(QStringLiteral("INSERT INTO RCJList_08 (FID, WBS, RCJCode, JEValue) VALUES (%1, '1.1.2', 101, 1)"));
    Set("1.1.1", "JADJ = 12.345");
    Exec(QStringLiteral("UPDATE GYBB03 SET QTGC = 3.5, Name = 'n', CodeText = 'c' WHERE FID = %1 AND DECount = 0"));
    Open();
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("费率工程类别不存在！费率编号：97"), vb::vbOK);
    bill::BD04_4_Make(*file);
    EXPECT_EQ(boxes.Pending(), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT PageNo, FXCount, Name, CodeText, JADJ, QTGC, ItemName1, Value1, ZJFL1, "
                                  "XCFL1, JJFL1, ZJValue1, JAValue1, JADJ1, ItemName2, ZJFL2, ItemName3, "
                                  "IFNULL(ZJFL3, 'empty'), ItemName4, JJFL4, IFNULL(ItemName2, '-') FROM BD04_3H "
                                  "WHERE FID = %1 ORDER BY WBS, PageNo")),
              QStringList({"1|1|n|c|12.345|3.5|i1|1|1.5|1.25|2|1|10|5|i2|2.5|i3|empty|i4|6|i2",
                           "2|1|n|c|12.345|3.5|i5|5|NULL|NULL|NULL|5|50|25|NULL|NULL|NULL|empty|NULL|NULL|-"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT PageNo, RCJCode, DEValue1, SLValue1, JEValue1, DEValue2, DEValue3, "
                                  "DEValue4 FROM BD04_3F WHERE FID = %1 ORDER BY PageNo, RCJCode")),
              QStringList({"1|1|70|700|7000|NULL|NULL|NULL", "1|101|5|50|500|10|15|20", "1|405|NULL|NULL|NULL|NULL|40|NULL",
                           "2|1|90|900|9000|NULL|NULL|NULL", "2|101|25|250|2500|NULL|NULL|NULL"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, RCJCode, Position FROM BD04_4 WHERE FID = %1 ORDER BY WBS, RCJCode")),
              QStringList({"1.1.1|1|1", "1.1.1|101|2", "1.1.1|405|3", "1.1.2|101|0"}));
}

}  // namespace
}  // namespace billtest
