#pragma once

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <stdexcept>

#include "platform/report/ReportLayout.h"

namespace reporttest {

// A small SQLite file of work tables, and a reader that runs the report's SELECT on it.
class SqliteReader : public report::RowReader {
public:
    explicit SqliteReader(const QString& path) {
        if (sqlite3_open(path.toUtf8().constData(), &db_) != SQLITE_OK) throw std::runtime_error("open");
    }
    ~SqliteReader() override { sqlite3_close(db_); }

    void Exec(const QString& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "exec";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }

    std::vector<report::Row> Read(const QString& sql) override {
        lastSql = sql;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        std::vector<report::Row> rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            report::Row row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const QString name = QString::fromUtf8(sqlite3_column_name(st, c)).toLower();
                switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER:
                        row.insert(name, platform::Variant(std::int64_t(sqlite3_column_int64(st, c))));
                        break;
                    case SQLITE_FLOAT: row.insert(name, platform::Variant(sqlite3_column_double(st, c))); break;
                    case SQLITE_NULL: row.insert(name, platform::Variant::Null()); break;
                    default:
                        row.insert(name, platform::Variant(QString::fromUtf8(
                                             reinterpret_cast<const char*>(sqlite3_column_text(st, c)))));
                }
            }
            rows.push_back(row);
        }
        sqlite3_finalize(st);
        return rows;
    }

    QString lastSql;

private:
    sqlite3* db_ = nullptr;
};

// The bytes of every Flate stream of a PDF, inflated, so that tests can look
// for the font's character map.
inline QByteArray InflatedStreams(const QByteArray& pdf) {
    QByteArray all;
    qsizetype at = 0;
    while ((at = pdf.indexOf("/FlateDecode", at)) >= 0 && (at = pdf.indexOf("stream\n", at)) >= 0) {
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0) break;
        QByteArray packed = pdf.mid(start, end - start);
        QByteArray withSize(4, '\0');
        const quint32 hint = 16 * 1024 * 1024;
        withSize[0] = char(hint >> 24), withSize[1] = char(hint >> 16), withSize[2] = char(hint >> 8),
        withSize[3] = char(hint);
        all += qUncompress(withSize + packed);
        at = end;
    }
    return all;
}

}  // namespace reporttest
