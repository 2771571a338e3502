// Opening the version-5 source: its messages, the projects by kind in FileNo
// text order, and the refusals before anything is written.

#include "import/ImportFixture.h"

namespace importtest {
namespace {

using testsupport::U;

class Source : public ImportFixture {};

TEST_F(Source, AFileThatCannotBeOpenedOrIsNoProjectDatabaseGivesItsMessage) {
    source->Close();
    QFile text(dir.filePath(QStringLiteral("notes.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no database");
    text.close();
    testsupport::Tarvo5Source other(dir.filePath(QStringLiteral("other.db")));
    other.Exec(QStringLiteral("DROP TABLE FileMng"));
    other.Close();
    struct Case {
        const char* name;
        QString path;
        QString message;
    };
    const Case cases[] = {
        {"a missing file", dir.filePath(QStringLiteral("missing.mdb")),
         U("错误：不能打开数据库！处理建议：请查看文件所在目录是否可读写，或数据库已被其它软件打开! ")},
        {"a database without FileMng", other.Path(), U("不是TARVO5.0格式文件！")},
        // The description names the file: no number glued before it.
        {"a file of no database", text.fileName(),
         U("不可识别的数据库格式：") + QDir::toNativeSeparators(text.fileName())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(c.message, vb::vbOK);
        clsProjInput_Tarvo5 input;
        input.SetdbPath(c.path);
        EXPECT_EQ(input.dbPath(), QString());
    }
    EXPECT_EQ(Count(QStringLiteral("Project")), 0);
}

// A project list whose kind or number cannot be read would list no project
// and say nothing: the source is refused as it is opened, naming the column.
TEST_F(Source, AProjectListThatCannotBeReadIsRefusedAsItIsOpened) {
    const struct {
        const char* name;
        const char* sql;
        const char* named;
    } cases[] = {
        {"a kind that is text", "UPDATE FileMng SET FileType = 'abc'", "（FileMng.FileType）"},
        {"a kind that is Null", "UPDATE FileMng SET FileType = NULL", "（FileMng.FileType）"},
        {"no kind column", "ALTER TABLE FileMng DROP COLUMN FileType", "（FileMng.FileType）"},
        {"no number column", "ALTER TABLE FileMng DROP COLUMN FileNo", "（FileMng.FileNo）"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::Tarvo5Source s(dir.filePath(QStringLiteral("list%1.MDB").arg(++n)));
        s.Project(0, QStringLiteral("11"), U("甲"));
        s.Exec(QString::fromUtf8(c.sql));
        s.Close();
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(U("文件已损坏：") + QDir::toNativeSeparators(s.Path()) + QString::fromUtf8(c.named), vb::vbOK);
        clsProjInput_Tarvo5 input;
        input.SetdbPath(s.Path());
        EXPECT_EQ(input.dbPath(), QString());
    }
}

TEST_F(Source, TheProjectsOfAKindAreListedInFileNoTextOrder) {
    for (const char* no : {"9", "10", "01", "2"}) source->Project(0, QString::fromLatin1(no), U("甲"));
    source->Project(2, QStringLiteral("5"), U("乙"));
    Open();
    auto rs = import.FileMng_Load(0);
    EXPECT_EQ(testsupport::Column(*rs, QStringLiteral("FileNo")), (QStringList{"01", "10", "2", "9"}));
    EXPECT_EQ(testsupport::Column(*import.FileMng_Load(2), QStringLiteral("FileNo")), QStringList{"5"});
    EXPECT_TRUE(import.FileMng_Load(4)->IsEOF());
}

// A number is a whole number: one that holds a quote is no key of any row,
// refused naming its column before any query reads by it or anything is
// written.
TEST_F(Source, AQuoteInANumberIsRefusedNeverPastedIntoAQuery) {
    source->Project(0, QStringLiteral("O'1"), U("引号"));
    source->File(0, QStringLiteral("a'b"), U("路线"), 0, 0, false, 0, QStringLiteral("O'1"));
    source->Item(0, QStringLiteral("a'b"), 1, 0, 0, 0, U("第一部分"), 0, QString(), 0, 0, platform::Variant::Null(), 0,
                 QStringLiteral("O'1"));
    Open();
    auto rs = import.FileMng_Load(0);
    ASSERT_FALSE(rs->IsEOF());
    try {
        import.Project_AddNew(*rs);
        ADD_FAILURE() << "the source was not refused";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), U("文件已损坏：") + source->Path() + U("（FileMng.FileNo）"));
    }
    EXPECT_EQ(Count(QStringLiteral("Project")), 0);
    EXPECT_EQ(Count(QStringLiteral("List"), QStringLiteral("FID >= 80")), 0);
}

TEST_F(Source, AProjectWithoutFileNoIsRefusedBeforeAnythingIsWritten) {
    source->Add("FileMng", {{"FileType", 0}, {"Name", U("无编号")}});
    Open();
    auto rs = import.FileMng_Load(0);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(U("该项目没有文件编号，不能导入！"), vb::vbOK);
    import.Project_AddNew(*rs);
    EXPECT_EQ(Count(QStringLiteral("Project")), 0);
    EXPECT_FALSE(basMain::gclsProject);
}

TEST_F(Source, FileRowsOfNoKindOrWithoutKeyAreSkippedAndListedOnce) {
    source->Project(0, QStringLiteral("11"), platform::Variant::Null());
    source->File(0, QStringLiteral("1"), platform::Variant::Null());
    source->File(7, QStringLiteral("2"), U("怪文件"));
    source->Add("FDFileMng", {{"FileType", 0}, {"FileNo", "11"}, {"FDFileType", 1}, {"Name", U("无编号文件")}});
    // The skipped file's items never reach another file.
    source->Item(7, QStringLiteral("2"), 1, 0, 0, 0, U("不导入"));
    source->Item(0, QStringLiteral("1"), 1, 0, 0, 0, U("第一部分"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(U("以下文件无法导入，已跳过：无编号文件、怪文件"), vb::vbOK);
    Import();
    // A Null name: the project's "" and the file's default name.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Project")), QStringList{QString()});
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM List")), QStringList{U("第一部分")});
    EXPECT_EQ(Count(QStringLiteral("FileName"), QStringLiteral("FType = 10 AND FID >= 80")), 1);
}

TEST_F(Source, AProjectWithoutFilesKeepsTheStandardLibrariesOfItsKind) {
    source->Project(4, QStringLiteral("21"), U("可行"));
    Import(4, QStringLiteral("21"));
    const std::int32_t pid = basMain::gclsProject->PID;
    EXPECT_EQ(Rows(QStringLiteral("SELECT FID, FType FROM Proj_File WHERE PID = %1 ORDER BY FID").arg(pid)),
              (QStringList{QStringLiteral("2|3"), QStringLiteral("3|5")}));
}

}  // namespace
}  // namespace importtest
