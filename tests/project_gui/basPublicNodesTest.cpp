// Item subtree copy and move: List rows renumbered and copied with their
// subtrees, sub-item rows following; the node stack and the tree-view copy.

#include <gtest/gtest.h>

#include <QMap>
#include <algorithm>

#include "database/CostFileRows.h"
#include "database/RegistryFixture.h"
#include "platform/Errors.h"
#include "platform/grid/TreeView.h"
#include "project/basPublic_RowTree.h"
#include "project/clsStack.h"

using namespace basPublic;

namespace {

const QStringList kItems = {"1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.5.1", "1.5.2", "1.6", "1.7", "2", "2.1", "2.2"};

class Nodes : public testsupport::RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        AddFile(200, 10, "路线");
        AddFile(201, 10, "路线2");
    }
    void TearDown() override {
        rs.reset();
        RegistryFixture::TearDown();
    }
    // The items of file 200 (names "n" & code), opened as the item-list window does.
    void Build(const QStringList& codes) {
        for (const QString& wbs : codes) rows.AddItem(200, wbs);
        rs = db().List_Load(200);
        tree = std::make_unique<RowTree>(*rs);
    }
    // Every item whose code changed, as "old>new" in the order of the old codes.
    QStringList Changes(std::int32_t fid = 200) {
        QStringList out;
        auto r = s.db->Database()->OpenRecordset(QStringLiteral("SELECT Name, WBS FROM List WHERE FID = %1").arg(fid),
                                                 dao::dbOpenSnapshot);
        for (; !r->IsEOF(); r->MoveNext()) {
            const QString old = r->Fields("Name").Value().ToString().mid(1);
            const QString wbs = r->Fields("WBS").Value().ToString();
            if (old != wbs) out << old + ">" + wbs;
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Rows whose Parent, intMe or Class do not agree with their code.
    QStringList Inconsistent(std::int32_t fid = 200) {
        QStringList out;
        auto r = s.db->Database()->OpenRecordset(QStringLiteral("SELECT * FROM List WHERE FID = %1").arg(fid),
                                                 dao::dbOpenSnapshot);
        for (; !r->IsEOF(); r->MoveNext()) {
            const QString wbs = r->Fields("WBS").Value().ToString();
            if (r->Fields("Parent").Value().ToString() != WBS_Parent(wbs) ||
                r->Fields("intMe").Value().ToInt() != WBS_Me(wbs) ||
                r->Fields("Class").Value().ToInt() != WBS_Class(wbs))
                out << wbs;
        }
        return out;
    }
    QStringList Texts(const QString& sql) { return rows.Texts(sql); }

    dbtest::CostFileRows rows{s.db->Database()};
    std::shared_ptr<dao::Recordset> rs;
    std::unique_ptr<RowTree> tree;
    QStringList added;
    // The item list's AddNode as the copy command hands it in: records the code
    // of the current row of rs.
    const std::function<void()> adder = [this] { added << rs->Fields("WBS").Value().ToString(); };
};

// ---- move and renumber -------------------------------------------------------------

struct MoveCase {
    const char* name;
    QStringList items;
    QString from, to;
    QStringList changes;  // "old>new", sorted
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class NodesMove : public Nodes, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(NodesMove, RowsTakeTheirNewCodesAndSubItemsFollow) {
    const MoveCase& c = GetParam();
    Build(c.items);
    // A quota line with a consumption row and a formula line on the deepest item of the case.
    const QString leaf = c.items.contains("1.5.1") ? "1.5.1" : "1.3";
    const int deid = rows.AddQuotaLine(200, leaf, 1);
    Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) VALUES (200, %1, 1, 2)").arg(deid));
    Exec(QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ItemCount, Name) VALUES (200, '%1', 1, 'f')").arg(leaf));

    // Every item's individual price, per-item fee row and quantity-times-price
    // line, numbered by the item's place in the case.
    for (int i = 0; i < c.items.size(); ++i) {
        Exec(QStringLiteral("INSERT INTO TZDJ (FID, WBS, RCJCode, Value) VALUES (200, '%1', 1, %2)")
                 .arg(c.items[i])
                 .arg(i));
        Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS, JEValue) VALUES (200, '%1', %2)").arg(c.items[i]).arg(i));
        rows.AddSLDJ(200, c.items[i], 1, i, 1);
    }

    Nodes_MoveTo(rs.get(), *tree, tree->Node(c.from), c.to);

    EXPECT_EQ(Changes(), c.changes);
    // Each row still belongs to the item it was written for (names are "n" & the old code).
    QStringList names;
    for (const QString& wbs : c.items) names << "n" + wbs;
    for (const char* sql :
         {"SELECT l.Name FROM TZDJ t JOIN List l ON l.FID = t.FID AND l.WBS = t.WBS ORDER BY t.Value",
          "SELECT l.Name FROM TZFL t JOIN List l ON l.FID = t.FID AND l.WBS = t.WBS ORDER BY t.JEValue",
          "SELECT l.Name FROM SubList_SLDJ t JOIN List l ON l.FID = t.FID AND l.WBS = t.WBS "
          "ORDER BY t.SLValue"})
        EXPECT_EQ(Texts(QLatin1String(sql)), names) << sql;
    EXPECT_EQ(Inconsistent(), QStringList());
    QString leafNow = leaf;
    for (const QString& change : c.changes)
        if (change.startsWith(leaf + ">")) leafNow = change.section('>', 1);
    EXPECT_EQ(Texts(QStringLiteral("SELECT WBS FROM SubList WHERE DEID = %1").arg(deid)), QStringList(leafNow));
    EXPECT_EQ(Texts(QStringLiteral("SELECT DEValue FROM [Value] WHERE DEID = %1").arg(deid)), QStringList("2"));
    EXPECT_EQ(Texts("SELECT WBS FROM SubList_Fml"), QStringList(leafNow));
    EXPECT_EQ(s.db->Database()->TransactionDepth(), 0);
}

