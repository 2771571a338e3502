// The upgrade step that gives each file stored without its maker the owner of
// the first project linking it (FileName.UserName), so that the maker's other
// projects are offered it to share. The step is found by what it writes, not
// by its number.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "database/Schema.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "support/Query.h"
#include "support/TestSupport.h"

namespace {

int FileMakerStep() {
    for (const Schema::UpgradeStep& step : Schema::UpgradeSteps())
        for (const QString& statement : step.statements)
            if (statement.startsWith(QLatin1String("UPDATE \"FileName\" SET UserName"))) return step.toVersion;
    return 0;
}

// Four files of an older database: one without a maker linked to two projects
// (the lower PID's owner takes it), one with an empty maker, one with its
// maker (kept), one no project links (left empty).
TEST(SchemaFileMakerTest, AFileWithoutItsMakerTakesTheOwnerOfTheFirstProjectLinkingIt) {
    const int step = FileMakerStep();
    ASSERT_GT(step, 1) << "no upgrade step writes FileName.UserName";
    QTemporaryDir dir;
    const QString path = dir.filePath(SystemDatabase::FileName());
    SystemDatabase::Create(path, SystemRows::DataFolder(testsupport::SourceDir()));
    {
        auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
        auto& c = *db->connection();
        c.Exec("INSERT INTO Project (PID, PType, Name, UserName) VALUES (300, 0, 'p1', 'BOB')");
        c.Exec("INSERT INTO Project (PID, PType, Name, UserName) VALUES (301, 0, 'p2', 'CAROL')");
        c.Exec("INSERT INTO FileName (FID, FType, Name, UserName) VALUES (200, 8, 'a', NULL)");
        c.Exec("INSERT INTO FileName (FID, FType, Name, UserName) VALUES (201, 9, 'b', '')");
        c.Exec("INSERT INTO FileName (FID, FType, Name, UserName) VALUES (202, 8, 'c', 'DAVE')");
        c.Exec("INSERT INTO FileName (FID, FType, Name, UserName) VALUES (203, 8, 'd', '')");
        c.Exec("INSERT INTO Proj_File (PID, FID, FType, SumFlag) VALUES (301, 200, 8, 0)");
        c.Exec("INSERT INTO Proj_File (PID, FID, FType, SumFlag) VALUES (300, 200, 8, 0)");
        c.Exec("INSERT INTO Proj_File (PID, FID, FType, SumFlag) VALUES (301, 201, 9, 0)");
        c.Exec("INSERT INTO Proj_File (PID, FID, FType, SumFlag) VALUES (300, 202, 8, 0)");
        c.Exec(QStringLiteral("PRAGMA user_version = %1").arg(step - 1));
        db->Close();
    }
    clsDB_Tarvo db;
    db.setDbPath(path);
    testsupport::Query q(*db.Database());
    EXPECT_EQ(Schema::FileVersion(*db.Database()), Schema::kVersion);
    EXPECT_EQ(q.Rows("SELECT FID, IFNULL(UserName, 'N') FROM FileName WHERE FID >= 200 ORDER BY FID"),
              QStringList({"200|BOB", "201|CAROL", "202|DAVE", "203|"}));
    // The sample's files keep the maker they were shipped with.
    EXPECT_EQ(q.Rows("SELECT FID, UserName FROM FileName WHERE FID IN (108, 109) ORDER BY FID"),
              QStringList({"108|ADMIN", "109|ADMIN"}));
}

}  // namespace
