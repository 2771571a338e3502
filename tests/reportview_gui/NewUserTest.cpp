// As a new user works: the sample project, its route file computed, the tab
// "报表"; every entry clicked, one table previewed, searched from the
// navigator and exported, two ticked entries printed to the PDF printer.

#include <QDirIterator>

#include "compute/clsFile_XX_Comput.h"
#include "database/basPublic_Codes.h"
#include "platform/report_gui/Printers.h"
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

class NewUser : public ReportFixture {
protected:
    NewUser() : ReportFixture(testsupport::SystemDb::kWithSampleProject) {}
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
        compute::Comput(*file);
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
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(QStringLiteral("已将 2 张报表打印为 PDF 文件，保存在文件夹："), vb::vbNo);
        basMain::File_Print();
    }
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
