// The text project import as the command runs it, without a window: headers,
// the project and its files, part 1 and its quota lines, the properties.

#include "TextImportFixture.h"

#include "platform/dao/Connection.h"
#include "platform/vb/App.h"
#include "project/clsFiles_XX.h"

namespace {

using xjtutest::EmptyPartB;
using xjtutest::HeaderText;
using xjtutest::RoutePartA;
using xjtutest::TextImport;

// One 目 row 10 of chapter 1 without a name: quantities 5 and 0, no 节 rows,
// fee class 1, one quota line 1001001 of 2 with no adjustment.
const QString kOneQuota = QStringLiteral("1\r\n10 5 0 0 1 1\r\n1001001 2 0\r\n");

// One small route file is followed through the whole import: header to project and file, part 1 to
// items and quota line, header rates to properties. The file object and the tables are both
// checked, because values could be right in one and absent from the other.
TEST_F(TextImport, ARouteFileBecomesAProjectWithItsFileItemsQuotaLineAndProperties) {
    Route(RoutePartA(kOneQuota));
    Import();
    // The test goes on to use this pointer, so it stops here if no project was opened.
    ASSERT_TRUE(basMain::gclsProject);
    // The kind 预 is stored as 0 and a route file as type 10; the next test has the other pairs.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name, FileNo, PType, BZName, FHName, UserName FROM Project")),
              QStringList({QStringLiteral("测试公路|01|0|张三|李四|ADMIN")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name, FType FROM FileName WHERE FID = %1").arg(Fid())),
              QStringList({QStringLiteral("主线路线|10")}));
    auto file = basMain::gclsProject->mFiles_XX().SelectedFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->FID(), Fid());
    EXPECT_EQ(file->Name, QStringLiteral("主线路线"));
    // The chapter row carries no quantities; the 目 row takes its standard name.
    EXPECT_EQ(Items(QStringLiteral("1.1")), QStringList({QStringLiteral("1.1|1|2|1|临时工程|公路公里|0|0|1|0|0|0|0"),
                                                         QStringLiteral("1.1.10|1.1|3|10|临时道路|km|5|0|1|0|0|0|0")}));
    // Completed from the budget library: its unit and name; the quantity as read.
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, DECount, DECode, FID_DE, Value, FLNo, Unit, TZText FROM SubList")),
              QStringList({QStringLiteral("1.1.10|1|1001001|1|2|1|1000m3|")}));
    // Only the presence of calculated values is checked, not their amounts.
    EXPECT_GT(q().Count(QStringLiteral("[Value]")), 0);
    EXPECT_EQ(file->Property_Get(QStringLiteral("技术装备费率")), 1.5);
    EXPECT_EQ(file->Property_Get(QStringLiteral("税金综合税率")), 3.41);
    EXPECT_EQ(file->Property_Get(QStringLiteral("夜间施工增工率")), 0.7);
    EXPECT_EQ(file->Property_Get(QStringLiteral("路线公里长")), 12.5);
    EXPECT_EQ(file->Property_Get(QStringLiteral("公路等级")), 2);
    // Stored, not only in memory.
    EXPECT_EQ(Stored(QStringLiteral("路线公里长")), QStringLiteral("12.5"));
    // Renumbered in tree order.
    EXPECT_EQ(
        q().Texts(QStringLiteral("SELECT WBS FROM List WHERE FID = %1 ORDER BY lngSort LIMIT 4").arg(Fid())),
        QStringList({QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("1.1.10"), QStringLiteral("1.9")}));
    // What is raised while an import runs has to be down again at its end. The failure tests check
    // the same state, so a new way out of the import must restore it too.
    EXPECT_FALSE(basMain::blnImporting);
    EXPECT_FALSE(basMain::blnNewXX);
    EXPECT_EQ(vb::HourglassDepth(), 0);
    EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
}

