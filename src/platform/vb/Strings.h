#pragma once

#include <QString>

#include "platform/Variant.h"

// The run time's string routines. A character is one UTF-16 code unit, as
// QString counts them: Len("隧道") is 2, not 4 bytes. Positions are 1-based.
namespace vb {

inline const QString vbCrLf = QStringLiteral("\r\n");
inline const QString vbCr = QStringLiteral("\r");
inline const QString vbLf = QStringLiteral("\n");
inline const QString vbTab = QStringLiteral("\t");
// Chr(0): separates the folder and the names of a multi-select file choice.
inline const QString vbNullChar = QString(QChar(0));

int Len(const QString& s);
// The first n characters; the whole text when n >= Len(s). n < 0 raises error 5.
QString Left(const QString& s, int n);
// The last n characters; the whole text when n >= Len(s). n < 0 raises error 5.
QString Right(const QString& s, int n);
// From the 1-based position start to the end; "" when start > Len(s).
// start < 1 raises error 5.
QString Mid(const QString& s, int start);
// At most length characters from the 1-based position start: Mid("分项模板", 2, 2)
// is "项模". A negative length or start < 1 raises error 5.
QString Mid(const QString& s, int start, int length);

// The 1-based position of find in s, from position start on, compared exactly
// (binary); 0 when not found. An empty find gives start (0 when start > Len(s)).
// start < 1 raises error 5.
int InStr(const QString& s, const QString& find);
int InStr(int start, const QString& s, const QString& find);

// These remove U+0020 blanks only: tabs, line breaks and the ideographic space
// U+3000 of texts like "隧 　 　 道" stay.
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
// Trimming of a field read from a text file: blanks, tabs, CR and LF at both
// ends (U+3000 stays).
QString TrimFileText(const QString& s);

// ASCII letters folded, other characters unchanged (the folding of
// COLLATE NOCASE): UCase("admin张") is "ADMIN张".
QString UCase(const QString& s);
QString LCase(const QString& s);

// The character with this UTF-16 code: Chr(0) separates multi-select names,
// Chr(10) alone makes a printed blank line. A code outside 0…65535 raises error 5.
QString Chr(int code);
// The UTF-16 code of the first character; "" raises error 5.
int Asc(const QString& s);

// n copies of the blank.
QString Space(int n);
// n copies of the first character of s.
QString String(int n, const QString& s);

// The text of one part of a "&" concatenation: Null and Empty give "", numbers
// their CStr form (12.5 -> "12.5", 3.41f -> "3.41"), booleans "True"/"False".
inline QString ConcatText(const QString& s) { return s; }
inline QString ConcatText(const char* s) { return QString::fromUtf8(s); }
inline QString ConcatText(QChar c) { return QString(c); }
inline QString ConcatText(QStringView s) { return s.toString(); }
inline QString ConcatText(QLatin1StringView s) { return QString(s); }
inline QString ConcatText(const platform::Variant& v) { return v.ToString(); }
template <class T>
QString ConcatText(const T& v) {
    return platform::Variant(v).ToString();
}

// a & b & c …, with the rules of ConcatText: Concat("税率：", 3.41f, "%") is "税率：3.41%".
template <class... Parts>
QString Concat(const Parts&... parts) {
    QString out;
    ((out += ConcatText(parts)), ...);
    return out;
}

}  // namespace vb
