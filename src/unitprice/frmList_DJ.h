#pragma once

#include <QWidget>

// The window of an open unit-price file (top-left pane).
// Until its window is built this is an empty pane window of that name, so
// that the project can place it.
class frmList_DJ : public QWidget {
public:
    // The window, created on first use (the pane layout manager may unload it).
    static frmList_DJ& Instance();
    static bool Exists();

private:
    frmList_DJ();
};
