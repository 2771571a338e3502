#include "platform/gui/CommandRegistry.h"

#include <map>

namespace {

std::map<QString, std::function<void(CommandRegistry&)>>& Parts() {
    static std::map<QString, std::function<void(CommandRegistry&)>> parts;
    return parts;
}

}  // namespace

void CommandRegistry_AddPart(const QString& part, std::function<void(CommandRegistry&)> registrar) {
    Parts()[part] = std::move(registrar);
}

void CommandRegistry_RegisterParts(CommandRegistry& registry) {
    for (const auto& [part, registrar] : Parts())
        if (registrar) registrar(registry);
}
