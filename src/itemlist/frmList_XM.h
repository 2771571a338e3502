#pragma once

#include <QWidget>

// The item-list window of a route, bridge or bid-section file (top-left pane).
// Until its window is built this is an empty pane window of that name, so
// that the project can place it.
class frmList_XM : public QWidget {
public:
    // The window, created on first use (the pane layout manager may unload it).
    static frmList_XM& Instance();
    static bool Exists();

private:
    frmList_XM();
};
