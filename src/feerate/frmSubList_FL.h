#pragma once

#include <QWidget>

// The rate columns of an open fee-rate file (bottom pane).
// Until its window is built this is an empty pane window of that name, so
// that the project can place it.
class frmSubList_FL : public QWidget {
public:
    // The window, created on first use (the pane layout manager may unload it).
    static frmSubList_FL& Instance();
    static bool Exists();

private:
    frmSubList_FL();
};
