/*
 * Builds the placeholder sub-item pane, which sets nothing but its object name.
 */
#include "itemlist/frmSubList_XM.h"

frmSubList_XM::frmSubList_XM() { setObjectName(QStringLiteral("frmSubList_XM")); }
