#include "shell/basMainHooksGui.h"

#include "project/ProjectViewGui.h"
#include "shell/ShellHostGui.h"

namespace basMain {

void Hooks_Install() {
    ShellHostGui_Install();
    ProjectViewGui_Install();
}

}  // namespace basMain
