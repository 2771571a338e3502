// Item lists: a file's items, the standard item templates, the initial list of a
// new file, the reduction of a bid list to the current layout, and two
// maintenance routines on item codes.

#include "database/Kinds.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"

std::shared_ptr<dao::Recordset> clsDB_Tarvo::List_Load(std::int32_t lngFID) {
    strSQL = QStringLiteral("SELECT * FROM List WHERE FID = %1 ORDER BY Parent, intMe").arg(lngFID);
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::List_LoadOrderBylngSort(std::int32_t lngFID, const QString& strParent) {
    strSQL = QStringLiteral("SELECT * FROM List WHERE FID = ") + QString::number(lngFID);
    if (!strParent.isEmpty()) strSQL += QStringLiteral(" AND Parent = ") + dao::Quote(strParent);
    strSQL += QStringLiteral(" ORDER BY lngSort");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::List_XM_Load(std::int16_t intPType, FType type) {
    strSQL = QStringLiteral("SELECT * FROM List_XM WHERE FType=%1 AND PType=%2 ORDER BY Parent,intMe")
                 .arg(Kinds::ToInt(type))
                 .arg(intPType);
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenSnapshot);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::XMUnit_Load(std::int16_t intPType, FType type) {
    strSQL = QStringLiteral("SELECT DISTINCT Unit FROM List_XM WHERE PType=") + QString::number(intPType);
    // Bid-section files offer the units of every file kind of their project kind.
    const Kinds::FileKind* kind = Kinds::FindFile(Kinds::ToInt(type));
    if (!kind || !kind->bidSection) strSQL += QStringLiteral(" AND FType=") + QString::number(Kinds::ToInt(type));
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

namespace {

// The statement of List_Init. The target columns are named: the template's
// columns stand in another order than List's, and the rows are matched by
// position.
QString ListInitSql(std::int16_t intPType, std::int32_t lngFID, FType type) {
    QString sql = QStringLiteral("INSERT INTO List (FID, WBS, Class, Parent, intMe, strMe, Name, Unit) SELECT ") +
                  QString::number(lngFID) +
                  QStringLiteral(" AS FID, WBS, Class, Parent, intMe, strMe, Name, Unit FROM List_XM WHERE FType=") +
                  QString::number(Kinds::ToInt(type)) + QStringLiteral(" AND PType=") + QString::number(intPType);
    const Kinds::ProjectKind* project = Kinds::FindProject(intPType);
    const Kinds::FileKind* file = Kinds::FindFile(Kinds::ToInt(type));
    if (!project) return sql;
    switch (project->newFileItems) {
        case Kinds::NewFileItems::TopLevelAndSummary:
            if (file && file->bidSection) {
                sql += QStringLiteral(" AND Class=1");
            } else {
                sql += QStringLiteral(" AND (Class=1 AND intMe IN(1,2,3,4,20,22) OR Parent='1' AND intMe>=") +
                       QString::number(basPublic::XM_SumStart(intPType, type)) + QStringLiteral(")");
            }
            break;
        case Kinds::NewFileItems::PartOneToSecondLevel:
            sql += QStringLiteral(" AND (LEFT(WBS,2) <> '1.' OR Class < 3)");
            break;
    }
    return sql;
}

}  // namespace

void clsDB_Tarvo::List_Init(std::int16_t intPType, std::int32_t lngFID, FType type) {
    strSQL = ListInitSql(intPType, lngFID, type);
    dbSystem_->Execute(strSQL);
}

void clsDB_Tarvo::List_To2003(std::int32_t lngFID) {
    // Errors are ignored throughout: the reduction goes as far as it can.
    try {
        strSQL = QStringLiteral(
                     "DELETE FROM List WHERE WBS <> '1' AND LEFT(WBS,2) <> '1.' AND WBS <> '15' AND "
                     "Parent <> '15' AND FID =") +
                 QString::number(lngFID);
        dbSystem_->Execute(strSQL);
    } catch (const platform::Error&) {
        // ignored: the template rows are still added below
    }
    try {
        // The top-level items of the bid template of budget projects (for bridge
        // bid sections too); the items the file kept (1 and 15) are skipped, and
        // only they: this statement alone runs with key conflicts skipped.
        strSQL = ListInitSql(Kinds::ToInt(PType::YS), lngFID, FType::LXB);
        dbSystem_->Execute(strSQL, dao::dbSkipKeyConflicts);
    } catch (const platform::Error&) {
        // ignored
    }
}

void clsDB_Tarvo::List_AddNew(const QString& strParent, const QString& strMe) {
    const std::int32_t lngFID = basPublic::OpenProject().SelectedXXFID;
    int intParentClass = 0;
    tblList->Seek(QStringLiteral("="), {lngFID, strParent});
    if (!tblList->NoMatch()) intParentClass = tblList->Fields(QStringLiteral("Class")).Value().ToInt();
    tblList->AddNew();
    tblList->Fields(QStringLiteral("FID")) = platform::Variant(lngFID);
    tblList->Fields(QStringLiteral("WBS")) = platform::Variant(basPublic::WBS_Make(strParent, strMe));
    tblList->Fields(QStringLiteral("strMe")) = platform::Variant(strMe);
    tblList->Fields(QStringLiteral("Class")) = platform::Variant(static_cast<std::int16_t>(intParentClass + 1));
    tblList->Update();
}

