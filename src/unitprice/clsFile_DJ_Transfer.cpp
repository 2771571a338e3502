// The ".DJ" transfer database of a unit-price file: export, import and the row
// copier that the import (and the version-5 project import) use.

#include <QSet>
#include <functional>
#include <utility>
#include <vector>

#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/PropertySheet.h"
#include "database/TransferCheck.h"
#include "database/TransferSource.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "unitprice/clsFile_DJ.h"

namespace {

// The build-up tables of the computed materials, parents before children.
const char* const kBuildUpTables[] = {"CLComput",  "CLYF_List",    "CLYF_SubList", "CLYF_Value",
                                      "CLYJ_List", "CLYJ_SubList", "CLYJ_Value"};

// Runs step inside a savepoint of db: a step that fails leaves nothing of itself
// and is skipped (returns false); the import goes on.
bool SkippableStep(dao::Database& db, const std::function<void()>& step) {
    db.BeginTrans();
    try {
        step();
        db.CommitTrans();
        return true;
    } catch (const platform::Error&) {
        db.Rollback();
        return false;
    }
}

// A value of the merge question: empty for Null, else as the run time writes it.
bool IsEmptyValue(const platform::Variant& v) { return v.IsMissing() || v.ToString().isEmpty(); }

// Equal, or one side empty.
bool SameOrEmpty(const platform::Variant& a, const platform::Variant& b, bool numeric) {
    if (IsEmptyValue(a) || IsEmptyValue(b)) return true;
    if (numeric) return static_cast<float>(a.ToDouble()) == static_cast<float>(b.ToDouble());
    return a.ToString() == b.ToString();
}

// The Row of a property of the unit-price template (table 10); -1 when missing.
int TemplateRow(dao::Database& db, const QString& strName) {
    auto rs =
        db.OpenRecordset(QStringLiteral("SELECT Row FROM ParamXM WHERE TableNo = 10 AND Name = ") + dao::Quote(strName),
                         dao::dbOpenSnapshot);
    return rs->IsEOF() ? -1 : rs->Fields(0).Value().ToInt();
}

// The condition under which a value of a column of type t gives, copied by
// SQL, the same stored value as TableCopy's field assignment; empty for the
// types this copy leaves to TableCopy.
QString CleanValue(const QString& column, const dao::FieldDef& target) {
    const QString c = QLatin1Char('[') + column + QLatin1Char(']');
    const QString isNull = QStringLiteral("typeof(") + c + QStringLiteral(") = 'null'");
    switch (target.type) {
        case dao::dbInteger:
            return isNull + QStringLiteral(" OR (typeof(") + c + QStringLiteral(") = 'integer' AND ") + c +
                   QStringLiteral(" BETWEEN -32768 AND 32767)");
        case dao::dbLong:
            return isNull + QStringLiteral(" OR (typeof(") + c + QStringLiteral(") = 'integer' AND ") + c +
                   QStringLiteral(" BETWEEN -2147483648 AND 2147483647)");
        case dao::dbDouble: return QStringLiteral("typeof(") + c + QStringLiteral(") IN ('null', 'integer', 'real')");
        case dao::dbText:
        case dao::dbMemo:
            return isNull + QStringLiteral(" OR (typeof(") + c + QStringLiteral(") = 'text'") +
                   (target.type == dao::dbText && target.size > 0
                        ? QStringLiteral(" AND length(") + c + QStringLiteral(") <= ") + QString::number(target.size)
                        : QString()) +
                   QLatin1Char(')');
        default: return QString();
    }
}

// TableCopy of a table of the transfer database attached to db as alias, by one
// INSERT … SELECT inside a savepoint, when that gives the same rows: every
// column the two tables share has the same type in both, and every value is
// one that the field assignment stores unchanged (CleanValue). Rows the target
// refuses by its key, NOT NULL or CHECK are left out and counted in dropped, as
// TableCopy drops them. False, with nothing written, when the copy must go row
// by row (a value to convert, a parent missing).
bool CopyBySql(dao::Database& db, dao::Database& from, const QString& alias, const QString& table, std::int32_t fid,
               int& dropped) {
    const dao::TableDef target = db.TableDefs(table);
    const dao::TableDef source = from.TableDefs(table);
    QStringList select, clean;
    for (const dao::FieldDef& t : target.fields) {
        if (t.name.compare(QLatin1String("FID"), Qt::CaseInsensitive) == 0) {
            select << QString::number(fid) + QStringLiteral(" AS [FID]");
            continue;
        }
        const dao::FieldDef* s = nullptr;
        for (const dao::FieldDef& f : source.fields)
            if (f.name.compare(t.name, Qt::CaseInsensitive) == 0) {
                s = &f;
                break;
            }
        if (!s) continue;  // the target's default
        const QString condition = CleanValue(s->name, t);
        if (s->type != t.type || condition.isEmpty()) return false;
        select << QLatin1Char('[') + s->name + QStringLiteral("] AS [") + t.name + QLatin1Char(']');
        clean << QLatin1Char('(') + condition + QLatin1Char(')');
    }
    const QString rows = QStringLiteral(" FROM ") + alias + QStringLiteral(".[") + table + QLatin1Char(']');
    if (!clean.isEmpty()) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT 1") + rows + QStringLiteral(" WHERE NOT (") +
                                       clean.join(QStringLiteral(" AND ")) + QStringLiteral(") LIMIT 1"),
                                   dao::dbOpenSnapshot);
        if (!rs->IsEOF()) return false;
    }
    const int total =
        db.OpenRecordset(QStringLiteral("SELECT COUNT(*)") + rows, dao::dbOpenSnapshot)->Fields(0).Value().ToInt();
    db.BeginTrans();
    try {
        db.AppendByName(table, QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + rows,
                        dao::dbSkipKeyConflicts);
        const int copied = db.RecordsAffected();
        db.CommitTrans();
        dropped = total - copied;
        return true;
    } catch (const platform::Error&) {
        db.Rollback();
        return false;
    }
}

