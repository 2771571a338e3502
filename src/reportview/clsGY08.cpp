#include "reportview/clsGY08.h"

void clsGY08::FormatGrid(basPublic::StorageGrid&, const QString&) {}
