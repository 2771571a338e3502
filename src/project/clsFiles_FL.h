#pragma once

#include "feerate/clsFile_FL.h"
#include "project/PricingFiles.h"

// The fee-rate files (kind 9) of the open project, each under its project-tree
// key ("R费率121").
class clsFiles_FL : public PricingFiles<clsFile_FL> {};
