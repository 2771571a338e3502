// The cell editors a view opens on the current cell, and the picks from a
// cell's list or drop-down grid.

#include <QComboBox>

#include "platform/grid/DataGrid.h"
#include "platform/grid/DropDown.h"
#include "platform/grid/GridModel.h"

namespace grid {

void DataGrid::EditorOpened(GridView* view, QWidget* editor) {
    editor_ = editor;
    editorView_ = view;
}

// Text from an editor that is no longer the grid's current one, or that arrives after the edit has
// ended, is dropped, so it cannot overwrite the cell's text.
void DataGrid::EditorTextEdited(const QWidget* editor, const QString& text) {
    if (editor != editor_ || !editActive_) return;
    const GridColumn* column = Columns(col_);
    // A DataWidth of 4 turns "abcdef" into "abcd"; zero or less sets no limit.
    editText_ = column && column->DataWidth() > 0 ? text.left(column->DataWidth()) : text;
}

void DataGrid::CloseEditor() {
    QWidget* editor = editor_;
    GridView* view = editorView_;
    // Both members are cleared before the view closes the editor, so text the editor still reports
    // while closing fails the check in EditorTextEdited.
    editor_ = nullptr;
    editorView_ = nullptr;
    if (editor && view) view->CloseEditorQuietly(editor);
}

bool DataGrid::PickValueItem(int index) {
    const GridColumn* column = Columns(col_);
    if (!column || index < 0 || index >= column->GetValueItems().Count()) return false;
    if (!BeginEdit(0)) return false;
    const ValueItem& item = column->GetValueItems().Item(index);
    // For value 1 with display "Yes" the cell gets "Yes" when translate is set, otherwise "1"; an
    // empty display also falls back to the value.
    editText_ = column->GetValueItems().translate && !item.display.isEmpty() ? item.display : item.value.ToString();
    // The pick is only the cell's edit text so far, nothing is committed here; it is in place
    // before ComboSelect runs, so the handler can read it.
    model_->RowChanged(row_);
    if (on.ComboSelect) on.ComboSelect(col_);
    return true;
}

bool DataGrid::PickDropDown(int dropDownRow) {
    const GridColumn* column = Columns(col_);
    DropDown* dropDown = column ? column->GetDropDown() : nullptr;
    if (!dropDown || dropDownRow < 0 || dropDownRow >= dropDown->RowCount()) return false;
    if (!BeginEdit(0)) return false;
    editText_ = dropDown->Value(dropDownRow, dropDown->ListField()).ToString();
    model_->RowChanged(row_);
    if (on.ComboSelect) on.ComboSelect(col_);
    return true;
}

bool DataGrid::PressButton() {
    const GridColumn* column = Columns(col_);
    if (!column || !column->Button() || row_ < 0) return false;
    if (on.ButtonClick) on.ButtonClick(col_);
    return true;
}

bool DataGrid::OpenCellList() {
    const GridColumn* column = Columns(col_);
    if (!column || row_ < 0) return false;
    const ValuePresentation presentation = column->GetValueItems().presentation;
    if (presentation != ValuePresentation::DropdownList && presentation != ValuePresentation::ComboBox) return false;
    GridView* view = nullptr;
    for (size_t s = 0; s < views_.size() && s < splits_.size(); ++s)
        if (splits_[s]->Shows(col_)) {
            view = views_[s];
            break;
        }
    if (!view || !CanEditCell()) return false;
    // Set before edit(), because the editor takes the request as it opens; a flag still set
    // afterwards means no new editor took it.
    listRequested_ = true;
    const QModelIndex cell = model_->index(row_, col_);
    view->setCurrentIndex(cell);
    view->edit(cell);
    // An editor that was open already shows its list now.
    if (listRequested_) {
        // Cleared here so that the next editor to open does not drop its list unasked.
        listRequested_ = false;
        for (QComboBox* combo : view->viewport()->findChildren<QComboBox*>())
            if (combo->isVisible()) {
                combo->showPopup();
                return true;
            }
        return false;
    }
    return true;
}

}  // namespace grid
