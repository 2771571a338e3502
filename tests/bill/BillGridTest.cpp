// Insertion and deletion in the bill grid, on the worked example (rows 1, 1.1,
// 1.1.1, 1.1.2, 1.1.2.1, 1.1.3, 1.2, 1.2.1, 15 at positions 1..9), each case
// on a fresh copy, with every item's sub-rows following its code.

#include "bill/BillEdit.h"
#include "bill/BillFixture.h"
#include "platform/dao/Database.h"

namespace billtest {
namespace {

class Insertions : public BillFixture {
protected:
    // The three insertions as Data_New holds them: in one transaction it opens.
    QString Insert(int mode) {
        // If the insertion throws, Commit is not reached and the destructor rolls everything back.
        // The insertion functions leave the transaction to their caller, unlike GridDelete, which
        // the deletion tests call without opening one.
        dao::Transaction trans(*sys.db->Database());
        QString w;
        switch (mode) {
            case 0: w = bill::GridAddChild(Grid()); break;
            case 1: w = bill::GridAddPrevious(Grid()); break;
            default: w = bill::GridAddNext(Grid()); break;
        }
        trans.Commit();
        return w;
    }
};

TEST_F(Insertions, EveryCaseOfTheWorkedExample) {
    struct Case {
        const char* name;
        int mode;  // 0 child, 1 previous, 2 next
        const char* at;
        const char* returned;
        const char* gridOn;  // the row the grid's recordset ends on, by its old code
        // The first word is the code a row had before and is matched through its Name, which
        // renumbering leaves alone; the new row has no Name and so shows as "+". Rows have to be
        // listed in lngSort order, as Table reads them.
        QStringList rows;    // "old new Class lngSort" by lngSort; "+" the new row
    } cases[] = {
        {"a child of a row without children",
         0,
         "1.1.1",
         "1.1.1.1",
         "1.1.1",
         {"1 1 1 1", "1.1 1.1 2 2", "1.1.1 1.1.1 3 3", "+ 1.1.1.1 4 4", "1.1.2 1.1.2 3 5", "1.1.2.1 1.1.2.1 4 6",
          "1.1.3 1.1.3 3 7", "1.2 1.2 2 8", "1.2.1 1.2.1 3 9", "15 15 1 10"}},
        {"a child after a run of leaf children",
         0,
         "1.2",
         "1.2.2",
         "1.2.1",
         {"1 1 1 1", "1.1 1.1 2 2", "1.1.1 1.1.1 3 3", "1.1.2 1.1.2 3 4", "1.1.2.1 1.1.2.1 4 5", "1.1.3 1.1.3 3 6",
          "1.2 1.2 2 7", "1.2.1 1.2.1 3 8", "+ 1.2.2 3 9", "15 15 1 10"}},
        {"a child whose run of children ends at a child with a child (position 6 stays free)",
         0,
         "1.1",
         "1.1.3",
         "1.1.3",
         {"1 1 1 1", "1.1 1.1 2 2", "1.1.1 1.1.1 3 3", "1.1.2 1.1.2 3 4", "1.1.2.1 1.1.2.1 4 5", "+ 1.1.3 3 7",
          "1.1.3 1.1.4 3 8", "1.2 1.2 2 9", "1.2.1 1.2.1 3 10", "15 15 1 11"}},
        {"a previous sibling",
         1,
         "1.1.2",
         "1.1.2",
         "1.1.2",
         {"1 1 1 1", "1.1 1.1 2 2", "1.1.1 1.1.1 3 3", "+ 1.1.2 3 4", "1.1.2 1.1.3 3 5", "1.1.2.1 1.1.3.1 4 6",
          "1.1.3 1.1.4 3 7", "1.2 1.2 2 8", "1.2.1 1.2.1 3 9", "15 15 1 10"}},
        {"a next sibling of the last sibling",
         2,
         "1.1.3",
         "1.1.4",
         "1.1.3",
         {"1 1 1 1", "1.1 1.1 2 2", "1.1.1 1.1.1 3 3", "1.1.2 1.1.2 3 4", "1.1.2.1 1.1.2.1 4 5", "1.1.3 1.1.3 3 6",
          "+ 1.1.4 3 7", "1.2 1.2 2 8", "1.2.1 1.2.1 3 9", "15 15 1 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bill(kGrid);
        // A new row brings no sub-rows, so the counts taken before the insertion must still hold
        // after it; a changed count means lines were lost or doubled in the renumbering.
        const QString counts = SubCounts();
        Current(c.at);
        EXPECT_EQ(Insert(c.mode), c.returned);
        // The row is recognised by its Name because its code may have changed: after a previous
        // sibling of 1.1.2 the grid is still on the row named n1.1.2, whose code is now 1.1.3.
        EXPECT_EQ(Grid().Recordset().Fields("Name").Value().ToString(), QStringLiteral("n") + c.gridOn);
        EXPECT_EQ(Table(), Expect(c.rows));
        EXPECT_EQ(Strays(), QStringList());
        EXPECT_EQ(SubCounts(), counts);
    }
}

TEST_F(Insertions, ANewRowHasOnlyItsPlaceAndNoName) {
    Bill(kGrid);
    Current("1.1.2");
    Insert(1);
    // Bill names its rows, so the NULL test finds just the inserted one. A single result line also
    // proves that one row was added, with no name, mark or unit and a quantity value of 0.
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT FID, Name, strMe, Unit, SLValue1 FROM List WHERE FID = %1 AND "
                                      "Name IS NULL")
                           .arg(fid)),
              QStringList({QStringLiteral("%1|NULL|NULL|NULL|0").arg(fid)}));
}

// The place of a row typed into the grid's empty bottom row: the place
// proposed below the last row stands inside the bill and the day work, and
// gives way to the last chapter anywhere else (under 投标报价 and the other
// total rows), or to a first chapter of a bill without one.
TEST_F(Insertions, ARowTypedAtTheBottomGoesWhereItCountsInTheBid) {
    // The places are parent, intMe and Class. In the first case the last chapter is 1.2 and has
    // the children 1.2.1 and 1.2.2, so the row proposed as 20.1 becomes 1.2.3 at depth 3. With no
    // chapter below row 1 it becomes the chapter 1.1 at depth 2, and with no row 1 at all the
    // proposal stands.
    const struct Case {
        const char* what;
        QStringList codes;
        const char* proposed;  // parent, intMe, Class as the grid proposes them
        const char* placed;
    } cases[] = {
        {"under 投标报价", {"1", "1.1", "1.1.1", "1.2", "1.2.1", "1.2.2", "11", "20"}, "20 1 2", "1.2 3 3 moved"},
        {"after a total row's stray row", {"1", "1.1", "1.2", "1.2.1", "18", "18.1"}, "18 2 2", "1.2 2 3 moved"},
        {"a chapter without items last", {"1", "1.1", "1.1.1", "1.2", "20"}, "20 1 2", "1.2 1 3 moved"},
        {"a bill without a chapter", {"1", "20"}, "20 1 2", "1 1 2 moved"},
        {"after a bill item", {"1", "1.1", "1.1.1"}, "1.1 2 3", "1.1 2 3"},
        {"after a day-work item", {"1", "1.1", "15", "15.1", "15.1.1"}, "15.1 2 3", "15.1 2 3"},
        {"a file without the bill", {"15", "20"}, "20 1 2", "20 1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bill(c.codes);
        const QStringList p = QString::fromLatin1(c.proposed).split(' ');
        QString parent = p[0];
        std::int32_t intMe = p[1].toInt(), intClass = p[2].toInt();
        // Parent, number and depth go in as the proposal and are changed in place; the return
        // value tells whether they were. The text below joins both, so a place changed without the
        // flag, or a flag without a change, fails the case.
        const bool moved = bill::GridNewRowPlace(fid, parent, intMe, intClass);
        EXPECT_EQ(QStringLiteral("%1 %2 %3%4").arg(parent).arg(intMe).arg(intClass).arg(moved ? " moved" : ""),
                  QString::fromLatin1(c.placed));
    }
}

TEST_F(Insertions, AFailureReachesTheCallerWhoseRollbackLeavesEveryRow) {
    Bill(kGrid);
    const QStringList before = Table();
    const QString counts = SubCounts();
    FailOn("1.1.4");  // 1.1.3 moving up
    Current("1.1.2");
    {
        // The block ends before the rows are compared: the transaction is never committed, so its
        // destructor undoes whatever the insertion wrote before the trigger stopped it.
        dao::Transaction trans(*sys.db->Database());
        // The insertion shows no message of its own and lets the error through, which leaves the
        // caller to roll back and report.
        EXPECT_THROW(bill::GridAddPrevious(Grid()), platform::Error);
    }
    EXPECT_EQ(Table(), before);
    EXPECT_EQ(SubCounts(), counts);
    EXPECT_EQ(Strays(), QStringList());
}

// ---- deletion --------------------------------------------------------------------------------

class Deletion : public BillFixture {
protected:
    // The current row is set before the selection is made. With an empty selection GridDelete
    // falls back on the current row, which is what the case without selected rows relies on.
    void Delete(const QStringList& selected, const QString& current = QString()) {
        if (!current.isEmpty()) Current(current);
        Select(selected);
        bill::GridDelete(*rows);
    }
};

TEST_F(Deletion, EveryCaseOfTheWorkedExample) {
    struct Case {
        const char* name;
        QStringList selected;
        const char* current;  // "" the row the grid stands on
        const char* gridOn;
        QStringList rows;
    } cases[] = {
        {"one item with its child",
         {"1.1.2"},
         "",
         "1.1",
         {"1 1 1 1", "1.1 1.1 2 2", "1.1.1 1.1.1 3 3", "1.1.3 1.1.2 3 4", "1.2 1.2 2 5", "1.2.1 1.2.1 3 6",
          "15 15 1 7"}},
        {"the current row when nothing is selected",
         {},
         "1.1.2",
         "1.1",
         {"1 1 1 1", "1.1 1.1 2 2", "1.1.1 1.1.1 3 3", "1.1.3 1.1.2 3 4", "1.2 1.2 2 5", "1.2.1 1.2.1 3 6",
          "15 15 1 7"}},
        {"two siblings",
         {"1.1.1", "1.1.2"},
         "",
         "1.1",
         {"1 1 1 1", "1.1 1.1 2 2", "1.1.3 1.1.1 3 3", "1.2 1.2 2 4", "1.2.1 1.2.1 3 5", "15 15 1 6"}},
        {"a chapter with its four rows",
         {"1.1"},
         "",
         "1",
         {"1 1 1 1", "1.2 1.1 2 2", "1.2.1 1.1.1 3 3", "15 15 1 4"}},
        {"a last sibling: nothing renumbered",
         {"1.2.1"},
         "",
         "1.2",
         {"1 1 1 1", "1.1 1.1 2 2", "1.1.1 1.1.1 3 3", "1.1.2 1.1.2 3 4", "1.1.2.1 1.1.2.1 4 5", "1.1.3 1.1.3 3 6",
          "1.2 1.2 2 7", "15 15 1 9"}},
        {"an item and its own child, counted once",
         {"1.1.2", "1.1.2.1"},
         "",
         "1.1",
         {"1 1 1 1", "1.1 1.1 2 2", "1.1.1 1.1.1 3 3", "1.1.3 1.1.2 3 4", "1.2 1.2 2 5", "1.2.1 1.2.1 3 6",
          "15 15 1 7"}},
        {"two chapters, each with its whole subtree",
         {"1.1", "1.2"},
         "",
         "1",
         {"1 1 1 1", "15 15 1 9"}},
        {"siblings chosen last first",
         {"1.1.2", "1.1.1"},
         "",
         "1.1",
         {"1 1 1 1", "1.1 1.1 2 2", "1.1.3 1.1.1 3 3", "1.2 1.2 2 4", "1.2.1 1.2.1 3 5", "15 15 1 6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bill(kGrid);
        testsupport::ScriptedMsgBox boxes;
        Delete(c.selected, QString::fromUtf8(c.current));
        EXPECT_EQ(Table(), Expect(c.rows));
        // The grid ends on the parent of the deleted rows, a row that the deletion itself cannot
        // have removed or renumbered.
        EXPECT_EQ(GridCode(), c.gridOn);
        EXPECT_EQ(Grid().SelCount(), 0);
        EXPECT_EQ(Strays(), QStringList());
        EXPECT_EQ(SubCounts(), ItemsBelowTop()) << "no sub-row of a deleted item is left";
    }
}

TEST_F(Deletion, TheSubtreeOfTheLastSiblingEndsWithTheRows) {
    Bill({"1", "1.1", "1.1.1", "1.2", "1.2.1", "1.2.1.1"});
    testsupport::ScriptedMsgBox boxes;
    Delete({"1.2"});
    EXPECT_EQ(Table(), Expect({"1 1 1 1", "1.1 1.1 2 2", "1.1.1 1.1.1 3 3"}));
    EXPECT_EQ(SubCounts(), ItemsBelowTop());
}

TEST_F(Deletion, RefusalsDeleteNothingAndLeaveTheSelectionReduced) {
    struct Case {
        QStringList selected;
        const char* message;
        QStringList reduced;
    } cases[] = {
        {{"15"}, "删除项目中不能包含顶级项目！", {"15"}},
        {{"1.2.1", "1"}, "删除项目中不能包含顶级项目！", {"1"}},
        {{"1.1.1", "1.1.3"}, "删除的项目必须是同一上级项目下相邻的同级项目！", {"1.1.1", "1.1.3"}},
        {{"1.1.1", "1.2.1"}, "删除的项目必须是同一上级项目下相邻的同级项目！", {"1.1.1", "1.2.1"}},
        // A deeper row outside the subtrees of the shallowest ones.
        {{"1.1.1", "1.1.2.1"}, "删除的项目必须是同一上级项目下相邻的同级项目！", {"1.1.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.join(',').toStdString());
        Bill(kGrid);
        const QStringList before = Table();
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
        Delete(c.selected);
        EXPECT_EQ(Table(), before);
        EXPECT_EQ(Selection(), c.reduced);
        EXPECT_EQ(Strays(), QStringList());
    }
}

// With file type 10 the rules on top-level rows and adjacent siblings do not apply, and gaps stay.
// Deleting 1.1.1 and 1.2 takes 1.2.1 along, and 1.1.2 keeps its code and position 4.
TEST_F(Deletion, RouteFilesDeleteAnySelectionWithItsSubtreesAndRenumberNothing) {
    struct Case {
        QStringList selected;
        QStringList rows;
    } cases[] = {
        {{"15", "1.2.1"},
         {"1 1 1 1", "1.1 1.1 2 2", "1.1.1 1.1.1 3 3", "1.1.2 1.1.2 3 4", "1.1.2.1 1.1.2.1 4 5", "1.1.3 1.1.3 3 6",
          "1.2 1.2 2 7"}},
        {{"1.1.1", "1.2"},
         {"1 1 1 1", "1.1 1.1 2 2", "1.1.2 1.1.2 3 4", "1.1.2.1 1.1.2.1 4 5", "1.1.3 1.1.3 3 6", "15 15 1 9"}},
        {{"1.1.2"}, {"1 1 1 1", "1.1 1.1 2 2", "1.1.1 1.1.1 3 3", "1.1.3 1.1.3 3 6", "1.2 1.2 2 7", "1.2.1 1.2.1 3 8",
                     "15 15 1 9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.join(',').toStdString());
        Bill(kGrid, 10);
        testsupport::ScriptedMsgBox boxes;
        Delete(c.selected);
        EXPECT_EQ(Table(), Expect(c.rows));
        EXPECT_EQ(Strays(), QStringList());
        EXPECT_EQ(SubCounts(), ItemsBelowTop());
    }
}

// The trigger acts on updates of List, not on deletions, so rows may already be gone when the
// renumbering fails. The rollback therefore has to bring back both the items and their sub-rows,
// and the tree in memory has to match them again.
TEST_F(Deletion, AFailureHalfwayLeavesEveryRowAndShowsTheError) {
    Bill(kGrid);
    const QStringList before = Table();
    const QString counts = SubCounts();
    FailOn("1.1.2");  // 1.1.3 closing the gap after 1.1.2 went
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("强制失败"), vb::vbOK);
    Delete({"1.1.2"});
    // This has to be an ASSERT, because the next lines read the last box and there must be one.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The raw error goes into the details part of the box, while the main text must not begin with
    // the same word.
    EXPECT_TRUE(boxes.Last().details.startsWith(QStringLiteral("错误"))) << boxes.Last().details.toStdString();
    EXPECT_FALSE(boxes.Last().text.startsWith(QStringLiteral("错误"))) << boxes.Last().text.toStdString();
    EXPECT_EQ(Table(), before);
    EXPECT_EQ(SubCounts(), counts);
    EXPECT_EQ(Strays(), QStringList());
    EXPECT_EQ(rows->Tree().Count(), kGrid.size()) << "the tree is built again from the rows";
    EXPECT_EQ(Grid().SelCount(), 0);
    EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
}

}  // namespace
}  // namespace billtest
