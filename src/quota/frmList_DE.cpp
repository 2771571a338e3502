#include "quota/frmList_DE.h"

#include <QPointer>

namespace {
QPointer<frmList_DE> g_instance;
}

frmList_DE::frmList_DE() { setObjectName(QStringLiteral("frmList_DE")); }

frmList_DE& frmList_DE::Instance() {
    if (!g_instance) g_instance = new frmList_DE;
    return *g_instance;
}

bool frmList_DE::Exists() { return !g_instance.isNull(); }
