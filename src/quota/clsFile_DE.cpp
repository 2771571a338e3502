// The quota library object: opening the library database, its section list and
// quota tables, look-ups by quota code, the section texts and the printed
// quota. Selection and base prices are in clsFile_DE_Select.cpp, the transfer
// in clsFile_DE_Transfer.cpp.

#include "quota/clsFile_DE.h"

#include <QPointer>
#include <exception>

#include "database/FileRegistry.h"
#include "database/Kinds.h"
#include "database/LibraryImportUndo.h"
#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "database/Schema.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/report/LinePrinter.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"

namespace {

using dao::Num;

void CloseRecordset(std::shared_ptr<dao::Recordset>& rs) {
    if (rs) {
        try {
            rs->Close();
        } catch (const std::exception&) {
            // ignored: a recordset that cannot close is released all the same
        }
        rs.reset();
    }
}

}  // namespace

clsFile_DE::~clsFile_DE() { Close(); }

void clsFile_DE::Close() {
    CloseRecordset(rsList);
    CloseRecordset(rsSubList);
    CloseRecordset(rsValue);
    CloseRecordset(tblSubList);
    CloseRecordset(tblList_DEDJ);
    if (db_) {
        db_->Close();
        db_.reset();
    }
}

dao::Database& clsFile_DE::Db() const {
    if (!db_ || !db_->IsOpen())
        throw dao::DbError(dao::errObjectInvalid, QStringLiteral("定额库未能打开：") + strDBPath_);
    return *db_;
}

int clsFile_DE::SectionLength() const {
    const Kinds::FileKind* kind = Kinds::FindFile(intFType);
    return kind && kind->library ? kind->library->sectionLength : 0;
}

void clsFile_DE::SetDBPath(const QString& strPath) {
    Close();
    strDBPath_ = strPath;
    try {
        // What an import that never committed (the program ended during it)
        // wrote into the library is undone before anyone reads it.
        QuotaLibraryDb::ImportUndo::Recover(strPath);
        if (!vb::FileExists(strPath)) {
            // A library whose file went missing starts again from the template of its kind;
            // one that the running import makes is no missing library (the import tells its own end).
            if (!QuotaLibraryDb::ImportUndo::Makes(strPath))
                vb::MsgBox(QStringLiteral("定额库：") + strPath + QStringLiteral("不存在，软件复制定额模板！"));
            dao::Database::CopyDatabaseFile(QuotaLibraryDb::TemplatePath(basMain::strAppPath, intFType), strPath);
        }
        if (dao::IsJetDatabase(strPath)) {
            // A library file of an older installation (Jet) is never opened, copied
            // over or renamed here: it is imported from elsewhere.
            vb::MsgBox(QuotaLibraryDb::OldFormatText(strPath), vb::vbOKOnly);
            return;
        }
        try {
            db_ = dao::Database::OpenDatabase(strPath);  // library files carry no password
        } catch (const dao::DbError& e) {
            // A file of the old Jet format is refused with its reason and stays closed.
            if (e.Number() == dao::errUnrecognizedFormat) vb::MsgBox(e.Description(), vb::vbOKOnly);
            return;
        }
        try {
            Schema::Upgrade(*db_, Schema::LibraryUpgradeSteps(), Schema::kLibraryVersion);
        } catch (const platform::Error& e) {
            // A library of a newer layout is refused with its reason and stays closed.
            Close();
            vb::ShowError(e);
            return;
        }
        List_Load();
    } catch (const std::exception&) {
        // ignored: the library stays as far as it got; a closed one refuses every later use
    }
}

void clsFile_DE::List_Load() {
    dao::Database& db = Db();
    CloseRecordset(rsList);
    rsList = db.OpenRecordset(QStringLiteral("SELECT * FROM List ORDER BY Code"), dao::dbOpenDynaset);
    tblSubList = Table_Get(QStringLiteral("SubList"));
    tblList_DEDJ = Table_Get(QStringLiteral("List_DEDJ"));
}

const dao::MarkMap clsFile_DE::kMarkTables{"clsFile_DE", {{1u, "Reloaded"}}, {}};

void clsFile_DE::Reloaded_Mark() {
    const clsDB_Tarvo* db = basMain::gclsDB_Tarvo.get();
    const QPointer<clsFile_DE> self(this);
    marks_.Mark(db ? db->Database().get() : nullptr, 1u, [self](unsigned) {
        if (self) emit self->ListReloaded();
    });
}

