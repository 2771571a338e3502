// The bid analysis sheet on the storage grid: the cells of one analysed item
// worked out by hand with the fixed metric, the sheet's edge cases, the
// fee-class message and the builds that cannot finish.

#include "costfile/clsFile_XX.h"
#include "database/basPublic_Codes.h"
#include "project/clsFiles_FL.h"
#include "project/clsProject.h"
#include "reportview/GridFixture.h"
#include "reportview/clsBD04_3.h"

namespace reportviewgridtest {
namespace {

using testsupport::U;

// A full-width character takes the place of two blanks. The callers choose `blanks` so that blanks
// plus twice the label's length is 46, as 36 + 2 * 5 for 其他材料费 and 42 + 2 * 2 for 税金, which puts
// every 元 in one line.
QString BidLabel(int blanks, const char* label) { return S(blanks) + U(label) + S(6) + U("元"); }
// Amounts end at place 45: 44 blanks before "0", 41 before "3100", 38 before "1240.17".
QString BidBlanked(int blanks, const QString& text) { return S(blanks) + text; }

// Fixture that writes the rows of one cost file straight into the tables and then lets clsBD04_3
// fill the grid from them. A test writes its rows first and calls Build last.
class BidSheet : public GridTest {
protected:
    // A bid-section file with its fee-rate file (class 1: 3, 4, 5.5 percent)
    // and the items 1, 1.1, 1.2.
    void SetUp() override {
        GridTest::SetUp();
        auto& p = Project(0);
        dj = p.UnitPriceFile();
        fl = p.FeeRateFile();
        fid = p.CostFile(12, dj, fl, U("标段甲"));
        p.Items(fid, {"1", "1.1", "1.2"});
        // This is an UPDATE, so the fee-rate file must already hold class 1; without that row
        // nothing would change and no rate would match.
        Exec(QStringLiteral("UPDATE List_FL SET ZJFL = 3, XCFL = 4, JJFL = 5.5 WHERE FID = %1 AND Code = 1").arg(fl));
        // The sheet takes names and units from here but prices from BD04_4. The values 50 and 700
        // differ from the 60.5 and 800 given there, so a price read from the wrong table shows up.
        Exec(U("INSERT OR REPLACE INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) VALUES "
               "(1, '人工', '工日', 50, 0, 0), (405, '装载机', '台班', 700, 0, 0)"));
    }
    // A quota sub-item of the item with its caption and consumption rows
    // (code, TZDEValue, SLValue); returns its DEID.
    std::int32_t Sub(const QString& wbs, int flNo, const QString& name,
                     std::initializer_list<std::tuple<int, double, double>> rows) {
        const auto deid = project->Line(fid, wbs, 2.5, {}, flNo);
        // These texts and the quantity 2.5 become the five lines of the column's caption. The name
        // goes into the SQL between quotes, so it must hold no quote itself.
        Exec(QStringLiteral("UPDATE SubList SET ItemName = '%1', SubItemName = 'x', Unit = 'm3', CodeText = '1-1' "
                            "WHERE DEID = %2")
                 .arg(name)
                 .arg(deid));
        for (const auto& [code, tzde, sl] : rows) {
            project->build().Consumption(fid, deid, code, tzde);
            // The consumption row has to exist before its two values can be set. Seventeen
            // significant digits carry a double into the SQL text unchanged, so rounding is left
            // to the sheet.
            Exec(QStringLiteral("UPDATE Value SET TZDEValue = %1, SLValue = %2 WHERE DEID = %3 AND RCJCode = %4")
                     .arg(tzde, 0, 'g', 17)
                     .arg(sl, 0, 'g', 17)
                     .arg(deid)
                     .arg(code));
        }
        return deid;
    }
    // Puts a resource on the item's sheet with its price. Quantity and amount stay 0, since the
    // expected amounts come from this price times the SLValue of each sub-item. The parameter is
    // dj_ because dj is the unit-price file.
    void Resource(const QString& wbs, int code, double dj_) {
        Exec(QStringLiteral("INSERT INTO BD04_4 (FID, WBS, RCJCode, SLValue, DJValue, JEValue) VALUES (%1, '%2', %3, "
                            "0, %4, 0)")
                 .arg(fid)
                 .arg(wbs)
                 .arg(code)
                 .arg(dj_, 0, 'g', 17));
    }
    // The head row of a sub-item: the columns given, the others at their defaults.
    void Head(const QString& wbs, int deCount, const QString& columns = QString(), const QString& values = QString()) {
        // deCount ties the row to a sub-item by its place, 1 for the first column after the labels
        // and 2 for the next. The optional columns and values are spliced in with a leading comma,
        // so both lists must have the same length and order.
        Exec(QStringLiteral("INSERT INTO BD04_4H (FID, WBS, DECount, FXCount%1) VALUES (%2, '%3', %4, 1%5)")
                 .arg(columns.isEmpty() ? QString() : ", " + columns)
                 .arg(fid)
                 .arg(wbs)
                 .arg(deCount)
                 .arg(values.isEmpty() ? QString() : ", " + values));
    }
    // Item 1.1: sub-items A (labour and the loader) and B (labour only), both
    // of fee class 1, with their head rows.
    void Analysed() {
        // The loader is inserted before the labour although the sheet lists labour first, so
        // insertion order cannot pass for the sheet's order.
        Resource("1.1", 405, 800);
        Resource("1.1", 1, 60.5);
        Sub("1.1", 1, "A", {{1, 1.2345, 3.086}, {405, 0.125, 1.25}});
        Sub("1.1", 1, "B", {{1, 0.9414, 9.414}});
        // The fractions test the rounding: 150.5 must print as 151 and 99.5 as 100, while 1240.165
        // keeps two decimals as 1240.17.
        Head("1.1", 1, "QTGC, ZJValue, XCValue, JJValue, ZBValue, LRValue, SJValue, JAValue, JADJ",
             "12.4, 76.3, 101.74, 150.5, 20.2, 88.8, 99.5, 3100.4, 1240.165");
        Head("1.1", 2, "JE_NotKeyCL, JE_NotKeyJX", "25.5, 3.2");
    }
    void Build(const QString& wbs) {
        // The file is opened at the first Build, after the test has written its rows, and kept, so
        // a second Build in the same test works on the same file, sheet and grid.
        if (!file) file = project->Open(fid);
        sheet.FormatGrid(grid, wbs, font);
    }

