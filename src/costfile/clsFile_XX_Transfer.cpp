// The cost file transfer database: one SQLite file per cost file (".LX",
// ".DQ", ".LXB", ".DQB") whose tables carry the names and columns of the
// system tables, without keys. A file comes back under a new FID, and each of
// its quota lines under a new DEID with its own consumption and adjustment
// rows.

#include <QSet>
#include <functional>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/TransferCheck.h"
#include "database/TransferSource.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"

namespace {

// The adjustment tables that travel with a file, by the open project's kind:
// feasibility and proposal estimates carry the items' fee parameters (TZFL),
// proposal estimates also the indicator values of their quota lines (TZZB).
struct KindTables {
    bool tzfl = false;
    bool tzzb = false;
};

KindTables OpenProjectTables() {
    const Kinds::ProjectKind* kind = Kinds::FindProject(basPublic::OpenProject().PType);
    if (!kind) return {};
    return {kind->indexTables, kind->indicatorRows};
}

// The tables of the file itself, in the order they are written.
const char* const kFileTables[] = {"FileName", "Propertys", "List",    "SubList", "SubList_SLDJ", "SubList_Fml",
                                   "[Value]",  "TZDJ",      "TZPB_HL", "TZPB_SJ", "TZRCJ"};

// The tables read back per quota line, in this order.
const char* const kLineTables[] = {"Value", "TZPB_HL", "TZPB_SJ", "TZRCJ"};

// The rows of one source table in DEID order, walked once while the quota
// lines are imported in DEID order.
struct LineRows {
    QString table;
    std::shared_ptr<dao::Recordset> rs;
};

}  // namespace

void clsFile_XX::FileOutput(const QString& strDBPathTo) {
    vb::SetStatusText(QStringLiteral("导出项目：") + strDBPathTo);
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    for (const char* table : kFileTables) db.CopyInto(QLatin1String(table), strDBPathTo, FID(), 0);
    const KindTables kind = OpenProjectTables();
    if (kind.tzfl) db.CopyInto(QStringLiteral("TZFL"), strDBPathTo, FID(), 0);
    if (kind.tzzb) db.CopyInto(QStringLiteral("TZZB"), strDBPathTo, FID(), 0);

    // From here on a failing copy is left out and the next one runs.
    const auto attempt = [](auto&& copy) {
        try {
            copy();
        } catch (const std::exception&) {
            // ignored: these tables are not read back
        }
    };
    // The prices of the file's unit-price file; none when it names none (the
    // tables are made empty, not filled with every file's prices).
    const auto priceCopy = [&](const QString& table) {
        const auto u = FID_DJ();
        if (u != 0)
            db.CopyInto(table, strDBPathTo, u, 0);
        else
            db.Database()->CopyRowsInto(table, strDBPathTo, QStringLiteral("FID = 0 AND FID <> 0"));
    };
    attempt([&] { db.CopyInto(QStringLiteral("Value_JXCL"), strDBPathTo, FID(), 0); });
    attempt([&] { priceCopy(QStringLiteral("List_DJ")); });
    attempt([&] { db.CopyInto(QStringLiteral("List_DEDJ"), strDBPathTo, 0, 0); });
    attempt([&] { priceCopy(QStringLiteral("GYBB11")); });
}

