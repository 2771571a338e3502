#pragma once

class QMdiArea;

// Installs the Qt side of the pane layout manager in the main window's client
// area (nullptr removes it): pane windows become borderless child windows of the
// client area, the splitter bars VSplit, HSplit and HSplit_M are child widgets
// that the user drags, and each pane window gets a grey ghost bar PicSplit.
//
// Releasing the manager unloads (deletes) the windows in its panes: code that
// keeps a pane window between projects holds it in a QPointer.
void PaneHostGui_Install(QMdiArea* client);
