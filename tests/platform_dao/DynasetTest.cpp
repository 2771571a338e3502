/*
 * Opens dynasets, snapshots and table-type recordsets over small databases filled from one schema,
 * changes the rows by various routes, and compares what each recordset then shows. The tests rest
 * on a split: a dynaset fixes which rows it holds, and their order, when it is filled, but reads
 * field values live, so Requery is needed for membership to follow the tables. Changes come
 * through Edit/Update, clones, table-type recordsets, SQL statements and second connections.
 * Filter and Sort act only on a recordset opened from the one they are set on. Expected values
 * follow from the schema rows by hand, so a changed INSERT affects many tests.
 */
#include <functional>

#include "DaoTestSupport.h"
#include "platform/dao/BulkStatement.h"

using daotest::Column;
using daotest::DaoTest;
using daotest::Strings;
using namespace dao;
using platform::Variant;

namespace {

// Item lists, library prices and consumption rows as the cost files hold them.
const QStringList kDynasetSchema = {
    "CREATE TABLE List (FID INTEGER NOT NULL, WBS TEXT(20) COLLATE NOCASE NOT NULL, Parent TEXT COLLATE NOCASE, "
    "Name TEXT COLLATE NOCASE, Class SMALLINT DEFAULT 0, JEValue DOUBLE DEFAULT 0, SLValue DOUBLE DEFAULT 0, "
    "lngSort INTEGER DEFAULT 0, IsNew BOOLEAN DEFAULT 0, PRIMARY KEY (FID, WBS))",
    "INSERT INTO List VALUES (5, '1', '', '路基工程', 1, 100, 1, 1, 0)",
    "INSERT INTO List VALUES (5, '1.1', '1', '挖方', 2, 40, 2, 2, 1)",
    "INSERT INTO List VALUES (5, '1.2', '1', '填方', 2, 60, 3, 3, 0)",
    "INSERT INTO List VALUES (5, '2', '', '桥梁涵洞', 1, 500, 4, 4, 1)",
    "INSERT INTO List VALUES (5, '2.1', '2', '小桥', 2, 500, 5, 5, 0)",
    "INSERT INTO List VALUES (6, '1', '', '其他', 1, 7, 6, 6, 0)",
    "CREATE TABLE List_DEDJ (Code INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Unit TEXT, Value DOUBLE, "
    "IsKey BOOLEAN DEFAULT 0)",
    "INSERT INTO List_DEDJ VALUES (1001, '人工', '工日', 49.2, 1), (1002, '机械', '台班', 300, 0), "
    "(2003, '钢材', 't', 3100, 1)",
    "CREATE TABLE List_DJ (FID INTEGER NOT NULL, Code INTEGER NOT NULL, Value DOUBLE DEFAULT 0, PRIMARY KEY (FID, "
    "Code))",
    "INSERT INTO List_DJ VALUES (9, 1001, 55), (9, 1002, 0), (9, 2003, NULL)",
    "CREATE TABLE \"Value\" (DEID INTEGER NOT NULL, RCJCode INTEGER NOT NULL, DEValue DOUBLE DEFAULT 0, "
    "TZDEValue DOUBLE DEFAULT 0, TZValue DOUBLE, PRIMARY KEY (DEID, RCJCode))",
    "INSERT INTO [Value] (DEID, RCJCode, DEValue) VALUES (1, 1001, 2.5), (1, 1002, 0.5), (2, 2003, 1)",
};

}  // namespace

// Fixture that gives each test its own filled database, since the test framework builds a new
// fixture object per test. Tests may therefore delete rows, rename items or alter tables without
// restoring them.
class DynasetTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        db = Make("sys.mdb", kDynasetSchema);
    }
    // Tests that run several cases against untouched rows call Make again under another file name
    // instead of sharing this one.
    std::shared_ptr<Database> db;
};

TEST_F(DynasetTest, ReadsAreLiveAndUpdateWritesOnlyChangedFields) {
    auto rs = db->OpenRecordset("SELECT * FROM List WHERE FID = 5 ORDER BY WBS");
    // The table-type recordset stands in for a second writer: it finds rows by Seek on the primary
    // key and shares no edit state with rs.
    auto tbl = db->OpenRecordset("List", dbOpenTable);
    tbl->SetIndex("PrimaryKey");
    rs->FindFirst("WBS = '1.1'");
    ASSERT_FALSE(rs->NoMatch());
    rs->Edit();  // the row is cached here
    // Another writer changes JEValue of the same row before this Update.
    tbl->Seek("=", {5, "1.1"});
    tbl->Edit();
    tbl->Fields("JEValue") = 41.5;
    tbl->Update();
    // Only SLValue is assigned between Edit and Update. Writing back the whole cached row would
    // put the old JEValue of 40 over the 41.5 just stored.
    rs->Fields("SLValue") = 9;
    rs->Update();
    tbl->Seek("=", {5, "1.1"});
    EXPECT_EQ(tbl->Fields("JEValue").Value().ToDouble(), 41.5);  // not undone by the dynaset
    EXPECT_EQ(tbl->Fields("SLValue").Value().ToDouble(), 9);
    // An SQL UPDATE is seen by the next read of every row.
    db->Execute("UPDATE List SET JEValue = JEValue * 2 WHERE FID = 5");
    // Each value is doubled by the statement: 100 gives 200, the edited 41.5 gives 83, 60 gives
    // 120 and both 500s give 1000. A value still held from before the statement would show here.
    EXPECT_EQ(Column(*rs, "JEValue"), Strings({"200", "83", "120", "1000", "1000"}));
}

