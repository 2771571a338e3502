// Formula names (JSGet), the expansion of formulas (Fml_Expand), the formula
// rows of an item (SubList_Fml_Comput) and the roll-up of sub-item rows into the
// item list (SubList_Sum).

#include <QHash>
#include <algorithm>

#include "ComputFixture.h"
#include "compute/clsDB_Tarvo_Comput.h"
#include "compute/clsFile_XX_Comput.h"
#include "database/Kinds.h"
#include "database/basPublic_Codes.h"
#include "feerate/clsFile_FL.h"
#include "platform/Errors.h"
#include "platform/dao/Connection.h"

namespace computetest {
namespace {

class FormulaTest : public ComputTest {
protected:
    // A route file with items and amounts, a file total row and table 02 rows:
    //   items 1: 100.4, 2: 200.5, 3: 300, 4: 1000000, 5: -1234.5, 6: 1234.5;
    //   GYBB03_Sum: ZJRCJ 5000.25, JJValue 300.5, JAValue 1500000, ZJDE 4800;
    //   GYBB02: 267: 1234.4, 1: 10.3, 3: 5.3;
    //   progressive scales 11: (0, 2 %), (100, 1.5 %) and 78: (0, 1 %).
    std::shared_ptr<clsFile_XX> Open(std::int16_t fType = 10) {
        auto& p = Project(0);
        dj = p.UnitPriceFile();
        fl = p.FeeRateFile();
        fid = p.CostFile(fType, dj, fl);
        auto& b = p.build();
        for (const auto& [wbs, je] : std::initializer_list<std::pair<const char*, double>>{
                 {"1", 100.4}, {"2", 200.5}, {"3", 300}, {"4", 1000000}, {"5", -1234.5}, {"6", 1234.5}})
            b.Item(fid, QString::fromUtf8(wbs), je);
        Exec(QStringLiteral("INSERT INTO GYBB03_Sum (FID, ZJRCJ, JJValue, JAValue, ZJDE) VALUES (%1, 5000.25, 300.5, "
                            "1500000, 4800)")
                 .arg(fid));
        Exec(QStringLiteral("INSERT INTO GYBB02 (FID, RCJCode, SLValue) VALUES (%1, 267, 1234.4), (%1, 1, 10.3), "
                            "(%1, 3, 5.3)")
                 .arg(fid));
        Exec("DELETE FROM Value_JGDE WHERE FID IN (11, 78)");
        Exec("INSERT OR IGNORE INTO FileName (FID, FType, Name) VALUES (78, 0, 'scale')");
        Exec("INSERT INTO Value_JGDE (FID, Start, FLValue) VALUES (11, 0, 2), (11, 100, 1.5), (78, 0, 1)");
        Exec("DELETE FROM DEFY");
        Exec(
            "INSERT INTO DEFY (DQGroup, GCKind, LXClass, Value) VALUES (1, 0, 3, 4800), (0, 0, 3, 4000), "
            "(1, 0, 2, 9360), (1, 1, 1, 60000), (0, 1, 1, 50000)");
        auto file = p.Open(fid);
        file->Property_Set(QStringLiteral("建管费累进办法"), 11);
        file->Property_Set(QStringLiteral("监理费累进办法"), 78);
        return file;
    }
    clsFile_FL& FeeRate() { return *basMain::OpenProject_File_FL(basPublic::File_Key(FType::FL, fl)); }
    double Amount(const clsFile_XX& file, const QString& name) {
        return compute::JSGet(const_cast<clsFile_XX&>(file), name).ToDouble();
    }
};

// Every name of the table, compared exactly; anything else is an item code.
TEST_F(FormulaTest, EveryFormulaNameOfARouteFile) {
    auto file = Open();
    const struct {
        const char* name;
        double value;
    } cases[] = {
        {"直接工程费", 5000},  // 5000.25
        {"间接费", 301},       // 300.5, halves away from zero
        {"建安费", 1500000},
        {"定额建安费", 1499800},  // 1500000 - 5000.25 + 4800 = 1499799.75
        {"一二三部分合计", 601},  // 100 + 201 + 300, items 3.7 to 3.9 missing
        {"总用电量", 1234},       // code 267
        {"人工工日总数", 16},     // 10.3 + 5.3
        // Scale 11 on the rounded 1499800: 1000000 x 2 % + 499800 x 1.5 % = 27497.
        {"累进办法建管费", 27497},
        {"累进办法建管费（定额建安费基数）", 27497},
        {"累进办法建管费（建安费基数）", 27500},  // 20000 + 500000 x 1.5 %
        {"累进办法监理费（建安费基数）", 15000},  // scale 78: 1 %
        {"部颁规定上涨预留费", 0},                // no years
        {"4", 1000000},
        {"5", -1235},  // -1234.5
        {"6", 1235},   // 1234.5
        // Half-width parentheses, a shortened name, an unknown text: item codes.
        {"累进办法建管费(建安费基数)", 0},
        {"直接工程", 0},
        {"3.9", 0},
        {"", 0},
    };
    testsupport::ScriptedMsgBox boxes;  // none expected
    for (const auto& c : cases) EXPECT_EQ(Amount(*file, QString::fromUtf8(c.name)), c.value) << c.name;
    // Every named base the formulas know (the editor's list and the second
    // spelling) is a case above with a value of its own, but the furniture fee,
    // which its own tests below value.
    for (const basPublic::FmlName& n : basPublic::Fml_Names()) {
        const QString name = QString::fromUtf16(n.name);
        const bool listed = name == QStringLiteral("部颁规定家具购置费") ||
                            std::any_of(std::begin(cases), std::end(cases),
                                        [&](const auto& c) { return QString::fromUtf8(c.name) == name; });
        EXPECT_TRUE(listed) << name.toStdString();
    }
    // Items 3.7 and 3.8 are subtracted once they exist.
    Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent, Class, JEValue) VALUES (%1, '3.7', '3', 2, 7.4), (%1, "
                        "'3.8', '3', 2, 8.5)")
             .arg(fid));
    EXPECT_EQ(Amount(*file, QStringLiteral("一二三部分合计")), 601 - 7 - 9);
    // An empty amount reads 0; a file without a total row gives 0 for its totals.
    Exec(QStringLiteral("UPDATE List SET JEValue = NULL WHERE FID = %1 AND WBS = '4'").arg(fid));
    Exec("DELETE FROM GYBB03_Sum");
    for (const char* name : {"4", "直接工程费", "定额建安费", "累进办法建管费", "部颁规定上涨预留费"})
        EXPECT_EQ(Amount(*file, QString::fromUtf8(name)), 0) << name;
}

