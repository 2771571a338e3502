#include "unitprice/frmList_DJ.h"

#include <QPointer>

namespace {
QPointer<frmList_DJ> g_instance;
}

frmList_DJ::frmList_DJ() { setObjectName(QStringLiteral("frmList_DJ")); }

frmList_DJ& frmList_DJ::Instance() {
    if (!g_instance) g_instance = new frmList_DJ;
    return *g_instance;
}

bool frmList_DJ::Exists() { return !g_instance.isNull(); }
