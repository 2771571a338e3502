// Damaged transfer files and standard texts are refused whole. For every
// importer a small valid export is made by the program itself; each case then
// spoils a copy of it (an empty file, random bytes, the file cut in half, a key
// table dropped, a key column Null or text, a row whose parent is missing, a
// repeated key or link) and imports the copy as the user does. Every case is
// refused with one Chinese message naming the file (and the table where one is
// at fault), and the system database's rows and the program folder's files are
// as before: no registry row, no library file and no template copy in
// "定额标准" is left behind.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include <sqlite3.h>

#include "database/QuotaLibraryDb.h"
#include "database/SystemDatabase.h"
#include "database/StandardText.h"
#include "feerate/StandardText_FL.h"
#include "platform/dao/Connection.h"
#include "platform/dao/JetSql.h"
#include "platform/vb/CommonDialog.h"
#include "project/clsFiles_DE.h"
#include "project_gui/ProjectFixture.h"
#include "quota/clsFile_DE.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"
#include "unitprice/StandardText_DJ.h"

namespace projecttest {
namespace {

using vb::FileDialogAnswer;
using vb::FileDialogRequest;

enum class Via { FileImport, ProjectImport, StandardText };
// What the importer reads.
enum class Format { CostFile, UnitPrice, FeeRate, Library, Project, TaxText, SupplyPriceText, FeeRateText };

// One importer: how its files are imported, what they hold, the exported
// member it starts from and its import filter.
struct Importer {
    const char* name;
    Via via;
    Format format;
    const char* member;  // file name of the valid export
    int filter;          // file import filter (1 route ... 10 composite index)
};

const Importer kImporters[] = {
    {"LX", Via::FileImport, Format::CostFile, "路线甲.LX", 1},
    {"DQ", Via::FileImport, Format::CostFile, "桥梁乙.DQ", 2},
    {"LXB", Via::FileImport, Format::CostFile, "路线标丙.LXB", 3},
    {"DQB", Via::FileImport, Format::CostFile, "桥梁标丁.DQB", 4},
    {"DJ", Via::FileImport, Format::UnitPrice, "单价甲.DJ", 5},
    {"FL", Via::FileImport, Format::FeeRate, "费率乙.FL", 6},
    {"DE1", Via::FileImport, Format::Library, "补充一.DE1", 7},
    {"DE3", Via::FileImport, Format::Library, "补充三.DE3", 8},
    {"DE5", Via::FileImport, Format::Library, "补充五.DE5", 9},
    {"DE7", Via::FileImport, Format::Library, "补充七.DE7", 10},
    {"TVP", Via::ProjectImport, Format::Project, "国道改建.TVP", 1},
    {"SJ", Via::StandardText, Format::TaxText, "养路费.TXT", 0},
    {"CLGY", Via::StandardText, Format::SupplyPriceText, "供应价.TXT", 0},
    {"FLDE", Via::StandardText, Format::FeeRateText, "费率标准.TXT", 0},
};

void PrintTo(const Importer& importer, std::ostream* os) { *os << importer.name; }

// A spoilt copy of the export: what to do to the copy at path, and what the
// message must hold besides the file's path (a table and column, or the
// importer's own words).
struct Case {
    QString name;
    std::function<void(const QString& path)> spoil;
    QString also;
    // The file the message names when it is not the spoilt copy itself (a
    // member of a project transfer: its name in the copy's folder).
    QString named;
};

// Raw SQL on a database file (not the layer's dialect), for spoiling.
void Sql(const QString& path, const QStringList& statements) {
    auto db = dao::Database::OpenDatabase(path);
    for (const QString& s : statements) db->connection()->Exec(s);
    db->Close();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The cases every file format shares.
std::vector<Case> DamagedFiles() {
    return {
        {"an empty file", [](const QString& p) { WriteBytes(p, QByteArray()); }, QString(), QString()},
        {"random bytes",
         [](const QString& p) {
             QRandomGenerator random(36);
             QByteArray bytes(4096, '\0');
             for (char& b : bytes) b = static_cast<char>(random.bounded(256));
             WriteBytes(p, bytes);
         },
         QString(), QString()},
        {"the file cut in half",
         [](const QString& p) {
             const QByteArray bytes = ReadBytes(p);
             WriteBytes(p, bytes.left(bytes.size() / 2));
         },
         QString(), QString()},
    };
}

Case Statements(const char* name, QStringList statements, const char* also) {
    return {QString::fromUtf8(name), [statements](const QString& p) { Sql(p, statements); }, QString::fromUtf8(also),
            QString()};
}

// The first row of a table once more.
QString Repeat(const char* table) {
    const QString t = dao::jetsql::Ident(QString::fromUtf8(table));
    return QStringLiteral("INSERT INTO %1 SELECT * FROM %1 WHERE rowid = (SELECT MIN(rowid) FROM %1)").arg(t);
}

// A library table again without its keys and indexes (a library copy keeps
// them), so that a key can be spoilt.
QStringList Unkeyed(const char* table) {
    const QString t = dao::jetsql::Ident(QString::fromUtf8(table));
    return {QStringLiteral("CREATE TABLE spoilt AS SELECT * FROM %1").arg(t), QStringLiteral("DROP TABLE %1").arg(t),
            QStringLiteral("ALTER TABLE spoilt RENAME TO %1").arg(t)};
}

// The property rows of a file spoilt: a row number that is no row of the
// kind's sheet (-1, one past every template), a value Null, the table
// missing. Each refuses the file (member, when given, names the member of a
// project transfer that is spoilt), named with the table and column.
std::vector<Case> DamagedProperties(const QString& member = QString()) {
    const struct {
        const char* name;
        QStringList statements;
        const char* also;
    } damages[] = {
        {"Propertys.Row -1",
         {"UPDATE Propertys SET Row = -1 WHERE rowid = (SELECT MIN(rowid) FROM Propertys)"},
         "（Propertys.Row）"},
        {"Propertys.Row past the template",
         {"UPDATE Propertys SET Row = 99 WHERE rowid = (SELECT MAX(rowid) FROM Propertys)"},
         "（Propertys.Row）"},
        {"Propertys.PValue Null",
         {"UPDATE Propertys SET PValue = NULL WHERE rowid = (SELECT MIN(rowid) FROM Propertys)"},
         "（Propertys.PValue）"},
        {"no Propertys table", {"DROP TABLE Propertys"}, "（Propertys）"},
        // A length, a rate or a count past its range (every kind's sheet has one).
        {"a number property past its range", {"UPDATE Propertys SET PValue = 1e12"}, "（Propertys.PValue）\r\n“"},
    };
    std::vector<Case> cases;
    for (const auto& d : damages) {
        const QStringList statements = d.statements;
        cases.push_back({QString::fromUtf8(d.name) + (member.isEmpty() ? QString() : QStringLiteral(": ") + member),
                         [statements, member](const QString& p) {
                             Sql(member.isEmpty() ? p : QFileInfo(p).absolutePath() + '/' + member, statements);
                         },
                         QString::fromUtf8(d.also), member});
    }
    return cases;
}

std::vector<Case> CasesOf(const Importer& importer, const QString& exportDir) {
    std::vector<Case> cases;
    if (importer.via != Via::StandardText) cases = DamagedFiles();
    const auto add = [&](Case c) { cases.push_back(std::move(c)); };
    const QString invalidCost = QStringLiteral("不是有效的造价文件：");
    if (importer.via == Via::FileImport && importer.format != Format::Library)
        for (Case& c : DamagedProperties()) add(std::move(c));
    switch (importer.via) {
        case Via::FileImport:
            if (importer.format == Format::CostFile) {
                add(Statements("no FileName table", {"DROP TABLE FileName"}, "不是有效的造价文件："));
                add(Statements("a FileName row of no kind", {"UPDATE FileName SET FType = NULL"},
                               "不是有效的造价文件："));
                add(Statements("FileName.FID text", {"UPDATE FileName SET FID = 'abc'"}, "（FileName.FID）"));
                add(Statements("no List table", {"DROP TABLE List"}, "不是有效的造价文件："));
                add(Statements("no SubList table", {"DROP TABLE SubList"}, "（Value.DEID）"));
                add(Statements("List.WBS Null", {"UPDATE List SET WBS = NULL WHERE WBS = '1.1'"}, "（List.WBS）"));
                add(Statements("List.WBS repeated", {Repeat("List")}, "（List.WBS）"));
                add(Statements("an item of no parent", {"UPDATE List SET Parent = '9' WHERE WBS = '1.1'"},
                               "（List.Parent）"));
                add(Statements("List.JEValue text", {"UPDATE List SET JEValue = 'abc'"}, "（List.JEValue）"));
                add(Statements("SubList.DEID Null", {"UPDATE SubList SET DEID = NULL"}, "（SubList.DEID）"));
                add(Statements("SubList.DEID text", {"UPDATE SubList SET DEID = 'abc'"}, "（SubList.DEID）"));
                add(Statements("SubList.DEID repeated", {Repeat("SubList")}, "（SubList.DEID）"));
                add(Statements("a quota line of no item", {"UPDATE SubList SET WBS = '9'"}, "（SubList.WBS）"));
                add(Statements("Value.DEID Null", {"UPDATE [Value] SET DEID = NULL"}, "（Value.DEID）"));
                add(Statements("Value.DEID text", {"UPDATE [Value] SET DEID = 'abc'"}, "（Value.DEID）"));
                add(Statements("a consumption row of no quota line", {"UPDATE [Value] SET DEID = DEID + 1000"},
                               "（Value.DEID）"));
                add(Statements("a consumption row repeated", {Repeat("Value")}, "（Value）"));
                add(Statements("quota lines without their consumption table", {"DROP TABLE [Value]"}, "（Value）"));
                add(Statements("SubList.DECode Null", {"UPDATE SubList SET DECode = NULL"}, "（SubList.DECode）"));
                add(Statements("SubList.DECode missing", Unkeyed("SubList") << "ALTER TABLE SubList DROP COLUMN DECode",
                               "（SubList.DECode）"));
                add(Statements("SubList_Fml.WBS Null",
                               {"INSERT INTO SubList_Fml (FID, WBS, ItemCount, ComputFml) "
                                "SELECT FID, NULL, 1, '100' FROM List LIMIT 1"},
                               "（SubList_Fml.WBS）"));
                add(Statements("SubList_Fml.WBS missing",
                               Unkeyed("SubList_Fml") << "ALTER TABLE SubList_Fml DROP COLUMN WBS",
                               "（SubList_Fml.WBS）"));
                // The property rows carry the links to the unit-price and
                // fee-rate files: a row without its number would leave them 0.
                add(Statements("Propertys.Row Null", {"UPDATE Propertys SET Row = NULL"}, "（Propertys.Row）"));
                add(Statements("Propertys.Row text", {"UPDATE Propertys SET Row = 'abc' WHERE rowid = 1"},
                               "（Propertys.Row）"));
                add(Statements("Propertys.Row missing", Unkeyed("Propertys") << "ALTER TABLE Propertys DROP COLUMN Row",
                               "（Propertys.Row）"));
            } else if (importer.format == Format::UnitPrice) {
                add(Statements("no List_DJ table", {"DROP TABLE List_DJ"}, "不是有效的单价文件："));
                add(Statements("List_DJ.Code Null", {"UPDATE List_DJ SET Code = NULL WHERE Code = 1"},
                               "（List_DJ.Code）"));
                add(Statements("List_DJ.Code text", {"UPDATE List_DJ SET Code = 'abc' WHERE Code = 1"},
                               "（List_DJ.Code）"));
                add(Statements("List_DJ.Code repeated", {Repeat("List_DJ")}, "（List_DJ.Code）"));
                add(Statements("a price that is no number", {"UPDATE List_DJ SET Value = 'abc' WHERE Code = 1"},
                               "（List_DJ.Value）"));
                add(Statements("FileName.FID text", {"UPDATE FileName SET FID = 'abc'"}, "（FileName.FID）"));
            } else if (importer.format == Format::FeeRate) {
                add(Statements("no List_FL table", {"DROP TABLE List_FL"}, "不是有效的费率文件："));
                add(Statements("List_FL.Code Null", {"UPDATE List_FL SET Code = NULL WHERE Code = 1"},
                               "（List_FL.Code）"));
                add(Statements("List_FL.Code text", {"UPDATE List_FL SET Code = 'abc' WHERE Code = 1"},
                               "（List_FL.Code）"));
                add(Statements("List_FL.Code missing", {"ALTER TABLE List_FL DROP COLUMN Code"}, "（List_FL.Code）"));
                add(Statements("List_FL.Code repeated", {Repeat("List_FL")}, "（List_FL.Code）"));
                add(Statements("FileName.FID Null", {"UPDATE FileName SET FID = NULL"}, "（FileName.FID）"));
            } else {
                for (const char* table : {"List", "SubList", "Value"})
                    add(Statements((QByteArray("no ") + table + " table").constData(),
                                   {QStringLiteral("DROP TABLE ") + dao::jetsql::Ident(QString::fromUtf8(table))},
                                   "不是有效的定额库文件："));
                add(Statements("List.Code repeated", Unkeyed("List") << Repeat("List"), "（List.Code）"));
                add(Statements("SubList.Code Null", Unkeyed("SubList") << "UPDATE SubList SET Code = NULL",
                               "（SubList.Code）"));
                add(Statements("SubList.Code text", Unkeyed("SubList") << "UPDATE SubList SET Code = 'abc'",
                               "（SubList.Code）"));
                add(Statements("SubList.Code repeated", Unkeyed("SubList") << Repeat("SubList"), "（SubList.Code）"));
                add(Statements("Value.DECode Null", Unkeyed("Value") << "UPDATE [Value] SET DECode = NULL",
                               "（Value.DECode）"));
                add(Statements("Value.DECode text", Unkeyed("Value") << "UPDATE [Value] SET DECode = 'abc'",
                               "（Value.DECode）"));
                add(Statements("a consumption row of no quota",
                               Unkeyed("Value") << "UPDATE [Value] SET DECode = DECode + 1", "（Value.DECode）"));
                add(Statements("Value.RCJCode Null", Unkeyed("Value") << "UPDATE [Value] SET RCJCode = NULL",
                               "（Value.RCJCode）"));
                add(Statements("Value.RCJCode text", Unkeyed("Value") << "UPDATE [Value] SET RCJCode = 'abc'",
                               "（Value.RCJCode）"));
                add(Statements("a consumption row repeated", Unkeyed("Value") << Repeat("Value"), "（Value）"));
                add(Statements("List.Parent Null", Unkeyed("List") << "UPDATE List SET Parent = NULL",
                               "（List.Parent）"));
                add(Statements("List.Parent text", Unkeyed("List") << "UPDATE List SET Parent = 'abc'",
                               "（List.Parent）"));
                add(Statements("List.Parent out of range", Unkeyed("List") << "UPDATE List SET Parent = 3000000000",
                               "（List.Parent）"));
                // The library of another kind under this kind's extension.
                const QString other = QString::fromUtf8(importer.filter == 7 ? "补充三.DE3" : "补充一.DE1");
                add({QStringLiteral("a library of another kind"),
                     [exportDir, other](const QString& p) {
                         QFile::remove(p);
                         QFile::copy(exportDir + other, p);
                     },
                     QStringLiteral("文件类型与所选类型不符："), QString()});
            }
            break;
        case Via::ProjectImport: {
            const char* invalid = "不是有效的建设项目文件！";
            for (const char* table : {"Project", "Proj_File", "FileName"})
                add(Statements((QByteArray("no ") + table + " table").constData(),
                               {QStringLiteral("DROP TABLE ") + QString::fromUtf8(table)}, invalid));
            add(Statements("no project row", {"DELETE FROM Project"}, invalid));
            add(Statements("a project of no kind", {"UPDATE Project SET PType = 1"}, invalid));
            add(Statements("PType Null", {"UPDATE Project SET PType = NULL"}, invalid));
            add(Statements("PType text", {"UPDATE Project SET PType = 'abc'"}, invalid));
            add(Statements("Proj_File.FID Null", {"UPDATE Proj_File SET FID = NULL WHERE FType = 10"}, invalid));
            add(Statements("Proj_File.FID text", {"UPDATE Proj_File SET FID = 'abc' WHERE FType = 10"}, invalid));
            add(Statements("Proj_File.FID a fraction", {"UPDATE Proj_File SET FID = FID + 0.5 WHERE FType = 10"},
                           invalid));
            add(Statements("FileName.FID Null", {"UPDATE FileName SET FID = NULL WHERE FType = 10"}, invalid));
            add(Statements("FileName.FID text", {"UPDATE FileName SET FID = 'abc' WHERE FType = 10"}, invalid));
            add(Statements("FileName.FID repeated", {Repeat("FileName")}, invalid));
            add(Statements("a link given twice", {Repeat("Proj_File")}, invalid));
            add(Statements("a link that names no member", {"DELETE FROM FileName WHERE FType = 10"}, invalid));
            add({QStringLiteral("an empty member"),
                 [](const QString& p) { WriteBytes(QFileInfo(p).absolutePath() + "/路线甲.LX", QByteArray()); },
                 invalidCost, QStringLiteral("路线甲.LX")});
            // A member of each cost-file kind whose property rows have no row
            // number is refused, named with the column.
            for (const char* member : {"路线甲.LX", "桥梁乙.DQ", "路线标丙.LXB", "桥梁标丁.DQB"}) {
                const QString name = QString::fromUtf8(member);
                add({QStringLiteral("a member whose property rows have no number: ") + name,
                     [name](const QString& p) {
                         Sql(QFileInfo(p).absolutePath() + '/' + name, {"UPDATE Propertys SET Row = NULL"});
                     },
                     QStringLiteral("（Propertys.Row）"), name});
            }
            for (const char* member :
                 {"路线甲.LX", "桥梁乙.DQ", "路线标丙.LXB", "桥梁标丁.DQB", "单价甲.DJ", "费率乙.FL"})
                for (Case& c : DamagedProperties(QString::fromUtf8(member))) add(std::move(c));
            break;
        }
        case Via::StandardText: {
            const auto text = [](const char* name, std::function<QByteArray(const QByteArray&)> spoil,
                                 const char* also) {
                return Case{QString::fromUtf8(name), [spoil](const QString& p) { WriteBytes(p, spoil(ReadBytes(p))); },
                            QString::fromUtf8(also), QString()};
            };
            add(text(
                "an empty file", [](const QByteArray&) { return QByteArray(); }, "文件中没有数据："));
            add(text(
                "blank lines only", [](const QByteArray&) { return QByteArray("\r\n \r\n\r\n"); }, "文件中没有数据："));
            add(text(
                "random bytes",
                [](const QByteArray&) {
                    QRandomGenerator random(36);
                    QByteArray bytes(2048, '\0');
                    for (char& b : bytes) b = static_cast<char>(random.bounded(256));
                    return bytes;
                },
                "第 "));
            add(text(
                "a key Null", [](const QByteArray& b) { return QByteArray(",") + b.mid(b.indexOf(',') + 1); },
                "第 1 行"));
            add(text(
                "a key text", [](const QByteArray& b) { return QByteArray("abc") + b.mid(b.indexOf(',')); },
                "第 1 行"));
            add(text(
                "a key repeated", [](const QByteArray& b) { return b.left(b.indexOf('\n') + 1) + b; }, "第 "));
            // A line cut in its numbers leaves empty numbers that the format
            // refuses; the supply prices keep a column's default for an empty
            // piece by design, so only a cut key refuses them.
            if (importer.format != Format::SupplyPriceText)
                add(text(
                    "the file cut in half", [](const QByteArray& b) { return b.left(b.indexOf('\n') + 1) + "1004,2"; },
                    "第 2 行"));
            else
                add(text(
                    "the file cut in its key", [](const QByteArray& b) { return b.left(b.indexOf('\n') + 1) + "x"; },
                    "第 2 行"));
            break;
        }
    }
    return cases;
}

// What no number column takes, as SQL literals: ±inf, a NaN (which a
// database file holds as its text), text, full-width digits, an empty text, a
// denormal and numbers past every range a column of the program has.
const char* const kNoNumbers[] = {"9e999", "-9e999",   "'NaN'", "'inf'", "'1e'", "'１２'",
                                  "''",    "4.9e-324", "1e15",  "-1e15", "1e308"};

// The tables whose numbers an import stores, by what it reads; an empty list
// of columns is every column the file declares a number. Of a registry row
// only the number the file had is kept.
struct StoredTable {
    const char* table;
    QStringList columns;
};

std::vector<StoredTable> StoredTables(Format format) {
    const StoredTable fileNumber{"FileName", {"FID"}};
    switch (format) {
        case Format::CostFile:
            return {fileNumber,           {"Propertys", {}},   {"List", {}},  {"SubList", {}},
                    {"SubList_SLDJ", {}}, {"SubList_Fml", {}}, {"Value", {}}, {"TZDJ", {}},
                    {"TZPB_HL", {}},      {"TZPB_SJ", {}},     {"TZRCJ", {}}};
        case Format::UnitPrice:
            return {fileNumber,           {"Propertys", {}},    {"List_DJ", {}},    {"CLComput", {}},
                    {"CLYF_List", {}},    {"CLYF_SubList", {}}, {"CLYF_Value", {}}, {"CLYJ_List", {}},
                    {"CLYJ_SubList", {}}, {"CLYJ_Value", {}}};
        case Format::FeeRate: return {fileNumber, {"Propertys", {}}, {"List_FL", {}}};
        case Format::Library: return {{"List", {}}, {"SubList", {}}, {"Value", {}}, {"TipText", {}}};
        case Format::Project: return {{"Project", {"optJG", "FID_JG", "XS_JG", "JSTitle"}}};
        default: return {};
    }
}

// A number column of every stored table that holds rows, of the file at path
// (a member of a project transfer named by member), spoilt with one of
// kNoNumbers in its first row, the columns taking the values in turn (and
// again, until every value has been tried once): each refuses the file, named
// with the table and column. A member is tried with every value once, on
// columns spread over its tables (its every column is the file import's).
std::vector<Case> NoNumbers(Format format, const QString& path, const QString& member = QString()) {
    std::vector<std::pair<QString, QString>> columns;
    auto db = dao::Database::OpenDatabase(path);
    for (const StoredTable& stored : StoredTables(format)) {
        const QString table = QString::fromUtf8(stored.table);
        if (!db->TableExists(table)) continue;
        const QString t = dao::jetsql::Ident(table);
        if (db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + t, dao::dbOpenSnapshot)
                ->Fields(0)
                .Value()
                .ToInt() == 0)
            continue;
        for (const dao::FieldDef& f : db->TableDefs(table).fields) {
            const bool number = f.type == dao::dbBoolean || f.type == dao::dbInteger || f.type == dao::dbLong ||
                                f.type == dao::dbCurrency || f.type == dao::dbSingle || f.type == dao::dbDouble;
            if (number && (stored.columns.isEmpty() || stored.columns.contains(f.name, Qt::CaseInsensitive)))
                columns.emplace_back(table, f.name);
        }
    }
    db->Close();
    std::vector<Case> cases;
    if (columns.empty()) return cases;
    const std::size_t count =
        member.isEmpty() ? std::max(columns.size(), std::size(kNoNumbers)) : std::size(kNoNumbers);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& [table, column] =
            columns[member.isEmpty() ? i % columns.size() : i * columns.size() / count % columns.size()];
        const QString value = QString::fromUtf8(kNoNumbers[i % std::size(kNoNumbers)]);
        const QString statement = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE rowid = (SELECT MIN(rowid) FROM %1)")
                                      .arg(dao::jetsql::Ident(table), dao::jetsql::Ident(column), value);
        cases.push_back({table + '.' + column + QStringLiteral(" = ") + value +
                             (member.isEmpty() ? QString() : QStringLiteral(": ") + member),
                         [statement, member](const QString& p) {
                             Sql(member.isEmpty() ? p : QFileInfo(p).absolutePath() + '/' + member, {statement});
                         },
                         QStringLiteral("（") + table + '.' + column + QStringLiteral("）"), member});
    }
    return cases;
}

// Every file of the program folder but the system database and the engine's
// companions, with its bytes.
std::map<QString, QByteArray> FolderFiles(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        if (name.startsWith(QStringLiteral("TARVO.MDB")) || name.endsWith(QStringLiteral("-journal")) ||
            name.endsWith(QStringLiteral("-wal")) || name.endsWith(QStringLiteral("-shm")))
            continue;
        files[name] = ReadBytes(path);
    }
    return files;
}

