#include "database/TransferCheck.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "database/FieldRanges.h"
#include "database/Kinds.h"
#include "database/basPublic_Lookups.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/dao/DbError.h"
#include "platform/dao/JetSql.h"

namespace TransferCheck {

QString DamagedText(const QString& path, const QString& table, const QString& column) {
    QString text = QStringLiteral("文件已损坏：") + path;
    if (table.isEmpty()) return text;
    QString name = table;
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) name = name.mid(1, name.size() - 2);
    text += QStringLiteral("（") + name;
    if (!column.isEmpty()) text += QLatin1Char('.') + column;
    return text + QStringLiteral("）");
}

void Refuse(const QString& path, const QString& table, const QString& column) {
    throw platform::Error(kErrDamaged, DamagedText(path, table, column));
}

void Reading(const QString& path, const QString& table, const std::function<void()>& step) {
    try {
        step();
    } catch (const platform::Error& e) {
        if (e.Description().startsWith(DamagedText(path))) throw;  // a refusal of its own
        if (dao::IsDiskFailure(e)) throw;                           // the disk's, not the file's
        throw platform::Error(e.Number(), DamagedText(path, table) + QStringLiteral("\r\n") + e.Description());
    }
}

bool Any(dao::Database& db, const QString& table, const QString& condition) {
    auto rs = db.OpenRecordset(QStringLiteral("SELECT 1 FROM ") + dao::jetsql::Ident(table) +
                                   QStringLiteral(" WHERE ") + condition + QStringLiteral(" LIMIT 1"),
                               dao::dbOpenSnapshot);
    return !rs->IsEOF();
}

QString NotWholeNumber(const QString& column) {
    const QString c = dao::jetsql::Ident(column);
    return QStringLiteral("NOT (typeof(%1) = 'integer' OR (typeof(%1) = 'real' AND %1 = CAST(%1 AS INTEGER)))").arg(c);
}

QString NotNumber(const QString& column) {
    return QStringLiteral("typeof(%1) NOT IN ('integer', 'real')").arg(dao::jetsql::Ident(column));
}

QString NotShortNumber(const QString& column) {
    return NotWholeNumber(column) +
           QStringLiteral(" OR %1 NOT BETWEEN -32768 AND 32767").arg(dao::jetsql::Ident(column));
}

void CheckFileNumber(dao::Database& db, const QString& path) {
    const QString table = QStringLiteral("FileName");
    if (!db.TableExists(table)) return;
    Reading(path, table, [&] {
        if (Any(db, table, NotWholeNumber(QStringLiteral("FID")))) Refuse(path, table, QStringLiteral("FID"));
    });
}

namespace {

// The condition under which a value of a column of type t is none its column
// holds (see Numbers); empty for a column that holds no number. A text is
// left to HoldsNumber (a number written plainly is taken as that number).
// Only the engine's own functions, so that a read of a table calls nothing of
// the program per value: a fraction of a whole-number column is x <> CAST(x
// AS INTEGER), which inside the column's bounds says what x <> ROUND(x) says
// (12.5 is refused, 12.0 is 12).
QString NoNumberOf(const QString& column, dao::DataType t) {
    const QString c = dao::jetsql::Ident(column);
    QString outside;
    switch (t) {
        case dao::dbBoolean: outside = QStringLiteral("%1 NOT IN (-1, 0, 1)"); break;
        case dao::dbInteger:
            outside = QStringLiteral("%1 NOT BETWEEN -32768 AND 32767 OR %1 <> CAST(%1 AS INTEGER)");
            break;
        case dao::dbLong:
            outside = QStringLiteral("%1 NOT BETWEEN -2147483648 AND 2147483647 OR %1 <> CAST(%1 AS INTEGER)");
            break;
        case dao::dbSingle:
            outside = QStringLiteral("%1 > 3.4028234663852886e38 OR %1 < -3.4028234663852886e38 OR "
                                     "(%1 <> 0 AND %1 > -1.1754943508222875e-38 AND %1 < 1.1754943508222875e-38)");
            break;
        case dao::dbCurrency:
        case dao::dbDouble:
            outside = QStringLiteral("%1 > 922337203685477 OR %1 < -922337203685477 OR "
                                     "(%1 <> 0 AND %1 > -2.2250738585072014e-308 AND %1 < 2.2250738585072014e-308)");
            break;
        default: return QString();
    }
    return QStringLiteral(
               "typeof(%1) NOT IN ('null', 'integer', 'real', 'text') OR "
               "(typeof(%1) IN ('integer', 'real') AND (%2))")
        .arg(c, outside.arg(c));
}

// The words for a value v that a whole-number column does not hold because
// it is a fraction; empty for any other value.
QString FractionText(dao::DataType t, const QString& v) {
    if (t != dao::dbInteger && t != dao::dbLong) return QString();
    bool ok = false;
    const double d = v.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || d == std::floor(d) || std::fabs(d) > 2147483648.0) return QString();
    return QStringLiteral("数值“") + v + QStringLiteral("”不是整数。");
}

