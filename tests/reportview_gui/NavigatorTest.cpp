// The navigator of the toolbar: its entries per report, the first entry loaded
// at once, a pick reloading the report, the search of an active preview, and
// "显示定额".

#include "bill/BillSeams.h"
#include "database/basPublic_Codes.h"
#include "reportview_gui/NavigatorGui.h"
#include "reportview_gui/ReportFixture.h"

namespace reportviewtest {
namespace {

class Navigator : public ReportFixture {
protected:
    grid::ComboBox& Combo() { return *frmMain::Instance().cbFX(); }
    QStringList Entries() {
        QStringList out;
        for (int i = 0; i < Combo().ListCount(); ++i) out << Combo().List(i) + "|" + QString::number(Combo().ItemData(i));
        return out;
    }
    // The WBS of the rows of the bound report, in order.
    QStringList Rows() {
        QStringList out;
        const auto rs = Rep().datReport->Recordset();
        if (!rs) return {QStringLiteral("<none>")};
        const auto c = rs->Clone();
        for (c->Requery(); !c->IsEOF(); c->MoveNext()) out << c->Fields(QStringLiteral("WBS")).Value().ToString();
        return out;
    }
    void Exec(const QString& sql) { sys.db->Database()->Execute(sql); }
    void AnalysisRows() {
        for (const char* row : {"'1.1', 0, 1, '101-1', '挖土方'", "'1.1', 1, 1, '1-1-1', '人工挖土'",
                                "'1.1.1', 0, 2, '102-1', NULL"})
            Exec(QStringLiteral("INSERT INTO BD04_4H (FID, WBS, DECount, FXCount, CodeText, Name) VALUES (%1, %2)")
                     .arg(fid)
                     .arg(QString::fromUtf8(row)));
    }
};

TEST_F(Navigator, TheBillsChaptersWithNoNameAndAPickLoadsTheChapter) {
    const auto file = OpenFile(0, 12, QStringLiteral("标段甲"));
    project->Items(fid, {"1.2", "1.2.1"});
    Exec(QStringLiteral("UPDATE List SET Name = NULL WHERE FID = %1 AND WBS = '1.2'").arg(fid));
    // The file's item list sees the rows written beside it.
    file->rsList->Requery();
    W().tbList_XM->Select(QStringLiteral("报表"));
    Click("BD02");
    const auto sorts = Q().Rows(QStringLiteral("SELECT lngSort FROM List WHERE FID = %1 AND Parent = '1' ORDER BY lngSort").arg(fid));
    ASSERT_EQ(sorts.size(), 2);
    EXPECT_EQ(Entries(), (QStringList{"n1.1|" + sorts[0], "无名称|" + sorts[1]}));
    EXPECT_EQ(Combo().ListIndex(), 0);
    EXPECT_EQ(Rows(), (QStringList{"1.1", "1.1.1"})) << "the first chapter at once";
    Combo().Pick(1);
    EXPECT_EQ(Rows(), (QStringList{"1.2", "1.2.1"}));
    // The bill report's chapter for the bill tools.
    ASSERT_TRUE(bill::BillReport::Get());
    EXPECT_EQ(bill::BillReport::Get()->ChapterItemData().ToInt(), sorts[1].toInt());
    EXPECT_TRUE(bill::BillReport::Get()->ShowsBill());
    Click("BD01");
    EXPECT_FALSE(bill::BillReport::Get()->ShowsBill()) << "the bill tools leave another report alone";
}

// The bill shown follows its file: when the bill's rows change behind the
// window (an apportioning, a coefficient, their undo) and the file says so,
// the grid shows the rows as they now are and stays on its item; another
// report in front is left alone.
TEST_F(Navigator, TheBillShownIsReadAgainOnItsItemWhenItsFileSaysItChanged) {
    const auto file = OpenFile(0, 12, QStringLiteral("标段甲"));
    W().tbList_XM->Select(QStringLiteral("报表"));
    Click("BD02");
    grid::DataGrid& g = *Rep().tdbgReport;
    ASSERT_EQ(g.RowCount(), 2);  // 1.1, 1.1.1
    ASSERT_TRUE(g.MoveTo(1, 1));
    project->Items(fid, {"1.1.2"});
    emit file->BillRowsChanged();
    EXPECT_EQ(g.RowCount(), 3);
    const auto rs = Rep().datReport->Recordset();
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields(QStringLiteral("WBS")).Value().ToString(), QStringLiteral("1.1.1"));

