#include "reportview/clsGY02.h"

void clsGY02::FormatGrid(basPublic::StorageGrid&) {}
