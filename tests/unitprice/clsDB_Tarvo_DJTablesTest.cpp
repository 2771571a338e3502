// The work tables 09, 10 and 12 of a unit-price file.

#include <algorithm>

#include "DJComputFixture.h"
#include "unitprice/clsDB_Tarvo_DJ.h"

namespace {

using unitpricetest::DJComputTest;
using F = unitpricetest::UnitPriceRows::LegFigures;

// ---- table 09 ---------------------------------------------------------------------------

class Table09Test : public DJComputTest {
protected:
    // Material 31 with the legs given (places "A地", "B地" ... in order, means
    // 2 汽车 unless given) and its gross weight; table 09 rebuilt.
    QStringList Texts(double mz, const std::vector<std::pair<int, F>>& legs) {
        // Each call starts from no material. The legs of the call before must go with the material
        // row, since the expected texts name only the legs of this call. The price row from SetUp
        // is not touched.
        Db().Execute(QStringLiteral("DELETE FROM CLComput WHERE FID = %1").arg(fid));
        rows.Material(fid, 31, 300, 20, mz);
        char place = 'A';
        // Places are named in the order of the vector, so the expected texts list the legs in the
        // order in which a case writes them.
        for (const auto& [tool, f] : legs)
            rows.LegWith(fid, 31, QString(QLatin1Char(place++)) + QStringLiteral("地"), tool, f);
        unitprice::GY09_Insert(DB(), fid);
        return Rows("SELECT Where_YF, ToolName, fmlNote FROM GYBB09 WHERE FID = %1");
    }
    void SetUp() override {
        DJComputTest::SetUp();
        // Without a price row the material would have no row in table 09 and Texts would return an
        // empty list. The 350.5 comes back as Value in the worked example.
        rows.Price(fid, 31, 350.5);
    }
};

TEST_F(Table09Test, TheWorkedExample) {
    // The figures of a leg run: rate, km, surcharge in percent, other charges, price of a
    // handling, number of handlings, share. The note works out as (0.45*12*1.05+2.5)*0.6 = 4.902
    // and (3+1.2)*0.4 = 1.68, together 6.582, times the gross weight 1.2 = 7.8984.
    EXPECT_EQ(
        Texts(1.2, {{2, F{0.45, 12, 5, 0, 2.5, 1, 0.6}}, {6, F{1, 3, 0, 1.2, 0, 0, 0.4}}}),
        (QStringList{"A地 \r\nB地 |汽车 0.6 12km\r\n拖拉机 0.4 3km|((0.45*12*(1+5%)+2.5)*0.6 \r\n+(3+1.2)*0.4 )*1.2"}));
    // YFValue is the 20 entered with the material, not the 7.8984 of the note: the row shows the
    // stored freight, and the note only spells out the legs.
    EXPECT_EQ(Rows("SELECT Code, [Where], GYValue, YFValue, MZValue, Value, RNum FROM GYBB09 WHERE FID = %1"),
              (QStringList{"31|供应点|300|20|1.2|350.5|1"}));
}

TEST_F(Table09Test, EdgeCasesOfTheFreightTexts) {
    struct Case {
        const char* name;
        double mz;
        std::vector<std::pair<int, F>> legs;
        QString texts;  // Where_YF|ToolName|fmlNote
    };
    // Factors that change nothing are left out: a rate, share or gross weight of 1 is not written,
    // and a rate of 0 drops the haulage term. Brackets enclose the whole note only when a gross
    // weight follows more than a plain number, so 3 gives "3 *1.5" while 0.45*12 with its own note
    // is bracketed. The space after a leg's figures stays even when nothing follows it.
    const std::vector<Case> cases = {
        {"no legs keeps the supply place", 1.2, {}, "供应点||"},
        {"other charges alone", 1, {{2, F{0, 5, 0, 3, 0, 0, 1}}}, "A地 |汽车 5km|3 "},
        {"other charges alone as the second leg",
         1,
         {{2, F{1, 1, 0, 0, 0, 0, 1}}, {2, F{0, 5, 0, 3, 0, 0, 1}}},
         "A地 \r\nB地 |汽车 1km\r\n汽车 5km|1 \r\n+3 "},
        {"a rate of 1 over 1 km", 1, {{2, F{1, 1, 0, 0, 0, 0, 1}}}, "A地 |汽车 1km|1 "},
        {"a plain-number note times the gross weight", 1.5, {{2, F{0, 5, 0, 3, 0, 0, 1}}}, "A地 |汽车 5km|3 *1.5"},
        {"a handling price of 1 shows the count", 1, {{2, F{0, 5, 0, 0, 1, 2, 1}}}, "A地 |汽车 5km|2 "},
        {"one handling shows the price", 1, {{2, F{0, 5, 0, 0, 2.5, 1, 1}}}, "A地 |汽车 5km|2.5 "},
        {"a share without a plus", 1, {{2, F{0.45, 12, 0, 0, 0, 0, 0.5}}}, "A地 |汽车 0.5 12km|0.45*12*0.5 "},
        {"the leg's own note", 1.2, {{2, F{0.45, 12, 0, 0, 0, 0, 1, "运距"}}}, "A地 |汽车 12km|(0.45*12 运距)*1.2"},
        {"a means missing from the tools is left out", 1.2, {{9, F{0.45, 12, 0, 0, 0, 0, 1}}}, "供应点||"},
    };
    for (const Case& c : cases) EXPECT_EQ(Texts(c.mz, c.legs), QStringList{c.texts}) << c.name;
}

// RNum in code order over the file; a material without a price row has no row;
// a cost file sees only its own materials, with the gaps.
TEST_F(Table09Test, RowNumbersRunInCodeOrder) {
    rows.Resource(61, QStringLiteral("碎石"), QStringLiteral("m3"), platform::Variant(45.0));
    // The codes go in descending, so ascending row numbers cannot come from the order of
    // insertion. Code 41 gets no price below and must not use up a number: 51 is 2 and 61 is 3.
    for (int code : {61, 51, 41}) rows.Material(fid, code, 10);
    rows.Material(fid, 31, 10);
    rows.Price(fid, 51, 1);
    rows.Price(fid, 61, 1);
    unitprice::GY09_Insert(DB(), fid);
    EXPECT_EQ(Rows("SELECT Code, RNum FROM GYBB09 WHERE FID = %1 ORDER BY Code"),
              (QStringList{"31|1", "51|2", "61|3"}));
    testsupport::Builder b(Db());
    const auto xx = b.File(10, QStringLiteral("路线"));
    // The cost file uses 31 and 61 but not 51, so its list keeps the numbers 1 and 3 instead of
    // counting afresh.
    for (int code : {31, 61})
        Db().Execute(QStringLiteral("INSERT INTO GYBB02 (FID, RCJCode) VALUES (%1, %2)").arg(xx).arg(code));
    auto rs = unitprice::GY09_Load(DB(), xx, fid);
    EXPECT_EQ(testsupport::Column(*rs, QStringLiteral("RNum")), (QStringList{"1", "3"}));
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().ToString(), QStringLiteral("32.5级水泥"));
}

