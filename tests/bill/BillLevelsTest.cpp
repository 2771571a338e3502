// Level changes of the bill grid's selected rows and the two renumbering
// walks, on the worked example (1, 1.1, 1.1.1, 1.1.2, 1.1.2.1, 1.1.2.1.1,
// 1.1.2.2, 1.1.3, 1.2, 1.2.1, 1.2.2, 1.3, 1.3.1 at positions 1..13).

#include <functional>

#include "bill/BillEdit.h"
#include "bill/BillFixture.h"
#include "platform/dao/Database.h"

namespace billtest {
namespace {

class Levels : public BillFixture {
protected:
    // 1.1.1, the item the worked example lowers rows under, sums them and
    // has no calculation lines of its own.
    void SetUp() override {
        BillFixture::SetUp();
        // Without this entry Bill would give the childless 1.1.1 a quota line, and ClassDown would
        // refuse it as the new parent of 1.1.2. It comes after the base SetUp and before the first
        // Bill, which only adds to the list.
        bare = {"1.1.1"};
    }
    // The rows of the example that a case does not name, as they were.
    static QStringList With(const QStringList& changed) {
        // The rows are keyed by their old code, so a changed row replaces the default for the same
        // item. The default keeps code and depth and takes positions 1 to 13 in the order of
        // kLevels.
        QMap<QString, QString> row;
        int sort = 0;
        for (const QString& code : kLevels)
            row[code] = code + " " + code + " " + QString::number(basPublic::WBS_Class(code)) + " " +
                        QString::number(++sort);
        for (const QString& c : changed) row[c.section(' ', 0, 0)] = c;
        QStringList rows = row.values();
        // The map returns its rows in the order of the codes, while Table reads them by position,
        // and a level change can make the two differ. Positions are compared as numbers, since as
        // text 10 would come before 2.
        std::stable_sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
            return a.section(' ', 3, 3).toInt() < b.section(' ', 3, 3).toInt();
        });
        return rows;
    }
    // The current row is set first and matters when nothing is selected, because the command then
    // works on that row.
    void Run(bool down, const QStringList& selected, const QString& current = QString()) {
        if (!current.isEmpty()) Current(current);
        Select(selected);
        if (down)
            bill::ClassDown(*rows);
        else
            bill::ClassUp(*rows);
    }
};

