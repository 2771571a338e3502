// The project's side of the transfer databases: the export of the open project
// into a project transfer database with one member file beside it per file,
// the import of one single-file transfer database as a new file, and, after a
// project import, the translation of the exporting system's file numbers into
// the new ones. The rows of each kind are written and read by the file
// objects' own FileOutput and FileInput; what differs by kind is a row of the
// kind table (extension, name, collection) and of the collection table below.

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <exception>
#include <map>
#include <optional>
#include <vector>

#include "database/Kinds.h"
#include "database/LibraryImportUndo.h"
#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "database/ShippedFiles.h"
#include "database/TransferCheck.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/dao/FilesInUse.h"
#include "platform/dao/StagedDatabase.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "project/ProjectView.h"
#include "project/basPublic.h"
#include "project/clsProject.h"

namespace {

// One member of a collection: its key in the collection (also its node key),
// name, number and kind.
struct Member {
    QString key;
    QString Name;
    std::int32_t FID = 0;
    std::int16_t intFType = 0;
};

template <class File>
Member MemberOf(const File& file) {
    return {basPublic::File_Key(FType{file.intFType}, file.FID()), file.Name, file.FID(), file.intFType};
}

// What a project does with the files of one collection in a transfer.
struct CollectionTransfer {
    Kinds::FileGroup group;
    int (*count)(clsProject&);
    Member (*at)(clsProject&, int position);
    bool (*contains)(clsProject&, const QString& key);
    void (*remove)(clsProject&, const QString& key);
    // Writes the member of the key into the transfer database at path.
    void (*output)(clsProject&, const QString& key, const QString& path);
    // Selects the new member of the key and reads the transfer database at path
    // into it; false when the member showed its own message and wrote nothing.
    bool (*input)(clsProject&, const QString& key, const QString& path, bool blnProject, std::int32_t lngFIDFrom);
};

const CollectionTransfer kCollections[] = {
    {Kinds::FileGroup::XX, [](clsProject& p) { return p.mFiles_XX().mFiles.Count(); },
     [](clsProject& p, int i) { return MemberOf(*p.mFiles_XX().mFiles.At(i)); },
     [](clsProject& p, const QString& key) { return p.mFiles_XX().mFiles.Contains(key); },
     [](clsProject& p, const QString& key) { p.mFiles_XX().File_Remove(key); },
     [](clsProject& p, const QString& key, const QString& path) { p.mFiles_XX().mFiles.Item(key)->FileOutput(path); },
     [](clsProject& p, const QString& key, const QString& path, bool blnProject, std::int32_t) {
         p.mFiles_XX().List_Load(key);
         return p.mFiles_XX().SelectedFile()->FileInput(
             path, blnProject ? clsFile_XX::InputMode::ProjectImport : clsFile_XX::InputMode::SingleFile);
     }},
    {Kinds::FileGroup::DJ, [](clsProject& p) { return static_cast<int>(p.mFiles_DJ().FileCount()); },
     [](clsProject& p, int i) { return MemberOf(*p.mFiles_DJ().Item(QString::number(i))); },
     [](clsProject& p, const QString& key) { return p.mFiles_DJ().Item(key) != nullptr; },
     [](clsProject& p, const QString& key) { p.mFiles_DJ().File_Remove(key); },
     [](clsProject& p, const QString& key, const QString& path) { p.mFiles_DJ().Item(key)->FileOutput(path); },
     [](clsProject& p, const QString& key, const QString& path, bool blnProject, std::int32_t) {
         p.mFiles_DJ().List_Load(key);
         return p.mFiles_DJ().SelectedFile()->FileInput(path, blnProject);
     }},
    {Kinds::FileGroup::FL, [](clsProject& p) { return static_cast<int>(p.mFiles_FL().FileCount()); },
     [](clsProject& p, int i) { return MemberOf(*p.mFiles_FL().Item(QString::number(i))); },
     [](clsProject& p, const QString& key) { return p.mFiles_FL().Item(key) != nullptr; },
     [](clsProject& p, const QString& key) { p.mFiles_FL().File_Remove(key); },
     [](clsProject& p, const QString& key, const QString& path) { p.mFiles_FL().Item(key)->FileOutput(path); },
     [](clsProject& p, const QString& key, const QString& path, bool, std::int32_t) {
         p.mFiles_FL().List_Load(key);
         return p.mFiles_FL().SelectedFile()->FileInput(path);
     }},
    // A shipped library is never overwritten: it is linked as it is. The
    // library remembers the number it had in the exporting system, by which the
    // sub-items' library references are translated.
    {Kinds::FileGroup::DE, [](clsProject& p) { return static_cast<int>(p.mFiles_DE().FileCount()); },
     [](clsProject& p, int i) { return MemberOf(*p.mFiles_DE().Item(QString::number(i))); },
     [](clsProject& p, const QString& key) { return p.mFiles_DE().Item(key) != nullptr; },
     [](clsProject& p, const QString& key) { p.mFiles_DE().File_Remove(key); },
     [](clsProject& p, const QString& key, const QString& path) { p.mFiles_DE().Item(key)->FileOutput(path); },
     [](clsProject& p, const QString& key, const QString& path, bool blnProject, std::int32_t lngFIDFrom) {
         p.mFiles_DE().List_Load(key);
         const std::shared_ptr<clsFile_DE> library = p.mFiles_DE().SelectedFile();
         if (blnProject) library->FID_Input = lngFIDFrom;
         if (ShippedFiles::IsShipped(library->FID()) || !QFileInfo::exists(path)) return true;
         library->FileInput(path);
         library->List_Load();
         library->Reloaded_Mark();
         return true;
     }},
};

const CollectionTransfer* CollectionOf(Kinds::FileGroup group) {
    for (const CollectionTransfer& c : kCollections)
        if (c.group == group) return &c;
    return nullptr;
}

ProjectView* ViewIfAny() { return ProjectView::Get(); }

dao::Database& SystemDb() { return *basMain::gclsDB_Tarvo->Database(); }

// A name that can be a file name here and on the systems transfers go to.
bool IsFileName(const QString& name) {
    if (name.trimmed().isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return false;
    for (const QChar c : name)
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) return false;
    return true;
}

// The kind of the open transfer database at path: its first FileName row's
// kind; -1 when it has no FileName table, 0 when it has no row or the row no
// whole kind number. A table that cannot be read refuses the file (naming it).
int TransferKind(dao::Database& db, const QString& path) {
    if (!db.TableExists(QStringLiteral("FileName"))) return -1;
    int kind = 0;
    TransferCheck::Reading(path, QStringLiteral("FileName"), [&] {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT FType FROM FileName ORDER BY rowid"), dao::dbOpenSnapshot);
        if (rs->IsEOF()) return;
        const platform::Variant v = rs->Fields(0).Value();
        if (v.IsNumber() && v.ToDouble() >= -32768 && v.ToDouble() <= 32767) kind = v.ToInt();
    });
    return kind;
}

// "CASE col WHEN old THEN new ... ELSE otherwise END" over the map.
QString MapCase(const QString& column, const std::map<std::int32_t, std::int32_t>& map, const QString& otherwise) {
    if (map.empty()) return otherwise;
    QString sql = QStringLiteral("CASE ") + column;
    for (const auto& [from, to] : map) sql += QStringLiteral(" WHEN %1 THEN %2").arg(from).arg(to);
    return sql + QStringLiteral(" ELSE ") + otherwise + QStringLiteral(" END");
}

QString NumberList(const std::vector<std::int32_t>& numbers) {
    QStringList list;
    for (std::int32_t n : numbers) list << QString::number(n);
    return list.join(QStringLiteral(", "));
}

}  // namespace

