// The item tree without a window: the renumbering of a file from its tree in
// memory, the sorted insertion of a new item's node and the summary-item rule.

#include <sqlite3.h>

#include "database/Kinds.h"
#include "database/basPublic_Codes.h"
#include "itemlist/ItemListFixture.h"
#include "itemlist/ItemTree_XM.h"
#include "project/basPublic_RowTree.h"
#include "platform/Errors.h"
#include "platform/dao/Connection.h"

namespace itemlisttest {
namespace {

using Renumbering = ItemListFixture;

TEST_F(Renumbering, TheExampleOfItemsOneOneOneOneTwoTwo) {
    File(10, {"2", "1.2", "1.1", "1"});  // stored positions in the wrong order
    Exec(QStringLiteral("UPDATE List SET Class = 0 WHERE FID = %1").arg(fid));
    auto& list = Rows();
    Go(*list.rsList(), "1.2");
    list.aDeepSeach();
    EXPECT_EQ(Numbers(), QStringList({"1 1 1", "1.1 2 2", "1.2 3 2", "2 4 1"}));
    EXPECT_EQ(Code(*list.rsList()), "1.2") << "rsList is back on its row";
}

TEST_F(Renumbering, EveryRowWithANodeGetsItsPreOrderPositionAndDepth) {
    // Siblings stored out of order, a deep branch, and an orphan (7.1: no item
    // 7), which has no node and keeps its values.
    File(12, {"3", "1.2.1", "1", "1.10", "1.2", "1.1.1.1", "1.1", "1.1.1", "2", "7.1", "1.1.2"});
    Exec(QStringLiteral("UPDATE List SET lngSort = 99, Class = 9 WHERE FID = %1 AND WBS = '7.1'").arg(fid));
    auto& list = Rows();
    list.aDeepSeach();
    EXPECT_EQ(Numbers(), QStringList({"1 1 1", "1.1 2 2", "1.1.1 3 3", "1.1.1.1 4 4", "1.1.2 5 3", "1.10 8 2",
                                      "1.2 6 2", "1.2.1 7 3", "2 9 1", "3 10 1", "7.1 99 9"}));
}

TEST_F(Renumbering, NothingHappensOnAnEmptyTreeOrWithoutACurrentRow) {
    File(10, {"1", "1.1"});
    Exec(QStringLiteral("UPDATE List SET lngSort = 7, Class = 0 WHERE FID = %1").arg(fid));
    auto& list = Rows();
    const QStringList before = Numbers();
    basPublic::RowTree empty;
    itemlist::aDeepSeach(*list.rsList(), empty);
    EXPECT_EQ(Numbers(), before);
    list.rsList()->MoveLast();
    list.rsList()->MoveNext();  // past the last row
    list.aDeepSeach();
    EXPECT_EQ(Numbers(), before);
    EXPECT_TRUE(list.rsList()->IsEOF());
}

// The renumbering as it was written before it wrote only the rows that
// change: a walk of the tree that moves rsList to each node's row and writes
// it through the recordset unless it holds its numbers already.
void RenumberRowByRow(dao::Recordset& rs, const basPublic::ItemTree& tree, const QString& key, std::int16_t depth,
                      std::int32_t& counter) {
    rs.SetBookmark(dao::BookmarkFromText(key));
    const platform::Variant sort = rs.Fields(QStringLiteral("lngSort")).Value();
    const platform::Variant cls = rs.Fields(QStringLiteral("Class")).Value();
    if (sort.IsNull() || sort.ToInt() != counter || cls.IsNull() || cls.ToInt() != depth) {
        rs.Edit();
        rs.Fields(QStringLiteral("lngSort")) = platform::Variant(counter);
        rs.Fields(QStringLiteral("Class")) = platform::Variant(depth);
        rs.Update();
    }
    ++counter;
    for (const QString& child : tree.Children(key))
        RenumberRowByRow(rs, tree, child, static_cast<std::int16_t>(depth + 1), counter);
}

// Every column of every row of a file but FID, each value quoted with its type, by WBS.
QStringList FullRows(ItemListFixture& f, std::int32_t fid) {
    QStringList columns;
    for (const QString& c : f.Q().Texts(QStringLiteral("SELECT name FROM pragma_table_info('List') WHERE name <> 'FID'")))
        columns << QStringLiteral("quote([%1]) || ':' || typeof([%1])").arg(c);
    return f.Q().Texts(QStringLiteral("SELECT %1 FROM List WHERE FID = %2 ORDER BY WBS")
                           .arg(columns.join(QStringLiteral(" || '|' || ")))
                           .arg(fid));
}

TEST_F(Renumbering, StoresTheRowsTheRowByRowWalkStored) {
    // Two files of the same rows in the same state, one renumbered row by row
    // as before, the other by the renumbering: every column of every row the
    // same. The states: numbered, then one item added in the middle (no
    // numbers yet) and one deleted (a gap); positions reversed; Nulls, equal
    // positions, an orphan that keeps its values, and a depth already right.
    const QStringList codes{"1", "1.1", "1.1.1", "1.1.2", "1.2", "1.2.1", "1.10", "2", "2.1", "3", "7.1"};
    struct Case {
        const char* name;
        const char* state;  // run on both files, %1 = FID
    };
    const Case cases[] = {
        {"added and deleted",
         "UPDATE List SET lngSort = CASE WBS WHEN '1' THEN 1 WHEN '1.1' THEN 2 WHEN '1.1.1' THEN 3 WHEN '1.1.2' THEN 4 "
         "WHEN '1.2' THEN 5 WHEN '1.2.1' THEN 6 WHEN '1.10' THEN 7 WHEN '2' THEN 9 WHEN '2.1' THEN 10 WHEN '3' THEN 11 "
         "ELSE 99 END, Class = 1 + LENGTH(WBS) - LENGTH(REPLACE(WBS, '.', '')) WHERE FID = %1; "
         "UPDATE List SET lngSort = NULL, Class = NULL WHERE FID = %1 AND WBS = '1.2.1'"},
        {"reversed", "UPDATE List SET lngSort = 1000 - CAST(REPLACE(WBS, '.', '') AS INTEGER), Class = 0 WHERE FID = %1"},
        {"nulls and ties",
         "UPDATE List SET lngSort = CASE WHEN WBS LIKE '1.%' THEN 4 ELSE NULL END, "
         "Class = CASE WHEN WBS = '2' THEN 1 ELSE NULL END WHERE FID = %1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File(10, codes);
        const std::int32_t before = fid;
        for (const QString& sql : QString::fromUtf8(c.state).arg(before).split(QStringLiteral("; ")))
            Exec(sql);
        {
            const auto rs = sys.db->List_Load(before);
            const basPublic::RowTree tree(*rs);
            std::int32_t counter = 1;
            for (const QString& top : tree.Children(QString())) RenumberRowByRow(*rs, tree, top, 1, counter);
        }
        File(10, codes);
        for (const QString& sql : QString::fromUtf8(c.state).arg(fid).split(QStringLiteral("; "))) Exec(sql);
        Rows().aDeepSeach();
        const QStringList expected = FullRows(*this, before);
        EXPECT_EQ(FullRows(*this, fid), expected);
        EXPECT_NE(FullRows(*this, fid), FullRows(*this, 0)) << "a file of rows";
    }
}

// A file of n items: item 1 with chapters of 199 items each, in tree order,
// positions made stale (reversed, depth 0) so that every row is written.
void BigFile(ItemListFixture& f, std::int16_t fType, int n) {
    f.fid = f.project->CostFile(fType, 0, 0, QStringLiteral("big%1").arg(n));
    const int chapters = (n - 1 + 199) / 200;
    f.Exec(QStringLiteral(
               "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %2), "
               "i(y) AS (SELECT 0 UNION ALL SELECT y + 1 FROM i WHERE y < 199) "
               "INSERT INTO List (FID, WBS, Parent, intMe, strMe, Name, Class, lngSort) "
               "SELECT %1, '1', '0', 1, '1', 'n1', 0, %3 UNION ALL "
               "SELECT %1, '1.' || x || CASE WHEN y = 0 THEN '' ELSE '.' || y END, "
               "CASE WHEN y = 0 THEN '1' ELSE '1.' || x END, CASE WHEN y = 0 THEN x ELSE y END, y, 'n', 0, "
               "%3 - (x - 1) * 200 - y - 1 FROM c, i WHERE (x - 1) * 200 + y + 2 <= %3")
               .arg(f.fid)
               .arg(chapters)
               .arg(n));
}

// The work of one renumbering of the selected file, counted by the engine:
// the rows its statements wrote, the rows they returned and the statements
// run (a statement the layer runs inside a transaction of its own counts with
// the statements that open and close it).
struct Work {
    std::int64_t written = 0;
    std::int64_t rowsRead = 0;
    std::int64_t statements = 0;
};

Work Renumbered(ItemListFixture& f) {
    auto& list = f.Rows();
    sqlite3* db = f.sys.db->Database()->connection()->db();
    Work work;
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW,
        [](unsigned kind, void* context, void*, void*) -> int {
            Work& w = *static_cast<Work*>(context);
            if (kind == SQLITE_TRACE_ROW)
                ++w.rowsRead;
            else
                ++w.statements;
            return 0;
        },
        &work);
    const sqlite3_int64 before = sqlite3_total_changes64(db);
    list.aDeepSeach();
    work.written = sqlite3_total_changes64(db) - before;
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    return work;
}

// A file of n items numbered stale is written whole, many rows to a statement,
// its rows read a bounded number of times: no statement and no search per
// item (either would make the counts grow with the square of the file). Then one
// item is added as the first child of the last chapter, so that the 198 items
// after it move one place: the renumbering writes the new row and those 198
// alone, by the same statements in a file of 4,000 items as in one of 40,000;
// what grows with the file is the reading of its rows.
TEST_F(Renumbering, TheWorkGrowsWithTheRowsThatMoveOnly) {
    Work added[2];
    int i = 0;
    for (const int n : {4000, 40000}) {
        SCOPED_TRACE(n);
        BigFile(*this, 10, n);
        const auto file = project->Open(fid);
        const Work whole = Renumbered(*this);
        // The rows renumbered, and the file's age the commit dates.
        EXPECT_EQ(whole.written, n + 1);
        EXPECT_LE(whole.statements, n / 32 + 40);
        EXPECT_LE(whole.rowsRead, 3 * n);
        EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT MAX(lngSort) FROM List WHERE FID = %1").arg(fid)).ToInt(), n);
        EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT lngSort FROM List WHERE FID = %1 AND WBS = '1.%2.198'")
                                 .arg(fid)
                                 .arg((n - 1 + 199) / 200))
                      .ToInt(),
                  n);
        EXPECT_EQ(Q().Count("List", QStringLiteral("FID = %1 AND Class <> 1 + LENGTH(WBS) - "
                                                   "LENGTH(REPLACE(WBS, '.', ''))")
                                        .arg(fid)),
                  0);

