// Sub-items and consumption rows: loading, clearing and deleting quota lines,
// the day-work raise and amounts of quantity-times-price rows, formula values
// and the consumption rows of a quota line.

#include <gtest/gtest.h>

#include "database/CostFileRows.h"
#include "platform/dao/Dao.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"

namespace {

using dbtest::Column;
using dbtest::CostFileRows;
using testsupport::SystemDb;

using dbtest::kFile;
// Checks quota lines, priced rows, formula rows and consumption rows by entering them through SQL
// helpers, calling the database object and reading the tables back. The fixture registers two
// files of type 12; most rows go into kFile, and rows with the same item codes in kOther show that
// a call stays within its file. Some SQL spells kFile out as 500, so the two must stay equal.
// SubList_SLDJ_SetJE first raises prices and then computes amounts from them, while
// SubList_Fml_SetJE evaluates an expression, stores the rounded result and reports a bad
// expression through a message box, which the tests script in advance.
constexpr std::int32_t kOther = 501;

class SubListAccess : public ::testing::Test {
protected:
    SubListAccess() : rows(s.db->Database()) {
        rows.AddFile(kFile, 12);
        rows.AddFile(kOther, 12);
    }
    void Exec(const QString& sql) { s.db->Database()->Execute(sql); }

    // Must be declared before rows, which is constructed from its database.
    SystemDb s;
    CostFileRows rows;
};

// ---- quota lines ------------------------------------------------------------------

TEST_F(SubListAccess, SubListLoadOfOneItemInOrderOrOfTheWholeFileCounted) {
    for (const char* w : {"1", "1.1", "1.2"}) rows.AddItem(kFile, w);
    rows.AddItem(kOther, "1.1");
    // The lines are entered with counts 3, 1, 2, so the order of their DEIDs differs from the item
    // order the loader has to produce.
    const int third = rows.AddQuotaLine(kFile, "1.1", 3);
    const int first = rows.AddQuotaLine(kFile, "1.1", 1);
    rows.AddQuotaLine(kFile, "1.2", 1);
    const int second = rows.AddQuotaLine(kFile, "1.1", 2);
    rows.AddQuotaLine(kOther, "1.1", 1);

    auto rs = s.db->SubList_Load(kFile, "1.1");
    EXPECT_EQ(rs->Type(), dao::dbOpenDynaset);
    // Taken before the recordset is walked, so the count must be complete as soon as the loader
    // returns, with the cursor on the first row.
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    EXPECT_EQ(Column(*rs, "DEID"),
              (QStringList{QString::number(first), QString::number(second), QString::number(third)}));
    // An empty item code means the whole file: three lines under 1.1 and one under 1.2. The line
    // of kOther stays out.
    EXPECT_EQ(s.db->SubList_Load(kFile, QString())->RecordCount(), 4);
    EXPECT_EQ(s.db->SubList_Load(kFile, "9")->RecordCount(), 0);
}

TEST_F(SubListAccess, SubListDeleteTakesTheConsumptionAndAdjustmentRowsButNotTheLineOrItsIndicators) {
    rows.AddItem(kFile, "1");
    const int de = rows.AddQuotaLine(kFile, "1", 1);
    const int keep = rows.AddQuotaLine(kFile, "1", 2);
    // Both quota lines get a row in each of the five tables, so a deletion that reaches too far
    // shows up in the rows of keep.
    for (int d : {de, keep}) {
        Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) VALUES (%1, %2, 1, 1)")
                 .arg(kFile)
                 .arg(d));
        Exec(QStringLiteral("INSERT INTO TZPB_HL (FID, DEID, CLCode) VALUES (%1, %2, 11)").arg(kFile).arg(d));
        Exec(QStringLiteral("INSERT INTO TZPB_SJ (FID, DEID, DEPBCode) VALUES (%1, %2, 7)").arg(kFile).arg(d));
        Exec(QStringLiteral("INSERT INTO TZRCJ (FID, DEID, DERCJCode) VALUES (%1, %2, 1)").arg(kFile).arg(d));
        Exec(QStringLiteral("INSERT INTO TZZB (FID, DEID, GCType, Value) VALUES (%1, %2, 1, 5)").arg(kFile).arg(d));
    }
    s.db->SubList_Delete(de);
    for (const char* t : {"[Value]", "TZPB_HL", "TZPB_SJ", "TZRCJ"}) {
        EXPECT_EQ(rows.Ints(QStringLiteral("SELECT DEID FROM %1 ORDER BY DEID").arg(t)), QList<int>{keep}) << t;
    }
    // The quota line and its TZZB rows outlive the call, so code that wants them gone has to
    // delete them separately.
    EXPECT_EQ(rows.Ints("SELECT DEID FROM SubList ORDER BY DEID"), (QList<int>{de, keep}));
    EXPECT_EQ(rows.Ints("SELECT DEID FROM TZZB ORDER BY DEID"), (QList<int>{de, keep}));
}

