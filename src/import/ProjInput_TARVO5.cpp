/*
 * Defines the import hook, empty until assigned; calling it empty throws.
 */
#include "import/ProjInput_TARVO5.h"

namespace basMain {

std::function<void(const QString&)> ProjInput_TARVO5;

}  // namespace basMain
