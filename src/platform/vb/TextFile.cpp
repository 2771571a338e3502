#include "platform/vb/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

#include "platform/dao/Database.h"
#include "platform/dao/FilesInUse.h"
#include "platform/vb/Errors.h"
#include "platform/vb/FileSystem.h"

namespace vb {

namespace {

// Qt's GBK codec (code page 936, from ICU); GB18030, its superset, where a Qt
// build lacks it.
const char* GbkName() {
    static const char* const name = QStringDecoder("GBK").isValid() ? "GBK" : "GB18030";
    return name;
}

}  // namespace

// A lead byte cut off at the end is held back by the decoder rather than
// reported; a line feed behind it turns it into U+FFFD and is taken off again.
QString DecodeText(const QByteArray& bytes) { return DecodeText(bytes, nullptr); }

namespace {

// The offset of the first byte of the first sequence that dec cannot decode,
// from offset from on; -1 when every byte decodes. The bytes go in one at a
// time: a sequence starts after the byte that completed the last character, so
// a lead byte whose trail is invalid (a line feed, say) is the one reported.
qsizetype FirstBadByte(QStringDecoder& dec, const QByteArray& bytes, qsizetype from) {
    qsizetype start = from;
    for (qsizetype i = from; i < bytes.size(); ++i) {
        const QString out = dec.decode(QByteArrayView(bytes.constData() + i, 1));
        if (dec.hasError()) return start;
        if (!out.isEmpty()) start = i + 1;
    }
    // A sequence cut off at the end is held back until something follows it
    // (the decoding runs when the result becomes a text).
    const QString tail = dec.decode(QByteArrayView("\n", 1));
    return dec.hasError() ? start : -1;
}

// The offset of the first byte 80 or FF that stands alone, before end; -1
// when there is none. Neither is a GBK character (code page 936 reads 80 as the
// euro sign, and the decoder gives FF a private-use character), though both
// decode without an error: a file of another code page. The bytes before end
// decode, so a byte from 81 to FE leads a character of two bytes (four, when
// a digit follows it in GB18030).
qsizetype FirstLoneByte(const QByteArray& bytes, qsizetype end) {
    qsizetype i = 0;
    while (i < end) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
        } else if (b == 0x80 || b == 0xFF) {
            return i;
        } else {
            const bool four = i + 1 < bytes.size() && bytes[i + 1] >= '0' && bytes[i + 1] <= '9';
            i += four ? 4 : 2;
        }
    }
    return -1;
}

}  // namespace

bool DecodeImportText(const QByteArray& bytes, QString* text, int* badLine) {
    qsizetype bad = -1;
    *text = DecodeText(bytes, &bad);
    if (bad < 0) return true;
    if (badLine) *badLine = LineNumberAt(bytes, bad);
    return false;
}

QString UndecodableText(const QString& lead, int line) {
    return lead + QStringLiteral("含有无法识别的字符,请另存为GBK或UTF-8编码的文本!\r\n行号:") + QString::number(line);
}

QString DecodeText(const QByteArray& bytes, qsizetype* firstBad) {
    if (firstBad) *firstBad = -1;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(bytes.mid(3));
        if (utf8.hasError() && firstBad) {
            QStringDecoder one(QStringDecoder::Utf8);
            *firstBad = FirstBadByte(one, bytes, 3);
        }
        return text;
    }
    QStringDecoder gbk(GbkName());
    QString text = gbk(bytes + '\n');
    text.chop(1);
    if (firstBad) {
        if (gbk.hasError()) {
            QStringDecoder one(GbkName());
            *firstBad = FirstBadByte(one, bytes, 0);
        }
        const qsizetype lone = FirstLoneByte(bytes, *firstBad < 0 ? bytes.size() : *firstBad);
        if (lone >= 0) *firstBad = lone;
    }
    return text;
}

int LineNumberAt(const QByteArray& bytes, qsizetype offset) {
    int line = 1;
    const qsizetype end = std::min(offset, bytes.size());
    for (qsizetype i = 0; i < end; ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            if (i + 1 < end && bytes[i + 1] == '\n') ++i;
            ++line;
        } else if (c == '\n') {
            ++line;
        }
    }
    return line;
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < n) lines << text.mid(start);
    return lines;
}

