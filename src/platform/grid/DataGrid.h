#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/Errors.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridSplit.h"
#include "platform/grid/RowSource.h"

class QTableView;
class QKeyEvent;
class QHBoxLayout;
class QLabel;
namespace dao {
class DbError;
}

namespace grid {

class GridModel;
class GridView;

// VB key codes used by the grid's key events.
enum KeyCode {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyC = 67,
    vbKeyV = 86,
    vbKeyF1 = 112,
    vbKeyF2 = 113,
    vbKeyF4 = 115,
};

// The tip style object handed to FetchCellTips.
struct TipStyle {
    bool wordWrap = true;
    bool multiLine = true;
};

// The rows chosen with the record selectors, in the order in which they were
// chosen (the order the copy commands keep), indexed from 0.
class SelBookmarks {
public:
    void Add(const Bookmark& bookmark);
    void Remove(int index);
    int Count() const { return static_cast<int>(items_.size()); }
    const Bookmark& Item(int index) const { return items_.at(static_cast<size_t>(index)); }
    int IndexOf(const Bookmark& bookmark) const;
    void Clear() { items_.clear(); }

private:
    std::vector<Bookmark> items_;
};

// The data grid of every editing window: a table over a DataControl (bound
// mode) or over a VariantArray shared with its owner (storage mode), with splits,
// columns, value items, cell buttons, cell tips and the row and column update
// events. The driving members (TypeText, MoveTo, PressEnter, ...) fire the same
// events, in the same order, as the user's own actions in the widget:
//   typing: KeyPress per character, OnAddNew on the new-row line, BeforeColEdit
//   leaving an edited cell: BeforeColUpdate (cancel keeps the cell in editing
//     with its typed text), AfterColUpdate, AfterColEdit
//   leaving the row, Update or losing the focus: BeforeUpdate / BeforeInsert
//     (cancel keeps the row pending), the write, AfterUpdate / AfterInsert
//   RowColChange(previous row's bookmark, previous column) last.
//
// The keys, in every grid (a window's KeyDown sees each key first and may
// swallow it by setting the code to 0; KeyPress sees each character):
//   the keys go to the split that shows the current cell: that view has the
//     focus and is the grid's focus proxy, whichever split was clicked;
//   KeyDown's codes are key codes, never characters: "." is 190, "-" 189,
//     "(" the key 9 (57); Delete 46, Insert 45 and the arrows 37-40 come only
//     from those keys; a character an input method gives has no code;
//   a printable key (ASCII, full width) or a text an input method commits in
//     one event, on a cell not in editing: KeyPress per character, then the
//     cell's editor opens with the text in place of the cell's; the editor's
//     text is the cell's text at once, so a handler that moves the cell (or
//     any move) commits what was typed first;
//   Enter: commits the cell (BeforeColUpdate may refuse it, and a value its
//     bound field does not take is refused with the table's message, "请输入
//     数字！" for a text that is no number in a number column: the cell stays
//     in editing with its text) and goes on as Tab does to the next cell that
//     takes input, in every grid; at the grid's very last cell it stays; a
//     row that refuses to be written as Enter leaves it keeps the cell, whose
//     editor opens again with its text (the refusal shown once);
//   Tab, Shift+Tab: commits the cell and goes to the next (previous) cell that
//     takes input, past locked and hidden columns, on over the row's end (into
//     the new-row line too); from an open editor the next cell's editor opens;
//     at the grid's very last cell (the new-row line's last where rows are
//     added, Shift+Tab: the first row's first cell) it writes the cell and the
//     row and the focus goes on to the window's next (previous) control, as
//     in any dialog; a refused write keeps it on the cell;
//   Left, Right (no cell in editing): the next shown column in the order the
//     splits show them, from the last column of one split into the next; in
//     an editor they move its cursor; Up, Down, PageUp, PageDown, Ctrl+Home,
//     Ctrl+End move in the view, and leaving a row commits it;
//   Escape: the first drops the cell's typing and shows the cell as it was
//     before the edit (a list's text is never taken for a pick as its editor
//     closes), the second drops the row's pending changes; a row being added
//     that holds nothing typed goes with the first;
//   Shift+Up, Shift+Down (a grid with record selectors): the current row
//     moves and the rows from where the selection started to it are selected,
//     as Shift+click on the selectors selects them;
//   Ctrl+C: a window's copy command takes it where it has one (a window whose
//     copy takes the selected rows takes the current row when none is
//     selected); else the grid copies the selected rows, or the current row,
//     as text (RowsText);
//   Delete: in an editor deletes a character; otherwise deletes the selected
//     rows (or the current one) when AllowDelete; a window that deletes rows
//     itself on Delete does so only when no cell is in editing (EditActive);
//   F2 opens the cell's editor; an editable list completes nothing by itself
//     ("k" stays "k"), its list opens to pick;
//   F4, Alt+Down (no cell in editing): a list cell's list opens, as its
//     button opens it; the entry taken with Enter is the pick (a drop-down
//     list commits it, an editable list shows it and Enter commits it).
class DataGrid : public QWidget {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(int col, int keyAscii, bool& cancel)> BeforeColEdit;
        std::function<void(int col, const platform::Variant& oldValue, bool& cancel)> BeforeColUpdate;
        std::function<void(int col)> AfterColUpdate;
        std::function<void(int col)> AfterColEdit;
        std::function<void()> OnAddNew;
        std::function<void(bool& cancel)> BeforeUpdate;
        std::function<void(bool& cancel)> BeforeInsert;
        std::function<void(bool& cancel)> BeforeDelete;
        std::function<void()> AfterUpdate;
        std::function<void()> AfterInsert;
        std::function<void()> AfterDelete;
        std::function<void(const Bookmark& lastRow, int lastCol)> RowColChange;
        std::function<void(int col, bool& cancel)> ColResize;
        // row is the visible row index (negative off the data rows); tip in/out.
        std::function<void(int split, int col, int row, QString& tip, bool fullyDisplayed, TipStyle& style)>
            FetchCellTips;
        // Unbound columns: the value of a painted cell, and the value stored.
        std::function<void(const Bookmark& row, int col, platform::Variant& value)> UnboundColumnFetch;
        std::function<void(const Bookmark& row, int col, const platform::Variant& value)> UnboundColumnStore;
        std::function<void(int col)> ButtonClick;
        // A value was picked from the column's value list or drop-down grid.
        std::function<void(int col)> ComboSelect;
        std::function<void(int& keyCode, int shift)> KeyDown;
        std::function<void(int& keyAscii)> KeyPress;
        std::function<void()> DblClick;
        std::function<void(int button, int shift, int x, int y)> MouseDown;
        std::function<void()> Scroll;
        std::function<void()> GotFocus;
        std::function<void()> LostFocus;
        std::function<void(int split, int col)> HeadClick;
        // A write refused while the user (not code) moved or left the grid.
        std::function<void(const platform::Error& error)> Error;
    };
    Handlers on;

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // ---- binding
    void SetDataSource(DataControl* data);
    DataControl* DataSource() const { return data_; }
    // Storage mode over the owner's array itself.
    void SetArray(std::shared_ptr<VariantArray> array);
    std::shared_ptr<VariantArray> Array() const;
    bool StorageMode() const { return storage_; }
    // Shows the rows again (code changed the array or the recordset).
    void Refresh();
    void ReBind();
    void Unbind() { SetDataSource(nullptr); }

