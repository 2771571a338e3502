// How old a unit-price file's budget prices are: the number of their last
// computation against the number of the last write of the file's rows or
// properties (FileAge, dated from what each unit wrote), and the stamp that
// says the prices were computed here ('' after an import: due).

#include "database/FileAge.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "unitprice/clsFile_DJ.h"

namespace {

using dao::Num;

// Keeps the file's other ages; the stamp Null sets the text '' (due).
void StampWrite(dao::Database& db, std::int32_t lngFID, const platform::Variant& stamp) {
    db.Execute(QStringLiteral("INSERT OR IGNORE INTO FileAge (FID) VALUES (") + Num(lngFID) + QLatin1Char(')'));
    db.Execute(QStringLiteral("UPDATE FileAge SET Stamp = IIF(:stamp IS NULL, '', :stamp) WHERE FID = :fid"),
               {{QStringLiteral("fid"), lngFID}, {QStringLiteral("stamp"), stamp}});
}

}  // namespace

namespace {

// The stored print of the file's budget prices; Null without one.
platform::Variant StoredStamp(std::int32_t lngFID) {
    auto rs = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
        QStringLiteral("SELECT Stamp FROM FileAge WHERE FID = ") + Num(lngFID), dao::dbOpenSnapshot);
    return rs->IsEOF() ? platform::Variant::Null() : rs->Fields(0).Value();
}

}  // namespace

bool clsFile_DJ::DJComput_Due() {
    const platform::Variant stamp = StoredStamp(FID());
    if (stamp.IsNull()) return false;
    if (stamp.ToString().isEmpty()) return true;
    return FileAge::Prices_WrittenSinceComputed(*basMain::gclsDB_Tarvo->Database(), FID());
}

bool clsFile_DJ::DJComput_Computed() {
    const platform::Variant stamp = StoredStamp(FID());
    return !stamp.IsNull() && !stamp.ToString().isEmpty();
}

void clsFile_DJ::DJComput_Stamp() {
    dao::Database& db = *basMain::gclsDB_Tarvo->Database();
    StampWrite(db, FID(), QStringLiteral("computed"));
    FileAge::Computed_Stamp(db, FID());
}

void clsFile_DJ::DJComput_MarkDue() {
    StampWrite(*basMain::gclsDB_Tarvo->Database(), FID(), platform::Variant::Null());
}
