// 造价计算 of a route or bridge file whose items measured in the file's length
// ("公路公里", "桥长米": those "填写公路公里（桥长米）数量" fills) hold a quantity
// other than the file's length, or none, says so once, naming both figures and
// the command; nothing is changed.

#include "ComputFixture.h"
#include "compute/clsFile_XX_Comput.h"

namespace computetest {
namespace {

class LengthQuantityTest : public ComputTest {};

TEST_F(LengthQuantityTest, ComputationTellsOnceWhenTheLengthQuantityDiffers) {
    const struct Case {
        std::int16_t fType;
        const char* property;
        const char* unit;
        const char* quantity;  // of items 1 and 1.2 (Null: never filled)
        double length;
        const char* told;  // empty: nothing said
    } cases[] = {
        // The length changed after the quantities were filled.
        {10, "路线公里长", "公路公里", "12", 12.4,
         "“n1”的数量（公路公里）为 12，与本文件的路线公里长 12.4 不同，各表的每公路公里指标将不一致。"},
        {11, "桥长米", "桥长米", "86.5", 90,
         "“n1”的数量（桥长米）为 86.5，与本文件的桥长米 90 不同，各表的每桥长米指标将不一致。"},
        // The quantities never filled.
        {10, "路线公里长", "公路公里", nullptr, 12,
         "“n1”的数量（公路公里）为空，与本文件的路线公里长 12 不同，各表的每公路公里指标将不一致。"},
        {11, "桥长米", "桥长米", nullptr, 86.5,
         "“n1”的数量（桥长米）为空，与本文件的桥长米 86.5 不同，各表的每桥长米指标将不一致。"},
        // In step, or both empty: nothing to say.
        {10, "路线公里长", "公路公里", "12.4", 12.4, ""},
        {11, "桥长米", "桥长米", "90", 90, ""},
        {10, "路线公里长", "公路公里", nullptr, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fType << " " << c.unit << " " << (c.quantity ? c.quantity : "Null"));
        project.reset();
        const QString quantity = c.quantity ? QString::fromLatin1(c.quantity) : QStringLiteral("NULL");
        auto file = StandardFile(0, c.fType, [&](testsupport::ComputProject& p) {
            p.Set(fid, QString::fromUtf8(c.property), c.length);
            Exec(QStringLiteral("UPDATE List SET Unit = '%1', SLValue1 = %2 WHERE FID = %3 AND WBS IN ('1', '1.2')")
                     .arg(QString::fromUtf8(c.unit), quantity)
                     .arg(fid));
        });
        const QStringList before = Rows(QStringLiteral("SELECT WBS, SLValue1 FROM List WHERE FID = %1").arg(fid));
        testsupport::ScriptedMsgBox boxes;
        if (*c.told)
            boxes.Expect(QString::fromUtf8(c.told) +
                             QStringLiteral("\r\n请运行“填写公路公里（桥长米）数量”，或改正其一。"),
                         vb::vbOK, QStringLiteral("提示"));
        EXPECT_TRUE(compute::Comput(*file));
        EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, SLValue1 FROM List WHERE FID = %1").arg(fid)), before);
    }
}

// A bid section takes its length from no item: nothing is said, by a run
// that went to its end (its results saved, the total row per route kilometre),
// not by one that stopped before the length was looked at.
TEST_F(LengthQuantityTest, BidSectionsSayNothing) {
    auto file = StandardFile(0, 12, [&](testsupport::ComputProject& p) {
        p.Set(fid, QStringLiteral("路线公里长"), 12.4);
        Exec(QStringLiteral("UPDATE List SET Unit = '公路公里' WHERE FID = %1 AND WBS = '1'").arg(fid));
    });
    testsupport::ScriptedMsgBox boxes;
    EXPECT_TRUE(compute::Comput(*file));
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.back(), QStringLiteral("保存计算结果"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Unit, [Value], JAValue, JADJ FROM GYBB03_Sum WHERE FID = %1").arg(fid)),
              QStringList{QStringLiteral("公路公里|12.4|1368.28|110.345161290323")});  // 1368.28 / 12.4
}

}  // namespace
}  // namespace computetest