    // ---- columns and splits
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    GridColumn* Columns(int index) const;
    // By caption (several lines compared as given) or else by data field; nullptr when absent.
    GridColumn* Columns(const QString& captionOrField) const;
    GridColumn& AddColumn(int index = -1);
    void RemoveColumn(int index);
    void ClearColumns();
    // While one of these lives, column changes (adding, captions, widths …) reset
    // the views once, when the last one ends, instead of at every change.
    class ColumnsUpdate {
    public:
        explicit ColumnsUpdate(DataGrid& grid) : grid_(grid) { ++grid_.columnsBatch_; }
        ~ColumnsUpdate() {
            if (--grid_.columnsBatch_ == 0 && grid_.columnsDirty_) grid_.ColumnsChanged();
        }
        ColumnsUpdate(const ColumnsUpdate&) = delete;
        ColumnsUpdate& operator=(const ColumnsUpdate&) = delete;

    private:
        DataGrid& grid_;
    };
    int SplitCount() const { return static_cast<int>(splits_.size()); }
    GridSplit& Splits(int index) const { return *splits_.at(static_cast<size_t>(index)); }
    GridSplit& AddSplit(int index = -1);
    // Removes a split with its view; split 0 always stays.
    void RemoveSplit(int index);

    // ---- switches
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    int HeadLines() const { return headLines_; }
    void SetHeadLines(int lines);
    bool AllowAddNew() const { return allowAddNew_; }
    void SetAllowAddNew(bool on);
    bool AllowUpdate() const { return allowUpdate_; }
    void SetAllowUpdate(bool on) { allowUpdate_ = on; }
    bool AllowDelete() const { return allowDelete_; }
    void SetAllowDelete(bool on) { allowDelete_ = on; }
    // Where Enter goes once the cell is committed: on to the next cell that
    // takes input, as Tab goes (every grid of the program), or nowhere.
    enum class AfterEnter { Stay, MoveRight };
    AfterEnter DirectionAfterEnter() const { return afterEnter_; }
    void SetDirectionAfterEnter(AfterEnter direction) { afterEnter_ = direction; }
    int CellTipsDelay() const { return cellTipsDelay_; }
    void SetCellTipsDelay(int ms) { cellTipsDelay_ = ms; }

