#pragma once

#include <QWidget>

// The chapter tree of an open quota library (top-right pane).
// Until its window is built this is an empty pane window of that name, so
// that the project can place it.
class frmList_DE : public QWidget {
public:
    // The window, created on first use (the pane layout manager may unload it).
    static frmList_DE& Instance();
    static bool Exists();

private:
    frmList_DE();
};