// The largest magnitude and the smallest nonzero one a column of type t
// holds (a flag holds False and True: 0, 1 or -1); false for a column that
// holds no number.
bool Bounds(dao::DataType t, double& largest, double& smallest) {
    switch (t) {
        case dao::dbBoolean: largest = 1, smallest = 0; return true;
        case dao::dbInteger: largest = 32767, smallest = 0; return true;
        case dao::dbLong: largest = 2147483647, smallest = 0; return true;
        case dao::dbSingle: largest = FLT_MAX, smallest = FLT_MIN; return true;
        case dao::dbCurrency:
        case dao::dbDouble: largest = 922337203685477, smallest = DBL_MIN; return true;
        default: return false;
    }
}

}  // namespace

bool HoldsNumber(dao::DataType t, const platform::Variant& value) {
    double largest = 0, smallest = 0;
    if (!Bounds(t, largest, smallest) || value.IsMissing()) return true;
    double v = 0;
    if (value.IsNumber()) {
        v = value.ToDouble();
    } else if (value.IsString()) {
        static const QRegularExpression plain(
            QStringLiteral("^[ \\t\\r\\n]*[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)[ \\t\\r\\n]*$"));
        const QString text = value.ToString();
        if (!plain.match(text).hasMatch()) return false;
        v = text.trimmed().toDouble();
    } else {
        return true;  // a date, a currency of its own
    }
    if (!std::isfinite(v) || std::fabs(v) > largest) return false;
    if (t == dao::dbBoolean) return v == 0 || std::fabs(v) == 1;  // False, True
    if (t == dao::dbInteger || t == dao::dbLong) return v >= -largest - 1 && v == std::floor(v);
    return v == 0 || std::fabs(v) >= smallest;
}

QString NotANumberText(const platform::Variant& value) {
    QString shown;
    if (value.IsNumber()) {
        const double v = value.ToDouble();
        shown = QString::number(v, 'g', 15);
    } else {
        shown = value.ToString();
    }
    return QStringLiteral("数值“") + shown + QStringLiteral("”不是有效的数字。");
}

namespace {

// A number column of a source table that the import stores into a number
// column of the target: its name, the target's type, and its row of the
// field-range table (nullptr where it has none).
struct NumberColumn {
    QString name;
    dao::DataType type;
    const fieldranges::Row* range;
};

// The condition under which a value n (an SQL expression, the column's value
// as a number) lies outside the range of its row of the field-range table; a
// whole-number row also refuses a fraction (n <> CAST(n AS INTEGER): past the
// 64-bit integers n lies past the row's bound anyway).
QString OutsideRange(const QString& n, const platform::FieldRange& range) {
    QString outside = QStringLiteral("%1 < %2 OR %1 > %3")
                          .arg(n, QString::number(range.lower, 'g', 17), QString::number(range.upper, 'g', 17));
    if (!range.zero) outside += QStringLiteral(" OR %1 = 0").arg(n);
    if (range.kind == platform::FieldKind::WholeNumber)
        outside += QStringLiteral(" OR %1 <> CAST(%1 AS INTEGER)").arg(n);
    return outside;
}

// The condition under which a number x (an SQL expression without affinity)
// is one a column of type t holds: the engine's comparisons alone, so that a
// read of a table calls no function per value. A text or a blob compares
// past every number and fails it; Null gives Null.
QString HeldBy(const QString& x, dao::DataType t) {
    const QString whole = QStringLiteral(" AND %1 = CAST(%1 AS INTEGER)");
    switch (t) {
        case dao::dbBoolean: return QStringLiteral("%1 BETWEEN -1 AND 1").arg(x) + whole.arg(x);
        case dao::dbInteger: return QStringLiteral("%1 BETWEEN -32768 AND 32767").arg(x) + whole.arg(x);
        case dao::dbLong: return QStringLiteral("%1 BETWEEN -2147483648 AND 2147483647").arg(x) + whole.arg(x);
        case dao::dbSingle:
            return QStringLiteral(
                       "%1 BETWEEN -3.4028234663852886e38 AND 3.4028234663852886e38 AND "
                       "(%1 = 0 OR %1 >= 1.1754943508222875e-38 OR %1 <= -1.1754943508222875e-38)")
                .arg(x);
        case dao::dbCurrency:
        case dao::dbDouble:
            return QStringLiteral(
                       "%1 BETWEEN -922337203685477 AND 922337203685477 AND "
                       "(%1 = 0 OR %1 >= 2.2250738585072014e-308 OR %1 <= -2.2250738585072014e-308)")
                .arg(x);
        default: return QString();
    }
}

// Whether a row of table may hold a value that Numbers refuses, by one read
// of the table for all its number columns at once: a value that is not Null
// and not a number its column holds and its range row allows (any text
// included: whether it is a number written plainly is HoldsNumber's to say).
// False means the table passes; true sends it to the reads column by
// column, which find the column and the words of the refusal (a table of
// numbers written as text passes there). A file of 36,000 consumption rows
// is read once here instead of two or three times per column.
bool MayRefuse(dao::Database& db, const QString& table, const std::vector<NumberColumn>& columns) {
    QStringList any;
    for (const NumberColumn& col : columns) {
        // +x: the value as stored, compared without the column's affinity.
        const QString x = QLatin1Char('+') + dao::jetsql::Ident(col.name);
        QString held = HeldBy(x, col.type);
        if (col.range) held += QStringLiteral(" AND NOT (%1)").arg(OutsideRange(x, col.range->range));
        any << QStringLiteral("%1 IS NOT NULL AND NOT (%2)").arg(x, held);
    }
    if (any.isEmpty()) return false;
    return Any(db, table, QLatin1Char('(') + any.join(QStringLiteral(") OR (")) + QLatin1Char(')'));
}

}  // namespace

