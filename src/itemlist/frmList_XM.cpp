/*
 * Builds the placeholder pane window, which sets nothing but its object name.
 */
#include "itemlist/frmList_XM.h"

frmList_XM::frmList_XM() { setObjectName(QStringLiteral("frmList_XM")); }
