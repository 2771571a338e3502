#pragma once

#include <memory>

#include "itemlist_gui/ItemPlaceDialog.h"
#include "platform/gui/DialogRunner.h"

class QComboBox;
class QLineEdit;
class clsFile_XX;
class frmList_XM;
namespace costfile {
class ItemTreeView;
}
namespace dao {
class Recordset;
}
namespace grid {
class TreeView;
}

// The dialog "复制或移动项目到": the target of a copy or move of the item
// selected in the item list's tree. The user picks a file of the same kind
// (cbFile_XX; a move keeps the file shown), a reference item in its tree, the
// position 子项, 前项 or 后项 and the number. OK sets the item list window's
// strWBS_EditTo (the target code) and lngFID_EditTo (0 for the file shown)
// and, when an item holds the code, moves it and the unbroken run of siblings
// after it one number down. The freeing runs in the caller's transaction (a
// savepoint of it): the command that runs the dialog begins its transaction
// first, so a copy or move that fails afterwards leaves the siblings as they
// were.
class frmEditTo_XM : public ItemPlaceDialog, public DialogRunner<frmEditTo_XM> {
    Q_OBJECT
public:
    frmEditTo_XM(frmList_XM& list, const QString& strCaption, bool blnFileChoice);
    ~frmEditTo_XM() override;

    // Shows the dialog modal with the caption (strWBS_EditTo cleared first);
    // tests answer it through Runner(), which receives the loaded dialog.
    static void Run(frmList_XM& list, const QString& strCaption, bool blnFileChoice);

    // Shows the chosen file's tree with its reference item selected.
    void cbFile_XX_Click();
    void treList_XM_NodeClick();
    // 子项 1; 前项 the intMe of the sibling shown before the reference item
    // plus 1 (1 for a first sibling); 后项 the reference item's intMe plus 1.
    void ProposeNumber() override;
    // The checks in order: no reference item "您需要选择目标位置参考项目！"; a
    // number that is not numeric or whose whole part (2.7 gives 2) is outside
    // 1..32767 "编号必须是整数！"; 子项 of an item with calculation rows
    // "目标父项已有计算细目，您必须删除后才能移动或复制！"; a top-level target
    // "不能移动或复制成为第一层项目！"; in the file shown a target in the item's
    // own subtree "不能移动或复制到该项目自身或其子项中！". Each keeps the dialog
    // open. Then the code is freed and the dialog closes.
    void bntOK_Click();

    QComboBox* cbFile_XX = nullptr;
    grid::TreeView* treList_XM = nullptr;
    QLineEdit* tbMe = nullptr;

protected:
    // Shown, the keys start in the tree: the reference item is chosen first.
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    std::shared_ptr<clsFile_XX> TargetFile() const;
    frmList_XM& list_;
    std::unique_ptr<costfile::ItemTreeView> treeView_;
    std::shared_ptr<dao::Recordset> rs_;
    std::shared_ptr<clsFile_XX> target_;
};
