// The item estimate sheet on the storage grid: its layout by project kind,
// every cell of a tiny item worked out by hand from the blank rules with the
// fixed metric, the fee-class message, and the builds that cannot finish.

#include "costfile/clsFile_XX.h"
#include "database/basPublic_Codes.h"
#include "project/clsFiles_FL.h"
#include "project/clsProject.h"
#include "reportview/GridFixture.h"
#include "reportview/clsGY08.h"

namespace reportviewgridtest {
namespace {

using testsupport::U;

// The fee lines' label cells: the label right-aligned in 3640, "元" in 600.
QString FeeLabelCell(int blanks, const char* label) { return S(blanks) + U(label) + S(6) + U("元"); }
// A rate line: the rate in 1200, the amount in 2400.
QString RateCell(int rateBlanks, const QString& rate, int amountBlanks, const QString& amount) {
    // The rate "2.500" takes (1200 - 400) / 80 = 10 blanks before it, and a two-digit amount (2400
    // - 160) / 80 = 28. A column without a rate passes an empty text and 15 blanks, so its amount
    // stays in line with the others.
    return S(rateBlanks) + rate + S(amountBlanks) + amount;
}
QString Blanked(int blanks, const QString& text) { return S(blanks) + text; }

// Make comes first, since the other helpers need its project and cost file; then TinyItem or Sized
// write rows straight into the database, and Build formats the sheet. The amounts go in as
// finished figures, so they can be chosen to tell one source column from another. The sheet and
// the grid live as long as the test, so a second Build meets what the first one left.
class ItemSheet : public GridTest {
protected:
    // A project of the kind with a route file (fee-rate file unless none) and
    // the items 1, 1.1, 1.2.
    void Make(std::int16_t kind, bool feeRates = true) {
        auto& p = Project(kind);
        dj = p.UnitPriceFile();
        // 0 stands for no fee-rate file, and the rates below are then not written either.
        // Otherwise class 1 gets 3, 4 and 5.5, shown as 3.000, 4.000 and 5.500.
        fl = feeRates ? p.FeeRateFile() : 0;
        fid = p.CostFile(10, dj, fl);
        p.Items(fid, {"1", "1.1", "1.2"});
        if (fl)
            Exec(QStringLiteral("UPDATE List_FL SET ZJFL = 3, XCFL = 4, JJFL = 5.5 WHERE FID = %1 AND Code = 1").arg(fl));
    }
    // The tiny item 1.1: sub-items A (fee class 1: labour and the nameless
    // material 101) and B (fee class 13, which the fee-rate file lacks:
    // labour and the loader 405); its resource lines, its row of table 03
    // (amounts unlike the sums of its sub-items) and its TZFL row.
    void TinyItem() {
        // The list prices 50, 300 and 700 differ from the item's own 60.5, 320 and 800 in
        // RCJList_08, and the sheet must show the latter. The NULL name of 101 must give blanks
        // alone: 45.5 for the name field and 6.5 before "t" make 52.
        Exec(U("INSERT OR REPLACE INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) VALUES "
               "(1, '人工', '工日', 50, 0, 0), (101, NULL, 't', 300, 0, 0), (405, '装载机', '台班', 700, 0, 0)"));
        // A has quantity 2.5 and B 10, and the consumption written below follows from them: 1.2345
        // x 2.5 = 3.086 and 0.9414 x 10 = 9.414, together the 12.5 of the item's labour line. At
        // 60.5 that is 186.703 + 569.547 = 756.25.
        deidA = project->Line(fid, "1.1", 2.5, {{1, 1.2345}, {101, 2}}, 1);
        deidB = project->Line(fid, "1.1", 10, {{1, 0.9414}, {405, 0.125}}, 13);
        // The amounts agree within the column: 2543.2 + 76.3 + 101.74 = 2721.24, and with 150.5
        // that makes 2871.74.
        Exec(U("UPDATE SubList SET ItemName = '路基', SubItemName = '挖土', Unit = '1000m3', CodeText = '1-1-1', "
               "RCJ999 = 2543.2, RGValue = 186.7, CLValue = 1600, JXValue = 0, QTGC = 12.4, ZJValue = 76.3, "
               "XCValue = 101.74, ZJRCJ = 2721.24, ZJDE = 2600, JJValue = 150.5, HJValue = 2871.74 WHERE DEID = ") +
             QString::number(deidA));
        // The NULL ItemName must leave its caption line empty but keep the line break, or the four
        // lines below it would move up against the headings of the label column.
        Exec(U("UPDATE SubList SET ItemName = NULL, SubItemName = '装运', Unit = '100m3', CodeText = '1-2-3', "
               "RCJ999 = 1569.5, RGValue = 569.5, CLValue = 0, JXValue = 1000, QTGC = 0, ZJValue = 47.1, "
               "XCValue = 62.8, ZJRCJ = 1679.4, ZJDE = 1500, JJValue = 0, HJValue = 1679.4 WHERE DEID = ") +
             QString::number(deidB));
        Consume(deidA, 1, 1.2345, 3.086, 186.703);
        Consume(deidA, 101, 2, 5, 1600);
        Consume(deidB, 1, 0.9414, 9.414, 569.547);
        Consume(deidB, 405, 0.125, 1.25, 1000);
        // The lines go in as 405, 101, 1 while the sheet must list 1, 101, 405, so the order of
        // insertion cannot pass for the right one.
        Exec(QStringLiteral("INSERT INTO RCJList_08 (FID, WBS, RCJCode, SLValue, DJValue, JEValue) VALUES "
                            "(%1, '1.1', 405, 1.25, 800, 1000), (%1, '1.1', 101, 5, 320, 1600), "
                            "(%1, '1.1', 1, 12.5, 60.5, 756.25)")
                 .arg(fid));
        ItemRow("1.1");
        Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS, FL0, FL1) VALUES (%1, '1.1', 2.5, 7.25)").arg(fid));
    }
    // The row for deid and code must already exist, from the list given to Line or from
    // Consumption; otherwise the UPDATE changes nothing and raises no error. 17 significant digits
    // carry a double through the SQL text unchanged.
    void Consume(std::int32_t deid, int code, double tzde, double sl, double je) {
        Exec(QStringLiteral("UPDATE Value SET TZDEValue = %1, SLValue = %2, JEValue = %3 WHERE DEID = %4 AND "
                            "RCJCode = %5")
                 .arg(tzde, 0, 'g', 17)
                 .arg(sl, 0, 'g', 17)
                 .arg(je, 0, 'g', 17)
                 .arg(deid)
                 .arg(code));
    }
    // DECount 0 is the item as a whole; quantity-price and formula lines share the table under
    // other numbers. The figures are the same for whichever item is given, so the first fee line
    // of the total column reads 5000.
    void ItemRow(const QString& wbs) {
        Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, FXCount, RCJ999, RGValue, CLValue, JXValue, QTGC, "
                            "ZJValue, XCValue, ZJRCJ, ZJDE, JJValue, HJValue) VALUES (%1, '%2', 0, 1, 5000, 800, "
                            "1700, 1100, 30, 130, 170, 5400, 4200, 160, 5600)")
                 .arg(fid)
                 .arg(wbs));
    }
    // An item with m sub-items (fee class 1) and n resource lines, each line
    // used by every sub-item.
    void Sized(const QString& wbs, int m, int n) {
        // Line is called without resources, and Consumption then adds the row that Consume needs
        // to find. With n = 0 the sub-items stay without resources.
        for (int k = 0; k < m; ++k) {
            const auto deid = project->Line(fid, wbs, 1, {}, 1);
            for (int i = 1; i <= n; ++i) {
                project->build().Consumption(fid, deid, i, 1);
                Consume(deid, i, 1, 1, 1);
            }
        }
        for (int i = 1; i <= n; ++i) {
            // Codes 1 to n are shared by the items, so a second Sized for another item writes the
            // same List_DEDJ rows again, which OR REPLACE lets pass. The RCJList_08 rows carry the
            // item's WBS and are inserted plainly, so call Sized once per item.
            Exec(QStringLiteral("INSERT OR REPLACE INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) VALUES "
                                "(%1, 'r%1', 'u', 1, 0, 0)")
                     .arg(i));
            Exec(QStringLiteral("INSERT INTO RCJList_08 (FID, WBS, RCJCode, SLValue, DJValue, JEValue) VALUES (%1, "
                                "'%2', %3, 1, 1, 1)")
                     .arg(fid)
                     .arg(wbs)
                     .arg(i));
        }
        ItemRow(wbs);
        Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS, FL0, FL1) VALUES (%1, '%2', 2.5, 7.25)").arg(fid).arg(wbs));
    }
    void Build(const QString& wbs) {
        // The cost file is opened at the first call and kept, so a later call formats another item
        // of the same open file.
        if (!file) file = project->Open(fid);
        sheet.FormatGrid(grid, wbs, font);
    }

    // An id stays 0 until Make or TinyItem sets it; fl also stays 0 in a project without a
    // fee-rate file.
    std::int32_t dj = 0, fl = 0, fid = 0, deidA = 0, deidB = 0;
    std::shared_ptr<clsFile_XX> file;
    clsGY08 sheet;
};

