// The budget price computation run of a unit-price file: its steps in order,
// one transaction, single pass, and the figures of a quarried material.

#include "DJComputFixture.h"
#include "unitprice/clsDB_Tarvo_DJ.h"

namespace {

using unitpricetest::DJComputTest;

// A material quarried at one source: base price, quantities, amounts, source
// price, budget price, auxiliary production, and the status texts in order.
TEST_F(DJComputTest, AQuarriedMaterialGetsItsSourcePriceAndBudgetPrice) {
    Quarry();
    Open();
    Run();
    // The list is compared whole, so order and repetition both count: the machine prices are
    // reported first, then the adjusted base price text twice.
    EXPECT_EQ(status, (QStringList{"计算台班单价", "计算调整后定额基价", "计算调整后定额基价"}));
    // For each code the quantity is the adjusted value times 0.01, and the amount is the quantity
    // times the price. Code 1 gives 20 * 0.01 = 0.2 with amount 20, and code 51 gives 2 * 0.01 =
    // 0.02 with amount 1.4. Code 999 is priced 1, so its amount equals its quantity, 4.404.
    EXPECT_EQ(Rows("SELECT RCJCode, TZDEValue, SLValue, JEValue FROM CLYJ_Value WHERE FID = %1 ORDER BY RCJCode"),
              (QStringList{"1|20|0.2|20", "51|2|0.02|1.4", "999|440.4|4.404|4.404"}));
    // RCJ999 adds the amounts of codes 1 and 51, 20 + 1.4 = 21.4. The amount of row 999 stands
    // apart in DE999 and must not enter that sum. XCValue equals 5 percent of RGValue, 20 * 0.05 =
    // 1.
    EXPECT_EQ(Rows("SELECT RGValue, DE999, RCJ999, XCValue, GYValue FROM CLYJ_SubList WHERE FID = %1"),
              (QStringList{"20|4.404|21.4|1|0"}));
    // The source price is the sum of the row above: 21.4 + 1 + 0 = 22.4.
    EXPECT_EQ(Rows("SELECT DJValue, XCValue, GYValue, fmlNote FROM CLYJ_List WHERE FID = %1"),
              (QStringList{"22.4|1|0|8～101～1"}));
    EXPECT_EQ(Rows("SELECT GYValue, YJYF, ZXCount FROM CLComput WHERE FID = %1"), (QStringList{"22.4|22.4|1"}));
    EXPECT_DOUBLE_EQ(Price(61), 23.19);
    EXPECT_DOUBLE_EQ(Price(999), 1);
    // Row 999 is a total, not a consumed resource, so this table lists codes 1 and 51 only.
    EXPECT_EQ(Rows("SELECT Code, RCJCode, SLValue FROM CL_GYBB02 WHERE FID = %1 ORDER BY RCJCode"),
              (QStringList{"61|1|0.2", "61|51|0.02"}));
    EXPECT_EQ(Rows("SELECT Code, RNum, Value FROM GYBB09 WHERE FID = %1"), (QStringList{"61|1|23.19"}));
    // The price list the panes show is requeried.
    file->rsList->FindFirst(QStringLiteral("Code = 61"));
    // Reading a field needs a current record, so a failed search has to end the test here.
    ASSERT_FALSE(file->rsList->NoMatch());
    EXPECT_DOUBLE_EQ(file->rsList->Fields(QStringLiteral("List_DJ.Value")).Value().ToDouble(), 23.19);
    auto names = unitprice::CL_GYBB02Name_Load(DB(), fid);
    EXPECT_EQ(testsupport::Column(*names, QStringLiteral("Name")), (QStringList{"人工", "中（粗）砂"}));
}

// The run is a single pass: a computed material that a machine consumes (263)
// moves the machine's price again in the next run; then it settles.
TEST_F(DJComputTest, AComputedEnergyCodeMovesTheMachinePricesAgainInTheNextRun) {
    Quarry();
    // The price row and the computed material row take the new code together, before Open, so that
    // the run still writes the result to a matching price.
    Db().Execute(QStringLiteral("UPDATE List_DJ SET Code = 263 WHERE Code = 61"));
    Db().Execute(QStringLiteral("UPDATE CLComput SET Code = 263 WHERE Code = 61"));
    rows.Machine(1490, 100, 0, QStringLiteral("10,0,0,0,0,0,0"));
    rows.Price(fid, 1490, 0);
    Open();
    std::vector<double> machine;
    for (int run = 0; run < 3; ++run) {
        Run();
        machine.push_back(Price(1490));
    }
    EXPECT_DOUBLE_EQ(Price(263), 23.19);
    // Machines are priced before materials. In the first run 263 still adds nothing, leaving 100;
    // the second run finds 23.19 and gives 100 + 10 * 23.19 = 331.9. The third repeats that,
    // because the price of 263 does not depend on machine 1490.
    EXPECT_DOUBLE_EQ(machine[0], 100);
    EXPECT_DOUBLE_EQ(machine[1], 331.9);
    EXPECT_DOUBLE_EQ(machine[2], 331.9);
}

TEST_F(DJComputTest, WithoutFeedbackASecondRunChangesNothing) {
    Quarry();
    rows.Machine(1490, 100, 2, QStringLiteral("0,0,10,0,0,0,0"));
    rows.Price(fid, 1490, 0);
    // Code 265 has a fixed price and no computed material row here, so the machine price is final
    // after one run.
    rows.Price(fid, 265, 4.5);
    Open();
    const QString tables[] = {
        "SELECT Code, Value FROM List_DJ WHERE FID = %1 ORDER BY Code",
        "SELECT * FROM GYBB11 WHERE FID = %1",
        "SELECT * FROM CLYJ_List WHERE FID = %1",
        "SELECT * FROM CLYJ_Value WHERE FID = %1 ORDER BY RCJCode",
        "SELECT * FROM GYBB09 WHERE FID = %1",
        "SELECT * FROM GYBB10 WHERE FID = %1",
        "SELECT * FROM GYBB12 WHERE FID = %1",
    };
    Run();
    std::vector<QStringList> first;
    for (const QString& t : tables) first.push_back(Rows(t));
    Run();
    // Whole rows are compared, so a second run that appended to these tables instead of replacing
    // their contents would fail as well as one that changed a figure.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(Rows(tables[i]), first[i]) << tables[i].toStdString();
    EXPECT_EQ(Q().Count(QStringLiteral("GYBB10H"), QStringLiteral("FID = %1").arg(fid)), 1);
}

// A place holding an apostrophe loads and computes.
TEST_F(DJComputTest, APlaceWithAnApostropheComputes) {
    // An apostrophe ends an SQL text literal unless it is doubled or bound as a parameter. The
    // expected figures are those of the plain place, 22.4 and 23.19.
    Quarry(QStringLiteral("O'Neil料场"));
    Open();
    Run();
    EXPECT_EQ(Rows("SELECT [Where], DJValue FROM CLYJ_List WHERE FID = %1"), (QStringList{"O'Neil料场|22.4"}));
    EXPECT_DOUBLE_EQ(Price(61), 23.19);
}

// ---- loaders and setters of the build-up tables -----------------------------------------

TEST_F(DJComputTest, SubListLoadersSelectByCodeAndExactPlace) {
    const auto other = rows.File(QStringLiteral("单价二"));
    // Both files get identical rows, so a loader that forgot the FID condition would return twice
    // the expected count.
    for (std::int32_t f : {fid, other}) {
        rows.Material(f, 31, 0);
        for (const QString& where : {QStringLiteral(""), QStringLiteral("甲'厂"), QStringLiteral("乙")}) {
            rows.Source(f, 31, where, 1, 0);
            rows.SourceQuota(f, 31, where, 8101001, 1);
        }
    }
    struct Case {
        int code;
        QString where;
        int count;
    };
    // Code 0 switches off the place condition too: it is passed 乙 and still returns all three rows
    // of the file. With a real code, an empty place is no wildcard and matches only the row whose
    // place is empty.
    for (const Case& c : {Case{0, QStringLiteral("乙"), 3}, Case{31, QStringLiteral(""), 1},
                          Case{31, QStringLiteral("甲'厂"), 1}, Case{31, QStringLiteral("丙"), 0}}) {
        auto rs = unitprice::CLYJ_SubList_Load(DB(), fid, static_cast<std::int16_t>(c.code), c.where);
        const QStringList places = testsupport::Column(*rs, QStringLiteral("Where"));
        EXPECT_EQ(places.size(), c.count) << c.code << c.where.toStdString();
        if (c.count == 1) {
            EXPECT_EQ(places.first(), c.where);
        }
    }
    EXPECT_EQ(testsupport::Column(*unitprice::CLYJ_List_Load(DB(), fid, 31), QStringLiteral("FID")).size(), 3);
    EXPECT_EQ(testsupport::Column(*unitprice::CLYJ_List_Load(DB(), fid, 0), QStringLiteral("FID")).size(), 3);
}

TEST_F(DJComputTest, SettersTouchOnlyTheirFile) {
    const auto other = rows.File(QStringLiteral("单价二"));
    for (std::int32_t f : {fid, other}) {
        rows.Material(f, 31, 0);
        rows.Source(f, 31, QStringLiteral("甲"), 1, 0);
        rows.SourceQuota(f, 31, QStringLiteral("甲"), 8101001, 0.5);
        for (auto [rcj, de] : {std::pair{1, 2.0}, {999, 40.0}})
            rows.SourceConsumption(f, 31, QStringLiteral("甲"), 8101001, rcj, de);
    }
    // This update has no FID condition on purpose: the 9 marks the rows of both files, and only
    // those of the file passed to the setters may lose it.
    Db().Execute(QStringLiteral("UPDATE CLYJ_Value SET TZDEValue = 9"));
    unitprice::CLYJ_Value_SetTZDEValue(DB(), fid);
    // The quantity is the adjusted value times the quota quantity 0.5, so the adjusted value must
    // be set first: 2 * 0.5 = 1 and 40 * 0.5 = 20. In the reverse order the marker 9 would be
    // multiplied instead.
    unitprice::CLYJ_Value_SetSL(DB(), fid);
    EXPECT_EQ(Rows("SELECT RCJCode, TZDEValue, SLValue FROM CLYJ_Value WHERE FID = %1 ORDER BY RCJCode"),
              (QStringList{"1|2|1", "999|40|20"}));
    // DISTINCT folds the other file's two rows into one, which proves that both kept the marker
    // and a zero quantity.
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT DISTINCT TZDEValue, SLValue FROM CLYJ_Value WHERE FID = %1").arg(other)),
              (QStringList{"9|0"}));
}

