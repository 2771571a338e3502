// A fee-rate file as a transfer database of its own (".FL"): the tables
// FileName (its registry row), Propertys (its parameter values) and List_FL
// (its category rows), all under the number the file had where it was
// exported, in tables without keys (read in the order they were written).

#include <QSet>

#include "database/ProgramState.h"
#include "database/TransferCheck.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"

namespace {

// The checks of a fee-rate transfer database before anything is written: the
// registry row's number and every category's Code are whole numbers (a List_FL
// without the column Code refuses as well), and no Code is given twice; else
// the file is refused, "文件已损坏：" & path & "（" & table & "." & column & "）",
// where it used to become a fee-rate file without those categories. The
// property rows are those of the kind's sheet, and every number the import
// stores is one its column holds.
void CheckSource(dao::Database& db, dao::Database& target, const QString& path, std::int16_t fileType) {
    using namespace TransferCheck;
    CheckFileNumber(db, path);
    const QString table = QStringLiteral("List_FL");
    bool hasCode = false;
    Reading(path, table, [&] {
        for (const dao::FieldDef& f : db.TableDefs(table).fields)
            hasCode = hasCode || f.name.compare(QLatin1String("Code"), Qt::CaseInsensitive) == 0;
        if (!hasCode) return;
        hasCode =
            !(Any(db, table, NotShortNumber(QStringLiteral("Code"))) || Repeats(db, table, QStringLiteral("Code")));
    });
    if (!hasCode) Refuse(path, table, QStringLiteral("Code"));
    Properties(db, target, path, fileType);
    Numbers(db, target, path, table);
}

}  // namespace

void clsFile_FL::FileOutput(const QString& strPath) {
    vb::SetStatusText(QStringLiteral("导出费率：") + strPath);
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    db.CopyInto(QStringLiteral("FileName"), strPath, FID(), 0);
    db.CopyInto(QStringLiteral("Propertys"), strPath, FID(), 0);
    db.CopyInto(QStringLiteral("List_FL"), strPath, FID(), 0);
}

void clsFile_FL::TableCopy(dao::Recordset& source, dao::Recordset& target) {
    // The categories the file has already: a second row of one is dropped.
    QSet<int> codes;
    {
        std::shared_ptr<dao::Recordset> mine = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
            QStringLiteral("SELECT Code FROM List_FL WHERE FID = ") + QString::number(FID()), dao::dbOpenSnapshot);
        for (; !mine->IsEOF(); mine->MoveNext()) codes.insert(mine->Fields(0).Value().ToInt());
    }
    const bool sourceHasCode = source.HasField(QStringLiteral("Code"));
    for (; !source.IsEOF(); source.MoveNext()) {
        if (!sourceHasCode) break;
        const platform::Variant code = source.Fields(QStringLiteral("Code")).Value();
        if (code.IsNull() || codes.contains(code.ToInt())) continue;
        target.AddNew();
        for (int i = 0; i < target.FieldCount(); ++i) {
            dao::Field& field = target.Fields(i);
            if (field.Name().compare(QLatin1String("FID"), Qt::CaseInsensitive) == 0)
                field = platform::Variant(FID());
            else if (source.HasField(field.Name()))
                field = source.Fields(field.Name()).Value();
        }
        target.Update();
        codes.insert(code.ToInt());
    }
}

bool clsFile_FL::FileInput(const QString& strPath) {
    std::shared_ptr<dao::Database> dbFrom;
    try {
        dbFrom = dao::Database::OpenImportSource(strPath);
    } catch (const platform::Error& e) {
        vb::MsgBox(dao::OpenFailureText(e, strPath), vb::vbOKOnly, QString(), e.Details());
        return false;
    }
    // A database without category rows is no fee-rate file: importing it would
    // leave an empty file that looks imported.
    if (!dbFrom->TableExists(QStringLiteral("List_FL"))) {
        vb::MsgBox(QStringLiteral("不是有效的费率文件：") + strPath, vb::vbOKOnly);
        return false;
    }
    CheckSource(*dbFrom, *basMain::gclsDB_Tarvo->Database(), strPath, intFType);
    vb::SetStatusText(QStringLiteral("导入费率：") + strPath);
    vb::HourglassGuard busy;
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;

    // Every write of the import is undone when one fails (a savepoint inside the
    // transaction of a project import).
    dao::Transaction import(*db.Database());
    std::int32_t lngFID_Input = FID_Input;
    if (dbFrom->TableExists(QStringLiteral("FileName")))
        TransferCheck::Reading(strPath, QStringLiteral("FileName"), [&] {
            auto rs = dbFrom->OpenRecordset(QStringLiteral("SELECT * FROM FileName"), dao::dbOpenSnapshot);
            if (!rs->IsEOF() && rs->HasField(QStringLiteral("FID")))
                lngFID_Input = rs->Fields(QStringLiteral("FID")).Value().ToInt();
        });
    if (dbFrom->TableExists(QStringLiteral("Propertys")))
        TransferCheck::Reading(strPath, QStringLiteral("Propertys"), [&] {
            auto rs = dbFrom->OpenRecordset(QStringLiteral("SELECT * FROM Propertys"), dao::dbOpenSnapshot);
            if (rs->HasField(QStringLiteral("Row")) && rs->HasField(QStringLiteral("PValue"))) {
                dao::Recordset& tbl = *db.tblPropertys;
                for (; !rs->IsEOF(); rs->MoveNext()) {
                    const platform::Variant row = rs->Fields(QStringLiteral("Row")).Value();
                    if (row.IsNull()) continue;
                    tbl.Seek(QStringLiteral("="), {FID(), row.ToInt()});
                    if (tbl.NoMatch()) continue;  // a parameter this installation's template lacks
                    tbl.Edit();
                    tbl.Fields(QStringLiteral("PValue")) = rs->Fields(QStringLiteral("PValue")).Value();
                    tbl.Update();
                }
            }
        });
    {
        std::shared_ptr<dao::Recordset> target = db.Table_Get(QStringLiteral("List_FL"));
        if (!target) throw dao::DbError(dao::errObjectNotFound, QStringLiteral("List_FL"));
        TransferCheck::Reading(strPath, QStringLiteral("List_FL"), [&] {
            auto source = dbFrom->OpenRecordset(QStringLiteral("SELECT * FROM List_FL"), dao::dbOpenSnapshot);
            TableCopy(*source, *target);
        });
    }
    // The rates were written anew: told at the commit.
    Rates_Mark();
    import.Commit();
    FID_Input = lngFID_Input;
    List_Load();
    if (WithoutRates()) Property_Update();
    return true;
}

// Every rate and sum of the categories is 0 or empty (night works aside: a
// new file's list starts with 0.5 for the categories 9 and 10), and there is
// at least one category.
bool clsFile_FL::WithoutRates() {
    QString any;
    for (int x : {11, 12, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 31, 32})
        any += QStringLiteral(" OR Nz(Value%1, 0) <> 0").arg(x);
    const auto rs = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
        QStringLiteral("SELECT COUNT(*), SUM(IIF(Nz(ZJFL, 0) <> 0 OR Nz(XCFL, 0) <> 0 OR Nz(JJFL, 0) <> 0") + any +
            QStringLiteral(", 1, 0)) FROM List_FL WHERE FID = ") + QString::number(FID()),
        dao::dbOpenSnapshot);
    return rs->Fields(0).Value().ToInt() > 0 && rs->Fields(1).Value().ToInt() == 0;
}
