/*
 * Maps names to the functions that build reports; Create looks a name up and runs its function.
 * The map is a static inside Registry, built at the first call, so other source files can register
 * designers during their own static initialisation. Its ordering gives Names its sorted result.
 */
#include "platform/report/ReportDesigners.h"

#include <map>

namespace report::Designers {
namespace {

std::map<QString, Designer>& Registry() {
    static std::map<QString, Designer> registry;
    return registry;
}

}  // namespace

void Register(const QString& name, Designer designer) {
    if (designer)
        Registry()[name] = std::move(designer);
    else
        Registry().erase(name);
}

bool Has(const QString& name) { return Registry().count(name) != 0; }

QStringList Names() {
    QStringList names;
    for (const auto& entry : Registry()) names << entry.first;
    return names;
}

std::unique_ptr<Report> Create(const QString& name, const DesignerContext& context, clsDB_Tarvo* db) {
    const auto it = Registry().find(name);
    if (it == Registry().end()) return nullptr;
    // A copy: the designer may register others while it runs.
    const Designer designer = it->second;
    return designer(context, db);
}

}  // namespace report::Designers
