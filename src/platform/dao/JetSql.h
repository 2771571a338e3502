#pragma once

// Statement texts are written in the Jet dialect the system's statements were
// designed in, kept as close to it as SQLite allows. The layer translates, at
// prepare time, what SQLite cannot read or reads differently:
//   x Like '1.*'         -> x LIKE '1.%' (* any run, ? one character, # one
//                           character, [c] the character c; a literal % or _ is
//                           escaped with ESCAPE '\'). Only a literal pattern is
//                           translated; a computed pattern must use % and _.
//   a Mod n              -> a % n (integer remainder with the dividend's sign)
//   a & b & c            -> jet_concat(a, b, c): Null counts as '', numbers are
//                           written as the run time writes them ("12.5*300")
//   LEFT(s, n), RIGHT()  -> jet_left(s, n), jet_right(s, n) (LEFT is a keyword)
//   ISNULL(x)            -> jet_isnull(x)
//   SELECT TOP n ...     -> SELECT ... LIMIT n (top-level statement only)
//   FROM A, B, A INNER JOIN B ON ...  -> FROM A INNER JOIN B ON ... (the bare
//                           names listed before a join that holds them)
//   UPDATE A INNER JOIN B ON c SET A.x = f(B.y) [WHERE w]
//                        -> UPDATE A SET x = f(B.y) FROM B WHERE (c) AND (w)
//                           (inner joins only; the table named in SET is the
//                           target)
//   First(x)             -> a registered aggregate (value of the group's first row)
//   FORMAT(x, mask)      -> the registered FORMAT (rounds half away from zero)
// Handled by Database::Execute itself, because they need another database file
// or the target's column names: "INSERT INTO t SELECT ..." without a column
// list appends by name; "SELECT ... INTO t" creates t from the source's column
// declarations (error 3010 when t exists); "t IN '<path>'" attaches the file
// with the path bound as a parameter.
// Not translated, so statements must be written in SQLite's form: "/" between
// two integers truncates (write 10.0/100 or multiply by 1.0); x/0 gives Null;
// a column named Where must be bracketed [Where]; Booleans are 0/1 and are
// tested with "<> 0" or "= True"; TRANSFORM/PIVOT is built by Crosstab (see
// Crosstab.h); IIf is SQLite's iif.

#include <QString>
#include <QStringList>
#include <vector>

namespace dao::jetsql {

enum class Tok { Space, Ident, Quoted, String, Number, Op, LParen, RParen, Comma, Semicolon, Comment };

struct Token {
    Tok type;
    QString text;
    bool Is(const char* word) const;  // an unquoted word, any case
    bool IsOp(const char* op) const { return type == Tok::Op && text == QLatin1String(op); }
    // The identifier without brackets or quotes.
    QString Name() const;
};

std::vector<Token> Tokenize(const QString& sql);
QString Join(const std::vector<Token>& tokens, size_t begin = 0, size_t end = size_t(-1));

// The translations listed above. The text must hold one statement.
QString Translate(const QString& sql);

// A Jet "Like" pattern as an SQLite LIKE pattern with '\' as the escape
// character; *needsEscape tells whether an ESCAPE clause is needed.
QString LikeToSqlite(const QString& pattern, bool* needsEscape);

// Whether text matches a Jet "Like" pattern, without regard to case.
bool LikeMatch(const QString& text, const QString& pattern);

// A quoted identifier for generated SQL: "name" with quotes doubled.
QString Ident(const QString& name);

}  // namespace dao::jetsql
