#pragma once

// The system rows of a new system database: the user ADMIN, the registry rows of the shipped files and
// standards, the property templates, the standard item lists and a small sample of the dictionaries. They are
// kept as readable SQL text in the folder "data/system" of the program folder, one INSERT per line, applied in
// file-name order.

#include <QString>
#include <QStringList>

namespace SystemRows {

// The folder of the system-row files below a program folder (which ends with a separator or not).
QString DataFolder(const QString& programFolder);

// The statements of one SQL text: lines starting with "--" and blank lines are skipped, a statement ends at
// a line ending with ";" (the ";" is dropped). A text that ends inside a statement raises platform::Error.
QStringList SplitStatements(const QString& text);

// Every statement of the "*.sql" files of a folder, the files in name order. A missing or empty folder raises
// platform::Error, since a system database without its rows is unusable.
QStringList Statements(const QString& dataFolder);

}  // namespace SystemRows