TEST_F(SubListAccess, SystemAndSupplementaryQuotaLinesInQuotaCodeOrder) {
    rows.AddItem(kFile, "1");
    // The last two arguments are the quota code and the library it comes from, stored in FID_DE.
    // Libraries 1 and 4 count as system quotas below, 12 and 15 as supplementary ones.
    rows.AddQuotaLine(kFile, "1", 1, 2002, 1);
    rows.AddQuotaLine(kFile, "1", 2, 1001, 4);
    rows.AddQuotaLine(kFile, "1", 3, 3003, 12);
    rows.AddQuotaLine(kFile, "1", 4, 1500, 15);
    rows.AddQuotaLine(kFile, "1", 5, 3003, 12);  // the same supplementary quota twice
    rows.AddItem(kOther, "1");
    // Code 900 would sort to the front of the supplementary list if the file filter were lost.
    rows.AddQuotaLine(kOther, "1", 1, 900, 12);

    EXPECT_EQ(Column(*s.db->SubList_STD_Load(kFile), "DECode"), (QStringList{"1001", "2002"}));
    // Lists each line, so quota 3003, used twice, appears twice; SubList_BC_Load below returns it
    // once.
    EXPECT_EQ(Column(*s.db->SubList_BCAll_Load(kFile), "DECode"), (QStringList{"1500", "3003", "3003"}));
    auto bc = s.db->SubList_BC_Load(kFile);
    EXPECT_EQ(bc->FieldCount(), 3);
    EXPECT_EQ(Column(*bc->Clone(), "DECode"), (QStringList{"1500", "3003"}));
    // The library travels with each distinct quota: 1500 comes from library 15 and 3003 from 12.
    EXPECT_EQ(Column(*bc, "FID_DE"), (QStringList{"15", "12"}));
}

// ---- quantity-times-price rows ---------------------------------------------------------

struct DayWorkCase {
    const char* name;
    QStringList items;  // the file's items
    // Empty for the whole file, otherwise a single item code.
    const char* wbs;    // strWBS of the call
    // With false the prices are left alone whatever the percentages say.
    bool isBD;
    // Percentages for labour, materials and machines, applied to the day-work items ending in .1,
    // .2 and .3 in that order.
    float rg, cl, jx;
    // DJValue after the call of the rows under each day-work item (x.1, x.2, x.3) and of item 1.1;
    // every row starts at 12.34.
    QStringList expected;  // "WBS:DJValue" in WBS order
};

class DayWorkRaise : public SubListAccess, public ::testing::WithParamInterface<DayWorkCase> {};

TEST_P(DayWorkRaise, RaisesTheDayWorkItemsOfTheLayoutInUse) {
    const DayWorkCase& c = GetParam();
    for (const QString& w : c.items) rows.AddItem(kFile, w);
    int n = 0;
    // Price rows go under the items with a dot; the top-level items stay without any. The running
    // number gives each row a distinct ItemCount.
    for (const QString& w : c.items)
        if (w.contains('.')) rows.AddSLDJ(kFile, w, ++n, 1.5, 12.34);
    s.db->SubList_SLDJ_SetJE(kFile, c.wbs, c.isBD, c.rg, c.cl, c.jx);
    // One text per row in WBS order, so a failure shows at once which item got which price.
    EXPECT_EQ(
        rows.Texts(
            QStringLiteral("SELECT WBS & ':' & DJValue FROM SubList_SLDJ WHERE FID = %1 ORDER BY WBS").arg(kFile)),
        c.expected);
}