// The checks of a unit-price transfer database before anything is written:
// the registry row's number and every price row's Code are whole numbers, no
// Code is given twice, and every price is a number or empty; else the file is
// refused, "文件已损坏：" & path & "（" & table & "." & column & "）" (a price
// "abc" is no longer imported as 0); the property rows are those of the
// kind's sheet, and every number the import stores is one its column holds.
void CheckSource(dao::Database& db, dao::Database& target, const QString& path, std::int16_t fileType) {
    using namespace TransferCheck;
    CheckFileNumber(db, path);
    const QString prices = QStringLiteral("List_DJ");
    Reading(path, prices, [&] {
        if (Any(db, prices, NotShortNumber(QStringLiteral("Code"))) || Repeats(db, prices, QStringLiteral("Code")))
            Refuse(path, prices, QStringLiteral("Code"));
        if (Any(db, prices, QStringLiteral("typeof(Value) NOT IN ('integer', 'real', 'null')")))
            Refuse(path, prices, QStringLiteral("Value"));
    });
    Properties(db, target, path, fileType);
    Numbers(db, target, path, prices);
    Numbers(db, target, path, QStringLiteral("List_DEDJ"));
    for (const char* table : kBuildUpTables) Numbers(db, target, path, QLatin1String(table));
}

// The resources the exporting system's users added (List_DEDJ rows with
// IsNew) that the imported file fid prices join the dictionary; a differing
// entry is replaced after the user's Yes:
//   "系统已存在代号为：" & code & "的工料机，是否替换？", the entry's name, unit
//   and value, "替换为：", the imported ones.
void AddedResources_Merge(clsDB_Tarvo& db, dao::Database& from, std::int32_t fid) {
    auto rsNew = from.OpenRecordset(QStringLiteral("SELECT * FROM List_DEDJ WHERE IsNew <> 0"), dao::dbOpenSnapshot);
    if (rsNew->IsEOF()) return;
    QSet<int> priced;
    {
        auto rs = from.OpenRecordset(QStringLiteral("SELECT Code FROM List_DJ"), dao::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext()) priced.insert(rs->Fields(0).Value().ToInt());
    }
    auto tblPrices = db.Table_Get(QStringLiteral("List_DJ"));
    dao::Recordset& dict = *db.tblList_DEDJ;
    for (; !rsNew->IsEOF(); rsNew->MoveNext()) {
        const int code = rsNew->Fields(QStringLiteral("Code")).Value().ToInt();
        if (!priced.contains(code)) continue;
        tblPrices->Seek(QStringLiteral("="), {fid, code});
        if (tblPrices->NoMatch()) continue;
        const platform::Variant name = rsNew->Fields(QStringLiteral("Name")).Value();
        const platform::Variant unit = rsNew->Fields(QStringLiteral("Unit")).Value();
        const platform::Variant value = rsNew->Fields(QStringLiteral("Value")).Value();
        dict.Seek(QStringLiteral("="), {code});
        if (dict.NoMatch()) {
            dict.AddNew();
            dict.Fields(QStringLiteral("Code")) = code;
            dict.Fields(QStringLiteral("Name")) = name;
            dict.Fields(QStringLiteral("Unit")) = unit;
            dict.Fields(QStringLiteral("Value")) = value;
            dict.Fields(QStringLiteral("IsNew")) = true;
            dict.Update();
            continue;
        }
        const platform::Variant sysName = dict.Fields(QStringLiteral("Name")).Value();
        const platform::Variant sysUnit = dict.Fields(QStringLiteral("Unit")).Value();
        const platform::Variant sysValue = dict.Fields(QStringLiteral("Value")).Value();
        if (SameOrEmpty(sysName, name, false) && SameOrEmpty(sysUnit, unit, false) &&
            SameOrEmpty(sysValue, value, true))
            continue;
        // Four lines; numbers as the run time writes a Single.
        auto single = [](const platform::Variant& v) {
            return v.IsMissing() ? QString() : vb::CStr(platform::Variant(static_cast<float>(v.ToDouble())));
        };
        const QString sep = QStringLiteral("  ");
        const QString question = QStringLiteral("系统已存在代号为：") + QString::number(code) +
                                 QStringLiteral("的工料机，是否替换？") + vb::vbCrLf + sysName.ToString() + sep +
                                 sysUnit.ToString() + sep + single(sysValue) + vb::vbCrLf + QStringLiteral("替换为：") +
                                 vb::vbCrLf + name.ToString() + sep + unit.ToString() + sep + single(value);
        if (!vb::AskDestructive(question)) continue;
        dict.Edit();
        dict.Fields(QStringLiteral("Name")) = name;
        dict.Fields(QStringLiteral("Unit")) = unit;
        dict.Fields(QStringLiteral("Value")) = value;
        dict.Update();
    }
}

}  // namespace

