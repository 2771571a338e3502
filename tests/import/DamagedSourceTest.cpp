// Damaged version-5 sources: keys that repeat or cannot be read refuse the
// source before anything is written; an error part-way names the source and
// the table it came from; a quota line's step that fails is skipped and listed
// at the end; the linked tables the staging left out are named.

#include <QFile>
#include <functional>

#include "import/ImportFixture.h"
#include "platform/dao/Connection.h"
#include "platform/dao/StagedDatabase.h"

namespace importtest {
namespace {

using testsupport::U;

// A route file "路线甲" of project (0, "P1") with item 1.1 priced by two quota
// lines (DEID 100 and 101, each with a consumption row), item 2.1 by a
// quantity-times-price row and item 3.1 by a formula row.
void SmallSource(testsupport::Tarvo5Source& s) {
    s.Project(0, QStringLiteral("P1"), U("国道"));
    s.File(0, QStringLiteral("1"), U("路线甲"));
    s.Item(0, QStringLiteral("1"), 1, 1, 0, 0, U("临时工程"));
    s.Item(0, QStringLiteral("1"), 2, 1, 0, 0, U("设备"), 2);
    s.Item(0, QStringLiteral("1"), 3, 1, 0, 0, U("其他"), 1);
    for (int deid : {100, 101})
        s.Add("No1Comput", {{"FileType", 0},
                            {"FileNo", "P1"},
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
                     {"FileNo", "P1"},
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
                     {"FileNo", "P1"},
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
                   {"FileNo", "P1"},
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
    // Imports project (0, "P1") of the source at path with a new import object;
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
    // A fresh small source of its own, spoilt.
    QString Spoilt(const QString& name, const std::function<void(testsupport::Tarvo5Source&)>& spoil) {
        testsupport::Tarvo5Source s(dir.filePath(name + QStringLiteral(".MDB")));
        SmallSource(s);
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

}  // namespace
}  // namespace importtest
