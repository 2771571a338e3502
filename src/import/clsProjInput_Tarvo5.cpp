#include "import/clsProjInput_Tarvo5.h"

#include <QDir>
#include <QSet>
#include <utility>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/LibraryImportUndo.h"
#include "database/ProgramState.h"
#include "database/ProjectName.h"
#include "database/TransferCheck.h"
#include "database/clsDB_Tarvo.h"
#include "import/Tarvo5Kinds.h"
#include "import/Tarvo5Rows.h"
#include "itemlist/ItemListRows.h"
#include "platform/Errors.h"
#include "platform/FlagGuard.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbError.h"
#include "platform/dao/ListPosition.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/StagedDatabase.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "project/ProjectView.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

using ProjImport::V5Int;
using ProjImport::V5Txt;
using ProjImport::V5Val;

namespace {

// The item filter: the full item key of the current row, every value bound.
const QString kTarvo5ItemFilter = QStringLiteral(
    "FileType = :FileType AND FileNo = :FileNo AND FDFileType = :FDFileType AND FDFileNo = :FDFileNo "
    "AND BNo = :BNo AND XNo = :XNo AND MNo = :MNo AND JNo = :JNo");

// The staged copy carries the indexes the import's per-item, per-quota-line and
// per-file queries select by, so that none of them scans a large table.
void IndexStagedTables(dao::Database& db) {
    const QStringList itemKey{QStringLiteral("FileType"), QStringLiteral("FileNo"), QStringLiteral("FDFileType"),
                              QStringLiteral("FDFileNo"), QStringLiteral("BNo"),    QStringLiteral("XNo"),
                              QStringLiteral("MNo"),      QStringLiteral("JNo")};
    for (const dao::TableDef& t : db.TableDefs()) {
        if (t.system) continue;
        QSet<QString> names;
        for (const dao::FieldDef& f : t.fields) names.insert(f.name.toLower());
        const auto hasAll = [&](const QStringList& columns) {
            for (const QString& c : columns)
                if (!names.contains(c.toLower())) return false;
            return true;
        };
        if (hasAll(itemKey))
            db.CreateIndex(t.name, {QStringLiteral("ItemKey"), false, false, itemKey});
        else if (hasAll({QStringLiteral("FileType"), QStringLiteral("FileNo")}))
            db.CreateIndex(
                t.name,
                {QStringLiteral("ThingKey"), false, false, {QStringLiteral("FileType"), QStringLiteral("FileNo")}});
        else if (names.contains(QStringLiteral("fileno")))
            db.CreateIndex(t.name, {QStringLiteral("FileNoKey"), false, false, {QStringLiteral("FileNo")}});
        if (names.contains(QStringLiteral("deid")))
            db.CreateIndex(t.name, {QStringLiteral("DEIDKey"), false, false, {QStringLiteral("DEID")}});
    }
}

}  // namespace

clsProjInput_Tarvo5::clsProjInput_Tarvo5() = default;
clsProjInput_Tarvo5::~clsProjInput_Tarvo5() = default;

dao::Database* clsProjInput_Tarvo5::Source() const { return staged_ ? staged_->db().get() : nullptr; }

void clsProjInput_Tarvo5::SetdbPath(const QString& strPath) {
    dbPath_ = strPath;
    staged_.reset();
    deidsOf_.clear();
    try {
        auto staged = std::make_unique<dao::StagedDatabase>(strPath);
        dao::Database& db = *staged->db();
        if (!db.TableExists(QStringLiteral("FileMng")))
            throw dao::DbError(dao::errObjectNotFound, QStringLiteral("FileMng"));
        // The project list reads FileMng by kind and number: a project whose
        // kind cannot be read would be listed nowhere, without a word.
        const QString projects = QStringLiteral("FileMng");
        for (const QString& key : {QStringLiteral("FileType"), QStringLiteral("FileNo")})
            if (!TransferCheck::HasColumn(db, projects, key))
                TransferCheck::Refuse(QDir::toNativeSeparators(strPath), projects, key);
        if (TransferCheck::Any(db, projects, TransferCheck::NotShortNumber(QStringLiteral("FileType"))))
            TransferCheck::Refuse(QDir::toNativeSeparators(strPath), projects, QStringLiteral("FileType"));
        IndexStagedTables(db);
        staged_ = std::move(staged);
    } catch (const platform::Error& e) {
        dbPath_.clear();
        QString text;
        if (e.Number() == dao::errObjectNotFound)
            text = QStringLiteral("不是TARVO5.0格式文件！");
        else if (e.Number() == dao::errCannotOpen)
            text = QStringLiteral("错误：不能打开数据库！") +
                   QStringLiteral("处理建议：请查看文件所在目录是否可读写，或数据库已被其它软件打开! ");
        else if (e.Description().contains(QDir::toNativeSeparators(strPath)) || dao::IsDiskFailure(e))
            text = e.Description();
        else
            text = QStringLiteral("不能读取文件：") + QDir::toNativeSeparators(strPath) + vb::vbCrLf + e.Description();
        vb::MsgBox(text, vb::vbOKOnly, QString(), platform::ErrorDetails(e));
    }
}

