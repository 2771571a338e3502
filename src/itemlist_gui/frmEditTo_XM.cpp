/*
 * Lets the user pick a reference item and a place beside it, and leaves the resulting code in the
 * list window's strWBS_EditTo, with lngFID_EditTo telling which file it belongs to. Choosing a
 * file replaces the tree, rs_ and target_ together, because the tree's keys are used as bookmarks
 * of rs_. OK checks the selection, the number, the new parent, the level and the subtree in that
 * order, and only then moves an item that already holds the code. After Run an empty strWBS_EditTo
 * means that no target was chosen.
 */
#include "itemlist_gui/frmEditTo_XM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "costfile/clsFile_XX.h"
#include "costfile_gui/ItemTreeGui.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist_gui/frmList_XM.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/FormGui.h"
#include "platform/vb/MsgBox.h"
#include "project/basPublic.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace {

QString EditToText(dao::Recordset& rs, const QString& field) { return rs.Fields(field).Value().ToString(); }

// The result is null without an open project, so callers test it before they use the file.
std::shared_ptr<clsFile_XX> EditToShownFile() {
    return basMain::gclsProject ? basMain::gclsProject->mFiles_XX().SelectedFile() : nullptr;
}

}  // namespace

frmEditTo_XM::frmEditTo_XM(frmList_XM& list, const QString& strCaption, bool blnFileChoice) : list_(list) {
    setObjectName(QStringLiteral("frmEditTo_XM"));
    setWindowTitle(strCaption);
    auto* layout = new QGridLayout(this);
    cbFile_XX = new QComboBox(this);
    cbFile_XX->setObjectName(QStringLiteral("cbFile_XX"));
    cbFile_XX->setEnabled(blnFileChoice);
    layout->addWidget(cbFile_XX, 0, 0, 1, 2);
    treList_XM = new grid::TreeView(this);
    treList_XM->setObjectName(QStringLiteral("treList_XM"));
    treList_XM->SetLabelEdit(false);
    layout->addWidget(treList_XM, 1, 0, 1, 2);
    treeView_ = std::make_unique<costfile::ItemTreeView>(*treList_XM);
    layout->addWidget(Options_Make(QStringLiteral("选择项之")), 2, 0);
    auto* number = new QGroupBox(QStringLiteral("编号"), this);
    auto* numberBox = new QHBoxLayout(number);
    tbMe = new QLineEdit(number);
    tbMe->setObjectName(QStringLiteral("tbMe"));
    numberBox->addWidget(tbMe);
    layout->addWidget(number, 2, 1);
    layout->addLayout(Buttons_Make([this] { bntOK_Click(); }, [this] { reject(); }), 3, 0, 1, 2);
    // The signal activated fires only on a choice by the user; Form_Load sets the index from code
    // and therefore calls the handler itself.
    connect(cbFile_XX, &QComboBox::activated, this, [this](int) { cbFile_XX_Click(); });
    treList_XM->on.NodeClick = [this](grid::TreeNode) { treList_XM_NodeClick(); };
    // This comes last because it fills cbFile_XX, loads the tree and, through optNM_Click, writes
    // into tbMe.
    Form_Load();
}

frmEditTo_XM::~frmEditTo_XM() = default;

void frmEditTo_XM::showEvent(QShowEvent* event) {
    ItemPlaceDialog::showEvent(event);
    treList_XM->setFocus(Qt::OtherFocusReason);
}

void frmEditTo_XM::Run(frmList_XM& list, const QString& strCaption, bool blnFileChoice) {
    // Cancelling writes no code, so without this a code left by an earlier run would pass for the
    // answer.
    list.strWBS_EditTo.clear();
    frmEditTo_XM dialog(list, strCaption, blnFileChoice);
    RunModal(dialog);
}

void frmEditTo_XM::Form_Load() {
    basMain::Form_Center(this);
    const auto shown = EditToShownFile();
    if (!shown) return;
    const auto& files = basMain::gclsProject->mFiles_XX().mFiles;
    int chosen = -1;
    for (int i = 1; i <= files.Count(); ++i) {
        const auto file = files.At(i);
        if (file->intFType != shown->intFType) continue;
        // The count before the item is added is the index it will get. It differs from the
        // position in the file list when files of another type are skipped: if the second of three
        // files is skipped and the third is shown, chosen is 1.
        if (file == shown) chosen = cbFile_XX->count();
        cbFile_XX->addItem(file->Name, file->FID());
    }
    cbFile_XX->setCurrentIndex(chosen);
    cbFile_XX_Click();
    // The proposal needs rs_ and the selected node, so the option is set after the tree is loaded.
    // With an item numbered 3 selected, the box gets 4.
    optNM_Click(2);
}

std::shared_ptr<clsFile_XX> frmEditTo_XM::TargetFile() const { return target_; }