// ---- export -----------------------------------------------------------------

void clsProject::FileOutput(const QString& strPath) {
    const QString strDir = basPublic::Path_Dir(strPath);
    const Kinds::ProjectKind* project = Kinds::FindProject(PType);
    struct Target {
        const CollectionTransfer* collection;
        Member member;
        QString path;  // empty: only the FileName row travels
    };
    std::vector<Target> targets;
    for (const CollectionTransfer& c : kCollections)
        for (int i = 1; i <= c.count(*this); ++i) {
            const Member m = c.at(*this, i);
            const Kinds::FileKind* kind = Kinds::FindFile(m.intFType);
            if (!kind) continue;
            // A kind without its root in this project kind (fee-rate files of a
            // proposal project) does not travel, not even its registry row.
            if (project && !kind->inProject[static_cast<std::size_t>(project->column)]) continue;
            const bool write = !(kind->library && ShippedFiles::IsShipped(m.FID));
            targets.push_back({&c, m, write ? strDir + m.Name + QString::fromUtf16(kind->ext) : QString()});
        }

    // Names that would overwrite each other, or make no file, stop the export
    // before anything is written.
    QStringList bad;
    QSet<QString> seen;
    for (const Target& t : targets) {
        if (t.path.isEmpty()) continue;
        const QString file = basPublic::Path_File(t.path).toLower();
        if (!IsFileName(t.member.Name) || seen.contains(file)) {
            if (!bad.contains(t.member.Name)) bad << t.member.Name;
        }
        seen.insert(file);
    }
    if (!bad.isEmpty())
        throw platform::Error(kErrTransferRefused,
                              QStringLiteral("以下文件名称重复、为空或含有不能用于文件名的字符，请改名后再导出：") +
                                  vb::vbCrLf + bad.join(vb::vbCrLf));
    for (const Target& t : targets)
        if (!t.path.isEmpty()) dao::RefuseFileInUse(t.path);

    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    QStringList written;
    try {
        db.CopyInto(QStringLiteral("Project"), strPath, 0, PID);
        db.CopyInto(QStringLiteral("Proj_File"), strPath, 0, PID);
        db.CopyInto(QStringLiteral("List_DEDJ"), strPath, 0, 0);
        for (const Target& t : targets) {
            db.CopyInto(QStringLiteral("FileName"), strPath, t.member.FID, 0);
            if (t.path.isEmpty()) continue;
            if (QFileInfo::exists(t.path)) dao::Database::DeleteDatabaseFile(t.path);
            try {
                dao::Database::CreateDatabase(t.path)->Close();
            } catch (const platform::Error& e) {
                vb::MsgBox(QStringLiteral("不能建立数据库：") + t.path +
                           (e.Number() == dao::errDiskFull ? vb::vbCrLf + e.Description() : QString()));
                continue;
            }
            written << t.path;
            t.collection->output(*this, t.member.key, t.path);
        }
    } catch (...) {
        // No half-written member may be imported later.
        for (const QString& path : written) {
            try {
                dao::Database::DeleteDatabaseFile(path);
            } catch (const platform::Error&) {
                // the export's own error is the one to report
            }
        }
        throw;
    }
}

