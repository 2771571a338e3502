#pragma once

// The item list window's side of the bill tools without a window: the open
// file's own rows, its item tree in memory (filled by initTreeView) and its
// item grid as a recordset with a selection. What tests, the benchmark and
// code that shows no window hand to the bill tools (bill/BillWindow.h).

#include <QByteArray>
#include <memory>
#include <vector>

#include "bill/BillWindow.h"
#include "project/basPublic_RowTree.h"

class clsFile_XX;

namespace itemlist {

// The item grid without a window: every List row of a file in lngSort order
// (clsDB_Tarvo::List_LoadOrderBylngSort), the recordset's current row the
// grid's, a selection of bookmarks in the order they were added, no pending
// edit.
class RowGrid final : public bill::BillGrid {
public:
    explicit RowGrid(std::int32_t lngFID);
    // basPublic::GridAccess
    bool DataChanged() const override { return false; }
    void Update() override {}
    QByteArray Bookmark() const override;
    int SelCount() const override { return static_cast<int>(selection_.size()); }
    QByteArray SelItem(int index) const override { return selection_.at(static_cast<size_t>(index)); }
    void SelAdd(const QByteArray& bookmark) override { selection_.push_back(bookmark); }
    void SelRemove(int index) override { selection_.erase(selection_.begin() + index); }
    int SplitCount() const override { return 0; }
    double ColumnWidth(int, int) const override { return 0; }
    void Refresh() override {}
    // bill::BillGrid
    dao::Recordset& Recordset() override { return *rs_; }
    void Requery() override;
    void Find(const QString& strWBS) override;

private:
    std::int32_t lngFID_;
    std::shared_ptr<dao::Recordset> rs_;
    std::vector<QByteArray> selection_;
};

// The item list of the open project's selected cost file without a window:
// its item recordset (clsFile_XX::rsList), its tree in memory built by
// initTreeView, the grid above and the selected tab ("表格" at first).
class ItemListRows final : public bill::BillWindow {
public:
    // The selected file of the open project; its tree is built at once.
    ItemListRows();
    bill::BillGrid& Grid() override { return grid_; }
    QString SelectedTab() override { return tab_; }
    void SetSelectedTab(const QString& key) { tab_ = key; }
    dao::Recordset* rsList() override { return rsList_; }
    // As the window does: when rsList is no longer the selected file's item
    // recordset, that recordset becomes rsList and the tree is built again
    // from it instead; otherwise itemlist::AddNode over the tree in memory.
    void AddNode() override;
    // itemlist::aDeepSeach over the tree in memory.
    void aDeepSeach() override;
    // Requeries rsList and builds the tree from the rows (initTreeView).
    void RecordUpdate() override;

    basPublic::RowTree& Tree() { return tree_; }
    RowGrid& Rows() { return grid_; }

private:
    void Rebuild();
    std::shared_ptr<clsFile_XX> file_;
    dao::Recordset* rsList_ = nullptr;
    basPublic::RowTree tree_;
    RowGrid grid_;
    QString tab_ = QStringLiteral("表格");
};

}  // namespace itemlist
