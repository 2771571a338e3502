// Labour, material and machine amounts of quota lines by resource band, and
// the split of machine shifts into their crew labour and fuel.

#include "ComputFixture.h"
#include "compute/clsFile_XX_Comput.h"

namespace computetest {
namespace {

using AmountsAndSplitTest = ComputTest;

// Bands by the code's remainder after division by 1000: below 10 labour, 10 to
// 391 materials, 392 and above machines; the base-price row 999 by its whole
// code in none, while 1999 (remainder 999) counts as a machine.
TEST_F(AmountsAndSplitTest, AmountsByBand) {
    std::int32_t lineC = 0;
    auto file = StandardFile(0, 10, [&](testsupport::ComputProject& p) {
        lineC = p.Line(fid, "1.2", 1, {{9, 1}, {10, 1}, {391, 1}, {392, 1}, {1009, 1}, {1999, 1}, {999, 1}});
        p.Dictionary({{9, 1}, {10, 1}, {391, 1}, {392, 1}, {1009, 1}, {1999, 1}});
        p.Prices(dj, {{9, 1}, {10, 10}, {391, 100}, {392, 1000}, {1009, 10000}, {1999, 100000}});
    });
    testsupport::ScriptedMsgBox boxes;
    compute::Comput_FX(*file);
    // Labour 9 and 1009: 1 + 10000; materials 10 and 391: 10 + 100; machines 392
    // and 1999: 1000 + 100000.
    EXPECT_EQ(Rows(QStringLiteral("SELECT RGValue, CLValue, JXValue FROM SubList WHERE DEID = %1").arg(lineC)),
              QStringList{"10001|110|101000"});
}

// A material the unit-price file does not price (the analysis adds it at 0 and
// asks about it) gives 0; an item's run leaves the other items' amounts alone.
TEST_F(AmountsAndSplitTest, UnpricedMaterialGivesZeroAndAnItemRunKeepsTheOthers) {
    auto file = StandardFile(0);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(vb::vbYes);  // the whole file's missing price, once per run
    Exec(QStringLiteral("DELETE FROM List_DJ WHERE FID = %1 AND Code = 101").arg(dj));
    compute::Comput_FX(*file);
    EXPECT_EQ(Rows("SELECT DEID, ROUND(RGValue, 6), CLValue FROM SubList ORDER BY DEID"),
              QStringList({QStringLiteral("%1|185.28|0").arg(lineA), QStringLiteral("%1|240|0").arg(lineB)}));
    Exec(QStringLiteral("UPDATE SubList SET RGValue = 7, CLValue = 7, JXValue = 7 WHERE DEID = %1").arg(lineA));
    Exec(QStringLiteral("UPDATE SubList SET CLValue = 7 WHERE DEID = %1").arg(lineB));
    boxes.Expect(vb::vbYes);  // line A's material is still unpriced
    file->SetWBS(QStringLiteral("1.2"));
    compute::Comput_FX(*file);
    EXPECT_EQ(Rows("SELECT DEID, ROUND(RGValue, 6), CLValue, JXValue FROM SubList ORDER BY DEID"),
              QStringList({QStringLiteral("%1|7|7|7").arg(lineA), QStringLiteral("%1|240|0|0").arg(lineB)}));
}

// Machine split: two machines burning the same fuel give one summed row; a
// fuel without a price (the analysis adds it to the unit-price file at 0)
// counts 0 and keeps its row, once the question about the price the machine
// stands on is answered Yes; a machine missing
// from table 11 of the unit-price file adds nothing to the split (but its crew
// and fuel still reach table 02 from the machine table); an item's run leaves
// the split as the whole-file run wrote it.
TEST_F(AmountsAndSplitTest, MachineSplit) {
    std::int32_t lineC = 0;
    auto file = StandardFile(0, 10, [&](testsupport::ComputProject& p) {
        // Line C on 1.2, quantity 1: machine 405 (0.2 shifts), machine 406 (0.5
        // shifts: 4 of fuel 263 and 2 of 264 per shift), machine 407 (1 shift,
        // not in table 11: 1 crew day and 3 of 263 per shift).
        lineC = p.Line(fid, "1.2", 1, {{405, 0.2}, {406, 0.5}, {407, 1}});
        p.Dictionary({{264, 6}, {406, 300}, {407, 200}});
        p.Prices(dj, {{406, 300}, {407, 200}});
        Exec("INSERT OR REPLACE INTO DEJX (JXCode, DE3, DE263, DE264) VALUES (406, 0, 4, 2), (407, 1, 3, 0)");
        Exec(QStringLiteral("INSERT INTO GYBB11 (FID, JXCode, FYBBValue, SJValue, DE3, DE263, DE264) VALUES "
                            "(%1, 406, 50, 10, 0, 4, 2)")
                 .arg(dj));
    });
    testsupport::ScriptedMsgBox boxes;
    const QString unpriced = QStringLiteral(
        "1种工料机单价为零(打开单价文件,填入单价),或找不到(运行工料机分析)\r\n如您继续计算，结果可能出错！是否继续？");
    boxes.Expect(unpriced, vb::vbYes, QStringLiteral("警告"));
    compute::Comput_FX(*file);
    // 263: 0.2 x 10 (405) + 0.5 x 4 (406) = 4 at 8 = 32; 264: 0.5 x 2 = 1, unpriced;
    // crew 3: 0.2 x 2 = 0.4 at 70 = 28.
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, ROUND(SLValue, 6), ROUND(JEValue, 6) FROM Value_JXCL WHERE DEID = "
                                  "%1 ORDER BY RCJCode")
                       .arg(lineC)),
              QStringList({"3|0.4|28", "263|4|32", "264|1|0"}));
    // Fixed costs 0.2 x 100 + 0.5 x 50 = 45; taxes 0.2 x 20 + 0.5 x 10 = 9.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ROUND(BBValue_JX, 6), ROUND(SJValue_JX, 6), ROUND(RGValue_JX, 6), "
                                  "ROUND(CLValue_JX, 6) FROM SubList WHERE DEID = %1")
                       .arg(lineC)),
              QStringList{"45|9|28|32"});
    // Table 02 counts machine 407 from the machine table: its crew day and 3 of 263.
    // Chapter 1.2's 263: 4 + 3 = 7; chapter 1.1 (line A): 2.5 x 0.1 x 10 = 2.5.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ROUND(SLValue, 6) FROM GYBB02 WHERE FID = %1 AND RCJCode = 263").arg(fid)),
              QStringList{"9.5"});

    Exec("UPDATE Value_JXCL SET SLValue = 99");
    Exec(QStringLiteral("UPDATE SubList SET BBValue_JX = 1, SJValue_JX = 2, RGValue_JX = 3, CLValue_JX = 4 WHERE DEID "
                        "= %1")
             .arg(lineC));
    file->SetWBS(QStringLiteral("1.2"));
    boxes.Expect(unpriced, vb::vbYes, QStringLiteral("警告"));
    compute::Comput_FX(*file);
    EXPECT_EQ(boxes.Pending(), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT DISTINCT SLValue FROM Value_JXCL")), QStringList{"99"});
    EXPECT_EQ(Rows(QStringLiteral("SELECT BBValue_JX, SJValue_JX, RGValue_JX, CLValue_JX FROM SubList WHERE DEID = %1")
                       .arg(lineC)),
              QStringList{"1|2|3|4"});
}

