#pragma once

#include <QString>
#include <memory>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "platform/dao/Recordset.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

// The small helpers of the sub-item pane, shared by its sources
// (frmSubList_XM.cpp, frmSubList_XM_Grid.cpp).
namespace sublistxm {

// The tabs' keys.
inline const QString kSubQuota = QStringLiteral("定额计算类");
inline const QString kSubSLDJ = QStringLiteral("数量单价类");
inline const QString kSubFml = QStringLiteral("列表计算类");

// Columns of the layout "Ration" by position.
enum RationColumn {
    kColDECount = 0,
    kColDECode = 1,
    kColName = 2,
    kColUnit = 3,
    kColValue = 4,
    kColFLNo = 5,
    kColTZText = 6,
    kColItemName = 7,
    kColUnitPrice = 8,
};

inline std::shared_ptr<clsFile_XX> SubListFile() {
    return basMain::gclsProject ? basMain::gclsProject->mFiles_XX().SelectedFile() : nullptr;
}

// The open project keeps fee-rate files (every kind but the proposal
// estimate): the quota tab then shows "取费类" and offers its list.
inline bool SubListFeeRates() {
    return basMain::gclsProject && Kinds::RootShown(Kinds::Of(FType::FL), basMain::gclsProject->PType);
}

inline bool SubListHasRows(const dao::RecordsetPtr& rs) { return rs && rs->IsOpen() && rs->RecordCount() > 0; }

}  // namespace sublistxm
