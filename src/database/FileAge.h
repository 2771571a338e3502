#pragma once

#include <QStringList>
#include <cstdint>

namespace dao {
class Database;
class WriteRecord;
}

// How old derived figures are (table FileAge, one row per file, one counter
// over all files): the number of each file's last computation (a cost file's
// whole-file computation, a unit-price file's budget prices), the number the
// project summary took in, and the numbers of the last writes of the file's
// rows (Written) and of its properties (PropsWritten). The writes are dated
// from the commit's record of the rows a unit wrote (dao::WriteRecord), not
// by the commands: whatever writes a file's rows or properties makes what was
// computed from them older, but a unit that computes the file itself (it
// stamps the file's computation) and the tables of derived rows (the sheets'
// and the bill's work tables, the ages themselves, the registry and the
// project's list of files). Rows of no file (a table without FID: the
// machines' shift quotas, the dictionaries) date nothing.
namespace FileAge {

// Dates the files a unit wrote (a check of the commit, registered by the
// system database as it opens).
void Written_Stamp(dao::Database& db, const dao::WriteRecord& rec);
void Record_Install();

// What of a cost file's inputs was written after its last computation: its
// own rows (items, lines, quantities), its properties, its unit-price file
// lngFID_DJ (prices, properties, or budget prices computed again) and its
// fee-rate file lngFID_FL (0: none), named when they changed. A file never
// computed since the ages were kept is not older.
struct InputsAge {
    bool items = false;
    bool properties = false;
    bool prices = false;
    bool rates = false;
    QString priceFile;
    QString rateFile;
    bool Older() const { return items || properties || prices || rates; }
};
InputsAge Inputs_SinceComputed(dao::Database& db, std::int32_t lngFID, std::int32_t lngFID_DJ,
                                std::int32_t lngFID_FL);

// A unit-price file's budget prices: true when the file's rows or properties
// were written after its last budget price computation.
bool Prices_WrittenSinceComputed(dao::Database& db, std::int32_t lngFID);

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
