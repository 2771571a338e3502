// Where a run met a number no money column holds: the item and the line
// whose numbers are out of range, or the rate of the property sheet, named in
// the message the user reads; and the check each run makes before it keeps
// its results.

#include <QRegularExpression>
#include <QStringList>
#include <cfloat>
#include <cmath>
#include <limits>

#include "compute/clsDB_Tarvo_Comput.h"
#include "database/FieldRanges.h"
#include "database/Kinds.h"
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
            tests << QStringLiteral("ABS(%1%2) > %3")
                         .arg(QLatin1String(prefix), QLatin1String(column),
                              QString::number(platform::kMoneyLimit, 'f', 0));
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

// "1～1～1 挖土方": the code and the name, either left out when empty.
QString Named(const QString& code, const QString& name) {
    return QStringList({code, name.trimmed()}).filter(QRegularExpression(QStringLiteral("\\S"))).join(u' ');
}

[[noreturn]] void Stop(const QString& place) {
    throw platform::Error(3349, QString::fromUtf16(platform::kOutOfRangeWords) + QLatin1Char('\n') + place,
                          vb::ErrorDescription(vb::kErrOverflow));
}

// A stored value is a finite number (its storage type typeName), and no
// denormal, which no division of an amount can take.
bool IsNumber(const QString& typeName, double value) {
    if (typeName != QLatin1String("integer") && typeName != QLatin1String("real")) return false;
    return std::isfinite(value) && (value == 0 || std::fabs(value) >= DBL_MIN);
}

// A stored value as the messages show it.
QString Shown(const QString& typeName, const QString& text, double value) {
    return typeName == QLatin1String("real") ? QString::number(value, 'g', 15) : text;
}

// The name of a rate column of a fee-rate file as the user reads it: a rate
// of a class by its row of the one table of field ranges (Value23 "食品运费",
// as the fee-rate list heads it), the three sums by their groups; else the
// column's own name.
QString FeeRateColumnName(const QString& column) {
    static const std::pair<const char*, const char16_t*> sums[] = {
        {"ZJFL", u"其他直接费"}, {"XCFL", u"现场经费"}, {"JJFL", u"间接费"}};
    for (const auto& [field, name] : sums)
        if (column.compare(QLatin1String(field), Qt::CaseInsensitive) == 0) return QString::fromUtf16(name);
    const QString key = QStringLiteral("List_FL.") + column;
    return fieldranges::Find(fieldranges::Place::Column, key) ? fieldranges::NameOf(fieldranges::Place::Column, key)
                                                              : column;
}

// The rates of the fee-rate file: each a number of its column's range. The
// stop names the file, the class, the column and the value:
// "费率文件“费率1”的费率“3 汽车运土”中有超出范围的数值：“食品运费”（Value23）的值“-3”超出允许的范围（0～10000）。"
void FeeRates_Check(clsDB_Tarvo& db, std::int32_t lngFID_FL) {
    QStringList columns;
    for (const dao::FieldDef& f : db.Database()->TableDefs(QStringLiteral("List_FL")).fields)
        if (f.type == dao::dbDouble) columns << f.name;
    if (columns.isEmpty()) return;
    QStringList select;
    for (const QString& c : columns) select << QStringLiteral("typeof([%1]), CAST([%1] AS TEXT), [%1]").arg(c);
    dao::BulkStatement rs(*db.Database(),
                          QStringLiteral("SELECT l.Code, l.Name, f.Name, ") + select.join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM List_FL l LEFT JOIN FileName f ON f.FID = l.FID "
                                             "WHERE l.FID = ?1 ORDER BY l.Code"));
    rs.Bind(1, lngFID_FL);
    while (rs.Step())
        for (int i = 0; i < columns.size(); ++i) {
            const int at = 3 + 3 * i;
            const QString typeName = rs.Text(at);
            if (typeName == QLatin1String("null")) continue;
            const double value = rs.Double(at + 2);
            const QString key = QStringLiteral("List_FL.") + columns[i];
            if (IsNumber(typeName, value) && fieldranges::CheckNumber(fieldranges::Place::Column, key, value).Ok())
                continue;
            const QString shown = Shown(typeName, rs.Text(at + 1), value);
            const QString why =
                IsNumber(typeName, value) || typeName == QLatin1String("real")
                    ? QStringLiteral("超出允许的范围（") + platform::RangeText(fieldranges::RangeOf(fieldranges::Place::Column, key)) +
                          QStringLiteral("）。")
                    : QStringLiteral("不是数值。");
            Stop(QStringLiteral("费率文件“") + rs.Text(2) + QStringLiteral("”的费率“") + Named(rs.Text(0), rs.Text(1)) +
                 QStringLiteral("”中有超出范围的数值：“") + FeeRateColumnName(columns[i]) + QStringLiteral("”（") +
                 columns[i] + QStringLiteral("）的值“") + shown + QStringLiteral("”") + why);
        }
}

