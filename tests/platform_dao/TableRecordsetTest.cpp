/*
 * Exercises table-type recordsets opened with dbOpenTable: keyed seeks, walks in index order,
 * typed field access, edits, bookmarks and error codes. The fixture builds one database from
 * kTableSchema, and the tests then open recordsets on it, mostly through a helper that selects the
 * primary key. Several tests open a second recordset or run SQL on the same database to check that
 * a recordset already positioned sees the change. Expected counts, autonumbers and row orders are
 * worked out from the seeded rows, so changing the schema list means rechecking the numbers in the
 * tests.
 */
#include "DaoTestSupport.h"

using daotest::Column;
using daotest::DaoTest;
using daotest::Strings;
using namespace dao;
using platform::Variant;

namespace {

// A work table keyed (FID, WBS, DECount) like the item sheets, a dictionary keyed
// by a text, a zone table keyed on a Double, and a table without a key.
const QStringList kTableSchema = {
    "CREATE TABLE GYBB03 (FID INTEGER NOT NULL, WBS TEXT(20) COLLATE NOCASE NOT NULL, DECount SMALLINT NOT NULL, "
    "Name TEXT COLLATE NOCASE, JEValue DOUBLE DEFAULT 0, Flag BOOLEAN DEFAULT 0, Rate SINGLE, "
    "PRIMARY KEY (FID, WBS, DECount))",
    "INSERT INTO GYBB03 VALUES (5, '1.2', 0, '路基', 10, 0, 1.5)",
    "INSERT INTO GYBB03 VALUES (5, '1.2', 1, '挖方', 20, 1, 2.25)",
    "INSERT INTO GYBB03 VALUES (5, '1.10', 0, '桥梁', 30, 0, NULL)",
    "INSERT INTO GYBB03 VALUES (6, '1.2', 0, '隧道', 40, 1, 0)",
    "INSERT INTO GYBB03 VALUES (5, '1.3', 0, '增加', 50, 0, 0)",
    "CREATE TABLE User (UserName TEXT(10) COLLATE NOCASE PRIMARY KEY, Pwd TEXT)",
    "INSERT INTO User VALUES ('Admin', 'x'), ('bob', 'y')",
    "CREATE TABLE DEZG (Kind INTEGER, Season INTEGER, Zone DOUBLE, Factor DOUBLE, PRIMARY KEY (Kind, Season, Zone))",
    "INSERT INTO DEZG VALUES (1, 1, 0.1, 11), (1, 1, 0.3, 13), (1, 1, 0.30000000000000004, 99)",
    "CREATE TABLE SubList (DEID INTEGER PRIMARY KEY AUTOINCREMENT, Code INTEGER, Name TEXT COLLATE NOCASE)",
    "CREATE INDEX SubList__Code ON SubList (Code)",
    "INSERT INTO SubList (Code, Name) VALUES (1001, '甲'), (1002, '乙增'), (1003, '丙'), (1004, '丁增')",
    "CREATE TABLE Loose (A TEXT, B DOUBLE)",
    "INSERT INTO Loose VALUES ('x', 1)",
};

}  // namespace

// GoogleTest constructs a new fixture object for each test, so db is never carried over from one
// test to the next.
class TableRecordsetTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        db = Make("sys.mdb", kTableSchema);
    }
    // Selecting the index here is what lets callers Seek at once. A table without a primary key
    // fails in SetIndex, so the test on Loose opens its recordset directly.
    std::shared_ptr<Recordset> Table(const QString& name) {
        auto rs = db->OpenRecordset(name, dbOpenTable);
        rs->SetIndex("PrimaryKey");
        return rs;
    }
    std::shared_ptr<Database> db;
};

