#pragma once

#include "database/StandardText.h"

// The text files of the unit-price standards (see database/StandardText.h).
namespace unitprice {

// A road-maintenance fee and vehicle tax standard (FType 18): per machine
// JXCode, JE_tm_YL, JE_ty_SJ, t_YL, t_SJ, m_y, Works_y, SJValue, by JXCode; the
// machine's name is not in the file. Pieces are stored as read, so a text or an
// empty piece in any column fails the import:
//   1001,10,60,5,5,12,200,4.5
const StandardText::Format& Format_SJ();

// A material supply price list (FType 20): per material Code, Name, Unit,
// Where, DJValue, Note, Tel, DJLast, by Code. A piece that is not a number
// leaves a numeric column's default (0), so an empty price imports as 0:
//   1031,"砂,中粗",m3,本地,55.5,,0871-1234567,50
const StandardText::Format& Format_CLGY();

}  // namespace unitprice
