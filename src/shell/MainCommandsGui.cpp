// The main window's commands of the project, item-file and bill menus, and the
// item copy and move commands.

#include "shell/MainCommandsGui.h"

#include "bill/BillSeams.h"
#include "bill/frmCodingRule.h"
#include "bill/frmDo.h"
#include "bill/frmShare.h"
#include "costfile/clsFile_XX.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist/frmList_XM.h"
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
#include "shell/frmMain.h"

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

// Runs a bill member of the selected cost file when there is one. A member
// that ends its command (bill::CommandEnded) has shown its message and rolled
// its transaction back: nothing more is shown.
bool OnCostFile(void (clsFile_XX::*member)()) {
    const auto file = SelectedCostFile();
    if (!file) return false;
    try {
        ((*file).*member)();
    } catch (const bill::CommandEnded&) {
        return false;
    }
    return true;
}

// The item list window of the open cost file, nullptr when there is none.
frmList_XM* ItemListShown() { return frmList_XM::Exists() ? &frmList_XM::Instance() : nullptr; }

QObject* BottomPane() { return basMain::gclsFormsManager ? basMain::gclsFormsManager->frmBottom() : nullptr; }

// The action of mnuSort: the display order renumbered in tree pre-order, then
// the item grid's rows requeried.
void Sort() {
    if (frmList_XM* win = ItemListShown()) {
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
    vb::HourglassGuard busy;
    SimpleStatus status;
    const int boxes = vb::MsgBoxCount();
    if (frmList_XM* win = ItemListShown()) win->RecordUpdate();
    if (frmSubList_XM::Exists()) frmSubList_XM::Instance().tdbgSubList_XM_Update();
    Sort();
    const auto file = SelectedCostFile();
    const bool computes = static_cast<bool>(file);
    if (file) file->Comput();
    if (frmSubList_XM::Exists() && BottomPane() == &frmSubList_XM::Instance() &&
        frmSubList_XM::Instance().SelectedTab() != QStringLiteral("定额计算类"))
        frmSubList_XM::Instance().datSelected_Requery();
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
        if (!OnCostFile(&clsFile_XX::ShareClear)) return;
    }
    frmShare::Run();
}

void ShareClear() {
    if (vb::MsgBox(QStringLiteral("取消分摊将删除所有项目的分摊计算式，是否继续？"), vb::vbYesNo) != vb::vbYes) return;
    OnCostFile(&clsFile_XX::ShareClear);
}

void ShareComput() {
    vb::HourglassGuard busy;
    SimpleStatus status;
    OnCostFile(&clsFile_XX::ShareComput);
}

void UnDo() {
    if (!OnCostFile(&clsFile_XX::UnDo)) return;
    frmList_XM* win = ItemListShown();
    if (win && win->lvList_XM_SelectedKey() == QLatin1String("BD02") && frmReport::Exists())
        frmReport::Instance().Requery();
}

// Forwards a command to the item list window when there is one.
template <typename Member>
CommandRegistry::Handler ToItemList(Member member) {
    return [member] {
        if (frmList_XM* win = ItemListShown()) (win->*member)();
    };
}

CommandRegistry::Handler NewItem(std::int16_t intNewMode) {
    return [intNewMode] {
        if (frmList_XM* win = ItemListShown()) win->Data_New(intNewMode);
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
    // The project summary over the open project's cost files; its progress
    // shows as the status bar's single text.
    c.Command_Add(QStringLiteral("mnuSum"), [] {
        if (!basMain::gclsProject) return;
        SimpleStatus status;
        basMain::gclsProject->mFiles_XX().Sum();
    });
    // The coding rule of the bill, read-only beside the main window.
    c.Command_Add(QStringLiteral("mnuCodingRule"), [] {
        frmCodingRule::Show(frmMain::Exists() ? &frmMain::Instance() : nullptr);
    });

    c.Command_Add(QStringLiteral("mnuXMSelect"), ToItemList(&frmList_XM::XMSelect));
    c.Command_Add(QStringLiteral("mnuChild"), NewItem(0));
    c.Command_Add(QStringLiteral("mnuPrevious"), NewItem(1));
    c.Command_Add(QStringLiteral("mnuNext"), NewItem(2));
    c.Command_Add(QStringLiteral("mnuSort"), &Sort);
    c.Command_Add(QStringLiteral("mnuSetSLValue1"), ToItemList(&frmList_XM::SetSLValue1));
    c.Command_Add(QStringLiteral("mnuNodesCopyTo"), &basMain::NodesCopyTo);
    c.Command_Add(QStringLiteral("mnuNodesMoveTo"), &basMain::NodesMoveTo);
    c.Command_Add(QStringLiteral("mnuRCJComput"), &RCJComput);
    c.Command_Add(QStringLiteral("mnuComput_FX"), &Comput_FX);
    c.Command_Add(QStringLiteral("mnuComput"), &Comput);

    c.Command_Add(QStringLiteral("mnuListInput"), ToItemList(&frmList_XM::ListInput));
    c.Command_Add(QStringLiteral("mnuListOutput"), ToItemList(&frmList_XM::ListOutput));
    c.Command_Add(QStringLiteral("mnuClassUp"), ToItemList(&frmList_XM::ClassUp));
    c.Command_Add(QStringLiteral("mnuClassDown"), ToItemList(&frmList_XM::ClassDown));
    c.Command_Add(QStringLiteral("mnuShare"), &Share);
    c.Command_Add(QStringLiteral("mnuShareClear"), &ShareClear);
    c.Command_Add(QStringLiteral("mnuShareComput"), &ShareComput);
    c.Command_Add(QStringLiteral("mnuUnDo"), &UnDo);
}

bool MainCommands_CoefficientOnReport() {
    if (!frmReport::Exists() || BottomPane() != &frmReport::Instance()) return false;
    frmList_XM* win = ItemListShown();
    if (win && win->lvList_XM_SelectedKey() == QLatin1String("BD02"))
        frmDo::Run();
    else
        vb::MsgBox(QStringLiteral("操作提示：请先选择【标表2】工程量清单，再进行单价乘系数调整！"));
    return true;
}