// ---- tables 10 and 12 ----------------------------------------------------------------------

// Resources with a dictionary row, in code order.
const int kCodes[] = {1,   3,   51,  61,  101, 102, 111, 112, 231, 263, 264, 265,
                      266, 267, 268, 269, 391, 403, 436, 480, 501, 998, 999, 31};

class PagedTablesTest : public DJComputTest {
protected:
    // Material 31 from sources 甲 (every resource) and 乙 (only the first),
    // and table 10 rebuilt; every resource priced at 2.
    void Table10(int n) {
        rows.Material(fid, 31, 0);
        rows.Source(fid, 31, QStringLiteral("甲"), 0.5, 0);
        rows.Source(fid, 31, QStringLiteral("乙"), 0.5, 0);
        std::vector<int> codes(std::begin(kCodes), std::begin(kCodes) + n);
        std::sort(codes.begin(), codes.end());
        // The quantity is the resource's position in code order, so a cell tells which resource
        // landed there. At price 2 its amount is twice that number.
        for (int i = 0; i < n; ++i) {
            rows.Price(fid, codes[i], 2);
            Quantity("CLYJ", "甲", codes[i], i + 1);
        }
        Quantity("CLYJ", "乙", codes[0], 0.5);
        unitprice::GY10_Insert(DB(), fid);
    }
    // The table argument is only the prefix of the name: "CLYJ" writes to CLYJ_GYBB02. The
    // quantities are entered directly, so no quotas are needed.
    void Quantity(const char* table, const char* where, int rcj, double sl) {
        Db().Execute(QStringLiteral("INSERT INTO %1_GYBB02 (FID, Code, [Where], RCJCode, SLValue) VALUES (%2, 31, %3, "
                                    "%4, %5)")
                         .arg(QString::fromUtf8(table))
                         .arg(fid)
                         .arg(dao::Quote(QString::fromUtf8(where)))
                         .arg(rcj)
                         .arg(sl));
    }
    // Counts rows, which equals pages only for a header table. A body table has one row a page for
    // each source or material.
    int Pages(const char* table) { return Q().Count(QString::fromUtf8(table), QStringLiteral("FID = %1").arg(fid)); }
};

