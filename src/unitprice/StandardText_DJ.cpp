/*
 * Describes two unit-price tables as constant text formats, giving for each the table, its columns
 * in the order of the pieces on a line, the ordering column and the rule for reading pieces. Each
 * format is built on the first call and later calls return the same object.
 */
#include "unitprice/StandardText_DJ.h"

namespace unitprice {

const StandardText::Format& Format_SJ() {
    static const StandardText::Format format{
        18,
        QStringLiteral("DEJX_SJ"),
        {QStringLiteral("JXCode"), QStringLiteral("JE_tm_YL"), QStringLiteral("JE_ty_SJ"), QStringLiteral("t_YL"),
         QStringLiteral("t_SJ"), QStringLiteral("m_y"), QStringLiteral("Works_y"), QStringLiteral("SJValue")},
        QStringLiteral("JXCode"),
        StandardText::PieceRule::AsRead};
    return format;
}

const StandardText::Format& Format_CLGY() {
    static const StandardText::Format format{
        20,
        QStringLiteral("CLGYSave"),
        {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Unit"), QStringLiteral("Where"),
         QStringLiteral("DJValue"), QStringLiteral("Note"), QStringLiteral("Tel"), QStringLiteral("DJLast")},
        QStringLiteral("Code"),
        StandardText::PieceRule::NumberOrDefault};
    return format;
}

}  // namespace unitprice
