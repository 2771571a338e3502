// The bill as comma-separated text: the import into the empty bill of a
// bid-section file through an injected file dialog, the export compared byte
// for byte, the round trip between two files, the refusals that leave the bill
// as it was, and ListTo2000.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

#include "bill/BillFixture.h"
#include "bill/BillText.h"
#include "bill/ListCSV.h"
#include "platform/vb/App.h"
#include "platform/vb/CommonDialog.h"

namespace billtest {
namespace {

// GBK bytes of the names used here.
const QByteArray kTuFang("\xCD\xC1\xB7\xBD");  // 土方
const QByteArray kSuiDao("\xCB\xED\xB5\xC0");  // 隧道

class BillText : public BillFixture {
protected:
    void SetUp() override {
        BillFixture::SetUp();
        folder = QDir(sys.Folder()).absolutePath() + QLatin1Char('/');
        basMain::strAppPath = folder;
        QDir(folder).mkpath(QStringLiteral("清单范本"));
        vb::SetFileChooser([this](const vb::FileDialogRequest& r) {
            requests.push_back(r);
            return answer.isNull() ? vb::FileDialogAnswer::Cancel() : vb::FileDialogAnswer::Choose({answer});
        });
    }
    // An empty bill: the top-level rows of a bid-section file.
    void EmptyBill(std::int16_t fType = 12) { Bill({"1", "11", "12", "15", "18", "20"}, fType); }
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = folder + QStringLiteral("清单范本/") + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Imports the bytes as a file of that name.
    void Import(const QByteArray& bytes, const QString& name = QStringLiteral("b.csv")) {
        answer = Write(name, bytes);
        bill::ListInput(*rows);
    }
    // The bill as "WBS|Parent|intMe|strMe|Name|Unit|SLValue1|Class|lngSort" in lngSort order.
    QStringList BillRows() {
        return Q().Rows(QStringLiteral("SELECT WBS, Parent, intMe, strMe, Name, Unit, SLValue1, Class, lngSort FROM "
                                       "List WHERE FID = %1 AND (WBS LIKE '1.*' OR Class > 2) ORDER BY lngSort")
                            .arg(fid));
    }
    int BillCount() { return Q().Count("List", QStringLiteral("FID = %1 AND WBS LIKE '1.*'").arg(fid)); }
    // A message of the import of b.csv about one of its lines: the message, the
    // file and the line.
    QString At(const char* message, int line) const { return At(QString::fromUtf8(message), line); }
    QString At(const QString& message, int line) const {
        return message + QStringLiteral("\r\n文件:") + folder + QStringLiteral("清单范本/b.csv") +
               QStringLiteral("\r\n行号:") + QString::number(line);
    }

