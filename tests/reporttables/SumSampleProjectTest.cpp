// The project summary of the shipped sample project (PID 1: route file 110,
// its only file with a summary number, unit-price file 108, fee-rate file
// 109), opened as the project manager opens it.

#include <gtest/gtest.h>

#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "project/basPublic.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"

namespace sumtest {
namespace {

constexpr std::int32_t kSampleRoute = 110;

class SummarySample : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        basMain::strAppPath = sys.Folder() + QStringLiteral("/");
        file = testsupport::OpenSampleProject(*sys.db);
        ASSERT_TRUE(file);
    }
    void TearDown() override {
        file.reset();
        basMain::gclsProject.reset();
        globals.Restore();
    }
    QStringList Rows(const QString& sql) { return testsupport::Query(*sys.db->Database()).Rows(sql); }
    void Compute() {
        testsupport::ScriptedMsgBox boxes;  // fails on any question
        compute::Comput(*file);
    }

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys{testsupport::SystemDb::kWithSampleProject};
    std::shared_ptr<clsFile_XX> file;
};

// Computed, the route file is summed alone into tables 01-1 and 02-1 of the
// route kind without a word; each amount is the file's own at the depth.
TEST_F(SummarySample, TheComputedRouteFileIsSummedAlone) {
    Compute();
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    basMain::gclsProject->mFiles_XX().Sum();
    EXPECT_EQ(Rows("SELECT DISTINCT PID, FType FROM GYBB01_1"), QStringList{"1|10"});
    EXPECT_EQ(Rows("SELECT FID, SumFlag FROM Proj_File WHERE PID = 1 AND SumFlag <> 0"),
              QStringList{QStringLiteral("%1|1").arg(kSampleRoute)});
    const QString own = QStringLiteral(
                            "SELECT WBS, JEValue FROM List WHERE FID = %1 AND (substr(WBS, 1, 2) <> '1.' OR Class < 3) "
                            "ORDER BY WBS")
                            .arg(kSampleRoute);
    const QStringList expected = Rows(own);
    ASSERT_GT(expected.size(), 5);
    EXPECT_EQ(Rows("SELECT WBS, JEValue FROM GYBB01_1 ORDER BY WBS"), expected);
    EXPECT_EQ(Rows("SELECT WBS, JE1 FROM GYBB01_1F ORDER BY WBS"), expected);
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, SLValue FROM GYBB02_1 ORDER BY RCJCode")),
              Rows(QStringLiteral("SELECT g.RCJCode, g.SLValue FROM GYBB02 g INNER JOIN List_DEDJ d ON g.RCJCode = d.Code "
                                  "WHERE g.FID = %1 ORDER BY g.RCJCode")
                       .arg(kSampleRoute)));
    // The rows follow the item tree: positions 1 … n, each item after its parent.
    EXPECT_EQ(Rows("SELECT MIN(lngSort), MAX(lngSort), COUNT(DISTINCT lngSort) FROM GYBB01_1"),
              QStringList{QStringLiteral("1|%1|%1").arg(expected.size())});
    EXPECT_EQ(Rows("SELECT c.WBS FROM GYBB01_1 c INNER JOIN GYBB01_1 p ON p.PID = c.PID AND p.FType = c.FType AND "
                   "p.WBS = rtrim(rtrim(c.WBS, '0123456789'), '.') WHERE c.WBS LIKE '%.%' AND p.lngSort > c.lngSort"),
              QStringList());
}

// The computation and the summary each tell the file's reports once, after
// their commit.
TEST_F(SummarySample, TheComputationAndTheSummaryTellTheReportsOnceAfterTheirCommit) {
    QStringList notices;
    QObject::connect(file.get(), &clsFile_XX::ReportsChanged, [&] {
        notices << QStringLiteral("depth %1").arg(sys.db->Database()->TransactionDepth());
    });
    Compute();
    EXPECT_EQ(notices, QStringList{"depth 0"});
    {
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        basMain::gclsProject->mFiles_XX().Sum();
    }
    EXPECT_EQ(notices, QStringList({"depth 0", "depth 0"}));
}

// Uncomputed, the file brings the three lines of a base of 0.
TEST_F(SummarySample, TheUncomputedRouteFileBringsTheMessageOfNoComputation) {
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("错误：项目未进行造价计算。") + vb::vbCrLf + QStringLiteral("项目名称：") + file->Name +
                     vb::vbCrLf + QStringLiteral("处理建议：请对所有参与汇总的项目进行造价计算后，再汇总！"),
                 vb::vbOK, QStringLiteral("TARVO"));
    basMain::gclsProject->mFiles_XX().Sum();
    EXPECT_EQ(boxes.Pending(), 0);
    EXPECT_EQ(Rows("SELECT SumFlag FROM Proj_File WHERE FID = 110"), QStringList{"1"});
}

// With the depth 目 the class-3 rows of part 1 enter, numbered 1, 2 … under
// each class-2 row, and the class-1 rows lose their numbers.
TEST_F(SummarySample, TheRenumberedRowsFollowTheDepth) {
    Compute();
    basMain::intSumClass = 1;
    testsupport::ScriptedMsgBox boxes;
    basMain::gclsProject->mFiles_XX().Sum();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM GYBB01_1 WHERE Class > 3 AND WBS LIKE '1.%'"), QStringList{"0"});
    EXPECT_EQ(Rows("SELECT DISTINCT strMe FROM GYBB01_1 WHERE Class = 1"), QStringList{""});
    QStringList numbers;
    int expected = 0;
    bool ok = true;
    for (const QString& row : Rows("SELECT Class, strMe FROM GYBB01_1 ORDER BY lngSort")) {
        const QStringList parts = row.split('|');
        if (parts[0] == QLatin1String("2")) expected = 1;
        if (parts[0] == QLatin1String("3")) {
            ok = ok && parts[1] == QString::number(expected);
            ++expected;
        }
    }
    EXPECT_TRUE(ok);
    EXPECT_GT(Rows("SELECT COUNT(*) FROM GYBB01_1 WHERE Class = 3").first().toInt(), 0);
}

}  // namespace
}  // namespace sumtest
