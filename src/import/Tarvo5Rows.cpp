/*
 * Moves values from version-5 recordsets into new rows of a target table. A RowWriter gathers one
 * row through Set and SetFrom; Insert checks it, writes it and leaves the writer empty for the
 * next. The V5 functions read single source fields and give 0 or an empty text for a missing
 * value.
 */
#include "import/Tarvo5Rows.h"

#include "database/TransferCheck.h"
#include "platform/Errors.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Conversions.h"

namespace ProjImport {

// The fields are read once, here. columns_ leads from the lower-case name to the table's own
// spelling, which keys types_ and the gathered row, so callers may write names in any case.
RowWriter::RowWriter(dao::Database& db, const QString& table) : db_(db), table_(table) {
    for (const dao::FieldDef& f : db.TableDefs(table).fields) {
        columns_.insert(f.name.toLower(), f.name);
        types_.insert(f.name, f.type);
    }
}

RowWriter::~RowWriter() = default;

bool RowWriter::Has(const QString& column) const { return columns_.contains(column.toLower()); }

// An unknown column gives an empty name, which matches nothing, as Set stores known names only.
bool RowWriter::IsSet(const QString& column) const {
    const QString name = columns_.value(column.toLower());
    for (const auto& [n, v] : row_)
        if (n == name) return true;
    return false;
}

// An unset column gives a default Variant; IsSet tells it from one that was set to an empty value.
platform::Variant RowWriter::Get(const QString& column) const {
    const QString name = columns_.value(column.toLower());
    for (const auto& [n, v] : row_)
        if (n == name) return v;
    return {};
}

void RowWriter::Set(const QString& column, const platform::Variant& value) {
    const auto it = columns_.constFind(column.toLower());
    // Columns the target lacks are dropped silently; SetFrom relies on this to pass over source
    // fields without a counterpart.
    if (it == columns_.constEnd()) return;
    for (auto& [n, v] : row_)
        if (n == *it) {
            // A later value replaces the earlier one in place, so no column is named twice in the
            // INSERT.
            v = value;
            return;
        }
    row_.emplace_back(*it, value);
}

void RowWriter::SetFrom(dao::Recordset& rs, int from, const QStringList& except) {
    for (int i = from; i < rs.FieldCount(); ++i) {
        dao::Field& f = rs.Fields(i);
        if (except.contains(f.Name(), Qt::CaseInsensitive)) continue;
        Set(f.Name(), f.Value());
    }
}

std::int64_t RowWriter::Insert() {
    // The next row starts empty also when this one is refused.
    const std::vector<std::pair<QString, platform::Variant>> row = std::move(row_);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly.
    row_.clear();
    // The whole row is checked before any SQL is run, so a refused value leaves nothing written.
    for (const auto& [name, value] : row)
        if (!TransferCheck::HoldsNumber(static_cast<dao::DataType>(types_.value(name)), value))
            throw platform::Error(TransferCheck::kErrDamaged, table_ + QLatin1Char('.') + name + QStringLiteral("：") +
                                                                  TransferCheck::NotANumberText(value));
    QString names, marks;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i) {
            names += QStringLiteral(", ");
            marks += QStringLiteral(", ");
        }
        names += QLatin1Char('"') + row[i].first + QLatin1Char('"');
        // Marks count from 1: two columns give "?1, ?2", matching the Bind calls below.
        marks += QLatin1Char('?') + QString::number(i + 1);
    }
    const QString sql = row.empty() ? QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(table_)
                                     : QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(table_, names, marks);
    // Statements are kept by their SQL text, so rows that set the same columns in the same order
    // share one prepared statement.
    std::shared_ptr<dao::BulkStatement>& s = statements_[sql];
    if (!s) s = std::make_shared<dao::BulkStatement>(db_, sql);
    for (std::size_t i = 0; i < row.size(); ++i) s->Bind(static_cast<int>(i) + 1, row[i].second);
    s->Step();
    return s->LastInsertRowid();
}

platform::Variant V5Val(dao::Recordset& rs, const QString& field) { return rs.Fields(field).Value(); }

double V5Num(dao::Recordset& rs, const QString& field) {
    const platform::Variant v = V5Val(rs, field);
    if (v.IsMissing()) return 0.0;
    // Text, ±inf, a denormal or a number past every amount is no number of
    // the source's: never read as 0 or as another number.
    if (!TransferCheck::HoldsNumber(dao::dbDouble, v))
        throw platform::Error(TransferCheck::kErrDamaged, field + QStringLiteral("：") + TransferCheck::NotANumberText(v));
    // Text that passed the check is trimmed before it is converted: " 12.5 " gives 12.5.
    return v.IsString() ? v.ToString().trimmed().toDouble() : v.ToDouble();
}

std::int32_t V5Int(dao::Recordset& rs, const QString& field) {
    const platform::Variant v = V5Val(rs, field);
    return v.IsMissing() ? 0 : vb::CLng(v);
}

QString V5Txt(dao::Recordset& rs, const QString& field) {
    const platform::Variant v = V5Val(rs, field);
    return v.IsMissing() ? QString() : v.ToString();
}

QString V5NumberText(double value) { return vb::CStr(platform::Variant(value)); }

}  // namespace ProjImport
