// The data-access members of the bills of quantities.

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"

void clsDB_Tarvo::isAnalyse_Set(std::int32_t lngFID, const QString& strParent, bool blnValue) {
    // The code goes into the pattern with GLOB's own wildcards escaped: a code
    // holds digits and points only, but a bracket or star typed into it must
    // not widen the pattern.
    QString pattern;
    for (const QChar c : strParent) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    QString sql = QStringLiteral("UPDATE List SET isAnalyse = ") +
                  (blnValue ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral(" WHERE FID = ") +
                  QString::number(lngFID) + QStringLiteral(" AND WBS GLOB ") +
                  dao::Quote(pattern + QStringLiteral(".*")) + QStringLiteral(" AND isLM_DE <> 0");
    if (blnValue) sql += QStringLiteral(" AND SLValue1 <> 0");
    Database()->Execute(sql);
}
