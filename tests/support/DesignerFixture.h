#pragma once

// The printed report designers' tests: the shipped sample project (PID 1)
// opened as the project manager opens it, its route file 110 ("示例路线",
// unit-price file 108, fee-rate file 109) selected, and the designers' context
// built from it by the report factory's own code.
//
//   class MyTest : public testsupport::DesignerFixture {};
//   TEST_F(MyTest, ...) {
//       pType = 4;                      // project kind, title style, file kind
//       Compute();                      // the work tables, once per test
//       auto rpt = Create("rptGY03", Context("GY03"));
//       const report::ReportOutput out = Output(*rpt);
//   }
//
// Core only: the PDF tests of the designers use it as well.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "platform/report/Report.h"
#include "platform/report/ReportDesigners.h"
#include "platform/report/ReportLayout.h"
#include "support/GlobalsGuard.h"
#include "support/SystemDb.h"

class clsFile_XX;

namespace testsupport {

class DesignerFixture : public ::testing::Test {
protected:

    void SetUp() override;
    void TearDown() override;

    // Computes the selected file (造价计算) and sums the project (tables 01-1
    // and 02-1), failing the test on any message box.
    void Compute();

    // The context the report factory gives a designer of the key, with the
    // project kind and title style below; the file kind below when it is not 0.
    report::DesignerContext Context(const QString& key);

    // A new report of the named designer (every designer registered first).
    // Fails the test on a text name that the template lacks.
    std::unique_ptr<report::Report> Create(const QString& name, const report::DesignerContext& c);

    // The report's table of rows and laid-out pages, read from the system database.
    report::ReportOutput Output(const report::Report& rpt);

    // Rows of a query on the system database, fields joined by "|".
    QStringList Rows(const QString& sql);

    // Settable before Context: the project's kind and title style, and the
    // selected file's kind as the context gives it (0: the file's own, 10).
    std::int16_t pType = 0;
    std::int16_t chkJSTitle = 0;
    std::int16_t intFType = 0;

    GlobalsGuard globals;
    SystemDb sys{SystemDb::kWithSampleProject};
    std::shared_ptr<clsFile_XX> file;
};

}  // namespace testsupport
