#pragma once

#include "itemlist_gui/ItemPlaceDialog.h"
#include "platform/gui/DialogRunner.h"

class QComboBox;
class QLineEdit;
class frmList_XM;

// The dialog "增加非标准项" of route and bridge files: a non-standard item
// added as a child (子项), before (前项) or after (后项) the item selected in the
// item list's tree, with its number, name and unit. Each OK adds one item and
// leaves the dialog open; the next OK adds relative to the item just added.
// Each OK renumbers the file, on the tree page as on the grid page, and
// proposes the number beside the item just added.
class frmDataNew_XM : public ItemPlaceDialog, public DialogRunner<frmDataNew_XM> {
    Q_OBJECT
public:
    explicit frmDataNew_XM(frmList_XM& list);

    // Shows the dialog modal for the item list window; tests answer it
    // through Runner(), which receives the loaded dialog instead.
    static void Run(frmList_XM& list);

    // Writes the proposed number into tbData(0): 子项 1; 前项 the intMe of the
    // sibling shown just before the selected item plus 1 (1 for a first
    // sibling); 后项 the selected item's intMe plus 1. Nothing without a
    // selected item (an empty file keeps "1").
    void ProposeNumber() override;
    // OK: a number that is not numeric, or that rounds (half to even: 2.5 gives
    // 2, 3.5 gives 4) outside 1 to 32767, is refused with "编号必须为整数！"
    // (and, for a number outside, the range on the next line). After a 子项
    // the dialog goes on with 后项: the next OK adds the next sibling of the
    // item just added. The keys go back to the name, selected.
    void bntOK_Click();
    void btnCancel_Click() { reject(); }

    QLineEdit* tbData[2] = {};
    QComboBox* cbData = nullptr;

protected:
    // Shown, the keys start in the name box (the number is proposed).
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    frmList_XM& list_;
};
