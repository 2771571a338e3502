#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

#include "platform/gui/DialogRunner.h"

class QPushButton;
class QRadioButton;

// The dialog "乘系数调价": multiplies the bill's amounts by the coefficient of
// the main window's box tbXS over the whole bill (optDoMode 0), the chapter
// chosen in the report navigator (1) or the rows selected in the bill report
// (2), rows that take no part (isNotJoin) excepted; optDo decides the
// analysis tables (0 their fees scaled by the fee factor, 1 and 2 kept). Then
// the bill totals again, the copies into the analysis and estimate sheets and
// the bill report requeried: one transaction from "确定" to the requery. Made
// afresh at each opening, with range 0 and "不调整" set.
class frmDo : public QDialog, public DialogRunner<frmDo> {
    Q_OBJECT
public:
    frmDo();
    ~frmDo() override;

    // Shows the dialog modal; tests answer it through Runner().
    static void Run();

    // "确定": runs the adjustment and closes; a coefficient that is no number
    // of single range, or range 2 without selected rows, is refused and the
    // dialog stays open with nothing changed, as it does after an error.
    void btnOK_Click();
    // "放弃": closes without change.
    void btnCancel_Click() { reject(); }

    // "清单中所有项目", "本章所有项目", "已作选择标记的项目".
    QRadioButton* optDoMode[3] = {};
    // "调综合费率", "调工料机单价", "不调整".
    QRadioButton* optDo[3] = {};
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