// The escalation reserve: nothing for 0 or 1 year; 5 % and 10.25 % of 建安费 for
// two and three years at 5 % a year.
TEST_F(FormulaTest, EscalationReserve) {
    auto file = Open();
    const struct {
        double years, rate, value;
    } cases[] = {{0, 5, 0}, {1, 5, 0}, {2, 5, 75000}, {3, 5, 153750}, {2, 0, 0}, {2.5, 4, 90894}};
    for (const auto& c : cases) {
        file->Property_Set(QStringLiteral("上涨计费年限"), c.years);
        file->Property_Set(QStringLiteral("年造价上涨率%"), c.rate);
        // 2.5 years at 4 %: 1500000 x (1.04^1.5 - 1) = 90894.09
        EXPECT_EQ(Amount(*file, QStringLiteral("部颁规定上涨预留费")), c.value) << c.years << " " << c.rate;
    }
}

// The furniture fee of a route: region group by the fee-rate file's region,
// road class capped at 3, 0.8 for a rebuilt road, times the route length.
TEST_F(FormulaTest, FurnitureFeeOfARoute) {
    auto file = Open();
    const struct {
        double region, roadClass, rebuilt, value;
    } cases[] = {
        {24, 5, 0, 12000},  // group 1, class 3: 4800 x 2.5 km
        {23, 5, 0, 10000},  // group 0: 4000 x 2.5
        {24, 4, 1, 9600},   // rebuilt: x 0.8
        {24, 2, 0, 23400},  // class 2: 9360 x 2.5
    };
    file->Property_Set(QStringLiteral("路线公里长"), 2.5);
    for (const auto& c : cases) {
        FeeRate().Property_Set(QStringLiteral("工程所在地"), c.region);
        file->Property_Set(QStringLiteral("公路等级"), c.roadClass);
        file->Property_Set(QStringLiteral("新建/改建"), c.rebuilt);
        EXPECT_EQ(Amount(*file, QStringLiteral("部颁规定家具购置费")), c.value) << c.region << " " << c.roadClass;
    }
    // No DEFY row for the key, no fee-rate file of that number: the caller gets
    // the error.
    FeeRate().Property_Set(QStringLiteral("工程所在地"), 2);  // group 0, class 2: no row
    EXPECT_THROW(compute::JSGet(*file, QStringLiteral("部颁规定家具购置费")), platform::Error);
    FeeRate().Property_Set(QStringLiteral("工程所在地"), 24);
    file->Property_Set(QStringLiteral("综合费率文件"), fl + 1000);
    EXPECT_THROW(compute::JSGet(*file, QStringLiteral("部颁规定家具购置费")), platform::Error);
}

