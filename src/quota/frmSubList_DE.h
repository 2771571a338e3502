#pragma once

#include <QWidget>

#include "platform/gui/SingleInstance.h"

// The quota grids of an open quota library (bottom pane).
// Until its window is built this is an empty pane window of that name, so
// that the project can place it.
class frmSubList_DE : public QWidget, public SingleInstance<frmSubList_DE> {
public:
    // The window, created on first use (the pane layout manager may unload it):
    // Instance(), Exists(), Unload() of SingleInstance.

private:
    friend class SingleInstance<frmSubList_DE>;
    frmSubList_DE();
};
