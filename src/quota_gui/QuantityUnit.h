#pragma once

// 工程数量 of a quota line is typed in the item's unit (the quota unit without
// its leading number) and stored in the quota unit, when the option
// "自动根据定额单位转换工程数量" is on: 50 typed under "1000m3" is 0.050. Every
// grid that takes the figure says so in the status bar, in the same words:
// while the cell is current in which unit the figure is read, after it is
// entered what it became.

#include <QString>

#include "database/ProgramState.h"
#include "platform/Variant.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"

namespace quantityunit {

// A unit without its leading number: "1000m3" gives "m3", "m3" itself.
inline QString UnitBase(const QString& unit) {
    qsizetype i = 0;
    while (i < unit.size() && (unit.at(i).isDigit() || unit.at(i) == QLatin1Char('.'))) ++i;
    return unit.mid(i);
}

// While the quantity cell of a line of the quota unit is current.
inline void Tell(const QString& quotaUnit, bool converting) {
    if (quotaUnit.isEmpty()) return;
    if (converting && vb::Val(quotaUnit) != 0)
        vb::SetStatusText(QStringLiteral("工程数量按“%1”输入，自动换算为定额单位“%2”的数量")
                              .arg(UnitBase(quotaUnit), quotaUnit));
    else
        vb::SetStatusText(QStringLiteral("工程数量按定额单位“%1”输入").arg(quotaUnit));
}

// The hint taken back once the quantity cell is left (another cell, another
// line, another item, the keys gone from the grid); a status text of another
// kind (what a figure became, a command's end) stays.
inline void Untell() {
    if (vb::StatusText().startsWith(QStringLiteral("工程数量按"))) vb::SetStatusText(QString());
}

// The hint and what a figure became (Convert) taken back once their line is
// left: another line, another item, the keys gone from the grid; a command's
// text stays.
inline void LineLeft() {
    const QString text = vb::StatusText();
    if (text.startsWith(QStringLiteral("工程数量按")) ||
        (text.startsWith(QStringLiteral("工程数量 ")) && text.contains(QStringLiteral(" = "))))
        vb::SetStatusText(QString());
}

// The same for the current row of a grid's lines (their quota unit in
// "Unit") while its quantity cell is current, and taken back when it is not.
inline void Tell(const dao::RecordsetPtr& rs, bool quantityCurrent) {
    if (!quantityCurrent || !rs || !rs->IsOpen() || rs->IsEOF() || rs->IsBOF()) return Untell();
    const platform::Variant unit = rs->Fields(QStringLiteral("Unit")).Value();
    if (!unit.IsNull()) Tell(unit.ToString(), basMain::intConv == 1);
}

// The figure typed in the item's unit as the quota unit's ("0.000"), told in
// both units.
inline QString Convert(const QString& typed, const QString& quotaUnit) {
    const QString converted = vb::Format(
        platform::Variant(vb::CDbl(platform::Variant(typed)) / vb::Val(quotaUnit)), QStringLiteral("0.000"));
    vb::SetStatusText(
        QStringLiteral("工程数量 %1 %2 = %3 × %4").arg(typed.trimmed(), UnitBase(quotaUnit), converted, quotaUnit));
    return converted;
}

}  // namespace quantityunit
