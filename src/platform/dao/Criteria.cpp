/*
 * Turns a filter text into an expression tree bound to a recordset's shape and evaluates that tree
 * against one row at a time, with Null as a third truth value. Tokens from jetsql::Tokenize pass
 * through Parser, one method per precedence level, into Nodes; Compile then walks the tree and
 * marks comparisons that can work on a cell's bytes. Names become field ordinals while compiling,
 * so the rows given to Evaluate and Test must have the layout of the shape compiled against.
 * CompileSort puts each key of a sort list through the same Compile. Evaluation leaves the tree
 * unchanged.
 */
#include "platform/dao/Criteria.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/dao/DbError.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Errors.h"

namespace dao {

using jetsql::Tok;
using jetsql::Token;
using platform::Variant;

// The order of kids carries meaning: Compare and Like hold left and right, Between holds the
// value, the low and the high bound, In holds the value and then the list entries, Call holds its
// arguments in order. Eval reads them by position.
struct Criteria::Node {
    enum Kind { Const, FieldRef, Unary, Binary, Compare, Like, IsNull, Between, In, Not, And, Or, Call };
    Kind kind = Const;
    Variant value;
    // Ordinal in the shape's fields, set for FieldRef; -1 in other kinds.
    int field = -1;
    DataType type = dbVariant;
    // The comparison operator for Compare, "-" for Unary, the lower-case function name for Call.
    // Binary leaves it empty and uses ops.
    QString op;
    // Binary: the operators between the kids of a chain of one level, ops[i]
    // between the value so far and kids[i + 1] ("1 - 2 + 3": kids 1, 2, 3 and
    // ops "-", "+", read from the left as (1 - 2) + 3).
    QStringList ops;
    // The NOT of NOT LIKE, NOT BETWEEN, NOT IN and IS NOT NULL. Eval applies it after its Null
    // checks, so a Null operand of NOT LIKE still gives Null.
    bool negate = false;
    std::vector<std::unique_ptr<Node>> kids;
    // "text field = 'text'" (or <>): the text case-folded as UTF-8, for
    // comparing a cell's bytes without making a string of it (TextEquals).
    QByteArray folded;
    // When set, kids[0] is the field and kids[1] the constant text, whichever way round they were
    // written; Eval and TextEquality rely on that order.
    bool foldedCompare = false;
};

namespace {

using Node = Criteria::Node;

class Parser {
public:
    Parser(const QString& text, const RecordsetShape& shape) : shape_(shape), text_(text) {
        // Spaces and comments are dropped so that the grammar need not skip them, but their place
        // is remembered: a date literal must put the space between date and time back.
        bool space = false;
        for (Token& t : jetsql::Tokenize(text)) {
            if (t.type == Tok::Space || t.type == Tok::Comment) {
                space = true;
                continue;
            }
            tokens_.push_back(t);
            spaced_.push_back(space);
            space = false;
        }
    }

    std::unique_ptr<Node> ParseAll() {
        auto n = ParseOr();
        // A complete expression followed by more tokens, as in "a = 1 b", is an error rather than
        // a filter that silently ignores its tail.
        if (pos_ < tokens_.size()) Fail();
        return n;
    }
    // A chain of OR (and of AND, + - &, * / \ Mod) is one node with a kid per
    // term, so that its length costs no depth of the stack when it is read,
    // evaluated or freed: 50,000 terms once overflowed the stack.
    std::unique_ptr<Node> ParseOr() {
        auto left = ParseAnd();
        if (!Peek().Is("OR")) return left;
        auto chain = Make(Node::Or, std::move(left));
        while (Peek().Is("OR")) {
            ++pos_;
            chain->kids.push_back(ParseAnd());
        }
        return chain;
    }
    bool AtEnd() const { return pos_ >= tokens_.size(); }
    const Token& Peek() const {
        // Past the last token a semicolon stands in, so the tests for operators, keywords and
        // brackets fail there without each one checking the bounds.
        static const Token end{Tok::Semicolon, QString()};
        return pos_ < tokens_.size() ? tokens_[pos_] : end;
    }
    void Take(Tok type) {
        if (Peek().type != type) Fail();
        ++pos_;
    }
    [[noreturn]] void Fail() const { throw DbError(errSyntax, text_); }

