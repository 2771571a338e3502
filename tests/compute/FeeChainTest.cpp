// The fee chain of the quota lines (direct cost, fees, equipment fee, profit,
// tax, total, unit price) by project kind and fee base, and the quantity-times-
// price rows with their fee classes, flags and day-work raise.

#include "ComputFixture.h"
#include "compute/clsDB_Tarvo_Comput.h"
#include "compute/clsFile_XX_Comput.h"
#include "database/Kinds.h"

namespace computetest {
namespace {

// Every computed column of a line or row, rounded to 7 decimals.
const QString kFeeColumns = QStringLiteral(
    "ROUND(RCJ999, 7), ROUND(QTGC, 7), ROUND(ZJValue, 7), ROUND(XCValue, 7), ROUND(ZJDE, 7), ROUND(ZJRCJ, 7), "
    "ROUND(JJValue, 7), ROUND(HJValue, 7), ROUND(ZBValue, 7), ROUND(LRValue, 7), ROUND(SJValue, 7), "
    "ROUND(JAValue, 7), ROUND(JADJ, 8)");

class FeeChainTest : public ComputTest {
protected:
    // A project of the kind with a fee-rate file whose class 1 has ZJFL 5,
    // XCFL 10, JJFL 4, and a cost file of fType with items 1, 1.1, 1.2.
    void Files(std::int16_t kind, std::int16_t fType = 10) {
        auto& p = Project(kind);
        dj = p.UnitPriceFile();
        fl = p.FeeRateFile();
        Exec(QStringLiteral("UPDATE List_FL SET ZJFL = 5, XCFL = 10, JJFL = 4 WHERE FID = %1 AND Code = 1").arg(fl));
        fid = p.CostFile(fType, dj, fl);
        p.Items(fid, {"1", "1.1", "1.2"});
    }
    // A quota line of item wbs: DE999 1000, labour 500, material 600, machines
    // 100, every computed column 9 beforehand.
    void Line(const QString& wbs, double value, int flNo) {
        Exec(QStringLiteral(
                 "INSERT INTO SubList (FID, WBS, DECount, Value, FLNo, DE999, RGValue, CLValue, JXValue, RCJ999, "
                 "QTGC, ZJValue, XCValue, ZJDE, ZJRCJ, JJValue, HJValue, ZBValue, LRValue, SJValue, JAValue, JADJ) "
                 "VALUES (%1, '%2', 1, %3, %4, 1000, 500, 600, 100, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9)")
                 .arg(fid)
                 .arg(wbs)
                 .arg(value)
                 .arg(flNo));
    }
    // The chain as the sub-item computation runs it.
    void Chain(std::int16_t kind, const QString& wbs = QString()) {
        compute::SubList_SetRCJ999(*sys.db, fid, wbs);
        if (kind == 6)
            compute::SubList_SetFees(*sys.db, kind, fid, wbs, 0, 0, 0, 7);
        else
            compute::SubList_SetFees(*sys.db, kind, fid, wbs, fl, 3, 7, 3.41f);
        compute::SubList_Sum(*sys.db, fid, FType::LX, QStringLiteral("SubList"), wbs);
    }
    QStringList Fees(const QString& wbs) {
        return Rows(QStringLiteral("SELECT ") + kFeeColumns +
                    QStringLiteral(" FROM SubList WHERE FID = %1 AND WBS = '%2' ORDER BY DEID").arg(fid).arg(wbs));
    }
};

// One line of DE999 1000, direct cost 1200, quantity 2; rates 3, 7, 3.41 (or 7
// combined in proposal estimates); estimate rates FL0 10, FL1 8.
// Columns: RCJ999, QTGC, ZJValue, XCValue, ZJDE, ZJRCJ, JJValue, HJValue,
// ZBValue, LRValue, SJValue, JAValue, JADJ.
TEST_F(FeeChainTest, OneLineByProjectKindAndFeeBase) {
    const struct Case {
        const char* name;
        std::int16_t kind;
        std::int16_t zjqf;
        double value;
        int flNo;
        const char* fees;
        const char* message;
    } cases[] = {
        // ZJValue 1000 x 5 %, XCValue 1000 x 10 %, JJValue 1150 x 4 %; ZBValue
        // 1196 x 3 % = 35.88, LRValue 83.72, SJValue (1350 + 46 + 84) x 3.41 % =
        // 50.468; QTGC not written.
        {"budget", 0, 0, 2, 1, "1200|9|50|100|1150|1350|46|1396|36|84|50|1566|783", nullptr},
        // Bases RCJ999 and ZJRCJ: JJValue 1380 x 4 %, ZBValue 1435.2 x 3 % = 43.056,
        // LRValue 100.464, SJValue 1535.2 x 3.41 % = 52.35.
        {"budget on the direct cost", 0, 1, 2, 1, "1200|9|60|120|1180|1380|55.2|1435.2|43|100|52|1630.2|815.1",
         nullptr},
        {"design estimate", 2, 0, 2, 1, "1200|9|50|100|1150|1350|46|1396|36|84|50|1566|783", nullptr},
        // QTGC 1200 x 10 %; the fees on 1000 x 1.1: 55, 110; ZJDE 1100 + 165,
        // ZJRCJ 1320 + 165; JJValue 50.6; ZBValue 39.468, LRValue 92.092, SJValue
        // 1627.6 x 3.41 % = 55.50.
        {"feasibility", 4, 0, 2, 1, "1200|120|55|110|1265|1485|50.6|1535.6|39|92|56|1722.6|861.3", nullptr},
        // Only the indirect costs and the equipment and profit base change.
        {"feasibility on the direct cost", 4, 1, 2, 1, "1200|120|55|110|1265|1485|59.4|1544.4|46|108|56|1754.4|877.2",
         nullptr},
        // ZJValue 1100 x 8 %; no site overheads or indirect costs (the 9 of an
        // imported line cleared); SJValue 1408 x 7 % = 98.56.
        {"proposal", 6, 0, 2, 1, "1200|120|88|0|1188|1408|0|1408|0|0|99|1507|753.5", nullptr},
        {"proposal on the direct cost", 6, 1, 2, 1, "1200|120|88|0|1188|1408|0|1408|0|0|99|1507|753.5", nullptr},
        // Class 0: no composite fees; ZBValue 30, LRValue 70, SJValue 1270 x 3.41 % = 43.307.
        {"fee class 0", 0, 0, 2, 0, "1200|9|0|0|1000|1200|0|1200|30|70|43|1343|671.5", nullptr},
        // A class the fee-rate file lacks: the message, then as class 0.
        {"missing class", 0, 0, 2, 13, "1200|9|0|0|1000|1200|0|1200|30|70|43|1343|671.5", "费率号13不存在！"},
        {"missing class, feasibility", 4, 0, 2, 13, "1200|120|0|0|1100|1320|0|1320|33|77|48|1478|739",
         "费率号13不存在！"},
        // A proposal estimate looks up no class.
        {"missing class, proposal", 6, 0, 2, 13, "1200|120|88|0|1188|1408|0|1408|0|0|99|1507|753.5", nullptr},
        // Quantity 0: the unit price stays.
        {"quantity 0", 0, 0, 0, 1, "1200|9|50|100|1150|1350|46|1396|36|84|50|1566|9", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        basMain::intZJQF = c.zjqf;
        Files(c.kind);
        Line(QStringLiteral("1.1"), c.value, c.flNo);
        if (c.kind == 4 || c.kind == 6)
            Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS, FL0, FL1) VALUES (%1, '1.1', 10, 8)").arg(fid));
        testsupport::ScriptedMsgBox boxes;
        if (c.message) boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
        Chain(c.kind);
        if (c.message) {
            EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
        }
        EXPECT_EQ(Fees("1.1"), QStringList({QString::fromUtf8(c.fees)}));
        project.reset();
    }
}

// The route item's amount is the rounded sum of its lines' HJValue; a bid
// section sums JAValue. A run for one item leaves the other item's lines and
// List row as they were.
TEST_F(FeeChainTest, ItemSumsAndARunForOneItem) {
    for (const std::int16_t fType : {10, 12}) {
        SCOPED_TRACE(fType);
        Files(0, fType);
        Line(QStringLiteral("1.1"), 2, 1);
        Line(QStringLiteral("1.1"), 1, 0);
        Line(QStringLiteral("1.2"), 2, 1);
        Exec(QStringLiteral("UPDATE List SET SLValue1 = 4, JE_DE = 0, JE_SLDJ = 5, JE_Fml = 0, JEValue = 7, JADJ = 7 "
                            "WHERE FID = %1")
                 .arg(fid));
        const QStringList other = Fees(QStringLiteral("1.2"));
        compute::SubList_SetRCJ999(*sys.db, fid, QStringLiteral("1.1"));
        compute::SubList_SetQT(*sys.db, 0, fid, QStringLiteral("1.1"), fl);
        compute::SubList_SetZB(*sys.db, fid, QStringLiteral("1.1"), 3, 7, 3.41f);
        compute::SubList_SetJA(*sys.db, fid, QStringLiteral("1.1"));
        compute::SubList_Sum(*sys.db, fid, static_cast<FType>(fType), QStringLiteral("SubList"), QStringLiteral("1.1"));
        // HJValue 1396 + 1200 = 2596, JAValue 1566 + 1343 = 2909.
        EXPECT_EQ(
            Rows(QStringLiteral("SELECT WBS, JE_DE, JEValue, JADJ FROM List WHERE FID = %1 ORDER BY WBS").arg(fid)),
            fType == 10 ? QStringList({"1|0|7|7", "1.1|2596|2601|650.25", "1.2|0|7|7"})
                        : QStringList({"1|0|7|7", "1.1|2909|2914|728.5", "1.2|0|7|7"}));
        EXPECT_EQ(Fees(QStringLiteral("1.2")), other);
        EXPECT_EQ(other, QStringList({"9|9|9|9|9|9|9|9|9|9|9|9|9"}));
        project.reset();
    }
}

// Empty inputs give empty results, as the database computes them.
TEST_F(FeeChainTest, EmptyInputsGiveEmptyResults) {
    Files(0);
    Line(QStringLiteral("1.1"), 2, 1);
    Exec("UPDATE SubList SET CLValue = NULL");
    Chain(0);
    EXPECT_EQ(Fees(QStringLiteral("1.1")), QStringList({"NULL|9|50|100|1150|NULL|46|NULL|36|84|NULL|NULL|NULL"}));
}

// A later run repairs any computed column that no longer matches its inputs,
// one column at a time: a line whose other values are right is still written
// when one of them is stale. Lines of class 1 and of class 0; the item's sums.
TEST_F(FeeChainTest, ALaterRunRepairsEachStaleColumn) {
    Files(0);
    Line(QStringLiteral("1.1"), 2, 1);
    Line(QStringLiteral("1.1"), 1, 0);
    Exec(QStringLiteral("UPDATE List SET SLValue1 = 4 WHERE FID = %1").arg(fid));
    Chain(0);
    const QString item =
        QStringLiteral("SELECT JE_DE, JEValue, JADJ FROM List WHERE FID = %1 AND WBS = '1.1'").arg(fid);
    const QStringList lines = Fees(QStringLiteral("1.1"));
    const QStringList sums = Rows(item);
    ASSERT_EQ(lines, QStringList({"1200|9|50|100|1150|1350|46|1396|36|84|50|1566|783",
                                  "1200|9|0|0|1000|1200|0|1200|30|70|43|1343|1343"}));
    ASSERT_EQ(sums, QStringList({"2596|2596|649"}));
    for (const char* column : {"ZJValue", "XCValue", "ZJDE", "ZJRCJ", "JJValue", "HJValue", "ZBValue", "LRValue",
                               "SJValue", "JAValue", "JADJ"}) {
        SCOPED_TRACE(column);
        Exec(QStringLiteral("UPDATE SubList SET %1 = 12345 WHERE FID = %2").arg(QLatin1String(column)).arg(fid));
        Chain(0);
        EXPECT_EQ(Fees(QStringLiteral("1.1")), lines);
    }
    for (const char* column : {"JE_DE", "JEValue", "JADJ"}) {
        SCOPED_TRACE(column);
        Exec(QStringLiteral("UPDATE List SET %1 = 12345 WHERE FID = %2").arg(QLatin1String(column)).arg(fid));
        Chain(0);
        EXPECT_EQ(Rows(item), sums);
    }
}

// ---- quantity-times-price rows ----------------------------------------------------

class PriceRowsTest : public FeeChainTest {
protected:
    void Row(const QString& wbs, int count, double sl, double dj, const QString& flNo, bool zb, bool lr, bool sj) {
        Exec(
            QStringLiteral("INSERT INTO SubList_SLDJ (FID, WBS, ItemCount, Name, SLValue, DJValue, FLNo, isZB, isLR, "
                           "isSJ, ZJValue, XCValue, ZJDE, ZJRCJ, JJValue, LRValue, SJValue, RGValue) VALUES (%1, '%2', "
                           "%3, 'r', %4, %5, %6, %7, %8, %9, 9, 9, 9, 9, 9, 9, 9, 9)")
                .arg(fid)
                .arg(wbs)
                .arg(count)
                .arg(sl)
                .arg(dj)
                .arg(flNo)
                .arg(zb ? 1 : 0)
                .arg(lr ? 1 : 0)
                .arg(sj ? 1 : 0));
    }
    QStringList Computed(const QString& wbs) {
        return Rows(
            QStringLiteral("SELECT ROUND(JEValue, 7), ROUND(DE999, 7), RGValue, CLValue, JXValue, ") + kFeeColumns +
            QStringLiteral(" FROM SubList_SLDJ WHERE FID = %1 AND WBS = '%2' ORDER BY ItemCount").arg(fid).arg(wbs));
    }
};

// Columns: JEValue, DE999, RGValue, CLValue, JXValue, then those of the lines.
TEST_F(PriceRowsTest, RowsByFeeClassAndFlags) {
    const struct Case {
        const char* name;
        std::int16_t kind;
        const char* flNo;
        bool flags;
        const char* row;
        const char* message;
    } cases[] = {
        {"class 0, no flag", 0, "0", false, "125|125|0|0|0|125|0|0|0|125|125|0|125|0|0|0|125|12.5", nullptr},
        {"empty class", 0, "NULL", false, "125|125|0|0|0|125|0|0|0|125|125|0|125|0|0|0|125|12.5", nullptr},
        // ZJValue 6.25, XCValue 12.5, JJValue 143.75 x 4 %; ZBValue 149.5 x 3 %,
        // LRValue 149.5 x 7 %, SJValue 159.965 x 3.41 %; nothing rounded.
        {"class 1, all flags", 0, "1", true,
         "125|125|0|0|0|125|0|6.25|12.5|143.75|143.75|5.75|149.5|4.485|10.465|5.4548065|169.9048065|16.99048065",
         nullptr},
        // The class lacking: the message, and the row computed as class 0 (its
        // old fees of 9 not kept): ZBValue 3.75, LRValue 8.75, SJValue 133.75 x 3.41 %.
        {"class 13", 0, "13", true, "125|125|0|0|0|125|0|0|0|125|125|0|125|3.75|8.75|4.560875|142.060875|14.2060875",
         "费率号13不存在！"},
        // Proposal: the combined rate 7 % into ZBValue, no profit or tax.
        {"proposal", 6, "0", true, "125|125|0|0|0|125|0|0|0|125|125|0|125|8.75|0|0|133.75|13.375", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Files(c.kind);
        Row(QStringLiteral("1.1"), 1, 10, 12.5, QString::fromUtf8(c.flNo), c.flags, c.flags, c.flags);
        auto file = project->Open(fid);
        file->Property_Set(QString::fromUtf8(c.kind == 6 ? "综合利税率" : "技术装备费率"), c.kind == 6 ? 7 : 3);
        if (c.kind != 6) {
            file->Property_Set(QStringLiteral("计划利润率"), 7);
            file->Property_Set(QStringLiteral("税金综合税率"), 3.41);
        }
        if (c.kind == 6) file->Property_Set(QStringLiteral("综合费率文件"), 0);
        testsupport::ScriptedMsgBox boxes;
        if (c.message) boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
        compute::SubList_SLDJ_Comput(*file, QString());
        if (c.message) {
            EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
        }
        EXPECT_EQ(Computed(QStringLiteral("1.1")), QStringList({QString::fromUtf8(c.row)}));
        project.reset();
    }
}

// The item's JE_SLDJ: the rounded sum of HJValue in a route file, of JAValue in
// a bid section; JEValue and JADJ follow; items without rows are untouched.
TEST_F(PriceRowsTest, ItemSums) {
    for (const std::int16_t fType : {10, 12}) {
        SCOPED_TRACE(fType);
        Files(0, fType);
        Row(QStringLiteral("1.1"), 1, 10, 12.5, "0", false, false, false);
        Row(QStringLiteral("1.1"), 2, 10, 12.5, "1", true, true, true);
        Exec(QStringLiteral("UPDATE List SET SLValue1 = 2, JE_DE = 100, JE_SLDJ = 0, JE_Fml = 1, JEValue = 7, JADJ = 7 "
                            "WHERE FID = %1")
                 .arg(fid));
        auto file = project->Open(fid);
        file->Property_Set(QStringLiteral("技术装备费率"), 3);
        file->Property_Set(QStringLiteral("计划利润率"), 7);
        file->Property_Set(QStringLiteral("税金综合税率"), 3.41);
        compute::SubList_SLDJ_Comput(*file, QStringLiteral("1.1"));
        // HJValue 125 + 149.5 = 274.5 gives 275; JAValue 125 + 169.9048065 gives 295.
        EXPECT_EQ(
            Rows(QStringLiteral("SELECT WBS, JE_SLDJ, JEValue, JADJ FROM List WHERE FID = %1 ORDER BY WBS").arg(fid)),
            fType == 10 ? QStringList({"1|0|7|7", "1.1|275|376|188", "1.2|0|7|7"})
                        : QStringList({"1|0|7|7", "1.1|295|396|198", "1.2|0|7|7"}));
        project.reset();
    }
}

// A later run repairs any computed column of a quantity-times-price row that
// no longer matches its inputs, one column at a time, and the item's sums.
TEST_F(PriceRowsTest, ALaterRunRepairsEachStaleColumn) {
    Files(0);
    Row(QStringLiteral("1.1"), 1, 10, 12.5, "0", true, true, true);
    Row(QStringLiteral("1.1"), 2, 10, 12.5, "1", true, true, true);
    Exec(QStringLiteral("UPDATE List SET SLValue1 = 2 WHERE FID = %1").arg(fid));
    auto file = project->Open(fid);
    file->Property_Set(QStringLiteral("技术装备费率"), 3);
    file->Property_Set(QStringLiteral("计划利润率"), 7);
    file->Property_Set(QStringLiteral("税金综合税率"), 3.41);
    compute::SubList_SLDJ_Comput(*file, QString());
    const QString item =
        QStringLiteral("SELECT JE_SLDJ, JEValue, JADJ FROM List WHERE FID = %1 AND WBS = '1.1'").arg(fid);
    const QStringList rows = Computed(QStringLiteral("1.1"));
    const QStringList sums = Rows(item);
    ASSERT_EQ(rows, QStringList({"125|125|0|0|0|125|0|0|0|125|125|0|125|3.75|8.75|4.560875|142.060875|14.2060875",
                                 "125|125|0|0|0|125|0|6.25|12.5|143.75|143.75|5.75|149.5|4.485|10.465|5.4548065|"
                                 "169.9048065|16.99048065"}));
    ASSERT_EQ(sums, QStringList({"275|275|137.5"}));
    for (const char* column : {"DE999", "RGValue", "CLValue", "JXValue", "RCJ999", "ZJValue", "XCValue", "ZJRCJ",
                               "ZJDE", "JJValue", "HJValue", "ZBValue", "LRValue", "SJValue", "JAValue", "JADJ"}) {
        SCOPED_TRACE(column);
        Exec(QStringLiteral("UPDATE SubList_SLDJ SET %1 = 12345 WHERE FID = %2").arg(QLatin1String(column)).arg(fid));
        compute::SubList_SLDJ_Comput(*file, QString());
        EXPECT_EQ(Computed(QStringLiteral("1.1")), rows);
    }
    for (const char* column : {"JE_SLDJ", "JEValue", "JADJ"}) {
        SCOPED_TRACE(column);
        Exec(QStringLiteral("UPDATE List SET %1 = 12345 WHERE FID = %2").arg(QLatin1String(column)).arg(fid));
        compute::SubList_SLDJ_Comput(*file, QString());
        EXPECT_EQ(Rows(item), sums);
    }
}

// Day work of a bid section: the whole-file run raises the labour price 50 by
// 10 % to 55.00 once and clears the percentage (also in the saved sheet); a
// second run leaves 55.00; a run for one item neither raises nor clears. The
// same in a file whose day work is item 2 and in one where it is item 15.
TEST_F(PriceRowsTest, DayWorkOfABidSection) {
    for (const char* chapter : {"2", "15"}) {
        SCOPED_TRACE(chapter);
        auto& p = Project(0);
        dj = p.UnitPriceFile();
        fl = p.FeeRateFile();
        fid = p.CostFile(12, dj, fl);
        const QString labour = QString::fromUtf8(chapter) + QStringLiteral(".1");
        p.Items(fid, {QString::fromUtf8(chapter), labour});
        Row(labour, 1, 2, 50, "0", false, false, false);
        p.Set(fid, QStringLiteral("计日工劳务利税率"), 10);
        auto file = p.Open(fid);
        const QString price = QStringLiteral("SELECT DJValue, JEValue FROM SubList_SLDJ WHERE FID = %1").arg(fid);
        const QString saved = QStringLiteral(
                                  "SELECT PValue FROM Propertys WHERE FID = %1 AND Row = (SELECT Row FROM ParamXM "
                                  "WHERE TableNo = 11 AND Name = '计日工劳务利税率')")
                                  .arg(fid);
        compute::SubList_SLDJ_Comput(*file, labour);
        EXPECT_EQ(Rows(price), QStringList({"50|100"}));
        EXPECT_EQ(file->Property_Get(QStringLiteral("计日工劳务利税率")), 10);
        compute::SubList_SLDJ_Comput(*file, QString());
        EXPECT_EQ(Rows(price), QStringList({"55|110"}));
        EXPECT_EQ(file->Property_Get(QStringLiteral("计日工劳务利税率")), 0);
        EXPECT_EQ(Rows(saved), QStringList({"0"}));
        compute::SubList_SLDJ_Comput(*file, QString());
        EXPECT_EQ(Rows(price), QStringList({"55|110"}));
        project.reset();
    }
}

// ---- the whole sub-item computation of one item -------------------------------------

// Comput_FX on item 1.1.1 of the standard file, which holds line A, two
// quantity-times-price rows and two formula rows; fee class 1 with ZJFL 5,
// XCFL 10, JJFL 4; rates 3, 7, 3.41. Item 1.2 is not touched.
TEST_F(FeeChainTest, ComputFXOfAnItemWithEveryKindOfRow) {
    auto file = StandardFile(0, 10, [&](testsupport::ComputProject& p) {
        Exec(QStringLiteral("UPDATE List_FL SET ZJFL = 5, XCFL = 10, JJFL = 4 WHERE FID = %1 AND Code = 1").arg(fl));
        p.Set(fid, QStringLiteral("技术装备费率"), 3);
        p.Set(fid, QStringLiteral("计划利润率"), 7);
        p.Set(fid, QStringLiteral("税金综合税率"), 3.41);
        Exec(QStringLiteral("UPDATE List SET SLValue1 = 4 WHERE FID = %1 AND WBS = '1.1.1'").arg(fid));
        Exec(QStringLiteral("INSERT INTO SubList_SLDJ (FID, WBS, ItemCount, SLValue, DJValue, FLNo, isZB, isLR, isSJ) "
                            "VALUES (%1, '1.1.1', 1, 10, 12.5, 0, 0, 0, 0), (%1, '1.1.1', 2, 4, 25, 1, 1, 1, 1)")
                 .arg(fid));
        Exec(QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ItemCount, ComputFml, Note, JEValue) VALUES (%1, "
                            "'1.1.1', 1, '100*3%', NULL, 9), (%1, '1.1.1', 2, '{1.2}*2', 'keep', 9)")
                 .arg(fid));
    });
    const QString item12 = QStringLiteral("SELECT * FROM List WHERE FID = %1 AND WBS = '1.2'").arg(fid);
    const QStringList list12 = Rows(item12);
    const QStringList line12 = Fees(QStringLiteral("1.2"));
    file->SetWBS(QStringLiteral("1.1.1"));
    statuses.clear();
    testsupport::ScriptedMsgBox boxes;  // none expected
    compute::Comput_FX(*file);
    EXPECT_EQ(statuses.mid(statuses.size() - 4),
              QStringList({"直接费（工料机合计）",
                           "计算其他工程费、其他直接费、现场经费(综合费用)、定额直接工程费、直接工程费、间接费",
                           "直接工程费与间接费合计、装备费、利润、税金", "计算建安合计、单价"}));
    // Line A: labour 185.28, material 600, machines 125: RCJ999 910.28; DE999
    // 755 (302 a unit x 2.5); ZJValue 755 x 5 % = 37.75, XCValue 75.5; ZJDE
    // 868.25, ZJRCJ 1023.53; JJValue 868.25 x 4 % = 34.73; HJValue 1058.26;
    // ZBValue 902.98 x 3 % = 27.0894 -> 27, LRValue 63.2086 -> 63; SJValue
    // (1023.53 + 34.73 + 63) x 3.41 % = 38.234966 -> 38; JAValue 1186.26; JADJ
    // 1186.26 / 2.5 = 474.504.
    EXPECT_EQ(Fees(QStringLiteral("1.1.1")),
              QStringList({"910.28|0|37.75|75.5|868.25|1023.53|34.73|1058.26|27|63|38|1186.26|474.504"}));
    // The rows: 125 of class 0 without flags; 4 x 25 = 100 of class 1 with every
    // flag: ZJValue 5, XCValue 10, ZJDE = ZJRCJ = 115, JJValue 4.6, HJValue
    // 119.6, ZBValue 3.588, LRValue 8.372, SJValue 127.972 x 3.41 % = 4.3638452.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ROUND(JEValue, 7), DE999, RGValue, CLValue, JXValue, ") + kFeeColumns +
                   QStringLiteral(" FROM SubList_SLDJ WHERE FID = %1 ORDER BY ItemCount").arg(fid)),
              QStringList({"125|125|0|0|0|125|0|0|0|125|125|0|125|0|0|0|125|12.5",
                           "100|100|0|0|0|100|0|5|10|115|115|4.6|119.6|3.588|8.372|4.3638452|135.9238452|33.9809613"}));
    // The formula rows: 100 x 3 / 100; the row naming an item waits for the
    // pass with names and keeps its Note.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ItemCount, JEValue, Note FROM SubList_Fml WHERE FID = %1 ORDER BY ItemCount")
                       .arg(fid)),
              QStringList({"1|3|100*3/100", "2|0|keep"}));
    // The item: JE_DE 1058, JE_SLDJ 125 + 119.6 = 244.6 -> 245, JE_Fml 3;
    // JEValue 1306 over the quantity 4.
    EXPECT_EQ(Rows(QStringLiteral("SELECT JE_DE, JE_SLDJ, JE_Fml, JEValue, JADJ FROM List WHERE FID = %1 AND WBS = "
                                  "'1.1.1'")
                       .arg(fid)),
              QStringList({"1058|245|3|1306|326.5"}));
    EXPECT_EQ(Rows(item12), list12);
    EXPECT_EQ(Fees(QStringLiteral("1.2")), line12);
}