// Edits of rows of more tables than the change log keeps at hand, in turn and
// in changing orders: every dynaset sees its own table's change at its next
// read, whatever table was written just before.
TEST_F(DynasetTest, EditsOfManyTablesInTurnReachEachTablesDynaset) {
    // A fifth table beside the four of the schema. It is created after the database is open, so
    // changes to a table unknown at the start are covered too.
    db->Execute("CREATE TABLE Extra (ID INTEGER PRIMARY KEY, Qty DOUBLE)");
    db->Execute("INSERT INTO Extra VALUES (1, 1)");
    // Each row condition selects exactly one row, so a reader's column is a list of one value and
    // can be compared directly.
    const struct {
        const char* table;
        const char* column;
        const char* row;
    } tables[] = {{"List", "JEValue", "FID = 6"},
                  {"List_DEDJ", "Value", "Code = 1001"},
                  {"List_DJ", "Value", "FID = 9 AND Code = 1001"},
                  {"[Value]", "DEValue", "DEID = 1 AND RCJCode = 1001"},
                  {"Extra", "Qty", "ID = 1"}};
    std::vector<std::shared_ptr<Recordset>> readers, writers;
    for (const auto& t : tables) {
        // The table name is pasted into the SQL as written, which is why the table named Value
        // carries its brackets in the list above.
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(t.table, t.row);
        readers.push_back(db->OpenRecordset(sql));
        writers.push_back(db->OpenRecordset(sql));
        // Besides checking the row count, this reads every reader once, so each has an old value
        // it could wrongly show in the first round.
        ASSERT_EQ(Column(*readers.back(), t.column).size(), 1);
    }
    // Indexes into tables. The last order writes table 1 twice in a row and leaves table 4 out; as
    // only the tables listed in a round are read back, table 4 is not checked in that round.
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 0, 4, 1, 3}, {1, 1, 3, 0, 2}};
    for (std::size_t round = 0; round < orders.size(); ++round) {
        SCOPED_TRACE(round);
        // Gives a value unique to the round and table, so a stale or misplaced value cannot match
        // by chance: round 2 with table 4 gives 100 * 3 + 4 = 304, while the round before gave
        // 204.
        auto value = [&](int i) { return static_cast<int>(100 * (round + 1)) + i; };
        // All writes of a round finish before the first read. The table written first is thus read
        // after the other tables' changes have followed its own.
        for (const int i : orders[round]) {
            writers[i]->MoveFirst();
            writers[i]->Edit();
            writers[i]->Fields(tables[i].column) = value(i);
            writers[i]->Update();
        }
        // In the last round index 1 is read twice, with no write between the two reads; both must
        // give 401.
        for (const int i : orders[round])
            EXPECT_EQ(Column(*readers[i], tables[i].column), QStringList({QString::number(value(i))}))
                << tables[i].table;
    }
}

TEST_F(DynasetTest, MembershipIsFixedUntilRequery) {
    auto rs = db->OpenRecordset("SELECT * FROM List WHERE FID = 5 ORDER BY WBS");
    EXPECT_EQ(rs->RecordCount(), 5);
    db->Execute("INSERT INTO List (FID, WBS, Name) VALUES (5, '3', '其他工程')");
    EXPECT_EQ(rs->RecordCount(), 5);
    // A row deleted elsewhere reads as deleted and is passed over.
    rs->FindFirst("WBS = '1.2'");
    db->Execute("DELETE FROM List WHERE FID = 5 AND WBS = '1.2'");
    // The find left rs on this row, so the statement deletes the row under the cursor. Reading a
    // field then raises an error instead of returning the old name or moving on silently.
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Name").Value(); }), errRecordDeleted);
    EXPECT_EQ(Column(*rs, "WBS"), Strings({"1", "1.1", "2", "2.1"}));
    rs->Requery();
    EXPECT_EQ(rs->Fields("WBS").Value().ToString(), "1");  // the first row is current
    // The new row '3' takes its WBS place only now, because Requery runs the sort again.
    EXPECT_EQ(Column(*rs, "WBS"), Strings({"1", "1.1", "2", "2.1", "3"}));
    // The count matches the first one by coincidence of the changes: five rows, less the deleted
    // '1.2', plus the added '3'.
    EXPECT_EQ(rs->RecordCount(), 5);
}