// Day work sits under item 2 in this layout and under item 15 in the next. The call is not told
// which one applies, so the items present in the file have to decide.
const QStringList kOldLayout{"1", "1.1", "2", "2.1", "2.2", "2.3"};
const QStringList kNewLayout{"1", "1.1", "15", "15.1", "15.2", "15.3"};

// A rate may have decimals: machines at 2.5 % give 12.34 * 1.025 = 12.6485, stored as 12.65. In
// the last case the call names item 2.1 itself, yet its price stays at 12.34, because the raise
// belongs to a whole-file call.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayWorkRaise,
    ::testing::Values(
        // Labour 10 %: 12.34 * 1.1 = 13.574 -> 13.57.
        DayWorkCase{
            "OldLayoutLabour", kOldLayout, "", true, 10, 0, 0, {"1.1:12.34", "2.1:13.57", "2.2:12.34", "2.3:12.34"}},
        // Materials 5 % -> 12.957 -> 12.96; machines 20 % -> 14.808 -> 14.81.
        DayWorkCase{"NewLayoutAllThree",
                    kNewLayout,
                    "",
                    true,
                    10,
                    5,
                    20,
                    {"1.1:12.34", "15.1:13.57", "15.2:12.96", "15.3:14.81"}},
        DayWorkCase{"NewLayoutMachinesOnly",
                    kNewLayout,
                    "",
                    true,
                    0,
                    0,
                    2.5f,
                    {"1.1:12.34", "15.1:12.34", "15.2:12.34", "15.3:12.65"}},
        DayWorkCase{"NotABidSection",
                    kNewLayout,
                    "",
                    false,
                    10,
                    10,
                    10,
                    {"1.1:12.34", "15.1:12.34", "15.2:12.34", "15.3:12.34"}},
        DayWorkCase{
            "OneItemOnly", kOldLayout, "2.1", true, 10, 10, 10, {"1.1:12.34", "2.1:12.34", "2.2:12.34", "2.3:12.34"}}),
    [](const ::testing::TestParamInfo<DayWorkCase>& info) { return std::string(info.param.name); });

TEST_F(SubListAccess, AmountsAreQuantityTimesPriceUnroundedForTheFileOrOneItem) {
    for (const char* w : {"1", "1.1", "1.2"}) rows.AddItem(kFile, w);
    rows.AddItem(kOther, "1.1");
    rows.AddSLDJ(kFile, "1.1", 1, 1.5, 13.57);
    rows.AddSLDJ(kFile, "1.2", 1, 3, 0.333);
    rows.AddSLDJ(kOther, "1.1", 1, 2, 2);
    // Kept as a pattern; each use fills in the file and the item.
    const QString je = "SELECT JEValue FROM SubList_SLDJ WHERE FID = %1 AND WBS = '%2'";

    s.db->SubList_SLDJ_SetJE(kFile, "1.2", false, 0, 0, 0);
    // 3 * 0.333 keeps its third decimal; rounding to two places would store 1.00.
    EXPECT_DOUBLE_EQ(rows.Number(je.arg(kFile).arg("1.2")), 0.999);
    // Item 1.1 was not named in the call, so its amount is still unset.
    EXPECT_EQ(rows.Number(je.arg(kFile).arg("1.1")), 0.0);

    s.db->SubList_SLDJ_SetJE(kFile, QString(), false, 0, 0, 0);
    // 1.5 * 13.57, again with three decimals kept.
    EXPECT_DOUBLE_EQ(rows.Number(je.arg(kFile).arg("1.1")), 20.355);
    // The row in kOther has the same item code, so the file number alone protects it from the
    // whole-file call.
    EXPECT_EQ(rows.Number(je.arg(kOther).arg("1.1")), 0.0);
}

