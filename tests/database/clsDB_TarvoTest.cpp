// Opening the system database through the data-access object: the password
// check, the standing recordsets and DeleteFrom with its cascades.

#include <gtest/gtest.h>

#include "platform/dao/Dao.h"
#include "support/SystemDb.h"

namespace {

using testsupport::SystemDb;

// Each test builds its own SystemDb, whose db member is the object under test and is already open
// on the file at s.Path(). Setting the path opens the database and fills the tbl… recordsets,
// which the tests read as empty or not to see how far an opening got. Where an opening must fail
// or run again, the test first closes the database, alters it or names another file. The last test
// works through the open database and counts rows with SQL.
TEST(clsDB_Tarvo, OpensTheStandingRecordsetsOnTheirKeys) {
    SystemDb s;
    auto& db = *s.db;
    EXPECT_EQ(db.dbPath(), s.Path());
    for (auto* rs : {&db.tblProject, &db.tblFileName, &db.tblPropertys, &db.tblParamOpt, &db.tblDEPB_SJ,
                     &db.tblList_DEDJ, &db.tblDECL, &db.tblDEJX, &db.tblDEJX_SJ, &db.tblDEJX_STD, &db.tblDEJX_SJ_STD,
                     &db.tblValue_FLDE, &db.tblGY02, &db.tblValue, &db.tblSubList, &db.tblList, &db.tblGY03_Sum}) {
        ASSERT_TRUE(*rs);
        EXPECT_EQ((*rs)->Type(), dao::dbOpenTable);
        EXPECT_EQ((*rs)->Index(), "PrimaryKey") << (*rs)->Name().toStdString();
    }
    // The estimate recordsets wait for a project of kind 4 or 6.
    EXPECT_FALSE(db.tblTZFL);
    // Seek works on a table recordset with a current index, so this also proves that the index set
    // above is usable, not just named.
    db.tblFileName->Seek("=", {1});
    EXPECT_FALSE(db.tblFileName->NoMatch());
}

TEST(clsDB_Tarvo, WrongPasswordOrMissingFileOpensNothing) {
    SystemDb s;
    s.db->Close();
    EXPECT_THROW(dao::Database::OpenDatabase(s.Path(), "wrong"), dao::DbError);
    clsDB_Tarvo other;
    EXPECT_THROW(other.setDbPath(s.Folder() + "/missing.mdb"), dao::DbError);
    EXPECT_FALSE(other.tblProject);
    EXPECT_FALSE(other.Database());
}

// A database protected by another password is refused with 3031 and leaves the object with nothing open, also
// when it had the right database open before.
TEST(clsDB_Tarvo, DatabaseWithAnotherPasswordOpensNothing) {
    SystemDb s;
    s.db->Close();
    // The object opened here is held by no variable. After this statement the file opens with
    // "other" and no longer with SystemPassword().
    dao::Database::OpenDatabase(s.Path(), clsDB_Tarvo::SystemPassword())
        ->NewPassword(clsDB_Tarvo::SystemPassword(), "other");
    SystemDb right;
    clsDB_Tarvo& db = *right.db;
    try {
        db.setDbPath(s.Path());
        ADD_FAILURE() << "opened with the wrong password";
    } catch (const dao::DbError& e) {
        EXPECT_EQ(e.Number(), 3031);
    }
    // The path is already that of the refused file, not of the database open before. So dbPath()
    // does not tell whether something is open; Database() does.
    EXPECT_EQ(db.dbPath(), s.Path());
    EXPECT_FALSE(db.Database());
    for (auto* rs : {&db.tblProject, &db.tblFileName, &db.tblList, &db.tblValue_FLDE}) EXPECT_FALSE(*rs);
}

TEST(clsDB_Tarvo, MissingTableLeavesOnlyItsVariableEmpty) {
    SystemDb s;
    s.db->Database()->Execute("DROP TABLE DEJX_SJ_STD");
    // Setting the same path again repeats the opening, now against a file that lacks one table.
    s.db->setDbPath(s.Path());
    EXPECT_FALSE(s.db->tblDEJX_SJ_STD);
    EXPECT_TRUE(s.db->tblDEJX_SJ);
    EXPECT_TRUE(s.db->tblValue_FLDE);
    EXPECT_FALSE(s.db->Table_Get("NoSuchTable"));
}

TEST(clsDB_Tarvo, DeleteFromOneItemOrTheWholeFile) {
    SystemDb s;
    auto d = s.db->Database();
    d->Execute("INSERT INTO FileName (FID, Name, FType) VALUES (500, 'r', 10)");
    for (const char* wbs : {"1", "1.2", "1.2.1", "2"})
        d->Execute(QStringLiteral("INSERT INTO List (FID, WBS, Parent) VALUES (500, '%1', '0')").arg(wbs));
    auto count = [&](const QString& where) {
        auto rs = d->OpenRecordset("SELECT COUNT(*) AS n FROM List WHERE " + where, dao::dbOpenSnapshot);
        return rs->Fields("n").Value().ToInt();
    };
    // Only the exact code goes: of four rows three stay, among them 1.2.1, although its code lies
    // under 1.2.
    s.db->DeleteFrom("List", 500, "1.2");
    EXPECT_EQ(count("FID = 500"), 3);
    EXPECT_EQ(count("WBS = '1.2.1'"), 1);
    s.db->DeleteFrom("List", 500);
    EXPECT_EQ(count("FID = 500"), 0);
    d->Execute("INSERT INTO List (FID, WBS, Parent) VALUES (500, '1', '0')");
    // Deleting the registry row takes the file's List rows with it, without a separate call for
    // List.
    s.db->DeleteFrom("FileName", 500);
    EXPECT_EQ(count("FID = 500"), 0);
}

}  // namespace
