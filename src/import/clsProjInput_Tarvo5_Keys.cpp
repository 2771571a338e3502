// The checks of a version-5 source before its rows are imported, the naming
// of the table an error came from, and the quota-line steps that are skipped
// rather than ending the import.

#include <QDir>
#include <cmath>
#include <vector>

#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/TransferCheck.h"
#include "database/clsDB_Tarvo.h"
#include "import/Tarvo5Kinds.h"
#include "import/Tarvo5Rows.h"
#include "import/clsProjInput_Tarvo5.h"
#include "platform/Errors.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbError.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlText.h"

namespace {

const QStringList& Tarvo5ItemKey() {
    static const QStringList key{QStringLiteral("FileType"), QStringLiteral("FileNo"), QStringLiteral("FDFileType"),
                                 QStringLiteral("FDFileNo"), QStringLiteral("BNo"),    QStringLiteral("XNo"),
                                 QStringLiteral("MNo"),      QStringLiteral("JNo")};
    return key;
}

// True for a value that is no whole number of 32 bits (Null included).
QString NotLongNumber(const QString& column) {
    return TransferCheck::NotWholeNumber(column) +
           QStringLiteral(" OR %1 NOT BETWEEN -2147483648 AND 2147483647").arg(dao::jetsql::Ident(column));
}

// True for an item level that is no whole number from 0 to 32767 (Null
// included): a level below 0 makes no item code.
QString NotLevel(const QString& column) {
    return TransferCheck::NotShortNumber(column) + QStringLiteral(" OR %1 < 0").arg(dao::jetsql::Ident(column));
}

// True for a file or project number that is no whole number from 0 to
// 2147483647 (Null included): a number that is no whole one, or past 32 bits,
// and a text that is not made of 1 to 10 digits ("007" is 7; "abc", "1.5",
// "1e300" and "" are no number). Such a number links no rows: the rows keyed by
// it would be left out without a word.
QString NotFileNumber(const QString& column) {
    return QStringLiteral(
               "%1 IS NULL OR CASE typeof(%1) "
               "WHEN 'integer' THEN %1 NOT BETWEEN 0 AND 2147483647 "
               "WHEN 'real' THEN %1 <> CAST(%1 AS INTEGER) OR %1 NOT BETWEEN 0 AND 2147483647 "
               "WHEN 'text' THEN %1 = '' OR length(%1) > 10 OR %1 GLOB '*[^0-9]*' OR CAST(%1 AS INTEGER) > 2147483647 "
               "ELSE 1 END")
        .arg(dao::jetsql::Ident(column));
}

// Whether two rows of table that hold for condition have the same values in
// columns.
bool RepeatsWhere(dao::Database& db, const QString& table, const QStringList& columns, const QString& condition) {
    QStringList quoted;
    for (const QString& c : columns) quoted << dao::jetsql::Ident(c);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT 1 FROM ") + dao::jetsql::Ident(table) +
                                   QStringLiteral(" WHERE ") + condition + QStringLiteral(" GROUP BY ") +
                                   quoted.join(QStringLiteral(", ")) + QStringLiteral(" HAVING COUNT(*) > 1 LIMIT 1"),
                               dao::dbOpenSnapshot);
    return !rs->IsEOF();
}

// The word a linked file of the FileMng kind is listed by when it is skipped
// ("补充定额5", "单价文件1", "费率文件2"); empty for a project's kind and any
// other.
QString LinkedFileWord(std::int16_t fileType) {
    if (Tarvo5Kinds::FindLibraryKind(fileType)) return QStringLiteral("补充定额");
    const Kinds::FileKind* kind = Kinds::FindFile(fileType);
    if (!kind || Kinds::FindProject(fileType)) return QString();
    if (kind->type == FType::DJ) return QStringLiteral("单价文件");
    if (kind->type == FType::FL) return QStringLiteral("费率文件");
    return QString();
}

}  // namespace

