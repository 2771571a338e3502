#include <QApplication>

#include "shell/basMain.h"
#include "shell/basMainGui.h"
#include "shell/basMainHooksGui.h"
#include "shell/frmMain.h"

// The program: the start-up procedure logs the user in and opens the main
// window; the event loop runs while the main window exists.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TARVO"));
    basMain::Hooks_Install();
    basMain::Main();
    const int result = frmMain::Exists() ? app.exec() : 0;
    basMain::Database_Close();
    return result;
}
