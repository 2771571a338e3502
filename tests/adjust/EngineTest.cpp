// The adjustment engine on one budget-quota line of a budget project: every
// step switched on and off, the edge cases of the record, the status texts and
// messages, and the same result on a second run.

#include "support/MarkCheckPause.h"
#include "AdjustFixture.h"
#include "adjust/clsFile_XX_TZ.h"

namespace adjusttest {
namespace {

// The consumption the standard line ends up with when no adjustment is recorded, one row per
// resource. The rows have the form Rows() gives for RCJCode and TZDEValue, and they stand in
// ascending code order because two QStringLists are compared position by position and the queries
// sort by RCJCode.
const QStringList kStandard = {"1|2", "101|3", "242|1", "285|0.5", "321|1.5", "450|0.4", "562|0.2", "565|0.3"};
// This status text appears in each expected list except the one where the engine ends at the
// auxiliary quotas. The step therefore reports itself even on a line with no contents recorded.
const QString kSoil = QStringLiteral("稳定土混合料配比");

// kStandard with some rows replaced or added ("code|value"; a row given for a
// code replaces that code's row), sorted by code.
QStringList With(const QStringList& changes) {
    // Keying by the number before the bar both replaces and sorts: With({"1|3", "110|0.2"})
    // overwrites row 1 and puts 110 between 101 and 242. Text keys would put 1321 before 242 and
    // no longer match the numeric order of the query.
    std::map<int, QString> rows;
    for (const QString& r : kStandard) rows[r.section('|', 0, 0).toInt()] = r;
    // The changes go in after the standard rows, so the later assignment for a code wins.
    for (const QString& r : changes) rows[r.section('|', 0, 0).toInt()] = r;
    QStringList out;
    for (const auto& [code, r] : rows) out << r;
    return out;
}

using EngineTest = AdjustTest;

// Each case writes its adjustment into a new project by SQL, opens the file, runs TZDEValue twice
// and compares return value, adjusted values, status texts, PBValue and messages after both runs.
// The expected numbers can be worked out from kStandard with the amounts noted at the fields
// below.
TEST_F(EngineTest, EveryStepOnAndOff) {
    // The full text is compared, including the \r\n break, so the item code 1.1 and the quota
    // number 1001001 have to match what Line() creates by default.
    const QString aux2Error =
        QStringLiteral("项目编码：1.1   定额编号：1001001\r\n错误：辅助定额调整不正确，请进入调整，纠正后再计算！");
    // Auxiliary quotas, worked: amount 2 of 1001002 adds 1 to resource 1 and 4 to resource 101,
    // giving 3 and 7. Amount 3 of 1001003 adds 0.75 and 3, giving 3.75 and 10. The third quota,
    // 1001004, has no amount of its own and takes 2 x 3 = 6, which adds 0.6 to resource 1 and ends
    // at 4.35.
    const struct Case {
        const char* name;
        // arg() fills the lowest marker still left, so a statement with %2 but no %1 would get the
        // line's number where the file's belongs. The two cases that replace 102 insert or delete
        // its List_DEDJ row themselves, since that row decides the mapping: with it the share of
        // 102 lands on 101 and gives 9, without it 101 stops at 7.
        QStringList setup;  // %1 the line, %2 the file
        // A replaced mix is taken out at its old amount and put in at the new one. One unit of
        // 4116001 holds 1 of resource 1, 0.3 of 242 and 0.2 of 285; one unit of 4116002 holds 0.2
        // of 110, 0.4 of 243 and 0.5 that lands on 285. So 242 becomes 1 - 0.3 = 0.7 and 285
        // becomes 0.5 - 0.2 + 0.5 = 0.8. With the auxiliary mix 1 + 2 x 0.5 = 2 units move, which
        // gives 0.4 and 1.1.
        QStringList values;
        // The texts are compared in the order the steps run. A step that is switched on but
        // changes no value still reports, as with an empty auxiliary amount. Labour, material and
        // machine coefficients of 1 report nothing, while XSBHValue 1 does, because it still adds
        // 3 to labour.
        QStringList statuses;
        // PBValue after the run: the new mix amount under central mixing, otherwise 0, even where
        // 3 was stored before; an engine that ends early leaves the stored 7. Central mixing also
        // sets 562 to 0 and takes 0.35 labour per unit of mix, so going from 1 to 1.5 units gives
        // 2 - 1 + 1.5 - 1.5 x 0.35 = 1.975.
        const char* pbValue;
        // False just for the second auxiliary quota without a third. By then the additions of the
        // first two quotas are in the rows, but the typed 9, the tunnel factor and the labour
        // coefficient 2 of that case do not reach them.
        bool ok;
        QStringList messages;
    } cases[] = {
        {"no adjustment", {}, kStandard, {kSoil}, "0", true, {}},
        {"auxiliary quota 1 (a resource the line lacks is ignored)",
         {"UPDATE SubList SET FZDECode = 1001002, FZValue = 2 WHERE DEID = %1"},
         With({"1|3", "101|7"}),
         {"辅助定额", kSoil},
         "0",
         true,
         {}},
        {"auxiliary quotas 1, 2 and 3 (the third with 2 x 3)",
         {"UPDATE SubList SET FZDECode = 1001002, FZValue = 2, FZ1DECode = 1001003, FZ1Value = 3, FZ2DECode = "
          "1001004 WHERE DEID = %1"},
         With({"1|4.35", "101|10"}),
         {"辅助定额", kSoil},
         "0",
         true,
         {}},
        {"auxiliary quota 2 without 3 ends the engine",
         {"UPDATE SubList SET FZDECode = 1001002, FZValue = 2, FZ1DECode = 1001003, FZ1Value = 3, XSRGValue = 2, "
          "Station = 1, PBValue = 7, TZDN_DW = 1 WHERE DEID = %1",
          "UPDATE [Value] SET TZValue = 9 WHERE DEID = %1 AND RCJCode = 242"},
         With({"1|3.75", "101|10"}),
         {"辅助定额"},
         "7",
         false,
         {aux2Error}},
        {"auxiliary quota 2 without 1 applies nothing",
         {"UPDATE SubList SET FZ1DECode = 1001003, FZ1Value = 3, FZ2DECode = 1001004 WHERE DEID = %1"},
         kStandard,
         {kSoil},
         "0",
         true,
         {}},
        {"an empty amount counts as 0",
         {"UPDATE SubList SET FZDECode = 1001002 WHERE DEID = %1"},
         kStandard,
         {"辅助定额", kSoil},
         "0",
         true,
         {}},
        {"a quota the library lacks reads nothing",
         {"UPDATE SubList SET FZDECode = 1009999, FZValue = 2 WHERE DEID = %1"},
         kStandard,
         {"辅助定额", kSoil},
         "0",
         true,
         {}},
        {"a replaced resource takes the auxiliary addition",
         {"UPDATE [Value] SET RCJCode = 110 WHERE DEID = %1 AND RCJCode = 101",
          "INSERT INTO TZRCJ (FID, DEID, DERCJCode, TZRCJCode) VALUES (%2, %1, 101, 110)",
          "UPDATE SubList SET FZDECode = 1001002, FZValue = 2 WHERE DEID = %1"},
         QStringList({"1|3", "110|7", "242|1", "285|0.5", "321|1.5", "450|0.4", "562|0.2", "565|0.3"}),
         {"辅助定额", kSoil},
         "0",
         true,
         {}},
        {"a replacement of a resource in List_DEDJ maps",
         {"INSERT OR REPLACE INTO List_DEDJ (Code, Name, Value) VALUES (102, 'r102', 5)",
          "INSERT INTO TZRCJ (FID, DEID, DERCJCode, TZRCJCode) VALUES (%2, %1, 102, 101)",
          "UPDATE SubList SET FZDECode = 1001002, FZValue = 2 WHERE DEID = %1"},
         With({"1|3", "101|9"}),
         {"辅助定额", kSoil},
         "0",
         true,
         {}},
        {"a replacement of a resource not in List_DEDJ maps nothing",
         {"DELETE FROM List_DEDJ WHERE Code = 102",
          "INSERT INTO TZRCJ (FID, DEID, DERCJCode, TZRCJCode) VALUES (%2, %1, 102, 101)",
          "UPDATE SubList SET FZDECode = 1001002, FZValue = 2 WHERE DEID = %1"},
         With({"1|3", "101|7"}),
         {"辅助定额", kSoil},
         "0",
         true,
         {}},
        {"a mix replaced: 286 falls back to 285, missing materials are added",
         {"INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBWork, DEPBValue, TZPBCode, TZPBValue) VALUES (%2, %1, "
          "4116001, 0, 1, 4116002, 1)"},
         With({"1|1", "110|0.2", "242|0.7", "243|0.4", "285|0.8"}),
         {kSoil},
         "0",
         true,
         {}},
        {"only the amount changed, mixed centrally",
         {"INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBWork, DEPBValue, TZPBCode, TZPBValue) VALUES (%2, %1, "
          "4116001, 0, 1, 4116001, 1.5)",
          "UPDATE SubList SET Station = 1 WHERE DEID = %1"},
         With({"1|1.975", "242|1.15", "285|0.6", "562|0"}),
         {kSoil},
         "1.5",
         true,
         {}},
        {"DEPBWork 1 adds 0.025 to 242 to 245",
         {"INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBWork, DEPBValue, TZPBCode, TZPBValue) VALUES (%2, %1, "
          "4116001, 1, 1, 4116001, 2)"},
         With({"1|3", "242|1.325", "285|0.7"}),
         {kSoil},
         "0",
         true,
         {}},
        {"a removal below 0.01 leaves 0",
         {"UPDATE [Value] SET DEValue = 0.309 WHERE DEID = %1 AND RCJCode = 242",
          "INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBWork, DEPBValue, TZPBCode, TZPBValue) VALUES (%2, %1, "
          "4116001, 0, 1, 4116002, 1)"},
         With({"1|1", "110|0.2", "242|0", "243|0.4", "285|0.8"}),
         {kSoil},
         "0",
         true,
         {}},
        {"an unchanged mix mixed centrally",
         {"INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBWork, DEPBValue, TZPBCode, TZPBValue) VALUES (%2, %1, "
          "4116001, 0, 1, 4116001, 1)",
          "UPDATE SubList SET Station = 1 WHERE DEID = %1"},
         With({"1|1.65", "562|0"}),
         {kSoil},
         "1",
         true,
         {}},
        {"a mix row without TZPBCode changes nothing",
         {"INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBWork, DEPBValue, TZPBValue) VALUES (%2, %1, 4116001, 0, 1, "
          "5)",
          "UPDATE SubList SET Station = 0, PBValue = 3 WHERE DEID = %1"},
         kStandard,
         {kSoil},
         "0",
         true,
         {}},
        {"central mixing without mix rows",
         {"UPDATE SubList SET Station = 1, PBValue = 3 WHERE DEID = %1"},
         kStandard,
         {kSoil},
         "0",
         true,
         {}},
        {"the mix of an auxiliary quota joins the amount",
         {"INSERT INTO DEPB_SJ (DECode, PBCode, Value, RGWork) VALUES (1001002, 4116001, 0.5, 0)",
          "INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBWork, DEPBValue, TZPBCode, TZPBValue) VALUES (%2, %1, "
          "4116001, 0, 1, 4116002, 1)",
          "UPDATE SubList SET FZDECode = 1001002, FZValue = 2 WHERE DEID = %1"},
         With({"1|1", "101|7", "110|0.4", "242|0.4", "243|0.8", "285|1.1"}),
         {"辅助定额", kSoil},
         "0",
         true,
         {}},
        {"a new mix the library lacks: the old one is only taken out",
         {"INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBWork, DEPBValue, TZPBCode, TZPBValue) VALUES (%2, %1, "
          "4116001, 0, 1, 4119999, 1)"},
         With({"1|1", "242|0.7", "285|0.3"}),
         {kSoil},
         "0",
         true,
         {}},
        {"a content of a material the line lacks is skipped",
         {"INSERT INTO TZPB_HL (FID, DEID, CLCode, DEPBValue, TZPBValue) VALUES (%2, %1, 777, 5, 6), (%2, %1, 101, "
          "0, 6)"},
         kStandard,
         {kSoil},
         "0",
         true,
         {}},
        {"stabilised soil: 5 to 6 gives 1.2 times",
         {"INSERT INTO TZPB_HL (FID, DEID, CLCode, DEPBValue, TZPBValue) VALUES (%2, %1, 101, 5, 6), (%2, %1, 242, "
          "4, NULL)"},
         With({"101|3.6"}),
         {kSoil},
         "0",
         true,
         {}},
        {"stabilised soil with every content 0 or empty",
         {"INSERT INTO TZPB_HL (FID, DEID, CLCode, DEPBValue, TZPBValue) VALUES (%2, %1, 101, 5, 0), (%2, %1, 242, "
          "4, NULL)"},
         kStandard,
         {kSoil},
         "0",
         true,
         {}},
        {"stabilised soil: a typed 0 applies once another content is set",
         {"INSERT INTO TZPB_HL (FID, DEID, CLCode, DEPBValue, TZPBValue) VALUES (%2, %1, 101, 5, 0), (%2, %1, 242, "
          "4, 5)"},
         With({"101|0", "242|1.25"}),
         {kSoil},
         "0",
         true,
         {}},
        {"typed values come before the coefficients",
         {"UPDATE [Value] SET TZValue = 2 WHERE DEID = %1 AND RCJCode = 101",
          "UPDATE [Value] SET TZValue = 0 WHERE DEID = %1 AND RCJCode = 1",
          "UPDATE SubList SET XSCLValue = 1.1 WHERE DEID = %1"},
         With({"1|0", "101|2.2", "242|1.1", "285|0.55", "321|1.65"}),
         {kSoil, "工料机乘系数"},
         "0",
         true,
         {}},
        {"tunnel work: labour 1 and machines times 1.26",
         {"INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) VALUES (%2, %1, 2, 1)",
          "UPDATE SubList SET TZDN_DW = 1 WHERE DEID = %1"},
         With({"1|2.52", "2|1", "450|0.504", "562|0.252", "565|0.378"}),
         {kSoil, "洞内用洞外工程"},
         "0",
         true,
         {}},
        {"gravel: a row 301 added, 1321 untouched",
         {"INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) VALUES (%2, %1, 1321, 0.7)",
          "UPDATE SubList SET TZSS_LS = 1 WHERE DEID = %1"},
         With({"301|1.5", "321|0", "1321|0.7"}),
         {kSoil, "碎石换砾石"},
         "0",
         true,
         {}},
        {"gravel: an existing 301 grows",
         {"INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) VALUES (%2, %1, 301, 1)",
          "UPDATE SubList SET TZSS_LS = 1 WHERE DEID = %1"},
         With({"301|2.5", "321|0"}),
         {kSoil, "碎石换砾石"},
         "0",
         true,
         {}},
        {"labour 1.2, materials empty, machines 1",
         {"UPDATE SubList SET XSRGValue = 1.2, XSJXValue = 1 WHERE DEID = %1"},
         With({"1|2.4"}),
         {kSoil, "工料机乘系数"},
         "0",
         true,
         {}},
        {"every coefficient 1: no step",
         {"UPDATE SubList SET XSRGValue = 1, XSCLValue = 1, XSJXValue = 1 WHERE DEID = %1"},
         kStandard,
         {kSoil},
         "0",
         true,
         {}},
        {"a labour coefficient 0 zeroes labour",
         {"UPDATE SubList SET XSRGValue = 0 WHERE DEID = %1"},
         With({"1|0"}),
         {kSoil, "工料机乘系数"},
         "0",
         true,
         {}},
        {"mixing and compaction 1.5 in a budget project",
         {"UPDATE SubList SET XSBHValue = 1.5, XSRGValue = 2 WHERE DEID = %1"},
         With({"1|7", "450|0.6"}),
         {kSoil, "工料机乘系数", "拌和、压实台班乘系数"},
         "0",
         true,
         {}},
        {"mixing and compaction 1 still adds labour",
         {"UPDATE SubList SET XSBHValue = 1 WHERE DEID = %1"},
         With({"1|5"}),
         {kSoil, "拌和、压实台班乘系数"},
         "0",
         true,
         {}},
    };
    // The order of the later steps shows in the numbers. A typed 2 is multiplied afterwards, 2 x
    // 1.1 = 2.2. With labour coefficient 2 and mixing coefficient 1.5, labour becomes 2 x 2 + 3 =
    // 7, so the 3 is added after the multiplication and is not scaled by 1.5, while 450 becomes
    // 0.4 x 1.5 = 0.6.
    for (const Case& c : cases) {
        // The cases share one body, so the trace is what names the failing one.
        SCOPED_TRACE(c.name);
        Project(0);
        const std::int32_t deid = Line();
        for (const QString& sql : c.setup) Exec(sql.arg(deid).arg(fid));
        // Opened after the setup statements, so whatever Open() reads already includes them.
        auto file = Open();
        // The second run starts from the rows the first one wrote, including added ones such as
        // 110 and 243. It must start again from the recorded consumption: building on the adjusted
        // value would take 101 from 7 to 11 in the first auxiliary case.
        for (int run = 1; run <= 2; ++run) {
            // Without this the second run would be compared with the texts of both runs.
            statuses.clear();
            // Created anew for each run, because the message is expected again when the engine
            // ends early a second time.
            testsupport::ScriptedMsgBox boxes;
            for (const QString& m : c.messages) boxes.Expect(m, vb::vbOK, QStringLiteral("TARVO"));
            EXPECT_EQ(adjust::TZDEValue(*file, deid, 1), c.ok);
            // IFNULL makes an adjusted value that was not written show up as the text NULL instead
            // of passing for something else. Row 999 is left out because it holds the price of the
            // line, not a resource.
            EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, IFNULL(TZDEValue, 'NULL') FROM [Value] WHERE DEID = %1 "
                                          "AND RCJCode <> 999 ORDER BY RCJCode")
                               .arg(deid)),
                      c.values)
                << "run " << run;
            EXPECT_EQ(statuses, c.statuses) << "run " << run;
            EXPECT_EQ(Rows(QStringLiteral("SELECT IFNULL(PBValue, 'NULL') FROM SubList WHERE DEID = %1").arg(deid)),
                      QStringList({QString::fromLatin1(c.pbValue)}));
            for (const auto& box : boxes.Shown()) EXPECT_EQ(box.buttons, vb::vbOKOnly);
        }
        // Rows the engine added: no quota consumption, no typed value.
        EXPECT_EQ(Q().Count("Value", QStringLiteral("DEID = %1 AND (DEValue <> 0 OR DEValue IS NULL) AND RCJCode NOT "
                                                    "IN (1, 2, 101, 110, 242, 285, 301, 321, 450, 562, 565, 999, 1321)")
                                         .arg(deid)),
                  0);
        // The count above exempts 110 and 301, since some cases give the line those rows with a
        // consumption of their own. Here they are checked together with 243 for having no typed
        // value, which a later run would otherwise apply as if the user had entered it.
        EXPECT_EQ(Q().Count("Value", QStringLiteral("DEID = %1 AND RCJCode IN (110, 243, 301) AND TZValue IS NOT NULL "
                                                    "AND FID = %2")
                                         .arg(deid)
                                         .arg(fid)),
                  0);
        // The file is released before the project it was opened from, and both are gone before the
        // next case builds its own.
        file.reset();
        project.reset();
    }
}