// A Requery reads the rows' keys again and takes over the values of the rows
// it held that nothing changed since they were read: every way a row can
// change in between must show after the Requery, in one table and in a join.
TEST_F(DynasetTest, ARequeryShowsEveryChangeMadeSinceTheRowsWereRead) {
    // A case receives both the database and the open recordset, so a change can go through the
    // recordset itself, through a clone of it or past it.
    struct Case {
        const char* name;
        std::function<void(Database&, Recordset&)> change;
        QStringList names;  // FID 5 in WBS order after the Requery
    };
    const Case cases[] = {
        {"an edit through a clone",
         [](Database&, Recordset& rs) {
             // The clone has a current row of its own, so finding and editing here does not move
             // rs.
             auto clone = rs.Clone();
             clone->FindFirst("WBS = '1.2'");
             clone->Edit();
             clone->Fields("Name") = QStringLiteral("填方甲");
             clone->Update();
         },
         Strings({"路基工程", "挖方", "填方甲", "桥梁涵洞", "小桥"})},
        {"an edit through a table-type recordset",
         [](Database& db, Recordset&) {
             auto tbl = db.OpenRecordset("List", dbOpenTable);
             tbl->SetIndex("PrimaryKey");
             tbl->Seek("=", {5, "2.1"});
             tbl->Edit();
             tbl->Fields("Name") = QStringLiteral("中桥");
             tbl->Update();
         },
         Strings({"路基工程", "挖方", "填方", "桥梁涵洞", "中桥"})},
        {"a statement",
         [](Database& db, Recordset&) { db.Execute("UPDATE List SET Name = Name || '改' WHERE WBS = '1'"); },
         Strings({"路基工程改", "挖方", "填方", "桥梁涵洞", "小桥"})},
        {"a key changed and a row added by statements",
         [](Database& db, Recordset&) {
             // The new key '1.0' sorts between '1' and '1.1', so the renamed row moves from third
             // to second place. Values must follow the row's key, not its old position, or the
             // names would appear in the wrong rows.
             db.Execute("UPDATE List SET WBS = '1.0' WHERE FID = 5 AND WBS = '1.2'");
             db.Execute("INSERT INTO List (FID, WBS, Name) VALUES (5, '1.3', '防护')");
         },
         Strings({"路基工程", "填方", "挖方", "防护", "桥梁涵洞", "小桥"})},
        {"a change rolled back",
         [](Database& db, Recordset& rs) {
             // The Update succeeds inside the transaction, so the new name may already be held by
             // the recordset when Rollback undoes it in the table. The Requery must bring back the
             // stored name.
             db.BeginTrans();
             rs.FindFirst("WBS = '2'");
             rs.Edit();
             rs.Fields("Name") = QStringLiteral("撤销");
             rs.Update();
             db.Rollback();
         },
         Strings({"路基工程", "挖方", "填方", "桥梁涵洞", "小桥"})},
        {"a commit of another connection to the file",
         [](Database& db, Recordset&) {
             // This write reaches the file through a separate connection, so it does not pass
             // through any call on the database object that rs was opened from.
             auto other = Database::OpenDatabase(db.Name());
             other->Execute("UPDATE List SET Name = '另' || Name WHERE FID = 5 AND WBS = '2'");
             other->Close();
         },
         Strings({"路基工程", "挖方", "填方", "另桥梁涵洞", "小桥"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index in the array makes the file name, for example requery-0.mdb for the
        // first case, so no case sees another's changes.
        auto fresh = Make(QStringLiteral("requery-%1.mdb").arg(&c - cases), kDynasetSchema);
        auto rs = fresh->OpenRecordset("SELECT * FROM List WHERE FID = 5 ORDER BY WBS");
        // Reading every row first matters: it gives the recordset values to carry over, without
        // which the Requery would have nothing stale to show.
        ASSERT_EQ(Column(*rs, "Name"), Strings({"路基工程", "挖方", "填方", "桥梁涵洞", "小桥"}));
        c.change(*fresh, *rs);
        rs->Requery();
        EXPECT_EQ(Column(*rs, "Name"), c.names);
        fresh->Close();
    }
}

TEST_F(DynasetTest, ARequeryOfAJoinShowsAChangeInEitherTable) {
    // Only one Value and one Name are selected here, so both can be used without a table name.
    auto rs = db->OpenRecordset(
        "SELECT List_DJ.FID, List_DJ.Code, List_DJ.Value, List_DEDJ.Name FROM List_DJ INNER JOIN List_DEDJ ON "
        "List_DEDJ.Code = List_DJ.Code ORDER BY List_DJ.Code");
    ASSERT_EQ(Column(*rs, "Name"), Strings({"人工", "机械", "钢材"}));
    rs->FindFirst("Code = 1001");
    rs->Edit();
    rs->Fields("Value") = 56;
    rs->Update();
    // The second change goes to the other side of the join and to another row, past the join
    // recordset. A check limited to the first table, or to the row edited through rs, would miss
    // it.
    auto prices = db->OpenRecordset("List_DEDJ", dbOpenTable);
    prices->SetIndex("PrimaryKey");
    prices->Seek("=", {1002});
    prices->Edit();
    prices->Fields("Name") = QStringLiteral("机械台班");
    prices->Update();
    rs->Requery();
    EXPECT_EQ(Column(*rs, "Name"), Strings({"人工", "机械台班", "钢材"}));
    // The third price is NULL in the table and comes out as an empty string in this list, distinct
    // from the stored 0 of the second row.
    EXPECT_EQ(Column(*rs, "Value"), Strings({"56", "0", ""}));
}

// A Requery with nothing written since the rows were read keeps them; every
// write in between, also to a table that only the condition reads, shows.
TEST_F(DynasetTest, ARequeryShowsAChangeOfATableThatOnlyTheConditionReads) {
    struct Case {
        const char* name;
        std::function<void(Database&)> change;
        QStringList names;
    };
    const QStringList all = Strings({"路基工程", "挖方", "填方", "桥梁涵洞", "小桥"});
    // The condition keeps items whose Class equals some Code - 1000. Codes 1001 and 1002 give
    // classes 1 and 2, so removing 1002 leaves the class 1 items '1' and '2', and removing 1001
    // leaves '1.1', '1.2' and '2.1'. Changing 1001 to 1003 gives class 3, which no item has, so it
    // acts like removing 1001.
    const Case cases[] = {
        {"nothing written", [](Database&) {}, all},
        {"a statement",
         [](Database& db) { db.Execute("DELETE FROM List_DEDJ WHERE Code = 1002"); },
         Strings({"路基工程", "桥梁涵洞"})},
        {"a bound bulk statement",
         [](Database& db) { BulkStatement(db, "DELETE FROM List_DEDJ WHERE Code = ?1").Run(1001); },
         Strings({"挖方", "填方", "小桥"})},
        {"a table-type recordset",
         [](Database& db) {
             auto tbl = db.OpenRecordset("List_DEDJ", dbOpenTable);
             tbl->SetIndex("PrimaryKey");
             tbl->Seek("=", {1002});
             tbl->Delete();
         },
         Strings({"路基工程", "桥梁涵洞"})},
        {"a commit of another connection to the file",
         [](Database& db) {
             auto other = Database::OpenDatabase(db.Name());
             other->Execute("UPDATE List_DEDJ SET Code = 1003 WHERE Code = 1001");
             other->Close();
         },
         Strings({"挖方", "填方", "小桥"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = Make(QStringLiteral("requery-condition-%1.mdb").arg(&c - cases), kDynasetSchema);
        // List_DEDJ appears only in the subquery and none of its columns is selected. Watching
        // just the tables that supply fields would not notice a change to it.
        auto rs = fresh->OpenRecordset(
            "SELECT * FROM List WHERE FID = 5 AND Class IN (SELECT Code - 1000 FROM List_DEDJ) ORDER BY WBS");
        ASSERT_EQ(Column(*rs, "Name"), all);
        c.change(*fresh);
        rs->Requery();
        EXPECT_EQ(rs->Fields("Name").Value().ToString(), c.names.first());  // the first row is current
        EXPECT_EQ(Column(*rs, "Name"), c.names);
        // The count must shrink with the membership: three or two rows in the changed cases, five
        // when nothing was written.
        EXPECT_EQ(rs->RecordCount(), c.names.size());
        fresh->Close();
    }
}

TEST_F(DynasetTest, RowsAddedThroughAnyCloneJoinAtTheEnd) {
    auto rs = db->OpenRecordset("SELECT * FROM List WHERE FID = 5 ORDER BY WBS");
    auto clone = rs->Clone();
    // Puts rs on a known row, so the bookmark comparison below can show that an insert through the
    // clone does not move it.
    rs->MoveLast();
    const QByteArray before = rs->Bookmark();
    clone->AddNew();
    // FID and WBS form the primary key and have no default, so a new row needs both; FID 5 also
    // keeps it within the query's condition.
    clone->Fields("FID") = 5;
    clone->Fields("WBS") = "1.3";
    clone->Fields("Name") = "防护";
    clone->Update();
    EXPECT_EQ(rs->Bookmark(), before);
    rs->FindFirst("WBS = '1.3'");
    ASSERT_FALSE(rs->NoMatch());
    // Positions count from zero, so 5 is the sixth row, after the original five at 0 to 4.
    EXPECT_EQ(rs->AbsolutePosition(), 5);  // joined at the end, not in WBS order
    EXPECT_EQ(rs->Bookmark(), clone->LastModified());
    EXPECT_EQ(rs->RecordCount(), 6);
    EXPECT_EQ(rs->Fields("JEValue").Value(), Variant(0.0));  // the column default
    // Bookmarks are shared by clones and survive a trip through text.
    clone->SetBookmark(BookmarkFromText(BookmarkToText(rs->Bookmark())));
    EXPECT_EQ(clone->Fields("Name").Value().ToString(), QStringLiteral("防护"));
    // Editing a sort column through a clone does not reorder the keyset.
    clone->FindFirst("WBS = '1'");
    clone->Edit();
    clone->Fields("lngSort") = 99;
    clone->Update();
    EXPECT_EQ(Column(*rs, "WBS").first(), "1");
}

TEST_F(DynasetTest, JoinEditsGoToTheOwningTable) {
    auto rs = db->OpenRecordset(
        "SELECT List_DJ.*, List_DEDJ.Name, List_DEDJ.Unit, List_DEDJ.Value, List_DEDJ.IsKey FROM List_DJ INNER JOIN "
        "List_DEDJ ON List_DJ.Code = List_DEDJ.Code WHERE List_DJ.FID = 9 ORDER BY List_DJ.Code");
    // Three columns of List_DJ and four chosen from List_DEDJ. Both tables supply a Value, at
    // positions 2 and 5, and those two fields carry the table in their names, while a name that
    // occurs once can be used bare.
    EXPECT_EQ(rs->FieldCount(), 7);
    EXPECT_EQ(rs->Fields(2).Name(), "List_DJ.Value");
    EXPECT_EQ(rs->Fields(5).Name(), "List_DEDJ.Value");
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Value"); }), errNotInCollection);  // ambiguous
    EXPECT_EQ(rs->Fields("List_DJ.Code").Value().ToInt(), 1001);           // unique names work qualified too
    // One Edit covers both tables: the fields assigned below belong to List_DJ and List_DEDJ, and
    // a single Update must write each to the row it came from.
    rs->Edit();
    rs->Fields("List_DJ.Value") = 56;
    rs->Fields("Name") = "人工费";
    rs->Fields("List_DEDJ.Value") = 50;
    rs->Update();
    // Snapshots over the single tables read the result without going through the join, so a value
    // shown by rs but never stored, or stored in the wrong table, is caught.
    auto dj = db->OpenRecordset("SELECT Value FROM List_DJ WHERE FID = 9 AND Code = 1001", dbOpenSnapshot);
    EXPECT_EQ(dj->Fields("Value").Value().ToDouble(), 56);
    auto dedj = db->OpenRecordset("SELECT Name, Value FROM List_DEDJ WHERE Code = 1001", dbOpenSnapshot);
    EXPECT_EQ(dedj->Fields("Name").Value().ToString(), QStringLiteral("人工费"));
    EXPECT_EQ(dedj->Fields("Value").Value().ToDouble(), 50);
    // AddNew inserts into the one table whose fields were assigned.
    rs->AddNew();
    rs->Fields("FID") = 9;
    rs->Fields("Code") = 1002;
    rs->Fields("List_DJ.Value") = 1;
    // The pair (9, 1002) is already in the schema rows, so the insert breaks the primary key. The
    // pending row is then dropped by CancelUpdate, and the same key is inserted again once the old
    // row is gone.
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), errDuplicateKey);
    rs->CancelUpdate();
    db->Execute("DELETE FROM List_DJ WHERE Code = 1002");
    rs->AddNew();
    rs->Fields("FID") = 9;
    rs->Fields("Code") = 1002;
    rs->Fields("List_DJ.Value") = 280;
    rs->Update();
    // Moves to the row just added, whose Name was never assigned: it is read from List_DEDJ
    // through code 1002.
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Fields("Name").Value().ToString(), QStringLiteral("机械"));  // the join's other columns
    rs->AddNew();
    rs->Fields("Code") = 3000;
    rs->Fields("Name") = "x";
    // Code belongs to List_DJ and Name to List_DEDJ, so no single table can take the row. The
    // error comes at Update, when the full set of assigned fields is known.
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), errReadOnly);  // fields of two tables in one AddNew
}

TEST_F(DynasetTest, LeftJoinAndComputedColumns) {
    // No price has code 9999, so the LEFT JOIN keeps this row with a NULL Name, listed as an empty
    // string.
    db->Execute("INSERT INTO [Value] (DEID, RCJCode, DEValue) VALUES (3, 9999, 1)");
    auto rs = db->OpenRecordset(
        "SELECT [Value].*, List_DEDJ.Name, FORMAT([Value].DEValue * 2, '0.00') AS Twice FROM [Value] LEFT JOIN "
        "List_DEDJ ON [Value].RCJCode = List_DEDJ.Code ORDER BY DEID, RCJCode");
    EXPECT_EQ(Column(*rs, "Name"), Strings({"人工", "机械", "钢材", ""}));
    EXPECT_EQ(Column(*rs, "Twice"), Strings({"5.00", "1.00", "2.00", "2.00"}));
    rs->MoveFirst();
    rs->Edit();
    // A computed column has no table column to write to, so the assignment itself fails, before
    // any Update. The Edit stays open after the error, and the DEValue assigned next is still
    // stored.
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Twice") = "1"; }), errReadOnly);
    rs->Fields("DEValue") = 3;
    rs->Update();
    EXPECT_EQ(rs->Fields("DEValue").Value().ToDouble(), 3);
}

TEST_F(DynasetTest, TopAndSnapshots) {
    auto top = db->OpenRecordset("SELECT TOP 2 * FROM List_DEDJ ORDER BY Code");
    EXPECT_EQ(Column(*top, "Code"), Strings({"1001", "1002"}));
    top->MoveFirst();
    top->Edit();
    top->Fields("Unit") = "工时";
    top->Update();  // TOP n over one table is updatable
    auto snap = db->OpenRecordset("SELECT * FROM List WHERE FID = 5 ORDER BY WBS", dbOpenSnapshot);
    // Both statements run after the snapshot is filled. Unlike a dynaset, it must keep showing the
    // old names and the deleted '2.1'.
    db->Execute("UPDATE List SET Name = 'x' WHERE FID = 5");
    db->Execute("DELETE FROM List WHERE WBS = '2.1'");
    EXPECT_EQ(Column(*snap, "Name"), Strings({"路基工程", "挖方", "填方", "桥梁涵洞", "小桥"}));
    EXPECT_EQ(ErrorOf([&] { snap->Edit(); }), errReadOnly);
    EXPECT_EQ(ErrorOf([&] { snap->AddNew(); }), errReadOnly);
    // Opened without a type. A grouped row stands for several table rows, so there is no single
    // one to edit and the result is read-only.
    auto grouped = db->OpenRecordset(
        "SELECT FID, SUM(JEValue) AS SumOfJEValue, COUNT(*) AS RecordCount FROM List "
        "GROUP BY FID ORDER BY FID");
    // The row '2.1' was deleted above, so FID 5 sums to 100 + 40 + 60 + 500 = 700 rather than
    // 1200.
    EXPECT_EQ(Column(*grouped, "SumOfJEValue"), Strings({"700", "7"}));
    EXPECT_EQ(ErrorOf([&] { grouped->Edit(); }), errReadOnly);
}

TEST_F(DynasetTest, NavigationAndPositions) {
    auto rs = db->OpenRecordset("SELECT * FROM List WHERE FID = 5 ORDER BY WBS");
    EXPECT_FALSE(rs->IsBOF());
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    rs->MoveLast();
    EXPECT_EQ(rs->AbsolutePosition(), 4);
    // Steps past the last row: there is no current row, so the position is -1 and asking for a
    // bookmark is an error. MovePrevious from here returns to the last row.
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(rs->AbsolutePosition(), -1);
    EXPECT_EQ(ErrorOf([&] { rs->Bookmark(); }), errNoCurrentRecord);
    rs->MovePrevious();
    EXPECT_EQ(rs->Fields("WBS").Value().ToString(), "2.1");
    rs->SetAbsolutePosition(2);
    EXPECT_EQ(rs->Fields("WBS").Value().ToString(), "1.2");
    // Delete does not move on by itself. The count drops at once, but the cursor stays on the
    // deleted row, where reading fails until MoveNext reaches '2'.
    rs->Delete();
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(ErrorOf([&] { rs->Fields("WBS").Value(); }), errRecordDeleted);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("WBS").Value().ToString(), "2");
    auto empty = db->OpenRecordset("SELECT * FROM List WHERE FID = 99");
    EXPECT_TRUE(empty->IsEOF());
    EXPECT_TRUE(empty->IsBOF());
    EXPECT_EQ(empty->RecordCount(), 0);
    // Moving to the first row of an empty recordset is an error rather than a silent no-op, so
    // callers must test for emptiness before calling MoveFirst.
    EXPECT_EQ(ErrorOf([&] { empty->MoveFirst(); }), errNoCurrentRecord);
}