    QString folder;
    QString answer;
    std::vector<vb::FileDialogRequest> requests;
};

// A seed of the fuzzed entry bill_text: the corpus holds the files these tests read.
QByteArray Seed(const char* name) {
    QFile f(testsupport::SourceDir() + QStringLiteral("/fuzz/bill_text/corpus/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Chapters 章A and 章C, items 101-1 项B (m3, 1) and 202-1 项D (m2, 1500).
const char* const kFourLines = "four_lines.csv";

TEST_F(BillText, TheFourLineExample) {
    EmptyBill();
    testsupport::ScriptedMsgBox boxes;
    Import(Seed(kFourLines));
    EXPECT_EQ(BillRows(), QStringList({"1.1|1|1||章A||0|2|2", "1.1.1|1.1|1|101-1|项B|m3|1|3|3",
                                       "1.2|1|2||章C||0|2|4", "1.2.1|1.2|1|202-1|项D|m2|1500|3|5"}));
    // The tree holds every row, under its parent, with the bill's texts.
    basPublic::RowTree& tree = rows->Tree();
    EXPECT_EQ(tree.Parent(tree.KeyOf("1.2.1")), tree.KeyOf("1.2"));
    EXPECT_EQ(tree.Text(tree.KeyOf("1.1.1")), "101-1 项B");
    EXPECT_EQ(tree.Count(), 10);
    // The dialog.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].save);
    EXPECT_EQ(QDir(requests[0].initDir).absolutePath(), QDir(folder + "清单范本").absolutePath());
    ASSERT_EQ(requests[0].filters.size(), 1u);
    EXPECT_EQ(requests[0].filters[0].description, "逗号分隔文本(*.CSV;*.TXT)");
    EXPECT_EQ(requests[0].filters[0].patterns, QStringList({"*.CSV", "*.TXT"}));
}

// Each bill dialog starts in the template folder with its own name, filter
// and extension, whatever an earlier dialog (a project import under its third
// filter, with a name and an extension of its own) left in the shared dialog.
TEST_F(BillText, EachBillDialogStartsFromItsOwnSettings) {
    const struct {
        const char* what;
        bool save;
        QString ext;
        int flags;
        QString filter;
    } cases[] = {
        {"import", false, QString(), 0, QStringLiteral("逗号分隔文本(*.CSV;*.TXT)")},
        {"export", true, QStringLiteral("CSV"), vb::cdlOFNOverwritePrompt,
         QStringLiteral("逗号分隔文本(*.CSV)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyBill();
        vb::CommonDialog& dialog = vb::CommonDialog::Shared();
        dialog.DialogTitle = QStringLiteral("导入建设项目");
        dialog.InitDir = folder;
        dialog.FileName = folder + QStringLiteral("LH0-03");
        dialog.DefaultExt = QStringLiteral("TVP");
        dialog.Filter = QStringLiteral("TARVO6.0以上版本 (*.TVP)|*.TVP|TARVO5.0 (*.MDB)|*.MDB|XJTU (LH0-*)|LH0-*");
        dialog.FilterIndex = 3;
        dialog.Flags = 0x81201;
        requests.clear();
        answer.clear();
        testsupport::ScriptedMsgBox boxes;
        if (c.save)
            bill::ListOutput(*rows);
        else
            bill::ListInput(*rows);
        ASSERT_EQ(requests.size(), 1u);
        const vb::FileDialogRequest& r = requests[0];
        EXPECT_EQ(r.save, c.save);
        EXPECT_EQ(r.title, QString());
        EXPECT_EQ(QDir(r.initDir).absolutePath(), QDir(folder + "清单范本").absolutePath());
        // The export proposes the open file's name, the import none.
        EXPECT_EQ(r.fileName,
                  c.save ? Q().Rows(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(fid)).value(0)
                         : QString());
        EXPECT_FALSE(r.fileName.contains(QStringLiteral("LH0-03")));
        EXPECT_EQ(r.defaultExt, c.ext);
        EXPECT_EQ(r.filterIndex, 1);
        EXPECT_EQ(r.flags, c.flags);
        ASSERT_EQ(r.filters.size(), 1u);
        EXPECT_EQ(r.filters[0].description, c.filter);
    }
}

TEST_F(BillText, TheFormatsOfOtherProgramsReadAlike) {
    for (const char* name : {"full_width_commas.csv", "utf8_mark.csv", "bare_line_feeds.csv",
                             "lone_carriage_returns.csv", "sixth_fields.csv"}) {
        SCOPED_TRACE(name);
        EmptyBill();
        testsupport::ScriptedMsgBox boxes;
        Import(Seed(name));
        EXPECT_EQ(BillRows(), QStringList({"1.1|1|1||章A||0|2|2", "1.1.1|1.1|1|101-1|项B|m3|1|3|3",
                                           "1.2|1|2||章C||0|2|4", "1.2.1|1.2|1|202-1|项D|m2|1500|3|5"}));
    }
}

TEST_F(BillText, EdgeCasesOfTheLines) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList rows;      // WBS|intMe|strMe|Name|Unit|SLValue1
        QStringList messages;  // boxes shown, in order
    } cases[] = {
        {"an empty line is a chapter, the final line end makes none",
         QByteArray(",A,,\r\n\r\n1,x,m,2\r\n"),
         {"1.1|1||A||0", "1.2|2||||0", "1.2.1|1|1|x|m|2"},
         {}},
        {"a quantity with a point, a letter and a Chinese character",
         QByteArray(",A,,\r\n1,x,m,12.5\r\n2,y,m,1a\r\n3,z,m,\xCA\xAE\r\n4,w,m, \r\n"),
         {"1.1|1||A||0", "1.1.1|1|1|x|m|12.5", "1.1.2|2|2|y|m|0", "1.1.3|3|3|z|m|0", "1.1.4|4|4|w|m|0"},
         {At("错误:工程量含有非数字字符!\r\n项目编号:2", 3), At("错误:工程量含有非数字字符!\r\n项目编号:3", 4)}},
        {"a quantity no quantity can be (401 digits, past the range) is named with its line and left out",
         QByteArray(",A,,\r\n1,x,m,1") + QByteArray(400, '0') + QByteArray("\r\n2,y,m,-2000000000\r\n3,z,m,-2.5\r\n"),
         {"1.1|1||A||0", "1.1.1|1|1|x|m|0", "1.1.2|2|2|y|m|0", "1.1.3|3|3|z|m|-2.5"},
         {At(QStringLiteral("“工程量”的值“1") + QString(400, u'0') +
                 QStringLiteral("”超出允许的范围（-1000000000～1000000000）。\r\n项目编号:1"),
             2),
          At("“工程量”的值“-2000000000”超出允许的范围（-1000000000～1000000000）。\r\n项目编号:2", 3)}},
        {"a fifth field gives the code, its parent and its number",
         Seed("fifth_fields.csv"),
         {"1.2|2||B||0", "1.2.1|1|2|y|m|1", "1.3|3||A||0", "1.3.7|7|1|x|m|1"},
         {}},
        {"quoted fields hold both commas and quotes; a field that merely begins with one keeps it",
         Seed("quoted_fields.csv"),
         {"1.1|1||A,B||0", "1.1.1|1|1|x，y|m\"3|1", "1.1.2|2|2|\"z|w|0", "1.1.3|3|\"3\"a|q|m|1"},
         {At("错误:工程量含有非数字字符!\r\n项目编号:2", 3)}},
        {"blank means spaces only; strMe is stored as read",
         QByteArray("  ,A,,\r\n 7 ,x,m,1\r\n"),
         {"1.1|1|  |A||0", "1.1.1|1| 7 |x|m|1"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyBill();
        testsupport::ScriptedMsgBox boxes;
        for (const QString& m : c.messages) boxes.Expect(m, vb::vbOK);
        Import(c.bytes);
        EXPECT_EQ(Q().Rows(QStringLiteral("SELECT WBS, intMe, strMe, Name, Unit, SLValue1 FROM List WHERE FID = %1 "
                                          "AND WBS LIKE '1.*' ORDER BY lngSort")
                               .arg(fid)),
                  c.rows);
    }
}

TEST_F(BillText, EveryStopLeavesTheBillAsItWasAndMayBeImportedAgain) {
    struct Case {
        QByteArray bytes;
        QStringList messages;
    } cases[] = {
        {QByteArray("1,x,m,1\r\n,A,,\r\n"), {At("错误:清单数据格式错误,每章第一行必须是章名,章名前必须空一列!", 1)}},
        {Seed("price_in_fifth_field.csv"),
         {At("错误:清单数据格式错误,有多余列数据!\r\n项目编号:2", 3)}},
        {QByteArray(",A,,\r\n1,x,m,1,100\r\n"), {At("错误:清单数据格式错误,有多余列数据!\r\n项目编号:1", 2)}},
        {QByteArray(",A,,\r\n1,x,m,1,2.3\r\n"), {At("错误:清单数据格式错误,有多余列数据!\r\n项目编号:1", 2)}},
        {QByteArray(",A,,\r\n1,x,m,1,1.01\r\n"), {At("错误:清单数据格式错误,有多余列数据!\r\n项目编号:1", 2)}},
        {QByteArray(",A,,\r\n1,x,m,1,1.0\r\n"), {At("错误:清单数据格式错误,有多余列数据!\r\n项目编号:1", 2)}},
        {QByteArray(",A,,\r\n1,x,m,1,1.1.40000\r\n"), {At("错误:清单数据格式错误,有多余列数据!\r\n项目编号:1", 2)}},
        {QByteArray(",A,,\r\n1,x,m,1,1.1.a\r\n"), {At("错误:清单数据格式错误,有多余列数据!\r\n项目编号:1", 2)}},
        {QByteArray(",A,,\r\n1,x,m,1,1..2\r\n"), {At("错误:清单数据格式错误,有多余列数据!\r\n项目编号:1", 2)}},
        {QByteArray(",A,,\r\n1,x,m,1,1.3.7\r\n"), {At("错误:清单数据格式错误,找不到上级项目!\r\n项目编号:1", 2)}},
        {QByteArray(",A,,\r\n,B,,,1.1\r\n"), {At("错误:清单数据格式错误,系统编码重复!\r\n项目编号:", 2)}},
        {QByteArray(",A,,\r\n1,x,m,1,15.1.1\r\n"), {At("错误:清单数据格式错误,系统编码重复!\r\n项目编号:1", 2)}},
        // The text is read whole before a row is stored: a refused line shows
        // the refusal alone.
        {QByteArray(",A,,\r\n1,x,m,q,1.1.a\r\n"), {At("错误:清单数据格式错误,有多余列数据!\r\n项目编号:1", 2)}},
        // A UTF-8 file without its mark: a byte that does not decode as GBK.
        {Seed("utf8_without_mark.csv"),
         {At("错误:清单文件含有无法识别的字符,请另存为GBK或UTF-8编码的文本!", 2)}},
        {QByteArray(",A,,\r\n,B,,\r\n1,x,m,1\r\n2,y,\x81"),
         {At("错误:清单文件含有无法识别的字符,请另存为GBK或UTF-8编码的文本!", 4)}},
        // Bytes of no GBK character that the decoder would take all the same.
        {QByteArray(",A,,\r\n1,x\x80,m,1\r\n"),
         {At("错误:清单文件含有无法识别的字符,请另存为GBK或UTF-8编码的文本!", 2)}},
        {QByteArray(",A,,\r\n,B,,\r\n1,x,m\xFF,1\r\n"),
         {At("错误:清单文件含有无法识别的字符,请另存为GBK或UTF-8编码的文本!", 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.last().toStdString());
        Bill({"1", "11", "12", "15", "15.1", "15.1.1", "18", "20"});
        const QStringList before = Table();
        {
            testsupport::ScriptedMsgBox boxes;
            for (const QString& m : c.messages) boxes.Expect(m, vb::vbOK);
            Import(c.bytes);
        }
        EXPECT_EQ(Table(), before);
        EXPECT_EQ(rows->Tree().Count(), 8) << "the tree is built again from the rows";
        EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
        testsupport::ScriptedMsgBox boxes;
        Import(QByteArray(",A,,\r\n1,x,m,1\r\n"));
        EXPECT_EQ(BillCount(), 2) << "the bill takes an import again";
    }
}

// A bill text cut short is refused whole, naming the file and the line, and
// nothing is stored: an export of the program's own (every line ended by CR
// LF) cut inside a number, inside a code, after a whole line without its line
// end, or inside a name with a line end added after it (an item line of fewer
// fields than number, name, unit and quantity). The export uncut, and cut
// after a line end, read whole.
TEST_F(BillText, ACutBillTextIsRefusedWholeAndStoresNothing) {
    Bill({"1", "1.1", "1.1.1", "1.1.2", "1.2", "1.2.1", "1.3", "1.3.1", "1.3.2", "1.3.3", "15"});
    Exec(QStringLiteral("UPDATE List SET strMe = '', Unit = '', Name = '第' || WBS || '章' WHERE FID = %1 AND "
                        "Parent = '1'")
             .arg(fid));
    Exec(QStringLiteral("UPDATE List SET strMe = 'n-' || WBS, Unit = 'm3', SLValue1 = intMe * 0.25 WHERE FID = %1 "
                        "AND Class > 2")
             .arg(fid));
    Exec(QStringLiteral("UPDATE List SET strMe = '304-1', Name = '水泥稳定碎石基层', Unit = 'm2', SLValue1 = 60000 "
                        "WHERE FID = %1 AND WBS = '1.3.1'")
             .arg(fid));
    rows->Grid().Requery();
    const QString what = QStringLiteral("SELECT WBS, Parent, intMe, strMe, Name, Unit, SLValue1 FROM List WHERE "
                                        "FID = %1 AND WBS LIKE '1.*' ORDER BY lngSort");
    const QStringList source = Q().Rows(what.arg(fid));
    ASSERT_EQ(source.size(), 9);
    answer = folder + QStringLiteral("清单范本/out.CSV");
    {
        testsupport::ScriptedMsgBox boxes;
        bill::ListOutput(*rows);
    }
    const QByteArray whole = Read(answer);
    // The seventh line: 304-1,水泥稳定碎石基层,m2,60000,1.3.1 (GBK).
    const qsizetype at = whole.indexOf("304-1,");
    ASSERT_GT(at, 0);
    ASSERT_EQ(whole.left(at).count("\r\n"), 6);
    const qsizetype end = whole.indexOf("\r\n", at);
    ASSERT_TRUE(whole.mid(at, end - at).endsWith(",m2,60000,1.3.1"));
    const QString cut = QStringLiteral("错误:清单文件不完整,最后一行没有换行符,文件可能被截断!\r\n"
                                       "处理建议：请重新导出清单文件；若文件完整，在最后一行末尾回车后再导入。");
    const struct Case {
        const char* name;
        QByteArray bytes;
        QString message;  // "" when the text reads whole
    } cases[] = {
        {"inside a number", whole.left(end - 9), cut},  // ...,m2,600
        {"inside a code", whole.left(end - 1), cut},    // ...,60000,1.3.
        {"after a whole line without its line end", whole.left(end), cut},
        {"inside a name, a line end added", whole.left(at + 8) + "\r\n",
         QStringLiteral("错误:清单文件不完整,项目行只有2列,少于4列(编号、名称、单位、工程量)!")},
        {"inside the line end", whole.left(end + 1), QString()},
        {"uncut", whole, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyBill(13);
        const QStringList before = Table();
        {
            testsupport::ScriptedMsgBox boxes;
            if (!c.message.isEmpty())
                boxes.Expect(c.message + QStringLiteral("\r\n文件:") + folder + QStringLiteral("清单范本/b.csv") +
                                 QStringLiteral("\r\n行号:7"),
                             vb::vbOK);
            Import(c.bytes);
        }
        EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(Table(), before) << "nothing stored";
            EXPECT_EQ(rows->Tree().Count(), 6);
            continue;
        }
        // Read whole: every row as it was written (cut inside its line end, the
        // last line still has its end).
        QStringList expected = source;
        if (c.bytes.size() < whole.size()) expected = source.mid(0, 7);
        EXPECT_EQ(Q().Rows(what.arg(fid)), expected);
    }
}

TEST_F(BillText, ADatabaseErrorHalfwayRollsTheWholeImportBack) {
    EmptyBill();
    const QStringList before = Table();
    sys.db->Database()->connection()->Exec(
        QStringLiteral("CREATE TRIGGER fail_on BEFORE INSERT ON List WHEN NEW.WBS = '1.2' "
                       "BEGIN SELECT RAISE(ABORT, '强制失败'); END"));
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("强制失败"), vb::vbOK);
    Import(Seed(kFourLines));  // 1.1 and 1.1.1 stored before 1.2 fails
    EXPECT_EQ(Table(), before);
    EXPECT_EQ(Strays(), QStringList());
    EXPECT_EQ(rows->Tree().Count(), 6) << "the tree is built again from the rows";
    EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
}

TEST_F(BillText, TheImportIsRefusedBeforeTheDialogOnceAChapterExists) {
    Bill({"1", "1.1", "15"});  // an empty chapter
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("工程量清单中已有项目数据，不能导入清单，除非删除工程量清单中现有项目！"), vb::vbOK);
    Import(Seed(kFourLines));
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(BillCount(), 1);
}

TEST_F(BillText, ACancelOrAnEmptyNameStopsWithoutAMessage) {
    EmptyBill();
    testsupport::ScriptedMsgBox boxes;
    answer.clear();
    bill::ListInput(*rows);
    vb::SetFileChooser([](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Choose({QString()}); });
    bill::ListInput(*rows);
    bill::ListOutput(*rows);
    EXPECT_EQ(BillCount(), 0);
    EXPECT_TRUE(boxes.Shown().empty());
}

// A counter past its limit names the limit and the line, and the import
// refuses the text before it stores a row.
TEST_F(BillText, ACounterPastTheLimitIsRefusedWithTheLimitBeforeARowIsStored) {
    QString text;
    for (int i = 0; i < 32768; ++i) text += QStringLiteral(",c\n");
    const bill::ListCSV_Read_Result r = bill::ListCSV_Read(text, {QStringLiteral("1")});
    EXPECT_EQ(r.rows.size(), 32767u);
    EXPECT_EQ(r.rows.back().WBS, "1.32767");
    EXPECT_EQ(r.refusal, QStringLiteral("错误:清单数据超出上限,清单最多32767章!\r\n行号:32768"));
    QString items = QStringLiteral(",c\n");
    for (int i = 0; i < 32768; ++i) items += QStringLiteral("1,x,m,1\n");
    EXPECT_EQ(bill::ListCSV_Read(items, {QStringLiteral("1")}).refusal,
              QStringLiteral("错误:清单数据超出上限,一章最多32767个项目!\r\n行号:32769"));

    EmptyBill();
    const QStringList before = Table();
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("错误:清单数据超出上限,一章最多32767个项目!\r\n文件:") + folder +
                     QStringLiteral("清单范本/b.csv\r\n行号:32769"),
                 vb::vbOK);
    Import(items.toUtf8());
    EXPECT_EQ(Table(), before);
    EXPECT_EQ(rows->Tree().Count(), 6) << "no row entered the tree";
    EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
}

TEST_F(BillText, AnEmptyFileSaysItImportedNothing) {
    EmptyBill();
    const QStringList before = Table();
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("文件中没有数据：") + folder + QStringLiteral("清单范本/b.csv"), vb::vbOK);
    Import(QByteArray());
    EXPECT_EQ(Table(), before);
    EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
}

// ---- export ------------------------------------------------------------------------------

TEST_F(BillText, TheExportComparesByteForByte) {
    Bill({"1", "1.1", "1.1.1", "1.1.2", "1.1.2.1", "1.2", "1.2.1", "15", "15.1", "15.1.1", "20"});
    Exec(QStringLiteral("UPDATE List SET strMe = NULL, Name = '土方', Unit = NULL, SLValue1 = NULL WHERE FID = %1 "
                        "AND WBS = '1.1'")
             .arg(fid));
    Exec(QStringLiteral("UPDATE List SET strMe = '101-1', Name = '隧道', Unit = 'm3', SLValue1 = 1 WHERE FID = %1 "
                        "AND WBS = '1.1.1'")
             .arg(fid));
    Exec(QStringLiteral("UPDATE List SET strMe = '101-2', Name = '挖,运', Unit = 'm', SLValue1 = 0.5 WHERE FID = %1 "
                        "AND WBS = '1.1.2'")
             .arg(fid));
    Exec(QStringLiteral("UPDATE List SET strMe = 'a', Name = '\"q', Unit = '', SLValue1 = 3.25 WHERE FID = %1 "
                        "AND WBS = '1.1.2.1'")
             .arg(fid));
    Exec(QStringLiteral("UPDATE List SET strMe = '', Name = 'x', SLValue1 = 0 WHERE FID = %1 AND WBS = '1.2'")
             .arg(fid));
    rows->Grid().Requery();
    const QString path = folder + QStringLiteral("清单范本/out.CSV");
    answer = path;
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("清单已导出，其中2行的文字含有逗号，已加双引号保存；其他软件读入时这些行可能错位。"),
                 vb::vbOK);
    bill::ListOutput(*rows);
    const QByteArray expected = QByteArray(",") + kTuFang + ",,,1.1\r\n" +       //
                                "101-1," + kSuiDao + ",m3,1,1.1.1\r\n" +         //
                                "101-2,\"\xCD\xDA,\xD4\xCB\",m,0.5,1.1.2\r\n" +  // 挖,运
                                "a,\"\"\"q\",,3.25,1.1.2.1\r\n" +                //
                                ",x,,0,1.2\r\n" +                                //
                                "1,n1.2.1,,0,1.2.1\r\n" +                        //
                                "1,n15.1.1,,0,15.1.1\r\n";
    EXPECT_EQ(Read(path), expected);
    ASSERT_EQ(requests.size(), 1u);
    const vb::FileDialogRequest& r = requests[0];
    EXPECT_TRUE(r.save);
    EXPECT_TRUE(r.OverwritePrompt());
    EXPECT_EQ(r.fileName, QStringLiteral("f1"));
    EXPECT_EQ(r.defaultExt, "CSV");
    ASSERT_EQ(r.filters.size(), 1u);
    EXPECT_EQ(r.filters[0].description, "逗号分隔文本(*.CSV)");
    EXPECT_EQ(QDir(r.initDir).absolutePath(), QDir(folder + "清单范本").absolutePath());
}

TEST_F(BillText, ABillReadsBackIntoAnotherFileExactly) {
    Bill({"1", "1.1", "1.1.1", "1.1.2", "1.1.2.1", "1.1.2.2", "1.1.10", "1.2", "1.2.1", "1.3", "15"});
    // An empty field reads back as an empty text: the chapters' units are empty, not Null.
    Exec(QStringLiteral("UPDATE List SET strMe = '', Unit = '', Name = '第' || WBS || '章' WHERE FID = %1 AND "
                        "Parent = '1'")
             .arg(fid));
    Exec(QStringLiteral("UPDATE List SET strMe = 'n-' || WBS, Unit = 'm3', SLValue1 = intMe * 0.25 WHERE FID = %1 "
                        "AND Class > 2")
             .arg(fid));
    Exec(QStringLiteral("UPDATE List SET Name = '挖，运,\"土\"' WHERE FID = %1 AND WBS = '1.1.2.1'").arg(fid));
    Exec(QStringLiteral("UPDATE List SET Name = '\"开头', SLValue1 = 12.345678901234 WHERE FID = %1 AND WBS = "
                        "'1.1.10'")
             .arg(fid));
    rows->Grid().Requery();
    const QString what = QStringLiteral("SELECT WBS, Parent, intMe, strMe, Name, Unit, SLValue1 FROM List WHERE "
                                        "FID = %1 AND WBS LIKE '1.*' ORDER BY lngSort");
    const QStringList source = Q().Rows(what.arg(fid));
    answer = folder + QStringLiteral("清单范本/bill.CSV");
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(vb::vbOK);  // two rows were quoted
        bill::ListOutput(*rows);
    }
    EmptyBill(13);
    {
        testsupport::ScriptedMsgBox boxes;
        bill::ListInput(*rows);
    }
    EXPECT_EQ(Q().Rows(what.arg(fid)), source);
}

// What the export writes the import reads, whatever number the chapters
// show: the shipped chapters "100" … "700", chapters without a number (the
// older texts) and a bill that numbers one chapter only. Each bill goes out of
// a route bid section and into an empty bridge bid section; the rows read back
// are the rows written (1.1 … 1.7 with their items, numbers and names).
TEST_F(BillText, BillsReadBackWhateverNumberTheirChaptersShow) {
    const struct Case {
        const char* name;
        const char* chapterNumbers;  // SQL value of strMe for the rows under "1"
    } cases[] = {
        {"the standard chapters 100 to 700", "CAST(intMe * 100 AS TEXT)"},
        {"chapters without a number", "''"},
        {"one numbered chapter among unnumbered ones", "CASE WBS WHEN '1.2' THEN '200' ELSE '' END"},
    };
    const QString what = QStringLiteral("SELECT WBS, Parent, intMe, strMe, Name, Unit, SLValue1 FROM List WHERE "
                                        "FID = %1 AND WBS LIKE '1.*' ORDER BY lngSort");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bill({"1", "1.1", "1.1.1", "1.1.2", "1.2", "1.2.1", "1.3", "1.4", "1.5", "1.6", "1.7", "1.7.1", "15"});
        Exec(QStringLiteral("UPDATE List SET strMe = %2, Unit = '', Name = IFNULL((SELECT x.Name FROM List_XM AS x "
                            "WHERE x.FType = 12 AND x.PType = 0 AND x.WBS = List.WBS), '') WHERE FID = %1 AND Parent "
                            "= '1'")
                 .arg(fid)
                 .arg(QLatin1String(c.chapterNumbers)));
        Exec(QStringLiteral("UPDATE List SET strMe = '2' || intMe || '-1', Unit = 'm3', SLValue1 = intMe * 1.5 WHERE "
                            "FID = %1 AND Class > 2")
                 .arg(fid));
        rows->Grid().Requery();
        const QStringList source = Q().Rows(what.arg(fid));
        ASSERT_EQ(source.size(), 11);
        answer = folder + QStringLiteral("清单范本/round.CSV");
        {
            testsupport::ScriptedMsgBox boxes;
            bill::ListOutput(*rows);
        }
        EmptyBill(13);
        {
            testsupport::ScriptedMsgBox boxes;  // no message: the text reads whole
            bill::ListInput(*rows);
        }
        EXPECT_EQ(Q().Rows(what.arg(fid)), source);
    }
}

// The shipped template of the folder "清单范本" is the standard bill's
// chapters: imported into an empty bid section it gives the chapters 1.1 …
// 1.7 numbered "100" … "700" with the names of the standard items.
TEST_F(BillText, TheShippedTemplateGivesTheStandardChapters) {
    EmptyBill();
    testsupport::ScriptedMsgBox boxes;
    Import(Read(testsupport::SourceDir() + QStringLiteral("/data/清单范本/标准清单章节.CSV")));
    const QStringList standard = Q().Texts(
        QStringLiteral("SELECT WBS || '|' || Parent || '|' || intMe || '|' || strMe || '|' || Name FROM List_XM WHERE "
                       "FType = 12 AND PType = 0 AND Parent = '1' ORDER BY intMe"));
    ASSERT_EQ(standard.size(), 7);
    EXPECT_EQ(standard.first(), QStringLiteral("1.1|1|1|100|第100章 总则"));
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT WBS || '|' || Parent || '|' || intMe || '|' || strMe || '|' || Name "
                                       "FROM List WHERE FID = %1 AND WBS LIKE '1.*' ORDER BY lngSort")
                            .arg(fid)),
              standard);
}

