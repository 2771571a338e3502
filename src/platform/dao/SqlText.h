#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Variant.h"

namespace dao {

// The one quoting helper for text joined into SQL or criteria: the text between
// apostrophes, each apostrophe inside doubled. Quote("it's") gives 'it''s'.
QString Quote(const QString& text);

// The one helper for a whole number joined into SQL or criteria (a code, a file
// or row number): its decimal digits. Num(-12) gives -12.
inline QString Num(std::int64_t n) { return QString::number(n); }

// Patterns for "Like" built from user text. Jet patterns use * (any run), ?
// (one character), # (one digit) and [..] (one of); a user's text is escaped so
// that these characters match themselves: Escape("5*2") gives "5[*]2". The
// layer translates the Jet pattern for the engine and escapes % and _ there.
struct LikePattern {
    static QString Escape(const QString& text);
    // The quoted pattern of "contains text": Contains("钢") gives '*钢*'.
    static QString Contains(const QString& text);
    // The quoted pattern of "starts with text": StartsWith("1.2.") gives '1.2.*'.
    static QString StartsWith(const QString& text);
};

// A value written as an SQL literal: integers as digits, Single with at most 7
// significant digits and Double with at most 15 ("." separator, never an
// exponent), Booleans True/False, text and dates quoted, Null and Empty as Null.
QString SqlValue(const platform::Variant& value);

// Bookmarks convert to text and back (tree node keys, saved grid selections).
inline QString BookmarkToText(const QByteArray& bookmark) { return QString::fromLatin1(bookmark); }
inline QByteArray BookmarkFromText(const QString& text) { return text.toLatin1(); }

}  // namespace dao
