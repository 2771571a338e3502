/*
 * The constructor only sets the Qt object name, equal to the class name.
 */
#include "feerate/frmSubList_FL.h"

frmSubList_FL::frmSubList_FL() { setObjectName(QStringLiteral("frmSubList_FL")); }