// A value of a number column that is none the column holds (text, ±inf, a
// denormal, past its range: TransferCheck::HoldsNumber) stops the copy with
// "表.列：数值“…”不是有效的数字。", nothing of its row written.
int clsFile_DJ::TableCopy(dao::Recordset& rsFrom, dao::Recordset& rsTo, bool blnTarvo5) {
    // The source of each target field, worked out once: -1 is this file's FID.
    struct Source {
        int to;
        int from;
    };
    std::vector<Source> sources;
    for (int i = 0; i < rsTo.FieldCount(); ++i) {
        const QString name = rsTo.Fields(i).Name();
        if (name.compare(QLatin1String("FID"), Qt::CaseInsensitive) == 0) {
            sources.push_back({i, -1});
            continue;
        }
        QString from = name;
        if (blnTarvo5 && name.compare(QLatin1String("Where"), Qt::CaseInsensitive) == 0)
            from = QStringLiteral("Name");
        else if (blnTarvo5 && name.compare(QLatin1String("TZText"), Qt::CaseInsensitive) == 0)
            from = QStringLiteral("FZValue");
        for (int j = 0; j < rsFrom.FieldCount(); ++j) {
            if (rsFrom.Fields(j).Name().compare(from, Qt::CaseInsensitive) == 0) {
                sources.push_back({i, j});
                break;
            }
        }
    }

    const platform::Variant fid(FID());
    int dropped = 0;
    for (; !rsFrom.IsEOF(); rsFrom.MoveNext()) {
        rsTo.AddNew();
        for (const Source& s : sources) {
            // A number column is given a number it holds, never text or a
            // number it would store as another (0, Null).
            if (s.from >= 0 && !TransferCheck::HoldsNumber(rsTo.Fields(s.to).Type(), rsFrom.Fields(s.from).Value())) {
                rsTo.CancelUpdate();
                throw platform::Error(TransferCheck::kErrDamaged,
                                      rsTo.Name() + QLatin1Char('.') + rsFrom.Fields(s.from).Name() +
                                          QStringLiteral("：") +
                                          TransferCheck::NotANumberText(rsFrom.Fields(s.from).Value()));
            }
            try {
                rsTo.Fields(s.to) = s.from < 0 ? fid : rsFrom.Fields(s.from).Value();
            } catch (const platform::Error&) {
                // a value the column cannot take: the field keeps its default
            }
        }
        try {
            rsTo.Update();
        } catch (const platform::Error&) {
            // a row the target refuses (its key taken, its parent missing)
            if (rsTo.EditMode() != dao::dbEditNone) rsTo.CancelUpdate();
            ++dropped;
        }
    }
    return dropped;
}

void clsFile_DJ::FileOutput(const QString& strDBPathTo) {
    vb::SetStatusText(QStringLiteral("导出单价：") + strDBPathTo);
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    for (const char* table : {"FileName", "Propertys", "List_DJ"})
        db.CopyInto(QLatin1String(table), strDBPathTo, FID(), 0);
    db.CopyInto(QStringLiteral("List_DEDJ"), strDBPathTo, 0, 0);
    for (const char* table : kBuildUpTables) db.CopyInto(QLatin1String(table), strDBPathTo, FID(), 0);
}

