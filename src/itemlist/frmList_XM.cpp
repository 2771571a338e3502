#include "itemlist/frmList_XM.h"

#include <QPointer>

namespace {
QPointer<frmList_XM> g_instance;
}

frmList_XM::frmList_XM() { setObjectName(QStringLiteral("frmList_XM")); }

frmList_XM& frmList_XM::Instance() {
    if (!g_instance) g_instance = new frmList_XM;
    return *g_instance;
}

bool frmList_XM::Exists() { return !g_instance.isNull(); }
