/*
 * Holds what the unit-price windows share and binds the menu commands to them. The commands look
 * up the selected file and the windows anew each time they run, and do nothing where the needed
 * one is absent. Writes are announced by marking a change on the file, whose notice lets the
 * windows showing it follow. Requery_Keep serves windows that reread their rows without losing
 * their place.
 */
#include "unitprice_gui/DJPanesGui.h"

#include <QPointer>

#include "database/ProgramState.h"
#include "platform/Errors.h"
#include "platform/FlagGuard.h"
#include "platform/dao/Dao.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/CommandRegistry.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DJ.h"
#include "project/clsProject.h"
#include "unitprice/clsFile_DJ.h"
#include "unitprice_gui/frmAddRCJ.h"
#include "unitprice_gui/frmCLGYSelect.h"
#include "unitprice_gui/frmCLYFSave.h"
#include "unitprice_gui/frmList_DJ.h"
#include "unitprice_gui/frmSubList_CL.h"

namespace djgui {

// The result is a plain pointer that keeps nothing alive. Fetch it again after anything that runs
// a dialog or events, or hold it in a QPointer as mnuCLGYSelect does.
clsFile_DJ* SelectedFile() {
    if (!basMain::gclsProject) return nullptr;
    return basMain::gclsProject->mFiles_DJ().SelectedFile().get();
}

void Requery_Keep(grid::DataControl& data, grid::DataGrid& grid, const QString& keyField) {
    platform::Variant key;
    try {
        const dao::RecordsetPtr rs = data.Recordset();
        if (!rs) return;
        // The key is read before the requery because the old position does not outlast it. With no
        // current row the key stays missing and the grid remains where the requery put it.
        if (!rs->IsEOF() && !rs->IsBOF()) key = rs->Fields(keyField).Value();
        data.Requery();
        if (key.IsMissing()) return;
        // The search runs on a clone, so a miss does not move the grid's own cursor.
        const auto look = rs->Clone();
        // Numbers go in bare and text is quoted: a key 12 gives Code = 12, whereas unquoted text
        // would not parse as a value.
        look->FindFirst(keyField + QStringLiteral(" = ") +
                        (key.IsNumber() ? key.ToString() : dao::Quote(key.ToString())));
        if (!look->NoMatch()) grid.SetBookmark(look->Bookmark());
    } catch (const platform::Error&) {
        // passed over: the rows stand as read
    }
}

void Written(bool& own, clsFile_DJ::Change change) {
    clsFile_DJ* file = SelectedFile();
    if (!file) return;
    // The guard holds the flag for the length of the Changes_Mark call and drops it on every way
    // out, an exception included.
    const FlagGuard told(own);
    file->Changes_Mark(change);
}

void Resources_Written() {
    if (clsFile_DJ* file = SelectedFile()) file->Changes_Mark(clsFile_DJ::Change::Prices);
}

namespace {

// The price list when it is the active pane window, else nullptr.
frmList_DJ* ActiveList() {
    if (!frmList_DJ::Exists()) return nullptr;
    frmList_DJ& list = frmList_DJ::Instance();
    return ShellHost_Get().ActiveForm() == &list ? &list : nullptr;
}

}  // namespace

void Commands_Register(CommandRegistry& commands) {
    commands.Command_Add(QStringLiteral("mnuDJComput"), [] {
        if (!frmList_DJ::Exists() || !SelectedFile()) return;
        ShellHost& host = ShellHost_Get();
        // The count before and after tells whether the run showed a message: 3 and 3 means it was
        // silent and gets the completion text, 3 and 4 means the user has already been told.
        const int boxes = vb::MsgBoxCount();
        host.Status_SetSimple(true);
        frmList_DJ::Instance().DJComput();
        // A run that needed no word of its own ends with its completion text.
        if (vb::MsgBoxCount() == boxes) vb::SetStatusResult(QStringLiteral("预算价计算完成"));
        host.Status_SetSimple(false);
    });
    commands.Command_Add(QStringLiteral("mnuInitDJ"), [] {
        if (frmList_DJ::Exists() && SelectedFile()) frmList_DJ::Instance().initDJ();
    });
    commands.Command_Add(QStringLiteral("mnuDataNew_CLComput"), [] {
        if (frmList_DJ* list = ActiveList()) list->CLComput_Insert();
    });
    commands.Command_Add(QStringLiteral("mnuDataNew_DJ"), [] {
        if (!SelectedFile()) return;
        basMain::strAddRCJMode = QStringLiteral("预算单价");
        frmAddRCJ::Run();
    });
    // The picker, then the windows that show the file's prices read them
    // again (the file's notice), whatever happened in it.
    commands.Command_Add(QStringLiteral("mnuCLGYSelect"), [] {
        clsFile_DJ* file = SelectedFile();
        if (!file) return;
        // The picker is modal and the file could be gone when it closes; QPointer then reads as
        // null and the notice is dropped.
        const QPointer<clsFile_DJ> picked(file);
        auto told = [picked] {
            if (picked) picked->Changes_Mark(clsFile_DJ::Change::Prices);
        };
        try {
            frmCLGYSelect::Run();
        } catch (...) {
            // The notice also goes out when the picker fails, since it may have written prices
            // before that; the error then travels on.
            told();
            throw;
        }
        told();
    });
    commands.Command_Add(QStringLiteral("mnuCLYFSave"), [] { frmCLYFSave::Run(); });
    commands.Command_Add(QStringLiteral("mnuSaveCLYF"), [] {
        if (frmSubList_CL::Exists() && SelectedFile()) frmSubList_CL::Instance().SaveCLYF();
    });
    commands.Command_Add(QStringLiteral("mnuDJCheck"), [] {
        const QString name = QStringLiteral("mnuDJCheck");
        ShellHost& host = ShellHost_Get();
        // The mark is toggled even without an open list. It comes before the tab is selected
        // again, so whatever that selection runs sees the new state.
        host.Menu_SetChecked(name, !host.Menu_Checked(name));
        if (frmList_DJ::Exists() && SelectedFile()) {
            grid::TabStrip& tabs = *frmList_DJ::Instance().tbList_DJ;
            if (tabs.SelectedIndex() > 0) tabs.Select(tabs.SelectedIndex());
        }
    });
}

}  // namespace djgui
