// The rows of a cost file in a full system database, changed the way the program changes them: only the head
// row is deleted or renumbered (through the standing recordsets or DeleteFrom), the database carries the rest.

#include <gtest/gtest.h>

#include "database/Schema.h"
#include "platform/dao/Dao.h"
#include "support/SystemDb.h"

namespace {

using testsupport::SystemDb;

// Two route files (300 and 301), each with the items 2, 2.1 and 3, every item with one quota line carrying
// consumption and adjustment rows, one quantity-times-price row and one formula row.
class CostFileRowsCascade : public ::testing::Test {
protected:
    SystemDb s;
    clsDB_Tarvo& db = *s.db;

    void SetUp() override {
        for (int fid : {300, 301}) {
            Exec(QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (%1, 10, 'r%1')").arg(fid));
            Exec(QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) SELECT %1, Row, PValue FROM ParamXM "
                                "WHERE TableNo = 1")
                     .arg(fid));
            Exec(QStringLiteral("INSERT INTO Report (FID) VALUES (%1)").arg(fid));
            for (const char* wbs : {"2", "2.1", "3"}) AddItem(fid, QString::fromUtf8(wbs));
        }
    }

    void Exec(const QString& sql) { db.Database()->Execute(sql); }

    int Count(const QString& table, const QString& where) {
        auto rs = db.Database()->OpenRecordset(
            QStringLiteral("SELECT COUNT(*) AS n FROM [%1] WHERE %2").arg(table, where), dao::dbOpenSnapshot);
        return rs->Fields("n").Value().ToInt();
    }

    // The quota line is added through the standing recordset, its number read back from the new row.
    int AddItem(int fid, const QString& wbs) {
        const QString parent = wbs.contains('.') ? wbs.section('.', 0, -2) : QStringLiteral("0");
        Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent, Class, intMe) VALUES (%1, %2, %3, %4, %5)")
                 .arg(fid)
                 .arg(dao::Quote(wbs), dao::Quote(parent))
                 .arg(wbs.count('.') + 1)
                 .arg(wbs.section('.', -1).toInt()));
        auto& sub = *db.tblSubList;
        sub.AddNew();
        sub.Fields("FID") = fid;
        sub.Fields("WBS") = wbs;
        sub.Fields("DECount") = std::int16_t(1);
        sub.Fields("DECode") = 1001001;
        sub.Update();
        sub.SetBookmark(sub.LastModified());
        const int deid = sub.Fields("DEID").Value().ToInt();
        const QString line = QStringLiteral("%1, %2").arg(fid).arg(deid);
        for (int code : {1, 999}) {
            Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) VALUES (%1, %2, 1.5)")
                     .arg(line)
                     .arg(code));
            Exec(QStringLiteral("INSERT INTO Value_JXCL (FID, DEID, RCJCode) VALUES (%1, %2)").arg(line).arg(code));
        }
        Exec(QStringLiteral("INSERT INTO TZPB_SJ (FID, DEID, DEPBCode) VALUES (%1, 4116001)").arg(line));
        Exec(QStringLiteral("INSERT INTO TZPB_HL (FID, DEID, CLCode) VALUES (%1, 31)").arg(line));
        Exec(QStringLiteral("INSERT INTO TZRCJ (FID, DEID, DERCJCode, TZRCJCode) VALUES (%1, 31, 32)").arg(line));
        Exec(QStringLiteral("INSERT INTO TZZB (FID, DEID, GCType) VALUES (%1, 1)").arg(line));
        const QString item = QStringLiteral("%1, %2").arg(fid).arg(dao::Quote(wbs));
        Exec(QStringLiteral("INSERT INTO SubList_SLDJ (FID, WBS, ItemCount, Name) VALUES (%1, 1, 'a')").arg(item));
        Exec(
            QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ItemCount, ComputFml) VALUES (%1, 1, '1+1')").arg(item));
        for (const char* t : {"TZDJ", "RCJList_08", "RCJList_02"})
            Exec(QStringLiteral("INSERT INTO %1 (FID, WBS, RCJCode) VALUES (%2, 1)").arg(QString::fromUtf8(t), item));
        Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS) VALUES (%1)").arg(item));
        return deid;
    }

    int DEIDOf(int fid, const QString& wbs) {
        auto rs = db.Database()->OpenRecordset(
            QStringLiteral("SELECT DEID FROM SubList WHERE FID = %1 AND WBS = %2").arg(fid).arg(dao::Quote(wbs)),
            dao::dbOpenSnapshot);
        return rs->IsEOF() ? 0 : rs->Fields("DEID").Value().ToInt();
    }
};

const char* const kItemRows[] = {"SubList", "SubList_SLDJ", "SubList_Fml", "TZDJ", "TZFL"};
const char* const kLineRows[] = {"Value", "TZPB_SJ", "TZPB_HL", "TZRCJ", "TZZB", "Value_JXCL"};

TEST_F(CostFileRowsCascade, DeletingTheRegistryRowLeavesNoRowOfTheFileInAnyTable) {
    db.DeleteFrom("FileName", 300);
    for (const Schema::Table& t : Schema::SystemTables()) {
        if (t.ColumnIndex("FID") < 0) continue;
        SCOPED_TRACE(t.name.toStdString());
        EXPECT_EQ(Count(t.name, "FID = 300"), 0);
    }
    // The other file keeps everything.
    EXPECT_EQ(Count("List", "FID = 301"), 3);
    EXPECT_EQ(Count("Value", "FID = 301"), 6);
    EXPECT_EQ(Count("Propertys", "FID = 301"), Count("ParamXM", "TableNo = 1"));
    EXPECT_EQ(Count("Report", "FID = 301"), 1);
}

