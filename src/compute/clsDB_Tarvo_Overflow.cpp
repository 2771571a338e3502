// Where a run met a number no money column holds: the item and the line
// whose numbers are out of range, or the rate of the property sheet, named in
// the message the user reads; and the check each run makes before it keeps
// its results.

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <limits>

#include "compute/clsDB_Tarvo_Comput.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Errors.h"

namespace compute {

namespace {

// The fee chain every line carries, a quota line's or a quantity-times-price
// row's.
constexpr std::initializer_list<const char*> kFeeChain = {
    "RGValue", "CLValue", "JXValue", "DE999",   "RCJ999",  "QTGC",    "ZJValue", "XCValue", "ZJDE",
    "ZJRCJ",   "JJValue", "HJValue", "ZBValue", "LRValue", "SJValue", "JAValue", "JADJ"};

// "(ABS(s.Value) > … OR …)": beyond the money range (an infinite product too);
// a column left Null is no amount.
QString OutOfRange(const char* prefix, std::initializer_list<const char*> columns,
                   std::initializer_list<const char*> more = {}) {
    QStringList tests;
    for (const auto& list : {columns, more})
        for (const char* column : list)
            tests << QStringLiteral("ABS(%1%2) > 922337203685477").arg(QLatin1String(prefix), QLatin1String(column));
    return QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// The lines and items of file ?1 holding such a number, as rows of (item, kind,
// number of the line in its item, library, quota code, name of the line): the
// quota lines (kind 0) with the consumption rows they hold, the
// quantity-times-price rows (1), the formula rows (2), the items by their
// typed quantity, unit price or amount (3) and by their sums (4). Of a
// consumption row only the adjusted consumption is looked at: the quantity a
// run derives from it and the amount derived from that reach the line's own
// amounts, and an infinite consumption is the one whose quantity cannot be
// written (the run would store 0).
QString OutOfRangeRows() {
    // The first select names the columns.
    const QString quotaLine = QStringLiteral(
        "s.WBS AS WBS, 0 AS kind, s.DECount AS n, s.FID_DE AS FID_DE, s.DECode AS DECode, "
        "COALESCE(NULLIF(s.SubItemName, ''), s.ItemName) AS Name FROM SubList s ");
    return QStringLiteral("SELECT ") + quotaLine + QStringLiteral("WHERE s.FID = ?1 AND ") +
           OutOfRange("s.", {"Value"}, kFeeChain) + QStringLiteral(" UNION ALL SELECT ") + quotaLine +
           QStringLiteral("JOIN [Value] v ON v.DEID = s.DEID WHERE v.FID = ?1 AND ") + OutOfRange("v.", {"TZDEValue"}) +
           QStringLiteral(
               " UNION ALL SELECT WBS, 1, ItemCount, NULL, NULL, Name FROM SubList_SLDJ d WHERE FID = ?1 AND ") +
           OutOfRange("d.", {"SLValue", "DJValue", "JEValue"}, kFeeChain) +
           QStringLiteral(
               " UNION ALL SELECT WBS, 2, ItemCount, NULL, NULL, COALESCE(NULLIF(Name, ''), ComputFml) "
               "FROM SubList_Fml f WHERE FID = ?1 AND ") +
           OutOfRange("f.", {"JEValue"}) +
           QStringLiteral(" UNION ALL SELECT WBS, 3, 0, NULL, NULL, NULL FROM List i WHERE FID = ?1 AND ") +
           OutOfRange("i.", {"SLValue1", "DJ_In", "JE_In"}) +
           QStringLiteral(" UNION ALL SELECT WBS, 4, 0, NULL, NULL, NULL FROM List j WHERE FID = ?1 AND ") +
           OutOfRange("j.", {"JEValue", "JADJ", "JE_DE", "JE_SLDJ", "JE_Fml"});
}

std::optional<platform::Error> FindOverflow(clsDB_Tarvo& db, std::int32_t lngFID, const platform::Error* e) {
    // The lines of each item in the order of the item list; only when no line
    // holds such a number, the first item whose typed values do, then the
    // first whose sums do, so that a number is not blamed on the items that
    // sum it.
    dao::BulkStatement find(
        *db.Database(),
        QStringLiteral("SELECT l.WBS, l.Name, r.kind, r.FID_DE, r.DECode, r.Name FROM List l JOIN (") +
            OutOfRangeRows() +
            QStringLiteral(
                ") r ON r.WBS = l.WBS WHERE l.FID = ?1 ORDER BY MAX(r.kind, 2), l.lngSort, r.kind, r.n LIMIT 1"));
    find.Bind(1, lngFID);
    if (!find.Step()) return std::nullopt;
    // "1～1～1 挖土方": the code and the name, either left out when empty.
    auto named = [](const QString& code, const QString& name) {
        return QStringList({code, name.trimmed()}).filter(QRegularExpression(QStringLiteral("\\S"))).join(u' ');
    };
    QString line;
    switch (find.Int(2)) {
        case 0:
            line = QStringLiteral("的定额“") +
                   named(basPublic::DE_Text(find.Int(3), QString::number(find.Int(4))), find.Text(5)) +
                   QStringLiteral("”");
            break;
        case 1: line = QStringLiteral("的数量单价行“") + named(QString(), find.Text(5)) + QStringLiteral("”"); break;
        case 2: line = QStringLiteral("的列表计算行“") + named(QString(), find.Text(5)) + QStringLiteral("”"); break;
        default: break;
    }
    const QString place = QStringLiteral("分项“") + named(find.Text(0), find.Text(1)) + QStringLiteral("”") + line +
                          QStringLiteral("中有超出范围的数值。");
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

float Rate_Single(const QString& name, double value) {
    if (std::fabs(value) <= std::numeric_limits<float>::max()) return static_cast<float>(value);
    throw platform::Error(3349,
                          QStringLiteral("输入的数字超出允许的范围，请重新输入！\n属性表的“") + name +
                              QStringLiteral("”中有超出范围的数值。"),
                          vb::ErrorDescription(vb::kErrOverflow));
}

void Overflow_Check(clsDB_Tarvo& db, std::int32_t lngFID) {
    // The first row found ends the look.
    dao::BulkStatement any(*db.Database(),
                           QStringLiteral("SELECT 1 FROM (") + OutOfRangeRows() + QStringLiteral(") LIMIT 1"));
    any.Bind(1, lngFID);
    if (any.Step()) vb::Raise(vb::kErrOverflow);
}

}  // namespace compute