    // A date literal as Jet writes it between #: month/day/year with an optional
    // time (24-hour, or 12-hour with AM/PM), or year-month-day. Invalid when the
    // text is none of these: "#15/15/2024#" and "#1/15#" are errors, not dates
    // that match nothing.
    static QDateTime DateLiteral(const QString& text) {
        static const char* const dates[] = {"M/d/yyyy", "yyyy-M-d"};
        static const char* const times[] = {"", " H:mm", " H:mm:ss", " h:mm AP", " h:mm:ss AP", "THH:mm:ss"};
        // Upper case lets "pm" and a lower-case "t" between date and time match the formats. The
        // month comes first in the slash form, so "3/4/2024" is the 4th of March.
        const QString t = text.trimmed().toUpper();
        for (const char* date : dates) {
            for (const char* time : times) {
                const QString format = QString::fromLatin1(date) + QString::fromLatin1(time);
                const QDateTime d = QDateTime::fromString(t, format);
                if (d.isValid()) return d;
            }
        }
        return {};
    }

private:
    // Parentheses, calls, NOT and signs nest at most kMaxDepth deep, as in the
    // formula evaluator: a deeper text is refused as a syntax error before it
    // can exhaust the stack (10,000 "(" once did). Chains of one level
    // ("a OR b OR c ...") do not nest.
    static constexpr int kMaxDepth = 200;
    // Holds one level of depth for its scope, so an early return gives the level back too. The
    // 200th level passes, the 201st fails. A throw in the constructor skips the destructor, but
    // the exception ends the parse anyway.
    struct Nested {
        explicit Nested(Parser& p) : parser(p) {
            if (++parser.depth_ > kMaxDepth) parser.Fail();
        }
        ~Nested() { --parser.depth_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;
        Parser& parser;
    };

