#pragma once

#include <QString>
#include <functional>

// Where the window code of a subsystem registers its menu and toolbar commands
// by the control name of the menu entry ("mnuComput"): each subsystem has a
// registration function that the main window calls when it builds its table
// (itemlist::Commands_Register ...). The shell owns the one table behind it and
// runs a command when its entry is clicked; an error the handler raises is
// shown by the shell, and the program goes on.
class CommandRegistry {
public:
    using Handler = std::function<void()>;
    virtual ~CommandRegistry() = default;
    // A name registered twice is a programming error: raises std::logic_error.
    virtual void Command_Add(const QString& name, Handler handler) = 0;
};
