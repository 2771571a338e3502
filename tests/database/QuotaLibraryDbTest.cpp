// The first start on a program folder: the system database, the quota library folder, the four library
// templates and the shipped libraries are made when missing, and nothing that exists is made again.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <map>

#include "database/LibraryImportUndo.h"
#include "database/QuotaLibraryDb.h"
#include "database/SystemDatabase.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/dao/JetSql.h"
#include "support/TestSupport.h"

namespace {

// A program folder holding a copy of the source tree's data folder and nothing else.
class ProgramFolder : public ::testing::Test {
protected:
    QTemporaryDir dir;

    void SetUp() override { CopyTree(QDir(testsupport::SourceDir()).filePath("data"), dir.filePath("data")); }

    static void CopyTree(const QString& from, const QString& to) {
        QDir().mkpath(to);
        const QDir src(from);
        for (const QFileInfo& fi : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (fi.isDir())
                CopyTree(fi.filePath(), QDir(to).filePath(fi.fileName()));
            else
                QFile::copy(fi.filePath(), QDir(to).filePath(fi.fileName()));
        }
    }

    QString Path(const QString& relative) const { return dir.filePath(relative); }

    // Every row of every table of a database as text, tables in name order, rows in their text order.
    static QStringList Dump(const QString& path, const QString& password = QString()) {
        auto db = dao::Database::OpenDatabase(path, password);
        QStringList tables;
        auto rs =
            db->OpenRecordset("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", dao::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext()) tables << rs->Fields(0).Value().ToString();
        QStringList out;
        for (const QString& table : tables) {
            auto rows = db->OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(table), dao::dbOpenSnapshot);
            QStringList texts;
            for (; !rows->IsEOF(); rows->MoveNext()) {
                QStringList fields;
                for (int i = 0; i < rows->FieldCount(); ++i) fields << rows->Fields(i).Value().ToString();
                texts << fields.join('|');
            }
            texts.sort();
            out << table + ':' + texts.join(';');
        }
        return out;
    }

    QStringList Files() const {
        return {"TARVO.MDB",
                "定额模板.DE1",
                "定额模板.DE3",
                "定额模板.DE5",
                "定额模板.DE7",
                "定额标准/示例预算定额.DE1",
                "定额标准/示例概算定额.DE3",
                "定额标准/示例分项指标.DE5",
                "定额标准/示例综合指标.DE7",
                "定额标准/示例预算定额（二）.DE1"};
    }

    QStringList DumpAll() const {
        QStringList out;
        for (const QString& f : Files())
            out << Dump(Path(f), f == "TARVO.MDB" ? clsDB_Tarvo::SystemPassword() : QString());
        return out;
    }

    static int Count(const std::shared_ptr<dao::Database>& db, const QString& sql) {
        auto rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
        return rs->Fields(0).Value().ToInt();
    }
};

