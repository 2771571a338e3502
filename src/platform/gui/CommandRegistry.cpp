/*
 * Collects registration functions, each once and in order of arrival, and later runs them all on a
 * given command table.
 */
#include "platform/gui/CommandRegistry.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<CommandRegistration>& Parts() {
    // Built on first use, so parts can be added even during static initialization.
    static std::vector<CommandRegistration> parts;
    return parts;
}
}  // namespace

void CommandRegistry_AddPart(CommandRegistration registration) {
    std::vector<CommandRegistration>& parts = Parts();
    if (registration && std::find(parts.begin(), parts.end(), registration) == parts.end())
        parts.push_back(registration);
}

void CommandRegistry_RegisterParts(CommandRegistry& commands) {
    for (CommandRegistration registration : Parts()) registration(commands);
}
