#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <memory>

#include "platform/dao/Database.h"
#include "platform/report/DaoRowReader.h"
#include "platform/report_gui/Printers.h"
#include "platform/report_gui/ReportRenderer.h"
#include "platform/vb/Printer.h"
#include "reportview/basPublic_Report.h"

namespace testsupport {

// The report of the key as the factory makes it for the virtual PDF printer's
// paper (1 A3, 2 A4), written to the PDF file pdf; its text as pdftotext
// -layout reads it (the columns apart by blanks, as printed). A report the
// factory does not make, or a missing pdftotext (poppler-utils), fails the test.
inline QString PrintedLayoutText(const std::shared_ptr<dao::Database>& db, const QString& key, int paperSetting,
                                 const QString& pdf) {
    vb::SetCurrentPrinter(report::VirtualPdfPrinter(paperSetting));
    const std::unique_ptr<report::Report> rpt = basPublic::Report_Get(key);
    EXPECT_TRUE(rpt) << key.toStdString();
    if (!rpt) return {};
    report::DaoRowReader reader(db);
    const report::ReportOutput out = report::Compute(*rpt, reader);
    EXPECT_TRUE(report::ReportRenderer::ExportPdf(out, pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000)) << "pdftotext (poppler-utils) is missing";
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace testsupport