const QStringList kGap = {"1", "1.1", "1.2", "1.3", "1.5", "1.6"};

INSTANTIATE_TEST_SUITE_P(
    Cases, NodesMove,
    ::testing::Values(
        // Up among consecutive siblings: parked after the last, the run fills its place.
        MoveCase{"UpConsecutive",
                 kItems,
                 "1.5",
                 "1.2",
                 {"1.2>1.3", "1.3>1.4", "1.4>1.5", "1.5.1>1.2.1", "1.5.2>1.2.2", "1.5>1.2"}},
        // The last sibling up to the first place.
        MoveCase{"LastToFirst",
                 kItems,
                 "1.7",
                 "1.1",
                 {"1.1>1.2", "1.2>1.3", "1.3>1.4", "1.4>1.5", "1.5.1>1.6.1", "1.5.2>1.6.2", "1.5>1.6", "1.6>1.7",
                  "1.7>1.1"}},
        // Up with a gap: the run shifts down to the gap, the old place stays free.
        MoveCase{"UpWithGap", kGap, "1.6", "1.2", {"1.2>1.3", "1.3>1.4", "1.6>1.2"}},
        // Down: the run from the target shifts to its first gap, 1.2 stays free.
        MoveCase{
            "Down", kItems, "1.2", "1.5", {"1.2>1.5", "1.5.1>1.6.1", "1.5.2>1.6.2", "1.5>1.6", "1.6>1.7", "1.7>1.8"}},
        // Into another parent.
        MoveCase{"OtherParent", kItems, "1.3", "2.1", {"1.3>2.1", "2.1>2.2", "2.2>2.3"}},
        // A subtree into another parent.
        MoveCase{"SubtreeOtherParent", kItems, "1.5", "2.2", {"1.5.1>2.2.1", "1.5.2>2.2.2", "1.5>2.2", "2.2>2.3"}},
        // A free code renumbers the item and its subtree only.
        MoveCase{"FreeCode", kItems, "1.5", "1.9", {"1.5.1>1.9.1", "1.5.2>1.9.2", "1.5>1.9"}},
        // Making room for a new item: the occupant and the run after it shift down.
        MoveCase{"MakeRoom",
                 kItems,
                 "1.3",
                 "1.4",
                 {"1.3>1.4", "1.4>1.5", "1.5.1>1.6.1", "1.5.2>1.6.2", "1.5>1.6", "1.6>1.7", "1.7>1.8"}},
        // Its own code: nothing moves.
        MoveCase{"OwnCode", kItems, "1.5", "1.5", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Nodes, SetWBSRenumbersTheSubtreeKeepingOrdinals) {
    Build(kItems);
    Nodes_SetWBS(rs.get(), tree->Node("1.5"), "3.4");
    EXPECT_EQ(Changes(), QStringList({"1.5.1>3.4.1", "1.5.2>3.4.2", "1.5>3.4"}));
    EXPECT_EQ(Inconsistent(), QStringList());
    EXPECT_EQ(Texts("SELECT Class FROM List WHERE WBS = '3.4.2'"), QStringList("3"));
}

// ---- copy ------------------------------------------------------------------------------

class NodesCopy : public Nodes {
protected:
    // Leaf 1.1: two formula lines, three quota lines with consumption rows, the
    // first also with adjustment rows; one quantity-times-price line and one
    // indicator adjustment, which a copy leaves behind.
    void SubRows(const QString& wbs) {
        for (int i = 1; i <= 2; ++i)
            Exec(QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ItemCount, Name, ComputFml, JEValue) "
                                "VALUES (200, '%1', %2, 'f%2', '%2*10', %2)")
                     .arg(wbs)
                     .arg(i));
        for (int i = 1; i <= 3; ++i) {
            const int deid = rows.AddQuotaLine(200, wbs, i, 1001000 + i);
            Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) VALUES (200, %1, 1, %2)")
                     .arg(deid)
                     .arg(i));
            if (i == 1) {
                Exec(QStringLiteral("INSERT INTO TZPB_HL (FID, DEID, CLCode, Name, DEPBValue) "
                                    "VALUES (200, %1, 11, 'h', 1)")
                         .arg(deid));
                Exec(QStringLiteral("INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBName) VALUES (200, %1, 5, 's')")
                         .arg(deid));
                Exec(QStringLiteral("INSERT INTO TZRCJ (FID, DEID, DERCJCode, TZRCJCode) VALUES (200, %1, 1, 2)")
                         .arg(deid));
                Exec(QStringLiteral("INSERT INTO TZZB (FID, DEID, GCType, Value) VALUES (200, %1, 1, 1)").arg(deid));
            }
        }
        rows.AddSLDJ(200, wbs, 1, 2, 3);
        Exec(QStringLiteral("INSERT INTO TZDJ (FID, WBS, RCJCode, Value) VALUES (200, '%1', 31, 350)").arg(wbs));
    }
    // Counts of the sub-rows under one item, in the order formula, quota lines,
    // consumption, TZPB_HL, TZPB_SJ, TZRCJ, TZZB, quantity-times-price.
    QStringList SubCounts(std::int32_t fid, const QString& wbs) {
        const QString item = QStringLiteral("FID = %1 AND WBS = '%2'").arg(fid).arg(wbs);
        const QString lines = QStringLiteral("DEID IN (SELECT DEID FROM SubList WHERE %1)").arg(item);
        QStringList out;
        out << QString::number(Count("SubList_Fml", item)) << QString::number(Count("SubList", item));
        for (const char* t : {"[Value]", "TZPB_HL", "TZPB_SJ", "TZRCJ", "TZZB"})
            out << QString::number(Count(t, lines + QStringLiteral(" AND FID = %1").arg(fid)));
        out << QString::number(Count("SubList_SLDJ", item));
        return out;
    }
};

