// Damaged version-5 sources: keys that repeat or cannot be read refuse the
// source before anything is written; an error part-way names the source and
// the table it came from; a quota line's step that fails is skipped and listed
// at the end; the linked tables the staging left out are named.

#include <QDir>
#include <QFile>
#include <functional>

#include "database/LibraryImportUndo.h"
#include "database/QuotaLibraryDb.h"
#include "import/ImportFixture.h"
#include "platform/dao/Connection.h"
#include "platform/dao/StagedDatabase.h"
#include "platform/vb/MsgBox.h"
#include "support/FailingWrites.h"

namespace importtest {
namespace {

using testsupport::U;

// A route file "路线甲" of project (0, "11") named projectName with item 1.1
// priced by two quota lines (DEID 100 and 101, each with a consumption row),
// item 2.1 by a quantity-times-price row and item 3.1 by a formula row.
void SmallSource(testsupport::Tarvo5Source& s, const QString& projectName) {
    s.Project(0, QStringLiteral("11"), projectName);
    s.File(0, QStringLiteral("1"), U("路线甲"));
    s.Item(0, QStringLiteral("1"), 1, 1, 0, 0, U("临时工程"));
    s.Item(0, QStringLiteral("1"), 2, 1, 0, 0, U("设备"), 2);
    s.Item(0, QStringLiteral("1"), 3, 1, 0, 0, U("其他"), 1);
    for (int deid : {100, 101})
        s.Add("No1Comput", {{"FileType", 0},
                            {"FileNo", "11"},
                            {"FDFileType", 0},
                            {"FDFileNo", "1"},
                            {"BNo", 1},
                            {"XNo", 1},
                            {"MNo", 0},
                            {"JNo", 0},
                            {"DEID", deid},
                            {"DEType", 0},
                            {"DECode", deid == 100 ? 1003001 : 1003002},
                            {"Value", 2}});
    s.Add("No1RCJ", {{"DEID", 100}, {"RCJCode", 1}, {"Value", 1.5}});
    s.Add("No1RCJ", {{"DEID", 101}, {"RCJCode", 1}, {"Value", 2.5}});
    s.Add("TZRCJ", {{"DEID", 100}, {"DERCJCode", 1}, {"TZRCJCode", 2}});
    s.Add("GYBB05", {{"FileType", 0},
                     {"FileNo", "11"},
                     {"FDFileType", 0},
                     {"FDFileNo", "1"},
                     {"BNo", 2},
                     {"XNo", 1},
                     {"MNo", 0},
                     {"JNo", 0},
                     {"ItemCount", 1},
                     {"Name", U("设备")},
                     {"SLValue", 2},
                     {"DJValue", 150}});
    s.Add("GYBB06", {{"FileType", 0},
                     {"FileNo", "11"},
                     {"FDFileType", 0},
                     {"FDFileNo", "1"},
                     {"BNo", 3},
                     {"XNo", 1},
                     {"MNo", 0},
                     {"JNo", 0},
                     {"ItemCount", 1},
                     {"Name", U("甲")},
                     {"JEValue", 10}});
    s.Add("TZDJ", {{"FileType", 0},
                   {"FileNo", "11"},
                   {"FDFileType", 0},
                   {"FDFileNo", "1"},
                   {"BNo", 1},
                   {"XNo", 1},
                   {"MNo", 0},
                   {"JNo", 0},
                   {"RCJCode", 1},
                   {"Value", 88.5}});
}

// A damage done to a copy of the small source, and what the message holds
// after the source's path.
struct Damage {
    const char* name;
    std::function<void(testsupport::Tarvo5Source&)> spoil;
    const char* named;
};

void Sql(testsupport::Tarvo5Source& s, const char* sql) { s.Exec(QString::fromUtf8(sql)); }

class DamagedSource : public ImportFixture {
protected:
    // Imports project (0, "11") of the source at path with a new import object;
    // the error it raised, if any.
    std::optional<platform::Error> ImportPath(const QString& path) {
        clsProjInput_Tarvo5 input;
        input.SetdbPath(path);
        EXPECT_EQ(input.dbPath(), path);
        if (input.dbPath().isEmpty()) return platform::Error(0, QStringLiteral("not opened"));
        auto rs = input.FileMng_Load(0);
        try {
            input.Project_AddNew(*rs);
        } catch (const platform::Error& e) {
            return e;
        }
        return std::nullopt;
    }
    // What an import stored for the project pid, one text a row, each marked
    // with the kind and name of its file: the cost files' items, quota lines,
    // consumption, quantity-times-price and formula rows, individual prices
    // and property sheets, the unit prices and the fee classes. Numbers the
    // system gives anew (FID, FID_DE, DEID, ItemID, PID) are left out; a
    // property that holds the number of a file of the project shows "文件" &
    // its kind and name instead.
    QStringList Stored(std::int32_t pid) const {
        QStringList out;
        const QString ofProject = QStringLiteral("JOIN FileName f ON f.FID = t.FID JOIN Proj_File p ON p.FID = t.FID "
                                                 "AND p.PID = %1")
                                      .arg(pid);
        for (const char* name : {"List", "SubList", "SubList_SLDJ", "SubList_Fml", "TZDJ", "List_DJ", "List_FL"}) {
            const QString table = QString::fromLatin1(name);
            QStringList columns;
            for (const dao::FieldDef& c : sys.db->Database()->TableDefs(table).fields)
                if (!QStringList{"FID", "FID_DE", "DEID", "ItemID", "PID"}.contains(c.name, Qt::CaseInsensitive))
                    columns << QStringLiteral("t.[%1]").arg(c.name);
            QStringList order;
            for (int i = 2; i <= columns.size() + 3; ++i) order << QString::number(i);
            out << Q().Rows(QStringLiteral("SELECT '%1', f.FType, f.Name, %2 FROM [%1] t %3 ORDER BY %4")
                                .arg(table, columns.join(QStringLiteral(", ")), ofProject,
                                     order.join(QStringLiteral(", "))));
        }
        out << Q().Rows(QStringLiteral("SELECT 'Value', f.FType, f.Name, s.WBS, s.DECode, v.RCJCode, v.DEValue FROM "
                                       "[Value] v JOIN SubList s ON s.DEID = v.DEID JOIN FileName f ON f.FID = s.FID "
                                       "JOIN Proj_File p ON p.FID = s.FID AND p.PID = %1 ORDER BY 2, 3, 4, 5, 6")
                            .arg(pid));
        out << Q().Rows(QStringLiteral("SELECT 'Propertys', f.FType, f.Name, t.Row, COALESCE((SELECT '文件' || g.FType || "
                                       "g.Name FROM FileName g JOIN Proj_File q ON q.FID = g.FID AND q.PID = %1 WHERE "
                                       "g.FID >= 80 AND g.FID = t.PValue), t.PValue) FROM Propertys t %2 ORDER BY 2, 3, 4")
                            .arg(pid)
                            .arg(ofProject));
        return out;
    }
    // Stored() of a valid import as an import that skipped the file of kind
    // fType must store it: no row of a file of that kind, and every property
    // that named that file 0.
    static QStringList Without(const QStringList& stored, int fType) {
        QStringList out;
        const QString file = QStringLiteral("|文件%1").arg(fType);
        for (QString row : stored) {
            if (row.section(QLatin1Char('|'), 1, 1) == QString::number(fType)) continue;
            if (const qsizetype at = row.indexOf(file); at >= 0) row = row.left(at) + QStringLiteral("|0");
            out << row;
        }
        return out;
    }
    // Stored() of the import of the small source with the related files that
    // add makes, whole (the project removed again).
    QStringList ValidImport(const QString& name, const std::function<void(testsupport::Tarvo5Source&)>& add) {
        testsupport::ScriptedMsgBox boxes;
        const std::optional<platform::Error> error = ImportPath(Spoilt(name, add));
        EXPECT_FALSE(error) << (error ? error->Description().toStdString() : std::string());
        if (!basMain::gclsProject) return {};
        const QStringList stored = Stored(basMain::gclsProject->PID);
        EXPECT_GT(stored.size(), 20);
        basMain::gclsProject.reset();
        QFile::remove(QuotaLibraryDb::LibraryPath(folder, U("补充库"), 1));
        return stored;
    }
    // A fresh small source of its own, spoilt; its project is named as its
    // file ("国道 line"), so that each source makes a project of its own name.
    QString Spoilt(const QString& name, const std::function<void(testsupport::Tarvo5Source&)>& spoil) {
        testsupport::Tarvo5Source s(dir.filePath(name + QStringLiteral(".MDB")));
        SmallSource(s, U("国道 ") + name);
        if (spoil) spoil(s);
        s.Close();
        return s.Path();
    }
};

// A repeated or unreadable key refuses the source whole, naming the table and
// the key column, before anything is written.
TEST_F(DamagedSource, KeysThatRepeatOrCannotBeReadRefuseTheSourceWhole) {
    const Damage cases[] = {
        {"a file given twice", [](auto& s) { s.File(0, QStringLiteral("1"), U("路线乙")); }, "（FDFileMng）"},
        {"a file kind that is text", [](auto& s) { Sql(s, "UPDATE FDFileMng SET FDFileType = 'abc'"); },
         "（FDFileMng.FDFileType）"},
        {"an item given twice", [](auto& s) { s.Item(0, QStringLiteral("1"), 1, 1, 0, 0, U("又一个")); }, "（BBXMJ）"},
        {"an item level that is text", [](auto& s) { Sql(s, "UPDATE BBXMJ SET XNo = 'x' WHERE BNo = 2"); },
         "（BBXMJ.XNo）"},
        {"a quota line given twice", [](auto& s) { Sql(s, "UPDATE No1Comput SET DEID = 100"); }, "（No1Comput.DEID）"},
        {"a quota line without DEID", [](auto& s) { Sql(s, "UPDATE No1Comput SET DEID = NULL WHERE DEID = 101"); },
         "（No1Comput.DEID）"},
        {"a quota line DEID past 32 bits",
         [](auto& s) { Sql(s, "UPDATE No1Comput SET DEID = 5000000000 WHERE DEID = 101"); }, "（No1Comput.DEID）"},
        {"a quota line whose item level is a fraction", [](auto& s) { Sql(s, "UPDATE No1Comput SET BNo = 1.5"); },
         "（No1Comput.BNo）"},
        {"a consumption row without DEID", [](auto& s) { Sql(s, "UPDATE No1RCJ SET DEID = 'x' WHERE DEID = 101"); },
         "（No1RCJ.DEID）"},
        {"an adjustment row without DEID", [](auto& s) { Sql(s, "UPDATE TZRCJ SET DEID = NULL"); }, "（TZRCJ.DEID）"},
        {"a quantity-times-price row given twice", [](auto& s) { Sql(s, "INSERT INTO GYBB05 SELECT * FROM GYBB05"); },
         "（GYBB05.ItemCount）"},
        {"a formula row number that is text", [](auto& s) { Sql(s, "UPDATE GYBB06 SET ItemCount = 'x'"); },
         "（GYBB06.ItemCount）"},
        {"an individual price given twice", [](auto& s) { Sql(s, "INSERT INTO TZDJ SELECT * FROM TZDJ"); },
         "（TZDJ.RCJCode）"},
        {"a key column missing", [](auto& s) { Sql(s, "ALTER TABLE GYBB06 DROP COLUMN MNo"); }, "（GYBB06.MNo）"},
        // Keys that link rows: a value that cannot be read would leave the
        // rows it links out of the project without a word.
        {"a file's project kind that is text", [](auto& s) { Sql(s, "UPDATE FDFileMng SET FileType = 'abc'"); },
         "（FDFileMng.FileType）"},
        {"a file's project number Null", [](auto& s) { Sql(s, "UPDATE FDFileMng SET FileNo = NULL"); },
         "（FDFileMng.FileNo）"},
        {"a parameter's file number Null",
         [](auto& s) {
             s.Param(0, QStringLiteral("1"), 0, 5);
             Sql(s, "UPDATE FDParam SET FDFileNo = NULL");
         },
         "（FDParam.FDFileNo）"},
        {"a parameter's row that is text",
         [](auto& s) {
             s.Param(0, QStringLiteral("1"), 0, 5);
             Sql(s, "UPDATE FDParam SET RowNo = 'x'");
         },
         "（FDParam.RowNo）"},
        {"a parameter's value Null",
         [](auto& s) {
             s.Param(0, QStringLiteral("1"), 0, 5);
             Sql(s, "UPDATE FDParam SET PValue = NULL");
         },
         "（FDParam.PValue）"},
        {"an item's file number Null", [](auto& s) { Sql(s, "UPDATE BBXMJ SET FDFileNo = NULL WHERE BNo = 3"); },
         "（BBXMJ.FDFileNo）"},
        {"an item level below 0", [](auto& s) { Sql(s, "UPDATE BBXMJ SET XNo = -1 WHERE BNo = 3"); },
         "（BBXMJ.XNo）"},
        {"a quota line's file number Null", [](auto& s) { Sql(s, "UPDATE No1Comput SET FDFileNo = NULL"); },
         "（No1Comput.FDFileNo）"},
        {"a consumption row without resource code",
         [](auto& s) { Sql(s, "UPDATE No1RCJ SET RCJCode = NULL WHERE DEID = 101"); }, "（No1RCJ.RCJCode）"},
        {"a resource code that is text", [](auto& s) { Sql(s, "UPDATE No1RCJ SET RCJCode = 'abc' WHERE DEID = 101"); },
         "（No1RCJ.RCJCode）"},
        {"a quantity-times-price row number Null", [](auto& s) { Sql(s, "UPDATE GYBB05 SET ItemCount = NULL"); },
         "（GYBB05.ItemCount）"},
        {"a formula row number Null", [](auto& s) { Sql(s, "UPDATE GYBB06 SET ItemCount = NULL"); },
         "（GYBB06.ItemCount）"},
    };
    int n = 0;
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Spoilt(QStringLiteral("case%1").arg(++n), c.spoil);
        testsupport::ScriptedMsgBox boxes;  // a refusal shows no box of its own
        const std::optional<platform::Error> error = ImportPath(path);
        EXPECT_TRUE(error);
        if (error) {
            EXPECT_EQ(error->Description(), U("文件已损坏：") + path + QString::fromUtf8(c.named));
        }
        EXPECT_EQ(Count(QStringLiteral("Project")), 0);
        EXPECT_FALSE(basMain::gclsProject);
        EXPECT_FALSE(basMain::blnImporting);
        basMain::gclsProject.reset();
        Exec(QStringLiteral("DELETE FROM Project"));
    }
    // The small source itself imports whole: the cases fail for their damage alone.
    testsupport::ScriptedMsgBox boxes;  // no message
    EXPECT_FALSE(ImportPath(Spoilt(QStringLiteral("whole"), nullptr)));
    EXPECT_EQ(Count(QStringLiteral("SubList")), 2);
    EXPECT_EQ(Count(QStringLiteral("SubList_SLDJ")), 1);
}

// An error that ends the import part-way names the source and the table (and
// the item) it was reading; the technical text is in the details.
TEST_F(DamagedSource, AnErrorPartWayNamesTheSourceAndTheTable) {
    const struct {
        Damage damage;
        const char* details;
    } cases[] = {
        {{"a file's fee method that is text", [](auto& s) { Sql(s, "UPDATE FDFileMng SET OptJG0 = 'abc'"); },
          "（FDFileMng，文件1）"},
         "类型不匹配"},
        {{"no parameter table", [](auto& s) { Sql(s, "DROP TABLE FDParam"); }, "（FDParam，文件1）"}, "FDParam"},
        {{"an item's kind that is text", [](auto& s) { Sql(s, "UPDATE BBXMJ SET TypeComput = 'abc' WHERE BNo = 3"); },
          "（BBXMJ，项目3.1）"},
         "类型不匹配"},
        {{"no quantity-times-price table", [](auto& s) { Sql(s, "DROP TABLE GYBB05"); }, "（GYBB05，项目2.1）"},
         "GYBB05"},
        {{"no formula table", [](auto& s) { Sql(s, "DROP TABLE GYBB06"); }, "（GYBB06，项目3.1）"}, "GYBB06"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage.name);
        const QString path = Spoilt(QStringLiteral("part%1").arg(++n), c.damage.spoil);
        const std::optional<platform::Error> error = ImportPath(path);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Description(),
                  U("文件已损坏或不是本程序导出的文件：") + path + QString::fromUtf8(c.damage.named));
        EXPECT_TRUE(error->Details().contains(QString::fromUtf8(c.details))) << error->Details().toStdString();
        EXPECT_EQ(Count(QStringLiteral("Project")), 0);
        EXPECT_FALSE(basMain::gclsProject);
    }
}

