#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>

class QPushButton;
class VariantArray;

namespace grid {
class ComboBox;
class DataGrid;
}  // namespace grid

// "从分项模板选择定额子目": appends the quotas of a sub-item template (a text
// file of "分项模板\" under the program folder, one quota code per line) as
// quota lines of the current item of the selected cost file.
//
// A line counts when its text is a whole number inside one of the four code
// bands (1,001..10,000 composite index, ..100,000 sub-item index, ..1,000,000
// estimate, ..10,000,000 budget); the quota comes from the system library of
// its band when that library is linked to the project, and a code the library
// lacks gives "找不到定额 " & the line's text. Other lines pass silently.
// Template table columns: 0 "序号", 1 "选定" (ticked on loading), 2 "编号",
// 3 "名称", 4 "单位", 5 "基价". The keys start in the template list; Enter
// there or in the fee classes is 确定.
class frmFXDESelect : public QDialog {
    Q_OBJECT
public:
    explicit frmFXDESelect(QWidget* parent = nullptr);
    ~frmFXDESelect() override;

    // Shows the dialog modally (the command "分项模板...").
    static void Run();

    void Form_Load();
    void cbFileName_Click();
    // Appends one quota line per ticked row, in the table's order, with the next
    // DECounts of the item and the chosen fee class, each completed from the
    // system library of its code; then closes.
    void btnOK_Click();
    void btnCancel_Click();
    QString CellTip(int row);

    std::shared_ptr<VariantArray> Table() const { return table_; }

    grid::ComboBox* cbFileName = nullptr;
    grid::DataGrid* tdbgFXDESelect = nullptr;
    grid::ComboBox* cbFL = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    std::shared_ptr<VariantArray> table_;
};
