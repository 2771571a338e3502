#pragma once

#include <QString>

#include "platform/Variant.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Conversions.h"

// The small helpers of the quota adjustment dialog, shared by its sources
// (frmDETZ.cpp, frmDETZ_Pages.cpp).
namespace detz {

// Whether a box's text is a number, as vb::IsNumeric tells.
inline bool IsNumber(const QString& text) { return vb::IsNumeric(platform::Variant(text)); }

// The value of the named field of the recordset's current row.
inline platform::Variant F(dao::Recordset& rs, const char* field) { return rs.Fields(QLatin1String(field)).Value(); }

}  // namespace detz
