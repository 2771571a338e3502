#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/Errors.h"

// Text files exchanged with other programs: read as GBK (code page 936) unless
// they start with a UTF-8 byte-order mark, written as GBK with CR LF.
namespace vb {

// Decodes a file's bytes: UTF-8 without the mark when the bytes start with
// EF BB BF, else GBK as Qt's GBK decoder reads it (A1 A1 is U+3000; the
// user-defined bytes AB A2 / AB A3 come out as U+E05F / U+E060). Bytes that do
// not decode become U+FFFD; decoding never fails.
QString DecodeText(const QByteArray& bytes);
// The same text, and in *firstBad the 0-based offset of the first byte of the
// first sequence that does not decode (-1 when every byte decodes): "ab" 81 20
// gives 2, a GBK lead byte cut off at the end its own offset. A byte 80 or FF
// alone is no GBK character either ("a" 80 gives 1), though the text holds
// what the decoder makes of it. A U+FFFD that a UTF-8 file holds as a
// character is no fault.
QString DecodeText(const QByteArray& bytes, qsizetype* firstBad);
// The rule of the imports that read other programs' text files (bills, project
// texts): every byte must decode. The decoded text in *text and true; false
// when a byte does not decode, with the 1-based line that holds it in *badLine
// (LineNumberAt).
bool DecodeImportText(const QByteArray& bytes, QString* text, int* badLine);
// The refusal of such a file, after the caller's own lead: lead &
// "含有无法识别的字符,请另存为GBK或UTF-8编码的文本!" & CR LF & "行号:" & line, e.g.
// "错误:清单文件含有无法识别的字符,请另存为GBK或UTF-8编码的文本!" CR LF "行号:4".
QString UndecodableText(const QString& lead, int line);
// The 1-based number of the line that holds the byte at offset, the lines
// ending as SplitLines ends them: in "a" CR LF "b" CR "c" the "c" is on line 3.
int LineNumberAt(const QByteArray& bytes, qsizetype offset);
// Splits a text into lines ending at CR LF, a lone CR or a lone LF. A last line
// without a terminator is kept; a final terminator adds no empty line:
// "a\r\n\rb" gives "a", "", "b".
QStringList SplitLines(const QString& text);
// The bytes of a file. Error 53 when the file does not exist, 75 when it
// cannot be read.
QByteArray ReadFileBytes(const QString& path);
// The lines of a text file (DecodeText, SplitLines). Errors as ReadFileBytes.
QStringList ReadTextLines(const QString& path);
// The whole decoded text of a file (errors as ReadTextLines).
QString ReadTextFile(const QString& path);

// A line holds a character that GBK cannot encode; nothing was written.
class TextEncodingError : public platform::Error {
public:
    TextEncodingError(int lineIndex, const QString& character);
    // The 0-based index of the first line that cannot be encoded.
    int LineIndex() const { return lineIndex_; }
    const QString& Character() const { return character_; }

private:
    int lineIndex_;
    QString character_;
};

// The GBK bytes of a text; false (and the 0-based position of the first
// character that has no GBK code in *badPosition) when one cannot be encoded.
bool EncodeGbk(const QString& text, QByteArray* bytes, int* badPosition = nullptr);
// The 0-based index of the first line with a character GBK cannot encode, -1
// when every line can be written.
int FirstUnencodableLine(const QStringList& lines);
// Writes the lines as GBK, each followed by CR LF, replacing an existing file.
// A character GBK cannot encode raises TextEncodingError before anything is
// written, so the caller can show the affected row; error 76 when the folder is
// missing, 75 when the file cannot be written. The text goes into a temporary
// file beside the target, which replaces the target only once it is complete:
// after any failure an existing file is as it was and no partial file remains.
void WriteTextLines(const QString& path, const QStringList& lines);

// The comma-separated fields of a line of the standards files and the bill CSV:
// plain "," without quoting; exactly count fields, the missing trailing ones
// empty, anything after the last ignored.
//   SplitFields("101,土方,m3", 5) -> "101", "土方", "m3", "", ""
QStringList SplitFields(const QString& line, int count);

// A field of a standards file as written: a text holding "," or '"' goes
// between double quotes with its inner quotes doubled, any other text stands
// as it is: a,b gives "a,b" and 5"x gives "5""x".
QString QuoteField(const QString& field);
// The fields of a line written with QuoteField, counted as SplitFields counts
// them: a field that starts with '"' runs to its closing quote ("" inside
// stands for one quote, the comma inside is text; an unclosed quote runs to the
// line's end); a line without quotes splits exactly as SplitFields splits it.
//   SplitQuotedFields("101,\"砂,中粗\",m3", 4) -> "101", "砂,中粗", "m3", ""
QStringList SplitQuotedFields(const QString& line, int count);

}  // namespace vb