// ---- readers -------------------------------------------------------------------

std::shared_ptr<dao::Recordset> clsProjInput_Tarvo5::FileMng_Load(std::int16_t t) {
    return Source()->OpenRecordset(QStringLiteral("SELECT * FROM FileMng WHERE FileType = :t ORDER BY FileNo"),
                                   dao::dbOpenSnapshot, {{QStringLiteral("t"), t}});
}

std::shared_ptr<dao::Recordset> clsProjInput_Tarvo5::FDFileMng_Load() {
    return Source()->OpenRecordset(QStringLiteral("SELECT * FROM FDFileMng WHERE FileType = :FileType AND "
                                                  "FileNo = :FileNo ORDER BY FDFileType, FDFileNo"),
                                   dao::dbOpenSnapshot,
                                   {{QStringLiteral("FileType"), FileType}, {QStringLiteral("FileNo"), FileNo}});
}

std::shared_ptr<dao::Recordset> clsProjInput_Tarvo5::FDParam_Load() {
    return Source()->OpenRecordset(
        QStringLiteral("SELECT * FROM FDParam WHERE FileType = :FileType AND FileNo = :FileNo AND "
                       "FDFileType = :FDFileType AND FDFileNo = :FDFileNo ORDER BY rowid"),
        dao::dbOpenSnapshot,
        {{QStringLiteral("FileType"), FileType},
         {QStringLiteral("FileNo"), FileNo},
         {QStringLiteral("FDFileType"), FDFileType},
         {QStringLiteral("FDFileNo"), FDFileNo}});
}

std::shared_ptr<dao::Recordset> clsProjInput_Tarvo5::FLParam_Load(const QString& n) {
    return FileNo_Load(QStringLiteral("FLParam"), n);
}

std::shared_ptr<dao::Recordset> clsProjInput_Tarvo5::DJParam_Load(const QString& n) {
    return FileNo_Load(QStringLiteral("DJParam"), n);
}

std::shared_ptr<dao::Recordset> clsProjInput_Tarvo5::BBXMJ_Load() {
    return Source()->OpenRecordset(
        QStringLiteral("SELECT * FROM BBXMJ WHERE FileType = :FileType AND FileNo = :FileNo AND "
                       "FDFileType = :FDFileType AND FDFileNo = :FDFileNo ORDER BY BNo, XNo, MNo, JNo"),
        dao::dbOpenSnapshot,
        {{QStringLiteral("FileType"), FileType},
         {QStringLiteral("FileNo"), FileNo},
         {QStringLiteral("FDFileType"), FDFileType},
         {QStringLiteral("FDFileNo"), FDFileNo}});
}

QHash<QString, platform::Variant> clsProjInput_Tarvo5::ItemKey() const {
    return {{QStringLiteral("FileType"), FileType},     {QStringLiteral("FileNo"), FileNo},
            {QStringLiteral("FDFileType"), FDFileType}, {QStringLiteral("FDFileNo"), FDFileNo},
            {QStringLiteral("BNo"), levels.BNo},        {QStringLiteral("XNo"), levels.XNo},
            {QStringLiteral("MNo"), levels.MNo},        {QStringLiteral("JNo"), levels.JNo}};
}

