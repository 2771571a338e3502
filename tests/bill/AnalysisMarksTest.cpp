// The analysis marks of a chapter: bill::isAnalyse_Set over the rows
// of a bid-section file.

#include "bill/BillFixture.h"
#include "bill/clsDB_Tarvo_BD.h"

namespace billtest {
namespace {

// Builds one bill tree and checks which rows bill::isAnalyse_Set marks or clears below a given WBS
// code. SetUp leaves every row unmarked, and the tests read the outcome back through Marked, which
// looks only at the file in fid.
class AnalysisMarks : public itemlisttest::ItemListFixture {
protected:
    void SetUp() override {
        ItemListFixture::SetUp();
        File(12, {"1", "1.1", "1.1.1", "1.1.2", "1.1.2.1", "1.1.3", "1.1.4", "1.10", "1.10.2", "1.2", "1.2.1"});
        // Quota items with a quantity, but 1.1.2 (a chapter of its own, no
        // quota lines), 1.1.3 (quantity 0) and 1.1.4 (priced otherwise).
        Exec(QStringLiteral("UPDATE List SET isLM_DE = 1, SLValue1 = 2, isAnalyse = 0 WHERE FID = %1").arg(fid));
        Exec(QStringLiteral("UPDATE List SET isLM_DE = 0 WHERE FID = %1 AND WBS IN ('1.1.2', '1.1.4')").arg(fid));
        Exec(QStringLiteral("UPDATE List SET SLValue1 = 0 WHERE FID = %1 AND WBS = '1.1.3'").arg(fid));
    }
    // Sorted as text, so 1.10 comes before 1.2 in the expected lists.
    QStringList Marked() {
        return Q().Texts(
            QStringLiteral("SELECT WBS FROM List WHERE FID = %1 AND isAnalyse <> 0 ORDER BY WBS").arg(fid));
    }
};

TEST_F(AnalysisMarks, MarkingTakesTheQuotaItemsWithAQuantityAtEveryDepthBelowTheItem) {
    bill::isAnalyse_Set(*sys.db, fid, QStringLiteral("1.1"), true);
    EXPECT_EQ(Marked(), QStringList({"1.1.1", "1.1.2.1"}));
}

TEST_F(AnalysisMarks, UnmarkingClearsEveryQuotaItemWhateverItsQuantity) {
    // With every row marked first, the survivors show what the call leaves alone: 1.1 itself, rows
    // without the quota flag and rows outside 1.1.
    Exec(QStringLiteral("UPDATE List SET isAnalyse = 1 WHERE FID = %1").arg(fid));
    bill::isAnalyse_Set(*sys.db, fid, QStringLiteral("1.1"), false);
    EXPECT_EQ(Marked(), QStringList({"1", "1.1", "1.1.2", "1.1.4", "1.10", "1.10.2", "1.2", "1.2.1"}));
}

TEST_F(AnalysisMarks, ACodeThatOnlyBeginsLikeTheItemIsNotBelowIt) {
    bill::isAnalyse_Set(*sys.db, fid, QStringLiteral("1.1"), true);
    EXPECT_FALSE(Marked().contains(QStringLiteral("1.10.2")));
    bill::isAnalyse_Set(*sys.db, fid, QStringLiteral("1"), true);
    EXPECT_EQ(Marked(), QStringList({"1.1", "1.1.1", "1.1.2.1", "1.10", "1.10.2", "1.2", "1.2.1"}));
}

TEST_F(AnalysisMarks, TheFileIsTheOnlyOneChanged) {
    // File moves fid to the new file, so the first number is kept for the call.
    const std::int32_t first = fid;
    File(12, {"1", "1.1", "1.1.1"});
    Exec(QStringLiteral("UPDATE List SET isLM_DE = 1, SLValue1 = 2, isAnalyse = 0 WHERE FID = %1").arg(fid));
    bill::isAnalyse_Set(*sys.db, first, QStringLiteral("1.1"), true);
    // 1.1.1 of the second file would qualify too, so an empty list proves the restriction to one
    // FID.
    EXPECT_EQ(Marked(), QStringList());
}

}  // namespace
}  // namespace billtest
