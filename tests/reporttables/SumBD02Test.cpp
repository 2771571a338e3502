// The bid-section tables of the project summary (reporttables::SumBD02_1 and
// SumBD02_2): the bill items matched by item number, their own order, and
// the materials priced at each section's unit prices.

#include "reporttables/SumFixture.h"

namespace sumtest {
namespace {

class SumBidTables : public SumFixture {
protected:
    // A route bid section whose unit-price file is priceFile.
    std::int32_t Section(const QString& name, double number, std::int32_t priceFile, std::initializer_list<It> items) {
        const std::int32_t saved = dj;
        dj = priceFile;
        const auto fid = File(12, name, number, items);
        dj = saved;
        return fid;
    }
};

// Six sections: the heads of both bid tables get a page 2 with column 1 only.
TEST_F(SumBidTables, SixSectionsFillTwoPages) {
    NewProject(0);
    for (int i = 1; i <= 6; ++i) {
        const auto fid = Section(QStringLiteral("标%1").arg(i), i, dj, {{"1", 1, 1.0, std::nullopt, "101"}});
        Resources(fid, {{101, 1}});
    }
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    for (const char* table : {"BD02_1H", "BD02_2H"}) {
        SCOPED_TRACE(table);
        const QString head = QString::fromLatin1(table) == QLatin1String("BD02_1H") ? "hJE" : "hX";
        EXPECT_EQ(Rows(QStringLiteral("SELECT PageNo, ") + head + "1, " + head + "5, IFNULL(" + head +
                       "2, 'NULL') FROM " + QLatin1String(table) + " ORDER BY PageNo"),
                  (QStringList{"1|标1|标5|标2", "2|标6|NULL|NULL"}));
    }
    EXPECT_EQ(Rows("SELECT PageNo, SL1, SL5, IFNULL(SL2, 'NULL') FROM BD02_1F ORDER BY PageNo"),
              (QStringList{"1|1|1|1", "2|1|NULL|NULL"}));
    EXPECT_EQ(Rows("SELECT PageNo, SL1, IFNULL(SL2, 'NULL') FROM BD02_2F ORDER BY PageNo"),
              (QStringList{"1|1|1", "2|1|NULL"}));
}

// Two sections pricing a resource at 10 and 12 with quantities 3 and 5:
// quantity 8 and amount 90, each section's quantity and price in its column.
TEST_F(SumBidTables, EachSectionPricesAtItsOwnUnitPrices) {
    NewProject(0);
    const std::int32_t dj2 = project->UnitPriceFile(QStringLiteral("单价2"));
    project->Prices(dj, {{101, 10}});
    project->Prices(dj2, {{101, 12}});
    const auto a = Section("一标", 1, dj, {{"1", 1, 1.0, std::nullopt, "1"}});
    Resources(a, {{101, 3}});
    const auto b = Section("二标", 2, dj2, {{"1", 1, 1.0, std::nullopt, "1"}});
    Resources(b, {{101, 5}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT RCJCode, SLValue, JEValue, Position FROM BD02_2"), QStringList{"101|8|90|0"});
    EXPECT_EQ(Rows("SELECT PageNo, RCJCode, SL1, DJ1, SL2, DJ2 FROM BD02_2F"), QStringList{"1|101|3|10|5|12"});
}

// A resource the section's price list lacks, and a section whose unit-price
// file is not in the project: the quantity counts, the amount does not, the
// price cell stays empty.
TEST_F(SumBidTables, AnUnpricedResourceCountsInTheQuantityOnly) {
    NewProject(0);
    project->Prices(dj, {{101, 10}});
    const auto a = Section("一标", 1, dj, {{"1", 1, 1.0, std::nullopt, "1"}});
    Resources(a, {{101, 2}, {102, 4}});
    const auto b = Section("二标", 2, 99999, {{"1", 1, 1.0, std::nullopt, "1"}});
    Resources(b, {{101, 3}, {102, 1}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT RCJCode, SLValue, JEValue FROM BD02_2 ORDER BY RCJCode"), (QStringList{"101|5|20", "102|5|0"}));
    EXPECT_EQ(Rows("SELECT RCJCode, SL1, IFNULL(DJ1, 'NULL'), SL2, IFNULL(DJ2, 'NULL') FROM BD02_2F ORDER BY RCJCode"),
              (QStringList{"101|2|10|3|NULL", "102|4|NULL|1|NULL"}));
}

// Table 01-1 of the bid kind computes no shares of the total: its rows keep no
// mark that would print as "1.00" under "各项费用比例%".
TEST_F(SumBidTables, TheBidKindsTable01_1ShowsNoShare) {
    NewProject(0);
    const auto a = Section("一标", 1, dj, {{"1", 1, 1.0, std::nullopt, "1"}});
    Resources(a, {{101, 2}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    ASSERT_GT(Rows("SELECT WBS FROM GYBB01_1 WHERE FType = 12").size(), 0);
    EXPECT_EQ(Rows("SELECT WBS FROM GYBB01_1 WHERE FType = 12 AND IFNULL(BLValue, 0) <> 0"), QStringList{});
}

// The quota base-price row (999 "定额基价") of a section's resource summary is
// no material: the materials table leaves it out; the other resources stay.
TEST_F(SumBidTables, TheBasePriceRowIsNoMaterial) {
    NewProject(0);
    project->Prices(dj, {{101, 10}, {999, 1}});
    const auto a = Section("一标", 1, dj, {{"1", 1, 1.0, std::nullopt, "1"}});
    Resources(a, {{101, 2}, {999, 12345}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT RCJCode, SLValue, JEValue, Position FROM BD02_2 ORDER BY RCJCode"),
              QStringList{"101|2|20|0"});
    EXPECT_EQ(Rows("SELECT RCJCode, SL1, DJ1 FROM BD02_2F ORDER BY RCJCode"), QStringList{"101|2|10"});
}

// Bill items: a quantity of 0 or none is no bill item; two sections with one
// item number share a row, with each section's quantity and unit price.
TEST_F(SumBidTables, SectionsShareTheRowOfAnItemNumber) {
    NewProject(0);
    Section("一标", 1, dj,
            {{"1", 100, 2.0, std::nullopt, "101", 50.0},
             {"2", 7, 0.0, std::nullopt, "102", 1.0},
             {"3", 8, std::nullopt, std::nullopt, "103", 1.0}});
    Section("二标", 2, dj, {{"1", 30, 3.0, std::nullopt, "101", 10.0}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT strMe, Class, lngSort, Name, SLValue1, JEValue, IFNULL(WBS, 'NULL') FROM BD02_1"),
              QStringList{"101|1|1|n1|5|130|NULL"});
    EXPECT_EQ(Rows("SELECT strMe, PageNo, SL1, DJ1, SL2, DJ2 FROM BD02_1F"), QStringList{"101|1|2|50|3|10"});
}

// An apportioned source is no bill item of the summary: its 50,000 sits in
// its two receivers already (203-1-a 100,000 + 25,000, 204-1 200,000 +
// 25,000; the section's bill "1" 350,000 leaves the source out). With the
// second section's 203-1-a at 40,000 the table sums to 125,000 + 40,000 +
// 225,000 = 390,000 = 350,000 + 40,000, the sections' bill totals; counting
// the source gave 440,000.
TEST_F(SumBidTables, AnApportionedSourceIsNotCountedAgain) {
    NewProject(0);
    const auto a = Section("一标", 1, dj,
                           {{"1", 350000},
                            {"1.1", 350000},
                            {"1.1.1", 50000, 1.0, std::nullopt, "100-1", 50000.0},
                            {"1.1.2", 125000, 2.0, std::nullopt, "203-1-a", 62500.0},
                            {"1.1.3", 225000, 3.0, std::nullopt, "204-1", 75000.0}});
    Exec(QStringLiteral("UPDATE List SET Shared = 1 WHERE FID = %1 AND WBS = '1.1.1'").arg(a));
    Section("二标", 2, dj, {{"1", 40000}, {"1.1", 40000}, {"1.1.1", 40000, 2.0, std::nullopt, "203-1-a", 20000.0}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT strMe, SLValue1, JEValue FROM BD02_1 ORDER BY lngSort"),
              (QStringList{"203-1-a|4|165000", "204-1|3|225000"}));
    EXPECT_EQ(Rows("SELECT SUM(JEValue) FROM BD02_1"), QStringList{"390000"});
    EXPECT_EQ(Rows("SELECT SUM(JEValue) FROM List WHERE WBS = '1'"), QStringList{"390000"});
}

// One section holding an item number twice: both quantities add into its
// cell, the later unit price stays.
TEST_F(SumBidTables, AnItemNumberTwiceInASectionAddsItsQuantities) {
    NewProject(0);
    Section("一标", 1, dj, {{"1", 10, 2.0, std::nullopt, "201", 5.0}, {"2", 18, 3.0, std::nullopt, "201", 6.0}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT strMe, SLValue1, JEValue FROM BD02_1"), QStringList{"201|5|28"});
    EXPECT_EQ(Rows("SELECT SL1, DJ1 FROM BD02_1F"), QStringList{"5|6"});
}

// BD02_1 keeps its own order: the first section's items in its display order;
// a later section's new item right after its nearest earlier item, first
// when it has none. Table 01-1 is not touched: its positions stay 1 … n.
TEST_F(SumBidTables, BillItemsKeepTheirOwnOrder) {
    NewProject(0);
    // Display order B, A, C (the list's own order would give A first).
    Section("一标", 1, dj,
            {{"1", 1},
             {"1.1", 1},
             {"1.1.2", 1, 1.0, std::nullopt, "B"},
             {"1.1.1", 1, 1.0, std::nullopt, "A"},
             {"1.1.3", 1, 1.0, std::nullopt, "C"},
             {"2", 1}});
    Section("二标", 2, dj,
            {{"1", 1},
             {"1.1", 1},
             {"1.1.1", 1, 1.0, std::nullopt, "Z"},
             {"1.1.2", 1, 1.0, std::nullopt, "B"},
             {"1.1.3", 1, 1.0, std::nullopt, "D"},
             {"1.1.4", 1, 1.0, std::nullopt, "E"},
             {"1.1.5", 1, 1.0, std::nullopt, "A"},
             {"1.2", 1},
             {"1.2.1", 1, 1.0, std::nullopt, "F"}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT lngSort, strMe FROM BD02_1 ORDER BY lngSort"),
              (QStringList{"1|Z", "2|B", "3|D", "4|E", "5|A", "6|F", "7|C"}));
    EXPECT_EQ(Rows("SELECT lngSort, WBS FROM GYBB01_1 WHERE FType = 12 ORDER BY lngSort"),
              (QStringList{"1|1", "2|1.1", "3|1.2", "4|2"}));
}

}  // namespace
}  // namespace sumtest
