#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

#include "ErrorOf.h"
#include "platform/dao/Database.h"
#include "platform/vb/TextFile.h"
#include "support/TestSupport.h"

namespace {

using testsupport::ErrorOf;

using testsupport::U;

QString Codes(const QString& s) {
    QStringList codes;
    for (QChar c : s) codes << QString::number(c.unicode(), 16).toUpper();
    return codes.join(QLatin1Char(' '));
}

TEST(DecodeText, GbkAsQtDecodesIt) {
    struct Case {
        QByteArray bytes;
        const char* codes;  // UTF-16 code units in hex
    } cases[] = {
        {QByteArray("\xCB\xED\xB5\xC0"), "96A7 9053"},  // 隧道
        {QByteArray("\xA1\xA1"), "3000"},               // the ideographic space
        {QByteArray("\xAB\xA2\xAB\xA3"), "E05F E060"},  // user-defined area: superscript 2 and 3 in foreign files
        {QByteArray("m\xAB\xA2"), "6D E05F"},
        {QByteArray("\x81\x20"
                    "A"),
         "FFFD 20 41"},                    // an invalid trail byte
        {QByteArray("A\x81"), "41 FFFD"},  // a lead byte cut off at the end
        {QByteArray("\x80"), "20AC"},      // code page 936's euro sign
        {QByteArray("\xEF\xBB\xBF"
                    "101,\xE9\x9A\xA7"),
         "31 30 31 2C 96A7"},  // UTF-8 with its mark, mark dropped
        {QByteArray("\xEF\xBB\xBF"), ""},
        {QByteArray(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Codes(vb::DecodeText(c.bytes)), U(c.codes)) << c.bytes.toHex().toStdString();
    // Without the mark, UTF-8 bytes are read as GBK (and do not come out as 隧).
    EXPECT_NE(vb::DecodeText(QByteArray("\xE9\x9A\xA7")), U("隧"));
}

TEST(DecodeText, ReportsTheFirstByteThatDoesNotDecode) {
    struct Case {
        QByteArray bytes;
        qsizetype bad;  // offset of the first byte of the sequence that does not decode, -1 none
        int line;       // its 1-based line (CR LF, lone CR and lone LF each end a line)
    } cases[] = {
        {QByteArray("101,\xCB\xED\xB5\xC0\r\n"), -1, 0},
        {QByteArray("ab\x81\x20xy"), 2, 1},                   // an invalid trail byte
        {QByteArray("a\r\nb\rc\nd\x81"), 8, 4},               // a lead byte cut off at the end
        {QByteArray("a\r\n\xC4\n\xE3\xA1"), 3, 2},             // a GBK character cut in half by a line end
        {QByteArray("a\r\nb\x80"), 4, 2},                     // 80 alone: code page 936's euro, no GBK character
        {QByteArray("\xCB\xED\xFF\r\n"), 2, 1},              // FF alone
        {QByteArray("\x81\x80\xFF\x81\x20"), 2, 1},          // 80 as a trail byte is GBK's; FF comes first
        {QByteArray("\xFF\x81\x20"), 0, 1},                   // before an invalid trail byte
        {QByteArray("\xEF\xBB\xBF" "a\n\xE9\x9A"), 5, 2},      // UTF-8 with the mark, cut off
        {QByteArray("\xEF\xBB\xBF" "a\xE9\x9A\xA7\xFFz"), 7, 1},  // UTF-8 with the mark, a byte no UTF-8 holds
        {QByteArray("\xEF\xBB\xBF" "\xEF\xBF\xBD"), -1, 0},    // U+FFFD written in the file is a character
        {QByteArray(), -1, 0},
    };
    for (const Case& c : cases) {
        qsizetype bad = -2;
        const QString text = vb::DecodeText(c.bytes, &bad);
        EXPECT_EQ(bad, c.bad) << c.bytes.toHex().toStdString();
        EXPECT_EQ(text, vb::DecodeText(c.bytes)) << c.bytes.toHex().toStdString();  // the same text as the silent form
        if (c.bad >= 0) {
            EXPECT_EQ(vb::LineNumberAt(c.bytes, c.bad), c.line) << c.bytes.toHex().toStdString();
        }
    }
}

TEST(SplitLines, EveryLineEnd) {
    struct Case {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"", {}},
        {"a", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(vb::SplitLines(U(c.text)), c.lines) << c.text;
}

class TextFiles : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray Read(const QString& name) {
        QFile f(dir_.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir_;
};

TEST_F(TextFiles, ReadsGbkAndUtf8WithMarkLineByLine) {
    const QString gbk = Write(U("t.txt"), QByteArray("101,\xCD\xC1\xB7\xBD,m\xAB\xA3\r\n\r102,\xCB\xED\xB5\xC0\n103"));
    EXPECT_EQ(vb::ReadTextLines(gbk), (QStringList{U("101,土方,m\uE060"), U(""), U("102,隧道"), U("103")}));
    const QString utf8 = Write(U("u.txt"), QByteArray("\xEF\xBB\xBF"
                                                      "1,\xE5\x9C\x9F\xE6\x96\xB9\r\n2,x\r\n"));
    const QStringList lines = vb::ReadTextLines(utf8);
    EXPECT_EQ(lines, (QStringList{U("1,土方"), U("2,x")}));
    EXPECT_EQ(vb::SplitFields(lines[0], 2)[0], U("1"));  // the mark never reaches the first field
    EXPECT_EQ(ErrorOf([&] { vb::ReadTextLines(dir_.filePath(U("missing.txt"))); }), 53);
}

TEST_F(TextFiles, WritesGbkWithCrLfAndOverwrites) {
    const QString path = dir_.filePath(U("out.txt"));
    Write(U("out.txt"), QByteArray("an older and longer content"));
    vb::WriteTextLines(path, {U("隧道"), U(""), U("a,b")});
    EXPECT_EQ(Read(U("out.txt")), QByteArray("\xCB\xED\xB5\xC0\r\n\r\na,b\r\n"));
    EXPECT_EQ(vb::ReadTextLines(path), (QStringList{U("隧道"), U(""), U("a,b")}));
    vb::WriteTextLines(path, {});
    EXPECT_EQ(Read(U("out.txt")), QByteArray());
    EXPECT_EQ(ErrorOf([&] { vb::WriteTextLines(dir_.filePath(U("no/out.txt")), {U("x")}); }), 76);
}

// A write that fails on the way (here: the file size limit of the process,
// with its signal ignored, so that write() fails with EFBIG) leaves the file
// that was there unchanged, and no other file beside it.
TEST_F(TextFiles, AFailedWriteLeavesTheExistingFileAsItWas) {
    const QString path = dir_.filePath(U("out.txt"));
    Write(U("out.txt"), QByteArray("kept"));
    QStringList lines;
    for (int i = 0; i < 200; ++i) lines << U("一行比文件大小的限制更长的文字");
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int error = ErrorOf([&] { vb::WriteTextLines(path, lines); });
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, 75);
    EXPECT_EQ(Read(U("out.txt")), QByteArray("kept"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{U("out.txt")});
}

TEST_F(TextFiles, ReportsTheLineThatGbkCannotEncode) {
    const QString path = dir_.filePath(U("bad.txt"));
    Write(U("bad.txt"), QByteArray("kept"));
    const QStringList lines{U("1,土方"), U("2,a😀b"), U("3,\u20A9")};
    EXPECT_EQ(vb::FirstUnencodableLine(lines), 1);
    EXPECT_EQ(vb::FirstUnencodableLine({U("1"), U("é ā ·")}), -1);
    try {
        vb::WriteTextLines(path, lines);
        FAIL() << "no error";
    } catch (const vb::TextEncodingError& e) {
        EXPECT_EQ(e.LineIndex(), 1);
        EXPECT_EQ(e.Character(), U("😀"));
    }
    EXPECT_EQ(Read(U("bad.txt")), QByteArray("kept"));  // nothing written, no "?" in its place
    QByteArray bytes;
    int bad = -1;
    EXPECT_FALSE(vb::EncodeGbk(U("ab\u20A9"), &bytes, &bad));
    EXPECT_EQ(bad, 2);
    EXPECT_TRUE(vb::EncodeGbk(U("\uE05F"), &bytes, &bad));
    EXPECT_EQ(bytes, QByteArray("\xAB\xA2"));
}

TEST(SplitFields, PlainCommasWithMissingFieldsEmpty) {
    struct Case {
        const char* line;
        int count;
        QStringList fields;
    } cases[] = {
        {"101,土方,m3", 5, {"101", "土方", "m3", "", ""}},
        {"101,土方,m3,extra,more", 3, {"101", "土方", "m3"}},
        {"", 2, {"", ""}},
        {"a,,b", 3, {"a", "", "b"}},
        {"\"a,b\",c", 3, {"\"a", "b\"", "c"}},  // no quoting
    };
    for (const Case& c : cases) EXPECT_EQ(vb::SplitFields(U(c.line), c.count), c.fields) << c.line;
}

TEST(QuotedFields, QuotedTextsKeepTheirCommasAndQuotesWhilePlainLinesSplitAsBefore) {
    struct Case {
        const char* field;
        const char* written;
    } quoting[] = {
        {"砂,中粗", "\"砂,中粗\""}, {"5\"x", "\"5\"\"x\""}, {"\"", "\"\"\"\""}, {"土方", "土方"}, {"", ""},
    };
    for (const Case& c : quoting) {
        EXPECT_EQ(vb::QuoteField(U(c.field)), U(c.written)) << c.field;
        EXPECT_EQ(vb::SplitQuotedFields(U("1,") + vb::QuoteField(U(c.field)) + U(",2"), 3),
                  QStringList({"1", U(c.field), "2"}))
            << c.field;
    }
    struct Split {
        const char* line;
        int count;
        QStringList fields;
    } lines[] = {
        {"101,土方,m3", 5, {"101", "土方", "m3", "", ""}},
        {"101,土方,m3,extra", 3, {"101", "土方", "m3"}},
        {"a,,b", 3, {"a", "", "b"}},
        {"101,\"砂,中粗\",m3", 4, {"101", "砂,中粗", "m3", ""}},
        {"\"a\"\"b\",\"\",c", 3, {"a\"b", "", "c"}},
        {"1,\"open,to end", 3, {"1", "open,to end", ""}},
        {"1,\"ab\"cd,2", 3, {"1", "abcd", "2"}},
    };
    for (const Split& c : lines) EXPECT_EQ(vb::SplitQuotedFields(U(c.line), c.count), c.fields) << c.line;
}

// A database this process holds is never opened to be read as text, under its
// own path or another that leads to it: closing the descriptor would drop the
// process's locks on it. Once the database is closed its bytes are read.
TEST(ReadFileBytes, ADatabaseThisProcessHoldsIsRefusedUnopened) {
    QTemporaryDir dir;
    const QString path = dir.filePath(U("系统.MDB"));
    auto db = dao::Database::CreateDatabase(path);
    db->Execute(QStringLiteral("CREATE TABLE T (N INTEGER)"));
    const QString link = dir.filePath(QStringLiteral("link.MDB"));
    ASSERT_TRUE(QFile::link(path, link));
    for (const QString& p : {path, link}) {
        try {
            vb::ReadFileBytes(p);
            ADD_FAILURE() << "read " << p.toStdString();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Number(), 75);
            EXPECT_EQ(e.Description(),
                      U("“") + QDir::toNativeSeparators(p) + U("”是本系统正在使用的数据库，不能作为文本读入。"));
        }
    }
    db->Close();
    db.reset();
    EXPECT_EQ(ErrorOf([&] { vb::ReadFileBytes(path); }), 0);
}

}  // namespace