// A key may give fewer values than the index has fields, but they are matched from the leading
// field on: {6} fixes only FID and lands on (6, '1.2', 0).
TEST_F(TableRecordsetTest, SeekOnCompositeAndPartialKeys) {
    auto rs = Table("GYBB03");
    struct Case {
        QVariantList key;
        bool found;
        const char* name;
    } cases[] = {
        {{5, "1.2", 1}, true, "挖方"}, {{5, "1.2", 2}, false, ""},
        {{5, "1.2"}, true, "路基"},                                        // partial: first in index order
        {{5, "1.10"}, true, "桥梁"},   {{"5", "1.3", "0"}, true, "增加"},  // texts for numeric key fields are converted
        {{6}, true, "隧道"},           {{7}, false, ""},
        {{"abc", "1.2"}, false, ""},  // not a number: no match rather than an error
    };
    // One recordset serves all the cases, so a Seek must also work straight after one that found
    // nothing.
    for (const Case& c : cases) {
        rs->Seek("=", c.key);
        EXPECT_EQ(rs->NoMatch(), !c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(rs->Fields("Name").Value().ToString(), QString::fromUtf8(c.name));
        }
    }
}

TEST_F(TableRecordsetTest, SeekTextKeyIgnoresCaseAndDoubleKeyIsExact) {
    auto users = Table("User");
    users->Seek("=", {"ADMIN"});
    ASSERT_FALSE(users->NoMatch());
    EXPECT_EQ(users->Fields("UserName").Value().ToString(), "Admin");
    auto zg = Table("DEZG");
    // The neighbouring key 0.30000000000000004 is a different double with Factor 99, so reading 13
    // proves that the comparison uses no tolerance and no rounding.
    zg->Seek("=", {1, 1, 0.3});
    ASSERT_FALSE(zg->NoMatch());
    EXPECT_EQ(zg->Fields("Factor").Value().ToDouble(), 13);
    // 0.2 lies between the stored zones 0.1 and 0.3; "=" must report no match rather than settle
    // on a neighbour.
    zg->Seek("=", {1, 1, 0.2});
    EXPECT_TRUE(zg->NoMatch());
}

TEST_F(TableRecordsetTest, WalksInIndexOrderFromASeek) {
    auto rs = Table("GYBB03");
    // FID is compared first, which puts the only row of FID 6 last; within (5, '1.2') DECount 0
    // comes before 1.
    EXPECT_EQ(Column(*rs, "Name"), Strings({"桥梁", "路基", "挖方", "增加", "隧道"}));  // '1.10' < '1.2' as text
    // The next quota whose name holds 增, walking on from a Seek.
    auto sub = db->OpenRecordset("SubList", dbOpenTable);
    // The index was created as SubList__Code but is selected by the part after the table name and
    // double underscore.
    sub->SetIndex("Code");
    sub->Seek("=", {1002});
    // The row sought, 1002, holds 增 itself, so without this step the loop would stop where it
    // began instead of reaching 1004.
    sub->MoveNext();
    while (!sub->IsEOF() && !sub->Fields("Name").Value().ToString().contains(QStringLiteral("增"))) sub->MoveNext();
    ASSERT_FALSE(sub->IsEOF());
    EXPECT_EQ(sub->Fields("Code").Value().ToInt(), 1004);
    sub->MovePrevious();
    EXPECT_EQ(sub->Fields("Code").Value().ToInt(), 1003);
    sub->MoveLast();
    // The first step past the last row is allowed and only sets EOF; it is the next MoveNext, or a
    // field read there, that raises errNoCurrentRecord.
    sub->MoveNext();
    EXPECT_TRUE(sub->IsEOF());
    EXPECT_EQ(ErrorOf([&] { sub->MoveNext(); }), errNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { sub->Fields("Name").Value(); }), errNoCurrentRecord);
}

