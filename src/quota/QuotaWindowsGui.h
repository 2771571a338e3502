#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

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
// share, and the small ports through which they reach windows of other parts
// that the program does not hold yet.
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

// --- ports ---------------------------------------------------------------------
// The item list window of a cost file (top-left pane), as the library windows
// see it. The item list windows install it; until then nothing is installed and
// the library windows take the item as one that takes calculation rows.
class ItemListPort {
public:
    virtual ~ItemListPort() = default;
    // Whether the top-left pane holds the item list window.
    virtual bool InLeftTop() const = 0;
    // Whether the item selected in its tree takes no calculation rows
    // (frmList_XM.isSum: summary items and items with children).
    virtual bool SelectedIsSum() const = 0;
    // Gives the focus to the sub-item window (frmSubList_XM).
    virtual void FocusSubList() = 0;
};
std::shared_ptr<ItemListPort> SetItemListPort(std::shared_ptr<ItemListPort> port);
ItemListPort* CurrentItemListPort();

// The material pane of a unit-price file (frmSubList_CL): the recordset of its
// quota data control datCLComput_DE (CLYJ_SubList or CLYF_SubList rows of the
// current material and source; nullptr when it has none) and the completion of
// a quota row added to it (clsFile_DJ's SubList_AfterInsert(False): names,
// unit, consumption rows from the open library, quantity).
class MaterialPanePort {
public:
    virtual ~MaterialPanePort() = default;
    virtual std::shared_ptr<dao::Recordset> CLComput_DE() = 0;
    virtual void SubList_AfterInsert(clsFile_DJ& file) = 0;
};
// The port over the program's material pane: paneQuotas gives the recordset of
// its datCLComput_DE (the start-up installs it); while that gives none, the
// selected unit-price file's rsCLYF_SubList (intDESelectTo 1) or
// rsCLYJ_SubList (2), which the pane shows once bound. A row added is
// completed by the file's SubList_AfterInsert(False).
class MaterialPaneQuotas final : public MaterialPanePort {
public:
    using PaneQuotas = std::function<std::shared_ptr<dao::Recordset>()>;
    explicit MaterialPaneQuotas(PaneQuotas paneQuotas = {}) : paneQuotas_(std::move(paneQuotas)) {}
    std::shared_ptr<dao::Recordset> CLComput_DE() override;
    void SubList_AfterInsert(clsFile_DJ& file) override;

private:
    PaneQuotas paneQuotas_;
};
std::shared_ptr<MaterialPanePort> SetMaterialPanePort(std::shared_ptr<MaterialPanePort> port);
// The installed port, else a MaterialPaneQuotas without a pane (never nullptr).
MaterialPanePort* CurrentMaterialPanePort();

// Shows the resource dialog frmAddRCJ modally in the mode strAddRCJMode (set
// by the caller); installed by the unit-price windows. Returns the previous one.
using AddRCJDialog = std::function<void()>;
AddRCJDialog SetAddRCJDialog(AddRCJDialog dialog);
void AddRCJ_Show();

// The cost file's bottom-pane port (costfile::BottomPane) over frmSubList_DE:
// installed at start-up, so that a change of the cost file's current item
// rebinds the selected-quota grid while the library window is in the bottom
// pane.
void BottomPaneGui_Install();

}  // namespace quota

class CommandRegistry;
// Registers the commands of the menu "定额管理" and "分项模板...":
// mnuList_DE_AddNew, mnuValue_DE_AddNew, mnuDE999, mnuFXDESelect.
void QuotaCommands_Register(CommandRegistry& commands);
