// A number no amount can hold, stored before the cells refused it (an import,
// an older file), stops the whole-file computation: the run is undone and the
// message names the item and the line whose amounts went out of range.

#include "ComputFixture.h"

namespace computetest {
namespace {

class HugeValueTest : public ComputTest {};

TEST_F(HugeValueTest, TheStopNamesTheItemAndTheLine) {
    auto file = StandardFile(0);
    Exec(QStringLiteral("UPDATE SubList SET SubItemName = '挖土方' WHERE DEID = %1").arg(lineA));
    // Material 101 is used by line A (1.1.1, quota 1001001) and line B (1.2);
    // A comes first in the item list.
    Exec("UPDATE List_DJ SET Value = 1e308 WHERE Code = 101");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(vb::vbOK);
    EXPECT_FALSE(file->Comput());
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
        {"quota line quantity times price",
         "UPDATE SubList SET Value = 1e200 WHERE DEID = %2; UPDATE List_DJ SET Value = 1e200 WHERE FID = %3 AND Code "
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
         0, quotaA},
        {"base price of the dictionary", "UPDATE List_DEDJ SET Value = 1e308 WHERE Code = 101", nullptr, 0, quotaA},
        {"fee rate of the fee-rate file", "UPDATE List_FL SET ZJFL = 1e308 WHERE FID = %4 AND Code = 1", nullptr, 0,
         quotaA},
        {"item unit price typed", "UPDATE List SET DJ_In = 1e308 WHERE FID = %1 AND WBS = '1.4'", nullptr, 0,
         QStringLiteral("分项“1.4 n1.4”中有超出范围的数值。")},
        {"item unit price times quantity",
         "UPDATE List SET DJ_In = 1e200, SLValue1 = 1e200 WHERE FID = %1 AND WBS = '1.4'", nullptr, 0,
         QStringLiteral("分项“1.4 n1.4”中有超出范围的数值。")},
        {"profit rate no single holds", "", "计划利润率", 1e308,
         QStringLiteral("属性表的“计划利润率”中有超出范围的数值。")},
        {"profit rate making the amounts overflow", "", "计划利润率", 1e30, quotaA},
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
            ASSERT_TRUE(file->Comput());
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
        EXPECT_FALSE(file->Comput());
        EXPECT_EQ(boxes.Texts(), QStringList(QStringLiteral("输入的数字超出允许的范围，请重新输入！\n") + c.place));
        EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
        EXPECT_EQ(tables(), before);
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
    EXPECT_FALSE(file->Comput());
    EXPECT_EQ(boxes.Texts(),
              QStringList(QStringLiteral("输入的数字超出允许的范围，请重新输入！\n属性表的“计日工劳务利税率”"
                                         "中有超出范围的数值。")));
    EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
    EXPECT_EQ(Q().Count("GYBB03", QStringLiteral("FID = %1").arg(fid)), 0);
}

}  // namespace
}  // namespace computetest
