#include "feerate/frmSubList_FL.h"

#include <QPointer>

namespace {
QPointer<frmSubList_FL> g_instance;
}

frmSubList_FL::frmSubList_FL() { setObjectName(QStringLiteral("frmSubList_FL")); }

frmSubList_FL& frmSubList_FL::Instance() {
    if (!g_instance) g_instance = new frmSubList_FL;
    return *g_instance;
}

bool frmSubList_FL::Exists() { return !g_instance.isNull(); }
