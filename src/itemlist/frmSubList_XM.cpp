#include "itemlist/frmSubList_XM.h"

#include <QPointer>

namespace {
QPointer<frmSubList_XM> g_instance;
}

frmSubList_XM::frmSubList_XM() { setObjectName(QStringLiteral("frmSubList_XM")); }

frmSubList_XM& frmSubList_XM::Instance() {
    if (!g_instance) g_instance = new frmSubList_XM;
    return *g_instance;
}

bool frmSubList_XM::Exists() { return !g_instance.isNull(); }
