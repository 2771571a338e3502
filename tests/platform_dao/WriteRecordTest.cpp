// The record of what a unit wrote (dao::WriteRecord): each table written
// with the files of its rows, whatever wrote them (a statement, a record
// set, a trigger); the checks that see it before the commit and refuse the
// unit whole, a write with no transaction open included; and the notices
// told after the commit, never after a rollback.

#include <gtest/gtest.h>

#include <set>

#include "DaoTestSupport.h"
#include "platform/dao/Connection.h"
#include "platform/dao/WriteRecord.h"

namespace {

using namespace dao;

class WriteRecordTest : public daotest::DaoTest {
protected:
    void SetUp() override {
        daotest::DaoTest::SetUp();
        db = Make("r.db", {"CREATE TABLE Item (FID INTEGER, WBS TEXT, Qty DOUBLE)", "CREATE TABLE Dict (k INTEGER)",
                           "CREATE TABLE Echo (FID INTEGER)", "INSERT INTO Item (FID, WBS, Qty) VALUES (7, '1', 1)"});
        db->connection()->Exec(QStringLiteral(
            "CREATE TRIGGER Item_Echo AFTER INSERT ON Item BEGIN INSERT INTO Echo (FID) VALUES (NEW.FID + 100); END"));
        db->connection()->SchemaChanged();
        db->KeepWriteRecord();
        CommitCheck_Register("test", [this](Database& d, const WriteRecord& rec) {
            seen.push_back(rec);
            if (const WrittenRows* rows = rec.Table("item"); rows && refuse) {
                // A check reads through the database; the row it reads is the unit's own.
                auto rs = d.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Item WHERE Qty < 0"), dbOpenSnapshot);
                if (rs->Fields(0).Value().ToInt64() > 0) throw DbError(errObjectInvalid, QStringLiteral("负数"));
            }
            // A check may write; what it writes is not recorded again.
            d.Execute(QStringLiteral("INSERT INTO Dict (k) VALUES (1)"));
        });
        CommitNotice_Register("test", [this](Database&, const WriteRecord& rec) { noticed.push_back(rec); });
    }
    void TearDown() override {
        CommitCheck_Register("test", nullptr);
        CommitNotice_Register("test", nullptr);
    }
    std::int64_t Count(const QString& sql) {
        return db->OpenRecordset(sql, dbOpenSnapshot)->Fields(0).Value().ToInt64();
    }

    std::shared_ptr<Database> db;
    std::vector<WriteRecord> seen, noticed;
    bool refuse = true;
};

TEST_F(WriteRecordTest, ATransactionRecordsEachTableWithTheFilesOfItsRows) {
    {
        Transaction t(*db);
        db->Execute(QStringLiteral("INSERT INTO Item (FID, WBS, Qty) VALUES (8, '2', 3)"));
        db->Execute(QStringLiteral("UPDATE Item SET Qty = 2 WHERE FID = 7"));
        db->Execute(QStringLiteral("INSERT INTO Dict (k) VALUES (5)"));
        t.Commit();
    }
    ASSERT_EQ(seen.size(), 1u);
    const WriteRecord& rec = seen[0];
    const WrittenRows* item = rec.Table("ITEM");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->added);
    EXPECT_TRUE(item->changed);
    EXPECT_FALSE(item->deleted);
    EXPECT_EQ(item->files, (std::set<std::int64_t>{7, 8}));
    EXPECT_FALSE(item->anyFile);
    // A trigger's rows are the unit's too; a table without FID is of no file.
    EXPECT_TRUE(rec.Wrote("Echo", 108));
    ASSERT_NE(rec.Table("Dict"), nullptr);
    EXPECT_TRUE(rec.Table("Dict")->anyFile);
    EXPECT_EQ(rec.Files({"It*", "Echo"}), (std::set<std::int64_t>{7, 8, 108}));
    // The check's own write went unrecorded; the notice came after the commit
    // with the same record.
    ASSERT_EQ(noticed.size(), 1u);
    EXPECT_EQ(noticed[0].Tables().size(), 3u);
}

TEST_F(WriteRecordTest, ACheckRefusesTheUnitWholeAndNothingIsNoticed) {
    {
        Transaction t(*db);
        db->Execute(QStringLiteral("INSERT INTO Item (FID, WBS, Qty) VALUES (8, '2', 3)"));
        db->Execute(QStringLiteral("INSERT INTO Item (FID, WBS, Qty) VALUES (8, '3', -1)"));
        EXPECT_THROW(t.Commit(), DbError);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Item")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Dict")), 0);
    EXPECT_TRUE(noticed.empty());
    // The next unit records afresh.
    db->Execute(QStringLiteral("UPDATE Item SET Qty = 4"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].Tables().size(), 1u);
    EXPECT_EQ(Count(QStringLiteral("SELECT Qty FROM Item")), 4);
}

TEST_F(WriteRecordTest, AWriteWithNoTransactionOpenIsAUnitOfItsOwn) {
    // Refused whole: the statement's row and the trigger's are gone.
    EXPECT_THROW(db->Execute(QStringLiteral("INSERT INTO Item (FID, WBS, Qty) VALUES (9, '1', -5)")), DbError);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Item")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Echo")), 0);
    EXPECT_EQ(db->TransactionDepth(), 0);
    // Taken: the rows it changed and the row it added are the statement's,
    // though the check wrote after it; a record set finds its new row.
    db->Execute(QStringLiteral("UPDATE Item SET Qty = 6 WHERE FID = 7"));
    EXPECT_EQ(db->RecordsAffected(), 1);
    auto rs = db->OpenRecordset(QStringLiteral("Item"), dbOpenDynaset);
    rs->AddNew();
    rs->Fields(QStringLiteral("FID")) = platform::Variant(11);
    rs->Fields(QStringLiteral("WBS")) = platform::Variant(QStringLiteral("4"));
    rs->Fields(QStringLiteral("Qty")) = platform::Variant(2.5);
    rs->Update();
    rs->Requery();
    rs->FindFirst(QStringLiteral("FID = 11"));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields(QStringLiteral("Qty")).Value().ToDouble(), 2.5);
    EXPECT_TRUE(seen.back().Wrote("Item", 11));
    EXPECT_TRUE(seen.back().Wrote("Echo", 111));
    // A write with no transaction open tells no notice: its window tells its own.
    EXPECT_TRUE(noticed.empty());
    // Inside a transaction a refused write is the commit's to refuse.
    refuse = false;
    db->Execute(QStringLiteral("INSERT INTO Item (FID, WBS, Qty) VALUES (9, '1', -5)"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Item")), 3);
}

}  // namespace
