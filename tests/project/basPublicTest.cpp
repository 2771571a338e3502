// The shared helper module: item codes, paths, text, numerals, code tables,
// margins, the progressive fee and the formula evaluator.

#include <gtest/gtest.h>

#include "database/Kinds.h"
#include "platform/Errors.h"
#include "project/basPublic.h"
#include "shell/basMain.h"
#include "support/TestSupport.h"

using namespace basPublic;

namespace {

// Built from a QChar because a plain literal would end at the zero character. It separates the
// parts of a multiple selection.
const QString kNul(QChar(0));

// Gives 0 when nothing was raised. Exceptions of other types pass through and fail the test.
int ErrorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::Error& e) {
        return e.Number();
    }
    return 0;
}

// Registers a project of the given kind for the lifetime of the object.
class ProjectOfKind {
public:
    ProjectOfKind(std::int16_t pType, std::int16_t selectedFType = 0) {
        // The arguments are captured by value because the reader is called long after the
        // constructor has returned.
        SetOpenProjectReader([=] { return OpenProjectInfo{true, pType, selectedFType}; });
    }
    // The reader is global, so it is emptied for the next test. Two of these objects must not
    // overlap: the end of one would also remove the reader of the other.
    ~ProjectOfKind() { SetOpenProjectReader({}); }
};

}  // namespace

// ---- Item codes ----------------------------------------------------------------

TEST(basPublicWBS, MakeParentMeClass) {
    // "0" stands for the root: it is left out of the code of a top-level item, and WBS_Parent
    // gives it back for one.
    EXPECT_EQ(WBS_Make("0", "3"), "3");
    EXPECT_EQ(WBS_Make("1.2", "10"), "1.2.10");
    EXPECT_EQ(WBS_Make("1", "1"), "1.1");
    EXPECT_EQ(WBS_Parent("1.2.10"), "1.2");
    EXPECT_EQ(WBS_Parent("3"), "0");
    EXPECT_EQ(WBS_Me("1.2.10"), 10);
    EXPECT_EQ(WBS_Me("7"), 7);
    // The class is the number of segments, so "1.2.10" is on level 3.
    EXPECT_EQ(WBS_Class("7"), 1);
    EXPECT_EQ(WBS_Class("1.2.10"), 3);
    EXPECT_EQ(Key_Dot("2_1"), "2.1");
    EXPECT_EQ(Key_Dot("1_2_3"), "1.2_3");  // only the first underscore
}

TEST(basPublicWBS, NonNumericSegmentIsTypeMismatch) {
    EXPECT_EQ(ErrorNumberOf([] { WBS_Me("1.a"); }), 13);
    // A trailing point leaves an empty last segment, which is no number either.
    EXPECT_EQ(ErrorNumberOf([] { WBS_Me("1."); }), 13);
    EXPECT_EQ(ErrorNumberOf([] { WBS_Me("1.40000"); }), 6);  // beyond 16 bits
}

// ---- Paths and text ----------------------------------------------------------

TEST(basPublicPath, DirAndFileOfPathsAndMultipleSelections) {
    struct Case {
        QString path, dir, file;
    };
    // In a multiple selection the part before the first zero character is the folder and the rest
    // are file names. The folder gets its missing separator in the style of the path: "C:\a" gains
    // a backslash, "/home/u" a slash.
    const Case cases[] = {
        {"C:\\a\\b.TVP", "C:\\a\\", "b.TVP"},
        {"b.TVP", "", "b.TVP"},
        {"C:\\a" + kNul + "x.LX" + kNul + "y.LX", "C:\\a\\", "x.LX" + kNul + "y.LX"},
        {"C:\\" + kNul + "x.LX", "C:\\", "x.LX"},  // a folder that already ends with the separator
        {"/home/u/项目/路线1.LX", "/home/u/项目/", "路线1.LX"},
        {"/home/u" + kNul + "x.LX" + kNul + "y.LX", "/home/u/", "x.LX" + kNul + "y.LX"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Path_Dir(c.path), c.dir) << c.path.toStdString();
        EXPECT_EQ(Path_File(c.path), c.file) << c.path.toStdString();
    }
}

