#include "reportview/clsGY03.h"

void clsGY03::FormatHead(basPublic::StorageGrid&) {}
void clsGY03::FormatGrid(basPublic::StorageGrid&) {}
