// The bill's rules over the rows of a bid-section file: one case per rule and
// kind of row, each a small change of a well-formed bill and the message it
// is refused with (empty: the rows keep every rule).

#include "BillTotalsFixture.h"

#include <functional>

#include "bill/BillRules.h"
#include "platform/Errors.h"
#include "platform/dao/Database.h"
#include "support/Builder.h"

namespace billtest {
namespace {

// Applies one small edit at a time to a bill that keeps the rules, and compares the exact refusal
// text. WellFormed stores the rows once; the test then walks the RuleCases table, runs each edit
// inside a transaction, asks Rules_Broken for the message and Rules_Check for the matching
// exception, and rolls back. The cases therefore share one starting bill and do not depend on each
// other's order. The public using declarations let the edits, which are lambdas outside the class,
// reach the fixture's file id and helpers. A second test runs Rules_Check on a file of another
// kind.
class BillRulesTest : public BillTotalsTest {
public:
    using BillTotalsTest::fid;
    using BillTotalsTest::Formula;
    using BillTotalsTest::project;
    using BillTotalsTest::Set;

    // A well-formed bill: chapters 100 and 200 with items, 203-0 a summary
    // item with a child, the total rows, the day work with its labour row.
    void WellFormed() {
        project->Items(fid, {"1", "1.1", "1.1.1", "1.2", "1.2.1", "1.2.1.1", "11", "12", "15", "15.1", "18", "20"});
        // Each triple is the row's WBS, its code (strMe) and its name. The chapter codes have to
        // agree with the number in 第…章, and 204-1-a under 203-0 shows that a child's code may
        // differ from its parent's.
        const char* names[][3] = {{"1", "一", "工程量清单"},         {"1.1", "100", "第100章 总则"},
                                  {"1.1.1", "101-1", "保险费"},       {"1.2", "200", "第200章 路基"},
                                  {"1.2.1", "203-0", "挖方"},         {"1.2.1.1", "204-1-a", "利用方"},
                                  {"11", "二", "专项暂定金额小计"},   {"12", "三", "清单合计减去专项暂定金额"},
                                  {"15", "四", "计日工合计"},         {"15.1", "1", "劳务"},
                                  {"18", "五", "不可预见费"},         {"20", "六", "投标报价"}};
        for (const auto& n : names)
            Set(QString::fromUtf8(n[0]), QStringLiteral("strMe = '%1', Name = '%2'")
                                             .arg(QString::fromUtf8(n[1]), QString::fromUtf8(n[2])));
        // A typed amount is accepted here because 1.1.1 has neither children nor lines; the same
        // field on chapter 1.1 or on 1.2.1 would be refused.
        Set("1.1.1", "SLValue1 = 1, JE_In = 85000");
        Set("1.2.1.1", "SLValue1 = 96000");
        project->Line(fid, "1.2.1.1", 96, {{1, 1.0}});
        // 不可预见费 is the exception among the total rows: it may hold a formula line and a typed
        // amount, while a quota line, a typed price or a child on it is refused, as the cases
        // below show.
        Formula("18", "{12}*3%");
        Set("18", "JE_In = 5000");
    }
};

struct RuleCase {
    const char* name;
    // Runs after WellFormed and inside the case's transaction, so it states only what differs from
    // the well-formed bill.
    std::function<void(BillRulesTest&)> edit;
    // The whole expected text in UTF-8, line break and quoted row included. Use "" for a bill that
    // must pass, never null, since the test reads its first character.
    const char* message;
};

// Every kind of row of the bill (chapter, item with lines, item with
// children, each total row, day work) against each rule.
const std::vector<RuleCase>& RuleCases() {
    static const std::vector<RuleCase> cases{
        {"the well-formed bill", [](BillRulesTest&) {}, ""},
        {"an item under 投标报价",
         [](BillRulesTest& t) {
             t.project->Items(t.fid, {"20.1"});
             // The message quotes this code and name, then the parent's. The next case leaves its
             // new row as Items makes it, hence “1 n11.1” there.
             t.Set("20.1", "strMe = '888-1', Name = '新增项目', JE_In = 1000");
         },
         "清单规则：合计行不能有下级项目！\r\n项目：“888-1 新增项目”（在“六 投标报价”下）"},
        {"an item under 专项暂定金额小计",
         [](BillRulesTest& t) { t.project->Items(t.fid, {"11.1"}); },
         "清单规则：合计行不能有下级项目！\r\n项目：“1 n11.1”（在“二 专项暂定金额小计”下）"},
        {"an item under 不可预见费",
         [](BillRulesTest& t) {
             t.project->Items(t.fid, {"18.1"});
             t.Set("18.1", "strMe = '410-1', Name = '搬入'");
         },
         "清单规则：合计行不能有下级项目！\r\n项目：“410-1 搬入”（在“五 不可预见费”下）"},
        {"a quota line on 投标报价", [](BillRulesTest& t) { t.project->Line(t.fid, "20", 1, {{1, 1.0}}); },
         "清单规则：合计行不能有定额、数量单价或计算式细目！\r\n项目：“六 投标报价”"},
        {"a quantity-times-price line on 清单合计减去专项暂定金额",
         [](BillRulesTest& t) { t.project->build().QuantityPrice(t.fid, "12", 1, 2, 3); },
         "清单规则：合计行不能有定额、数量单价或计算式细目！\r\n项目：“三 清单合计减去专项暂定金额”"},
        {"a formula line on 专项暂定金额小计", [](BillRulesTest& t) { t.Formula("11", "100"); },
         "清单规则：合计行不能有定额、数量单价或计算式细目！\r\n项目：“二 专项暂定金额小计”"},
        {"a quota line on 不可预见费", [](BillRulesTest& t) { t.project->Line(t.fid, "18", 1, {{1, 1.0}}); },
         "清单规则：合计行不能有定额、数量单价或计算式细目！\r\n项目：“五 不可预见费”"},
        {"a typed amount on 投标报价", [](BillRulesTest& t) { t.Set("20", "JE_In = 123"); },
         "清单规则：合计行不能输入数量、单价或金额！\r\n项目：“六 投标报价”"},
        {"a quantity on 专项暂定金额小计", [](BillRulesTest& t) { t.Set("11", "SLValue1 = 99"); },
         "清单规则：合计行不能输入数量、单价或金额！\r\n项目：“二 专项暂定金额小计”"},
        {"a second quantity on 清单合计减去专项暂定金额", [](BillRulesTest& t) { t.Set("12", "SLValue2 = 2"); },
         "清单规则：合计行不能输入数量、单价或金额！\r\n项目：“三 清单合计减去专项暂定金额”"},
        {"a typed price on 不可预见费", [](BillRulesTest& t) { t.Set("18", "DJ_In = 12"); },
         "清单规则：合计行不能输入数量、单价或金额！\r\n项目：“五 不可预见费”"},
        {"a child of an item with a quota line",
         [](BillRulesTest& t) {
             // WellFormed typed 85000 into this item, so with a child it also meets the condition
             // of the rule on typed amounts; the expected message shows that the rule on lines is
             // reported first. It names the parent, not the new child.
             t.project->Line(t.fid, "1.1.1", 1, {{1, 1.0}});
             t.project->Items(t.fid, {"1.1.1.1"});
         },
         "清单规则：已有计算细目的项目不能有子项！\r\n项目：“101-1 保险费”"},
        {"a formula line on an item with children", [](BillRulesTest& t) { t.Formula("1.2.1", "1+1"); },
         "清单规则：已有计算细目的项目不能有子项！\r\n项目：“203-0 挖方”"},
        {"a typed amount on a chapter", [](BillRulesTest& t) { t.Set("1.1", "JE_In = 123456"); },
         "清单规则：章不能输入单价或金额，章的金额为其清单项目之和！\r\n项目：“100 第100章 总则”"},
        {"a typed price on a chapter without items",
         [](BillRulesTest& t) {
             t.project->Items(t.fid, {"1.3"});
             // Code 300 matches 第300章, so the numbering rule stays quiet, and without children
             // only being a chapter can refuse the price.
             t.Set("1.3", "strMe = '300', Name = '第300章 路面', DJ_In = 5");
         },
         "清单规则：章不能输入单价或金额，章的金额为其清单项目之和！\r\n项目：“300 第300章 路面”"},
        {"a typed price on an item with children", [](BillRulesTest& t) { t.Set("1.2.1", "DJ_In = 66816"); },
         "清单规则：有子项的项目不能输入单价或金额，其金额为子项之和！\r\n项目：“203-0 挖方”"},
        {"a typed amount on the day work", [](BillRulesTest& t) { t.Set("15", "JE_In = 10"); },
         "清单规则：有子项的项目不能输入单价或金额，其金额为子项之和！\r\n项目：“四 计日工合计”"},
        {"a chapter's code typed over", [](BillRulesTest& t) { t.Set("1.2", "strMe = '1000'"); },
         "清单规则：章的清单编码不符合编码规则（与章名“第…章”的章号相同，各章不同）！\r\n项目：“1000 第200章 路基”"},
        {"a chapter's code of letters", [](BillRulesTest& t) { t.Set("1.1", "strMe = '10A'"); },
         "清单规则：章的清单编码不符合编码规则（与章名“第…章”的章号相同，各章不同）！\r\n项目：“10A 第100章 总则”"},
        {"two chapters of one code",
         [](BillRulesTest& t) {
             // Both names lose their 第…章 number, leaving the shared code 100 as the only fault.
             // Had 1.2 kept 第200章, code 100 would already be refused for not matching it.
             t.Set("1.1", "Name = '总则'");
             t.Set("1.2", "strMe = '100', Name = '路基'");
         },
         "清单规则：章的清单编码不符合编码规则（与章名“第…章”的章号相同，各章不同）！\r\n项目：“100 路基”"},
        {"a chapter of another name keeps a code of its own",
         [](BillRulesTest& t) { t.Set("1.2", "strMe = '2', Name = '路基工程'"); }, ""},
        {"a chapter without a code, as an imported bill has",
         [](BillRulesTest& t) { t.Set("1.2", "strMe = NULL, Name = '章C'"); }, ""},
        {"a chapter of its own name and code",
         [](BillRulesTest& t) {
             t.project->Items(t.fid, {"1.3"});
             t.Set("1.3", "strMe = '800', Name = '第800章 其他'");
         },
         ""},
        {"a typed amount of 不可预见费 and a typed price of an item",
         [](BillRulesTest& t) {
             t.Set("18", "JE_In = 7000");
             // A price is accepted on this childless item, whereas the same field is refused on 18
             // and on 1.2.1.
             t.Set("1.1.1", "DJ_In = 12.5");
         },
         ""},
        {"day-work rows with their price lines",
         [](BillRulesTest& t) { t.project->build().QuantityPrice(t.fid, "15.1", 1, 2, 3); }, ""},
    };
    return cases;
}

TEST_F(BillRulesTest, EachRuleRefusesItsRowAndAWellFormedBillPasses) {
    WellFormed();
    dao::Database& db = *sys.db->Database();
    for (const RuleCase& c : RuleCases()) {
        SCOPED_TRACE(c.name);
        {
            dao::Transaction trans(db);
            c.edit(*this);
            // A failed EXPECT does not leave the loop body, so the rollback and the remaining
            // cases still run.
            EXPECT_EQ(bill::Rules_Broken(db, fid), QString::fromUtf8(c.message));
            if (*c.message) {
                try {
                    bill::Rules_Check(db, fid);
                    // Reached only when nothing was thrown; without it a check that lets the bad
                    // row pass would go unnoticed here.
                    ADD_FAILURE() << "Rules_Check passed";
                } catch (const platform::Error& e) {
                    EXPECT_EQ(e.Description(), QString::fromUtf8(c.message));
                }
            } else {
                EXPECT_NO_THROW(bill::Rules_Check(db, fid));
            }
            // Restores the well-formed bill for the next case. Otherwise 20.1 from the first
            // refused case would still break the bill in later ones, and 1.3, which two cases add,
            // would be added twice.
            trans.Rollback();
        }
    }
}

// A route file keeps its own tree: rows under any top-level row, typed
// amounts anywhere. The check passes it without a look.
TEST_F(BillRulesTest, FilesOtherThanBidSectionsAreNotChecked) {
    const std::int32_t route = project->CostFile(10, dj, fl, QStringLiteral("路线"));
    project->Items(route, {"1", "20", "20.1"});
    // Direct SQL because Set takes no file id. All three rows get an amount, 20 included, and 20.1
    // lies under 20: in a bid section either would be refused.
    sys.db->Database()->Execute(QStringLiteral("UPDATE List SET JE_In = 5 WHERE FID = %1").arg(route));
    EXPECT_NO_THROW(bill::Rules_Check(*sys.db->Database(), route));
}

}  // namespace
}  // namespace billtest
