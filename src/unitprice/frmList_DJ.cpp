#include "unitprice/frmList_DJ.h"

frmList_DJ::frmList_DJ() { setObjectName(QStringLiteral("frmList_DJ")); }
