#include "reportview/clsBD04_3.h"

void clsBD04_3::FormatGrid(basPublic::StorageGrid&, const QString&) {}