TEST_F(Levels, EveryCaseOfTheWorkedExample) {
    struct Case {
        const char* name;
        bool down;
        QStringList selected;
        const char* current;
        // After lowering, the grid stands on the new parent; after raising, on the row chosen
        // first, under its new code. The table is the same whichever of the two children was
        // chosen first, but the grid then ends on 1.1.4 instead of 1.1.3.
        const char* gridOn;  // new code
        QStringList changed;  // "old new Class lngSort"
    } cases[] = {
        {"demoting an item with its subtree under the sibling before it",
         true,
         {"1.1.2"},
         "",
         "1.1.1",
         {"1.1.2 1.1.1.1 4 4", "1.1.2.1 1.1.1.1.1 5 5", "1.1.2.1.1 1.1.1.1.1.1 6 6", "1.1.2.2 1.1.1.1.2 5 7",
          "1.1.3 1.1.2 3 8"}},
        {"demoting two siblings",
         true,
         {"1.1.2", "1.1.3"},
         "",
         "1.1.1",
         {"1.1.2 1.1.1.1 4 4", "1.1.2.1 1.1.1.1.1 5 5", "1.1.2.1.1 1.1.1.1.1.1 6 6", "1.1.2.2 1.1.1.1.2 5 7",
          "1.1.3 1.1.1.2 4 8"}},
        {"a selection reduced to its shallowest row",
         true,
         {"1.1.2", "1.1.2.2"},
         "",
         "1.1.1",
         {"1.1.2 1.1.1.1 4 4", "1.1.2.1 1.1.1.1.1 5 5", "1.1.2.1.1 1.1.1.1.1.1 6 6", "1.1.2.2 1.1.1.1.2 5 7",
          "1.1.3 1.1.2 3 8"}},
        {"no selection: the current row",
         true,
         {},
         "1.1.2",
         "1.1.1",
         {"1.1.2 1.1.1.1 4 4", "1.1.2.1 1.1.1.1.1 5 5", "1.1.2.1.1 1.1.1.1.1.1 6 6", "1.1.2.2 1.1.1.1.2 5 7",
          "1.1.3 1.1.2 3 8"}},
        {"promoting a child with its child",
         false,
         {"1.1.2.1"},
         "",
         "1.1.3",
         {"1.1.2.2 1.1.2.1 4 5", "1.1.2.1 1.1.3 3 6", "1.1.2.1.1 1.1.3.1 4 7", "1.1.3 1.1.4 3 8"}},
        {"promoting both children",
         false,
         {"1.1.2.1", "1.1.2.2"},
         "",
         "1.1.3",
         {"1.1.2.1 1.1.3 3 5", "1.1.2.1.1 1.1.3.1 4 6", "1.1.2.2 1.1.4 3 7", "1.1.3 1.1.5 3 8"}},
        {"promoting both children chosen last first: the grid ends on the first chosen",
         false,
         {"1.1.2.2", "1.1.2.1"},
         "",
         "1.1.4",
         {"1.1.2.1 1.1.3 3 5", "1.1.2.1.1 1.1.3.1 4 6", "1.1.2.2 1.1.4 3 7", "1.1.3 1.1.5 3 8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bill(kLevels);
        testsupport::ScriptedMsgBox boxes;
        Run(c.down, c.selected, QString::fromUtf8(c.current));
        // With fills in the rows a case leaves out, so a row that should not have been touched is
        // compared as well.
        EXPECT_EQ(Table(), Expect(With(c.changed)));
        EXPECT_EQ(GridCode(), c.gridOn);
        EXPECT_EQ(Strays(), QStringList());
        EXPECT_EQ(SubCounts(), ItemsBelowTop());
        EXPECT_EQ(OutOfTree(), QStringList()) << "the tree is built again";
    }
}

TEST_F(Levels, TheSubRowsOfAMovedItemHangUnderItsNewCode) {
    Bill(kLevels);
    testsupport::ScriptedMsgBox boxes;
    Run(true, {"1.1.2"});
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT WBS FROM SubList WHERE FID = %1 AND ItemName = '1.1.2.1.1'").arg(fid)),
              QStringList({"1.1.1.1.1.1"}));
    // Bill writes an item's place in the list of codes as the value of its individual price,
    // counting the items it skips. 1.1.2.1.1 is the sixth code of kLevels, so the value 6 finds
    // its price row after the code has changed.
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT WBS FROM TZDJ WHERE FID = %1 AND Value = %2").arg(fid).arg(6)),
              QStringList({"1.1.1.1.1.1"}));
}