TEST_F(ProgramFolder, FirstStartMakesTheSystemDatabaseTemplatesAndShippedLibraries) {
    const QString path = SystemDatabase::EnsureExists(dir.path());
    EXPECT_EQ(path, Path("TARVO.MDB"));
    EXPECT_TRUE(QFileInfo(Path("定额标准")).isDir());
    for (const char* file : {"定额模板.DE1", "定额模板.DE3", "定额模板.DE5", "定额模板.DE7",
                             "定额标准/示例预算定额.DE1", "定额标准/示例概算定额.DE3", "定额标准/示例分项指标.DE5",
                             "定额标准/示例综合指标.DE7", "定额标准/示例预算定额（二）.DE1"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(QFileInfo(Path(QString::fromUtf8(file))).isFile());
    }
    EXPECT_EQ(QuotaLibraryDb::LibraryPath(dir.path(), "示例预算定额", 1), Path("定额标准/示例预算定额.DE1"));
    EXPECT_EQ(QuotaLibraryDb::TemplatePath(dir.path(), 7), Path("定额模板.DE7"));
}

// Libraries and templates open without a password and hold the library tables; a template, made at start or by
// hand, holds the chapters of its kind and nothing else (composite index chapters carry their first quota code),
// the form without rows holds nothing.
TEST_F(ProgramFolder, TemplatesHoldTheChaptersOfTheirKindAndOpenWithoutPassword) {
    SystemDatabase::EnsureExists(dir.path());
    const std::map<int, QString> chapters{
        {1, "1:0:1:0:0,2:0:2:0:0,3:0:3:0:0,4:0:4:0:0,5:0:5:0:0,6:0:6:0:0,7:0:7:0:0,8:0:8:0:0"},
        {3, "1:0:1:0:0,2:0:2:0:0,3:0:3:0:0,4:0:4:0:0,5:0:5:0:0"},
        {5, "1:0:1:0:0,2:0:2:0:0,3:0:3:0:0"},
        {7, "1:0:1:1001:0,2:0:2:2001:0"}};
    for (int kind : QuotaLibraryDb::Kinds()) {
        // The form without rows holds no chapter.
        const QString bare = dir.filePath(QStringLiteral("bare.DE%1").arg(kind));
        QuotaLibraryDb::CreateTemplate(bare);
        EXPECT_EQ(Count(dao::Database::OpenDatabase(bare), "SELECT COUNT(*) FROM List"), 0);
        // ... and records no kind; a template records its own.
        EXPECT_EQ(QuotaLibraryDb::MarkedKind(*dao::Database::OpenDatabase(bare)), 0);
        // The template made at start and one made by hand hold the chapters of the kind and nothing else.
        const QString made = dir.filePath(QStringLiteral("chapters.DE%1").arg(kind));
        QuotaLibraryDb::CreateTemplate(made, kind);
        for (const QString& path : {QuotaLibraryDb::TemplatePath(dir.path(), kind), made}) {
            SCOPED_TRACE(path.toStdString());
            auto db = dao::Database::OpenDatabase(path);
            EXPECT_EQ(QuotaLibraryDb::MarkedKind(*db), kind);
            for (const char* table : {"List", "SubList", "Value", "List_DEDJ", "TipText"}) {
                SCOPED_TRACE(table);
                ASSERT_TRUE(db->TableExists(QString::fromUtf8(table)));
                if (QByteArray(table) != "List") {
                    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QString::fromUtf8(table))), 0);
                }
            }
            QStringList rows;
            auto rs = db->OpenRecordset(
                "SELECT Code || ':' || Parent || ':' || SerialNo || ':' || First || ':' || Count, "
                "Name FROM List ORDER BY Code",
                dao::dbOpenSnapshot);
            for (; !rs->IsEOF(); rs->MoveNext()) {
                rows << rs->Fields(0).Value().ToString();
                EXPECT_TRUE(rs->Fields(1).Value().ToString().startsWith(QStringLiteral("第")));
            }
            EXPECT_EQ(rows.join(','), chapters.at(kind));
            auto tip = db->OpenRecordset("TipText", dao::dbOpenTable);
            tip->SetIndex("PrimaryKey");
            EXPECT_EQ(tip->Index(), "PrimaryKey");
        }
    }
}

// A shipped library starts as a copy of its kind's template: its chapters are the template's (the text holds
// none of its own), composite index chapters with their counts.
TEST_F(ProgramFolder, ShippedLibrariesHoldTheChaptersOfTheirTemplate) {
    SystemDatabase::EnsureExists(dir.path());
    const std::pair<const char*, const char*> libraries[] = {{"定额标准/示例预算定额.DE1", "1,2,3,4,5,6,7,8"},
                                                             {"定额标准/示例预算定额（二）.DE1", "1,2,3,4,5,6,7,8"},
                                                             {"定额标准/示例概算定额.DE3", "1,2,3,4,5"},
                                                             {"定额标准/示例分项指标.DE5", "1,2,3"},
                                                             {"定额标准/示例综合指标.DE7", "1,2"}};
    for (const auto& [file, codes] : libraries) {
        SCOPED_TRACE(file);
        auto db = dao::Database::OpenDatabase(Path(QString::fromUtf8(file)));
        QStringList rows;
        auto rs = db->OpenRecordset("SELECT Code FROM List WHERE Parent = 0 ORDER BY Code", dao::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext()) rows << rs->Fields(0).Value().ToString();
        EXPECT_EQ(rows.join(','), QString::fromUtf8(codes));
    }
    // Composite index chapters count the quotas they hold.
    auto db = dao::Database::OpenDatabase(Path("定额标准/示例综合指标.DE7"));
    EXPECT_EQ(Count(db,
                    "SELECT COUNT(*) FROM List l WHERE Parent = 0 AND Count <> (SELECT COUNT(*) FROM SubList s "
                    "WHERE s.Code / 1000 = l.Code)"),
              0);
    EXPECT_GT(Count(db, "SELECT SUM(Count) FROM List WHERE Parent = 0"), 0);
}