TEST(basPublicPath, FileTitle) {
    // The cut is at the last point, and a name without a point stays whole.
    EXPECT_EQ(File_Title("a.b.txt"), "a.b");
    EXPECT_EQ(File_Title(".txt"), "");
    EXPECT_EQ(File_Title("abc"), "abc");
    EXPECT_EQ(File_Title("路线1.LX"), "路线1");
    EXPECT_EQ(File_Title("a.b.c"), "a.b");
}

TEST(basPublicText, StrPop) {
    QString text = "a,b,c";
    // Str_Pop shortens its argument: it takes the text before the first separator and leaves the
    // text after it. Without a separator it returns everything and leaves an empty string.
    EXPECT_EQ(Str_Pop(text, ","), "a");
    EXPECT_EQ(text, "b,c");
    EXPECT_EQ(Str_Pop(text, ","), "b");
    EXPECT_EQ(Str_Pop(text, ","), "c");
    EXPECT_EQ(text, "");
    text = "abc";
    EXPECT_EQ(Str_Pop(text, ","), "abc");
    EXPECT_EQ(text, "");
    text = ",x";
    // An empty result does not mean the text is used up, as a leading separator gives one too. A
    // loop has to test the remaining text instead.
    EXPECT_EQ(Str_Pop(text, ","), "");
    EXPECT_EQ(text, "x");
}

TEST(basPublicText, StrReplace) {
    struct Case {
        QString text, find, replacement, expected;
    };
    // Turning a comma into a blank is a special case: it happens only after a numeric token. In
    // "12,5 a,b" the first comma follows 12 and goes, the second follows a and stays. With other
    // pairs the token does not matter, as the first row shows.
    const Case cases[] = {
        {"101，土方，m3", "，", ",", "101,土方,m3"},
        {"12,5 a,b", ",", " ", "12 5 a,b"},  // the token a is not numeric
        {"1,2,3", ",", " ", "1 2 3"},
        {"-1.5,2 +3,x", ",", " ", "-1.5 2 +3 x"},
        {"a,b", ",", " ", "a,b"},
        {"1.2.3,4", ",", " ", "1.2.3,4"},  // two points: not a number
        {",5", ",", " ", ",5"},            // no token before a leading comma
        {"a ,5", ",", " ", "a ,5"},        // empty token after the blank
        {"10ｍ3 2ｋｍ", "ｍ", "m", "10m3 2ｋm"},
        {QString("m") + QChar(0xE060), QString(QChar(0xE060)), "3", "m3"},
        {QString("m") + QChar(0xE05F), QString(QChar(0xE05F)), "2", "m2"},
        {"aXa", "a", "aa", "aaXaa"},  // the replacement is not searched again
        {"路基土方路基", "路基", "", "土方"},
        // Deleting: the search goes on at the text that followed the deleted
        // occurrence, so adjacent occurrences all go.
        {"路基路基", "路基", "", ""},
        {"aab", "a", "", "b"},
        {"aaaa", "aa", "a", "aa"},  // a shorter replacement is not searched again either
        {"abc", "", "x", "abc"},
    };
    for (const Case& c : cases) {
        // Str_Replace works in place, so a copy is changed and the original stays for the message.
        QString text = c.text;
        Str_Replace(text, c.find, c.replacement);
        EXPECT_EQ(text, c.expected) << c.text.toStdString() << " / " << c.find.toStdString();
    }
}

