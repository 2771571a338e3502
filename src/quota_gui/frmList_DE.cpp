/*
 * Shows the chapters of the selected quota library as a tree and keeps the quota window in step
 * with the chosen chapter. Apart from the root, a node's key is the text form of its row's
 * bookmark in rsList_, so a click can move rsList_ straight to the row, load its quotas and have
 * frmSubList_DE bind them. Form_Activate sets rsList_ and builds the tree, and the handlers do
 * nothing useful before it has run. A new section takes a detour: Data_New asks the library to add
 * it, and the library's notice leads to AddNode, which inserts the node.
 */
#include "quota_gui/frmList_DE.h"

#include <QEvent>
#include <QToolButton>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/VariantArray.h"
#include "platform/dao/Dao.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/FormGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/MsgBox.h"
#include "quota/QuotaChapters.h"
#include "quota/clsFile_DE.h"
#include "quota_gui/QuotaWindowsGui.h"
#include "quota_gui/frmSubList_DE.h"

namespace {
// The one key that is not a bookmark, so it must be ruled out before a key is passed to
// BookmarkFromText.
const QString kRoot = QStringLiteral("ROOT");

// Null reads as 0, so a chapter row without a First value counts as holding no quotas.
std::int32_t IntField(dao::Recordset& rs, const QString& field) {
    const platform::Variant v = rs.Fields(field).Value();
    return v.IsNull() ? 0 : v.ToInt();
}
}  // namespace

frmList_DE::frmList_DE() {
    setObjectName(QStringLiteral("frmList_DE"));
    setWindowFlags(Qt::FramelessWindowHint);
    treList = new grid::TreeView(this);
    treList->setObjectName(QStringLiteral("treList"));
    treList->SetLabelEdit(true);
    treList->on.NodeClick = [this](grid::TreeNode node) { treList_NodeClick(node); };
    treList->on.BeforeLabelEdit = [this](bool& cancel) {
        // The root stands for no row: its label is not edited.
        const grid::TreeNode node = treList->SelectedItem();
        cancel = !node || node.Key() == kRoot;
    };
    treList->on.AfterLabelEdit = [this](bool& cancel, QString& newText) { treList_AfterLabelEdit(cancel, newText); };
    treList->on.MouseDown = [this](int button, int shift, int x, int y) { treList_MouseDown(button, shift, x, y); };
    // Escape in the chapter tree goes back to the project tree, as 退回 does
    // (a label being typed takes its Escape itself).
    treList->on.KeyDown = [this](int& keyCode, int shift) {
        if (keyCode != grid::vbKeyEscape || shift != 0) return;
        keyCode = 0;
        Pane_Close();
    };
}

// Returns false when there is no quota window, without creating one.
bool frmList_DE::Pane_Close() {
    return frmSubList_DE::Exists() && frmSubList_DE::Instance().Pane_Close();
}

grid::TreeNode frmList_DE::LastNode() const { return lastKey_.isEmpty() ? grid::TreeNode() : treList->Node(lastKey_); }

// Reached on showing, on window activation and on the library's reload notice. The tree is rebuilt
// only when the library has a different rsList object, so coming back to the window keeps the
// selection and the expanded nodes.
void frmList_DE::Form_Activate() {
    clsFile_DE* lib = quota::SelectedLibrary();
    if (!lib || !lib->rsList) return;
    Notice_Follow(lib);
    if (rsList_ == lib->rsList) return;
    rsList_ = lib->rsList;
    // Must be cleared with the tree: treList_NodeClick ignores the key it handled last, and a
    // bookmark of the new list may have the same text as one of the old list, which would leave
    // the first chapter unloaded.
    lastKey_.clear();
    treList->Clear();
    treList->Add(QString(), grid::tvwChild, kRoot, lib->Name).SetExpanded(true);
    const std::vector<quota::ChapterNode> nodes = quota::ChapterTree_Nodes(*rsList_);
    // Parents have to precede their children in nodes, because each node is added under a key that
    // must already be in the tree.
    for (const quota::ChapterNode& n : nodes)
        treList->Add(n.parentKey.isEmpty() ? kRoot : n.parentKey, grid::tvwChild, n.key, n.text);
    treList->Node(kRoot).SetExpanded(true);
    basMain::TreeView_SetImage(treList);
    if (nodes.empty()) return;
    const grid::TreeNode first = treList->Node(nodes.front().key);
    treList->SetSelectedItem(first);
    treList_NodeClick(first);
}