        const QString last = QStringLiteral("1.%1").arg((n - 1 + 199) / 200);
        Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent, intMe, strMe, Name) VALUES (%1, '%2.0', '%2', 0, "
                            "'0', '新')")
                 .arg(fid)
                 .arg(last));
        file->rsList->Requery();
        added[i] = Renumbered(*this);
        EXPECT_EQ(added[i].written, 199 + 1);
        EXPECT_LE(added[i].rowsRead, 3 * n);
        EXPECT_LE(added[i].statements, 40);
        EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT lngSort FROM List WHERE FID = %1 AND WBS = '%2.0'")
                                 .arg(fid)
                                 .arg(last))
                      .ToInt(),
                  n - 197);
        EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT MAX(lngSort) FROM List WHERE FID = %1").arg(fid)).ToInt(), n + 1);
        ++i;
    }
    EXPECT_EQ(added[1].statements, added[0].statements);
}

// ---- sorted insertion -----------------------------------------------------------------------

class Insertion : public ItemListFixture {
protected:
    // A new row of the selected file through rsList, which then stands on it.
    void NewRow(const QString& wbs, const QString& parent, int intMe, const QString& strMe = QStringLiteral("s")) {
        dao::Recordset& rs = *rows->rsList();
        rs.AddNew();
        rs.Fields("FID") = platform::Variant(fid);
        rs.Fields("WBS") = platform::Variant(wbs);
        rs.Fields("Parent") = platform::Variant(parent);
        rs.Fields("intMe") = platform::Variant(intMe);
        rs.Fields("strMe") = platform::Variant(strMe);
        rs.Fields("Name") = platform::Variant(QStringLiteral("新"));
        rs.Update();
        rs.SetBookmark(rs.LastModified());
    }
    // The texts of the children of a node ("" for the top level).
    QStringList Texts(const QString& parentKey) {
        QStringList out;
        for (const QString& key : rows->Tree().Children(parentKey)) out << rows->Tree().Text(key);
        return out;
    }
    QString Key(const QString& wbs) { return rows->Tree().KeyOf(wbs); }
};