std::shared_ptr<dao::Recordset> clsFile_DE::Table_Get(const QString& strTableName) {
    if (!db_ || !db_->IsOpen()) return nullptr;
    std::shared_ptr<dao::Recordset> tbl;
    try {
        tbl = db_->OpenRecordset(strTableName, dao::dbOpenTable);
    } catch (const std::exception&) {
        return nullptr;  // ignored: a table the library lacks gives none
    }
    try {
        tbl->SetIndex(QStringLiteral("PrimaryKey"));
    } catch (const std::exception&) {
        // ignored: a table without that index ([Value]) is walked in table order
    }
    return tbl;
}

void clsFile_DE::File_SetName(const QString& strName) {
    Name = strName;
    basMain::gclsDB_Tarvo->File_SetName(FID(), strName);
}

void clsFile_DE::SubList_Load(std::int32_t lngFirst, std::int32_t lngCount) {
    dao::Database& db = Db();
    CloseRecordset(rsSubList);
    if (lngCount > 0) {
        rsSubList = db.OpenRecordset(QStringLiteral("SELECT TOP ") + Num(lngCount) +
                                         QStringLiteral(" * FROM SubList WHERE Code >=") + Num(lngFirst) +
                                         QStringLiteral(" ORDER BY Code"),
                                     dao::dbOpenDynaset);
    } else {
        rsSubList =
            db.OpenRecordset(QStringLiteral("SELECT * FROM SubList WHERE Code =") + Num(lngFirst), dao::dbOpenDynaset);
    }
}

std::shared_ptr<dao::Recordset> clsFile_DE::GetSubItem(std::int32_t lngCode) {
    return Db().OpenRecordset(QStringLiteral("SELECT * FROM SubList WHERE Code = ") + Num(lngCode),
                              dao::dbOpenSnapshot);
}

QString clsFile_DE::GetItemName(std::int32_t lngCode) {
    dao::Database& db = Db();
    const int n = SectionLength();
    if (n <= 0) return {};
    const QString section = vb::Left(Num(lngCode), n);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Name FROM List WHERE Code = ") + section, dao::dbOpenSnapshot);
    return rs->IsEOF() ? QString() : rs->Fields(QStringLiteral("Name")).Value().ToString();
}

bool clsFile_DE::IsExist(std::int32_t lngCode) {
    Db();
    if (!tblSubList) throw dao::DbError(dao::errObjectNotFound, QStringLiteral("SubList"));
    tblSubList->Seek(QStringLiteral("="), {lngCode});
    return !tblSubList->NoMatch();
}

void clsFile_DE::SetDECode(std::int32_t lngCode) {
    lngDECode_ = lngCode;
    rsValue = Value_Load(lngCode);
}

std::int32_t clsFile_DE::FirstCode(std::int32_t lngSection) const {
    const Kinds::FileKind* kind = Kinds::FindFile(intFType);
    if (!kind || !kind->library) return 0;
    return lngSection * kind->library->sectionFactor + 1;
}

// Ordered by resource code: the adjustment engine walks the rows in this order.
std::shared_ptr<dao::Recordset> clsFile_DE::Value_Load(std::int32_t lngDECode) {
    // The code is bound, so that the statement is prepared once for every quota.
    return Db().OpenRecordset(QStringLiteral("SELECT * FROM [Value] WHERE DECode = :code ORDER BY RCJCode"),
                              dao::dbOpenDynaset, {{QStringLiteral("code"), lngDECode}});
}

// ---- section texts -------------------------------------------------------------------

QString clsFile_DE::Context_Get() { return Text_Get(QStringLiteral("Context")); }
void clsFile_DE::Context_Set(const QString& strText) { Text_Set(QStringLiteral("Context"), strText); }
QString clsFile_DE::Note_Get() { return Text_Get(QStringLiteral("Note")); }
void clsFile_DE::Note_Set(const QString& strText) { Text_Set(QStringLiteral("Note"), strText); }

QString clsFile_DE::Text_Get(const QString& strField) {
    Db();
    std::shared_ptr<dao::Recordset> tbl = Table_Get(QStringLiteral("TipText"));
    if (!tbl) {
        try {
            TipText_Create();
        } catch (const std::exception&) {
            // ignored: the library goes on without section texts
        }
        return {};
    }
    try {
        if (!rsList || rsList->IsEOF() || rsList->IsBOF()) return {};
        tbl->Seek(QStringLiteral("="), {rsList->Fields(QStringLiteral("Code")).Value().ToQVariant()});
        if (tbl->NoMatch()) return {};
        return tbl->Fields(strField).Value().ToString();  // Null reads ""
    } catch (const std::exception&) {
        return {};
    }
}

