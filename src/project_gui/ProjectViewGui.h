#pragma once

// Installs the windows' side of the project port (project/ProjectView.h): the
// project tree of the tree pane, the file windows of each kind in the panes
// and, through the shell host, the caption, the menus and closing the project.
void ProjectViewGui_Install();
