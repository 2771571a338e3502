#pragma once

#include "project/PricingFiles.h"
#include "unitprice/clsFile_DJ.h"

// The unit-price files (kind 8) of the open project, each under its project-tree
// key ("R单价120").
class clsFiles_DJ : public PricingFiles<clsFile_DJ> {};
