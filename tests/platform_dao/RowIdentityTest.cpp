// Row identity in recordsets: a row deleted (or rolled back) never lends its
// place to a row added later, a key edited through a table recordset is walked
// from its new value, computed columns are read live and positions count live
// rows only.
#include "DaoTestSupport.h"

using daotest::Column;
using daotest::DaoTest;
using daotest::Strings;
using namespace dao;
using platform::Variant;

namespace {

// An item list; FID 6's row is the last one written, so SQLite would give its
// rowid to the next insert once it is deleted.
const QStringList kRowIdentitySchema = {
    "CREATE TABLE List (FID INTEGER NOT NULL, WBS TEXT(20) COLLATE NOCASE NOT NULL, Name TEXT COLLATE NOCASE, "
    "JEValue DOUBLE DEFAULT 0, PRIMARY KEY (FID, WBS))",
    "INSERT INTO List VALUES (5, '1', '路基工程', 100)",
    "INSERT INTO List VALUES (5, '1.1', '挖方', 40)",
    "INSERT INTO List VALUES (5, '1.2', '填方', 60)",
    "INSERT INTO List VALUES (5, '2', '桥梁涵洞', 500)",
    "INSERT INTO List VALUES (5, '2.1', '小桥', 500)",
    "INSERT INTO List VALUES (6, '1', '其他', 7)",
    "CREATE TABLE Work (FID INTEGER, WBS TEXT, Name TEXT)",
    "INSERT INTO Work VALUES (6, '1', '其他')",
    "CREATE TABLE Log (D DATETIME, Note TEXT)",
    "INSERT INTO Log VALUES ('2024-01-14T00:00:00', '前一天'), ('2024-01-15T00:00:00', '当天'), "
    "('2024-01-15T10:30:00', '上午')",
};

}  // namespace

class RowIdentityTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        db = Make("sys.mdb", kRowIdentitySchema);
    }
    std::shared_ptr<Recordset> Table(const QString& name = QStringLiteral("List")) {
        auto rs = db->OpenRecordset(name, dbOpenTable);
        rs->SetIndex("PrimaryKey");
        return rs;
    }
    std::shared_ptr<Database> db;
};

