#include "reportview/clsGY10.h"

void clsGY10::FormatGrid(basPublic::StorageGrid&) {}
