// Adding and deleting the items of the item list window: the grid's new row
// (its defaults and its joining the tree), the standard-item picker, the
// non-standard item through frmDataNew_XM or the bill grid, and the deletion of
// an item with its subtree.

#include <algorithm>
#include <optional>
#include <vector>

#include "bill/BillEdit.h"
#include "bill/BillRules.h"
#include "costfile/clsFile_XX.h"
#include "costfile_gui/ItemTreeGui.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist_gui/frmDataNew_XM.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmList_XM_Helpers.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "itemlist_gui/frmXMSelect.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/MarkCheck.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/basPublic.h"

namespace {

using listxm::kXmGrid;
using listxm::kXmTree;
using listxm::XmBid;
using listxm::XmEmpty;
using listxm::XmHasRow;
using listxm::XmText;
using listxm::XmTry;

// A failed bill grid insertion: its sentence, the number behind the details.
void XmShowWideError(const std::exception& e) { vb::ShowError(e); }

// The window adds and deletes the items its tree shows and keeps the tree in
// step itself: the items, and the sub-items a deletion takes, count as marked
// for the check of change marks (no notice).
void XmRowsShown() {
    dao::MarkCheck_Shown(basMain::gclsDB_Tarvo->Database().get(), clsFile_XX::kMarkTables,
                         static_cast<unsigned>(clsFile_XX::Change::Items) |
                             static_cast<unsigned>(clsFile_XX::Change::SubItems));
}

}  // namespace

// ---- the grid's new row ---------------------------------------------------------------

void frmList_XM::tdbgList_XM_OnAddNew() {
    const auto file = File();
    if (!file) return;
    auto set = [this](const char* field, const platform::Variant& value) {
        if (grid::GridColumn* col = tdbgList_XM->Columns(QString::fromLatin1(field))) col->SetValue(value);
    };
    const dao::RecordsetPtr rs = datList->Recordset();
    set("FID", file->FID());
    if (!rs || XmEmpty(*rs)) {
        set("intMe", 1);
        set("strMe", QStringLiteral("1"));
        set("WBS", QStringLiteral("1"));
        set("Class", 1);
        set("Parent", QStringLiteral("0"));
        set("lngSort", 1);
        return;
    }
    if (!rsLast_) rsLast_Make();
    if (!XmHasRow(rsLast_.get())) rsLast_->MoveLast();
    dao::Recordset& last = *rsLast_;
    const platform::Variant lastParent = last.Fields(QStringLiteral("Parent")).Value();
    const platform::Variant lastClass = last.Fields(QStringLiteral("Class")).Value();
    std::int32_t intMe = 1;
    QString strParent;
    platform::Variant newClass = platform::Variant::Null();
    if (!lastParent.IsNull() && lastParent.ToString() != QLatin1String("0") && !lastParent.ToString().isEmpty()) {
        intMe = last.Fields(QStringLiteral("intMe")).Value().ToInt() + 1;
        newClass = lastClass;
        strParent = lastParent.ToString();
    } else {
        if (!lastClass.IsNull()) newClass = lastClass.ToInt() + 1;
        strParent = XmText(last, QStringLiteral("WBS"));
    }
    // A bill item goes where it counts in the bid price, never under a total row.
    if (XmBid(static_cast<FType>(file->intFType))) {
        std::int32_t intClass = newClass.IsNull() ? 0 : newClass.ToInt();
        if (bill::GridNewRowPlace(file->FID(), strParent, intMe, intClass)) newClass = intClass;
    }
    const QString strMe = QString::number(intMe);
    set("intMe", intMe);
    set("Class", newClass);
    set("Parent", strParent);
    set("strMe", strMe);
    set("WBS", basPublic::WBS_Make(strParent, strMe));
    const platform::Variant lastSort = last.Fields(QStringLiteral("lngSort")).Value();
    set("lngSort", lastSort.IsNull() ? platform::Variant::Null() : platform::Variant(lastSort.ToInt() + 1));
}

