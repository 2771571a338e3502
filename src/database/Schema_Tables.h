#pragma once

// The table declarations of the system database and of the quota library databases, in the compact form that
// Schema.cpp turns into DDL (see Schema.h for the column syntax).

#include <vector>

namespace Schema {

struct ForeignKeyDecl {
    const char* columns;
    const char* parent;
    const char* parentColumns = nullptr;  // nullptr: the same names as the child columns
};

struct IndexDecl {
    const char* name;
    const char* columns;
    bool unique = false;
    const char* where = nullptr;  // a partial index: the rows it holds ("RCJCode <> 999"); nullptr for all
};

struct TableDecl {
    const char* name;
    const char* columns;
    const char* key;  // "" for a table without a key
    std::vector<ForeignKeyDecl> foreignKeys = {};
    std::vector<IndexDecl> indexes = {};
};

const std::vector<TableDecl>& SystemTableDecls();
const std::vector<TableDecl>& LibraryTableDecls();

}  // namespace Schema
