#pragma once

#include <QString>

class QMenu;
class QObject;
class QWidget;

// What a window asks of the program's shell: the main window's title, status
// bar, pop-up menus and active pane window, the state of the menu entries
// (reached by their names, "mnuProject"), the four panes of the open project
// and closing the project.
//
// The shell implements it and installs it at start-up; windows reach it with
// ShellHost_Get(). Without an installed host every command does nothing and
// every question answers empty or false, except that hiding a window hides it
// and unloading one deletes it, so that windows tested alone still go away.
class ShellHost {
public:
    enum class Pane { LeftTop, RightTop, RightMiddle, Bottom };

    virtual ~ShellHost() = default;

    // --- the main window
    virtual void Title_Set(const QString& text) = 0;
    // Simple style shows one text across the status bar.
    virtual void Status_SetSimple(bool simple) = 0;
    virtual void Status_SetText(const QString& text) = 0;
    // The menu of the menu bar with that name, to pop up; nullptr when none.
    virtual QMenu* Menu_Popup(const QString& menuName) = 0;
    // The active pane window, or nullptr.
    virtual QWidget* ActiveForm() = 0;
    // Shows a window maximised as a sub-window of the main window's client area
    // (MDIClient), without a minimise button, and makes it the active one; a
    // window already there comes to the front. Closing the sub-window closes the
    // window and deletes both.
    virtual void Child_Show(QWidget* window) = 0;
    // The height of the main window's toolbar in twips (0 when hidden).
    virtual int Toolbar_Height() = 0;
    // Shows or hides the report navigator combo cbFX and the check box chkDEShow.
    virtual void cbFX_SetVisible(bool visible) = 0;
    virtual void chkDEShow_SetVisible(bool visible) = 0;
    // The text of the coefficient box tbXS of the toolbar, as typed ("" when
    // there is no main window).
    virtual QString tbXS_Text() = 0;
    // The navigator's entries: each a text with a 32-bit item number. Setting
    // the selected index (-1 none) fires the combo's Click, also from code.
    virtual void cbFX_Clear() {}
    virtual void cbFX_AddItem(const QString& text, qint32 itemData) {
        (void)text;
        (void)itemData;
    }
    virtual int cbFX_ListCount() { return 0; }
    virtual qint32 cbFX_ItemData(int index) {
        (void)index;
        return 0;
    }
    virtual int cbFX_ListIndex() { return -1; }
    virtual void cbFX_SetListIndex(int index) { (void)index; }
    // The text of the chosen entry.
    virtual QString cbFX_Text() { return QString(); }
    // The value of "显示定额": 0 clear, 1 ticked.
    virtual int chkDEShow_Value() { return 0; }
    // Enables or disables the five custom-standard commands of the Tools menu
    // ("另存标准", "删除标准", "导入标准...", "导出标准...", "退出定制").
    virtual void CustomMenuEnable(bool enable) = 0;

    // --- state of the menu entries; unknown names read hidden and disabled
    virtual bool Menu_Visible(const QString& name) = 0;
    virtual bool Menu_Enabled(const QString& name) = 0;
    virtual bool Menu_Checked(const QString& name) = 0;
    virtual void Menu_SetVisible(const QString& name, bool visible) = 0;
    virtual void Menu_SetEnabled(const QString& name, bool enabled) = 0;
    virtual void Menu_SetChecked(const QString& name, bool checked) = 0;

    // --- the panes of the open project
    // A fresh pane layout (the old one, if any, released with its windows).
    virtual void Panes_Open() = 0;
    virtual bool Panes_Exist() = 0;
    // The window in a pane, or nullptr (also without a pane layout).
    virtual QObject* Pane_Window(Pane pane) = 0;
    // Puts a window into a pane (nullptr empties it); nothing without a layout.
    virtual void Pane_Set(Pane pane, QObject* window) = 0;
    // Hides a pane window in its place / shows it there again / unloads (deletes) it.
    virtual void Window_Hide(QObject* window) = 0;
    virtual void Window_Show(QObject* window) = 0;
    virtual void Window_Unload(QObject* window) = 0;

    // --- the project and the user
    // Closes the open project: releases it and its panes, the project menus go.
    virtual void Project_Close() = 0;
    // Shows or hides the file property window, as the menu entry
    // mnuFileProperties does (its check mark follows).
    virtual void File_Properties() = 0;
};

// Installs the host (nullptr: none). The caller keeps ownership.
void ShellHost_Install(ShellHost* host);
// The installed host, or the one that does nothing.
ShellHost& ShellHost_Get();
// Whether a host is installed.
bool ShellHost_Installed();

// The status bar in its single-text style for the life of the guard; every way
// out, errors included, returns it to the normal style.
class SimpleStatus {
public:
    SimpleStatus() { ShellHost_Get().Status_SetSimple(true); }
    ~SimpleStatus() { ShellHost_Get().Status_SetSimple(false); }
    SimpleStatus(const SimpleStatus&) = delete;
    SimpleStatus& operator=(const SimpleStatus&) = delete;
};
