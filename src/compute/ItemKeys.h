#pragma once

// Item codes as the item list's keys compare them, and a look-up of an item
// by its key, for the computation's passes over the item list.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"

namespace compute {

// An item code as the NOCASE keys compare it: its UTF-8 bytes with ASCII
// letters lowered, compared byte by byte, a shorter code before a longer one
// it begins ("1.A" and "1.a" give "1.a").
inline QByteArray FoldedCode(QByteArray utf8) {
    for (char& c : utf8)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return utf8;
}
inline QByteArray FoldedCode(const QString& wbs) { return FoldedCode(wbs.toUtf8()); }

// True when the file has the item.
inline bool ItemExists(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS) {
    const auto rs = db.Database()->OpenRecordset(
        QStringLiteral("SELECT WBS FROM List WHERE FID = :FID AND WBS = :WBS"), dao::dbOpenSnapshot,
        QHash<QString, platform::Variant>{{QStringLiteral("FID"), lngFID}, {QStringLiteral("WBS"), strWBS}});
    return !rs->IsEOF();
}

}  // namespace compute
