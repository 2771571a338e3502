/*
 * Cuts, searches, trims and folds QString text, turning 1-based positions into Qt's 0-based ones
 * by subtracting 1. Arguments out of range go to Raise before the text is touched, and the code
 * after such a check relies on Raise not returning. No state is kept: the routines return new
 * values and leave their arguments unchanged.
 */
#include "platform/vb/Strings.h"

#include "platform/vb/Errors.h"

namespace vb {

int Len(const QString& s) { return static_cast<int>(s.size()); }

QString Left(const QString& s, int n) {
    if (n < 0) Raise(kErrInvalidCall);
    return s.left(n);
}

QString Right(const QString& s, int n) {
    if (n < 0) Raise(kErrInvalidCall);
    return s.right(n);
}

QString Mid(const QString& s, int start) {
    if (start < 1) Raise(kErrInvalidCall);
    if (start > s.size()) return QString();
    return s.mid(start - 1);
}

QString Mid(const QString& s, int start, int length) {
    if (start < 1 || length < 0) Raise(kErrInvalidCall);
    if (start > s.size()) return QString();
    return s.mid(start - 1, length);
}

int InStr(const QString& s, const QString& find) { return InStr(1, s, find); }

int InStr(int start, const QString& s, const QString& find) {
    if (start < 1) Raise(kErrInvalidCall);
    // Tested before the empty find, so InStr(1, "", "") is 0, not 1.
    if (start > s.size()) return 0;
    if (find.isEmpty()) return start;
    // indexOf gives -1 for no match, which the + 1 turns into 0; InStr(2, "abca", "a") searches
    // from index 1, finds index 3 and gives 4.
    return static_cast<int>(s.indexOf(find, start - 1, Qt::CaseSensitive)) + 1;
}

QString LTrim(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
    return s.mid(i);
}

QString RTrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return s.left(n);
}

QString Trim(const QString& s) { return LTrim(RTrim(s)); }

QString TrimFileText(const QString& s) {
    auto isTrimmed = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    // The part kept runs from b up to but not including e; the second loop stops at b, so a text
    // of blanks alone gives "".
    qsizetype b = 0, e = s.size();
    while (b < e && isTrimmed(s[b])) ++b;
    while (e > b && isTrimmed(s[e - 1])) --e;
    return s.mid(b, e - b);
}

QString UCase(const QString& s) {
    QString out = s;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

QString LCase(const QString& s) {
    QString out = s;
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() - 'A' + 'a');
    return out;
}

QString Chr(int code) {
    if (code < 0 || code > 0xFFFF) Raise(kErrInvalidCall);
    return QString(QChar(static_cast<char16_t>(code)));
}

int Asc(const QString& s) {
    if (s.isEmpty()) Raise(kErrInvalidCall);
    return s[0].unicode();
}

QString Space(int n) {
    if (n < 0) Raise(kErrInvalidCall);
    return QString(n, QLatin1Char(' '));
}

QString String(int n, const QString& s) {
    // An empty s is refused even when n is 0, since s[0] needs a character.
    if (n < 0 || s.isEmpty()) Raise(kErrInvalidCall);
    return QString(n, s[0]);
}

}  // namespace vb