// The raise works on the stored price and keeps no record of having run, so repeating the call
// compounds it: 12.34 becomes 13.57 and then 14.93. A caller must invoke it once for each intended
// raise.
TEST_F(SubListAccess, ASecondRaiseRaisesAgainAndAmountsFollowThePrice) {
    for (const QString& w : kNewLayout) rows.AddItem(kFile, w);
    rows.AddSLDJ(kFile, "15.1", 1, 2, 12.34);
    s.db->SubList_SLDJ_SetJE(kFile, QString(), true, 10, 0, 0);
    s.db->SubList_SLDJ_SetJE(kFile, QString(), true, 10, 0, 0);
    // 13.57 * 1.1 = 14.927 -> 14.93
    EXPECT_DOUBLE_EQ(rows.Number("SELECT DJValue FROM SubList_SLDJ WHERE WBS = '15.1'"), 14.93);
    // 2 * 14.93, the price after raising and rounding. Computing amounts before the raise would
    // have left 2 * 13.57 = 27.14 from the previous call.
    EXPECT_DOUBLE_EQ(rows.Number("SELECT JEValue FROM SubList_SLDJ WHERE WBS = '15.1'"), 29.86);
}

TEST_F(SubListAccess, SLDJAndFormulaRowsLoadInItemCountOrder) {
    rows.AddItem(kFile, "1");
    rows.AddItem(kFile, "2");
    rows.AddSLDJ(kFile, "1", 2, 1, 1);
    rows.AddSLDJ(kFile, "1", 1, 1, 1);
    // Count 3 under item 2 continues the numbering of item 1, so the whole-file load has one
    // unambiguous order.
    rows.AddSLDJ(kFile, "2", 3, 1, 1);
    EXPECT_EQ(Column(*s.db->SubList_SLDJ_Load(kFile, "1"), "ItemCount"), (QStringList{"1", "2"}));
    EXPECT_EQ(Column(*s.db->SubList_SLDJ_Load(kFile, QString()), "ItemCount"), (QStringList{"1", "2", "3"}));
    Exec("INSERT INTO SubList_Fml (FID, WBS, ItemCount, ComputFml) VALUES (500, '1', 2, 'b')");
    Exec("INSERT INTO SubList_Fml (FID, WBS, ItemCount, ComputFml) VALUES (500, '1', 1, 'a')");
    Exec("INSERT INTO SubList_Fml (FID, WBS, ItemCount, ComputFml) VALUES (500, '2', 1, 'c')");
    auto rs = s.db->SubList_Fml_Load(kFile, "1");
    EXPECT_EQ(rs->Type(), dao::dbOpenDynaset);
    EXPECT_EQ(Column(*rs, "ComputFml"), (QStringList{"a", "b"}));
    // An empty item code again selects the formula rows of the whole file.
    EXPECT_EQ(s.db->SubList_Fml_Load(kFile, QString())->RecordCount(), 3);
}

// ---- formula rows -----------------------------------------------------------------------

class FormulaValue : public SubListAccess {
protected:
    FormulaValue() {
        rows.AddItem(kFile, "18");
        rows.AddItem(kFile, "19");
        // The starting amounts 77 and 88 are neither zero nor a result used below, so a stored 0
        // and an untouched row can be told apart.
        Exec("INSERT INTO SubList_Fml (FID, WBS, ItemCount, ComputFml, JEValue) VALUES (500, '18', 1, 'x', 77)");
        Exec("INSERT INTO SubList_Fml (FID, WBS, ItemCount, ComputFml, JEValue) VALUES (500, '18', 2, 'y', 88)");
        // The database assigns ItemID, so the first one is looked up. Tests address the second row
        // as item + 1, which relies on the two inserts getting consecutive numbers.
        item = rows.Ints("SELECT MIN(ItemID) FROM SubList_Fml").value(0);
    }
    double Value(int itemID) {
        return rows.Number(QStringLiteral("SELECT JEValue FROM SubList_Fml WHERE ItemID = %1").arg(itemID));
    }
    int item = 0;
};

