/*
 * Fills a tree of check boxes from a recordset of standard items and copies the ticked ones into
 * the selected file. The recordset stays open as long as the dialog: a node's key is its row's
 * bookmark written as text, so a ticked node leads straight back to its row. The same keys, kept
 * in row order, set the order of adding. Additions go to the file and the item list's tree
 * together, inside one transaction.
 */
#include "itemlist_gui/frmXMSelect.h"

#include <QGuiApplication>
#include <QHash>
#include <QPushButton>
#include <QScreen>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist_gui/frmList_XM.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/MarkCheck.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/FormGui.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace {

// Looked up afresh at each use; null without an open project, so callers test it.
std::shared_ptr<clsFile_XX> StdItemFile() {
    return basMain::gclsProject ? basMain::gclsProject->mFiles_XX().SelectedFile() : nullptr;
}

}  // namespace

frmXMSelect::frmXMSelect(frmList_XM& list) : list_(list) {
    setObjectName(QStringLiteral("frmXMSelect"));
    setWindowTitle(QStringLiteral("标准项目表"));
    // No control box: the two buttons close the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    treList_XM = new grid::TreeView(this);
    treList_XM->setObjectName(QStringLiteral("treList_XM"));
    treList_XM->SetCheckBoxes(true);
    treList_XM->SetLabelEdit(false);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("放弃"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    // Comes last because it fills the tree created above.
    Form_Load();
}

frmXMSelect::~frmXMSelect() = default;

void frmXMSelect::Run(frmList_XM& list) {
    frmXMSelect dialog(list);
    RunModal(dialog);
}

void frmXMSelect::Form_Load() {
    // Three fifths of the screen's height, half its width (the application
    // places it as it first shows).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        resize(area.width() / 2, area.height() * 3 / 5);
    }
    const auto file = StdItemFile();
    if (!file || !basMain::gclsProject) return;
    const Kinds::FileKind* kind = Kinds::FindFile(file->intFType);
    // A file type without an entry in Kinds serves as its own template type.
    const FType type = kind ? kind->itemTemplate : static_cast<FType>(file->intFType);
    rs_ = basMain::gclsDB_Tarvo->List_XM_Load(basMain::gclsProject->PType, type);
    // EOF and BOF together mean no rows: the tree and order_ stay empty.
    if (rs_->IsEOF() && rs_->IsBOF()) return;
    // Rows by Parent, then intMe: every parent comes before its children.
    QHash<QString, QString> keyOf;
    // keyOf leads from an item's WBS to its node key. A row with WBS "1" and Parent "0" becomes a
    // root; a later row with Parent "1" finds that key and goes below it.
    for (rs_->MoveFirst(); !rs_->IsEOF(); rs_->MoveNext()) {
        const QString key = dao::BookmarkToText(rs_->Bookmark());
        const QString parent = rs_->Fields(QStringLiteral("Parent")).Value().ToString();
        const QString name = rs_->Fields(QStringLiteral("Name")).Value().ToString();
        if (parent == QLatin1String("0")) {
            treList_XM->Add(QString(), grid::tvwLast, key,
                            rs_->Fields(QStringLiteral("intMe")).Value().ToString() + QLatin1Char('.') + name);
        } else {
            const QString parentKey = keyOf.value(parent);
            // A row whose parent has no node is left out. It never enters keyOf, so rows below it
            // are left out too.
            if (parentKey.isEmpty()) continue;
            treList_XM->Add(parentKey, grid::tvwChild, key,
                            rs_->Fields(QStringLiteral("strMe")).Value().ToString() + QLatin1Char(' ') + name);
        }
        keyOf.insert(rs_->Fields(QStringLiteral("WBS")).Value().ToString(), key);
        order_ << key;
    }
    basMain::TreeView_SetImage(treList_XM);
    for (const grid::TreeNode& node : treList_XM->Nodes())
        if (!node.Parent()) node.Item()->setExpanded(true);
}

grid::TreeNode frmXMSelect::NodeOf(const QString& strWBS) const {
    if (!rs_) return {};
    // Searching a clone leaves the current row of rs_ where it was.
    const auto look = rs_->Clone();
    look->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strWBS));
    if (look->NoMatch()) return {};
    return treList_XM->Node(dao::BookmarkToText(look->Bookmark()));
}

void frmXMSelect::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // "放弃" 500 twips from the right and bottom edges, "确定" 300 twips left of
    // it, the tree above them.
    const int margin = basMain::Twips_ToPixels(500);
    const int gap = basMain::Twips_ToPixels(300);
    const int w = btnCancel->sizeHint().width();
    const int h = btnCancel->sizeHint().height();
    // With a margin of 33 pixels, a gap of 20 and buttons 80 wide, a 600 wide dialog puts this one
    // at x = 487 and btnOK at 387.
    btnCancel->setGeometry(width() - w - margin, height() - h - margin, w, h);
    btnOK->setGeometry(btnCancel->x() - gap - w, btnCancel->y(), w, h);
    treList_XM->setGeometry(0, 0, qMax(0, width() - basMain::Twips_ToPixels(100)),
                            qMax(0, btnOK->y() - basMain::Twips_ToPixels(100)));
}

void frmXMSelect::btnOK_Click() {
    dao::Transaction trans(*basMain::gclsDB_Tarvo->Database());
    // The item list adds the items chosen to the tree it shows itself.
    dao::MarkCheck_Shown(basMain::gclsDB_Tarvo->Database().get(), clsFile_XX::kMarkTables,
                         static_cast<unsigned>(clsFile_XX::Change::Items));
    try {
        AddCheckedItems();
        trans.Commit();
    } catch (const std::exception& e) {
        // Rolled back before the message, so the transaction does not stay open while the box
        // waits.
        trans.Rollback();
        vb::ShowError(e);
        // AddNode may already have shown items that the rollback removed. An error in the rebuild
        // itself is dropped, as the first one has been shown.
        try {
            list_.RecordUpdate();
        } catch (const std::exception&) {
        }
        return;
    }
    accept();
}

void frmXMSelect::AddCheckedItems() {
    // Reads the ticks in row order, not in the order the user set them.
    for (const QString& key : order_)
        if (const grid::TreeNode node = treList_XM->Node(key); node && node.Checked()) AddStdItem(node);
    // Once after the loop, not per item, and also when nothing was ticked.
    list_.aDeepSeach();
}

// Climbs until it meets an item the file has, then adds on the way back down. With A above B above
// C and only A in the file, C calls B, B calls A, A returns at once, then B and C are added.
// Ancestors need no tick of their own.
void frmXMSelect::AddStdItem(const grid::TreeNode& node) {
    const auto file = StdItemFile();
    if (!file || !rs_) return;
    rs_->SetBookmark(dao::BookmarkFromText(node.Key()));
    if (file->ItemExisted(rs_->Fields(QStringLiteral("WBS")).Value().ToString())) return;
    if (const grid::TreeNode parent = node.Parent()) AddStdItem(parent);
    // The call for the parent moved rs_ to another row; without this second positioning the
    // parent's row would be copied again.
    rs_->SetBookmark(dao::BookmarkFromText(node.Key()));
    file->List_AddNew_STD(*rs_);
    list_.AddNode();
}
