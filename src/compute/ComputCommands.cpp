/*
 * Starts the analysis for the whole selected file, which the empty code requests.
 */
#include "compute/ComputCommands.h"

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"

namespace compute {

void mnuRCJComput_Click() {
    if (const auto file = basMain::OpenProject_SelectedFile_XX()) file->RCJComput(QString());
}

}  // namespace compute
