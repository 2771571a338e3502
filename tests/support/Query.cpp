/*
 * Turns SQL text into rows of Variants for assertions. Each constructor that does work stores a
 * reader function in read_, one over a dao recordset and one over raw SQLite statements; the
 * public methods only shape the rows it returns, after the whole result has been fetched. The
 * database is held by reference or raw pointer, so it must outlive the Query.
 */
#include "support/Query.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace testsupport {

Query::Query(dao::Database& db) {
    read_ = [&db](const QString& sql) {
        std::vector<Row> rows;
        auto rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
        const int columns = rs->FieldCount();
        for (; !rs->IsEOF(); rs->MoveNext()) {
            Row row;
            for (int i = 0; i < columns; ++i) row.push_back(rs->Fields(i).Value());
            rows.push_back(std::move(row));
        }
        return rows;
    };
}

Query::Query(sqlite3* db) {
    read_ = [db](const QString& sql) {
        std::vector<Row> rows;
        sqlite3_stmt* st = nullptr;
        // A failed prepare fails the test without stopping it: st stays null, the loop is skipped,
        // sqlite3_finalize accepts null and the caller gets an empty list.
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK)
            << sql.toStdString() << ": " << sqlite3_errmsg(db);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            Row row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // SQL Null comes back as a null pointer. Other text is copied at once, since
                // SQLite's buffer does not outlast the next step.
                const auto* t = sqlite3_column_text(st, i);
                row.push_back(t ? platform::Variant(QString::fromUtf8(reinterpret_cast<const char*>(t)))
                                : platform::Variant::Null());
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        return rows;
    };
}

std::vector<Query::Row> Query::Read(const QString& sql) const { return read_(sql); }

int Query::Count(const QString& table, const QString& where) const {
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    return Scalar(sql).ToInt();
}

// Only a missing row yields otherwise; a Null in the first cell is returned as Null.
platform::Variant Query::Scalar(const QString& sql, const platform::Variant& otherwise) const {
    const std::vector<Row> rows = read_(sql);
    return rows.empty() || rows.front().empty() ? otherwise : rows.front().front();
}

QStringList Query::Texts(const QString& sql) const {
    QStringList out;
    for (const Row& row : read_(sql)) out << row.at(0).ToString();
    return out;
}

QList<int> Query::Ints(const QString& sql) const {
    QList<int> out;
    for (const Row& row : read_(sql)) out << row.at(0).ToInt();
    return out;
}

QStringList Query::Rows(const QString& sql) const {
    QStringList out;
    for (const Row& row : read_(sql)) {
        QStringList cells;
        for (const platform::Variant& v : row) cells << (v.IsNull() ? QStringLiteral("NULL") : v.ToString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList Column(dao::Recordset& rs, const QString& field) {
    QStringList values;
    // An empty recordset gets no MoveFirst. The loop leaves rs at its end, whatever its position
    // before.
    if (rs.RecordCount() > 0) rs.MoveFirst();
    for (; !rs.IsEOF(); rs.MoveNext()) values << rs.Fields(field).Value().ToString();
    return values;
}

}  // namespace testsupport
