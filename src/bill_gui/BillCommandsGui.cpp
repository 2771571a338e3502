// The bill menu's commands on the selected cost file: the apportioning of a
// bill row, its clearing and computation, and the undo of a price adjustment;
// and the bill's coding rule.

#include "bill/clsFile_XX_BD.h"
#include "bill_gui/BillCommandsGui.h"

#include <QApplication>
#include <QMainWindow>

#include "bill/BillSeams.h"
#include "bill_gui/frmCodingRule.h"
#include "bill_gui/frmShare.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Recordset.h"
#include "platform/gui/CommandRegistry.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace bill {

namespace {

std::shared_ptr<clsFile_XX> SelectedCostFile() {
    return basMain::gclsProject ? basMain::gclsProject->mFiles_XX().SelectedFile() : nullptr;
}

// Runs a bill step of the selected cost file when there is one. A step
// that ends its command (CommandEnded) has shown its message and rolled its
// transaction back: nothing more is shown.
bool OnCostFile(void (*step)(clsFile_XX&)) {
    const auto file = SelectedCostFile();
    if (!file) return false;
    try {
        step(*file);
    } catch (const CommandEnded&) {
        return false;
    }
    return true;
}

// The apportioning of the bill row that the report "BD02" shows.
void Share() {
    QString strParent, strWBS;
    if (!BillReport::CurrentRow(strParent, strWBS)) return;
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
        if (!vb::AskDestructive(
                QStringLiteral("该项目已经进行分摊，是否重新分摊？\r\n警告：重新分摊将删除所有项目现有的分摊计算式！")))
            return;
        if (!OnCostFile(&bill::ShareClear)) return;
    }
    frmShare::Run();
}

void ShareClear() {
    if (!vb::AskDestructive(QStringLiteral("取消分摊将删除所有项目的分摊计算式，是否继续？"))) return;
    OnCostFile(&bill::ShareClear);
}

void ShareComput() {
    vb::HourglassGuard busy;
    SimpleStatus status;
    OnCostFile(&bill::ShareComput);
}

// The undo of a price adjustment; the bill report, when shown, follows the
// file's notice.
void UnDo() { OnCostFile(&bill::UnDo); }

// The coding rule of the bill, read-only beside the program's main window.
void CodingRule() {
    QWidget* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!main && qobject_cast<QMainWindow*>(w)) main = w;
    frmCodingRule::Show(main);
}

}  // namespace

void Commands_Register(CommandRegistry& c) {
    c.Command_Add(QStringLiteral("mnuShare"), &Share);
    // The handlers take no argument; the bill steps of the same names take the file.
    using MenuHandler = void (*)();
    c.Command_Add(QStringLiteral("mnuShareClear"), static_cast<MenuHandler>(&ShareClear));
    c.Command_Add(QStringLiteral("mnuShareComput"), static_cast<MenuHandler>(&ShareComput));
    c.Command_Add(QStringLiteral("mnuUnDo"), static_cast<MenuHandler>(&UnDo));
    c.Command_Add(QStringLiteral("mnuCodingRule"), &CodingRule);
}

}  // namespace bill