// The adjusted base price sums the priced resources the dictionary knows, never 999.
TEST_F(DJComputTest, TZDE999LoadSumsThePricedResources) {
    rows.Material(fid, 31, 0);
    rows.Source(fid, 31, QStringLiteral("甲"), 1, 0);
    rows.SourceQuota(fid, 31, QStringLiteral("甲"), 8101001, 1);
    rows.SourceQuota(fid, 31, QStringLiteral("甲"), 8101002, 1);
    for (auto [rcj, de] : {std::pair{1, 2.0}, {51, 0.5}, {1777, 3.0}, {999, 40.0}})
        rows.SourceConsumption(fid, 31, QStringLiteral("甲"), 8101001, rcj, de);
    // This quota consumes nothing but 999, so it has nothing to sum and yields no row below.
    rows.SourceConsumption(fid, 31, QStringLiteral("甲"), 8101002, 999, 40);
    unitprice::CLYJ_Value_SetTZDEValue(DB(), fid);
    // Zero codes and an empty place select the whole file. Only codes 1 and 51 contribute; 62.04
    // fits base prices of 16.02 and 60, as 2 * 16.02 + 0.5 * 60, and the same prices give the
    // 440.4 of the quarried material, 20 * 16.02 + 2 * 60.
    EXPECT_EQ(testsupport::Column(*unitprice::CLYJ_TZDE999_Load(DB(), fid, 0, QString(), 0), QStringLiteral("TZDE999")),
              (QStringList{"62.04"}));
    EXPECT_EQ(testsupport::Column(*unitprice::CLYJ_TZDE999_Load(DB(), fid, 31, QStringLiteral("甲"), 8101001),
                                  QStringLiteral("DECode")),
              (QStringList{"8101001"}));
}