TEST_F(TextImport, HeaderLinesGiveTheKindsAndTheFirstFileAloneTheProject) {
    const struct {
        const char* line5;
        const char* line9;
        int pType;
        int fType;
    } cases[] = {
        {"预", "1", 0, 10},   {"概", "2", 2, 11}, {"估", "1", 4, 10}, {"预 ", "1", 6, 10},
        {"其他", "2", 6, 11}, {"预", "3", 0, 12}, {"预", "4", 0, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line5);
        HeaderText h;
        h.projectName = CaseProject();
        h.projectKind = QString::fromUtf8(c.line5);
        h.fileKind = QString::fromLatin1(c.line9);
        // A bridge needs two more numbers in the first line of part 1 and one more token in record
        // 3, so both texts below depend on this.
        const bool bridge = c.fType == 11;
        // Empty chapters: no row is written, whatever their count.
        QString partA =
            QStringLiteral("a,b,1 2 3") + (bridge ? QStringLiteral(" 4 5") : QString()) + QStringLiteral("\r\n");
        for (int i = 0; i < 8; ++i) partA += QStringLiteral("0 ");
        partA += QStringLiteral("\r\n1 2 3 4 5 6\r\n");
        Export(QStringLiteral("LH0-01"), h, partA, EmptyPartB(bridge));
        testsupport::ScriptedMsgBox boxes;
        Import();
        // Projects of earlier cases stay in the table, so the highest PID is taken to get the one
        // just made.
        EXPECT_EQ(q().Scalar(QStringLiteral("SELECT PType FROM Project ORDER BY PID DESC")).ToInt(), c.pType);
        EXPECT_EQ(q().Scalar(QStringLiteral("SELECT FType FROM FileName WHERE FID = %1").arg(Fid())).ToInt(), c.fType);
    }
}

// The names are passed with 02 before 01, so an import that sorted its files would fail here. The
// second header also has another kind and project name, 概 and 不用, and neither may show in the
// project.
TEST_F(TextImport, SeveralHeaderFilesMakeOneFileEachInTheChoosersOrder) {
    HeaderText a;
    a.fileNo = QStringLiteral("02");
    a.fileName = QStringLiteral("第二");
    HeaderText b;
    b.fileNo = QStringLiteral("01");
    b.fileName = QStringLiteral("第一");
    b.projectKind = QStringLiteral("概");
    b.projectName = QStringLiteral("不用");
    Export(QStringLiteral("LH0-02"), a, RoutePartA(kOneQuota), EmptyPartB());
    Export(QStringLiteral("LH0-01"), b, RoutePartA(QStringLiteral("0\r\n")), EmptyPartB());
    Import({QStringLiteral("LH0-02"), QStringLiteral("LH0-01")});
    // A single row is expected, with name, kind and number from the first header: two files do not
    // make two projects.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name, PType, FileNo FROM Project")),
              QStringList({QStringLiteral("测试公路|0|02")}));
    // FIDs are given out as files are made, so this order is the order of import. The last file
    // made is also the one left selected.
    EXPECT_EQ(q().Texts(QStringLiteral("SELECT Name FROM FileName WHERE FType = 10 ORDER BY FID")),
              QStringList({QStringLiteral("第二"), QStringLiteral("第一")}));
    EXPECT_EQ(basMain::gclsProject->mFiles_XX().FileCount(), 2);
    EXPECT_EQ(basMain::gclsProject->mFiles_XX().SelectedFile()->Name, QStringLiteral("第一"));
    // The second file's rates are its own; its text has no quota line.
    EXPECT_EQ(q().Count(QStringLiteral("SubList")), 1);
}

