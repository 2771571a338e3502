// The price list of a unit-price file and the machine data: what each loader
// lists, in which order, where edits through it go, and the price rows that the
// machines' consumption adds.

#include "UnitPriceFixture.h"
#include "platform/dao/Dao.h"
#include "unitprice/clsDB_Tarvo_DJ.h"

namespace {

using unitpricetest::UnitPriceTest;

class PriceListTest : public UnitPriceTest {
protected:
    void SetUp() override {
        UnitPriceTest::SetUp();
        fid = rows.File();
        other = rows.File(QStringLiteral("单价二"));
    }
    std::int32_t fid = 0, other = 0;
};

// Every column a pane shows: name, unit and flags of the dictionary beside both prices.
TEST_F(PriceListTest, ListsNamesUnitsFlagsAndBothPrices) {
    rows.Price(fid, 31, 350.5);
    rows.Price(fid, 1, 106.28);
    rows.Price(other, 51, 70);
    auto rs = unitprice::List_DJ_Load(DB(), fid, 0);
    EXPECT_EQ(testsupport::Column(*rs, QStringLiteral("Code")), (QStringList{"1", "31"}));
    rs->MoveLast();
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().ToString(), QStringLiteral("32.5级水泥"));
    EXPECT_EQ(rs->Fields(QStringLiteral("Unit")).Value().ToString(), QStringLiteral("t"));
    EXPECT_TRUE(rs->Fields(QStringLiteral("IsKey")).Value().ToBool());
    EXPECT_FALSE(rs->Fields(QStringLiteral("IsNew")).Value().ToBool());
    EXPECT_FLOAT_EQ(rs->Fields(QStringLiteral("List_DEDJ.Value")).Value().ToDouble(), 320);
    EXPECT_DOUBLE_EQ(rs->Fields(QStringLiteral("List_DJ.Value")).Value().ToDouble(), 350.5);
    EXPECT_EQ(rs->Fields(QStringLiteral("FID")).Value().ToInt(), fid);
}

// A priced code the dictionary lacks shows with an empty name and unit and
// leaves one stub row; a second load adds nothing; an entry with an empty unit
// is found and left as it is.
TEST_F(PriceListTest, APricedCodeWithoutDictionaryEntryGetsOneStub) {
    rows.Resource(77, QStringLiteral("无单位材料"), QStringLiteral(""), 5);
    rows.Price(fid, 76, 9);
    rows.Price(fid, 77, 8);
    const int before = Q().Count(QStringLiteral("List_DEDJ"));
    auto rs = unitprice::List_DJ_Load(DB(), fid, 0);
    EXPECT_EQ(Q().Count(QStringLiteral("List_DEDJ")), before + 1);
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT Code, Name, Unit, Value, IsNew FROM List_DEDJ WHERE Code IN (76, 77) "
                                      "ORDER BY Code")),
              (QStringList{"76|NULL|NULL|NULL|False", "77|无单位材料||5|False"}));
    rs->FindFirst(QStringLiteral("Code = 76"));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().ToString(), QString());
    EXPECT_EQ(rs->Fields(QStringLiteral("Unit")).Value().ToString(), QString());
    EXPECT_DOUBLE_EQ(rs->Fields(QStringLiteral("List_DJ.Value")).Value().ToDouble(), 9);
    unitprice::List_DJ_Load(DB(), fid, 0);
    EXPECT_EQ(Q().Count(QStringLiteral("List_DEDJ")), before + 1);
}

// With a quota line: exactly the codes of its consumption rows that the file prices.
TEST_F(PriceListTest, AQuotaLinesListHoldsItsPricedCodes) {
    testsupport::Builder b(Db());
    const auto xx = b.File(10, QStringLiteral("路线"));
    b.Item(xx, QStringLiteral("1"));
    const auto deid = b.QuotaLine(xx, QStringLiteral("1"), 1);
    const auto deid2 = b.QuotaLine(xx, QStringLiteral("1"), 2);
    for (int code : {1, 31, 264}) b.Consumption(xx, deid, code, 1.5);
    b.Consumption(xx, deid2, 51, 2);
    for (int code : {1, 31, 51, 480}) rows.Price(fid, code, 10);
    rows.Price(other, 264, 10);
    auto rs = unitprice::List_DJ_Load(DB(), fid, deid);
    EXPECT_EQ(testsupport::Column(*rs, QStringLiteral("Code")), (QStringList{"1", "31"}));
}