// Follows one library at a time. The test for the same library prevents double connections, which
// would insert a new section twice, and the disconnects stop a library left behind from changing
// this tree.
void frmList_DE::Notice_Follow(clsFile_DE* lib) {
    if (followed_ == lib) return;
    disconnect(notice_);
    disconnect(sectionNotice_);
    followed_ = lib;
    notice_ = connect(lib, &clsFile_DE::ListReloaded, this, [this] { Form_Activate(); });
    sectionNotice_ = connect(lib, &clsFile_DE::SectionAdded, this, [this] {
        // AddNode reads the current row of rsList_, so the notice counts only while the followed
        // library is still selected and the tree was built from its present list.
        if (followed_ == quota::SelectedLibrary() && rsList_ == followed_->rsList) AddNode();
    });
}

void frmList_DE::Form_Resize() {
    if (treList->geometry() != rect()) treList->setGeometry(rect());
}

void frmList_DE::ClickNode() { treList_NodeClick(treList->SelectedItem()); }

void frmList_DE::treList_NodeClick(grid::TreeNode node) {
    // A second click on the same chapter returns here, so its quotas are not loaded again and the
    // quota grid keeps its place.
    if (!node || node.Key() == kRoot || node.Key() == lastKey_) return;
    clsFile_DE* lib = quota::SelectedLibrary();
    if (!lib || !rsList_) return;
    // The row has to be current before First and Count are read from it. Commands_ByPlace below
    // reads First from the same row.
    rsList_->SetBookmark(dao::BookmarkFromText(node.Key()));
    lastKey_ = node.Key();
    lib->SubList_Load(IntField(*rsList_, QStringLiteral("First")), IntField(*rsList_, QStringLiteral("Count")));
    frmSubList_DE& quotas = frmSubList_DE::Instance();
    // Bound after SubList_Load so that the window takes up the rows just loaded, and before
    // RegionSearch, which may move the grid within them.
    quotas.Quotas_Bind();
    const QString tab = quotas.tbSubList_DE->SelectedKey();
    if (tab == QStringLiteral("工作内容")) quotas.TipText_Show(lib->Context_Get());
    if (tab == QStringLiteral("附注")) quotas.TipText_Show(lib->Note_Get());
    RegionSearch();
    Commands_ByPlace(node);
}

// With quotas chosen for an item of a cost file in the composite index library
// (4), the quota grid moves to the first quota whose name holds the region
// name of the cost file's "工程所在地" ("3) 江西" gives "江西").
void frmList_DE::RegionSearch() {
    clsFile_DE* lib = quota::SelectedLibrary();
    clsFile_XX* xx = quota::SelectedCostFile();
    if (basMain::intDESelectTo != 3 || !lib || lib->FID() != 4 || !xx) return;
    if (!lib->rsSubList || lib->rsSubList->RecordCount() == 0) return;
    // Read without Param_Row's message: a kind whose sheet lacks the property skips the search.
    auto params = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("ParamXM"));
    if (!params) return;
    params->SetIndex(QStringLiteral("TableNo_Name"));
    params->Seek(QStringLiteral("="),
                 {basPublic::File_TableNo(static_cast<FType>(xx->intFType)), QStringLiteral("工程所在地")});
    if (params->NoMatch()) return;
    const int row = params->Fields(QStringLiteral("Row")).Value().ToInt();
    // The row number comes from the parameter table and the array from the cost file, so the two
    // need not agree. Column 1, which is read next, needs at least two columns.
    if (!xx->PropertyArray || row < 0 || row >= xx->PropertyArray->RowCount() || xx->PropertyArray->ColCount() < 2)
        return;
    QString text = xx->PropertyArray->Text(row, 1);
    const qsizetype paren = text.indexOf(QLatin1Char(')'));
    // Skips the parenthesis and the blank after it: in "3) 江西" the parenthesis is at 1, so the
    // text from 3 on is kept. A value without a parenthesis is searched for whole.
    if (paren >= 0) text = text.mid(paren + 2);
    // The search runs on a clone, so a miss leaves the quota grid where it was. A clone shares its
    // bookmarks with the original, so the one found can be handed to the grid.
    const auto copy = lib->rsSubList->Clone();
    copy->FindFirst(QStringLiteral("Name Like ") + dao::LikePattern::Contains(text));
    if (copy->NoMatch()) return;
    frmSubList_DE::Instance().Quotas_MoveTo(copy->Bookmark());
}

