#include "unitprice/frmList_DJ.h"

#include <QPointer>

#include "database/ProgramState.h"
#include "platform/vb/App.h"
#include "unitprice/clsFile_DJ.h"

namespace {
QPointer<frmList_DJ> g_instance;
}

frmList_DJ::frmList_DJ() { setObjectName(QStringLiteral("frmList_DJ")); }

frmList_DJ& frmList_DJ::Instance() {
    if (!g_instance) g_instance = new frmList_DJ;
    return *g_instance;
}

bool frmList_DJ::Exists() { return !g_instance.isNull(); }

void frmList_DJ::DJComput() {
    std::shared_ptr<clsFile_DJ> file = basMain::OpenProject_SelectedFile_DJ();
    if (!file) return;
    {
        vb::HourglassGuard busy;
        file->DJComput();
    }
    vb::DoEvents();
}