void frmEditTo_XM::cbFile_XX_Click() {
    // All three are dropped first, so that an early return below leaves no rows of the previous
    // file behind; bntOK_Click refuses while rs_ is null.
    treList_XM->Clear();
    rs_.reset();
    target_.reset();
    const auto shown = EditToShownFile();
    if (!shown || cbFile_XX->currentIndex() < 0) return;
    const std::int32_t fid = cbFile_XX->currentData().toInt();
    if (fid == shown->FID()) {
        // Zero stands for the file shown; bntOK_Click makes its subtree check only in that case.
        list_.lngFID_EditTo = 0;
        target_ = shown;
        if (!list_.rsList()) return;
        // Bookmarks are interchangeable between a recordset and its clone, so the keys of the
        // list's tree also find their rows in rs_, while the list's current row stays put.
        rs_ = list_.rsList()->Clone();
        grid::TreeView& tree = list_.treList_XM();
        const grid::TreeNode selected = tree.SelectedItem();
        const std::vector<grid::TreeNode> nodes = tree.Nodes();
        if (nodes.empty()) return;
        basPublic::TreeView_Copy(nodes.front(), *treList_XM);
        // The item to be copied or moved starts as the reference item; its key finds the matching
        // node in the copied tree.
        if (selected) treList_XM->SetSelectedItem(treList_XM->Node(selected.Key()));
        return;
    }
    list_.lngFID_EditTo = fid;
    target_ = basMain::gclsProject->mFiles_XX().Item(basPublic::File_Key(FType{shown->intFType}, fid));
    // A file whose rows are not loaded yet has no rsList to clone.
    if (!target_->rsList) target_->List_Load();
    rs_ = target_->rsList->Clone();
    target_->initTreeView(*treeView_);
}

void frmEditTo_XM::treList_XM_NodeClick() { ProposeNumber(); }

// The numbers are read from rs_, the rows of the chosen file, which need not be the file the item
// list shows.
void frmEditTo_XM::ProposeNumber() { Propose(rs_.get(), treList_XM->SelectedItem(), *tbMe); }

// Each refusal returns without accept, so the dialog stays open for another try.
void frmEditTo_XM::bntOK_Click() {
    const grid::TreeNode node = treList_XM->SelectedItem();
    if (!node || !rs_) {
        vb::MsgBox(QStringLiteral("您需要选择目标位置参考项目！"), vb::vbOKOnly);
        return;
    }
    // The whole part below the number (2.7 gives 2) must be an item number.
    const std::optional<std::int16_t> number = Number_Read(tbMe->text(), Rounding::Down);
    if (!number) {
        vb::MsgBox(Number_Refusal(QStringLiteral("编号必须是整数！"), tbMe->text()), vb::vbOKOnly);
        return;
    }
    rs_->SetBookmark(dao::BookmarkFromText(node.Key()));
    const bool child = optNM[0]->isChecked();
    const QString strT = EditToText(*rs_, QStringLiteral("WBS"));
    // Only a child placement makes the reference item itself the new parent; the other two options
    // put the item under the parent it already has.
    if (child && target_ && target_->SubItemExisted(strT)) {
        vb::MsgBox(QStringLiteral("目标父项已有计算细目，您必须删除后才能移动或复制！"), vb::vbOKOnly);
        return;
    }
    // With reference item 1.3 and number 4, the code is 1.3.4 for a child and 1.4 for both other
    // options: before and after differ only in the number proposed.
    const QString p = child ? strT : EditToText(*rs_, QStringLiteral("Parent"));
    const QString c = basPublic::WBS_Make(p, QString::number(*number));
    // Reached when the place is before or after a first-level item, whose siblings are first-level
    // too.
    if (basPublic::WBS_Class(c) < 2) {
        vb::MsgBox(QStringLiteral("不能移动或复制成为第一层项目！"), vb::vbOKOnly);
        list_.strWBS_EditTo.clear();
        return;
    }
    // Within the file shown the target may not lie in the item's own subtree,
    // checked before any code is freed.
    if (list_.lngFID_EditTo == 0 && list_.rsList()) {
        const grid::TreeNode source = list_.treList_XM().SelectedItem();
        if (source) {
            const auto rs = list_.rsList()->Clone();
            rs->SetBookmark(dao::BookmarkFromText(source.Key()));
            // The added dot limits the match to real descendants: for source 1.2 it catches 1.2.5
            // but not 1.20.
            if (c.startsWith(EditToText(*rs, QStringLiteral("WBS")) + QLatin1Char('.'))) {
                vb::MsgBox(QStringLiteral("不能移动或复制到该项目自身或其子项中！"), vb::vbOKOnly);
                return;
            }
        }
    }
    // Set before the freeing below; the catch block clears it again, so a failed attempt leaves no
    // target behind.
    list_.strWBS_EditTo = c;
    const auto look = rs_->Clone();
    look->FindFirst(QStringLiteral("WBS = ") + dao::Quote(c));
    if (!look->NoMatch()) {
        // A savepoint of the command's transaction: a failure here undoes only
        // the freeing, and the dialog stays open.
        dao::Transaction trans(*basMain::gclsDB_Tarvo->Database());
        try {
            const QString occupant = dao::BookmarkToText(look->Bookmark());
            // The item in the way gets the next number under the same parent: if 1.4 is taken, its
            // holder is sent to 1.5.
            const QString moved =
                basPublic::WBS_Make(EditToText(*look, QStringLiteral("Parent")),
                                    QString::number(look->Fields(QStringLiteral("intMe")).Value().ToInt() + 1));
            // This is the dialog's own tree, which belongs to the same file as rs_, also when that
            // is not the file shown.
            const auto tree = basPublic::ItemTree_Of(*treList_XM);
            rs_->SetBookmark(look->Bookmark());
            basPublic::Nodes_MoveTo(rs_.get(), *tree, {tree.get(), occupant}, moved);
            trans.Commit();
        } catch (const std::exception& e) {
            trans.Rollback();
            list_.strWBS_EditTo.clear();
            vb::ShowError(e);
            // The list is read again after the rollback. A second failure here is swallowed,
            // because the first error has already been shown and no exception may escape into Qt's
            // event handling.
            try {
                list_.RecordUpdate();
            } catch (const std::exception&) {
            }
            return;
        }
    }
    // The target code is free at this point, either because no row held it or because its holder
    // has been moved.
    accept();
}