    // Layouts from our layout files (.grx names, JSON inside). LoadLayout applies
    // the named layout only when it differs from the one applied last.
    QString LayoutFileName() const { return layoutFile_; }
    void SetLayoutFileName(const QString& path) { layoutFile_ = path; }
    QString LayoutName() const { return layoutName_; }
    void SetLayoutName(const QString& name) { layoutName_ = name; }
    bool LoadLayout();
    QString LoadedLayout() const { return loadedLayout_; }

    // ---- rows
    // Rows of data (not counting a row being added or the new-row line).
    int RowCount() const;
    // The current row's position, -1 when there is none; the new-row line is RowCount().
    int Row() const { return row_; }
    int Col() const { return col_; }
    bool SetCol(int col) { return MoveTo(row_, col); }
    Bookmark GetBookmark() const;  // the current row's bookmark, empty on the new-row line
    bool SetBookmark(const Bookmark& bookmark);
    int FirstRow() const;  // the data row shown at the top
    // The bookmark of the row shown at a visible row index (for cell tips).
    Bookmark RowBookmark(int visibleRow) const;
    // The current cell is on the new-row line (or on the row being added).
    bool IsAddNewRow() const;
    bool EditActive() const { return editActive_; }
    bool DataChanged() const { return rowDirty_ || (editActive_ && editText_ != editOriginal_); }
    // Drops the pending edit of the current row (Escape twice).
    void CancelEdit();
    SelBookmarks& GetSelBookmarks() { return selected_; }
    // What the grid's own Ctrl+C copies: the selected rows (in the order they
    // were chosen), else the current row; a line each, its shown cells'
    // texts between tabs, in the order the splits show them.
    QString RowsText() const;

    // The value and the shown text of any cell (the current row with its pending edit).
    platform::Variant CellValue(int row, int col) const;
    QString CellText(int row, int col) const;

    // ---- commands
    // Commits the pending edit of the current row; a refused write raises its error.
    bool Update();
    // Deletes the selected rows, or the current one, as the grid's own delete does.
    int DeleteRows();

