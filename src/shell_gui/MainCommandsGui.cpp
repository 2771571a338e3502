// The main window's own commands of the project and item-file menus: the
// project summary, the display order and the computations.

#include "shell_gui/MainCommandsGui.h"

#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "itemlist/ItemListView.h"
#include "platform/gui/CommandRegistry.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "shell/basMain.h"

namespace {

std::shared_ptr<clsFile_XX> SelectedCostFile() {
    return basMain::gclsProject ? basMain::gclsProject->mFiles_XX().SelectedFile() : nullptr;
}

// The action of mnuSort: the display order renumbered in tree pre-order, then
// the item grid's rows requeried.
void Sort() {
    if (ItemListView* view = ItemListView::Get()) {
        view->aDeepSeach();
        view->datList_Requery();
    }
}

// The computation: the pending edits of the item grid and the sub-item grid
// committed, the item list requeried and its tree rebuilt (one call to the
// item list window), the display order renumbered, the whole file
// computed (compute::Comput). The sub-item pane follows the file's change
// notice and reads the rows of whichever tab it shows again, the quota lines
// with their new amounts too. A run that computed the file to its end ends
// with "计算完成", also when it asked a question on the way; a run refused,
// declined or failed has said so and ends without it.
void Comput() {
    vb::HourglassGuard busy;
    SimpleStatus status;
    // The first stage is said before its wait: a large file's list and tree
    // are read again and its order renumbered before the engine speaks.
    vb::SetStatusText(QStringLiteral("整理项目表"));
    if (ItemListView* view = ItemListView::Get()) view->Edits_Commit();
    Sort();
    const auto file = SelectedCostFile();
    if (file && compute::Comput(*file)) vb::SetStatusResult(QStringLiteral("计算完成"));
}

// The labour, material and machine analysis of all items
// (compute::RCJComput): the text goes in first, the sort runs in the normal
// style, and only then the bar switches to the single text.
void RCJComput() {
    vb::HourglassGuard busy;
    ShellHost_Get().Status_SetText(QStringLiteral("工料机分析"));
    Sort();
    SimpleStatus status;
    if (const auto file = SelectedCostFile()) compute::RCJComput(*file, QString());
}

// The sub-item computation of the selected item (compute::Comput_FX).
void Comput_FX() {
    if (const auto file = SelectedCostFile()) compute::Comput_FX(*file);
}

}  // namespace

void MainCommands_Register(CommandRegistry& c) {
    // The project summary over the open project's cost files; its progress
    // shows as the status bar's single text. A summary that needed no word
    // ends with "汇总完成".
    c.Command_Add(QStringLiteral("mnuSum"), [] {
        if (!basMain::gclsProject) return;
        SimpleStatus status;
        const int boxes = vb::MsgBoxCount();
        basMain::gclsProject->mFiles_XX().Sum();
        if (vb::MsgBoxCount() == boxes) vb::SetStatusResult(QStringLiteral("汇总完成"));
    });
    c.Command_Add(QStringLiteral("mnuSort"), &Sort);
    c.Command_Add(QStringLiteral("mnuRCJComput"), &RCJComput);
    c.Command_Add(QStringLiteral("mnuComput_FX"), &Comput_FX);
    c.Command_Add(QStringLiteral("mnuComput"), &Comput);
}