// Each case spoils one header line and expects a message with the header's name, the line number
// and the text found there. No project may be stored or left open afterwards. The later blocks
// cover a line that matters for bridges and a missing data file.
TEST_F(TextImport, ABadHeaderOrAMissingDataFileIsRefusedBeforeAnythingIsWritten) {
    const struct {
        const char* line;
        // The pointer to member lets a row of the table name the header field it spoils.
        QString HeaderText::*field;
        const char* value;
        const char* message;
    } cases[] = {
        {"9 text", &HeaderText::fileKind, "路线", "头文件LH0-01第9行数据错误：路线"},
        {"9 out of range", &HeaderText::fileKind, "5", "头文件LH0-01第9行数据错误：5"},
        {"13 overflow", &HeaderText::grade, "40000", "头文件LH0-01第13行数据错误：40000"},
        {"18 empty", &HeaderText::line18, "", "头文件LH0-01第18行数据错误："},
        {"a bid section in a proposal estimate", &HeaderText::projectKind, "其他", "头文件LH0-01第9行数据错误：3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        HeaderText h;
        h.*(c.field) = QString::fromUtf8(c.value);
        if (h.projectKind != QStringLiteral("预")) h.fileKind = QStringLiteral("3");
        Export(QStringLiteral("LH0-01"), h, RoutePartA(kOneQuota), EmptyPartB());
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
        Import();
        EXPECT_EQ(q().Count(QStringLiteral("Project")), 0);
        EXPECT_FALSE(basMain::gclsProject);
    }
    // A bridge needs lines 19 and 21 as numbers too.
    HeaderText bridge;
    bridge.fileKind = QStringLiteral("2");
    bridge.line21 = QStringLiteral("宽");
    Export(QStringLiteral("LH0-01"), bridge, RoutePartA(kOneQuota), EmptyPartB(true));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("头文件LH0-01第21行数据错误：宽"), vb::vbOK);
        Import();
    }
    // A second header file whose parts-2/3 file is missing stops the first too.
    Route(RoutePartA(kOneQuota));
    HeaderText second;
    second.fileNo = QStringLiteral("09");
    // The header and part 1 are written one by one, without Export, so that LHB-09 stays absent.
    Write(QStringLiteral("LH0-09"), second.Text());
    Write(QStringLiteral("LHA-09"), RoutePartA(kOneQuota));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("找不到文件：") + Folder() + QStringLiteral("LHB-09"), vb::vbOK);
        // LH0-01 is complete and comes first, yet nothing of it may be stored: one incomplete set
        // refuses the whole selection.
        Import({QStringLiteral("LH0-01"), QStringLiteral("LH0-09")});
    }
    EXPECT_EQ(q().Count(QStringLiteral("Project")), 0);
    EXPECT_EQ(q().Count(QStringLiteral("FileName"), QStringLiteral("FType = 10")), 0);
    EXPECT_FALSE(basMain::blnImporting);
    EXPECT_EQ(vb::HourglassDepth(), 0);
}

TEST_F(TextImport, DamagedDataFilesAreRefusedBeforeAnythingIsWritten) {
    QByteArray partA;
    ASSERT_TRUE(vb::EncodeGbk(RoutePartA(kOneQuota), &partA));
    const QByteArray undecodable = partA.left(partA.indexOf('\n') + 1) + "1\r\n10 \x81\x20 0 0 1 1\r\n";
    const struct {
        const char* name;
        // Where part 1 is the damaged one, part B is a single 0, far short of 22 tokens. The
        // message still names LHA-01, so that fault has to be reported ahead of the short text.
        QByteArray partA, partB;
        QString message;
    } cases[] = {
        // The bill import's rule: a byte that is no GBK names its line.
        {"part 1 with a byte that does not decode", undecodable, "0",
         QStringLiteral("错误:文件") + Folder() +
             QStringLiteral("LHA-01含有无法识别的字符,请另存为GBK或UTF-8编码的文本!\r\n行号:3")},
        {"parts 2/3 with a byte that does not decode", partA, "0 0 \x81\x20 0",
         QStringLiteral("错误:文件") + Folder() +
             QStringLiteral("LHB-01含有无法识别的字符,请另存为GBK或UTF-8编码的文本!\r\n行号:1")},
        {"an empty part 1", QByteArray(), "0",
         QStringLiteral("文件中没有数据：") + Folder() + QStringLiteral("LHA-01")},
        {"a part 1 of blank lines", "\r\n  \r\n", "0",
         QStringLiteral("文件中没有数据：") + Folder() + QStringLiteral("LHA-01")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(QStringLiteral("LH0-01"), HeaderText().Text());
        // Raw bytes are written here, as a text could not carry the undecodable pair.
        WriteBytes(QStringLiteral("LHA-01"), c.partA);
        WriteBytes(QStringLiteral("LHB-01"), c.partB);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(c.message, vb::vbOK);
        Import();
        EXPECT_EQ(q().Count(QStringLiteral("Project")), 0);
        EXPECT_FALSE(basMain::gclsProject);
    }
}

TEST_F(TextImport, NulBytesInTheHeaderAreNoPartOfItsTexts) {
    HeaderText h;
    // The characters after the NULs have to survive, so the NULs are removed and the text is not
    // cut at the first of them. The file name has them at both ends.
    h.projectName = QStringLiteral("测试") + QChar(0) + QChar(0) + QStringLiteral("公路");
    h.fileName = QChar(0) + QStringLiteral("主线路线") + QChar(0);
    Export(QStringLiteral("LH0-01"), h, RoutePartA(kOneQuota), EmptyPartB());
    Import();
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Project")), QStringList({QStringLiteral("测试公路")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(Fid())),
              QStringList({QStringLiteral("主线路线")}));
}