// A program folder without "清单范本" gets it at the first bill dialog, with
// the templates shipped in data/清单范本; the dialog starts there.
TEST_F(BillText, TheTemplateFolderIsMadeWhenMissing) {
    EmptyBill();
    QDir(folder + QStringLiteral("清单范本")).removeRecursively();
    QDir(folder).mkpath(QStringLiteral("data/清单范本"));
    QFile shipped(folder + QStringLiteral("data/清单范本/t.CSV"));
    ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
    shipped.write(",A,,\r\n");
    shipped.close();
    bill::ListInput(*rows);  // cancelled
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(QDir(requests[0].initDir).exists());
    EXPECT_EQ(Read(folder + QStringLiteral("清单范本/t.CSV")), QByteArray(",A,,\r\n"));
}

TEST_F(BillText, RowsThatTextCannotHoldStopTheExportBeforeAnythingIsWritten) {
    struct Case {
        const char* set;
        const char* message;
    } cases[] = {
        {"strMe = '7', Name = 'a' || CHAR(13) || CHAR(10) || 'b'", "错误:清单数据不能保存为逗号分隔文本!\r\n项目编号:7"},
        {"strMe = '', Name = '韩₩'", "错误:清单数据不能保存为逗号分隔文本!\r\n项目编号:韩₩"},
        {"strMe = '8', Unit = 'm' || CHAR(10)", "错误:清单数据不能保存为逗号分隔文本!\r\n项目编号:8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Bill({"1", "1.1", "1.1.1", "15"});
        Exec(QStringLiteral("UPDATE List SET %1 WHERE FID = %2 AND WBS = '1.1.1'").arg(QString::fromUtf8(c.set)).arg(fid));
        rows->Grid().Requery();
        answer = Write(QStringLiteral("old.CSV"), "kept");
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
        bill::ListOutput(*rows);
        EXPECT_EQ(Read(answer), QByteArray("kept"));
    }
}

TEST_F(BillText, AnExportThatCannotBeWrittenLeavesTheOldFileAndNoPartOfTheNew) {
    QStringList codes{"1", "1.1"};
    for (int i = 1; i <= 100; ++i) codes << QStringLiteral("1.1.%1").arg(i);
    Bill(codes);
    answer = Write(QStringLiteral("old.CSV"), "kept");
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 200;
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("路径/文件访问错误"), vb::vbOK);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        bill::ListOutput(*rows);
        setrlimit(RLIMIT_FSIZE, &old);
    }
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(Read(answer), QByteArray("kept"));
    EXPECT_EQ(QDir(folder + QStringLiteral("清单范本")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"old.CSV"}));
    EXPECT_EQ(vb::HourglassDepth(), 0) << "the pointer is restored";
}

