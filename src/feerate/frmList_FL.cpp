/*
 * Gives the widget its object name at construction, so Qt name lookups can find it.
 */
#include "feerate/frmList_FL.h"

frmList_FL::frmList_FL() { setObjectName(QStringLiteral("frmList_FL")); }