// The expression is evaluated in full and rounded once at the end: 2.5*3 is 7.5 and becomes 8,
// 100*1.005 is 100.5 and becomes 101, and -7/2 is -3.5 and becomes -4.
TEST_F(FormulaValue, StoresTheValueInWholeUnits) {
    const struct {
        const char* expr;
        double expected;
    } cases[] = {
        {"10/3", 3},  {"7/2", 4},  // halves go away from zero
        {"-7/2", -4}, {"2.5*3", 8}, {"(1+2)*100", 300}, {" 1234.4 ", 1234}, {"-(3-10)", 7}, {"100*1.005", 101},
    };
    // Created before the first call so that an unexpected message is caught by the script; the
    // check at the end confirms that none was shown.
    testsupport::ScriptedMsgBox boxes;  // no box expected
    for (const auto& c : cases) {
        s.db->SubList_Fml_SetJE(kFile, item, c.expr, "18");
        EXPECT_EQ(Value(item), c.expected) << c.expr;
    }
    EXPECT_EQ(Value(item + 1), 88.0);  // only the row named by ItemID
    // Without an item code the row is found by file and ItemID alone.
    s.db->SubList_Fml_SetJE(kFile, item + 1, "1+1", QString());
    EXPECT_EQ(Value(item + 1), 2.0);
    // Another item's code or another file matches no row.
    s.db->SubList_Fml_SetJE(kFile, item, "5", "19");
    s.db->SubList_Fml_SetJE(kOther, item, "5", "18");
    // 101 is the result of the last table entry, so neither of the two mismatched calls has
    // written its 5.
    EXPECT_EQ(Value(item), 101.0);
    EXPECT_TRUE(boxes.Shown().empty());
}

// The message names the item (by its number as the tree shows it, and its
// name) and the line, says what is wrong without an error number, and keeps
// the number behind the details.
TEST_F(FormulaValue, ABadExpressionNamesItemAndLineAndStoresZero) {
    // The item gets a display number that differs from its code. The message must still say 18,
    // because a top-level item is named by its code.
    Exec("UPDATE List SET strMe = '十八', Name = '其他费用' WHERE FID = 500 AND WBS = '18'");
    const struct {
        const char* expr;
        const char* what;
        const char* details;
    } cases[] = {
        {"1+", "表达式 '1+' 中的语法错误。", "错误3075:表达式 '1+' 中的语法错误。"},
        {"", "表达式 '' 中的语法错误。", "错误3075:表达式 '' 中的语法错误。"},
        {"1/0", "除数为零。", "错误11:除数为零"},
        {"1); DELETE FROM List; --", "表达式 '1); DELETE FROM List; --' 中的语法错误。",
         "错误3075:表达式 '1); DELETE FROM List; --' 中的语法错误。"},
    };
    for (const auto& c : cases) {
        // A new script for each case, so exactly one message is expected per bad expression.
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("项目 18 其他费用 的计算式第 1 行有误：") + QString::fromUtf8(c.what) +
                         QStringLiteral("\r\n该行金额按 0 计，请修改计算式。"),
                     vb::vbOK, "TARVO");
        // A bad expression is reported and not thrown, so a caller working through many lines can
        // go on with the next one.
        EXPECT_NO_THROW(s.db->SubList_Fml_SetJE(kFile, item, c.expr, "18"));
        EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
        // The error number appears here and not in the message text itself.
        EXPECT_EQ(boxes.Last().details, QString::fromUtf8(c.details));
        EXPECT_EQ(boxes.Shown().size(), 1u) << c.expr;
        EXPECT_EQ(Value(item), 0.0) << c.expr;
        // Puts the starting amount back so that the zero found in the next case was written by
        // that case.
        Exec(QStringLiteral("UPDATE SubList_Fml SET JEValue = 77 WHERE ItemID = %1").arg(item));
    }
    EXPECT_EQ(Value(item + 1), 88.0);  // only the row named by ItemID
    // Items 18 and 19 of the fixture are both still there, so the DELETE inside one of the
    // expressions was treated as bad text and not run.
    EXPECT_EQ(rows.Ints("SELECT COUNT(*) FROM List WHERE FID = 500").value(0), 2);
    // The second line is named by its place.
    Exec("UPDATE List SET strMe = NULL WHERE FID = 500 AND WBS = '18'");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("项目 18 其他费用 的计算式第 2 行有误：表达式 'abc+*/((' 中的语法错误。\r\n"
                                "该行金额按 0 计，请修改计算式。"),
                 vb::vbOK);
    s.db->SubList_Fml_SetJE(kFile, item + 1, "abc+*/((", "18");
}