bool clsFile_DJ::FileInput(const QString& strFileName, bool blnProject) {
    const std::shared_ptr<dao::Database> dbFrom = TransferSource::Open(strFileName);
    if (!dbFrom) return false;
    if (!dbFrom->TableExists(QStringLiteral("List_DJ"))) {
        vb::MsgBox(QStringLiteral("不是有效的单价文件：") + strFileName);
        return false;
    }
    CheckSource(*dbFrom, *basMain::gclsDB_Tarvo->Database(), strFileName, intFType);

    vb::SetStatusText(QStringLiteral("导入单价：") + strFileName);
    vb::HourglassGuard busy;
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    dao::Database& sys = *db.Database();
    // Rows the target refused, by table.
    std::vector<std::pair<QString, int>> dropped;
    // Outside a transaction (a single-file import) the transfer database is
    // attached, and a table whose values need no conversion is copied by SQL;
    // inside one (a project import) every table goes row by row.
    QString alias;
    try {
        alias = sys.Attach(dbFrom->AttachPath());
    } catch (const platform::Error&) {
        alias.clear();
    }
    struct Detach {
        dao::Database& db;
        const QString& alias;
        ~Detach() {
            try {
                if (!alias.isEmpty()) db.Detach(alias);
            } catch (const platform::Error&) {
                // the attachment goes with the connection
            }
        }
    } detach{sys, alias};
    auto copy = [&](const QString& table) {
        int n = 0;
        if (alias.isEmpty() || !sys.TableExists(table) || !CopyBySql(sys, *dbFrom, alias, table, FID(), n)) {
            auto rsFrom = dbFrom->OpenRecordset(QStringLiteral("SELECT * FROM ") + table, dao::dbOpenSnapshot);
            auto rsTo = db.Table_Get(table);
            if (!rsTo) throw dao::DbError(dao::errInputTableNotFound, table);
            n = TableCopy(*rsFrom, *rsTo, false);
        }
        if (n > 0) dropped.emplace_back(table, n);
    };

    dao::Transaction trans(sys);

    // The number the file had where it was exported (0 when the registry row is missing).
    FID_Input = 0;
    SkippableStep(sys, [&] { FID_Input = TransferSource::ExportedFID(*dbFrom); });

    // Property values by Row; rows this file lacks are skipped.
    SkippableStep(sys, [&] {
        dao::Recordset& tbl = *db.tblPropertys;
        TransferSource::Properties_Copy(*dbFrom, tbl, FID());
        const auto store = [&](int row, const platform::Variant& value) {
            TransferSource::Property_Store(tbl, FID(), row, value);
        };
        // File numbers of the exporting system: the highland fee-rate file is
        // mapped by the project import's final pass and means nothing for a
        // single file; a standard this installation lacks gives way to the
        // built-in standard 8.
        const int rowFL = TemplateRow(sys, QStringLiteral("高原生产费率文件"));
        if (rowFL >= 0 && !blnProject) store(rowFL, 0.0);
        const int rowSJ = TemplateRow(sys, QStringLiteral("养路费车船税标准"));
        if (rowSJ >= 0) {
            tbl.Seek(QStringLiteral("="), {FID(), rowSJ});
            if (!tbl.NoMatch()) {
                const platform::Variant value = tbl.Fields(QStringLiteral("PValue")).Value();
                auto standard = sys.OpenRecordset(
                    QStringLiteral("SELECT FID FROM FileName WHERE FType = %1 AND FID = ")
                            .arg(Kinds::ToInt(FType::SJDE)) +
                        QString::number(value.IsMissing() ? 0 : PropertySheet::WholeNumber(value.ToDouble())),
                    dao::dbOpenSnapshot);
                if (standard->IsEOF()) store(rowSJ, 8.0);
            }
        }
    });

    // The price rows: a row that the table refuses refuses the file.
    TransferCheck::Reading(strFileName, QStringLiteral("List_DJ"), [&] { copy(QStringLiteral("List_DJ")); });

    // The resources the exporting system's users added and this file prices
    // join the dictionary; a differing entry is replaced after the user's Yes.
    // The merge ends at its first failure and leaves nothing of itself.
    SkippableStep(sys, [&] { AddedResources_Merge(db, *dbFrom, FID()); });

    // The build-up of the computed materials; a table the database lacks is skipped.
    for (const char* table : kBuildUpTables)
        if (dbFrom->TableExists(QLatin1String(table)))
            TransferCheck::Reading(strFileName, QLatin1String(table), [&] { copy(QLatin1String(table)); });

    // The prices and computed materials were written anew: told at the commit.
    // Tables 09 to 12 do not travel, and the prices came from another
    // installation: the budget prices are due.
    Changes_Mark(Change::Prices);
    Changes_Mark(Change::Materials);
    DJComput_MarkDue();
    trans.Commit();

    if (!dropped.empty()) {
        QString text = QStringLiteral("以下数据未能导入：");
        for (const auto& [table, n] : dropped) text += vb::vbCrLf + table + QStringLiteral("：") + QString::number(n);
        vb::MsgBox(text);
    }
    List_Load();
    return true;
}
