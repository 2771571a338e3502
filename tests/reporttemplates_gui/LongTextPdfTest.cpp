// Texts longer than their cells, printed to PDF and read back with pdftotext
// -layout: a text that does not fit shrinks (or wraps where it may break) and
// prints whole, never cut at the cell's edge.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Database.h"
#include "platform/report_gui/ReportRenderer.h"
#include "support/DesignerFixture.h"
#include "support/ReportFixtures.h"

namespace reporttemplatesguitest {
namespace {

class LongTextPdf : public testsupport::DesignerFixture {
protected:
    // The report of the designer printed to a PDF, its text as pdftotext
    // -layout reads it, each line's runs of blanks squeezed to one.
    QString Printed(const QString& designer, const QString& key) {
        auto rpt = Create(designer, Context(key));
        EXPECT_TRUE(rpt);
        if (!rpt) return {};
        const report::ReportOutput out = Output(*rpt);
        const QString path = dir.filePath(designer + QStringLiteral(".pdf"));
        EXPECT_TRUE(report::ReportRenderer::ExportPdf(out, path));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000)) << "pdftotext (poppler-utils) is missing";
        QStringList lines;
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
            lines << line.simplified();
        return lines.join(QLatin1Char('\n'));
    }
    QTemporaryDir dir;
};

// Table 06 of a feasibility estimate: an item's calculation is a formula in
// the column "说明及计算式", and in the narrower "备注" the same formula with
// its figures; on A3 and on A4 each prints whole on the item's line (a
// formula broken inside a number reads as other numbers), beside the item's
// name and amount.
TEST_F(LongTextPdf, TableSixPrintsALongFormulaWhole) {
    pType = 4;
    Compute();
    const struct Case {
        const char* formula;
        const char* note;
    } cases[] = {
        {"{定额建安费}*3%", "(1753173+131224)*3/100"},
        {"(1753173+131224+2203345+908124)*0.275/100", ""},
        {"(1753173+131224)*3/100", "(1753173+131224)*3/100"},
    };
    const QStringList items =
        Rows("SELECT rowid FROM GYBB06 WHERE FID = 110 AND Name <> '' ORDER BY lngSort, ItemCount");
    ASSERT_GE(items.size(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        sys.db->Database()->Execute(QStringLiteral("UPDATE GYBB06 SET ComputFml = '%1', Note = '%2', JEValue = %3, "
                                                   "Name = '费用%4' WHERE rowid = %5")
                                        .arg(QString::fromUtf8(cases[i].formula), QString::fromUtf8(cases[i].note))
                                        .arg(50000 + i)
                                        .arg(i + 1)
                                        .arg(items[i]));
    for (const char* designer : {"rptGY06", "rptA4GY06"}) {
        SCOPED_TRACE(designer);
        const QString text = Printed(QString::fromLatin1(designer), QStringLiteral("GY06"));
        for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
            QString line;
            for (const QString& l : text.split(QLatin1Char('\n')))
                if (l.contains(QStringLiteral("费用%1").arg(i + 1))) line = l;
            const QString formula = QString::fromUtf8(cases[i].formula), note = QString::fromUtf8(cases[i].note);
            EXPECT_TRUE(line.contains(formula + QStringLiteral(" %1").arg(50000 + i)))
                << formula.toStdString() << "\n" << text.toStdString();
            if (!note.isEmpty()) {
                EXPECT_TRUE(line.endsWith(QStringLiteral("%1 ").arg(50000 + i) + note)) << line.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace reporttemplatesguitest