void clsFile_DE::Text_Set(const QString& strField, const QString& strText) {
    Db();
    std::shared_ptr<dao::Recordset> tbl = Table_Get(QStringLiteral("TipText"));
    if (!tbl) return;
    try {
        const platform::Variant code = rsList->Fields(QStringLiteral("Code")).Value();
        tbl->Seek(QStringLiteral("="), {code.ToQVariant()});
        if (tbl->NoMatch()) {
            tbl->AddNew();
            tbl->Fields(QStringLiteral("Code")) = code;
            tbl->Fields(QStringLiteral("Context")) = QString(QLatin1String(""));
            tbl->Fields(QStringLiteral("Note")) = QString(QLatin1String(""));
        } else {
            tbl->Edit();
        }
        tbl->Fields(strField) = strText.isNull() ? QString(QLatin1String("")) : strText;
        tbl->Update();
    } catch (const platform::Error& e) {
        // The text is not stored; the user learns why.
        if (tbl->EditMode() != dao::dbEditNone) tbl->CancelUpdate();
        vb::MsgBox(e.Description(), vb::vbOKOnly);
    }
}

// The table as the templates declare it, with the rows of the kind-1 template.
void clsFile_DE::TipText_Create() { QuotaLibraryDb::RepairTipText(Db(), basMain::strAppPath); }

// ---- printed quota -----------------------------------------------------------------

void clsFile_DE::Value_Print(const QString& strCode, report::LinePrinter& printer) {
    using report::PrintItem;
    const double left = basMain::lngLeftTwips;
    printer.SetCurrentX(left);
    const auto lngCode = static_cast<std::int32_t>(vb::Val(strCode));
    if (!IsExist(lngCode)) return;
    printer.Print({QStringLiteral("定额号：") + strCode,
                   QStringLiteral("名称：") + tblSubList->Fields(QStringLiteral("Name")).Value().ToString(),
                   QStringLiteral("单位：") + tblSubList->Fields(QStringLiteral("Unit")).Value().ToString()});
    printer.SetCurrentX(left);
    printer.Print({PrintItem::Tab(10), QStringLiteral("代号"), PrintItem::Tab(20), QStringLiteral("名称"),
                   PrintItem::Tab(55), QStringLiteral("单位"), PrintItem::Tab(65), QStringLiteral("定额单价"),
                   PrintItem::Tab(75), QStringLiteral("定额消耗")});
    std::shared_ptr<dao::Recordset> rs = Value_Select(lngCode);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        printer.SetCurrentX(left);
        printer.Print({PrintItem::Tab(10), rs->Fields(QStringLiteral("Code")).Value().ToString(), PrintItem::Tab(20),
                       rs->Fields(QStringLiteral("Name")).Value().ToString(), PrintItem::Tab(55),
                       rs->Fields(QStringLiteral("Unit")).Value().ToString(), PrintItem::Tab(65),
                       vb::Format(rs->Fields(QStringLiteral("List_DEDJ.Value")).Value(), QStringLiteral("0.00")),
                       PrintItem::Tab(75),
                       vb::Format(rs->Fields(QStringLiteral("Value.Value")).Value(), QStringLiteral("0.000"))});
    }
}

// Declared with the file registry members of clsDB_Tarvo.
std::shared_ptr<clsFile_DE> clsDB_Tarvo::File_DE_Load(std::int32_t lngFID) {
    auto file = std::make_shared<clsFile_DE>();
    file->SetFID(lngFID);
    if (!FileRegistry::Seek(*tblFileName, lngFID)) return nullptr;
    file->Name = tblFileName->Fields(QStringLiteral("Name")).Value().ToString();
    file->intFType = static_cast<std::int16_t>(tblFileName->Fields(QStringLiteral("FType")).Value().ToInt());
    file->UserName = tblFileName->Fields(QStringLiteral("UserName")).Value().ToString();
    // The kind first: a missing library is made from the template of its kind.
    const QString folder = vb::BuildPath(basMain::strAppPath, QStringLiteral("定额标准"));
    file->SetDBPath(vb::BuildPath(folder, file->Name + basPublic::File_Ext(static_cast<FType>(file->intFType))));
    return file;
}