// A node directly under the root is a chapter, and anything deeper a section. Sections can be
// added only at chapters, and only in a kind of library whose chapters do not hold quotas
// themselves; where they do, the quota grid is shown for the chapter instead.
void frmList_DE::Commands_ByPlace(const grid::TreeNode& node) {
    clsFile_DE* lib = quota::SelectedLibrary();
    frmSubList_DE& quotas = frmSubList_DE::Instance();
    ShellHost& host = ShellHost_Get();
    if (node.Parent() && node.Parent().Key() == kRoot) {
        quotas.btnAdd->setEnabled(false);
        quotas.tdbgValue->setVisible(false);
        quotas.tdbgSubList_DE->setVisible(false);
        const bool composite = lib && Kinds::LibraryOf(lib->intFType).chaptersHoldQuotas;
        host.Menu_SetEnabled(QStringLiteral("mnuList_DE_AddNew"), !composite);
        if (composite) quotas.tdbgSubList_DE->setVisible(true);
        host.Menu_SetEnabled(QStringLiteral("mnuValue_DE_AddNew"), false);
        host.Menu_SetEnabled(QStringLiteral("mnuDE999"), false);
    } else {
        host.Menu_SetEnabled(QStringLiteral("mnuList_DE_AddNew"), false);
        // A First above 0 means that the section holds quotas. The consumption grid is only ever
        // hidden here, when there are none; showing it is left to the quota window.
        const bool holds = rsList_ && IntField(*rsList_, QStringLiteral("First")) > 0;
        quotas.tdbgSubList_DE->setVisible(holds);
        if (!holds) quotas.tdbgValue->setVisible(false);
    }
}

void frmList_DE::Data_New() {
    clsFile_DE* lib = quota::SelectedLibrary();
    const grid::TreeNode selected = treList->SelectedItem();
    if (!lib || !rsList_ || !selected) return;
    if (selected.Key() == kRoot) {
        vb::MsgBox(QStringLiteral("不能增加章！"));
        return;
    }
    if (Kinds::LibraryOf(lib->intFType).chaptersHoldQuotas) {
        vb::MsgBox(QStringLiteral("补充综合指标不能增加项目,请直接增加指标定额！"));
        return;
    }
    // Finds the section whose serial number the new one follows. Under a chapter with sections 1
    // to 4 this is the fourth and the new serial is 5; a chapter without sections starts at 1.
    grid::TreeNode last = selected;
    while (last.Children() > 0) last = last.Child().LastSibling();
    const auto rows = rsList_->Clone();
    rows->SetBookmark(dao::BookmarkFromText(selected.Key()));
    const std::int32_t parent = IntField(*rows, QStringLiteral("Code"));
    std::int32_t serial = 1;
    if (selected.Children() > 0) {
        rows->SetBookmark(dao::BookmarkFromText(last.Key()));
        serial = IntField(*rows, QStringLiteral("SerialNo")) + 1;
    }
    // A code of 0 means that no number is left in the chapter, and nothing is added.
    const std::int32_t code = quota::Section_Code(FType{lib->intFType}, parent, serial);
    if (code == 0) {
        vb::MsgBox(QStringLiteral("本章的节号已用完，不能再增加！"));
        return;
    }
    // The tree inserts the new section on the library's notice.
    lib->Section_Add(parent, static_cast<std::int16_t>(serial), code);
}