// The program folder and system database as the export leaves them, made by
// the first test that exports and laid into every later test's own folder:
// the export is the same whichever importer a test tries.
struct PreparedExport {
    std::unique_ptr<QTemporaryDir> dir;  // the folder's files, the system database among them
    std::int32_t pid = 0;
};

PreparedExport& Prepared() {
    static PreparedExport prepared;
    return prepared;
}

// Every file under from copied to the same place under to, replacing what is there.
void CopyTree(const QString& from, const QString& to, const QStringList& skipped) {
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(from).relativeFilePath(path);
        if (skipped.contains(name)) continue;
        const QString target = QDir(to).filePath(name);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(path, target)) << target.toStdString();
    }
}

class ImportRefusals : public ProjectFixture, public ::testing::WithParamInterface<Importer> {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        QuotaLibraryDb::EnsureTemplates(folder);
        vb::SetFileChooser([this](const FileDialogRequest&) {
            if (answers.empty()) return FileDialogAnswer::Cancel();
            FileDialogAnswer a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
        ASSERT_TRUE(spoilt.isValid());
    }

    void Run(const char* command) { frmMain::Instance().Menu_Click(QString::fromLatin1(command)); }

    // A user library of the kind with a section, a quota and two consumption rows.
    std::int32_t UserLibrary(int kind, const QString& name, int section, int quota) {
        const std::int32_t fid = Build().File(kind, name, QStringLiteral("ADMIN"));
        Link(pid, fid, static_cast<std::int16_t>(kind));
        const QString path = QuotaLibraryDb::LibraryPath(folder, name, kind);
        QuotaLibraryDb::CreateTemplate(path);
        Sql(path, {QStringLiteral("INSERT INTO List (Code, Name, Parent) VALUES (%1, '路基', 0)").arg(section),
                   QStringLiteral("INSERT INTO SubList (Code, Name, Unit) VALUES (%1, '挖土', 'm3')").arg(quota),
                   QStringLiteral("INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (%1, 1, 2.5), (%1, 101, 3)")
                       .arg(quota)});
        return fid;
    }

    // A cost file of the kind with items 1 and 1.1 and a quota line on 1.1
    // with two consumption rows.
    void CostFile(std::int16_t kind, const QString& name, int tableNo) {
        const std::int32_t fid = NewFile(kind, name, pid, tableNo);
        Build().Item(fid, QStringLiteral("1"), 0, QStringLiteral("第一部分"));
        Build().Item(fid, QStringLiteral("1.1"), 1234, QStringLiteral("临时工程"));
        const std::int32_t deid = Build().QuotaLine(fid, QStringLiteral("1.1"), 1, 1010001, 1);
        Build().Consumption(fid, deid, 1, 2.5);
        Build().Consumption(fid, deid, 101, 0.75);
    }

    // The budget project 国道改建 with a file of every kind, exported by the
    // program into 预算项目/国道改建: the valid exports the cases spoil.
    void Export() {
        exportDir = folder + QStringLiteral("预算项目/国道改建/");
        if (Prepared().dir) {
            LayPrepared();
        } else {
            ExportOnce();
            Prepare();
        }
        for (const Importer& i : kImporters) {
            if (i.via != Via::StandardText) {
                EXPECT_TRUE(QFileInfo::exists(exportDir + QString::fromUtf8(i.member))) << i.member;
            }
        }
    }

    void ExportOnce() {
        pid = NewProject(0, QStringLiteral("P-36"), QStringLiteral("国道改建"));
        Link(pid, 1, 1);
        Link(pid, 10, 1);
        CostFile(10, QStringLiteral("路线甲"), 1);
        CostFile(11, QStringLiteral("桥梁乙"), 2);
        CostFile(12, QStringLiteral("路线标丙"), 11);
        CostFile(13, QStringLiteral("桥梁标丁"), 12);
        const std::int32_t dj = NewFile(8, QStringLiteral("单价甲"), pid);
        const std::int32_t fl = NewFile(9, QStringLiteral("费率乙"), pid);
        Exec(QStringLiteral("INSERT INTO List_DJ (FID, Code, Value) VALUES (%1, 1, 49.2), (%1, 101, 3.5)").arg(dj));
        Exec(QStringLiteral("INSERT INTO List_FL (FID, Code, Name, ZJFL) VALUES (%1, 1, '人工土方', 2), "
                            "(%1, 2, '机械土方', 1.5)")
                 .arg(fl));
        UserLibrary(1, QStringLiteral("补充一"), 1010, 1010001);
        UserLibrary(3, QStringLiteral("补充三"), 101, 101001);
        UserLibrary(5, QStringLiteral("补充五"), 101, 10101);
        UserLibrary(7, QStringLiteral("补充七"), 1, 1011);
        Open(pid);
        testsupport::ScriptedMsgBox boxes;  // the export shows nothing
        answers = {FileDialogAnswer::Choose({exportDir + QStringLiteral("国道改建.TVP")}, 1)};
        Run("mnuProjOutput");
    }

    // The folder's files and a page copy of the system database (its rows and
    // rowids as they are) kept for the later tests.
    void Prepare() {
        auto dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        const QString name = SystemDatabase::FileName();
        CopyTree(folder, dir->path(), {name, name + QStringLiteral("-wal"), name + QStringLiteral("-shm")});
        sqlite3* copy = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(dir->filePath(name)).constData(), &copy), SQLITE_OK);
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", Db().connection()->db(), "main");
        ASSERT_TRUE(backup);
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        sqlite3_close(copy);
        ASSERT_EQ(rc, SQLITE_DONE);
        Prepared().pid = pid;
        Prepared().dir = std::move(dir);
    }

    // The prepared folder laid over this test's, the system database opened
    // again on it and the project opened as the export left it.
    void LayPrepared() {
        sys->db->Close();
        for (const char* companion : {"", "-wal", "-shm"}) QFile::remove(sys->Path() + QLatin1String(companion));
        CopyTree(Prepared().dir->path(), folder, {});
        sys->db->setDbPath(sys->Path());
        pid = Prepared().pid;
        Open(pid);
    }

    // A standard of the text's kind, made and exported by the program.
    void ExportStandard(const Importer& importer) {
        const bool tax = importer.format == Format::TaxText, supply = importer.format == Format::SupplyPriceText;
        const StandardText::Format& format = tax      ? unitprice::Format_SJ()
                                             : supply ? unitprice::Format_CLGY()
                                                      : feerate::Format_FLDE();
        const QStringList lines =
            tax      ? QStringList{"1001,1.5,2,3,4,5,6,7", "1002,2.5,3,4,5,6,7,8"}
            : supply ? QStringList{"1,水泥,t,甲地,320,,,300", "2,砂,m3,乙地,45,,,40"}
                     : QStringList{"1,0,平原,1,2,3,4,5,6,7,8,9,10,11,12", "1,1,山岭,2,3,4,5,6,7,8,9,10,11,12,13"};
        const std::int32_t fid =
            StandardText::ImportLines(Db(), format, lines, QStringLiteral("样板"), QStringLiteral("样板"));
        exportDir = spoilt.path() + QStringLiteral("/");
        StandardText::Export(Db(), format, fid, exportDir + QString::fromUtf8(importer.member));
        this->format = &format;
    }

    // Every row of every table of the system database (the data-access
    // layer's own tables left out), as one digest per table: each cell's
    // storage class and bytes, read straight from the engine.
    std::map<QString, QByteArray> SystemRows() {
        dao::Connection& conn = *Db().connection();
        QStringList names;
        {
            dao::Stmt s = conn.Prepare(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table'"));
            while (s.Step()) names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        }
        std::map<QString, QByteArray> tables;
        for (const QString& name : names) {
            if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) ||
                name.compare(QLatin1String("dao_Security"), Qt::CaseInsensitive) == 0 ||
                name.compare(QLatin1String("dao_QueryDefs"), Qt::CaseInsensitive) == 0)
                continue;
            QCryptographicHash hash(QCryptographicHash::Md5);
            QString quoted = name;
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            dao::Stmt s = conn.Prepare(QStringLiteral("SELECT * FROM main.\"%1\" ORDER BY rowid").arg(quoted));
            const int columns = sqlite3_column_count(s);
            while (s.Step()) {
                for (int c = 0; c < columns; ++c) {
                    const int type = sqlite3_column_type(s, c);
                    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&type), sizeof type));
                    if (type == SQLITE_INTEGER) {
                        const sqlite3_int64 v = sqlite3_column_int64(s, c);
                        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));
                    } else if (type == SQLITE_FLOAT) {
                        const double v = sqlite3_column_double(s, c);
                        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));
                    } else if (type != SQLITE_NULL) {
                        const char* bytes = static_cast<const char*>(sqlite3_column_blob(s, c));
                        const int size = sqlite3_column_bytes(s, c);
                        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
                        if (size > 0) hash.addData(QByteArrayView(bytes, size));
                    }
                }
                hash.addData("\n");
            }
            tables[name] = hash.result();
        }
        return tables;
    }

    // The tables whose rows differ between two readings of SystemRows().
    static QStringList ChangedTables(const std::map<QString, QByteArray>& before,
                                     const std::map<QString, QByteArray>& after) {
        QStringList changed;
        for (const auto& [table, hash] : after)
            if (!before.count(table) || before.at(table) != hash) changed << table;
        for (const auto& [table, hash] : before)
            if (!after.count(table)) changed << table;
        return changed;
    }

    // Imports the file at path as the user does; returns the texts shown (for
    // a standard text, the error's description).
    QStringList Import(const Importer& importer, const QString& path) {
        if (importer.via == Via::StandardText) {
            try {
                StandardText::Import(Db(), *format, path, StandardText::StandardName(path));
            } catch (const platform::Error& e) {
                return {e.Description()};
            }
            return {};
        }
        if (!basMain::gclsProject) Open(pid);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(vb::vbOK);
        answers = {FileDialogAnswer::Choose({path}, importer.filter)};
        Run(importer.via == Via::ProjectImport ? "mnuProjInput" : "mnuFileInput");
        return boxes.Texts();  // a case that shows no box fails with the box left queued
    }

    // A copy of the valid export for one case: a file of its own named after
    // the case (a project transfer gets a folder of its own with its members).
    QString Copy(const Importer& importer, int n) {
        const QString member = QString::fromUtf8(importer.member);
        if (importer.via == Via::ProjectImport) {
            const QString dir = spoilt.path() + QStringLiteral("/case%1/").arg(n);
            QDir().mkpath(dir);
            for (const QString& name : QDir(exportDir).entryList(QDir::Files))
                QFile::copy(exportDir + name, dir + name);
            return dir + member;
        }
        const QString path = spoilt.path() + QStringLiteral("/坏%1_").arg(n) + member;
        QFile::copy(exportDir + member, path);
        return path;
    }

    // Each case imported as the user does: refused with one message naming
    // the file and what the case names, and nothing written.
    void ExpectRefused(const Importer& importer, const std::vector<Case>& cases, int& n) {
        const std::map<QString, QByteArray> rows = SystemRows();
        const std::map<QString, QByteArray> files = FolderFiles(folder);
        // A refused library leaves the library that was selected before selected.
        std::shared_ptr<clsFile_DE> selected;
        if (importer.format == Format::Library) {
            if (!basMain::gclsProject) Open(pid);
            clsFiles_DE& libraries = basMain::gclsProject->mFiles_DE();
            const std::shared_ptr<clsFile_DE> first = libraries.Item(QStringLiteral("1"));
            ASSERT_TRUE(first);
            libraries.List_Load(basPublic::File_Key(FType{first->intFType}, first->FID()));
            selected = libraries.SelectedFile();
            ASSERT_TRUE(selected);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            const QString path = Copy(importer, ++n);
            c.spoil(path);
            const QStringList texts = Import(importer, path);
            EXPECT_EQ(texts.size(), 1) << texts.join(" / ").toStdString();
            if (texts.isEmpty()) continue;
            const QString named = c.named.isEmpty() ? path : QFileInfo(path).absolutePath() + '/' + c.named;
            EXPECT_TRUE(texts[0].contains(named)) << texts[0].toStdString();
            EXPECT_TRUE(texts[0].contains(c.also)) << texts[0].toStdString();
            EXPECT_FALSE(basMain::blnImporting);
            if (selected) {
                ASSERT_TRUE(basMain::gclsProject);
                EXPECT_EQ(basMain::gclsProject->mFiles_DE().SelectedFile(), selected);
            }
            EXPECT_EQ(ChangedTables(rows, SystemRows()), QStringList()) << "the system database changed";
            EXPECT_TRUE(FolderFiles(folder) == files) << "the program folder changed";
        }
    }

    std::vector<FileDialogAnswer> answers;
    QTemporaryDir spoilt;
    QString exportDir;
    const StandardText::Format* format = nullptr;
    std::int32_t pid = 0;
};

