#pragma once

// The layout of the system database "TARVO.MDB" and of the quota library databases, declared once, table by
// table, with the columns in their documented order.
//
// A table is declared by a compact column list that the builder turns into SQLite DDL following the schema
// conventions the database layer reads back:
//   SMALLINT 16-bit Integer, INTEGER 32-bit Long, SINGLE, DOUBLE, CURRENCY, BOOLEAN (0/1), DATETIME,
//   TEXT or TEXT(n) (always COLLATE NOCASE; TEXT(n) with a CHECK on its length in characters), COUNTER (an INTEGER
//   PRIMARY KEY AUTOINCREMENT that never reuses a number).
// Numeric and Boolean columns outside the key default to 0; a column written "… NULL" has no default (its
// new-row value is Null), "… DEFAULT x" sets another default. Key columns are NOT NULL.
// Repeated columns: "hX#{1-8} TEXT(50)" gives hX1 … hX8; "[Unit# TEXT, Value# DOUBLE]{1-4}" repeats the group
// for each number, in that order (Unit1, Value1, Unit2, Value2, …).
//
// The key of a table is its PRIMARY KEY (reported by the layer as the index "PrimaryKey"); further indexes
// are created as "<Table>__<Name>". Every foreign key cascades deletes and updates, and its child columns are
// indexed unless the key or another index already begins with them.

#include <QString>
#include <QStringList>
#include <vector>

namespace dao {
class Database;
}

namespace Schema {

// Version of the system database layout, kept in PRAGMA user_version. Raise it together with a numbered
// upgrade step in UpgradeSteps().
//   2: GYBB02.SHRate and Value_JXCL.JEValue hold Null in a new row.
//   3: TZDJ and TZFL follow their item (cascade from List on FID, WBS).
//   4: SubList_SLDJ.FLNo, isZB, isLR, isSJ (fee class and flags of a row).
//   5: GYBB03.DECount and GYBB04_1.DECount default to 0; GYBB04_1.Code, DE999 and ZJDE hold Null in a new row.
//   6: CLYJ_Value and CLYF_Value get a partial index on (FID, Code, Where, RCJCode) of the rows but 999.
//   7: GYBB05 and GYBB06 lose their key (FID, WBS, ItemCount) and get an index on (FID, lngSort, ItemCount);
//      GYBB05.SLValue and DJValue hold Null in a new row.
//   8: GYBB02_1F loses the columns X1 … X10, which nothing wrote (the quantities are X1Value … X10Value).
//   9: FileName.Note, the notes of a file that the item list's page "文本" shows and edits.
//  10: a formula that names an item by its code ("{1.3.4}*2%") follows the item's new code (the trigger of
//      TriggerStatements), over partial indexes of the formulas in braces (List__Shares, SubList_Fml__Braced).
//  11: BD04_4H.FmlValue, the amount of an item's formula lines in the unit-price analysis.
//  12: FileAge, how old a unit-price file's budget prices and a cost file's summary are.
//  13: RecodeLog, and the trigger of 10 leaves the formulas of a file to a renumbering that holds them
//      (RecodeHold), which carries them in one pass.
//  14: FileAge.Written and PropsWritten, when a file's rows and properties were last written (dated from the
//      commit's record of rows written).
//  15: the guards of the field-range table (GuardStatements): a number column with a row there refuses a
//      value outside it, whatever writes it.
//  16: FileName.UserName of a file stored without its maker: the owner of the first project linking it.
constexpr int kVersion = 16;

struct ForeignKey {
    QString columns;        // child columns, "FID, WBS"
    QString parent;         // parent table
    QString parentColumns;  // parent key columns, "FID, WBS"
};

struct Index {
    QString name;     // reported name; created as "<Table>__<name>"
    QString columns;  // "TableNo, Name"
    bool unique = false;
    QString where;  // a partial index holds only the rows for which this holds; empty for all rows
};

struct Column {
    QString name;
    QString type;        // declared type as written in the DDL: "SMALLINT", "TEXT(50)", "INTEGER"
    QString definition;  // the full column definition of the DDL
};

struct Table {
    QString name;
    std::vector<Column> columns;  // expanded, in declared order
    QStringList key;              // primary key columns; empty for a table without a key
    std::vector<ForeignKey> foreignKeys;
    std::vector<Index> indexes;  // declared indexes plus the foreign-key indexes the builder adds