    static std::unique_ptr<Node> Make(Node::Kind k, std::unique_ptr<Node> a, std::unique_ptr<Node> b = nullptr) {
        auto n = std::make_unique<Node>();
        n->kind = k;
        n->kids.push_back(std::move(a));
        if (b) n->kids.push_back(std::move(b));
        return n;
    }
    // The AND inside a BETWEEN never arrives here, since ParseCompare takes it: "x BETWEEN 1 AND 5
    // AND y = 2" is a chain of two terms.
    std::unique_ptr<Node> ParseAnd() {
        auto left = ParseNot();
        if (!Peek().Is("AND")) return left;
        auto chain = Make(Node::And, std::move(left));
        while (Peek().Is("AND")) {
            ++pos_;
            chain->kids.push_back(ParseNot());
        }
        return chain;
    }
    // NOT binds looser than a comparison: "NOT a = 1" negates the whole "a = 1", not the field.
    std::unique_ptr<Node> ParseNot() {
        if (Peek().Is("NOT")) {
            ++pos_;
            const Nested nested(*this);
            return Make(Node::Not, ParseNot());
        }
        return ParseCompare();
    }
    std::unique_ptr<Node> ParseCompare() {
        auto left = ParseAdd();
        // Refers to the token seen at this point and stays valid, as tokens_ no longer changes
        // after construction. Once pos_ has moved it is no longer the current token, hence the
        // fresh Peek() calls further down.
        const Token& t = Peek();
        static const char* ops[] = {"=", "<>", "<", ">", "<=", ">=", "!=", "=="};
        for (const char* o : ops) {
            if (t.IsOp(o)) {
                ++pos_;
                auto n = Make(Node::Compare, std::move(left), ParseAdd());
                n->op = QLatin1String(o);
                // The two alternative spellings are folded into the standard ones, so Compile and
                // Eval deal with six operators.
                if (n->op == QLatin1String("!=")) n->op = QStringLiteral("<>");
                if (n->op == QLatin1String("==")) n->op = QStringLiteral("=");
                // One comparison per level: in "a = b = c" the second "=" is left over and ends as
                // a syntax error unless brackets group it.
                return n;
            }
        }
        bool negate = false;
        if (t.Is("NOT")) {
            negate = true;
            ++pos_;
        }
        if (Peek().Is("LIKE")) {
            ++pos_;
            auto n = Make(Node::Like, std::move(left), ParseAdd());
            n->negate = negate;
            return n;
        }
        if (Peek().Is("BETWEEN")) {
            ++pos_;
            // The bounds are read one level below comparisons, so the AND between them is left for
            // the check that follows and is not taken as a logical AND.
            auto lo = ParseAdd();
            if (!Peek().Is("AND")) Fail();
            ++pos_;
            auto n = Make(Node::Between, std::move(left), std::move(lo));
            n->kids.push_back(ParseAdd());
            n->negate = negate;
            return n;
        }
        if (Peek().Is("IN")) {
            ++pos_;
            Take(Tok::LParen);
            auto n = Make(Node::In, std::move(left));
            n->negate = negate;
            // At least one entry is required: for "IN ()" ParseAdd meets the closing bracket and
            // fails. Entries may be expressions, not just constants.
            while (true) {
                n->kids.push_back(ParseAdd());
                if (Peek().type == Tok::Comma) {
                    ++pos_;
                    continue;
                }
                break;
            }
            Take(Tok::RParen);
            return n;
        }
        // A NOT after the left operand must lead to LIKE, BETWEEN or IN; "a NOT = 1" is refused.
        if (negate) Fail();
        // This is the way to find Null cells, because "a = NULL" evaluates to Null and so matches
        // no row.
        if (Peek().Is("IS")) {
            ++pos_;
            bool isNot = false;
            if (Peek().Is("NOT")) {
                isNot = true;
                ++pos_;
            }
            if (!Peek().Is("NULL")) Fail();
            ++pos_;
            auto n = Make(Node::IsNull, std::move(left));
            n->negate = isNot;
            return n;
        }
        return left;
    }
    // "&" shares its level with + and -, so "a & b + c" is read as (a & b) + c.
    bool AtAddOp() const { return Peek().IsOp("+") || Peek().IsOp("-") || Peek().IsOp("&"); }
    std::unique_ptr<Node> ParseAdd() {
        auto left = ParseMul();
        if (!AtAddOp()) return left;
        auto chain = Make(Node::Binary, std::move(left));
        while (AtAddOp()) {
            chain->ops << Peek().text;
            ++pos_;
            chain->kids.push_back(ParseMul());
        }
        return chain;
    }
    bool AtMulOp() const { return Peek().IsOp("*") || Peek().IsOp("/") || Peek().IsOp("\\") || Peek().Is("MOD"); }
    std::unique_ptr<Node> ParseMul() {
        auto left = ParseUnary();
        if (!AtMulOp()) return left;
        auto chain = Make(Node::Binary, std::move(left));
        while (AtMulOp()) {
            // MOD arrives in whatever case it was typed and is stored as "mod"; the symbols are
            // kept as they are.
            chain->ops << (Peek().Is("MOD") ? QStringLiteral("mod") : Peek().text);
            ++pos_;
            chain->kids.push_back(ParseUnary());
        }
        return chain;
    }
    std::unique_ptr<Node> ParseUnary() {
        if (Peek().IsOp("-")) {
            ++pos_;
            const Nested nested(*this);
            auto n = Make(Node::Unary, ParseUnary());
            n->op = QStringLiteral("-");
            return n;
        }
        if (Peek().IsOp("+")) {
            ++pos_;
            // A plus sign leaves no node behind, so its operand keeps its type, whereas a minus
            // makes a Unary node whose result is a double.
            const Nested nested(*this);
            return ParseUnary();
        }
        return ParsePrimary();
    }
    std::unique_ptr<Node> Const(const Variant& v) {
        auto n = std::make_unique<Node>();
        n->kind = Node::Const;
        n->value = v;
        return n;
    }
    std::unique_ptr<Node> ParsePrimary() {
        if (AtEnd()) Fail();
        const Token t = tokens_[pos_++];
        switch (t.type) {
            case Tok::Number: {
                bool ok = false;
                // A number without point or exponent becomes a 64-bit integer, which keeps its
                // digits exact. "1.5", "1e3" and a whole number too large for 64 bits, such as
                // 9223372036854775808, become doubles.
                if (!t.text.contains(QLatin1Char('.')) && !t.text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
                    const qlonglong v = t.text.toLongLong(&ok);
                    if (ok) return Const(Variant(static_cast<std::int64_t>(v)));
                }
                const double d = t.text.toDouble(&ok);
                if (!ok) Fail();
                return Const(Variant(d));
            }
            case Tok::String: {
                // A text without its closing quote is refused; the length test catches a lone
                // quote, which would otherwise count as its own end. Doubled quotes then become
                // single ones: 'it''s' gives it's.
                if (t.text.size() < 2 || !t.text.endsWith(QLatin1Char('\''))) Fail();
                QString s = t.text.mid(1, t.text.size() - 2);
                s.replace(QStringLiteral("''"), QStringLiteral("'"));
                return Const(Variant(s));
            }
            case Tok::LParen: {
                const Nested nested(*this);
                auto n = ParseOr();
                Take(Tok::RParen);
                return n;
            }
            case Tok::Op:
                if (t.text == QLatin1String("#")) {  // #date#
                    QString s;
                    while (!AtEnd() && !Peek().IsOp("#")) {
                        // Puts back one space where the tokens were apart, so "1/15/2024 10:30"
                        // fits a format with a time. A space directly after the opening # is
                        // dropped.
                        if (spaced_[pos_] && !s.isEmpty()) s += QLatin1Char(' ');
                        s += tokens_[pos_++].text;
                    }
                    Take(Tok::Op);
                    const QDateTime d = DateLiteral(s);
                    if (!d.isValid()) throw DbError(errCriteriaSyntax, text_);
                    return Const(Variant(d));
                }
                Fail();
            case Tok::Ident:
                // These words win over fields of the same name; such a field is reached by its
                // quoted form, which enters at the next case. Likewise an unquoted name before "("
                // is a call, a quoted one is not.
                if (t.Is("TRUE")) return Const(Variant(true));
                if (t.Is("FALSE")) return Const(Variant(false));
                if (t.Is("NULL")) return Const(Variant::Null());
                if (Peek().type == Tok::LParen) return ParseCall(t.text);
                [[fallthrough]];
            case Tok::Quoted: {
                QString name = t.Name();
                // One qualifier is accepted, and both parts are joined with a dot for the lookup
                // in the shape. The tokens are consumed only when a name really follows the dot.
                if (Peek().IsOp(".") && pos_ + 1 < tokens_.size() &&
                    (tokens_[pos_ + 1].type == Tok::Ident || tokens_[pos_ + 1].type == Tok::Quoted)) {
                    name += QLatin1Char('.') + tokens_[pos_ + 1].Name();
                    pos_ += 2;
                }
                const int ordinal = shape_.Find(name);
                // An unknown field is reported while compiling, even if the filter is never run on
                // a row.
                if (ordinal < 0) throw DbError(errUnknownName, name);
                auto n = std::make_unique<Node>();
                n->kind = Node::FieldRef;
                n->field = ordinal;
                n->type = shape_.fields[ordinal].info.type;
                return n;
            }
            default: Fail();
        }
    }
    std::unique_ptr<Node> ParseCall(const QString& name) {
        auto n = std::make_unique<Node>();
        n->kind = Node::Call;
        n->op = name.toLower();
        // Must agree with the function branches at the end of Eval. The last branch there runs
        // without testing the name, so a function added here alone would behave as "int".
        static const QStringList known = {QStringLiteral("left"),  QStringLiteral("right"), QStringLiteral("mid"),
                                          QStringLiteral("len"),   QStringLiteral("nz"),    QStringLiteral("trim"),
                                          QStringLiteral("ucase"), QStringLiteral("lcase"), QStringLiteral("abs"),
                                          QStringLiteral("int")};
        if (!known.contains(n->op)) throw DbError(errUnknownName, name);
        Take(Tok::LParen);
        const Nested nested(*this);
        if (Peek().type != Tok::RParen) {
            while (true) {
                // An argument is a full expression, so comparisons and OR chains may stand inside
                // a call.
                n->kids.push_back(ParseOr());
                if (Peek().type == Tok::Comma) {
                    ++pos_;
                    continue;
                }
                break;
            }
        }
        Take(Tok::RParen);
        return n;
    }

