#pragma once

#include "platform/gui/SingleInstance.h"
#include "platform/gui/frmStandardEditor.h"

class CommandRegistry;
class QLabel;

namespace grid {
class CheckBox;
}

// The fee-rate standards ("定制其他直接费、现场经费及间接费各单项费率", FType
// 19): per fee item (List_FLDE) and parameter value one row of twelve rates in
// percent, one per fee category. The grid binds when both a standard and a fee
// item are chosen. By number: 9 is built in and read-only (no rename, no
// coefficient); 11 … 100 are further built-in standards that may be neither
// copied nor exported; up to 100 neither the standard nor its rows can be
// deleted; above 100 (the users' standards) everything is allowed. A typed
// standard name left without Enter renames the standard chosen last.
class frmFLDE : public frmStandardEditor, public SingleInstance<frmFLDE> {
    Q_OBJECT
public:
    static constexpr bool kLoadOnFirstUse = true;
    static constexpr std::int32_t kBuiltIn = 9;

    void Data_Copy() override {}
    void Data_New() {}
    // Deletes the selected rows, or the current one after the question, of a
    // standard above 100; the Delete key of the grid comes here too.
    void Data_Delete() override;
    // Multiplies the rates of the selected rate columns of the shown rows (all
    // twelve after the warning when none is selected) by the coefficient,
    // rounded half away from zero to two decimals, or three with chkP3:
    // 0.25 × 1.1 gives 0.28 (0.275 with three), 1.234 × 1.1 gives 1.36.
    bool Multiply(float coefficient) override;

    void cbList_FLDE_Click();
    void tdbgValue_FLDE_OnAddNew();

    QLabel* lblList_FLDE = nullptr;
    grid::ComboBox* cbList_FLDE = nullptr;
    grid::CheckBox* chkP3 = nullptr;
    grid::DataControl* datValue_FLDE = nullptr;
    grid::DataGrid* tdbgValue_FLDE = nullptr;

protected:
    void Standard_Bind(std::int32_t fid) override;
    void Standard_Unbind() override;
    bool Rename_Refused(std::int32_t fid) const override { return fid == kBuiltIn; }
    bool Copy_Refused() override;
    bool Export_Refused() override;
    bool Delete_Refused(std::int32_t fid) override;
    void Rows_Copy(std::int32_t from, std::int32_t to) override;
    void Rows_Export(std::int32_t fid, const QString& path) override;
    std::int32_t Rows_Import(const QString& path, const QString& name) override;

private:
    friend class SingleInstance<frmFLDE>;
    frmFLDE();
    void Rows_Bind();
    // The fee items in XM_ID order (filled at the first load).
    void FeeItems_Load();
    std::int32_t Chosen_XMID() const;
};

namespace feerate {
// "其他直接费、现场经费及间接费..." (mnuFLDE) shows the fee-rate standard editor,
// then enables the five custom-standard commands.
void StandardCommand_Register(CommandRegistry& commands);
}  // namespace feerate