void frmList_XM::tdbgList_XM_AfterInsert() {
    // The row typed in joins the tree below.
    XmRowsShown();
    const dao::RecordsetPtr rs = datList->Recordset();
    if (!rs || !rsList_) return;
    if (!rs->LastModified().isEmpty()) rs->SetBookmark(rs->LastModified());
    const QString wbs = XmText(*rs, QStringLiteral("WBS"));
    // The row was added through the grid's recordset: it joins rsList at its requery.
    rsList_->Requery();
    rsList_->FindFirst(QStringLiteral("WBS = ") + dao::Quote(wbs));
    if (rsList_->NoMatch()) {
        RecordUpdate();
        return;
    }
    AddNode();
    aDeepSeach();
}

// ---- adding and deleting ---------------------------------------------------------------

void frmList_XM::XMSelect() {
    const auto file = File();
    if (!file || !rsList_) return;
    basPublic::Grid_Update(*tdbgList_XM);
    if (tbList_XM->SelectedKey() == kXmGrid && !XmBid(static_cast<FType>(file->intFType))) tbList_XM->Select(kXmTree);
    vb::DoEvents();
    frmXMSelect::Run(*this);
    if (grid::TreeNode node = treList_XM_->SelectedItem()) treList_XM_NodeClick(node);
    // A bid section stays on "表格": the grid shows the item made current.
    if (tbList_XM->SelectedKey() != kXmGrid) return;
    XmTry([&] { datList_Reread(); });
    XmTry([&] { datList_FollowCurrent(); });
}

void frmList_XM::Data_New(std::int16_t mode) {
    intNewMode = mode;
    const auto file = File();
    if (!file || !rsList_) return;
    if (!basPublic::Grid_Update(*tdbgList_XM)) return;
    const bool bid = XmBid(static_cast<FType>(file->intFType));
    const QString key = tbList_XM->SelectedKey();
    if (key == kXmTree) {
        if (bid) {
            vb::MsgBox(QStringLiteral("请在表格中增加！"), vb::vbOKOnly);
            return;
        }
        frmDataNew_XM::Run(*this);
        if (XmHasRow(rsList_.get())) file->SetWBS(XmText(*rsList_, QStringLiteral("WBS")));
        return;
    }
    if (key != kXmGrid) return;
    const dao::RecordsetPtr rs = datList->Recordset();
    if (!bid) {
        if (XmHasRow(rs.get()) && !tdbgList_XM->GetBookmark().isEmpty()) {
            rs->SetBookmark(tdbgList_XM->GetBookmark());
            rsList_->FindFirst(QStringLiteral("WBS = ") + dao::Quote(XmText(*rs, QStringLiteral("WBS"))));
            if (grid::TreeNode node = CurrentNode()) treList_XM_->SetSelectedItem(node);
        }
        frmDataNew_XM::Run(*this);
        // Each OK stored its item in place, the rows that made room for it
        // recoded and their nodes with them (DataNew), renumbered the file
        // and put the grid on the item: the list and the tree stand as a
        // reload would leave them, and a file of 40,000 items is not read
        // again. The item added last becomes the open file's current item,
        // as on the tree page, and the grid stands on it.
        if (!XmHasRow(rsList_.get())) return;
        const QString wbs = XmText(*rsList_, QStringLiteral("WBS"));
        XmTry([&] { file->SetWBS(wbs); });
        XmTry([&] { datList_Find(wbs); });
        XmTry([&] { rsLast_Make(); });
        return;
    }
    // A bid section adds in the grid, each insertion in one transaction.
    QString code;
    {
        std::optional<dao::Transaction> trans;
        try {
            dao::Recordset& row = Grid().Recordset();
            if (intNewMode == 0) {
                if (file->SubItemExisted(XmText(row, QStringLiteral("WBS")))) {
                    vb::MsgBox(QStringLiteral("当前项已有计算细目，您必须删除后才能增加子项！"), vb::vbOKOnly);
                    return;
                }
                trans.emplace(*basMain::gclsDB_Tarvo->Database());
                code = bill::GridAddChild(Grid());
            } else {
                if (XmText(row, QStringLiteral("Parent")) == QLatin1String("0")) {
                    vb::MsgBox(QStringLiteral("您不能增加顶级项目！"), vb::vbOKOnly);
                    return;
                }
                trans.emplace(*basMain::gclsDB_Tarvo->Database());
                code = intNewMode == 1 ? bill::GridAddPrevious(Grid()) : bill::GridAddNext(Grid());
            }
            // A child of a total row or of an item with lines is refused here,
            // the insertion rolled back.
            bill::Rules_Check(*basMain::gclsDB_Tarvo->Database(), file->FID());
            trans->Commit();
        } catch (const std::exception& e) {
            if (trans) trans->Rollback();
            XmShowWideError(e);
            // The rows stand as before the insertion: the grid and the tree
            // show them again.
            if (trans) {
                XmTry([&] { datList->Requery(); });
                XmTry([&] { RecordUpdate(); });
            }
            return;
        }
    }
    XmTry([&] { datList->Requery(); });
    XmTry([&] { datList_Find(code); });
    XmTry([&] { RecordUpdate(); });
    XmTry([&] { datList_Find(code); });
    XmTry([&] { tdbgList_XM->SetCol(1); });
}