TEST_P(ImportRefusals, EveryDamagedFileIsRefusedWholeAndChangesNothing) {
    const Importer& importer = GetParam();
    Export();
    if (importer.via == Via::StandardText) ExportStandard(importer);
    int n = 0;
    ExpectRefused(importer, CasesOf(importer, exportDir), n);
    // The valid export itself is accepted (a file or a standard of its own
    // name), so the cases above fail for their damage alone.
    if (importer.via != Via::ProjectImport) {
        const QString path = Copy(importer, ++n);
        testsupport::ScriptedMsgBox boxes;  // no message
        if (importer.via == Via::StandardText) {
            EXPECT_GT(StandardText::Import(Db(), *format, path, QStringLiteral("完好")), 0);
        } else {
            answers = {FileDialogAnswer::Choose({path}, importer.filter)};
            Run("mnuFileInput");
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FileName WHERE Name = ") +
                            dao::Quote(QFileInfo(path).completeBaseName())),
                      1);
        }
    }
}

// Every number column an import stores, spoilt with what is no number or one
// past its range, refuses the file: naming it and the column, nothing stored.
// A project transfer is refused so for its own row and every member's.
TEST_P(ImportRefusals, EveryNumberColumnRefusesWhatIsNoNumberItHolds) {
    const Importer& importer = GetParam();
    if (importer.via == Via::StandardText) GTEST_SKIP() << "the texts refuse by line";
    Export();
    std::vector<Case> cases = NoNumbers(importer.format, exportDir + QString::fromUtf8(importer.member));
    if (importer.via == Via::ProjectImport)
        for (const Importer& member : kImporters)
            if (member.via == Via::FileImport && member.format != Format::Library)
                for (Case& c : NoNumbers(member.format, exportDir + QString::fromUtf8(member.member),
                                         QString::fromUtf8(member.member)))
                    cases.push_back(std::move(c));
    // A quota line's quantity +inf in a member: named with the member, the
    // column and the value.
    if (importer.via == Via::ProjectImport)
        cases.push_back({QStringLiteral("a quota quantity +inf: 路线甲.LX"),
                         [](const QString& p) {
                             Sql(QFileInfo(p).absolutePath() + QStringLiteral("/路线甲.LX"),
                                 {"UPDATE SubList SET Value = 9e999 WHERE rowid = (SELECT MIN(rowid) FROM SubList)"});
                         },
                         QStringLiteral("（SubList.Value）\r\n数值“Inf”不是有效的数字。"),
                         QStringLiteral("路线甲.LX")});
    // Every value is tried on this importer.
    EXPECT_GE(cases.size(), std::size(kNoNumbers));
    int n = 0;
    ExpectRefused(importer, cases, n);
}

INSTANTIATE_TEST_SUITE_P(EachImporter, ImportRefusals, ::testing::ValuesIn(kImporters),
                         [](const ::testing::TestParamInfo<Importer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace projecttest
