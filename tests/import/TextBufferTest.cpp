// The text buffer of the text project import: the GBK bytes it depends on,
// the normalisation of a data line, the lines and the tokens.

#include <gtest/gtest.h>

#include "import/clsProjInput_XJTU.h"
#include "platform/Errors.h"
#include "platform/vb/TextFile.h"

namespace {

// The normalisation compares decoded characters, so it works only if these bytes decode to exactly
// these code points. The first two lie in GBK's user-defined area, which runs from AAA1 in rows of
// 94: ABA2 is 94 + 1 = 95 places on, hence U+E05F. They serve as the superscripts 2 and 3.
TEST(TextImportBytes, TheUserDefinedAndFullWidthBytesDecodeAsTheReaderExpects) {
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {QByteArray("\xAB\xA2"), QString(QChar(0xE05F))},
        {QByteArray("\xAB\xA3"), QString(QChar(0xE060))},
        {QByteArray("\xA3\xED"), QStringLiteral("ｍ")},
        {QByteArray("\xA3\xEB"), QStringLiteral("ｋ")},
        {QByteArray("\xA3\xAC"), QStringLiteral("，")},
    };
    for (const auto& c : cases) EXPECT_EQ(vb::DecodeText(c.bytes), c.text) << c.bytes.toHex().constData();
}

// What stands before a comma decides its fate: after a number it becomes a blank, after text it
// stays. In "a1,2,b" the field a1 is text and keeps its comma, while the one after 2 turns into a
// blank.
TEST(TextImportNormalise, CommasAfterNumbersBecomeBlanksAndCommasAfterTextStay) {
    const struct {
        QString line;
        QString normalised;
    } cases[] = {
        // name，ｍ³，1200,35 → name,m3,1200 35
        {QStringLiteral("土方开挖，ｍ") + QChar(0xE060) + QStringLiteral("，1200,35"), QStringLiteral("土方开挖,m3,1200 35")},
        {QStringLiteral("面积ｋｍ") + QChar(0xE05F) + QStringLiteral(",1"), QStringLiteral("面积km2,1")},
        // a comma inside a number, full-width or not, makes two numbers
        {QStringLiteral("1,200 3，5"), QStringLiteral("1 200 3 5")},
        // a leading comma, and a comma right after a blank, are blanks
        {QStringLiteral(",10 5"), QStringLiteral(" 10 5")},
        {QStringLiteral("10 ,名称,"), QStringLiteral("10  名称,")},
        {QStringLiteral("-1.5,x,2"), QStringLiteral("-1.5 x,2")},
        {QStringLiteral("a1,2,b"), QStringLiteral("a1,2 b")},
    };
    for (const auto& c : cases) EXPECT_EQ(clsProjInput_XJTU::Line_Normalise(c.line), c.normalised) << qPrintable(c.line);
}

TEST(TextImportNormalise, LinesEndAtLineFeedWithTheCarriageReturnBeforeItRemoved) {
    // Only a line feed ends a line, so the lone carriage return in "b\rc" stays inside it.
    EXPECT_EQ(clsProjInput_XJTU::Text_Lines(QStringLiteral("a\r\nb\rc\nd")),
              QStringList({QStringLiteral("a"), QStringLiteral("b\rc"), QStringLiteral("d")}));
    // The blank line in the middle is kept as an empty string, but the final line end doesn't open
    // a further line.
    EXPECT_EQ(clsProjInput_XJTU::Text_Lines(QStringLiteral("a\r\n\r\n")), QStringList({QStringLiteral("a"), QString()}));
}

class TextImportTokens : public ::testing::Test {
protected:
    // The file number must be set before Text_Set, which builds it into the markers. Line_Get then
    // takes off the marker line LHA-7, so the first token comes from the data. Each character of
    // seps is the separator for one Token_Get.
    QStringList Tokens(const QString& partA, const QString& seps) {
        r.strFileNo = QStringLiteral("7");
        r.Text_Set(partA, QString());
        r.Line_Get();
        QStringList out;
        for (QChar sep : seps) out << r.Token_Get(sep);
        return out;
    }
    clsProjInput_XJTU r;
};

TEST_F(TextImportTokens, TheBufferHoldsBothMarkersAndEveryLineNormalised) {
    r.strFileNo = QStringLiteral("7");
    r.Text_Set(QStringLiteral("1,2\r\n甲,乙"), QStringLiteral("0，0"));
    EXPECT_EQ(r.strText, QStringLiteral("LHA-7\r\n1 2\r\n甲,乙\r\nLHB-7\r\n0 0\r\n"));
}

TEST_F(TextImportTokens, TokensRunAcrossLinesBlankLinesAndRunsOfSeparators) {
    // The last token of a line keeps its line end, so "2\r\n" is what a caller gets and has to
    // allow for. Blank lines yield no token.
    EXPECT_EQ(Tokens(QStringLiteral("  1   2\r\n\r\n   \r\n3\r\n"), QStringLiteral("   ")),
              QStringList({QStringLiteral("1"), QStringLiteral("2\r\n"), QStringLiteral("3\r\n")}));
}

TEST_F(TextImportTokens, ANameReadToItsCommaKeepsItsBlanks) {
    EXPECT_EQ(Tokens(QStringLiteral("大 桥 基础,m3,5 6"), QStringLiteral(",, ")),
              QStringList({QStringLiteral("大 桥 基础"), QStringLiteral("m3"), QStringLiteral("5")}));
    // Text_Get returns the rest of the line without its line end, unlike a last token read by
    // Token_Get.
    EXPECT_EQ(r.Text_Get(), QStringLiteral("6"));
}

TEST_F(TextImportTokens, ReadingPastTheLastLineIsError5) {
    EXPECT_EQ(Tokens(QStringLiteral("1"), QStringLiteral(" ")), QStringList({QStringLiteral("1\r\n")}));
    // The marker "LHB-7" is the next line; after it there is none.
    EXPECT_EQ(r.Token_Get(QLatin1Char(' ')), QStringLiteral("LHB-7\r\n"));
    // Caught by hand because the error number is checked as well as the type.
    try {
        r.Token_Get(QLatin1Char(' '));
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), 5);
    }
}

TEST(TextImportLevels, TheCodeEndsAtTheFirstUnusedLevel) {
    clsProjInput_XJTU r;
    const struct {
        std::int16_t b, x, m, j;
        const char* code;
        std::int16_t depth;
        const char* parent;
    } cases[] = {
        {1, 3, 20, 0, "1.3.20", 3, "1.3"}, {1, 3, 20, 10, "1.3.20.10", 4, "1.3.20"}, {2, 0, 0, 0, "2", 1, "0"},
        {10, 2, 0, 0, "10.2", 2, "10"},     {1, 0, 5, 0, "1", 1, "0"},
    };
    // One object serves all cases, so a depth left from the case before would show. WBS_XMJ must
    // run first, as it sets intClass. The case 1, 0, 5, 0 gives "1": the zero in second place ends
    // the code and the 5 is ignored. A top-level item has the parent "0".
    for (const auto& c : cases) {
        r.BNo = c.b;
        r.XNo = c.x;
        r.MNo = c.m;
        r.JNo = c.j;
        EXPECT_EQ(r.WBS_XMJ(), QString::fromLatin1(c.code));
        EXPECT_EQ(r.intClass, c.depth) << c.code;
        EXPECT_EQ(r.WBS_Parent(), QString::fromLatin1(c.parent)) << c.code;
    }
}

}  // namespace