// The label, quota and total columns' fee cells of the tiny item, by kind.
struct FeeRow {
    // a and b are the cells of sub-items A and B. The total is read from the item's GYBB03 row and
    // not added up: 5000 against 2543.2 + 1569.5 = 4112.7.
    QString label, a, b, total;
};
std::vector<FeeRow> TinyFeeRows(int kind) {
    const FeeRow direct{FeeLabelCell(28, "直　　　接　　　费"), Blanked(41, "2543"), Blanked(41, "1570"),
                        Blanked(25, "5000")};
    const FeeRow labour{FeeLabelCell(32, "其中:　人　工"), Blanked(42, "187"), Blanked(42, "570"),
                        Blanked(26, "800")};
    const FeeRow material{FeeLabelCell(40, "材　料"), Blanked(41, "1600"), Blanked(44, "0"), Blanked(25, "1700")};
    const FeeRow machine{FeeLabelCell(40, "机　械"), Blanked(44, "0"), Blanked(41, "1000"), Blanked(25, "1100")};
    // The rate is FL0 of the item's TZFL row, so B shows it too, although its fee class is
    // missing.
    const FeeRow otherWorks{FeeLabelCell(28, "其　他　工　程　费"), RateCell(10, "2.500", 28, "12"),
                            RateCell(10, "2.500", 29, "0"), Blanked(27, "30")};
    // The rate comes from the sub-item's fee class. B's class 13 has none, so 15 blanks take the
    // place of the rate and the amount still shows.
    const FeeRow otherDirect{FeeLabelCell(28, "其　他　直　接　费"), RateCell(10, "3.000", 28, "76"),
                             RateCell(15, "", 28, "47"), Blanked(26, "130")};
    const FeeRow site{FeeLabelCell(28, "现　 场　　经　 费"), RateCell(10, "4.000", 27, "102"),
                      RateCell(15, "", 28, "63"), Blanked(26, "170")};
    // The rate is FL1 of TZFL; the amounts are those of ZJValue, which the other direct fee line
    // shows in the other kinds.
    const FeeRow composite{FeeLabelCell(28, "综　 合　　费　 用"), RateCell(10, "7.250", 28, "76"),
                           RateCell(10, "7.250", 28, "47"), Blanked(26, "130")};
    const FeeRow works{FeeLabelCell(36, "直接工程费"), Blanked(41, "2721"), Blanked(41, "1679"), Blanked(25, "5400")};
    const FeeRow worksQuota{FeeLabelCell(32, "定额直接工程费"), Blanked(41, "2600"), Blanked(41, "1500"),
                            Blanked(25, "4200")};
    // 150.5 shows as 151: amounts round halves up, unlike the blank counts.
    const FeeRow indirect{FeeLabelCell(28, "间　　　接　　　费"), RateCell(10, "5.500", 27, "151"),
                          RateCell(15, "", 29, "0"), Blanked(26, "160")};
    const FeeRow sum{FeeLabelCell(24, "直接工程费与间接费合计"), Blanked(41, "2872"), Blanked(41, "1679"),
                     Blanked(25, "5600")};
    // Kind 4 has the TZFL rate line beside the fee-class lines, 11 in all. Kind 6 puts the
    // composite line in place of the other direct and site fees and drops the indirect line, which
    // leaves 9. The remaining kinds have 10. The row counts of SheetSize rest on these numbers.
    if (kind == 4)
        return {direct, labour, material, machine, otherWorks, otherDirect, site, works, worksQuota, indirect, sum};
    if (kind == 6) return {direct, labour, material, machine, otherWorks, composite, works, worksQuota, sum};
    return {direct, labour, material, machine, otherDirect, site, works, worksQuota, indirect, sum};
}

