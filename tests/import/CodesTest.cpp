// Item codes from version-5 level numbers and the conversion of version-5
// formula variables.

#include <gtest/gtest.h>

#include "import/WBS_Levels.h"
#include "import/clsProjInput_Tarvo5.h"
#include "support/TestSupport.h"

namespace {

using testsupport::U;

// One row of level numbers with the results expected for it. The levels stand in the order 部, 项,
// 目, 节.
struct LevelCase {
    const char* name;
    ProjImport::ItemLevels levels;
    const char* code;
    // Number of the deepest level that counts: 20 for 1.3.20.
    int intMe;
    // Position of that level, 1 to 4, not the count of parts in the code: {0, 3, 0, 0} has the
    // code "3" but Class 2.
    int Class;
    // "0" when no level above counts.
    const char* parent;
};

TEST(ItemCodes, LevelsJoinFromTheTopAndTheFirstZeroEndsTheCode) {
    const LevelCase cases[] = {
        {"a 部 row", {1, 0, 0, 0}, "1", 1, 1, "0"},
        {"a 项 row", {1, 3, 0, 0}, "1.3", 3, 2, "1"},
        {"a 目 row", {1, 3, 20, 0}, "1.3.20", 20, 3, "1.3"},
        {"a 节 row", {1, 3, 20, 4}, "1.3.20.4", 4, 4, "1.3.20"},
        {"a level after a 0 is ignored", {2, 0, 5, 0}, "2", 2, 1, "0"},
        {"BNo 0 with XNo 3 gives 3", {0, 3, 0, 0}, "3", 3, 2, "0"},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case: no case expects 0, so an output left unset fails.
        std::int32_t intMe = 0;
        std::int16_t Class = 0;
        EXPECT_EQ(ProjImport::WBS_XMJ(c.levels, intMe, Class), QString::fromLatin1(c.code));
        EXPECT_EQ(intMe, c.intMe);
        EXPECT_EQ(Class, c.Class);
        EXPECT_EQ(ProjImport::WBS_Parent(c.levels), QString::fromLatin1(c.parent));
    }
}

// Replaced text must not be converted again: "{5}*{6}" yields a "{4}", which a second pass would
// turn into {人工工日总数}. The brackets around the sum for {5} keep the product right.
TEST(FormulaConversion, VersionFiveVariablesBecomeTheNamesOfThisSystem) {
    const std::pair<const char*, const char*> cases[] = {
        {"{1}*2%", "{建安费}*2%"},
        {"({1}-{2})*0.5", "({建安费}-{定额建安费})*0.5"},
        {"{3}+{4}", "{总用电量}+{人工工日总数}"},
        {"{5}*{6}", "({直接费}+{间接费})*{4}"},
        {"{12}", "{建安费}"},
        {"1000*3%", "1000*3%"},
        {"", ""},
        // A group of no version-5 variable is kept as written, never the
        // preceding group's replacement.
        {"{1}+{9}", "{建安费}+{9}"},
        {"{}+{2}", "{}+{定额建安费}"},
        // A "{" without "}": the rest as written.
        {"{2}*{3", "{定额建安费}*{3"},
        {"a{1", "a{1"},
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(from);
        EXPECT_EQ(clsProjInput_Tarvo5::Fml_Convert(U(from)), U(to));
    }
}

}  // namespace
