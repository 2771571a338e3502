#include "support/DesignerFixture.h"

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/DaoRowReader.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttemplates/ReportDesigners_Register.h"
#include "reporttemplates/ReportFrame.h"
#include "reportview/basPublic_Report.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"

namespace testsupport {

void DesignerFixture::SetUp() {
    basMain::gclsDB_Tarvo = sys.db;
    basMain::strAppPath = sys.Folder() + QStringLiteral("/");
    basMain::intSkip = 0;
    basMain::intZJQF = 0;
    basMain::intSumClass = 0;
    basMain::FLClass_Init();
    basMain::gclsProject = std::make_shared<clsProject>();
    basMain::gclsProject->PID = 1;
    basMain::gclsProject->PType = 0;
    sys.db->tblProject->Seek(QStringLiteral("="), {1});
    ASSERT_FALSE(sys.db->tblProject->NoMatch());
    const auto opener = sys.db->ProjectOpener;
    sys.db->ProjectOpener = nullptr;
    sys.db->ProjOpen();
    sys.db->ProjectOpener = opener;
    for (const QString& link :
         Rows("SELECT FType, FID FROM Proj_File WHERE PID = 1 AND FType IN (1, 3, 5, 7) ORDER BY FID")) {
        const QStringList parts = link.split(QLatin1Char('|'));
        ASSERT_TRUE(basMain::gclsProject->mFiles_DE().File_Add(
            basPublic::File_Key(static_cast<std::int16_t>(parts[0].toInt()), parts[1].toInt())));
    }
    basMain::gclsProject->mFiles_DJ().File_Add(basPublic::File_Key(8, kSampleUnitPriceFID));
    basMain::gclsProject->mFiles_FL().File_Add(basPublic::File_Key(9, kSampleFeeRateFID));
    const QString key = basPublic::File_Key(10, kSampleRouteFID);
    basMain::gclsProject->mFiles_XX().File_Add(key);
    basMain::gclsProject->mFiles_XX().List_Load(key);
    file = basMain::gclsProject->mFiles_XX().SelectedFile();
    ASSERT_TRUE(file);
    reporttemplates::ReportDesigners_Register();
}

void DesignerFixture::TearDown() {
    file.reset();
    basMain::gclsProject.reset();
    globals.Restore();
}

void DesignerFixture::Compute() {
    ScriptedMsgBox boxes;  // fails on any message
    file->Comput();
    basMain::gclsProject->mFiles_XX().Sum();
}

report::DesignerContext DesignerFixture::Context(const QString& key) {
    basMain::gclsProject->PType = pType;
    basMain::gclsProject->chkJSTitle = chkJSTitle;
    report::DesignerContext c = basPublic::Report_Context(key);
    if (intFType != 0) c.intFType = intFType;
    return c;
}

std::unique_ptr<report::Report> DesignerFixture::Create(const QString& name, const report::DesignerContext& c) {
    reporttemplates::ClearMissingTexts();
    auto rpt = report::Designers::Create(name, c, sys.db.get());
    EXPECT_EQ(reporttemplates::MissingTexts(), QStringList()) << name.toStdString();
    reporttemplates::ClearMissingTexts();
    return rpt;
}

report::ReportOutput DesignerFixture::Output(const report::Report& rpt) {
    report::DaoRowReader reader(sys.db->Database());
    return report::Compute(rpt, reader);
}

QStringList DesignerFixture::Rows(const QString& sql) { return Query(*sys.db->Database()).Rows(sql); }

}  // namespace testsupport
