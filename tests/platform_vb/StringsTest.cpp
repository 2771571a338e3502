/*
 * Pins down the string functions of the vb layer, mostly through tables of input and expected
 * result. Positions count from 1 and lengths are in UTF-16 units, so a Han character counts as
 * one. Lengths that run past the end are cut short, while negative counts and starts below 1 raise
 * error 5, which ErrorOf turns into a number, 0 meaning no error. Trimming and case folding touch
 * ASCII characters only, which leaves the ideographic space and accented letters alone.
 */
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "platform/vb/Errors.h"
#include "platform/vb/Strings.h"
#include "support/TestSupport.h"

namespace {

using testsupport::U;

using testsupport::ErrorOf;

TEST(Strings, LenCountsCharactersNotBytes) {
    EXPECT_EQ(vb::Len(U("")), 0);
    EXPECT_EQ(vb::Len(U("abc")), 3);
    EXPECT_EQ(vb::Len(U("隧道")), 2);
    // Two Han characters, three ASCII blanks and two ideographic spaces: 2 + 3 + 2 = 7.
    EXPECT_EQ(vb::Len(U("隧 　 　 道")), 7);
    EXPECT_EQ(vb::Len(U("R定额12")), 5);
}

TEST(Strings, LeftRightMidByCharacter) {
    struct Case {
        const char* s;
        int n;
        const char* left;
        const char* right;
    } cases[] = {
        {"分项模板", 0, "", ""},
        {"分项模板", 1, "分", "板"},
        {"分项模板", 3, "分项模", "项模板"},
        {"分项模板", 4, "分项模板", "分项模板"},
        {"分项模板", 9, "分项模板", "分项模板"},
        {"ab", 1, "a", "b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vb::Left(U(c.s), c.n), U(c.left)) << c.s << " " << c.n;
        EXPECT_EQ(vb::Right(U(c.s), c.n), U(c.right)) << c.s << " " << c.n;
    }
    struct MidCase {
        const char* s;
        int start;
        int length;  // -1: no length argument
        const char* result;
    } mids[] = {
        {"分项模板", 1, 2, "分项"}, {"分项模板", 2, 2, "项模"},    {"分项模板", 4, 1, "板"},
        {"分项模板", 4, 5, "板"},   {"分项模板", 5, 1, ""},        {"分项模板", 9, 1, ""},
        {"分项模板", 2, 0, ""},     {"分项模板", 2, -1, "项模板"}, {"分项模板", 4, -1, "板"},
        {"分项模板", 5, -1, ""},    {"abc)def", 4, -1, ")def"},
    };
    for (const MidCase& c : mids) {
        // The -1 in the table only selects the form without a length; passed on as a length it
        // would raise error 5, as the next test shows.
        const QString r = c.length < 0 ? vb::Mid(U(c.s), c.start) : vb::Mid(U(c.s), c.start, c.length);
        EXPECT_EQ(r, U(c.result)) << c.s << " " << c.start << " " << c.length;
    }
}

TEST(Strings, InvalidArgumentsRaiseError5) {
    EXPECT_EQ(ErrorOf([] { vb::Mid(U("abc"), 1, -1); }), 5);
    EXPECT_EQ(ErrorOf([] { vb::Mid(U("abc"), 0, 1); }), 5);
    EXPECT_EQ(ErrorOf([] { vb::Mid(U("abc"), 0); }), 5);
    EXPECT_EQ(ErrorOf([] { vb::Left(U("abc"), -1); }), 5);
    EXPECT_EQ(ErrorOf([] { vb::Right(U("abc"), -1); }), 5);
    EXPECT_EQ(ErrorOf([] { vb::InStr(0, U("abc"), U("a")); }), 5);
    // A start past the end is no error, unlike a start of 0: position 4 of a text of 3 gives an
    // empty result.
    EXPECT_EQ(ErrorOf([] { vb::Mid(U("abc"), 4, 2); }), 0);
}

// The position returned counts from the beginning of the text, not from start: searching X+{A}*{B}
// for "{" from 4 gives 7. An empty search text is found at start itself as long as start lies
// within the text, so in "abc" 3 gives 3 and 4 gives 0. Full-width and ASCII slashes are different
// characters, as are upper and lower case.
TEST(Strings, InStrIsOneBasedAndExact) {
    struct Case {
        int start;
        const char* s;
        const char* find;
        int pos;
    } cases[] = {
        {1, "3)名称", ")", 2},      {1, "人工增运1km", "增", 3}, {1, "10t", "t", 3},       {1, "数量/单位", "/", 3},
        {1, "数量／单位", "／", 3}, {1, "数量／单位", "/", 0},   {1, "abc", "a", 1},       {2, "abcabc", "a", 4},
        {4, "abcabc", "a", 4},      {5, "abcabc", "a", 0},       {1, "ABC", "b", 0},       {1, "abc", "", 1},
        {3, "abc", "", 3},          {4, "abc", "", 0},           {1, "", "a", 0},          {1, "张 三", " ", 2},
        {1, "X+{A}*{B}", "{", 3},   {4, "X+{A}*{B}", "{", 7},    {1, "X+{A}*{B}", "}", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vb::InStr(c.start, U(c.s), U(c.find)), c.pos) << c.start << " " << c.s << " " << c.find;
        // The form without a start must agree with a start of 1, so those rows are run through
        // both.
        if (c.start == 1) {
            EXPECT_EQ(vb::InStr(U(c.s), U(c.find)), c.pos) << c.s << " " << c.find;
        }
    }
}

// Only U+0020 goes. A blank outside an ideographic space is removed and the ideographic space then
// stops the trimming; tabs and line breaks stay too.
TEST(Strings, TrimRemovesAsciiBlanksOnly) {
    struct Case {
        const char* s;
        const char* trim;
        const char* ltrim;
        const char* rtrim;
    } cases[] = {
        {"  ab  ", "ab", "ab  ", "  ab"},
        {"隧 　 　 道", "隧 　 　 道", "隧 　 　 道", "隧 　 　 道"},
        {"　标题　", "　标题　", "　标题　", "　标题　"},
        {" 　标题　 ", "　标题　", "　标题　 ", " 　标题　"},
        {"\tab\t", "\tab\t", "\tab\t", "\tab\t"},
        {"ab\r\n", "ab\r\n", "ab\r\n", "ab\r\n"},
        {"   ", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vb::Trim(U(c.s)), U(c.trim)) << c.s;
        EXPECT_EQ(vb::LTrim(U(c.s)), U(c.ltrim)) << c.s;
        EXPECT_EQ(vb::RTrim(U(c.s)), U(c.rtrim)) << c.s;
    }
}

// Tabs, CR and LF go along with blanks, at the ends only: "a b" keeps its inner blank. The
// ideographic space still counts as text.
TEST(Strings, TrimFileTextAlsoStripsTabsAndLineBreaks) {
    struct Case {
        const char* s;
        const char* result;
    } cases[] = {
        {" \t101\r\n", "101"}, {"\r\n", ""}, {"\t a b \t", "a b"}, {"　隧道　\r", "　隧道　"}, {"x", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(vb::TrimFileText(U(c.s)), U(c.result)) << c.s;
}

TEST(Strings, UCaseFoldsAsciiLettersOnly) {
    EXPECT_EQ(vb::UCase(U("admin")), U("ADMIN"));
    EXPECT_EQ(vb::UCase(U("Zhang张三abc")), U("ZHANG张三ABC"));
    EXPECT_EQ(vb::UCase(U("ä ｚ ß")), U("ä ｚ ß"));  // no folding beyond ASCII
    EXPECT_EQ(vb::UCase(U("a1_b")), U("A1_B"));
    EXPECT_EQ(vb::LCase(U("ABC张")), U("abc张"));
}

TEST(Strings, ConcatTreatsNullAsEmptyAndWritesNumbersInCStrForm) {
    using platform::Variant;
    // A float must be written with a float's precision: widened to double, 3.41f would show as
    // 3.4100000858.
    EXPECT_EQ(vb::Concat(U("税率："), 3.41f, U("%")), U("税率：3.41%"));
    EXPECT_EQ(vb::Concat(12.5, "*", 300), U("12.5*300"));
    EXPECT_EQ(vb::Concat(U("a"), Variant::Null(), U("b")), U("ab"));
    EXPECT_EQ(vb::Concat(U("a"), Variant(), U("b")), U("ab"));
    // The sum is 0.30000000000000004 as a double; the text form rounds that tail away.
    EXPECT_EQ(vb::Concat(0.1 + 0.2), U("0.3"));
    EXPECT_EQ(vb::Concat(std::int16_t(-3), U("|"), true), U("-3|True"));
    EXPECT_EQ(vb::Concat(U("打印："), U("封面")), U("打印：封面"));
    EXPECT_EQ(vb::Concat(U("a"), vb::vbCrLf, U("b")), U("a\r\nb"));
    // A string of one zero character, not an empty string, which a zero-terminated literal would
    // have given.
    EXPECT_EQ(vb::vbNullChar.size(), 1);
    EXPECT_EQ(vb::vbNullChar[0].unicode(), 0);
}

TEST(Strings, ChrAndAsc) {
    EXPECT_EQ(vb::Chr(0), vb::vbNullChar);
    EXPECT_EQ(vb::Chr(10), vb::vbLf);
    EXPECT_EQ(vb::Chr(13) + vb::Chr(10), vb::vbCrLf);
    EXPECT_EQ(vb::Chr(0x3000), U("　"));
    // Only the first character counts, and the result is its UTF-16 code, not a code page value.
    // Chr takes the same codes, as 0x3000 above shows.
    EXPECT_EQ(vb::Asc(U("隧道")), 0x96A7);
    EXPECT_EQ(vb::Asc(U("A")), 65);
    EXPECT_EQ(ErrorOf([] { vb::Asc(QString()); }), 5);
    EXPECT_EQ(ErrorOf([] { vb::Chr(-1); }), 5);
    EXPECT_EQ(vb::Concat(QChar(0x2F), QLatin1String("x"), QStringView(u"张")), U("/x张"));
}

TEST(Strings, SpaceAndString) {
    EXPECT_EQ(vb::Space(3), U("   "));
    EXPECT_EQ(vb::Space(0), U(""));
    // Just the first character of the text is repeated; the x is ignored.
    EXPECT_EQ(vb::String(3, U("－x")), U("－－－"));
}

}  // namespace