TEST_F(DynasetTest, FindWithEveryCriteriaForm) {
    // lngSort runs from 1 to 6 and the codes start at 1001, so the join matches nothing. Each item
    // appears once with a NULL DJCode, which is why the IS NULL case spans the first to the last
    // row.
    auto rs = db->OpenRecordset(
        "SELECT List.*, List_DJ.Code AS DJCode FROM List LEFT JOIN List_DJ ON List.lngSort = List_DJ.Code "
        "ORDER BY List.FID, List.WBS");
    // Expected rows come from the recordset's order, FID then WBS. For example, lngSort Mod 2 = 0
    // holds for 2, 4 and 6, which are 1.1@5, 2@5 and 1@6, so the first and last of these are
    // listed. WBS alone would be ambiguous, since '1' occurs under both FIDs.
    struct Case {
        const char* criteria;
        const char* first;  // WBS@FID of the first match; "" = no match
        const char* last;
    } cases[] = {
        {"WBS = '1.1'", "1.1@5", "1.1@5"},
        {"WBS =  '2'", "2@5", "2@5"},
        {"WBS='2.1'", "2.1@5", "2.1@5"},
        {"Parent = '1'", "1.1@5", "1.2@5"},
        {"FID = 6", "1@6", "1@6"},
        {"FID=5 AND Name = '小桥'", "2.1@5", "2.1@5"},
        {"Name = '挖方' OR Name = '填方'", "1.1@5", "1.2@5"},
        {"Name Like '*桥*'", "2@5", "2.1@5"},
        {"WBS LIKE '1.*'", "1.1@5", "1.2@5"},
        {"WBS Like '?'", "1@5", "1@6"},
        {"IsNew = TRUE", "1.1@5", "2@5"},
        {"isnew = false AND Class > 1", "1.2@5", "2.1@5"},
        {"JEValue >= 100 AND JEValue <= 500", "1@5", "2.1@5"},
        {"lngSort Mod 2 = 0", "1.1@5", "1@6"},
        {"LEFT(WBS, 2) = '2.'", "2.1@5", "2.1@5"},
        {"(Class = 1) AND NOT (FID = 5)", "1@6", "1@6"},
        {"DJCode IS NULL", "1@5", "1@6"},
        {"Name = 'it''s'", "", ""},
        {"WBS = '9'", "", ""},
    };
    for (const Case& c : cases) {
        const auto at = [&] {
            return rs->Fields("WBS").Value().ToString() + "@" + rs->Fields("FID").Value().ToString();
        };
        rs->FindFirst(c.criteria);
        // A null QString compares equal to an empty one, so a failed find matches the "" in the
        // table. The position is not read in that case, because a failed find leaves the cursor on
        // an earlier row.
        EXPECT_EQ(rs->NoMatch() ? QString() : at(), QString::fromUtf8(c.first)) << c.criteria;
        rs->FindLast(c.criteria);
        EXPECT_EQ(rs->NoMatch() ? QString() : at(), QString::fromUtf8(c.last)) << c.criteria;
    }
    // FindNext and FindPrevious search from the current row.
    rs->FindFirst("Parent = '1'");
    rs->FindNext("Parent = '1'");
    EXPECT_EQ(rs->Fields("WBS").Value().ToString(), "1.2");
    rs->FindNext("Parent = '1'");
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("WBS").Value().ToString(), "1.2");  // a failed Find keeps the position
    rs->FindPrevious("Class = 1");
    EXPECT_EQ(rs->Fields("WBS").Value().ToString(), "1");
    // An unknown field name and an unterminated string raise different errors, and neither is
    // reported as a plain NoMatch.
    EXPECT_EQ(ErrorOf([&] { rs->FindFirst("NoSuch = 1"); }), errUnknownName);
    EXPECT_EQ(ErrorOf([&] { rs->FindFirst("WBS = '1"); }), errSyntax);
}