    int ColumnIndex(const QString& column) const;  // -1 when missing (case-insensitive)
};

// Every table of the system database, in creation order (parents before children).
const std::vector<Table>& SystemTables();

// The tables of a quota library database (and of its templates "定额模板.DE1" … "定额模板.DE7").
const std::vector<Table>& LibraryTables();

// The table of that name in a list, or nullptr (case-insensitive).
const Table* FindTable(const std::vector<Table>& tables, const QString& name);

// The statements that create one table and its indexes.
QStringList CreateTableStatements(const Table& table);

// The statements that create every table of a list with its indexes.
QStringList CreateStatements(const std::vector<Table>& tables);

// Counter seeds of the system database: the next FileName.FID is 108, above every number reserved for the
// files and standards shipped with the system (1 … 107). Run after the system rows are in.
QStringList SeedCounterStatements();

// The triggers of the system database. List__Recode: when an item's code changes (a renumbering of any
// kind, a subtree moved, the layout of a bill converted), every formula of its file that names the old
// code in braces names the new one: the formula rows (SubList_Fml.ComputFml) and the share formulas of
// the bill (List.fmlShare). 1.3.4 becoming 1.3.5 turns "{1.3.4}*2%" into "{1.3.5}*2%" and leaves
// "{1.3.40}" and "{建安费}" as they are. Each code is followed as it changes, one row at a time: since no
// two rows of a file ever hold one code, a renumbering that frees each code before it is given again
// (the later rows first) carries every formula to the item it named; a code that named no item is left.
// While a RecodeHold stands on the file, List__RecodeHeld writes the change into RecodeLog instead, for
// the hold to carry the formulas in one pass when the renumbering is done.
QStringList TriggerStatements();

// The guards of the system database: for every table with columns that the table of field ranges
// (database/FieldRanges.h, its "Table.Column" rows) holds, a trigger before each insert and one before each
// update of those columns that refuses, with the statement and its transaction's work undone, a text, a
// blob, a number outside the row's range, 0 where the row refuses 0 and a fraction in a whole-number
// column (Null passes: it is no value). The refusal reaches the caller as dao error 3317 whose text names
// the field, the table and column and the range:
//   UPDATE List_DJ SET Value = -5 ... -> "“预算单价”（List_DJ.Value）的值超出允许的范围（0～10000000000）。"
// A row added to the table of ranges comes with a new version whose step runs GuardStatementsAnew().
QStringList GuardStatements();
// The columns guarded, "Table.Column": every column of the system database with a row in the table of
// field ranges but the figures a cost computation writes (List.JEValue, SubList_SLDJ.JEValue,
// Value.TZDEValue), which the computation's own check holds, naming the item, and the columns the program's
// own steps may write outside their rows (a fee-rate lookup's deduction below 0 in List_FL.Value…, the
// adjustment engine's SubList.XS…), held where they are typed and imported.
QStringList GuardedColumns();
// The guards dropped, and dropped and made anew from the table as it stands (an upgrade step's statements).
QStringList GuardDropStatements();
QStringList GuardStatementsAnew();
// The words that begin a guard's refusal: "“预算单价”（List_DJ.Value）的值".
QString GuardedText(const QString& table, const QString& column);

// Upgrade step n turns a database of user_version n - 1 into version n. Step 1 is the creation itself.
struct UpgradeStep {
    int toVersion;
    QStringList statements;
    // When not empty, the statements run only in a file that has this table (a library file without
    // [Value] has nothing for a step on its consumption rows to do); a file that no pending step applies
    // to is left unwritten, at its version.
    QString onlyWithTable = QString();
};
const std::vector<UpgradeStep>& UpgradeSteps();

// Version of the quota library layout (the libraries, their templates and new libraries), kept in PRAGMA
// user_version like the system database's, with its own upgrade steps.
//   2: [Value] is unique by (DECode, RCJCode) (index Value__Line); of rows repeating a pair the first stays.
constexpr int kLibraryVersion = 2;
const std::vector<UpgradeStep>& LibraryUpgradeSteps();

// The layout version recorded in an open database file (PRAGMA user_version; 0 for a file that never
// recorded one, which reads as version 1, the first layout).
int FileVersion(dao::Database& db);

// Brings an open database up to `version`: the steps whose toVersion lies above the file's version run in
// their order, all in one transaction that also records the new version, so that a failing step leaves the
// file exactly as it was and its error reaches the caller. A file already at `version` is not written. A
// file of a higher version (written by a newer program) is refused with error 3343 and a message that says
// so, and is left untouched. Example: a file at version 1 opened by a program of version 3 runs steps 2 and
// 3 and records 3.
void Upgrade(dao::Database& db, const std::vector<UpgradeStep>& steps, int version);

}  // namespace Schema
