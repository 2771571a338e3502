/*
 * Builds the controls of a pick-one-row dialog in two steps. ListPick_Make creates the data
 * control and the locked grid, and leaves binding them to the caller. ListPick_Layout then takes
 * that grid with a tab strip, adds the buttons, and routes the grid's Enter and Escape to them. An
 * event filter on the dialog moves the focus to the grid at each show.
 */
#include "platform/grid/ListPickGui.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/TabStrip.h"

namespace grid {

namespace {

// Gives the list the keys each time its dialog shows.
class ListPickFocus final : public QObject {
public:
    // The dialog is the parent, so the filter is deleted with it.
    ListPickFocus(QWidget& dialog, DataGrid& grid) : QObject(&dialog), grid_(&grid) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && grid_) grid_->setFocus(Qt::OtherFocusReason);
        // False lets the dialog still handle its own events, Show included.
        return false;
    }

private:
    // Becomes null if the grid is destroyed before the dialog, and the focus call is then skipped.
    QPointer<DataGrid> grid_;
};

}  // namespace

ListPick ListPick_Make(QWidget& parent, const QString& dataName, const QString& gridName,
                       std::span<const ColumnDesc> columns) {
    ListPick pick;
    pick.data = new DataControl(&parent);
    pick.data->setObjectName(dataName);
    pick.grid = new DataGrid(&parent);
    pick.grid->setObjectName(gridName);
    AddColumns(*pick.grid, columns);
    pick.grid->SetAllowAddNew(false);
    pick.grid->SetAllowDelete(false);
    pick.grid->SetAllowUpdate(false);
    DataGrid* const grid = pick.grid;
    // The handler captures the grid pointer by value because pick is a local that ends with this
    // call.
    grid->on.ColResize = [grid](int col, bool& cancel) { cancel = basPublic::Grid_ColWidthCheck(*grid, col); };
    return pick;
}

ListPickButtons ListPick_Layout(QWidget& dialog, TabStrip& tabs, DataGrid& grid, QWidget* extra,
                                const QString& okCaption) {
    ListPickButtons buttons;
    buttons.ok = new QPushButton(okCaption, &dialog);
    buttons.ok->setObjectName(QStringLiteral("btnOK"));
    buttons.cancel = new QPushButton(QStringLiteral("放弃"), &dialog);
    buttons.cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(&tabs);
    layout->addWidget(&grid, 1);
    if (extra) layout->addWidget(extra);
    layout->addLayout(row);
    // The list only lists: Enter on a row presses OK (while it is enabled),
    // Escape "放弃", as they do in the dialog's other controls.
    grid.on.KeyDown = [&grid, ok = buttons.ok, cancel = buttons.cancel](int& keyCode, int shift) {
        // With a modifier held or a cell editor open, the key is left as it came.
        if (shift != 0 || grid.EditActive()) return;
        if (keyCode == vbKeyReturn) {
            // Cleared through the reference before the click, so the key is already used up when
            // the button's handlers run.
            keyCode = 0;
            // QPushButton's click does nothing while the button is disabled, so no check is needed
            // here.
            ok->click();
        } else if (keyCode == vbKeyEscape) {
            keyCode = 0;
            cancel->click();
        }
    };
    dialog.installEventFilter(new ListPickFocus(dialog, grid));
    return buttons;
}

}  // namespace grid
