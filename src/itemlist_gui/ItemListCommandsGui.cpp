// The item list's commands of the item-file menu: the item selection, the new
// item dialog at its three positions, the route-length quantity, the bill
// import and export, the level keys, and the item copy and move commands (an
// item of the open route, bridge or bid-section file with its whole subtree
// goes to the code chosen in the target dialog, a copy also into another file
// of the same kind).

#include "itemlist_gui/ItemListCommandsGui.h"

#include "compute/clsFile_XX_Comput.h"
#include "bill/BillRules.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist_gui/frmEditTo_XM.h"
#include "itemlist_gui/frmList_XM.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/CommandRegistry.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/basPublic.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace itemlist {

namespace {

QString Code(dao::Recordset& rs) { return rs.Fields(QStringLiteral("WBS")).Value().ToString(); }

// The item list window and the selected item of its tree as the current row
// of rsList; false (nothing to do) without either.
struct Source {
    frmList_XM* win = nullptr;
    dao::Recordset* rs = nullptr;
    grid::TreeNode node;
};

bool Source_Get(Source& s) {
    if (!frmList_XM::Exists()) return false;
    s.win = &frmList_XM::Instance();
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

// The display numbers of the file shown follow the items' new places at once
// (a route or bridge file numbers its sections in display order), not only at
// the next computation.
void DisplayNumbers_Set() {
    if (!basMain::gclsProject) return;
    if (const auto file = basMain::gclsProject->mFiles_XX().SelectedFile()) compute::DisplayNumbers_Set(*file);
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
void Select(frmList_XM& win, const QString& strWBS) {
    dao::Recordset* rs = win.rsList();
    rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strWBS));
    if (rs->NoMatch()) return;
    grid::TreeView& tree = win.treList_XM();
    if (grid::TreeNode node = tree.Node(dao::BookmarkToText(rs->Bookmark()))) {
        tree.SetSelectedItem(node);
        node.EnsureVisible();
    }
}

// The target of a copy or move, chosen in the dialog "复制或移动项目到" (run
// modally here): the caption names the item and the command; blnFileChoice
// false keeps the file choice disabled (a move stays in the file shown). The
// answer is the target code strWBS_EditTo ("" when cancelled or refused) and
// lngFID_EditTo (0 the file shown, else the chosen file's number); the dialog
// has freed the target code before it returns.
struct EditToTarget {
    QString strWBS_EditTo;
    std::int32_t lngFID_EditTo = 0;
};

EditToTarget Target_Choose(frmList_XM& win, const QString& strCaption, bool blnFileChoice) {
    frmEditTo_XM::Run(win, strCaption, blnFileChoice);
    return {win.strWBS_EditTo, win.lngFID_EditTo};
}

// Runs a command in one transaction, begun before the target dialog opens so
// that the dialog's freeing of the target code joins it (the procedures' own
// transactions become part of it too). On an error everything is rolled back,
// the freeing included, the tree is rebuilt from the rows and the error goes
// on to the command's guard, which shows it. Before the commit the bill's
// rules hold in the file shown and in the file copied to (otherFile, 0 for
// none): an item moved under 投标报价 is refused with its rule.
template <typename Command>
void InOneTransaction(frmList_XM& win, Command command, const std::int32_t& otherFile = 0) {
    dao::Transaction trans(*basMain::gclsDB_Tarvo->Database());
    try {
        if (command()) {
            bill::Rules_Check(*basMain::gclsDB_Tarvo->Database(), win.FID());
            if (otherFile != 0) bill::Rules_Check(*basMain::gclsDB_Tarvo->Database(), otherFile);
            trans.Commit();
        }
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
    std::int32_t otherFile = 0;
    InOneTransaction(*s.win, [&] {
        const EditToTarget target =
            Target_Choose(*s.win, QStringLiteral("“") + s.node.Text() + QStringLiteral("”　复制到"), true);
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
        frmList_XM* win = s.win;
        basPublic::Nodes_CopyTo(s.rs, {tree.get(), s.node.Key()}, strWBS, target.lngFID_EditTo,
                                [win] { win->AddNode(); });
        s.rs->SetBookmark(dao::BookmarkFromText(s.node.Key()));
        strSourceNow = Code(*s.rs);
        if (withinFile) {
            s.win->RecordUpdate();
            // The renumbering starts from the current row: the source's.
            Select(*s.win, strSourceNow);
            s.win->aDeepSeach();
            DisplayNumbers_Set();
        } else {
            // The target file is renumbered there and then.
            s.win->Renumber_Request(target.lngFID_EditTo);
        }
        copied = true;
        otherFile = target.lngFID_EditTo;
        return true;
    }, otherFile);
    // The source item is the current item again, selected in its tree and
    // the grid, the sub-item pane showing its rows.
    if (copied) s.win->Item_MakeCurrent(strSourceNow);
}

void NodesMoveTo() {
    Source s;
    if (!Source_Get(s)) return;
    QString strWBS;
    InOneTransaction(*s.win, [&] {
        const EditToTarget target =
            Target_Choose(*s.win, QStringLiteral("“") + s.node.Text() + QStringLiteral("”　移至"), false);
        if (target.strWBS_EditTo.isEmpty()) return false;
        if (InOwnSubtree(s, target.strWBS_EditTo)) return false;

        vb::HourglassGuard busy;
        std::unique_ptr<basPublic::ItemTree> tree = basPublic::ItemTree_Of(s.win->treList_XM());
        basPublic::Nodes_MoveTo(s.rs, *tree, {tree.get(), s.node.Key()}, target.strWBS_EditTo);
        s.win->RecordUpdate();
        // The item's old code is gone, and with it the file's current row: the
        // renumbering, which does nothing without a current row, starts from
        // the moved item.
        Select(*s.win, target.strWBS_EditTo);
        s.win->aDeepSeach();
        DisplayNumbers_Set();
        strWBS = target.strWBS_EditTo;
        return true;
    });
    // The moved item stays current at its new place: selected in the tree
    // and the grid, the sub-item pane showing its rows (a line typed there
    // goes under its new code).
    if (!strWBS.isEmpty()) s.win->Item_MakeCurrent(strWBS);
}

namespace {

// The item list window of the open cost file, nullptr when there is none.
frmList_XM* ItemListShown() { return frmList_XM::Exists() ? &frmList_XM::Instance() : nullptr; }

// Forwards a command to the item list window when there is one.
template <typename Member>
CommandRegistry::Handler ToItemList(Member member) {
    return [member] {
        if (frmList_XM* win = ItemListShown()) (win->*member)();
    };
}

// The new item dialog at its position (0 a child, 1 before, 2 after the item).
CommandRegistry::Handler NewItem(std::int16_t intNewMode) {
    return [intNewMode] {
        if (frmList_XM* win = ItemListShown()) win->Data_New(intNewMode);
    };
}

}  // namespace

void Commands_Register(CommandRegistry& c) {
    c.Command_Add(QStringLiteral("mnuXMSelect"), ToItemList(&frmList_XM::XMSelect));
    c.Command_Add(QStringLiteral("mnuChild"), NewItem(0));
    c.Command_Add(QStringLiteral("mnuPrevious"), NewItem(1));
    c.Command_Add(QStringLiteral("mnuNext"), NewItem(2));
    c.Command_Add(QStringLiteral("mnuSetSLValue1"), ToItemList(&frmList_XM::SetSLValue1));
    c.Command_Add(QStringLiteral("mnuNodesCopyTo"), &NodesCopyTo);
    c.Command_Add(QStringLiteral("mnuNodesMoveTo"), &NodesMoveTo);
    c.Command_Add(QStringLiteral("mnuListInput"), ToItemList(&frmList_XM::ListInput));
    c.Command_Add(QStringLiteral("mnuListOutput"), ToItemList(&frmList_XM::ListOutput));
    c.Command_Add(QStringLiteral("mnuClassUp"), ToItemList(&frmList_XM::ClassUp));
    c.Command_Add(QStringLiteral("mnuClassDown"), ToItemList(&frmList_XM::ClassDown));
}

}  // namespace itemlist
