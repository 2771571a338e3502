#pragma once

// What the windows of a unit-price file share: the selected file, the file's
// computations as the windows reach them, the error box of a failed write, and
// the unit-price commands of the main window.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class clsFile_DJ;
class CommandRegistry;

namespace dao {
class Recordset;
}
namespace platform {
class Error;
}

namespace djgui {

// The selected unit-price file of the open project; nullptr when none.
clsFile_DJ* SelectedFile();

// The file object's computation members as the windows call them: an empty
// slot calls the member itself; tests put stand-ins in the slots.
//   DJComput: the whole budget price computation of the file; raises the
//     computation's error (the run is rolled back).
//   CLComput_Insert: adds the material's CLComput row when the file has none
//     (and enables the material pane's tab strip).
//   DEDJComput_JX: reprices a user-added machine from its shift quota.
//   CLYJ_List_Load / CLYF_List_Load: the sources / freight legs of a material.
struct FileOps {
    std::function<void(clsFile_DJ&)> DJComput;
    std::function<void(clsFile_DJ&, std::int16_t code)> CLComput_Insert;
    std::function<void(clsFile_DJ&, std::int16_t code)> DEDJComput_JX;
    std::function<std::shared_ptr<dao::Recordset>(std::int32_t fid, std::int16_t code)> CLYJ_List_Load;
    std::function<std::shared_ptr<dao::Recordset>(std::int32_t fid, std::int16_t code)> CLYF_List_Load;
};
FileOps& Ops();

// The calls through the slots (or the members).
void DJComput(clsFile_DJ& file);
void CLComput_Insert(clsFile_DJ& file, std::int16_t code);
void DEDJComput_JX(clsFile_DJ& file, std::int16_t code);
std::shared_ptr<dao::Recordset> CLYJ_List_Load(std::int32_t fid, std::int16_t code);
std::shared_ptr<dao::Recordset> CLYF_List_Load(std::int32_t fid, std::int16_t code);

// Enables the material pane's tab strip once the file has a computed material
// (installed as clsFile_DJ::MaterialPaneTabsEnabler at start-up).
void MaterialPaneTabs_Enable();

// The unit-price menu's commands (menu "单价文件(&D)"): mnuDJComput,
// mnuInitDJ, mnuDataNew_CLComput, mnuDataNew_DJ, mnuCLGYSelect, mnuSaveCLYF,
// mnuCLYFSave, mnuDJCheck.
void Commands_Register(CommandRegistry& commands);

}  // namespace djgui