// Several cases break more than one rule, and the message shows which is checked first. Type 10 on
// the wrong tab reports the file type, and chapter 1.2 on the wrong tab reports the tab. Types 12
// and 13 pass the type check. 1.1.1, 1.2.1 and 1.3.1 are first children, so there is no sibling
// before them to go under.
TEST_F(Levels, RefusalsComeInTheOrderOfTheTableAndChangeNothing) {
    struct Case {
        std::int16_t fType;
        const char* tab;
        bool down;
        QStringList selected;
        const char* message;
    } cases[] = {
        {10, "层次", true, {"1.1.2"}, "工程量清单专用功能！"},
        {11, "表格", false, {"1.1.2.1"}, "工程量清单专用功能！"},
        {12, "层次", true, {"1.1.2"}, "降低工程量清单项层次，请先切换到‘表格’页！"},
        {13, "文本", false, {"1.1.2.1"}, "提升工程量清单项层次，请先切换到‘表格’页！"},
        {12, "报表", true, {"1.2"}, "降低工程量清单项层次，请先切换到‘表格’页！"},
        {12, "表格", true, {"1.2"}, "不能降低章以上层次项目！"},
        {12, "表格", false, {"1.1.2"}, "不能提升到章以上层次！"},
        {12, "表格", true, {"1.1.1"}, "层次降低的项目前必须有作为汇总项的同级项目！"},
        {12, "表格", true, {"1.2.1"}, "层次降低的项目前必须有作为汇总项的同级项目！"},
        {12, "表格", true, {"1.3.1"}, "层次降低的项目前必须有作为汇总项的同级项目！"},
        // Not one run of siblings of one parent.
        {12, "表格", true, {"1.1.2", "1.2.2"}, "层次调整的项目必须是同一上级项目下相邻的同级项目！"},
        {12, "表格", true, {"1.2.2", "1.1.2"}, "层次调整的项目必须是同一上级项目下相邻的同级项目！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Bill(kLevels, c.fType);
        // The tab is set after Bill because Bill is what makes the item list for the case.
        rows->SetSelectedTab(QString::fromUtf8(c.tab));
        const QStringList before = Table();
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
        Run(c.down, c.selected);
        EXPECT_EQ(Table(), before);
        EXPECT_EQ(Strays(), QStringList());
    }
}

// An item priced by its own lines takes no rows under it, whichever kind of
// line prices it: lowered under it, the rows would take its amount and its
// lines would count nowhere.
TEST_F(Levels, ClassDownRefusesAnItemWithCalculationLinesAsTheNewParent) {
    const struct {
        const char* line;
        std::function<void(testsupport::Builder&, std::int32_t)> add;
    } cases[] = {
        {"a quota line", [](testsupport::Builder& b, std::int32_t f) { b.QuotaLine(f, "1.1.1", 1); }},
        {"a formula line", [](testsupport::Builder& b, std::int32_t f) { b.Formula(f, "1.1.1", 1, "100"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Bill(kLevels);
        // The line is added after Bill, which left 1.1.1 without any, so each case has one kind of
        // line alone. 1.1.2 does have a sibling before it, so the refusal can only come from the
        // lines of that sibling.
        c.add(project->build(), fid);
        const QStringList before = Table();
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("已有计算细目的项目不能再增加子项！"), vb::vbOK);
        Run(true, {"1.1.2"});
        EXPECT_EQ(Table(), before);
    }
}

TEST_F(Levels, ARowUnderTheBillItselfIsRefusedForPromotion) {
    // Depths that do not follow the codes: a chapter standing at depth 4.
    Bill(kLevels);
    // At its usual depth of 2 the row would be turned away by the check on depth; with 4 it passes
    // that check and is stopped because its parent is the bill row 1.
    Exec(QStringLiteral("UPDATE List SET Class = 4 WHERE FID = %1 AND WBS = '1.3'").arg(fid));
    // The depth was changed in the table behind the grid's back, so the grid has to read its rows
    // again before the command looks at them.
    rows->Grid().Requery();
    const QStringList before = Table();
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("层次提升不能含有顶层项目！"), vb::vbOK);
    Run(false, {"1.3"});
    EXPECT_EQ(Table(), before);
}

TEST_F(Levels, ClassDownRefusesAMissingNewParentAndPromotionOfSiblingsOfTwoParents) {
    // A gap in the numbers: 1.1.3 has no sibling 1.1.2 to go under.
    Bill({"1", "1.1", "1.1.1", "1.1.3", "1.2", "1.2.1", "1.2.1.1", "1.3", "1.3.1", "1.3.1.1"});
    const QStringList before = Table();
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("层次降低的项目前必须有作为汇总项的同级项目！"), vb::vbOK);
        // The new parent is sought by number, one below the row's own: 1.1.3 needs 1.1.2, and
        // 1.1.1 does not stand in for it although it is the sibling just before.
        Run(true, {"1.1.3"});
    }
    EXPECT_EQ(Table(), before);
    while (Grid().SelCount() > 0) Grid().SelRemove(0);
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("层次调整的项目必须是同一上级项目下相邻的同级项目！"), vb::vbOK);
        // Both rows are at depth 4, so raising them would be allowed by depth, but their parents
        // are 1.2.1 and 1.3.1.
        Run(false, {"1.2.1.1", "1.3.1.1"});
    }
    EXPECT_EQ(Table(), before);
    EXPECT_EQ(Strays(), QStringList());
}

