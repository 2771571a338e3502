// Table 02-1 of the project summary (reporttables::SumGYBB02_1): the resource
// quantities of every summed file, ten files a page, positions from 0.

#include "database/Kinds.h"
#include "reporttables/SumFixture.h"

#include <cmath>

#include "platform/dao/Recordset.h"
#include "reporttables/clsDB_Tarvo_GY.h"

namespace sumtest {
namespace {

class SumTable021 : public SumFixture {};

// Eleven files: page 1 holds ten, page 2 the eleventh in column 1.
TEST_F(SumTable021, ElevenFilesFillTwoPages) {
    NewProject(0);
    for (int i = 1; i <= 11; ++i) {
        const auto fid = File(10, QStringLiteral("路%1").arg(i), i, {{"1", 1}});
        Resources(fid, {{101, static_cast<double>(i)}});
    }
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT PageNo, hX1, hX10, IFNULL(hX2, 'NULL') FROM GYBB02_1H ORDER BY PageNo"),
              (QStringList{"1|路1|路10|路2", "2|路11|NULL|NULL"}));
    EXPECT_EQ(Rows("SELECT PageNo, X1Value, X10Value, IFNULL(X2Value, 'NULL') FROM GYBB02_1F ORDER BY PageNo"),
              (QStringList{"1|1|10|2", "2|11|NULL|NULL"}));
    EXPECT_EQ(Rows("SELECT RCJCode, SLValue, Position FROM GYBB02_1"), QStringList{"101|66|0"});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM RCJList_02_1"), QStringList{"11"});
}

// A resource only the second file uses is a new row, and the kind's rows are
// numbered from 0 again in the order of code Mod 1000 (then code).
TEST_F(SumTable021, ANewResourceRenumbersTheKindFromZero) {
    NewProject(0);
    const auto a = File(10, "甲", 1, {{"1", 1}});
    Resources(a, {{1101, 1}, {3, 2}});
    const auto b = File(10, "乙", 2, {{"1", 1}});
    Resources(b, {{101, 5}, {3, 1}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT RCJCode, SLValue, Position FROM GYBB02_1 ORDER BY Position"),
              (QStringList{"3|3|0", "101|5|1", "1101|1|2"}));
    EXPECT_EQ(Rows("SELECT RCJCode, IFNULL(X1Value, 'NULL'), IFNULL(X2Value, 'NULL') FROM GYBB02_1F ORDER BY RCJCode"),
              (QStringList{"3|2|1", "101|NULL|5", "1101|1|NULL"}));
    const auto rs = reporttables::GY02_1_Load(*sys.db, Open().PID, FType::LX);
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().ToString(), QStringLiteral("r3"));
}

// An empty quantity of one file does not wipe out the others'.
TEST_F(SumTable021, AnEmptyQuantityCountsAsZero) {
    NewProject(0);
    const auto a = File(10, "甲", 1, {{"1", 1}});
    Resources(a, {{101, std::nan("")}, {102, std::nan("")}});
    const auto b = File(10, "乙", 2, {{"1", 1}});
    Resources(b, {{101, 2}, {102, std::nan("")}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT RCJCode, IFNULL(SLValue, 'NULL') FROM GYBB02_1 ORDER BY RCJCode"),
              (QStringList{"101|2", "102|NULL"}));
}

// The crosstab: one column per file named by its number.
TEST_F(SumTable021, TheCrosstabHasAColumnPerSummedFile) {
    NewProject(0);
    const auto a = File(10, "甲", 1, {{"1", 1}});
    Resources(a, {{101, 1.5}});
    const auto b = File(10, "乙", 2, {{"1", 1}});
    Resources(b, {{101, 2}, {102, 3}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    const auto cross = reporttables::RCJList_02_1_Load(*sys.db, Open().PID, FType::LX);
    ASSERT_EQ(cross->FieldCount(), 3);
    EXPECT_EQ(cross->Fields(0).Name(), QStringLiteral("RCJCode"));
    EXPECT_EQ(cross->Fields(1).Name(), QString::number(a));
    EXPECT_EQ(cross->Fields(2).Name(), QString::number(b));
    QStringList cells;
    for (; !cross->IsEOF(); cross->MoveNext())
        cells << cross->Fields(0).Value().ToString() + '|' +
                     (cross->Fields(1).Value().IsNull() ? QString("NULL") : cross->Fields(1).Value().ToString()) +
                     '|' + cross->Fields(2).Value().ToString();
    EXPECT_EQ(cells, (QStringList{"101|1.5|2", "102|NULL|3"}));
}

}  // namespace
}  // namespace sumtest
