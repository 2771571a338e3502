// The non-key material and machine totals of the two unit-price analysis
// sheets: the classes by remainder, key resources, catalogue gaps, empty slots,
// reruns, a resource marked key between two runs, an empty file, and a failing
// run that leaves every row as it was.

#include <gtest/gtest.h>

#include "compute/ComputFixture.h"
#include "platform/Errors.h"
#include "platform/dao/Connection.h"
#include "reporttemplates/NonKeyTotals.h"

namespace nonkeytest {
namespace {

using NonKeyTotals::ResourceClass;

// The class of a code by its remainder with the code's sign.
TEST(NonKeyClasses, RemaindersChooseMaterialMachineOrNeither) {
    const struct {
        int code;
        ResourceClass expected;
    } cases[] = {
        {10, ResourceClass::Material},   {391, ResourceClass::Material}, {1010, ResourceClass::Material},
        {392, ResourceClass::Machine},   {998, ResourceClass::Machine},  {1395, ResourceClass::Machine},
        {0, ResourceClass::None},        {1, ResourceClass::None},       {9, ResourceClass::None},
        {999, ResourceClass::None},      {1999, ResourceClass::None},    {-110, ResourceClass::None},
        {-600, ResourceClass::None},     {1009, ResourceClass::None},
    };
    for (const auto& c : cases) EXPECT_EQ(NonKeyTotals::ClassOf(c.code), c.expected) << c.code;
}

// A bid section with two analysed items.
// 1.1 has six sub-items on two pages (page 2 uses slots 1 and 2); 1.2 one
// page whose lines are a key resource, labour and the base-price line.
// Resource lines of 1.1, page 1 (JEValue1 .. 4, the flag of BD04_4):
//   10   1    2    3    4   not key   material
//   391  10   20   30   40  not key   material
//   392  100  200  300  400 not key   machine
//   998  1000 2000 3000 4000 not key  machine
//   1395 0.5  0.25 0    0   not key   machine (remainder 395)
//   9    7 .. 7             not key   neither
//   999  8 .. 8             not key   base-price line
//   -110 9 .. 9             not key   neither (remainder -110)
//   500  11 .. 11           key
//   200  17 .. 17           Null flag
//   777  13 .. 13           not key, no catalogue row
// Page 2: 10 (5, 6) and 405 (2, 3), slots 3 and 4 empty.
// Every total column starts at 99, so a written 0 shows.
class NonKeyTotalsTest : public computetest::ComputTest {
protected:
    void SetUp() override {
        ComputTest::SetUp();
        auto& p = Project(0);
        fid = p.CostFile(12, 0, 0);
        other = p.CostFile(12, 0, 0, QStringLiteral("标段2"));
        p.Dictionary({{1, 1}, {9, 1}, {10, 1}, {200, 1}, {391, 1}, {392, 1}, {405, 1}, {500, 1}, {998, 1},
                      {999, 1}, {1395, 1}, {-110, 1}});
        Exec("DELETE FROM List_DEDJ WHERE Code = 777");
        Heads();
        Line("1.1", 1, 10, "1, 2, 3, 4");
        Line("1.1", 1, 391, "10, 20, 30, 40");
        Line("1.1", 1, 392, "100, 200, 300, 400");
        Line("1.1", 1, 998, "1000, 2000, 3000, 4000");
        Line("1.1", 1, 1395, "0.5, 0.25, 0, 0");
        Line("1.1", 1, 9, "7, 7, 7, 7");
        Line("1.1", 1, 999, "8, 8, 8, 8");
        Line("1.1", 1, -110, "9, 9, 9, 9");
        Line("1.1", 1, 500, "11, 11, 11, 11");
        Line("1.1", 1, 200, "17, 17, 17, 17");
        Line("1.1", 1, 777, "13, 13, 13, 13");
        Line("1.1", 2, 10, "5, 6, 0, 0");
        Line("1.1", 2, 405, "2, 3, 0, 0");
        Line("1.2", 1, 1, "5, 5, 5, 5");
        Line("1.2", 1, 500, "6, 6, 6, 6");
        Line("1.2", 1, 999, "7, 7, 7, 7");
        // The item resources (JEValue the amount in the whole item) and their flags.
        for (const char* r : {"'1.1', 10, 100, 0", "'1.1', 391, 0.5, 0", "'1.1', 392, 20, 0", "'1.1', 998, 0.25, 0",
                              "'1.1', 1395, 3, 0", "'1.1', 9, 50, 0", "'1.1', 999, 60, 0", "'1.1', -110, 70, 0",
                              "'1.1', 500, 80, 1", "'1.1', 200, 110, NULL", "'1.1', 777, 90, 0",
                              "'1.1', 405, 4, 0", "'1.2', 1, 5, 0", "'1.2', 500, 6, 1", "'1.2', 999, 7, 0"})
            Exec(QStringLiteral("INSERT INTO BD04_4 (FID, WBS, RCJCode, JEValue, isKey) VALUES (%1, %2)")
                     .arg(fid)
                     .arg(QLatin1String(r)));
    }
    void Heads() {
        // Pages in the order FXCount, PageNo: 1.1/1, 1.1/2, 1.2/1.
        for (const char* h : {"'1.1', 2, 1", "'1.1', 1, 1", "'1.2', 1, 2"})
            Exec(QStringLiteral("INSERT INTO BD04_3H (FID, WBS, PageNo, FXCount, JE_NotKeyCL1, JE_NotKeyCL2, "
                                "JE_NotKeyCL3, JE_NotKeyCL4, JE_NotKeyJX1, JE_NotKeyJX2, JE_NotKeyJX3, "
                                "JE_NotKeyJX4) VALUES (%1, %2, 99, 99, 99, 99, 99, 99, 99, 99)")
                     .arg(fid)
                     .arg(QLatin1String(h)));
        for (const char* h : {"'1.1', 0, 1", "'1.1', 1, 1", "'1.2', 0, 2", "'1.2', 1, 2"})
            Exec(QStringLiteral("INSERT INTO BD04_4H (FID, WBS, DECount, FXCount, JE_NotKeyCL, JE_NotKeyJX) VALUES "
                                "(%1, %2, 99, 99)")
                     .arg(fid)
                     .arg(QLatin1String(h)));
    }
    void Line(const char* wbs, int page, int code, const char* amounts) {
        Exec(QStringLiteral("INSERT INTO BD04_3F (FID, WBS, PageNo, RCJCode, JEValue1, JEValue2, JEValue3, JEValue4) "
                            "VALUES (%1, '%2', %3, %4, %5)")
                 .arg(fid)
                 .arg(QLatin1String(wbs))
                 .arg(page)
                 .arg(code)
                 .arg(QLatin1String(amounts)));
    }
    QStringList PageTotals() {
        return Rows(QStringLiteral("SELECT WBS, PageNo, JE_NotKeyCL1, JE_NotKeyCL2, JE_NotKeyCL3, JE_NotKeyCL4, "
                                   "JE_NotKeyJX1, JE_NotKeyJX2, JE_NotKeyJX3, JE_NotKeyJX4 FROM BD04_3H WHERE FID = %1 "
                                   "ORDER BY WBS, PageNo")
                        .arg(fid));
    }
    QStringList ItemTotals() {
        return Rows(QStringLiteral("SELECT WBS, DECount, JE_NotKeyCL, JE_NotKeyJX FROM BD04_4H WHERE FID = %1 ORDER "
                                   "BY WBS, DECount")
                        .arg(fid));
    }
    void MarkKey(const char* wbs, int code) {
        Exec(QStringLiteral("UPDATE BD04_4 SET isKey = 1 WHERE FID = %1 AND WBS = '%2' AND RCJCode = %3")
                 .arg(fid)
                 .arg(QLatin1String(wbs))
                 .arg(code));
    }
    // Makes every update of one row of a table fail from now on.
    void FailUpdateOf(const char* table, const char* where) {
        sys.db->Database()->connection()->Exec(QStringLiteral("CREATE TRIGGER nonkey_fail BEFORE UPDATE ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, "
                            "'refused'); END")
                 .arg(QLatin1String(table), QLatin1String(where)));
    }