TEST_F(PagedTablesTest, Table10HasSixResourcesAPage) {
    // The counts lie on both sides of a full page: 6 resources fill one, the 7th opens the second
    // and the 13th the third. The checks after the loop use the state left by 13.
    for (auto [n, pages] : {std::pair{6, 1}, {7, 2}, {12, 2}, {13, 3}}) {
        Db().Execute(QStringLiteral("DELETE FROM CLComput"));
        Db().Execute(QStringLiteral("DELETE FROM List_DJ"));
        Db().Execute(QStringLiteral("DELETE FROM CLYJ_GYBB02"));
        Table10(n);
        EXPECT_EQ(Pages("GYBB10H"), pages) << n;
        EXPECT_EQ(Pages("GYBB10"), 2 * pages) << n;
    }
    // The 13th resource alone on page 3; source 乙 has a row there with empty cells.
    EXPECT_EQ(Rows("SELECT Title1 IS NOT NULL, Title2 IS NULL FROM GYBB10H WHERE FID = %1 AND PageNo = 3"),
              (QStringList{"1|1"}));
    // Resource 13 is the first on page 3, so it stands in DE1 with the amount 13 * 2 = 26.
    EXPECT_EQ(Rows("SELECT [Where], DE1, JE1, DE2 FROM GYBB10 WHERE FID = %1 AND PageNo = 3 ORDER BY [Where]"),
              (QStringList{"乙|NULL|NULL|NULL", "甲|13|26|NULL"}));
    EXPECT_EQ(Rows("SELECT Title1, Title2 FROM GYBB10H WHERE FID = %1 AND PageNo = 1"),
              (QStringList{"人工\r\n2元／工日|机械工\r\n2元／工日"}));
    EXPECT_EQ(Rows("SELECT [Where], DE1, JE1, DE2, JE2 FROM GYBB10 WHERE FID = %1 AND PageNo = 1 ORDER BY [Where]"),
              (QStringList{"乙|0.5|1|NULL|NULL", "甲|1|2|2|4"}));
    // Rebuilt, not added to; deleting a header row takes its body rows.
    unitprice::GY10_Insert(DB(), fid);
    // Three pages of two sources make 6 rows; a rebuild that added rows would leave 12.
    EXPECT_EQ(Pages("GYBB10"), 6);
    Db().Execute(QStringLiteral("DELETE FROM GYBB10H WHERE PageNo = 1"));
    EXPECT_EQ(Pages("GYBB10"), 4);
}

