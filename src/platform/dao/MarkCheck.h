#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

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
// rows added or deleted asks nothing of a command that only changed rows.
struct MarkRule {
    const char* table;
    unsigned bits;
    bool addedOrDeleted = false;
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
// it runs, the commit of the outermost transaction of a watched database
// compares the tables whose rows the layer saw written in it (the change logs
// of the update hook) with the marks gathered in it (ChangeMarks::Mark), map
// by map, and tells fail one line for each table written without its mark:
//   "clsFile_XX: SubList written without the mark SubItems (marked: clsFile_XX Reports)"
// A rollback drops what was gathered; writes with no transaction open are not
// checked.
struct MarkCheckSettings {
    std::vector<const MarkMap*> maps;
    std::function<bool(const Database&)> watched;
    std::function<void(const QString&)> fail;
};
void MarkCheck_Start(MarkCheckSettings settings);
void MarkCheck_Stop();
bool MarkCheck_On();

// A window that writes rows it shows and keeps itself in step (its own grid or
// tree: an item it adds, a quota line it types) counts, for the check, as
// having marked them, and raises no notice. Nothing in the program.
//   dao::MarkCheck_Shown(db, clsFile_XX::kMarkTables, Items);  // inside the transaction
void MarkCheck_Shown(Database* db, const MarkMap& map, unsigned bits);

// For the layer and ChangeMarks.
void MarkCheck_Begin(Connection& conn);
void MarkCheck_Gather(Database& db, const MarkMap* map, unsigned bits);
void MarkCheck_Commit(const Database& db);

}  // namespace dao
