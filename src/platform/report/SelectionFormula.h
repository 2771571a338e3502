#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "platform/Variant.h"

namespace report {

// A report's record selection formula, in the small language the reports use:
//   {Table.Field}=value [AND {Table.Field}<>value ...]
// with the operators =, <> and >, the connective AND, the truth values TRUE and
// False (any case), decimal numbers without exponent ("7", "2.5", "-1") and
// texts in single quotes ('' is a quote inside a text, '' alone the empty text).
// Table may be a table's alias in the report ("BD04_2").
class SelectionFormula {
public:
    struct Term {
        QString table;
        QString field;
        QString op;  // "=", "<>", ">"
        enum class Kind { Number, Text, Boolean } kind = Kind::Number;
        double number = 0;
        QString text;
        bool truth = false;
    };

    // Parses a formula; a formula that does not parse raises platform::Error 5
    // with the offending position. An empty formula selects every row.
    static SelectionFormula Parse(const QString& formula);

    const std::vector<Term>& Terms() const { return terms_; }

    // The SQL condition over the report's joined rows: table references become
    // "alias"."field"; "= TRUE" becomes "<> 0" and "= False" becomes "= 0" (true
    // as 1 or -1 alike); texts compare without regard to case; numbers are written
    // with at most 15 significant digits. "1" for an empty formula.
    //   {List.isTemp}=TRUE AND {List.FID}=12  ->  "List"."isTemp" <> 0 AND "List"."FID" = 12
    QString ToSql() const;

    // The same test on a row of values keyed "Table.Field" (case-insensitive keys).
    bool Matches(const QHash<QString, platform::Variant>& row) const;

private:
    std::vector<Term> terms_;
};

}  // namespace report
