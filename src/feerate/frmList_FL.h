#pragma once

#include <QWidget>

// The fee-rate list of an open fee-rate file (top-left pane).
// Until its window is built this is an empty pane window of that name, so
// that the project can place it.
class frmList_FL : public QWidget {
public:
    // The window, created on first use (the pane layout manager may unload it).
    static frmList_FL& Instance();
    static bool Exists();

private:
    frmList_FL();
};
