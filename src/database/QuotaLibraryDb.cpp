/*
 * Creates and fills the SQLite files that hold quota libraries. EnsureExists is the start-up path:
 * it recovers interrupted imports, makes absent templates, reads the registry in the system
 * database, then makes each absent library by copying its template and running its rows files.
 * EnsureTemplates and EnsureLibrary test only whether a file exists, so a half-made file would
 * pass for a finished one at the next start; MakeFile removes it for that reason. The kind mark is
 * written into the template and travels with its copies, while TransferCopy builds its target
 * table by table and writes the mark itself.
 */
#include "database/QuotaLibraryDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "database/Kinds.h"
#include "database/LibraryImportUndo.h"
#include "database/Schema.h"
#include "database/SystemRows.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "platform/dao/FilesInUse.h"
#include "platform/dao/JetSql.h"

namespace QuotaLibraryDb {

namespace {

// Runs make on a new database file at path; on any failure the half-made file goes and the error reaches the
// caller.
template <typename Make>
void MakeFile(const QString& path, Make make) {
    // When the handler runs, unwinding has already released the database objects local to make, so
    // they no longer hold the file that is to be deleted.
    try {
        make();
    } catch (...) {
        try {
            dao::Database::DeleteDatabaseFile(path);
        } catch (...) {
            // nothing more can be done; the original error is what the user needs to see
        }
        // Rethrows the error from make, even if the deletion failed too, because the inner handler
        // has ended by now.
        throw;
    }
}

// Detaches on every way out.
class Attached {
public:
    // If Attach throws, no object exists and the destructor does not run, so only a completed
    // attachment is detached. The database is held by reference and must outlive this object.
    Attached(dao::Database& db, const QString& path) : db_(db), alias_(db.Attach(path)) {}
    ~Attached() {
        try {
            db_.Detach(alias_);
        } catch (...) {
            // ignored: the attachment goes with the connection
        }
    }
    // A copy would detach the same alias a second time.
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;
    const QString& Alias() const { return alias_; }

private:
    dao::Database& db_;
    QString alias_;
};

}  // namespace

QString FolderName() { return QStringLiteral("定额标准"); }

const std::vector<int>& Kinds() {
    // Built on the first call and kept for the whole run, so callers may hold the returned
    // reference.
    static const std::vector<int> kinds = [] {
        std::vector<int> v;
        for (const Kinds::FileKind& kind : Kinds::FileKinds())
            if (kind.library) v.push_back(Kinds::ToInt(kind.type));
        return v;
    }();
    return kinds;
}

QString TemplatePath(const QString& programFolder, int intFType) {
    return QDir(programFolder).filePath(QStringLiteral("定额模板") + basPublic::File_Ext(static_cast<FType>(intFType)));
}

QString LibraryPath(const QString& programFolder, const QString& strName, int intFType) {
    return QDir(programFolder)
        .filePath(FolderName() + '/' + strName + basPublic::File_Ext(static_cast<FType>(intFType)));
}

QString OldFormatText(const QString& path) {
    return QStringLiteral("定额库文件") + path +
           QStringLiteral("为旧版格式，请将其移出'定额标准'目录后用“导入文件...”导入！");
}

// Unlike the overload that takes a kind, this one writes neither chapter rows nor a kind mark.
void CreateTemplate(const QString& path) {
    MakeFile(path, [&] {
        auto db = dao::CreateInstallationDatabase(path);
        {
            // Tables and layout number are committed together, and the inner block ends the
            // transaction object before the database is closed.
            dao::Transaction trans(*db);
            for (const QString& s : Schema::CreateStatements(Schema::LibraryTables())) db->Execute(s);
            // Made at the layout of this version: opening it writes nothing.
            db->connection()->Exec(QStringLiteral("PRAGMA user_version = %1").arg(Schema::kLibraryVersion));
            trans.Commit();
        }
        db->Close();
    });
}

std::span<const Chapter> Chapters(int intFType) {
    return Kinds::LibraryOf(static_cast<std::int16_t>(intFType)).chapters;
}

void CreateTemplate(const QString& path, int intFType) {
    MakeFile(path, [&] {
        auto db = dao::CreateInstallationDatabase(path);
        {
            dao::Transaction trans(*db);
            for (const QString& s : Schema::CreateStatements(Schema::LibraryTables())) db->Execute(s);
            auto list = db->OpenRecordset(QStringLiteral("SELECT * FROM List"), dao::dbOpenDynaset);
            const Kinds::QuotaLibraryKind& kind = Kinds::LibraryOf(static_cast<std::int16_t>(intFType));
            for (const Chapter& chapter : kind.chapters) {
                // First is the number at which a chapter's own quotas start: with a sectionFactor
                // of 1000, chapter 2 gets 2 × 1000 + 1 = 2001. Where chapters hold no quotas it
                // stays 0.
                list->AddNew();
                (*list)[QStringLiteral("Code")] = chapter.code;
                (*list)[QStringLiteral("Name")] = QString::fromUtf16(chapter.name);
                (*list)[QStringLiteral("Parent")] = 0;
                (*list)[QStringLiteral("SerialNo")] = static_cast<std::int16_t>(chapter.code);
                (*list)[QStringLiteral("First")] = kind.chaptersHoldQuotas ? chapter.code * kind.sectionFactor + 1 : 0;
                (*list)[QStringLiteral("Count")] = 0;
                list->Update();
            }
            list->Close();
            // Made at the layout of this version: opening it writes nothing.
            db->connection()->Exec(QStringLiteral("PRAGMA user_version = %1").arg(Schema::kLibraryVersion));
            MarkKind(*db, intFType);
            trans.Commit();
        }
        db->Close();
    });
}

void EnsureTemplates(const QString& programFolder) {
    for (int kind : Kinds()) {
        const QString path = TemplatePath(programFolder, kind);
        if (!QFileInfo::exists(path)) CreateTemplate(path, kind);
    }
}

std::vector<ShippedLibrary> ShippedLibraries(dao::Database& dbSystem) {
    std::vector<ShippedLibrary> libraries;
    QStringList kinds;
    for (int kind : Kinds()) kinds << QString::number(kind);
    // The kinds are joined into the IN list, so a kind added to the kind table with a library part
    // is picked up here without a change to the query.
    auto rs =
        dbSystem.OpenRecordset(QStringLiteral("SELECT FID, Name, FType FROM FileName WHERE FID < 80 AND FType IN (") +
                                   kinds.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY FID"),
                               dao::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext())
        libraries.push_back({rs->Fields(QStringLiteral("FID")).Value().ToInt(),
                             rs->Fields(QStringLiteral("Name")).Value().ToString(),
                             rs->Fields(QStringLiteral("FType")).Value().ToInt()});
    rs->Close();
    return libraries;
}

QStringList LibraryRows(const QString& programFolder, int lngFID) {
    const QDir dir(QDir(programFolder).filePath(QStringLiteral("data/library")));
    const QRegularExpression ofFile(QStringLiteral("^fid(\\d+)_.*\\.sql$"), QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        const auto m = ofFile.match(name);
        // The number is compared as a whole, not as a prefix: for lngFID 1, "fid1_a.sql" is taken
        // and "fid12_a.sql" is not.
        if (!m.hasMatch() || m.captured(1).toInt() != lngFID) continue;
        QFile file(dir.filePath(name));
        // One unreadable file stops the whole read, so that a library is not built from only some
        // of its rows.
        if (!file.open(QIODevice::ReadOnly))
            throw platform::Error(53, QStringLiteral("不能读取定额库数据文件：") + file.fileName());
        statements << SystemRows::SplitStatements(QString::fromUtf8(file.readAll()));
    }
    return statements;
}

bool EnsureLibrary(const QString& programFolder, const ShippedLibrary& library) {
    const QString path = LibraryPath(programFolder, library.Name, library.FType);
    // An existing file is not compared with the rows files, so later changes to those do not reach
    // a library already made.
    if (QFileInfo::exists(path)) return false;
    QDir(programFolder).mkpath(FolderName());
    const QString templatePath = TemplatePath(programFolder, library.FType);
    if (!QFileInfo::exists(templatePath)) CreateTemplate(templatePath, library.FType);
    // Read the rows first: an unreadable rows file must not leave an empty library behind.
    const QStringList rows = LibraryRows(programFolder, library.FID);
    MakeFile(path, [&] {
        dao::Database::CopyDatabaseFile(templatePath, path);
        // Without rows files the plain copy of the template, with its chapters, is the finished
        // library.
        if (rows.isEmpty()) return;
        auto db = dao::Database::OpenDatabase(path);
        {
            dao::Transaction trans(*db);
            // All rows go in under one transaction. If a statement throws, Commit is not reached
            // and MakeFile deletes the copy.
            SystemRows::Apply(*db, rows);
            trans.Commit();
        }
        db->Close();
    });
    return true;
}

void EnsureExists(const QString& programFolder, const QString& systemDbPath) {
    QDir(programFolder).mkpath(FolderName());
    // Libraries that an import wrote and the program ended before the import
    // committed (a crash) are put back first.
    ImportUndo::RecoverFolder(QDir(programFolder).filePath(FolderName()));
    EnsureTemplates(programFolder);
    std::vector<ShippedLibrary> libraries;
    {
        // The list is read out in full and the system database closed before any library file is
        // made.
        auto db = dao::Database::OpenDatabase(systemDbPath, clsDB_Tarvo::SystemPassword());
        libraries = ShippedLibraries(*db);
        db->Close();
    }
    for (const ShippedLibrary& library : libraries) EnsureLibrary(programFolder, library);
}

bool RepairTipText(dao::Database& library, const QString& programFolder) {
    const QString name = QStringLiteral("TipText");
    if (library.TableExists(name)) return false;
    const Schema::Table* table = Schema::FindTable(Schema::LibraryTables(), name);
    for (const QString& s : Schema::CreateTableStatements(*table)) library.Execute(s);
    library.Refresh();
    // Kind 1 is fixed here, whatever the kind of the library being repaired.
    const QString templatePath = TemplatePath(programFolder, 1);
    if (!QFileInfo::exists(templatePath)) return true;
    {
        // The template is opened on its own, read-only, to see whether it has the table, and
        // closed again before it is attached below. If it lacks the table, the library keeps an
        // empty one and the result is still true.
        auto source = dao::Database::OpenDatabase(templatePath, QString(), true);
        const bool has = source->TableExists(name);
        source->Close();
        if (!has) return true;
    }
    Attached from(library, templatePath);
    library.AppendByName(name, QStringLiteral("SELECT * FROM ") + from.Alias() + QStringLiteral(".TipText"),
                         dao::dbSkipKeyConflicts);
    return true;
}

namespace {
constexpr int kKindMarkBase = 0x54564400;
}  // namespace

void MarkKind(dao::Database& db, int intFType) {
    db.connection()->Exec(QStringLiteral("PRAGMA application_id = %1").arg(kKindMarkBase + intFType));
}

int MarkedKind(dao::Database& db) {
    const int id = static_cast<int>(db.PragmaValue(QStringLiteral("application_id")));
    // An id of 0x54564405 gives 5. An id of 0 gives a negative number, which matches no kind, so
    // the result is 0.
    const int kind = id - kKindMarkBase;
    for (int k : Kinds())
        if (k == kind) return kind;
    return 0;
}

void TransferCopy(dao::Database& library, const QString& targetPath, int intFType) {
    std::vector<dao::TableDef> tables;
    // The definitions are collected before the target is attached, and they also supply the
    // indexes created after the copy.
    for (dao::TableDef& def : library.TableDefs())
        if (!def.system && !def.linked && def.name.compare(QStringLiteral("FileName"), Qt::CaseInsensitive) != 0)
            tables.push_back(std::move(def));
    {
        // The block detaches the target before it is opened below as a database of its own.
        Attached to(library, targetPath);
        for (const dao::TableDef& def : tables)
            library.Execute(QStringLiteral("SELECT * INTO ") + to.Alias() + QLatin1Char('.') +
                            dao::jetsql::Ident(def.name) + QStringLiteral(" FROM ") + dao::jetsql::Ident(def.name));
    }
    auto target = dao::Database::OpenDatabase(targetPath);
    // SELECT INTO carries over columns and rows but no indexes, so these are created afterwards,
    // once the tables are filled.
    for (const dao::TableDef& def : tables)
        for (const dao::IndexDef& index : def.indexes) target->CreateIndex(def.name, index);
    MarkKind(*target, intFType);
    target->Close();
}

}  // namespace QuotaLibraryDb
