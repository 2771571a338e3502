/*
 * Turns the SQL text files of a folder into statements and runs them against a database.
 * Statements gathers the files' text and SplitStatements cuts it by lines; Apply then offers each
 * statement to ParseRow, a small reader built on the helpers that step a shared position through
 * the string. A plain one-row INSERT comes back as typed values and goes through a prepared
 * insert, while anything else is executed as written. Parsing is therefore a shortcut: a form the
 * reader does not know still reaches the database.
 */
#include "database/SystemRows.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <optional>

#include "platform/Errors.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Database.h"
#include "platform/dao/FieldTypes.h"

namespace SystemRows {

namespace {
constexpr int kFileNotFound = 53;  // the run time's "file not found"
}

QString DataFolder(const QString& programFolder) { return QDir(programFolder).filePath(QStringLiteral("data/system")); }

// Works by whole lines, so a ";" in mid-line stays in the statement: "VALUES ('a;b');" ends only
// at its last character, and two statements on one line stay one.
QStringList SplitStatements(const QString& text) {
    QStringList statements;
    QString current;
    for (const QString& raw : text.split('\n')) {
        const QString line = raw.trimmed();
        // This also applies inside a statement, so a comment or blank line between its lines is
        // dropped without ending it.
        if (line.isEmpty() || line.startsWith(QLatin1String("--"))) continue;
        if (!current.isEmpty()) current += '\n';
        current += line;
        if (line.endsWith(';')) {
            current.chop(1);
            statements << current;
            current.clear();
        }
    }
    if (!current.isEmpty())
        throw platform::Error(kFileNotFound, QStringLiteral("系统数据不完整，语句未结束：") + current.left(80));
    return statements;
}

QStringList Statements(const QString& dataFolder) {
    const QDir dir(dataFolder);
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // A folder that does not exist also gives an empty list, so this one test covers both cases.
    if (files.isEmpty()) throw platform::Error(kFileNotFound, QStringLiteral("找不到系统数据文件：") + dataFolder);
    QStringList statements;
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw platform::Error(kFileNotFound, QStringLiteral("不能读取系统数据文件：") + file.fileName());
        // Each file is split on its own; a statement cannot start in one file and end in the next.
        statements << SplitStatements(QString::fromUtf8(file.readAll()));
    }
    return statements;
}

}  // namespace SystemRows

