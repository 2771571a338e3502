// The estimate fee row of an item made from the file's properties. Rates not
// copied keep the columns' default 0.

#include "AdjustFixture.h"
#include "adjust/clsFile_XX_TZ.h"

namespace adjusttest {
namespace {

using TZFLInitTest = AdjustTest;

// IFNULL spells a missing value as NULL, so a row whose rate was never written can be told from
// one that holds the default 0. ORDER BY WBS fixes the order that the comparisons rely on.
const QString kRow = QStringLiteral(
    "SELECT WBS, GCType, IFNULL(LXClass, 'NULL'), IFNULL(NewOld, 'NULL'), IFNULL(LXDX, 'NULL'), DQNo, IFNULL(FL0, "
    "'NULL'), IFNULL(FL1, 'NULL'), IFNULL(FL8, 'NULL') FROM TZFL ORDER BY WBS");

// Route file: class 1, new, terrain 3 (odd: 1), region 28 (looked up as 2).
TEST_F(TZFLInitTest, ARouteItemGetsTheRatesOfItsParameters) {
    for (const std::int16_t kind : {4, 6}) {
        SCOPED_TRACE(kind);
        auto& p = Project(kind, false);
        p.Set(fid, QStringLiteral("公路等级"), 1);
        p.Set(fid, QStringLiteral("新建/改建"), 0);
        p.Set(fid, QStringLiteral("地形"), 3);
        // The region is read from a different file in each kind: for kind 4 it is set on fl, for
        // kind 6 on fid with the other parameters.
        p.Set(kind == 4 ? fl : fid, QStringLiteral("工程所在地"), 28);
        Exec("DELETE FROM TZFL");
        // The nine rates all differ, so a value in the result tells which column it was copied
        // from.
        Exec(
            "INSERT OR REPLACE INTO ZBFL1 (GCType, LXClass, NewOld, LXDX, DQNo, FL0, FL1, FL2, FL3, FL4, FL5, FL6, "
            "FL7, "
            "FL8) VALUES (10, 1, 0, 1, 2, 1.5, 2, 3, 4, 5, 6, 7, 8, 9)");
        auto file = Open();
        testsupport::ScriptedMsgBox none;
        adjust::TZFL_Init(*file, QStringLiteral("1.1"));
        // Kind 4 takes FL0 alone, 1.5, and leaves FL1 and FL8 at 0; kind 6 takes FL1 = 2 and FL8 =
        // 9 as well.
        EXPECT_EQ(Rows(kRow), QStringList({kind == 4 ? "1.1|10|1|0|1|2|1.5|0|0" : "1.1|10|1|0|1|2|1.5|2|9"}));
        EXPECT_EQ(sys.db->tblTZFL->Fields(QStringLiteral("WBS")).Value().ToString(), QStringLiteral("1.1"));
        // Another item first, then the existing row again: unchanged though the
        // properties changed; tblTZFL stands on it.
        p.Set(fid, QStringLiteral("公路等级"), 3);
        // Making 1.2 moves tblTZFL off 1.1. The repeated call for 1.1 must therefore find the old
        // row and move back to it, not only leave it alone.
        adjust::TZFL_Init(*file, QStringLiteral("1.2"));
        adjust::TZFL_Init(*file, QStringLiteral("1.1"));
        EXPECT_EQ(Rows(kRow).first(),
                  QString::fromLatin1(kind == 4 ? "1.1|10|1|0|1|2|1.5|0|0" : "1.1|10|1|0|1|2|1.5|2|9"));
        EXPECT_EQ(sys.db->tblTZFL->Fields(QStringLiteral("WBS")).Value().ToString(), QStringLiteral("1.1"));
        file.reset();
        project.reset();
    }
}

TEST_F(TZFLInitTest, ABridgeItemIgnoresTheRoadParameters) {
    auto& p = Project(4, false, 11);
    p.Set(fl, QStringLiteral("工程所在地"), 30);  // looked up as 11
    Exec("INSERT OR REPLACE INTO ZBFL1 (GCType, LXClass, NewOld, LXDX, DQNo, FL0) VALUES (11, 0, 0, 0, 11, 7)");
    auto file = Open();
    testsupport::ScriptedMsgBox none;
    adjust::TZFL_Init(*file, QStringLiteral("1.1"));
    // Class, new/old and terrain are stored as 0 here, the key under which the bridge indicators
    // stand, so FL0 = 7 is found.
    EXPECT_EQ(Rows(kRow), QStringList({"1.1|11|0|0|0|11|7|0|0"}));
}

TEST_F(TZFLInitTest, ParametersWithoutIndicatorsGiveARowWithoutRates) {
    auto& p = Project(6, false);
    p.Set(fid, QStringLiteral("公路等级"), 4);
    p.Set(fid, QStringLiteral("新建/改建"), 1);
    p.Set(fid, QStringLiteral("地形"), 2);
    p.Set(fid, QStringLiteral("工程所在地"), 31);
    // Terrain 2 is even and becomes 0, and region 31 becomes 15. Removing exactly this key
    // guarantees that the lookup fails.
    Exec("DELETE FROM ZBFL1 WHERE GCType = 10 AND LXClass = 4 AND NewOld = 1 AND LXDX = 0 AND DQNo = 15");
    auto file = Open();
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("找不到估算取费指标，工程选项表参数不匹配！（公路等级、新建/改建、地形）"), vb::vbOK,
                 QStringLiteral("TARVO"));
    adjust::TZFL_Init(*file, QStringLiteral("1.3"));
    EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
    EXPECT_EQ(Rows(kRow), QStringList({"1.3|10|4|1|0|15|0|0|0"}));
    EXPECT_EQ(sys.db->tblTZFL->Fields(QStringLiteral("WBS")).Value().ToString(), QStringLiteral("1.3"));
}

}  // namespace
}  // namespace adjusttest
