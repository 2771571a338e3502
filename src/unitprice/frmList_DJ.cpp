/*
 * Runs the price computation on the selected unit-price file under an hourglass; the inner block
 * ends the hourglass before pending events run.
 */
#include "unitprice/frmList_DJ.h"

#include "database/ProgramState.h"
#include "platform/vb/App.h"
#include "unitprice/clsFile_DJ.h"

frmList_DJ::frmList_DJ() { setObjectName(QStringLiteral("frmList_DJ")); }

void frmList_DJ::DJComput() {
    std::shared_ptr<clsFile_DJ> file = basMain::OpenProject_SelectedFile_DJ();
    if (!file) return;
    {
        vb::HourglassGuard busy;
        file->DJComput();
    }
    vb::DoEvents();
}