// Codes of equal remainder modulo 1000 stand together: labour, materials, machines.
TEST_F(PriceListTest, CodesSortByTheirRemainderModulo1000) {
    rows.Resource(1001, QStringLiteral("人工二"), QStringLiteral("工日"), 20);
    rows.Resource(2001, QStringLiteral("人工三"), QStringLiteral("工日"), 20);
    for (int code : {480, 2001, 31, 1, 264, 1001, 3}) rows.Price(fid, code, 1);
    auto rs = unitprice::List_DJ_Load(DB(), fid, 0);
    QList<int> remainders;
    for (const QString& code : testsupport::Column(*rs, QStringLiteral("Code"))) remainders << code.toInt() % 1000;
    EXPECT_EQ(remainders, (QList<int>{1, 1, 1, 3, 31, 264, 480}));
}

// Edits go to the table of the column: the budget price to List_DJ, name, unit,
// quota price and key flag to the dictionary.
TEST_F(PriceListTest, EditsThroughTheListReachBothTables) {
    rows.Price(fid, 31, 350.5);
    auto rs = unitprice::List_DJ_Load(DB(), fid, 0);
    rs->Edit();
    rs->Fields(QStringLiteral("List_DJ.Value")) = 360.25;
    rs->Fields(QStringLiteral("Name")) = QStringLiteral("水泥");
    rs->Fields(QStringLiteral("Unit")) = QStringLiteral("吨");
    rs->Fields(QStringLiteral("List_DEDJ.Value")) = 330.0;
    rs->Fields(QStringLiteral("IsKey")) = false;
    rs->Update();
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT Value FROM List_DJ WHERE FID = %1").arg(fid)), QStringList{"360.25"});
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT Name, Unit, Value, IsKey FROM List_DEDJ WHERE Code = 31")),
              QStringList{"水泥|吨|330|False"});
}

// AddNew adds a price row; Delete deletes the price row and keeps the dictionary's.
TEST_F(PriceListTest, AddingAndDeletingThroughTheListTouchOnlyPriceRows) {
    rows.Price(fid, 31, 350.5);
    auto rs = unitprice::List_DJ_Load(DB(), fid, 0);
    rs->AddNew();
    rs->Fields(QStringLiteral("FID")) = fid;
    rs->Fields(QStringLiteral("Code")) = 51;
    rs->Fields(QStringLiteral("List_DJ.Value")) = 66.0;
    rs->Update();
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT Code, Value FROM List_DJ WHERE FID = %1 ORDER BY Code").arg(fid)),
              (QStringList{"31|350.5", "51|66"}));
    const int dictionary = Q().Count(QStringLiteral("List_DEDJ"));
    rs->MoveFirst();
    ASSERT_EQ(rs->Fields(QStringLiteral("Code")).Value().ToInt(), 31);
    rs->Delete();
    EXPECT_EQ(Q().Ints(QStringLiteral("SELECT Code FROM List_DJ WHERE FID = %1").arg(fid)), QList<int>{51});
    EXPECT_EQ(Q().Count(QStringLiteral("List_DEDJ")), dictionary);
    EXPECT_EQ(Q().Count(QStringLiteral("List_DEDJ"), QStringLiteral("Code = 31")), 1);
}

TEST_F(PriceListTest, AFileWithoutPricesListsNothing) {
    EXPECT_EQ(unitprice::List_DJ_Load(DB(), fid, 0)->RecordCount(), 0);
}

// The machines' labour and energy codes join the price list at price 0.
struct JXCLCase {
    const char* name;
    QString de263to269;  // DE263 .. DE269 of machine 480 (crew 1 day)
    QList<int> added;    // besides code 3
};

class JXCLInsertTest : public PriceListTest, public ::testing::WithParamInterface<JXCLCase> {};

