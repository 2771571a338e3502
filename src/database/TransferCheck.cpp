#include "database/TransferCheck.h"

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
