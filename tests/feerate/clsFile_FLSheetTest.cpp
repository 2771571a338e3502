/*
 * Checks the property sheet of a fee-rate file through its life: loading, forming display texts,
 * deriving classes from the region, saving and printing. The tests work on PropertyArray, where
 * column 1 holds the display text and column 2 the value. Setting a cell, forming a text or
 * deriving the classes changes memory alone; Property_Save, or loading with the new-file flag,
 * writes to Propertys. Many checks therefore compare the sheet with Stored, which reads the table.
 * Rules that depend on a row's type or on the region run as tables of cases.
 */
#include <gtest/gtest.h>

#include "database/PropertySheet.h"

#include "FeeRateFixture.h"
#include "platform/report/LinePrinter.h"
#include "support/ScriptedMsgBox.h"

namespace feeratetest {
namespace {

class SheetTest : public FeeRateFixture {};

// ---- display texts by type ---------------------------------------------------------

struct TextCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    int row;
    platform::Variant value;
    const char* text;
};

// WithParamInterface is used because SheetTest already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class SheetTexts : public SheetTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SheetTexts, FormsTheTextOfTheRowsType) {
    clsFile_FL& f = Load();
    testsupport::ScriptedMsgBox boxes;  // nothing is reported
    f.PropertyArray->SetValue(GetParam().row, 2, GetParam().value);
    f.Property_SetText(GetParam().row);
    EXPECT_EQ(f.PropertyArray->Text(GetParam().row, 1), QString::fromUtf8(GetParam().text));
    // An option number without a row gives an empty name after the parenthesis and no message,
    // unlike Property_Update, which reports a missing row.
    EXPECT_TRUE(boxes.Shown().empty());
}