// messages holds the boxes the build must show, in order; with an empty list a box of any text
// fails the test.
struct TinyCase {
    std::int16_t kind;
    bool feeRates;
    QStringList messages;
};

class TinyItemSheet : public ItemSheet, public ::testing::WithParamInterface<TinyCase> {};

TEST_P(TinyItemSheet, EveryCellIsTheHandWorkedText) {
    const TinyCase c = GetParam();
    Make(c.kind, c.feeRates);
    TinyItem();
    // The answers must be scripted before Build, because the sheet shows its message while it
    // formats.
    testsupport::ScriptedMsgBox boxes;
    for (const QString& m : c.messages) boxes.Expect(m, vb::vbOK, QStringLiteral("TARVO"));
    Build("1.1");
    EXPECT_EQ(boxes.Texts(), c.messages);

    // The five heading lines match the five parts of a caption, from item name to quota number.
    // The label column stands alone in split 0 and the others share split 1.
    EXPECT_EQ(grid.headLines, 5);
    EXPECT_EQ(grid.splits, 2);
    EXPECT_EQ(grid.split0Columns, 1);
    ASSERT_EQ(grid.columns.size(), 4u);
    EXPECT_EQ(Captions(), (QStringList{U("工  程  项  目\r\n工  程  细  目\r\n定  额  单  位\r\n工  程  数  量\r\n定  额  表  号"),
                                       U("路基\r\n挖土\r\n1000m3\r\n2.5\r\n1-1-1"), U("\r\n装运\r\n100m3\r\n10\r\n1-2-3"),
                                       U("合          计")}));
    // 3680 twips hold 46 characters, as a resource cell does: 15 for the quota, 15 for the
    // quantity and 16 for the amount, so "1600" follows 12 blanks and "187" follows 13.
    const int widths[] = {5220, 3680, 3680, 2480};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(grid.columns[k].split, k == 0 ? 0 : 1) << k;
        EXPECT_EQ(grid.columns[k].widthTwips, widths[k]) << k;
        EXPECT_TRUE(grid.columns[k].visible) << k;
    }

    // A heading, three resource lines, an empty row, then the fee lines. A sub-item that does not
    // use a resource has an empty cell and not zeros, as B for 101 and A for 405. In the label
    // column the blanks of the name and unit fields are added before rounding: labour has 41.5 +
    // 3.5 = 45, where rounding each would give 46.
    std::vector<QStringList> expected = {
        {S(16) + U("工 料 机 名 称") + S(19) + U("单位") + S(3) + U("单价(元)"),
         S(11) + U("定额") + S(11) + U("数量") + S(7) + U("金额(元)"),
         S(11) + U("定额") + S(11) + U("数量") + S(7) + U("金额(元)"), S(11) + U("数量") + S(7) + U("金额(元)")},
        {U("人工") + S(45) + U("工日") + S(6) + "60.50", S(10) + "1.235" + S(10) + "3.086" + S(13) + "187",
         S(10) + "0.941" + S(10) + "9.414" + S(13) + "570", S(9) + "12.500" + S(12) + "756"},
        {S(52) + "t" + S(5) + "320.00", S(10) + "2.000" + S(10) + "5.000" + S(12) + "1600", "",
         S(10) + "5.000" + S(11) + "1600"},
        {U("装载机") + S(43) + U("台班") + S(5) + "800.00", "", S(10) + "0.125" + S(10) + "1.250" + S(12) + "1000",
         S(10) + "1.250" + S(11) + "1000"},
        {"", "", "", ""},
    };
    for (const FeeRow& f : TinyFeeRows(c.kind)) expected.push_back({f.label, f.a, f.b, f.total});
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(cells[r], expected[r]) << "row " << r;
    EXPECT_EQ(grid.arraysSet, 1);
}

