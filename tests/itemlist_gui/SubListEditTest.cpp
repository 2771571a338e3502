// Editing in the sub-item pane's grid: the quota code's library bands, the
// quantity converted by the quota unit, the row number's move, the Enter walk,
// new rows and the item's flags, the code change of an existing line, and the
// commit rules for codes a library does not hold.

#include "itemlist_gui/SubListFixture.h"
#include "platform/grid/GridCommitGui.h"

namespace itemlisttest {
namespace {

class SubListEdit : public SubListFixture {
protected:
    // The new-row line takes the code; the pane is the active child, so the
    // line is completed from its library.
    void TypeCode(const QString& code) {
        ASSERT_TRUE(SG().TypeInto(SG().RowCount(), 1, code));
        SG().CommitCell();
    }
    QString Row(std::int32_t deid, const char* fields) {
        const QStringList rows = Query().Rows(
            QStringLiteral("SELECT %1 FROM SubList WHERE DEID = %2").arg(QString::fromLatin1(fields)).arg(deid));
        return rows.isEmpty() ? QStringLiteral("<none>") : rows.first();
    }
    std::int32_t LastDEID() { return Count(QStringLiteral("SELECT MAX(DEID) FROM SubList")); }
};

// The code's size names its standard library; the edges of every band are
// found there, 1,000 and 10,000,001 in no library.
TEST_F(SubListEdit, AQuotaCodeIsLookedUpInTheLibraryItsSizeNames) {
    {
        testsupport::ScriptedMsgBox boxes;
        Show("1.1");
    }
    Activate();
    const struct {
        const char* code;
        int fidDE;  // 0: refused
        const char16_t* name;
    } cases[] = {{"1001", 4, u"综下界"},       {"10000", 4, u"综上界"},     {"10001", 3, u"分下界"},
                 {"100000", 3, u"分上界"},     {"100001", 2, u"概下界"},    {"1000000", 2, u"概上界"},
                 {"1000001", 1, u"下界"},      {"10000000", 1, u"上界"},    {"1000", 0, nullptr},
                 {"10000001", 0, nullptr},    {"1001999", 0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const int before = SG().RowCount();
        testsupport::ScriptedMsgBox boxes;
        if (!c.fidDE) boxes.Expect(QStringLiteral("找不到定额 ") + QString::fromLatin1(c.code), vb::vbOK);
        ASSERT_TRUE(SG().TypeInto(before, 1, QString::fromLatin1(c.code)));
        EXPECT_EQ(SG().CommitCell(), c.fidDE != 0);
        if (!c.fidDE) {
            SG().CancelEdit();
            EXPECT_EQ(SG().RowCount(), before);
            continue;
        }
        EXPECT_EQ(Row(LastDEID(), "DECode, FID_DE, SubItemName"),
                  QStringLiteral("%1|%2|%3").arg(QString::fromLatin1(c.code)).arg(c.fidDE).arg(QString::fromUtf16(c.name)));
    }
    // A code that is not a number is refused as an unknown quota is: never
    // without a word.
    testsupport::ScriptedMsgBox boxes;
    for (const char* text : {"abc", "12a"}) {
        boxes.Expect(QStringLiteral("找不到定额 ") + QString::fromLatin1(text), vb::vbOK);
        ASSERT_TRUE(SG().TypeInto(SG().RowCount(), 1, QString::fromLatin1(text)));
        EXPECT_FALSE(SG().CommitCell()) << text;
        SG().CancelEdit();
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM SubList")), 8);
}

// The quantity typed is divided by the quota unit's leading number when
// intConv is 1 and no import runs: 250 for "100m2" stores 2.500.
TEST_F(SubListEdit, ATypedQuantityIsConvertedByTheQuotaUnit) {
    const std::int32_t deid = Line("1.1", 1, 1001003, "100m2");
    {
        testsupport::ScriptedMsgBox boxes;
        Show("1.1");
    }
    const struct {
        const char* unit;  // nullptr: Null
        int conv;
        bool importing;
        const char* typed;
        const char* stored;
    } cases[] = {{"100m2", 1, false, "250", "2.5"}, {"m2", 1, false, "250", "250"},
                 {"100m2", 0, false, "250", "250"}, {"100m2", 1, true, "250", "250"},
                 {"10m3", 1, false, "1", "0.1"},    {"1000m3", 1, false, "0.5", "0.001"},
                 {nullptr, 1, false, "250", "250"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit ? c.unit : "Null");
        Exec(QStringLiteral("UPDATE SubList SET Unit = %1, Value = 0 WHERE DEID = %2")
                 .arg(c.unit ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.unit)) : QStringLiteral("NULL"))
                 .arg(deid));
        P().datSelected->Refresh();
        basMain::intConv = static_cast<std::int16_t>(c.conv);
        basMain::blnImporting = c.importing;
        testsupport::ScriptedMsgBox boxes;
        if (!c.unit) boxes.Expect(QStringLiteral("警告：定额单位不能为空值！"), vb::vbOK);
        ASSERT_TRUE(SG().TypeInto(0, 4, QString::fromLatin1(c.typed)));
        EXPECT_TRUE(SG().CommitCell());
        basMain::blnImporting = false;
        EXPECT_EQ(Row(deid, "Value"), QString::fromLatin1(c.stored));
    }
    // Not a number: refused with "请输入数字！", as in the other grids.
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("请输入数字！"), vb::vbOK);
    ASSERT_TRUE(SG().TypeInto(0, 4, QStringLiteral("x1")));
    EXPECT_FALSE(SG().CommitCell());
}

// Cells of a line without a numeric code, and the adjustment column, are
// never stored.
TEST_F(SubListEdit, TheAdjustmentColumnAndCellsBeforeACodeAreRefused) {
    const std::int32_t deid = Line("1.1", 1, 1001001);
    {
        testsupport::ScriptedMsgBox boxes;
        Show("1.1");
    }
    testsupport::ScriptedMsgBox boxes;
    ASSERT_TRUE(SG().TypeInto(0, 6, QStringLiteral("调")));
    EXPECT_FALSE(SG().CommitCell());
    SG().CancelEdit();
    // A new row's name before its code.
    boxes.Expect(QStringLiteral("请首先在定额表号栏输入定额编号！"), vb::vbOK);
    ASSERT_TRUE(SG().TypeInto(1, 2, QStringLiteral("名称")));
    EXPECT_FALSE(SG().CommitCell());
    SG().CancelEdit();
    EXPECT_EQ(Row(deid, "IFNULL(TZText, '-')"), QStringLiteral("-"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM SubList")), 1);
}

// The row number typed moves the line; the others between make room.
TEST_F(SubListEdit, ARowNumberMovesTheLineAndTheOthersMakeRoom) {
    const struct {
        int row;  // grid row of the line moved
        const char* typed;
        QStringList lines;
    } cases[] = {
        {3, "2", {"1:1001001", "2:1001004", "3:1001002", "4:1001003", "5:1000001"}},
        {1, "4", {"1:1001001", "2:1001003", "3:1001004", "4:1001002", "5:1000001"}},
        {1, "9", {"1:1001001", "2:1001003", "3:1001004", "4:1000001", "9:1001002"}},
        {2, "3", {"1:1001001", "2:1001002", "3:1001003", "4:1001004", "5:1000001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Exec(QStringLiteral("DELETE FROM SubList"));
        int n = 0;
        for (int code : {1001001, 1001002, 1001003, 1001004, 1000001}) Line("1.1", ++n, code);
        testsupport::ScriptedMsgBox boxes;
        Show("1.1");
        P().SelectTab(QStringLiteral("定额计算类"));
        ASSERT_TRUE(SG().TypeInto(c.row, 0, QString::fromLatin1(c.typed)));
        EXPECT_TRUE(SG().CommitCell());
        EXPECT_EQ(Lines("1.1"), c.lines);
        // The grid shows the lines in their new order.
        EXPECT_EQ(Column(0), QStringList(c.lines).replaceInStrings(QRegularExpression(":.*"), QString()));
    }
    // Not a number: refused without a word.
    testsupport::ScriptedMsgBox boxes;
    ASSERT_TRUE(SG().TypeInto(0, 0, QStringLiteral("二")));
    EXPECT_FALSE(SG().CommitCell());
}

// The move is one transaction: a row that cannot be renumbered leaves every
// number as it was, with the error shown.
TEST_F(SubListEdit, ARowMoveThatFailsChangesNoNumber) {
    int n = 0;
    for (int code : {1001001, 1001002, 1001003, 1001004}) Line("1.1", ++n, code);
    {
        testsupport::ScriptedMsgBox boxes;
        Show("1.1");
    }
    Raw(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF DECount ON SubList WHEN OLD.DECode = 1001003 "
                       "BEGIN SELECT RAISE(ABORT, '拒绝编号'); END"));
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("拒绝编号"), vb::vbOK);
    ASSERT_TRUE(SG().TypeInto(3, 0, QStringLiteral("1")));
    SG().CommitCell();
    EXPECT_EQ(Lines("1.1"), (QStringList{"1:1001001", "2:1001002", "3:1001003", "4:1001004"}));
}

// Enter walks a quota line: code -> quantity -> fee category -> the code of
// the next row; a valid category becomes the default of new lines.
TEST_F(SubListEdit, EnterWalksTheQuotaLine) {
    Line("1.1", 1, 1001001);
    Line("1.1", 2, 1001002);
    {
        testsupport::ScriptedMsgBox boxes;
        Show("1.1");
    }
    testsupport::ScriptedMsgBox boxes;
    ASSERT_TRUE(SG().MoveTo(0, 1));
    EXPECT_FALSE(SG().PressEnter());  // swallowed
    EXPECT_EQ(SG().Col(), 4);
    SG().PressEnter();
    EXPECT_EQ(SG().Col(), 5);
    ASSERT_TRUE(SG().PickValueItem(3));  // 7)七类
    SG().PressEnter();
    EXPECT_EQ(P().intDefaultFLNo, 7);
    EXPECT_EQ(SG().Row(), 1);
    EXPECT_EQ(SG().Col(), 1);
    EXPECT_EQ(Query().Texts(QStringLiteral("SELECT FLNo FROM SubList ORDER BY DECount")), (QStringList{"7", "1"}));
    // Another column: one to the right.
    ASSERT_TRUE(SG().MoveTo(1, 2));
    SG().PressEnter();
    EXPECT_EQ(SG().Col(), 3);
    // A category above 100 counts as 0: the message, the cursor stays.
    ASSERT_TRUE(SG().TypeInto(1, 5, QStringLiteral("150")));
    boxes.Expect(QStringLiteral("请输入综合费率取费类别！"), vb::vbOK);
    SG().PressEnter();
    EXPECT_EQ(P().intDefaultFLNo, 0);
    EXPECT_EQ(SG().Row(), 1);
    EXPECT_EQ(SG().Col(), 5);
    SG().CancelEdit();
    // On the new-row line a valid category is taken and the cursor stays.
    ASSERT_TRUE(SG().MoveTo(2, 5));
    ASSERT_TRUE(SG().PickValueItem(2));  // 2)二类
    SG().PressEnter();
    EXPECT_EQ(P().intDefaultFLNo, 2);
    EXPECT_EQ(SG().Row(), 2);
    EXPECT_EQ(SG().Col(), 5);
}

// Without fee-rate files Enter in the quantity goes to the next row and four
// columns left, twice when the first move does not end on the code; Enter in
// the hidden fee column does nothing.
TEST_F(SubListEdit, EnterWalksWithoutFeeCategoriesInTheProposalEstimate) {
    const std::int32_t p6 = NewProject(6, QStringLiteral("P-6"));
    const std::int32_t route = NewFile(10, QStringLiteral("路线六"), p6);
    Link(p6, 1, 1);
    Items(route, {"1", "1.1"});
    for (int n : {1, 2}) {
        const std::int32_t deid = Build().QuotaLine(route, QStringLiteral("1.1"), n, 1001001);
        Exec(QStringLiteral("UPDATE SubList SET Unit = 'm3', Value = 1 WHERE DEID = %1").arg(deid));
    }
    pid = p6;
    testsupport::ScriptedMsgBox boxes;
    OpenFile(10, route);
    Click("1.1");
    ASSERT_TRUE(SG().MoveTo(0, 1));
    SG().PressEnter();
    EXPECT_EQ(SG().Col(), 4);
    SG().PressEnter();
    EXPECT_EQ(SG().Row(), 1);
    EXPECT_EQ(SG().Col(), 0);
    ASSERT_TRUE(SG().MoveTo(1, 5));
    SG().PressEnter();
    EXPECT_EQ(SG().Row(), 1);
    EXPECT_EQ(SG().Col(), 5);
}

// A new quota line belongs to the item, takes the next number and the default
// fee category, sets isLM_DE and, with the pane active, arrives with its
// quota's names, unit, consumption, mixes and converted quantity.
TEST_F(SubListEdit, ANewQuotaLineArrivesFromItsLibrary) {
    Line("1.1", 1, 1001002);
    {
        testsupport::ScriptedMsgBox boxes;
        Show("1.1");
    }
    Activate();
    P().intDefaultFLNo = 7;
    Exec(QStringLiteral("UPDATE List SET isLM_DE = 0 WHERE FID = %1").arg(lx));
    testsupport::ScriptedMsgBox boxes;
    TypeCode(QStringLiteral("1001001"));
    const std::int32_t deid = LastDEID();
    EXPECT_EQ(Row(deid, "FID, WBS, DECount, FLNo, SubItemName, ItemName, Unit, Value"),
              QStringLiteral("%1|1.1|2|7|挖土方|路基土方|1000m3|2.5").arg(lx));
    EXPECT_TRUE(Flag("1.1", "isLM_DE"));
    EXPECT_EQ(Query().Texts(QStringLiteral("SELECT RCJCode FROM [Value] WHERE DEID = %1 ORDER BY RCJCode").arg(deid)),
              (QStringList{"1", "999", "1832"}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TZPB_SJ WHERE DEID = %1").arg(deid)), 2);
    // Enter on the new code went on to the quantity.
    TypeCode(QStringLiteral("1001003"));
    EXPECT_EQ(Lines("1.1"), (QStringList{"1:1001002", "2:1001001", "3:1001003"}));
}

// While the pane is not the active child the line is stored as typed.
TEST_F(SubListEdit, AnInactivePaneStoresTheLineAsTyped) {
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    Deactivate();
    TypeCode(QStringLiteral("1001001"));
    EXPECT_EQ(Row(LastDEID(), "DECount, IFNULL(SubItemName, '-')"), QStringLiteral("1|-"));
    EXPECT_TRUE(Flag("1.1", "isLM_DE"));
}

// The first row of the other tabs sets the item's flag and gets ItemCount 1;
// each changed cell is stored at once.
TEST_F(SubListEdit, TheFirstRowOfTheOtherTabsSetsTheItemsFlag) {
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    const struct {
        const char* tab;
        const char* table;
        const char* flag;
    } cases[] = {{"数量单价类", "SubList_SLDJ", "isLM_SLDJ"}, {"列表计算类", "SubList_Fml", "isLM_Fml"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        P().SelectTab(QString::fromUtf8(c.tab));
        ASSERT_TRUE(SG().TypeInto(0, SG().Columns(QStringLiteral("名称"))->ColIndex(), QStringLiteral("甲")));
        EXPECT_TRUE(SG().CommitCell());
        EXPECT_TRUE(Flag("1.1", c.flag));
        EXPECT_EQ(Query().Rows(QStringLiteral("SELECT FID, WBS, ItemCount, Name FROM %1").arg(QString::fromLatin1(c.table))),
                  QStringList{QStringLiteral("%1|1.1|1|甲").arg(lx)});
        ASSERT_TRUE(SG().TypeInto(1, SG().Columns(QStringLiteral("名称"))->ColIndex(), QStringLiteral("乙")));
        EXPECT_TRUE(SG().CommitCell());
        EXPECT_EQ(Query().Texts(QStringLiteral("SELECT ItemCount FROM %1 ORDER BY ItemCount").arg(QString::fromLatin1(c.table))),
                  (QStringList{"1", "2"}));
        // Enter: one cell to the right.
        ASSERT_TRUE(SG().MoveTo(0, 1));
        SG().PressEnter();
        EXPECT_EQ(SG().Col(), 2);
    }
}

// A fee class typed into 取费类 is one of the fee-rate file's classes (1, 2
// and 7 here) or 0: on a quota line and on a quantity-times-price line
// "-5", "20" and "3" are refused naming the text, the cell stays in editing
// and the line keeps its class.
TEST_F(SubListEdit, AFeeClassTypedIsOneOfTheFileClasses) {
    testsupport::ScriptedMsgBox shown;
    Show("1.1");
    const struct {
        const char* tab;
        const char* table;
    } cases[] = {{"定额计算类", "SubList"}, {"数量单价类", "SubList_SLDJ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        P().SelectTab(QString::fromUtf8(c.tab));
        testsupport::ScriptedMsgBox boxes;
        if (QString::fromUtf8(c.table) == QStringLiteral("SubList")) {
            TypeCode(QStringLiteral("1001001"));
        } else {
            ASSERT_TRUE(SG().TypeInto(0, SG().Columns(QStringLiteral("名称"))->ColIndex(), QStringLiteral("甲")));
            EXPECT_TRUE(SG().CommitCell());
        }
        const int fee = SG().Columns(QStringLiteral("取费类"))->ColIndex();
        ASSERT_TRUE(SG().TypeInto(0, fee, QStringLiteral("2")));
        EXPECT_TRUE(SG().CommitCell());
        const QString stored = QStringLiteral("SELECT FLNo FROM %1").arg(QString::fromLatin1(c.table));
        EXPECT_EQ(Query().Texts(stored), QStringList{"2"});
        for (const char* typed : {"-5", "20", "3"}) {
            SCOPED_TRACE(typed);
            testsupport::ScriptedMsgBox refused;
            refused.Expect(QStringLiteral("“取费类”的值“%1”不是综合费率文件中的取费类别。").arg(QString::fromLatin1(typed)),
                           vb::vbOK);
            ASSERT_TRUE(SG().TypeInto(0, fee, QString::fromLatin1(typed)));
            EXPECT_FALSE(SG().CommitCell());
            EXPECT_TRUE(SG().EditActive());
            SG().CancelEdit();
            EXPECT_EQ(Query().Texts(stored), QStringList{"2"});
        }
    }
}

// Another code on an existing line replaces its quota rows in one go and keeps
// the quantity, the fee category and the adjustment; the warning comes only
// for an adjusted line.
TEST_F(SubListEdit, AnotherCodeReplacesTheLinesQuotaRows) {
    {
        testsupport::ScriptedMsgBox boxes;
        Show("1.1");
    }
    Activate();
    for (bool adjusted : {false, true}) {
        SCOPED_TRACE(adjusted);
        Exec(QStringLiteral("DELETE FROM SubList"));
        P().SelectTab(QStringLiteral("定额计算类"));
        testsupport::ScriptedMsgBox boxes;
        TypeCode(QStringLiteral("1001001"));
        const std::int32_t deid = LastDEID();
        Exec(QStringLiteral("UPDATE SubList SET Value = 5, FLNo = 2, TZText = %1 WHERE DEID = %2")
                 .arg(adjusted ? QStringLiteral("'配'") : QStringLiteral("''"))
                 .arg(deid));
        P().SelectTab(QStringLiteral("定额计算类"));
        if (adjusted) boxes.Expect(QStringLiteral("更改定额后,您可能需要重新调整定额!"), vb::vbOK);
        ASSERT_TRUE(SG().TypeInto(0, 1, QStringLiteral("1001002")));
        EXPECT_TRUE(SG().CommitCell());
        EXPECT_EQ(Row(deid, "DECode, SubItemName, Unit, Value, FLNo"), QStringLiteral("1001002|铺草皮|m2|5|2"));
        EXPECT_EQ(Query().Texts(QStringLiteral("SELECT RCJCode || '=' || printf('%g', DEValue) FROM [Value] WHERE DEID = %1").arg(deid)),
                  QStringList{"1=1"});
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TZPB_SJ WHERE DEID = %1").arg(deid)), 0);
    }
}

// A code that the library holds but cannot fill (no section) rolls the
// change back: the line keeps its code and rows.
TEST_F(SubListEdit, ACodeChangeTheLibraryCannotFillChangesNothing) {
    const QString path = QuotaLibraryDb::LibraryPath(folder, QStringLiteral("示例预算定额"), 1);
    {
        auto lib = dao::Database::OpenDatabase(path);
        lib->Execute(QStringLiteral("INSERT INTO SubList (Code, Name, Unit) VALUES (1002001, '孤项', 'm3')"));
        lib->Close();
    }
    {
        testsupport::ScriptedMsgBox boxes;
        Show("1.1");
    }
    Activate();
    testsupport::ScriptedMsgBox boxes;
    TypeCode(QStringLiteral("1001001"));
    const std::int32_t deid = LastDEID();
    boxes.Expect(QStringLiteral("找不到定额 1002001"), vb::vbOK);
    ASSERT_TRUE(SG().TypeInto(0, 1, QStringLiteral("1002001")));
    SG().CommitCell();
    EXPECT_EQ(Row(deid, "DECode, SubItemName"), QStringLiteral("1001001|挖土方"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [Value] WHERE DEID = %1").arg(deid)), 3);
    EXPECT_EQ(SG().CellText(0, 1), QStringLiteral("1001001"));
}

// During a commit the program starts, a code no library holds is not stored
// either: the cell returns to the stored code (a new row is dropped).
TEST_F(SubListEdit, ACommitNeverStoresAnUnknownCode) {
    {
        testsupport::ScriptedMsgBox boxes;
        Show("1.1");
    }
    Activate();
    testsupport::ScriptedMsgBox boxes;
    TypeCode(QStringLiteral("1001001"));
    const std::int32_t deid = LastDEID();
    ASSERT_TRUE(SG().TypeInto(0, 1, QStringLiteral("1001999")));
    boxes.Expect(QStringLiteral("找不到定额 1001999"), vb::vbOK);
    EXPECT_TRUE(basPublic::Grid_Update(SG()));
    EXPECT_EQ(Row(deid, "DECode, SubItemName"), QStringLiteral("1001001|挖土方"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [Value] WHERE DEID = %1").arg(deid)), 3);
    // A new row with such a code is dropped.
    ASSERT_TRUE(SG().TypeInto(1, 1, QStringLiteral("1001998")));
    boxes.Expect(QStringLiteral("找不到定额 1001998"), vb::vbOK);
    EXPECT_TRUE(basPublic::Grid_Update(SG()));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM SubList")), 1);
    EXPECT_EQ(SG().RowCount(), 1);
    // A code that is not a number likewise, told as an unknown quota.
    ASSERT_TRUE(SG().TypeInto(0, 1, QStringLiteral("x")));
    boxes.Expect(QStringLiteral("找不到定额 x"), vb::vbOK);
    EXPECT_TRUE(basPublic::Grid_Update(SG()));
    EXPECT_EQ(Row(deid, "DECode"), QStringLiteral("1001001"));
}

// The current quota line is the cost file's current sub-item.
TEST_F(SubListEdit, TheCurrentLineOpensItsConsumption) {
    const std::int32_t first = Line("1.1", 1, 1001001);
    const std::int32_t second = Line("1.1", 2, 1001002);
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    ASSERT_TRUE(SG().MoveTo(1, 2));
    EXPECT_EQ(File()->DEID(), second);
    ASSERT_TRUE(SG().MoveTo(0, 2));
    EXPECT_EQ(File()->DEID(), first);
}

// The formula cell's button opens the editor on the formula tab only.
TEST_F(SubListEdit, TheCellButtonOpensTheFormulaEditorOnFormulasOnly) {
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    int opened = 0;
    frmFmlEdit::Runner() = [&opened](frmFmlEdit&) { ++opened; };
    SG().Columns(2)->SetButton(true);
    ASSERT_TRUE(SG().MoveTo(0, 2));
    SG().PressButton();
    EXPECT_EQ(opened, 0);
    P().SelectTab(QStringLiteral("列表计算类"));
    ASSERT_TRUE(SG().MoveTo(0, 2));
    EXPECT_TRUE(SG().PressButton());
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace itemlisttest