namespace SystemRows {

namespace {

// Reads a double-quoted name at pos; pos moves past it.
bool Name(const QString& s, qsizetype& pos, QString& out) {
    // On failure pos stays put. A doubled quote is not taken as an escape here: the name ends at
    // the next quote.
    if (pos >= s.size() || s[pos] != '"') return false;
    const qsizetype end = s.indexOf('"', pos + 1);
    if (end < 0) return false;
    out = s.mid(pos + 1, end - pos - 1);
    pos = end + 1;
    return true;
}

void Spaces(const QString& s, qsizetype& pos) {
    while (pos < s.size() && s[pos].isSpace()) ++pos;
}

// A mismatch moves pos past spaces only, so the caller can try an optional word and go on with
// another.
bool Word(const QString& s, qsizetype& pos, QLatin1StringView word) {
    Spaces(s, pos);
    if (QStringView(s).mid(pos, word.size()).compare(word, Qt::CaseInsensitive) != 0) return false;
    pos += word.size();
    return true;
}

bool Char(const QString& s, qsizetype& pos, QChar c) {
    Spaces(s, pos);
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

bool Literal(const QString& s, qsizetype& pos, platform::Variant& out) {
    Spaces(s, pos);
    if (pos >= s.size()) return false;
    if (s[pos] == '\'') {
        // The text between the quotes, a doubled quote standing for one, taken a run at a time.
        QString text;
        // For 'it''s' the first run gives "it", the doubled quote adds one quote and the second
        // run gives "s"; the next quote has no partner and ends the text as it's.
        for (++pos; pos < s.size();) {
            const qsizetype quote = s.indexOf(QLatin1Char('\''), pos);
            if (quote < 0) return false;
            text += QStringView(s).mid(pos, quote - pos);
            pos = quote + 1;
            if (pos < s.size() && s[pos] == '\'') {
                text += QLatin1Char('\'');
                ++pos;
                continue;
            }
            out = platform::Variant(text);
            return true;
        }
        return false;
    }
    qsizetype end = pos;
    while (end < s.size() && s[end] != ',' && s[end] != ')' && !s[end].isSpace()) ++end;
    const QStringView token = QStringView(s).mid(pos, end - pos);
    pos = end;
    if (token.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
        out = platform::Variant::Null();
        return true;
    }
    bool ok = false;
    // Whole numbers are tried first, so 12 stays an integer while 12.0 becomes a double, as does a
    // whole number too large for 64 bits.
    const qlonglong whole = token.toLongLong(&ok);
    if (ok) {
        out = platform::Variant(static_cast<std::int64_t>(whole));
        return true;
    }
    double number = 0;
    if (dao::PlainDecimal(token, &number)) {
        out = platform::Variant(number);
        return true;
    }
    number = token.toDouble(&ok);
    if (!ok) return false;
    out = platform::Variant(number);
    return true;
}

}  // namespace

std::optional<Row> ParseRow(const QString& statement) {
    Row row;
    qsizetype pos = 0;
    if (!Word(statement, pos, QLatin1String("INSERT"))) return std::nullopt;
    // The OR is optional, but once read it must be followed by REPLACE; OR IGNORE, for example,
    // makes the statement no Row.
    if (Word(statement, pos, QLatin1String("OR"))) {
        if (!Word(statement, pos, QLatin1String("REPLACE"))) return std::nullopt;
        row.replace = true;
    }
    if (!Word(statement, pos, QLatin1String("INTO"))) return std::nullopt;
    Spaces(statement, pos);
    if (!Name(statement, pos, row.table) || !Char(statement, pos, '(')) return std::nullopt;
    do {
        Spaces(statement, pos);
        QString column;
        if (!Name(statement, pos, column)) return std::nullopt;
        row.columns << column;
    } while (Char(statement, pos, ','));
    if (!Char(statement, pos, ')') || !Word(statement, pos, QLatin1String("VALUES")) || !Char(statement, pos, '('))
        return std::nullopt;
    do {
        platform::Variant value;
        if (!Literal(statement, pos, value)) return std::nullopt;
        row.values.push_back(std::move(value));
    } while (Char(statement, pos, ','));
    if (!Char(statement, pos, ')')) return std::nullopt;
    Spaces(statement, pos);
    // Requiring the end of the text keeps a trailing clause from being silently dropped, and equal
    // counts let Apply bind one value per column.
    if (pos != statement.size() || row.values.size() != static_cast<size_t>(row.columns.size())) return std::nullopt;
    return row;
}

void Apply(dao::Database& db, const QStringList& statements) {
    // A run of rows of one table and column list goes through one prepared
    // insert, its values bound as they stand in the text.
    std::optional<dao::BulkStatement> insert;
    QString runKey;
    for (const QString& statement : statements) {
        const std::optional<Row> row = ParseRow(statement);
        if (!row) {
            // The insert and its key are cleared together; with the old key left, a following row
            // of the same run would skip the preparation and use an empty insert.
            insert.reset();
            db.Execute(statement);
            runKey.clear();
            continue;
        }
        // The key holds the insert mode, table and columns in order, such as "I|T|A|B"; a change
        // in any of them starts a new run.
        const QString key =
            (row->replace ? QStringLiteral("R|") : QStringLiteral("I|")) + row->table + '|' + row->columns.join('|');
        if (key != runKey) {
            runKey = key;
            QStringList columns;
            QStringList marks;
            for (qsizetype i = 0; i < row->columns.size(); ++i) {
                columns << QLatin1Char('[') + row->columns[i] + QLatin1Char(']');
                // Marks count from 1, matching the i + 1 used when binding.
                marks << QStringLiteral("?%1").arg(i + 1);
            }
            insert.reset();
            insert.emplace(db, (row->replace ? QStringLiteral("INSERT OR REPLACE INTO [") : QStringLiteral("INSERT INTO [")) +
                                   row->table + QStringLiteral("] (") + columns.join(QStringLiteral(", ")) +
                                   QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        // Each row binds every mark again, so no value of the previous row is carried over.
        for (size_t i = 0; i < row->values.size(); ++i) insert->Bind(static_cast<int>(i) + 1, row->values[i]);
        insert->Run();
    }
}

}  // namespace SystemRows
