#pragma once

// A plain SQLite connection for the schema tests, independent of the database layer.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QStringList>

#include "database/Schema.h"
#include "support/Query.h"

namespace dbtest {

// A raw SQLite connection over a database created from a list of declarations.
class RawDb {
public:
    explicit RawDb(const std::vector<Schema::Table>& tables) {
        EXPECT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        Exec("PRAGMA foreign_keys = ON");
        for (const QString& s : Schema::CreateStatements(tables)) Exec(s);
    }
    ~RawDb() { sqlite3_close(db_); }

    void Exec(const QString& sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
        EXPECT_EQ(rc, SQLITE_OK) << sql.toStdString() << ": " << (err ? err : "");
        sqlite3_free(err);
    }

    // Runs a statement that may be refused; returns the engine's result code.
    int TryExec(const QString& sql) { return sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr); }

    // The rows of a query as text, columns joined by "|" (Null as "NULL").
    QStringList Rows(const QString& sql) { return testsupport::Query(db_).Rows(sql); }
    QString One(const QString& sql) { return Rows(sql).value(0); }
    int Count(const QString& table, const QString& where) { return testsupport::Query(db_).Count(table, where); }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace dbtest