bool clsProject::File_Member(const QString& strKey, std::int16_t& intFType, QString& strName) {
    for (const CollectionTransfer& c : kCollections)
        for (int i = 1; i <= c.count(*this); ++i) {
            const Member m = c.at(*this, i);
            if (m.key != strKey) continue;
            intFType = m.intFType;
            strName = m.Name;
            return true;
        }
    return false;
}

bool clsProject::FileName_Taken(FType type, const QString& strName, const QString& strExceptKey) {
    const Kinds::FileKind* kind = Kinds::FindFile(Kinds::ToInt(type));
    const QString ext = kind ? QString::fromUtf16(kind->ext) : QString();
    for (const CollectionTransfer& c : kCollections)
        for (int i = 1; i <= c.count(*this); ++i) {
            const Member m = c.at(*this, i);
            if (m.key == strExceptKey) continue;
            const Kinds::FileKind* other = Kinds::FindFile(m.intFType);
            if ((other ? QString::fromUtf16(other->ext) : QString()).compare(ext, Qt::CaseInsensitive) != 0) continue;
            if (m.Name.compare(strName, Qt::CaseInsensitive) == 0) return true;
        }
    return false;
}

QString clsProject::FileName_Free(FType type, const QString& strName, const QString& strExceptKey) {
    QString name = strName;
    for (int n = 2; FileName_Taken(type, name, strExceptKey); ++n) name = strName + QStringLiteral("(%1)").arg(n);
    return name;
}

void clsProject::File_Output(const QString& strKey, const QString& strPath) {
    for (const CollectionTransfer& c : kCollections)
        if (c.contains(*this, strKey)) {
            c.output(*this, strKey, strPath);
            return;
        }
    throw platform::Error(kErrTransferRefused, QStringLiteral("暂不支持导出该类文件：") + strKey);
}

// ---- import of one file -------------------------------------------------------