// A quota line the system refuses, or an adjustment table the source lacks,
// costs that step only: the rest is imported and the steps skipped are listed
// at the end, their errors behind the details.
TEST_F(DamagedSource, AFailedQuotaLineStepIsSkippedAndListedAtTheEnd) {
    {
        SCOPED_TRACE("a line the system refuses");
        sys.db->Database()->connection()->Exec(
            QStringLiteral("CREATE TRIGGER refuse_line BEFORE INSERT ON SubList WHEN NEW.DECode = 1003002 "
                           "BEGIN SELECT RAISE(ABORT, '强制失败'); END"));
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(U("以下数据无法导入，已跳过：\r\n路线甲 1.1：No1Comput（DEID 101）"), vb::vbOK);
        EXPECT_FALSE(ImportPath(Spoilt(QStringLiteral("line"), nullptr)));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown().front().details.contains(U("强制失败")));
        EXPECT_EQ(Rows(QStringLiteral("SELECT DECode FROM SubList")), QStringList{QStringLiteral("1003001")});
        // The refused line's consumption went with it; the other line's stayed.
        EXPECT_EQ(Rows(QStringLiteral("SELECT v.DEValue FROM [Value] v JOIN SubList s ON s.DEID = v.DEID "
                                      "WHERE v.RCJCode = 1")),
                  QStringList{QStringLiteral("1.5")});
        EXPECT_EQ(Count(QStringLiteral("SubList_SLDJ")), 1);
        sys.db->Database()->connection()->Exec(QStringLiteral("DROP TRIGGER refuse_line"));
        basMain::gclsProject.reset();
    }
    {
        SCOPED_TRACE("an adjustment table the source lacks");
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(U("以下数据无法导入，已跳过：\r\nTZRCJ"), vb::vbOK);
        EXPECT_FALSE(ImportPath(Spoilt(QStringLiteral("table"), [](auto& s) { Sql(s, "DROP TABLE TZRCJ"); })));
        EXPECT_EQ(Count(QStringLiteral("Project")), 2);
        const QString lines = QStringLiteral(
            "SELECT DECode FROM SubList WHERE FID IN (SELECT FID FROM Proj_File WHERE PID = "
            "(SELECT MAX(PID) FROM Project)) ORDER BY DECode");
        EXPECT_EQ(Rows(lines), (QStringList{QStringLiteral("1003001"), QStringLiteral("1003002")}));
    }
}