bool frmList_XM::DataNew(std::int16_t n, const QString& strName, const QString& strUnit) {
    basPublic::Grid_Update(*tdbgList_XM);
    const auto file = File();
    if (!file || !rsList_) return false;
    QString p, w;
    if (!XmEmpty(*rsList_)) {
        const grid::TreeNode node = treList_XM_->SelectedItem();
        if (!node) return false;
        rsList_->SetBookmark(dao::BookmarkFromText(node.Key()));
        if (intNewMode == 0) {
            if (frmSubList_XM::Exists() && frmSubList_XM::Instance().datSelected_RowCount() > 0) {
                vb::MsgBox(QStringLiteral("当前项已有计算细目，您必须删除后才能增加子项！"), vb::vbOKOnly);
                return false;
            }
            p = XmText(*rsList_, QStringLiteral("WBS"));
        } else {
            p = XmText(*rsList_, QStringLiteral("Parent"));
        }
        w = basPublic::WBS_Make(p, QString::number(n));
    } else {
        w = QString::number(n);
        p = QStringLiteral("0");
    }
    dao::Transaction trans(*basMain::gclsDB_Tarvo->Database());
    XmRowsShown();
    try {
        const auto look = rsList_->Clone();
        look->FindFirst(QStringLiteral("WBS = ") + dao::Quote(w));
        if (!look->NoMatch()) {
            // The item holding the code, and the unbroken run of siblings after
            // it, move down one number each with their subtrees.
            const QString occupant = dao::BookmarkToText(look->Bookmark());
            const QString moved =
                basPublic::WBS_Make(XmText(*look, QStringLiteral("Parent")),
                                    QString::number(look->Fields(QStringLiteral("intMe")).Value().ToInt() + 1));
            const auto tree = basPublic::ItemTree_Of(*treList_XM_);
            const QString current = treeView_->KeyOf(file->WBS());
            rsList_->SetBookmark(look->Bookmark());
            basPublic::Nodes_MoveTo(rsList_.get(), *tree, {tree.get(), occupant}, moved);
            // The rows moved through rsList under the same keys: only their
            // nodes' texts and codes change, and the current item follows its
            // row to its new code.
            Nodes_Recode(treList_XM_->Node(occupant));
            if (!current.isEmpty()) {
                rsList_->SetBookmark(dao::BookmarkFromText(current));
                const QString now = XmText(*rsList_, QStringLiteral("WBS"));
                if (now != file->WBS()) file->SetWBS(now);
            }
        }
        rsList_->AddNew();
        rsList_->Fields(QStringLiteral("FID")) = file->FID();
        rsList_->Fields(QStringLiteral("WBS")) = w;
        rsList_->Fields(QStringLiteral("Parent")) = p;
        rsList_->Fields(QStringLiteral("Name")) = strName;
        rsList_->Fields(QStringLiteral("Unit")) = strUnit;
        rsList_->Fields(QStringLiteral("strMe")) = QString::number(n);
        rsList_->Fields(QStringLiteral("intMe")) = n;
        rsList_->Update();
        rsList_->SetBookmark(rsList_->LastModified());
        AddNode();
        trans.Commit();
    } catch (const std::exception& e) {
        trans.Rollback();
        vb::ShowError(e);
        XmTry([&] { RecordUpdate(); });
        return false;
    }
    return true;
}

