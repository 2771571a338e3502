#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include "platform/gui/SingleInstance.h"
#include "shell_gui/CommandTableGui.h"

class QAction;
namespace grid {
class CheckBox;
class ComboBox;
}  // namespace grid
class QLineEdit;
class QMdiArea;
class QMenu;
class QShortcut;
class QStatusBar;
class QToolBar;
class PaneCommands;

// The main window: the one multiple-document frame of the program with the menu
// bar, the toolbar tbToolBar and the status bar sbMain. Pane windows live in its
// client area (MDIClient). Menus and entries are reached by their names
// ("mnuProject"); their state is kept by basMain::Menu_* and mirrored here.
class frmMain : public QMainWindow, public SingleInstance<frmMain> {
    Q_OBJECT
public:
    // The single main window, created on first use (not loaded: the start-up
    // runs Form_Load); Exists(), Unload() (SingleInstance).
    ~frmMain() override;

    // The window's load: settings, restored bounds, printer paper size, menus in
    // their start state. Returns false after showing the error when a stored
    // setting is unusable (the program then ends).
    bool Form_Load();

    // The active pane window (the active child of the client area), or nullptr.
    QWidget* ActiveForm() const;
    QMdiArea* MDIClient() const { return m_mdi; }
    // The receiver of what the client area's frames tell as they go: it goes
    // before the window's bases are destroyed (and the frames with them), so
    // that nothing reaches the window while it is no longer whole.
    QObject* SubWindowWatch() { return &m_subWindowWatch; }

    QAction* Menu(const QString& name) const { return m_actions.value(name); }
    QMenu* MenuPopup(const QString& name) const { return m_menus.value(name); }
    QAction* ToolButton(const QString& key) const { return m_buttons.value(key); }

    QToolBar* tbToolBar() const { return m_toolBar; }
    QStatusBar* sbMain() const { return m_statusBar; }
    QLineEdit* tbXS() const { return m_tbXS; }
    // The report navigator: their Click runs the navigator's handlers
    // (reportview/NavigatorGui.h), also when set from code.
    grid::ComboBox* cbFX() const { return m_cbFX; }
    grid::CheckBox* chkDEShow() const { return m_chkDEShow; }
    // Shows or hides the toolbar controls cbFX and chkDEShow.
    void cbFX_SetVisible(bool visible);
    void chkDEShow_SetVisible(bool visible);

    // Status bar: simple style shows one text across the bar (progress of long
    // operations); the normal style shows nothing of its own.
    void sbMain_SetSimple(bool simple);
    bool sbMain_Simple() const { return m_simple; }
    void sbMain_SetSimpleText(const QString& text);
    QString sbMain_SimpleText() const { return m_simpleText; }

    // Ctrl+Tab and F6 (step 1), Ctrl+Shift+Tab and Shift+F6 (step -1): the
    // focus goes to the next or previous pane window that is shown and enabled,
    // round the panes in their fixed order (top-left, top-right, right-middle,
    // bottom), to the control of that window that had the focus last (else its
    // first control that takes the focus). From outside the panes the first
    // (or the last) is chosen.
    void Panes_Switch(int step);

    // Ctrl+F4: closes the active window shown over the panes (a standard
    // editor, the preview) as its close box does; a pane window stays, but
    // one that can be left (the quota library, back to the project tree) is
    // left as its own way back does.
    void Child_Close();

    // Enables or disables the five custom-standard commands of the Tools menu.
    void CustomMenuEnable(bool blnEnable);

    // Runs the command of a menu entry (unknown names do nothing) or a toolbar
    // key, inside the commands' guard.
    void Menu_Click(const QString& name);
    void tbToolBar_ButtonClick(const QString& key);

    // When true, a confirmed quit ends the event loop (the program); tests leave
    // it false and only see the window close.
    void SetEndsProgram(bool ends) { m_endsProgram = ends; }

    // The commands of the menu entries, registered by each part's window code.
    const CommandTable& Commands() const { return m_commands; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class SingleInstance<frmMain>;
    frmMain();
    void Menus_Build();
    void Commands_Build();
    void tbToolBar_Key(const QString& key);
    void ToolBar_Build();
    void Menu_Sync(const QString& name);
    void ToolBar_Sync(const QString& name);
    void MainForm_Resize();
    PaneCommands* ActivePane() const;
    bool Grids_Update();

    QMdiArea* m_mdi = nullptr;
    QToolBar* m_toolBar = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLineEdit* m_tbXS = nullptr;
    grid::ComboBox* m_cbFX = nullptr;
    grid::CheckBox* m_chkDEShow = nullptr;
    QAction* m_cbFXAction = nullptr;
    QAction* m_chkDEShowAction = nullptr;
    // Ctrl+P while 打印 is off: says so in the status bar.
    QShortcut* m_printNone = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QAction*> m_buttons;
    bool m_simple = false;
    QString m_simpleText;
    bool m_endsProgram = false;
    CommandTable m_commands;
    QObject m_subWindowWatch;
};