std::shared_ptr<dao::Recordset> clsProjInput_Tarvo5::Item_Load(const QString& table) {
    const bool counted = table.compare(QStringLiteral("GYBB05"), Qt::CaseInsensitive) == 0 ||
                         table.compare(QStringLiteral("GYBB06"), Qt::CaseInsensitive) == 0;
    return Source()->OpenRecordset(
        QStringLiteral("SELECT * FROM [") + table + QStringLiteral("] WHERE ") + kTarvo5ItemFilter +
            (counted ? QStringLiteral(" AND ItemCount <> 0") : QString()) + QStringLiteral(" ORDER BY rowid"),
        dao::dbOpenSnapshot, ItemKey());
}

std::shared_ptr<dao::Recordset> clsProjInput_Tarvo5::DEID_Load(const QString& table) {
    return Source()->OpenRecordset(
        QStringLiteral("SELECT * FROM [") + table + QStringLiteral("] WHERE DEID = :DEID ORDER BY rowid"),
        dao::dbOpenSnapshot, {{QStringLiteral("DEID"), DEID}});
}

bool clsProjInput_Tarvo5::HasDEIDRows(const QString& table) {
    auto it = deidsOf_.find(table);
    if (it == deidsOf_.end()) {
        QSet<std::int32_t> deids;
        try {
            auto rs = Source()->OpenRecordset(
                QStringLiteral("SELECT DISTINCT DEID FROM [") + table + QStringLiteral("] WHERE DEID IS NOT NULL"),
                dao::dbOpenSnapshot);
            for (; !rs->IsEOF(); rs->MoveNext()) deids.insert(rs->Fields(0).Value().ToInt());
        } catch (const platform::Error& e) {
            // A table the source lacks (or cannot be read) adjusts no line: its
            // step is skipped for the whole import and named once at the end.
            Skipped_Add(table, e.Description());
        }
        it = deidsOf_.insert(table, deids);
    }
    return it->contains(DEID);
}

std::shared_ptr<dao::Recordset> clsProjInput_Tarvo5::FileNo_Load(const QString& table, const QString& n) {
    return Source()->OpenRecordset(
        QStringLiteral("SELECT * FROM [") + table + QStringLiteral("] WHERE FileNo = :n ORDER BY rowid"),
        dao::dbOpenSnapshot, {{QStringLiteral("n"), n}});
}

std::shared_ptr<dao::Recordset> clsProjInput_Tarvo5::FileMng_Seek(std::int16_t intFileType, const QString& strFileNo) {
    auto rs = Source()->OpenRecordset(
        QStringLiteral("SELECT * FROM FileMng WHERE FileType = :t AND FileNo = :n ORDER BY rowid"), dao::dbOpenSnapshot,
        {{QStringLiteral("t"), intFileType}, {QStringLiteral("n"), strFileNo}});
    return rs->IsEOF() ? nullptr : rs;
}

QString clsProjInput_Tarvo5::WBS_XMJ() { return ProjImport::WBS_XMJ(levels, intMe, Class); }

QString clsProjInput_Tarvo5::WBS_Parent() { return ProjImport::WBS_Parent(levels); }

// ---- the driver ----------------------------------------------------------------

void clsProjInput_Tarvo5::Project_AddNew(dao::Recordset& rsFileMng) {
    if (!Project_Import(rsFileMng) || !basMain::gclsProject) return;
    if (const std::shared_ptr<clsFile_XX> file = basMain::gclsProject->mFiles_XX().SelectedFile())
        emit file->Imported();
}