QByteArray ReadFileBytes(const QString& path) {
    const QString p = NativePath(path);
    if (!FileExists(p)) Raise(kErrFileNotFound);
    // A database this process holds is never opened here, under any path that
    // leads to it: closing the descriptor would drop every lock the process
    // holds on the file (error 75, "“<path>”是本系统正在使用的数据库，不能作为文本读入。").
    if (dao::IsHeldAsDatabase(p))
        throw platform::Error(kErrPathFileAccess, QStringLiteral("“%1”是本系统正在使用的数据库，不能作为文本读入。")
                                                      .arg(QDir::toNativeSeparators(p)));
    QFile file(p);
    if (!file.open(QIODevice::ReadOnly)) Raise(kErrPathFileAccess);
    return file.readAll();
}

QString ReadTextFile(const QString& path) { return DecodeText(ReadFileBytes(path)); }

QStringList ReadTextLines(const QString& path) { return SplitLines(ReadTextFile(path)); }

TextEncodingError::TextEncodingError(int lineIndex, const QString& character)
    : platform::Error(kErrInvalidCall,
                      QStringLiteral("第 %1 行的字符“%2”不能写入 GBK 文本").arg(lineIndex + 1).arg(character)),
      lineIndex_(lineIndex),
      character_(character) {}

bool EncodeGbk(const QString& text, QByteArray* bytes, int* badPosition) {
    QStringEncoder gbk(GbkName(), QStringEncoder::Flag::Stateless);
    QByteArray out = gbk(text);
    if (!gbk.hasError()) {
        if (bytes) *bytes = out;
        return true;
    }
    if (badPosition) {
        // Find the first character (a surrogate pair counts as one) without a code.
        *badPosition = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
            QStringEncoder one(GbkName(), QStringEncoder::Flag::Stateless);
            const QByteArray encoded = one(text.mid(i, len));
            if (one.hasError()) {
                *badPosition = static_cast<int>(i);
                break;
            }
            i += len - 1;
        }
    }
    return false;
}

int FirstUnencodableLine(const QStringList& lines) {
    for (int i = 0; i < lines.size(); ++i)
        if (!EncodeGbk(lines[i], nullptr)) return i;
    return -1;
}

void WriteTextLines(const QString& path, const QStringList& lines) {
    // Never over a file the program has open as a database (3000).
    dao::RefuseFileInUse(NativePath(path));
    QByteArray data;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray bytes;
        int bad = 0;
        if (!EncodeGbk(lines[i], &bytes, &bad)) {
            const QString& line = lines[i];
            const int len = (line[bad].isHighSurrogate() && bad + 1 < line.size()) ? 2 : 1;
            throw TextEncodingError(i, line.mid(bad, len));
        }
        data += bytes;
        data += "\r\n";
    }
    const QString p = NativePath(path);
    if (!QFileInfo(p).absoluteDir().exists()) Raise(kErrPathNotFound);
    QSaveFile file(p);
    if (!file.open(QIODevice::WriteOnly)) Raise(kErrPathFileAccess);
    // A write the system cut short (a full disk, a size limit) shows in the
    // flush: the commit alone would put the short file in place.
    if (file.write(data) != data.size() || !file.flush()) {
        const bool full = WriteFailedForSpace(file, p, data.size());
        file.cancelWriting();
        // A full disk is named as such, with the file that could not be written.
        if (full) RaiseDiskFull(p);
        Raise(kErrPathFileAccess);
    }
    if (!file.commit()) Raise(kErrPathFileAccess);
}

QStringList SplitFields(const QString& line, int count) {
    QStringList fields = line.split(QLatin1Char(','));
    while (fields.size() < count) fields << QString();
    if (count >= 0 && fields.size() > count) fields = fields.mid(0, count);
    return fields;
}

QString QuoteField(const QString& field) {
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"'))) return field;
    QString quoted = field;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QStringList SplitQuotedFields(const QString& line, int count) {
    if (!line.contains(QLatin1Char('"'))) return SplitFields(line, count);
    QStringList fields;
    QString field;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        field.clear();
        if (i < n && line[i] == QLatin1Char('"')) {
            // A quoted field: to the closing quote, "" standing for one quote;
            // text between the closing quote and the next comma is kept.
            ++i;
            while (i < n) {
                if (line[i] == QLatin1Char('"')) {
                    if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
        }
        while (i < n && line[i] != QLatin1Char(',')) field += line[i++];
        fields << field;
        if (i >= n) break;
        ++i;  // the comma
    }
    while (fields.size() < count) fields << QString();
    if (count >= 0 && fields.size() > count) fields = fields.mid(0, count);
    return fields;
}

}  // namespace vb
