/*
 * Maps command names to handlers and runs them behind one catch, so a failing command ends in a
 * message box.
 */
#include "shell_gui/CommandTableGui.h"

#include <stdexcept>

#include "platform/Errors.h"
#include "platform/vb/MsgBox.h"

void CommandTable::Command_Add(const QString& name, Handler handler) {
    // On a duplicate name emplace leaves the first handler registered.
    if (!m_handlers.emplace(name, std::move(handler)).second)
        throw std::logic_error("command registered twice: " + name.toStdString());
}

QStringList CommandTable::Names() const {
    QStringList names;
    for (const auto& entry : m_handlers) names << entry.first;
    return names;
}

bool CommandTable::Run(const QString& name) const {
    const auto it = m_handlers.find(name);
    if (it == m_handlers.end()) return false;
    Guarded(it->second);
    // Also true when the handler threw, since Guarded absorbs the error.
    return true;
}

// Anything thrown that does not derive from std::exception still reaches the caller.
void CommandTable::Guarded(const Handler& work) {
    try {
        work();
    } catch (const std::exception& e) {
        vb::ShowError(e);
    }
}
