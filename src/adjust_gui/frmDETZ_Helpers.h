#pragma once

#include <QPushButton>
#include <QString>

#include "platform/Variant.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"

// The small helpers of the quota adjustment dialog, shared by its sources
// (frmDETZ.cpp, frmDETZ_Pages.cpp).
namespace detz {

// Whether a box's text is a number, as vb::IsNumeric tells.
inline bool IsNumber(const QString& text) { return vb::IsNumeric(platform::Variant(text)); }

// A typed text that is neither a number nor empty: "请输入数字！", and the cell
// refuses it (true). An empty one is left to the caller.
inline bool NumberRefused(const QString& text, bool& cancel) {
    if (text.trimmed().isEmpty()) return false;
    vb::MsgBox(QStringLiteral("请输入数字！"));
    cancel = true;
    return true;
}

// The value of the named field of the recordset's current row.
inline platform::Variant F(dao::Recordset& rs, const char* field) { return rs.Fields(QLatin1String(field)).Value(); }

// Whether rs stands on a row.
inline bool HasRow(const dao::RecordsetPtr& rs) {
    return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->IsEOF() && !rs->IsBOF();
}

// A grid of a page: named, its caption given, no rows added or deleted in it.
inline grid::DataGrid* NewGrid(QWidget* parent, const char* name, const QString& caption) {
    auto* g = new grid::DataGrid(parent);
    g->setObjectName(QLatin1String(name));
    if (!caption.isEmpty()) g->SetCaption(caption);
    g->SetAllowAddNew(false);
    g->SetAllowDelete(false);
    return g;
}

inline QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace detz
