/*
 * Copies a query's whole snapshot into memory, one Row per record, with each value keyed by its
 * lower-cased field name.
 */
#include "platform/report/DaoRowReader.h"

#include "platform/vb/App.h"

namespace report {

std::vector<Row> DaoRowReader::Read(const QString& sql) {
    std::vector<Row> rows;
    dao::RecordsetPtr rs = db_->OpenRecordset(sql, dao::dbOpenSnapshot);
    QStringList names;
    for (int i = 0; i < rs->FieldCount(); ++i) names << rs->Fields(i).Name().toLower();
    // An empty snapshot has no first record to move to.
    if (rs->RecordCount() == 0) return rows;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        vb::ProgressPoint();
        Row row;
        for (int i = 0; i < names.size(); ++i) row.insert(names[i], rs->Fields(i).Value());
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace report