INSTANTIATE_TEST_SUITE_P(
    ByKind, TinyItemSheet,
    ::testing::Values(TinyCase{0, true, {U("费率工程类别不存在！费率编号：13")}},
                      TinyCase{2, true, {U("费率工程类别不存在！费率编号：13")}},
                      TinyCase{4, true, {U("费率工程类别不存在！费率编号：13")}},
                      // A proposal estimate takes its rates from TZFL only: no fee-rate file is read.
                      TinyCase{6, false, {}}),
    [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

// The item's quantity-times-price and formula lines follow its quota lines
// as columns, as on the printed sheet, so that every fee line's total is the
// sum of its columns: 临时便道 (10 m of fee class 1) with its amounts and the
// class's rates, 施工期交通维护 with its amount alone; no resources in either.
TEST_F(ItemSheet, QuantityPriceAndFormulaLinesHaveAColumnEach) {
    Make(0);
    TinyItem();
    // 10 x 4260 = 42600 is the base of the row's figures below: 3% is 1278, 4% is 1704, the sum
    // 45582, 5.5% of that 2507, and the end 48089.
    project->build().QuantityPrice(fid, QStringLiteral("1.1"), 1, 10, 4260);
    // Fee class 1 gives this column the rates 3.000, 4.000 and 5.500 beside its amounts.
    Exec(QStringLiteral("UPDATE SubList_SLDJ SET FLNo = 1 WHERE FID = %1").arg(fid));
    // DECount 101 is the quantity-price line and 1001 the formula line. Their columns come in this
    // order, between the sub-items and the total.
    Exec(U("INSERT INTO GYBB03 (FID, WBS, DECount, FXCount, Name, Unit, Value, RCJ999, ZJValue, XCValue, ZJRCJ, ZJDE, "
           "JJValue, HJValue) VALUES (%1, '1.1', 101, 1, '临时便道', 'm', 10, 42600, 1278, 1704, 45582, 45582, "
           "2507, 48089), (%1, '1.1', 1001, 1, '施工期交通维护', '', 0, 0, 0, 0, 0, 0, 0, 189)")
             .arg(fid));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(U("费率工程类别不存在！费率编号：13"), vb::vbOK, QStringLiteral("TARVO"));
    Build("1.1");
    ASSERT_EQ(grid.columns.size(), 6u);
    const QStringList captions = Captions();
    // Such a line has no quota number, but the caption keeps the last line break and so its five
    // lines.
    EXPECT_EQ(captions.at(3), U("\r\n临时便道\r\nm\r\n10\r\n"));
    EXPECT_EQ(captions.at(4), U("\r\n施工期交通维护\r\n\r\n0\r\n"));
    EXPECT_EQ(captions.at(5), U("合          计"));
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 15u);
    // No resources and no heading of quota, quantity and amount.
    for (int r = 0; r <= 4; ++r)
        for (int k = 3; k <= 4; ++k) EXPECT_EQ(cells[r][k].trimmed(), QString()) << r << "," << k;
    // The fee lines (直接费 .. 直接工程费与间接费合计, rows 5..14).
    const char* const slLines[] = {"42600", "0", "0", "0", "3.000 1278", "4.000 1704", "45582", "45582",
                                   "5.500 2507", "48089"};
    const char* const fmlLines[] = {"0", "0", "0", "0", "0", "0", "0", "0", "0", "189"};
    // simplified() shrinks runs of blanks, so this checks the figures and not their alignment. For
    // the formula line the last word alone is compared, which leaves open whether a rate stands
    // before it.
    for (int f = 0; f < 10; ++f) {
        EXPECT_EQ(cells[5 + f][3].simplified(), QLatin1String(slLines[f])) << f;
        EXPECT_EQ(cells[5 + f][4].simplified().split(QLatin1Char(' ')).last(), QLatin1String(fmlLines[f])) << f;
    }
}

// rows is a heading, n resource lines, an empty row and the fee lines of the kind: 1 + 10 + 1 + 10
// = 22 for kind 0, 23 for kind 4 and 21 for kind 6.
struct SizeCase {
    std::int16_t kind;
    int m, n, rows;
};

class SheetSize : public ItemSheet, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SheetSize, RowsByKindAndAColumnPerSubItem) {
    const SizeCase c = GetParam();
    Make(c.kind);
    Sized("1.1", c.m, c.n);
    testsupport::ScriptedMsgBox boxes;
    Build("1.1");
    ASSERT_TRUE(grid.array);
    EXPECT_EQ(grid.array->RowCount(), c.rows);
    // The label and the total column add 2 to the m sub-items, and the grid's columns must agree
    // with the array's.
    EXPECT_EQ(grid.array->ColCount(), c.m + 2);
    EXPECT_EQ(grid.ColumnCount(), c.m + 2);
    // The fee rows start after the resource rows and the empty row.
    EXPECT_EQ(Cell(c.n + 2, 0), FeeLabelCell(28, "直　　　接　　　费"));
    EXPECT_EQ(Cell(c.rows - 1, 0), FeeLabelCell(24, "直接工程费与间接费合计"));
    if (c.kind == 4) {
        // Row 16 is the fifth fee line for n = 10, that is 10 + 2 + 4; a kind 4 case with another
        // n would need another row.
        EXPECT_EQ(Cell(16, 0), FeeLabelCell(28, "其　他　工　程　费"));
        for (int k = 1; k <= c.m; ++k) EXPECT_EQ(Cell(16, k), RateCell(10, "2.500", 29, "0")) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, SheetSize,
                         ::testing::Values(SizeCase{0, 3, 10, 22}, SizeCase{4, 3, 10, 23}, SizeCase{6, 3, 10, 21},
                                           SizeCase{0, 15, 2, 14}),
                         [](const auto& info) {
                             return "Kind" + std::to_string(info.param.kind) + "With" + std::to_string(info.param.m) +
                                    "SubItems";
                         });

// The second build must drop the 17 columns of the first, or its own 1 + 2 = 3 would stand among
// them. Its 13 rows are 1 + 1 + 1 + 10.
TEST_F(ItemSheet, ASheetWithFewerSubItemsLeavesNoColumnsOfTheOneBefore) {
    Make(0);
    Sized("1.1", 15, 2);
    Sized("1.2", 1, 1);
    testsupport::ScriptedMsgBox boxes;
    Build("1.1");
    ASSERT_EQ(grid.ColumnCount(), 17);
    Build("1.2");
    EXPECT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(grid.array->ColCount(), 3);
    EXPECT_EQ(grid.array->RowCount(), 13);
    EXPECT_EQ(Captions().last(), U("合          计"));
}

// With n = 0 the empty row follows the heading directly, so the fee lines start at row 2 and the
// sheet has 1 + 0 + 1 + 10 = 12 rows. If the second build did not hand over its own array, the
// grid would go on showing the cells of 1.1.
TEST_F(ItemSheet, AnItemWithoutResourceLinesIsBoundToItsOwnCells) {
    Make(0);
    Sized("1.1", 3, 10);
    Sized("1.2", 2, 0);
    testsupport::ScriptedMsgBox boxes;
    Build("1.1");
    Build("1.2");
    EXPECT_EQ(grid.arraysSet, 2) << "the grid reads the new array";
    ASSERT_EQ(grid.array->RowCount(), 12);
    ASSERT_EQ(grid.array->ColCount(), 4);
    EXPECT_EQ(grid.ColumnCount(), 4);
    EXPECT_EQ(Cell(1, 0), "");
    EXPECT_EQ(Cell(2, 0), FeeLabelCell(28, "直　　　接　　　费"));
    EXPECT_EQ(Cell(2, 3), Blanked(25, "5000")) << "the total column is filled";
}

TEST_F(ItemSheet, TwoSubItemsOfAMissingFeeClassBringTwoMessagesAndTheSheet) {
    Make(0);
    Sized("1.1", 3, 1);
    // Sub-items 1 and 3 get the missing class 98 and 2 keeps class 1. The message must come once
    // per sub-item, not once per class.
    Exec(QStringLiteral("UPDATE SubList SET FLNo = 98 WHERE FID = %1 AND DECount IN (1, 3)").arg(fid));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(U("费率工程类别不存在！费率编号：98"), vb::vbOK).Expect(U("费率工程类别不存在！费率编号：98"), vb::vbOK);
    Build("1.1");
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(grid.ColumnCount(), 5);
    // Rates empty, amounts shown.
    EXPECT_EQ(Cell(7, 1), RateCell(15, "", 29, "0"));
    // Row 7 is the other direct fee line: a heading, one resource, the empty row and four fee
    // lines come before it.
    EXPECT_EQ(Cell(7, 2), RateCell(10, "3.000", 29, "0"));
}

// Class 0 ("不计综合费") is a legal choice: its column has no rates and no message.
TEST_F(ItemSheet, SubItemsOfFeeClassZeroShowNoRatesAndNoMessage) {
    Make(0);
    Sized("1.1", 3, 1);
    Exec(QStringLiteral("UPDATE SubList SET FLNo = 0 WHERE FID = %1 AND DECount IN (1, 3)").arg(fid));
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    Build("1.1");
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(grid.ColumnCount(), 5);
    EXPECT_EQ(Cell(7, 1), RateCell(15, "", 29, "0"));
    EXPECT_EQ(Cell(7, 2), RateCell(10, "3.000", 29, "0"));
}

TEST_F(ItemSheet, ResourceLinesOfEqualClassComeByCode) {
    Make(0);
    Sized("1.1", 1, 0);
    Exec(U("INSERT OR REPLACE INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) VALUES "
           "(1001, '甲', 'u', 1, 0, 0), (1, '乙', 'u', 1, 0, 0), (2, '丙', 'u', 1, 0, 0)"));
    // Inserted as 1001, 2, 1 and expected as 1, 1001, 2. Plain code order would put 2 before 1001,
    // so the class decides first: 1 and 1001 share one that precedes that of 2, and within it the
    // lower code leads.
    for (int code : {1001, 2, 1})
        Exec(QStringLiteral("INSERT INTO RCJList_08 (FID, WBS, RCJCode, SLValue, DJValue, JEValue) VALUES (%1, "
                            "'1.1', %2, 1, 1, 1)")
                 .arg(fid)
                 .arg(code));
    testsupport::ScriptedMsgBox boxes;
    Build("1.1");
    EXPECT_TRUE(Cell(1, 0).startsWith(U("乙"))) << Cell(1, 0).toStdString();
    EXPECT_TRUE(Cell(2, 0).startsWith(U("甲"))) << Cell(2, 0).toStdString();
    EXPECT_TRUE(Cell(3, 0).startsWith(U("丙"))) << Cell(3, 0).toStdString();
}

TEST_F(ItemSheet, AUnitWiderThanItsFieldTakesBlanksFromTheName) {
    Make(0);
    Sized("1.1", 1, 0);
    // The unit must still end where it does in other lines, so that the price column stays
    // straight: 4 + 37 + 12 = 53 characters, the same as 4 + 45 + 4 for labour in 工日.
    Exec(U("INSERT OR REPLACE INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) VALUES "
           "(1, '人工', '立方米每小时', 1, 0, 0)"));
    Exec(QStringLiteral("INSERT INTO RCJList_08 (FID, WBS, RCJCode, SLValue, DJValue, JEValue) VALUES (%1, '1.1', 1, "
                        "1, 2, 2)")
             .arg(fid));
    testsupport::ScriptedMsgBox boxes;
    Build("1.1");
    // a = 41.5, c = (600 - 960) / 80 = -4.5: 37 blanks.
    EXPECT_EQ(Cell(1, 0), U("人工") + S(37) + U("立方米每小时") + S(7) + "2.00");
}

// A build that cannot finish leaves the grid empty and says why, once.
struct FailureCase {
    // This becomes the end of the test's name, so it must be unique and hold nothing but letters,
    // digits and underscores.
    const char* name;
    std::int16_t kind;
    const char* spoil;  // SQL run before the build; %1 the cost file
    bool dropFeeRateFile;
    const char* message;  // exact text, or the start of the error text
    bool exact;
};

class SheetFailure : public ItemSheet, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SheetFailure, ClearsTheGridAndNamesTheCause) {
    const FailureCase c = GetParam();
    Make(c.kind);
    TinyItem();
    Sized("1.2", 1, 1);
    file = project->Open(fid);
    testsupport::ScriptedMsgBox boxes;
    // Kind 6 reads no fee-rate file, so its good sheet brings no message and none is scripted.
    if (c.kind != 6) boxes.Expect(vb::vbOK);
    sheet.FormatGrid(grid, "1.1", font);  // a good sheet first, with its fee-class message
    ASSERT_GT(grid.ColumnCount(), 0);
    // The damage follows a good build, so the grid holds columns and cells that the failed build
    // has to remove. replace, unlike arg, accepts a statement without %1, such as the DROP TABLE.
    if (c.spoil && *c.spoil) Exec(QString::fromUtf8(c.spoil).replace(QStringLiteral("%1"), QString::number(fid)));
    if (c.dropFeeRateFile) basMain::gclsProject->mFiles_FL().File_Remove(basPublic::File_Key(FType::FL, fl));
    // Forgets the message of the good build, so that the count of one below covers the failed
    // build alone.
    boxes.ClearShown();
    if (c.exact)
        boxes.Expect(U(c.message), vb::vbOK, QStringLiteral("TARVO"));
    else
        boxes.ExpectContaining(U(c.message), vb::vbOK, QStringLiteral("TARVO"));
    // The count must rise: the failed build has to bind an array without rows instead of leaving
    // that of 1.1 in the grid.
    const int before = grid.arraysSet;
    sheet.FormatGrid(grid, "1.2", font);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    if (!c.exact) {
        EXPECT_TRUE(boxes.Last().text.startsWith(U(c.message))) << boxes.Last().text.toStdString();
    }
    EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
    EXPECT_EQ(grid.ColumnCount(), 0);
    ASSERT_TRUE(grid.array);
    EXPECT_EQ(grid.array->RowCount(), 0);
    EXPECT_GT(grid.arraysSet, before);
}

// The cases without a TZFL row use kinds 4 and 6, whose sheets show rates from that table. They
// share their message with the missing GYBB03 row, which feeds the total column.
INSTANTIATE_TEST_SUITE_P(
    Causes, SheetFailure,
    ::testing::Values(
        FailureCase{"FeeRateFileNotInTheProject", 0, "", true, "费率文件不存在，请在属性表中选择综合费率文件！", true},
        FailureCase{"NoItemRowOfTable03", 0, "DELETE FROM GYBB03 WHERE FID = %1 AND WBS = '1.2'", false,
                    "分项数据不存在，请重新进行造价计算！", true},
        FailureCase{"NoTZFLRow", 4, "DELETE FROM TZFL WHERE FID = %1 AND WBS = '1.2'", false,
                    "分项数据不存在，请重新进行造价计算！", true},
        FailureCase{"NoTZFLRowInAProposal", 6, "DELETE FROM TZFL WHERE FID = %1 AND WBS = '1.2'", false,
                    "分项数据不存在，请重新进行造价计算！", true},
        FailureCase{"ADatabaseError", 0, "DROP TABLE RCJList_08", false, "数据不完整（缺少数据表），操作未完成。", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reportviewgridtest