// A database error inside a part ends the whole import with its message: the
// files before the one that failed go with it, no project stays.
TEST_F(TextImport, ADatabaseErrorInAPartLeavesNoneOfTheFiles) {
    // Each trigger refuses one value that only the middle file holds. In part 1 it is the quota
    // code 1001002. In parts 2/3 it is 120, the 11th token: records 1 to 5 take one each and
    // record 6 takes five, so it leads record 7, whose amount goes to JE_In.
    const struct {
        const char* name;
        const char* trigger;  // refuses a row of the middle file only
        QString partA, partB;
    } cases[] = {
        {"part 1", "BEFORE INSERT ON SubList WHEN NEW.DECode = 1001002",
         RoutePartA(QStringLiteral("1\r\n10 5 0 0 1 2\r\n1001001 2 0\r\n1001002 3 0\r\n")), EmptyPartB()},
        {"parts 2/3", "BEFORE INSERT ON List WHEN NEW.JE_In = 120", RoutePartA(kOneQuota),
         QStringLiteral("0 0 0 0 0 0 0 0 0 0 120 1 备注, 0 0 0 0 0 0 0 0 0 0 0\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The trigger of the case before is still in the database and has the same name, so it
        // must go before the new one is created.
        sys.db->Database()->connection()->Exec(QStringLiteral("DROP TRIGGER IF EXISTS fail_on"));
        // RAISE(ABORT) makes the insert fail with the text 强制失败, which the message shown has to
        // contain.
        sys.db->Database()->connection()->Exec(QStringLiteral("CREATE TRIGGER fail_on ") +
                                               QString::fromUtf8(c.trigger) +
                                               QStringLiteral(" BEGIN SELECT RAISE(ABORT, '强制失败'); END"));
        HeaderText bad;
        bad.fileNo = QStringLiteral("02");
        bad.fileName = QStringLiteral("坏文件");
        HeaderText good;
        good.fileNo = QStringLiteral("03");
        good.fileName = QStringLiteral("好文件");
        // A good file stands on each side of the bad one: the first must be undone and the third
        // must not be imported after the failure.
        Route(RoutePartA(kOneQuota));
        Export(QStringLiteral("LH0-02"), bad, c.partA, c.partB);
        Export(QStringLiteral("LH0-03"), good, RoutePartA(kOneQuota), EmptyPartB());
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(QStringLiteral("强制失败"), vb::vbOK);
        Import({QStringLiteral("LH0-01"), QStringLiteral("LH0-02"), QStringLiteral("LH0-03")});
        // One box for the whole import, and the check must stop the test when there is none,
        // because front() is used next.
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown().front().text.startsWith(QStringLiteral("文件") + Folder() + QStringLiteral("LH")));
        // The name may be LHA-02 or LHB-02, depending on the part that failed.
        EXPECT_TRUE(boxes.Shown().front().text.contains(QStringLiteral("-02第")));
        EXPECT_FALSE(basMain::gclsProject);
        EXPECT_EQ(q().Count(QStringLiteral("Project")), 0);
        EXPECT_EQ(q().Count(QStringLiteral("FileName"), QStringLiteral("FType = 10")), 0);
        // The first file's quota line was read before the failure, so an empty table shows that
        // its work was undone too.
        EXPECT_EQ(q().Count(QStringLiteral("SubList")), 0);
        EXPECT_FALSE(basMain::blnImporting);
        EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
    }
}

// The error comes from storing the properties, not from reading a part, and has to end the same
// way: tables empty, project closed, flags, hourglass and transaction back at rest.
TEST_F(TextImport, AFailureOutsideThePartReadersRollsEverythingBackAndClosesTheProject) {
    Route(RoutePartA(kOneQuota));
    // The property sheet cannot be stored: the table is gone.
    sys.db->Database()->Execute(QStringLiteral("DROP TABLE Propertys"));
    testsupport::ScriptedMsgBox boxes;
    // The wording is left open here; only a box answered with OK is expected.
    boxes.Expect(vb::vbOK);
    Import();
    EXPECT_EQ(q().Count(QStringLiteral("Project")), 0);
    EXPECT_EQ(q().Count(QStringLiteral("List")), 0);
    EXPECT_FALSE(basMain::gclsProject);
    EXPECT_FALSE(basMain::blnImporting);
    EXPECT_FALSE(basMain::blnNewXX);
    EXPECT_EQ(vb::HourglassDepth(), 0);
    EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
}

}  // namespace
