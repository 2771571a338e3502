#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/Variant.h"
#include "platform/dao/FieldTypes.h"

namespace dao {

struct RecordsetShape;

// A criteria or sort expression of Find, Filter and Sort, compiled once against
// a recordset's fields and evaluated on its rows. Grammar: fields (plain,
// [bracketed] or "Table.Field"), numbers, 'texts' (quotes doubled), True,
// False, Null; + - * / Mod &; = <> < > <= >=; [Not] Like with * ? # [..];
// Is [Not] Null; [Not] Between .. And ..; [Not] In (..); Not, And, Or;
// parentheses; the functions Left, Right, Mid, Len, Nz, Trim, UCase, LCase,
// Abs, Int. Text compares without regard to case; a number compares with a
// text that reads as a number by value. A comparison with Null is not true.
// An unknown field gives 3070, a malformed text 3075.
class Criteria {
public:
    static std::shared_ptr<Criteria> Compile(const QString& text, const RecordsetShape& shape);
    ~Criteria();

    platform::Variant Evaluate(const RowRef& row) const;
    bool Test(const RowRef& row) const;
    // The ordinals of the fields the expression reads (each once).
    std::vector<int> FieldsUsed() const;
    // Whether the whole expression is "text field = 'text'" (either side first):
    // then field is its ordinal and folded the text case-folded as UTF-8, the
    // form Test compares a cell's ASCII and CJK characters with.
    bool TextEquality(int& field, QByteArray& folded) const;

    struct Node;

private:
    Criteria() = default;
    std::unique_ptr<Node> root_;
};

// A compiled criteria handed to the SQL function dao_test (bound with
// sqlite3_bind_pointer as type kType): the ordinals of the fields whose values
// follow it in the call, and the row they are put into for Test.
struct CriteriaProbe {
    static constexpr const char* kType = "dao_criteria";
    const Criteria* criteria = nullptr;
    std::vector<int> fields;
    RawRow row;
};

// One key of a Sort text: an expression and its direction.
struct SortKey {
    std::shared_ptr<Criteria> expr;
    bool descending = false;
};
std::vector<SortKey> CompileSort(const QString& text, const RecordsetShape& shape);

}  // namespace dao
