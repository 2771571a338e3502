// Evaluation of user formulas. A formula row's expression, with its named values
// already replaced by numbers, is computed here and never pasted into SQL.
//
// Grammar:
//   expression := term { ("+" | "-") term }
//   term       := factor { ("*" | "/") factor }
//   factor     := ("+" | "-") factor | number | "(" expression ")"
//   number     := digits [ "." digits ] | "." digits
// Blanks may stand between the parts. Division is floating: "10/3" gives
// 3.333..., "7/2" gives 3.5.

#include <cmath>

#include "database/basPublic_Codes.h"
#include "platform/Errors.h"

namespace basPublic {

namespace {

// Recursive-descent parser with one method for each level of the grammar: Expression calls Term,
// Term calls Factor, and Factor calls Number or, inside parentheses, Expression again. All of them
// share the cursor pos_, which only moves forward, so an object serves for one Parse. The loops
// make operators of equal rank group from the left: in "10-4/2*3" Term computes 4/2*3 = 6 and
// Expression then 10 - 6 = 4.
class FormulaParser {
public:
    explicit FormulaParser(const QString& text) : text_(text) {}

    double Parse() {
        const double value = Expression();
        SkipBlanks();
        // Expression stops at the first character it cannot use, so leftovers show only here: "2
        // 3" and "1)" both raise error 3075.
        if (pos_ != text_.size()) Fail();
        if (!std::isfinite(value)) throw platform::Error(6, QStringLiteral("溢出"));
        return value;
    }

private:
    double Expression() {
        double value = Term();
        for (;;) {
            if (Accept(u'+')) {
                value += Term();
            } else if (Accept(u'-')) {
                value -= Term();
            } else {
                return value;
            }
        }
    }

    double Term() {
        double value = Factor();
        for (;;) {
            if (Accept(u'*')) {
                value *= Factor();
            } else if (Accept(u'/')) {
                const double divisor = Factor();
                // Tested before dividing, because floating division would give infinity or NaN
                // instead of an error.
                if (divisor == 0.0) throw platform::Error(11, QStringLiteral("除数为零"));
                value /= divisor;
            } else {
                return value;
            }
        }
    }

    double Factor() {
        // Signs and parentheses nest; a formula nested deeper than any real one is refused.
        if (++depth_ > kMaxDepth) Fail();
        double value = 0;
        if (Accept(u'+')) {
            value = Factor();
        } else if (Accept(u'-')) {
            // The sign applies to the next factor, so "2*-3" gives -6 and "--3" gives 3.
            value = -Factor();
        } else if (Accept(u'(')) {
            value = Expression();
            if (!Accept(u')')) Fail();
        } else {
            value = Number();
        }
        // Leaving a level gives it back; otherwise a flat sum of more than 200 numbers would count
        // as nested too deep.
        --depth_;
        return value;
    }

    double Number() {
        SkipBlanks();
        const qsizetype start = pos_;
        bool digits = false;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) {
            ++pos_;
            digits = true;
        }
        if (pos_ < text_.size() && text_[pos_] == u'.') {
            ++pos_;
            while (pos_ < text_.size() && IsDigit(text_[pos_])) {
                ++pos_;
                digits = true;
            }
        }
        // One flag covers both sides of the point: ".5" and "5." are numbers, "." alone is not.
        // Exponents are not read, so "1e5" stops after 1 and fails in Parse.
        if (!digits) Fail();
        return text_.mid(start, pos_ - start).toDouble();
    }

    static bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

    void SkipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == u' ' || text_[pos_] == u'\t')) ++pos_;
    }

    // Moves the cursor past c only on a match, apart from blanks, so callers can try one character
    // after another.
    bool Accept(char16_t c) {
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    [[noreturn]] void Fail() const {
        throw platform::Error(3075, QStringLiteral("表达式 '%1' 中的语法错误。").arg(text_));
    }

    static constexpr int kMaxDepth = 200;
    const QString text_;
    qsizetype pos_ = 0;
    int depth_ = 0;
};

}  // namespace

double Formula_Eval(const QString& strExpr) { return FormulaParser(strExpr).Parse(); }

std::span<const FmlName> Fml_Names() {
    static const FmlName names[] = {
        {u"直接工程费", true},
        {u"间接费", true},
        {u"建安费", true},
        {u"定额建安费", true},
        {u"一二三部分合计", true},
        {u"总用电量", true},
        {u"人工工日总数", true},
        {u"部颁规定家具购置费", true},
        {u"累进办法建管费（建安费基数）", true},
        {u"累进办法建管费（定额建安费基数）", true},
        {u"累进办法监理费（建安费基数）", true},
        {u"部颁规定上涨预留费", true},
        {u"累进办法建管费", false},
    };
    // The table is static, so the returned span stays valid after the call.
    return names;
}

QString Fml_BareName(const QString& strExpr) {
    // Braced references are taken out first, so that "{建安费}" is no bare name.
    QString text = strExpr;
    for (qsizetype p = text.indexOf(QLatin1Char('{')); p >= 0; p = text.indexOf(QLatin1Char('{'), p)) {
        const qsizetype q = text.indexOf(QLatin1Char('}'), p);
        if (q < 0) break;
        // A blank takes the reference's place so that the text on either side does not join into a
        // name: "建{x}安费" must not become "建安费". An unclosed brace ends the loop and its text stays
        // plain.
        text.replace(p, q - p + 1, QStringLiteral(" "));
    }
    QString found;
    for (const FmlName& n : Fml_Names()) {
        const QString name = QString::fromUtf16(n.name);
        // Names contain one another, so the longest wins: in "定额建安费*2" the shorter "建安费" is found
        // first and then replaced by "定额建安费".
        if (name.size() > found.size() && text.contains(name)) found = name;
    }
    return found;
}

}  // namespace basPublic
