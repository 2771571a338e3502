#pragma once

#include <QString>
#include <cstdint>

#include "platform/Variant.h"
#include "platform/dao/Recordset.h"

// The small helpers of the quota grids' window, shared by its sources
// (frmSubList_DE.cpp, frmSubList_DE_Edit.cpp).
namespace subde {

inline bool HasRows(const dao::RecordsetPtr& rs) { return rs && rs->IsOpen() && rs->RecordCount() > 0; }

// A whole-number field of the current row; 0 for Null.
inline std::int32_t Int32(dao::Recordset& rs, const QString& field) {
    const platform::Variant v = rs.Fields(field).Value();
    return v.IsNull() ? 0 : v.ToInt();
}

}  // namespace subde
