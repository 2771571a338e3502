/*
 * Keeps the grids of both panes on the recordset of the selected fee-rate file. Activating a pane
 * binds its grid to that file's rsList and leaves a RatesChanged connection behind; writes made
 * through a pane end in Rates_Mark, whose notice repaints a grid that still shows the list.
 * Pane_Wire looks up the name column and chains to handlers already set, so the grid's columns and
 * those handlers must be in place before it runs.
 */
#include "feerate_gui/FeeRatePanesGui.h"

#include <QWidget>

#include "database/ProgramState.h"
#include "feerate/clsFile_FL.h"
#include "feerate_gui/frmList_FL.h"
#include "feerate_gui/frmSubList_FL.h"
#include "platform/Errors.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_FL.h"
#include "project/clsProject.h"

namespace feerate {

clsFile_FL* SelectedFile() {
    if (!basMain::gclsProject) return nullptr;
    return basMain::gclsProject->mFiles_FL().SelectedFile().get();
}

void Pane_Activate(grid::DataControl& data, grid::DataGrid& grid, QMetaObject::Connection& notice) {
    clsFile_FL* file = SelectedFile();
    // Dropped before any return, so that a pane never goes on following a file that is no longer
    // selected.
    QObject::disconnect(notice);
    if (file)
        notice = QObject::connect(file, &clsFile_FL::RatesChanged, &grid, [file, &data, &grid] {
            // Compared again at each notice: once rsList has been reopened the grid still holds
            // the former recordset, and only the next activation binds the new one.
            if (data.Recordset() && data.Recordset() == file->rsList && grid.DataSource()) grid.Refresh();
        });
    if (!file || !file->rsList) return;
    if (data.Recordset() != file->rsList) {
        data.SetRecordset(file->rsList);
        grid.SetDataSource(&data);
    } else {
        grid.Refresh();
    }
}

void Pane_Resize(QWidget& window, grid::DataGrid& grid) {
    if (grid.geometry() != window.rect()) grid.setGeometry(window.rect());
}

void Pane_Wire(grid::DataGrid& grid) {
    grid.on.OnAddNew = [&grid] {
        // Looked up when the row is added, not when the grid is wired, so the row gets the number
        // of the file selected then.
        clsFile_FL* file = SelectedFile();
        if (grid::GridColumn* fid = grid.Columns(QStringLiteral("FID")); fid && file)
            fid->SetValue(platform::Variant(file->FID()));
    };
    grid.on.ColResize = [&grid](int col, bool& cancel) { cancel = basPublic::Grid_ColWidthCheck(grid, col); };
    int nameCol = -1;
    for (int col = 0; col < grid.ColumnCount(); ++col)
        if (grid.Columns(col)->DataField() == QLatin1String("Name")) nameCol = col;
    if (nameCol < 0) return;
    // The rates are typed with the arrows between them: Left from the first
    // rate stops there, never walking into the category's name, where the
    // next number typed would replace it.
    grid.on.KeyDown = [&grid, nameCol, previous = std::move(grid.on.KeyDown)](int& keyCode, int shift) {
        // With the name in column 1, a plain Left in column 2 is swallowed, while in column 3 it
        // goes on to the previous handler.
        if (keyCode == grid::vbKeyLeft && shift == 0 && !grid.EditActive() && grid.Col() == nameCol + 1) {
            keyCode = 0;
            return;
        }
        if (previous) previous(keyCode, shift);
    };
    // A number typed over a category's name asks first ("-5" meant for a rate):
    // 否, the default, keeps the name with the cell open to mend.
    grid.on.BeforeColUpdate = [&grid, nameCol, previous = std::move(grid.on.BeforeColUpdate)](
                                  int col, const platform::Variant& oldValue, bool& cancel) {
        if (col == nameCol) {
            const QString typed = grid.Columns(col)->Text().trimmed();
            bool number = false;
            // Only the flag counts: "-5" asks, "5a" is taken as a name without a question.
            typed.toDouble(&number);
            if (number && !vb::AskDestructive(QStringLiteral("“项目”的值“") + typed +
                                              QStringLiteral("”是一个数字，将替换取费类的名称“") +
                                              oldValue.ToString() + QStringLiteral("”。是否继续？"))) {
                cancel = true;
                return;
            }
        }
        if (previous) previous(col, oldValue, cancel);
    };
}

void Rates_Told() {
    if (clsFile_FL* file = SelectedFile()) file->Rates_Mark();
}

void Pane_Delete(grid::DataControl& data, grid::DataGrid& grid) {
    const dao::RecordsetPtr rs = data.Recordset();
    if (!rs) return;
    // The question names the category that goes, with every rate of its row.
    QString what;
    const grid::GridColumn* code = grid.Columns(QStringLiteral("Code"));
    const grid::GridColumn* name = grid.Columns(QStringLiteral("Name"));
    // With selected rows, or on the new row, what stays empty, since one category's name would not
    // describe what goes.
    if (code && name && grid.GetSelBookmarks().Count() == 0 && grid.Row() >= 0 && !grid.IsAddNewRow())
        what = QStringLiteral("取费类 ") + code->Value().ToString() + QStringLiteral("“") + name->Value().ToString() +
               QStringLiteral("”及其各项费率将被删除。");
    basPublic::Grid_Delete(rs.get(), grid, what);
    Rates_Told();
}

}  // namespace feerate
