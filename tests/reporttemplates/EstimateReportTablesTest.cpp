// The estimate designers over the computed sample route file: each report's
// table of rows and its pages, the rows a key selects, and the comparison
// that names and shows one compared file.

#include <gtest/gtest.h>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Database.h"
#include "platform/vb/Printer.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttemplates/ReportFrame.h"
#include "reportview/basPublic_Report.h"
#include "support/DesignerFixture.h"

#include <QLocale>

namespace reporttemplatestest {
namespace {

class EstimateReports : public testsupport::DesignerFixture {
protected:
    // Every text the designer set (a text differing from the template's) and the title.
    static QStringList SetTexts(const report::Report& rpt) {
        QStringList texts{rpt.Title()};
        for (const QString& name : rpt.TextNames())
            if (!rpt.Text(name).isEmpty()) texts << rpt.Text(name);
        return texts;
    }
    // The set texts that the report footer prints (a total row's figures):
    // they come after the last row, on the last page.
    static QStringList FooterTexts(const report::Report& rpt) {
        QStringList texts;
        for (const report::Section& s : rpt.sections)
            if (s.kind == report::SectionKind::ReportFooter)
                for (const report::ReportItem& item : s.items)
                    if (item.kind == report::ItemKind::NamedText && !rpt.Text(item.text).isEmpty())
                        texts << rpt.Text(item.text);
        return texts;
    }
};

// A second route file of the sample project, 120 "路线乙": the items of the
// route file with twice its amounts, and one item of its own.
constexpr std::int32_t kSecondRoute = 120;

class EstimateComparison : public EstimateReports {
protected:
    void AddSecondRoute() {
        auto& db = *sys.db->Database();
        db.Execute(
            QStringLiteral("INSERT INTO FileName (FID, FType, Name, UserName) VALUES (120, 10, '路线乙', 'ADMIN')"));
        db.Execute(QStringLiteral("INSERT INTO Proj_File (PID, FID, FType) VALUES (1, 120, 10)"));
        db.Execute(
            QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) SELECT 120, Row, PValue FROM Propertys "
                           "WHERE FID = 110"));
        db.Execute(
            QStringLiteral("INSERT INTO List (FID, WBS, Parent, Class, intMe, strMe, Name, Unit, lngSort, "
                           "JEValue) SELECT 120, WBS, Parent, Class, intMe, strMe, Name, Unit, lngSort, "
                           "JEValue * 2 FROM List WHERE FID = 110"));
        db.Execute(
            QStringLiteral("INSERT INTO List (FID, WBS, Parent, Class, intMe, strMe, Name, lngSort, JEValue) "
                           "VALUES (120, '9.9', '9', 2, 9, '9', '只在乙', 999, 5)"));
        basMain::gclsProject->mFiles_XX().File_Add(basPublic::File_Key(FType::LX, kSecondRoute));
        const QString key = basPublic::File_Key(FType::LX, testsupport::kSampleRouteFID);
        basMain::gclsProject->mFiles_XX().List_Load(key);
        file = basMain::gclsProject->mFiles_XX().SelectedFile();
        ASSERT_EQ(file->FID(), testsupport::kSampleRouteFID);
    }
    // The comparison as the factory prints it, on an A3 printer.
    std::unique_ptr<report::Report> PrintComparison() {
        vb::Printer p;
        p.DeviceName = QStringLiteral("HP LaserJet");
        p.PaperSize = report::kPaperA3;
        vb::SetCurrentPrinter(p);
        return basPublic::Report_Get(QStringLiteral("GY01_2"));
    }
};

// Every designer of the group prints the computed file: rows, the title and
// every text it set on the first page (a total row's texts on the last), the
// page footer on each page.
TEST_F(EstimateReports, EveryDesignerPrintsTheComputedFileWithItsTitleAndTexts) {
    Compute();
    const char* const names[] = {"rptFB01",   "rptGY01",   "rptA4GY01", "rptGY01_1",   "rptA4GY01_1",
                                 "rptGY01_2", "rptGY02",   "rptA4GY02", "rptGY02_1",   "rptA4GY02_1",
                                 "rptGY03",   "rptA4GY03", "rptKX09",   "rptA4KX09",   "rptA4JY07",
                                 "rptGY04",   "rptA4GY04", "rptGY04_1", "rptA4GY04_1", "rptGY05",
                                 "rptA4GY05", "rptGY06",   "rptA4GY06", "rptGY07",     "rptA4GY07"};
    for (const std::int16_t kind : {0, 4, 6}) {
        pType = kind;
        for (const char* n : names) {
            SCOPED_TRACE(testing::Message() << n << " PType " << kind);
            const QString name = QString::fromLatin1(n);
            const QString key = name.mid(name.startsWith(QStringLiteral("rptA4")) ? 5 : 3);
            const auto rpt = Create(name, Context(key));
            ASSERT_TRUE(rpt);
            const report::ReportOutput out = Output(*rpt);
            EXPECT_GT(out.rows.size(), 0u);
            ASSERT_GT(out.PageCount(), 0);
            const QStringList footer = FooterTexts(*rpt);
            for (const QString& text : SetTexts(*rpt))
                EXPECT_EQ(out.Find(text), footer.contains(text) ? out.PageCount() - 1 : 0) << text.toStdString();
            for (int p = 0; p < out.PageCount(); ++p)
                EXPECT_TRUE(
                    out.pages[p].Texts().contains(QStringLiteral("第 %1 页 共 %2 页").arg(p + 1).arg(out.PageCount())));
        }
    }
}

