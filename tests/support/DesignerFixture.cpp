/*
 * Opens the sample project as the program's open project for the report designers' tests and takes
 * a test from computed tables to laid-out output. SetUp puts the database and its folder into the
 * basMain globals, then loads the project and registers the designers. A test fills the work
 * tables with Compute, builds a context, creates a report from it and hands that to Output, which
 * reads its rows from the same database.
 */
#include "support/DesignerFixture.h"

#include "compute/clsFile_XX_Comput.h"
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
    file = OpenSampleProject(*sys.db);
    ASSERT_TRUE(file);
    reporttemplates::ReportDesigners_Register();
}

void DesignerFixture::TearDown() {
    // The file goes before the project, and both before Restore puts the earlier globals back; sys
    // still holds the database meanwhile.
    file.reset();
    basMain::gclsProject.reset();
    globals.Restore();
}

void DesignerFixture::Compute() {
    ScriptedMsgBox boxes;  // fails on any message
    compute::Comput(*file);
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
    // Emptied first so that only the names missed by this call are counted, and again below so
    // that they do not fail a later Create.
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
