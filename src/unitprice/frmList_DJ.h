#pragma once

#include <QWidget>

#include "platform/gui/SingleInstance.h"

// The window of an open unit-price file (top-left pane).
// Until its window is built this is an empty pane window of that name, so
// that the project can place it.
class frmList_DJ : public QWidget, public SingleInstance<frmList_DJ> {
public:
    // The window, created on first use (the pane layout manager may unload it):
    // Instance(), Exists(), Unload() of SingleInstance.

    // The command "预算价计算(&Y)" (mnuDJComput): with the hourglass, runs the
    // budget price computation of the selected unit-price file
    // (clsFile_DJ::DJComput, one transaction), then lets pending window events
    // run. An error of the run reaches the caller (the command dispatcher shows
    // it); nothing of the failed run stays. Without a selected file it does
    // nothing. The price grid and the lower pane's grids are committed first
    // and requeried afterwards once those panes exist.
    static void DJComput();

private:
    friend class SingleInstance<frmList_DJ>;
    frmList_DJ();
};