bool clsProjInput_Tarvo5::Project_Import(dao::Recordset& rsFileMng) {
    const platform::Variant fileNo = V5Val(rsFileMng, QStringLiteral("FileNo"));
    if (fileNo.IsMissing()) {
        vb::MsgBox(QStringLiteral("该项目没有文件编号，不能导入！"));
        return false;
    }
    FlagGuard importingV5(basMain::blnImportingV5);
    FlagGuard importing(basMain::blnImporting);
    vb::HourglassGuard busy;

    FileType = static_cast<std::int16_t>(V5Int(rsFileMng, QStringLiteral("FileType")));
    FileNo = fileNo.ToString();
    // A row of another kind (a unit-price file's, 8) makes no project: its
    // files would be looked for under a kind that holds none.
    if (!Kinds::FindProject(FileType)) TransferCheck::Refuse(dbPath_, QStringLiteral("FileMng"), QStringLiteral("FileType"));
    const QString strName = V5Txt(rsFileMng, QStringLiteral("Name"));
    lngFID_YS.reset();
    lngFID_GS.reset();
    lngFID_FX.reset();
    lngFID_ZH.reset();
    skipped_.clear();

    skippedRows_.clear();
    skippedDetails_.clear();
    deidsOf_.clear();
    // The linked tables of the source, named once at the end.
    dao::LinkedTablesNotice linkedTables;
    dao::LinkedTablesNotice::Record(staged_->LinkedTables());
    Keys_Check();
    Orphans_Check();

    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    std::optional<dao::ListPosition> previous;
    try {
        previous.emplace(db.tblProject);
    } catch (const dao::DbError&) {
        // no current row: nothing to go back to
    }
    QuotaLibraryDb::ImportUndo libraryFiles;
    // One read transaction of the staged copy for the whole import: its many
    // small queries share one lock instead of taking and dropping it each.
    dao::Transaction sourceReads(*Source());
    dao::Transaction trans(*db.Database());
    bool opened = false;
    QString freeName = strName;
    try {
        // A project of the user's of that name and kind already makes this one "名(2)".
        freeName = ProjectName::Free(db, FileType, strName);
        db.Project_AddNew(FileType);
        db.tblProject->Edit();
        db.tblProject->Fields(QStringLiteral("Name")) = platform::Variant(freeName);
        // The source's number, so that the project is listed and titled by it.
        db.tblProject->Fields(QStringLiteral("FileNo")) = platform::Variant(FileNo);
        db.tblProject->Fields(QStringLiteral("UserName")) =
            platform::Variant(db.LoggedInUserName ? db.LoggedInUserName() : QString());
        db.tblProject->Update();
        db.tblProject->SetBookmark(db.tblProject->LastModified());
        opened = true;
        db.ProjOpen();
        Files_Input();
        trans.Commit();
        libraryFiles.Commit();
        if (previous) previous->Release();
    } catch (...) {
        if (db.tblProject->EditMode() != dao::dbEditNone) db.tblProject->CancelUpdate();
        if (opened && db.ProjectCloser) {
            try {
                db.ProjectCloser();
            } catch (...) {
                // the import's own error is the one to report
            }
        }
        try {
            trans.Rollback();
        } catch (const platform::Error&) {
            // the import's own error is the one to report
        }
        libraryFiles.Restore();
        throw;
    }
    busy.Release();
    ProjectName::Renamed_Tell(strName, freeName);
    if (!skipped_.isEmpty())
        vb::MsgBox(QStringLiteral("以下文件无法导入，已跳过：") + skipped_.join(QStringLiteral("、")));
    if (!skippedRows_.isEmpty()) {
        // At most 20 entries in the box; all of them, with their errors, in the details.
        QStringList shown = skippedRows_.mid(0, 20);
        if (skippedRows_.size() > 20) shown << QStringLiteral("……共%1处").arg(skippedRows_.size());
        vb::MsgBox(QStringLiteral("以下数据无法导入，已跳过：") + vb::vbCrLf + shown.join(vb::vbCrLf), vb::vbOKOnly,
                   QString(), skippedDetails_.join(vb::vbCrLf));
    }
    if (const QString text = linkedTables.Message(); !text.isEmpty()) vb::MsgBox(text);
    return true;
}