namespace {

bool FieldIs(const dao::Field& field, const char* name) {
    return field.Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Copies rsFrom's current row into a new row of rsTo: FID and DEID given, the
// other columns by name (a column the source lacks keeps its default), except
// the column skip.
void CopyRow(dao::Recordset& rsFrom, dao::Recordset& rsTo, std::int32_t lngFID, std::int32_t lngDEID,
             const char* skip = nullptr) {
    rsTo.AddNew();
    for (int i = 0; i < rsTo.FieldCount(); ++i) {
        dao::Field& field = rsTo.Fields(i);
        if (FieldIs(field, "FID"))
            field = lngFID;
        else if (FieldIs(field, "DEID"))
            field = lngDEID;
        else if ((skip == nullptr || !FieldIs(field, skip)) && rsFrom.HasField(field.Name()))
            field = rsFrom.Fields(field.Name()).Value();
    }
    rsTo.Update();
}

// The checks of a cost file transfer database before anything is written. The
// exporter writes every table with its keys, so a file that fails one is no
// file the program wrote:
//   - a FileName row of the file's kind and a List table, else
//     "不是有效的造价文件：" & path;
//   - the FileName row's FID is a whole number;
//   - every item has a WBS of its own and a Parent that is "0" or another
//     item's WBS;
//   - every quota line a whole-number DEID of its own, the WBS of an item and
//     a quota code (DECode, not Null);
//   - a file with quota lines has its consumption table [Value], and every
//     consumption row the whole-number DEID of a quota line;
//   - every formula row (SubList_Fml) the WBS of its item, not Null;
//   - the property rows (Propertys) there, each with a row of the kind's
//     sheet and a number;
//   - every number of a column the import stores one its column holds
//     (TransferCheck::Numbers);
// else "文件已损坏：" & path & "（" & table & "." & column & "）".
void CheckSource(dao::Database& db, dao::Database& target, const QString& path, FType type) {
    using namespace TransferCheck;
    bool ofKind = false;
    if (db.TableExists(QStringLiteral("FileName")))
        Reading(path, QStringLiteral("FileName"), [&] {
            auto rs =
                db.OpenRecordset(QStringLiteral("SELECT FType FROM FileName ORDER BY rowid"), dao::dbOpenSnapshot);
            ofKind = !rs->IsEOF() && rs->Fields(0).Value().IsNumber() &&
                     rs->Fields(0).Value().ToDouble() == static_cast<double>(Kinds::ToInt(type));
        });
    if (!ofKind || !db.TableExists(QStringLiteral("List")))
        throw platform::Error(kErrDamaged, QStringLiteral("不是有效的造价文件：") + path);
    CheckFileNumber(db, path);
    const QString list = QStringLiteral("List");
    Reading(path, list, [&] {
        if (Any(db, list, QStringLiteral("WBS IS NULL OR WBS = ''")) || Repeats(db, list, QStringLiteral("WBS")))
            Refuse(path, list, QStringLiteral("WBS"));
        if (Any(db, list, QStringLiteral("Parent IS NULL OR (Parent <> '0' AND Parent NOT IN (SELECT WBS FROM List))")))
            Refuse(path, list, QStringLiteral("Parent"));
    });
    const bool lines = db.TableExists(QStringLiteral("SubList"));
    if (lines) {
        const QString table = QStringLiteral("SubList");
        Reading(path, table, [&] {
            if (Any(db, table, NotWholeNumber(QStringLiteral("DEID"))) || Repeats(db, table, QStringLiteral("DEID")))
                Refuse(path, table, QStringLiteral("DEID"));
            if (Any(db, table, QStringLiteral("WBS IS NULL OR WBS NOT IN (SELECT WBS FROM List)")))
                Refuse(path, table, QStringLiteral("WBS"));
            if (!HasColumn(db, table, QStringLiteral("DECode")) || Any(db, table, QStringLiteral("DECode IS NULL")))
                Refuse(path, table, QStringLiteral("DECode"));
            // Quota lines without their consumption would import as lines that
            // consume nothing.
            if (!db.TableExists(QStringLiteral("Value")) && Any(db, table, QStringLiteral("1")))
                Refuse(path, QStringLiteral("Value"));
        });
    }
    // The property rows carry the file's links to its unit-price and fee-rate
    // files by their row numbers: a row without one, or of no row of the
    // kind's sheet, would be passed over and leave the links 0.
    Properties(db, target, path, Kinds::ToInt(type));
    if (db.TableExists(QStringLiteral("SubList_Fml"))) {
        const QString table = QStringLiteral("SubList_Fml");
        Reading(path, table, [&] {
            if (!HasColumn(db, table, QStringLiteral("WBS")) || Any(db, table, QStringLiteral("WBS IS NULL")))
                Refuse(path, table, QStringLiteral("WBS"));
        });
    }
    if (db.TableExists(QStringLiteral("Value"))) {
        const QString table = QStringLiteral("Value");
        Reading(path, table, [&] {
            if (Any(db, table, NotWholeNumber(QStringLiteral("DEID"))) ||
                Any(db, table, lines ? QStringLiteral("DEID NOT IN (SELECT DEID FROM SubList)") : QStringLiteral("1")))
                Refuse(path, table, QStringLiteral("DEID"));
        });
    }
    // Every number the import stores is one its column holds.
    for (const char* table : kFileTables) Numbers(db, target, path, QLatin1String(table));
    for (const char* table : {"TZFL", "TZZB"}) Numbers(db, target, path, QLatin1String(table));
}

}  // namespace

bool clsFile_XX::FileInput(const QString& strFileName, InputMode mode) {
    const std::shared_ptr<dao::Database> dbFrom = TransferSource::Open(strFileName);
    if (!dbFrom) return false;
    CheckSource(*dbFrom, *basMain::gclsDB_Tarvo->Database(), strFileName, static_cast<FType>(intFType));
    vb::SetStatusText(QStringLiteral("导入项目：") + strFileName);
    vb::HourglassGuard busy;
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const KindTables kind = OpenProjectTables();
    const auto source = [&](const QString& sql) { return dbFrom->OpenRecordset(sql, dao::dbOpenSnapshot); };
    // A table the source lacks (an export of another project kind) is skipped.
    const auto has = [&](const char* table) { return dbFrom->TableExists(QLatin1String(table)); };
    // A row that the system tables refuse (a repeated key, a value its column
    // cannot hold) refuses the file, named with the table.
    const auto reading = [&](const QString& table, const std::function<void()>& step) {
        TransferCheck::Reading(strFileName, table, step);
    };
    const auto copyTable = [&](const char* table, const std::shared_ptr<dao::Recordset>& rsTo) {
        if (!has(table)) return;
        reading(QLatin1String(table), [&] {
            auto rsFrom = source(QStringLiteral("SELECT * FROM [%1]").arg(QLatin1String(table)));
            TableCopy(*rsFrom, *rsTo);
        });
    };

    {
        dao::Transaction trans(db.Database());
        reading(QStringLiteral("FileName"), [&] { FID_Input = TransferSource::ExportedFID(*dbFrom); });
        // The file's notes travel in its registry row; an export written
        // before notes were kept has no such column and leaves them as they
        // are.
        reading(QStringLiteral("FileName"), [&] {
            std::shared_ptr<dao::Recordset> rs;
            try {
                rs = source(QStringLiteral("SELECT Note FROM FileName ORDER BY rowid"));
            } catch (const std::exception&) {
                return;  // no column Note: an older export
            }
            if (rs->IsEOF() || rs->Fields(0).Value().IsMissing()) return;
            strNote = rs->Fields(0).Value().ToString();
            db.Database()->Execute(QStringLiteral("UPDATE FileName SET Note = :N WHERE FID = :FID"),
                                   {{QStringLiteral("N"), strNote}, {QStringLiteral("FID"), FID()}});
        });
        if (has("Propertys"))
            reading(QStringLiteral("Propertys"),
                    [&] { TransferSource::Properties_Copy(*dbFrom, *db.tblPropertys, FID()); });
        copyTable("List", db.Table_Get(QStringLiteral("List")));
        copyTable("TZDJ", db.Table_Get(QStringLiteral("TZDJ")));
        if (kind.tzfl) copyTable("TZFL", db.tblTZFL ? db.tblTZFL : db.Table_Get(QStringLiteral("TZFL")));
        copyTable("SubList_SLDJ", db.Table_Get(QStringLiteral("SubList_SLDJ")));
        if (has("SubList_Fml"))
            reading(QStringLiteral("SubList_Fml"), [&] {
                // ItemID numbers a formula row in the whole system: kept when free, a
                // new one when taken (the same file imported a second time).
                QSet<int> used;
                for (auto rs = db.Database()->OpenRecordset(QStringLiteral("SELECT ItemID FROM SubList_Fml"),
                                                            dao::dbOpenSnapshot);
                     !rs->IsEOF(); rs->MoveNext())
                    used.insert(rs->Fields(0).Value().ToInt());
                auto rsTo = db.Table_Get(QStringLiteral("SubList_Fml"));
                for (auto rs = source(QStringLiteral("SELECT * FROM SubList_Fml ORDER BY ItemID")); !rs->IsEOF();
                     rs->MoveNext()) {
                    const bool free = !used.contains(rs->Fields(QStringLiteral("ItemID")).Value().ToInt());
                    CopyRow(*rs, *rsTo, FID(), 0, free ? nullptr : "ItemID");
                }
            });
        if (has("SubList")) {
            std::vector<LineRows> lines;
            const auto lineRows = [&](const QString& table) {
                reading(table, [&] {
                    lines.push_back({table, source(QStringLiteral("SELECT * FROM [%1] ORDER BY DEID").arg(table))});
                });
            };
            for (const char* table : kLineTables)
                if (has(table)) lineRows(QLatin1String(table));
            if (kind.tzzb && has("TZZB")) lineRows(QStringLiteral("TZZB"));
            std::vector<std::shared_ptr<dao::Recordset>> targets;
            for (const LineRows& rows : lines) targets.push_back(db.Table_Get(rows.table));
            auto tblSubList = db.Table_Get(QStringLiteral("SubList"));
            std::shared_ptr<dao::Recordset> rs;
            reading(QStringLiteral("SubList"),
                    [&] { rs = source(QStringLiteral("SELECT * FROM SubList ORDER BY DEID")); });
            for (; !rs->IsEOF(); rs->MoveNext()) {
                int d = 0;
                reading(QStringLiteral("SubList"), [&] {
                    d = rs->Fields(QStringLiteral("DEID")).Value().ToInt();
                    tblSubList->AddNew();
                    for (int i = 0; i < tblSubList->FieldCount(); ++i) {
                        dao::Field& field = tblSubList->Fields(i);
                        if (FieldIs(field, "DEID")) continue;
                        if (FieldIs(field, "FID"))
                            field = FID();
                        else if (FieldIs(field, "Value"))
                            field = vb::Format(rs->Fields(QStringLiteral("Value")).Value(), QStringLiteral("0.000"));
                        else if (rs->HasField(field.Name()))
                            field = rs->Fields(field.Name()).Value();
                    }
                    tblSubList->Update();
                    tblSubList->SetBookmark(tblSubList->LastModified());
                    lngDEID_ = tblSubList->Fields(QStringLiteral("DEID")).Value().ToInt();
                });
                // The rows of source line d, each table walked once in DEID order;
                // rows of lines the source lacks are passed over.
                for (std::size_t t = 0; t < lines.size(); ++t)
                    reading(lines[t].table, [&] {
                        dao::Recordset& rows = *lines[t].rs;
                        while (!rows.IsEOF() && rows.Fields(QStringLiteral("DEID")).Value().ToInt() < d)
                            rows.MoveNext();
                        for (; !rows.IsEOF() && rows.Fields(QStringLiteral("DEID")).Value().ToInt() == d;
                             rows.MoveNext())
                            CopyRow(rows, *targets[t], FID(), lngDEID_);
                    });
            }
        }
        if (mode == InputMode::SingleFile) {
            // File numbers of the source installation that name no file of this
            // project are cleared, so the computation asks for the files.
            const QString pid = db.tblProject->Fields(QStringLiteral("PID")).Value().ToString();
            const auto notInProject = [&](int fType) {
                return QStringLiteral(" NOT IN (SELECT FID FROM Proj_File WHERE PID = %1 AND FType = %2)")
                    .arg(pid)
                    .arg(fType);
            };
            const struct {
                const char* name;
                int fType;
            } refs[] = {{"预算单价文件", 8}, {"综合费率文件", 9}};
            for (const auto& ref : refs) {
                const std::int16_t row =
                    basPublic::Param_Row(static_cast<FType>(intFType), QString::fromUtf8(ref.name));
                if (row == basPublic::kNoParamRow) continue;
                db.Database()->Execute(QStringLiteral("UPDATE Propertys SET PValue = 0 WHERE FID = %1 AND Row = %2 "
                                                      "AND PValue <> 0 AND PValue")
                                           .arg(FID())
                                           .arg(row) +
                                       notInProject(ref.fType));
            }
            db.Database()->Execute(
                QStringLiteral("UPDATE List SET FID_DJ = 0 WHERE FID = %1 AND FID_DJ <> 0 AND FID_DJ").arg(FID()) +
                notInProject(8));
        }
        // The file's rows were written anew: told at the commit.
        for (const Change change : {Change::Items, Change::SubItems, Change::BillRows, Change::Reports})
            Changes_Mark(change);
        trans.Commit();
    }
    rsList.reset();
    List_Load();
    return true;
}