// "显示定额" unticked: the item rows (DECount 0) alone; ticked: with the quota
// rows, in the screen loader's order.
TEST_F(EstimateReports, TableThreeListsQuotaRowsOnlyWithTheBoxTicked) {
    Compute();
    const QString fid = QString::number(testsupport::kSampleRouteFID);
    const QStringList items =
        Rows("SELECT FXCount, DECount FROM GYBB03 WHERE FID = " + fid + " AND DECount = 0 ORDER BY FXCount");
    const QStringList all =
        Rows("SELECT FXCount, DECount FROM GYBB03 WHERE FID = " + fid + " ORDER BY FXCount, DECount");
    ASSERT_GT(all.size(), items.size());
    for (const int ticked : {0, 1}) {
        SCOPED_TRACE(ticked);
        for (const char* name : {"rptGY03", "rptA4KX09", "rptA4JY07"}) {
            report::DesignerContext c = Context(QStringLiteral("GY03"));
            c.chkDEShow = ticked;
            const report::ReportOutput out = Output(*Create(QString::fromLatin1(name), c));
            QStringList rows;
            for (const report::Row& r : out.rows)
                rows << report::FieldValue(r, QStringLiteral("GYBB03.FXCount")).ToString() + QLatin1Char('|') +
                            report::FieldValue(r, QStringLiteral("GYBB03.DECount")).ToString();
            EXPECT_EQ(rows, ticked ? all : items) << name;
        }
    }
    // The total row: "合计" with the file's totals, once, on the last page.
    const auto rpt = Create(QStringLiteral("rptGY03"), Context(QStringLiteral("GY03")));
    const report::ReportOutput out = Output(*rpt);
    const QString total = Rows("SELECT JAValue FROM GYBB03_Sum WHERE FID = " + fid).value(0);
    ASSERT_FALSE(total.isEmpty());
    EXPECT_EQ(out.Find(QStringLiteral("合计")), out.PageCount() - 1);
    EXPECT_GE(out.Find(QString::number(qRound64(total.toDouble()))), 0);
}

// The project summaries select by project and file kind, not by file: two
// route files print the same summary whichever is selected.
TEST_F(EstimateReports, TheProjectSummariesPrintTheSameForEveryFileOfTheKind) {
    Compute();
    for (const char* name : {"rptGY01_1", "rptA4GY02_1"}) {
        SCOPED_TRACE(name);
        const QString key = QString::fromLatin1(name).endsWith(QStringLiteral("01_1")) ? QStringLiteral("GY01_1")
                                                                                       : QStringLiteral("GY02_1");
        report::DesignerContext selected = Context(key);
        report::DesignerContext other = selected;
        other.FID = kSecondRoute;
        other.fileName = QStringLiteral("路线乙");
        const report::ReportOutput a = Output(*Create(QString::fromLatin1(name), selected));
        const report::ReportOutput b = Output(*Create(QString::fromLatin1(name), other));
        ASSERT_GT(a.rows.size(), 0u);
        EXPECT_EQ(a.rows, b.rows);
        EXPECT_EQ(a.PageCount(), b.PageCount());
        // Another kind of the project has no summary.
        report::DesignerContext bridge = selected;
        bridge.intFType = 11;
        EXPECT_TRUE(Output(*Create(QString::fromLatin1(name), bridge)).rows.empty());
    }
}

