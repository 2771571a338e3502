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

// The registration functions of the parts whose GUI code registers commands:
// each adds its function at start-up (basMain::Hooks_InstallParts) under its
// part's name, adding again replaces it; the shell runs them all into its table
// when it builds it.
void CommandRegistry_AddPart(const QString& part, std::function<void(CommandRegistry&)> registrar);
void CommandRegistry_RegisterParts(CommandRegistry& registry);
