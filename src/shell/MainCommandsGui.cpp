// The main window's commands of the project, item-file and bill menus, and the
// item copy and move commands.

#include "shell/MainCommandsGui.h"

#include "costfile/clsFile_XX.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist/ItemListGui.h"
#include "itemlist/frmSubList_XM.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/CommandRegistry.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/basPublic.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "project/frmFileShare.h"
#include "reportview/frmPageSetup.h"
#include "reportview/frmReport.h"
#include "shell/basMain.h"
#include "shell/clsFormsManager.h"

namespace {

// The status bar in its single-text style for the life of the guard; every
// way out, errors included, returns it to the normal style.
class SimpleStatus {
public:
    SimpleStatus() { ShellHost_Get().Status_SetSimple(true); }
    ~SimpleStatus() { ShellHost_Get().Status_SetSimple(false); }
    SimpleStatus(const SimpleStatus&) = delete;
    SimpleStatus& operator=(const SimpleStatus&) = delete;
};

std::shared_ptr<clsFile_XX> SelectedCostFile() {
    return basMain::gclsProject ? basMain::gclsProject->mFiles_XX().SelectedFile() : nullptr;
}

// Runs a target of the selected cost file when both exist.
void OnCostFile(const std::function<void(clsFile_XX&)>& target) {
    if (!target) return;
    if (const auto file = SelectedCostFile()) target(*file);
}

QObject* BottomPane() { return basMain::gclsFormsManager ? basMain::gclsFormsManager->frmBottom() : nullptr; }

// The action of mnuSort: the display order renumbered in tree pre-order, then
// the item grid's rows requeried.
void Sort() {
    if (ItemListWindow* win = ItemListWindow::Get()) {
        win->aDeepSeach();
        win->datList_Requery();
    }
}

void Run(const std::function<void()>& target) {
    if (target) target();
}

// The computation: the item list requeried and its tree rebuilt, the sub-item
// grid's pending edit committed, the display order renumbered, the whole file
// computed (clsFile_XX::Comput); the rows of the sub-item pane requeried when it
// shows a tab other than the quota lines (which its own tab handling shows anew).
// A run that needed no word of its own ends with "计算完成".
void Comput() {
    MainTargets& t = MainTargets_Get();
    vb::HourglassGuard busy;
    SimpleStatus status;
    const int boxes = vb::MsgBoxCount();
    if (ItemListWindow* win = ItemListWindow::Get()) win->RecordUpdate();
    Run(t.SubList_GridUpdate);
    Sort();
    const auto file = SelectedCostFile();
    const bool computes = static_cast<bool>(file);
    if (file) file->Comput();
    if (frmSubList_XM::Exists() && BottomPane() == &frmSubList_XM::Instance() && t.SubList_SelectedTab &&
        t.SubList_SelectedTab() != QStringLiteral("定额计算类"))
        Run(t.SubList_Requery);
    if (computes && vb::MsgBoxCount() == boxes) vb::SetStatusResult(QStringLiteral("计算完成"));
}

// The labour, material and machine analysis of all items
// (clsFile_XX::RCJComput): the text goes in first, the sort runs in the normal
// style, and only then the bar switches to the single text.
void RCJComput() {
    vb::HourglassGuard busy;
    ShellHost_Get().Status_SetText(QStringLiteral("工料机分析"));
    Sort();
    SimpleStatus status;
    if (const auto file = SelectedCostFile()) file->RCJComput(QString());
}

// The sub-item computation of the selected item (clsFile_XX::Comput_FX).
void Comput_FX() {
    if (const auto file = SelectedCostFile()) file->Comput_FX();
}

// The apportioning of the bill row that the report "BD02" shows.
void Share() {
    MainTargets& t = MainTargets_Get();
    QString strParent, strWBS;
    if (!frmReport::Exists() || !frmReport::Instance().CurrentRow(strParent, strWBS)) return;
    if (strParent == QLatin1String("1")) {
        vb::MsgBox(QStringLiteral("请选择需分摊项目！"));
        return;
    }
    const auto file = SelectedCostFile();
    if (!file || !file->rsList) return;
    // A clone: the file's current item stays where it is.
    const auto rs = file->rsList->Clone();
    rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strWBS));
    if (rs->NoMatch()) return;
    const platform::Variant shared = rs->Fields(QStringLiteral("Shared")).Value();
    if (!shared.IsNull() && shared.ToBool()) {
        if (vb::MsgBox(
                QStringLiteral("该项目已经进行分摊，是否重新分摊？\r\n警告：重新分摊将删除所有项目现有的分摊计算式！"),
                vb::vbYesNo) != vb::vbYes)
            return;
        OnCostFile(t.ShareClear);
    }
    Run(t.Share_Show);
}