TEST_P(JXCLInsertTest, AddsTheConsumedCodesOnce) {
    const JXCLCase& c = GetParam();
    rows.Exec(QStringLiteral("DELETE FROM DEJX"));
    rows.Machine(480, 110, 1, c.de263to269);
    rows.Price(fid, 480, 612.3);
    rows.Price(fid, 263, 3.5);  // a price already set stays
    unitprice::List_DJ_JXCLInsert(DB(), fid);
    QList<int> expected{3, 263};
    for (int code : c.added)
        if (!expected.contains(code)) expected << code;
    std::sort(expected.begin(), expected.end());
    expected << 480;
    const QString sql = QStringLiteral("SELECT Code FROM List_DJ WHERE FID = %1 ORDER BY Code").arg(fid);
    EXPECT_EQ(Q().Ints(sql), expected);
    EXPECT_EQ(
        Q().Rows(QStringLiteral("SELECT Code, Value FROM List_DJ WHERE FID = %1 AND Code NOT IN (263, 480)").arg(fid)),
        [&] {
            QStringList r;
            for (int code : expected)
                if (code != 263 && code != 480) r << QStringLiteral("%1|0").arg(code);
            return r;
        }());
    EXPECT_DOUBLE_EQ(
        Q().Scalar(QStringLiteral("SELECT Value FROM List_DJ WHERE FID = %1 AND Code = 263").arg(fid)).ToDouble(), 3.5);
    unitprice::List_DJ_JXCLInsert(DB(), fid);
    EXPECT_EQ(Q().Ints(sql), expected);
    EXPECT_EQ(Q().Count(QStringLiteral("List_DJ"), QStringLiteral("FID = %1").arg(other)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, JXCLInsertTest,
    ::testing::Values(JXCLCase{"CoalOnly", QStringLiteral("0,0,25,0,0,0,0"), {265}},
                      JXCLCase{"EmptyDieselAddsNothing", QStringLiteral("0,NULL,25,0,0,0,0"), {265}},
                      JXCLCase{"EveryColumn", QStringLiteral("1,2,3,4,5,6,7"), {263, 264, 265, 266, 267, 268, 269}}),
    [](const auto& info) { return std::string(info.param.name); });

// A machine without a quota row contributes nothing.
TEST_F(PriceListTest, AMachineWithoutAQuotaRowAddsNothing) {
    rows.Price(fid, 999 + 1000, 1);
    rows.Resource(1999, QStringLiteral("无定额机械"), QStringLiteral("台班"), 1);
    rows.Price(fid, 1480, 1);
    unitprice::List_DJ_JXCLInsert(DB(), fid);
    EXPECT_EQ(Q().Ints(QStringLiteral("SELECT Code FROM List_DJ WHERE FID = %1 ORDER BY Code").arg(fid)),
              (QList<int>{1480, 1999}));
}

// The machine pane's rows: the priced machines that the quota table and the
// dictionary both know, by code modulo 1000; edits go to DEJX.
TEST_F(PriceListTest, MachineQuotasOfThePricedMachines) {
    rows.Machine(1403, 170, 2);                                                   // no dictionary row
    rows.Resource(1501, QStringLiteral("搅拌机二"), QStringLiteral("台班"), 99);  // no quota row
    for (int code : {501, 480, 31, 1403, 1501}) rows.Price(fid, code, 1);
    rows.Price(other, 436, 1);
    auto rs = unitprice::DEJX_Load(DB(), fid);
    EXPECT_EQ(testsupport::Column(*rs, QStringLiteral("JXCode")), (QStringList{"480", "501"}));
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().ToString(), QStringLiteral("8t以内自卸汽车"));
    EXPECT_DOUBLE_EQ(rs->Fields(QStringLiteral("DE264")).Value().ToDouble(), 40);  // 汽油
    EXPECT_DOUBLE_EQ(rs->Fields(QStringLiteral("DE263")).Value().ToDouble(), 0);
    rs->Edit();
    rs->Fields(QStringLiteral("DEBBValue")) = 115.5;
    rs->Update();
    EXPECT_DOUBLE_EQ(Q().Scalar(QStringLiteral("SELECT DEBBValue FROM DEJX WHERE JXCode = 480")).ToDouble(), 115.5);
    EXPECT_DOUBLE_EQ(Q().Scalar(QStringLiteral("SELECT DEBBValue FROM DEJX_STD WHERE JXCode = 480")).ToDouble(), 110);
}

TEST_F(PriceListTest, AFileWithoutMachinesHasNoMachineRows) {
    rows.Price(fid, 31, 1);
    rows.Price(fid, 3, 1);
    EXPECT_EQ(unitprice::DEJX_Load(DB(), fid)->RecordCount(), 0);
}

// A standard's rows with the machine's name; a name edit writes the dictionary,
// a new row the standard.
TEST_F(PriceListTest, StandardRowsWithTheirMachineNames) {
    rows.Exec(QStringLiteral("INSERT INTO DEJX_SJ (FID, JXCode, SJValue) VALUES (8, 403, 12.5)"));
    auto rs = unitprice::DEJX_SJ_Load(DB(), 8);
    EXPECT_EQ(testsupport::Column(*rs, QStringLiteral("JXCode")),
              (QStringList{"403", "480", "482", "505", "520", "600", "960", "965", "1482"}));
    rs->FindFirst(QStringLiteral("JXCode = 480"));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().ToString(), QStringLiteral("8t以内自卸汽车"));
    EXPECT_DOUBLE_EQ(rs->Fields(QStringLiteral("SJValue")).Value().ToDouble(), 61.6);
    rs->Edit();
    rs->Fields(QStringLiteral("Name")) = QStringLiteral("自卸汽车");
    rs->Update();
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT Name FROM List_DEDJ WHERE Code = 480")).ToString(),
              QStringLiteral("自卸汽车"));
    rs->AddNew();
    rs->Fields(QStringLiteral("FID")) = 8;
    rs->Fields(QStringLiteral("JXCode")) = 501;
    rs->Fields(QStringLiteral("SJValue")) = 3.25;
    rs->Update();
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT JXCode, SJValue FROM DEJX_SJ WHERE FID = 8 ORDER BY JXCode")),
              (QStringList{"403|12.5", "480|61.6", "482|115.5", "501|3.25", "505|51.27", "520|55.92", "600|221.43",
                           "960|566.67", "965|204", "1482|154"}));
}