// The sample budget library: its base prices are FORMAT(SUM(Value × price), "0") over the rows other than 999,
// the row 999 holds the same number, and every resource it uses is in its own price list.
TEST_F(ProgramFolder, SampleBudgetLibraryHasConsistentBasePrices) {
    SystemDatabase::EnsureExists(dir.path());
    auto db = dao::Database::OpenDatabase(Path("定额标准/示例预算定额.DE1"));
    EXPECT_GT(Count(db, "SELECT COUNT(*) FROM SubList"), 0);
    EXPECT_EQ(Count(db,
                    "SELECT COUNT(*) FROM [Value] WHERE RCJCode <> 999 AND RCJCode NOT IN "
                    "(SELECT Code FROM List_DEDJ)"),
              0);
    auto quotas = db->OpenRecordset("SELECT Code, DE999 FROM SubList ORDER BY Code", dao::dbOpenSnapshot);
    for (; !quotas->IsEOF(); quotas->MoveNext()) {
        const int code = quotas->Fields("Code").Value().ToInt();
        SCOPED_TRACE(code);
        double sum = 0;
        double row999 = -1;
        auto rows = db->OpenRecordset(QStringLiteral("SELECT v.RCJCode, v.Value, d.Value AS Price FROM [Value] v "
                                                     "LEFT JOIN List_DEDJ d ON v.RCJCode = d.Code WHERE v.DECode = %1")
                                          .arg(code),
                                      dao::dbOpenSnapshot);
        for (; !rows->IsEOF(); rows->MoveNext()) {
            if (rows->Fields("RCJCode").Value().ToInt() == 999)
                row999 = rows->Fields("Value").Value().ToDouble();
            else
                sum += rows->Fields("Value").Value().ToDouble() * rows->Fields("Price").Value().ToDouble();
        }
        EXPECT_EQ(quotas->Fields("DE999").Value().ToDouble(), std::round(sum));
        EXPECT_EQ(row999, std::round(sum));
    }
    // Sections hold the quotas they count: 1001 holds 1001001 … 1001005.
    auto section = db->OpenRecordset("SELECT First, Count FROM List WHERE Code = 1001", dao::dbOpenSnapshot);
    EXPECT_EQ(section->Fields("First").Value().ToInt(), 1001001);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM SubList WHERE Code BETWEEN 1001001 AND %1")
                            .arg(1001000 + section->Fields("Count").Value().ToInt())),
              section->Fields("Count").Value().ToInt());
}

// A quota of the sample library selected into a cost file finds every resource it uses, with a name, in the
// system's price list.
TEST_F(ProgramFolder, SampleLibraryResourcesAreInTheSystemPriceList) {
    const QString path = SystemDatabase::EnsureExists(dir.path());
    QStringList codes;
    {
        auto lib = dao::Database::OpenDatabase(Path("定额标准/示例预算定额.DE1"));
        auto rs = lib->OpenRecordset("SELECT DISTINCT RCJCode FROM [Value]", dao::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext()) codes << rs->Fields(0).Value().ToString();
    }
    ASSERT_FALSE(codes.isEmpty());
    auto sys = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
    EXPECT_EQ(Count(sys, QStringLiteral("SELECT COUNT(*) FROM List_DEDJ WHERE Name IS NOT NULL AND Code IN (%1)")
                             .arg(codes.join(','))),
              codes.size());
}

TEST_F(ProgramFolder, ALaterStartKeepsWhatExistsAndMakesWhatIsMissing) {
    SystemDatabase::EnsureExists(dir.path());
    {
        auto db = dao::Database::OpenDatabase(Path("定额标准/示例概算定额.DE3"));
        db->Execute("INSERT INTO SubList (Code, Name) VALUES (599001, '用户补录')");
    }
    const int shipped =
        Count(dao::Database::OpenDatabase(Path("定额标准/示例预算定额.DE1")), "SELECT COUNT(*) FROM SubList");
    ASSERT_TRUE(QFile::remove(Path("定额标准/示例预算定额.DE1")));
    ASSERT_TRUE(QFile::remove(Path("定额模板.DE5")));

    SystemDatabase::EnsureExists(dir.path());
    EXPECT_EQ(Count(dao::Database::OpenDatabase(Path("定额标准/示例概算定额.DE3")),
                    "SELECT COUNT(*) FROM SubList WHERE Code = 599001"),
              1);
    EXPECT_EQ(Count(dao::Database::OpenDatabase(Path("定额标准/示例预算定额.DE1")), "SELECT COUNT(*) FROM SubList"),
              shipped);
    EXPECT_TRUE(QFileInfo::exists(Path("定额模板.DE5")));
}

