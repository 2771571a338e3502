// A full disk in a transaction: the engine rolls the transaction back itself.
// The error the user reads is the disk's, naming the file; the rollbacks of
// the error paths (nested transactions, a catch that rolls back) find nothing
// to undo and raise nothing of their own; no row of the transaction stays,
// and the connection goes on once there is room.

#include <QDir>
#include <QFileInfo>

#include "DaoTestSupport.h"
#include "support/FailingWrites.h"

using namespace dao;

namespace {

const QStringList kFullDiskItems = {
    "CREATE TABLE Item (ID INTEGER PRIMARY KEY AUTOINCREMENT, Code TEXT(10) COLLATE NOCASE NOT NULL UNIQUE)",
    "INSERT INTO Item (Code) VALUES ('a')",
};

// The layer comes first, so that every database of the test opens through it.
class FullDiskDatabase : private testsupport::FailingWrites, public daotest::DaoTest {
protected:
    testsupport::FailingWrites& Disk() { return *this; }
};

TEST_F(FullDiskDatabase, TheDiskIsToldAndTheRollbacksOfTheErrorPathRaiseNothing) {
    // A library or transfer file (rollback journal: the statement fails) and
    // the system database (WAL: the commit fails).
    for (const bool system : {false, true}) {
        SCOPED_TRACE(system ? "WAL" : "journal");
        const QString name = system ? QStringLiteral("sys.mdb") : QStringLiteral("lib.mdb");
        auto db = Make(name, kFullDiskItems);
        if (system) {
            db->NewPassword(QString(), QStringLiteral("pw"));
            db->Close();
            db = Database::OpenDatabase(Path(name), QStringLiteral("pw"));
        }
        auto count = [&] { return db->OpenRecordset(QStringLiteral("Item"), dbOpenTable)->RecordCount(); };
        Disk().Arm(testsupport::FailingWrites::kLog);
        int number = 0;
        QString description;
        {
            Transaction outer(*db);
            try {
                Transaction inner(*db);
                db->Execute(QStringLiteral("INSERT INTO Item (Code) VALUES ('b')"));
                inner.Commit();
                outer.Commit();
            } catch (const DbError& e) {
                number = e.Number();
                description = e.Description();
                EXPECT_NO_THROW(outer.Rollback());
                EXPECT_NO_THROW(db->Rollback());  // nothing open: nothing to do
            }
        }
        Disk().Arm(testsupport::FailingWrites::kNone);
        EXPECT_EQ(number, errDiskFull);
        EXPECT_EQ(description,
                  QStringLiteral("磁盘空间不足，不能写入：") + QDir::toNativeSeparators(QFileInfo(Path(name)).canonicalFilePath()));
        EXPECT_EQ(db->TransactionDepth(), 0);
        EXPECT_EQ(count(), 1);
        // With room again the connection writes.
        {
            Transaction t(*db);
            db->Execute(QStringLiteral("INSERT INTO Item (Code) VALUES ('c')"));
            t.Commit();
        }
        EXPECT_EQ(count(), 2);
        db->Close();
    }
}

}  // namespace