TEST_F(Insertion, ATopLevelItemGoesBeforeTheFirstNotSmallerOrLast) {
    struct Case {
        int intMe;
        QStringList order;
    } cases[] = {
        {3, {"1.n1", "3.新", "3.n3", "4.n4"}},  // a tie goes before the sibling
        {5, {"1.n1", "3.n3", "4.n4", "5.新"}},
        {0, {"0.新", "1.n1", "3.n3", "4.n4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intMe);
        File(10, {"1", "3", "4"});
        Rows();
        NewRow("9", "0", c.intMe);
        const QString key = dao::BookmarkToText(rows->rsList()->Bookmark());
        rows->AddNode();
        EXPECT_EQ(Texts(QString()), c.order);
        EXPECT_EQ(rows->Tree().Selected(), key);
        EXPECT_EQ(dao::BookmarkToText(rows->rsList()->Bookmark()), key) << "rsList back on the new row";
        EXPECT_EQ(Key("9"), key);
    }
}

TEST_F(Insertion, AFirstChildChangesItsParentsImageAndSiblingsAreReadFromTheirRows) {
    File(10, {"1", "1.1", "1.2", "1.3", "2"});
    Rows();
    const QString two = Key("2");
    EXPECT_EQ(rows->Tree().Image(two), 0);
    NewRow("2.1", "2", 1);
    rows->AddNode();
    EXPECT_EQ(rows->Tree().Children(two), QStringList({Key("2.1")}));
    EXPECT_EQ(rows->Tree().Image(two), 1);
    EXPECT_EQ(rows->Tree().Text(Key("2.1")), "1.新");

    // The numbers come from the rows, not from the node texts ("2.n1.2").
    Exec(QStringLiteral("UPDATE List SET intMe = 8 WHERE FID = %1 AND WBS = '1.2'").arg(fid));
    Exec(QStringLiteral("UPDATE List SET intMe = 9 WHERE FID = %1 AND WBS = '1.3'").arg(fid));
    NewRow("1.5", "1", 5);
    rows->AddNode();
    EXPECT_EQ(Texts(Key("1")), QStringList({"1.n1.1", "5.新", "2.n1.2", "3.n1.3"}));
}

TEST_F(Insertion, ABidSectionNodeShowsStrMe) {
    File(12, {"1", "1.1", "1.1.1"});
    Rows();
    NewRow("1.1.2", "1.1", 2, "101-2");
    const QString key = dao::BookmarkToText(rows->rsList()->Bookmark());
    rows->AddNode();
    EXPECT_EQ(Texts(Key("1.1")), QStringList({"1 n1.1.1", "101-2 新"}));
    EXPECT_EQ(rows->Tree().Selected(), key);
}

TEST_F(Insertion, ARowOfAnotherFileRebuildsTheTreeForTheSelectedFile) {
    File(10, {"1", "1.1"});
    auto& list = Rows();
    dao::Recordset* first = list.rsList();
    auto other = File(10, {"1", "2", "3"});  // now the selected file
    list.AddNode();
    EXPECT_EQ(list.rsList(), other->rsList.get());
    EXPECT_NE(list.rsList(), first);
    EXPECT_EQ(Texts(QString()), QStringList({"1.n1", "2.n2", "3.n3"}));
}

TEST_F(Insertion, ARowWhoseParentHasNoNodeIsAnErrorNamingTheParent) {
    File(10, {"1"});
    Rows();
    NewRow("5.1", "5", 1);
    try {
        rows->AddNode();
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), 35601);
        EXPECT_TRUE(e.Description().contains("5")) << e.Description().toStdString();
    }
}

