// The adjustment marks of a quota line (TZText and CodeText) as one table over
// the worked examples and edge cases, and the pages the dialog shows for each
// library kind and project kind.

#include <gtest/gtest.h>

#include <functional>

#include "adjust/TZText.h"

namespace {

using adjust::TZTextInput;
using platform::Variant;

const Variant kNull = Variant::Null();

// One row of the table: set changes a fresh Budget() line, and the two texts are the marks
// expected for it. They are UTF-8 and must be read with fromUtf8.
struct MarksCase {
    const char* name;
    std::function<void(TZTextInput&)> set;
    const char* TZText;
    const char* CodeText;
};

// A budget line of library 1 whose display number is 1～10～5, nothing adjusted.
TZTextInput Budget() {
    TZTextInput in;
    in.DEType = 1;
    // Boxes 0, 2 and 4 hold the codes of the three auxiliary quotas, boxes 1 and 3 the amounts of
    // the first two, and box 5 the compaction factor. The third quota has no amount box.
    in.FZ = {"", "0", "", "0", "", ""};
    in.displayNumber = QStringLiteral("1～10～5");
    // Gives the short name that a mix code gets in the marks. 4116001 is left out on purpose, for
    // the case of an unknown old mix.
    in.listSJ = {{4116003, QStringLiteral("M7.5")}, {4116004, QStringLiteral("M10")}, {4117010, QStringLiteral("C20")}};
    return in;
}

TEST(TZTextBuild, MarksOfEveryExampleAndEdgeCase) {
    const MarksCase cases[] = {
        {"NothingAdjusted", [](TZTextInput&) {}, "", "1～10～5"},
        {"UniformCoefficient",
         [](TZTextInput& in) {
             // Three equal coefficients join into one 定额× mark, which CodeText spells out too.
             in.XS = {"1.2", "1.2", "1.2"};
         },
         "定额×1.2", "1～10～5定额×1.2"},
        {"AuxiliaryUniformAndTypedConsumption",
         [](TZTextInput& in) {
             // A budget code is shortened to its last three digits without leading zeros, so
             // 1010006 becomes 6. The Null consumption of 101 adds no mark, and CodeText sums up
             // the typed 5.5 as 改.
             in.FZ[0] = "1010006";
             in.FZ[1] = "2";
             in.XS = {"1.2", "1.2", "1.2"};
             in.consumption = {{Variant(1), Variant(5.5)}, {Variant(101), kNull}};
         },
         "＋6×2,定额×1.2,1量5.5", "1～10～5＋6×2,定额×1.2,改"},
        {"TwoCoefficientsOneEmpty",
         [](TZTextInput& in) {
             in.XS = {"1.1", "1.2", ""};
         },
         "工×1.1,料×1.2", "1～10～5改"},
        {"Replacement",
         [](TZTextInput& in) {
             in.replacements = {{Variant(102), Variant(101)}};
         },
         "102换101", "1～10～5改"},
        {"SubItemIndexCodeOfTwoDigits",
         [](TZTextInput& in) {
             // For library kind 5 the short code is the last two digits: 10105 gives 05, written
             // as 5.
             in.DEType = 5;
             in.FZ[0] = "10105";
             in.FZ[1] = "3";
         },
         "＋5×3", "1～10～5＋5×3"},
        {"BudgetCodeEndingIn012",
         [](TZTextInput& in) {
             in.FZ[0] = "1010012";
             in.FZ[1] = "0.5";
         },
         "＋12×0.5", "1～10～5＋12×0.5"},
        {"AmountTextAsTyped",
         [](TZTextInput& in) {
             in.FZ[0] = "1010120";
             in.FZ[1] = "2.50";
         },
         "＋120×2.50", "1～10～5＋120×2.50"},
        {"SecondWithoutFirst",
         [](TZTextInput& in) {
             in.FZ[2] = "1010008";
             in.FZ[3] = "4";
         },
         "＋8×4", "1～10～5＋8×4"},
        {"ThirdTakesTheProductOfTheAmounts",
         [](TZTextInput& in) { in.FZ = {"1010006", "2", "1010007", "1.5", "1010008", ""}; }, "＋6×2＋7×1.5＋8×3",
         "1～10～5＋6×2＋7×1.5＋8×3"},
        {"ThirdProductRoundedTo15Digits",
         [](TZTextInput& in) { in.FZ = {"1010006", "0.1", "1010007", "3", "1010008", ""}; }, "＋6×0.1＋7×3＋8×0.3",
         "1～10～5＋6×0.1＋7×3＋8×0.3"},
        {"CompositeIndexHasNoAuxiliaryNorCompactionMarks",
         [](TZTextInput& in) {
             // Codes, amounts and factor are all filled here, yet neither text changes, because
             // page 0 does not apply to a composite index.
             in.DEType = 7;
             in.page0Shown = false;
             in.FZ = {"1010006", "2", "", "0", "", "2"};
         },
         "", "1～10～5"},
        {"CompactionFactor", [](TZTextInput& in) { in.FZ[5] = "2"; }, "压机×2", "1～10～5改"},
        {"ContentsEqualToTheQuotaAddNothing",
         [](TZTextInput& in) {
             in.page2Shown = true;
             in.contents = {{Variant(5.0), Variant(5.0)}, {Variant(15.0), Variant(15.0)}, {Variant(80.0), kNull}};
         },
         "", "1～10～5"},
        {"ContentsWhoseOnlyDifferencesAreZeros",
         [](TZTextInput& in) {
             // Each pair is the quota's number, then the adjusted one. 5 against 0 is a
             // difference, but an adjusted 0 does not count as a change.
             in.page2Shown = true;
             in.contents = {{Variant(5.0), Variant(0.0)}, {Variant(15.0), Variant(15.0)}};
         },
         "", "1～10～5"},
        {"ContentsListEveryNumber",
         [](TZTextInput& in) {
             // Once one number differs, the adjusted numbers are all listed, the unchanged 15
             // included; the row whose adjusted number is Null is left out.
             in.page2Shown = true;
             in.contents = {{Variant(6.0), Variant(5.0)},
                            {Variant(15.0), Variant(15.0)},
                            {Variant(79.0), Variant(80.0)},
                            {Variant(1.0), kNull}};
         },
         "5:15:80", "1～10～5改"},
        {"ContentsOnAHiddenPageAddNothing",
         [](TZTextInput& in) {
             in.contents = {{Variant(6.0), Variant(5.0)}};
         },
         "", "1～10～5"},
        {"MixReplacedSameAmount",
         [](TZTextInput& in) {
             in.page1Shown = true;
             // A mix is old code, old amount, new code, new amount. The new amount is written only
             // when it differs: 1.07 to 1.07 ends at M10, while 1.2 in the next case adds +1.2.
             in.mixes = {{Variant(4116003), Variant(1.07), Variant(4116004), Variant(1.07)}};
         },
         "M7.5,-1.07,M10", "1～10～5改"},
        {"MixReplacedOtherAmount",
         [](TZTextInput& in) {
             in.page1Shown = true;
             in.mixes = {{Variant(4116003), Variant(1.07), Variant(4116004), Variant(1.2)}};
         },
         "M7.5,-1.07,M10,+1.2", "1～10～5改"},
        {"MixAmountOnly",
         [](TZTextInput& in) {
             in.page1Shown = true;
             // With the same code on both sides only the old name and amount are written. The
             // second mix is the same in code and amount and adds nothing.
             in.mixes = {{Variant(4117010), Variant(10.2), Variant(4117010), Variant(10.5)},
                         {Variant(4116003), Variant(1.0), Variant(4116003), Variant(1.0)}};
         },
         "C20,-10.2", "1～10～5改"},
        {"MixUnknownOldCodeStillWritesTheCommaBeforeTheNewMix",
         [](TZTextInput& in) {
             in.page1Shown = true;
             in.mixes = {{Variant(4116001), Variant(1.0), Variant(4116004), Variant(2.0)}};
         },
         ",M10,+2", "1～10～5改"},
        {"MixWithNullsIsUnchanged",
         [](TZTextInput& in) {
             in.page1Shown = true;
             in.mixes = {{Variant(4116003), Variant(1.0), kNull, kNull}};
         },
         "", "1～10～5"},
        {"MixUnknownCodesStillChange",
         [](TZTextInput& in) {
             // Neither code has a short name, so TZText stays empty, but CodeText still gets 改:
             // the change is judged by the codes, not by whether a mark was written.
             in.page1Shown = true;
             in.mixes = {{Variant(4116099), Variant(1.0), Variant(4116098), Variant(1.0)}};
         },
         "", "1～10～5改"},
        {"CentralMixing",
         [](TZTextInput& in) {
             in.page1Shown = true;
             in.station = true;
             in.XS = {"1.2", "1.2", "1.2"};
         },
         "集中拌,定额×1.2", "1～10～5定额×1.2,改"},
        {"CoefficientsThatDifferByTheirText",
         [](TZTextInput& in) {
             // The coefficients are compared as text. 1.20 equals 1.2 as a number, but the three
             // are still listed one by one, each as typed.
             in.XS = {"1.2", "1.20", "1.2"};
         },
         "工×1.2,料×1.20,机×1.2", "1～10～5改"},
        {"SwitchesInOrder",
         [](TZTextInput& in) {
             in.tunnel = true;
             in.gravel = true;
             in.FZ[5] = "1.5";
             in.XS = {"", "", "1.1"};
         },
         "机×1.1,洞内,压机×1.5,改砾石", "1～10～5改"},
        {"TypedConsumptionInGridOrder",
         [](TZTextInput& in) {
             // The marks keep the order of the rows, so 1001 comes after 1101. The Null row of
             // 2103 is skipped.
             in.consumption = {{Variant(1), Variant(2.0)},
                               {Variant(1101), Variant(0.25)},
                               {Variant(2103), kNull},
                               {Variant(1001), Variant(12.0)}};
         },
         "1量2,1101量0.25,1001量12", "1～10～5改"},
        {"IndividualPricesWithAndWithoutValue",
         [](TZTextInput& in) {
             // Unlike a consumption, a price row without a value still leaves a mark, 102价 with no
             // number behind it.
             in.page4Bound = true;
             in.prices = {{Variant(101), Variant(850.5)}, {Variant(102), kNull}};
         },
         "101价850.5,102价", "1～10～5改"},
        {"IndividualPricesOfAnUnboundPage",
         [](TZTextInput& in) {
             in.prices = {{Variant(101), Variant(850.5)}};
         },
         "", "1～10～5"},
        {"EverythingInOrder",
         [](TZTextInput& in) {
             // Fixes the order when every kind of mark occurs. CodeText repeats only the auxiliary
             // quota and the uniform coefficient and puts a single 改 for the rest.
             in.FZ = {"1010006", "2", "", "0", "", "1.2"};
             in.page1Shown = true;
             in.mixes = {{Variant(4116003), Variant(1.07), Variant(4116004), Variant(1.2)}};
             in.station = true;
             in.page2Shown = true;
             in.contents = {{Variant(5.0), Variant(6.0)}};
             in.XS = {"1.1", "1.1", "1.1"};
             in.tunnel = true;
             in.gravel = true;
             in.replacements = {{Variant(102), Variant(101)}};
             in.consumption = {{Variant(1), Variant(5.5)}};
             in.page4Bound = true;
             in.prices = {{Variant(1), Variant(60.0)}};
         },
         "＋6×2,M7.5,-1.07,M10,+1.2,集中拌,6,定额×1.1,洞内,压机×1.2,改砾石,102换101,1量5.5,1价60",
         "1～10～5＋6×2,定额×1.1,改"},
    };
    for (const MarksCase& c : cases) {
        SCOPED_TRACE(c.name);
        TZTextInput in = Budget();
        c.set(in);
        const adjust::TZTextResult r = adjust::TZText_Build(in);
        // -1 means that no amount box was refused; otherwise the value is the index of the box at
        // fault.
        EXPECT_EQ(r.badAmountBox, -1);
        EXPECT_EQ(r.TZText, QString::fromUtf8(c.TZText));
        EXPECT_EQ(r.CodeText, QString::fromUtf8(c.CodeText));
    }
}

TEST(TZTextBuild, TheThirdAuxiliaryQuotaNeedsTwoAmounts) {
    // The third quota takes the product of the first two amounts, so both must be numbers. bad is
    // the FZ index of the first one that is not: with "x" and an empty second amount it is 1, not
    // 3.
    const struct {
        const char* first;
        const char* second;
        int bad;
    } cases[] = {{"", "2", 1}, {"2", "abc", 3}, {"x", "", 1}};
    for (const auto& c : cases) {
        TZTextInput in = Budget();
        in.FZ = {"1010006", c.first, "1010007", c.second, "1010008", ""};
        const adjust::TZTextResult r = adjust::TZText_Build(in);
        EXPECT_EQ(r.badAmountBox, c.bad) << c.first << "/" << c.second;
        EXPECT_TRUE(r.TZText.isEmpty());
    }
}

TEST(TZTextBuild, SpecialCharactersAreTheFullWidthPlusAndTheMultiplicationSign) {
    TZTextInput in = Budget();
    in.FZ[0] = "1010006";
    in.FZ[1] = "2";
    const QString t = adjust::TZText_Build(in).TZText;
    // The text is ＋6×2, so the plus stands at 0 and the multiplication sign at 2. Checking code
    // points catches a look-alike such as the ASCII plus or the letter x.
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t.at(0).unicode(), 0xFF0B);
    EXPECT_EQ(t.at(2).unicode(), 0x00D7);
}

