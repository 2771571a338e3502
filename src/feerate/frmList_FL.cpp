#include "feerate/frmList_FL.h"

#include <QPointer>

namespace {
QPointer<frmList_FL> g_instance;
}

frmList_FL::frmList_FL() { setObjectName(QStringLiteral("frmList_FL")); }

frmList_FL& frmList_FL::Instance() {
    if (!g_instance) g_instance = new frmList_FL;
    return *g_instance;
}

bool frmList_FL::Exists() { return !g_instance.isNull(); }
