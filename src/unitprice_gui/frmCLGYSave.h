#pragma once

#include "platform/gui/SingleInstance.h"
#include "platform/gui/frmStandardEditor.h"

// The material supply price lists ("维护材料供应价", FType 20): per material of
// a list its name and unit (filled from the resource dictionary when a row is
// added), supply place, supply price, specification, contact telephone and the
// price of the previous period. The list with the highest FID is shown at
// opening, sorted by code. The lists shipped with the system (FID below 108)
// keep their names, cannot be deleted and are read-only here (new prices go
// into a copy). A copy ("复件：" & name) starts a new price period: its previous
// price is the source's supply price on every row.
class frmCLGYSave : public frmStandardEditor, public SingleInstance<frmCLGYSave> {
    Q_OBJECT
public:
    static constexpr bool kLoadOnFirstUse = true;
    // Lists numbered below this are shipped with the system.
    static constexpr std::int32_t kFirstOwn = 108;

    void Data_Copy() override {}
    void Data_New() {}
    // Deletes the selected rows, or the current one after the question; the rows
    // of a shipped list are refused.
    void Data_Delete() override;

    void tdbgCLGYSave_BeforeColUpdate(int col, bool& cancel);
    void tdbgCLGYSave_OnAddNew();

    grid::DataControl* datCLGYSave = nullptr;
    grid::DataGrid* tdbgCLGYSave = nullptr;

protected:
    void Standard_Bind(std::int32_t fid) override;
    void Standard_Unbind() override;
    bool Rename_Refused(std::int32_t fid) const override { return fid < kFirstOwn; }
    bool Delete_Refused(std::int32_t fid) override;
    void Rows_Copy(std::int32_t from, std::int32_t to) override;
    void Rows_Export(std::int32_t fid, const QString& path) override;
    std::int32_t Rows_Import(const QString& path, const QString& name) override;

private:
    friend class SingleInstance<frmCLGYSave>;
    frmCLGYSave();
};
