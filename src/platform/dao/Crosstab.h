#pragma once

#include <QString>
#include <QStringList>

namespace dao {

// A crosstab (TRANSFORM <aggregate>(value) SELECT <row headings> FROM ...
// GROUP BY <row headings> PIVOT <pivot>), built by the layer:
// - the source query gives the rows; its ORDER BY decides which row First takes;
// - the result has the row headings first, then one column per pivot value
//   present (a Null pivot makes no column), in ascending order: numeric when
//   every pivot value is a number (or order = Numeric), else by text without
//   regard to case ("1.1", "1.10", "1.2");
// - a column is named by its pivot value's text with "." written "_" ("2_1");
// - a missing cell is Null, not 0; rows are in ascending order of the headings;
// - the result is a read-only snapshot (3027 on edits).
// Example (the sheet of consumption per item): source "SELECT RCJCode, WBS,
// SLValue FROM RCJList_02 WHERE FID = 5 ORDER BY WBS", rowHeadings {"RCJCode"},
// pivot "WBS", value "SLValue", aggregate First.
struct CrosstabSpec {
    enum Aggregate { First, Sum, Count, Min, Max, Avg };
    enum Order { Auto, Text, Numeric };
    QString source;
    QStringList rowHeadings;
    QString pivot;
    QString value;
    Aggregate aggregate = First;
    Order order = Auto;
};

}  // namespace dao