// After an adjustment is removed, the rows it added stay at 0 and every other
// row is as if it had never been recorded.
TEST_F(EngineTest, ARemovedAdjustmentLeavesItsRowsAtZero) {
    // Stage one replaces the mix, so 110 and 243 are added; stage two clears the replacement and
    // runs again on the same open file.
    Project(0);
    const std::int32_t deid = Line();
    Exec(QStringLiteral("INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBWork, DEPBValue, TZPBCode, TZPBValue) VALUES "
                        "(%2, %1, 4116001, 0, 1, 4116002, 1)")
             .arg(deid)
             .arg(fid));
    auto file = Open();
    testsupport::ScriptedMsgBox boxes;
    ASSERT_TRUE(adjust::TZDEValue(*file, deid, 1));
    // An added row carries the file's FID and zero consumption, so without its adjustment it comes
    // to 0. The empty TZValue also keeps it in the table, as a typed 0 would make it a row of
    // three zeros, which the engine deletes.
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, FID, DEValue, SLValue, IFNULL(TZValue, 'NULL') FROM [Value] WHERE "
                                  "DEID = %1 AND RCJCode IN (110, 243)")
                       .arg(deid)),
              QStringList({QStringLiteral("110|%1|0|0|NULL").arg(fid), QStringLiteral("243|%1|0|0|NULL").arg(fid)}));
    // The mix row itself stays. Without a TZPBCode it has no effect, the same state as the table
    // case for such a row.
    Exec(QStringLiteral("UPDATE TZPB_SJ SET TZPBCode = NULL WHERE DEID = %1").arg(deid));
    ASSERT_TRUE(adjust::TZDEValue(*file, deid, 1));
    // Resources 1, 242 and 285 return from 1, 0.7 and 0.8 to 2, 1 and 0.5.
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, TZDEValue FROM [Value] WHERE DEID = %1 AND RCJCode <> 999 ORDER BY "
                                  "RCJCode")
                       .arg(deid)),
              With({"110|0", "243|0"}));
}