void ShareClear() {
    if (vb::MsgBox(QStringLiteral("取消分摊将删除所有项目的分摊计算式，是否继续？"), vb::vbYesNo) != vb::vbYes) return;
    OnCostFile(MainTargets_Get().ShareClear);
}

void ShareComput() {
    vb::HourglassGuard busy;
    SimpleStatus status;
    OnCostFile(MainTargets_Get().ShareComput);
}

void UnDo() {
    OnCostFile(MainTargets_Get().UnDo);
    ItemListWindow* win = ItemListWindow::Get();
    if (win && win->lvList_XM_SelectedKey() == QLatin1String("BD02") && frmReport::Exists())
        frmReport::Instance().Requery();
}

// Forwards a command to the item list window when there is one.
template <typename Member>
CommandRegistry::Handler ToItemList(Member member) {
    return [member] {
        if (ItemListWindow* win = ItemListWindow::Get()) (win->*member)();
    };
}

CommandRegistry::Handler NewItem(std::int16_t intNewMode) {
    return [intNewMode] {
        if (ItemListWindow* win = ItemListWindow::Get()) win->Data_New(intNewMode);
    };
}

}  // namespace

MainTargets& MainTargets_Get() {
    static MainTargets targets = [] {
        MainTargets t;
        t.FileShare_Show = [] {
            if (!basMain::gclsProject) return;
            frmFileShare::Instance().exec();
            frmFileShare::Unload();
        };
        return t;
    }();
    return targets;
}

void MainCommands_Register(CommandRegistry& c) {
    MainTargets& t = MainTargets_Get();
    c.Command_Add(QStringLiteral("mnuFileShare"), [&t] { Run(t.FileShare_Show); });
    c.Command_Add(QStringLiteral("mnuPageSetup"), [] {
        if (basMain::gclsProject) frmPageSetup::PageSetup_Show();
    });
    c.Command_Add(QStringLiteral("mnuSum"), [&t] {
        if (basMain::gclsProject) Run(t.Sum);
    });
    // Shown and enabled, with nothing behind them.
    c.Command_Add(QStringLiteral("mnuJGDE"), [] {});
    c.Command_Add(QStringLiteral("mnuCodingRule"), [] {});

    c.Command_Add(QStringLiteral("mnuXMSelect"), ToItemList(&ItemListWindow::XMSelect));
    c.Command_Add(QStringLiteral("mnuChild"), NewItem(0));
    c.Command_Add(QStringLiteral("mnuPrevious"), NewItem(1));
    c.Command_Add(QStringLiteral("mnuNext"), NewItem(2));
    c.Command_Add(QStringLiteral("mnuSort"), &Sort);
    c.Command_Add(QStringLiteral("mnuSetSLValue1"), ToItemList(&ItemListWindow::SetSLValue1));
    c.Command_Add(QStringLiteral("mnuNodesCopyTo"), &basMain::NodesCopyTo);
    c.Command_Add(QStringLiteral("mnuNodesMoveTo"), &basMain::NodesMoveTo);
    c.Command_Add(QStringLiteral("mnuRCJComput"), &RCJComput);
    c.Command_Add(QStringLiteral("mnuComput_FX"), &Comput_FX);
    c.Command_Add(QStringLiteral("mnuComput"), &Comput);

    c.Command_Add(QStringLiteral("mnuListInput"), ToItemList(&ItemListWindow::ListInput));
    c.Command_Add(QStringLiteral("mnuListOutput"), ToItemList(&ItemListWindow::ListOutput));
    c.Command_Add(QStringLiteral("mnuClassUp"), ToItemList(&ItemListWindow::ClassUp));
    c.Command_Add(QStringLiteral("mnuClassDown"), ToItemList(&ItemListWindow::ClassDown));
    c.Command_Add(QStringLiteral("mnuShare"), &Share);
    c.Command_Add(QStringLiteral("mnuShareClear"), &ShareClear);
    c.Command_Add(QStringLiteral("mnuShareComput"), &ShareComput);
    c.Command_Add(QStringLiteral("mnuUnDo"), &UnDo);
}

bool MainCommands_CoefficientOnReport() {
    MainTargets& t = MainTargets_Get();
    if (!frmReport::Exists() || BottomPane() != &frmReport::Instance()) return false;
    ItemListWindow* win = ItemListWindow::Get();
    if (win && win->lvList_XM_SelectedKey() == QLatin1String("BD02"))
        Run(t.Do_Show);
    else
        vb::MsgBox(QStringLiteral("操作提示：请先选择【标表2】工程量清单，再进行单价乘系数调整！"));
    return true;
}
