#pragma once

#include <QWidget>

#include "platform/gui/SingleInstance.h"

// The sub-item window of the current item of a cost file (bottom pane).
// Until its window is built this is an empty pane window of that name, so
// that the project can place it.
class frmSubList_XM : public QWidget, public SingleInstance<frmSubList_XM> {
public:
    // The window, created on first use (the pane layout manager may unload it):
    // Instance(), Exists(), Unload() of SingleInstance.

    // The rows the shown tab lists for the current item (its quota lines,
    // quantity-times-price or formula lines); none until the pane's grid exists.
    int datSelected_RowCount() const { return 0; }

private:
    friend class SingleInstance<frmSubList_XM>;
    frmSubList_XM();
};