// The item is named by the number the item tree shows for it: its code in a
// route or bridge file ("3.2.1", whatever its own number), the code of a
// top-level item, and the display number of an item below the top level of a
// bid section.
TEST_F(FormulaValue, ABadLineNamesItsItemByTheNumberTheTreeShows) {
    // A route or bridge file shows the item code even when strMe holds something else, so 3.2.1
    // wins over 1. In a bid section an item below the top level shows strMe, so 3.2 appears as
    // 201-1, and falls back to its code when strMe is Null.
    const struct {
        std::int32_t fid;
        std::int16_t ftype;
        const char* wbs;
        const char* strMe;
        const char* shown;
    } cases[] = {
        {600, 10, "3.2.1", "1", "3.2.1"},        // route
        {601, 11, "3.2.1", "1", "3.2.1"},        // bridge
        {602, 12, "3", "3", "3"},                // bid section, top level
        {603, 12, "3.2", "201-1", "201-1"},      // bid section, below the top level
        {604, 13, "1.4.2", "104-2-a", "104-2-a"},  // bridge bid section
        {605, 12, "3.2", nullptr, "3.2"},        // no display number: its code
    };
    for (const auto& c : cases) {
        rows.AddFile(c.fid, c.ftype);
        rows.AddItem(c.fid, QString::fromUtf8(c.wbs));
        // The quotes are part of the inserted value, so the case without a display number writes a
        // real NULL and not an empty text or the word in quotes.
        Exec(QStringLiteral("UPDATE List SET strMe = %1, Name = '建设单位（业主）管理费' WHERE FID = %2 AND WBS = '%3'")
                 .arg(c.strMe ? QStringLiteral("'%1'").arg(QString::fromUtf8(c.strMe)) : QStringLiteral("NULL"))
                 .arg(c.fid)
                 .arg(QString::fromUtf8(c.wbs)));
        Exec(QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ItemCount, ComputFml) VALUES (%1, '%2', 1, '1+')")
                 .arg(c.fid)
                 .arg(QString::fromUtf8(c.wbs)));
        // Each case has a file of its own with a single formula row, so the file number is enough
        // to find the line.
        const int line = rows.Ints(QStringLiteral("SELECT ItemID FROM SubList_Fml WHERE FID = %1").arg(c.fid)).value(0);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("项目 %1 建设单位（业主）管理费 的计算式第 1 行有误：表达式 '1+' 中的语法错误。\r\n"
                                    "该行金额按 0 计，请修改计算式。")
                         .arg(QString::fromUtf8(c.shown)),
                     vb::vbOK);
        s.db->SubList_Fml_SetJE(c.fid, line, "1+", QString::fromUtf8(c.wbs));
    }
}

// A formula name written without its braces is named in the message with the
// braces it needs; the longest name found is the one named; a text that holds
// no name gets no such line.
TEST_F(FormulaValue, ANameWithoutBracesIsShownWithItsBraces) {
    // A null hint means the message must come without the extra line about braces.
    const struct {
        const char* expr;
        const char* hint;
    } cases[] = {
        {"累进办法建管费", "累进办法建管费"},
        {"累进办法建管费*0.8", "累进办法建管费"},
        {"累进办法建管费（建安费基数）", "累进办法建管费（建安费基数）"},
        {"1500000*建安费*2%", "建安费"},
        {"(一二三部分合计)/100", "一二三部分合计"},
        {"部颁规定上涨预留费+1", "部颁规定上涨预留费"},
        {"abc+1", nullptr},
        {"1+", nullptr},
    };
    for (const auto& c : cases) {
        testsupport::ScriptedMsgBox boxes;
        const QString expr = QString::fromUtf8(c.expr);
        // Each arg call fills its own literal before the pieces are joined, so the expression
        // cannot end up in the placeholder of the hint. The name n18 comes from AddItem, since
        // this test sets no other.
        boxes.Expect(QStringLiteral("项目 18 n18 的计算式第 1 行有误：表达式 '%1' 中的语法错误。\r\n").arg(expr) +
                         (c.hint ? QStringLiteral("“%1”是计算名称，名称要写在花括号中：{%1}。\r\n")
                                       .arg(QString::fromUtf8(c.hint))
                                 : QString()) +
                         QStringLiteral("该行金额按 0 计，请修改计算式。"),
                     vb::vbOK);
        s.db->SubList_Fml_SetJE(kFile, item, expr, "18");
        // The hint only explains the mistake: the name is not evaluated in its place, and the line
        // still counts as 0.
        EXPECT_EQ(Value(item), 0.0) << c.expr;
    }
}

