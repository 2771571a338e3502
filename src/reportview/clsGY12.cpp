#include "reportview/clsGY12.h"

void clsGY12::FormatGrid(basPublic::StorageGrid&) {}
