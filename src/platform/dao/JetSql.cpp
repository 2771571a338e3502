/*
 * Translates one Jet statement into SQLite's dialect by working on tokens instead of raw text.
 * Tokenize cuts the text into pieces that, joined again, give back the input, so spacing, strings
 * and comments survive. Translate first changes single tokens in place, then moves TOP to a
 * trailing LIMIT, thins the FROM list, rebuilds an UPDATE over a join and wraps the & chains last.
 * LikeToSqlite converts the patterns for Translate, while LikeMatch tests a text against a Jet
 * pattern directly, without SQLite.
 */
#include "platform/dao/JetSql.h"

#include <functional>

namespace dao::jetsql {

namespace {

// The test above 127 takes in every non-ASCII unit, including the halves of surrogate pairs, for
// which isLetter is false. Tokenize tests for blanks first, so a non-ASCII space still becomes
// Space.
bool IsIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c.unicode() > 127; }
bool IsIdentPart(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() > 127;
}

// Returns t.size() or more when nothing solid follows, and may run past a caller's own range, so
// the result must be compared with the range's end before it is used as an index.
size_t NextSolid(const std::vector<Token>& t, size_t i) {
    while (i < t.size() && (t[i].type == Tok::Space || t[i].type == Tok::Comment)) ++i;
    return i;
}

size_t PrevSolid(const std::vector<Token>& t, size_t i) {  // i is one past; returns npos when none
    while (i > 0) {
        --i;
        if (t[i].type != Tok::Space && t[i].type != Tok::Comment) return i;
    }
    return size_t(-1);
}

// Expects open to be the index of a left parenthesis. An unclosed one gives t.size(), which ends a
// scan that jumps there; callers working on a part of the list clamp the result to their own end.
size_t MatchParen(const std::vector<Token>& t, size_t open) {
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (t[i].type == Tok::LParen) ++depth;
        if (t[i].type == Tok::RParen && --depth == 0) return i;
    }
    return t.size();
}

Token Make(Tok type, const QString& text) { return Token{type, text}; }

}  // namespace