// Within one computation run (several passes over the lines) a bad line is
// named once; another bad line has its own message; the next run names them again.
TEST_F(FormulaValue, ABadLineIsNamedOncePerRun) {
    // The second round expects the same two messages again, which proves that the list of lines
    // already named ends with the outer run.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("项目 18 n18 的计算式第 1 行有误：表达式 'abc+*/((' 中的语法错误。\r\n"
                                    "该行金额按 0 计，请修改计算式。"),
                     vb::vbOK)
            .Expect(QStringLiteral("项目 18 n18 的计算式第 2 行有误：表达式 '1+' 中的语法错误。\r\n"
                                   "该行金额按 0 计，请修改计算式。"),
                    vb::vbOK);
        // Lives until the end of this round and is destroyed before boxes, so the run ends while
        // the message script is still in place.
        const FormulaRun outer(*s.db);
        for (int pass = 0; pass < 5; ++pass) {
            // A nested run has to join the outer one. If it started a fresh list, each pass would
            // repeat both messages.
            const FormulaRun inner(*s.db);
            s.db->SubList_Fml_SetJE(kFile, item, "abc+*/((", "18");
            s.db->SubList_Fml_SetJE(kFile, item + 1, "1+", "18");
        }
        // Five passes over two bad lines make ten failed evaluations but two messages.
        EXPECT_EQ(boxes.Shown().size(), 2u);
    }
}

// ---- consumption rows --------------------------------------------------------------------

TEST_F(SubListAccess, ValueSelectAddsAMissingResourceOnceAndOrdersLabourMaterialMachine) {
    rows.AddItem(kFile, "1");
    const int de = rows.AddQuotaLine(kFile, "1", 1);
    const int other = rows.AddQuotaLine(kFile, "1", 2);
    // Confirms that 7777 really is missing at the start; otherwise the expected growth by two rows
    // would not hold.
    ASSERT_TRUE(rows.Texts("SELECT Code FROM List_DEDJ WHERE Code = 7777").isEmpty());
    Exec("INSERT INTO List_DEDJ (Code, Name, Unit, Value) VALUES (7001, '人工', '工日', 49.2)");
    Exec("INSERT INTO List_DEDJ (Code, Name, Unit, Value) VALUES (7392, '推土机', '台班', 800)");
    Exec("INSERT INTO List_DEDJ (Code, Name) VALUES (7011, '无单位的材料')");
    // The codes go in mixed order, and DEValue repeats the code so that a row read back can be
    // matched to its resource.
    for (int code : {7392, 7777, 7011, 8001, 7001})
        Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) VALUES (500, %1, %2, %2)")
                 .arg(de)
                 .arg(code));
    Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) VALUES (500, %1, 7888, 1)").arg(other));
    // Counted after the test's own dictionary rows are in, so the difference later comes from
    // Value_Select alone.
    const int dictionary = rows.Ints("SELECT COUNT(*) FROM List_DEDJ").value(0);

    auto rs = s.db->Value_Select(de);
    EXPECT_EQ(rs->Type(), dao::dbOpenDynaset);
    // 7777 and 8001 had no dictionary row: each gets one holding only its code; the
    // unitless 7011 stays as it is; the other line's 7888 is not touched.
    EXPECT_EQ(rows.Ints("SELECT COUNT(*) FROM List_DEDJ").value(0), dictionary + 2);
    // The & operator turns Null into empty text, so 7777|| means that neither name nor unit was
    // filled in.
    EXPECT_EQ(rows.Texts("SELECT Code & '|' & Name & '|' & Unit FROM List_DEDJ WHERE Code IN (7777, 8001, 7011) "
                         "ORDER BY Code"),
              (QStringList{"7011|无单位的材料|", "7777||", "8001||"}));
    EXPECT_TRUE(rows.Texts("SELECT Code FROM List_DEDJ WHERE Code = 7888").isEmpty());
    // Labour (7001 and 8001), then materials (7011), then machines (7392 and 7777), by code Mod 1000.
    QList<int> classes;
    // Compares remainders because 7001 and 8001 both give 1 and their order among themselves is
    // left open. The others give 11, 392 and 777.
    for (; !rs->IsEOF(); rs->MoveNext()) classes << rs->Fields("RCJCode").Value().ToInt() % 1000;
    EXPECT_EQ(classes, (QList<int>{1, 1, 11, 392, 777}));
    // The loop has left rs at its end; FindFirst searches from the beginning, so no MoveFirst is
    // needed.
    rs->FindFirst("RCJCode = 7001");
    EXPECT_EQ(rs->Fields("Name").Value().ToString(), "人工");
    EXPECT_EQ(rs->Fields("Unit").Value().ToString(), "工日");
    rs->FindFirst("RCJCode = 7392");
    EXPECT_EQ(rs->Fields("Name").Value().ToString(), "推土机");
    EXPECT_EQ(rs->Fields("DEValue").Value().ToInt(), 7392);

    // The rows added by the first call are found this time, so a repeated load leaves the
    // dictionary as it is.
    s.db->Value_Select(de);
    EXPECT_EQ(rows.Ints("SELECT COUNT(*) FROM List_DEDJ").value(0), dictionary + 2);
}

