#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Variant.h"

namespace dao {
class Database;
class Recordset;
}  // namespace dao
struct sqlite3;

namespace testsupport {

// Reads rows back for a test's assertions, over the database layer or over a
// plain SQLite connection (the schema tests, which must not depend on the
// layer). Over the layer values are the layer's (a DOUBLE 1.5 reads "1.5", an
// integer 3 reads "3"); over a plain connection every value is the engine's text
// (a DOUBLE 1 reads "1.0") and Null stays Null.
//
//   testsupport::Query q(db);
//   EXPECT_EQ(q.Count("List", "FID = 101"), 3);
//   EXPECT_EQ(q.Texts("SELECT WBS FROM List ORDER BY WBS"), QStringList({"1", "101", "102"}));
//   EXPECT_DOUBLE_EQ(q.Scalar("SELECT JEValue FROM List WHERE WBS = '1'").ToDouble(), 12.5);
class Query {
public:
    using Row = std::vector<platform::Variant>;

    explicit Query(dao::Database& db);
    explicit Query(const std::shared_ptr<dao::Database>& db) : Query(*db) {}
    explicit Query(sqlite3* db);

    // The number of rows of a table, of those that match where when it is given.
    int Count(const QString& table, const QString& where = QString()) const;
    // The first column of the first row; otherwise when the query gives no row.
    platform::Variant Scalar(const QString& sql, const platform::Variant& otherwise = platform::Variant::Null()) const;
    // The first column of every row, as text (Null as "").
    QStringList Texts(const QString& sql) const;
    // The first column of every row, as integers.
    QList<int> Ints(const QString& sql) const;
    // Every row, its columns as text joined by "|", Null as "NULL".
    QStringList Rows(const QString& sql) const;
    // Every row with its values.
    std::vector<Row> Read(const QString& sql) const;

private:
    std::function<std::vector<Row>(const QString& sql)> read_;
};

// One column of every row of a recordset, as text, from its first row on.
QStringList Column(dao::Recordset& rs, const QString& field);

}  // namespace testsupport
