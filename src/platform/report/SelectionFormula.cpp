/*
 * Turns a report's record selection text into a list of comparison terms, then uses that list in
 * two ways: as an SQL condition and as a test on one row in memory. Parse drives a Parser, which
 * keeps a cursor in the text and alternates between reading a term and looking for the AND that
 * joins it to the next. Text that breaks the grammar ends the parse with an exception, so no
 * partial list is returned. ToSql and Matches walk the finished terms and change nothing.
 */
#include "platform/report/SelectionFormula.h"

#include <QRegularExpression>

#include "platform/Errors.h"
#include "platform/dao/JetSql.h"

namespace report {
namespace {

// Holds a reference to the formula, so the string must outlive the parser. pos_ is the index of
// the next unread character.
class Parser {
public:
    explicit Parser(const QString& s) : s_(s) {}

    SelectionFormula::Term ParseTerm() {
        SkipBlanks();
        Expect(QLatin1Char('{'));
        const int close = s_.indexOf(QLatin1Char('}'), pos_);
        if (close < 0) Fail(QStringLiteral("缺少 }"));
        const QString ref = s_.mid(pos_, close - pos_);
        const int dot = ref.indexOf(QLatin1Char('.'));
        // dot is -1 without a dot and 0 without a table; a dot in last place leaves no field. The
        // first dot splits, so a later one belongs to the field.
        if (dot <= 0 || dot == ref.size() - 1) Fail(QStringLiteral("字段引用应为 {表.字段}"));
        SelectionFormula::Term t;
        t.table = ref.left(dot).trimmed();
        t.field = ref.mid(dot + 1).trimmed();
        pos_ = close + 1;
        SkipBlanks();
        // A lone "<" is no operator and fails below. Of ">=5" the ">" is taken, and "=5" then
        // fails as a value.
        if (s_.mid(pos_, 2) == QLatin1String("<>")) {
            t.op = QStringLiteral("<>");
            pos_ += 2;
        } else if (Peek() == QLatin1Char('=') || Peek() == QLatin1Char('>')) {
            t.op = QString(Peek());
            ++pos_;
        } else {
            Fail(QStringLiteral("缺少比较运算符"));
        }
        SkipBlanks();
        ParseValue(t);
        return t;
    }

    // False means the formula is used up. Otherwise AND must follow, in any case and with a blank
    // behind it, so a formula that stops right after AND raises the error.
    bool AtAnd() {
        SkipBlanks();
        if (pos_ >= s_.size()) return false;
        if (s_.mid(pos_, 3).compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0 && pos_ + 3 < s_.size() &&
            s_[pos_ + 3].isSpace()) {
            pos_ += 3;
            return true;
        }
        Fail(QStringLiteral("应为 AND"));
        return false;
    }

    bool AtEnd() {
        SkipBlanks();
        return pos_ >= s_.size();
    }

private:
    void ParseValue(SelectionFormula::Term& t) {
        if (Peek() == QLatin1Char('\'')) {
            ++pos_;
            QString text;
            for (;;) {
                if (pos_ >= s_.size()) Fail(QStringLiteral("文本缺少结束引号"));
                if (s_[pos_] == QLatin1Char('\'')) {
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                text += s_[pos_++];
            }
            t.kind = SelectionFormula::Term::Kind::Text;
            t.text = text;
            return;
        }
        // An unquoted value runs to the next blank: "12AND" is one word and is refused, whereas
        // AND may directly follow a quoted text.
        int end = pos_;
        while (end < s_.size() && !s_[end].isSpace()) ++end;
        const QString word = s_.mid(pos_, end - pos_);
        if (word.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
            word.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
            t.kind = SelectionFormula::Term::Kind::Boolean;
            t.truth = word.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
            pos_ = end;
            return;
        }
        static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
        if (!number.match(word).hasMatch()) Fail(QStringLiteral("无法识别的值"));
        t.kind = SelectionFormula::Term::Kind::Number;
        t.number = word.toDouble();
        pos_ = end;
    }

    // Gives a null character at the end, which equals none of the characters tested for.
    QChar Peek() const { return pos_ < s_.size() ? s_[pos_] : QChar(); }
    void SkipBlanks() {
        while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
    }
    void Expect(QChar c) {
        if (Peek() != c) Fail(QStringLiteral("应为 ") + c);
        ++pos_;
    }
    [[noreturn]] void Fail(const QString& what) const {
        // Both texts go in with one arg call, so a "%1" inside the formula is not taken for a
        // placeholder.
        throw platform::Error(5,
                              QStringLiteral("记录选择公式错误（第 %1 个字符）：%2：%3").arg(pos_ + 1).arg(what, s_));
    }

    const QString& s_;
    int pos_ = 0;
};

using dao::jetsql::Ident;

}  // namespace

SelectionFormula SelectionFormula::Parse(const QString& formula) {
    SelectionFormula f;
    Parser p(formula);
    if (p.AtEnd()) return f;
    do {
        f.terms_.push_back(p.ParseTerm());
    } while (p.AtAnd());
    return f;
}

QString SelectionFormula::ToSql() const {
    if (terms_.empty()) return QStringLiteral("1");
    QStringList parts;
    for (const Term& t : terms_) {
        const QString ref = Ident(t.table) + QLatin1Char('.') + Ident(t.field);
        switch (t.kind) {
            // Operator and truth value fold into one test: for "<> TRUE" wantTrue is true != true,
            // hence false, and the SQL is "= 0".
            case Term::Kind::Boolean: {
                // True is tested as "not zero", so 1 and -1 both count as true.
                const bool wantTrue = (t.op == QLatin1String("<>")) != t.truth;
                parts << ref + (wantTrue ? QStringLiteral(" <> 0") : QStringLiteral(" = 0"));
                break;
            }
            case Term::Kind::Number:
                parts << ref + QLatin1Char(' ') + t.op + QLatin1Char(' ') + platform::NumberText(t.number);
                break;
            // Parsing reduced '' to a single quote, so quotes are doubled again; otherwise one
            // inside the text would end the SQL literal.
            case Term::Kind::Text:
                parts << ref + QLatin1Char(' ') + t.op + QStringLiteral(" '") +
                             QString(t.text).replace(QLatin1Char('\''), QStringLiteral("''")) +
                             QStringLiteral("' COLLATE NOCASE");
                break;
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

bool SelectionFormula::Matches(const QHash<QString, platform::Variant>& row) const {
    for (const Term& t : terms_) {
        // The row's keys must already be lower case: {List.FID} is looked up as "list.fid".
        const QString key = (t.table + QLatin1Char('.') + t.field).toLower();
        const platform::Variant v = row.value(key);
        if (v.IsNull()) return false;  // as in SQL, Null compares to nothing
        // The sign of cmp places the value against the term: 12 tested with ">7" gives 1 and
        // passes, with "=7" it fails and ends the test.
        int cmp = 0;
        switch (t.kind) {
            case Term::Kind::Boolean: cmp = v.ToBool() == t.truth ? 0 : 1; break;
            case Term::Kind::Number: {
                const double d = v.ToDouble();
                cmp = d < t.number ? -1 : d > t.number ? 1 : 0;
                break;
            }
            case Term::Kind::Text: cmp = v.ToString().compare(t.text, Qt::CaseInsensitive); break;
        }
        const bool ok = t.op == QLatin1String("=") ? cmp == 0 : t.op == QLatin1String("<>") ? cmp != 0 : cmp > 0;
        if (!ok) return false;
    }
    return true;
}

}  // namespace report