TEST(basPublicText, NumCN) {
    // From 10 to 19 the leading one is not written, while from 20 on the tens digit is: 11 is "十一"
    // but 21 is "二十一". Zero gives an empty text.
    const std::pair<int, QString> cases[] = {
        {1, "一"},    {9, "九"},      {10, "十"},     {11, "十一"}, {15, "十五"},   {19, "十九"},
        {20, "二十"}, {21, "二十一"}, {25, "二十五"}, {30, "三十"}, {99, "九十九"}, {0, ""},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(Num_CN(n), text) << n;
}

// ---- Code tables --------------------------------------------------------------

TEST(basPublicCodes, FileExt) {
    // The quota library kinds 1, 3, 5 and 7 carry their number in the extension, while 2 and 17
    // have none and give an empty text.
    const std::pair<std::int16_t, QString> cases[] = {
        {10, ".LX"}, {11, ".DQ"}, {12, ".LXB"}, {13, ".DQB"}, {8, ".DJ"}, {9, ".FL"},
        {1, ".DE1"}, {3, ".DE3"}, {5, ".DE5"},  {7, ".DE7"},  {2, ""},    {17, ""},
    };
    for (const auto& [kind, ext] : cases) EXPECT_EQ(File_Ext(FType{kind}), ext) << kind;
}

TEST(basPublicCodes, FileKeyAndBack) {
    // A key is a root word followed by the file number, except for the rate file, whose key here
    // is the bare root. Different library kinds share the root "R定额", so the kind cannot be read
    // back from such a key.
    EXPECT_EQ(File_Key(FType::FL, 0), "R费率");
    EXPECT_EQ(File_Key(FType::LX, 12), "R路线12");
    EXPECT_EQ(File_Key(FType::DQ, 7), "R桥梁7");
    EXPECT_EQ(File_Key(FType::LXB, 108), "R路标108");
    EXPECT_EQ(File_Key(FType::DQB, 109), "R桥标109");
    EXPECT_EQ(File_Key(FType::DJ, 105), "R单价105");
    EXPECT_EQ(File_Key(FType::YSDE, 4), "R定额4");
    EXPECT_EQ(File_Key(FType::ZHZB, 4), "R定额4");
    EXPECT_EQ(File_Key(FType::JGDE, 5), "5");  // a kind without a root
    // Reads the number after the root. A missing number or a character behind it raises 13 rather
    // than giving 0.
    EXPECT_EQ(File_KeyFID("R单价105"), 105);
    EXPECT_EQ(File_KeyFID(File_Key(FType::LX, 123456)), 123456);
    EXPECT_EQ(ErrorNumberOf([] { File_KeyFID("R单价"); }), 13);
    EXPECT_EQ(ErrorNumberOf([] { File_KeyFID("R单价1x"); }), 13);
    // The root of a file's key; a root and any other key have none.
    const std::pair<QString, QString> roots[] = {{"R路线12", "R路线"}, {File_Key(FType::DQB, 109), "R桥标"},
                                                 {"R定额4", "R定额"},  {"R路线", ""},
                                                 {"X10_123", ""},      {"", ""}};
    // Ending in digits is not enough: "X10_123" does not begin with a known root and gives an
    // empty text.
    for (const auto& [key, root] : roots) EXPECT_EQ(File_KeyRoot(key), root) << key.toStdString();
}

TEST(basPublicCodes, DEIDFileKeyBands) {
    // The bands end at powers of ten, with the upper limit included: 10000 still belongs to
    // library 4 and 10001 to library 3. Codes up to 1000 or above 10000000 have no key.
    const std::pair<std::int32_t, QString> cases[] = {
        {1000, ""},
        {1001, "R定额4"},
        {10000, "R定额4"},
        {10001, "R定额3"},
        {100000, "R定额3"},
        {100001, "R定额2"},
        {1000000, "R定额2"},
        {1000001, "R定额1"},
        {10000000, "R定额1"},
        {10000001, ""},
        {0, ""},
        {-5000, ""},
    };
    for (const auto& [code, key] : cases) EXPECT_EQ(DEID_FileKey(code), key) << code;
}

TEST(basPublicCodes, DEText) {
    struct Case {
        std::int32_t fid;
        QString code;
        std::int16_t pType;
        QString expected;
    };
    // The length of the code decides how it is split: 1010001 is 1|010|001, 101001 is 1|01|001,
    // 10101 is 1|01|01 and 2003 is 2|003, with leading zeros dropped. A length that is not the
    // project kind's own (7 digits for 0, 6 for 2, 5 for 4, 4 for 6) puts a mark in front. Other
    // lengths give no number, but library 12 keeps its supplement mark.
    const Case cases[] = {
        {1, "1010001", 0, "1～10～1"},
        {12, "1010001", 2, "预补1～10～1"},
        {12, "1010001", 0, "补1～10～1"},
        {10, "1010001", 2, "预1～10～1"},  // library 10 is a standard library, not a supplement
        {4, "2003", 4, "综2～3"},
        {4, "2003", 6, "2～3"},
        {2, "101001", 0, "概1～1～1"},
        {2, "210123", 2, "2～10～123"},
        {3, "10101", 4, "1～1～1"},
        {3, "31205", 6, "分3～12～5"},
        {1, "101", 0, ""},
        {12, "101", 0, "补"},
        {1, "12345678", 0, ""},
        {12, "12345678", 2, "补"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DE_Text(c.fid, c.code, c.pType), c.expected) << c.fid << " " << c.code.toStdString();
    // The length is right, but the middle part "a10" is no number.
    EXPECT_EQ(ErrorNumberOf([] { DE_Text(1, "1a10001", 0); }), 13);
}

// A quota number typed as printed reads back as its code: every display number
// of a standard library, with dashes or waves, with or without its mark where
// the library is the project kind's own; other texts read as no code.
TEST(basPublicCodes, DECodeReadsThePrintedNumberBack) {
    const struct {
        const char* code;
        std::int16_t pType;
    } printed[] = {{"1010001", 0}, {"1010001", 2}, {"2003", 4}, {"2003", 6}, {"101001", 0},
                   {"210123", 2},  {"10101", 4},   {"31205", 6}, {"9999999", 0}};
    // Three spellings must give the same code: the text as printed, the same with dashes, and the
    // bare code with blanks around it.
    for (const auto& c : printed) {
        const QString code = QString::fromLatin1(c.code);
        const QString text = DE_Text(1, code, c.pType);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(DE_Code(text, c.pType), code);
        EXPECT_EQ(DE_Code(QString(text).replace(QStringLiteral("～"), QStringLiteral("-")), c.pType), code);
        EXPECT_EQ(DE_Code(QStringLiteral(" ") + code + QStringLiteral(" "), c.pType), code);
    }
    // Without a mark the project kind sets the widths: "1-2-4" is 1002004 for kind 0 and 102004
    // for kind 2. A mark overrides the kind. A part too long for its width, such as 1000 in three
    // digits, an empty part or a wrong number of parts gives no code.
    const struct {
        const char* text;
        std::int16_t pType;
        const char* code;
    } cases[] = {{"1-2-4", 0, "1002004"},  {"1~2~4", 0, "1002004"},  {"1－2－4", 0, "1002004"},
                 {"预1-2-4", 0, "1002004"}, {"概1-2-4", 0, "102004"}, {"1-2-4", 2, "102004"},
                 {"综2-3", 0, "2003"},      {"abc", 0, ""},           {"1-2", 0, ""},
                 {"1-2-4-5", 0, ""},        {"1-1000-1", 0, ""},      {"1-a-1", 0, ""},
                 {"1--1", 0, ""},           {"", 0, ""},              {"补1-2-4", 0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(DE_Code(QString::fromUtf8(c.text), c.pType), QString::fromLatin1(c.code)) << c.text;
}

// While a printed number is typed, every text on the way to it can still
// become one; a letter, a point or another library's word cannot.
TEST(basPublicCodes, DECodeBegunHoldsEveryStepOfAPrintedNumber) {
    for (const char* printed : {"1-2-4", "1～2～4", "1－2－4", "1~2~4", "预1-2-4", "概1-2-4", "综2-3"}) {
        const QString text = QString::fromUtf8(printed);
        // The upper limit is included, so the empty text and the complete number are tested along
        // with the steps between.
        for (qsizetype n = 0; n <= text.size(); ++n)
            EXPECT_TRUE(DE_CodeBegun(text.left(n))) << text.left(n).toStdString();
    }
    // A mark is accepted at the front but not behind the number, and the supplement mark not at
    // all, in line with DE_Code.
    for (const char* text : {"a", "1-x", "1.5", "补1-2-4", "1-2-4预", "1 2"})
        EXPECT_FALSE(DE_CodeBegun(QString::fromUtf8(text))) << text;
}

TEST(basPublicCodes, DETextReadsTheOpenProjectsKind) {
    ProjectOfKind project(2);
    // Without a kind argument DE_Text asks the registered reader. For kind 2 the seven-digit code
    // is foreign and gets its mark, while the six-digit one is the kind's own.
    EXPECT_EQ(DE_Text(12, "1010001"), "预补1～10～1");
    EXPECT_EQ(DE_Text(1, "101001"), "1～1～1");
}

TEST(basPublicCodes, FileTableNo) {
    struct Case {
        std::int16_t fType, pType, tableNo;
    };
    // For kinds 0, 2, 4 and 6, file kind 10 gets table kind + 1 and file kind 11 gets kind + 2, so
    // kind 4 gives 5 and 6. File kinds 12, 13 and 8 have fixed tables that hold even for kind -1.
    // Other combinations give 0.
    const Case cases[] = {
        {10, 0, 1}, {10, 2, 3},  {10, 4, 5},  {10, 6, 7},  {11, 0, 2}, {11, 2, 4}, {11, 4, 6}, {11, 6, 8}, {10, 1, 0},
        {11, 7, 0}, {12, 0, 11}, {12, 6, 11}, {13, 2, 12}, {8, 4, 10}, {9, 0, 0},  {1, 0, 0},  {17, 0, 0}, {12, -1, 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(File_TableNo(FType{c.fType}, c.pType), c.tableNo) << c.fType << "/" << c.pType;
}

TEST(basPublicCodes, FileTableNoReadsTheOpenProjectsKind) {
    EXPECT_EQ(File_TableNo(FType::LX), 0);  // no project open
    // This table does not depend on the project kind, so it is found even with no project open.
    EXPECT_EQ(File_TableNo(FType::DQB), 12);
    {
        // The inner block ends this project, and clears its reader, before the next one is
        // registered.
        ProjectOfKind project(2);
        EXPECT_EQ(File_TableNo(FType::LX), 3);
    }
    ProjectOfKind project(0);
    EXPECT_EQ(File_TableNo(FType::LX), 1);
}

TEST(basPublicCodes, ChapterCountAndSumStart) {
    struct Case {
        std::int16_t pType, fType, chapters, sumStart;
    };
    // For file kinds 10 and 11 the sum starts one past the last chapter, as with 8 and 9. Kinds 12
    // and 13 have chapters but no sum start, and an unknown project kind gives 0 for both.
    const Case cases[] = {
        {0, 10, 8, 9}, {2, 10, 8, 9}, {4, 10, 5, 6}, {6, 10, 4, 5}, {1, 10, 0, 0},  //
        {0, 11, 7, 8}, {2, 11, 7, 8}, {4, 11, 2, 3}, {6, 11, 2, 3}, {8, 11, 0, 0},  //
        {0, 12, 7, 0}, {4, 13, 2, 0}, {6, 12, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XM_ChapterCount(c.pType, FType{c.fType}), c.chapters) << c.pType << "/" << c.fType;
        EXPECT_EQ(XM_SumStart(c.pType, FType{c.fType}), c.sumStart) << c.pType << "/" << c.fType;
    }
    // The second argument is the selected file kind, which the call without arguments takes from
    // the reader along with the project kind.
    ProjectOfKind project(4, 10);
    EXPECT_EQ(XM_ChapterCount(), 5);
}

TEST(basPublicCodes, DQMap) {
    // Regions 27 to 34 fall back on a lower region, with 31, 32 and 33 sharing 15. The neighbours
    // 26 and 35 map to themselves and mark the limits of the range.
    const std::pair<std::int16_t, std::int16_t> cases[] = {
        {27, 2}, {28, 2}, {29, 6}, {30, 11}, {31, 15}, {32, 15}, {33, 15}, {34, 19}, {26, 26}, {35, 35}, {1, 1},
    };
    for (const auto& [region, mapped] : cases) EXPECT_EQ(DQ_Map(region), mapped) << region;
}

TEST(basPublicSettings, MarginTwips) {
    // One centimetre counts as 567 twips, and the product is rounded to a whole number: 2.54 * 567
    // = 1440.18 gives 1440.
    const std::pair<float, std::int32_t> cases[] = {
        {2.5f, 1418},  // 1417.5, half to even
        {1.5f, 850},   // 850.5, half to even
        {2.54f, 1440}, {0.0f, 0}, {1.0f, 567}, {3.0f, 1701},
    };
    for (const auto& [cm, twips] : cases) EXPECT_EQ(Margin_Twips(cm), twips) << cm;
}

TEST(basPublicSettings, MarginSetFromThePageMarginsOfTheSettings) {
    // The margins are globals shared with other tests, so they are saved here and put back at the
    // end.
    const float saved[] = {basMain::TopMargin, basMain::BottomMargin, basMain::LeftMargin, basMain::RightMargin};
    basMain::TopMargin = 2.5f;
    basMain::BottomMargin = 1.5f;
    basMain::LeftMargin = 2.0f;
    basMain::RightMargin = 0.8f;
    Margin_Set();
    EXPECT_EQ(basMain::lngTopTwips, 1418);
    EXPECT_EQ(basMain::lngBottomTwips, 850);
    EXPECT_EQ(basMain::lngLeftTwips, 1134);
    EXPECT_EQ(basMain::lngRightTwips, 454);  // 453.6
    basMain::TopMargin = saved[0];
    basMain::BottomMargin = saved[1];
    basMain::LeftMargin = saved[2];
    basMain::RightMargin = saved[3];
}

// ---- Progressive fee ------------------------------------------------------------

namespace {
platform::Currency Yuan(double amount) { return platform::Currency::FromDouble(amount); }
}  // namespace

TEST(basPublicJG, BandsOfAScale) {
    // A band starts at a multiple of 10,000 yuan and holds a rate in percent, so {100, 1.5f} means
    // 1.5 % from 1,000,000 on. Each rate applies to the part of the base inside its band, not to
    // the whole base.
    const std::vector<JGBand> scale = {{0, 2.0f}, {100, 1.5f}, {500, 1.0f}};
    struct Case {
        double base, fee;
    };
    const Case cases[] = {
        {3000000, 50000},    // 1,000,000 * 2 % + 2,000,000 * 1.5 %
        {10000000, 130000},  // 20,000 + 4,000,000 * 1.5 % + 5,000,000 * 1 %
        {1000000, 20000},    // on a boundary: the lower band whole, nothing from the next
        {5000000, 80000},    // on the last boundary
        {500000, 10000},    {0, 0}, {1234567.89, 23518.5184},  // 20,000 + 234,567.89 * 1.5 % = 23,518.51835, to even
    };
    // Both sides are Currency, so the fee has to match to the fourth decimal and not just nearly.
    for (const Case& c : cases) EXPECT_EQ(JG_Comput(Yuan(c.base), scale), Yuan(c.fee)) << c.base;
}

TEST(basPublicJG, OneBandEmptyScaleAndBaseBelowTheFirstBand) {
    // A single band has no upper limit: 123,456.78 * 3 % = 3,703.7034.
    EXPECT_EQ(JG_Comput(Yuan(123456.78), {{0, 3.0f}}), Yuan(3703.7034));
    EXPECT_EQ(JG_Comput(Yuan(99999999), std::vector<JGBand>{}), Yuan(0));
    // Below the first start the first band's formula gives a negative amount.
    EXPECT_EQ(JG_Comput(Yuan(500000), {{100, 2.0f}, {200, 1.0f}}), Yuan(-10000));
}

// ---- Formulas -----------------------------------------------------------------------

TEST(basPublicFormula, Values) {
    struct Case {
        QString expr;
        double value;
    };
    // Division keeps its fraction even between whole numbers, so 7/2 is 3.5. Operators of equal
    // rank go from left to right: 10-2-3 is 5, not 11, and 100/10/5 is 2, not 50. Signs may follow
    // an operator or another sign, which makes 3--2 equal 5.
    const Case cases[] = {
        {"10/3", 10.0 / 3.0},
        {"7/2", 3.5},
        {"1/3*300", 1.0 / 3.0 * 300},
        {"2+3*4", 14},
        {"(2+3)*4", 20},
        {"-(2+3)*4", -20},
        {"+-2", -2},
        {" 2 * ( 3 + 4 ) ", 14},
        {".5+1", 1.5},
        {"12.5*300", 3750},
        {"10-2-3", 5},
        {"100/10/5", 2},
        {"3--2", 5},
        {"0", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Formula_Eval(c.expr), c.value) << c.expr.toStdString();
}

TEST(basPublicFormula, Errors) {
    // 3075 stands for a text that is no formula and 11 for a division by zero, also when the
    // divisor becomes zero only by calculation, as in 1/(2-2). Powers and exponents are not part
    // of the syntax.
    const std::pair<QString, int> cases[] = {
        {"", 3075},    {"2+", 3075}, {"(1", 3075},    {"1)", 3075},       {"abc", 3075}, {"2..3", 3075},
        {"1 2", 3075}, {"1/0", 11},  {"1/(2-2)", 11}, {"1;DELETE", 3075}, {"2^3", 3075}, {"1e5", 3075},
    };
    for (const auto& [expr, number] : cases)
        EXPECT_EQ(ErrorNumberOf([&e = expr] { Formula_Eval(e); }), number) << expr.toStdString();
    // A few signs in a row are valid, but a chain of a thousand has to end in an ordinary syntax
    // error.
    EXPECT_EQ(ErrorNumberOf([] { Formula_Eval(QString(1000, '-') + "1"); }), 3075);
}
