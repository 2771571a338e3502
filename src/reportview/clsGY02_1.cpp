#include "reportview/clsGY02_1.h"

void clsGY02_1::FormatGrid(basPublic::StorageGrid&) {}
