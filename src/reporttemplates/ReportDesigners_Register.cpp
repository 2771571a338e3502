#include "reporttemplates/ReportDesigners_Register.h"

namespace reporttemplates {

// No designer is registered yet: the factory finds none, the preview says so
// and the batch print ends at the first entry it would print.
void ReportDesigners_Register() {}

}  // namespace reporttemplates