TEST_F(Levels, AFailureHalfwayLeavesEveryRowAndShowsTheError) {
    struct Case {
        bool down;
        const char* selected;
        const char* failOn;
    } cases[] = {{true, "1.1.2", "1.1.2"}, {false, "1.1.2.1", "1.1.2.1"}, {false, "1.1.2.1", "1.1.4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failOn);
        Bill(kLevels);
        const QStringList before = Table();
        const QString counts = SubCounts();
        FailOn(c.failOn);
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(QStringLiteral("强制失败"), vb::vbOK);
        Run(c.down, {c.selected});
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Last().details.startsWith(QStringLiteral("错误"))) << boxes.Last().details.toStdString();
        EXPECT_FALSE(boxes.Last().text.startsWith(QStringLiteral("错误"))) << boxes.Last().text.toStdString();
        EXPECT_EQ(Table(), before);
        EXPECT_EQ(SubCounts(), counts);
        EXPECT_EQ(Strays(), QStringList());
        EXPECT_EQ(rows->Tree().Count(), kLevels.size());
        EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
        // FailOn gives its trigger a fixed name, so it has to be dropped before the next case
        // creates it again.
        sys.db->Database()->connection()->Exec(QStringLiteral("DROP TRIGGER fail_on"));
    }
}

// The siblings from 1.1.2 on go up by one with their subtrees, while the rows outside 1.1 keep
// their codes and only move down one position, 1.2 from 9 to 10. The result 5 matches the recoded
// rows: 1.1.2, its three descendants and 1.1.3. Codes going up must be freed from the last sibling
// back, or 1.1.2 would take 1.1.3 while another row still has it.
TEST_F(Levels, RenumberUpAloneOnTheExample) {
    Bill(kLevels);
    auto rs = Grid().Recordset().Clone();
    Go(*rs, "1.1.2");
    std::int32_t result = 0;
    {
        dao::Transaction trans(*sys.db->Database());
        result = bill::RenumberUp(*rs, 1, "1.1", 1, true);
        trans.Commit();
    }
    EXPECT_EQ(result, 5);
    EXPECT_EQ(Code(*rs), "1.1.3") << "the walk ends on its start row";
    EXPECT_EQ(Table(), Expect({"1 1 1 1", "1.1 1.1 2 2", "1.1.1 1.1.1 3 3", "1.1.2 1.1.3 3 5", "1.1.2.1 1.1.3.1 4 6",
                               "1.1.2.1.1 1.1.3.1.1 5 7", "1.1.2.2 1.1.3.2 4 8", "1.1.3 1.1.4 3 9", "1.2 1.2 2 10",
                               "1.2.1 1.2.1 3 11", "1.2.2 1.2.2 3 12", "1.3 1.3 2 13", "1.3.1 1.3.1 3 14"}));
    EXPECT_EQ(Strays(), QStringList());
}

