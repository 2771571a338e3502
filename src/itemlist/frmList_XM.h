#pragma once

#include <QWidget>

#include "platform/gui/SingleInstance.h"

// The item-list window of a route, bridge or bid-section file (top-left pane).
// Until its window is built this is an empty pane window of that name, so
// that the project can place it.
class frmList_XM : public QWidget, public SingleInstance<frmList_XM> {
public:
    // The window, created on first use (the pane layout manager may unload it):
    // Instance(), Exists(), Unload() of SingleInstance.

private:
    friend class SingleInstance<frmList_XM>;
    frmList_XM();
};