TEST_F(DynasetTest, FilterAndSortOpenANewRecordset) {
    auto rs = db->OpenRecordset("SELECT * FROM List ORDER BY FID, WBS");
    // AND binds tighter than OR, so the first filter gives the two children of '1', as no Class
    // exceeds 2. In the third, the leading '1' is the FID 6 row with lngSort 6. In the last, the
    // even lngSort values 2 and 4 come first ('1.1', '2'), then the odd 1, 3 and 5.
    struct Case {
        const char* filter;
        const char* sort;
        QStringList wbs;
    } cases[] = {
        {"FID = 5 AND Parent = '1' OR Class > 2", "", Strings({"1.1", "1.2"})},
        {"WBS Like '1.*'", "", Strings({"1.1", "1.2"})},
        {"LEFT(WBS,2) <> '1.' OR Class < 2", "lngSort DESC", Strings({"1", "2.1", "2", "1"})},
        {"IsNew = TRUE", "", Strings({"1.1", "2"})},
        {"", "JEValue DESC, lngSort", Strings({"2", "2.1", "1", "1.2", "1.1", "1"})},
        {"FID = 5", "lngSort Mod 2, WBS", Strings({"1.1", "2", "1", "1.2", "2.1"})},
    };
    for (const Case& c : cases) {
        // Both properties are set on every pass, empty strings included, so nothing from the
        // previous case carries over into the recordset opened next.
        rs->SetFilter(c.filter);
        rs->SetSort(c.sort);
        auto filtered = rs->OpenRecordset();
        EXPECT_EQ(Column(*filtered, "WBS"), c.wbs) << c.filter << " / " << c.sort;
    }
    // The filtered dynaset is live and editable; a snapshot from it is not.
    rs->SetFilter("FID = 6");
    // Clears the sort left by the last case of the loop.
    rs->SetSort("");
    auto live = rs->OpenRecordset();
    auto frozen = rs->OpenRecordset(dbOpenSnapshot);
    db->Execute("UPDATE List SET Name = '改' WHERE FID = 6");
    EXPECT_EQ(live->Fields("Name").Value().ToString(), QStringLiteral("改"));
    EXPECT_EQ(frozen->Fields("Name").Value().ToString(), QStringLiteral("其他"));
    live->Edit();
    live->Fields("Name") = "再改";
    live->Update();
    EXPECT_EQ(ErrorOf([&] { frozen->Edit(); }), errReadOnly);
    // Filter over a table recordset.
    auto tbl = db->OpenRecordset("List_DEDJ", dbOpenTable);
    tbl->SetIndex("PrimaryKey");
    // The remainders of 1001, 1002 and 2003 are 1, 2 and 3, so the first condition passes all
    // three; IsKey then drops 1002.
    tbl->SetFilter("Code Mod 1000 < 10 AND IsKey = True");
    tbl->SetSort("Code DESC");
    EXPECT_EQ(Column(*tbl->OpenRecordset(), "Code"), Strings({"2003", "1001"}));
}

