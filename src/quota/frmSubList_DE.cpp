/*
 * Sets just the object name, leaving the pane without child widgets.
 */
#include "quota/frmSubList_DE.h"

frmSubList_DE::frmSubList_DE() { setObjectName(QStringLiteral("frmSubList_DE")); }
