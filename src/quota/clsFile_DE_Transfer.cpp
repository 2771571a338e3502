// A quota library travels between installations as a copy of its database
// (extension ".DE" & kind): FileOutput writes the copy, FileInput takes one in
// over this library.

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <exception>

#include "database/LibraryImportUndo.h"
#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "database/Schema.h"
#include "database/ShippedFiles.h"
#include "database/TransferCheck.h"
#include "database/basPublic_Codes.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/dao/StagedDatabase.h"
#include "platform/vb/App.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "quota/clsFile_DE.h"

namespace {

// The columns of a library table as the library layout declares them.
QStringList DeclaredColumns(const QString& table) {
    QStringList names;
    const Schema::Table* t = Schema::FindTable(Schema::LibraryTables(), table);
    if (!t) return names;
    for (const auto& c : t->columns) names << c.name;
    return names;
}

// True when the open database has the table with every one of the columns.
bool HasColumns(dao::Database& db, const QString& table, const QStringList& columns) {
    if (!db.TableExists(table)) return false;
    const dao::TableDef def = db.TableDefs(table);
    for (const QString& c : columns) {
        bool found = false;
        for (const dao::FieldDef& f : def.fields) found = found || f.name.compare(c, Qt::CaseInsensitive) == 0;
        if (!found) return false;
    }
    return true;
}

// The columns of table in db that the other database's table has too, as a
// select list ("Code, Name, Unit").
QString SharedColumns(dao::Database& db, dao::Database& other, const QString& table) {
    const dao::TableDef mine = db.TableDefs(table);
    const dao::TableDef theirs = other.TableDefs(table);
    QStringList names;
    for (const dao::FieldDef& f : mine.fields)
        for (const dao::FieldDef& g : theirs.fields)
            if (f.name.compare(g.name, Qt::CaseInsensitive) == 0) {
                names << QLatin1Char('[') + f.name + QLatin1Char(']');
                break;
            }
    return names.join(QStringLiteral(", "));
}

// Detaches on every way out.
struct Attached {
    dao::Database& db;
    QString alias;
    Attached(dao::Database& d, const QString& path) : db(d), alias(d.Attach(path)) {}
    ~Attached() {
        try {
            db.Detach(alias);
        } catch (const std::exception&) {
            // ignored: the attachment goes with the connection
        }
    }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;
};

// The checks of the rows of a library transfer before anything is written:
// chapter, section and quota codes are whole numbers, each given once; the
// parent of a chapter or section (List.Parent, 0 for a chapter) a whole
// number of 32 bits; every
// consumption row names a quota of the library by a whole number and a
// resource by a whole number, each pair once (a quota consumes a resource
// once); the library's own resources, when it has them, are whole numbers
// given once. Else "文件已损坏：" & path & "（" & table & "." & column & "）".
void CheckRows(dao::Database& db, const QString& path) {
    using namespace TransferCheck;
    const auto codes = [&](const QString& table, const QString& column) {
        Reading(path, table, [&] {
            if (Any(db, table, NotWholeNumber(column)) || Repeats(db, table, column)) Refuse(path, table, column);
        });
    };
    codes(QStringLiteral("List"), QStringLiteral("Code"));
    const QString list = QStringLiteral("List");
    Reading(path, list, [&] {
        if (Any(db, list, NotWholeNumber(QStringLiteral("Parent")) +
                              QStringLiteral(" OR Parent NOT BETWEEN -2147483648 AND 2147483647")))
            Refuse(path, list, QStringLiteral("Parent"));
    });
    codes(QStringLiteral("SubList"), QStringLiteral("Code"));
    const QString value = QStringLiteral("Value");
    Reading(path, value, [&] {
        // The consumption rows are the bulk of a library: one read finds
        // whether any row breaks a rule, and only then are the rules read
        // one by one to name the first column broken.
        const QString decode = NotWholeNumber(QStringLiteral("DECode"));
        const QString quota = QStringLiteral("DECode NOT IN (SELECT Code FROM SubList)");
        const QString resource = NotWholeNumber(QStringLiteral("RCJCode"));
        if (Any(db, value, QStringLiteral("(%1) OR (%2) OR (%3)").arg(decode, quota, resource))) {
            if (Any(db, value, decode) || Any(db, value, quota)) Refuse(path, value, QStringLiteral("DECode"));
            if (Any(db, value, resource)) Refuse(path, value, QStringLiteral("RCJCode"));
        }
        if (Repeats(db, value, QStringLiteral("DECode, RCJCode"))) Refuse(path, value);
    });
    if (db.TableExists(QStringLiteral("List_DEDJ"))) codes(QStringLiteral("List_DEDJ"), QStringLiteral("Code"));
}

}  // namespace