void Numbers(dao::Database& db, dao::Database& target, const QString& path, const QString& tableName) {
    QString table = tableName;
    if (table.startsWith(QLatin1Char('[')) && table.endsWith(QLatin1Char(']'))) table = table.mid(1, table.size() - 2);
    if (!db.TableExists(table) || !target.TableExists(table)) return;
    Reading(path, table, [&] {
        const dao::TableDef into = target.TableDefs(table);
        std::vector<NumberColumn> columns;
        for (const dao::FieldDef& f : db.TableDefs(table).fields) {
            const auto to = std::find_if(into.fields.begin(), into.fields.end(), [&](const dao::FieldDef& t) {
                return t.name.compare(f.name, Qt::CaseInsensitive) == 0;
            });
            if (to == into.fields.end() || NoNumberOf(f.name, to->type).isEmpty()) continue;
            columns.push_back(
                {f.name, to->type, fieldranges::Find(fieldranges::Place::Column, table + QLatin1Char('.') + f.name)});
        }
        if (!MayRefuse(db, table, columns)) return;
        for (const NumberColumn& col : columns) {
            const QString condition = NoNumberOf(col.name, col.type);
            const QString c = dao::jetsql::Ident(col.name);
            const auto refuse = [&](const QString& v) {
                QString words = FractionText(col.type, v);
                if (words.isEmpty()) words = QStringLiteral("数值“") + v + QStringLiteral("”不是有效的数字。");
                throw platform::Error(kErrDamaged, DamagedText(path, table, col.name) + QStringLiteral("\r\n") + words);
            };
            auto rs = db.OpenRecordset(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM %2 WHERE %3 LIMIT 1")
                                           .arg(c, dao::jetsql::Ident(table), condition),
                                       dao::dbOpenSnapshot);
            if (!rs->IsEOF()) refuse(rs->Fields(0).Value().ToString());
            // A text is a number written plainly, which the column takes as that number.
            for (rs = db.OpenRecordset(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM %2 WHERE typeof(%1) = 'text'")
                                           .arg(c, dao::jetsql::Ident(table)),
                                       dao::dbOpenSnapshot);
                 !rs->IsEOF(); rs->MoveNext()) {
                const platform::Variant v = rs->Fields(0).Value();
                if (!HoldsNumber(col.type, v)) refuse(v.ToString());
            }
            // The column's row of the field-range table, where it has one.
            if (!col.range) continue;
            // A text here is a number written plainly (above), compared as that number.
            const QString n = QStringLiteral(
                                  "(CASE WHEN typeof(%1) = 'text' THEN CAST(trim(%1, ' ' || char(9, 10, 13)) AS REAL) "
                                  "ELSE %1 END)")
                                  .arg(c);
            const QString outside = OutsideRange(n, col.range->range);
            rs = db.OpenRecordset(
                QStringLiteral("SELECT %1, CAST(%2 AS TEXT) FROM %3 WHERE %2 IS NOT NULL AND (%4) LIMIT 1")
                    .arg(n, c, dao::jetsql::Ident(table), outside),
                dao::dbOpenSnapshot);
            if (rs->IsEOF()) continue;
            const platform::FieldVerdict verdict =
                fieldranges::CheckNumber(fieldranges::Place::Column, table + QLatin1Char('.') + col.name,
                                         rs->Fields(0).Value().ToDouble(), rs->Fields(1).Value().ToString());
            throw platform::Error(kErrDamaged,
                                  DamagedText(path, table, col.name) + QStringLiteral("\r\n") + verdict.message);
        }
    });
}

