#pragma once

#include <QWidget>

#include "platform/gui/SingleInstance.h"

// The chapter tree of an open quota library (top-right pane).
// Until its window is built this is an empty pane window of that name, so
// that the project can place it.
class frmList_DE : public QWidget, public SingleInstance<frmList_DE> {
public:
    // The window, created on first use (the pane layout manager may unload it):
    // Instance(), Exists(), Unload() of SingleInstance.

private:
    friend class SingleInstance<frmList_DE>;
    frmList_DE();
};