    Click("BD01");
    const int rows = g.RowCount();
    project->Items(fid, {"1.1.3"});
    emit file->BillRowsChanged();
    EXPECT_EQ(g.RowCount(), rows) << "another report in front is left alone";
}

// The comparison: the other cost files of the kind in the project's
// collection, the first one
// compared at once; each row of the open file shows its amount less the
// compared file's ("#,##0"), or its own amount where the other lacks the item.
TEST_F(Navigator, TheComparisonListsTheOtherFilesOfTheKindAndComparesThePick) {
    project = std::make_unique<testsupport::ComputProject>(sys.db, 0);
    auto& p = *project;
    dj = p.UnitPriceFile();
    fl = p.FeeRateFile();
    fid = p.CostFile(10, dj, fl, QStringLiteral("路线甲"));
    const std::int32_t other = p.CostFile(10, dj, fl, QStringLiteral("路线乙"));
    const std::int32_t third = p.CostFile(10, dj, fl, QStringLiteral("路线丙"));
    p.CostFile(11, dj, fl, QStringLiteral("桥梁"));  // another kind: not offered
    p.Items(fid, {"1", "1.1", "1.2"});
    p.Items(other, {"1", "1.1"});
    p.Items(third, {"1", "1.2"});
    for (const auto& [f, wbs, je] : {std::tuple{fid, "1", 3000.0}, {fid, "1.1", 1000.0}, {fid, "1.2", 2000.0},
                                     {other, "1", 1200.5}, {other, "1.1", 1200.5}, {third, "1", 50.0},
                                     {third, "1.2", 50.0}})
        Exec(QStringLiteral("UPDATE List SET JEValue = %1 WHERE FID = %2 AND WBS = '%3'")
                 .arg(je)
                 .arg(f)
                 .arg(QLatin1String(wbs)));
    p.Open(fid);
    // The files the user opened before, in the project's collection.
    for (const std::int32_t f : {other, third})
        basMain::gclsProject->mFiles_XX().File_Add(basPublic::File_Key(FType::LX, f));
    frmList_XM::Instance().Form_Activate();
    W().tbList_XM->Select(QStringLiteral("报表"));
    Click("GY01_2");
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("路线乙|%1").arg(other), QStringLiteral("路线丙|%1").arg(third)}));
    auto diffs = [&] {
        QStringList out;
        const auto rs = Rep().datReport->Recordset();
        if (!rs) return QStringList{QStringLiteral("<none>")};
        const auto c = rs->Clone();
        for (c->Requery(); !c->IsEOF(); c->MoveNext())
            out << c->Fields(QStringLiteral("WBS")).Value().ToString() + "|" +
                       c->Fields(QStringLiteral("Diff")).Value().ToString();
        return out;
    };
    EXPECT_EQ(diffs(), (QStringList{"1|1,800", "1.1|-201", "1.2|2,000"})) << "the first file compared at once";
    Combo().Pick(1);
    EXPECT_EQ(diffs(), (QStringList{"1|2,950", "1.1|1,000", "1.2|1,950"}));
}

TEST_F(Navigator, TheAnalysedItemsCodeAndNameAndTheQuotaBox) {
    OpenFile(0, 12, QStringLiteral("标段甲"));
    AnalysisRows();
    W().tbList_XM->Select(QStringLiteral("报表"));
    Click("BD04_2");
    EXPECT_EQ(Entries(), (QStringList{"101-1 挖土方|1", "102-1 |2"})) << "a Null name adds nothing";
    EXPECT_EQ(Rows(), (QStringList{"1.1", "1.1"})) << "the item's rows, quota rows included";
    Combo().Pick(1);
    EXPECT_EQ(Rows(), (QStringList{"1.1.1"}));
    // "显示定额" with BD04_1: the quota rows join the item rows, and go again.
    Click("BD04_1");
    EXPECT_EQ(Rows(), (QStringList{"1.1", "1.1.1"}));
    frmMain::Instance().chkDEShow()->SetValue(1);
    EXPECT_EQ(Rows(), (QStringList{"1.1", "1.1", "1.1.1"}));
    frmMain::Instance().chkDEShow()->SetValue(0);
    EXPECT_EQ(Rows(), (QStringList{"1.1", "1.1.1"}));
}

TEST_F(Navigator, AFileWithoutItemRowsLeavesTheComboEmptyAndLoadsNothing) {
    OpenFile(0, 10);
    W().tbList_XM->Select(QStringLiteral("报表"));
    Click("FB01");
    EXPECT_EQ(Combo().ListCount(), 0);
    EXPECT_EQ(Rep().datReport->Recordset(), nullptr);
}

TEST_F(Navigator, ThePreviewIsSearchedForTheTextAfterTheFirstBlank) {
    EXPECT_EQ(::Navigator::SearchText(QStringLiteral("101-1 挖土方 一")), QStringLiteral("挖土方 一"));
    EXPECT_EQ(::Navigator::SearchText(QStringLiteral("路线乙")), QStringLiteral("路线乙"));
    EXPECT_EQ(::Navigator::SearchText(QStringLiteral("102-1 ")), QString());

    Printer(9);
    StandIn(QStringLiteral("rptA4GY01"), false, QStringLiteral("总预算表"));
    OpenFile(0, 12, QStringLiteral("标段甲"));
    AnalysisRows();
    W().tbList_XM->Select(QStringLiteral("报表"));
    List().SetSelectedItem(List().Item("GY01"));
    basMain::File_PrintPreview();
    ASSERT_TRUE(frmPreview::Instance().Report());
    Rep().datReport->SetRecordset(nullptr);
    report::ReportViewer& viewer = *frmPreview::Instance().CRViewer91;
    ASSERT_EQ(ShellHost_Get().ActiveForm(), &frmPreview::Instance());
    Combo().Clear();
    Combo().AddItem(QStringLiteral("x n1.1.1"), 1);
    viewer.LastPage();
    Combo().Pick(0);
    EXPECT_EQ(viewer.CurrentPage(), viewer.Output().Find(QStringLiteral("n1.1.1")));
    EXPECT_EQ(Rep().datReport->Recordset(), nullptr) << "nothing else changes";
}

}  // namespace
}  // namespace reportviewtest
