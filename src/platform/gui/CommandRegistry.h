#pragma once

#include <QString>
#include <functional>

// Where the window code of a subsystem registers its menu and toolbar commands
// by the control name of the menu entry ("mnuComput"). The shell owns the one
// table behind it and runs a command when its entry is clicked; an error the
// handler raises is shown by the shell, and the program goes on.
class CommandRegistry {
public:
    using Handler = std::function<void()>;
    virtual ~CommandRegistry() = default;
    // A name registered twice is a programming error: raises std::logic_error.
    virtual void Command_Add(const QString& name, Handler handler) = 0;
};

// The registration functions of the parts' window code. Each part's start-up
// hook adds its function (basMain::Hooks_InstallParts; adding one twice keeps
// one); the main window runs them all when it builds its command table.
using CommandRegistration = void (*)(CommandRegistry& commands);
void CommandRegistry_AddPart(CommandRegistration registration);
void CommandRegistry_RegisterParts(CommandRegistry& commands);