// A second start adds, changes and overwrites nothing in any database; the five shipped libraries, deleted,
// come back from their text with the same rows.
TEST_F(ProgramFolder, ASecondStartChangesNoRowAndDeletedLibrariesComeBackWhole) {
    SystemDatabase::EnsureExists(dir.path());
    const QStringList first = DumpAll();
    ASSERT_FALSE(first.isEmpty());
    SystemDatabase::EnsureExists(dir.path());
    EXPECT_EQ(DumpAll(), first);
    for (const QString& f : Files()) {
        if (f.startsWith(QStringLiteral("定额标准/"))) {
            ASSERT_TRUE(QFile::remove(Path(f)));
        }
    }
    SystemDatabase::EnsureExists(dir.path());
    EXPECT_EQ(DumpAll(), first);
}

// A library whose rows cannot be applied leaves no file behind, and the error reaches the caller.
TEST_F(ProgramFolder, AFailedLibraryLeavesNoFile) {
    QuotaLibraryDb::EnsureTemplates(dir.path());
    QFile bad(Path("data/library/fid5_broken.sql"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("INSERT INTO NoSuchTable (Code) VALUES (1);\n");
    bad.close();
    EXPECT_THROW(QuotaLibraryDb::EnsureLibrary(dir.path(), {5, QStringLiteral("补充"), 1}), dao::DbError);
    EXPECT_FALSE(QFileInfo::exists(QuotaLibraryDb::LibraryPath(dir.path(), "补充", 1)));
    // Rows belong to their own library only: fid5 is not applied to FID 50.
    EXPECT_TRUE(QuotaLibraryDb::LibraryRows(dir.path(), 50).isEmpty());
    EXPECT_EQ(QuotaLibraryDb::LibraryRows(dir.path(), 5).size(), 1);
}

TEST_F(ProgramFolder, ShippedLibrariesAreTheQuotaKindsOfTheRegistryBelow80) {
    const QString path = SystemDatabase::EnsureExists(dir.path());
    auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
    db->Execute("INSERT INTO FileName (FType, Name) VALUES (1, '用户补充')");
    QStringList found;
    for (const auto& lib : QuotaLibraryDb::ShippedLibraries(*db))
        found << QStringLiteral("%1:%2.DE%3").arg(lib.FID).arg(lib.Name).arg(lib.FType);
    EXPECT_EQ(
        found.join(','),
        QStringLiteral(
            "1:示例预算定额.DE1,2:示例概算定额.DE3,3:示例分项指标.DE5,4:示例综合指标.DE7,10:示例预算定额（二）.DE1"));
}

}  // namespace

namespace {

// A library of kind 3 without section texts, as libraries made before TipText existed are, and a kind-1
// template at the program folder whose TipText holds one row.
class LibraryCopies : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString libraryPath;

    void SetUp() override {
        libraryPath = dir.filePath("补充 概算.DE3");
        QuotaLibraryDb::CreateTemplate(libraryPath, 3);
        auto lib = dao::Database::OpenDatabase(libraryPath);
        lib->Execute("DROP TABLE TipText");
        lib->Close();
    }
    void WriteTemplate(bool withRow) {
        const QString path = QuotaLibraryDb::TemplatePath(dir.path(), 1);
        QuotaLibraryDb::CreateTemplate(path, 1);
        if (!withRow) return;
        auto t = dao::Database::OpenDatabase(path);
        t->Execute("INSERT INTO TipText (Code, Context, Note) VALUES (7, '模板内容', '')");
        t->Close();
    }
    static QStringList Rows(dao::Database& db, const QString& sql) {
        QStringList out;
        for (auto rs = db.OpenRecordset(sql, dao::dbOpenSnapshot); !rs->IsEOF(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs->FieldCount(); ++i) fields << rs->Fields(i).Value().ToString();
            out << fields.join('|');
        }
        return out;
    }
    static QStringList Indexes(dao::Database& db, const QString& table) {
        QStringList names;
        for (const dao::IndexDef& i : db.TableDefs(table).indexes)
            names << i.name + ":" + i.fields.join(",") + (i.primary ? ":primary" : "") + (i.unique ? ":unique" : "");
        names.sort();
        return names;
    }
};

TEST_F(LibraryCopies, TipTextRepairMakesTheKeyedTableWithTheKindOneTemplateRowsOnce) {
    struct Case {
        bool templateExists;
        bool templateRow;
        QStringList rows;
    };
    for (const Case& c : {Case{true, true, {"7|模板内容|"}}, Case{true, false, {}}, Case{false, false, {}}}) {
        QFile::remove(QuotaLibraryDb::TemplatePath(dir.path(), 1));
        if (c.templateExists) WriteTemplate(c.templateRow);
        auto lib = dao::Database::OpenDatabase(libraryPath);
        if (lib->TableExists("TipText")) lib->Execute("DROP TABLE TipText");
        lib->Refresh();
        EXPECT_TRUE(QuotaLibraryDb::RepairTipText(*lib, dir.path()));
        EXPECT_EQ(Rows(*lib, "SELECT Code, Context, Note FROM TipText ORDER BY Code"), c.rows);
        EXPECT_EQ(Indexes(*lib, "TipText"), QStringList({"PrimaryKey:Code:primary:unique"}));
        // Empty texts are allowed; the key refuses a second row of a code.
        lib->Execute("INSERT INTO TipText (Code, Context, Note) VALUES (8, '', '')");
        EXPECT_THROW(lib->Execute("INSERT INTO TipText (Code, Context, Note) VALUES (8, 'x', 'y')"), std::exception);
        // A library that has the table keeps it as it is.
        EXPECT_FALSE(QuotaLibraryDb::RepairTipText(*lib, dir.path()));
        EXPECT_EQ(Rows(*lib, "SELECT COUNT(*) FROM TipText"), QStringList({QString::number(c.rows.size() + 1)}));
        lib->Close();
    }
}

TEST_F(LibraryCopies, TransferCopyHoldsEveryTableRowAndIndexButNoRegistryTable) {
    auto lib = dao::Database::OpenDatabase(libraryPath);
    lib->Execute("INSERT INTO SubList (Code, Name, Unit) VALUES (1010001, '人工挖土方', '1000m3')");
    lib->Execute("INSERT INTO SubList (Code, Name, Unit) VALUES (1010002, '机械挖土方', '1000m3')");
    lib->Execute("INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010001, 1, 2.5)");
    lib->Execute("CREATE TABLE FileName (FID INTEGER, Name TEXT)");
    lib->Execute("INSERT INTO FileName (FID, Name) VALUES (1, '补充 概算')");
    lib->Refresh();
    const QString target = dir.filePath("导出 目录/补充 概算.DE3");
    QDir().mkpath(QFileInfo(target).absolutePath());
    dao::Database::CreateDatabase(target)->Close();
    QuotaLibraryDb::TransferCopy(*lib, target, 3);

    auto copy = dao::Database::OpenDatabase(target, QString(), true);
    // The copy records the library's kind.
    EXPECT_EQ(QuotaLibraryDb::MarkedKind(*copy), 3);
    EXPECT_FALSE(copy->TableExists("FileName"));
    int tables = 0;
    for (const dao::TableDef& def : lib->TableDefs()) {
        if (def.system || def.name == "FileName") continue;
        ++tables;
        ASSERT_TRUE(copy->TableExists(def.name)) << def.name.toStdString();
        const QString sql = "SELECT * FROM [" + def.name + "] ORDER BY 1, 2";
        EXPECT_EQ(Rows(*copy, sql), Rows(*lib, sql)) << def.name.toStdString();
        EXPECT_EQ(Indexes(*copy, def.name), Indexes(*lib, def.name)) << def.name.toStdString();
    }
    EXPECT_EQ(tables, 4);  // List, SubList, Value, List_DEDJ (no TipText in this library)
    EXPECT_EQ(Rows(*copy, "SELECT Code, Name FROM SubList ORDER BY Code"),
              QStringList({"1010001|人工挖土方", "1010002|机械挖土方"}));
    EXPECT_EQ(Indexes(*copy, "SubList"), QStringList({"PrimaryKey:Code:primary:unique"}));
    copy->Close();
    lib->Close();
    for (const char* companion : {"-journal", "-wal", "-shm"}) EXPECT_FALSE(QFileInfo::exists(target + companion));
}

// Table names are quoted as identifiers, never pasted between brackets: a
// table whose name holds "]" or a quote is copied like any other.
TEST_F(LibraryCopies, TransferCopyQuotesTheTableNames) {
    auto lib = dao::Database::OpenDatabase(libraryPath);
    for (const char* name : {"附表]一", "附表\"二\"", "附表[三"}) {
        const QString table = dao::jetsql::Ident(QString::fromUtf8(name));
        lib->Execute("CREATE TABLE " + table + " (Code INTEGER, Note TEXT)");
        lib->Execute("INSERT INTO " + table + " (Code, Note) VALUES (7, '说明')");
    }
    lib->Refresh();
    const QString target = dir.filePath("附表.DE1");
    dao::Database::CreateDatabase(target)->Close();
    QuotaLibraryDb::TransferCopy(*lib, target, 1);
    auto copy = dao::Database::OpenDatabase(target, QString(), true);
    for (const char* name : {"附表]一", "附表\"二\"", "附表[三"}) {
        ASSERT_TRUE(copy->TableExists(QString::fromUtf8(name))) << name;
        EXPECT_EQ(Rows(*copy, "SELECT Code, Note FROM " + dao::jetsql::Ident(QString::fromUtf8(name))),
                  QStringList("7|说明"))
            << name;
    }
    copy->Close();
    lib->Close();
}

}  // namespace