// A whole-file run of the estimate kinds: the analysis gives every item with
// lines its estimate rates (FL0 3, FL1 4 for the standard route) and the chain
// uses them; the template's rates are 1, 4, 3.41 and, in proposal estimates,
// "综合利税率" 10. Line B: DE999 300; an estimate sends the budget quota's
// material 101 to money (code 391 at its quota price, 1 x 100), so RCJ999 is
// 240 + 100 = 340; class 1 without composite rates.
TEST_F(FeeChainTest, WholeFileRunsOfEstimates) {
    const struct Case {
        std::int16_t kind;
        const char* line;  // the columns of Fees()
        const char* item;  // JE_DE, JEValue of item 1.2
    } cases[] = {
        // QTGC 340 x 3 %; ZJDE 300 x 1.03, ZJRCJ 340 x 1.03; ZBValue 3.09 -> 3,
        // LRValue 12.36 -> 12, SJValue 365.2 x 3.41 % = 12.45 -> 12.
        {4, "340|10.2|0|0|309|350.2|0|350.2|3|12|12|377.2|377.2", "350|350"},
        // ZJValue 309 x 4 % = 12.36; SJValue 362.56 x 10 % = 36.256 -> 36.
        {6, "340|10.2|12.36|0|321.36|362.56|0|362.56|0|0|36|398.56|398.56", "363|363"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto file = StandardFile(c.kind);
        testsupport::ScriptedMsgBox boxes;  // none expected
        compute::Comput_FX(*file);
        EXPECT_EQ(Fees(QStringLiteral("1.2")), QStringList({QString::fromUtf8(c.line)}));
        EXPECT_EQ(Rows(QStringLiteral("SELECT JE_DE, JEValue FROM List WHERE FID = %1 AND WBS = '1.2'").arg(fid)),
                  QStringList({QString::fromUtf8(c.item)}));
        project.reset();
    }
}

// An error inside the fee chain ends the run with the error box and keeps
// nothing of it.
TEST_F(FeeChainTest, AnErrorInTheChainUndoesTheRun) {
    auto file = StandardFile(0);
    Exec("DROP TABLE SubList_Fml");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("数据不完整（缺少数据表），操作未完成。"), vb::vbOK, QStringLiteral("TARVO"));
    compute::Comput_FX(*file);
    EXPECT_TRUE(boxes.Last().details.contains(QStringLiteral("SubList_Fml")));
    EXPECT_EQ(statuses.last(), QStringLiteral("计算建安合计、单价"));
    EXPECT_EQ(Q().Count("Report") + Q().Count("RCJList_08"), 0);
    EXPECT_EQ(Rows("SELECT DISTINCT RCJ999, JAValue FROM SubList"), QStringList({"0|0"}));
}

}  // namespace
}  // namespace computetest