TEST_F(DynasetTest, ClonesSeeRowsAddedThroughTheOriginal) {
    auto rs = db->OpenRecordset("SELECT * FROM List WHERE FID = 5 ORDER BY WBS");
    auto clone = rs->Clone();
    clone->FindFirst("WBS = '2'");
    rs->AddNew();
    rs->Fields("FID") = 5;
    // The key '0' would sort before '1', so finding the row last shows that it was appended and
    // not sorted in.
    rs->Fields("WBS") = "0";
    rs->Fields("Name") = "前言";
    rs->Update();
    EXPECT_EQ(clone->Fields("WBS").Value().ToString(), "2");  // the clone keeps its position
    EXPECT_EQ(clone->RecordCount(), 6);
    clone->SetBookmark(rs->LastModified());
    EXPECT_EQ(clone->Fields("Name").Value().ToString(), QStringLiteral("前言"));
    EXPECT_EQ(clone->AbsolutePosition(), 5);  // at the end, not in WBS order
    EXPECT_EQ(Column(*clone, "WBS"), Strings({"1", "1.1", "1.2", "2", "2.1", "0"}));
    // A row deleted through the clone reads as deleted in the original.
    clone->FindFirst("WBS = '1.2'");
    // The bookmark has to be taken while the row still exists. Moving rs to it after the deletion
    // is allowed; only reading a field there fails.
    const QByteArray gone = clone->Bookmark();
    clone->Delete();
    rs->SetBookmark(gone);
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Name").Value(); }), errRecordDeleted);
}

