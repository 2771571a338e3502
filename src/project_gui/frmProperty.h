#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "platform/VariantArray.h"
#include "platform/gui/PaneCommands.h"
#include "platform/gui/SingleInstance.h"
#include "project/clsProject.h"

class QToolButton;

namespace grid {
class DataGrid;
class TextBox;
struct TipStyle;
}  // namespace grid

// The file property window "属性表": the property sheet of the file selected in
// the project tree as a two-column grid (name, display text) over the file's own
// property array, and the file's name in the name box. Each row is edited as its
// type (column 3) says: 2 a typed number; 3 a typed number with a button for
// the food-transport mileage; 0, 1 and 100 a choice "PValue) Name" of the
// option rows; 17, 18 and 19 a registered standard "position) Name"; 8 and 9 a
// unit-price or fee-rate file of the project "i) Name". OK saves the sheet
// through the file object. Modal; one instance, loaded by basProperty's
// Property_Show and unloaded by Property_Hide.
//
// The sheet shows what the file stores: an edit reaches the file's Propertys
// only by √ (or Enter on the last row, or Ctrl+Enter anywhere); closing the
// sheet with changes (the title bar's close, Alt+F4, Escape) asks "保存",
// "不保存" or "取消", and a sheet closed without saving gives the file's
// property array back as it was stored, so that nothing a later command
// writes carries an edit the user did not keep. A sheet filled with another
// file while it holds changes asks first whether they are saved.
class frmProperty : public QDialog, public SingleInstance<frmProperty>, public PropertySheetView, public PaneCommands {
    Q_OBJECT
public:
    // Lets go of its controls' focus handlers first: they reach into the
    // window, and Qt moves the focus while the window's bases are destroyed.
    ~frmProperty() override;
    // Instance() creates and loads the window, Exists(), Unload() (SingleInstance).
    static constexpr bool kLoadOnFirstUse = true;

    // The edit members of every editing window; here they do nothing.
    void Data_Copy() override {}
    void Data_New() {}
    void Data_Delete() override {}

    // What the open project fills (clsProject::Property_Load): the name box
    // (the name confirmed there renames the file) and the grid over the file's
    // array itself.
    void SetName(const QString& strName) override;
    void SetArray(std::shared_ptr<VariantArray> array) override;
    void ReBind() override;

    // Handlers.
    void btnOK_Click();
    // Enter, leaving the box or √: the name in the box renames the file.
    void tbName_Confirm();
    void tdbgProperty_RowColChange();
    void tdbgProperty_KeyDown(int& keyCode, int shift);
    void tdbgProperty_KeyPress(int& keyAscii);
    void tdbgProperty_BeforeColUpdate(int col, bool& cancel);
    void tdbgProperty_ButtonClick(int col);
    void tdbgProperty_ComboSelect(int col);
    // What a pick in the row does once it is committed.
    void ComboSelect_Row(int row);
    // The tip of a data row (visible row index; negative for the header).
    QString tdbgProperty_FetchCellTips(int visibleRow);
    void Form_Resize();

    QToolButton* btnOK = nullptr;
    grid::TextBox* tbName = nullptr;
    grid::DataGrid* tdbgProperty = nullptr;

    // The property array of the file shown; set at every change of row.
    std::shared_ptr<VariantArray> xaProperty;
    // The region (two characters, e.g. "福建") taken from a fee-rate file's
    // region row; filters the fee-rate standards offered. Empty at first.
    QString strRegion;

    // The sheet holds edits not yet stored (a cell in editing counts).
    bool Sheet_Changed() const;
    // The sheet is closed by the user: with changes, the question "保存",
    // "不保存", "取消"; false when the sheet stays open (取消, or a save that
    // failed). Without changes, or on a sheet that is never stored, true.
    bool Sheet_ConfirmClose();
    // The file's array as it was stored: the edits of the sheet are dropped.
    void Sheet_Discard();

    // Escape (and Esc in the grid with no cell in editing) closes as the close box does.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class SingleInstance<frmProperty>;
    frmProperty();
    void Form_Load();
    // The key of the selected tree node's parent ("" for a root or no node).
    QString ParentKey() const;
    clsFile_XX* FileXX() const;
    clsFile_DJ* FileDJ() const;
    clsFile_FL* FileFL() const;
    // Rebuilds the value column's drop-down list for the row.
    void List_Build(int row, int intType);
    // Fee-rate files: the region number and strRegion from the region row's text.
    void Region_FromText(int row);
    // Display texts of rows 2 to the last rebuilt by the fee-rate file.
    void FL_SetTexts();

    // Saves the sheet into the file of the tree key (its root's group); false
    // when the save failed (its error shown).
    bool Sheet_Save(const QString& rootKey, const QString& fileKey);
    // The array shown is as stored from now on.
    void Sheet_Stored();

    bool blnNameConfirming_ = false;
    // The array shown, its cells as stored, and the tree keys of its file.
    std::shared_ptr<VariantArray> shown_;
    VariantArray stored_;
    QString shownRoot_, shownKey_;
};

// Shows and hides the file property window; the menu entry "文件属性(&I)" carries a
// check mark while it is shown.
namespace basProperty {

// Checks the menu entry, lets the open project fill the window and shows it
// modally (returns when it closes).
void Property_Show();
// Removes the check mark and unloads the window.
void Property_Hide();

}  // namespace basProperty
