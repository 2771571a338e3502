#pragma once

#include <QByteArray>
#include <memory>

namespace dao {

class Recordset;

// Keeps the current row of a recordset and makes it current again when the
// guard ends, on every path, errors included: a pass over the rows of a list
// (a computation, rates multiplied row by row) leaves the list, its grid and
// its user on the row they stood on.
//
//   dao::ListPosition position(rsList);                                      // the row, if any
//   dao::ListPosition position(rsList, dao::ListPosition::AtEnd::MoveFirst);  // past the end: row 1
//
// A recordset without a current row (none, empty, before its first or past its
// last row) keeps nothing and stays where the pass leaves it; with MoveFirst a
// recordset past its last row is first moved to its first row, which is kept.
// When the kept row cannot be found again (a table's row deleted meanwhile,
// error 3167), the recordset stays where it is.
// Release() gives the position up: the recordset stays where it is then (a
// position put back only when a step fails, or not after a refused run).
class ListPosition {
public:
    enum class AtEnd { KeepNothing, MoveFirst };

    explicit ListPosition(std::shared_ptr<Recordset> rs, AtEnd atEnd = AtEnd::KeepNothing);
    ~ListPosition();
    void Release() { bookmark_.clear(); }

    ListPosition(const ListPosition&) = delete;
    ListPosition& operator=(const ListPosition&) = delete;

private:
    std::shared_ptr<Recordset> rs_;
    QByteArray bookmark_;
};

}  // namespace dao
