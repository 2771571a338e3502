#pragma once

#include <QStringList>
#include <map>

#include "platform/gui/CommandRegistry.h"

// The main window's commands by the control name of their menu entry. Every
// command runs inside one guard: an error it raises is shown in the program's
// message box as "错误" number ":" description (a platform::Error; any other
// exception as "错误0:" and its text) and the program goes on.
class CommandTable final : public CommandRegistry {
public:
    void Command_Add(const QString& name, Handler handler) override;
    bool Contains(const QString& name) const { return m_handlers.count(name) != 0; }
    // The registered names in alphabetical order.
    QStringList Names() const;
    // Runs the command in the guard; false (nothing run) for an unknown name.
    bool Run(const QString& name) const;

    // Runs any work in the commands' guard.
    static void Guarded(const Handler& work);

private:
    std::map<QString, Handler> m_handlers;
};