// A whole-file run writes the four split columns of every line of the file:
// line A (2.5 units, 0.1 shifts of machine 405 a unit, so 0.25 shifts) gets
// fixed costs 0.25 x 100 = 25, taxes 0.25 x 20 = 5, crew 0.25 x 2 = 0.5 days at
// 70 = 35 and fuel 263 0.25 x 10 = 2.5 at 8 = 20, whatever it held; line B,
// without machines, goes back to 0. A second run over unchanged rows leaves
// them as they are, and one after a change of price follows it.
TEST_F(AmountsAndSplitTest, AWholeFileRunWritesTheSplitOfEveryLine) {
    auto file = StandardFile(0);
    testsupport::ScriptedMsgBox boxes;
    const QString split = QStringLiteral(
                              "SELECT DEID, ROUND(BBValue_JX, 6), ROUND(SJValue_JX, 6), ROUND(RGValue_JX, 6), "
                              "ROUND(CLValue_JX, 6) FROM SubList WHERE FID = %1 ORDER BY DEID")
                              .arg(fid);
    const QStringList computed{QStringLiteral("%1|25|5|35|20").arg(lineA), QStringLiteral("%1|0|0|0|0").arg(lineB)};
    Exec(QStringLiteral("UPDATE SubList SET BBValue_JX = 1, SJValue_JX = 2, RGValue_JX = 3, CLValue_JX = 4"));
    compute::Comput_FX(*file);
    EXPECT_EQ(Rows(split), computed);
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, ROUND(SLValue, 6), ROUND(JEValue, 6) FROM Value_JXCL WHERE FID = "
                                  "%1 ORDER BY DEID, RCJCode")
                       .arg(fid)),
              QStringList({"3|0.5|35", "263|2.5|20"}));
    compute::Comput_FX(*file);
    EXPECT_EQ(Rows(split), computed);
    Exec(QStringLiteral("UPDATE List_DJ SET Value = 10 WHERE FID = %1 AND Code = 263").arg(dj));
    compute::Comput_FX(*file);
    EXPECT_EQ(Rows(split),
              QStringList({QStringLiteral("%1|25|5|35|25").arg(lineA), QStringLiteral("%1|0|0|0|0").arg(lineB)}));
}

}  // namespace
}  // namespace computetest