TEST_F(TableRecordsetTest, ValuesHaveTheDeclaredTypes) {
    auto rs = Table("GYBB03");
    // This row has Flag 1 and Rate 2.25. 2.25 is exact in single precision, so the Rate check
    // below can compare for equality.
    rs->Seek("=", {5, "1.2", 1});
    EXPECT_EQ(rs->Fields("FID").Value().Type(), platform::VarType::Long);
    EXPECT_EQ(rs->Fields("DECount").Value().Type(), platform::VarType::Integer);
    EXPECT_EQ(rs->Fields("JEValue").Value().Type(), platform::VarType::Double);
    EXPECT_EQ(rs->Fields("Flag").Value(), Variant(true));
    EXPECT_EQ(rs->Fields("Rate").Value(), Variant(2.25f));
    // Ordinals count from 0, so 1 is the second column of the CREATE TABLE.
    EXPECT_EQ(rs->Fields(1).Name(), "WBS");
    EXPECT_EQ(rs->Fields("GYBB03.Name").Value().ToString(), QStringLiteral("挖方"));
    EXPECT_EQ(rs->FieldCount(), 7);
    EXPECT_EQ(rs->Fields("Rate").Type(), dbSingle);
    EXPECT_EQ(rs->Fields("WBS").Size(), 20);
    // The lookup of the name fails by itself; no Value call is needed to raise the error.
    EXPECT_EQ(ErrorOf([&] { rs->Fields("NoSuch"); }), errNotInCollection);
}

TEST_F(TableRecordsetTest, FieldReadsAreLiveAfterStatements) {
    auto rs = Table("GYBB03");
    rs->Seek("=", {5, "1.2", 0});
    EXPECT_EQ(rs->Fields("JEValue").Value().ToDouble(), 10);
    db->Execute("UPDATE GYBB03 SET JEValue = 11 WHERE FID = 5 AND WBS = '1.2' AND DECount = 0");
    EXPECT_EQ(rs->Fields("JEValue").Value().ToDouble(), 11);
    // A second recordset on the same row makes the change this time, so rs must pick up edits made
    // through the recordset interface as well as through SQL.
    auto other = Table("GYBB03");
    other->Seek("=", {5, "1.2", 0});
    other->Edit();
    other->Fields("JEValue") = 12.5;
    other->Update();
    EXPECT_EQ(rs->Fields("JEValue").Value().ToDouble(), 12.5);
    db->Execute("DELETE FROM GYBB03 WHERE FID = 5 AND WBS = '1.2' AND DECount = 0");
    // The recordset stays on the deleted row and reports the loss on reading; it does not slip to
    // a neighbour by itself.
    EXPECT_EQ(ErrorOf([&] { rs->Fields("JEValue").Value(); }), errRecordDeleted);
    rs->MoveNext();  // walks on from the deleted row's key
    EXPECT_EQ(rs->Fields("Name").Value().ToString(), QStringLiteral("挖方"));
}

TEST_F(TableRecordsetTest, AddNewFillsDefaultsAndKeepsThePosition) {
    auto rs = Table("SubList");
    rs->Seek("=", {2});
    rs->AddNew();
    EXPECT_TRUE(rs->Fields("DEID").Value().IsNull());  // autonumber before Update
    rs->Fields("Code") = 1005;
    rs->Fields("Name") = "戊";
    EXPECT_EQ(rs->EditMode(), dbEditAdd);
    rs->Update();
    EXPECT_EQ(rs->Fields("Code").Value().ToInt(), 1002);  // still the row current before AddNew
    // Update does not move to the new row, so its bookmark is the way to it. Four rows were
    // seeded, which makes the new autonumber 5.
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Fields("DEID").Value().ToInt(), 5);
    auto w = Table("GYBB03");
    // Defaults are visible in the new record before any Update: JEValue and Flag declare DEFAULT
    // 0, while Rate declares none and reads Null.
    w->AddNew();
    EXPECT_EQ(w->Fields("JEValue").Value(), Variant(0.0));
    EXPECT_EQ(w->Fields("Flag").Value(), Variant(false));
    EXPECT_TRUE(w->Fields("Rate").Value().IsNull());
    // The pending row never received its NOT NULL key fields; cancelling drops it, and the count
    // stays at the five seeded rows.
    w->CancelUpdate();
    EXPECT_EQ(w->EditMode(), dbEditNone);
    EXPECT_EQ(w->RecordCount(), 5);
}

