#pragma once

// A plain SQLite connection for the schema tests, independent of the database layer.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QStringList>

#include "database/Schema.h"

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

    // The rows of a query as text, columns joined by "|".
    QStringList Rows(const QString& sql) {
        QStringList rows;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK)
            << sql.toStdString() << ": " << sqlite3_errmsg(db_);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* t = sqlite3_column_text(st, i);
                cells << (t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QStringLiteral("NULL"));
            }
            rows << cells.join('|');
        }
        sqlite3_finalize(st);
        return rows;
    }
    QString One(const QString& sql) { return Rows(sql).value(0); }
    int Count(const QString& table, const QString& where) {
        return One(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(table, where)).toInt();
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace dbtest