TEST_F(NodesCopy, ALeafBringsItsFormulaAndQuotaLines) {
    Build(kItems);
    SubRows("1.1");
    Nodes_CopyTo(rs.get(), tree->Node("1.1"), "1.8", 0, adder);

    EXPECT_EQ(Changes(), QStringList({"1.1>1.8"}));  // the new row carries the source's name
    EXPECT_EQ(Count("List", "FID = 200 AND WBS = '1.1'"), 1);
    EXPECT_EQ(Inconsistent(), QStringList());
    EXPECT_EQ(SubCounts(200, "1.8"), QStringList({"2", "3", "3", "1", "1", "1", "0", "0"}));
    EXPECT_EQ(Count("TZDJ", "WBS = '1.8'"), 0) << "individual prices are not copied";
    EXPECT_EQ(Count("TZDJ", "WBS = '1.1'"), 1);
    EXPECT_EQ(SubCounts(200, "1.1"), QStringList({"2", "3", "3", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(Texts("SELECT ComputFml FROM SubList_Fml WHERE WBS = '1.8' ORDER BY ItemCount"),
              QStringList({"1*10", "2*10"}));
    EXPECT_EQ(Texts("SELECT DECount || ':' || DECode FROM SubList WHERE WBS = '1.8' ORDER BY DECount"),
              QStringList({"1:1001001", "2:1001002", "3:1001003"}));
    EXPECT_EQ(Texts("SELECT v.DEValue FROM [Value] v INNER JOIN SubList s ON v.DEID = s.DEID "
                    "WHERE s.WBS = '1.8' ORDER BY s.DECount"),
              QStringList({"1", "2", "3"}));
    EXPECT_EQ(added, QStringList({"1.8"}));
    EXPECT_EQ(rs->Fields("WBS").Value().ToString(), "1.8");
}

TEST_F(NodesCopy, ASubtreeKeepsItsOrdinalsAndOnlyLeavesBringSubRows) {
    Build(kItems);
    SubRows("1.5.2");
    rows.AddQuotaLine(200, "1.5", 1);  // a line on the parent itself is not copied
    Nodes_CopyTo(rs.get(), tree->Node("1.5"), "2.7", 0, adder);

    EXPECT_EQ(Changes(), QStringList({"1.5.1>2.7.1", "1.5.2>2.7.2", "1.5>2.7"}));
    EXPECT_EQ(Count("List", "FID = 200"), static_cast<int>(kItems.size()) + 3);
    EXPECT_EQ(Inconsistent(), QStringList());
    EXPECT_EQ(Count("SubList", "WBS = '2.7'"), 0);
    EXPECT_EQ(SubCounts(200, "2.7.2"), QStringList({"2", "3", "3", "1", "1", "1", "0", "0"}));
    EXPECT_EQ(added, QStringList({"2.7", "2.7.1", "2.7.2"}));
}

TEST_F(NodesCopy, CopiedQuotaLinesKeepTheSourceNumbers) {
    Build(kItems);
    SubRows("1.1");
    // Numbers with gaps: the copy keeps them as they are (no renumbering).
    Exec(
        QStringLiteral("UPDATE SubList SET DECount = CASE DECount WHEN 1 THEN 2 WHEN 2 THEN 5 ELSE 9 END "
                       "WHERE FID = 200 AND WBS = '1.1'"));
    Nodes_CopyTo(rs.get(), tree->Node("1.1"), "1.8", 0, adder);
    EXPECT_EQ(Texts("SELECT DECount || ':' || DECode FROM SubList WHERE WBS = '1.8' ORDER BY DECount"),
              QStringList({"2:1001001", "5:1001002", "9:1001003"}));
    EXPECT_EQ(Texts("SELECT s.DECount || ':' || CAST(v.DEValue AS INTEGER) FROM [Value] v "
                    "INNER JOIN SubList s ON v.DEID = s.DEID WHERE s.WBS = '1.8' ORDER BY s.DECount"),
              QStringList({"2:1", "5:2", "9:3"}));
}

TEST_F(NodesCopy, IntoAnotherFileAddsNoNode) {
    Build(kItems);
    SubRows("1.5.2");
    // The open file's recordset: its rows in order.
    auto shown = [this] {
        QStringList out;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            out << rs->Fields("FID").Value().ToString() + ":" + rs->Fields("WBS").Value().ToString();
        return out;
    };
    const QStringList before = shown();
    ASSERT_EQ(before.size(), kItems.size());
    Nodes_CopyTo(rs.get(), tree->Node("1.5"), "1.1", 201, adder);

    EXPECT_EQ(shown(), before);
    EXPECT_EQ(rs->RecordCount(), kItems.size());
    EXPECT_EQ(Changes(), QStringList());  // the open file is unchanged
    EXPECT_EQ(Changes(201), QStringList({"1.5.1>1.1.1", "1.5.2>1.1.2", "1.5>1.1"}));
    EXPECT_EQ(Inconsistent(201), QStringList());
    EXPECT_EQ(SubCounts(201, "1.1.2"), QStringList({"2", "3", "3", "1", "1", "1", "0", "0"}));
    EXPECT_TRUE(added.isEmpty());
}

TEST_F(NodesCopy, ManyLeavesGetTheirLinesInTreeOrder) {
    // 120 leaves: more than one batch of sub-rows.
    QStringList items{"1", "3"};
    for (int i = 1; i <= 120; ++i) items << QStringLiteral("3.%1").arg(i);
    Build(items);
    for (int i = 120; i >= 1; --i) {  // lines written last leaf first: their DEIDs descend
        const int deid = rows.AddQuotaLine(200, QStringLiteral("3.%1").arg(i), 1, 1001000 + i);
        Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) VALUES (200, %1, 1, %2)")
                 .arg(deid)
                 .arg(i));
    }
    Nodes_CopyTo(rs.get(), tree->Node("3"), "1.1", 201, adder);

    QStringList leaves, values;
    for (int i = 1; i <= 120; ++i) {
        leaves << QStringLiteral("1.1.%1:%2").arg(i).arg(1001000 + i);
        values << QString::number(i);
    }
    EXPECT_EQ(Texts("SELECT WBS || ':' || DECode FROM SubList WHERE FID = 201 ORDER BY DEID"), leaves);
    EXPECT_EQ(Texts("SELECT v.DEValue FROM [Value] v INNER JOIN SubList s ON v.DEID = s.DEID WHERE s.FID = 201 "
                    "AND v.FID = 201 ORDER BY s.DEID"),
              values);
    EXPECT_EQ(Count("SubList", "FID = 200"), 120);
}

TEST_F(NodesCopy, AFailingCopyLeavesNothingBehind) {
    Build(kItems);
    SubRows("1.5.1");
    rows.AddItem(200, "2.7.2");  // the second child's target is taken
    const int listBefore = Count("List", "1 = 1");
    const int linesBefore = Count("SubList", "1 = 1");
    const int valuesBefore = Count("[Value]", "1 = 1");

    EXPECT_THROW(Nodes_CopyTo(rs.get(), tree->Node("1.5"), "2.7", 0, adder), platform::Error);
    EXPECT_EQ(Count("List", "1 = 1"), listBefore);
    EXPECT_EQ(Count("SubList", "1 = 1"), linesBefore);
    EXPECT_EQ(Count("[Value]", "1 = 1"), valuesBefore);
    EXPECT_EQ(s.db->Database()->TransactionDepth(), 0);
}

TEST_F(Nodes, CopyRowKeepsTheCurrentRow) {
    Build(kItems);
    rs->FindFirst("WBS = '1.3'");
    List_CopyRow(rs.get(), "4.2.9", 0);
    EXPECT_EQ(rs->Fields("WBS").Value().ToString(), "1.3");
    EXPECT_EQ(Texts("SELECT Name || ',' || Parent || ',' || intMe || ',' || Class FROM List WHERE WBS = '4.2.9'"),
              QStringList("n1.3,4.2,9,3"));
}

// ---- the node stack and the tree-view copy -------------------------------------------------

TEST(clsStackTest, LastInFirstOut) {
    clsStack st;
    st.push("a");
    st.push("b");
    EXPECT_EQ(st.pop(), "b");
    EXPECT_EQ(st.Count(), 1);
    EXPECT_EQ(st.pop(), "a");
    EXPECT_EQ(st.Count(), 0);
    try {
        st.pop();
        FAIL() << "popping an empty stack";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), 5);
    }
}