// FileInput(intFType, strFileName):
//   1. the kind must travel ("暂不支持导入该类文件：" & its name otherwise), and
//      the transfer database must hold that kind: a FileName row of another
//      kind, a FileName table where a library is expected, or a library that
//      records another kind (QuotaLibraryDb::MarkedKind), gives
//      "文件类型与所选类型不符：" & path; a file that cannot be opened shows its
//      description, and "处理建议：请查看文件存放位置是否只读，并改为可读写！"
//      when it is read-only; the transfer database is read-only, a Jet file of
//      an older installation through its staged copy; a library whose file in
//      "定额标准" is a Jet file is refused first with
//      QuotaLibraryDb::OldFormatText, nothing registered or written;
//   2. a library named as a shipped library of the kind is linked unchanged,
//      with "系统标准定额不能被覆盖，已直接引用系统中的同名定额！" (a single-file
//      import); a library file that the registry names but that is missing is
//      made from its template first (without the missing-library notice);
//   3. in a savepoint of the system database: AddItem (the new registry row,
//      link, node and member; a library of that kind and name is reused), the
//      node selected, the member's own import;
//   4. on failure everything of step 3 goes: the savepoint is rolled back, the
//      node and the member are removed, a library file made in step 2 is
//      deleted, and the library that was selected before is selected again;
//      an error then reaches the caller, a member's own message gives false;
//   5. a file that is no library is opened in the panes.
bool clsProject::FileInput(FType type, const QString& strFileName, bool blnProject, std::int32_t lngFIDFrom) {
    const Kinds::FileKind* kind = Kinds::FindFile(Kinds::ToInt(type));
    const CollectionTransfer* collection = kind ? CollectionOf(kind->group) : nullptr;
    if (!collection)
        throw platform::Error(kErrTransferRefused,
                              QStringLiteral("暂不支持导入该类文件：") + (kind ? QString::fromUtf16(kind->transferName)
                                                                               : QString::number(Kinds::ToInt(type))));
    const bool library = kind->library != nullptr;
    const QString strTitle = basPublic::File_Title(basPublic::Path_File(strFileName));
    // The linked tables of the source (and of what its kind's import reads beside it), named once at the end.
    dao::LinkedTablesNotice linkedTables;
    if (library) {
        // A Jet file where the library would lie (the source itself, left in
        // "定额标准", included) is refused before anything is registered or written.
        const QString libraryPath = QuotaLibraryDb::LibraryPath(basMain::strAppPath, strTitle, Kinds::ToInt(type));
        if (dao::IsJetDatabase(libraryPath)) {
            vb::MsgBox(QuotaLibraryDb::OldFormatText(libraryPath), vb::vbOKOnly);
            return false;
        }
    }

    std::shared_ptr<dao::Database> source;
    try {
        source = dao::Database::OpenImportSource(strFileName);
    } catch (const platform::Error& e) {
        vb::MsgBox(dao::OpenFailureText(e, strFileName), vb::vbOKOnly, QString(), e.Details());
        return false;
    }
    const int found = TransferKind(*source, strFileName);
    // A library file that records its kind must be of the kind chosen (a .DE3
    // renamed .DE1 is no budget library); a file without the mark is taken as it is.
    const int marked = library ? QuotaLibraryDb::MarkedKind(*source) : 0;
    source->Close();
    source.reset();
    if ((library && (found != -1 || (marked != 0 && marked != Kinds::ToInt(type)))) ||
        (!library && found > 0 && found != Kinds::ToInt(type)))
        throw platform::Error(kErrTransferRefused, QStringLiteral("文件类型与所选类型不符：") + strFileName);

    // The library of that kind and name that the registry holds already.
    std::int32_t lngLibraryFID = 0;
    QString createdLibrary;
    // A library file this import makes is recorded with an import before the
    // template is copied (a project import's, else one of this import's own),
    // so that a run that ends during the import (killed, crashed) leaves no
    // copy of the template behind: the next start removes it.
    std::optional<QuotaLibraryDb::ImportUndo> undo;
    if (library) {
        auto rs = SystemDb().OpenRecordset(QStringLiteral("SELECT FID FROM FileName WHERE FType = ") +
                                               QString::number(Kinds::ToInt(type)) + QStringLiteral(" AND Name = ") +
                                               dao::Quote(strTitle),
                                           dao::dbOpenSnapshot);
        if (!rs->IsEOF()) lngLibraryFID = rs->Fields(0).Value().ToInt();
        if (lngLibraryFID != 0 && ShippedFiles::IsShipped(lngLibraryFID) && !blnProject)
            vb::MsgBox(QStringLiteral("系统标准定额不能被覆盖，已直接引用系统中的同名定额！"), vb::vbOKOnly);
        const QString libraryPath = QuotaLibraryDb::LibraryPath(basMain::strAppPath, strTitle, Kinds::ToInt(type));
        const QString templatePath = QuotaLibraryDb::TemplatePath(basMain::strAppPath, Kinds::ToInt(type));
        if (!QFileInfo::exists(libraryPath)) undo.emplace();
        // A project import that fails later puts this file back as it was.
        if (lngLibraryFID == 0 || !ShippedFiles::IsShipped(lngLibraryFID))
            QuotaLibraryDb::ImportUndo::Keep(libraryPath);
        if (!QFileInfo::exists(libraryPath) && QFileInfo::exists(templatePath)) {
            QDir().mkpath(QFileInfo(libraryPath).absolutePath());
            dao::Database::CopyDatabaseFile(templatePath, libraryPath);
            createdLibrary = libraryPath;
        }
    }
    const bool had = lngLibraryFID != 0 && collection->contains(*this, basPublic::File_Key(type, lngLibraryFID));
    // AddItem selects the new library; a refused import selects this one again.
    const QString previousLibrary = mFiles_DE().SelectedFile() ? mFiles_DE().SelectedKey : QString();

    dao::Transaction trans(SystemDb());
    QString strKey;
    std::exception_ptr error;
    bool ok = false;
    try {
        strKey = AddItem(type, strFileName);
        if (!collection->contains(*this, strKey))
            throw platform::Error(kErrTransferRefused, QStringLiteral("文件未能加入建设项目：") + strTitle);
        if (ViewIfAny()) ViewIfAny()->Node_Select(*this, strKey);
        ok = collection->input(*this, strKey, strFileName, blnProject, lngFIDFrom);
        if (ok) trans.Commit();
    } catch (...) {
        error = std::current_exception();
    }
    if (!ok) {
        try {
            trans.Rollback();
        } catch (const platform::Error&) {
            // the import's own error is the one to report
        }
        if (!had && !strKey.isEmpty()) {
            if (collection->contains(*this, strKey)) collection->remove(*this, strKey);
            if (ViewIfAny() && ViewIfAny()->Node_Exists(*this, strKey)) ViewIfAny()->Node_Remove(*this, strKey);
            strNodeKey.clear();
        }
        if (library) mFiles_DE().SelectedFile_Set(previousLibrary);
        if (!createdLibrary.isEmpty()) {
            try {
                dao::Database::DeleteDatabaseFile(createdLibrary);
            } catch (const platform::Error&) {
                // still open somewhere: left for the next import to reuse
            }
        }
        if (error) std::rethrow_exception(error);
        return false;
    }
    if (undo) undo->Commit();
    if (!library && !blnProject) FileInput_NameCheck(type, strKey);
    if (!library) treProject_NodeClick(strKey);
    if (const QString text = linkedTables.Message(); !text.isEmpty()) vb::MsgBox(text);
    return true;
}

