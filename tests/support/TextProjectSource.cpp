/*
 * Writes the three GBK files of a small text project, whose names share the number given, through
 * one lambda that encodes and saves each text.
 */
#include "support/TextProjectSource.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include "platform/vb/TextFile.h"

namespace testsupport {

void WriteTextProject(const QString& folder, const QString& no, const QString& fileName) {
    // Entries not set below stay empty lines, so each value keeps its place: header[11] is the
    // twelfth line.
    QStringList header(24);
    header[1] = no;
    header[2] = QStringLiteral("文本项目");
    header[4] = QStringLiteral("预");
    header[8] = QStringLiteral("1");
    header[11] = fileName;
    header[12] = QStringLiteral("2");
    header[17] = QStringLiteral("3.5");
    const auto write = [&folder](const QString& name, const QString& text) {
        QByteArray bytes;
        // ASSERT_TRUE returns from the lambda only, so the remaining files are still attempted
        // after a failure.
        ASSERT_TRUE(vb::EncodeGbk(text, &bytes));
        QFile f(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // join puts breaks only between lines, so the last one is added here.
    write(QStringLiteral("LH0-") + no, header.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    write(QStringLiteral("LHA-") + no,
          QStringLiteral("a,b,1 2 3\r\n1\r\n10 5 0 0 1 1\r\n1001001 2 0\r\n0 0 0 0 0 0 0\r\n1 2 3 4 5 6\r\n"));
    write(QStringLiteral("LHB-") + no, QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"));
}

}  // namespace testsupport
