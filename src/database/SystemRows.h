#pragma once

// The system rows of a new system database: the user ADMIN, the registry rows of the shipped files and
// standards, the property templates, the standard item lists and a small sample of the dictionaries. They are
// kept as readable SQL text in the folder "data/system" of the program folder, one INSERT per line, applied in
// file-name order.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/Variant.h"

namespace dao {
class Database;
}

namespace SystemRows {

// The folder of the system-row files below a program folder (which ends with a separator or not).
QString DataFolder(const QString& programFolder);

// The statements of one SQL text: lines starting with "--" and blank lines are skipped, a statement ends at
// a line ending with ";" (the ";" is dropped). A text that ends inside a statement raises platform::Error.
QStringList SplitStatements(const QString& text);

// Every statement of the "*.sql" files of a folder, the files in name order. A missing or empty folder raises
// platform::Error, since a system database without its rows is unusable.
QStringList Statements(const QString& dataFolder);

// One row of the text: INSERT [OR REPLACE] INTO "Table" ("Column", …) VALUES (literal, …), the literals NULL,
// a number (whole numbers as integers) or a text in single quotes with '' for a quote.
struct Row {
    bool replace = false;  // INSERT OR REPLACE
    QString table;
    QStringList columns;
    std::vector<platform::Variant> values;
};

// The row of a statement of that form; nothing for any other statement or a malformed one.
std::optional<Row> ParseRow(const QString& statement);

// Applies statements in their order: each run of rows of the same table and columns goes through one insert
// with bound values (prepared once); any other statement is executed as it stands. Errors reach the caller.
void Apply(dao::Database& db, const QStringList& statements);

}  // namespace SystemRows
