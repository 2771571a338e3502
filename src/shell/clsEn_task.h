#pragma once

#include <QString>

// Rewrites text columns of one table from a dictionary of the system database
// (table En_Dic, the entries of one WBS_Dic id: field_Key the key text, field1
// and field2 the replacement texts).
//
// Target rows by table name (compared exactly):
//   "List"       a clone of the open cost file's item list;
//   "SubList"    the open cost file's quota lines, from the standard libraries
//                when WBS_Dic reads as the number 1, else from the
//                supplementary libraries, both by quota code;
//   "List_DEDJ", "List_FL", "GYBB09"  every row of that table.
//
// Exact mode (every table but GYBB09): a row whose key column equals an entry's
// field_Key gets field1 in fieldName1 (unless field1 is empty or Null) and
// field2 in fieldName2 (when fieldName2 is given, also an empty field2); a
// SubList row so edited also gets, as its ItemName, the field1 of the entry
// keyed by the first four characters of its key.
// Substring mode (GYBB09): each entry's key found in the key column's text is
// replaced there by its field1, entry after entry in dictionary order.
// A row whose key contains an apostrophe is always left alone.
//
// The run is one transaction: a missing column, a read-only row, a refused
// value or a non-numeric WBS_Dic with "SubList" raises to the caller, and every
// row is left as it was before the run.
class clsEn_task {
public:
    void execTask(const QString& tableName, const QString& fieldName1, const QString& field_Key, const QString& WBS_Dic,
                  const QString& fieldName2);
};
