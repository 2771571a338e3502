#pragma once

// Small fixtures over a fresh system database: a registered file, its items and
// sub-item rows from compact literals, and the rows of a query as text.

#include <QStringList>
#include <memory>

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "project/basPublic.h"

namespace dbtest {

class CostFileRows {
public:
    explicit CostFileRows(std::shared_ptr<dao::Database> db) : db_(std::move(db)) {}

    // Registers a file of the given kind under a fixed number.
    void AddFile(std::int32_t fid, std::int16_t ftype) {
        db_->Execute(QStringLiteral("INSERT INTO FileName (FID, FType, Name, UserName) VALUES (%1, %2, 'f%1', 'T')")
                         .arg(fid)
                         .arg(ftype));
    }
    // An item with its tree columns derived from the code.
    void AddItem(std::int32_t fid, const QString& wbs, double je = 0) {
        db_->Execute(QStringLiteral("INSERT INTO List (FID, WBS, Parent, Class, intMe, strMe, Name, JEValue) "
                                    "VALUES (%1, '%2', '%3', %4, %5, '%5', 'n%2', %6)")
                         .arg(fid)
                         .arg(wbs, basPublic::WBS_Parent(wbs))
                         .arg(basPublic::WBS_Class(wbs))
                         .arg(basPublic::WBS_Me(wbs))
                         .arg(je));
    }
    // A quota line of an item; returns its DEID.
    std::int32_t AddQuotaLine(std::int32_t fid, const QString& wbs, int deCount, int deCode = 1001001, int fidDE = 1) {
        db_->Execute(QStringLiteral("INSERT INTO SubList (FID, WBS, DECount, DECode, FID_DE, DEType, RGValue, "
                                    "CLValue, JXValue, JAValue) VALUES (%1, '%2', %3, %4, %5, 1, 1, 2, 3, 4)")
                         .arg(fid)
                         .arg(wbs)
                         .arg(deCount)
                         .arg(deCode)
                         .arg(fidDE));
        return Ints(QStringLiteral("SELECT MAX(DEID) FROM SubList")).value(0);
    }
    // A quantity-times-price row.
    void AddSLDJ(std::int32_t fid, const QString& wbs, int itemCount, double sl, double dj) {
        db_->Execute(QStringLiteral("INSERT INTO SubList_SLDJ (FID, WBS, ItemCount, SLValue, DJValue, JEValue) "
                                    "VALUES (%1, '%2', %3, %4, %5, 0)")
                         .arg(fid)
                         .arg(wbs)
                         .arg(itemCount)
                         .arg(sl)
                         .arg(dj));
    }

    // The first column of every row of a query, as text.
    QStringList Texts(const QString& sql) {
        QStringList out;
        auto rs = db_->OpenRecordset(sql, dao::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext()) out << rs->Fields(0).Value().ToString();
        return out;
    }
    QList<int> Ints(const QString& sql) {
        QList<int> out;
        auto rs = db_->OpenRecordset(sql, dao::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext()) out << rs->Fields(0).Value().ToInt();
        return out;
    }
    double Number(const QString& sql) {
        auto rs = db_->OpenRecordset(sql, dao::dbOpenSnapshot);
        return rs->Fields(0).Value().ToDouble();
    }

    const std::shared_ptr<dao::Database>& db() const { return db_; }

private:
    std::shared_ptr<dao::Database> db_;
};

// One column of every row of a recordset, as text.
inline QStringList Column(dao::Recordset& rs, const QString& field) {
    QStringList out;
    if (rs.RecordCount() == 0) return out;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) out << rs.Fields(field).Value().ToString();
    return out;
}

}  // namespace dbtest
