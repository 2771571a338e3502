/*
 * Looks up the selected quota library, cost file and unit-price file through the open project, and
 * builds on these lookups what the quota windows share: the tip text, the rows of the material
 * pane, the highest line number of an item and the refusal for shipped libraries. The lookups
 * return non-owning pointers fetched anew on each call, so a null result has to be tested each
 * time. The registration at the end ties menu commands to windows that already exist or to dialogs
 * run on demand.
 */
#include "quota_gui/QuotaWindowsGui.h"

#include <QDialog>
#include <algorithm>
#include <QToolButton>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/ShippedFiles.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/grid/DataControl.h"
#include "platform/gui/CommandRegistry.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"
#include "quota_gui/frmFXDESelect.h"
#include "quota_gui/frmList_DE.h"
#include "quota_gui/frmSubList_DE.h"
#include "unitprice/clsFile_DJ.h"
#include "unitprice_gui/frmAddRCJ.h"
#include "unitprice_gui/frmSubList_CL.h"

namespace quota {

clsFile_DE* SelectedLibrary() {
    if (!basMain::gclsProject) return nullptr;
    return basMain::gclsProject->mFiles_DE().SelectedFile().get();
}

clsFile_XX* SelectedCostFile() {
    if (!basMain::gclsProject) return nullptr;
    return basMain::gclsProject->mFiles_XX().SelectedFile().get();
}

clsFile_DJ* SelectedUnitPriceFile() {
    if (!basMain::gclsProject) return nullptr;
    return basMain::gclsProject->mFiles_DJ().SelectedFile().get();
}

bool Library_Protected(const clsFile_DE& library) { return ShippedFiles::IsShipped(library.FID()); }

void Library_ShowProtected() {
    vb::MsgBox(QStringLiteral("您不能对标准定额进行编辑，您可导出为另一名称作为补充定额再编辑！"));
}

// The mix part uses Seek on the library's own tblSubList, not on a clone, so the current record of
// that table has moved when this returns.
QString Quota_Tip(clsFile_DE& library, std::int32_t lngCode) {
    QString tip;
    if (basMain::gclsDB_Tarvo && library.tblSubList) {
        const auto mixes = basMain::gclsDB_Tarvo->DEPB_SJ_Load(lngCode);
        if (mixes && mixes->RecordCount() > 0)
            for (mixes->MoveFirst(); !mixes->IsEOF(); mixes->MoveNext()) {
                library.tblSubList->Seek(QStringLiteral("="),
                                         {mixes->Fields(QStringLiteral("PBCode")).Value().ToInt()});
                // A mix code without a quota in this library gives no line, and the remaining
                // mixes are still listed.
                if (library.tblSubList->NoMatch()) continue;
                tip += library.tblSubList->Fields(QStringLiteral("Name")).Value().ToString() + QStringLiteral(" ") +
                       vb::Format(mixes->Fields(QStringLiteral("Value")).Value(), QStringLiteral("0.000")) +
                       QStringLiteral("\r\n");
            }
    }
    const auto rows = library.Value_Select(lngCode);
    if (rows && rows->RecordCount() > 0)
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
            // Mix lines already end in CR LF, so this break makes the empty line before the first
            // consumption row. After that row, which has no trailing break, it merely starts the
            // next line. Without mixes the first row gets no break at all.
            if (!tip.isEmpty()) tip += QStringLiteral("\r\n");
            tip += rows->Fields(QStringLiteral("Code")).Value().ToString() + QStringLiteral(" ") +
                   rows->Fields(QStringLiteral("Name")).Value().ToString() + QStringLiteral(" ") +
                   rows->Fields(QStringLiteral("Unit")).Value().ToString() + QStringLiteral(" ") +
                   vb::Format(rows->Fields(QStringLiteral("Value.Value")).Value(), QStringLiteral("0.000"));
        }
    return tip;
}

// The pane's own recordset comes first, and the unit-price file is asked only when the pane is
// absent or unbound.
std::shared_ptr<dao::Recordset> MaterialPane_Quotas() {
    if (frmSubList_CL::Exists())
        if (auto rs = frmSubList_CL::Instance().datCLComput_DE->Recordset()) return rs;
    clsFile_DJ* dj = SelectedUnitPriceFile();
    if (!dj) return nullptr;
    if (basMain::intDESelectTo == 1) return dj->rsCLYF_SubList;
    if (basMain::intDESelectTo == 2) return dj->rsCLYJ_SubList;
    return nullptr;
}

// Scans a clone, so the current record of rs stays put. The result is the largest number and not
// the count: lines numbered 1, 4 and 2 give 4, and a gap left in the numbering cannot lead to a
// repeated number.
std::int32_t Line_Last(dao::Recordset& rs, std::int32_t lngCode) {
    std::int32_t last = 0;
    bool chosen = false;
    const auto copy = rs.Clone();
    if (copy->RecordCount() > 0)
        for (copy->MoveFirst(); !copy->IsEOF(); copy->MoveNext()) {
            last = std::max(last, copy->Fields(QStringLiteral("DECount")).Value().ToInt());
            if (copy->Fields(QStringLiteral("DECode")).Value().ToInt() == lngCode) chosen = true;
        }
    // Asked after the scan, so a quota present on several lines still raises one question.
    if (chosen && vb::MsgBox(QStringLiteral("定额 ") + QString::number(lngCode) +
                                 QStringLiteral(" 已选入本项目，是否再次选入？"),
                             vb::vbYesNo + vb::vbQuestion) != vb::vbYes)
        return -1;
    return last;
}

}  // namespace quota

void QuotaCommands_Register(CommandRegistry& commands) {
    commands.Command_Add(QStringLiteral("mnuList_DE_AddNew"), [] {
        if (frmList_DE::Exists()) frmList_DE::Instance().Data_New();
    });
    commands.Command_Add(QStringLiteral("mnuValue_DE_AddNew"), [] {
        // Without a selected library the dialog is not opened and the mode string keeps its former
        // value.
        if (!quota::SelectedLibrary()) return;
        basMain::strAddRCJMode = QStringLiteral("定额管理");
        // The consumption grid shows the rows added on the library's notice.
        frmAddRCJ::Run();
    });
    commands.Command_Add(QStringLiteral("mnuDE999"), [] {
        if (frmSubList_DE::Exists()) frmSubList_DE::Instance().DE999Comput();
    });
    commands.Command_Add(QStringLiteral("mnuFXDESelect"), [] { frmFXDESelect::Run(); });
}