    // ---- driving (the user's actions; each fires the events above)
    bool MoveTo(int row, int col);
    bool TypeText(const QString& text);
    bool TypeInto(int row, int col, const QString& text) { return MoveTo(row, col) && TypeText(text); }
    bool CommitCell();
    bool PressEnter() { return PressKey(vbKeyReturn); }
    bool PressDelete() { return PressKey(vbKeyDelete); }
    // Fires KeyDown; a key not swallowed then has the grid's default effect
    // (Enter commits the cell, Escape cancels, Delete deletes rows when allowed,
    // arrows move).
    bool PressKey(int keyCode, int shift = 0);
    // Tab (step 1) and Shift+Tab (step -1): the next cell to the right (left)
    // that takes input, past locked and hidden columns, on to the next
    // (previous) row at the row's end; the view that shows it gets the focus
    // when the grid has it. False when there is none or the move was refused.
    bool MoveToNextCell(int step);
    // The first column that takes input from the keyboard, -1 when none does.
    int FirstInputColumn() const;
    bool PickValueItem(int index);
    bool PickDropDown(int dropDownRow);
    bool PressButton();
    // Opens the current cell's list as a click on its arrow does: the cell goes
    // into editing and its entries show (the view of the first split that shows
    // the column). False when the column offers no list or the cell cannot be
    // edited.
    bool OpenCellList();
    // A click on the row's record selector, with Ctrl or Shift held.
    bool ClickRecordSelector(int row, bool ctrl = false, bool shift = false);
    // The selection that a click with the mouse makes, after the click has made
    // its row current (previousRow: the row current before the click):
    //   on a record selector: the row alone; on a cell: no row;
    //   with Ctrl: the row is added or taken away (a cell clicked with Ctrl while
    //     no row is selected selects the row that was current too);
    //   with Shift: the rows from the row clicked last to this one.
    // Rows 0 to 4, a click on the selector of 1 then Shift on 3 selects 1, 2, 3.
    void SelectByClick(int row, int previousRow, bool onSelector, bool ctrl, bool shift);
    // The row is among the selected rows.
    bool RowSelected(int row) const;
    bool ClickHeading(int split, int col, bool shift = false);
    bool ResizeColumn(int split, int col, int twips);
    // fullyDisplayed: the cell's text fits its cell (the view measures it).
    QString CellTip(int split, int col, int visibleRow, bool fullyDisplayed = true, TipStyle* style = nullptr);
    // The tip as the grid shows it: rich text whose lines wrap at the tip's
    // width when style.wordWrap is set, and keep to their breaks otherwise.
    static QString TipText(const QString& tip, const TipStyle& style);
    void GiveFocus();
    bool TakeFocus();
    void DoubleClick();
    void MouseDownAt(int button, int shift, int x, int y);
    void ScrollBy(int rows);

    // Twips at the screen's logical resolution (1440 twips = 1 inch).
    static int TwipsToPixels(int twips);
    static int PixelsToTwips(int pixels);
    // The pixels a view of the storage mode adds to each column beyond its
    // width: the cell's text margins, so that a line laid out with blanks to
    // the column's width shows whole (0 for a bound grid).
    int CellTextPadding(const QWidget* view) const;
    // The twips a split's view leaves for its shown columns: its width less
    // its frame, its record selectors, the vertical scroll bar (kept free
    // whether the rows need it yet or not) and the cells' text margins. A
    // window that fills its grid with its columns sizes the last one by it.
    int ColumnRoom(int split = 0) const;