void frmList_XM::Data_Delete() {
    const auto file = File();
    if (!file || !XmHasRow(rsList_.get())) return;
    if (grid::TreeNode node = treList_XM_->SelectedItem(); node && tbList_XM->SelectedKey() == kXmTree)
        rsList_->SetBookmark(dao::BookmarkFromText(node.Key()));
    if (!vb::AskDestructive(QStringLiteral("您正删除项目：") + Delete_Names() + QStringLiteral("，是否继续？"))) return;
    XmTry([&] { basPublic::Grid_Update(*tdbgList_XM); });
    const QString key = tbList_XM->SelectedKey();
    if (key == kXmGrid) {
        XmTry([&] { bill::GridDelete(*this); });
        XmTry([&] { RecordUpdate(); });
        return;
    }
    if (key != kXmTree) return;
    if (XmBid(static_cast<FType>(file->intFType)) && XmText(*rsList_, QStringLiteral("Parent")) == QLatin1String("0")) {
        vb::MsgBox(QStringLiteral("删除项目中不能包含顶级项目！"), vb::vbOKOnly);
        return;
    }
    // The item that becomes current: the next sibling, else the previous one,
    // else the parent.
    QString nextKey;
    if (const grid::TreeNode node = CurrentNode()) {
        if (node.Next())
            nextKey = node.Next().Key();
        else if (node.Previous())
            nextKey = node.Previous().Key();
        else if (node.Parent())
            nextKey = node.Parent().Key();
    }
    {
        dao::Transaction trans(*basMain::gclsDB_Tarvo->Database());
        XmRowsShown();
        try {
            // The item and its subtree: what names them goes with them.
            const QString wbs = XmText(*rsList_, QStringLiteral("WBS"));
            QStringList codes{wbs};
            const auto all = rsList_->Clone();
            for (all->MoveFirst(); !all->IsEOF(); all->MoveNext())
                if (const QString c = XmText(*all, QStringLiteral("WBS")); c.startsWith(wbs + QLatin1Char('.')))
                    codes << c;
            DeleteNode();
            bill::Formulas_Forget(file->FID(), codes);
            trans.Commit();
        } catch (const std::exception& e) {
            trans.Rollback();
            vb::ShowError(e);
            XmTry([&] { RecordUpdate(); });
        }
    }
    XmTry([&] {
        const auto look = rsList_->Clone();
        if (XmEmpty(*look)) return;
        grid::TreeNode next = treList_XM_->Node(nextKey);
        if (!next) next = treList_XM_->SelectedItem();
        if (!next) return;
        treList_XM_->SetSelectedItem(next);
        rsList_->SetBookmark(dao::BookmarkFromText(next.Key()));
        file->SetWBS(XmText(*rsList_, QStringLiteral("WBS")));
    });
    // The grid stands on the page "表格", which reads its rows again when it is
    // chosen after a change (tbList_XM_Click): it shows no deleted row, and a
    // file of 40,000 items is not read again for the deletion of one.
}

