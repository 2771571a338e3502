#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>
#include <utility>

#include "support/TestSupport.h"

namespace testsupport {

// Every source file under src/ whose name matches filter ("*.h", "*.cpp"):
// its path relative to src/ and its text, for the tests that hold a table
// against what the sources declare.
inline QList<std::pair<QString, QString>> SourceFiles(const QString& filter) {
    QList<std::pair<QString, QString>> sources;
    const QString src = SourceDir() + QStringLiteral("/src/");
    QDirIterator it(src, {filter}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        sources.append({QDir(src).relativeFilePath(path), QString::fromUtf8(file.readAll())});
    }
    return sources;
}

}  // namespace testsupport
