/*
 * Keeps the one shell host through which windows reach the main window's title, menus and panes.
 * ShellHost_Get falls back to a host that mostly does nothing, so callers need no null check;
 * ShellHost_Installed tells the two cases apart.
 */
#include "platform/gui/ShellHost.h"

#include <QWidget>

namespace {

// Not owned: nothing here deletes the host, so it must be uninstalled with null before it dies.
ShellHost* g_shellHost = nullptr;

// The host while none is installed: windows tested alone.
class NoShellHost final : public ShellHost {
public:
    void Title_Set(const QString&) override {}
    void Status_SetSimple(bool) override {}
    void Status_SetText(const QString&) override {}
    QMenu* Menu_Popup(const QString&) override { return nullptr; }
    QWidget* ActiveForm() override { return nullptr; }
    // Showing, hiding and unloading still act on the window itself, as there is no frame to
    // handle.
    void Child_Show(QWidget* window) override {
        if (window) window->show();
    }
    int Toolbar_Height() override { return 0; }
    void CustomMenuEnable(bool) override {}
    void cbFX_SetVisible(bool) override {}
    void chkDEShow_SetVisible(bool) override {}
    QString tbXS_Text() override { return QString(); }
    bool Menu_Visible(const QString&) override { return false; }
    bool Menu_Enabled(const QString&) override { return false; }
    bool Menu_Checked(const QString&) override { return false; }
    void Menu_SetVisible(const QString&, bool) override {}
    void Menu_SetEnabled(const QString&, bool) override {}
    void Menu_SetChecked(const QString&, bool) override {}
    void Panes_Open() override {}
    bool Panes_Exist() override { return false; }
    QObject* Pane_Window(Pane) override { return nullptr; }
    void Pane_Set(Pane, QObject*) override {}
    void Window_Hide(QObject* window) override {
        if (auto* w = qobject_cast<QWidget*>(window)) w->hide();
    }
    void Window_Show(QObject* window) override {
        if (auto* w = qobject_cast<QWidget*>(window)) w->show();
    }
    // Deletes at once, so the caller's pointer is dangling afterwards; null is harmless.
    void Window_Unload(QObject* window) override { delete window; }
    void Project_Close() override {}
    void File_Properties() override {}
};

}  // namespace

void ShellHost_Install(ShellHost* host) { g_shellHost = host; }

ShellHost& ShellHost_Get() {
    // Built on first use and kept until the program ends.
    static NoShellHost none;
    return g_shellHost ? *g_shellHost : none;
}

bool ShellHost_Installed() { return g_shellHost != nullptr; }
