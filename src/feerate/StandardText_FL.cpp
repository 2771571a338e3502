/*
 * Describes to StandardText which Value_FLDE columns make up a line of a fee-rate standard's text
 * file.
 */
#include "feerate/StandardText_FL.h"

#include "database/Kinds.h"

namespace feerate {

const StandardText::Format& Format_FLDE() {
    static const StandardText::Format format = [] {
        StandardText::Format f;
        f.fType = Kinds::ToInt(FType::FLDE);
        f.table = QStringLiteral("Value_FLDE");
        f.fields = {QStringLiteral("XM_ID"), QStringLiteral("PValue"), QStringLiteral("Name")};
        // Appends Value1 to Value12 behind the three leading columns, giving 15 fields.
        for (int i = 1; i <= 12; ++i) f.fields << QStringLiteral("Value%1").arg(i);
        f.order = QStringLiteral("XM_ID, PValue");
        f.rule = StandardText::PieceRule::AsRead;
        return f;
    }();
    return format;
}

}  // namespace feerate