// A file without a fee-rate file prints table 04 with its title and texts and no rows.
TEST_F(EstimateReports, AFeeRateFileNumberZeroPrintsTitleAndTextsWithoutRows) {
    report::DesignerContext c = Context(QStringLiteral("GY04"));
    EXPECT_GT(Output(*Create(QStringLiteral("rptGY04"), c)).rows.size(), 0u);
    c.FileProperty = [](const QString&) { return 0.0; };
    const auto rpt = Create(QStringLiteral("rptGY04"), c);
    EXPECT_EQ(rpt->RecordSelectionFormula(), QStringLiteral("{List_FL.FID}=0"));
    const report::ReportOutput out = Output(*rpt);
    EXPECT_TRUE(out.rows.empty());
    ASSERT_EQ(out.PageCount(), 1);
    EXPECT_EQ(out.Find(QStringLiteral("其他直接费、现场经费及间接费综合费率计算表")), 0);
    EXPECT_EQ(out.Find(QStringLiteral("示例公路改建工程预算")), 0);
    EXPECT_EQ(out.Find(QStringLiteral("示例路线")), 0);
}

// The comparison names the file whose amounts it shows: without a navigator
// the first other route file of the project, its rows loaded before the table
// is built, whatever the last comparison left.
TEST_F(EstimateComparison, TheComparedFileIsNamedAndShownTogether) {
    AddSecondRoute();
    auto& db = *sys.db->Database();
    db.Execute(QStringLiteral("DELETE FROM GYBB01_2"));
    db.Execute(QStringLiteral("INSERT INTO GYBB01_2 (WBS, JEValue) VALUES ('1', 1)"));
    const auto rpt = PrintComparison();
    ASSERT_TRUE(rpt);
    EXPECT_EQ(rpt->Text(QStringLiteral("txtCompareFile")), QStringLiteral("路线乙"));
    const report::ReportOutput out = Output(*rpt);
    ASSERT_EQ(out.rows.size(), static_cast<size_t>(Rows("SELECT COUNT(*) FROM List WHERE FID = 110").value(0).toInt()));
    int compared = 0;
    for (const report::Row& r : out.rows) {
        const platform::Variant own = report::FieldValue(r, QStringLiteral("List.JEValue"));
        const platform::Variant other = report::FieldValue(r, QStringLiteral("GYBB01_2.JEValue"));
        if (own.IsNull()) continue;
        ASSERT_FALSE(other.IsNull()) << report::FieldValue(r, QStringLiteral("List.WBS")).ToString().toStdString();
        EXPECT_DOUBLE_EQ(other.ToDouble(), own.ToDouble() * 2);
        ++compared;
    }
    EXPECT_GT(compared, 10);
    // The difference column: own less compared ("1" of 52936115: -52,936,115).
    const QString first = Rows("SELECT JEValue FROM List WHERE FID = 110 AND WBS = '1'").value(0);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(out.Find(QLocale(QLocale::English).toString(-qRound64(first.toDouble()))), 0);
}

// The navigator's entry wins while the navigator holds the comparison's list.
TEST_F(EstimateComparison, TheNavigatorsEntryIsTheComparedFileWhileItHoldsTheList) {
    AddSecondRoute();
    struct Hook : ReportGetHook {
        void CommitReportGrid() override {}
        int chkDEShow() override { return 0; }
        QString NavigatorText() override { return QStringLiteral("示例路线"); }
        bool NavigatorCompareFile(std::int32_t& fid, QString& name) override {
            fid = 110;
            name = QStringLiteral("示例路线");
            return true;
        }
    } hook;
    ReportGetHook* saved = ReportGetHook::Get();
    ReportGetHook::Install(&hook);
    const auto rpt = PrintComparison();
    ReportGetHook::Install(saved);
    ASSERT_TRUE(rpt);
    EXPECT_EQ(rpt->Text(QStringLiteral("txtCompareFile")), QStringLiteral("示例路线"));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM GYBB01_2 WHERE JEValue IS NOT NULL"),
              Rows("SELECT COUNT(*) FROM List WHERE FID = 110 AND JEValue IS NOT NULL"));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM GYBB01_2 WHERE WBS = '9.9'"), QStringList{"0"});
}

// Without another file of the kind the label and the compared amounts stay empty.
TEST_F(EstimateComparison, WithoutAnotherFileOfTheKindBothStayEmpty) {
    auto& db = *sys.db->Database();
    db.Execute(QStringLiteral("INSERT INTO GYBB01_2 (WBS, JEValue) VALUES ('1', 1)"));
    const auto rpt = PrintComparison();
    ASSERT_TRUE(rpt);
    EXPECT_EQ(rpt->Text(QStringLiteral("txtCompareFile")), QString());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM GYBB01_2"), QStringList{"0"});
    const report::ReportOutput out = Output(*rpt);
    ASSERT_GT(out.rows.size(), 0u);
    for (const report::Row& r : out.rows)
        EXPECT_TRUE(report::FieldValue(r, QStringLiteral("GYBB01_2.JEValue")).IsNull());
}

}  // namespace
}  // namespace reporttemplatestest
