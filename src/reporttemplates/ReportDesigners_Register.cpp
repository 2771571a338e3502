#include "reporttemplates/ReportDesigners_Register.h"

#include "reporttemplates/DesignerGroups.h"

namespace reporttemplates {

// Every designer of the program, group by group; a second call registers them
// again (a test's stand-in of the same name gives way).
void ReportDesigners_Register() {
    RegisterEstimateDesigners();
    RegisterItemSheetDesigners();
    RegisterBillDesigners();
}

}  // namespace reporttemplates
