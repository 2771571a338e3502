// A number no amount can hold, stored before the cells refused it (an import,
// an older file), stops the whole-file computation: the run is undone and the
// message names the item and the line whose amounts went out of range.

#include "ComputFixture.h"
#include "compute/clsFile_XX_Comput.h"

namespace computetest {
namespace {

// The numbers out of range are stored as a file of before the store's guards holds them.
class HugeValueTest : public ComputTest {
protected:
    void SetUp() override {
        ComputTest::SetUp();
        testsupport::DropStoreGuards(*sys.db);
    }
};

TEST_F(HugeValueTest, TheStopNamesTheItemAndTheLine) {
    auto file = StandardFile(0);
    Exec(QStringLiteral("UPDATE SubList SET SubItemName = '挖土方' WHERE DEID = %1").arg(lineA));
    // Material 101 is used by line A (1.1.1, quota 1001001) and line B (1.2);
    // A comes first in the item list. Its base price is no amount.
    Exec("UPDATE List_DEDJ SET Value = 1e308 WHERE Code = 101");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(vb::vbOK);
    EXPECT_FALSE(compute::Comput(*file));
    EXPECT_EQ(boxes.Texts(), QStringList(QStringLiteral("输入的数字超出允许的范围，请重新输入！\n分项“1.1.1 "
                                                        "n1.1.1”的定额“1～1～1 挖土方”中有超出范围的数值。")));
    EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
    EXPECT_EQ(Q().Count("GYBB03", QStringLiteral("FID = %1").arg(fid)), 0);
    EXPECT_EQ(Q().Count("SubList", QStringLiteral("FID = %1 AND RCJ999 <> 0").arg(fid)), 0);
}

// Every kind of line and every number a line's amounts are made of, stored out
// of range after a good run: the next run stops at the first line in the item
// list that holds it, names that line, and leaves every table as the good run
// left it.
TEST_F(HugeValueTest, EveryLineAndEveryNumberStopsTheRunAtItsLine) {
    const QString quotaA = QStringLiteral("分项“1.1.1 n1.1.1”的定额“1～1～1 挖土方”中有超出范围的数值。");
    const QString priceRow = QStringLiteral("分项“1.2 n1.2”的数量单价行“运输费”中有超出范围的数值。");
    const QString formulaRow = QStringLiteral("分项“1.3 n1.3”的列表计算行“暂列金额”中有超出范围的数值。");
    const struct Case {
        const char* name;
        const char* sql;       // %1 the file, %2 line A, %3 the unit-price file, %4 the fee-rate file
        const char* property;  // a rate of the cost file's property sheet set to rate, or null
        double rate;
        QString place;
        bool shortRun = false;  // the quota lines skipped, as the option asks
    } cases[] = {
        {"quota line quantity", "UPDATE SubList SET Value = 1e308 WHERE DEID = %2", nullptr, 0, quotaA},
        {"quota line quantity times price, each inside its range",
         "UPDATE SubList SET Value = 1e9 WHERE DEID = %2; UPDATE List_DJ SET Value = 1e10 WHERE FID = %3 AND Code "
         "= 1",
         nullptr, 0, quotaA},
        {"quota line adjusted consumption", "UPDATE Value SET TZValue = 1e308 WHERE DEID = %2 AND RCJCode = 1", nullptr,
         0, quotaA},
        {"quantity-times-price quantity", "UPDATE SubList_SLDJ SET SLValue = 1e308 WHERE FID = %1", nullptr, 0,
         priceRow},
        {"quantity-times-price price", "UPDATE SubList_SLDJ SET DJValue = 1e308 WHERE FID = %1", nullptr, 0, priceRow},
        {"quantity-times-price product", "UPDATE SubList_SLDJ SET SLValue = 1e200, DJValue = 1e200 WHERE FID = %1",
         nullptr, 0, priceRow},
        {"quantity-times-price quantity in a run that skips the quota lines",
         "UPDATE SubList_SLDJ SET SLValue = 1e308 WHERE FID = %1", nullptr, 0, priceRow, true},
        {"formula line beyond money", "UPDATE SubList_Fml SET ComputFml = '99999999999999999999' WHERE FID = %1",
         nullptr, 0, formulaRow},
        {"labour price of the unit-price file", "UPDATE List_DJ SET Value = 1e308 WHERE FID = %3 AND Code = 1", nullptr,
         0, QStringLiteral("单价文件“单价1”的工料机“1 r1”的单价“1e+308”超出允许的范围。")},
        {"base price of the dictionary", "UPDATE List_DEDJ SET Value = 1e308 WHERE Code = 101", nullptr, 0, quotaA},
        {"fee rate of the fee-rate file", "UPDATE List_FL SET ZJFL = 1e308 WHERE FID = %4 AND Code = 1", nullptr, 0,
         QStringLiteral("费率文件“费率1”的费率“1 c1”中有超出范围的数值：“其他直接费”（ZJFL）的值“1e+308”超出允许的范围（0～"
                        "10000000000）。")},
        {"item unit price typed", "UPDATE List SET DJ_In = 1e308 WHERE FID = %1 AND WBS = '1.4'", nullptr, 0,
         QStringLiteral("分项“1.4 n1.4”中有超出范围的数值。")},
        {"item unit price times quantity",
         "UPDATE List SET DJ_In = 1e200, SLValue1 = 1e200 WHERE FID = %1 AND WBS = '1.4'", nullptr, 0,
         QStringLiteral("分项“1.4 n1.4”中有超出范围的数值。")},
        {"profit rate no single holds", "", "计划利润率", 1e308,
         QStringLiteral("属性表的“计划利润率”中有超出范围的数值。")},
        {"profit rate past its range", "", "计划利润率", 1e30,
         QStringLiteral("属性表的“计划利润率”中有超出范围的数值。")},
    };
    // The tables a run writes, row by row.
    const auto tables = [this] {
        QStringList all;
        for (const char* table :
             {"List", "SubList", "Value", "SubList_SLDJ", "SubList_Fml", "RCJList_08", "GYBB03", "GYBB03_Sum"})
            all << QString::fromLatin1(table) + QLatin1Char(':') +
                       Rows(QStringLiteral("SELECT * FROM %1 WHERE FID = %2 ORDER BY 1, 2, 3, 4")
                                .arg(QLatin1String(table))
                                .arg(fid))
                           .join(QLatin1Char('\n'));
        return all;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = StandardFile(0, 10, [&](testsupport::ComputProject& p) {
            p.Items(fid, {"1.3", "1.4"});
            Exec(QStringLiteral("UPDATE SubList SET SubItemName = '挖土方' WHERE DEID = %1").arg(lineA));
            Exec(QStringLiteral("INSERT INTO SubList_SLDJ (FID, WBS, ItemCount, Name, SLValue, DJValue, FLNo, isZB, "
                                "isLR, isSJ) VALUES (%1, '1.2', 1, '运输费', 2, 3, 1, 1, 1, 1)")
                     .arg(fid));
            Exec(QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ItemCount, Name, ComputFml) VALUES (%1, '1.3', 1, "
                                "'暂列金额', '100*3')")
                     .arg(fid));
            Exec(QStringLiteral("UPDATE List SET isLM_Fml = 1 WHERE FID = %1 AND WBS = '1.3'").arg(fid));
            // Item 1.4 is priced by its typed unit price.
            Exec(QStringLiteral("UPDATE List SET SLValue1 = 2, DJ_In = 5 WHERE FID = %1 AND WBS = '1.4'").arg(fid));
            p.Set(fid, QStringLiteral("计划利润率"), 7);
        });
        {
            testsupport::ScriptedMsgBox none;
            ASSERT_TRUE(compute::Comput(*file));
        }
        ASSERT_NE(Q().Count("GYBB03", QStringLiteral("FID = %1").arg(fid)), 0);
        QString sql = QString::fromUtf8(c.sql);
        for (const auto& [mark, value] : {std::pair{"%1", fid}, {"%2", lineA}, {"%3", dj}, {"%4", fl}})
            sql.replace(QLatin1String(mark), QString::number(value));
        for (const QString& statement : sql.split(u';', Qt::SkipEmptyParts)) Exec(statement);
        if (c.property) {
            project->Set(fid, QString::fromUtf8(c.property), c.rate);
            file->Property_Set(QString::fromUtf8(c.property), c.rate);
        }
        basMain::intSkip = c.shortRun ? 1 : 0;
        const QStringList before = tables();
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(vb::vbOK);
        EXPECT_FALSE(compute::Comput(*file));
        EXPECT_EQ(boxes.Texts(), QStringList(QStringLiteral("输入的数字超出允许的范围，请重新输入！\n") + c.place));
        EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
        EXPECT_EQ(tables(), before);
        file.reset();
        project.reset();
    }
}

// Every number a run reads beside its lines (the property sheet's lengths and
// rates, the fee-rate file's rates, the unit prices) and every quantity a unit
// price is divided by, stored outside its field's range or as no number (an
// import, an older file): the run stops before it writes anything, naming the
// property, the file's row or the quantity; it never ends "计算完成" over it.
TEST_F(HugeValueTest, EveryNumberReadBesideTheLinesStopsTheRunNamingIt) {
    const QString denormal = QStringLiteral("4.94065645841247e-324");
    const auto property = [](const char* name) {
        return QStringLiteral("属性表的“") + QString::fromUtf8(name) + QStringLiteral("”中有超出范围的数值。");
    };
    // The class, the column and the value: a rate of the standard by its item, a sum by its group.
    const auto feeRate = [](const char* column, const char* field, const char* shown, const char* why) {
        return QStringLiteral("费率文件“费率1”的费率“1 c1”中有超出范围的数值：“%1”（%2）的值“%3”%4")
            .arg(QString::fromUtf8(column), QString::fromUtf8(field), QString::fromUtf8(shown), QString::fromUtf8(why));
    };
    const auto price = [](const QString& shown) {
        return QStringLiteral("单价文件“单价1”的工料机“1 r1”的单价“") + shown + QStringLiteral("”超出允许的范围。");
    };
    const auto quotaQuantity = [&](const QString& shown) {
        return QStringLiteral("分项“1.1.1 n1.1.1”的定额“1～1～1 挖土方”的工程数量“") + shown +
               QStringLiteral("”超出允许的范围。");
    };
    const struct Case {
        const char* name;
        std::int16_t fType;
        const char* sql;       // %1 the file, %2 line A, %3 the unit-price file, %4 the fee-rate file
        const char* property;  // a property of the cost file stored as value (an SQL literal), or null
        const char* value;
        QString place;
    } cases[] = {
        {"route length 1e15", 10, "", "路线公里长", "1e15", property("路线公里长")},
        {"route length 1e300", 10, "", "路线公里长", "1e300", property("路线公里长")},
        {"route length denormal", 10, "", "路线公里长", "4.9e-324", property("路线公里长")},
        {"route length negative", 10, "", "路线公里长", "-12", property("路线公里长")},
        {"bridge length 1e15", 11, "", "桥长米", "1e15", property("桥长米")},
        {"tax rate denormal", 10, "", "税金综合税率", "4.9e-324", property("税金综合税率")},
        {"equipment rate negative", 10, "", "技术装备费率", "-50", property("技术装备费率")},
        {"profit rate infinite", 10, "", "计划利润率", "9e999", property("计划利润率")},
        {"fee rate infinite", 10, "UPDATE List_FL SET ZJFL = 9e999 WHERE FID = %4 AND Code = 1", nullptr, nullptr,
         feeRate("其他直接费", "ZJFL", "inf", "超出允许的范围（0～10000000000）。")},
        {"fee rate denormal", 10, "UPDATE List_FL SET Value11 = 4.9e-324 WHERE FID = %4 AND Code = 1", nullptr, nullptr,
         feeRate("冬季施工", "Value11", "4.94065645841247e-324", "超出允许的范围（0～10000）。")},
        {"fee rate negative of the standard's item", 10, "UPDATE List_FL SET Value23 = -3 WHERE FID = %4 AND Code = 1",
         nullptr, nullptr, feeRate("食品运费", "Value23", "-3", "超出允许的范围（0～10000）。")},
        {"fee rate negative", 10, "UPDATE List_FL SET XCFL = -1 WHERE FID = %4 AND Code = 1", nullptr, nullptr,
         feeRate("现场经费", "XCFL", "-1", "超出允许的范围（0～10000000000）。")},
        {"fee rate text", 10, "UPDATE List_FL SET JJFL = '１２' WHERE FID = %4 AND Code = 1", nullptr, nullptr,
         feeRate("间接费", "JJFL", "１２", "不是数值。")},
        {"unit price infinite", 10, "UPDATE List_DJ SET Value = 9e999 WHERE FID = %3 AND Code = 1", nullptr, nullptr,
         price("inf")},
        {"unit price denormal", 10, "UPDATE List_DJ SET Value = 4.9e-324 WHERE FID = %3 AND Code = 1", nullptr, nullptr,
         price(denormal)},
        {"unit price past the range", 10, "UPDATE List_DJ SET Value = 1e15 WHERE FID = %3 AND Code = 1", nullptr, nullptr,
         price("1e+15")},
        {"unit price negative", 10, "UPDATE List_DJ SET Value = -5 WHERE FID = %3 AND Code = 1", nullptr, nullptr,
         price("-5")},
        {"unit price text", 10, "UPDATE List_DJ SET Value = '１２' WHERE FID = %3 AND Code = 1", nullptr, nullptr,
         price("１２")},
        {"quota line quantity denormal", 10, "UPDATE SubList SET Value = 4.9e-324 WHERE DEID = %2", nullptr, nullptr,
         quotaQuantity(denormal)},
        {"quota line quantity infinite", 10, "UPDATE SubList SET Value = -9e999 WHERE DEID = %2", nullptr, nullptr,
         quotaQuantity("-inf")},
        {"quota line quantity text", 10, "UPDATE SubList SET Value = 'inf' WHERE DEID = %2", nullptr, nullptr,
         quotaQuantity("inf")},
        {"item quantity denormal", 10, "UPDATE List SET SLValue1 = 4.9e-324 WHERE FID = %1 AND WBS = '1.2'", nullptr, nullptr,
         QStringLiteral("分项“1.2 n1.2”的工程数量“") + denormal + QStringLiteral("”超出允许的范围。")},
        {"quantity-times-price quantity denormal", 10,
         "INSERT INTO SubList_SLDJ (FID, WBS, ItemCount, Name, SLValue, DJValue, FLNo) VALUES (%1, '1.2', 1, '运输费', "
         "4.9e-324, 3, 1)",
         nullptr, nullptr,
         QStringLiteral("分项“1.2 n1.2”的数量单价行“运输费”的工程数量“") + denormal +
             QStringLiteral("”超出允许的范围。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = StandardFile(0, c.fType, [&](testsupport::ComputProject&) {
            Exec(QStringLiteral("UPDATE SubList SET SubItemName = '挖土方' WHERE DEID = %1").arg(lineA));
        });
        QString sql = QString::fromUtf8(c.sql);
        for (const auto& [mark, value] : {std::pair{"%1", fid}, {"%2", lineA}, {"%3", dj}, {"%4", fl}})
            sql.replace(QLatin1String(mark), QString::number(value));
        if (!sql.isEmpty()) Exec(sql);
        // A stored property, read as the file is opened.
        if (c.property) {
            Exec(QStringLiteral("UPDATE Propertys SET PValue = %1 WHERE FID = %2 AND Row = (SELECT Row FROM ParamXM "
                                "WHERE TableNo = %3 AND Name = '%4')")
                     .arg(QString::fromUtf8(c.value))
                     .arg(fid)
                     .arg(c.fType == 10 ? 1 : 2)
                     .arg(QString::fromUtf8(c.property)));
            file->Property_Load();
        }
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(vb::vbOK);
        EXPECT_FALSE(compute::Comput(*file));
        EXPECT_EQ(boxes.Texts(), QStringList(QStringLiteral("输入的数字超出允许的范围，请重新输入！\n") + c.place));
        EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
        // Nothing of the run is kept: no table 03, no line priced.
        EXPECT_EQ(Q().Count("GYBB03", QStringLiteral("FID = %1").arg(fid)), 0);
        EXPECT_EQ(Q().Count("SubList", QStringLiteral("FID = %1 AND RCJ999 <> 0").arg(fid)), 0);
        file.reset();
        project.reset();
    }
}

// The day-work percentages of a bid section are single-precision rates too:
// one no single holds is named, and the run stops before any price is raised.
TEST_F(HugeValueTest, ADayWorkRateNoSingleHoldsIsNamed) {
    auto file = StandardFile(
        0, 12, [&](testsupport::ComputProject& p) { p.Set(fid, QStringLiteral("计日工劳务利税率"), 1e308); });
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(vb::vbOK);
    EXPECT_FALSE(compute::Comput(*file));
    EXPECT_EQ(boxes.Texts(),
              QStringList(QStringLiteral("输入的数字超出允许的范围，请重新输入！\n属性表的“计日工劳务利税率”"
                                         "中有超出范围的数值。")));
    EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
    EXPECT_EQ(Q().Count("GYBB03", QStringLiteral("FID = %1").arg(fid)), 0);
}

}  // namespace
}  // namespace computetest