// Every node of a tree in pre-order as "key<parent key text".
QStringList Shape(const grid::TreeView& tree) {
    QStringList out;
    for (const grid::TreeNode& n : tree.Nodes())
        out << n.Key() + "<" + (n.Parent() ? n.Parent().Key() : QString()) + " " + n.Text();
    return out;
}

TEST(TreeViewCopyTest, CopiesTheWholeTreeInPreOrder) {
    struct Case {
        const char* name;
        QStringList nodes;  // "key<parent" in the order added
        QString start;      // the node the copy is called with
    };
    const Case cases[] = {
        {"OneRoot", {"r<"}, "r"},
        {"SecondRootWithChildren", {"r1<", "r2<", "a<r2", "a1<a", "a2<a", "b<r2", "b1<b"}, "r1"},
        {"StartBelowTheTop", {"r1<", "a<r1", "a1<a", "b<r1", "r2<", "c<r2"}, "a1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid::TreeView from, to;
        for (const QString& n : c.nodes) {
            const QString key = n.section('<', 0, 0), parent = n.section('<', 1);
            from.Add(parent, parent.isEmpty() ? grid::tvwLast : grid::tvwChild, key, "t" + key, 2).SetExpandedImage(3);
        }
        TreeView_Copy(from.Node(c.start), to);
        EXPECT_EQ(Shape(to), Shape(from));
        for (const grid::TreeNode& n : to.Nodes()) {
            EXPECT_EQ(n.Image(), 2);
            EXPECT_EQ(n.ExpandedImage(), 3);
        }
    }
}

TEST(TreeViewCopyTest, ItemTreeOfATreeView) {
    grid::TreeView tv;
    tv.Add("", grid::tvwLast, "k1", "1");
    tv.Add("k1", grid::tvwChild, "k11", "1.1");
    tv.Add("k1", grid::tvwChild, "k12", "1.2");
    tv.Add("k1", grid::tvwChild, "k13", "1.3");
    const auto items = ItemTree_Of(tv);
    EXPECT_EQ(items->Children("k1"), QStringList({"k11", "k12", "k13"}));
    EXPECT_EQ(items->Next("k11"), "k12");
    EXPECT_EQ(items->Next("k13"), "");
    EXPECT_EQ(items->LastSibling("k11"), "k13");
    EXPECT_EQ(items->Children("k12"), QStringList());
}

}  // namespace
