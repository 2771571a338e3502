#include "database/SystemRows.h"

#include <QDir>
#include <QFile>

#include "platform/Errors.h"

namespace SystemRows {

namespace {
constexpr int kFileNotFound = 53;  // the run time's "file not found"
}

QString DataFolder(const QString& programFolder) { return QDir(programFolder).filePath(QStringLiteral("data/system")); }

QStringList SplitStatements(const QString& text) {
    QStringList statements;
    QString current;
    for (const QString& raw : text.split('\n')) {
        const QString line = raw.trimmed();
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
    if (files.isEmpty()) throw platform::Error(kFileNotFound, QStringLiteral("找不到系统数据文件：") + dataFolder);
    QStringList statements;
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw platform::Error(kFileNotFound, QStringLiteral("不能读取系统数据文件：") + file.fileName());
        statements << SplitStatements(QString::fromUtf8(file.readAll()));
    }
    return statements;
}

}  // namespace SystemRows