TEST_F(TableRecordsetTest, FieldAssignmentChecksTypeRangeAndLength) {
    auto rs = Table("GYBB03");
    // The first row in index order is (5, '1.10', 0), the one whose key the accepted assignments
    // below replace.
    rs->MoveFirst();
    rs->Edit();
    // All the cases run inside one Edit, and 0 stands for no error. 40000 exceeds the SMALLINT
    // limit of 32767, and 21 characters exceed TEXT(20) while 20 just fit.
    struct Case {
        const char* field;
        Variant value;
        int error;
    } cases[] = {
        {"DECount", Variant(40000), errNumericOverflow},
        {"DECount", Variant("abc"), errTypeConversion},
        {"DECount", Variant("12"), 0},
        {"JEValue", Variant("x1"), errTypeConversion},
        {"WBS", Variant(QString(21, 'x')), errFieldTooSmall},
        {"WBS", Variant(QString(20, 'x')), 0},
        {"Flag", Variant("True"), 0},
        {"Name", Variant(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf([&] { rs->Fields(c.field) = c.value; }), c.error)
            << c.field << " " << c.value.ToString().toStdString();
    // A rejected assignment must not end the edit or spoil the buffer: the accepted values, among
    // them DECount 12 and the 20-character WBS, are still written here.
    rs->Update();
    // FID was not assigned and is still 5, so the row is now found under its changed key.
    rs->Seek("=", {5, QString(20, 'x'), 12});
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("Name").Value(), Variant(""));  // '' stays '', not Null
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Name") = "y"; }), errUpdateWithoutEdit);
}

TEST_F(TableRecordsetTest, DeleteCountsAndPositions) {
    auto rs = Table("SubList");
    EXPECT_EQ(rs->RecordCount(), 4);
    rs->Seek("=", {3});
    // Positions count from 0 in index order, so DEID 3 is at 2.
    EXPECT_EQ(rs->AbsolutePosition(), 2);
    rs->Delete();
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Name").Value(); }), errRecordDeleted);
    EXPECT_EQ(rs->RecordCount(), 3);
    // The deleted row still marks the place: moving on from key 3 gives 4.
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("DEID").Value().ToInt(), 4);
    const QByteArray bm = rs->Bookmark();
    // Moving away first ensures that the final check passes only if the bookmark, after its trip
    // through text, really repositions the recordset.
    rs->MoveFirst();
    rs->SetBookmark(BookmarkFromText(BookmarkToText(bm)));
    EXPECT_EQ(rs->Fields("DEID").Value().ToInt(), 4);
}

TEST_F(TableRecordsetTest, MissingIndexAndClosedRecordset) {
    auto loose = db->OpenRecordset("Loose", dbOpenTable);
    EXPECT_EQ(ErrorOf([&] { loose->SetIndex("PrimaryKey"); }), errNotAnIndex);
    // The failed SetIndex leaves no index current, and Seek cannot work without one. The plain
    // walk below needs none.
    EXPECT_EQ(ErrorOf([&] { loose->Seek("=", {"x"}); }), errNoCurrentIndex);
    EXPECT_EQ(Column(*loose, "A"), Strings({"x"}));
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("NoSuch", dbOpenTable); }), errObjectNotFound);
    loose->Close();
    EXPECT_EQ(ErrorOf([&] { loose->MoveFirst(); }), errObjectInvalid);
}

TEST_F(TableRecordsetTest, FindOnATableWalksIndexOrder) {
    auto rs = Table("GYBB03");
    rs->FindFirst("FID = 5 AND Name Like '*增*'");
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("WBS").Value().ToString(), "1.3");
    // Three rows have WBS '1.2'; the last of them in index order is the one with FID 6.
    rs->FindLast("WBS = '1.2'");
    EXPECT_EQ(rs->Fields("FID").Value().ToInt(), 6);
}