void clsProjInput_Tarvo5::Keys_Check() {
    using namespace TransferCheck;
    dao::Database& db = *Source();
    const QString path = dbPath_;
    const auto has = [&](const QString& table) { return db.TableExists(table); };
    // A key column the table lacks, or a value of it that fails condition
    // (the first such value named in the details).
    const auto column = [&](const QString& table, const QString& name, const QString& condition) {
        if (!HasColumn(db, table, name)) Refuse(path, table, name);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM %2 WHERE %3 LIMIT 1")
                                       .arg(dao::jetsql::Ident(name), dao::jetsql::Ident(table), condition),
                                   dao::dbOpenSnapshot);
        if (!rs->IsEOF())
            throw platform::Error(
                kErrDamaged, DamagedText(path, table, name),
                NotANumberText(rs->Fields(0).Value().IsNull() ? platform::Variant(QString()) : rs->Fields(0).Value()));
    };
    const auto columns = [&](const QString& table, const QStringList& names) {
        for (const QString& n : names)
            if (!HasColumn(db, table, n)) Refuse(path, table, n);
    };

    // The projects and the files linked to them, by kind and number.
    const QString projects = QStringLiteral("FileMng");
    Reading(projects, [&] {
        column(projects, QStringLiteral("FileType"), TransferCheck::NotShortNumber(QStringLiteral("FileType")));
        columns(projects, {QStringLiteral("FileNo")});
        // A project's number that is none refuses the source. A linked file's
        // ("../../x") is the number of no parameter: that file is skipped and
        // listed, as a linked file of damaged rows is.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT FileType, FileNo FROM FileMng WHERE ") +
                                       NotFileNumber(QStringLiteral("FileNo")) + QStringLiteral(" ORDER BY rowid"),
                                   dao::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString word = LinkedFileWord(static_cast<std::int16_t>(rs->Fields(0).Value().ToInt()));
            if (word.isEmpty()) Refuse(path, projects, QStringLiteral("FileNo"));
            QString number = rs->Fields(1).Value().IsNull() ? QString() : rs->Fields(1).Value().ToString();
            if (number.size() > 20) number = number.left(20) + QStringLiteral("…");
            Skipped_File(word + number + QStringLiteral("（FileMng.FileNo）"));
        }
    });
    const QString files = QStringLiteral("FDFileMng");
    if (has(files)) {
        Reading(files, [&] {
            columns(files, Tarvo5ItemKey().mid(0, 4));
            column(files, QStringLiteral("FileType"), TransferCheck::NotShortNumber(QStringLiteral("FileType")));
            column(files, QStringLiteral("FileNo"), NotFileNumber(QStringLiteral("FileNo")));
            column(files, QStringLiteral("FDFileType"),
                   QStringLiteral("FDFileType IS NOT NULL AND (") + NotShortNumber(QStringLiteral("FDFileType")) +
                       QStringLiteral(")"));
            if (RepeatsWhere(db, files, Tarvo5ItemKey().mid(0, 4),
                             QStringLiteral("FDFileType IS NOT NULL AND FDFileNo IS NOT NULL")))
                Refuse(path, files);
        });
    }
    // The parameters of a file: its key, the row they set and the value.
    const QString params = QStringLiteral("FDParam");
    if (has(params)) {
        Reading(params, [&] {
            for (const QString& k : {QStringLiteral("FileType"), QStringLiteral("FDFileType"), QStringLiteral("RowNo")})
                column(params, k, NotShortNumber(k));
            for (const QString& k : {QStringLiteral("FileNo"), QStringLiteral("FDFileNo")})
                column(params, k, NotFileNumber(k));
            column(params, QStringLiteral("PValue"), NotNumber(QStringLiteral("PValue")));
        });
    }
    for (const char* name : {"BBXMJ", "No1Comput", "TZDJ", "FLXMJ", "GYBB05", "GYBB06"}) {
        const QString table = QString::fromLatin1(name);
        if (!has(table)) continue;
        Reading(table, [&] {
            columns(table, Tarvo5ItemKey());
            for (const QString& kind : {QStringLiteral("FileType"), QStringLiteral("FDFileType")})
                column(table, kind, NotShortNumber(kind));
            for (const QString& number : {QStringLiteral("FileNo"), QStringLiteral("FDFileNo")})
                column(table, number, NotFileNumber(number));
            for (const QString& level :
                 {QStringLiteral("BNo"), QStringLiteral("XNo"), QStringLiteral("MNo"), QStringLiteral("JNo")})
                column(table, level, NotLevel(level));
        });
    }
    if (has(QStringLiteral("BBXMJ")))
        Reading(QStringLiteral("BBXMJ"), [&] {
            if (RepeatsWhere(db, QStringLiteral("BBXMJ"), Tarvo5ItemKey(), QStringLiteral("1")))
                Refuse(path, QStringLiteral("BBXMJ"));
        });
    if (has(QStringLiteral("No1Comput")))
        Reading(QStringLiteral("No1Comput"), [&] {
            const QString deid = QStringLiteral("DEID");
            column(QStringLiteral("No1Comput"), deid, NotLongNumber(deid));
            if (Repeats(db, QStringLiteral("No1Comput"), deid)) Refuse(path, QStringLiteral("No1Comput"), deid);
        });
    for (const char* name : {"No1RCJ", "TZPB_SJ", "TZPB_HL", "TZRCJ", "TZZB"}) {
        const QString table = QString::fromLatin1(name);
        if (!has(table)) continue;
        Reading(table, [&] { column(table, QStringLiteral("DEID"), NotLongNumber(QStringLiteral("DEID"))); });
    }
    // A consumption row without a resource code is no row of any resource.
    if (has(QStringLiteral("No1RCJ")))
        Reading(QStringLiteral("No1RCJ"), [&] {
            column(QStringLiteral("No1RCJ"), QStringLiteral("RCJCode"), NotLongNumber(QStringLiteral("RCJCode")));
        });
    // The rows of GYBB05 and GYBB06 that are read: ItemCount not 0. A row's
    // number that cannot be read (Null included) would drop the row unseen.
    for (const char* name : {"GYBB05", "GYBB06"}) {
        const QString table = QString::fromLatin1(name);
        if (!has(table)) continue;
        Reading(table, [&] {
            const QString count = QStringLiteral("ItemCount");
            const QString read = QStringLiteral("ItemCount <> 0");
            column(table, count, NotLongNumber(count));
            if (RepeatsWhere(db, table, Tarvo5ItemKey() + QStringList{count}, read)) Refuse(path, table, count);
        });
    }
    if (has(QStringLiteral("TZDJ")))
        Reading(QStringLiteral("TZDJ"), [&] {
            const QString code = QStringLiteral("RCJCode");
            columns(QStringLiteral("TZDJ"), {code});
            if (RepeatsWhere(db, QStringLiteral("TZDJ"), Tarvo5ItemKey() + QStringList{code}, QStringLiteral("1")))
                Refuse(path, QStringLiteral("TZDJ"), code);
        });
}