// Added to the small source: a unit-price file 1, a fee-rate file 2 and a
// supplementary library 5 that its route file names, each of one row.
void AddRelatedFiles(testsupport::Tarvo5Source& s) {
    s.Param(0, QStringLiteral("1"), 7, 1);
    s.Param(0, QStringLiteral("1"), 8, 2);
    s.Param(0, QStringLiteral("1"), 9, 5);
    s.Add("FileMng", {{"FileType", 8}, {"FileNo", "1"}, {"Name", U("单价甲")}});
    s.Add("FileMng", {{"FileType", 9}, {"FileNo", "2"}, {"Name", U("费率乙")}});
    s.Add("FileMng", {{"FileType", 1}, {"FileNo", "5"}, {"Name", U("补充库")}});
    s.Add("DJFile", {{"FileNo", "1"}, {"Code", 1}, {"Value", 49.2}});
    s.Add("CLComput", {{"FileNo", "1"}, {"Code", 101}, {"Name", U("料场甲")}});
    s.Add("GYBB04", {{"FileNo", "2"}, {"Code", 1}, {"Name", U("人工土方")}, {"Value11", 1.25}});
    s.Add("XMDE_YS", {{"FileNo", "5"}, {"Code", 1010001}, {"Name", U("挖土")}, {"Unit", "m3"}});
    s.Add("DEYS", {{"FileNo", "5"}, {"DECode", 1010001}, {"RCJCode", 1}, {"Value", 2.5}, {"Name", U("人工")}});
}

