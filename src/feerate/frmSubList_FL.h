#pragma once

#include <QWidget>

#include "platform/gui/SingleInstance.h"

// The rate columns of an open fee-rate file (bottom pane).
// Until its window is built this is an empty pane window of that name, so
// that the project can place it.
class frmSubList_FL : public QWidget, public SingleInstance<frmSubList_FL> {
public:
    // The window, created on first use (the pane layout manager may unload it):
    // Instance(), Exists(), Unload() of SingleInstance.

private:
    friend class SingleInstance<frmSubList_FL>;
    frmSubList_FL();
};
