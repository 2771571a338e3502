/*
 * Names the bare pane widget; only the befriended SingleInstance can construct it.
 */
#include "quota/frmList_DE.h"

frmList_DE::frmList_DE() { setObjectName(QStringLiteral("frmList_DE")); }
