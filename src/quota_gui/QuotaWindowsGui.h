#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace dao {
class Recordset;
}
namespace platform {
class Error;
}
class clsFile_DE;
class clsFile_DJ;
class clsFile_XX;

// What the quota library windows (frmList_DE, frmSubList_DE, frmFXDESelect)
// share.
namespace quota {

// The library shown: the selected member of the open project's quota
// libraries; nullptr without a project or a selected library.
clsFile_DE* SelectedLibrary();
// The selected cost file / unit-price file of the open project, or nullptr.
clsFile_XX* SelectedCostFile();
clsFile_DJ* SelectedUnitPriceFile();

// Shipped libraries (FID below 80) refuse paste and delete of quotas and
// chapters with "您不能对标准定额进行编辑，您可导出为另一名称作为补充定额再编辑！";
// the same libraries are shown read-only. User libraries are editable.
bool Library_Protected(const clsFile_DE& library);
// Shows the refusal above (OK, no title).
void Library_ShowProtected();

// The tip of a quota of a library: one line per mix quota the library holds
// (name, a blank, proportion "0.000", CR LF), then the consumption rows
// (code, name, unit, consumption "0.000" joined by blanks), CR LF between
// them. A quota with mixes shows its mixes, an empty line and its
// consumption. Reading the consumption completes the library's price list
// (clsFile_DE::Value_Select).
QString Quota_Tip(clsFile_DE& library, std::int32_t lngCode);
// The largest DECount of the item's lines (rs, 0 for none) before quota
// lngCode is chosen into it; -1 when the item has that quota already and the
// user, asked "定额 … 已选入本项目，是否再次选入？", says no.
std::int32_t Line_Last(dao::Recordset& rs, std::int32_t lngCode);

// The quotas of the material pane of a unit-price file (frmSubList_CL): the
// recordset of its quota data control datCLComput_DE (CLYJ_SubList or
// CLYF_SubList rows of the current material and source); while the pane shows
// none, the selected unit-price file's rsCLYF_SubList (intDESelectTo 1) or
// rsCLYJ_SubList (2), which the pane shows once bound; nullptr otherwise.
std::shared_ptr<dao::Recordset> MaterialPane_Quotas();

}  // namespace quota

class CommandRegistry;
// Registers the commands of the menu "定额管理" and "分项模板...":
// mnuList_DE_AddNew, mnuValue_DE_AddNew, mnuDE999, mnuFXDESelect.
void QuotaCommands_Register(CommandRegistry& commands);