// Every number column of the source that the import reads (its DOUBLE
// columns), spoilt in its first row with what is no number or one no amount
// holds, the columns taking the values in turn: the source is refused naming
// it, or the part that holds the value is skipped and listed with the value
// behind the details; whatever is stored is stored as the valid source stores
// it, never a figure taken as 0, Null or text in place of the value.
TEST_F(DamagedSource, EveryNumberColumnRefusesWhatIsNoNumberOrSkipsItsPart) {
    const char* const values[] = {"9e999", "-9e999",   "'NaN'", "'inf'", "'1e'", "'１２'",
                                  "''",    "4.9e-324", "1e15",  "-1e15", "1e308"};
    const QStringList valid = ValidImport(QStringLiteral("numbers"), AddRelatedFiles);
    ASSERT_FALSE(valid.isEmpty());
    Exec(QStringLiteral("DELETE FROM Project"));
    // The columns, read from a source of the same rows.
    std::vector<std::pair<QString, QString>> columns;
    {
        const QString path = Spoilt(QStringLiteral("numbers-columns"), AddRelatedFiles);
        auto db = dao::Database::OpenDatabase(path);
        for (const dao::TableDef& t : db->TableDefs()) {
            if (t.system) continue;
            if (db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(t.name), dao::dbOpenSnapshot)
                    ->Fields(0)
                    .Value()
                    .ToInt() == 0)
                continue;
            for (const dao::FieldDef& f : t.fields)
                if (f.type == dao::dbDouble) columns.emplace_back(t.name, f.name);
        }
        db->Close();
    }
    ASSERT_GE(columns.size(), std::size(values));
    const QStringList unread = {"GYBB04.Unknown"};
    int n = 0;
    for (const auto& [table, column] : columns) {
        if (unread.contains(table + '.' + column)) continue;
        const QString value = QString::fromUtf8(values[n % std::size(values)]);
        SCOPED_TRACE((table + '.' + column + QStringLiteral(" = ") + value).toStdString());
        const QString path = Spoilt(QStringLiteral("numbers%1").arg(++n), [&](auto& s) {
            AddRelatedFiles(s);
            s.Exec(QStringLiteral("UPDATE [%1] SET [%2] = %3 WHERE rowid = (SELECT MIN(rowid) FROM [%1])")
                       .arg(table, column, value));
        });
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(U("无法导入，已跳过"), vb::vbOK);
        const std::optional<platform::Error> error = ImportPath(path);
        if (error) {
            EXPECT_TRUE(error->Description().startsWith(U("文件已损坏"))) << error->Description().toStdString();
            EXPECT_TRUE(error->Description().contains(path)) << error->Description().toStdString();
            const QString told = error->Description() + error->Details();
            EXPECT_TRUE(told.contains(U("不是有效的数字")) || told.contains(U("超出允许的范围"))) << told.toStdString();
            EXPECT_FALSE(basMain::gclsProject);
            EXPECT_EQ(Count(QStringLiteral("Project")), 0);
            boxes.ClearExpected();
            continue;
        }
        ASSERT_TRUE(basMain::gclsProject);
        const QStringList stored = Stored(basMain::gclsProject->PID);
        if (boxes.Shown().empty()) {
            // A value the import does not read (the amount of an item that is
            // computed): stored as the valid source is, nothing taken from it.
            EXPECT_EQ(stored, valid);
            boxes.ClearExpected();
        } else {
            // Skipped and listed: the box names the part, its details the value.
            EXPECT_EQ(boxes.Shown().size(), 1u);
            const QString told = boxes.Shown().front().text + boxes.Shown().front().details;
            EXPECT_TRUE(told.contains(U("不是有效的数字")) || told.contains(U("超出允许的范围"))) << told.toStdString();
            for (const QString& row : stored) EXPECT_TRUE(valid.contains(row)) << row.toStdString();
        }
        basMain::gclsProject.reset();
        QFile::remove(QuotaLibraryDb::LibraryPath(folder, U("补充库"), 1));
        Exec(QStringLiteral("DELETE FROM Project"));
    }
}

