/*
 * Binds DataGrid columns to recordsets of a small database, built anew for each test, and checks
 * that what is typed in the grid arrives in the right table. A recordset is handed to a
 * DataControl, the grid takes the control as its data source, and typed text stays pending until
 * Update or a move to another row writes it. Results are read back with separate snapshot queries,
 * so a value that merely sits in the grid does not pass. Other tests cover adding and deleting
 * rows, key order, read-only snapshots, two grids over one recordset, and rows changed behind the
 * recordset's back.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "GridFixtures.h"
#include "platform/dao/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/RecordsetSource.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestSupport.h"

using grid::DataGrid;
using platform::Variant;

namespace {

// Unit prices over the code table: an updatable join (budget price -> List_DJ,
// name -> List_DEDJ), a table-type recordset of users, a read-only snapshot.
struct Bound : ::testing::Test {
    // Declared before db so that it is destroyed after it: members go in reverse order, and the
    // fixture lets go of the database before its directory is removed.
    QTemporaryDir dir;
    std::shared_ptr<dao::Database> db;

    // Both price tables have Code and Value columns, which makes an unqualified Value ambiguous in
    // the join. The users go in as b, then a, so that key order can be told from insertion order.
    void SetUp() override {
        db = dao::Database::CreateDatabase(dir.filePath(QStringLiteral("sys.mdb")));
        ASSERT_TRUE(db);
        for (const char* sql : {
                 "CREATE TABLE List_DEDJ (Code INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Unit TEXT, Value "
                 "DOUBLE)",
                 "INSERT INTO List_DEDJ VALUES (1001, '人工', '工日', 49.2), (1002, '机械', '台班', 300), (2003, "
                 "'钢材', 't', 3100)",
                 "CREATE TABLE List_DJ (FID INTEGER NOT NULL, Code INTEGER NOT NULL, Value DOUBLE DEFAULT 0, "
                 "PRIMARY KEY (FID, Code))",
                 "INSERT INTO List_DJ VALUES (9, 1001, 55), (9, 1002, 0), (9, 2003, 3200)",
                 "CREATE TABLE User (UserName TEXT(20) COLLATE NOCASE PRIMARY KEY, Password TEXT, Level SMALLINT)",
                 "INSERT INTO User VALUES ('b', '', 1), ('a', '', 0)",
             })
            db->Execute(QString::fromUtf8(sql));
    }

    // ORDER BY fixes the rows the tests address by number: row 0 is code 1001, row 1 is 1002 and
    // row 2 is 2003.
    dao::RecordsetPtr Prices() {
        return db->OpenRecordset(QStringLiteral(
            "SELECT List_DJ.FID, List_DJ.Code, List_DEDJ.Name, List_DEDJ.Unit, List_DEDJ.Value, List_DJ.Value "
            "FROM List_DJ INNER JOIN List_DEDJ ON List_DJ.Code = List_DEDJ.Code WHERE List_DJ.FID = 9 ORDER BY "
            "List_DJ.Code"));
    }

    // Columns 0 to 3 are code, name, list price and budget price. The two prices are bound by
    // table and field name, since Value alone would fit either table. An empty third entry leaves
    // the column without a number format.
    static void PriceColumns(DataGrid& g) {
        const char* fields[][3] = {{"代号", "Code", ""},
                                   {"名称", "Name", ""},
                                   {"定额单价", "List_DEDJ.Value", "0.00"},
                                   {"预算单价", "List_DJ.Value", "0.00"}};
        for (auto& f : fields) {
            grid::GridColumn& c = g.AddColumn();
            c.SetCaption(QString::fromUtf8(f[0]));
            c.SetDataField(QString::fromUtf8(f[1]));
            c.SetNumberFormat(QString::fromUtf8(f[2]));
        }
    }

    // Reads the first field of the first row from a fresh snapshot, past the grid and its
    // recordset, so it shows what was really written. The query must return a row.
    double Scalar(const QString& sql) {
        auto rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
        return rs->Fields(0).Value().ToDouble();
    }
};

TEST_F(Bound, ADynasetOverAnUpdatableJoinWritesEachFieldToItsTable) {
    grid::DataControl dat;
    dat.SetRecordset(Prices());
    DataGrid g;
    PriceColumns(g);
    g.SetDataSource(&dat);
    ASSERT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.CellText(0, 1), QStringLiteral("人工"));
    EXPECT_EQ(g.CellText(0, 2), QStringLiteral("49.20"));
    EXPECT_EQ(g.CellText(0, 3), QStringLiteral("55.00"));
    // Two cells of one row, each belonging to a different table: the price of code 1002 goes from
    // 0 to 320.5 in List_DJ, and its name changes in List_DEDJ. There is no Update call; moving to
    // row 2 is what writes both.
    ASSERT_TRUE(g.TypeInto(1, 3, QStringLiteral("320.5")));
    ASSERT_TRUE(g.TypeInto(1, 1, QStringLiteral("机械台班")));
    ASSERT_TRUE(g.MoveTo(2, 3));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Value FROM List_DJ WHERE FID = 9 AND Code = 1002")), 320.5);
    auto names = db->OpenRecordset(QStringLiteral("SELECT Name FROM List_DEDJ WHERE Code = 1002"), dao::dbOpenSnapshot);
    EXPECT_EQ(names->Fields(0).Value().ToString(), QStringLiteral("机械台班"));
    // The grid's current row is the recordset's.
    EXPECT_EQ(dat.Recordset()->Fields(QStringLiteral("Code")).Value().ToInt(), 2003);
    EXPECT_EQ(g.GetBookmark(), dat.Recordset()->Bookmark());
}

// A text that is no number for a DOUBLE column is refused as the cell is
// committed, with the table's message and no column name behind it; the cell
// stays in editing with the text and nothing is written.
TEST_F(Bound, AWriteTheDatabaseRefusesIsReportedAndKeptPending) {
    grid::DataControl dat;
    dat.SetRecordset(Prices());
    DataGrid g;
    PriceColumns(g);
    g.SetDataSource(&dat);
    // The text is accepted into the cell at this point; the refusal comes with Update, when it has
    // to become a number.
    g.TypeInto(0, 3, QStringLiteral("abc"));
    {
        testsupport::ScriptedMsgBox boxes;
        // The answer has to be queued before Update, because the box opens while Update is
        // running.
        boxes.Expect(QStringLiteral("请输入数字！"), vb::vbOK);
        EXPECT_FALSE(g.Update());
        EXPECT_EQ(boxes.Last().details, QStringLiteral("错误3421:数据类型转换错误"));
    }
    EXPECT_TRUE(g.DataChanged());
    EXPECT_TRUE(g.EditActive());
    EXPECT_EQ(g.CellText(0, 3), QStringLiteral("abc"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Value FROM List_DJ WHERE Code = 1001")), 55);
    // The cell is still in editing, so the new text takes the place of "abc" without another
    // TypeInto, and the same pending edit can then be written.
    g.TypeText(QStringLiteral("56"));
    EXPECT_TRUE(g.Update());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Value FROM List_DJ WHERE Code = 1001")), 56);
}

TEST_F(Bound, NewRowsAreAddedToTheRecordsetAndDeletedRowsLeaveIt) {
    grid::DataControl dat;
    dat.SetRecordset(db->OpenRecordset(QStringLiteral("SELECT * FROM List_DJ WHERE FID = 9 ORDER BY Code")));
    DataGrid g;
    for (const char* f : {"FID", "Code", "Value"}) g.AddColumn().SetDataField(QString::fromUtf8(f));
    g.SetDataSource(&dat);
    g.SetAllowAddNew(true);
    // Supplies the half of the key that the user does not type. FID is NOT NULL and has no
    // default, and the recordset's filter wants 9.
    g.on.OnAddNew = [&] { g.Columns(0)->SetValue(Variant(std::int32_t(9))); };
    // Three rows exist, 0 to 2, so row 3 is the blank row that SetAllowAddNew offers.
    ASSERT_TRUE(g.TypeInto(3, 1, QStringLiteral("1002")));
    EXPECT_THROW(g.Update(), dao::DbError);  // (9, 1002) exists already
    // The refused row is still pending with its FID; correcting the code to 3005 is enough for the
    // next Update to add it.
    g.TypeText(QStringLiteral("3005"));
    ASSERT_TRUE(g.Update());
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.CellText(3, 1), QStringLiteral("3005"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM List_DJ WHERE FID = 9")), 4);

    g.SetAllowDelete(true);
    g.ClickRecordSelector(0);
    // The second argument extends the selection instead of replacing it. Rows 0 and 3, codes 1001
    // and 3005, are deleted together, which leaves 1002 and 2003.
    g.ClickRecordSelector(3, true);
    EXPECT_EQ(g.DeleteRows(), 2);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.CellText(0, 1), QStringLiteral("1002"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM List_DJ WHERE FID = 9")), 2);
}

TEST_F(Bound, ATableRecordsetShowsRowsInKeyOrderAndASnapshotIsReadOnly) {
    grid::DataControl users;
    auto table = db->OpenRecordset(QStringLiteral("User"), dao::dbOpenTable);
    table->SetIndex(QStringLiteral("PrimaryKey"));  // as the table getter opens it
    users.SetRecordset(table);
    DataGrid g;
    g.AddColumn().SetDataField(QStringLiteral("UserName"));
    g.AddColumn().SetDataField(QStringLiteral("Level"));
    g.SetDataSource(&users);
    ASSERT_EQ(g.RowCount(), 2);
    // The primary key puts a before b although b was inserted first, so the edit of row 1 below
    // belongs to user b.
    EXPECT_EQ(g.CellText(0, 0), QStringLiteral("a"));
    g.TypeInto(1, 1, QStringLiteral("3"));
    ASSERT_TRUE(g.Update());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Level FROM User WHERE UserName = 'b'")), 3);

    grid::DataControl snap;
    snap.SetRecordset(db->OpenRecordset(QStringLiteral("SELECT * FROM User"), dao::dbOpenSnapshot));
    DataGrid s;
    s.AddColumn().SetDataField(QStringLiteral("UserName"));
    s.SetDataSource(&snap);
    EXPECT_EQ(s.RowCount(), 2);
    // On a snapshot the cell refuses the text at once; no Update is needed to find out.
    EXPECT_FALSE(s.TypeInto(0, 0, QStringLiteral("x")));
}

TEST_F(Bound, TwoWindowsOverOneRecordsetShareItsRowsAndCurrentRow) {
    const dao::RecordsetPtr rs = Prices();
    grid::DataControl upper, lower;
    upper.SetRecordset(rs);
    lower.SetRecordset(rs);
    // Both controls resolve to one source because they were given the same recordset. The shared
    // current row and shared cell values below rest on this.
    EXPECT_EQ(upper.Source(), lower.Source());
    DataGrid a, b;
    PriceColumns(a);
    PriceColumns(b);
    a.SetDataSource(&upper);
    b.SetDataSource(&lower);
    a.MoveTo(2, 0);
    EXPECT_EQ(b.Row(), 2);
    // Row 2 is code 2003. Its new price is written through the lower grid and must appear in the
    // upper one, in that grid's own format.
    b.TypeInto(2, 3, QStringLiteral("3300"));
    b.Update();
    EXPECT_EQ(a.CellText(2, 3), QStringLiteral("3300.00"));
    EXPECT_EQ(rs->Fields(QStringLiteral("Code")).Value().ToInt(), 2003);
}

TEST_F(Bound, RowsAddedElsewhereShowAfterRequeryAndRecordsetCanBeUnset) {
    grid::DataControl dat;
    dat.SetRecordset(Prices());
    DataGrid g;
    PriceColumns(g);
    g.SetDataSource(&dat);
    // The join is an inner one, so the new code needs a row in both tables before it can appear.
    db->Execute(QStringLiteral("INSERT INTO List_DEDJ VALUES (3001, '水泥', 't', 400)"));
    db->Execute(QStringLiteral("INSERT INTO List_DJ VALUES (9, 3001, 420)"));
    // The open recordset keeps its three rows until it is requeried; then code 3001 sorts last, as
    // row 3.
    EXPECT_EQ(g.RowCount(), 3);
    dat.Requery();
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.CellText(3, 1), QStringLiteral("水泥"));
    // A row deleted elsewhere shows blank until the next requery.
    db->Execute(QStringLiteral("DELETE FROM List_DJ WHERE Code = 1001"));
    EXPECT_EQ(g.CellText(0, 3), QString());
    // The grid stays bound to the control, and losing the recordset must leave it empty rather
    // than showing old rows.
    dat.SetRecordset(nullptr);
    EXPECT_EQ(dat.Recordset(), nullptr);
    EXPECT_EQ(g.RowCount(), 0);
}

}  // namespace
