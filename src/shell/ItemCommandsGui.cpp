// The item copy and move commands of the item-file menu: an item of the open
// route, bridge or bid-section file with its whole subtree goes to the code
// chosen in the target dialog, a copy also into another file of the same kind.

#include "costfile/clsFile_XX.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist/ItemListGui.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/basPublic.h"
#include "shell/MainCommandsGui.h"
#include "shell/basMain.h"

namespace basMain {

namespace {

QString Code(dao::Recordset& rs) { return rs.Fields(QStringLiteral("WBS")).Value().ToString(); }

// The window, the dialog, and the selected item of the tree as the current row
// of rsList; false (nothing to do) without any of them.
struct Source {
    ItemListWindow* win = nullptr;
    dao::Recordset* rs = nullptr;
    grid::TreeNode node;
};

bool Source_Get(Source& s) {
    s.win = ItemListWindow::Get();
    if (!s.win || !ItemTargetChooser::Get()) return false;
    s.rs = s.win->rsList();
    s.node = s.win->treList_XM().SelectedItem();
    if (!s.rs || !s.node) return false;
    s.rs->SetBookmark(dao::BookmarkFromText(s.node.Key()));
    // The level from the code: Class is empty on an item just added until the
    // list is renumbered, and would pass as "not below 2".
    if (basPublic::WBS_Class(Code(*s.rs)) < 2) {
        vb::MsgBox(QStringLiteral("不能移动或复制第一层项目！"));
        return false;
    }
    return true;
}

// Within one file the target may not lie in the item's own subtree: the copy
// would never end and the move would make the item its own ancestor. The code
// compared is the source's after the dialog (which may have shifted it).
bool InOwnSubtree(Source& s, const QString& strTarget) {
    s.rs->SetBookmark(dao::BookmarkFromText(s.node.Key()));
    const QString strSource = Code(*s.rs);
    if (!strTarget.startsWith(strSource + QLatin1Char('.'))) return false;
    vb::MsgBox(QStringLiteral("不能移动或复制到该项目自身或其子项中！"));
    return true;
}

// Makes the row of code strWBS the current row of rsList and selects its node.
void Select(ItemListWindow& win, const QString& strWBS) {
    dao::Recordset* rs = win.rsList();
    rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strWBS));
    if (rs->NoMatch()) return;
    grid::TreeView& tree = win.treList_XM();
    if (grid::TreeNode node = tree.Node(dao::BookmarkToText(rs->Bookmark()))) {
        tree.SetSelectedItem(node);
        node.EnsureVisible();
    }
}

// Runs a command in one transaction, begun before the target dialog opens so
// that the dialog's freeing of the target code joins it (the procedures' own
// transactions become part of it too). On an error everything is rolled back,
// the freeing included, the tree is rebuilt from the rows and the error goes
// on to the command's guard, which shows it.
template <typename Command>
void InOneTransaction(ItemListWindow& win, Command command) {
    dao::Transaction trans(*gclsDB_Tarvo->Database());
    try {
        if (command()) trans.Commit();
    } catch (...) {
        trans.Rollback();
        win.RecordUpdate();
        throw;
    }
}

}  // namespace

void NodesCopyTo() {
    Source s;
    if (!Source_Get(s)) return;
    const QString strSource = Code(*s.rs);
    QString strSourceNow = strSource;
    bool copied = false;
    InOneTransaction(*s.win, [&] {
        const ItemTargetChooser::Target target =
            ItemTargetChooser::Get()->Choose(QStringLiteral("“") + s.node.Text() + QStringLiteral("”　复制到"), true);
        if (target.strWBS_EditTo.isEmpty()) return false;
        const QString& strWBS = target.strWBS_EditTo;
        const bool withinFile = target.lngFID_EditTo == 0;
        if (withinFile && InOwnSubtree(s, strWBS)) return false;

        vb::HourglassGuard busy;
        std::unique_ptr<basPublic::ItemTree> tree = basPublic::ItemTree_Of(s.win->treList_XM());
        if (withinFile) {
            // An item still holding the target code moves one place down first
            // (the dialog has normally freed it already).
            s.rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strWBS));
            if (!s.rs->NoMatch()) {
                const QString occupant = dao::BookmarkToText(s.rs->Bookmark());
                const QString strMoved =
                    basPublic::WBS_Make(s.rs->Fields(QStringLiteral("Parent")).Value().ToString(),
                                        QString::number(s.rs->Fields(QStringLiteral("intMe")).Value().ToInt() + 1));
                basPublic::Nodes_MoveTo(s.rs, *tree, {tree.get(), occupant}, strMoved);
            }
        }
        // Within the file each new item enters the item list's tree at once.
        ItemListWindow* win = s.win;
        basPublic::Nodes_CopyTo(s.rs, {tree.get(), s.node.Key()}, strWBS, target.lngFID_EditTo,
                                [win] { win->AddNode(); });
        s.rs->SetBookmark(dao::BookmarkFromText(s.node.Key()));
        strSourceNow = Code(*s.rs);
        if (withinFile) {
            s.win->RecordUpdate();
            s.win->aDeepSeach();
        } else {
            // The target file is renumbered there and then.
            s.win->Renumber_Request(target.lngFID_EditTo);
        }
        copied = true;
        return true;
    });
    // The source item is the current item again, selected in its tree.
    if (copied) Select(*s.win, strSourceNow);
}

void NodesMoveTo() {
    Source s;
    if (!Source_Get(s)) return;
    QString strWBS;
    InOneTransaction(*s.win, [&] {
        const ItemTargetChooser::Target target =
            ItemTargetChooser::Get()->Choose(QStringLiteral("“") + s.node.Text() + QStringLiteral("”　移至"), false);
        if (target.strWBS_EditTo.isEmpty()) return false;
        if (InOwnSubtree(s, target.strWBS_EditTo)) return false;

        vb::HourglassGuard busy;
        std::unique_ptr<basPublic::ItemTree> tree = basPublic::ItemTree_Of(s.win->treList_XM());
        basPublic::Nodes_MoveTo(s.rs, *tree, {tree.get(), s.node.Key()}, target.strWBS_EditTo);
        s.win->RecordUpdate();
        s.win->aDeepSeach();
        strWBS = target.strWBS_EditTo;
        return true;
    });
    // The moved item stays selected at its new place.
    if (!strWBS.isEmpty()) Select(*s.win, strWBS);
}

}  // namespace basMain