void Properties(dao::Database& db, dao::Database& target, const QString& path, std::int16_t fileType) {
    const QString table = QStringLiteral("Propertys");
    if (!db.TableExists(table)) Refuse(path, table);
    const Kinds::FileKind* kind = Kinds::FindFile(fileType);
    QSet<std::int16_t> templates;
    if (kind) {
        for (const std::int16_t n : kind->tableNo) templates.insert(n);
        templates.insert(kind->tableNoNoProject);
    }
    QStringList numbers;
    for (const std::int16_t n : templates) numbers << QString::number(n);
    // The rows of the kind's templates, read from the system's ParamXM.
    QStringList rows;
    if (!numbers.isEmpty())
        for (auto rs = target.OpenRecordset(QStringLiteral("SELECT DISTINCT Row FROM ParamXM WHERE TableNo IN (") +
                                                numbers.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                            dao::dbOpenSnapshot);
             !rs->IsEOF(); rs->MoveNext())
            rows << rs->Fields(0).Value().ToString();
    Reading(path, table, [&] {
        if (!HasColumn(db, table, QStringLiteral("Row")) || Any(db, table, NotWholeNumber(QStringLiteral("Row"))) ||
            (!rows.isEmpty() &&
             Any(db, table, QStringLiteral("Row NOT IN (") + rows.join(QStringLiteral(", ")) + QStringLiteral(")"))))
            Refuse(path, table, QStringLiteral("Row"));
        // A row given twice for one file (two values of 汇总序号) is no sheet:
        // which value was meant the file does not say.
        const QString ofFile = HasColumn(db, table, QStringLiteral("FID")) ? QStringLiteral("FID, ") : QString();
        if (auto twice = db.OpenRecordset(QStringLiteral("SELECT Row FROM Propertys GROUP BY ") + ofFile +
                                              QStringLiteral("Row HAVING COUNT(*) > 1 ORDER BY MIN(rowid) LIMIT 1"),
                                          dao::dbOpenSnapshot);
            !twice->IsEOF())
            throw platform::Error(kErrDamaged, DamagedText(path, table, QStringLiteral("Row")) +
                                                   QStringLiteral("\r\n属性行“") + twice->Fields(0).Value().ToString() +
                                                   QStringLiteral("”重复。"));
        if (!HasColumn(db, table, QStringLiteral("PValue")) || Any(db, table, QStringLiteral("PValue IS NULL")))
            Refuse(path, table, QStringLiteral("PValue"));
    });
    Numbers(db, target, path, table);
    // The number rows (types 2 and 3) of the sheet the values are stored
    // into, each inside its property's range.
    QHash<int, QString> names;
    if (kind)
        for (auto rs = target.OpenRecordset(
                 QStringLiteral("SELECT Row, Name FROM ParamXM WHERE Type IN (2, 3) AND TableNo = ") +
                     QString::number(basPublic::File_TableNo(kind->type)),
                 dao::dbOpenSnapshot);
             !rs->IsEOF(); rs->MoveNext())
            names.insert(rs->Fields(0).Value().ToInt(), rs->Fields(1).Value().ToString());
    Reading(path, table, [&] {
        for (auto rs = db.OpenRecordset(QStringLiteral("SELECT Row, PValue FROM Propertys ORDER BY rowid"),
                                        dao::dbOpenSnapshot);
             !rs->IsEOF(); rs->MoveNext()) {
            const auto name = names.constFind(rs->Fields(0).Value().ToInt());
            if (name == names.constEnd()) continue;
            const platform::FieldVerdict verdict =
                fieldranges::CheckNumber(fieldranges::Place::Property, *name, rs->Fields(1).Value().ToDouble());
            if (!verdict.Ok())
                throw platform::Error(kErrDamaged, DamagedText(path, table, QStringLiteral("PValue")) +
                                                       QStringLiteral("\r\n") + verdict.message);
        }
    });
}

bool HasColumn(dao::Database& db, const QString& table, const QString& column) {
    for (const dao::FieldDef& f : db.TableDefs(table).fields)
        if (f.name.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool Repeats(dao::Database& db, const QString& table, const QString& columns) {
    QStringList quoted;
    for (const QString& c : columns.split(QLatin1Char(','))) quoted << dao::jetsql::Ident(c.trimmed());
    const QString list = quoted.join(QStringLiteral(", "));
    auto rs = db.OpenRecordset(QStringLiteral("SELECT 1 FROM ") + dao::jetsql::Ident(table) +
                                   QStringLiteral(" GROUP BY ") + list + QStringLiteral(" HAVING COUNT(*) > 1 LIMIT 1"),
                               dao::dbOpenSnapshot);
    return !rs->IsEOF();
}

}  // namespace TransferCheck
