// Damaged text project files: a data file cut short, a field that is no
// number or out of range, a row the database refuses. None of them is imported
// in part: the import leaves no project, no file and no row, and its one
// message names the data file, the line and the item being read.

#include "TextImportFixture.h"

#include "platform/dao/Connection.h"
#include "platform/vb/App.h"

namespace {

using xjtutest::EmptyPartB;
using xjtutest::HeaderText;
using xjtutest::RoutePartA;
using xjtutest::TextImport;

// Part 1 of a route file with one 目 row 1.1.10 priced by one quota line,
// twelve lines:
//   1 "测试 路线,k0+000,1 2 3"   (24 bytes with its CR LF)
//   2 "1"                        (27)
//   3 "10 5 0 0 1 1"             (41)
//   4 "1001001 2 0"              (54)
//   5 … 11 "0" (chapters 2 to 8) (57 … 75)
//   12 the six rates
const QString kSoundPartA = RoutePartA(QStringLiteral("1\r\n10 5 0 0 1 1\r\n1001001 2 0\r\n"));
// Parts 2 and 3 with one note row: record 7 (item 3.3), its lead the 11th
// token, is the amount 120 with one note.
const QString kSoundPartB = QStringLiteral("0 0 0 0 0 0 0 0 0 0 120 1 备注, 0 0 0 0 0 0 0 0 0 0 0\r\n");

QByteArray Gbk(const QString& text) {
    QByteArray bytes;
    EXPECT_TRUE(vb::EncodeGbk(text, &bytes));
    return bytes;
}

class DamagedTextImport : public TextImport {
protected:
    // Nothing of any import is left.
    void ExpectNothingImported() {
        EXPECT_EQ(q().Count(QStringLiteral("Project")), 0);
        EXPECT_EQ(q().Count(QStringLiteral("FileName"), QStringLiteral("FType = 10")), 0);
        EXPECT_EQ(q().Count(QStringLiteral("List"), QStringLiteral("FID >= 80")), 0);
        EXPECT_EQ(q().Count(QStringLiteral("SubList")), 0);
        EXPECT_EQ(q().Count(QStringLiteral("SubList_Fml")), 0);
        EXPECT_FALSE(basMain::gclsProject);
        EXPECT_FALSE(basMain::blnImporting);
        EXPECT_EQ(vb::HourglassDepth(), 0);
        EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
    }
    QString Message(const char* where, const char* what, const char* item) const {
        QString text = QStringLiteral("文件") + Folder() + QString::fromUtf8(where) + QStringLiteral("数据错误：") +
                       QString::fromUtf8(what);
        if (*item) text += QStringLiteral("\r\n错误发生在") + QString::fromUtf8(item);
        return text + QStringLiteral("\r\n导入已取消，没有导入任何数据。");
    }
};

TEST_F(DamagedTextImport, ADamagedDataFileLeavesNothingAndItsMessageNamesTheFileAndTheLine) {
    const char* const kCut = "数据不完整，文件在此行之后结束";
    const QByteArray a = Gbk(kSoundPartA);
    const QByteArray b = Gbk(kSoundPartB);
    const struct {
        const char* name;
        QByteArray partA, partB;
        const char* where;
        const char* what;
        const char* item;
    } cases[] = {
        {"part 1 cut inside its header", a.left(10), b, "LHA-01第1行", kCut, ""},
        {"part 1 cut before its quota line", a.left(41), b, "LHA-01第3行", kCut, "1.1.10"},
        {"part 1 cut inside its quota line", a.left(50), b, "LHA-01第4行", kCut, "1.1.10"},
        {"part 1 cut after 60 bytes", a.left(60), b, "LHA-01第6行", kCut, "1.4"},
        {"part 1 cut before its rates", a.left(75), b, "LHA-01第11行", kCut, "1.8"},
        {"parts 2/3 cut after three leads", a, "0 0 0", "LHB-01第1行", kCut, "2.3"},
        {"parts 2/3 cut inside a note row", a, b.left(24), "LHB-01第1行", kCut, "3.3"},
        {"a fee class that is no number", Gbk(RoutePartA(QStringLiteral("1\r\n10 5 0 0 x 1\r\n1001001 2 0\r\n"))), b,
         "LHA-01第3行", "“取费类”的值“x”不是数值。", "1.1"},
        {"an item number past 16 bits", Gbk(RoutePartA(QStringLiteral("1\r\n40000 5 0 0 1 1\r\n"))), b,
         "LHA-01第3行", "“编号”的值“40000”超出允许的范围（0～32767）。", "1.1"},
        {"an adjustment kind that is no number",
         Gbk(RoutePartA(QStringLiteral("1\r\n10 5 0 0 1 1\r\n1001001 2 x\r\n"))), b, "LHA-01第4行", "类型不匹配",
         "1.1.10"},
        {"a rate that is no number", Gbk(kSoundPartA).replace("3.41", "abc"), b, "LHA-01第12行",
         "“税金综合税率”的值“abc”不是数值。", "1.8"},
        {"a lead of parts 2/3 that is no number", a, "0 0 0 abc 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n",
         "LHB-01第1行", "类型不匹配", "2.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(QStringLiteral("LH0-01"), HeaderText().Text());
        WriteBytes(QStringLiteral("LHA-01"), c.partA);
        WriteBytes(QStringLiteral("LHB-01"), c.partB);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(Message(c.where, c.what, c.item), vb::vbOK);
        Import();
        ExpectNothingImported();
    }
    // The sound files import whole: each case fails for its damage alone.
    Write(QStringLiteral("LH0-01"), HeaderText().Text());
    WriteBytes(QStringLiteral("LHA-01"), a);
    WriteBytes(QStringLiteral("LHB-01"), b);
    testsupport::ScriptedMsgBox boxes;
    Import();
    ASSERT_TRUE(basMain::gclsProject);
    EXPECT_EQ(q().Count(QStringLiteral("SubList")), 1);
    EXPECT_EQ(q().Count(QStringLiteral("SubList_Fml")), 1);
}

// Every number of part 1 is held to its field's row of the one table of field
// ranges before anything is stored: a figure past the range, 0 where 0 is no
// value, a fraction in a code or an item number (1003001.5 is no quota: it
// would be stored as 1003002, another quota) or a fee class that is none is
// refused naming the file, the line, the field and the value; nothing is
// imported, never a figure taken as 0 or rounded.
TEST_F(DamagedTextImport, ANumberOutsideItsFieldIsRefusedNamingTheFileLineAndField) {
    const QByteArray b = Gbk(kSoundPartB);
    const auto partA = [](const char* rows) { return Gbk(RoutePartA(QString::fromUtf8(rows))); };
    const struct {
        const char* name;
        QByteArray partA;
        const char* where;
        const char* what;
        const char* item;
    } cases[] = {
        {"an item number with a fraction", partA("1\r\n10.5 5 0 0 1 1\r\n1001001 2 0\r\n"), "LHA-01第3行",
         "“编号”的值“10.5”不是整数。", "1.1"},
        {"an item quantity past the range", partA("1\r\n10 2000000000 0 0 1 1\r\n1001001 2 0\r\n"), "LHA-01第3行",
         "“工程量”的值“2000000000”超出允许的范围（-1000000000～1000000000）。", "1.1"},
        {"a fee class past the classes", partA("1\r\n10 5 0 0 101 1\r\n1001001 2 0\r\n"), "LHA-01第3行",
         "“取费类”的值“101”超出允许的范围（0～100）。", "1.1"},
        {"a negative fee class", partA("1\r\n10 5 0 0 -5 1\r\n1001001 2 0\r\n"), "LHA-01第3行",
         "“取费类”的值“-5”超出允许的范围（0～100）。", "1.1"},
        {"a quota code with a fraction", partA("1\r\n10 5 0 0 1 1\r\n1003001.5 2 0\r\n"), "LHA-01第4行",
         "“定额编号”的值“1003001.5”不是整数。", "1.1.10"},
        {"a quota quantity past the range", partA("1\r\n10 5 0 0 1 1\r\n1001001 2000000000 0\r\n"),
         "LHA-01第4行", "“工程量”的值“2000000000”超出允许的范围（-1000000000～1000000000）。", "1.1.10"},
        {"a coefficient past the range", partA("1\r\n10 5 0 0 1 1\r\n1001001 2 3 2000000000 1 0\r\n"),
         "LHA-01第4行", "“调整系数”的值“2000000000”超出允许的范围（0～10000，不含0）。", "1.1.10"},
        {"a negative coefficient", partA("1\r\n10 5 0 0 1 1\r\n1001001 2 9 -5 0\r\n"), "LHA-01第4行",
         "“调整系数”的值“-5”超出允许的范围（0～10000，不含0）。", "1.1.10"},
        {"a coefficient of 0", partA("1\r\n10 5 0 0 1 1\r\n1001001 2 9 0 0\r\n"), "LHA-01第4行",
         "“调整系数”的值“0”超出允许的范围（0～10000，不含0）。", "1.1.10"},
        {"a rate past its range", Gbk(kSoundPartA).replace("3.41", "1e308"), "LHA-01第12行",
         "“税金综合税率”的值“1e308”超出允许的范围（0～100）。", "1.8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(QStringLiteral("LH0-01"), HeaderText().Text());
        WriteBytes(QStringLiteral("LHA-01"), c.partA);
        WriteBytes(QStringLiteral("LHB-01"), b);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(Message(c.where, c.what, c.item), vb::vbOK);
        Import();
        ExpectNothingImported();
    }
}

// A damaged second file takes the sound first file with it: one import, one
// transaction.
TEST_F(DamagedTextImport, ADamagedLaterFileLeavesNothingOfTheFilesBeforeIt) {
    Route(kSoundPartA, kSoundPartB);
    HeaderText second;
    second.fileNo = QStringLiteral("02");
    Export(QStringLiteral("LH0-02"), second, kSoundPartA.left(30), kSoundPartB);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(Message("LHA-02第3行", "数据不完整，文件在此行之后结束", "1.1"), vb::vbOK);
    Import({QStringLiteral("LH0-01"), QStringLiteral("LH0-02")});
    ExpectNothingImported();
}

// A row the database refuses ends the import the same way; the engine's own
// words stay in the message.
TEST_F(DamagedTextImport, ARowTheDatabaseRefusesLeavesNothing) {
    const struct {
        const char* name;
        const char* trigger;
        const char* where;
        const char* item;
    } cases[] = {
        {"a quota line", "BEFORE INSERT ON SubList", "LHA-01第4行", "1.1.10"},
        {"a note row", "BEFORE INSERT ON SubList_Fml", "LHB-01第1行", "3.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sys.db->Database()->connection()->Exec(QStringLiteral("DROP TRIGGER IF EXISTS fail_on"));
        sys.db->Database()->connection()->Exec(QStringLiteral("CREATE TRIGGER fail_on ") +
                                               QString::fromUtf8(c.trigger) +
                                               QStringLiteral(" BEGIN SELECT RAISE(ABORT, '强制失败'); END"));
        Route(kSoundPartA, kSoundPartB);
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(QStringLiteral("文件") + Folder() + QString::fromUtf8(c.where) +
                                   QStringLiteral("数据错误："),
                               vb::vbOK);
        Import();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const QString shown = boxes.Shown().front().text;
        EXPECT_TRUE(shown.contains(QStringLiteral("强制失败"))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("\r\n错误发生在") + QString::fromUtf8(c.item) +
                                   QStringLiteral("\r\n导入已取消，没有导入任何数据。")))
            << shown.toStdString();
        ExpectNothingImported();
    }
}

// A header file that lost its last lines is refused as a cut data file is:
// without them the project would arrive without the compiler (line 23) and
// the reviewer (line 24). A last line without its line end is a whole line.
TEST_F(DamagedTextImport, AHeaderCutShortIsRefusedBeforeAnythingIsWritten) {
    const QByteArray header = Gbk(HeaderText().Text());
    // The offset just past line n's line end.
    const auto end = [&header](int n) {
        qsizetype at = -1;
        for (int i = 0; i < n; ++i) at = header.indexOf('\n', at + 1);
        return at + 1;
    };
    const struct {
        const char* name;
        QByteArray bytes;
        int line;
    } cases[] = {
        {"without lines 13 to 24", header.left(end(12)), 12},
        {"without lines 23 and 24", header.left(end(22)), 22},
        {"without line 24", header.left(end(23)), 23},
        {"cut inside line 23", header.left(end(22) + 2), 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Route(kSoundPartA, kSoundPartB);
        WriteBytes(QStringLiteral("LH0-01"), c.bytes);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("头文件LH0-01第%1行数据错误：数据不完整，文件在此行之后结束").arg(c.line), vb::vbOK);
        Import();
        ExpectNothingImported();
    }
    // Line 24 without its line end is the header's last line.
    Route(kSoundPartA, kSoundPartB);
    WriteBytes(QStringLiteral("LH0-01"), header.left(end(24) - 2));
    testsupport::ScriptedMsgBox boxes;
    Import();
    ASSERT_TRUE(basMain::gclsProject);
    EXPECT_EQ(q().Rows(QStringLiteral("SELECT BZName, FHName FROM Project")), QStringList{QStringLiteral("张三|李四")});
}

}  // namespace