namespace {

// The tables of the files a cost file names, keyed by FileNo alone.
const char* const kTarvo5FileTables[] = {
    "DJParam",     "DJFile",         "CLComput",    "CLYJComput", "CLYJ_No1Comput", "CLYJ_No1RCJ",
    "CLYFComput",  "CLYF_No1Comput", "CLYF_No1RCJ", "FLParam",    "GYBB04",         "XMDE_YS",
    "XMDE_GS",     "XMDE_FX",        "XMDE_ZH",     "DEYS",       "DEGS",           "DEFX",
    "DEZH"};

}  // namespace

void clsProjInput_Tarvo5::Orphans_Check() {
    dao::Database& db = *Source();
    for (const char* name : kTarvo5FileTables) {
        const QString table = QString::fromLatin1(name);
        const QString fileNo = QStringLiteral("FileNo");
        if (!db.TableExists(table) || !TransferCheck::HasColumn(db, table, fileNo)) continue;
        std::int32_t rows = 0;
        Reading(table, [&] {
            auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + dao::jetsql::Ident(table) +
                                           QStringLiteral(" WHERE ") + NotFileNumber(fileNo),
                                       dao::dbOpenSnapshot);
            rows = rs->Fields(0).Value().ToInt();
        });
        if (rows > 0)
            Skipped_Add(table + QStringLiteral("：%1行没有文件编号").arg(rows), table + QStringLiteral(".FileNo"));
    }
}

