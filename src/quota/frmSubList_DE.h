#pragma once

#include <QWidget>

// The quota grids of an open quota library (bottom pane).
// Until its window is built this is an empty pane window of that name, so
// that the project can place it.
class frmSubList_DE : public QWidget {
public:
    // The window, created on first use (the pane layout manager may unload it).
    static frmSubList_DE& Instance();
    static bool Exists();

private:
    frmSubList_DE();
};
