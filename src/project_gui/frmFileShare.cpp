#include "project_gui/frmFileShare.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <vector>

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/ListPickGui.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/FormGui.h"
#include "project/clsProject.h"
#include "project_gui/KindsGui.h"

namespace {

// The kinds that can be shared, each with its tab, in table order (unit-price
// files "单价文件", fee-rate files "费率文件").
std::vector<const KindsGui::FileKindGui*> SharedKinds() {
    std::vector<const KindsGui::FileKindGui*> kinds;
    for (const KindsGui::FileKindGui& row : KindsGui::FileKinds())
        if (row.shareTab) kinds.push_back(&row);
    return kinds;
}

}  // namespace

frmFileShare::frmFileShare() : QDialog(nullptr) {
    setObjectName(QStringLiteral("frmFileShare"));
    setWindowTitle(QStringLiteral("选择共享文件到本项目"));
    setModal(true);
    resize(basMain::Twips_ToPixels(6000), basMain::Twips_ToPixels(4500));

    tbFileShare = new grid::TabStrip(this);
    tbFileShare->setObjectName(QStringLiteral("tbFileShare"));
    for (const KindsGui::FileKindGui* kind : SharedKinds()) {
        const QString tab = QString::fromUtf16(kind->shareTab);
        // The first tab carries the tip of the strip.
        if (tbFileShare->Count() == 0)
            tbFileShare->AddTab(tab, tab, QStringLiteral("列出本系统提供共享的文件"));
        else
            tbFileShare->AddTab(tab, tab);
    }

    // The registry keeps who made a file in UserName; it has no BZName.
    const grid::ColumnDesc columns[] = {{u"名称", "Name", 3000}, {u"编制", "UserName", 1800}};
    const grid::ListPick pick =
        grid::ListPick_Make(*this, QStringLiteral("datFileShare"), QStringLiteral("tdbgFileShare"), columns);
    datFileShare = pick.data;
    tdbgFileShare = pick.grid;

    const grid::ListPickButtons buttons =
        grid::ListPick_Layout(*this, *tbFileShare, *tdbgFileShare, nullptr, QStringLiteral("确定"));
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;

    tbFileShare->on.Click = [this] { tbFileShare_Click(); };
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
}

// Opens on the tab of the selected node's kind ("费率文件" when a fee-rate file
// or its root is selected in the project tree), else (no node selected too) on
// the first tab, "单价文件".
void frmFileShare::Form_Load() {
    basMain::Form_Center(this);
    QString key;
    if (basMain::gclsProject && basMain::gclsProject->treProject) {
        grid::TreeNode node = basMain::gclsProject->treProject->SelectedItem();
        if (node && node.Parent()) node = node.Parent();
        if (node) key = node.Key();
    }
    const std::vector<const KindsGui::FileKindGui*> kinds = SharedKinds();
    const KindsGui::FileKindGui* selected = kinds.front();
    for (const KindsGui::FileKindGui* kind : kinds)
        if (kind == KindsGui::FindRoot(key)) selected = kind;
    tbFileShare->Select(QString::fromUtf16(selected->shareTab));
}

void frmFileShare::tbFileShare_Click() {
    // The first tab's kind unless another tab is selected.
    const std::vector<const KindsGui::FileKindGui*> kinds = SharedKinds();
    FType kind = kinds.front()->type;
    for (const KindsGui::FileKindGui* k : kinds)
        if (tbFileShare->SelectedKey() == QString::fromUtf16(k->shareTab)) kind = k->type;
    rsFileShare = basMain::gclsDB_Tarvo->FileShare_Load(kind, basMain::gclsProject ? basMain::gclsProject->PID : 0);
    datFileShare->SetRecordset(rsFileShare);
    tdbgFileShare->SetDataSource(datFileShare);
    btnOK->setEnabled(tdbgFileShare->RowCount() > 0);
}

void frmFileShare::btnOK_Click() {
    if (!btnOK->isEnabled() || tdbgFileShare->Row() < 0 || !basMain::gclsProject) return;
    rsFileShare->SetBookmark(tdbgFileShare->GetBookmark());
    const std::int32_t fid = rsFileShare->Fields(QStringLiteral("FID")).Value().ToInt();
    const auto ftype = static_cast<FType>(rsFileShare->Fields(QStringLiteral("FType")).Value().ToInt());
    const QString name = rsFileShare->Fields(QStringLiteral("Name")).Value().ToString();
    basMain::gclsProject->FileShare(fid, ftype, name);
    Unload();
}

void frmFileShare::btnCancel_Click() { Unload(); }

void frmFileShare::Run() {
    RunModal(Instance());
    Unload();
}

void frmFileShare::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    if (Exists() && &Instance() == this) Unload();
}