// Expects rsList_ to stand on the new row, since the parent, the number, the name and the node's
// key are all taken from there.
void frmList_DE::AddNode() {
    if (!rsList_) return;
    const QByteArray bookmark = rsList_->Bookmark();
    const std::int32_t parent = IntField(*rsList_, QStringLiteral("Parent"));
    const std::int32_t serial = IntField(*rsList_, QStringLiteral("SerialNo"));
    const QString text = rsList_->Fields(QStringLiteral("SerialNo")).Value().ToString() + QStringLiteral(".") +
                         rsList_->Fields(QStringLiteral("Name")).Value().ToString();
    QString parentKey = kRoot;
    // Parent holds the Code of the parent row, or 0 at the top. When that row or its node is not
    // found, the new node goes under the root.
    if (parent != 0) {
        const auto rows = rsList_->Clone();
        rows->FindFirst(QStringLiteral("Code=") + QString::number(parent));
        if (!rows->NoMatch() && treList->Node(dao::BookmarkToText(rows->Bookmark())))
            parentKey = dao::BookmarkToText(rows->Bookmark());
    }
    const grid::TreeNode parentNode = treList->Node(parentKey);
    const auto rows = rsList_->Clone();
    QString before;
    // Finds the first sibling whose number is not below the new one, to insert in front of it.
    // Among 1, 2 and 4 a new 3 goes before 4; with no such sibling the node is added at the end.
    for (grid::TreeNode child = parentNode.Child(); child; child = child.Next()) {
        rows->SetBookmark(dao::BookmarkFromText(child.Key()));
        if (IntField(*rows, QStringLiteral("SerialNo")) >= serial) {
            before = child.Key();
            break;
        }
    }
    rsList_->SetBookmark(bookmark);
    const QString key = dao::BookmarkToText(bookmark);
    const grid::TreeNode node = before.isEmpty() ? treList->Add(parentKey, grid::tvwChild, key, text)
                                                 : treList->Add(before, grid::tvwPrevious, key, text);
    basMain::TreeView_SetImage(treList);
    // The first click returns at once if the parent was the chapter loaded last. The second leaves
    // rsList_ on the new section with its quotas loaded and the menu commands set for it.
    if (parent != 0) {
        treList_NodeClick(parentNode);
        treList_NodeClick(node);
    }
    treList->SetSelectedItem(node);
    treList->ItemByKey(key).EnsureVisible();
    // The new section is named at once with F2: the tree has the focus.
    treList->setFocus(Qt::OtherFocusReason);
}

// Returns a clone, so the caller can read or move it without disturbing rsList_. A non-empty
// lastKey_ shows that a chapter has been loaded and that rsList_ therefore stands on a chosen row.
std::shared_ptr<dao::Recordset> frmList_DE::NewDECode_Section() {
    clsFile_DE* lib = quota::SelectedLibrary();
    grid::TreeNode node = treList->SelectedItem();
    if (!lib || !rsList_ || !node || node.Key() == kRoot || lastKey_.isEmpty()) return nullptr;
    const auto rows = rsList_->Clone();
    rows->SetBookmark(rsList_->Bookmark());
    // For some kinds and codes the new number is taken from the last section on the same level,
    // whichever one is selected.
    if (quota::DECode_UsesLastSibling(FType{lib->intFType}, IntField(*rsList_, QStringLiteral("Code")))) {
        const grid::TreeNode lastSibling = node.LastSibling();
        if (lastSibling && lastSibling.Key() != node.Key()) rows->SetBookmark(dao::BookmarkFromText(lastSibling.Key()));
    }
    return rows;
}

// Gives 0 when no chapter is chosen, so callers have to test for it before using the code.
std::int32_t frmList_DE::NewDECode() {
    clsFile_DE* lib = quota::SelectedLibrary();
    const std::shared_ptr<dao::Recordset> section = NewDECode_Section();
    return lib && section ? quota::DECode_Reserve(*lib, *section) : 0;
}

// Cancelling puts the old label back, which keeps the tree in line with the stored name when the
// root was edited or the update failed.
void frmList_DE::treList_AfterLabelEdit(bool& cancel, QString& newText) {
    const grid::TreeNode node = treList->SelectedItem();
    if (!node || node.Key() == kRoot || !rsList_) {
        cancel = true;
        return;
    }
    try {
        const auto rows = rsList_->Clone();
        rows->SetBookmark(dao::BookmarkFromText(node.Key()));
        rows->Edit();
        // Labels carry the number in front of the name, as AddNode builds them ("3." and the
        // name), so the typed text is turned into a bare name before it is stored.
        rows->Fields(QStringLiteral("Name")) = platform::Variant(quota::ChapterName_FromLabel(newText));
        rows->Update();
    } catch (const platform::Error& e) {
        vb::MsgBox(e.Description());
        cancel = true;
    }
}

void frmList_DE::treList_MouseDown(int button, int shift, int, int) {
    basMain::PopMenu(button, shift, QStringLiteral("treList_DE"));
}

void frmList_DE::Data_Delete() {
    clsFile_DE* lib = quota::SelectedLibrary();
    if (lib && quota::Library_Protected(*lib)) quota::Library_ShowProtected();
}

void frmList_DE::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Activate();
}

void frmList_DE::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Activation also leads to Form_Activate, since another library may have been selected while this
// window stayed visible. With the same list it returns early.
bool frmList_DE::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(event);
}