// The price-list join of the unit-price files: the budget price of the file and
// the library's quota price, both named Value, filtered by code class and by a
// missing price.
TEST_F(DynasetTest, FilterFindAndSortOnQualifiedFieldsOfAJoin) {
    // With these rows each way of missing a price occurs: 1002 has 0 and 2003 has NULL in List_DJ,
    // while 1050 has NULL and 1394 has 0 in List_DEDJ. Code 1500 has both prices.
    db->Execute(
        "INSERT INTO List_DEDJ VALUES (1050, '电', 'kW·h', NULL, 0), (1394, '水', 'm3', 0, 0), "
        "(1500, '柴油', 'kg', 5.2, 0)");
    db->Execute("INSERT INTO List_DJ VALUES (9, 1050, 1.5), (9, 1394, 2), (9, 1500, 6)");
    auto rs = db->OpenRecordset(
        "SELECT List_DJ.*, List_DEDJ.Name, List_DEDJ.Value FROM List_DJ INNER JOIN List_DEDJ ON List_DJ.Code = "
        "List_DEDJ.Code WHERE List_DJ.FID = 9 ORDER BY List_DJ.Code");
    // The brackets keep the OR terms together. Without them AND would bind only to the first term,
    // and rows outside the code range would pass on any of the other three.
    const QString missing =
        " AND (List_DJ.Value = 0 OR List_DJ.Value IS NULL OR List_DEDJ.Value = 0 OR List_DEDJ.Value IS NULL)";
    // The ranges use Code Mod 1000: 1001, 1002 and 2003 give 1 to 3, 1050 gives 50, 1394 gives 394
    // and 1500 gives 500, so 1394 falls outside all of them. In the last case NULL <> 0 is not
    // true, so 2003 drops out along with the 0 of 1002.
    struct Case {
        QString filter;
        QString sort;
        QStringList codes;
    } cases[] = {
        {"Code Mod 1000 < 10", "", Strings({"1001", "1002", "2003"})},
        {"Code Mod 1000 >= 10 AND Code Mod 1000 < 394", "", Strings({"1050"})},
        {"Code Mod 1000 > 394", "", Strings({"1500"})},
        {"Code Mod 1000 < 10" + missing, "", Strings({"1002", "2003"})},
        {"Code Mod 1000 >= 10 AND Code Mod 1000 < 394" + missing, "", Strings({"1050"})},
        {"Code Mod 1000 > 394" + missing, "", Strings({})},
        {"List_DEDJ.Value > 100", "List_DEDJ.Value DESC", Strings({"2003", "1002"})},
        {"", "Code Mod 1000", Strings({"1001", "1002", "2003", "1050", "1394", "1500"})},
        {"List_DJ.Value <> 0", "List_DJ.Value DESC", Strings({"1001", "1500", "1394", "1050"})},
    };
    for (const Case& c : cases) {
        rs->SetFilter(c.filter);
        rs->SetSort(c.sort);
        auto filtered = rs->OpenRecordset();
        EXPECT_EQ(Column(*filtered, "Code"), c.codes) << c.filter.toStdString() << " / " << c.sort.toStdString();
    }
    // The value 3100 is looked for under both tables: it is found as List_DEDJ.Value and must give
    // no match as List_DJ.Value, which fails if the qualifier is ignored.
    struct FindCase {
        QString criteria;
        const char* code;  // "" = no match
    } finds[] = {
        {"Code = 1394", "1394"},
        {"Code=" + QString::number(QStringLiteral("2003").toInt()), "2003"},  // a typed code, parsed first
        {"List_DEDJ.Value = 3100", "2003"},
        {"List_DJ.Value = 55 AND List_DEDJ.Value = 49.2", "1001"},
        {"List_DEDJ.Value IS NULL", "1050"},
        {"List_DJ.Value IS NULL", "2003"},
        {"Name = '柴油'", "1500"},
        {"List_DEDJ.Name = '水' AND List_DJ.Value <> 0", "1394"},
        {"List_DJ.Value = 3100", ""},
    };
    for (const FindCase& f : finds) {
        // rs still has the last Filter set, which excludes 2003, yet the finds reach that row:
        // Filter does not narrow the recordset it is set on.
        rs->FindFirst(f.criteria);
        EXPECT_EQ(rs->NoMatch() ? QString() : rs->Fields("Code").Value().ToString(), QString::fromUtf8(f.code))
            << f.criteria.toStdString();
    }
}

// A table joined to itself: each side is reached by its alias.
TEST_F(DynasetTest, SelfJoinFieldsAreReachedByTheirAliases) {
    // Items '1' and '2' have an empty Parent that matches no WBS, so only the three children
    // remain, each beside its parent's row. Name is selected from both sides and needs its alias;
    // WBS comes from c alone and can be used bare.
    auto rs = db->OpenRecordset(
        "SELECT c.WBS, c.Name, p.Name, p.JEValue AS ParentJE FROM List AS c INNER JOIN List AS p ON c.FID = p.FID "
        "AND c.Parent = p.WBS WHERE c.FID = 5 ORDER BY c.WBS");
    EXPECT_EQ(Column(*rs, "c.Name"), Strings({"挖方", "填方", "小桥"}));
    EXPECT_EQ(Column(*rs, "p.Name"), Strings({"路基工程", "路基工程", "桥梁涵洞"}));
    EXPECT_EQ(Column(*rs, "ParentJE"), Strings({"100", "100", "500"}));
    EXPECT_EQ(Column(*rs, "WBS"), Strings({"1.1", "1.2", "2.1"}));
    rs->FindFirst("p.Name = '桥梁涵洞'");
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("c.WBS").Value().ToString(), "2.1");
    // An edit of the child's name goes to the child's row.
    rs->Edit();
    rs->Fields("c.Name") = "中桥";
    rs->Update();
    // Reads parent and child together: '2' must keep its name while '2.1' changes, although both
    // rows come from the table that rs joins to itself.
    auto check =
        db->OpenRecordset("SELECT Name FROM List WHERE FID = 5 AND WBS IN ('2', '2.1') ORDER BY WBS", dbOpenSnapshot);
    EXPECT_EQ(Column(*check, "Name"), Strings({"桥梁涵洞", "中桥"}));
}

