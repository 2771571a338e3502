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

private:
    friend class SingleInstance<frmList_DJ>;
    frmList_DJ();
};
