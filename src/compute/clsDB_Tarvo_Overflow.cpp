// Where a run met an amount no money column holds: the item and the line
// whose amounts are out of range, named in the message the user reads.

#include <QRegularExpression>
#include <QStringList>

#include "compute/clsDB_Tarvo_Comput.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Dao.h"

namespace compute {

namespace {

std::optional<platform::Error> FindOverflow(clsDB_Tarvo& db, std::int32_t lngFID, const platform::Error* e) {
    // Beyond the money range (an infinite product too); a column left Null is
    // no amount.
    auto outOfRange = [](const char* prefix, std::initializer_list<const char*> columns) {
        QStringList tests;
        for (const char* column : columns)
            tests << QStringLiteral("ABS(%1%2) > 922337203685477").arg(QLatin1String(prefix), QLatin1String(column));
        return QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    };
    // The quota lines, then the quantity-times-price rows, in the order of
    // the item list.
    dao::BulkStatement find(
        *db.Database(),
        QStringLiteral("SELECT l.WBS, l.Name, r.kind, r.FID_DE, r.DECode, r.Name FROM List l JOIN (SELECT WBS, 0 AS "
                       "kind, DECount AS n, FID_DE, DECode, COALESCE(NULLIF(SubItemName, ''), ItemName) AS Name FROM "
                       "SubList s WHERE FID = ?1 AND ") +
            outOfRange("s.", {"Value", "RCJ999", "ZJValue", "JJValue", "HJValue", "JAValue", "JADJ"}) +
            QStringLiteral(
                " UNION ALL SELECT WBS, 1, ItemCount, NULL, NULL, Name FROM SubList_SLDJ d WHERE FID = ?1 AND ") +
            outOfRange("d.", {"SLValue", "DJValue", "JEValue", "HJValue", "JAValue"}) +
            QStringLiteral(") r ON r.WBS = l.WBS WHERE l.FID = ?1 ORDER BY l.lngSort, r.kind, r.n LIMIT 1"));
    find.Bind(1, lngFID);
    if (!find.Step()) return std::nullopt;
    // "1～1～1 挖土方": the code and the name, either left out when empty.
    auto named = [](const QString& code, const QString& name) {
        return QStringList({code, name.trimmed()}).filter(QRegularExpression(QStringLiteral("\\S"))).join(u' ');
    };
    const QString line = find.Int(2) == 0
                             ? QStringLiteral("定额“") +
                                   named(basPublic::DE_Text(find.Int(3), QString::number(find.Int(4))), find.Text(5))
                             : QStringLiteral("数量单价行“") + named(QString(), find.Text(5));
    const QString place = QStringLiteral("分项“") + named(find.Text(0), find.Text(1)) + QStringLiteral("”的") + line +
                          QStringLiteral("”中有超出范围的数值。");
    return platform::Error(3349, QStringLiteral("输入的数字超出允许的范围，请重新输入！\n") + place, e->Description());
}

}  // namespace

std::optional<platform::Error> OverflowAt(clsDB_Tarvo& db, std::int32_t lngFID, const std::exception& error) {
    const auto* e = dynamic_cast<const platform::Error*>(&error);
    if (!e || (e->Number() != 6 && e->Number() != 3349)) return std::nullopt;
    // A look that fails leaves the error as it came.
    try {
        return FindOverflow(db, lngFID, e);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace compute
