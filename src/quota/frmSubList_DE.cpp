#include "quota/frmSubList_DE.h"

#include <QPointer>

namespace {
QPointer<frmSubList_DE> g_instance;
}

frmSubList_DE::frmSubList_DE() { setObjectName(QStringLiteral("frmSubList_DE")); }

frmSubList_DE& frmSubList_DE::Instance() {
    if (!g_instance) g_instance = new frmSubList_DE;
    return *g_instance;
}

bool frmSubList_DE::Exists() { return !g_instance.isNull(); }