TEST_F(CostFileRowsCascade, DeletingItem2KeepsTheRowsOfItem21) {
    const int deid2 = DEIDOf(300, "2");
    db.tblList->Seek("=", {300, "2"});
    ASSERT_FALSE(db.tblList->NoMatch());
    db.tblList->Delete();
    for (const char* t : kItemRows) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Count(t, "FID = 300 AND WBS = '2'"), 0);
        EXPECT_EQ(Count(t, "FID = 300 AND WBS = '2.1'"), 1);
        EXPECT_EQ(Count(t, "FID = 301 AND WBS = '2'"), 1);
    }
    for (const char* t : kLineRows) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Count(t, QStringLiteral("DEID = %1").arg(deid2)), 0);
        EXPECT_GT(Count(t, QStringLiteral("DEID = %1").arg(DEIDOf(300, "2.1"))), 0);
    }
    // Item 2.1 goes only with its own list row.
    db.DeleteFrom("List", 300, "2.1");
    for (const char* t : kItemRows) EXPECT_EQ(Count(t, "FID = 300 AND (WBS = '2' OR WBS = '2.1')"), 0) << t;
}

TEST_F(CostFileRowsCascade, RenumberingItem3To4MovesItsSubItems) {
    const int deid = DEIDOf(300, "3");
    db.tblList->Seek("=", {300, "3"});
    ASSERT_FALSE(db.tblList->NoMatch());
    db.tblList->Edit();
    db.tblList->Fields("WBS") = "4";
    db.tblList->Fields("intMe") = std::int16_t(4);
    db.tblList->Update();
    for (const char* t : kItemRows) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Count(t, "FID = 300 AND WBS = '3'"), 0);
        EXPECT_EQ(Count(t, "FID = 300 AND WBS = '4'"), 1);
        EXPECT_EQ(Count(t, "FID = 301 AND WBS = '3'"), 1);
    }
    // The quota line kept its number, so its consumption and adjustment rows stay with it.
    EXPECT_EQ(DEIDOf(300, "4"), deid);
    for (const char* t : kLineRows) EXPECT_GT(Count(t, QStringLiteral("DEID = %1").arg(deid)), 0) << t;
}

TEST_F(CostFileRowsCascade, DeletingAQuotaLineRemovesItsConsumptionAndAdjustmentRows) {
    const int deid = DEIDOf(300, "3");
    db.tblSubList->Seek("=", {deid});
    ASSERT_FALSE(db.tblSubList->NoMatch());
    db.tblSubList->Delete();
    for (const char* t : kLineRows) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Count(t, QStringLiteral("DEID = %1").arg(deid)), 0);
        EXPECT_GT(Count(t, "FID = 300"), 0);
    }
    // The item and its other sub-items stay.
    EXPECT_EQ(Count("List", "FID = 300 AND WBS = '3'"), 1);
    EXPECT_EQ(Count("SubList_SLDJ", "FID = 300 AND WBS = '3'"), 1);
    // The standing consumption recordset no longer finds the line's rows.
    db.tblValue->Seek("=", {deid, 1});
    EXPECT_TRUE(db.tblValue->NoMatch());
}

// A quota line number is never given twice, even after the highest line was deleted.
TEST_F(CostFileRowsCascade, QuotaLineNumbersAreNotReused) {
    const int last = DEIDOf(301, "3");
    db.tblSubList->Seek("=", {last});
    db.tblSubList->Delete();
    EXPECT_EQ(AddItem(301, "5"), last + 1);
}

// A chapter title longer than its 50-character column is refused with "field too small" (3163) through the
// table recordset, which the table-02 builder reports as "章名称太长:"; a statement is refused as well.
TEST(SystemDatabase, ChapterTitleColumnsHoldFiftyCharacters) {
    SystemDb s;
    auto& db = *s.db;
    db.Database()->Execute("INSERT INTO FileName (FID, FType) VALUES (300, 10)");
    auto head = db.Table_Get("GYBB02H");
    ASSERT_TRUE(head);
    head->AddNew();
    head->Fields("FID") = 300;
    head->Fields("PageNo") = std::int16_t(1);
    head->Fields("hX1") = QString(50, QChar(0x7AE0));
    try {
        head->Fields("hX2") = QString(51, QChar(0x7AE0));
        ADD_FAILURE() << "a 51-character title was taken";
    } catch (const dao::DbError& e) {
        EXPECT_EQ(e.Number(), 3163);
    }
    head->Update();
    head->Seek("=", {300, 1});
    ASSERT_FALSE(head->NoMatch());
    EXPECT_EQ(head->Fields("hX1").Value().ToString().size(), 50);
    EXPECT_TRUE(head->Fields("hX2").Value().IsNull());
    EXPECT_THROW(db.Database()->Execute("UPDATE GYBB02H SET hX1 = hX1 & 'x' WHERE FID = 300"), dao::DbError);
}

}  // namespace
