#pragma once

#include <QString>
#include <functional>
#include <cstdint>
#include <initializer_list>
#include <vector>

struct sqlite3;

namespace dao {

class Database;
class Connection;

// What a file object's notices stand for, table by table: a row written in
// a table of the map calls for the mark of its rule. One map per file object
// class, beside its marks (ChangeMarks), naming its marks and only the tables
// a window reads:
//   const dao::MarkMap kMarks{"clsFile_XX", {{2, "SubItems"}, {8, "Reports"}},
//                             {{"SubList", 2}, {"GYBB*", 8}}};
// A table ending in '*' stands for every table whose name starts so; names
// compare without case. A rule of several bits takes any of them; a rule of
// rows added or deleted asks nothing of a command that only changed rows, a
// rule of rows changed nothing of one that only added or deleted rows.
struct MarkRule {
    const char* table;
    unsigned bits;
    bool addedOrDeleted = false;
    bool changed = false;
};
struct MarkName {
    unsigned bit;
    const char* name;
};
struct MarkMap {
    const char* object;
    std::vector<MarkName> marks;
    std::vector<MarkRule> rules;
    MarkMap(const char* name, std::initializer_list<MarkName> names, std::initializer_list<MarkRule> list)
        : object(name), marks(names), rules(list) {}
};

// The check that a command marks what it writes, run by the tests (off in the
// program, where it costs a test of one flag per transaction and mark). While
// it runs, each connection's row changes are logged as they happen (the
// engine's pre-update hook: the table, and of a table with an FID column the
// file the row belongs to, old and new), and the marks are gathered with the
// file object that made them (ChangeMarks::Mark, its FID). A unit is compared
// when it ends:
//  - a transaction: at the commit of its outermost level (a rollback drops
//    what was gathered);
//  - with `loose` set, a write with no transaction open: the statement, and
//    the writes that follow it until a mark comes, with the marks made after
//    them; compared when the next write or transaction begins after those
//    marks, when the connection closes, and at MarkCheck_Flush (the tests call
//    it as each test ends). A mark made before its rows are written counts for
//    nothing. `looseWhen` limits it to the writes made while it says so (a
//    test of windows: while the application delivers an event, a window's
//    command driven by keys and clicks, not the rows the test writes itself).
// For each map, each table of the map written in the unit calls for the mark
// of its rule from a file object of the map's class, and of the same file
// (FID) as each row written; a table without an FID column takes the mark
// from any file object of the class. The check tells fail one line for each
// table and file written without its mark:
//   "clsFile_XX: SubList written without the mark SubItems (marked: clsFile_XX Reports)"
//   "clsFile_XX: SubList of file 7 written without the mark SubItems (marked: clsFile_XX SubItems of file 8)"
// `forget`, when given, plants a forgotten mark: the marks it returns less of
// are not gathered (the notice is still raised), so that a test sees the check
// fail on the command that made them.
struct MarkCheckSettings {
    std::vector<const MarkMap*> maps;
    std::function<bool(const Connection&)> watched;
    std::function<void(const QString&)> fail;
    std::function<unsigned(const MarkMap&, unsigned bits)> forget;
    // Writes with no transaction open are checked too (see above).
    bool loose = false;
    // With `loose`, when given: a write with no transaction open is checked
    // only while this says so, and left aside otherwise (the tests: while the
    // application delivers an event, so that the rows a test writes itself
    // are not taken for a command's).
    std::function<bool()> looseWhen;
};
void MarkCheck_Start(MarkCheckSettings settings);
void MarkCheck_Stop();
bool MarkCheck_On();
// Compares the writes made with no transaction open that wait for their unit's end.
void MarkCheck_Flush();

// A place that writes rows it shows and keeps itself in step (its own grid or
// tree: an item it adds, a quota line it types) counts, for the check, as
// having marked them, for every file of the map, and raises no notice.
// Nothing in the program. Only the places listed in MarkCheck_ShownPlaces
// (MarkCheckShown.cpp, each with the reason it may) may say so: a call from
// any other place fails the check, and a test matches the list with the calls
// in the sources, so a new place is a reviewed row.
//   dao::MarkCheck_Shown(db, clsFile_XX::kMarkTables, Items);  // inside the transaction
void MarkCheck_Shown(Database* db, const MarkMap& map, unsigned bits, const char* file = __builtin_FILE(),
                     const char* function = __builtin_FUNCTION());
struct MarkCheckShownPlace {
    const char* file;      // under src/, "itemlist_gui/frmXMSelect.cpp"
    const char* function;  // the function that calls, unqualified: "btnOK_Click"
    const char* why;       // what it shows and how it keeps itself in step
};
const std::vector<MarkCheckShownPlace>& MarkCheck_ShownPlaces();

// For the layer and ChangeMarks.
void MarkCheck_Opened(Connection& conn);
void MarkCheck_Closed(Connection& conn);
void MarkCheck_SchemaChanged(Connection& conn);
void MarkCheck_Begin(Connection& conn);
void MarkCheck_Gather(Database& db, const MarkMap* map, unsigned bits, std::int64_t fid);
void MarkCheck_Commit(const Database& db);
// The engine's call before each row it changes (from the connection's hook).
void MarkCheck_Row(Connection& conn, sqlite3* db, int op, const char* zDb, const char* zName, long long key1,
                   long long key2);

}  // namespace dao
