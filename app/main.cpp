#include "platform/gui/Application.h"
#include "shell/basMain.h"
#include "shell_gui/basMainGui.h"
#include "shell_gui/basMainHooksGui.h"
#include "shell_gui/frmMain.h"

// The program: the start-up procedure logs the user in and opens the main
// window; the event loop runs while the main window exists. The program's end
// releases every window and the system database while the application object
// still exists.
int main(int argc, char** argv) {
    platform::gui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TARVO"));
    platform::gui::Application::LoadQtTranslation();
    basMain::Hooks_Install();
    basMain::Main();
    const int result = frmMain::Exists() ? app.exec() : 0;
    basMain::Program_End();
    return result;
}
