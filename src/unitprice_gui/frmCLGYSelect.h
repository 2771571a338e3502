#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "platform/gui/DialogRunner.h"
#include "platform/gui/PaneCommands.h"

class QLabel;
class QPushButton;
class VariantArray;
namespace dao {
class Recordset;
}
namespace grid {
class CheckBox;
class ComboBox;
class DataGrid;
}  // namespace grid

// "选取材料供应价": the saved supply prices of one supply-price standard
// (FileName rows of FType 20, rows of CLGYSave) for the codes the open
// unit-price file prices. A tick in "预算价" makes the supply price the code's
// budget price (List_DJ.Value), a tick in "原价" makes it the source price of
// the computed material (CLComput.GYValue, its supply place Where; the
// material joins the computation first when it is not in it). Prices are
// taken as currency amounts: rounded to four decimals, half to even. Nothing
// is computed here; a ticked row whose supply price is empty is passed over.
//
// With "选取材料时，同时选取同一供应地点的其他材料" a tick spreads to every row of
// the same supply place (compared without blanks), with
// "取消选择时，同时取消同一供应地点的其他材料" so does clearing one. Only the tick
// columns can be edited.
//
// Columns: 0 "预算价", 1 "原价" (ticks "-1"/"0"), 2 "代号", 3 "名称", 4 "单位",
// 5 "供应地点", 6 "供应价格" "0.00", 7 "规格", 8 "联系电话", 9 "上一期价格" "0.00".
class frmCLGYSelect : public QDialog, public DialogRunner<frmCLGYSelect>, public PaneCommands {
    Q_OBJECT
public:
    explicit frmCLGYSelect(QWidget* parent = nullptr);
    ~frmCLGYSelect() override;

    // Shows the picker modally: through the runner when one is set (tests),
    // else exec().
    static void Run();

    void Data_Copy() override {}
    void Data_Delete() override {}
    void Data_New() {}

    // Loads the standard chosen in cbFileName.
    void cbFileName_Click();
    // Enter: renames the current standard to the typed text; the standards
    // that come with the system (FID below 108) are refused with
    // "不能修改系统内部标准的名称!", an empty name silently; the stored name comes
    // back in both cases.
    void cbFileName_KeyPress(int& keyAscii);
    // Leaving the combo without a chosen standard: "请先选择某一标准！" for an
    // empty text, "请按Enter键确认标准名称的更改！" for a typed one; the focus
    // returns to the combo. False when it said so.
    bool FileName_Check();
    // Gives every row of the supply place the text in column col.
    void SamePlace_Set(const QString& place, int col, const QString& text);
    // Applies the ticks and closes.
    void btnOK_Click();
    void btnExit_Click();
    void Form_Resize();

    QLabel* Label1 = nullptr;
    grid::ComboBox* cbFileName = nullptr;
    grid::CheckBox* chkSelect = nullptr;
    grid::CheckBox* chkUnSelect = nullptr;
    grid::DataGrid* tdbgCLGYSelect = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnExit = nullptr;

    std::shared_ptr<dao::Recordset> rsFileName;
    std::shared_ptr<VariantArray> xaCLGYSelect;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Shown, the keys start in the supply prices (the newest standard is
    // chosen): the ticks are what the user types.
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void BeforeColUpdate(int col, const QString& oldText, bool& cancel);
    bool spread_ = false;
};