// An independent bridge: the approach road by km plus the bridge itself, whose
// class is not capped and whose term is not multiplied by a length; bid
// sections pay nothing.
TEST_F(FormulaTest, FurnitureFeeOfABridgeAndOfABidSection) {
    auto bridge = Open(11);
    FeeRate().Property_Set(QStringLiteral("工程所在地"), 24);
    bridge->Property_Set(QStringLiteral("引道公路等级"), 2);
    bridge->Property_Set(QStringLiteral("引道公里长"), 0.5);
    bridge->Property_Set(QStringLiteral("大桥等级"), 1);
    EXPECT_EQ(Amount(*bridge, QStringLiteral("部颁规定家具购置费")), 64680);  // 9360 x 0.5 + 60000
    bridge->Property_Set(QStringLiteral("新建/改建"), 1);
    EXPECT_EQ(Amount(*bridge, QStringLiteral("部颁规定家具购置费")), 51744);  // x 0.8
    bridge->Property_Set(QStringLiteral("大桥等级"), 5);                      // no row of bridge class 5
    EXPECT_THROW(compute::JSGet(*bridge, QStringLiteral("部颁规定家具购置费")), platform::Error);
    project.reset();
    auto bid = Open(12);
    Exec("DELETE FROM DEFY");
    EXPECT_EQ(Amount(*bid, QStringLiteral("部颁规定家具购置费")), 0);
}

TEST_F(FormulaTest, ExpansionOfFormulas) {
    auto file = Open();
    const struct {
        const char* formula;
        const char* expression;
    } cases[] = {
        {"({4}-{3.7}-{3.8}-{3.9})*3%", "(1000000-0-0-0)*3/100"},
        {"10000*3%%", "10000*3/100/100"},
        {"1-{5}", "1--1235"},  // the sign of a negative value stays
        {"a{6}b{1}c", "a1235b100c"},
        {"{直接工程费}+{间接费}", "5000+301"},
        {"2.5*3", "2.5*3"},
        {"", ""},
    };
    testsupport::ScriptedMsgBox boxes;  // none expected
    for (const auto& c : cases)
        EXPECT_EQ(compute::Fml_Expand(*file, QString::fromUtf8(c.formula)), QString::fromUtf8(c.expression))
            << c.formula;
}

// A "{" without "}" and a name whose lookup fails: the message with the formula
// as passed in, and the empty text.
TEST_F(FormulaTest, AFormulaThatCannotBeExpanded) {
    auto file = Open();
    file->Property_Set(QStringLiteral("综合费率文件"), fl + 1000);
    for (const char* formula : {"({4*3%", "{4}+{部颁规定家具购置费}", "1+{4"}) {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("非法计算公式:") + QString::fromUtf8(formula), vb::vbOK, QStringLiteral("TARVO"));
        EXPECT_EQ(compute::Fml_Expand(*file, QString::fromUtf8(formula)), QString()) << formula;
        EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
    }
}

