/*
 * Checks a data grid, bound through a data control to a three-row table, by driving it as a user
 * would and reading back the events, the pending values and the table. Typed text first belongs to
 * the cell being edited, then to a pending row, and reaches the table when that row is written.
 * The current row is shared through the data control and the table, so a move in one grid shows in
 * the others. The tests start from the same fixture, which binds the grid first and attaches the
 * event log last.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>

#include "GridFixtures.h"
#include "support/TestSupport.h"

using grid::DataGrid;
using gridtest::EventLog;
using gridtest::TableSource;
using platform::Variant;

namespace {

// A grid bound to a small table: Code, Name, Qty (three rows).
struct BoundGrid : ::testing::Test {
    // Members are destroyed in reverse order, so the grid goes before the data control it points
    // to. The rows added in SetUp get the bookmarks "1", "2" and "3", one more than their row
    // index.
    std::shared_ptr<TableSource> table = std::make_shared<TableSource>(QStringList{"Code", "Name", "Qty"});
    grid::DataControl data;
    DataGrid g;
    EventLog log;

    void SetUp() override {
        table->Add({Variant(std::int32_t(101)), Variant("水泥"), Variant(2.5)});
        table->Add({Variant(std::int32_t(102)), Variant("砂"), Variant(1.0)});
        table->Add({Variant(std::int32_t(103)), Variant("碎石"), Variant(0.0)});
        for (const char* f : {"Code", "Name", "Qty"}) {
            grid::GridColumn& c = g.AddColumn();
            c.SetCaption(QString::fromUtf8(f));
            c.SetDataField(QString::fromUtf8(f));
        }
        g.Columns(2)->SetNumberFormat(QStringLiteral("0.000"));
        data.SetSource(table);
        g.SetDataSource(&data);
        // Attached after the binding, so the logs the tests compare hold nothing from the setup.
        log.Attach(g);
    }
};

TEST_F(BoundGrid, ShowsFormattedValuesAndStartsOnTheFirstRow) {
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.CellText(0, 1), QStringLiteral("水泥"));
    EXPECT_EQ(g.CellText(0, 2), QStringLiteral("2.500"));
    EXPECT_EQ(g.CellText(2, 2), QStringLiteral("0.000"));
    // BlankZero takes precedence over the number format: the same 0.0 that showed as "0.000" now
    // shows as an empty text.
    g.Columns(2)->SetBlankZero(true);
    EXPECT_EQ(g.CellText(2, 2), QString());
    EXPECT_EQ(g.Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Name"));
}

TEST_F(BoundGrid, EditingACellAndLeavingTheRowFiresTheEventsInOrder) {
    ASSERT_TRUE(g.TypeInto(0, 1, QStringLiteral("ab")));
    EXPECT_TRUE(g.EditActive());
    EXPECT_TRUE(g.DataChanged());
    EXPECT_EQ(table->Text(0, "Name"), QStringLiteral("水泥"));  // nothing written yet
    ASSERT_TRUE(g.MoveTo(1, 1));
    // RowColChange carries the cell that was left, as bookmark and column: (1,0) is the first row,
    // column 0. BeforeColEdit carries the code of the typed character, 97 for "a", and
    // BeforeColUpdate the value before the edit. The cell is committed first, then the row, and
    // the move is announced last.
    EXPECT_EQ(log.Joined(),
              "RowColChange(1,0) BeforeColEdit(1,97) BeforeColUpdate(1,水泥) AfterColUpdate(1) AfterColEdit(1) "
              "BeforeUpdate AfterUpdate RowColChange(1,1)");
    EXPECT_EQ(table->Text(0, "Name"), QStringLiteral("ab"));
    // The row goes to the table in a single write, made by the move to another row.
    EXPECT_EQ(table->writes, 1);
    EXPECT_FALSE(g.DataChanged());
}

TEST_F(BoundGrid, MovingWithinTheRowCommitsTheCellButNotTheRow) {
    g.TypeText(QStringLiteral("x"));
    // Drops BeforeColEdit, which the typing has already fired, so that the log holds just what the
    // column change causes.
    log.events.clear();
    ASSERT_TRUE(g.SetCol(2));
    EXPECT_EQ(log.Joined(), "BeforeColUpdate(0,101) AfterColUpdate(0) AfterColEdit(0) RowColChange(1,0)");
    EXPECT_EQ(table->writes, 0);
    EXPECT_EQ(g.Columns(0)->Value().ToString(), QStringLiteral("x"));  // pending value
    // An explicit Update writes the pending row without any move, which shows that the commit of
    // the cell kept its value for the row.
    EXPECT_TRUE(g.Update());
    EXPECT_EQ(table->Text(0, "Code"), QStringLiteral("x"));
}

TEST_F(BoundGrid, CancelInBeforeColUpdateKeepsTheCellInEditingWithTheTypedText) {
    g.on.BeforeColUpdate = [](int, const Variant&, bool& cancel) { cancel = true; };
    g.TypeInto(0, 2, QStringLiteral("abc"));
    // A refused cell commit also stops the move, so the cursor can't leave a cell whose text was
    // turned down.
    EXPECT_FALSE(g.MoveTo(1, 2));
    EXPECT_EQ(g.Row(), 0);
    EXPECT_TRUE(g.EditActive());
    EXPECT_EQ(g.Columns(2)->Text(), QStringLiteral("abc"));
    EXPECT_EQ(table->writes, 0);
}

TEST_F(BoundGrid, BeforeColUpdateCanRewriteTheTypedText) {
    // A quantity typed in one unit and stored converted (x 1000).
    g.on.BeforeColUpdate = [this](int col, const Variant&, bool&) {
        grid::GridColumn* c = g.Columns(col);
        // The handler runs before the text is taken over as the cell's value, so what it sets here
        // is what gets stored: 0.25 * 1000 gives "250", shown through the 0.000 format as
        // "250.000".
        c->SetText(QString::number(c->Text().toDouble() * 1000));
    };
    g.TypeInto(1, 2, QStringLiteral("0.25"));
    ASSERT_TRUE(g.Update());
    EXPECT_EQ(table->Value(1, "Qty", -1).ToString(), QStringLiteral("250"));
    EXPECT_EQ(g.CellText(1, 2), QStringLiteral("250.000"));
}

TEST_F(BoundGrid, BeforeUpdateCanCancelOrFillFields) {
    // A value set in this handler joins the row that is about to be written, so Code and Name
    // reach the table with the same Update.
    g.on.BeforeUpdate = [this](bool&) { g.Columns(0)->SetValue(Variant(std::int32_t(999))); };
    g.TypeInto(1, 1, QStringLiteral("中砂"));
    ASSERT_TRUE(g.Update());
    EXPECT_EQ(table->Text(1, "Code"), QStringLiteral("999"));
    EXPECT_EQ(table->Text(1, "Name"), QStringLiteral("中砂"));

    // Cancelling makes Update return false and leaves the row pending: DataChanged stays true
    // while the table keeps the earlier name.
    g.on.BeforeUpdate = [](bool& cancel) { cancel = true; };
    g.TypeInto(1, 1, QStringLiteral("粗砂"));
    EXPECT_FALSE(g.Update());
    EXPECT_TRUE(g.DataChanged());
    EXPECT_EQ(table->Text(1, "Name"), QStringLiteral("中砂"));
}

TEST_F(BoundGrid, AFailedWriteRaisesAndKeepsThePendingRow) {
    table->failWrites = true;
    g.TypeInto(0, 1, QStringLiteral("坏"));
    // A refusal by the table is thrown, unlike a cancel by a handler, which returns false. The
    // typed text stays in the grid, so the second Update succeeds without typing it again.
    EXPECT_THROW(g.Update(), platform::Error);
    EXPECT_TRUE(g.DataChanged());
    EXPECT_EQ(g.CellText(0, 1), QStringLiteral("坏"));
    table->failWrites = false;
    EXPECT_TRUE(g.Update());
    EXPECT_EQ(table->Text(0, "Name"), QStringLiteral("坏"));
}

TEST_F(BoundGrid, TypingIntoTheNewRowLineAddsARow) {
    g.SetAllowAddNew(true);
    // With three rows, index 3 is the line after the last record. It has no record behind it yet,
    // hence the empty bookmark.
    ASSERT_TRUE(g.MoveTo(3, 1));
    EXPECT_TRUE(g.IsAddNewRow());
    EXPECT_TRUE(g.GetBookmark().isEmpty());
    // Assigning the handler replaces any set before, so it makes its own log entry. It fires when
    // the first character is typed, ahead of BeforeColEdit, and the value it sets for Code fires
    // no column events.
    g.on.OnAddNew = [this] {
        log.events << "OnAddNew";
        g.Columns(0)->SetValue(Variant(std::int32_t(200)));  // new-row default
    };
    log.events.clear();
    ASSERT_TRUE(g.TypeText(QStringLiteral("石灰")));
    ASSERT_TRUE(g.Update());
    // 30707 is the code of the first typed character, 石 (U+77F3). The old value in BeforeColUpdate
    // is empty because the row is new, and the insert events stand where an existing row would
    // have the update events.
    EXPECT_EQ(log.Joined(),
              "OnAddNew BeforeColEdit(1,30707) BeforeColUpdate(1,) AfterColUpdate(1) AfterColEdit(1) BeforeInsert "
              "AfterInsert");
    ASSERT_EQ(table->RowCount(), 4);
    EXPECT_EQ(table->Text(3, "Code"), QStringLiteral("200"));
    EXPECT_EQ(table->Text(3, "Name"), QStringLiteral("石灰"));
    // The cursor stays at index 3, which is now an ordinary record and no longer the new-row line.
    EXPECT_EQ(g.Row(), 3);
    EXPECT_FALSE(g.IsAddNewRow());
}

TEST_F(BoundGrid, LeavingANewRowWithoutChangesAddsNothing) {
    g.SetAllowAddNew(true);
    g.MoveTo(3, 0);
    // The cancel refuses the edit before it begins, so no pending row exists when the cursor
    // leaves the line and nothing is inserted.
    g.on.BeforeColEdit = [](int, int, bool& cancel) { cancel = true; };
    EXPECT_FALSE(g.TypeText(QStringLiteral("1")));
    g.MoveTo(0, 0);
    EXPECT_EQ(table->RowCount(), 3);
}

TEST_F(BoundGrid, AllowUpdateLockedColumnsAndKeyPressRefuseTyping) {
    g.SetAllowUpdate(false);
    EXPECT_FALSE(g.TypeInto(0, 1, QStringLiteral("x")));
    g.SetAllowUpdate(true);
    g.Columns(1)->SetLocked(true);
    EXPECT_FALSE(g.TypeText(QStringLiteral("x")));
    g.Columns(1)->SetLocked(false);
    // Keys discarded by KeyPress never start an edit.
    g.on.KeyPress = [](int& key) { key = 0; };
    EXPECT_FALSE(g.TypeText(QStringLiteral("x")));
    EXPECT_FALSE(g.EditActive());
}

TEST_F(BoundGrid, DataWidthLimitsTheTypedCharacters) {
    g.Columns(1)->SetDataWidth(3);
    // The limit counts characters, not bytes: five are typed and three remain, though each takes
    // three bytes in UTF-8.
    g.TypeInto(0, 1, QStringLiteral("一二三四五"));
    EXPECT_EQ(g.Columns(1)->Text(), QStringLiteral("一二三"));
}

TEST_F(BoundGrid, KeyDownCanSwallowEnterAndEnterCommitsTheCell) {
    g.TypeInto(0, 1, QStringLiteral("x"));
    g.on.KeyDown = [](int& key, int) {
        if (key == grid::vbKeyReturn) key = 0;
    };
    // A swallowed Enter returns false and leaves the cell in editing.
    EXPECT_FALSE(g.PressEnter());
    EXPECT_TRUE(g.EditActive());
    g.on.KeyDown = nullptr;
    // Enter commits the cell only. DataChanged stays true because the row is still waiting to be
    // written.
    EXPECT_TRUE(g.PressEnter());
    EXPECT_FALSE(g.EditActive());
    EXPECT_TRUE(g.DataChanged());
}

TEST_F(BoundGrid, LosingTheFocusCommitsTheRowBeforeLostFocus) {
    g.GiveFocus();
    g.TypeInto(2, 1, QStringLiteral("卵石"));
    // Cleared after the focus and the typing, so the log shows what leaving the grid does: cell,
    // row, and LostFocus at the end, when the table already has the new name.
    log.events.clear();
    EXPECT_TRUE(g.TakeFocus());
    EXPECT_EQ(log.Joined(),
              "BeforeColUpdate(1,碎石) AfterColUpdate(1) AfterColEdit(1) BeforeUpdate AfterUpdate LostFocus");
    EXPECT_EQ(table->Text(2, "Name"), QStringLiteral("卵石"));
}

TEST_F(BoundGrid, RecordSelectorsKeepTheOrderOfSelection) {
    g.ClickRecordSelector(2);
    g.ClickRecordSelector(0, true);
    g.ClickRecordSelector(1, true);
    // Held by reference, so the later clicks show through it without fetching the collection
    // again.
    auto& sel = g.GetSelBookmarks();
    ASSERT_EQ(sel.Count(), 3);
    EXPECT_EQ(sel.Item(0), QByteArray("3"));
    EXPECT_EQ(sel.Item(1), QByteArray("1"));
    EXPECT_EQ(sel.Item(2), QByteArray("2"));
    // Taking out "1" leaves "3", "2" in their order, and Remove(0) then drops "3", so "2" moves to
    // the front.
    g.ClickRecordSelector(0, true);  // a second ctrl-click unselects
    EXPECT_EQ(sel.Count(), 2);
    sel.Remove(0);
    EXPECT_EQ(sel.Item(0), QByteArray("2"));
    g.ClickRecordSelector(0);  // a plain click selects only that row
    EXPECT_EQ(sel.Count(), 1);
    EXPECT_EQ(g.Row(), 0);
}

TEST_F(BoundGrid, GridDeleteRemovesSelectedRowsAndSkipsRefusedOnes) {
    g.SetAllowDelete(true);
    g.ClickRecordSelector(0);
    g.ClickRecordSelector(2, true);
    // The table refuses the row with bookmark "3", the second of the two selected.
    table->failDelete = 3;
    std::vector<platform::Error> errors;
    // With this handler set, the refusal is reported here and DeleteRows still returns its count
    // instead of throwing.
    g.on.Error = [&](const platform::Error& e) { errors.push_back(e); };
    log.events.clear();
    EXPECT_EQ(g.DeleteRows(), 1);  // the refused row is not counted
    // One pair of events covers the whole selection of two rows, and afterwards the selection is
    // empty, the refused row included.
    EXPECT_EQ(log.Joined(), "BeforeDelete AfterDelete");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Number(), 3200);
    EXPECT_EQ(table->RowCount(), 2);
    EXPECT_EQ(table->Text(0, "Name"), QStringLiteral("砂"));
    EXPECT_EQ(g.GetSelBookmarks().Count(), 0);
    // Without AllowDelete the Delete key deletes nothing.
    g.SetAllowDelete(false);
    EXPECT_FALSE(g.PressDelete());
    EXPECT_EQ(table->RowCount(), 2);
}

TEST_F(BoundGrid, DeletingSelectedRowsWritesThePendingEditOfTheCurrentRowFirst) {
    g.ClickRecordSelector(2);
    // Typing in row 0 leaves the selection on row 2, so the pending edit and the row to delete are
    // different records.
    ASSERT_TRUE(g.TypeInto(0, 1, QStringLiteral("粗砂")));
    log.events.clear();
    EXPECT_EQ(g.DeleteRows(), 1);
    EXPECT_EQ(log.Joined(),
              "BeforeColUpdate(1,水泥) AfterColUpdate(1) AfterColEdit(1) BeforeUpdate AfterUpdate BeforeDelete "
              "AfterDelete");
    ASSERT_EQ(table->RowCount(), 2);
    EXPECT_EQ(table->Text(0, "Name"), QStringLiteral("粗砂"));
    EXPECT_EQ(table->Text(1, "Name"), QStringLiteral("砂"));
    // A refused write deletes nothing.
    g.ClickRecordSelector(1);
    ASSERT_TRUE(g.TypeInto(0, 1, QStringLiteral("细砂")));
    table->failWrites = true;
    // The write comes before the deletion, so its error ends DeleteRows while row 1 is still in
    // the table.
    EXPECT_THROW(g.DeleteRows(), platform::Error);
    EXPECT_EQ(table->RowCount(), 2);
}

TEST_F(BoundGrid, BeforeDeleteCanCancel) {
    g.SetAllowDelete(true);
    g.on.BeforeDelete = [](bool& cancel) { cancel = true; };
    EXPECT_FALSE(g.PressDelete());
    EXPECT_EQ(table->RowCount(), 3);
}

TEST_F(BoundGrid, UnboundColumnsFetchPerCellAndStoreOnCommit) {
    // Inserted at position 0, it shifts the bound columns right by one: Name is now column 2.
    grid::GridColumn& tick = g.AddColumn(0);  // no data field: unbound
    tick.SetCaption(QStringLiteral("选定"));
    std::vector<QString> ticks = {"0", "-1", "0"};
    g.on.UnboundColumnFetch = [&](const grid::Bookmark& bm, int col, Variant& value) {
        // ASSERT_EQ needs a function returning void, which this handler is. In a lambda it leaves
        // just the handler, not the test.
        ASSERT_EQ(col, 0);
        value = Variant(ticks[static_cast<size_t>(table->RowOf(bm))]);
    };
    std::vector<QString> stored;
    g.on.UnboundColumnStore = [&](const grid::Bookmark& bm, int, const Variant& value) {
        stored.push_back(QString::fromLatin1(bm) + "=" + value.ToString());
        ticks[static_cast<size_t>(table->RowOf(bm))] = value.ToString();
    };
    EXPECT_EQ(g.CellText(1, 0), QStringLiteral("-1"));
    EXPECT_EQ(g.CellText(1, 2), QStringLiteral("砂"));
    g.TypeInto(2, 0, QStringLiteral("-1"));
    // Leaving the row hands the value to the store handler, with "3" as the bookmark of row 2. The
    // fetch handler then reads it back from ticks.
    g.MoveTo(0, 0);
    EXPECT_EQ(stored, std::vector<QString>{"3=-1"});
    EXPECT_EQ(g.CellText(2, 0), QStringLiteral("-1"));
    EXPECT_EQ(table->writes, 0);  // only an unbound cell changed
}

TEST_F(BoundGrid, ColumnsAreFoundByCaptionOrDataField) {
    g.Columns(1)->SetCaption(QStringLiteral("名称\r\n（材料）"));
    EXPECT_EQ(g.Columns(QStringLiteral("名称\r\n（材料）")), g.Columns(1));
    // The lookup ignores case, and a name that matches no column gives nullptr. The header shows
    // the caption's "\r\n" as "\n", but the lookup takes the caption as it was set.
    EXPECT_EQ(g.Columns(QStringLiteral("qty")), g.Columns(2));
    EXPECT_EQ(g.Columns(QStringLiteral("定额表号")), nullptr);
    EXPECT_EQ(g.Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("名称\n（材料）"));
}

TEST_F(BoundGrid, TwoGridsOnOneDataSourceShareRowsAndCurrentRow) {
    DataGrid other;
    for (const char* f : {"Code", "Name"}) other.AddColumn().SetDataField(QString::fromUtf8(f));
    other.SetDataSource(&data);
    g.TypeInto(1, 1, QStringLiteral("黄砂"));
    // Typing into row 1 moves the shared current row at once, but the text reaches the other grid
    // only after Update.
    EXPECT_EQ(other.Row(), 1);
    g.Update();
    EXPECT_EQ(other.CellText(1, 1), QStringLiteral("黄砂"));
    other.MoveTo(2, 0);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(table->current, 2);
    // UpdateRecord writes every bound grid's pending row.
    other.TypeInto(2, 1, QStringLiteral("片石"));
    EXPECT_TRUE(data.UpdateRecord());
    EXPECT_EQ(table->Text(2, "Name"), QStringLiteral("片石"));
}

TEST_F(BoundGrid, TwoDataControlsOverOneSourceFollowOneCurrentRow) {
    // The two grids have no data control in common here, so moves and written values can pass
    // between them only through the table.
    grid::DataControl second;
    second.SetSource(table);
    DataGrid lower;
    lower.AddColumn().SetDataField(QStringLiteral("Name"));
    lower.SetDataSource(&second);
    g.MoveTo(2, 0);
    EXPECT_EQ(lower.Row(), 2);
    g.TypeInto(2, 1, QStringLiteral("块石"));
    g.Update();
    EXPECT_EQ(lower.CellText(2, 0), QStringLiteral("块石"));
}

TEST_F(BoundGrid, AGridFollowingAnotherWritesItsPendingEditOnItsOwnRow) {
    DataGrid other;
    for (const char* f : {"Code", "Name"}) other.AddColumn().SetDataField(QString::fromUtf8(f));
    other.SetDataSource(&data);
    ASSERT_TRUE(other.TypeInto(1, 1, QStringLiteral("中砂")));
    // This move changes the shared row under the other grid, which has to commit its edit before
    // it follows.
    ASSERT_TRUE(g.MoveTo(2, 0));
    // The edit typed into row 1 of the other grid is written to row 1, not carried to row 2.
    EXPECT_EQ(table->Text(1, "Name"), QStringLiteral("中砂"));
    EXPECT_EQ(table->Text(2, "Name"), QStringLiteral("碎石"));
    EXPECT_EQ(other.Row(), 2);
    EXPECT_FALSE(other.DataChanged());
    EXPECT_EQ(other.CellText(2, 1), QStringLiteral("碎石"));
    EXPECT_EQ(table->current, 2);
    EXPECT_EQ(data.CurrentRow(), 2);
}

TEST_F(BoundGrid, RowsAddedOrDeletedInOneGridShowInTheGridsOfAnotherDataSource) {
    grid::DataControl second;
    second.SetSource(table);
    DataGrid lower;
    lower.AddColumn().SetDataField(QStringLiteral("Name"));
    lower.SetDataSource(&second);
    auto* view = lower.findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->model()->rowCount(), 3);
    // The header's count changes when the model signals inserted or removed rows, whereas rowCount
    // asks the model directly. Checking the header therefore proves that the view was told.
    ASSERT_EQ(view->verticalHeader()->count(), 3);

    g.SetAllowAddNew(true);
    ASSERT_TRUE(g.TypeInto(3, 1, QStringLiteral("石灰")));
    ASSERT_TRUE(g.Update());
    ASSERT_EQ(table->RowCount(), 4);
    EXPECT_EQ(view->verticalHeader()->count(), 4);
    EXPECT_EQ(view->model()->index(3, 0).data().toString(), QStringLiteral("石灰"));

    // Puts the second grid on the row about to disappear. After the deletion it must land on the
    // new last row, index 2.
    lower.MoveTo(3, 0);
    g.ClickRecordSelector(3);
    EXPECT_EQ(g.DeleteRows(), 1);
    EXPECT_EQ(view->verticalHeader()->count(), 3);
    EXPECT_EQ(lower.Row(), 2);
}

TEST_F(BoundGrid, RequeryAndRefreshRebindTheRows) {
    // Added straight to the table rather than through a grid. Refresh brings the fourth row into
    // the model, and Requery also returns to the first row.
    table->Add({Variant(std::int32_t(104)), Variant("水"), Variant(1.0)});
    data.Refresh();
    EXPECT_EQ(g.Model()->rowCount(), 4);
    g.MoveTo(3, 0);
    data.Requery();
    EXPECT_EQ(g.Row(), 0);
    data.SetSource(nullptr);
    EXPECT_EQ(g.RowCount(), 0);
    // Without a source there is no current row, which is given as -1.
    EXPECT_EQ(g.Row(), -1);
}

}  // namespace