TEST_F(PriceListTest, AStandardsPlainRowsRunByMachineCode) {
    const auto std18 = testsupport::Builder(Db()).File(18, QStringLiteral("标准二"));
    for (int code : {501, 403, 480})
        rows.Exec(QStringLiteral("INSERT INTO DEJX_SJ (FID, JXCode, SJValue) VALUES (%1, %2, 1)").arg(std18).arg(code));
    auto rs = unitprice::Value_SJDE_Load(DB(), std18);
    EXPECT_EQ(testsupport::Column(*rs, QStringLiteral("JXCode")), (QStringList{"403", "480", "501"}));
    EXPECT_EQ(rs->FieldCount(), 9);
}

// Copying the built-in standard gives the same machines and figures; copying
// an empty standard inserts nothing.
TEST_F(PriceListTest, CopyingAStandard) {
    const auto copy = testsupport::Builder(Db()).File(18, QStringLiteral("复件：养路费车船税标准（示例）"));
    const auto empty = testsupport::Builder(Db()).File(18, QStringLiteral("空标准"));
    const auto copy2 = testsupport::Builder(Db()).File(18, QStringLiteral("复件：空标准"));
    unitprice::DEJX_SJ_Copy(DB(), 8, copy);
    const QString figures = QStringLiteral(
        "SELECT JXCode, JE_tm_YL, JE_ty_SJ, t_YL, t_SJ, m_y, Works_y, SJValue FROM DEJX_SJ WHERE FID = %1 ORDER BY "
        "JXCode");
    EXPECT_EQ(Q().Rows(figures.arg(copy)), Q().Rows(figures.arg(8)));
    EXPECT_EQ(Q().Rows(figures.arg(copy)).size(), 8);
    EXPECT_EQ(Q().Rows(figures.arg(copy)).first(), QStringLiteral("480|150|48|8|8|12|240|61.6"));
    unitprice::DEJX_SJ_Copy(DB(), empty, copy2);
    EXPECT_EQ(Q().Count(QStringLiteral("DEJX_SJ"), QStringLiteral("FID = %1").arg(copy2)), 0);
}

// The computed materials with name and budget price; a material without a
// price row or without a dictionary row is left out.
TEST_F(PriceListTest, ComputedMaterialsNeedAPriceAndADictionaryRow) {
    rows.Price(fid, 31, 350.5);
    rows.Price(fid, 51, 70);
    rows.Price(fid, 1061, 5);  // no dictionary row
    rows.Material(fid, 51, 60, 5);
    rows.Material(fid, 31, 300, 25.5);
    rows.Material(fid, 61, 50);    // not priced
    rows.Material(fid, 1061, 50);  // no dictionary row
    rows.Price(other, 61, 50);
    auto rs = unitprice::CLComput_Load(DB(), fid);
    EXPECT_EQ(testsupport::Column(*rs, QStringLiteral("Code")), (QStringList{"31", "51"}));
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().ToString(), QStringLiteral("32.5级水泥"));
    EXPECT_DOUBLE_EQ(rs->Fields(QStringLiteral("List_DJ.Value")).Value().ToDouble(), 350.5);
    EXPECT_DOUBLE_EQ(rs->Fields(QStringLiteral("YFValue")).Value().ToDouble(), 25.5);
    EXPECT_EQ(rs->Fields(QStringLiteral("Where")).Value().ToString(), QStringLiteral("供应点"));
    rs->Edit();
    rs->Fields(QStringLiteral("HSValue")) = 2.5;
    rs->Update();
    EXPECT_DOUBLE_EQ(
        Q().Scalar(QStringLiteral("SELECT HSValue FROM CLComput WHERE FID = %1 AND Code = 31").arg(fid)).ToDouble(),
        2.5);
}

}  // namespace
