// The estimate summary and fee-table designers.

#include "reporttemplates/DesignerGroups.h"

namespace reporttemplates {

void RegisterEstimateDesigners() {
    RegisterNotBuilt({"rptFB01", "rptGY01", "rptA4GY01", "rptGY01_1", "rptA4GY01_1", "rptGY01_2", "rptGY02",
                      "rptA4GY02", "rptGY02_1", "rptA4GY02_1", "rptGY03", "rptA4GY03", "rptKX09", "rptA4KX09",
                      "rptA4JY07", "rptGY04", "rptA4GY04", "rptGY04_1", "rptA4GY04_1", "rptGY05", "rptA4GY05",
                      "rptGY06", "rptA4GY06", "rptGY07", "rptA4GY07"});
}

}  // namespace reporttemplates
