#pragma once

#include <QStringList>
#include <cstdint>

namespace dao {
class Database;
}

// How old a cost file's computation is against the project summary that took
// it in (table FileAge: one counter of computations over all files; the
// number of each file's last computation, and the number the summary took in).
namespace FileAge {

// The end of a computation of the file: it gets the next number.
void Computed_Stamp(dao::Database& db, std::int32_t lngFID);
// The end of the project summary: each file it summed (Proj_File.SumFlag not
// 0) is taken in at its last computation.
void Summed_Stamp(dao::Database& db, std::int32_t lngPID);
// The names of the files of the project's summary, of the kinds given by their
// stored numbers, computed again since the summary took them in, in file
// order. A file computed before this version counted computations is current.
QStringList Summary_Older(dao::Database& db, std::int32_t lngPID, const QList<int>& fileKinds);
// The line a summary sheet prints when Summary_Older names files; empty when
// it names none.
QString Summary_OlderLine(const QStringList& names);

}  // namespace FileAge
