#pragma once

#include <QString>
#include <cstdint>
#include <exception>

#include "database/Kinds.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/App.h"
#include "platform/vb/StatusTextGuard.h"

class ShellHost;
class frmList_XM;

// The small helpers of the item list window, shared by its sources
// (frmList_XM.cpp, frmList_XM_Grid.cpp, frmList_XM_Items.cpp,
// frmList_XM_Report.cpp) and its dialog of a new item (frmDataNew_XM.cpp).
namespace listxm {

// The keys of the tab strip's pages "层次", "表格" and "报表".
inline const QString kXmTree = QStringLiteral("层次");
inline const QString kXmGrid = QStringLiteral("表格");
inline const QString kXmReport = QStringLiteral("报表");

// On "报表": enables 打印 and 打印预览, which print its reports
// (frmList_XM_Report.cpp; the item list's panes call it back from a library).
void PrintCommands_Enable(frmList_XM& list, ShellHost& host);

// The item grid's column "专项暂定", shown for bid sections only.
inline constexpr int kXmTempColumn = 9;

inline QString XmText(dao::Recordset& rs, const QString& field) { return rs.Fields(field).Value().ToString(); }

inline bool XmHasRow(dao::Recordset* rs) { return rs && rs->IsOpen() && !rs->IsEOF() && !rs->IsBOF(); }
inline bool XmEmpty(dao::Recordset& rs) { return rs.IsEOF() && rs.IsBOF(); }

inline bool XmBid(FType type) {
    const Kinds::FileKind* kind = Kinds::FindFile(Kinds::ToInt(type));
    return kind && kind->bidSection;
}

// A step over every item of the file, renumbering it or reading it again
// into the grid: a second on a file of 200,000 items. The pointer is busy,
// the status bar names the step and the window repaints at its progress
// points.
class ItemTableBusy {
public:
    ItemTableBusy() : text_(QStringLiteral("整理项目表")) {}

private:
    vb::HourglassGuard busy_;
    vb::StatusTextGuard text_;
};

// Each step of the tab handling and of the tree refresh passes over its error.
template <typename Step>
void XmTry(Step step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace listxm
