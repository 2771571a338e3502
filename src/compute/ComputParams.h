#pragma once

// The bound values and the item condition the computation's statements share:
// the file (":FID") and, for one item, its code (":WBS").

#include <QHash>
#include <QString>
#include <cstdint>

#include "platform/Variant.h"

namespace compute {

// The file, and the item when strWBS is not empty.
inline QHash<QString, platform::Variant> Of(std::int32_t lngFID, const QString& strWBS = QString()) {
    QHash<QString, platform::Variant> p{{QStringLiteral("FID"), lngFID}};
    if (!strWBS.isEmpty()) p.insert(QStringLiteral("WBS"), strWBS);
    return p;
}

// " AND <column> = :WBS" for an item, nothing for the whole file.
inline QString ItemCondition(const QString& strWBS, const char* column) {
    return strWBS.isEmpty() ? QString() : QStringLiteral(" AND %1 = :WBS").arg(QLatin1String(column));
}

}  // namespace compute