TEST_F(Levels, PositionsOutOfOrderShiftRowByRowAsTheWalkPassesThem) {
    // 1.3.1 stands last in the grid's order but holds position 0 now: a shift
    // of "every position from 5 on" would miss it, the walk does not.
    Bill(kLevels);
    // No Requery follows, so the grid keeps the order it was read in, with 1.3.1 as its last row.
    Exec(QStringLiteral("UPDATE List SET lngSort = 0 WHERE FID = %1 AND WBS = '1.3.1'").arg(fid));
    auto rs = Grid().Recordset().Clone();
    Go(*rs, "1.1.2");
    {
        dao::Transaction trans(*sys.db->Database());
        EXPECT_EQ(bill::RenumberUp(*rs, 1, "1.1", 1, true), 5);
        trans.Commit();
    }
    // 1.3.1 goes from 0 to 1 and now shares that position with row 1; Table settles the tie by
    // code, which puts 1 first.
    EXPECT_EQ(Table(), Expect({"1 1 1 1", "1.3.1 1.3.1 3 1", "1.1 1.1 2 2", "1.1.1 1.1.1 3 3", "1.1.2 1.1.3 3 5",
                               "1.1.2.1 1.1.3.1 4 6", "1.1.2.1.1 1.1.3.1.1 5 7", "1.1.2.2 1.1.3.2 4 8",
                               "1.1.3 1.1.4 3 9", "1.2 1.2 2 10", "1.2.1 1.2.1 3 11", "1.2.2 1.2.2 3 12",
                               "1.3 1.3 2 13"}));
}

TEST_F(Levels, RenumberDownAloneAfterADeletion) {
    Bill(kLevels);
    // The item goes together with its three descendants, four rows in all, which is the number of
    // positions the walk below has to close.
    Exec(QStringLiteral("DELETE FROM List WHERE FID = %1 AND (WBS = '1.1.2' OR WBS LIKE '1.1.2.*')").arg(fid));
    // The item list is made again so that the grid and the clone taken from it no longer hold the
    // deleted rows.
    Rows();
    auto rs = Grid().Recordset().Clone();
    Go(*rs, "1.1.3");
    std::int32_t result = 0;
    {
        dao::Transaction trans(*sys.db->Database());
        // The siblings from 1.1.3 on go down by one and every row from there to the end moves up
        // four positions: 1.1.3 becomes 1.1.2 at 4 instead of 8, and 1.3.1 goes from 13 to 9. Only
        // 1.1.3 gets a new code, hence the result 1.
        result = bill::RenumberDown(*rs, 1, "1.1", 4, true);
        trans.Commit();
    }
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(rs->IsEOF()) << "the walk ends past the last row";
    EXPECT_EQ(Table(), Expect({"1 1 1 1", "1.1 1.1 2 2", "1.1.1 1.1.1 3 3", "1.1.3 1.1.2 3 4", "1.2 1.2 2 5",
                               "1.2.1 1.2.1 3 6", "1.2.2 1.2.2 3 7", "1.3 1.3 2 8", "1.3.1 1.3.1 3 9"}));
    EXPECT_EQ(Strays(), QStringList());
}

TEST_F(Levels, ARowUnderTenIsNoRowUnderOne) {
    // With p = 1.1 the rows of 1.10 are neither its children nor in their subtrees.
    Bill({"1", "1.1", "1.1.1", "1.1.2", "1.10", "1.10.1"});
    auto rs = Grid().Recordset().Clone();
    Go(*rs, "1.1.1");
    {
        dao::Transaction trans(*sys.db->Database());
        // A shift of 0 leaves the positions alone and only codes change: 1.1.1 becomes 1.1.2 and
        // 1.1.2 becomes 1.1.3. Comparing codes by the bare prefix 1.1 would take in 1.10 and
        // 1.10.1 as well, so the dot after the parent's code has to count.
        bill::RenumberUp(*rs, 1, "1.1", 0, false);
        trans.Commit();
    }
    EXPECT_EQ(Table(), Expect({"1 1 1 1", "1.1 1.1 2 2", "1.1.1 1.1.2 3 3", "1.1.2 1.1.3 3 4", "1.10 1.10 2 5",
                               "1.10.1 1.10.1 3 6"}));
}

}  // namespace
}  // namespace billtest