// The pages expected for one library kind and one pair of flags; sj and hl say whether the line
// has rows for page 1 and page 2.
struct PagesCase {
    int deType;
    bool sj, hl;
    std::vector<int> budget;    // pages in project kinds 0 and 2
    std::vector<int> estimate;  // pages in project kinds 4 and 6
};

TEST(DETZPages, ShownByLibraryKindProjectKindAndRows) {
    const PagesCase cases[] = {
        {1, false, false, {0, 3, 4, 7, 8}, {0, 3, 4, 5, 7, 8}},
        {1, true, false, {0, 1, 3, 4, 7, 8}, {0, 1, 3, 4, 5, 7, 8}},
        {1, false, true, {0, 2, 3, 4, 7, 8}, {0, 2, 3, 4, 5, 7, 8}},
        {1, true, true, {0, 1, 2, 3, 4, 7, 8}, {0, 1, 2, 3, 4, 5, 7, 8}},
        {3, true, false, {0, 3, 4, 7, 8}, {0, 3, 4, 5, 7, 8}},
        {3, true, true, {0, 2, 3, 4, 7, 8}, {0, 2, 3, 4, 5, 7, 8}},
        {5, true, true, {0, 3, 4, 7, 8}, {0, 3, 4, 5, 7, 8}},
        {5, false, false, {0, 3, 4, 7, 8}, {0, 3, 4, 5, 7, 8}},
        {7, true, true, {3, 4, 7, 8}, {3, 4, 5, 6, 7, 8}},
        {7, false, false, {3, 4, 7, 8}, {3, 4, 5, 6, 7, 8}},
    };
    for (const PagesCase& c : cases)
        for (int pType : {0, 2, 4, 6}) {
            // The flags count only where the kind allows them: sj opens page 1 for kind 1 alone,
            // hl opens page 2 for kinds 1 and 3. Kind 7 has no page 0 but gets page 6 in estimate
            // projects.
            const auto shown = adjust::DETZ_PagesShown(c.deType, pType, c.sj, c.hl);
            std::vector<int> pages;
            for (int i = 0; i < adjust::kPageCount; ++i)
                if (shown[static_cast<size_t>(i)]) pages.push_back(i);
            // Project kinds 4 and 6 are the estimate kinds; they add page 5 for every library kind
            // in the table.
            EXPECT_EQ(pages, pType >= 4 ? c.estimate : c.budget)
                << "DEType " << c.deType << " kind " << pType << " sj " << c.sj << " hl " << c.hl;
        }
}

}  // namespace