// What the question of Data_Delete names: the current item; on the grid page
// with several rows selected, the rows that go, in their order ("甲、乙、丙，共 3
// 项"; the first three and "等" for more); then the sub-items that go with
// them, counted ("（连同下级项目 2 项）").
QString frmList_XM::Delete_Names() {
    QStringList codes{XmText(*rsList_, QStringLiteral("WBS"))};
    QString names = XmText(*rsList_, QStringLiteral("Name"));
    const dao::RecordsetPtr rs = datList ? datList->Recordset() : nullptr;
    const grid::SelBookmarks& selected = tdbgList_XM->GetSelBookmarks();
    if (tbList_XM->SelectedKey() == kXmGrid && rs && selected.Count() >= 2) {
        std::vector<std::pair<double, QString>> rows;
        const auto look = rs->Clone();
        codes.clear();
        for (int i = 0; i < selected.Count(); ++i) {
            look->SetBookmark(selected.Item(i));
            // A row not yet named goes by its code.
            const QString name = XmText(*look, QStringLiteral("Name"));
            codes << XmText(*look, QStringLiteral("WBS"));
            rows.emplace_back(look->Fields(QStringLiteral("lngSort")).Value().ToDouble(),
                              name.isEmpty() ? codes.back() : name);
        }
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList list;
        for (const auto& row : rows) list << row.second;
        names = basPublic::Delete_Names(list);
    }
    const int below = Delete_Below(codes);
    return below > 0 ? names + QStringLiteral("（连同下级项目 %1 项）").arg(below) : names;
}

// The items below the codes (their whole subtrees) that are not among them.
int frmList_XM::Delete_Below(const QStringList& codes) {
    int below = 0;
    const auto all = rsList_->Clone();
    if (all->RecordCount() == 0) return 0;
    for (all->MoveFirst(); !all->IsEOF(); all->MoveNext()) {
        const QString wbs = XmText(*all, QStringLiteral("WBS"));
        if (codes.contains(wbs)) continue;
        if (std::any_of(codes.begin(), codes.end(), [&](const QString& c) {
                return !c.isEmpty() && wbs.startsWith(c + QLatin1Char('.'));
            }))
            ++below;
    }
    return below;
}

void frmList_XM::Nodes_Recode(const grid::TreeNode& from) {
    const auto file = File();
    if (!file || !rsList_ || !from) return;
    const bool bid = XmBid(static_cast<FType>(file->intFType));
    const QByteArray here = rsList_->Bookmark();
    for (grid::TreeNode top = from; top; top = top.Next()) {
        rsList_->SetBookmark(dao::BookmarkFromText(top.Key()));
        const QString parent = XmText(*rsList_, QStringLiteral("Parent"));
        const bool level = parent.isEmpty() || parent == QLatin1String("0");
        top.SetText(XmText(*rsList_, bid && !level ? QStringLiteral("strMe") : QStringLiteral("intMe")) +
                    (bid ? QLatin1Char(' ') : QLatin1Char('.')) + XmText(*rsList_, QStringLiteral("Name")));
        std::vector<grid::TreeNode> pending{top};
        while (!pending.empty()) {
            const grid::TreeNode n = pending.back();
            pending.pop_back();
            rsList_->SetBookmark(dao::BookmarkFromText(n.Key()));
            treeView_->SetCode(n.Key(), XmText(*rsList_, QStringLiteral("WBS")));
            for (grid::TreeNode c = n.Child(); c; c = c.Next()) pending.push_back(c);
        }
    }
    rsList_->SetBookmark(here);
}

void frmList_XM::DeleteNode() {
    basPublic::Grid_Update(*tdbgList_XM);
    const QByteArray x = rsList_->Bookmark();
    const grid::TreeNode node = treList_XM_->Node(dao::BookmarkToText(x));
    if (node && node.Children() > 0) {
        const int count = node.Children();
        grid::TreeNode child = node.Child();
        for (int i = 0; i < count && child; ++i) {
            const grid::TreeNode next = child.Next();
            rsList_->SetBookmark(dao::BookmarkFromText(child.Key()));
            DeleteNode();
            child = next;
        }
        rsList_->SetBookmark(x);
    }
    if (node) treeView_->Remove(node.Key());
    rsList_->Delete();
}