    clsDB_Tarvo& Db() { return *sys.db; }

    std::int32_t other = 0;
    const QStringList untouchedPages{"1.1|1|99|99|99|99|99|99|99|99", "1.1|2|99|99|99|99|99|99|99|99",
                                     "1.2|1|99|99|99|99|99|99|99|99"};
    const QStringList untouchedItems{"1.1|0|99|99", "1.1|1|99|99", "1.2|0|99|99", "1.2|1|99|99"};
};

// Materials 10 and 391, machines 392, 998, 1395 and 405 slot by slot; the key
// resource, the Null flag, the code without a catalogue row, labour, the
// base-price line and the negative code nowhere; empty slots and a page of
// only key, labour and base-price lines 0.
TEST_F(NonKeyTotalsTest, EveryPageGetsItsEightSlotSums) {
    NonKeyTotals::Write_BD04_3(Db(), fid);
    EXPECT_EQ(PageTotals(), QStringList({"1.1|1|11|22|33|44|1100.5|2200.25|3300|4400", "1.1|2|5|6|0|0|2|3|0|0",
                                         "1.2|1|0|0|0|0|0|0|0|0"}));
    // The sheet with one total column is not touched.
    EXPECT_EQ(ItemTotals(), untouchedItems);
}

TEST_F(NonKeyTotalsTest, EveryItemRowGetsItsTwoSumsAndSubItemRowsStay) {
    NonKeyTotals::Write_BD04_4(Db(), fid);
    EXPECT_EQ(ItemTotals(), QStringList({"1.1|0|100.5|27.25", "1.1|1|99|99", "1.2|0|0|0", "1.2|1|99|99"}));
    EXPECT_EQ(PageTotals(), untouchedPages);
}

// Running twice over unchanged tables writes the same totals; a resource
// marked key between two runs leaves the next totals.
TEST_F(NonKeyTotalsTest, ARerunRepeatsAndAKeyMarkTakesTheResourceOut) {
    NonKeyTotals::Write_BD04_3(Db(), fid);
    NonKeyTotals::Write_BD04_4(Db(), fid);
    const QStringList pages = PageTotals(), items = ItemTotals();
    NonKeyTotals::Write_BD04_3(Db(), fid);
    NonKeyTotals::Write_BD04_4(Db(), fid);
    EXPECT_EQ(PageTotals(), pages);
    EXPECT_EQ(ItemTotals(), items);

    MarkKey("1.1", 10);
    MarkKey("1.1", 1395);
    NonKeyTotals::Write_BD04_3(Db(), fid);
    NonKeyTotals::Write_BD04_4(Db(), fid);
    EXPECT_EQ(PageTotals(), QStringList({"1.1|1|10|20|30|40|1100|2200|3300|4400", "1.1|2|0|0|0|0|2|3|0|0",
                                         "1.2|1|0|0|0|0|0|0|0|0"}));
    EXPECT_EQ(ItemTotals(), QStringList({"1.1|0|0.5|24.25", "1.1|1|99|99", "1.2|0|0|0", "1.2|1|99|99"}));
}

// A file without page or item rows writes nothing, to no other file either.
TEST_F(NonKeyTotalsTest, AFileWithoutRowsWritesNothing) {
    NonKeyTotals::Write_BD04_3(Db(), other);
    NonKeyTotals::Write_BD04_4(Db(), other);
    EXPECT_EQ(PageTotals(), untouchedPages);
    EXPECT_EQ(ItemTotals(), untouchedItems);
    EXPECT_EQ(Q().Count("BD04_3H", QStringLiteral("FID = %1").arg(other)), 0);
}

// A run is one transaction: an update refused on the second page row after the
// first was written, or on the second item row, leaves every row with its
// earlier totals and the error reaches the caller.
TEST_F(NonKeyTotalsTest, AnUpdateFailingHalfWayLeavesEveryRowAsItWas) {
    FailUpdateOf("BD04_3H", "OLD.WBS = '1.1' AND OLD.PageNo = 2");
    EXPECT_THROW(NonKeyTotals::Write_BD04_3(Db(), fid), platform::Error);
    EXPECT_EQ(PageTotals(), untouchedPages);
    sys.db->Database()->connection()->Exec(QStringLiteral("DROP TRIGGER nonkey_fail"));

    FailUpdateOf("BD04_4H", "OLD.WBS = '1.2'");
    EXPECT_THROW(NonKeyTotals::Write_BD04_4(Db(), fid), platform::Error);
    EXPECT_EQ(ItemTotals(), untouchedItems);
    EXPECT_EQ(Db().Database()->TransactionDepth(), 0);
}

// A work table without one of the named columns ends the run with the error.
TEST_F(NonKeyTotalsTest, AMissingTotalColumnEndsTheRunWithItsError) {
    Exec("ALTER TABLE BD04_3H RENAME COLUMN JE_NotKeyJX4 TO Other4");
    Exec("ALTER TABLE BD04_4H RENAME COLUMN JE_NotKeyJX TO Other");
    Db().Database()->Refresh();
    EXPECT_THROW(NonKeyTotals::Write_BD04_3(Db(), fid), platform::Error);
    EXPECT_THROW(NonKeyTotals::Write_BD04_4(Db(), fid), platform::Error);
    EXPECT_EQ(Rows(QStringLiteral("SELECT JE_NotKeyCL1 FROM BD04_3H WHERE FID = %1").arg(fid)),
              QStringList({"99", "99", "99"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT JE_NotKeyCL FROM BD04_4H WHERE FID = %1").arg(fid)),
              QStringList({"99", "99", "99", "99"}));
    EXPECT_EQ(Db().Database()->TransactionDepth(), 0);
}

}  // namespace
}  // namespace nonkeytest