// The copy (QuotaLibraryDb::TransferCopy): every table of the library but the
// engine's and FileName, with its rows, then its indexes with their names,
// primary flags and fields. Errors after the target opened reach
// the caller (an export that failed half-way is not reported as done).
void clsFile_DE::FileOutput(const QString& strPath) {
    dao::Database& db = Db();
    std::shared_ptr<dao::Database> target;
    try {
        target = dao::Database::OpenDatabase(strPath);
    } catch (const platform::Error& e) {
        vb::MsgBox(dao::OpenFailureText(e, strPath), vb::vbOKOnly, QString(), e.Details());
        return;
    }
    target->Close();
    vb::SetStatusText(QStringLiteral("导出定额：") + Name);
    QuotaLibraryDb::TransferCopy(db, strPath, intFType);
}

// FileInput(path), taking the library database at path in over this one:
//   1. nothing for a shipped library (FID below 80), nor when path is this
//      library's own file (the same file by another spelling included);
//   2. the source must hold List, SubList and [Value] with the library's
//      columns (and, when it has them, List_DEDJ with Code, Name, Unit, Value,
//      IsNew); otherwise "不是有效的定额库文件：" & path reaches the caller and
//      nothing changes;
//   3. a library that holds a quota asks "'定额标准'目录中已存在同名的定额：'" &
//      path & "'，是否覆盖！": No changes nothing; Yes starts the library again
//      from the template of its kind (its file is put back if the import fails);
//   4. in one transaction: [Value], SubList and List emptied and filled from the
//      source, column by column by name; the source's TipText rows added where
//      the library has no row of that code; the own items (IsNew) of the project
//      transfer database that the imported quotas consume added when the library
//      lacks them; the source's own consumed items added or updated (the source
//      wins). Items that no imported quota consumes are not taken; every item
//      added or updated is an own item. Any error rolls the transaction back and
//      reaches the caller.
// The status text "导入定额：" & Name stays. The caller runs List_Load.
void clsFile_DE::FileInput(const QString& strPath, const QString& strTVPPath) {
    if (ShippedFiles::IsShipped(FID())) return;
    Db();
    const QString invalid = QStringLiteral("不是有效的定额库文件：") + strPath;
    // The linked tables of the source and of the project transfer database beside it, named once at the end.
    dao::LinkedTablesNotice linkedTables;
    // The source, read-only (a Jet file through its staged copy), open until the end.
    const std::shared_ptr<dao::Database> source = dao::Database::OpenImportSource(strPath);
    if (source->Name() == db_->Name()) return;
    for (const QString& table : {QStringLiteral("List"), QStringLiteral("SubList"), QStringLiteral("Value")})
        if (!HasColumns(*source, table, DeclaredColumns(table))) throw platform::Error(3343, invalid);
    if (source->TableExists(QStringLiteral("List_DEDJ")) &&
        !HasColumns(*source, QStringLiteral("List_DEDJ"), DeclaredColumns(QStringLiteral("List_DEDJ"))))
        throw platform::Error(3343, invalid);
    CheckRows(*source, strPath);
    // Every number the import stores is one the library's column holds.
    for (const char* table : {"List", "SubList", "Value", "TipText", "List_DEDJ"})
        TransferCheck::Numbers(*source, Db(), strPath, QLatin1String(table));
    // The library file lies outside the transaction below: a library that the
    // Yes replaced is recorded with the running import (this one, or the project
    // import that runs it) and put back when the import fails.
    QuotaLibraryDb::ImportUndo undo;
    bool replaced = false;
    if (tblSubList && tblSubList->RecordCount() > 0) {
        if (!vb::AskDestructive(QStringLiteral("'定额标准'目录中已存在同名的定额：'") + strPath +
                                QStringLiteral("'，是否覆盖！")))
            return;
        const QString path = strDBPath_;
        const QString templatePath = QuotaLibraryDb::TemplatePath(basMain::strAppPath, intFType);
        if (!vb::FileExists(templatePath)) throw dao::DbError(dao::errCannotOpen, templatePath);
        Close();
        QuotaLibraryDb::ImportUndo::Keep(path);
        dao::Database::CopyDatabaseFile(templatePath, path);
        SetDBPath(path);
        replaced = true;
    }
    // The library as it was, open again; the copy goes with this import (a
    // project import keeps it until it ends).
    auto putBack = [&] {
        if (!replaced) return;
        const QString path = strDBPath_;
        Close();
        QuotaLibraryDb::ImportUndo::PutBack(path);
        SetDBPath(path);
        undo.Commit();
    };
    try {
        vb::HourglassGuard busy;
        vb::SetStatusText(QStringLiteral("导入定额：") + Name);
        dao::Database& db = Db();
        if (!db.TableExists(QStringLiteral("TipText"))) TipText_Create();
        QString tvp = strTVPPath;
        if (tvp.isEmpty()) {
            const QString folder = QFileInfo(strPath).absolutePath();
            const QString name = vb::Dir(vb::BuildPath(folder, QStringLiteral("*.TVP")));
            if (!name.isEmpty()) tvp = vb::BuildPath(folder, name);
        }
        std::shared_ptr<dao::Database> project;
        if (!tvp.isEmpty() && vb::FileExists(tvp)) {
            project = dao::Database::OpenImportSource(tvp);
            if (!project->TableExists(QStringLiteral("List_DEDJ"))) project.reset();
        }
        Attached src(db, source->AttachPath());
        std::unique_ptr<Attached> prj;
        if (project) prj = std::make_unique<Attached>(db, project->AttachPath());
        const QString s = src.alias + QLatin1Char('.');
        const QString consumed = QStringLiteral(" AND Code IN (SELECT RCJCode FROM ") + s + QStringLiteral("[Value])");
        dao::Transaction trans(db);
        db.Execute(QStringLiteral("DELETE FROM [Value]"));
        db.Execute(QStringLiteral("DELETE FROM SubList"));
        db.Execute(QStringLiteral("DELETE FROM List"));
        // A row that the library refuses, or one the source cannot give (a
        // damaged page), refuses the file, named with the table.
        for (const QString& table : {QStringLiteral("List"), QStringLiteral("SubList"), QStringLiteral("Value")})
            TransferCheck::Reading(strPath, table, [&] {
                const QString columns = SharedColumns(db, *source, table);
                db.AppendByName(QLatin1Char('[') + table + QLatin1Char(']'),
                                QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + s + QLatin1Char('[') +
                                    table + QLatin1Char(']'));
            });
        if (source->TableExists(QStringLiteral("TipText")))
            TransferCheck::Reading(strPath, QStringLiteral("TipText"), [&] {
                const QString columns = SharedColumns(db, *source, QStringLiteral("TipText"));
                db.AppendByName(
                    QStringLiteral("TipText"),
                    QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + s + QStringLiteral("TipText"),
                    dao::dbSkipKeyConflicts);
            });
        if (prj)
            db.AppendByName(QStringLiteral("List_DEDJ"),
                            QStringLiteral("SELECT Code, Name, Unit, Value, 1 AS IsNew FROM ") + prj->alias +
                                QStringLiteral(".List_DEDJ WHERE IsNew <> 0") + consumed,
                            dao::dbSkipKeyConflicts);
        if (source->TableExists(QStringLiteral("List_DEDJ"))) {
            const QString own = QStringLiteral(" FROM ") + s + QStringLiteral("List_DEDJ AS t WHERE t.IsNew <> 0") +
                                QStringLiteral(" AND t.Code IN (SELECT RCJCode FROM ") + s + QStringLiteral("[Value])");
            auto pick = [&](const QString& column) {
                return column + QStringLiteral(" = (SELECT t.") + column + own +
                       QStringLiteral(" AND t.Code = List_DEDJ.Code)");
            };
            db.Execute(QStringLiteral("UPDATE List_DEDJ SET ") + pick(QStringLiteral("Name")) + QStringLiteral(", ") +
                       pick(QStringLiteral("Unit")) + QStringLiteral(", ") + pick(QStringLiteral("Value")) +
                       QStringLiteral(", IsNew = 1 WHERE Code IN (SELECT t.Code") + own + QLatin1Char(')'));
            db.AppendByName(QStringLiteral("List_DEDJ"),
                            QStringLiteral("SELECT t.Code AS Code, t.Name AS Name, t.Unit AS Unit, t.Value AS Value, "
                                           "1 AS IsNew") +
                                own + QStringLiteral(" AND t.Code NOT IN (SELECT Code FROM List_DEDJ)"));
        }
        trans.Commit();
    } catch (...) {
        putBack();
        throw;
    }
    undo.Commit();
    if (const QString text = linkedTables.Message(); !text.isEmpty()) vb::MsgBox(text);
}
