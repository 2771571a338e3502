#include "shell/basMainHooksGui.h"

#include "shell/ShellHostGui.h"

namespace basMain {

void Hooks_Install() { ShellHostGui_Install(); }

}  // namespace basMain