// An imported file whose name is no file name (its characters \ / : * ? " < >
// | become "_", an empty name "导入文件") or is the name of another file of its
// kind in the project gets a free name, "B标段一(2)" beside "B标段一", and the
// user is told.
void clsProject::FileInput_NameCheck(FType type, const QString& strKey) {
    std::int16_t kind = 0;
    QString name;
    if (!File_Member(strKey, kind, name)) return;
    const Kinds::FileKind* fileKind = Kinds::FindFile(Kinds::ToInt(type));
    const QString ext = fileKind ? QString::fromUtf16(fileKind->ext) : QString();
    QString valid = name.trimmed();
    for (QChar& c : valid)
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
    if (valid.isEmpty() || valid == QLatin1String(".") || valid == QLatin1String("..")) valid = QStringLiteral("导入文件");
    while (!basPublic::File_NameValid(valid, ext) && valid.size() > 1) valid.chop(1);
    const QString free = FileName_Free(type, valid, strKey);
    if (free == name) return;
    if (fileKind) WithFiles(fileKind->group, [&strKey, &free](auto& files) {
            if (auto file = files.Item(strKey)) file->File_SetName(free);
        });
    if (ViewIfAny()) ViewIfAny()->Node_SetText(*this, strKey, free);
    vb::MsgBox((valid == name ? QStringLiteral("建设项目中已有名为“") + name + QStringLiteral("”的文件")
                              : QStringLiteral("文件名称“") + name + QStringLiteral("”为空或含有不能用于文件名的字符")) +
                   QStringLiteral("，导入的文件已命名为“") + free + QStringLiteral("”。"),
               vb::vbOKOnly + vb::vbInformation);
}