// The deleted row's rowid goes to the next insert; the recordset must not take
// the newcomer for the row it had.
TEST_F(RowIdentityTest, ADeletedRowIsNotReplacedByTheNextInsert) {
    struct Case {
        const char* what;
        const char* sql;
        std::function<void(Database&)> intrude;
    } cases[] = {
        {"a dynaset, insert by SQL", "SELECT * FROM List WHERE FID = 6",
         [](Database& d) { d.Execute("INSERT INTO List (FID, WBS, Name) VALUES (7, '9', '闯入')"); }},
        {"a dynaset with a computed column", "SELECT WBS, Name, JEValue * 2 AS Twice FROM List WHERE FID = 6",
         [](Database& d) { d.Execute("INSERT INTO List (FID, WBS, Name) VALUES (7, '9', '闯入')"); }},
        {"a dynaset, insert through a table recordset", "SELECT * FROM List WHERE FID = 6",
         [](Database& d) {
             auto t = d.OpenRecordset("List", dbOpenTable);
             t->AddNew();
             t->Fields("FID") = 6;
             t->Fields("WBS") = QStringLiteral("2");
             t->Fields("Name") = QStringLiteral("闯入");
             t->Update();
         }},
        {"a table without a key", "SELECT * FROM Work WHERE FID = 6",
         [](Database& d) { d.Execute("INSERT INTO Work (FID, WBS, Name) VALUES (7, '9', '闯入')"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db = Make(QStringLiteral("%1.mdb").arg(&c - cases), kRowIdentitySchema);
        auto rs = db->OpenRecordset(c.sql);
        ASSERT_EQ(rs->RecordCount(), 1);
        const QString table = QString::fromLatin1(c.sql).contains("Work") ? "Work" : "List";
        db->Execute("DELETE FROM " + table + " WHERE FID = 6");
        EXPECT_EQ(ErrorOf([&] { rs->Fields("Name").Value(); }), errRecordDeleted);
        c.intrude(*db);
        EXPECT_EQ(ErrorOf([&] { rs->Fields("Name").Value(); }), errRecordDeleted);
        EXPECT_EQ(Column(*rs, "Name"), QStringList());
        EXPECT_EQ(rs->RecordCount(), 0);
    }
}

TEST_F(RowIdentityTest, ABookmarkOfADeletedRowNeverLandsOnAnotherRow) {
    struct Case {
        const char* what;
        bool table;
    } cases[] = {{"table-type", true}, {"dynaset", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db = Make(QStringLiteral("%1.mdb").arg(c.table), kRowIdentitySchema);
        auto rs = c.table ? Table() : db->OpenRecordset("SELECT * FROM List ORDER BY FID, WBS");
        if (c.table)
            rs->Seek("=", {6, "1"});
        else
            rs->FindFirst("FID = 6");
        const QByteArray old = rs->Bookmark();
        db->Execute("DELETE FROM List WHERE FID = 6");
        db->Execute("INSERT INTO List (FID, WBS, Name) VALUES (7, '9', '闯入')");
        EXPECT_EQ(ErrorOf([&] {
                      rs->SetBookmark(old);
                      rs->Fields("Name").Value();
                  }),
                  errRecordDeleted);
        // A row that is still there is found by its bookmark.
        rs->MoveFirst();
        const QByteArray first = rs->Bookmark();
        rs->MoveLast();
        rs->SetBookmark(first);
        EXPECT_EQ(rs->Fields("Name").Value().ToString(), "路基工程");
    }
}

// A key edited through the recordset keeps its bookmark valid on the row.
TEST_F(RowIdentityTest, EditingTheKeyKeepsTheRowItsIdentity) {
    auto rs = db->OpenRecordset("SELECT * FROM List WHERE FID = 5 ORDER BY WBS");
    rs->FindFirst("WBS = '1.2'");
    const QByteArray bm = rs->Bookmark();
    rs->Edit();
    rs->Fields("WBS") = QStringLiteral("1.9");
    rs->Update();
    rs->MoveFirst();
    rs->SetBookmark(bm);
    EXPECT_EQ(rs->Fields("Name").Value().ToString(), "填方");
    EXPECT_EQ(Column(*rs, "WBS"), Strings({"1", "1.1", "1.9", "2", "2.1"}));
    EXPECT_EQ(rs->RecordCount(), 5);
}

TEST_F(RowIdentityTest, ARolledBackAddNewLeavesNoTwinOfTheNextRow) {
    struct Case {
        const char* what;
        const char* rolledWbs;
    } cases[] = {{"another key", "8"}, {"the same key", "9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db = Make(QStringLiteral("r%1.mdb").arg(&c - cases), kRowIdentitySchema);
        auto rs = db->OpenRecordset("SELECT * FROM List WHERE FID = 6");
        db->BeginTrans();
        rs->AddNew();
        rs->Fields("FID") = 6;
        rs->Fields("WBS") = QString::fromLatin1(c.rolledWbs);
        rs->Fields("Name") = QStringLiteral("rolled");
        rs->Update();
        db->Rollback();
        rs->AddNew();
        rs->Fields("FID") = 6;
        rs->Fields("WBS") = QStringLiteral("9");
        rs->Fields("Name") = QStringLiteral("kept");
        rs->Update();
        EXPECT_EQ(Column(*rs, "Name"), Strings({"其他", "kept"}));
        EXPECT_EQ(rs->RecordCount(), 2);
        // A walk that writes per row writes each row once.
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            rs->Edit();
            rs->Fields("JEValue") = rs->Fields("JEValue").Value().ToDouble() + 1;
            rs->Update();
        }
        auto check = db->OpenRecordset("SELECT JEValue FROM List WHERE FID = 6 ORDER BY WBS", dbOpenSnapshot);
        EXPECT_EQ(Column(*check, "JEValue"), Strings({"8", "1"}));
    }
}

// After an edit of the current row's key, MoveNext and MovePrevious go on from
// the row's new place in index order.
TEST_F(RowIdentityTest, TableWalksFromTheEditedKey) {
    struct Case {
        const char* newWbs;
        bool forward;
        int fid;
        const char* wbs;
    } cases[] = {
        {"3", true, 6, "1"},       {"3", false, 5, "2.1"}, {"1.15", true, 5, "1.2"},
        {"1.15", false, 5, "1.1"}, {"0", true, 5, "1.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.newWbs) + (c.forward ? " next" : " previous"));
        db = Make(QStringLiteral("w%1.mdb").arg(&c - cases), kRowIdentitySchema);
        auto rs = Table();
        rs->Seek("=", {5, "1"});
        ASSERT_FALSE(rs->NoMatch());
        rs->Edit();
        rs->Fields("WBS") = QString::fromLatin1(c.newWbs);
        rs->Update();
        if (c.forward)
            rs->MoveNext();
        else
            rs->MovePrevious();
        ASSERT_FALSE(rs->IsEOF() || rs->IsBOF());
        EXPECT_EQ(rs->Fields("FID").Value().ToInt(), c.fid);
        EXPECT_EQ(rs->Fields("WBS").Value().ToString(), c.wbs);
    }
}

TEST_F(RowIdentityTest, ComputedColumnsOfADynasetAreReadLive) {
    struct Case {
        const char* what;
        std::function<void(Database&, Recordset&)> change;
        const char* twice;
    } cases[] = {
        {"an SQL update", [](Database& d, Recordset&) { d.Execute("UPDATE List SET JEValue = 100"); },
         "200,200,200,200,200"},
        {"an edit through the dynaset",
         [](Database&, Recordset& rs) {
             rs.FindFirst("WBS = '1.1'");
             rs.Edit();
             rs.Fields("JEValue") = 7;
             rs.Update();
         },
         "200,14,120,1000,1000"},
        {"an edit through a table recordset",
         [](Database& d, Recordset&) {
             auto t = d.OpenRecordset("List", dbOpenTable);
             t->SetIndex("PrimaryKey");
             t->Seek("=", {5, "2"});
             t->Edit();
             t->Fields("JEValue") = 0.5;
             t->Update();
         },
         "200,80,120,1,1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db = Make(QStringLiteral("c%1.mdb").arg(&c - cases), kRowIdentitySchema);
        auto rs = db->OpenRecordset("SELECT WBS, JEValue, JEValue*2 AS Twice FROM List WHERE FID = 5 ORDER BY WBS");
        EXPECT_EQ(Column(*rs, "Twice").join(','), "200,80,120,1000,1000");
        c.change(*db, *rs);
        EXPECT_EQ(Column(*rs, "Twice").join(','), c.twice);
    }
    // A join: the computed column joins values of both tables.
    db = Make("join.mdb", kRowIdentitySchema);
    auto rs = db->OpenRecordset(
        "SELECT l.WBS, l.JEValue + w.FID AS Sum FROM List AS l INNER JOIN Work AS w ON w.FID = l.FID AND w.WBS = "
        "l.WBS");
    EXPECT_EQ(Column(*rs, "Sum"), Strings({"13"}));
    db->Execute("UPDATE Work SET FID = 6, Name = 'x'");
    db->Execute("UPDATE List SET JEValue = 1 WHERE FID = 6");
    EXPECT_EQ(Column(*rs, "Sum"), Strings({"7"}));
}

TEST_F(RowIdentityTest, AbsolutePositionCountsLiveRowsOnly) {
    struct Case {
        const char* what;
        std::function<void(Database&, Recordset&)> remove;
    } cases[] = {
        {"deleted through the dynaset",
         [](Database&, Recordset& rs) {
             rs.MoveFirst();
             rs.Delete();
         }},
        {"deleted by SQL", [](Database& d, Recordset&) { d.Execute("DELETE FROM List WHERE FID = 5 AND WBS = '1'"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db = Make(QStringLiteral("p%1.mdb").arg(&c - cases), kRowIdentitySchema);
        auto rs = db->OpenRecordset("SELECT * FROM List WHERE FID = 5 AND WBS <> '2.1' ORDER BY WBS");
        ASSERT_EQ(rs->RecordCount(), 4);
        c.remove(*db, *rs);
        rs->MoveLast();
        EXPECT_EQ(rs->RecordCount(), 3);
        EXPECT_EQ(rs->AbsolutePosition(), 2);
        rs->MoveFirst();
        EXPECT_EQ(rs->AbsolutePosition(), 0);
        EXPECT_EQ(rs->Fields("WBS").Value().ToString(), "1.1");
        rs->SetAbsolutePosition(1);
        EXPECT_EQ(rs->Fields("WBS").Value().ToString(), "1.2");
        EXPECT_EQ(ErrorOf([&] { rs->SetAbsolutePosition(3); }), errInvalidArgument);
    }
}

TEST_F(RowIdentityTest, CriteriaReadJetDateLiterals) {
    struct Case {
        const char* criteria;
        const char* found;  // "" = no match
    } cases[] = {
        {"D = #1/15/2024#", "当天"},       {"D = #01/15/2024 10:30:00#", "上午"},
        {"D = #1/15/2024 10:30#", "上午"}, {"D > #1/14/2024# And D < #1/15/2024 1:00:00 PM#", "当天"},
        {"D = #2024-01-14#", "前一天"},    {"D = #1/16/2024#", ""},
    };
    auto rs = db->OpenRecordset("SELECT * FROM Log ORDER BY D");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criteria);
        rs->FindFirst(QString::fromLatin1(c.criteria));
        EXPECT_EQ(rs->NoMatch(), *c.found == 0);
        if (!rs->NoMatch()) {
            EXPECT_EQ(rs->Fields("Note").Value().ToString(), QString::fromUtf8(c.found));
        }
    }
    for (const char* bad : {"D = #15/15/2024#", "D = #yesterday#", "D = #1/15#"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ErrorOf([&] { rs->FindFirst(QString::fromLatin1(bad)); }), errCriteriaSyntax);
    }
}

// A row alive before and after a Requery keeps its bookmark, also a row added
// through the recordset on the rowid of a row deleted elsewhere (whose bookmark
// tells it apart from the dead row); the dead row's bookmark names nothing.
TEST_F(RowIdentityTest, ARequeryKeepsTheBookmarksOfTheRowsItFindsAgain) {
    auto rs = db->OpenRecordset("SELECT * FROM List WHERE FID = 6 OR WBS = '1.1' ORDER BY FID, WBS", dbOpenDynaset);
    rs->MoveFirst();
    const QByteArray plain = rs->Bookmark();  // 5, 1.1
    rs->MoveLast();
    const QByteArray dead = rs->Bookmark();  // 6, 1: deleted elsewhere, its rowid reused below
    db->Execute("DELETE FROM List WHERE FID = 6");
    rs->AddNew();
    rs->Fields("FID") = 6;
    rs->Fields("WBS") = QStringLiteral("2");
    rs->Fields("Name") = QStringLiteral("新项");
    rs->Update();
    const QByteArray added = rs->LastModified();
    ASSERT_NE(added, dead);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        rs->Requery();
        rs->SetBookmark(plain);
        EXPECT_EQ(rs->Fields("WBS").Value().ToString(), QStringLiteral("1.1"));
        rs->SetBookmark(added);
        EXPECT_EQ(rs->Fields("Name").Value().ToString(), QStringLiteral("新项"));
        EXPECT_EQ(rs->Bookmark(), added);
        EXPECT_THROW(rs->SetBookmark(dead), platform::Error);
    }
}

// A row added through the recordset, deleted elsewhere, and a row added again
// through the recordset on the same rowid: the change log holds the deletion
// and then the insert, and the new row is alive at once, whatever its key.
TEST_F(RowIdentityTest, ARowAddedOnTheRowidOfARowDeletedElsewhereIsReadAtOnce) {
    for (const char* wbs : {"3", "4"}) {
        SCOPED_TRACE(wbs);
        auto rs = db->OpenRecordset("SELECT * FROM List WHERE FID = 5", dbOpenDynaset);
        rs->AddNew();
        rs->Fields("FID") = 5;
        rs->Fields("WBS") = QStringLiteral("3");
        rs->Fields("Name") = QStringLiteral("先加");
        rs->Update();
        const QByteArray first = rs->LastModified();
        rs->SetBookmark(first);
        ASSERT_EQ(rs->Fields("Name").Value().ToString(), QStringLiteral("先加"));
        db->Execute("DELETE FROM List WHERE FID = 5 AND WBS = '3'");
        rs->AddNew();
        rs->Fields("FID") = 5;
        rs->Fields("WBS") = QString::fromLatin1(wbs);
        rs->Fields("Name") = QStringLiteral("后加");
        rs->Update();
        rs->SetBookmark(rs->LastModified());
        EXPECT_EQ(rs->Fields("Name").Value().ToString(), QStringLiteral("后加"));
        EXPECT_EQ(rs->Fields("WBS").Value().ToString(), QString::fromLatin1(wbs));
        // The dead row stays dead.
        EXPECT_THROW(
            {
                rs->SetBookmark(first);
                rs->Fields("Name").Value();
            },
            platform::Error);
        db->Execute("DELETE FROM List WHERE FID = 5 AND WBS IN ('3', '4')");
    }
}

// The rowids of many bookmarks at once name the rows BookmarkRowid names one
// by one, whether the table's change log still covers the changes made behind
// the recordset or has lost them: a row deleted elsewhere, or whose rowid an
// insert took under another key, names no rowid, nor does a row whose key was
// edited elsewhere; a row only written keeps its own.
TEST_F(RowIdentityTest, BookmarkRowidsNameTheRowsBookmarkRowidNames) {
    for (const bool overflow : {false, true}) {
        SCOPED_TRACE(overflow ? "log overflowed" : "log covers the changes");
        db = Make(overflow ? "many.mdb" : "few.mdb", kRowIdentitySchema);
        const char* sql = "SELECT * FROM List ORDER BY FID, WBS";
        auto many = db->OpenRecordset(sql, dbOpenDynaset);
        auto one = db->OpenRecordset(sql, dbOpenDynaset);
        std::vector<QByteArray> bookmarks;
        std::vector<std::int64_t> before;
        for (many->MoveFirst(); !many->IsEOF(); many->MoveNext()) {
            bookmarks.push_back(many->Bookmark());
            before.push_back(many->BookmarkRowid(bookmarks.back(), "list"));
        }
        ASSERT_EQ(bookmarks.size(), 6u);
        // Untouched: every row its rowid.
        EXPECT_EQ(many->BookmarkRowids(bookmarks, "List"), before);
        if (overflow)
            for (int i = 0; i < 600; ++i) db->Execute(QStringLiteral("UPDATE List SET JEValue = %1 WHERE FID = 5 AND WBS = '2'").arg(i));
        db->Execute("UPDATE List SET JEValue = JEValue + 1");
        db->Execute("UPDATE List SET WBS = '1.9' WHERE FID = 5 AND WBS = '1.2'");
        db->Execute("DELETE FROM List WHERE FID = 5 AND WBS = '1.1'");
        db->Execute("DELETE FROM List WHERE FID = 6");
        db->Execute("INSERT INTO List (FID, WBS, Name) VALUES (7, '9', '闯入')");
        std::vector<std::int64_t> singly;
        for (const QByteArray& b : bookmarks) singly.push_back(one->BookmarkRowid(b, "List"));
        // In the order FID, WBS: 5/1, 5/1.1 (deleted), 5/1.2 (renamed), 5/2, 5/2.1, 6/1 (deleted, rowid taken).
        const std::vector<std::int64_t> expected = {before[0], -1, -1, before[3], before[4], -1};
        EXPECT_EQ(singly, expected);
        EXPECT_EQ(many->BookmarkRowids(bookmarks, "List"), expected);
        EXPECT_EQ(many->BookmarkRowids(bookmarks, "Work"), std::vector<std::int64_t>(6, -1));
    }
}
