#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace dao {
class Database;
}

// While a hold stands on a file, its items given new codes leave the formulas
// that name them to the hold: the trigger of List (Schema::TriggerStatements)
// writes each change of code into RecodeLog instead of rewriting the file's
// formulas at once, and Finish() carries every formula of the file to the
// codes its items end with, in one pass over the formulas in braces. A
// renumbering of many items (the later siblings of an inserted item with all
// their children) thus reads the file's formulas once, not once per item.
// The outcome is the trigger's: each code followed as it changed, in order
// (1.3.5 → 1.3.6, then 1.3.4 → 1.3.5 turns "{1.3.4}+{1.3.5}" into
// "{1.3.5}+{1.3.6}"; a code parked and moved on is followed to its end).
// A hold on a file that already holds one does nothing (the outer one
// finishes). Made and finished inside the caller's transaction: an error
// before Finish() leaves the rollback to undo the log with the rest.
class RecodeHold {
public:
    RecodeHold(dao::Database& db, std::int32_t lngFID);
    ~RecodeHold();
    RecodeHold(const RecodeHold&) = delete;
    RecodeHold& operator=(const RecodeHold&) = delete;

    void Finish();

private:
    dao::Database& db_;
    std::int32_t lngFID_;
    bool owner_ = false;
};

// The items of the codes of the file are gone: every formula of the file that
// names one of them in braces (the formula rows' ComputFml, the bill's share
// formulas fmlShare) takes 0 in its place, in one pass over the file's
// formulas in braces ("{1.1.3}*10%" becomes "0*10%").
void Formulas_ForgetCodes(dao::Database& db, std::int32_t lngFID, const QStringList& codes);
