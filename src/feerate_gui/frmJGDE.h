#pragma once

#include <vector>

#include "database/basPublic_Codes.h"
#include "platform/gui/SingleInstance.h"
#include "platform/gui/frmStandardEditor.h"

class CommandRegistry;
class QLabel;
class QPushButton;

// The progressive-fee scales ("定制建管费累进费率", FType 17): the bands of the
// chosen scale, each its start in units of 10,000 yuan and its rate in
// percent, lowest start first. A changed or added band is checked with the
// others before it is stored (feerate::Bands_Check: the first start 0, the
// starts rising strictly, no rate below 0); a refused band stays in the grid
// with the message, until it is mended or Escape drops it. The scales shipped
// with the program (FID below 80) are read-only: they may be copied and
// exported, not renamed, changed or deleted. A scale that a cost file's
// property or a project's summary option names is not deleted. "新建累进办法"
// adds a scale with the band (0, 0 %).
class frmJGDE : public frmStandardEditor, public SingleInstance<frmJGDE> {
    Q_OBJECT
public:
    static constexpr bool kLoadOnFirstUse = true;

    // Deletes the selected bands, or the current one, of a user's scale after
    // the question, unless the bands left would not be a sound scale; the
    // Delete key of the grid comes here too.
    void Data_Delete() override;
    void btnNew_Click();

    QPushButton* btnNew = nullptr;
    QLabel* lblNote = nullptr;
    grid::DataControl* datValue_JGDE = nullptr;
    grid::DataGrid* tdbgValue_JGDE = nullptr;

protected:
    void Standard_Bind(std::int32_t fid) override;
    void Standard_Unbind() override;
    bool Rename_Refused(std::int32_t fid) const override;
    bool Delete_Refused(std::int32_t fid) override;
    void Rows_Copy(std::int32_t from, std::int32_t to) override;
    void Rows_Export(std::int32_t fid, const QString& path) override;
    std::int32_t Rows_Import(const QString& path, const QString& name) override;

private:
    friend class SingleInstance<frmJGDE>;
    frmJGDE();
    // The bands the grid would hold with its pending edit, without the rows
    // in dropped, lowest start first; false (and the message shown) when a
    // start or rate is empty.
    bool Bands_Shown(const std::vector<int>& dropped, std::vector<basPublic::JGBand>& bands);
    void Row_Check(bool& cancel);
    bool checking_ = false;
};

namespace feerate {
// "建管费累进费率..." (mnuJGDE) shows the scale editor, then enables the five
// custom-standard commands.
void ScaleCommand_Register(CommandRegistry& commands);
}  // namespace feerate
