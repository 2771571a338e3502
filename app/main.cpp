#include <QApplication>

#include "platform/gui/GuiServices.h"
#include "shell/basMainGui.h"
#include "shell/frmMain.h"

// The program: the start-up procedure logs the user in and opens the main
// window; the event loop runs while the main window exists.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TARVO"));
    platform::gui::InstallGuiServices();
    basMain::Main();
    if (!frmMain::Exists()) return 0;
    return app.exec();
}
