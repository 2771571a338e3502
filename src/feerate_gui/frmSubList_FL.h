#pragma once

#include <QWidget>

#include "platform/gui/PaneCommands.h"
#include "platform/gui/SingleInstance.h"

namespace grid {
class DataControl;
class DataGrid;
}  // namespace grid

// The fifteen rates of the open fee-rate file (bottom pane), in three splits
// "其他直接费（%）", "现场经费（%）", "间接费（%）" beside code and name, each rate
// "0.000"; bound to the selected file's rsList like the category pane. An
// edited rate is committed and the row's sums are formed again at once.
//
// The edit members and Multiply are those of the pane interface; the main
// window's "乘系数" calls Multiply with the number of its coefficient box.
class frmSubList_FL : public QWidget, public SingleInstance<frmSubList_FL>, public PaneCommands {
    Q_OBJECT
public:
    // The window, created on first use (the pane layout manager may unload it):
    // Instance(), Exists(), Unload() of SingleInstance.

    // Multiplies, in every row of the list whatever rows are selected, the
    // rates of the columns selected by heading in the splits 1 to 3 (never
    // code and name), each rounded to three decimals half away from zero
    // (feerate::Rate_Multiply: 2.469 × 0.5 gives 1.235); every row is saved
    // and its sums formed again, also with no column selected. The current row
    // stays where it was.
    bool Multiply(float sngXS) override;
    void Data_Copy() override {}
    void Data_New() {}
    void Data_Delete() override;

    void Form_Activate();
    void Form_Resize();
    // Commits the row (a refused write is reported), then forms its sums.
    void tdbgSubList_FL_AfterColUpdate(int col);

    grid::DataControl* datSubList_FL = nullptr;
    grid::DataGrid* tdbgSubList_FL = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class SingleInstance<frmSubList_FL>;
    frmSubList_FL();
    QMetaObject::Connection notice_;  // the shown file's RatesChanged
};