// A standing table recordset finds the row just added through a dynaset, and
// reads values just written by another recordset.
TEST_F(TableRecordsetTest, SeekFindsRowsAddedThroughADynaset) {
    auto standing = Table("SubList");
    standing->Seek("=", {1});
    // The dynaset starts with the rows 1003 and 1004, and the standing recordset was opened and
    // positioned before the new row existed.
    auto dyn = db->OpenRecordset("SELECT * FROM SubList WHERE Code > 1002 ORDER BY Code");
    dyn->AddNew();
    dyn->Fields("Code") = 1006;
    dyn->Fields("Name") = "己";
    dyn->Update();
    dyn->SetBookmark(dyn->LastModified());
    const int deid = dyn->Fields("DEID").Value().ToInt();
    EXPECT_EQ(deid, 5);
    standing->Seek("=", {deid});
    ASSERT_FALSE(standing->NoMatch());
    EXPECT_EQ(standing->Fields("Name").Value().ToString(), QStringLiteral("己"));
    // SetBookmark left the dynaset on the added row, so this edits the row that standing is on,
    // and standing must show the new name without another Seek.
    dyn->Edit();
    dyn->Fields("Name") = "庚";
    dyn->Update();
    EXPECT_EQ(standing->Fields("Name").Value().ToString(), QStringLiteral("庚"));
    EXPECT_EQ(standing->RecordCount(), 5);
}

// Null sorts first in an index, and a walk in index order passes over no row,
// whatever key fields are Null.
TEST_F(TableRecordsetTest, WalkVisitsRowsWithNullKeyFields) {
    db->Execute("CREATE TABLE CLYJ_List (FID INTEGER, Code INTEGER, [Where] TEXT COLLATE NOCASE, Note TEXT)");
    // A unique index named with the table prefix and PrimaryKey serves as the primary key here, so
    // Table() can select it although the key fields allow Null.
    db->Execute("CREATE UNIQUE INDEX CLYJ_List__PrimaryKey ON CLYJ_List (FID, Code, [Where])");
    db->Execute(
        "INSERT INTO CLYJ_List VALUES (5, 2, '乙', 'a'), (5, 1, NULL, 'b'), (5, 1, '甲', 'c'), "
        "(NULL, 1, '甲', 'd'), (5, 2, NULL, 'e')");
    auto rs = Table("CLYJ_List");
    // The Null FID puts d first; b precedes c because its Null [Where] sorts before '甲', and e
    // precedes a for the same reason under Code 2.
    EXPECT_EQ(Column(*rs, "Note"), Strings({"d", "b", "c", "e", "a"}));
    EXPECT_EQ(rs->RecordCount(), 5);
    rs->MoveLast();
    QStringList back;
    while (!rs->IsBOF()) {
        back << rs->Fields("Note").Value().ToString();
        rs->MovePrevious();
    }
    EXPECT_EQ(back, Strings({"a", "e", "c", "b", "d"}));
    int expected = 0;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        EXPECT_EQ(rs->AbsolutePosition(), expected++) << rs->Fields("Note").Value().ToString().toStdString();
    // The partial key matches b and c, and the first of them has Null in the field left out; a
    // seek that skipped Nulls would land on c.
    rs->Seek("=", {5, 1});
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("Note").Value().ToString(), "b");
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("Note").Value().ToString(), "c");
    EXPECT_EQ(rs->AbsolutePosition(), 2);
}