TEST_F(DJComputTest, SupplyPricesCopyAndPick) {
    const auto gy = testsupport::Builder(Db()).File(20, QStringLiteral("供应价"));
    for (auto [code, price] : {std::pair{31, 330.0}, {51, 65.0}, {61, 50.0}})
        Db().Execute(
            QStringLiteral("INSERT INTO CLGYSave (FID, Code, Name, [Where], DJValue, DJLast) VALUES (%1, %2, 'n', "
                           "'甲', %3, 1)")
                .arg(gy)
                .arg(code)
                .arg(price));
    const auto copy = testsupport::Builder(Db()).File(20, QStringLiteral("复件：供应价"));
    unitprice::CLGYSave_Copy(DB(), gy, copy);
    // The copy takes its DJLast from the DJValue of the source, not from the source's own DJLast
    // of 1, so both columns start equal.
    EXPECT_EQ(
        Q().Rows(QStringLiteral("SELECT Code, DJValue, DJLast FROM CLGYSave WHERE FID = %1 ORDER BY Code").arg(copy)),
        (QStringList{"31|330|330", "51|65|65", "61|50|50"}));
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT DISTINCT DJLast FROM CLGYSave WHERE FID = %1").arg(gy)),
              (QStringList{"1"}));
    rows.Price(fid, 61, 1);
    rows.Price(fid, 31, 1);
    // Only supply prices whose code the unit-price file also prices are offered, so 51 drops out.
    // The result is in code order although 61 was stored first.
    EXPECT_EQ(testsupport::Column(*unitprice::CLGYSelect_Load(DB(), gy, fid), QStringLiteral("Code")),
              (QStringList{"31", "61"}));
    EXPECT_EQ(testsupport::Column(*unitprice::CLGYSave_Load(DB(), gy), QStringLiteral("Code")),
              (QStringList{"31", "51", "61"}));
}

}  // namespace