// The base price: rows of three zeros go, values are rounded to 3 decimals,
// the 999 row takes the whole-yuan price of one unit and DE999 = quantity x it.
TEST_F(EngineTest, TheBasePriceOfTheLine) {
    Project(0);
    const std::int32_t deid = Line();
    // A row of three zeros goes; one with an empty typed value stays.
    Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue, TZValue) VALUES (%2, %1, 700, 0, 0), (%2, "
                        "%1, 701, 0, NULL)")
             .arg(deid)
             .arg(fid));
    // Five decimals, to show the rounding in the row: 101 has to read 1.235. The price alone would
    // not tell, since 365 + 12.3456 also comes to 377.
    Exec(QStringLiteral("UPDATE [Value] SET DEValue = 1.23456 WHERE DEID = %1 AND RCJCode = 101").arg(deid));
    auto file = Open();
    testsupport::ScriptedMsgBox boxes;
    // Of the two extra rows, 700 is gone from the list below and 701 remains at 0.
    ASSERT_TRUE(adjust::TZDEValue(*file, deid, 1));
    // 395 - 30 + 1.235 x 10 = 377.35 gives 377; 2 x 377 = 754.
    EXPECT_EQ(Values(deid), QStringList({"1|2", "101|1.235", "242|1", "285|0.5", "321|1.5", "450|0.4", "562|0.2",
                                         "565|0.3", "701|0", "999|377"}));
    // The price is cut to whole yuan before it is multiplied by the quantity 2. Multiplying first
    // would give 2 x 377.35 = 754.7.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DE999 FROM SubList WHERE DEID = %1").arg(deid)), QStringList({"754"}));
    // Only codes without a base price: an empty price, 0 in both.
    Exec(QStringLiteral("DELETE FROM [Value] WHERE DEID = %1 AND RCJCode NOT IN (701, 999)").arg(deid));
    // A value that no run would give here, so the 0 expected below must have been written by the
    // next run.
    Exec(QStringLiteral("UPDATE SubList SET DE999 = 5 WHERE DEID = %1").arg(deid));
    // Resource 701 now has a consumption of 2 but no base price, so there is something on the line
    // and still nothing to add up.
    Exec(QStringLiteral("UPDATE [Value] SET DEValue = 2 WHERE DEID = %1 AND RCJCode = 701").arg(deid));
    ASSERT_TRUE(adjust::TZDEValue(*file, deid, 1));
    EXPECT_EQ(Values(deid), QStringList({"701|2", "999|0"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT DE999 FROM SubList WHERE DEID = %1").arg(deid)), QStringList({"0"}));
    // Nothing to price: 0 in both.
    Exec(QStringLiteral("DELETE FROM [Value] WHERE DEID = %1 AND RCJCode <> 999").arg(deid));
    // With row 999 alone on the line the run still succeeds, and the row is kept at 0 rather than
    // deleted.
    ASSERT_TRUE(adjust::TZDEValue(*file, deid, 1));
    EXPECT_EQ(Values(deid), QStringList({"999|0"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT DE999 FROM SubList WHERE DEID = %1").arg(deid)), QStringList({"0"}));
}

}  // namespace
}  // namespace adjusttest

namespace adjusttest {
namespace {

// A run over the whole file gives each line the rows that a call for that line
// alone gives, in every project kind.
TEST_F(EngineTest, AWholeFileRunEqualsLineByLineCalls) {
    // Each kind gets a project of its own, because the rows compared below depend on it.
    for (const std::int16_t kind : {0, 2, 4, 6}) {
        SCOPED_TRACE(kind);
        auto& p = Project(kind);
        // Kinds 4 and 6 get three more properties. The location is stored under fl in kind 4 but
        // under fid in kind 6; the other two are under fid in both.
        if (kind == 4 || kind == 6) {
            p.Set(fid, QStringLiteral("年指标上涨率%"), 3);
            p.Set(fid, QStringLiteral("编制年度"), 2);
            p.Set(kind == 4 ? fl : fid, QStringLiteral("工程所在地"), 25);
        }
        std::vector<std::pair<std::int32_t, std::int16_t>> lines;
        // Odd and even lines lie under different items, so the batch meets a change of item at
        // each step, and the last line has another quota type. Anything the batch carries over
        // from one line to the next would show as a difference.
        for (int i = 0; i < 6; ++i) {
            const std::int16_t deType = i == 5 ? 3 : 1;
            lines.emplace_back(Line(deType, i % 2 ? QStringLiteral("1.3.20.10") : QStringLiteral("1.1")), deType);
        }
        const QString setups[] = {
            "UPDATE SubList SET FZDECode = 1001002, FZValue = 2, FZ1DECode = 1001003, FZ1Value = 3, FZ2DECode = "
            "1001004 WHERE DEID = %1",
            "INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBWork, DEPBValue, TZPBCode, TZPBValue) VALUES (%2, %1, "
            "4116001, 1, 1, 4116002, 1.5)",
            "UPDATE SubList SET TZSS_LS = 1, TZDN_DW = 1, Station = 1 WHERE DEID = %1",
            "UPDATE [Value] SET TZValue = 0.7 WHERE DEID = %1 AND RCJCode = 450",
            "UPDATE SubList SET XSRGValue = 1.1, XSCLValue = 0.9, XSBHValue = 1.2 WHERE DEID = %1",
            "INSERT INTO TZPB_HL (FID, DEID, CLCode, DEPBValue, TZPBValue) VALUES (%2, %1, 101, 4, 5)",
        };
        for (int i = 0; i < 6; ++i) Exec(setups[i].arg(lines[static_cast<std::size_t>(i)].first).arg(fid));
        auto file = Open();
        // FID and DEValue are read as well, so rows the engine adds have to agree in owner and
        // consumption, not just in the adjusted value.
        const QString all = QStringLiteral(
            "SELECT DEID, RCJCode, IFNULL(TZDEValue, 'NULL'), FID, DEValue FROM [Value] ORDER BY DEID, RCJCode");
        const QString sub = QStringLiteral("SELECT DEID, FID_DE, PBValue, DE999 FROM SubList ORDER BY DEID");
        testsupport::ScriptedMsgBox boxes;
        {
            // The run alone, as the computation runs it (which marks its lines).
            const testsupport::MarkCheckPause alone;
            // The run object is passed by pointer to each call between TZDE_BatchBegin and
            // TZDE_BatchEnd. The block closes before the results are read, so the calls further
            // down work without both the run object and the pause.
            adjust::TZDE_Run batch;
            adjust::TZDE_BatchBegin(*file, batch, QString());
            for (const auto& [deid, deType] : lines) EXPECT_TRUE(adjust::TZDEValue(*file, deid, deType, &batch));
            adjust::TZDE_BatchEnd(batch);
        }
        // Taken after TZDE_BatchEnd, as the reference for the single calls.
        const QStringList whole = Rows(all);
        const QStringList wholeLines = Rows(sub);
        // Line by line, twice: the same rows.
        for (int run = 0; run < 2; ++run) {
            // No run object here, so each call stands alone. The calls start from rows the batch
            // has already adjusted, so equality also needs a repeated run to leave a finished line
            // unchanged.
            for (const auto& [deid, deType] : lines) EXPECT_TRUE(adjust::TZDEValue(*file, deid, deType));
            EXPECT_EQ(Rows(all), whole);
            EXPECT_EQ(Rows(sub), wholeLines);
        }
        file.reset();
        project.reset();
    }
}

}  // namespace
}  // namespace adjusttest