namespace {

// What the import of a linked file reads of one table, all of it selected by
// the file's FileNo: the columns it reads by name, the codes that must be
// whole numbers in each of the file's rows, and the key that each row holds to
// itself (empty where a repeat is read as the import reads it: the first price
// of a code, the last fee class and the last parameter of a code).
struct LinkedTable {
    QString table;
    QStringList columns;
    QStringList codes;
    QStringList unique;
    // Columns that, where not Null, must hold a whole number of 32 bits (a
    // fee parameter's item: a Null one is passed over).
    QStringList numbers = {};
    // Text columns written into a column of at most that many characters, in
    // the rows that condition picks (a library's chapters and sections).
    struct Bounded {
        QString column;
        int size;
        QString condition;
    };
    std::vector<Bounded> bounded = {};
};

// Whether a linked file's name can name its file: a library's title (without
// folder and extension) becomes its file name in "定额标准", with the extension
// and the mark of a running import after it, within the 255 bytes a file name
// takes.
bool FitsFileName(const QString& name) {
    constexpr qsizetype kTitleBytes = 255 - 4 - 14;  // ".DE1", ".before-import"
    return basPublic::File_Title(basPublic::Path_File(name)).toUtf8().size() <= kTitleBytes;
}

std::vector<LinkedTable> LinkedTablesOf(FType type) {
    const auto L = [](std::initializer_list<const char*> names) {
        QStringList list;
        for (const char* n : names) list << QString::fromLatin1(n);
        return list;
    };
    if (const Tarvo5Kinds::LibraryKind* library = Tarvo5Kinds::FindLibraryKind(Kinds::ToInt(type))) {
        // A chapter's or section's name (a code below the kind's bound) goes
        // into the library's List.Name of 255 characters.
        return {{QString::fromLatin1(library->listTable), L({"FileNo", "Code", "Name", "Unit", "DE999"}), L({"Code"}),
                 L({"Code"}), {}, {{QStringLiteral("Name"), 255, QStringLiteral("Code < %1").arg(library->bound)}}},
                {QString::fromLatin1(library->valueTable),
                 L({"FileNo", "DECode", "RCJCode", "Value", "Name", "Unit", "DJValue"}), L({"DECode", "RCJCode"}),
                 L({"DECode", "RCJCode"})}};
    }
    if (type == FType::DJ) {
        std::vector<LinkedTable> tables{
            {QStringLiteral("DJParam"), L({"FileNo"}), {}, L({"FileNo"})},
            {QStringLiteral("DJFile"), L({"FileNo", "Code", "Value"}), L({"Code"}), {}},
            {QStringLiteral("CLComput"), L({"FileNo", "Code"}), L({"Code"}), L({"Code"})},
        };
        // The two price chains of materials: the rows of a material, its lines
        // and their consumption, keyed as the system's tables key them.
        for (const char* chain : {"CLYJ", "CLYF"}) {
            const QString c = QString::fromLatin1(chain);
            tables.push_back({c + QStringLiteral("Comput"), L({"FileNo", "Code", "Name"}), L({"Code"}),
                              L({"Code", "Name"})});
            tables.push_back({c + QStringLiteral("_No1Comput"), L({"FileNo", "Code", "Name", "DECode"}),
                              L({"Code", "DECode"}), L({"Code", "Name", "DECode"})});
            tables.push_back({c + QStringLiteral("_No1RCJ"), L({"FileNo", "Code", "Name", "DECode", "RCJCode"}),
                              L({"Code", "DECode", "RCJCode"}), L({"Code", "Name", "DECode", "RCJCode"})});
        }
        return tables;
    }
    if (type == FType::FL)
        return {{QStringLiteral("FLParam"), L({"FileNo", "XM_ID", "PValue"}), {}, {}, L({"XM_ID"})},
                {QStringLiteral("GYBB04"), L({"FileNo", "Code"}), L({"Code"}), {}}};
    return {};
}

}  // namespace