namespace {

// A library that an import wrote when the program ended before the import
// committed (a crash) has its copy beside it: the next open puts the library
// back from the copy, through the engine, so that a connection open on it
// elsewhere reads the restored rows, and the copy goes. A library the import
// made (an empty copy) goes with its copy; the running import's own copies
// are left to it; at start-up the whole folder is put back.
TEST_F(LibraryCopies, WhatACrashedImportWroteIsPutBack) {
    using QuotaLibraryDb::ImportUndo;
    const auto quotas = [](const QString& path) {
        auto db = dao::Database::OpenDatabase(path, QString(), true);
        return Rows(*db, "SELECT Code, Name FROM SubList ORDER BY Code");
    };
    auto lib = dao::Database::OpenDatabase(libraryPath);
    lib->Execute("INSERT INTO SubList (Code, Name) VALUES (101001, '原有')");
    lib->Close();
    const QString copy = ImportUndo::CopyPath(libraryPath);
    EXPECT_EQ(copy, libraryPath + ".before-import");
    dao::Database::CopyDatabaseFile(libraryPath, copy);
    lib = dao::Database::OpenDatabase(libraryPath);
    lib->Execute("DELETE FROM SubList");
    lib->Execute("INSERT INTO SubList (Code, Name) VALUES (202001, '导入未完成')");
    // Open in another connection while it is put back.
    auto other = dao::Database::OpenDatabase(libraryPath, QString(), true);
    EXPECT_TRUE(ImportUndo::Recover(libraryPath));
    EXPECT_EQ(Rows(*other, "SELECT Code, Name FROM SubList ORDER BY Code"), QStringList("101001|原有"));
    EXPECT_EQ(Rows(*lib, "SELECT Code, Name FROM SubList ORDER BY Code"), QStringList("101001|原有"));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(ImportUndo::Recover(libraryPath)) << "nothing left to put back";
    other->Close();
    lib->Close();

    // A library the crashed import made goes.
    const QString made = dir.filePath("新建.DE1");
    QuotaLibraryDb::CreateTemplate(made, 1);
    QFile(ImportUndo::CopyPath(made)).open(QIODevice::WriteOnly);
    EXPECT_TRUE(ImportUndo::Recover(made));
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_FALSE(QFileInfo::exists(ImportUndo::CopyPath(made)));

    // The running import's copy is its own until it ends.
    {
        ImportUndo undo;
        ImportUndo::Keep(libraryPath);
        ASSERT_TRUE(QFileInfo::exists(copy));
        EXPECT_FALSE(ImportUndo::Recover(libraryPath));
        EXPECT_TRUE(QFileInfo::exists(copy));
        undo.Commit();
    }
    EXPECT_FALSE(QFileInfo::exists(copy));

    // Start-up: every library of the folder with a copy beside it.
    const QString second = dir.filePath("补充二.DE1");
    QuotaLibraryDb::CreateTemplate(second, 1);
    for (const QString& path : {libraryPath, second}) {
        dao::Database::CopyDatabaseFile(path, ImportUndo::CopyPath(path));
        auto db = dao::Database::OpenDatabase(path);
        db->Execute("INSERT INTO SubList (Code, Name) VALUES (303001, '导入未完成')");
        db->Close();
    }
    ImportUndo::RecoverFolder(dir.path());
    EXPECT_EQ(quotas(libraryPath), QStringList("101001|原有"));
    EXPECT_EQ(quotas(second), QStringList());
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.before-import"}, QDir::Files).isEmpty());
}

}  // namespace