    const RecordsetShape& shape_;
    QString text_;
    std::vector<Token> tokens_;
    std::vector<bool> spaced_;  // a space came before the token
    size_t pos_ = 0;
    int depth_ = 0;
};

Variant Truth(bool b) { return Variant(b); }

// Whether the UTF-8 text p equals a case-folded text, folding ASCII letters
// and passing CJK characters (U+3000…U+9FFF, which have no case) through:
// 1 equal, 0 not equal, -1 when the text holds other characters (the caller
// then compares strings).
int TextEquals(const char* p, int len, const QByteArray& folded) {
    // Bytes are compared as unsigned: where char is signed, those from 0x80 up would be negative
    // and take the ASCII branch.
    const auto* t = reinterpret_cast<const unsigned char*>(p);
    const auto* f = reinterpret_cast<const unsigned char*>(folded.constData());
    const int n = static_cast<int>(folded.size());
    int i = 0, j = 0;
    while (i < len) {
        const unsigned char c = t[i];
        if (c < 0x80) {
            const unsigned char lower = c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
            if (j >= n || f[j] != lower) return 0;
            ++i;
            ++j;
        } else if (c >= 0xE3 && c <= 0xE9 && i + 2 < len) {
            if (j + 2 >= n || f[j] != c || f[j + 1] != t[i + 1] || f[j + 2] != t[i + 2]) return 0;
            i += 3;
            j += 3;
        } else {
            return -1;
        }
    }
    // A cell that is just the beginning of the wanted text is not equal: "Ab" against "abc" leaves
    // j at 2 with n at 3.
    return j == n ? 1 : 0;
}

// One operator of a chain of + - & * / \ Mod on the value so far and the next term.
Variant Apply(const QString& op, const Variant& a, const Variant& b) {
    // Comes before the Null test on purpose of order: joining is the one operator here that does
    // not return Null for a missing operand.
    if (op == QLatin1String("&")) return Variant(a.ToString() + b.ToString());
    if (a.IsMissing() || b.IsMissing()) return Variant::Null();
    const double x = a.ToDouble(), y = b.ToDouble();
    if (op == QLatin1String("+")) {
        if (a.IsString() && b.IsString()) return Variant(a.ToString() + b.ToString());
        // Sums are made in double even for two integers, so whole numbers beyond 2^53 can lose
        // their last digits.
        return Variant(x + y);
    }
    if (op == QLatin1String("-")) return Variant(x - y);
    if (op == QLatin1String("*")) return Variant(x * y);
    if (op == QLatin1String("/")) return y == 0 ? Variant::Null() : Variant(x / y);
    // Mod and \ on the whole numbers nearest the operands: an operand
    // without a 64-bit whole value raises 6 "溢出", a divisor of 0 raises
    // 11 "除数为零". x Mod -1 is 0; the one quotient beyond range,
    // -2^63 \ -1, overflows.
    const std::int64_t ix = Variant(x).ToInt64();
    const std::int64_t iy = Variant(y).ToInt64();
    if (iy == 0) vb::Raise(vb::kErrDivisionByZero);
    if (op == QLatin1String("\\")) {
        if (iy == -1 && ix == std::numeric_limits<std::int64_t>::min()) vb::Raise(vb::kErrOverflow);
        return Variant(iy == -1 ? -ix : ix / iy);
    }
    // The case of -1 is kept away from %, which is undefined in C++ for the smallest 64-bit value.
    // -7 Mod 3 is -1 and 7 Mod -3 is 1.
    return Variant(iy == -1 ? std::int64_t{0} : ix % iy);  // Mod: the dividend's sign
}

// Recursion goes as deep as the tree, which the parser's depth limit and the flat chains keep
// bounded. A missing value means "unknown" and travels upward until Nz, IS NULL, "&" or a deciding
// AND/OR term absorbs it.
Variant Eval(const Node& n, const RowRef& row) {
    switch (n.kind) {
        case Node::Const: return n.value;
        case Node::FieldRef: return CellValue(row, n.field, n.type);
        case Node::Unary: {
            const Variant v = Eval(*n.kids[0], row);
            if (v.IsMissing()) return Variant::Null();
            return Variant(-v.ToDouble());
        }
        case Node::Binary: {
            // From the left, each term evaluated before its operator applies.
            Variant value = Eval(*n.kids[0], row);
            for (size_t k = 1; k < n.kids.size(); ++k)
                value = Apply(n.ops[static_cast<int>(k - 1)], value, Eval(*n.kids[k], row));
            return value;
        }
        case Node::Compare: {
            if (n.foldedCompare) {
                // Reads the raw cell without building a Variant: kind 5 gives Null, kind 3 is
                // compared as bytes. Other kinds, and texts TextEquals cannot judge, fall through
                // to the general comparison below.
                const RawCell& c = row.cells[n.kids[0]->field];
                if (c.kind == 5) return Variant::Null();
                if (c.kind == 3) {
                    const int eq = TextEquals(row.buf + c.off, c.len, n.folded);
                    // For "<>" an unequal text gives eq 0, so both sides of the middle comparison
                    // are false and the result is true.
                    if (eq >= 0) return Truth((eq == 1) == (n.op == QLatin1String("=")));
                }
            }
            const Variant a = Eval(*n.kids[0], row), b = Eval(*n.kids[1], row);
            // A Null cell therefore fails "a <> 'x'" as well as "a = 'x'".
            if (a.IsMissing() || b.IsMissing()) return Variant::Null();
            const int c = CompareValues(a, b);
            if (n.op == QLatin1String("=")) return Truth(c == 0);
            if (n.op == QLatin1String("<>")) return Truth(c != 0);
            if (n.op == QLatin1String("<")) return Truth(c < 0);
            if (n.op == QLatin1String(">")) return Truth(c > 0);
            if (n.op == QLatin1String("<=")) return Truth(c <= 0);
            return Truth(c >= 0);
        }
        case Node::Like: {
            const Variant a = Eval(*n.kids[0], row), b = Eval(*n.kids[1], row);
            if (a.IsMissing() || b.IsMissing()) return Variant::Null();
            return Truth(jetsql::LikeMatch(a.ToString(), b.ToString()) != n.negate);
        }
        // This test always has a definite answer, since a missing value is what it asks about.
        case Node::IsNull: return Truth(Eval(*n.kids[0], row).IsMissing() != n.negate);
        case Node::Between: {
            const Variant a = Eval(*n.kids[0], row), lo = Eval(*n.kids[1], row), hi = Eval(*n.kids[2], row);
            if (a.IsMissing() || lo.IsMissing() || hi.IsMissing()) return Variant::Null();
            // Both bounds belong to the range. With the low bound above the high one nothing lies
            // between, and NOT BETWEEN is then true for each value that is not Null.
            return Truth((CompareValues(a, lo) >= 0 && CompareValues(a, hi) <= 0) != n.negate);
        }
        case Node::In: {
            const Variant a = Eval(*n.kids[0], row);
            if (a.IsMissing()) return Variant::Null();
            bool hit = false;
            // Stops at the first hit. Null entries are passed over and do not make the result
            // Null: 3 NOT IN (1, NULL) is true.
            for (size_t k = 1; k < n.kids.size() && !hit; ++k) {
                const Variant b = Eval(*n.kids[k], row);
                if (!b.IsMissing() && CompareValues(a, b) == 0) hit = true;
            }
            return Truth(hit != n.negate);
        }
        case Node::Not: {
            const Variant a = Eval(*n.kids[0], row);
            if (a.IsMissing()) return Variant::Null();
            return Truth(!a.ToBool());
        }
        case Node::And:
        case Node::Or: {
            // The terms from the left until one decides: a false term makes an
            // AND false, a true term an OR true; else Null when a term was Null
            // (Null And True is Null, Null Or False is Null), else the other.
            const bool decisive = n.kind == Node::Or;
            // A Null does not end the walk, because a later term may still decide: Null And False
            // is False.
            bool null = false;
            for (const auto& k : n.kids) {
                const Variant v = Eval(*k, row);
                if (v.IsMissing())
                    null = true;
                else if (v.ToBool() == decisive)
                    return Truth(decisive);
            }
            return null ? Variant::Null() : Truth(!decisive);
        }
        case Node::Call: {
            std::vector<Variant> args;
            for (const auto& k : n.kids) args.push_back(Eval(*k, row));
            // An argument that was not given reads as Null instead of running past the end of
            // args. The given ones have all been evaluated by now, including an Nz replacement
            // that is not needed.
            auto arg = [&](size_t i) { return i < args.size() ? args[i] : Variant::Null(); };
            // Must precede the Null test below, which would return Null for the very case Nz
            // replaces. Without a second argument the replacement is 0.
            if (n.op == QLatin1String("nz"))
                return arg(0).IsMissing() ? (args.size() > 1 ? arg(1) : Variant(0)) : arg(0);
            if (arg(0).IsMissing()) return Variant::Null();
            const QString s = arg(0).ToString();
            // Qt's left, right and mid treat a negative count as "the whole rest", so a negative
            // count is raised to 0 and yields an empty text.
            if (n.op == QLatin1String("left")) return Variant(s.left(std::max(0, arg(1).ToInt())));
            if (n.op == QLatin1String("right")) return Variant(s.right(std::max(0, arg(1).ToInt())));
            if (n.op == QLatin1String("mid")) {
                // Positions count from 1, and anything lower is taken as 1: mid('abcdef', 2, 3)
                // starts at index 1 and gives "bcd".
                const int start = std::max(1, arg(1).ToInt()) - 1;
                return Variant(args.size() > 2 ? s.mid(start, std::max(0, arg(2).ToInt())) : s.mid(start));
            }
            if (n.op == QLatin1String("len")) return Variant(static_cast<std::int32_t>(s.size()));
            if (n.op == QLatin1String("trim")) return Variant(s.trimmed());
            if (n.op == QLatin1String("ucase")) return Variant(s.toUpper());
            if (n.op == QLatin1String("lcase")) return Variant(s.toLower());
            if (n.op == QLatin1String("abs")) return Variant(std::fabs(arg(0).ToDouble()));
            // Rounds down, not toward zero: int(-2.5) is -3.
            return Variant(std::floor(arg(0).ToDouble()));  // int
        }
    }
    return Variant::Null();
}

}  // namespace

// Defined here because Node is complete only in this place, and freeing the tree needs its full
// type.
Criteria::~Criteria() = default;

// Raises DbError for bad syntax, an unreadable date or an unknown name; an empty text is a syntax
// error too. The result no longer needs the text or the shape object.
std::shared_ptr<Criteria> Criteria::Compile(const QString& text, const RecordsetShape& shape) {
    Parser p(text, shape);
    std::shared_ptr<Criteria> c(new Criteria());
    c->root_ = p.ParseAll();
    // Mark "text field = 'text'" and "<>" for the byte comparison of Eval.
    std::vector<Node*> todo{c->root_.get()};
    // Walks with its own stack and reaches comparisons at any depth. The stack holds pointers to
    // nodes, not to the slots in kids, so the swap below does not disturb it.
    while (!todo.empty()) {
        Node* n = todo.back();
        todo.pop_back();
        for (auto& k : n->kids) todo.push_back(k.get());
        // This filter must come before the swap: exchanging the sides keeps the meaning of = and
        // <>, but would reverse "<" or ">=".
        if (n->kind != Node::Compare || (n->op != QLatin1String("=") && n->op != QLatin1String("<>"))) continue;
        if (n->kids.size() == 2 && n->kids[1]->kind == Node::FieldRef && n->kids[0]->kind == Node::Const)
            std::swap(n->kids[0], n->kids[1]);
        if (n->kids.size() != 2 || n->kids[0]->kind != Node::FieldRef || n->kids[1]->kind != Node::Const ||
            !n->kids[1]->value.IsString() || (n->kids[0]->type != dbText && n->kids[0]->type != dbMemo))
            continue;
        // Folded once here instead of once per row. Case folding turns ASCII letters to lower
        // case, which is the form TextEquals brings the cell's letters to.
        n->folded = n->kids[1]->value.ToString().toCaseFolded().toUtf8();
        n->foldedCompare = true;
    }
    return c;
}

// True when the whole filter is one marked equality; a "<>" or an equality inside an AND does not
// count. The outputs are left alone on false, and folded is the case-folded text, not the one
// written.
bool Criteria::TextEquality(int& field, QByteArray& folded) const {
    const Node& n = *root_;
    if (n.kind != Node::Compare || !n.foldedCompare || n.op != QLatin1String("=")) return false;
    field = n.kids[0]->field;
    folded = n.folded;
    return true;
}

Variant Criteria::Evaluate(const RowRef& row) const { return Eval(*root_, row); }

// Null counts as no match, so neither "a = 1" nor "NOT a = 1" selects a row where a is Null.
bool Criteria::Test(const RowRef& row) const {
    const Variant v = Eval(*root_, row);
    return !v.IsMissing() && v.ToBool();
}

// Keys come back in the order of the text. "a DESC, left(b, 2)" gives two, since the comma inside
// the brackets does not split.
std::vector<SortKey> CompileSort(const QString& text, const RecordsetShape& shape) {
    std::vector<SortKey> keys;
    // Split at top-level commas; a trailing ASC/DESC gives the direction.
    int depth = 0;
    QString part;
    QStringList parts;
    bool inString = false;
    for (const QChar c : text) {
        // A doubled quote within a text flips the flag twice and leaves it as it was, so 'it''s,
        // so' stays in one piece.
        if (c == QLatin1Char('\'')) inString = !inString;
        if (!inString && c == QLatin1Char('(')) ++depth;
        if (!inString && c == QLatin1Char(')')) --depth;
        if (!inString && depth == 0 && c == QLatin1Char(',')) {
            parts << part;
            part.clear();
            continue;
        }
        part += c;
    }
    parts << part;
    for (QString p : parts) {
        p = p.trimmed();
        // Blank parts are skipped, so an empty text gives no keys and a trailing comma does no
        // harm.
        if (p.isEmpty()) continue;
        SortKey k;
        // The leading space is part of the test and of the 5 characters cut, so a field named
        // ItemDesc keeps its name.
        if (p.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            k.descending = true;
            p.chop(5);
        } else if (p.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            p.chop(4);
        }
        k.expr = Criteria::Compile(p.trimmed(), shape);
        keys.push_back(k);
    }
    return keys;
}

// Lists each field ordinal once, in the order of the walk and not of the text: the last kid is
// taken first, so "a = 1 AND b = 2" gives b before a.
std::vector<int> Criteria::FieldsUsed() const {
    std::vector<int> out;
    std::vector<const Node*> todo{root_.get()};
    while (!todo.empty()) {
        const Node* n = todo.back();
        todo.pop_back();
        if (!n) continue;
        if (n->kind == Node::FieldRef && std::find(out.begin(), out.end(), n->field) == out.end())
            out.push_back(n->field);
        for (const auto& k : n->kids) todo.push_back(k.get());
    }
    return out;
}

}  // namespace dao
