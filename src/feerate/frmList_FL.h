#pragma once

#include <QWidget>

#include "platform/gui/SingleInstance.h"

// The fee-rate list of an open fee-rate file (top-left pane).
// Until its window is built this is an empty pane window of that name, so
// that the project can place it.
class frmList_FL : public QWidget, public SingleInstance<frmList_FL> {
public:
    // The window, created on first use (the pane layout manager may unload it):
    // Instance(), Exists(), Unload() of SingleInstance.

private:
    friend class SingleInstance<frmList_FL>;
    frmList_FL();
};