bool Token::Is(const char* word) const {
    return type == Tok::Ident && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

QString Token::Name() const {
    // "a""b" gives a"b and [a b] gives a b. Any other token type gives its text unchanged, so a
    // name compares equal whether or not it was written in brackets.
    if (type == Tok::Quoted && text.size() >= 2) {
        QString inner = text.mid(1, text.size() - 2);
        if (text.startsWith(QLatin1Char('"'))) inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return inner;
    }
    return text;
}

QString Ident(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

std::vector<Token> Tokenize(const QString& sql) {
    std::vector<Token> out;
    const int n = static_cast<int>(sql.size());
    int i = 0;
    // Each branch moves i on by at least one character, so the loop ends on any input. An unclosed
    // string, quoted name or block comment runs to the end of the text instead of failing.
    // Comments are tested before operators, or "--" would come out as two minus signs.
    while (i < n) {
        const QChar c = sql[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace()) ++i;
            out.push_back(Make(Tok::Space, sql.mid(start, i - start)));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
            out.push_back(Make(Tok::Comment, sql.mid(start, i - start)));
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            out.push_back(Make(Tok::Comment, sql.mid(start, i - start)));
        } else if (c == QLatin1Char('\'')) {
            ++i;
            while (i < n) {
                if (sql[i] == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote inside the literal and does not end it:
                    // 'a''b' is a single String token, stored with its quotes still doubled.
                    if (i + 1 < n && sql[i + 1] == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out.push_back(Make(Tok::String, sql.mid(start, i - start)));
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            while (i < n) {
                if (sql[i] == close) {
                    // Brackets have no doubled form, so a bracketed name ends at the first ]. The
                    // other two quote characters may be doubled inside the name.
                    if (close != QLatin1Char(']') && i + 1 < n && sql[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out.push_back(Make(Tok::Quoted, sql.mid(start, i - start)));
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && (sql[i].isDigit() || sql[i] == QLatin1Char('.'))) ++i;
            // An e belongs to the number only when a digit or a sign follows: 1.5e-3 is one
            // Number, but in 2em the number ends at 2 and em becomes an Ident.
            if (i < n && (sql[i] == QLatin1Char('e') || sql[i] == QLatin1Char('E')) && i + 1 < n &&
                (sql[i + 1].isDigit() || sql[i + 1] == QLatin1Char('-') || sql[i + 1] == QLatin1Char('+'))) {
                i += 2;
                while (i < n && sql[i].isDigit()) ++i;
            }
            out.push_back(Make(Tok::Number, sql.mid(start, i - start)));
        } else if (IsIdentStart(c)) {
            while (i < n && IsIdentPart(sql[i])) ++i;
            out.push_back(Make(Tok::Ident, sql.mid(start, i - start)));
        } else if (c == QLatin1Char('(')) {
            ++i;
            out.push_back(Make(Tok::LParen, QStringLiteral("(")));
        } else if (c == QLatin1Char(')')) {
            ++i;
            out.push_back(Make(Tok::RParen, QStringLiteral(")")));
        } else if (c == QLatin1Char(',')) {
            ++i;
            out.push_back(Make(Tok::Comma, QStringLiteral(",")));
        } else if (c == QLatin1Char(';')) {
            ++i;
            out.push_back(Make(Tok::Semicolon, QStringLiteral(";")));
        } else {
            // Pairs must come out as one token, or "<=" would reach IsBoundary as two operators.
            // Everything else is an Op of one character, including the dot of A.x, which
            // RewriteUpdateJoin looks for when it splits a qualified name.
            static const char* two[] = {"<>", "<=", ">=", "!=", "==", "||", "<<", ">>"};
            QString op(c);
            for (const char* t : two)
                if (i + 1 < n && c == QLatin1Char(t[0]) && sql[i + 1] == QLatin1Char(t[1])) op = QLatin1String(t);
            i += static_cast<int>(op.size());
            out.push_back(Make(Tok::Op, op));
        }
    }
    return out;
}

QString Join(const std::vector<Token>& tokens, size_t begin, size_t end) {
    QString out;
    if (end > tokens.size()) end = tokens.size();
    for (size_t i = begin; i < end; ++i) out += tokens[i].text;
    return out;
}

QString LikeToSqlite(const QString& pattern, bool* needsEscape) {
    QString out;
    bool escape = false;
    auto literal = [&](QChar ch) {
        // The backslash is escaped as well as the two wildcards, because once an ESCAPE clause is
        // present a single backslash would swallow the character after it.
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            escape = true;
        }
        out += ch;
    };
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern[i];
        if (ch == QLatin1Char('*')) {
            out += QLatin1Char('%');
        } else if (ch == QLatin1Char('?') || ch == QLatin1Char('#')) {
            out += QLatin1Char('_');
        } else if (ch == QLatin1Char('[')) {
            // The search starts two places on, so the class holds at least one character and "[]]"
            // means a literal ]. One character in brackets loses its special meaning: 5[%]*
            // becomes 5\%%, with escape set. A [ that is never closed stands for itself.
            const int close = pattern.indexOf(QLatin1Char(']'), i + 2);
            if (close < 0) {
                literal(ch);
                continue;
            }
            const QString inside = pattern.mid(i + 1, close - i - 1);
            if (inside.size() == 1)
                literal(inside[0]);
            else
                out += QLatin1Char('_');  // a character class: any one character
            i = close;
        } else {
            literal(ch);
        }
    }
    if (needsEscape) *needsEscape = escape;
    return out;
}

bool LikeMatch(const QString& text, const QString& pattern) {
    // Iterative matching with back-tracking on the last '*'.
    const int n = static_cast<int>(text.size()), m = static_cast<int>(pattern.size());
    int t = 0, p = 0, starP = -1, starT = 0;
    // Works on a copy of the pattern position: pp may move on even when the character does not
    // match, and the caller takes it over only on success.
    auto one = [&](int& pp, QChar ch) -> bool {  // matches one pattern element at pp, advances pp
        const QChar pc = pattern[pp];
        if (pc == QLatin1Char('?')) {
            ++pp;
            return true;
        }
        if (pc == QLatin1Char('#')) {
            ++pp;
            return ch.isDigit();
        }
        if (pc == QLatin1Char('[')) {
            const int close = pattern.indexOf(QLatin1Char(']'), pp + 2);
            if (close > 0) {
                QString set = pattern.mid(pp + 1, close - pp - 1);
                pp = close + 1;
                // A lone ! is an ordinary member, so [!] matches an exclamation mark while [!a]
                // matches anything but a.
                bool negate = set.size() > 1 && set[0] == QLatin1Char('!');
                if (negate) set.remove(0, 1);
                bool hit = false;
                for (int k = 0; k < set.size(); ++k) {
                    // A range needs a character on both sides of the dash. In 0-9x the first pass
                    // takes 0-9 and jumps to x; in a- both characters are compared as they stand.
                    if (k + 2 < set.size() && set[k + 1] == QLatin1Char('-')) {
                        if (ch.toLower() >= set[k].toLower() && ch.toLower() <= set[k + 2].toLower()) hit = true;
                        k += 2;
                    } else if (set[k].toLower() == ch.toLower()) {
                        hit = true;
                    }
                }
                return hit != negate;
            }
        }
        ++pp;
        return pc.toLower() == ch.toLower();
    };
    while (t < n) {
        // A star first matches nothing; the position after it and the current text position are
        // kept as the place to return to. For text 1.23 and pattern 1*3, the 3 fails against the
        // dot and the 2, each failure letting the star take one more character, and then matches
        // the last 3. Only the latest star needs remembering, since earlier ones gain nothing by
        // taking more.
        if (p < m && pattern[p] == QLatin1Char('*')) {
            starP = ++p;
            starT = t;
            continue;
        }
        if (p < m) {
            int pp = p;
            if (one(pp, text[t])) {
                p = pp;
                ++t;
                continue;
            }
        }
        if (starP < 0) return false;
        p = starP;
        t = ++starT;
    }
    while (p < m && pattern[p] == QLatin1Char('*')) ++p;
    // The text is used up here, so the rest of the pattern had to be stars only. An empty text
    // therefore matches an empty pattern or a run of stars.
    return p == m;
}

namespace {

bool IsBoundaryWord(const Token& t) {
    static const char* words[] = {"SELECT", "FROM",    "WHERE",  "AS",     "ON",     "AND",      "OR",   "NOT",
                                  "SET",    "ORDER",   "GROUP",  "BY",     "HAVING", "THEN",     "ELSE", "WHEN",
                                  "END",    "CASE",    "DESC",   "ASC",    "JOIN",   "INNER",    "LEFT", "RIGHT",
                                  "OUTER",  "VALUES",  "INTO",   "UPDATE", "INSERT", "DELETE",   "LIKE", "IN",
                                  "IS",     "BETWEEN", "ESCAPE", "LIMIT",  "UNION",  "DISTINCT", "ALL",  "TOP"};
    // Only unquoted words count, so a column written [Where] does not cut an expression. ParseTerm
    // uses the same list to keep a word such as ON or INNER from being read as a table's alias.
    if (t.type != Tok::Ident) return false;
    for (const char* w : words)
        if (t.Is(w)) return true;
    return false;
}

bool IsBoundary(const Token& t) {
    if (t.type == Tok::Comma || t.type == Tok::Semicolon) return true;
    // Comparisons end an & chain but arithmetic does not: a + 1 & b = c becomes jet_concat(a + 1,
    // b) = c.
    if (t.type == Tok::Op) {
        static const char* ops[] = {"=", "<>", "<", ">", "<=", ">=", "!=", "=="};
        for (const char* o : ops)
            if (t.text == QLatin1String(o)) return true;
    }
    return IsBoundaryWord(t);
}

// Rewrites "a & b" into jet_concat(a, b) within the token range, recursively.
QString RewriteConcat(const std::vector<Token>& t, size_t b, size_t e);

// Handles one stretch without boundary tokens outside parentheses. It first collects the operands
// between the & signs at its own level, then writes each one with its parentheses rewritten in
// turn: a & (b & c) becomes jet_concat(a, (jet_concat(b, c))). Each recursion takes a strictly
// smaller range, so it ends.
QString RewriteRegion(const std::vector<Token>& t, size_t b, size_t e) {
    // Leading/trailing blanks stay outside the call.
    size_t s = b, f = e;
    while (s < f && t[s].type == Tok::Space) ++s;
    while (f > s && t[f - 1].type == Tok::Space) --f;
    std::vector<std::pair<size_t, size_t>> operands;
    size_t start = s;
    for (size_t i = s; i < f; ++i) {
        if (t[i].type == Tok::LParen) {
            // An & inside parentheses belongs to the inner expression and must not split this one.
            i = MatchParen(t, i);
            continue;
        }
        if (t[i].IsOp("&")) {
            operands.push_back({start, i});
            start = i + 1;
        }
    }
    auto inner = [&](size_t x, size_t y) {
        QString out;
        for (size_t i = x; i < y; ++i) {
            if (t[i].type == Tok::LParen) {
                // Clamped so that an unclosed parenthesis does not read beyond this operand; no
                // closing one is then added.
                const size_t close = std::min(MatchParen(t, i), y);
                out += QLatin1Char('(') + RewriteConcat(t, i + 1, close);
                if (close < y) out += QLatin1Char(')');
                i = close;
            } else {
                out += t[i].text;
            }
        }
        return out;
    };
    // Even without an & at this level the text goes through inner, because a function argument or
    // a subquery may hold one.
    if (operands.empty()) return inner(b, e);
    operands.push_back({start, f});
    QString out = Join(t, b, s) + QStringLiteral("jet_concat(");
    for (size_t k = 0; k < operands.size(); ++k) {
        if (k) out += QStringLiteral(", ");
        out += inner(operands[k].first, operands[k].second).trimmed();
    }
    out += QLatin1Char(')') + Join(t, f, e);
    return out;
}

// Cuts the range at each boundary token outside parentheses and passes the pieces between to
// RewriteRegion. In SELECT a & b AS c the cuts fall at SELECT and AS, so only a & b is wrapped and
// the alias stays outside the call.
QString RewriteConcat(const std::vector<Token>& t, size_t b, size_t e) {
    QString out;
    size_t regionStart = b;
    for (size_t i = b; i < e; ++i) {
        if (t[i].type == Tok::LParen) {
            i = std::min(MatchParen(t, i), e);
            continue;
        }
        if (IsBoundary(t[i])) {
            out += RewriteRegion(t, regionStart, i) + t[i].text;
            regionStart = i + 1;
        }
    }
    out += RewriteRegion(t, regionStart, e);
    return out;
}

bool IsClauseEnd(const Token& t) {
    return t.Is("WHERE") || t.Is("GROUP") || t.Is("ORDER") || t.Is("HAVING") || t.Is("UNION") || t.Is("LIMIT") ||
           t.Is("SET") || t.type == Tok::Semicolon;
}

// Drops the bare table names listed before a join that holds them:
// "FROM A, B, A INNER JOIN B ON ..." -> "FROM A INNER JOIN B ON ...".
void DropRedundantFromItems(std::vector<Token>& t) {
    for (size_t i = 0; i < t.size(); ++i) {
        if (!(t[i].Is("FROM") || t[i].Is("UPDATE"))) continue;
        // The clause at the same depth.
        size_t end = i + 1;
        int depth = 0;
        std::vector<size_t> commas;
        for (; end < t.size(); ++end) {
            if (t[end].type == Tok::LParen) ++depth;
            if (t[end].type == Tok::RParen) {
                // A closing parenthesis that was not opened here ends the subquery this FROM
                // belongs to, and so its clause.
                if (depth == 0) break;
                --depth;
            }
            if (depth == 0 && IsClauseEnd(t[end])) break;
            if (depth == 0 && t[end].type == Tok::Comma) commas.push_back(end);
        }
        if (commas.empty()) continue;
        const size_t lastStart = commas.back() + 1;
        bool hasJoin = false;
        QStringList joined;
        for (size_t k = lastStart; k < end; ++k) {
            if (t[k].Is("JOIN")) hasJoin = true;
            if (t[k].type == Tok::Ident || t[k].type == Tok::Quoted) joined << t[k].Name().toLower();
        }
        if (!hasJoin) continue;
        // Every earlier item must be one bare name that the join holds.
        size_t itemStart = i + 1;
        bool all = true;
        for (size_t c : commas) {
            const size_t a = NextSolid(t, itemStart);
            const size_t z = PrevSolid(t, c);
            // The first and last solid tokens are the same only for an item of one token. An
            // alias, a subquery or a name the join lacks leaves the whole list as written.
            if (a != z || !(t[a].type == Tok::Ident || t[a].type == Tok::Quoted) ||
                !joined.contains(t[a].Name().toLower()))
                all = false;
            itemStart = c + 1;
        }
        if (!all) continue;
        t.erase(t.begin() + static_cast<long>(i) + 1, t.begin() + static_cast<long>(lastStart));
        // The erased stretch began right after the keyword and included its blank, so one is put
        // back to keep FROM from running into the table name.
        t.insert(t.begin() + static_cast<long>(i) + 1, Make(Tok::Space, QStringLiteral(" ")));
    }
}

struct JoinParse {
    struct Table {
        QString name, alias;
        QString text;  // as written
    };
    std::vector<Table> tables;
    QStringList conditions;
    bool ok = true;
};

// Parses "A INNER JOIN B ON c [INNER JOIN C ON d]" with any nesting of parentheses.
void ParseJoin(const std::vector<Token>& t, size_t& i, size_t end, JoinParse& out);

void ParseTerm(const std::vector<Token>& t, size_t& i, size_t end, JoinParse& out) {
    i = NextSolid(t, i);
    if (i >= end) {
        out.ok = false;
        return;
    }
    if (t[i].type == Tok::LParen) {
        const size_t close = MatchParen(t, i);
        size_t k = i + 1;
        // The inner group adds its tables and conditions to the same result, so (A INNER JOIN B ON
        // c) INNER JOIN C ON d ends as the flat lists A, B, C and c, d. For inner joins the
        // nesting carries no meaning.
        ParseJoin(t, k, close, out);
        i = close + 1;
        return;
    }
    if (!(t[i].type == Tok::Ident || t[i].type == Tok::Quoted)) {
        out.ok = false;
        return;
    }
    JoinParse::Table tab;
    tab.name = t[i].Name();
    tab.text = t[i].text;
    ++i;
    size_t k = NextSolid(t, i);
    if (k < end && t[k].Is("AS")) k = NextSolid(t, k + 1);
    if (k < end && (t[k].type == Tok::Ident || t[k].type == Tok::Quoted) && !IsBoundaryWord(t[k])) {
        tab.alias = t[k].Name();
        tab.text += QStringLiteral(" AS ") + t[k].text;
        i = k + 1;
    }
    out.tables.push_back(tab);
}

void ParseJoin(const std::vector<Token>& t, size_t& i, size_t end, JoinParse& out) {
    ParseTerm(t, i, end, out);
    while (out.ok) {
        size_t k = NextSolid(t, i);
        if (k >= end) return;
        if (t[k].Is("INNER")) {
            k = NextSolid(t, k + 1);
        } else if (t[k].Is("LEFT") || t[k].Is("RIGHT") || t[k].Is("OUTER")) {
            out.ok = false;  // outer joins are left as they are
            return;
        }
        // Stopping at any other word is not an error here: i stays at that place, and
        // RewriteUpdateJoin checks that it is the SET.
        if (!t[k].Is("JOIN")) return;
        i = k + 1;
        ParseTerm(t, i, end, out);
        if (!out.ok) return;
        k = NextSolid(t, i);
        if (k >= end || !t[k].Is("ON")) {
            out.ok = false;
            return;
        }
        // The condition runs to the next join keyword or the end of this group.
        size_t c = k + 1;
        int depth = 0;
        for (; c < end; ++c) {
            if (t[c].type == Tok::LParen) ++depth;
            if (t[c].type == Tok::RParen) --depth;
            // LEFT and RIGHT can only mean joins at this point, because Translate has already
            // renamed the function calls of those names.
            if (depth == 0 && (t[c].Is("INNER") || t[c].Is("JOIN") || t[c].Is("LEFT") || t[c].Is("RIGHT"))) break;
        }
        out.conditions << Join(t, k + 1, c).trimmed();
        i = c;
    }
}

// "UPDATE A INNER JOIN B ON c SET A.x = ..." -> "UPDATE A SET x = ... FROM B WHERE (c)".
bool RewriteUpdateJoin(std::vector<Token>& t, QString& out) {
    // Every return of false leaves t and out untouched, so the caller keeps the statement as it
    // was. UPDATE A INNER JOIN B ON A.id = B.id SET A.x = B.y WHERE B.z > 0 becomes UPDATE A SET x
    // = B.y FROM B WHERE (A.id = B.id) AND (B.z > 0).
    const size_t u = NextSolid(t, 0);
    if (u >= t.size() || !t[u].Is("UPDATE")) return false;
    size_t set = u + 1;
    int depth = 0;
    bool hasJoin = false;
    for (; set < t.size(); ++set) {
        if (t[set].type == Tok::LParen) ++depth;
        if (t[set].type == Tok::RParen) --depth;
        if (depth == 0 && t[set].Is("SET")) break;
        if (t[set].Is("JOIN")) hasJoin = true;
    }
    if (!hasJoin || set >= t.size()) return false;
    JoinParse jp;
    size_t i = u + 1;
    ParseJoin(t, i, set, jp);
    // The parsed join must reach exactly to SET; anything left between them means the table list
    // was not fully understood.
    if (!jp.ok || NextSolid(t, i) != set || jp.tables.size() < 2) return false;
    // The SET list and WHERE.
    size_t where = set + 1;
    depth = 0;
    for (; where < t.size(); ++where) {
        if (t[where].type == Tok::LParen) ++depth;
        if (t[where].type == Tok::RParen) --depth;
        if (depth == 0 && (t[where].Is("WHERE") || t[where].type == Tok::Semicolon)) break;
    }
    // Target: the qualifier of the first assignment, else the first table.
    QString qualifier;
    const size_t a = NextSolid(t, set + 1);
    if (a + 2 < where && t[a + 1].IsOp(".")) qualifier = t[a].Name();
    int target = 0;
    if (!qualifier.isEmpty()) {
        target = -1;
        for (int k = 0; k < static_cast<int>(jp.tables.size()); ++k) {
            const auto& tab = jp.tables[k];
            // A table with an alias is found by the alias alone, as its own name no longer
            // qualifies columns in the statement.
            if ((tab.alias.isEmpty() ? tab.name : tab.alias).compare(qualifier, Qt::CaseInsensitive) == 0) target = k;
        }
        if (target < 0) return false;
    }
    // Assignment targets lose their qualifier ("SET A.x =" is not SQLite).
    QString setList;
    depth = 0;
    bool atTarget = true;
    for (size_t k = set + 1; k < where; ++k) {
        if (t[k].type == Tok::LParen) ++depth;
        if (t[k].type == Tok::RParen) --depth;
        // Only a comma outside parentheses starts a new assignment; those in f(a, b) separate
        // arguments. On the right-hand side qualifiers are kept, since they may name another
        // table.
        if (depth == 0 && t[k].type == Tok::Comma) {
            atTarget = true;
            setList += t[k].text;
            continue;
        }
        if (atTarget && t[k].type != Tok::Space) {
            atTarget = false;
            if ((t[k].type == Tok::Ident || t[k].type == Tok::Quoted) && k + 2 < where && t[k + 1].IsOp(".")) {
                setList += t[k + 2].text;
                k += 2;
                continue;
            }
        }
        setList += t[k].text;
    }
    QStringList others;
    for (int k = 0; k < static_cast<int>(jp.tables.size()); ++k)
        if (k != target) others << jp.tables[k].text;
    QStringList conds;
    // The parentheses keep an OR inside one condition from mixing with the ANDs that join them.
    for (const QString& c : jp.conditions) conds << QLatin1Char('(') + c + QLatin1Char(')');
    QString whereText;
    if (where < t.size() && t[where].Is("WHERE")) {
        size_t stop = where + 1;
        while (stop < t.size() && t[stop].type != Tok::Semicolon) ++stop;
        conds << QLatin1Char('(') + Join(t, where + 1, stop).trimmed() + QLatin1Char(')');
    }
    out = QStringLiteral("UPDATE ") + jp.tables[target].text + QStringLiteral(" SET ") + setList.trimmed() +
          QStringLiteral(" FROM ") + others.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
          conds.join(QStringLiteral(" AND "));
    return true;
}

}  // namespace

QString Translate(const QString& sql) {
    std::vector<Token> t = Tokenize(sql);
    bool hasAmp = false;
    for (size_t i = 0; i < t.size(); ++i) {
        Token& k = t[i];
        if (k.type == Tok::Ident) {
            const size_t next = NextSolid(t, i + 1);
            // LEFT and RIGHT are functions only before a parenthesis; in LEFT JOIN the word must
            // stay a keyword.
            const bool call = next < t.size() && t[next].type == Tok::LParen;
            if (k.Is("MOD")) {
                k = Make(Tok::Op, QStringLiteral("%"));
            } else if (call && k.Is("LEFT")) {
                k.text = QStringLiteral("jet_left");
            } else if (call && k.Is("RIGHT")) {
                k.text = QStringLiteral("jet_right");
            } else if (call && k.Is("ISNULL")) {
                k.text = QStringLiteral("jet_isnull");
            } else if (k.Is("LIKE") && next < t.size() && t[next].type == Tok::String) {
                QString pattern = t[next].text.mid(1, t[next].text.size() - 2);
                // Doubled quotes are undone before the conversion and restored after it, so the
                // pattern is converted as the characters it stands for. Like '50%*' becomes
                // '50\%%' ESCAPE '\'; a clause already in the statement is not added twice.
                pattern.replace(QStringLiteral("''"), QStringLiteral("'"));
                bool escape = false;
                QString converted = LikeToSqlite(pattern, &escape);
                converted.replace(QLatin1Char('\''), QStringLiteral("''"));
                t[next].text = QLatin1Char('\'') + converted + QLatin1Char('\'');
                const size_t after = NextSolid(t, next + 1);
                if (escape && !(after < t.size() && t[after].Is("ESCAPE")))
                    t[next].text += QStringLiteral(" ESCAPE '\\'");
            }
        } else if (k.IsOp("&")) {
            hasAmp = true;
        }
    }
    // SELECT TOP n -> LIMIT n.
    const size_t first = NextSolid(t, 0);
    if (first < t.size() && (t[first].Is("SELECT") || t[first].Is("INSERT"))) {
        size_t sel = first;
        if (t[first].Is("INSERT")) {
            int depth = 0;
            // The depth count passes over a column list or subquery in parentheses. Without a
            // SELECT, as with VALUES, sel ends at t.size() and the range tests below skip the
            // rest.
            for (sel = first; sel < t.size(); ++sel) {
                if (t[sel].type == Tok::LParen) ++depth;
                if (t[sel].type == Tok::RParen) --depth;
                if (depth == 0 && t[sel].Is("SELECT")) break;
            }
        }
        size_t top = NextSolid(t, sel + 1);
        if (top < t.size() && t[top].Is("DISTINCT")) top = NextSolid(t, top + 1);
        if (top < t.size() && t[top].Is("TOP")) {
            const size_t num = NextSolid(t, top + 1);
            if (num < t.size() && t[num].type == Tok::Number) {
                const QString n = t[num].text;
                t.erase(t.begin() + static_cast<long>(top), t.begin() + static_cast<long>(num) + 1);
                // Measured after the erase, which shortened the list. LIMIT goes before closing
                // blanks and semicolons, so SELECT TOP 5 a FROM t; ends in LIMIT 5;.
                size_t end = t.size();
                while (end > 0 && (t[end - 1].type == Tok::Space || t[end - 1].type == Tok::Semicolon)) --end;
                const std::vector<Token> limit = {Make(Tok::Space, QStringLiteral(" ")),
                                                  Make(Tok::Ident, QStringLiteral("LIMIT")),
                                                  Make(Tok::Space, QStringLiteral(" ")), Make(Tok::Number, n)};
                t.insert(t.begin() + static_cast<long>(end), limit.begin(), limit.end());
            }
        }
    }
    // The order matters: ParseJoin cannot read a comma list, so redundant names go first. The
    // rebuilt UPDATE is cut into tokens again because RewriteConcat, which returns finished text,
    // has to come last. hasAmp still holds, as the steps between add no &.
    DropRedundantFromItems(t);
    QString updated;
    if (RewriteUpdateJoin(t, updated)) t = Tokenize(updated);
    if (hasAmp) return RewriteConcat(t, 0, t.size());
    return Join(t);
}

}  // namespace dao::jetsql