// The longest keys in use have six fields (file, code, place, tool, quota,
// resource); every prefix of them seeks.
TEST_F(TableRecordsetTest, SeekOnSixFieldKeysAndEveryPrefix) {
    db->Execute(
        "CREATE TABLE CLYF_Value (FID INTEGER NOT NULL, Code INTEGER NOT NULL, [Where] TEXT COLLATE NOCASE NOT NULL, "
        "ToolNo INTEGER NOT NULL, DECode INTEGER NOT NULL, RCJCode INTEGER NOT NULL, DEValue DOUBLE, "
        "PRIMARY KEY (FID, Code, [Where], ToolNo, DECode, RCJCode))");
    // 'Xian' and 'xian' are equal under NOCASE, so for (5, 1001) ToolNo decides their order and
    // the row with 1.5 comes before the one with 0.5.
    db->Execute(
        "INSERT INTO CLYF_Value VALUES (5, 1001, 'Xian', 2, 701, 1, 0.5), (5, 1001, 'xian', 1, 702, 2, 1.5), "
        "(5, 1001, 'Baoji', 1, 701, 1, 2.5), (5, 1002, 'Xian', 0, 1, 1, 3.5), (6, 1001, 'Xian', 1, 701, 1, 4.5)");
    auto rs = Table("CLYF_Value");
    struct Case {
        QVariantList key;
        const char* value;  // "" = no match
    } cases[] = {
        {{5, 1001, "XIAN", 1, 702, 2}, "1.5"},
        {{5, 1001, "Xian", 1, 702, 3}, ""},
        {{5, 1001, "Xian", 2, 701}, "0.5"},
        {{5, 1001, "Xian", 1}, "1.5"},
        {{5, 1001, "xian"}, "1.5"},  // ToolNo 1 before 2
        {{5, 1001}, "2.5"},          // Baoji before Xian
        {{5, 1002}, "3.5"},
        {{5}, "2.5"},
        {{6, "1001", "Xian", "1", "701", "1"}, "4.5"},
        {{7}, ""},
    };
    for (const Case& c : cases) {
        rs->Seek("=", c.key);
        // A null QString compares equal to an empty one, so a missed seek matches the "" in the
        // table of cases.
        EXPECT_EQ(rs->NoMatch() ? QString() : rs->Fields("DEValue").Value().ToString(), QString::fromUtf8(c.value))
            << c.key.size() << " " << c.value;
    }
}

// A grid bound to a table walks a clone for the bookmarks and then moves to
// each row for its cells: the rows come from blocks read in index order, and
// the texts of every row (the first of each block too) are the stored ones,
// also when the next clone reads its blocks into the buffers the last one left.
TEST_F(TableRecordsetTest, GridWalkOverBlocksReadsEveryRowsTexts) {
    {
        Transaction t(*db);
        // Zero padding makes text order agree with numeric order, so row i of the walk is number
        // i. The names differ in length: i = 7 gives 辛7, i = 8 gives all eight characters and then
        // 8.
        db->Execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 700) "
            "INSERT INTO GYBB03 (FID, WBS, DECount, Name) SELECT 9, printf('%04d', i), 0, "
            "substr('甲乙丙丁戊己庚辛', 1 + i % 8) || i FROM n");
        t.Commit();
    }
    // mid counts from 0 where SQL substr counts from 1, hence i % 8 here against 1 + i % 8 in the
    // INSERT.
    auto expected = [](int i) { return QStringLiteral("甲乙丙丁戊己庚辛").mid(i % 8) + QString::number(i); };
    auto table = Table("GYBB03");
    for (int pass = 0; pass < 2; ++pass) {
        auto reader = table->Clone();
        // No SetIndex is called on the clone, so this Seek relies on the clone taking over the
        // index selected on table.
        reader->Seek("=", {9, "0001", 0});
        ASSERT_FALSE(reader->NoMatch());
        std::vector<QByteArray> rows;
        // EOF is tested before the field read, which would raise an error past the last row; FID 9
        // is the highest in the table, so the walk does run to the end.
        for (int i = 1; !reader->IsEOF() && reader->Fields("FID").Value().ToInt() == 9; reader->MoveNext(), ++i) {
            ASSERT_EQ(reader->Fields("Name").Value().ToString(), expected(i)) << "walk, row " << i;
            rows.push_back(reader->Bookmark());
        }
        ASSERT_EQ(rows.size(), 700u);
        // Going backwards visits the rows against the order in which they were read; the bookmark
        // of row i is at i - 1.
        for (int i = 700; i >= 1; --i) {
            reader->SetBookmark(rows[static_cast<std::size_t>(i - 1)]);
            ASSERT_EQ(reader->Fields("WBS").Value().ToString(), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
            ASSERT_EQ(reader->Fields("Name").Value().ToString(), expected(i)) << "bookmark, row " << i;
        }
    }
}