// A row of 40 columns: every field is found by its name as written, in another
// case and qualified by its table, on each kind of recordset; a name it does
// not hold is 3265.
TEST_F(DynasetTest, EveryFieldOfAWideRowIsFoundByItsName) {
    QStringList columns, values;
    // Column n holds n * 10, for example 70 in Col7, so a lookup that lands on a neighbouring
    // column gives a wrong number.
    for (int c = 0; c < 40; ++c) {
        columns << QStringLiteral("Col%1 INTEGER").arg(c);
        values << QString::number(c * 10);
    }
    db->Execute(QStringLiteral("CREATE TABLE Wide (ID INTEGER PRIMARY KEY, %1)").arg(columns.join(", ")));
    db->Execute(QStringLiteral("INSERT INTO Wide VALUES (1, %1)").arg(values.join(", ")));
    for (const RecordsetType type : {dbOpenTable, dbOpenDynaset, dbOpenSnapshot}) {
        SCOPED_TRACE(static_cast<int>(type));
        // A table-type recordset is opened by table name, the other two from a query.
        auto rs = type == dbOpenTable ? db->OpenRecordset("Wide", type) : db->OpenRecordset("SELECT * FROM Wide", type);
        ASSERT_EQ(rs->FieldCount(), 41);
        rs->MoveFirst();
        for (int c = 0; c < 40; ++c) {
            const QString name = QStringLiteral("Col%1").arg(c);
            EXPECT_EQ(rs->Fields(name).Value().ToInt(), c * 10) << name.toStdString();
            // A lookup in capitals still returns the field under its declared name.
            EXPECT_EQ(rs->Fields(name.toUpper()).Name(), name);
            // Lookup with the table name in front, here in lower case, is checked for the table
            // and dynaset types.
            if (type != dbOpenSnapshot) {
                EXPECT_EQ(rs->Fields("wide." + name).Value().ToInt(), c * 10) << name.toStdString();
            }
        }
        // The last column is Col39, so Col40 is one past the end, and Col is a prefix of forty
        // names. Both must fail, which rules out matching by prefix.
        EXPECT_EQ(ErrorOf([&] { rs->Fields("Col40"); }), errNotInCollection);
        EXPECT_EQ(ErrorOf([&] { rs->Fields("Col"); }), errNotInCollection);
    }
}

// Requery of a recordset opened through Filter/Sort runs its source again with
// the same Filter and Sort: new rows that pass join in sort order, rows that no
// longer pass leave; the parent keeps its position.
TEST_F(DynasetTest, RequeryOfAFilteredRecordsetAppliesTheFilterAgain) {
    struct Case {
        const char* source;
        RecordsetType type;
    } sources[] = {
        {"SELECT * FROM List ORDER BY FID, WBS", dbOpenDynaset},
        {"List", dbOpenTable},
    };
    for (const Case& c : sources) {
        auto db2 = Make(QStringLiteral("requery%1.mdb").arg(int(c.type)), kDynasetSchema);
        auto rs = db2->OpenRecordset(c.source, c.type);
        if (c.type == dbOpenTable) rs->SetIndex("PrimaryKey");
        // Puts the parent on a row that the filter rejects, so that any move of its cursor by the
        // filtered recordset or its Requery shows at the end of the loop.
        rs->FindFirst("WBS = '2'");
        rs->SetFilter("FID = 5 AND Class = 2");
        rs->SetSort("lngSort DESC");
        auto filtered = rs->OpenRecordset();
        // Class 2 items under FID 5 have lngSort 5, 3 and 2, listed from the highest down.
        EXPECT_EQ(Column(*filtered, "WBS"), Strings({"2.1", "1.2", "1.1"})) << c.source;
        // The new row has lngSort 4 and belongs between '2.1' with 5 and '1.2' with 3. The next
        // statement makes '1.1' fail the filter, so the count stays at three while the membership
        // changes.
        db2->Execute("INSERT INTO List (FID, WBS, Class, lngSort) VALUES (5, '1.3', 2, 4)");
        db2->Execute("UPDATE List SET Class = 3 WHERE FID = 5 AND WBS = '1.1'");
        EXPECT_EQ(filtered->RecordCount(), 3);  // membership fixed until Requery
        filtered->Requery();
        EXPECT_EQ(filtered->Fields("WBS").Value().ToString(), "2.1");  // the first row is current
        EXPECT_EQ(Column(*filtered, "WBS"), Strings({"2.1", "1.3", "1.2"})) << c.source;
        EXPECT_EQ(rs->Fields("WBS").Value().ToString(), "2") << c.source;
    }
}

// The same SQL text opened again (its plan kept by the connection) takes each
// call's parameters and follows a schema change.
TEST_F(DynasetTest, AQueryOpenedAgainFollowsItsParametersAndTheSchema) {
    const QString sql = "SELECT * FROM List WHERE FID = :fid ORDER BY WBS";
    // The parameter is passed by name without the colon it has in the SQL text.
    EXPECT_EQ(Column(*db->OpenRecordset(sql, dbOpenDynaset, {{"fid", Variant(5)}}), "Name"),
              Strings({"路基工程", "挖方", "填方", "桥梁涵洞", "小桥"}));
    EXPECT_EQ(Column(*db->OpenRecordset(sql, dbOpenDynaset, {{"fid", Variant(6)}}), "Name"), Strings({"其他"}));
    // The text of sql is unchanged, but its * now covers one more column: nine from the schema
    // plus Note make ten. A plan kept from before would return rows without it. The column default
    // also fills the existing rows.
    db->Execute("ALTER TABLE List ADD COLUMN Note TEXT DEFAULT '无'");
    auto rs = db->OpenRecordset(sql, dbOpenDynaset, {{"fid", Variant(6)}});
    EXPECT_EQ(rs->FieldCount(), 10);
    EXPECT_EQ(Column(*rs, "Note"), Strings({"无"}));
    rs->MoveFirst();
    rs->Edit();
    rs->Fields("Note") = "改";
    rs->Update();
    // The same text is opened as a snapshot this time, so both the recordset type and the edited
    // value must come out right for a repeated query.
    EXPECT_EQ(Column(*db->OpenRecordset(sql, dbOpenSnapshot, {{"fid", Variant(6)}}), "Note"), Strings({"改"}));
}

// A filtered dynaset walked before its rows are read passes over a row deleted
// after it was filled, and reads the others' current values.
TEST_F(DynasetTest, AFilteredDynasetWalkedUnreadPassesOverDeletedRows) {
    auto all = db->OpenRecordset("SELECT * FROM List ORDER BY FID, WBS");
    all->SetFilter("FID = 5");
    all->SetSort("WBS DESC");
    auto rs = all->OpenRecordset(dbOpenDynaset);
    // Both statements run after rs is filled and before any of its rows is read, so the deletion
    // can only be noticed while walking.
    db->Execute("DELETE FROM List WHERE FID = 5 AND WBS = '2'");
    db->Execute("UPDATE List SET Name = '中桥' WHERE FID = 5 AND WBS = '2.1'");
    int alive = 0;
    // The loop reads no field on purpose: the move itself has to detect the missing row. Of the
    // five rows held, '2' is skipped and four are counted.
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) ++alive;
    EXPECT_EQ(alive, 4);
    EXPECT_EQ(Column(*rs, "Name"), Strings({"中桥", "填方", "挖方", "路基工程"}));
}
