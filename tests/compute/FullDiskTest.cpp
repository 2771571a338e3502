// A full disk during a whole-file computation: the user reads that the disk is
// full and which file could not grow, nothing of the run is kept, and the
// file computes once there is room again; a full disk at the WAL's copy into
// the database file after the commit leaves the committed results and the run
// ends as a finished one (the rows are safe in the WAL and reach the file at
// the next copy).

#include <QFileInfo>

#include "ComputFixture.h"
#include "compute/clsFile_XX_Comput.h"
#include "support/FailingWrites.h"

namespace computetest {
namespace {

// The layer comes first, so that the system database opens through it.
class FullDiskTest : private testsupport::FailingWrites, public ComputTest {
protected:
    testsupport::FailingWrites& Disk() { return *this; }
    int Table03Rows() { return Q().Count("GYBB03", QStringLiteral("FID = %1").arg(fid)); }
};

TEST_F(FullDiskTest, AFullDiskAtTheCommitIsToldWithTheFileAndUndoesTheRun) {
    auto file = StandardFile(0);
    Disk().Arm(testsupport::FailingWrites::kLog);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(vb::vbOK);
    bool finished = true;
    EXPECT_NO_THROW(finished = compute::Comput(*file));
    Disk().Arm(testsupport::FailingWrites::kNone);
    EXPECT_FALSE(finished);
    EXPECT_GT(Disk().Refused(), 0);
    const QString db = QFileInfo(sys.Path()).canonicalFilePath();
    EXPECT_EQ(boxes.Texts(), QStringList(QStringLiteral("磁盘空间不足，不能写入：") + db));
    EXPECT_EQ(vb::HourglassDepth(), 0);
    EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
    EXPECT_EQ(Table03Rows(), 0);
    EXPECT_EQ(Q().Count("SubList", QStringLiteral("FID = %1 AND RCJ999 <> 0").arg(fid)), 0);
    // With room again the same file computes.
    boxes.ClearShown();
    EXPECT_TRUE(compute::Comput(*file));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_GT(Table03Rows(), 0);
}

TEST_F(FullDiskTest, AFullDiskAtTheCopyAfterTheCommitKeepsTheResultsAndFinishesTheRun) {
    auto file = StandardFile(0);
    Disk().Arm(testsupport::FailingWrites::kMain);
    testsupport::ScriptedMsgBox boxes;
    bool finished = false;
    EXPECT_NO_THROW(finished = compute::Comput(*file));
    Disk().Arm(testsupport::FailingWrites::kNone);
    EXPECT_GT(Disk().Refused(), 0);  // the copy was tried and failed
    EXPECT_TRUE(finished);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
    const int rows = Table03Rows();
    EXPECT_GT(rows, 0);
    // Another connection sees the committed rows, and so does the next start.
    auto other = dao::Database::OpenDatabase(sys.Path(), clsDB_Tarvo::SystemPassword());
    EXPECT_EQ(other->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM GYBB03 WHERE FID = %1").arg(fid),
                                   dao::dbOpenSnapshot)
                  ->Fields(0)
                  .Value()
                  .ToInt(),
              rows);
}

}  // namespace
}  // namespace computetest
