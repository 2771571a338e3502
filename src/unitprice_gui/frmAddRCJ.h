#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/grid/RowSource.h"
#include "platform/gui/DialogRunner.h"

class QLabel;
class QPushButton;
namespace dao {
class Recordset;
}
namespace grid {
class ComboBox;
class DataControl;
class DataGrid;
class TextBox;
}  // namespace grid

// "增加工料机": lists the labour, material and machine codes of a code table
// (List_DEDJ) with a tick column and adds the ticked codes to the target that
// basMain::strAddRCJMode names when the dialog is made:
//   "预算单价"  the system's codes -> price rows (List_DJ) of the selected
//              unit-price file; a machine code also gets a shift quota row (DEJX)
//   "定额管理"  the selected library's own codes -> consumption rows of its
//              current quota
//   "调整增加"  the system's codes -> consumption rows ([Value]) of the selected
//              cost file's current sub-item
//   "调整替换"  the system's codes; the current row replaces the resource that
//              is current in the adjustment dialog (see adjust/AddRCJTarget.h)
// Any other text lists the system's codes and adds nothing. A code the target
// holds already is passed over silently. The grid edits the code table itself:
// shipped codes can only be ticked, the user's own codes (IsNew) and a row
// typed into the new-row line are edited and stored there, IsNew set.
//
// For "调整替换" the caller sets the caption ("替换工料机" & code & "-" & name)
// and the add button's text ("调整") after making the dialog and before
// showing it.
class frmAddRCJ : public QDialog, public DialogRunner<frmAddRCJ> {
    Q_OBJECT
public:
    // Makes the dialog and runs its opening steps for strAddRCJMode.
    explicit frmAddRCJ(QWidget* parent = nullptr);
    ~frmAddRCJ() override;

    // Shows the dialog modally in the mode strAddRCJMode (the main window's
    // commands): through the runner when one is set (tests drive the dialog
    // there), else exec().
    static void Run();
    // The same after prepare has set up the made dialog (the caption and the
    // add button's text of "调整替换").
    static void Run(const std::function<void(frmAddRCJ&)>& prepare);

    // Enter in txtCode: the row of the typed code becomes current; a text that
    // is not a code of the list gives "无此工料机！".
    void txtCode_KeyPress(int& keyAscii);
    // Enter in cbName: the list holds code & " " & name of every row whose name
    // contains the typed text (wildcards match themselves); the first entry is
    // chosen.
    void cbName_KeyPress(int& keyAscii);
    // The chosen entry's code becomes the current row ("无此工料机！" when gone).
    void cbName_Click();
    // "新材料检索": the user's own codes, code & ")" & name, in code order.
    void btnNewFind_Click();
    // Adds the ticked codes (or, in "调整替换", replaces by the current row) and
    // closes; a failing step is passed over.
    void btnOK_Click();
    void btnExit_Click();
    void Form_Resize();

    // The tick of the row at a 0-based position of the list.
    bool Selected(int position) const;
    // The mode read when the dialog was made.
    const QString& Mode() const { return mode_; }

    QLabel* lblLabels0 = nullptr;
    QLabel* lblLabels1 = nullptr;
    grid::TextBox* txtCode = nullptr;
    grid::ComboBox* cbName = nullptr;
    QPushButton* btnNewFind = nullptr;
    grid::DataControl* datAddRCJ = nullptr;
    grid::DataGrid* tdbgAddRCJ = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnExit = nullptr;

    // The ticks by position, bounds 0 to the row count.
    std::vector<bool> blnSelected;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void RowColChange();
    // Makes the row of a code current; false (and "无此工料机！") when none.
    bool Code_Find(std::int32_t code);
    void Names_Fill(const QString& filter, const QString& sort, const QString& separator);
    int PositionOf(const grid::Bookmark& bookmark) const;
    // The ticked codes, first to last.
    std::vector<std::int16_t> TickedCodes() const;
    void Add_DJ(const std::vector<std::int16_t>& codes);
    void Add_DE(const std::vector<std::int16_t>& codes);
    void Add_TZ(const std::vector<std::int16_t>& codes);
    void Replace_TZ();
    // Marks the prices of the selected unit-price file after a row of the
    // system's resources was written through the grid.
    void Prices_Told();

    QString mode_;
    std::shared_ptr<dao::Recordset> rs_;
};
