// The bill designers.

#include "reporttemplates/DesignerGroups.h"

namespace reporttemplates {

void RegisterBillDesigners() {
    RegisterNotBuilt({"rptBD01", "rptBD01_1", "rptBD02", "rptBD02_1", "rptBD02_2", "rptBD03", "rptBD03_1",
                      "rptBD03_2", "rptBD04_1", "rptBD04_2", "rptBD04_3", "rptBD04_4", "rptBD04_5", "rptBD04_5_jx",
                      "rptBD04_6", "rptBD04_6_jx", "rptBD05"});
}

}  // namespace reporttemplates
