// The report grid window: its layouts over their reports' rows, the unbound
// columns, the bill's page renumbering, the column width guard, the commit on
// leaving and the edit commands.

#include <map>

#include <QJsonDocument>
#include <QJsonObject>

#include "platform/grid/GridColumn.h"
#include "platform/grid/GridLayout.h"
#include "platform/grid/GridSplit.h"
#include "reporttemplates/FeeItemHeadings.h"
#include "reportview/ReportCatalog.h"
#include "reportview_gui/ReportFixture.h"

namespace reportviewtest {
namespace {

// Adds two helpers to the fixture: one opens a recordset from a hand-written query, the other
// reads the field names a stored layout expects. The tests use them to check layouts and computed
// columns against rows whose contents they control.
class ReportWindow : public ReportFixture {
protected:
    // The query runs on the system database and may lack a FROM clause: a SELECT of constants
    // gives one row with just the fields a test needs.
    std::shared_ptr<dao::Recordset> Sql(const QString& sql) {
        return sys.db->Database()->OpenRecordset(sql, dao::dbOpenDynaset);
    }
    // The bound fields of a layout of "Report.grx".
    QStringList Fields(const QString& layout) {
        // The layout goes into a grid of its own, so reading it does not disturb the grid of the
        // report window.
        grid::DataGrid g;
        grid::GridLayout::Apply(g, folder + QStringLiteral("Report.grx"), layout);
        QStringList out;
        // Columns without a data field are left out: the window computes their values, so no
        // recordset has a field for them.
        for (int c = 0; c < g.ColumnCount(); ++c)
            if (!g.Columns(c)->DataField().isEmpty()) out << g.Columns(c)->DataField();
        return out;
    }
};

// Each layout's bound fields are fields of its report's recordset.
TEST_F(ReportWindow, EveryLayoutFitsItsReportsRecordset) {
    OpenFile(0, 12, QStringLiteral("标段甲"));
    clsDB_Tarvo& db = *sys.db;
    const QString f = QString::number(fid);
    // Pairs each layout with the query that feeds it. The loaders are run in the loop below, under
    // the trace of their layout, so a failure names the layout. Only field names are compared, so
    // the rows returned do not matter. A new layout needs a line here to have its fields checked.
    const std::vector<std::pair<const char*, std::function<std::shared_ptr<dao::Recordset>()>>> layouts = {
        {"FB01", [&] { return db.SubList_Load(fid, QStringLiteral("1.1.1")); }},
        {"GY01", [&] { return db.List_LoadOrderBylngSort(fid, QString()); }},
        {"GY01_2", [&] { return db.GY01_2_Load(fid, fid); }},
        {"GY04", [&] { return Sql(QStringLiteral("SELECT * FROM List_FL WHERE FID = ") + QString::number(fl)); }},
        {"GY04_1", [&] { return db.GY04_1_Load(fid); }},
        {"GY05", [&] { return db.GY05_Load(fid); }},
        {"GY06", [&] { return db.GY06_Load(fid); }},
        {"GY07", [&] { return db.GY07_Load(fid); }},
        {"GY09", [&] { return db.GY09_Load(fid, dj); }},
        {"GY11", [&] { return db.GY11_Load(fid, dj); }},
        {"BD01", [&] { return db.BD01_Load(fid); }},
        {"BD01_1", [&] { return db.BD01_1_Load(fid); }},
        {"BD02", [&] { return db.BD02_Load(fid, QStringLiteral("1")); }},
        {"BD02_1", [&] { return Sql(QStringLiteral("SELECT * FROM BD02_1")); }},
        {"BD02_2", [&] { return Sql(QStringLiteral("SELECT * FROM BD02_2")); }},
        {"BD03", [&] { return db.List_LoadOrderBylngSort(fid, QStringLiteral("15")); }},
        {"BD03_1", [&] { return db.SubList_SLDJ_Load(fid, QStringLiteral("15.1")); }},
        {"BD04", [&] { return db.BD04_4H_Load(fid, true, QString()); }},
        {"BD04_4", [&] { return db.BD04_4_Load(fid, QStringLiteral("1.1")); }},
        {"BD04_5", [&] { return db.BD04_5_Load(fid); }},
        {"BD04_6", [&] { return db.BD04_4H_Load(fid, false, QString()); }},
        {"BD05", [&] { return db.BD05_Load(fid, 101); }},
    };
    (void)f;
    // Both lists are sorted because only the names matter, not their order in the file. A layout
    // in "Report.grx" that the catalogue does not name fails here, and so does a catalogue name
    // without a layout.
    QStringList names = grid::GridLayout::Names(folder + QStringLiteral("Report.grx"));
    std::sort(names.begin(), names.end());
    QStringList expected = ReportCatalog::LayoutNames();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    for (const auto& [layout, load] : layouts) {
        SCOPED_TRACE(layout);
        const auto rs = load();
        // A loader that returns no recordset ends the test here, before the field loop would
        // dereference it.
        ASSERT_TRUE(rs);
        for (const QString& field : Fields(QString::fromLatin1(layout))) {
            EXPECT_TRUE(rs->HasField(field)) << field.toStdString();
        }
    }
    // The bill's ten columns.
    grid::DataGrid g;
    // Captions, fields and their order are all compared. The order matters beyond looks: the
    // window takes column 0 of the bill for the page break when it renumbers pages.
    grid::GridLayout::Apply(g, folder + QStringLiteral("Report.grx"), QStringLiteral("BD02"));
    QStringList columns;
    for (int c = 0; c < g.ColumnCount(); ++c) columns << g.Columns(c)->Caption() + "=" + g.Columns(c)->DataField();
    EXPECT_EQ(columns, (QStringList{"行前分页=PageBreak", "细目号=strMe", "细目名称=Name", "单位=Unit", "数量=SLValue1",
                                    "单价=JADJ", "合价=JEValue", "不参与调价=isNotJoin", "已摊销=Shared",
                                    "分摊计算式=fmlShare"}));
    // Every column is locked but the page break of the bill.
    for (int c = 0; c < g.ColumnCount(); ++c) {
        EXPECT_EQ(g.Columns(c)->Locked(), c != 0) << c;
    }
}

// The screen layouts of tables 04 and 04-1 head the fee items as the printed
// tables do: every fee item of the fee-rate table, in its order, under the
// heading of the one table both read.
TEST_F(ReportWindow, TheFeeLayoutsHeadEachFeeItemAsThePrintedTablesDo) {
    // The flag chooses which half of a fee item is compared: the rate field and rate heading for
    // GY04, the amount field and amount heading for GY04_1.
    struct FeeLayout {
        const char* layout;
        bool rates;
    } layouts[] = {{"GY04", true}, {"GY04_1", false}};
    for (const FeeLayout& l : layouts) {
        SCOPED_TRACE(l.layout);
        grid::DataGrid g;
        grid::GridLayout::Apply(g, folder + QStringLiteral("Report.grx"), QString::fromLatin1(l.layout));
        QStringList shown, expected;
        for (int c = 0; c < g.ColumnCount(); ++c) {
            const QString field = g.Columns(c)->DataField();
            // Fee columns are recognised by the spelling of their field, a prefix "Value" or a
            // suffix "FL" or "Value", in that letter case. A fee field named otherwise would be
            // missing from the list shown and fail the comparison.
            if (field.startsWith(QLatin1String("Value")) || field.endsWith(QLatin1String("FL")) ||
                (field.endsWith(QLatin1String("Value")) && field != QLatin1String("Value")))
                shown << g.Columns(c)->Caption().remove(QLatin1String("\r\n")) + "=" + field;
        }
        for (const reporttemplates::FeeItem& item : reporttemplates::FeeItems()) {
            const char* field = l.rates ? item.rateField : item.amountField;
            // A fee item may lack a field for one of the two tables. It is skipped there, as no
            // column can stand for it.
            if (!field) continue;
            expected << (l.rates ? reporttemplates::RateHeading(item) : reporttemplates::AmountHeading(item)) + "=" +
                            QLatin1String(field);
        }
        EXPECT_EQ(shown, expected);
    }
}

// One computed cell: the report key and the zero-based column choose the formula, and the row
// supplies the fields it reads under their real names.
struct UnboundCase {
    const char* name;
    const char* key;
    const char* row;  // SELECT list of one row
    int col;
    const char* value;  // "" unset
};

// Covers the cells computed by UnboundValue. A second quantity or indicator of zero or null counts
// as absent: 12.5 alone gives "12.500", with a second of 3 it gives "12.5/3". Chapters come from
// the leading number, so "302-1" belongs to 300 and "1" to 100, while a letter or an empty text
// leaves the cell unset.
TEST_F(ReportWindow, TheUnboundColumnsOfTheirReports) {
    // The fee is total less direct cost less share: 100 - 40 - 10 = 50, and its rate 50 / 40 =
    // 125.000 percent. Amounts are rounded to whole numbers first: 100.4, 39.6 and 9.5 become 100,
    // 40 and 10 and give the same rate, where the raw figures would give about 129.5. Halves go
    // up, 40.5 to 41. A direct cost of 0.4 rounds to zero, and the rate is then "0" instead of a
    // division by zero. The loss rate of 2.00 agrees with 1.5 + (3 - 1) * 0.25.
    const UnboundCase cases[] = {
        {"QuantityWithoutSecond", "GY01", "12.5 AS SLValue1, 0 AS SLValue2, 3 AS ZBValue1, 0 AS ZBValue2", 3, "12.500"},
        {"QuantityWithSecond", "GY01", "12.5 AS SLValue1, 3 AS SLValue2, 3 AS ZBValue1, 0 AS ZBValue2", 3, "12.5/3"},
        {"QuantityNullSecond", "GY01", "12.5 AS SLValue1, NULL AS SLValue2, 3 AS ZBValue1, 0 AS ZBValue2", 3, "12.500"},
        {"IndicatorWithoutSecond", "GY01", "1 AS SLValue1, 0 AS SLValue2, 2.345 AS ZBValue1, 0 AS ZBValue2", 5, "2.35"},
        {"IndicatorWithSecond", "GY01", "1 AS SLValue1, 2 AS SLValue2, 2.5 AS ZBValue1, 4 AS ZBValue2", 5, "2.5/4"},
        {"LossRate", "GY09", "1.5 AS SHRate, 3 AS ZXCount, 0.25 AS ZXRate", 9, "2.00"},
        {"LossRateNull", "GY09", "NULL AS SHRate, 3 AS ZXCount, 0.25 AS ZXRate", 9, ""},
        {"Chapter", "BD01_1", "'  302-1' AS strMe", 0, "300"},
        {"ChapterOne", "BD01_1", "'1' AS strMe", 0, "100"},
        {"ChapterLetter", "BD01_1", "'A-1' AS strMe", 0, ""},
        {"ChapterEmpty", "BD01_1", "'' AS strMe", 0, ""},
        {"Code", "BD04_1", "'1-1-1' AS CodeText, 100 AS JAValue, 40 AS RCJ999, 10 AS QTGC", 0, "1-1-1"},
        {"DirectCost", "BD04_2", "'x' AS CodeText, 100 AS JAValue, 40.5 AS RCJ999, 10 AS QTGC", 7, "41"},
        {"FeeRate", "BD04_1", "'x' AS CodeText, 100 AS JAValue, 40 AS RCJ999, 10 AS QTGC", 8, "125.000"},
        {"FeeRateRoundsFirst", "BD04_1", "'x' AS CodeText, 100.4 AS JAValue, 39.6 AS RCJ999, 9.5 AS QTGC", 8,
         "125.000"},
        {"FeeRateZeroDirect", "BD04_2", "'x' AS CodeText, 100 AS JAValue, 0.4 AS RCJ999, 10 AS QTGC", 8, "0"},
        {"Fee", "BD04_1", "'x' AS CodeText, 100 AS JAValue, 40 AS RCJ999, 10 AS QTGC", 9, "50"},
        {"OtherColumn", "GY01", "1 AS SLValue1, 0 AS SLValue2", 4, ""},
        {"OtherKey", "GY07", "1 AS SLValue1, 0 AS SLValue2", 3, ""},
    };
    for (const UnboundCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rep().datReport->SetRecordset(Sql(QStringLiteral("SELECT ") + QString::fromUtf8(c.row)));
        const auto rs = Rep().datReport->Recordset();
        // The row is handed over by its bookmark, so the recordset must stand on it before the
        // bookmark is taken.
        rs->MoveFirst();
        const platform::Variant v = Rep().UnboundValue(QString::fromLatin1(c.key), rs->Bookmark(), c.col);
        // Compared as text, so the number of decimals counts too: "12.500" and "12.5" differ. An
        // unset value reads as "".
        EXPECT_EQ(v.ToString(), QString::fromUtf8(c.value));
    }
}

// The analysis on the screen (标表4-1, 4-2) shows the apportioned share in a
// column of its own, so that 直接费 + 综合费 + 摊销费 = 合计: 306438 + 81679 +
// 7383 = 395500 for an item that received 7383.
TEST_F(ReportWindow, TheAnalysisColumnsAddUpToTheTotalWithTheApportionedShare) {
    grid::DataGrid g;
    grid::GridLayout::Apply(g, folder + QStringLiteral("Report.grx"), QStringLiteral("BD04"));
    // Columns are found by caption, so the test follows the layout if columns move. The check for
    // 摊销费 comes before its lookup because the map's [] would quietly add a missing caption with
    // index 0.
    std::map<QString, int> at;
    for (int c = 0; c < g.ColumnCount(); ++c) at[g.Columns(c)->Caption()] = c;
    ASSERT_TRUE(at.count(QStringLiteral("摊销费")));
    EXPECT_EQ(g.Columns(at[QStringLiteral("摊销费")])->DataField(), QStringLiteral("QTGC"));
    EXPECT_LT(at[QStringLiteral("综合费")], at[QStringLiteral("摊销费")]);
    EXPECT_LT(at[QStringLiteral("摊销费")], at[QStringLiteral("合计")]);
    // The amounts are whole numbers, so rounding changes none of them and the sum can be compared
    // exactly.
    Rep().datReport->SetRecordset(
        Sql(QStringLiteral("SELECT 'x' AS CodeText, 395500 AS JAValue, 306438 AS RCJ999, 7383 AS QTGC")));
    const auto rs = Rep().datReport->Recordset();
    rs->MoveFirst();
    const double direct = Rep().UnboundValue(QStringLiteral("BD04_1"), rs->Bookmark(), at[QStringLiteral("直接费")]).ToDouble();
    const double fees = Rep().UnboundValue(QStringLiteral("BD04_1"), rs->Bookmark(), at[QStringLiteral("综合费")]).ToDouble();
    EXPECT_EQ(direct + fees + rs->Fields(QStringLiteral("QTGC")).Value().ToDouble(),
              rs->Fields(QStringLiteral("JAValue")).Value().ToDouble());
}

// Ticking a page break renumbers the chapter shown from page 1; only column 0
// of the bill does it.
TEST_F(ReportWindow, PageBreaksRenumberTheChapterShown) {
    OpenFile(0, 12, QStringLiteral("标段甲"));
    // The new items sort behind the existing ones, so item 2 stands between 1.1.1 and 1.2. Chapter
    // 1 is thus not one unbroken run of rows in the file.
    project->Items(fid, {"1.2", "1.3", "3", "3.1"});
    W().tbList_XM->Select(QStringLiteral("报表"));
    Click("BD02");
    // The click shows chapter 1.1 first; this replaces it with the whole of chapter 1, whose rows
    // are the ones to be renumbered.
    Rep().datReport->SetRecordset(sys.db->BD02_Load(fid, QStringLiteral("1")));
    // Reads the numbers back from the table, not from the grid's recordset, so only what was
    // really stored counts. A null page would show as "-".
    auto pages = [&] {
        return Q().Rows(QStringLiteral("SELECT WBS || ':' || IFNULL(PageNo, '-') FROM List WHERE FID = %1 ORDER BY lngSort")
                            .arg(fid));
    };
    sys.db->Database()->Execute(QStringLiteral("UPDATE List SET PageBreak = 1 WHERE FID = %1 AND WBS = '1.2'").arg(fid));
    Rep().tdbgReport_AfterColUpdate(3);
    EXPECT_EQ(pages().join(' '), QStringLiteral("1:0 1.1:0 1.1.1:0 2:0 1.2:0 1.3:0 3:0 3.1:0")) << "another column";
    // Counting starts at 1 and goes up on a ticked row before that row gets its number: 1 and 1.1
    // get page 1, the ticked 1.2 gets 2, and 1.3 stays on 2.
    Rep().tdbgReport_AfterColUpdate(0);
    QStringList got = pages();
    EXPECT_TRUE(got.contains("1:1") && got.contains("1.1:1") && got.contains("1.2:2") && got.contains("1.3:2"))
        << got.join(' ').toStdString();
    EXPECT_TRUE(got.contains("3:0") && got.contains("2:0")) << "other chapters keep theirs";
    // On the first row every row of the chapter is on page 2 or later.
    sys.db->Database()->Execute(QStringLiteral("UPDATE List SET PageBreak = 1 WHERE FID = %1 AND WBS = '1'").arg(fid));
    // The tick was written by SQL behind the recordset, so it is read again before renumbering.
    // With 1 and 1.2 both ticked, item 1 already takes page 2 and 1.2 page 3.
    Rep().datReport->Requery();
    Rep().tdbgReport_AfterColUpdate(0);
    got = pages();
    EXPECT_TRUE(got.contains("1:2") && got.contains("1.1:2") && got.contains("1.2:3")) << got.join(' ').toStdString();
    // All ticks cleared: page 1.
    sys.db->Database()->Execute(QStringLiteral("UPDATE List SET PageBreak = NULL WHERE FID = %1").arg(fid));
    Rep().datReport->Requery();
    Rep().tdbgReport_AfterColUpdate(0);
    got = pages();
    EXPECT_TRUE(got.contains("1:1") && got.contains("1.2:1") && got.contains("1.3:1")) << got.join(' ').toStdString();
}

// Checks both sides of the width limit: 200 twips is refused and the former width restored, 400 is
// kept exactly as given.
TEST_F(ReportWindow, NarrowColumnsSpringBackAndTheEditCommandsDoNothing) {
    OpenFile(0, 10);
    W().tbList_XM->Select(QStringLiteral("报表"));
    Click("GY01");
    grid::DataGrid& g = *Rep().tdbgReport;
    const int before = g.Splits(0).Column(1).width;
    g.ResizeColumn(0, 1, 200);
    EXPECT_EQ(g.Splits(0).Column(1).width, before) << "narrower than 300 twips springs back";
    g.ResizeColumn(0, 1, 400);
    EXPECT_EQ(g.Splits(0).Column(1).width, 400);
    // The edit commands are the pane interface's own: nothing happens.
    PaneCommands& pane = Rep();
    // No answer is scripted, as the commands are expected to ask nothing.
    testsupport::ScriptedMsgBox boxes;
    // The row count before and after would show a paste that adds items or a delete that removes
    // them.
    const int rows = Q().Rows(QStringLiteral("SELECT WBS FROM List WHERE FID = %1").arg(fid)).size();
    pane.Data_Copy();
    pane.Data_Paste();
    pane.Data_Delete();
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT WBS FROM List WHERE FID = %1").arg(fid)).size(), rows);
}

}  // namespace
}  // namespace reportviewtest