// A damaged unit-price, fee-rate or library file is not imported and is
// listed at the end, as a file the source lacks; the project and its other
// files are imported. Rows of those tables that belong to no file are listed
// among the data not imported.
TEST_F(DamagedSource, ADamagedRelatedFileIsSkippedAndListedAndTheProjectImported) {
    const struct {
        const char* name;
        const char* sql;
        const char* listed;   // the box of the files skipped, "" for none
        int fType;            // the kind of file that is not made
    } cases[] = {
        {"a price without code", "UPDATE DJFile SET Code = NULL", "以下文件无法导入，已跳过：单价文件1（DJFile.Code）", 8},
        {"a material price whose code is text", "UPDATE CLComput SET Code = 'abc'",
         "以下文件无法导入，已跳过：单价文件1（CLComput.Code）", 8},
        {"a fee class without code", "UPDATE GYBB04 SET Code = NULL",
         "以下文件无法导入，已跳过：费率文件2（GYBB04.Code）", 9},
        {"a quota without code", "UPDATE XMDE_YS SET Code = NULL",
         "以下文件无法导入，已跳过：补充定额5（XMDE_YS.Code）", 1},
        {"a library row whose resource is text", "UPDATE DEYS SET RCJCode = 'abc'",
         "以下文件无法导入，已跳过：补充定额5（DEYS.RCJCode）", 1},
        {"a library row without quota", "UPDATE DEYS SET DECode = NULL",
         "以下文件无法导入，已跳过：补充定额5（DEYS.DECode）", 1},
        {"a price of no file", "INSERT INTO DJFile (Code, Value) VALUES (2, 7.5)", "", 0},
    };
    const QStringList valid = ValidImport(QStringLiteral("related"), AddRelatedFiles);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Spoilt(QStringLiteral("related%1").arg(++n), [&c](auto& s) {
            AddRelatedFiles(s);
            Sql(s, c.sql);
        });
        testsupport::ScriptedMsgBox boxes;
        if (*c.listed) boxes.Expect(U(c.listed), vb::vbOK);
        if (c.fType == 0)
            boxes.Expect(U("以下数据无法导入，已跳过：\r\nDJFile：1行没有文件编号"), vb::vbOK);
        const std::optional<platform::Error> error = ImportPath(path);
        EXPECT_FALSE(error) << (error ? error->Description().toStdString() : std::string());
        ASSERT_TRUE(basMain::gclsProject);
        const std::int32_t pid = basMain::gclsProject->PID;
        for (int kind : {1, 8, 9})
            EXPECT_EQ(Count(QStringLiteral("Proj_File"),
                            QStringLiteral("PID = %1 AND FType = %2 AND FID >= 80").arg(pid).arg(kind)),
                      kind == c.fType ? 0 : 1)
                << kind;
        EXPECT_EQ(Count(QStringLiteral("SubList"), QStringLiteral("FID IN (SELECT FID FROM Proj_File WHERE PID = %1)")
                                                       .arg(pid)),
                  2);
        EXPECT_EQ(Stored(pid), Without(valid, c.fType));
        basMain::gclsProject.reset();
        // The library of each case is made afresh.
        QFile::remove(QuotaLibraryDb::LibraryPath(folder, U("补充库"), 1));
    }
}