// A resource without a price row: no title, no amounts, its quantities shown;
// one without a dictionary row: no title, its amounts shown.
TEST_F(PagedTablesTest, Table10TitlesNeedThePriceAndTheDictionaryRow) {
    rows.Material(fid, 31, 0);
    rows.Source(fid, 31, QStringLiteral("甲"), 1, 0);
    // Each quantity row takes a column even when its title is missing, so the three stay in DE1 to
    // DE3. The amounts are 1.5 * 100.5 = 150.75, none for the unpriced 51, and 3 * 4 = 12.
    Quantity("CLYJ", "甲", 1, 1.5);
    Quantity("CLYJ", "甲", 51, 2);
    Quantity("CLYJ", "甲", 1777, 3);
    rows.Price(fid, 1, 100.5);
    rows.Price(fid, 1777, 4);
    unitprice::GY10_Insert(DB(), fid);
    EXPECT_EQ(Rows("SELECT Title1, Title2, Title3 FROM GYBB10H WHERE FID = %1"),
              (QStringList{"人工\r\n100.5元／工日|NULL|NULL"}));
    EXPECT_EQ(Rows("SELECT DE1, JE1, DE2, JE2, DE3, JE3 FROM GYBB10 WHERE FID = %1"),
              (QStringList{"1.5|150.75|2|NULL|3|12"}));
}

TEST_F(PagedTablesTest, Table12HasTwelveResourcesAPage) {
    for (auto [n, pages] : {std::pair{12, 1}, {13, 2}, {24, 2}, {25, 3}}) {
        Db().Execute(QStringLiteral("DELETE FROM CL_GYBB02"));
        // kCodes has 24 entries, so the minimum keeps the copy inside the array when n is 25.
        std::vector<int> codes(std::begin(kCodes), std::begin(kCodes) + std::min(n, 24));
        if (n == 25) codes.push_back(1777);  // no dictionary row
        // Code 31 stands last in kCodes and has to move to third place before the quantities are
        // numbered by position.
        std::sort(codes.begin(), codes.end());
        for (size_t i = 0; i < codes.size(); ++i)
            Db().Execute(QStringLiteral("INSERT INTO CL_GYBB02 (FID, Code, RCJCode, SLValue) VALUES (%1, 31, %2, %3)")
                             .arg(fid)
                             .arg(codes[i])
                             .arg(i + 1));
        // The second material uses only the first resource, yet needs a row on every page, which
        // gives the 2 * pages below.
        Db().Execute(
            QStringLiteral("INSERT INTO CL_GYBB02 (FID, Code, RCJCode, SLValue) VALUES (%1, 51, 1, 0.5)").arg(fid));
        unitprice::GY12_Insert(DB(), fid);
        EXPECT_EQ(Pages("GYBB12H"), pages) << n;
        EXPECT_EQ(Pages("GYBB12"), 2 * pages) << n;
    }
    // The last pass leaves 1777 alone on page 3. Its title is empty for want of a dictionary row,
    // but the page exists and shows the quantity 25.
    EXPECT_EQ(Rows("SELECT Title1, Title2 IS NULL FROM GYBB12H WHERE FID = %1 AND PageNo = 3"),
              (QStringList{"NULL|1"}));
    EXPECT_EQ(Rows("SELECT Code, DE1, DE2 FROM GYBB12 WHERE FID = %1 AND PageNo = 3 ORDER BY Code"),
              (QStringList{"31|25|NULL", "51|NULL|NULL"}));
    EXPECT_EQ(Rows("SELECT Title1 FROM GYBB12H WHERE FID = %1 AND PageNo = 1"), (QStringList{"人工\r\n（工日）"}));
    EXPECT_EQ(Rows("SELECT Code, DE1, DE2 FROM GYBB12 WHERE FID = %1 AND PageNo = 1 ORDER BY Code"),
              (QStringList{"31|1|2", "51|0.5|NULL"}));
}

}  // namespace