    std::int32_t dj = 0, fl = 0, fid = 0;
    std::shared_ptr<clsFile_XX> file;
    clsBD04_3 sheet;
};

// The label column's eleven fee rows.
QStringList BidFeeLabels() {
    return {BidLabel(36, "其他材料费"), BidLabel(32, "其他机械使用费"), BidLabel(40, "摊销费"),
            BidLabel(36, "其他直接费"), BidLabel(38, "现场经费"),       BidLabel(40, "间接费"),
            BidLabel(36, "技术装备费"), BidLabel(38, "计划利润"),       BidLabel(42, "税金"),
            BidLabel(42, "合计"),       BidLabel(38, "单位单价")};
}

TEST_F(BidSheet, EveryCellIsTheHandWorkedText) {
    Analysed();
    testsupport::ScriptedMsgBox boxes;
    Build("1.1");
    EXPECT_EQ(grid.headLines, 5);
    EXPECT_EQ(grid.splits, 2);
    EXPECT_EQ(grid.split0Columns, 1);
    ASSERT_EQ(grid.ColumnCount(), 3) << "no total column";
    EXPECT_EQ(Captions(), (QStringList{U("工  程  项  目\r\n工  程  细  目\r\n定  额  单  位\r\n工  程  数  量\r\n定  额  表  号"),
                                       "A\r\nx\r\nm3\r\n2.5\r\n1-1", "B\r\nx\r\nm3\r\n2.5\r\n1-1"}));
    EXPECT_EQ(grid.columns[0].split, 0);
    EXPECT_EQ(grid.columns[0].widthTwips, 5220);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(grid.columns[k].split, 1);
        // A resource cell is 46 places wide, and at 80 twips a place that makes 3680.
        EXPECT_EQ(grid.columns[k].widthTwips, 3680);
    }
    const QString quotaHead = S(11) + U("定额") + S(11) + U("数量") + S(7) + U("金额(元)");
    // Row 0 holds the headings, then come one row per resource and an empty row; the eleven fee
    // rows follow from row 4. The amounts are price times SLValue: 60.5 * 3.086 = 186.7 gives 187,
    // 60.5 * 9.414 = 569.5 gives 570, and 800 * 1.25 gives 1000. B uses no loader, so its cell is
    // empty and not a zero.
    std::vector<QStringList> expected = {
        {S(16) + U("工 料 机 名 称") + S(19) + U("单位") + S(3) + U("单价(元)"), quotaHead, quotaHead},
        {U("人工") + S(45) + U("工日") + S(6) + "60.50", S(10) + "1.235" + S(10) + "3.086" + S(13) + "187",
         S(10) + "0.941" + S(10) + "9.414" + S(13) + "570"},
        {U("装载机") + S(43) + U("台班") + S(5) + "800.00", S(10) + "0.125" + S(10) + "1.250" + S(12) + "1000", ""},
        {"", "", ""},
    };
    const QStringList labels = BidFeeLabels();
    const QStringList a = {BidBlanked(44, "0"),  BidBlanked(44, "0"),
                           BidBlanked(43, "12"), S(10) + "3.000" + S(28) + "76",
                           S(10) + "4.000" + S(27) + "102", S(10) + "5.500" + S(27) + "151",
                           BidBlanked(43, "20"), BidBlanked(43, "89"),
                           BidBlanked(42, "100"), BidBlanked(41, "3100"),
                           BidBlanked(38, "1240.17")};
    // Columns left out of B's head row print as 0, yet the three rates still show, because they
    // come from the fee class when the head row gives no base.
    const QStringList b = {BidBlanked(43, "26"), BidBlanked(44, "3"),
                           BidBlanked(44, "0"),  S(10) + "3.000" + S(29) + "0",
                           S(10) + "4.000" + S(29) + "0", S(10) + "5.500" + S(29) + "0",
                           BidBlanked(44, "0"),  BidBlanked(44, "0"),
                           BidBlanked(44, "0"),  BidBlanked(44, "0"),
                           BidBlanked(41, "0.00")};
    for (int i = 0; i < 11; ++i) expected.push_back({labels[i], a[i], b[i]});
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(cells[r], expected[r]) << "row " << r;
    EXPECT_EQ(grid.arraysSet, 1);
}

// Beside each fee the rate it bears on its base: the fee class's while it
// stands (A as computed: 其他直接费 30 and 现场经费 40 on 定额基价 1000 at 3 % and
// 4 %, 间接费 58.85 on 定额直接工程费 1070 at 5.5 %), the one the fee bears
// after a bill command cut the fees (B: 21 and 28 on 1000 are 2.1 % and 2.8 %,
// 41.96 on 1049 is 4 %); with the option that charges the fees on the direct
// cost, on 直接费 1200 and 直接工程费 (A 2.5 %, 3.333 %, 4.634 %; B 1.75 %,
// 2.333 %, 3.359 %).
TEST_F(BidSheet, EachRateIsTheOneItsFeeBearsOnItsBase) {
    Resource("1.1", 1, 60.5);
    Sub("1.1", 1, "A", {{1, 1, 1}});
    Sub("1.1", 1, "B", {{1, 1, 1}});
    const QString columns = QStringLiteral("DE999, RCJ999, ZJValue, XCValue, ZJDE, ZJRCJ, JJValue");
    // The second base is the first plus both fees: 1000 + 30 + 40 = 1070 and 1200 + 30 + 40 = 1270
    // for A, 1000 + 21 + 28 = 1049 and 1249 for B.
    Head("1.1", 1, columns, QStringLiteral("1000, 1200, 30, 40, 1070, 1270, 58.85"));
    Head("1.1", 2, columns, QStringLiteral("1000, 1200, 21, 28, 1049, 1249, 41.96"));
    const struct {
        std::int16_t intZJQF;
        const char *a[3], *b[3];
    } cases[] = {{0, {"3.000", "4.000", "5.500"}, {"2.100", "2.800", "4.000"}},
                 {1, {"2.500", "3.333", "4.634"}, {"1.750", "2.333", "3.359"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intZJQF);
        // Must be set before Build, which works out the rates: 0 divides by DE999 and ZJDE, 1 by
        // RCJ999 and ZJRCJ, so A's 58.85 is 5.5 % of 1070 but 4.634 % of 1270.
        basMain::intZJQF = c.intZJQF;
        testsupport::ScriptedMsgBox boxes;
        Build("1.1");
        ASSERT_EQ(grid.array->ColCount(), 3);
        // 其他直接费, 现场经费 and 间接费: rows 6 to 8 under one resource.
        for (int f = 0; f < 3; ++f) {
            // The cell holds the rate, blanks and the amount; trimming it and taking the text up
            // to the first blank leaves the rate alone.
            EXPECT_EQ(Cell(6 + f, 1).trimmed().section(QLatin1Char(' '), 0, 0), QLatin1String(c.a[f])) << f;
            EXPECT_EQ(Cell(6 + f, 2).trimmed().section(QLatin1Char(' '), 0, 0), QLatin1String(c.b[f])) << f;
        }
    }
}

TEST_F(BidSheet, AnItemWithoutSubItemsShowsTheLabelColumnAlone) {
    Resource("1.2", 1, 60.5);
    Resource("1.2", 405, 800);
    testsupport::ScriptedMsgBox boxes;
    Build("1.2");
    EXPECT_EQ(grid.ColumnCount(), 1);
    ASSERT_EQ(grid.array->ColCount(), 1);
    // Resources count even with no sub-item to use them: one heading row, two resources, one empty
    // row and eleven fee rows.
    ASSERT_EQ(grid.array->RowCount(), 15);
    EXPECT_EQ(Cell(14, 0), BidLabel(38, "单位单价"));
}

TEST_F(BidSheet, AnItemWithoutResourcesShowsHeadingsAndFeeCells) {
    Sub("1.2", 1, "A", {});
    Head("1.2", 1, "JAValue", "500");
    testsupport::ScriptedMsgBox boxes;
    Build("1.2");
    ASSERT_EQ(grid.array->RowCount(), 13);
    ASSERT_EQ(grid.array->ColCount(), 2);
    EXPECT_EQ(Cell(0, 1), S(11) + U("定额") + S(11) + U("数量") + S(7) + U("金额(元)"));
    // With no resource the empty row comes directly under the headings, so the fee rows start at
    // row 2 and 合计, the tenth of them, is row 11.
    EXPECT_EQ(Cell(1, 0), "");
    EXPECT_EQ(Cell(1, 1), "");
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Cell(2 + i, 0), BidFeeLabels()[i]) << i;
    EXPECT_EQ(Cell(11, 1), BidBlanked(42, "500"));
}

TEST_F(BidSheet, AWideNameLeavesNoBlanksAndAWideUnitTakesNoneFromTheName) {
    // 26 characters: 4160 twips in a field of 3640; a = -6.5, c = 3.5.
    const QString wide = QString(26, QChar(0x957F));
    Exec(QStringLiteral("UPDATE List_DEDJ SET Name = '%1' WHERE Code = 1").arg(wide));
    Exec(U("UPDATE List_DEDJ SET Unit = '立方米每小时' WHERE Code = 405"));
    Resource("1.2", 1, 60.5);
    Resource("1.2", 405, 2);
    testsupport::ScriptedMsgBox boxes;
    Build("1.2");
    // The blanks follow from the sum a + c = -3, which gives none. Had a been raised to 0 first,
    // the 3.5 of the unit would have left blanks here.
    EXPECT_EQ(Cell(1, 0), wide + U("工日") + S(6) + "60.50");
    // c = -4.5 raised to 0: the name's own 39.5 blanks, rounded to 40.
    EXPECT_EQ(Cell(2, 0), U("装载机") + S(40) + U("立方米每小时") + S(7) + "2.00");
}

TEST_F(BidSheet, ASubItemWithoutItsHeadRowHasEmptyFeeCells) {
    Analysed();
    Exec(QStringLiteral("DELETE FROM BD04_4H WHERE FID = %1 AND DECount = 2").arg(fid));
    testsupport::ScriptedMsgBox boxes;
    Build("1.1");
    // A missing head row leaves the fee cells empty, unlike a head row with default values, which
    // prints zeros. The resource cells do not depend on it, as the next check shows.
    for (int r = 4; r <= 14; ++r) EXPECT_EQ(Cell(r, 2), "") << r;
    EXPECT_EQ(Cell(1, 2), S(10) + "0.941" + S(10) + "9.414" + S(13) + "570");
    EXPECT_EQ(Cell(13, 1), BidBlanked(41, "3100"));
}

TEST_F(BidSheet, TwoSubItemsOfAMissingFeeClassBringTwoMessages) {
    Analysed();
    // The fee-rate file has no class 14. The class is looked up for each sub-item, so the message
    // comes twice, and the build still runs to its end.
    Exec(QStringLiteral("UPDATE SubList SET FLNo = 14 WHERE FID = %1").arg(fid));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(U("费率工程类别不存在！费率编号：14"), vb::vbOK, QStringLiteral("TARVO"))
        .Expect(U("费率工程类别不存在！费率编号：14"), vb::vbOK, QStringLiteral("TARVO"));
    Build("1.1");
    EXPECT_EQ(boxes.Shown().size(), 2u);
    // Five blanks stand in for the missing rate, 10 + 5 = 15, so the amount keeps its place.
    EXPECT_EQ(Cell(7, 1), S(15) + S(28) + "76") << "an empty rate, the amount shown";
    EXPECT_EQ(Cell(13, 1), BidBlanked(41, "3100"));
}

TEST_F(BidSheet, AFeeRateFileOutsideTheProjectClearsTheGridWithItsMessage) {
    Analysed();
    testsupport::ScriptedMsgBox boxes;
    // This first build succeeds and fills the grid, so the empty grid after the second one shows
    // that it was cleared.
    Build("1.1");
    basMain::gclsProject->mFiles_FL().File_Remove(basPublic::File_Key(FType::FL, fl));
    boxes.Expect(U("费率文件不存在，请在属性表中选择综合费率文件！"), vb::vbOK, QStringLiteral("TARVO"));
    Build("1.1");
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_EQ(grid.array->RowCount(), 0);
    // The failed build also hands the grid an array, an empty one, hence the second count.
    EXPECT_EQ(grid.arraysSet, 2);
}

TEST_F(BidSheet, ADatabaseErrorClearsTheGridAndShowsTheError) {
    Analysed();
    Stale();
    Exec(QStringLiteral("DROP TABLE BD04_4"));
    testsupport::ScriptedMsgBox boxes;
    // Only the button is fixed here, since the text depends on the database's own error; the check
    // below looks just at how the details begin.
    boxes.Expect(vb::vbOK);
    Build("1.1");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Last().details.startsWith(U("错误"))) << boxes.Last().text.toStdString();
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_EQ(grid.array->RowCount(), 0);
}

}  // namespace
}  // namespace reportviewgridtest
