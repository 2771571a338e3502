#pragma once

#include "database/StandardText.h"

// The text file of a fee-rate standard (FType 19; see database/StandardText.h).
namespace feerate {

// Per rate row XM_ID, PValue, Name, Value1 … Value12 (15 fields), by XM_ID
// then PValue, every fee item. Pieces are stored as read: a line of four
// pieces fails (Value2 would take an empty text), an empty line fails (empty
// XM_ID), a seventeenth piece is dropped:
//   1,1,"平原,微丘",0.25,1.1,0,0,0,0,0,0,0,0,0,0
const StandardText::Format& Format_FLDE();

}  // namespace feerate