QString clsProjInput_Tarvo5::RelatedFile_Damage(const QString& n, FType type, dao::Recordset& rsFileMng) {
    dao::Database& db = *Source();
    // The name becomes the file's name (and a library's file name in "定额标准").
    QString name;
    Reading(QStringLiteral("FileMng"), [&] { name = ProjImport::V5Txt(rsFileMng, QStringLiteral("Name")); });
    if (!FitsFileName(name)) return QStringLiteral("FileMng.Name");
    for (const LinkedTable& t : LinkedTablesOf(type)) {
        if (!db.TableExists(t.table)) return t.table;
        for (const QString& c : t.columns)
            if (!TransferCheck::HasColumn(db, t.table, c)) return t.table + QLatin1Char('.') + c;
        // ToolNo, where the table has it, tells a material's tools apart.
        QStringList unique = t.unique;
        if (!unique.isEmpty() && TransferCheck::HasColumn(db, t.table, QStringLiteral("ToolNo")) &&
            t.table.startsWith(QStringLiteral("CLYF")))
            unique.insert(1, QStringLiteral("ToolNo"));
        QString damage;
        Reading(t.table, [&] {
            const QString ofFile = QStringLiteral("FileNo = ") + dao::Quote(n);
            for (const QString& c : t.codes)
                if (TransferCheck::Any(db, t.table,
                                       ofFile + QStringLiteral(" AND (") + NotLongNumber(c) + QStringLiteral(")"))) {
                    damage = t.table + QLatin1Char('.') + c;
                    return;
                }
            for (const QString& c : t.numbers)
                if (TransferCheck::Any(db, t.table,
                                       ofFile + QStringLiteral(" AND %1 IS NOT NULL AND (").arg(dao::jetsql::Ident(c)) +
                                           NotLongNumber(c) + QStringLiteral(")"))) {
                    damage = t.table + QLatin1Char('.') + c;
                    return;
                }
            for (const LinkedTable::Bounded& b : t.bounded)
                if (TransferCheck::Any(db, t.table,
                                       ofFile + QStringLiteral(" AND (") + b.condition +
                                           QStringLiteral(") AND length(%1) > %2").arg(dao::jetsql::Ident(b.column)).arg(b.size))) {
                    damage = t.table + QLatin1Char('.') + b.column;
                    return;
                }
            if (!unique.isEmpty() && RepeatsWhere(db, t.table, unique, ofFile))
                damage = unique.size() == 1 ? t.table + QLatin1Char('.') + unique.front() : t.table;
        });
        if (!damage.isEmpty()) return damage;
    }
    return QString();
}

bool clsProjInput_Tarvo5::IsFileNumber(const platform::Variant& number) {
    constexpr double kLargest = 2147483647.0;
    if (number.IsMissing()) return false;
    if (number.IsString()) {
        const QString text = number.ToString();
        if (text.isEmpty() || text.size() > 10) return false;
        for (const QChar c : text)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        return text.toLongLong() <= static_cast<qlonglong>(kLargest);
    }
    if (!number.IsNumber()) return false;
    const double value = number.ToDouble();
    return value >= 0 && value <= kLargest && value == std::floor(value);
}

void clsProjInput_Tarvo5::Reading(const QString& where, const std::function<void()>& step) {
    try {
        step();
    } catch (const platform::Error& e) {
        const QString path = QDir::toNativeSeparators(dbPath_);
        const QString refused = QStringLiteral("文件已损坏或不是本程序导出的文件：") + path;
        if (e.Description().startsWith(refused) || e.Description().startsWith(TransferCheck::DamagedText(dbPath_)))
            throw;  // a refusal of its own
        if (dao::IsDiskFailure(e)) throw;  // the disk's, not the source's
        QString details = e.Description();
        if (!e.Details().isEmpty()) details += QStringLiteral("\r\n") + e.Details();
        throw platform::Error(e.Number(), refused + QStringLiteral("（") + where + QStringLiteral("）"), details);
    }
}

bool clsProjInput_Tarvo5::Skippable(const QString& entry, const std::function<void()>& step) {
    dao::Transaction savepoint(*basMain::gclsDB_Tarvo->Database());
    try {
        step();
        savepoint.Commit();
        return true;
    } catch (const platform::Error& e) {
        try {
            savepoint.Rollback();
        } catch (const platform::Error&) {
            // the step's own error is the one to record
        }
        QString details = e.Description();
        if (!e.Details().isEmpty()) details += QStringLiteral("\r\n") + e.Details();
        Skipped_Add(entry, details);
        return false;
    }
}

void clsProjInput_Tarvo5::Skipped_Add(const QString& entry, const QString& details) {
    if (skippedRows_.contains(entry)) return;
    skippedRows_ << entry;
    skippedDetails_ << entry + QStringLiteral("：") + details;
}

void clsProjInput_Tarvo5::Skipped_File(const QString& entry) {
    if (!skipped_.contains(entry)) skipped_ << entry;
}
