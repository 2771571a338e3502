#include "reportview/clsGY01_1.h"

void clsGY01_1::FormatGrid(basPublic::StorageGrid&) {}
