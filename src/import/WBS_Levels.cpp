/*
 * Turns a row's level numbers into its own code and its parent's, testing for 0 from the top level
 * down.
 */
#include "import/WBS_Levels.h"

#include "database/basPublic_Codes.h"

namespace ProjImport {

QString WBS_XMJ(const ItemLevels& levels, std::int32_t& intMe, std::int16_t& Class) {
    QString code = QString::number(levels.BNo);
    // Both outputs are set again at each level before the next 0 test, so whichever return is
    // taken they match the code returned.
    intMe = levels.BNo;
    Class = 1;
    if (levels.XNo == 0) return code;
    code = basPublic::WBS_Make(code, QString::number(levels.XNo));
    intMe = levels.XNo;
    Class = 2;
    if (levels.MNo == 0) return code;
    code = basPublic::WBS_Make(code, QString::number(levels.MNo));
    intMe = levels.MNo;
    Class = 3;
    if (levels.JNo == 0) return code;
    code = basPublic::WBS_Make(code, QString::number(levels.JNo));
    intMe = levels.JNo;
    Class = 4;
    return code;
}

QString WBS_Parent(const ItemLevels& levels) {
    if (levels.XNo == 0) return QStringLiteral("0");
    QString code = QString::number(levels.BNo);
    // JNo counts only under a used MNo: 1, 3, 0, 5 gives "1"; 1, 3, 20, 5 gives "1.3.20".
    if (levels.MNo != 0) {
        code = basPublic::WBS_Make(code, QString::number(levels.XNo));
        if (levels.JNo != 0) return basPublic::WBS_Make(code, QString::number(levels.MNo));
    }
    return code;
}

}  // namespace ProjImport