    // Used by the widget parts.
    GridModel* Model() const { return model_; }
    void SyncViews();

private:
    friend class GridColumn;
    friend class GridSplit;
    friend class GridModel;
    friend class GridView;
    friend class GridDelegate;
    void OnRebound();
    void OnRowWritten(int row);
    void OnSharedCurrent(int row);
    bool CommitRow();
    // Raises 3349, with the column's caption and bounds in its words, for a
    // number typed into a number field beyond the limit of the column's kind.
    void CheckNumberLimit(const GridColumn& column, const QString& text);
    // After a write refused for an empty required field (3315): that field's
    // cell becomes current.
    void RequiredCell_Show(const dao::DbError& e);
    bool requiredShown_ = false;  // set by RequiredCell_Show; the move under way stops
    bool BeginEdit(int keyAscii);
    bool CanEditCell() const;
    platform::Variant SourceValue(int row, int col) const;
    platform::Variant TextToValue(int col, const QString& text) const;
    void SetPending(int col, const platform::Variant& value);
    void ColumnsChanged();
    void ReportError(const platform::Error& e);
    bool UiMove(int row, int col);
    // Puts every view's current cell on the grid's (a model reset clears it).
    void ShowCurrentCell();
    // A key the user pressed in a view or an editor: KeyDown, then KeyPress for
    // a character; true when a handler swallowed it (set the code to 0).
    bool UserKeySwallowed(const QKeyEvent& event);
    // What a key does after KeyDown let it through (PressKey without KeyDown).
    bool KeyDefault(int keyCode, int shift);
    // The next (step 1) or previous (step -1) cell that takes input, false
    // past the grid's last (before its first) cell.
    bool NextInputCell(int step, int& row, int& col) const;
    // Tab and Shift+Tab: on to that cell, or out of the grid at its ends.
    bool TabKey(int step);
    // The window's control after (step 1) or before (step -1) the grid in the
    // tab order that takes the focus by Tab; nullptr when there is none.
    QWidget* NextControl(int step) const;
    // Shift+Up, Shift+Down: the current row moves and the rows from where the
    // selection started to it are selected.
    bool ExtendRowSelection(int step);
    // The column takes input from the keyboard: not locked, shown in a split
    // that is neither locked nor closed to the focus.
    bool TakesInput(int col) const;
    // The editor a view opened on the current cell: what is typed into it is
    // the cell's text at once, so that a key handler that moves the cell
    // commits it; the grid closes it when the edit ends by code.
    void EditorOpened(GridView* view, QWidget* editor);
    void EditorTextEdited(const QWidget* editor, const QString& text);
    void CloseEditor();
    // The view that shows the current column takes the focus when the grid
    // holds it, and is the grid's focus proxy (a window's setFocus on the
    // grid puts the keys on the current cell).
    void FocusCurrentView();
    // A click in a split that takes no focus: the keys come to the grid all
    // the same (to the current cell's view, else a split that takes them),
    // not left with the control that had them.
    void FocusAfterClick();
    // The view of the first split that shows the column and takes the focus
    // (else the first that shows it), nullptr when no split shows it.
    GridView* ViewOfColumn(int col) const;
    // The column shown next to the current one (step 1 to the right, -1 to the
    // left) in the order the splits show them, left split first: -1 at the end.
    int NextShownColumn(int step) const;
    int ShownRowCount() const;

    QPointer<DataControl> data_;
    std::unique_ptr<DataControl> ownData_;  // storage mode
    bool storage_ = false;
    std::vector<std::unique_ptr<GridColumn>> columns_;
    int columnsBatch_ = 0;       // live ColumnsUpdate guards
    bool columnsDirty_ = false;  // a column changed under them
    std::vector<std::unique_ptr<GridSplit>> splits_;
    QString caption_;
    int headLines_ = 1;
    bool allowAddNew_ = false;
    bool allowUpdate_ = true;
    bool allowDelete_ = false;
    int cellTipsDelay_ = 1000;
    AfterEnter afterEnter_ = AfterEnter::MoveRight;
    QString layoutFile_, layoutName_, loadedLayout_;

    int row_ = -1;
    int col_ = 0;
    bool adding_ = false;
    bool rowDirty_ = false;
    bool editActive_ = false;
    QString editText_, editOriginal_;
    bool userChanged_ = false;  // a cell of the current row was changed by the user
    QPointer<QWidget> editor_;
    QPointer<GridView> editorView_;
    std::map<int, platform::Variant> pending_;
    SelBookmarks selected_;
    int selectAnchor_ = -1;      // the row clicked last, where Shift+click starts
    bool listRequested_ = false;  // the editor about to open shows its list
    bool focused_ = false;
    bool syncing_ = false;
    bool following_ = false;
    bool keyFired_ = false;  // the key that opens an editor has fired its events already  // writing the pending row
                             // before following another grid

    GridModel* model_ = nullptr;
    QLabel* captionBar_ = nullptr;
    QHBoxLayout* splitBox_ = nullptr;
    std::vector<GridView*> views_;
    std::vector<QLabel*> splitCaptions_;  // shown above each split's view when it has a caption
};

}  // namespace grid