void clsProjInput_Tarvo5::Files_Input() {
    clsProject& project = *basMain::gclsProject;
    std::shared_ptr<dao::Recordset> rs;
    Reading(QStringLiteral("FDFileMng"), [&] { rs = FDFileMng_Load(); });
    // The key of the first file row skipped, when every row of the project is.
    QString firstSkipped;
    bool anyImported = false;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        platform::Variant type, number, name;
        std::optional<FType> target;
        Reading(QStringLiteral("FDFileMng"), [&] {
            type = V5Val(*rs, QStringLiteral("FDFileType"));
            number = V5Val(*rs, QStringLiteral("FDFileNo"));
            name = V5Val(*rs, QStringLiteral("Name"));
            target = type.IsMissing() || !IsFileNumber(number) ? std::nullopt : Tarvo5Kinds::TargetOf(vb::CLng(type));
        });
        if (!target) {
            // A row of no file kind, or whose number links no rows, is not
            // imported; its parameters and items never reach another file.
            Skipped_File(!name.IsMissing() && !name.ToString().isEmpty() ? name.ToString()
                         : number.IsMissing()                            ? QString()
                                                                         : number.ToString());
            if (firstSkipped.isEmpty())
                firstSkipped = IsFileNumber(number) ? QStringLiteral("FDFileType") : QStringLiteral("FDFileNo");
            continue;
        }
        anyImported = true;
        Reading(QStringLiteral("FDFileMng，文件") + number.ToString(), [&] {
            // Each a number (V5Num refuses what is none), Null kept as Null.
            for (const char* column : {"YHMonth", "ZZRate", "ZZYears"})
                if (!V5Val(*rs, QLatin1String(column)).IsMissing()) ProjImport::V5Num(*rs, QLatin1String(column));
            YHMonth = V5Val(*rs, QStringLiteral("YHMonth"));
            ZZRate = V5Val(*rs, QStringLiteral("ZZRate"));
            ZZYears = V5Val(*rs, QStringLiteral("ZZYears"));
            OptJG0 = static_cast<std::int16_t>(V5Int(*rs, QStringLiteral("OptJG0")));
            // The factor and the switch by the same rule (Null: 0 and off).
            JGXS = static_cast<float>(ProjImport::V5Num(*rs, QStringLiteral("JGXS")));
            OptYB0 = ProjImport::V5Num(*rs, QStringLiteral("OptYB0")) != 0;
        });
        FDFileType = static_cast<std::int16_t>(vb::CLng(type));
        FDFileNo = number.ToString();
        fileName_ = name.IsMissing() ? FDFileNo : name.ToString();

        // The new file, as the new-file starters make it: a bid section with
        // blnNewXX raised, so that it starts from the bid-file item template.
        QString key;
        {
            FlagGuard newXX(basMain::blnNewXX, Kinds::Of(*target).bidSection);
            key = project.AddItem(*target, QString());
        }
        std::shared_ptr<clsFile_XX> file = project.mFiles_XX().Item(key);
        if (!file) throw platform::Error(dao::errGeneric, QStringLiteral("不能建立文件：") + FDFileNo);
        ClickNode(key);
        if (project.mFiles_XX().SelectedFile() != file)
            throw platform::Error(dao::errGeneric, QStringLiteral("不能打开文件：") + FDFileNo);
        if (!name.IsMissing()) {
            file->File_SetName(name.ToString());
            if (ProjectView* view = ProjectView::Get()) view->Node_SetText(project, key, name.ToString());
        }

        Reading(QStringLiteral("FDParam，文件") + FDFileNo, [&] { FDParam_Input(); });
        // The items go into the file's tree in memory; the windows read them
        // when the import is over.
        itemlist::ItemListRows rows;
        List_Input(rows);
        rows.aDeepSeach();
        file->Items_Mark();
        // The file's items and calculation rows were written behind the windows:
        // the commit tells the windows that show them.
        file->Changes_Mark(clsFile_XX::Change::SubItems);
    }
    // A project whose every file row is skipped would arrive empty: the source
    // is refused instead, naming the key of the first row skipped.
    if (!anyImported && !firstSkipped.isEmpty())
        TransferCheck::Refuse(QDir::toNativeSeparators(dbPath_), QStringLiteral("FDFileMng"), firstSkipped);
}

void clsProjInput_Tarvo5::ClickNode(const QString& strKey) {
    clsProject& project = *basMain::gclsProject;
    if (ProjectView* view = ProjectView::Get()) view->Node_Select(project, strKey);
    project.treProject_NodeClick(strKey);
}

std::optional<std::int32_t>& clsProjInput_Tarvo5::LibraryMember(std::int16_t kind) {
    const auto& kinds = Tarvo5Kinds::LibraryKinds();
    if (kind == kinds[1].kind) return lngFID_GS;
    if (kind == kinds[2].kind) return lngFID_FX;
    if (kind == kinds[3].kind) return lngFID_ZH;
    return lngFID_YS;
}