// The parameters of the fee-rate and unit-price files are held to their
// properties' rows: ±inf, a text, 1e308, a negative distance or 0 where 0 is
// no value refuses the source naming the table and column, never stored as 0
// or as a figure past the range; nothing of the project stays.
TEST_F(DamagedSource, AFileParameterOutsideItsPropertyRefusesTheSource) {
    const struct {
        const char* name;
        const char* sql;
        const char* place;
    } cases[] = {
        {"a fee parameter past its range", "INSERT INTO FLParam (FileNo, XM_ID, PValue) VALUES ('2', 23, -5)",
         "FLParam.PValue"},
        {"a fee parameter of 1e308", "INSERT INTO FLParam (FileNo, XM_ID, PValue) VALUES ('2', 23, 1e308)",
         "FLParam.PValue"},
        {"an infinite fee parameter", "INSERT INTO FLParam (FileNo, XM_ID, PValue) VALUES ('2', 11, 9e999)",
         "FLParam.PValue"},
        {"a fee parameter that is text", "INSERT INTO FLParam (FileNo, XM_ID, PValue) VALUES ('2', 11, 'abc')",
         "FLParam.PValue"},
        {"a price parameter of 0 where 0 is no value", "INSERT INTO DJParam (FileNo, XS_BBFY) VALUES ('1', 0)",
         "DJParam.XS_BBFY"},
        {"a price parameter of 1e308", "INSERT INTO DJParam (FileNo, DJ_QSRG) VALUES ('1', 1e308)", "DJParam.DJ_QSRG"},
        {"an infinite price parameter", "INSERT INTO DJParam (FileNo, DJ_CPRG) VALUES ('1', -9e999)",
         "DJParam.DJ_CPRG"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Spoilt(QStringLiteral("parameter%1").arg(++n), [&c](auto& s) {
            AddRelatedFiles(s);
            Sql(s, c.sql);
        });
        QStringList shown;
        const vb::MsgBoxResponder before = vb::SetMsgBoxResponder([&shown](const vb::MsgBoxRequest& r) {
            shown << r.prompt;
            return r.DefaultAnswer();
        });
        const std::optional<platform::Error> error = ImportPath(path);
        vb::SetMsgBoxResponder(before);
        ASSERT_TRUE(error) << shown.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(error->Description(), U("文件已损坏：") + path + U("（") + U(c.place) + U("）"));
        EXPECT_FALSE(basMain::gclsProject);
        EXPECT_EQ(Count(QStringLiteral("Project")), 0);
        QFile::remove(QuotaLibraryDb::LibraryPath(folder, U("补充库"), 1));
    }
}

// The linked tables of a Jet source are not followed; the import names them
// at its end as the other imports do. Stood in for (no Jet file can be written
// here): a helper that stages the small source and names two links.
TEST_F(DamagedSource, TheLinkedTablesOfTheSourceAreNamedAtTheEnd) {
    const QString staged = Spoilt(QStringLiteral("staged"), nullptr);
    const QString jet = dir.filePath(QStringLiteral("旧项目.MDB"));
    {
        QFile f(jet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray head(4096 * 4, '\0');
        head.replace(0, 19, QByteArray("\0\1\0\0Standard Jet DB", 19));
        f.write(head);
    }
    const QString script = dir.filePath(QStringLiteral("stand-in.sh"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("#!/bin/sh\ncp '") + QFile::encodeName(staged) +
                "' \"$2\"\nprintf '定额链接\\n单价链接\\n'\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString helper = dao::StagingHelperPath();
    dao::SetStagingHelperPath(script);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(U("以下链接表未导入：定额链接、单价链接"), vb::vbOK);
    const std::optional<platform::Error> error = ImportPath(jet);
    dao::SetStagingHelperPath(helper);
    EXPECT_FALSE(error);
    EXPECT_EQ(Count(QStringLiteral("SubList")), 2);
}

// A key that links rows but holds a text or a number that is no whole number
// in range ('abc', 1e300) links nothing: it is read as a missing key is. A key
// of the project, its files' parameters or items refuses the source, naming
// table and column; a file number, a price's file or a quota code skips what
// it keys and lists it; a project whose every file is skipped is refused.
TEST_F(DamagedSource, AKeyThatIsNoWholeNumberIsReadAsAMissingOne) {
    const struct {
        const char* name;
        const char* sql;
        int listed;           // the project kind listed and imported
        const char* refused;  // the table and column named, "" when the import goes on
        const char* box;      // the message of what was skipped ("" none)
    } cases[] = {
        {"a project number that is text", "UPDATE FileMng SET FileNo = 'abc'", 0, "（FileMng.FileNo）", ""},
        {"a project number past 32 bits", "UPDATE FileMng SET FileNo = 1e300", 0, "（FileMng.FileNo）", ""},
        {"a file's project number that is text", "UPDATE FDFileMng SET FileNo = 'abc'", 0, "（FDFileMng.FileNo）", ""},
        {"a file's project number past 32 bits", "UPDATE FDFileMng SET FileNo = 1e300", 0, "（FDFileMng.FileNo）",
         ""},
        {"a parameter's file number that is text", "UPDATE FDParam SET FDFileNo = 'abc'", 0, "（FDParam.FDFileNo）",
         ""},
        {"a parameter's file number past 32 bits", "UPDATE FDParam SET FDFileNo = 1e300", 0, "（FDParam.FDFileNo）",
         ""},
        {"an item's file number that is text", "UPDATE BBXMJ SET FDFileNo = 'abc' WHERE BNo = 3", 0,
         "（BBXMJ.FDFileNo）", ""},
        {"an item's file number past 32 bits", "UPDATE BBXMJ SET FDFileNo = 1e300 WHERE BNo = 3", 0,
         "（BBXMJ.FDFileNo）", ""},
        {"the only file's number that is text", "UPDATE FDFileMng SET FDFileNo = 'abc'", 0, "（FDFileMng.FDFileNo）",
         ""},
        {"the only file's number past 32 bits", "UPDATE FDFileMng SET FDFileNo = 1e300", 0,
         "（FDFileMng.FDFileNo）", ""},
        {"the project row of a fee-rate file's kind", "UPDATE FileMng SET FileType = 9 WHERE FileNo = '11'", 9,
         "（FileMng.FileType）", ""},
        {"a second file's number that is text",
         "INSERT INTO FDFileMng (FileType, FileNo, FDFileType, FDFileNo, Name) VALUES (0, '11', 0, 'abc', '路线乙')", 0,
         "", "以下文件无法导入，已跳过：路线乙"},
        {"a price's file number that is text", "UPDATE DJFile SET FileNo = 'abc'", 0, "",
         "以下数据无法导入，已跳过：\r\nDJFile：1行没有文件编号"},
        {"a price's file number past 32 bits", "UPDATE DJFile SET FileNo = 1e300", 0, "",
         "以下数据无法导入，已跳过：\r\nDJFile：1行没有文件编号"},
        {"a quota code that is text", "UPDATE No1Comput SET DECode = 'abc' WHERE DEID = 101", 0, "",
         "以下数据无法导入，已跳过：\r\n路线甲 1.1：No1Comput（DEID 101）"},
        {"a quota code past 32 bits", "UPDATE No1Comput SET DECode = 1e300 WHERE DEID = 101", 0, "",
         "以下数据无法导入，已跳过：\r\n路线甲 1.1：No1Comput（DEID 101）"},
        {"a material price table without its code", "ALTER TABLE CLComput DROP COLUMN Code", 0, "",
         "以下文件无法导入，已跳过：单价文件1（CLComput.Code）"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Spoilt(QStringLiteral("key%1").arg(++n), [&c](auto& s) {
            AddRelatedFiles(s);
            Sql(s, c.sql);
        });
        testsupport::ScriptedMsgBox boxes;
        if (!*c.refused) boxes.Expect(U(c.box), vb::vbOK);
        clsProjInput_Tarvo5 input;
        input.SetdbPath(path);
        ASSERT_EQ(input.dbPath(), path);
        auto rs = input.FileMng_Load(static_cast<std::int16_t>(c.listed));
        ASSERT_FALSE(rs->IsEOF());
        std::optional<platform::Error> error;
        try {
            input.Project_AddNew(*rs);
        } catch (const platform::Error& e) {
            error = e;
        }
        if (*c.refused) {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->Description(), U("文件已损坏：") + path + QString::fromUtf8(c.refused));
            EXPECT_EQ(Count(QStringLiteral("Project")), 0);
            EXPECT_FALSE(basMain::gclsProject);
        } else {
            EXPECT_FALSE(error) << error->Description().toStdString();
            EXPECT_EQ(Count(QStringLiteral("Project")), 1);
        }
        basMain::gclsProject.reset();
        Exec(QStringLiteral("DELETE FROM Project"));
        QFile::remove(QuotaLibraryDb::LibraryPath(folder, U("补充库"), 1));
    }
}

// A linked file whose tables the source lacks, whose columns its import reads
// are missing, whose keys repeat where each row needs its own, or whose name
// cannot be a file's name, is skipped and listed as a damaged value is; the
// project and its other files are imported. A file two cost files name is
// listed once.
TEST_F(DamagedSource, ALinkedFileOfDamagedStructureIsSkippedAndListedOnce) {
    const QString big(1 << 20, QChar(0x540D));  // 1 MB of 名
    const struct {
        const char* name;
        std::function<void(testsupport::Tarvo5Source&)> spoil;
        const char* listed;
        int fType;  // the kind of file that is not made
    } cases[] = {
        {"no fee parameters", [](auto& s) { Sql(s, "DROP TABLE FLParam"); }, "费率文件2（FLParam）", 9},
        {"fee parameters without their item", [](auto& s) { Sql(s, "ALTER TABLE FLParam DROP COLUMN XM_ID"); },
         "费率文件2（FLParam.XM_ID）", 9},
        {"no fee classes", [](auto& s) { Sql(s, "DROP TABLE GYBB04"); }, "费率文件2（GYBB04）", 9},
        {"fee classes without code", [](auto& s) { Sql(s, "ALTER TABLE GYBB04 DROP COLUMN Code"); },
         "费率文件2（GYBB04.Code）", 9},
        {"no price parameters", [](auto& s) { Sql(s, "DROP TABLE DJParam"); }, "单价文件1（DJParam）", 8},
        {"price parameters given twice",
         [](auto& s) {
             s.Add("DJParam", {{"FileNo", "1"}, {"DJ_QSRG", 1}});
             s.Add("DJParam", {{"FileNo", "1"}, {"DJ_QSRG", 2}});
         },
         "单价文件1（DJParam.FileNo）", 8},
        {"no prices", [](auto& s) { Sql(s, "DROP TABLE DJFile"); }, "单价文件1（DJFile）", 8},
        {"prices without value", [](auto& s) { Sql(s, "ALTER TABLE DJFile DROP COLUMN Value"); },
         "单价文件1（DJFile.Value）", 8},
        {"no material prices", [](auto& s) { Sql(s, "DROP TABLE CLComput"); }, "单价文件1（CLComput）", 8},
        {"a material given twice", [](auto& s) { Sql(s, "INSERT INTO CLComput SELECT * FROM CLComput"); },
         "单价文件1（CLComput.Code）", 8},
        {"no materials bought", [](auto& s) { Sql(s, "DROP TABLE CLYJComput"); }, "单价文件1（CLYJComput）", 8},
        {"materials bought without place", [](auto& s) { Sql(s, "ALTER TABLE CLYJComput DROP COLUMN Name"); },
         "单价文件1（CLYJComput.Name）", 8},
        {"no quota lines of materials made", [](auto& s) { Sql(s, "DROP TABLE CLYJ_No1Comput"); },
         "单价文件1（CLYJ_No1Comput）", 8},
        {"no consumption of materials made", [](auto& s) { Sql(s, "DROP TABLE CLYJ_No1RCJ"); },
         "单价文件1（CLYJ_No1RCJ）", 8},
        {"no freight", [](auto& s) { Sql(s, "DROP TABLE CLYFComput"); }, "单价文件1（CLYFComput）", 8},
        {"no quota lines of freight", [](auto& s) { Sql(s, "DROP TABLE CLYF_No1Comput"); },
         "单价文件1（CLYF_No1Comput）", 8},
        {"freight consumption without its line",
         [](auto& s) { Sql(s, "ALTER TABLE CLYF_No1RCJ DROP COLUMN DECode"); }, "单价文件1（CLYF_No1RCJ.DECode）",
         8},
        {"a freight line given twice",
         [](auto& s) {
             for (int i = 0; i < 2; ++i)
                 s.Add("CLYF_No1Comput", {{"FileNo", "1"}, {"Code", 101}, {"Name", U("料场甲")}, {"DECode", 1}});
         },
         "单价文件1（CLYF_No1Comput）", 8},
        {"a unit-price file of a name of 1 MB",
         [big](auto& s) { s.Exec(QStringLiteral("UPDATE FileMng SET Name = '%1' WHERE FileType = 8").arg(big)); },
         "单价文件1（FileMng.Name）", 8},
        {"no quotas", [](auto& s) { Sql(s, "DROP TABLE XMDE_YS"); }, "补充定额5（XMDE_YS）", 1},
        {"quotas without their count", [](auto& s) { Sql(s, "ALTER TABLE XMDE_YS DROP COLUMN DE999"); },
         "补充定额5（XMDE_YS.DE999）", 1},
        {"a quota given twice", [](auto& s) { Sql(s, "INSERT INTO XMDE_YS SELECT * FROM XMDE_YS"); },
         "补充定额5（XMDE_YS.Code）", 1},
        {"no consumption", [](auto& s) { Sql(s, "DROP TABLE DEYS"); }, "补充定额5（DEYS）", 1},
        {"consumption without price", [](auto& s) { Sql(s, "ALTER TABLE DEYS DROP COLUMN DJValue"); },
         "补充定额5（DEYS.DJValue）", 1},
        {"a consumption row given twice", [](auto& s) { Sql(s, "INSERT INTO DEYS SELECT * FROM DEYS"); },
         "补充定额5（DEYS）", 1},
        {"a library of a name of 1 MB",
         [big](auto& s) { s.Exec(QStringLiteral("UPDATE FileMng SET Name = '%1' WHERE FileType = 1").arg(big)); },
         "补充定额5（FileMng.Name）", 1},
    };
    // A second route file that names the same linked files.
    const auto twoRouteFiles = [](testsupport::Tarvo5Source& s) {
        AddRelatedFiles(s);
        s.File(0, QStringLiteral("2"), U("路线乙"));
        s.Item(0, QStringLiteral("2"), 1, 0, 0, 0, U("第一部分"));
        s.Param(0, QStringLiteral("2"), 7, 1);
        s.Param(0, QStringLiteral("2"), 8, 2);
        s.Param(0, QStringLiteral("2"), 9, 5);
    };
    const QStringList valid = ValidImport(QStringLiteral("linked"), twoRouteFiles);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Spoilt(QStringLiteral("linked%1").arg(++n), [&](auto& s) {
            twoRouteFiles(s);
            c.spoil(s);
        });
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(U("以下文件无法导入，已跳过：") + U(c.listed), vb::vbOK);
        const std::optional<platform::Error> error = ImportPath(path);
        EXPECT_FALSE(error) << (error ? error->Description().toStdString() : std::string());
        ASSERT_TRUE(basMain::gclsProject);
        const std::int32_t pid = basMain::gclsProject->PID;
        for (int kind : {1, 8, 9})
            EXPECT_EQ(Count(QStringLiteral("Proj_File"),
                            QStringLiteral("PID = %1 AND FType = %2 AND FID >= 80").arg(pid).arg(kind)),
                      kind == c.fType ? 0 : 1)
                << kind;
        EXPECT_EQ(Count(QStringLiteral("Proj_File"), QStringLiteral("PID = %1 AND FType = 10").arg(pid)), 2);
        EXPECT_EQ(Stored(pid), Without(valid, c.fType));
        basMain::gclsProject.reset();
        QFile::remove(QuotaLibraryDb::LibraryPath(folder, U("补充库"), 1));
    }
}

// The damage of one linked file costs that file only, as its siblings' damage
// does: a fee parameter's item past 32 bits, a section's name of 1 MB and a
// library whose number can name no file are skipped and listed, the project and
// its other files stored as the valid source stores them. A linked file's
// number in the parameters that is past 32 bits refuses the source, as a number
// that is text does.
TEST_F(DamagedSource, TheDamageOfOneLinkedFileSkipsThatFileOnly) {
    const QString big(1 << 20, QChar(0x540D));  // 1 MB of 名
    const QStringList valid = ValidImport(QStringLiteral("one"), AddRelatedFiles);
    const struct {
        const char* name;
        std::function<void(testsupport::Tarvo5Source&)> spoil;
        QStringList boxes;  // shown in order
        int fType;          // the kind of file that is not made
    } cases[] = {
        {"a fee parameter's item past 32 bits",
         [](auto& s) { s.Add("FLParam", {{"FileNo", "2"}, {"XM_ID", 1e300}, {"PValue", 1}}); },
         {U("以下文件无法导入，已跳过：费率文件2（FLParam.XM_ID）")}, 9},
        {"a section's name of 1 MB (a chapter's or section's name is 255 characters at most)",
         [big](auto& s) {
             s.Add("XMDE_YS", {{"FileNo", "5"}, {"Code", 1010}, {"Name", big}});
         },
         {U("以下文件无法导入，已跳过：补充定额5（XMDE_YS.Name）")}, 1},
        // A linked file's number keys the rows of no project: one that cannot
        // be read costs that file, not the project.
        {"a unit-price file without number",
         [](auto& s) { s.Add("FileMng", {{"FileType", 8}, {"Name", U("无编号单价")}}); },
         {U("以下文件无法导入，已跳过：单价文件（FileMng.FileNo）")}, 0},
        {"a library numbered ../../x",
         [](auto& s) { Sql(s, "UPDATE FileMng SET FileNo = '../../x' WHERE FileType = 1"); },
         {U("找不到补充定额！5"), U("以下文件无法导入，已跳过：补充定额../../x（FileMng.FileNo）")}, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Spoilt(QStringLiteral("one%1").arg(++n), [&c](auto& s) {
            AddRelatedFiles(s);
            c.spoil(s);
        });
        testsupport::ScriptedMsgBox boxes;
        for (const QString& box : c.boxes) boxes.Expect(box, vb::vbOK);
        const std::optional<platform::Error> error = ImportPath(path);
        EXPECT_FALSE(error) << (error ? error->Description().toStdString() : std::string());
        ASSERT_TRUE(basMain::gclsProject);
        EXPECT_EQ(Stored(basMain::gclsProject->PID), Without(valid, c.fType));
        basMain::gclsProject.reset();
        QFile::remove(QuotaLibraryDb::LibraryPath(folder, U("补充库"), 1));
    }
    {
        SCOPED_TRACE("every parameter past 32 bits");
        const QString path = Spoilt(QStringLiteral("params"), [](auto& s) {
            AddRelatedFiles(s);
            Sql(s, "UPDATE FDParam SET PValue = 1e300");
        });
        const int projects = Count(QStringLiteral("Project"));
        testsupport::ScriptedMsgBox boxes;  // a refusal shows no box of its own
        const std::optional<platform::Error> error = ImportPath(path);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Description(), U("文件已损坏：") + path + U("（FDParam.PValue）"));
        EXPECT_EQ(Count(QStringLiteral("Project")), projects);
        EXPECT_FALSE(basMain::gclsProject);
    }
}

// A full disk while the source is staged or while the project is written is
// told as the disk's error, with no word of a damaged source: the wrappers that
// name a damaged source pass it on unchanged.
// The safety copy of the library an import writes is written to the disk
// first: a copy the system cannot write (a folder stands where it goes) is the
// disk's failure, named with the copy, never a damaged source; nothing of the
// project stays.
TEST_F(DamagedSource, ASafetyCopyThatCannotBeWrittenIsToldAsTheDisksFailure) {
    const QString path = Spoilt(QStringLiteral("safety"), AddRelatedFiles);
    const QString library = QuotaLibraryDb::LibraryPath(folder, U("补充库"), 1);
    const QString copy = QuotaLibraryDb::ImportUndo::CopyPath(library);
    ASSERT_TRUE(QDir().mkpath(copy));
    QStringList shown;
    const vb::MsgBoxResponder before = vb::SetMsgBoxResponder([&shown](const vb::MsgBoxRequest& r) {
        shown << r.prompt;
        return r.DefaultAnswer();
    });
    const std::optional<platform::Error> error = ImportPath(path);
    vb::SetMsgBoxResponder(before);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Description(), U("不能打开数据库文件：") + QDir::toNativeSeparators(copy));
    for (const QString& text : shown) EXPECT_FALSE(text.contains(U("已损坏"))) << text.toStdString();
    EXPECT_EQ(Count(QStringLiteral("Project")), 0);
    EXPECT_TRUE(QDir(copy).removeRecursively());
}

class FullDiskImport : private testsupport::FailingWrites, public DamagedSource {
protected:
    testsupport::FailingWrites& Disk() { return *this; }
};

// The disk refuses a write, or refuses to make a journal (what the engine
// meets first with a few hundred KB free): both are the full disk.
TEST_F(FullDiskImport, AFullDiskIsToldAsTheDisksErrorNotAsADamagedSource) {
    const QString path = Spoilt(QStringLiteral("disk"), AddRelatedFiles);
    const struct {
        const char* name;
        int targets;
    } disks[] = {
        {"writes refused", testsupport::FailingWrites::kMain | testsupport::FailingWrites::kLog},
        {"no journal made", testsupport::FailingWrites::kLogOpen},
    };
    for (const auto& disk : disks) {
        SCOPED_TRACE(disk.name);
        {
            SCOPED_TRACE("staging the source");
            testsupport::ScriptedMsgBox boxes;
            boxes.ExpectContaining(U("磁盘空间不足，不能写入："), vb::vbOK);
            Disk().Arm(disk.targets);
            clsProjInput_Tarvo5 input;
            input.SetdbPath(path);
            Disk().Arm(testsupport::FailingWrites::kNone);
            EXPECT_TRUE(input.dbPath().isEmpty());
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_FALSE(boxes.Shown().front().text.contains(U("不可识别")))
                << boxes.Shown().front().text.toStdString();
        }
        {
            SCOPED_TRACE("writing the project");
            clsProjInput_Tarvo5 input;
            input.SetdbPath(path);
            ASSERT_EQ(input.dbPath(), path);
            auto rs = input.FileMng_Load(0);
            std::optional<platform::Error> error;
            // Whatever the import says on the way, nothing calls the source damaged.
            QStringList shown;
            const vb::MsgBoxResponder before = vb::SetMsgBoxResponder([&shown](const vb::MsgBoxRequest& r) {
                shown << r.prompt;
                return r.DefaultAnswer();
            });
            Disk().Arm(disk.targets);
            try {
                input.Project_AddNew(*rs);
            } catch (const platform::Error& e) {
                error = e;
            }
            Disk().Arm(testsupport::FailingWrites::kNone);
            vb::SetMsgBoxResponder(before);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->Number(), dao::errDiskFull);
            EXPECT_TRUE(error->Description().startsWith(U("磁盘空间不足，不能写入：")))
                << error->Description().toStdString();
            // One refusal, one box: the library the import was making is no
            // missing library to tell of.
            for (const QString& text : shown) {
                EXPECT_FALSE(text.contains(U("已损坏"))) << text.toStdString();
                EXPECT_FALSE(text.contains(U("不存在，软件复制定额模板！"))) << text.toStdString();
            }
            EXPECT_EQ(Count(QStringLiteral("Project")), 0);
        }
    }
}

}  // namespace
}  // namespace importtest