TEST_F(SubListAccess, EditsAndAdditionsThroughValueSelectWriteTheConsumptionRows) {
    rows.AddItem(kFile, "1");
    const int de = rows.AddQuotaLine(kFile, "1", 1);
    Exec("INSERT INTO List_DEDJ (Code, Name, Unit, Value) VALUES (7001, '人工', '工日', 49.2)");
    Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) VALUES (500, %1, 7001, 2.5)").arg(de));
    auto rs = s.db->Value_Select(de);
    ASSERT_FALSE(rs->IsEOF());
    rs->Edit();
    // The recordset also shows name and unit from the dictionary, but this edit must land in the
    // consumption row.
    rs->Fields("TZValue") = 3.25;
    rs->Update();
    rs->AddNew();
    rs->Fields("FID") = kFile;
    rs->Fields("DEID") = de;
    rs->Fields("RCJCode") = 7392;
    rs->Fields("DEValue") = 0.5;
    rs->Update();
    // Nz shows a Null as a dash: the added row received a DEValue but no TZValue, while the edited
    // row keeps its 2.5 beside the new 3.25.
    EXPECT_EQ(rows.Texts(QStringLiteral("SELECT RCJCode & ':' & DEValue & ':' & Nz(TZValue, '-') FROM [Value] "
                                        "WHERE DEID = %1 ORDER BY RCJCode")
                             .arg(de)),
              (QStringList{"7001:2.5:3.25", "7392:0.5:-"}));
    // The dictionary row of the edited line is not touched.
    EXPECT_EQ(rows.Texts("SELECT Name & ':' & Value FROM List_DEDJ WHERE Code = 7001"), QStringList{"人工:49.2"});
}

TEST_F(SubListAccess, ValueLoadGivesThePlainRowsOfOneLine) {
    rows.AddItem(kFile, "1");
    const int de = rows.AddQuotaLine(kFile, "1", 1);
    const int other = rows.AddQuotaLine(kFile, "1", 2);
    for (int code : {3, 1})
        Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode) VALUES (500, %1, %2)").arg(de).arg(code));
    Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode) VALUES (500, %1, 2)").arg(other));
    auto rs = s.db->Value_Load(de);
    EXPECT_EQ(rs->Type(), dao::dbOpenDynaset);
    // The row with code 2 belongs to the other quota line and is not counted.
    EXPECT_EQ(rs->RecordCount(), 2);
    // Rows can be added through it.
    rs->AddNew();
    rs->Fields("FID") = kFile;
    rs->Fields("DEID") = de;
    rs->Fields("RCJCode") = 5;
    rs->Update();
    // Two rows from the setup plus the one added through the recordset, counted in the table
    // itself to show that it was stored.
    EXPECT_EQ(rows.Ints(QStringLiteral("SELECT COUNT(*) FROM [Value] WHERE DEID = %1").arg(de)).value(0), 3);
}

}  // namespace
