#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/gui/DialogRunner.h"

class QPushButton;
class frmList_XM;
namespace dao {
class Recordset;
}
namespace grid {
class TreeNode;
class TreeView;
}  // namespace grid

// The dialog "标准项目表": the standard items of the open file's kind
// (itemTemplate: the route bid-section list for both bid kinds) as a tree with
// check boxes. OK adds every ticked item the file lacks, after those of its
// ancestors the file lacks, and renumbers the file once; "放弃" changes nothing.
class frmXMSelect : public QDialog, public DialogRunner<frmXMSelect> {
    Q_OBJECT
public:
    explicit frmXMSelect(frmList_XM& list);
    ~frmXMSelect() override;

    // Shows the dialog modal; tests answer it through Runner().
    static void Run(frmList_XM& list);

    // Adds the ticked items in the order of the source rows, then renumbers,
    // in one transaction; an error rolls it all back, is shown, the item tree
    // is rebuilt from the rows and the dialog stays open.
    void btnOK_Click();
    void btnCancel_Click() { reject(); }
    void AddCheckedItems();
    // Adds the node's item unless the file has its code; its missing
    // ancestors first, top-down.
    void AddStdItem(const grid::TreeNode& node);

    // The node of a standard item code.
    grid::TreeNode NodeOf(const QString& strWBS) const;

    grid::TreeView* treList_XM = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    frmList_XM& list_;
    std::shared_ptr<dao::Recordset> rs_;
    QStringList order_;
};
