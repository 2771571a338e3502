#include "platform/gui/GuiServices.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/gui/MsgBoxGui.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"

namespace platform::gui {

void InstallGuiServices() {
    vb::SetMsgBoxResponder(&ShowMessageBox);
    vb::SetBusyCursorSink([](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

}  // namespace platform::gui
