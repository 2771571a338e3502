// The item-sheet and unit-price table designers.

#include "reporttemplates/DesignerGroups.h"

namespace reporttemplates {

void RegisterItemSheetDesigners() {
    RegisterNotBuilt({"rptGY08", "rptA4GY08", "rptKX06", "rptA4KX06", "rptA4JY05", "rptBD04_3_hn", "rptA4GY08_yn",
                      "rptGY09", "rptA4GY09", "rptGY10", "rptA4GY10", "rptGY11", "rptA4GY11", "rptGY12",
                      "rptA4GY12"});
}

}  // namespace reporttemplates