// ---- summary items -------------------------------------------------------------------------

TEST_F(ItemListFixture, SummaryItemsByProjectAndFileKind) {
    for (std::int16_t fType : {10, 11, 12, 13}) {
        for (bool withChildren : {false, true}) {
            QStringList codes{"1", "2", "3", "4", "20", "22", "5", "5.1", "6"};
            for (int k = 0; k <= 12; ++k) {
                codes << QStringLiteral("1.%1").arg(k);
                if (withChildren) codes << QStringLiteral("1.%1.1").arg(k);
            }
            File(fType, codes);
            auto& list = Rows();
            for (std::int16_t pType : {0, 2, 4, 6}) {
                const int a = basPublic::XM_SumStart(pType, static_cast<FType>(fType));
                const bool bid = Kinds::FindFile(fType)->bidSection;
                for (const QString& wbs : codes) {
                    if (wbs.count('.') > 1) continue;
                    bool expected = false;
                    if (QStringList({"1", "2", "3", "4", "20", "22"}).contains(wbs))
                        expected = true;
                    else if (wbs == "5")
                        expected = true;  // a parent
                    else if (wbs == "5.1" || wbs == "6")
                        expected = false;  // leaves
                    else if (wbs.startsWith("1.") && wbs.mid(2).toInt() >= a && wbs.mid(2).toInt() <= a + 2)
                        expected = bid ? withChildren : true;
                    else
                        expected = withChildren;
                    Go(*list.rsList(), wbs);
                    EXPECT_EQ(itemlist::isSum(*list.rsList(), list.Tree(), list.Tree().KeyOf(wbs), pType,
                                              static_cast<FType>(fType)),
                              expected)
                        << "file kind " << fType << ", project kind " << pType << ", item " << wbs.toStdString()
                        << (withChildren ? " with children" : "");
                }
            }
        }
    }
}

TEST_F(ItemListFixture, TheExamplesOfTheSummaryRule) {
    // Route file of a budget project: 1.9 always, 1.8 only with children; bid
    // section: 1.9 only with children.
    struct Case {
        std::int16_t fType;
        const char* wbs;
        bool child, expected;
    } cases[] = {{10, "1.9", false, true},  {10, "1.8", false, false}, {10, "1.8", true, true},
                 {12, "1.9", false, false}, {12, "1.9", true, true}};
    for (const Case& c : cases) {
        QStringList codes{"1", QString::fromLatin1(c.wbs)};
        if (c.child) codes << QString::fromLatin1(c.wbs) + ".1";
        File(c.fType, codes);
        auto& list = Rows();
        Go(*list.rsList(), c.wbs);
        EXPECT_EQ(
            itemlist::isSum(*list.rsList(), list.Tree(), list.Tree().KeyOf(c.wbs), 0, static_cast<FType>(c.fType)),
            c.expected)
            << c.fType << " " << c.wbs << (c.child ? " with a child" : "");
    }
}

}  // namespace
}  // namespace itemlisttest
