#pragma once

// The generated rows of a cost file that the computation benchmarks share:
// the consumption rows of its quota lines and the resources they use, each
// with a dictionary row and a price in the unit-price file. Both run inside
// the caller's transaction.

#include <QString>
#include <cstdint>

#include "platform/dao/Dao.h"

namespace bench {

// Ten consumption rows on every quota line of file fid (SubList): labour 1,
// six materials of 10 .. 59, two machines of 410 .. 429 and the base-price
// row 999 (consumption 0); the others 0.5 + (DEID Mod 10) x 0.1 + n.
inline void ConsumptionRows(dao::Database& db, std::int32_t fid) {
    db.Execute(QStringLiteral(
                   "WITH RECURSIVE j(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM j WHERE n < 9) "
                   "INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) SELECT %1, s.DEID, CASE WHEN n = 0 THEN 1 WHEN n "
                   "<= 6 THEN 10 + (s.DEID * 7 + (n - 1) * 3) % 50 WHEN n <= 8 THEN 410 + (s.DEID + (n - 7) * 7) % 20 "
                   "ELSE 999 END, CASE WHEN n = 9 THEN 0 ELSE 0.5 + (s.DEID % 10) * 0.1 + n END FROM SubList AS s, j "
                   "WHERE s.FID = %1")
                   .arg(fid));
}

// The dictionary rows of those resources and of the fuels 263 .. 269 and the
// machine operator 3 (no key marks), their prices in unit-price file dj at
// 1.2 times the base price, and the machines' shift rows (DEJX, GYBB11).
inline void PricedResources(dao::Database& db, std::int32_t dj) {
    db.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 59) INSERT OR REPLACE INTO "
        "List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) SELECT i, '材料' || i, 't', 10 + i, 0, 0 FROM n");
    db.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 410 UNION ALL SELECT i + 1 FROM n WHERE i < 429) INSERT OR REPLACE INTO "
        "List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) SELECT i, '机械' || i, '台班', 300 + i, 0, 0 FROM n");
    db.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 263 UNION ALL SELECT i + 1 FROM n WHERE i < 269) INSERT OR REPLACE INTO "
        "List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) SELECT i, '燃料' || i, 'kg', 5, 0, 0 FROM n");
    db.Execute(
        "INSERT OR REPLACE INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) VALUES (1, '人工', '工日', 50, "
        "0, 0), (3, '机械工', '工日', 50, 0, 0), (999, '定额基价', '元', 1, 0, 0)");
    db.Execute(
        QStringLiteral("INSERT INTO List_DJ (FID, Code, Value) SELECT %1, Code, Value * 1.2 FROM List_DEDJ WHERE "
                       "Code IN (1, 3, 999) OR Code BETWEEN 10 AND 59 OR Code BETWEEN 263 AND 269 OR Code "
                       "BETWEEN 410 AND 429")
            .arg(dj));
    db.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 410 UNION ALL SELECT i + 1 FROM n WHERE i < 429) INSERT OR REPLACE INTO DEJX "
        "(JXCode, DE3, DE263, DE265) SELECT i, 2, i % 5, 1 FROM n");
    db.Execute(QStringLiteral("INSERT INTO GYBB11 (FID, JXCode, FYBBValue, SJValue, DE3, DE263, DE265) SELECT %1, "
                              "JXCode, 100, 10, DE3, DE263, DE265 FROM DEJX WHERE JXCode BETWEEN 410 AND 429")
                   .arg(dj));
}

}  // namespace bench