// For a standard option the name is looked up by the row's fee item and the value: winter 2 finds
// (11, 2), temporary 3 finds (21, 3), and winter 3 finds nothing because item 11 has options 1 and
// 2. Number rows show the plain number.
INSTANTIATE_TEST_SUITE_P(Types, SheetTexts,
                         ::testing::Values(TextCase{"RegionOption", kRegion, 24.0, "24) 青海"},
                                           TextCase{"RegionMissing", kRegion, 99.0, "99) "},
                                           TextCase{"ParamOptOption", kShare, 0.0, "0) 共享（各项目均可选用）"},
                                           TextCase{"ParamOptMissing", kShare, 5.0, "5) "},
                                           TextCase{"StandardOption", kWinter, 2.0, "2) 冬二区"},
                                           TextCase{"StandardOptionOfAnotherItem", kTemporary, 3.0, "3) 三类地区"},
                                           TextCase{"StandardOptionMissing", kWinter, 3.0, "3) "},
                                           TextCase{"NumberRow", kTransfer, 12.5, "12.5"},
                                           TextCase{"MileageRow", kMileage, 34.9, "34.9"},
                                           TextCase{"WholeNumberWithoutDecimals", kMileage, 3.0, "3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- region classes ------------------------------------------------------------------

struct ClassCase {
    int region;
    int a;  // items 21, 22, 31, 32
    int b;  // item 24
};

class RegionClasses : public SheetTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(RegionClasses, FollowTheRegionInMemoryOnly) {
    clsFile_FL& f = Load();
    VariantArray& sheet = *f.PropertyArray;
    // Taken before the change, to show later that setDQClass leaves the standard's text alone.
    const QString standardText = sheet.Text(kStandard, 1);
    sheet.SetValue(kRegion, 2, static_cast<double>(GetParam().region));
    f.setDQClass();
    for (int row : {kTemporary, kBasic, kManagement, kFinance})
        EXPECT_EQ(sheet.Value(row, 2).ToInt(), GetParam().a) << row;
    EXPECT_EQ(sheet.Value(kHomeLeave, 2).ToInt(), GetParam().b);
    // The texts follow; rows 0 and 1 are not touched; nothing is stored.
    EXPECT_EQ(sheet.Text(kTemporary, 1).left(2), QString::number(GetParam().a) + QStringLiteral(")"));
    EXPECT_EQ(sheet.Value(kRegion, 2).ToInt(), GetParam().region);
    // Column 2 alone was set above, and setDQClass does not form the text of row 0, so the text
    // still names region 2 from loading.
    EXPECT_EQ(sheet.Text(kRegion, 1), QStringLiteral("2) 河北"));
    EXPECT_EQ(sheet.Text(kStandard, 1), standardText);
    // The table still holds the template's class 1, whatever class the sheet now shows.
    EXPECT_EQ(Stored(kTemporary), 1);
    EXPECT_EQ(Stored(kHomeLeave), 1);
}

// The two classes vary independently: region 24 gives 3 and 2, region 4 gives 2 and 1, region 20
// gives 1 and 2. Region 0 is covered too and gives 3 and 1.
INSTANTIATE_TEST_SUITE_P(Regions, RegionClasses,
                         ::testing::Values(ClassCase{24, 3, 2}, ClassCase{20, 1, 2}, ClassCase{4, 2, 1},
                                           ClassCase{34, 1, 1}, ClassCase{0, 3, 1}, ClassCase{18, 3, 2},
                                           ClassCase{29, 2, 1}, ClassCase{33, 3, 1}),
                         [](const auto& info) { return "Region" + std::to_string(info.param.region); });

// ---- saving ----------------------------------------------------------------------------

struct SaveCase {
    const char* name;
    int row;
    const char* text;         // display text typed or chosen
    platform::Variant value;  // column 2 before saving
    // Expected in the table and, after the save, in column 2 as well.
    double stored;
};

class SheetSave : public SheetTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SheetSave, TakesTheValueByType) {
    clsFile_FL& f = Load();
    // Text and value are set to disagree, so the stored number tells which of the two the save
    // used.
    f.PropertyArray->SetValue(GetParam().row, 1, QString::fromUtf8(GetParam().text));
    f.PropertyArray->SetValue(GetParam().row, 2, GetParam().value);
    f.Property_Save();
    EXPECT_DOUBLE_EQ(Stored(GetParam().row), GetParam().stored);
    // Saving also brings column 2 into line: the text "125.5" over a value of 0 leaves 125.5 in
    // memory.
    EXPECT_DOUBLE_EQ(f.PropertyArray->Value(GetParam().row, 2).ToDouble(), GetParam().stored);
}

// Option rows take the number before the parenthesis and fall back on column 2 when there is none.
// Number rows read the whole text, so "34.90" gives 34.9. Region and standard ignore their text:
// "11) 福建" with 24 in column 2 stores 24.
INSTANTIATE_TEST_SUITE_P(Types, SheetSave,
                         ::testing::Values(SaveCase{"StandardOptionBeforeParen", kWinter, "2) 冬二区", 0.0, 2},
                                           SaveCase{"StandardOptionWithoutParenKeepsValue", kWinter, "冬二区", 1.0, 1},
                                           SaveCase{"ParamOptOption", kShare, "0) 共享（各项目均可选用）", 1.0, 0},
                                           SaveCase{"ParamOptWithoutParenKeepsValue", kShare, "共享", 1.0, 1},
                                           SaveCase{"NumberWholeText", kTransfer, "125.5", 0.0, 125.5},
                                           SaveCase{"MileageWholeText", kMileage, "34.90", 0.0, 34.9},
                                           SaveCase{"RegionFromColumn2", kRegion, "11) 福建", 24.0, 24},
                                           SaveCase{"StandardFromColumn2", kStandard, "费率标准（示例）", 9.0, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetTest, SaveWritesOnlyRowsThatExist) {
    clsFile_FL& f = Load();
    Exec(QStringLiteral("DELETE FROM Propertys WHERE FID = %1 AND Row = %2").arg(fid).arg(kDeduction));
    f.PropertyArray->SetValue(kDeduction, 1, QStringLiteral("1"));
    f.PropertyArray->SetValue(kTransfer, 1, QStringLiteral("300"));
    f.Property_Save();
    // The template has 18 rows and one was deleted. A save that inserted missing rows would bring
    // the count back to 18.
    EXPECT_EQ(Query().Count(QStringLiteral("Propertys"), QStringLiteral("FID = %1").arg(fid)), 17);
    EXPECT_EQ(Stored(kTransfer), 300);
    // The other rows keep their template values.
    EXPECT_EQ(Stored(kAuxiliary), 1);
    EXPECT_EQ(Stored(kStandard), standard);
}

TEST_F(SheetTest, SetWritesThreeDecimalsAndFormsTheText) {
    clsFile_FL& f = Load();
    // The value is rounded before it is kept, so 2.34567 reads back as 2.346 from both columns and
    // from Property_Get.
    f.Property_Set(QStringLiteral("工地转移km"), 2.34567);
    EXPECT_EQ(f.PropertyArray->Text(kTransfer, 2), QStringLiteral("2.346"));
    EXPECT_EQ(f.PropertyArray->Text(kTransfer, 1), QStringLiteral("2.346"));
    EXPECT_DOUBLE_EQ(f.Property_Get(QStringLiteral("工地转移km")), 2.346);
    f.Property_Set(QStringLiteral("冬季施工"), 2);
    EXPECT_EQ(f.PropertyArray->Text(kWinter, 1), QStringLiteral("2) 冬二区"));
    // DJClass reads the value of "冬季施工" and YJClass that of "雨季施工", so both follow Property_Set at
    // once, without a save.
    EXPECT_EQ(f.DJClass(), 2);
    f.Property_Set(QStringLiteral("雨季施工"), 1);
    EXPECT_EQ(f.YJClass(), 1);
    // A name the template lacks: nothing read, nothing written, nothing shown.
    EXPECT_EQ(f.Property_Get(QStringLiteral("没有这个参数")), 0);
    f.Property_Set(QStringLiteral("没有这个参数"), 7);
    // Had the unknown name been taken for row 0, the region would now be 7.
    EXPECT_EQ(f.PropertyArray->Value(kRegion, 2).ToInt(), 2);
    EXPECT_EQ(f.FID_FLDE(), standard);
}

// A value past the range of a whole number (a damaged or foreign file) is no
// file and no class: 0, never what a cast past the range happens to give.
TEST_F(SheetTest, AValuePastTheWholeNumberRangeReadsAsNoStandardAndNoClass) {
    clsFile_FL& f = Load();
    struct Case {
        const char* name;
        // A pointer to the getter lets one loop cover all three.
        std::int32_t (clsFile_FL::*read)();
    };
    for (const Case& c : {Case{"费率标准", &clsFile_FL::FID_FLDE}, Case{"冬季施工", &clsFile_FL::DJClass},
                          Case{"雨季施工", &clsFile_FL::YJClass}}) {
        const int row = PropertySheet::RowOf(*f.PropertyArray, QString::fromUtf8(c.name));
        ASSERT_GE(row, 0) << c.name;
        // 2147483648 is one more than the largest std::int32_t, the closest case above the limit;
        // the others lie far outside it on either side.
        for (double value : {1e300, -1e300, 4294967296.0, 1e12, 2147483648.0}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(value));
            f.PropertyArray->SetValue(row, 2, platform::Variant(value));
            EXPECT_EQ((f.*c.read)(), 0);
        }
        // A value within the range still comes through, so the zeros above come from the range
        // rule and not from a getter that reads the wrong row.
        f.PropertyArray->SetValue(row, 2, platform::Variant(2.0));
        EXPECT_EQ((f.*c.read)(), 2) << c.name;
    }
}

// ---- printing --------------------------------------------------------------------------

TEST_F(SheetTest, PrintsTheSheetFromTheLeftMargin) {
    clsFile_FL& f = Load();
    // A margin other than 0, so that the check of x below shows it is really used.
    basMain::lngLeftTwips = 1134;
    report::LineRecorder printer;
    f.Property_Print(printer);
    const QStringList texts = printer.Texts();
    // A line break, the title, then one line for each of the 18 rows; sheet row n is therefore
    // texts[2 + n].
    ASSERT_EQ(texts.size(), 2 + 18);
    EXPECT_EQ(texts[0], QString());
    EXPECT_EQ(printer.Statements()[0].items[0].text, QStringLiteral("\n"));
    EXPECT_EQ(texts[1], QStringLiteral("费率文件属性：费率甲"));
    EXPECT_EQ(texts[2], QStringLiteral("工程所在地： 2) 河北"));
    EXPECT_EQ(texts[3], QStringLiteral("费率标准： 测试标准"));
    // The value 0 has no row under item 11, so the name after the parenthesis is empty. The
    // deduction row below has a text for its 0.
    EXPECT_EQ(texts[2 + kWinter], QStringLiteral("冬季施工： 0) "));
    EXPECT_EQ(texts[2 + kTemporary], QStringLiteral("临时设施： 1) 一类地区"));
    EXPECT_EQ(texts[2 + kShare], QStringLiteral("文件共享： 1) 本项目专用"));
    EXPECT_EQ(texts[2 + kDeduction], QStringLiteral("上级管理费： 0) 不计"));
    EXPECT_EQ(texts.last(), QStringLiteral("文件共享： 1) 本项目专用"));
    for (const auto& statement : printer.Statements()) EXPECT_EQ(statement.x, 1134);
    // Given a printer by the caller, Property_Print leaves the document open, so ending it is up
    // to the caller.
    EXPECT_FALSE(printer.Ended());
}

// A recorder that hands its statements to the test when the job lets it go.
struct KeptRecorder : report::LineRecorder {
    // Both pointers refer to locals of the test, which must outlive the recorder.
    QStringList* texts;
    bool* ended;
    KeptRecorder(QStringList* t, bool* e) : texts(t), ended(e) {}
    // The job owns the recorder and the test has no handle on it, so the destructor is the last
    // chance to copy the results out.
    ~KeptRecorder() override {
        *texts = Texts();
        *ended = Ended();
    }
};

TEST_F(SheetTest, PrintsAloneOnADocumentOfTheProgramsPrinter) {
    clsFile_FL& f = Load();
    const report::LinePrinterFactory saved = report::CurrentLinePrinterFactory();
    QStringList texts;
    bool ended = false;
    int jobs = 0;
    // The lambda refers to locals of this test, so the factory must not stay installed after the
    // test returns.
    report::SetLinePrinterFactory([&] {
        ++jobs;
        return std::make_unique<KeptRecorder>(&texts, &ended);
    });
    f.Property_Print();
    // Restored ahead of the checks, because a failing ASSERT returns from the test at once.
    report::SetLinePrinterFactory(saved);
    EXPECT_EQ(jobs, 1);
    // Without a printer argument Property_Print starts and ends the document itself, in contrast
    // to the overload tested above.
    EXPECT_TRUE(ended);
    ASSERT_EQ(texts.size(), 20);
    EXPECT_EQ(texts[1], QStringLiteral("费率文件属性：费率甲"));
}

// ---- loading ---------------------------------------------------------------------------

TEST_F(SheetTest, NewFileGetsTheTwelveCategoriesAndTheClassesOfItsDefaultRegion) {
    // A template whose default region is 24 (classes 3 and 2).
    Exec(QStringLiteral("UPDATE ParamXM SET PValue = 24 WHERE TableNo = 0 AND Row = 0"));
    // SetUp has already copied the template into the file's own rows, so changing ParamXM alone
    // would leave this file at region 2.
    Exec(QStringLiteral("UPDATE Propertys SET PValue = 24 WHERE FID = %1 AND Row = 0").arg(fid));
    clsFile_FL& f = Load(/*blnNewFL=*/true);
    ASSERT_TRUE(f.rsList);
    EXPECT_EQ(f.rsList->RecordCount(), 12);
    // The list is left on its first row after the twelve have been added.
    EXPECT_EQ(f.rsList->Fields(QStringLiteral("Code")).Value().ToInt(), 1);
    const QStringList names =
        Query().Texts(QStringLiteral("SELECT Name FROM List_FL WHERE FID = %1 ORDER BY Code").arg(fid));
    ASSERT_EQ(names.size(), 12);
    EXPECT_EQ(names[0], QStringLiteral("人 工 土 方"));
    EXPECT_EQ(names[7], QStringLiteral("构 造 物 Ⅰ"));
    EXPECT_EQ(names[8], QStringLiteral("构 造 物 Ⅱ"));
    EXPECT_EQ(names[10], QStringLiteral("隧 \u3000 \u3000 道"));
    EXPECT_EQ(names[11], QStringLiteral("钢 桥 上 部"));
    // strFLClass is indexed by category code from 1, the query result from 0.
    for (int code = 1; code <= 12; ++code) EXPECT_EQ(names[code - 1], basMain::strFLClass[code]);
    // The sheet shows the default region and its classes, stored with it (the
    // rates are looked up from them: ANewFileStoresTheRatesItsSheetCallsFor).
    EXPECT_EQ(f.PropertyArray->Text(kRegion, 1), QStringLiteral("24) 青海"));
    EXPECT_EQ(f.PropertyArray->Value(kTemporary, 2).ToInt(), 3);
    EXPECT_EQ(f.PropertyArray->Text(kTemporary, 1), QStringLiteral("3) 三类地区"));
    EXPECT_EQ(f.PropertyArray->Value(kHomeLeave, 2).ToInt(), 2);
    // Loading as a new file stores the derived classes, whereas setDQClass on its own leaves the
    // table unchanged.
    EXPECT_EQ(Stored(kTemporary), 3);
    EXPECT_EQ(Stored(kHomeLeave), 2);
}

// A new file made and never opened prices with the rates its sheet calls
// for: its rates and sums are those a first confirmation of the unchanged
// sheet gives, never 0 by omission. Region 24 gives 临时设施 class 3, 1.83
// + 0.01 x (c - 1) for category c; night works come from the standard (0.7
// for 9, 0.8 for 10).
TEST_F(SheetTest, ANewFileStoresTheRatesItsSheetCallsFor) {
    Exec(QStringLiteral("UPDATE ParamXM SET PValue = 24 WHERE TableNo = 0 AND Row = 0"));
    Exec(QStringLiteral("UPDATE Propertys SET PValue = 24 WHERE FID = %1 AND Row = 0").arg(fid));
    clsFile_FL& f = Load(/*blnNewFL=*/true);
    // Runs the query anew on each call, so the same lambda serves for the state before and after.
    const auto rows = [&] {
        return Query().Rows(QStringLiteral("SELECT Code, Value13, Value21, ZJFL, XCFL, JJFL FROM List_FL WHERE FID = "
                                           "%1 ORDER BY Code")
                                .arg(fid));
    };
    const QStringList made = rows();
    ASSERT_EQ(made.size(), 12);
    EXPECT_DOUBLE_EQ(Rate(1, QStringLiteral("Value21")), 1.83);
    EXPECT_DOUBLE_EQ(Rate(2, QStringLiteral("Value21")), 1.84);
    EXPECT_DOUBLE_EQ(Rate(9, QStringLiteral("Value13")), 0.7);
    EXPECT_DOUBLE_EQ(Rate(10, QStringLiteral("Value13")), 0.8);
    EXPECT_GT(Rate(1, QStringLiteral("XCFL")), 0);
    EXPECT_GT(Rate(1, QStringLiteral("JJFL")), 0);
    // The save comes before the update, as in a confirmation of the sheet. Since nothing on the
    // sheet was changed, all twelve rows must come out the same.
    f.Property_Save();
    f.Property_Update();
    EXPECT_EQ(rows(), made);
}

TEST_F(SheetTest, AnExistingFileIsNeverFilledAndItsListIsReopened) {
    clsFile_FL& f = Load();
    ASSERT_TRUE(f.rsList);
    // An existing file with an empty list stays empty; the twelve categories come with the
    // new-file flag alone.
    EXPECT_EQ(f.rsList->RecordCount(), 0);
    // Without the new-file flag the sheet keeps its stored classes.
    EXPECT_EQ(f.PropertyArray->Value(kTemporary, 2).ToInt(), 1);
    Exec(QStringLiteral("INSERT INTO List_FL (FID, Code, Name) VALUES (%1, 3, '汽 车 运 土')").arg(fid));
    // This copy keeps the old recordset alive, so the new one cannot get the same address and the
    // comparison below is reliable.
    const std::shared_ptr<dao::Recordset> before = f.rsList;
    f.List_Load();
    EXPECT_NE(f.rsList, before);
    EXPECT_EQ(f.rsList->RecordCount(), 1);
    // A second List_Load rebuilds the sheet at its 18 rows and does not append to it.
    EXPECT_EQ(f.ArrayRows, 18);
}

}  // namespace
}  // namespace feeratetest
