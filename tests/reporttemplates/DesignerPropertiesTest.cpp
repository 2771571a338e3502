// The file properties the designers read exist in the shipped property
// templates for every kind that prints them: a missing name would print "0%"
// or select file 0 without a word.

#include <gtest/gtest.h>

#include "database/Kinds.h"
#include "support/Query.h"
#include "support/SystemDb.h"

namespace reporttemplatestest {
namespace {

TEST(DesignerProperties, EveryPropertyTheDesignersReadIsInTheTemplatesOfItsKinds) {
    testsupport::SystemDb sys;
    testsupport::Query q(*sys.db->Database());
    const std::int16_t projectKinds[] = {0, 2, 4, 6};
    struct Need {
        FType file;
        const char* name;
        bool byKind[4];  // project kinds 0, 2, 4, 6 that print it
    };
    const Need needs[] = {
        // Table 03 of budgets, design and feasibility estimates; the proposal form's rate.
        {FType::LX, "技术装备费率", {true, true, true, false}},
        {FType::LX, "计划利润率", {true, true, true, false}},
        {FType::LX, "税金综合税率", {true, true, true, false}},
        {FType::LX, "综合利税率", {false, false, false, true}},
        // Table 04 and the unit-price tables select by the linked files' numbers.
        {FType::LX, "综合费率文件", {true, true, true, false}},
        {FType::LX, "预算单价文件", {true, true, true, true}},
        // The unit-price tables' texts.
        {FType::DJ, "辅助生产现场费率", {true, true, true, true}},
        {FType::DJ, "不变费用系数", {true, true, true, true}},
    };
    int checked = 0;
    for (const Need& need : needs) {
        // Every cost-file kind of the project for the cost-file properties.
        std::vector<FType> kinds = {need.file};
        if (need.file == FType::LX) kinds = {FType::LX, FType::DQ, FType::LXB, FType::DQB};
        for (const FType kind : kinds) {
            const Kinds::FileKind& k = Kinds::Of(kind);
            for (int i = 0; i < 4; ++i) {
                if (!need.byKind[i] || !k.inProject[i]) continue;
                SCOPED_TRACE(testing::Message() << need.name << " file kind " << static_cast<int>(kind)
                                                << " project kind " << projectKinds[i] << " table " << k.tableNo[i]);
                EXPECT_EQ(q.Rows(QStringLiteral("SELECT COUNT(*) FROM ParamXM WHERE TableNo = %1 AND Name = '%2'")
                                     .arg(k.tableNo[i])
                                     .arg(QString::fromUtf8(need.name))),
                          QStringList{QStringLiteral("1")});
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 30);
}

}  // namespace
}  // namespace reporttemplatestest
