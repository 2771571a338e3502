// As a new user works: the sample project, its route file computed, the tab
// "报表"; every entry clicked, one table previewed, searched from the
// navigator and exported, two ticked entries printed to the PDF printer.

#include <QDirIterator>

#include "database/basPublic_Codes.h"
#include "platform/report/Printers.h"
#include "platform/vb/CommonDialog.h"
#include "project/basPublic.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "reporttemplates/ReportDesigners_Register.h"
#include "reportview_gui/ReportFixture.h"
#include "support/ReportFixtures.h"

namespace reportviewtest {
namespace {

constexpr std::int32_t kSampleUnitPrices = 108, kSampleFeeRates = 109, kSampleRoute = 110;

class NewUser : public ReportFixture {
protected:
    NewUser() : ReportFixture(testsupport::SystemDb::kWithSampleProject) {}
    // The sample project opened as the project manager opens it, its route file selected.
    std::shared_ptr<clsFile_XX> OpenSample() {
        basMain::intSkip = 0;
        basMain::intZJQF = 0;
        basMain::FLClass_Init();
        basMain::gclsProject = std::make_shared<clsProject>();
        basMain::gclsProject->PID = 1;
        basMain::gclsProject->PType = 0;
        sys.db->tblProject->Seek(QStringLiteral("="), {1});
        const auto opener = sys.db->ProjectOpener;
        sys.db->ProjectOpener = nullptr;
        sys.db->ProjOpen();
        sys.db->ProjectOpener = opener;
        for (const QString& link : Q().Rows(QStringLiteral("SELECT FType, FID FROM Proj_File WHERE PID = 1 AND FType "
                                                           "IN (1, 3, 5, 7) ORDER BY FID"))) {
            const QStringList parts = link.split(QLatin1Char('|'));
            basMain::gclsProject->mFiles_DE().File_Add(
                basPublic::File_Key(static_cast<std::int16_t>(parts[0].toInt()), parts[1].toInt()));
        }
        basMain::gclsProject->mFiles_DJ().File_Add(basPublic::File_Key(8, kSampleUnitPrices));
        basMain::gclsProject->mFiles_FL().File_Add(basPublic::File_Key(9, kSampleFeeRates));
        const QString key = basPublic::File_Key(10, kSampleRoute);
        basMain::gclsProject->mFiles_XX().File_Add(key);
        basMain::gclsProject->mFiles_XX().List_Load(key);
        return basMain::gclsProject->mFiles_XX().SelectedFile();
    }
    int RowCount() {
        const auto rs = Rep().datReport->Recordset();
        if (!rs) return -1;
        const auto c = rs->Clone();
        int n = 0;
        for (c->Requery(); !c->IsEOF(); c->MoveNext()) ++n;
        return n;
    }
};

TEST_F(NewUser, ComputesTheSampleRouteAndWorksItsReports) {
    vb::SetCurrentPrinter(report::VirtualPdfPrinter(2));
    // The program's designers print (the fixture leaves stand-ins only).
    reporttemplates::ReportDesigners_Register();
    const auto file = OpenSample();
    ASSERT_TRUE(file);
    {
        testsupport::ScriptedMsgBox boxes;  // fails on any question
        file->Comput();
    }
    W().Form_Activate();
    W().tbList_XM->Select(QStringLiteral("报表"));
    ASSERT_EQ(List().Count(), 17);
    // Every entry clicked: no message but 01-1's; rows for the tables the computation fills.
    const QStringList filled = {"GY01", "GY04", "GY04_1", "GY07", "FB01"};
    for (const QString& key : Keys()) {
        SCOPED_TRACE(key.toStdString());
        testsupport::ScriptedMsgBox boxes;
        // The project summary has not run yet: table 01-1 says it has no data.
        if (key == QLatin1String("GY01_1")) boxes.Expect(QStringLiteral("报表无数据!"), vb::vbOK);
        Click(key);
        if (filled.contains(key)) {
            EXPECT_GT(RowCount(), 0);
        }
    }
    // The preview of table 01, searched from the navigator and exported.
    List().SetSelectedItem(List().Item("GY01"));
    basMain::File_PrintPreview();
    report::ReportViewer& viewer = *frmPreview::Instance().CRViewer91;
    ASSERT_GT(viewer.PageCount(), 0);
    grid::ComboBox& combo = *frmMain::Instance().cbFX();
    combo.Clear();
    const QString name = Q().Rows(QStringLiteral("SELECT Name FROM List WHERE FID = 110 ORDER BY lngSort DESC")).value(0);
    combo.AddItem(QStringLiteral("x ") + name, 1);
    viewer.LastPage();
    combo.Pick(0);
    EXPECT_EQ(viewer.CurrentPage(), viewer.Output().Find(name));
    const QString pdf = folder + QStringLiteral("总预算表.pdf");
    const auto chooser = vb::SetFileChooser([pdf](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Choose({pdf}); });
    viewer.SavePdf();
    vb::SetFileChooser(chooser);
    // The titles' wide gaps are ideographic spaces: compared without them.
    const auto squash = [](QString text) { return text.remove(QChar(0x3000)); };
    EXPECT_TRUE(squash(reporttest::PdfText(pdf)).contains(QStringLiteral("总预算表")));
    // Two ticked entries to the PDF printer.
    grid::ListView::SetChecked(List().Item("GY01"), true);
    grid::ListView::SetChecked(List().Item("GY07"), true);
    List().SetSelectedItem(nullptr);
    basMain::File_Print();
    QStringList jobs;
    QDirIterator it(folder + QStringLiteral("打印输出"), {QStringLiteral("*.pdf")}, QDir::Files);
    while (it.hasNext()) jobs << it.next();
    ASSERT_EQ(jobs.size(), 2);
    jobs.sort();
    QString texts;
    for (const QString& job : jobs) texts += squash(reporttest::PdfText(job));
    EXPECT_TRUE(texts.contains(QStringLiteral("总预算表")));
    EXPECT_TRUE(texts.contains(QStringLiteral("人工、材料、机械单价汇总表")));
    EXPECT_TRUE(texts.contains(QStringLiteral("示例公路改建工程预算")));
    EXPECT_TRUE(texts.contains(QStringLiteral("编制范围：示例路线")));
}

}  // namespace
}  // namespace reportviewtest
