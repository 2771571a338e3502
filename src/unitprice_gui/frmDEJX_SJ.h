#pragma once

#include "platform/gui/SingleInstance.h"
#include "platform/gui/frmStandardEditor.h"

// The road-maintenance fee and vehicle tax standards ("定制养路费车船税", FType
// 18): per machine of a standard the road-maintenance tariff (yuan per metering
// ton and month), the usage tax tariff (yuan per metering ton and year), both
// metering tonnages, the working months and machine shifts of a year, and the
// resulting fee and tax per shift SJValue. The grid shows the dictionary name
// of each machine code through the join, and a name typed there renames the
// machine for the whole installation. The built-in standard 8 is read-only,
// keeps its name and cannot be deleted; it can be copied and exported.
class frmDEJX_SJ : public frmStandardEditor, public SingleInstance<frmDEJX_SJ> {
    Q_OBJECT
public:
    static constexpr bool kLoadOnFirstUse = true;
    // The built-in standard.
    static constexpr std::int32_t kBuiltIn = 8;

    void Data_Copy() override {}
    void Data_New() {}
    // Deletes the selected rows, or the current one after the question; the rows
    // of the built-in standard are refused.
    void Data_Delete() override;
    // SJValue of the current row := (JE_tm_YL × t_YL × m_y + JE_ty_SJ × t_SJ) ÷
    // Works_y, "0.00" (an empty input counts as 0): 10 yuan × 5 t × 12 months +
    // 60 yuan × 5 t over 200 shifts gives 4.5. Works_y 0 is reported with the
    // machine's code and changes nothing.
    void SJComput();

    void tdbgDEJX_SJ_BeforeColUpdate(int col, bool& cancel);
    void tdbgDEJX_SJ_AfterColUpdate(int col);
    void tdbgDEJX_SJ_OnAddNew();

    grid::DataControl* datDEJX_SJ = nullptr;
    grid::DataGrid* tdbgDEJX_SJ = nullptr;

protected:
    void Standard_Bind(std::int32_t fid) override;
    void Standard_Unbind() override;
    bool Rename_Refused(std::int32_t fid) const override { return fid == kBuiltIn; }
    bool Delete_Refused(std::int32_t fid) override;
    void Rows_Copy(std::int32_t from, std::int32_t to) override;
    void Rows_Export(std::int32_t fid, const QString& path) override;
    std::int32_t Rows_Import(const QString& path, const QString& name) override;

private:
    friend class SingleInstance<frmDEJX_SJ>;
    frmDEJX_SJ();
};