// ---- ListTo2000 ---------------------------------------------------------------------------

TEST_F(BillText, ListTo2000AsksAndAnyAnswerButYesChangesNothing) {
    Bill({"1", "1.1", "1.1.1", "2", "2.1", "15", "15.1", "15.1.1", "20"});
    const QStringList before = Table();
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("如果有计日工记录数据，本操作过程将会删除，是否继续？"), vb::vbNo);
        bill::ListTo2000(*rows);
    }
    EXPECT_EQ(Table(), before);
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("如果有计日工记录数据，本操作过程将会删除，是否继续？"), vb::vbYes);
        bill::ListTo2000(*rows);
    }
    // Item 1 with its bill and 15 with its children stay; 15.1.1, 2 and 2.1
    // go; the template's other top-level rows come in.
    const QStringList left =
        Q().Texts(QStringLiteral("SELECT WBS FROM List WHERE FID = %1 ORDER BY WBS").arg(fid));
    EXPECT_TRUE(left.contains("1.1.1"));
    EXPECT_TRUE(left.contains("15.1"));
    EXPECT_FALSE(left.contains("15.1.1"));
    EXPECT_FALSE(left.contains("2.1"));
    EXPECT_EQ(rows->Tree().Count(), left.size()) << "the tree is built from the rows";
}

}  // namespace
}  // namespace billtest
