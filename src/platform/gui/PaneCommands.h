#pragma once

class QObject;

// The edit and standard commands of the main window that act on a pane window:
// a window that offers any of them derives from this interface and overrides
// those it has; the others do nothing. A window without the interface is left
// alone by these commands. An error a member raises reaches the command's
// guard, which shows it.
class PaneCommands {
public:
    virtual ~PaneCommands() = default;
    virtual void Data_Copy() {}
    virtual void Data_Paste() {}
    virtual void Data_Delete() {}
    virtual void Custom_Copy() {}
    virtual void Custom_Del() {}
    virtual void CustomInput() {}
    virtual void CustomOutput() {}
    // Multiplies the window's values by the toolbar's coefficient; false when
    // the window has no such command.
    virtual bool Multiply(float coefficient) {
        static_cast<void>(coefficient);
        return false;
    }
    // Leaves the window as its own way back does (the quota library's 退回:
    // the project tree and the file's windows again); false when the window
    // stands in its pane for good. Ctrl+F4 and Escape at rest call it.
    virtual bool Pane_Close() { return false; }
};

// The interface of a window, or nullptr when it has none.
PaneCommands* PaneCommands_Of(QObject* window);
