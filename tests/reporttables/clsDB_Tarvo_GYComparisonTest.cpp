// The comparison of two cost files item by item (GY01_2_Load): both amounts,
// the difference as "#,##0", the work table GYBB01_2 refilled at each call,
// atomically.

#include "WorkTablesFixture.h"
#include "platform/dao/DbError.h"
#include "reporttables/clsDB_Tarvo_GY.h"

namespace reporttablestest {
namespace {

class ComparisonTest : public WorkTablesTest {
protected:
    void SetUp() override {
        WorkTablesTest::SetUp();
        auto& p = Project(0);
        open = p.CostFile(10, 0, 0, QStringLiteral("本文件"));
        compared = p.CostFile(10, 0, 0, QStringLiteral("比较1"));
        third = p.CostFile(10, 0, 0, QStringLiteral("比较2"));
        empty = p.CostFile(10, 0, 0, QStringLiteral("空"));
        Items(open, {{"1", "1234567.4"}, {"1.1", "100"}, {"1.2", "NULL"}, {"1.3", "0.4"}, {"1.4", "10"},
                     {"1.5", "2500.5"}});
        Items(compared, {{"1", "2500000"}, {"1.1", "100.6"}, {"1.3", "NULL"}, {"1.4", "10.4"}, {"1.9", "5"}});
        Items(third, {{"1", "1000"}});
    }
    // Items of a file in the order given (lngSort 1, 2 …), with their amounts as SQL values.
    void Items(std::int32_t fid, std::initializer_list<std::pair<const char*, const char*>> items) {
        int sort = 0;
        for (const auto& [wbs, je] : items)
            Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent, lngSort, JEValue) VALUES (%1, '%2', '1', %3, %4)")
                     .arg(fid)
                     .arg(QLatin1String(wbs))
                     .arg(++sort)
                     .arg(QLatin1String(je)));
    }
    QStringList Compare(std::int32_t source) {
        return RowsOf(*reporttables::GY01_2_Load(Db(), open, source),
                      {"WBS", "List.JEValue", "GYBB01_2.JEValue", "Diff"});
    }
    std::int32_t open = 0, compared = 0, third = 0, empty = 0;
};

// Every item of the open file in its order: both amounts and the difference,
// negative with its sign and separators, halves away from zero and no "-0";
// an item only in the open file, or whose compared amount is Null, shows its
// own amount; a Null own amount no difference; an item only in the compared
// file is not listed.
TEST_F(ComparisonTest, EachItemShowsBothAmountsAndTheirDifference) {
    const auto rs = reporttables::GY01_2_Load(Db(), open, compared);
    EXPECT_FALSE(rs->Updatable());
    EXPECT_EQ(RowsOf(*rs, {"WBS", "List.JEValue", "GYBB01_2.JEValue", "Diff"}),
              QStringList({"1|1234567.4|2500000|-1,265,433", "1.1|100|100.6|-1", "1.2|NULL|NULL|NULL",
                           "1.3|0.4|NULL|0", "1.4|10|10.4|0", "1.5|2500.5|NULL|2,501"}));
    EXPECT_EQ(Rows("SELECT WBS, JEValue FROM GYBB01_2 ORDER BY WBS"),
              QStringList({"1|2500000", "1.1|100.6", "1.3|NULL", "1.4|10.4", "1.9|5"}));
}

// A second comparison replaces the first file's amounts; the snapshot of the
// first stays as it was. A compared file without items leaves the work table
// empty and every item's own amount as its difference.
TEST_F(ComparisonTest, EachComparisonReplacesTheLastAndEarlierResultsStay) {
    const auto first = reporttables::GY01_2_Load(Db(), open, compared);
    EXPECT_EQ(Compare(third), QStringList({"1|1234567.4|1000|1,233,567", "1.1|100|NULL|100", "1.2|NULL|NULL|NULL",
                                           "1.3|0.4|NULL|0", "1.4|10|NULL|10", "1.5|2500.5|NULL|2,501"}));
    EXPECT_EQ(RowsOf(*first, {"WBS", "GYBB01_2.JEValue", "Diff"}).first(), QStringLiteral("1|2500000|-1,265,433"));
    EXPECT_EQ(Compare(empty), QStringList({"1|1234567.4|NULL|1,234,567", "1.1|100|NULL|100", "1.2|NULL|NULL|NULL",
                                           "1.3|0.4|NULL|0", "1.4|10|NULL|10", "1.5|2500.5|NULL|2,501"}));
    EXPECT_EQ(Q().Count("GYBB01_2"), 0);
}

// A refill that fails half-way keeps the rows of the last comparison and
// raises the error instead of showing amounts as differences.
TEST_F(ComparisonTest, AFailedRefillKeepsTheLastComparisonAndRaises) {
    reporttables::GY01_2_Load(Db(), open, compared);
    Db().Database()->connection()->Exec(
        "CREATE TRIGGER refill_fails BEFORE INSERT ON GYBB01_2 WHEN (SELECT COUNT(*) FROM GYBB01_2) >= 1 BEGIN "
        "SELECT RAISE(ABORT, 'refill fails'); END");
    EXPECT_THROW(reporttables::GY01_2_Load(Db(), open, compared), dao::DbError);
    EXPECT_EQ(Db().Database()->TransactionDepth(), 0);
    EXPECT_EQ(Rows("SELECT WBS, JEValue FROM GYBB01_2 ORDER BY WBS"),
              QStringList({"1|2500000", "1.1|100.6", "1.3|NULL", "1.4|10.4", "1.9|5"}));
}

}  // namespace
}  // namespace reporttablestest