// The prices of the unit-price file: each a number of the price's range.
void Prices_Check(clsDB_Tarvo& db, std::int32_t lngFID_DJ) {
    dao::BulkStatement rs(*db.Database(),
                          QStringLiteral("SELECT p.Code, d.Name, f.Name, typeof(p.Value), CAST(p.Value AS TEXT), "
                                         "p.Value FROM List_DJ p LEFT JOIN List_DEDJ d ON d.Code = p.Code "
                                         "LEFT JOIN FileName f ON f.FID = p.FID WHERE p.FID = ?1 ORDER BY p.Code"));
    rs.Bind(1, lngFID_DJ);
    while (rs.Step()) {
        const QString typeName = rs.Text(3);
        if (typeName == QLatin1String("null")) continue;
        const double value = rs.Double(5);
        if (IsNumber(typeName, value) &&
            fieldranges::CheckNumber(fieldranges::Place::Column, u"List_DJ.Value", value).Ok())
            continue;
        Stop(QStringLiteral("单价文件“") + rs.Text(2) + QStringLiteral("”的工料机“") + Named(rs.Text(0), rs.Text(1)) +
             QStringLiteral("”的单价“") + Shown(typeName, rs.Text(4), value) + QStringLiteral("”超出允许的范围。"));
    }
}

// The quantities of the file's items and lines that no unit price can be
// divided by: a text, an infinite number or a denormal (a quantity too large
// is named by the overflow stop, at the line whose amounts it fills).
void Quantities_Check(clsDB_Tarvo& db, std::int32_t lngFID) {
    dao::BulkStatement rs(
        *db.Database(),
        QStringLiteral(
            "SELECT l.WBS, l.Name, q.kind, q.FID_DE, q.DECode, q.Name, typeof(q.v), CAST(q.v AS TEXT), q.v FROM List l "
            "JOIN (SELECT WBS, 3 AS kind, 0 AS n, NULL AS FID_DE, NULL AS DECode, NULL AS Name, SLValue1 AS v "
            "FROM List WHERE FID = ?1 UNION ALL SELECT WBS, 0, DECount, FID_DE, DECode, "
            "COALESCE(NULLIF(SubItemName, ''), ItemName), Value FROM SubList WHERE FID = ?1 UNION ALL "
            "SELECT WBS, 1, ItemCount, NULL, NULL, Name, SLValue FROM SubList_SLDJ WHERE FID = ?1) q "
            "ON q.WBS = l.WBS WHERE l.FID = ?1 AND typeof(q.v) <> 'null' AND (typeof(q.v) NOT IN ('integer', 'real') "
            "OR q.v > 1.7976931348623157e308 OR q.v < -1.7976931348623157e308 "
            "OR (q.v <> 0 AND q.v > -2.2250738585072014e-308 AND q.v < 2.2250738585072014e-308)) "
            "ORDER BY l.lngSort, q.kind, q.n LIMIT 1"));
    rs.Bind(1, lngFID);
    if (!rs.Step()) return;
    QString line;
    switch (rs.Int(2)) {
        case 0:
            line = QStringLiteral("的定额“") +
                   Named(basPublic::DE_Text(rs.Int(3), QString::number(rs.Int(4))), rs.Text(5)) + QStringLiteral("”");
            break;
        case 1: line = QStringLiteral("的数量单价行“") + Named(QString(), rs.Text(5)) + QStringLiteral("”"); break;
        default: break;
    }
    Stop(QStringLiteral("分项“") + Named(rs.Text(0), rs.Text(1)) + QStringLiteral("”") + line +
         QStringLiteral("的工程数量“") + Shown(rs.Text(6), rs.Text(7), rs.Double(8)) +
         QStringLiteral("”超出允许的范围。"));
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
    QString line;
    switch (find.Int(2)) {
        case 0:
            line = QStringLiteral("的定额“") +
                   Named(basPublic::DE_Text(find.Int(3), QString::number(find.Int(4))), find.Text(5)) +
                   QStringLiteral("”");
            break;
        case 1: line = QStringLiteral("的数量单价行“") + Named(QString(), find.Text(5)) + QStringLiteral("”"); break;
        case 2: line = QStringLiteral("的列表计算行“") + Named(QString(), find.Text(5)) + QStringLiteral("”"); break;
        default: break;
    }
    const QString place = QStringLiteral("分项“") + Named(find.Text(0), find.Text(1)) + QStringLiteral("”") + line +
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

void Inputs_Check(clsDB_Tarvo& db, std::int32_t lngFID, FType type, std::int32_t lngFID_FL, std::int32_t lngFID_DJ,
                  const std::function<double(const QString&)>& property) {
    // The number rows of the file's property sheet (types 2 and 3), in their order.
    dao::BulkStatement names(*db.Database(), QStringLiteral("SELECT Name FROM ParamXM WHERE TableNo = ?1 AND "
                                                            "Type IN (2, 3) ORDER BY Row"));
    names.Bind(1, basPublic::File_TableNo(type));
    while (names.Step()) {
        const QString name = names.Text(0);
        const double value = property(name);
        if (!IsNumber(QStringLiteral("real"), value) ||
            !fieldranges::CheckNumber(fieldranges::Place::Property, name, value).Ok())
            Stop(QStringLiteral("属性表的“") + name + QStringLiteral("”中有超出范围的数值。"));
    }
    if (lngFID_FL != 0) FeeRates_Check(db, lngFID_FL);
    if (lngFID_DJ != 0) Prices_Check(db, lngFID_DJ);
    Quantities_Check(db, lngFID);
}

void Overflow_Check(clsDB_Tarvo& db, std::int32_t lngFID) {
    // The first row found ends the look.
    dao::BulkStatement any(*db.Database(),
                           QStringLiteral("SELECT 1 FROM (") + OutOfRangeRows() + QStringLiteral(") LIMIT 1"));
    any.Bind(1, lngFID);
    if (any.Step()) vb::Raise(vb::kErrOverflow);
}

}  // namespace compute