// The formula rows of item 18 in two passes, and item 19 naming item 18.
TEST_F(FormulaTest, FormulaRowsWithoutAndWithNames) {
    auto file = Open();
    auto& b = project->build();
    b.Item(fid, "18", 0);
    b.Item(fid, "19", 0);
    Exec(QStringLiteral("UPDATE List SET JE_DE = 100, JE_SLDJ = 20, SLValue1 = 2 WHERE FID = %1 AND WBS = '18'")
             .arg(fid));
    Exec(QStringLiteral("UPDATE List SET JE_DE = 0, JE_SLDJ = 0, SLValue1 = 0, JADJ = 7 WHERE FID = %1 AND WBS = '19'")
             .arg(fid));
    Exec(QStringLiteral(
             "INSERT INTO SubList_Fml (FID, WBS, ItemCount, ComputFml, JEValue, Note) VALUES (%1, '18', 1, '{4}*1%', "
             "5, 'old'), (%1, '18', 2, '10000*3%%', 5, NULL), (%1, '18', 3, NULL, 9, 'n3'), (%1, '18', 4, '', 9, "
             "'n4'), (%1, '18', 5, '1/0', 9, NULL), (%1, '18', 6, '2.5*3', 9, NULL), (%1, '19', 1, '{18}', 9, NULL)")
             .arg(fid));
    const QString rows =
        QStringLiteral("SELECT WBS, ItemCount, JEValue, Note FROM SubList_Fml ORDER BY WBS, ItemCount");
    const QString items =
        QStringLiteral("SELECT WBS, JE_Fml, JEValue, JADJ FROM List WHERE WBS IN ('18', '19') ORDER BY WBS");
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("项目 18 n18 的计算式第 5 行有误：除数为零。\r\n该行金额按 0 计，请修改计算式。"), vb::vbOK,
                     QStringLiteral("TARVO"));
        compute::SubList_Fml_Comput(*file, QString(), false);
    }
    EXPECT_EQ(Rows(rows), QStringList({"18|1|0|old", "18|2|3|10000*3/100/100", "18|3|0|n3", "18|4|0|n4", "18|5|0|1/0",
                                       "18|6|8|2.5*3", "19|1|0|NULL"}));
    // 18: 0 + 3 + 8 = 11, amount 100 + 20 + 11 = 131 over 2; 19 keeps its JADJ.
    EXPECT_EQ(Rows(items), QStringList({"18|11|131|65.5", "19|0|0|7"}));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("项目 18 n18 的计算式第 5 行有误：除数为零。\r\n该行金额按 0 计，请修改计算式。"), vb::vbOK,
                     QStringLiteral("TARVO"));
        compute::SubList_Fml_Comput(*file, QString(), true);
    }
    // Item 19 sees item 18's amount as it stood before the pass.
    EXPECT_EQ(Rows(rows), QStringList({"18|1|10000|1000000*1/100", "18|2|3|10000*3/100/100", "18|3|0|n3", "18|4|0|n4",
                                       "18|5|0|1/0", "18|6|8|2.5*3", "19|1|131|131"}));
    EXPECT_EQ(Rows(items), QStringList({"18|10011|10131|5065.5", "19|131|131|7"}));
    // One item only: the other's rows and amount stay.
    Exec(QStringLiteral("UPDATE SubList_Fml SET ComputFml = '5' WHERE FID = %1").arg(fid));
    testsupport::ScriptedMsgBox none;
    compute::SubList_Fml_Comput(*file, QStringLiteral("19"), false);
    EXPECT_EQ(Rows(items), QStringList({"18|10011|10131|5065.5", "19|5|5|7"}));
}

// A pass writes Note only where the expression differs from it: a second pass
// over the same formulas writes none; a changed formula writes its own row.
TEST_F(FormulaTest, APassWritesOnlyTheNotesThatChange) {
    auto file = Open();
    project->build().Item(fid, "18", 0);
    Exec(QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ItemCount, ComputFml, Note) VALUES (%1, '18', 1, '2*3', "
                        "NULL), (%1, '18', 2, '10000*3%%', 'old'), (%1, '18', 3, '7', '7')")
             .arg(fid));
    Exec("CREATE TABLE NoteWrites (ItemCount INTEGER)");
    sys.db->Database()->connection()->Exec(
        QStringLiteral("CREATE TRIGGER NoteWritten AFTER UPDATE OF Note ON SubList_Fml BEGIN INSERT INTO NoteWrites "
                       "VALUES (NEW.ItemCount); END"));
    const QString writes = QStringLiteral("SELECT ItemCount FROM NoteWrites ORDER BY ItemCount");
    testsupport::ScriptedMsgBox none;
    compute::SubList_Fml_Comput(*file, QString(), false);
    EXPECT_EQ(Rows(writes), QStringList({"1", "2"}));
    EXPECT_EQ(Rows("SELECT ItemCount, JEValue, Note FROM SubList_Fml ORDER BY ItemCount"),
              QStringList({"1|6|2*3", "2|3|10000*3/100/100", "3|7|7"}));
    Exec("DELETE FROM NoteWrites");
    compute::SubList_Fml_Comput(*file, QString(), false);
    EXPECT_EQ(Rows(writes), QStringList());
    Exec(QStringLiteral("UPDATE SubList_Fml SET ComputFml = '2*4' WHERE FID = %1 AND ItemCount = 1").arg(fid));
    compute::SubList_Fml_Comput(*file, QString(), false);
    EXPECT_EQ(Rows(writes), QStringList({"1"}));
    EXPECT_EQ(Rows("SELECT JEValue, Note FROM SubList_Fml WHERE ItemCount = 1"), QStringList({"8|2*4"}));
}

