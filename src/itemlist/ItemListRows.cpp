/*
 * Serves the bill tools from the selected cost file without a window: the tree is built from the
 * file's rsList, while the grid has a recordset loaded by file number. Rebuilding the tree does
 * not requery the grid; RowGrid::Requery does that.
 */
#include "itemlist/ItemListRows.h"

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist/ItemTree_XM.h"
#include "platform/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlText.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace itemlist {

namespace {

std::shared_ptr<clsFile_XX> SelectedFile() {
    std::shared_ptr<clsFile_XX> file;
    if (basMain::gclsProject) file = basMain::gclsProject->mFiles_XX().SelectedFile();
    if (!file) throw platform::Error(91, QStringLiteral("没有打开的项目文件"));
    return file;
}

}  // namespace

RowGrid::RowGrid(std::int32_t lngFID)
    : lngFID_(lngFID), rs_(basMain::gclsDB_Tarvo->List_LoadOrderBylngSort(lngFID, QString())) {}

QByteArray RowGrid::Bookmark() const { return rs_->Bookmark(); }

void RowGrid::Requery() { rs_->Requery(); }

void RowGrid::Find(const QString& strWBS) {
    // Empty when there is no current row, so a failed search then has no place to return to.
    const QByteArray here = rs_->IsBOF() || rs_->IsEOF() ? QByteArray() : rs_->Bookmark();
    rs_->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strWBS));
    if (rs_->NoMatch() && !here.isEmpty()) rs_->SetBookmark(here);
}

// file_ must be initialised first: the others read it, and its shared ownership keeps the raw
// rsList_ pointer valid.
ItemListRows::ItemListRows() : file_(SelectedFile()), rsList_(file_->rsList.get()), grid_(file_->FID()) {
    Rebuild();
}

void ItemListRows::Rebuild() { file_->initTreeView(tree_); }

void ItemListRows::AddNode() {
    const std::shared_ptr<clsFile_XX> selected = SelectedFile();
    if (selected->rsList.get() != rsList_) {
        file_ = selected;
        rsList_ = selected->rsList.get();
        Rebuild();
        // The rebuild already covers every row, the new one included.
        return;
    }
    itemlist::AddNode(*rsList_, tree_, tree_, static_cast<FType>(file_->intFType));
}

void ItemListRows::aDeepSeach() { itemlist::aDeepSeach(*rsList_, tree_); }

void ItemListRows::RecordUpdate() {
    rsList_->Requery();
    Rebuild();
}

}  // namespace itemlist
