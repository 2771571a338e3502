/*
 * Carries out the window-host calls of lower parts on the main window, on the menu state of
 * basMain and on the pane layout in basMain::gclsFormsManager. The host keeps nothing itself: each
 * call looks up the window or the layout afresh, so the same object serves while projects open and
 * close. Calls that find no main window do nothing or answer with an empty value, mostly by
 * testing frmMain::Exists() first, because Instance() would create the window. Child_Show holds
 * the real logic: it puts a window into the MDI area and arranges what happens when it goes.
 */
#include "shell_gui/ShellHostGui.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

#include "platform/grid/Controls.h"
#include "platform/gui/FormGui.h"
#include "platform/gui/ShellHost.h"
#include "shell/basMain.h"
#include "shell/clsFormsManager.h"
#include "shell_gui/basMainGui.h"
#include "shell_gui/frmMain.h"

namespace {

class ShellHostGui final : public ShellHost {
public:
    void Title_Set(const QString& text) override { frmMain::Instance().setWindowTitle(text); }
    void Status_SetSimple(bool simple) override {
        if (frmMain::Exists()) frmMain::Instance().sbMain_SetSimple(simple);
    }
    void Status_SetText(const QString& text) override {
        if (frmMain::Exists()) frmMain::Instance().sbMain_SetSimpleText(text);
    }
    QMenu* Menu_Popup(const QString& menuName) override {
        return frmMain::Exists() ? frmMain::Instance().MenuPopup(menuName) : nullptr;
    }
    QWidget* ActiveForm() override { return frmMain::Exists() ? frmMain::Instance().ActiveForm() : nullptr; }
    // A null window is ignored. A window that already has a frame in the area is only maximised
    // and activated again, so the handlers below are connected once for each frame and do not run
    // twice when it closes.
    void Child_Show(QWidget* window) override {
        if (!window) return;
        QMdiArea* mdi = frmMain::Instance().MDIClient();
        QMdiSubWindow* sub = nullptr;
        for (QMdiSubWindow* s : mdi->subWindowList())
            if (s->widget() == window) sub = s;
        if (!sub) {
            // The widget that had the keys when the child was shown (a report
            // list, a tree, a grid) gets them back when the child goes, so that
            // the next keys go on where the user was.
            QPointer<QWidget> opener = QApplication::focusWidget();
            // A focus widget inside the window being shown would go together with it, so it cannot
            // be the one to return to.
            if (opener && window->isAncestorOf(opener)) opener = nullptr;
            sub = mdi->addSubWindow(window);
            // Closing has to delete the frame: both handlers below hang on its destroyed signal,
            // and a close that merely hid it would run neither.
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMinimizeButtonHint);
            // Ctrl+F4 is the main window's (frmMain::Child_Close) in every
            // key scheme: the frame's menu does not take it too.
            if (QMenu* menu = sub->systemMenu())
                for (QAction* action : menu->actions()) {
                    // This is a copy of the list, so it is written back, and only where the key
                    // was in it; other shortcuts of the same action stay.
                    QList<QKeySequence> keys = action->shortcuts();
                    if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4)) > 0) action->setShortcuts(keys);
                }
            // The area maximises the next window it activates in a maximised
            // child's stead: when the editor goes, the panes get their places back.
            QObject::connect(sub, &QObject::destroyed, frmMain::Instance().SubWindowWatch(), [] {
                if (!frmMain::Exists() || !basMain::gclsFormsManager) return;
                clsFormsManager& panes = *basMain::gclsFormsManager;
                for (QMdiSubWindow* s : frmMain::Instance().MDIClient()->subWindowList()) {
                    QObject* w = s->widget();
                    // w is tested first because a frame without a widget gives null, which would
                    // equal a pane that is not set.
                    const bool pane =
                        w && (w == panes.frmLeft_Top() || w == panes.frmRight_Top() || w == panes.frmBottom());
                    if (pane && s->isMaximized()) s->showNormal();
                }
                // Placed after the loop, so that the layout is computed once these panes have left
                // the maximised state.
                panes.MainForm_Resize();
            });
            // Then the opener has the keys again.
            QObject::connect(sub, &QObject::destroyed, frmMain::Instance().SubWindowWatch(), [opener] {
                // The guarded pointer is null if the opener was deleted in the meantime, for
                // example with its project; a hidden opener could not take the keys either.
                if (!opener || !opener->isVisible() || !frmMain::Exists()) return;
                // Walks outwards to the nearest frame and activates it before the focus is set,
                // since activating a frame can move the focus itself. An opener outside the area,
                // such as a toolbar field, has no frame and just gets the focus.
                for (QWidget* w = opener; w; w = w->parentWidget())
                    if (auto* holder = qobject_cast<QMdiSubWindow*>(w)) {
                        frmMain::Instance().MDIClient()->setActiveSubWindow(holder);
                        break;
                    }
                opener->setFocus(Qt::OtherFocusReason);
            });
        }
        sub->showMaximized();
        mdi->setActiveSubWindow(sub);
    }
    void cbFX_SetVisible(bool visible) override {
        if (frmMain::Exists()) frmMain::Instance().cbFX_SetVisible(visible);
    }
    void chkDEShow_SetVisible(bool visible) override {
        if (frmMain::Exists()) frmMain::Instance().chkDEShow_SetVisible(visible);
    }
    QString tbXS_Text() override {
        return frmMain::Exists() && frmMain::Instance().tbXS() ? frmMain::Instance().tbXS()->text() : QString();
    }
    void cbFX_Clear() override {
        if (frmMain::Exists()) frmMain::Instance().cbFX()->Clear();
    }
    void cbFX_AddItem(const QString& text, qint32 itemData) override {
        if (frmMain::Exists()) frmMain::Instance().cbFX()->AddItem(text, itemData);
    }
    int cbFX_ListCount() override { return frmMain::Exists() ? frmMain::Instance().cbFX()->ListCount() : 0; }
    qint32 cbFX_ItemData(int index) override {
        return frmMain::Exists() ? frmMain::Instance().cbFX()->ItemData(index) : 0;
    }
    // Without a main window the answer is -1 and not 0, which a caller could take for the index of
    // an entry.
    int cbFX_ListIndex() override { return frmMain::Exists() ? frmMain::Instance().cbFX()->ListIndex() : -1; }
    void cbFX_SetListIndex(int index) override {
        if (frmMain::Exists()) frmMain::Instance().cbFX()->SetListIndex(index);
    }
    QString cbFX_Text() override { return frmMain::Exists() ? frmMain::Instance().cbFX()->Text() : QString(); }
    int chkDEShow_Value() override { return frmMain::Exists() ? frmMain::Instance().chkDEShow()->Value() : 0; }
    // The height is in twips, and a hidden toolbar counts as 0 because it takes no room. At 96
    // dots per inch a pixel is 15 twips, so a bar of 40 pixels gives 600.
    int Toolbar_Height() override {
        if (!frmMain::Exists()) return 0;
        const QToolBar* bar = frmMain::Instance().tbToolBar();
        return bar && bar->isVisible() ? static_cast<int>(basMain::Pixels_ToTwips(bar->height())) : 0;
    }
    void CustomMenuEnable(bool enable) override {
        if (frmMain::Exists()) frmMain::Instance().CustomMenuEnable(enable);
    }

    // These six need no test for the main window: they go to basMain, which holds the menu state.
    bool Menu_Visible(const QString& name) override { return basMain::Menu_Visible(name); }
    bool Menu_Enabled(const QString& name) override { return basMain::Menu_Enabled(name); }
    bool Menu_Checked(const QString& name) override { return basMain::Menu_Checked(name); }
    void Menu_SetVisible(const QString& name, bool visible) override { basMain::Menu_SetVisible(name, visible); }
    void Menu_SetEnabled(const QString& name, bool enabled) override { basMain::Menu_SetEnabled(name, enabled); }
    void Menu_SetChecked(const QString& name, bool checked) override { basMain::Menu_SetChecked(name, checked); }

    // The new layout is built before the old one, if any, is released, so gclsFormsManager still
    // points to the old one during the construction.
    void Panes_Open() override { basMain::gclsFormsManager = std::make_unique<clsFormsManager>(); }
    bool Panes_Exist() override { return basMain::gclsFormsManager != nullptr; }
    QObject* Pane_Window(Pane pane) override {
        const clsFormsManager* m = basMain::gclsFormsManager.get();
        if (!m) return nullptr;
        switch (pane) {
            case Pane::LeftTop: return m->frmLeft_Top();
            case Pane::RightTop: return m->frmRight_Top();
            case Pane::RightMiddle: return m->frmRight_Middle();
            case Pane::Bottom: return m->frmBottom();
        }
        return nullptr;
    }
    // Without an open layout the call is dropped; the window is neither kept nor deleted here and
    // stays with the caller.
    void Pane_Set(Pane pane, QObject* window) override {
        clsFormsManager* m = basMain::gclsFormsManager.get();
        if (!m) return;
        switch (pane) {
            case Pane::LeftTop: m->setFrmLeft_Top(window); break;
            case Pane::RightTop: m->setFrmRight_Top(window); break;
            case Pane::RightMiddle: m->setFrmRight_Middle(window); break;
            case Pane::Bottom: m->setFrmBottom(window); break;
        }
    }
    // Through the pane layout's window system when the main window registered
    // one, else directly.
    void Window_Hide(QObject* window) override {
        if (PaneHost* host = clsFormsManager::Host())
            host->Window_Hide(window);
        else if (auto* w = qobject_cast<QWidget*>(window))
            w->hide();
    }
    void Window_Show(QObject* window) override {
        if (PaneHost* host = clsFormsManager::Host())
            host->Window_Show(window);
        else if (auto* w = qobject_cast<QWidget*>(window))
            w->show();
    }
    // With PaneHostGui as the host the deletion is only posted; without a host the window is
    // deleted at once. A caller must therefore not use the pointer afterwards in either case.
    void Window_Unload(QObject* window) override {
        if (!window) return;
        if (PaneHost* host = clsFormsManager::Host())
            host->Window_Unload(window);
        else
            delete window;
    }

    // Does nothing when no pane layout exists, since File_Close tests for that first.
    void Project_Close() override { basMain::File_Close(); }
    void File_Properties() override { basMain::File_Properties(); }
};

}  // namespace

void ShellHostGui_Install() {
    // Static, because ShellHost_Install is given its address. Start-up comes here twice through
    // Hooks_InstallParts and installs the same object both times.
    static ShellHostGui host;
    ShellHost_Install(&host);
}