// The roll-up: HJValue in route and bridge files, JAValue in bid sections,
// JEValue of formula rows, each sum to whole yuan; items without rows untouched.
TEST_F(FormulaTest, RollUpOfSubItemRows) {
    const struct {
        std::int16_t fType;
        const char* table;
        const char* item;  // WBS, JE_DE, JE_SLDJ, JE_Fml, JEValue, JADJ of item 1.1
    } cases[] = {
        {10, "SubList", "1.1|1407|20|30|1457|728.5"},        // 1396.4 + 10.3
        {12, "SubList", "1.1|1600|20|30|1650|825"},          // 1566.2 + 33.6 = 1599.8
        {10, "SubList_SLDJ", "1.1|1000|146|30|1176|588"},    // 140.5 + 5.2 = 145.7
        {13, "SubList_SLDJ", "1.1|1000|171|30|1201|600.5"},  // 160.4 + 10.5
        {11, "SubList_Fml", "1.1|1000|20|8|1028|514"},       // 3 + 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        auto& p = Project(0);
        const auto f = p.CostFile(c.fType, 0, 0);
        p.Items(f, {"1", "1.1", "1.2"});
        Exec(QStringLiteral("UPDATE List SET JE_DE = 1000, JE_SLDJ = 20, JE_Fml = 30, JEValue = 9, JADJ = 4, "
                            "SLValue1 = 2 WHERE FID = %1")
                 .arg(f));
        Exec(QStringLiteral("UPDATE List SET SLValue1 = 0 WHERE FID = %1 AND WBS = '1'").arg(f));
        Exec(QStringLiteral("INSERT INTO SubList (FID, WBS, DECount, HJValue, JAValue) VALUES (%1, '1.1', 1, 1396.4, "
                            "1566.2), (%1, '1.1', 2, 10.3, 33.6), (%1, '1', 1, 5, 5)")
                 .arg(f));
        Exec(QStringLiteral("INSERT INTO SubList_SLDJ (FID, WBS, ItemCount, HJValue, JAValue) VALUES (%1, '1.1', 1, "
                            "140.5, 160.4), (%1, '1.1', 2, 5.2, 10.5), (%1, '1', 1, 5, 5)")
                 .arg(f));
        Exec(QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ItemCount, JEValue) VALUES (%1, '1.1', 1, 3), (%1, "
                            "'1.1', 2, 5), (%1, '1', 1, 5)")
                 .arg(f));
        compute::SubList_Sum(*sys.db, f, static_cast<FType>(c.fType), QString::fromUtf8(c.table),
                             QStringLiteral("1.1"));
        const QString select = QStringLiteral(
                                   "SELECT WBS, JE_DE, JE_SLDJ, JE_Fml, JEValue, JADJ FROM List WHERE FID = %1 ORDER "
                                   "BY WBS")
                                   .arg(f);
        EXPECT_EQ(Rows(select), QStringList({"1|1000|20|30|9|4", QString::fromUtf8(c.item), "1.2|1000|20|30|9|4"}));
        // The whole file: item 1 too (its quantity 0 keeps its JADJ); 1.2 has no rows.
        compute::SubList_Sum(*sys.db, f, static_cast<FType>(c.fType), QString::fromUtf8(c.table), QString());
        EXPECT_EQ(Rows(select).value(2), QStringLiteral("1.2|1000|20|30|9|4"));
        EXPECT_TRUE(Rows(select).value(0).endsWith(QStringLiteral("|4"))) << Rows(select).value(0).toStdString();
        EXPECT_EQ(Rows(select).value(1), QString::fromUtf8(c.item));
        project.reset();
    }
}

}  // namespace
}  // namespace computetest
