// The price-rise reserve: a new file's item list has no formula line, and the
// two properties "年造价上涨率%" and "上涨计费年限" count only through the
// formula name {部颁规定上涨预留费}. After a full run of a file whose
// properties ask for a reserve (more than one year at a rate) and whose lines
// use no such formula, the computation says so once; a file whose formula
// names it, or whose properties ask for none, hears nothing.

#include "ComputFixture.h"
#include "compute/clsFile_XX_Comput.h"

namespace computetest {
namespace {

using EscalationTellTest = ComputTest;

const QString kEscalationText = QStringLiteral(
    "本文件的年造价上涨率%（3）和上涨计费年限（2）只通过公式{部颁规定上涨预留费}计入造价；本文件没有使用该公式的"
    "计算行，工程造价增涨预留费未计列。\r\n如需计列，请在“工程造价增涨预留费”项目中加入公式“{部颁规定上涨预留费}”。");

TEST_F(EscalationTellTest, TheRateCountsOnlyThroughItsFormula) {
    const struct Case {
        const char* name;
        double rate, years;
        bool formula;  // 1.2 carries a line {部颁规定上涨预留费}
        bool told;
    } cases[] = {
        {"rate and years, no formula", 3, 2, false, true},
        {"rate and years, the formula", 3, 2, true, false},
        {"one year", 3, 1, false, false},
        {"no rate", 0, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = StandardFile(0, 10, [&](testsupport::ComputProject& p) {
            p.Set(fid, QStringLiteral("年造价上涨率%"), c.rate);
            p.Set(fid, QStringLiteral("上涨计费年限"), c.years);
            if (c.formula) {
                p.Items(fid, {"10", "10.1"});
                p.build().Formula(fid, QStringLiteral("10.1"), 1, QStringLiteral("{部颁规定上涨预留费}"));
                Exec(QStringLiteral("UPDATE List SET isLM_Fml = 1, Name = '工程造价增涨预留费' WHERE FID = %1 AND "
                                    "WBS = '10.1'")
                         .arg(fid));
            }
        });
        testsupport::ScriptedMsgBox boxes;
        if (c.told) boxes.Expect(kEscalationText, vb::vbOK, QStringLiteral("提示"));
        EXPECT_TRUE(compute::Comput(*file));
        EXPECT_EQ(boxes.Pending(), 0);
        if (!c.told) {
            EXPECT_EQ(boxes.Texts(), QStringList());
        }
        project.reset();
    }
}

}  // namespace
}  // namespace computetest
