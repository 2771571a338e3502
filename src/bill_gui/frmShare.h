#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/gui/DialogRunner.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
namespace dao {
class Recordset;
}
namespace grid {
class TreeNode;
class TreeView;
}  // namespace grid

// The dialog "摊销费分摊": the amount of the bill row that the bill report
// shows (the source) is spread over the rows ticked in its tree, by centrally
// mixed concrete (mode 0) or by bill amount (mode 1). The tree holds the
// source's siblings and the rows below them, or with "跨章分摊" every row of
// the bill below "1"; all start unticked. "分摊" writes each candidate's tick
// into isJoin_Share, marks the source Shared and writes the receivers' share
// terms (bill::List_Share) in one transaction; the amounts change at
// the next apportioning run. Made afresh at each opening.
class frmShare : public QDialog, public DialogRunner<frmShare> {
    Q_OBJECT
public:
    frmShare();
    ~frmShare() override;

    // Shows the dialog modal over the selected cost file; tests answer it
    // through Runner().
    static void Run();

    // Rebuilds the candidate tree for the state of chkExShare.
    void chkExShare_Click();
    // "分摊": apportions the report's current row and closes the dialog.
    void bntOK_Click();
    void btnCancel_Click() { reject(); }

    // The node of a candidate code (null when the tree lacks it).
    grid::TreeNode NodeOf(const QString& strWBS) const;

    // Index 0 "按集中拌混凝土用量分摊" and index 2 "按清单金额比重分摊".
    QRadioButton* optShareMode[3] = {};
    grid::TreeView* tvShare = nullptr;
    QCheckBox* chkExShare = nullptr;
    QPushButton* bntOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void Form_Load();
    void Share_Apply(const QString& strWBS);

    std::shared_ptr<dao::Recordset> rsShare_;
    std::int16_t intShareMode_ = 0;
};
