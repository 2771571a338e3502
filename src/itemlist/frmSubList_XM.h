#pragma once

#include <QWidget>

// The sub-item window of the current item of a cost file (bottom pane).
// Until its window is built this is an empty pane window of that name, so
// that the project can place it.
class frmSubList_XM : public QWidget {
public:
    // The window, created on first use (the pane layout manager may unload it).
    static frmSubList_XM& Instance();
    static bool Exists();

private:
    frmSubList_XM();
};