// ---- after a project import ---------------------------------------------------------

// FileRefs_Remap: the imported files keep the exporting system's file numbers
// in their references; each collection translates a former number into the
// new one (NewFID; 0 when no file of that number came along, and 0 stays 0):
//   - every cost file's "预算单价文件", and, unless the project kind is 6,
//     "综合费率文件" (a proposal project has no fee-rate files: it stays as it
//     came), saved with Property_Save;
//   - every imported unit-price file's "高原生产费率文件";
//   - the sub-items' libraries (SubList.FID_DE) of the imported cost files
//     through the libraries' former and new numbers: numbers below 80 (shipped
//     libraries) and numbers of no imported library stay as they came;
//   - the items' own unit-price files (List.FID_DJ) through the unit-price
//     files: a non-zero number of no imported file becomes 0.
// Each table is translated by one statement over the whole map, so a new number
// that equals another former number is never translated twice. Example: former
// libraries 120 -> 95 and 95 -> 96 turn FID_DE 120 into 95 and 95 into 96.
void clsProject::FileRefs_Remap() {
    std::vector<std::int32_t> costFiles;
    for (int i = 1; i <= mFiles_XX().mFiles.Count(); ++i) {
        const std::shared_ptr<clsFile_XX> file = mFiles_XX().mFiles.At(i);
        const auto dj = file->FID_DJ();
        file->Property_Set(QStringLiteral("预算单价文件"), mFiles_DJ().NewFID(dj));
        if (Kinds::ProjectOf(PType).feeRateFile) {
            const auto fl = file->FID_FL();
            file->Property_Set(QStringLiteral("综合费率文件"), mFiles_FL().NewFID(fl));
        }
        file->Property_Save();
        if (file->FID_Input != 0) costFiles.push_back(file->FID());
    }
    std::map<std::int32_t, std::int32_t> unitPriceFiles;
    for (int i = 1; i <= mFiles_DJ().FileCount(); ++i) {
        const std::shared_ptr<clsFile_DJ> file = mFiles_DJ().Item(QString::number(i));
        if (file->FID_Input == 0) continue;
        unitPriceFiles[file->FID_Input] = file->FID();
        const auto fl = static_cast<std::int32_t>(file->Property_Get(QStringLiteral("高原生产费率文件")));
        file->Property_Set(QStringLiteral("高原生产费率文件"), mFiles_FL().NewFID(fl));
        file->Property_Save();
    }
    std::map<std::int32_t, std::int32_t> libraries;
    for (int i = 1; i <= mFiles_DE().FileCount(); ++i) {
        const std::shared_ptr<clsFile_DE> library = mFiles_DE().Item(QString::number(i));
        if (library->FID_Input != 0 && !ShippedFiles::IsShipped(library->FID_Input))
            libraries[library->FID_Input] = library->FID();
    }
    if (costFiles.empty()) return;
    const QString files = NumberList(costFiles);
    if (!libraries.empty()) {
        std::vector<std::int32_t> former;
        for (const auto& [from, to] : libraries) former.push_back(from);
        SystemDb().Execute(QStringLiteral("UPDATE SubList SET FID_DE = ") +
                           MapCase(QStringLiteral("FID_DE"), libraries, QStringLiteral("FID_DE")) +
                           QStringLiteral(" WHERE FID IN (") + files + QStringLiteral(") AND FID_DE IN (") +
                           NumberList(former) + QLatin1Char(')'));
    }
    SystemDb().Execute(QStringLiteral("UPDATE List SET FID_DJ = ") +
                       MapCase(QStringLiteral("FID_DJ"), unitPriceFiles, QStringLiteral("0")) +
                       QStringLiteral(" WHERE FID IN (") + files + QStringLiteral(") AND FID_DJ <> 0"));
}

void clsProject::Transfer_Install(clsDB_Tarvo& db) {
    db.ProjectFileImporter = [](FType type, const QString& strFileName, std::int32_t lngFIDFrom) {
        return basMain::gclsProject && basMain::gclsProject->FileInput(type, strFileName, true, lngFIDFrom);
    };
    db.ProjectFileRefsRemapper = [] {
        if (basMain::gclsProject) basMain::gclsProject->FileRefs_Remap();
    };
}
