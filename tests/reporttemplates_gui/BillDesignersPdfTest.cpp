// The bill designers printed through the report factory on the virtual PDF
// printer, on A3 and on A4: every report of a computed bid section comes out
// as a PDF whose pages have the designer's orientation, whose text extracts as
// written (title, texts, cells) and whose font maps the title's characters.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <map>

#include "../reporttemplates/BillSampleFixture.h"
#include "database/ProgramState.h"
#include "platform/report/DaoRowReader.h"
#include "platform/report/ReportLayout.h"
#include "platform/report_gui/Printers.h"
#include "platform/report_gui/ReportRenderer.h"
#include "platform/vb/App.h"
#include "platform/vb/Printer.h"
#include "reportview/basPublic_Report.h"
#include "support/ReportFixtures.h"

namespace billpdftest {
namespace {

// The page size of a PDF in points, "595x842", from pdfinfo.
QString BillPdfPageSize(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(p.waitForFinished(30000)) << "pdfinfo is missing (poppler-utils)";
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const auto m = size.match(info);
    return m.hasMatch() ? QString::number(qRound(m.captured(1).toDouble())) + QLatin1Char('x') +
                              QString::number(qRound(m.captured(2).toDouble()))
                        : QString();
}

QString BillNoBlanks(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

class BillPdf : public billsampletest::BillSampleFile {
protected:
    void SetUp() override {
        BillSampleFile::SetUp();
        vb::SetAppPath(out.path());
    }
    QTemporaryDir out;
};

struct BillPdfCase {
    const char* key;
    int chkJX;
    bool landscape;
    const char* title;    // as extracted, without blanks
    QStringList texts;    // extracted, without blanks
};

TEST_F(BillPdf, EveryBillReportPrintsOnA3AndA4) {
    const BillPdfCase cases[] = {
        {"BD01", 0, false, "工程量清单汇总表", {"路线1", "投标报价", "4068"}},
        {"BD01_1", 0, false, "专项暂定金额汇总表", {"n1.3"}},
        {"BD02", 0, false, "工程量清单", {"路线1", "n1.1.1", "n1.4.2", "490.14"}},
        {"BD02_1", 0, true, "各标段主要项目数量单价表", {"路线1", "n1.2", "490.14"}},
        {"BD02_2", 0, true, "各标段主要材料数量单价表", {"路线1", "r405", "7.088"}},
        {"BD03", 0, false, "计日工汇总表", {"路线1", "n15.3", "1500"}},
        {"BD03_1", 0, false, "计日工劳务单价表", {"普工", "计日工劳务小计（结转计日工汇总表）"}},
        {"BD03_3", 0, false, "计日工施工机械单价表", {"装载机", "租价(元/小时)", "计日工施工机械小计（结转计日工汇总表）"}},
        {"BD03_2", 0, false, "计日工材料单价表", {"水泥", "路线1"}},
        {"BD04_1", 0, true, "单价分析表", {"路线1", "n1.1.1", "980"}},
        {"BD04_2", 0, true, "单价分析表", {"n1.2", "392.00"}},  // the quota row at its item's rounded amount
        {"BD04_3", 0, true, "单价分析表", {"其他材料费", "其他机械使用费", "125.00", "r101"}},
        {"BD04_4", 0, true, "单价分析表", {"其他材料费", "其他机械使用费", "125.00", "r999"}},
        {"BD04_5", 0, false, "工程项目单价构成表", {"路线1", "n1.1.1"}},
        {"BD04_5", 1, false, "工程项目单价构成表", {"n1.1.1"}},
        {"BD04_6", 0, true, "单价分析表", {"r405", "1%", "4%", "3.41%"}},
        {"BD04_6", 1, true, "工程项目单价分析表", {"r405", "1%", "4%", "3.41%"}},
        {"BD05", 0, false, "主要工料机用量分析表", {"路线1", "r101", "n1.2"}},
    };
    report::DaoRowReader reader(sys.db->Database());
    for (const int paper : {1, 2}) {  // the setting: 1 A3, else A4
        for (const BillPdfCase& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " jx " + std::to_string(c.chkJX) + " paper " + std::to_string(paper));
            vb::SetCurrentPrinter(report::VirtualPdfPrinter(paper));
            basMain::intJX = static_cast<std::int16_t>(c.chkJX);
            const auto rpt = basPublic::Report_Get(QString::fromLatin1(c.key));
            ASSERT_TRUE(rpt);
            EXPECT_EQ(rpt->orientation, c.landscape ? report::kLandscape : report::kPortrait);
            const report::ReportOutput output = report::Compute(*rpt, reader);
            ASSERT_GE(output.PageCount(), 1);
            const QString pdf = report::ReportRenderer::PrintToCurrentPrinter(output, QString::fromLatin1(c.key));
            ASSERT_FALSE(pdf.isEmpty());
            const QString size = paper == 1 ? (c.landscape ? "1191x842" : "842x1191")
                                            : (c.landscape ? "842x595" : "595x842");
            EXPECT_EQ(BillPdfPageSize(pdf), size);
            const QString text = reporttest::PdfText(pdf);
            EXPECT_EQ(text.count(QString::fromUtf8(c.title)), output.PageCount()) << text.toStdString();
            for (const QString& t : c.texts) EXPECT_TRUE(text.contains(BillNoBlanks(t))) << t.toStdString();
            // The character map of the font holds the title's first character.
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            const QByteArray maps = (bytes + reporttest::InflatedStreams(bytes)).toUpper();
            const QString first = QString::fromUtf8(c.title).left(1);
            EXPECT_TRUE(maps.contains(QByteArray::number(first.at(0).unicode(), 16).toUpper()))
                << "no character map entry for " << first.toStdString();
        }
    }
    basMain::intJX = 0;
}

// The bill report of the key printed on A3 (1) or A4 (2), as pdftotext
// -layout reads it.
QString BillPrinted(const std::shared_ptr<dao::Database>& db, const QTemporaryDir& dir, const QString& key, int paper) {
    vb::SetCurrentPrinter(report::VirtualPdfPrinter(paper));
    const auto rpt = basPublic::Report_Get(key);
    EXPECT_TRUE(rpt) << key.toStdString();
    if (!rpt) return {};
    report::DaoRowReader reader(db);
    const report::ReportOutput out = report::Compute(*rpt, reader);
    const QString pdf = dir.filePath(QStringLiteral("%1-%2.pdf").arg(key).arg(paper));
    EXPECT_TRUE(report::ReportRenderer::ExportPdf(out, pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000)) << "pdftotext (poppler-utils) is missing";
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The cells of each line of a text (pdftotext -layout) that begins with one of
// the captions, by caption: its texts between runs of two or more blanks.
std::map<QString, QStringList> BillLines(const QString& text, const QStringList& captions) {
    std::map<QString, QStringList> lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList cells =
            line.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts);
        if (!cells.isEmpty() && captions.contains(cells.front()) && !lines.count(cells.front()))
            lines[cells.front()] = cells.mid(1);
    }
    return lines;
}

// The bill prints by chapter: each chapter's code and name as a heading, its
// items, "本章合计" with the chapter's amount, and at the end the bill's total
// (the amount of the bill's top row "1"), over the rows its formula chooses
// (the apportioned item 1.4.3 is left out). The chapters 1.2 and 1.3 have no
// items below them and print nothing.
TEST_F(BillPdf, TheBillPrintsByChapterWithChapterTotalsAndTheTotal) {
    auto amount = [&](const char* wbs) {
        const QStringList v = Q().Rows(
            QStringLiteral("SELECT JEValue FROM List WHERE FID = %1 AND WBS = '%2'").arg(fid).arg(QLatin1String(wbs)));
        return v.isEmpty() ? QString() : QString::number(std::round(v.front().toDouble()), 'f', 0);
    };
    const QStringList chapter = Q().Rows(
        QStringLiteral("SELECT strMe, Name FROM List WHERE FID = %1 AND WBS IN ('1.1', '1.4') ORDER BY lngSort").arg(fid));
    ASSERT_EQ(chapter.size(), 2);
    QTemporaryDir dir;
    for (const int paper : {1, 2}) {
        SCOPED_TRACE(paper == 1 ? "A3" : "A4");
        const QString text = BillPrinted(sys.db->Database(), dir, QStringLiteral("BD02"), paper);
        // The lines of chapters, items and totals, squeezed to single blanks.
        QStringList lines;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QString l = line.simplified();
            if (l.contains(QStringLiteral("n1.")) || l.contains(QStringLiteral("合计"))) lines << l;
        }
        const auto heading = [&](int k) { return chapter.at(k).split(QLatin1Char('|')).join(QLatin1Char(' ')); };
        // Each line: a chapter's heading (how it reads), an item (its name) or a
        // total (its caption and amount).
        const std::pair<QString, QString> expected[] = {
            {heading(0), QString()},
            {QString(), QStringLiteral("n1.1.1")},
            {QStringLiteral("本章合计"), amount("1.1")},
            {heading(1), QString()},
            {QString(), QStringLiteral("n1.4.1")},
            {QString(), QStringLiteral("n1.4.2")},
            {QStringLiteral("本章合计"), amount("1.4")},
            {QStringLiteral("合计"), amount("1")},
        };
        ASSERT_EQ(lines.size(), std::size(expected)) << lines.join(QLatin1Char('\n')).toStdString();
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            const QString& line = lines.at(static_cast<qsizetype>(i));
            const auto& [begins, ends] = expected[i];
            if (ends.isEmpty())  // a chapter's heading: its code and name alone
                EXPECT_EQ(line, begins);
            else if (begins.isEmpty())  // an item
                EXPECT_TRUE(line.contains(ends)) << line.toStdString() << " / " << ends.toStdString();
            else
                EXPECT_TRUE(line.startsWith(begins + QLatin1Char(' ')) && line.endsWith(QLatin1Char(' ') + ends))
                    << line.toStdString() << " / " << begins.toStdString() << " … " << ends.toStdString();
        }
    }
}

// Item 1.1.1 receives 28971.03 by apportioning: its analysis rows hold it in
// QTGC and in their amount, as the apportioning leaves them.
class BillSheets : public BillPdf {
protected:
    void SetUp() override {
        BillPdf::SetUp();
        Exec(QStringLiteral("UPDATE BD04_4H SET QTGC = 28971.03, JAValue = JAValue + 28971.03 WHERE FID = %1 AND "
                            "WBS = '1.1.1' AND DECount = 0")
                 .arg(fid));
        Exec(QStringLiteral("UPDATE BD04_3H SET QTGC = 28971.03 WHERE FID = %1 AND WBS = '1.1.1'").arg(fid));
    }
    QTemporaryDir dir;
};

// The sheets by item (4-4, 4-6 and its regional twin) print a line for the
// amount the item received by apportioning, so that the lines of the fee
// chain add up to the printed 合计: 直接工程费 (which holds 其他直接费 and
// 现场经费) + 间接费 + 施工技术装备费 + 计划利润 + 税金 + 摊销费 = 合计,
// each figure as printed ("0.00"); the share is named as the screen's sheet
// of the 08 layout names it.
TEST_F(BillSheets, TheItemSheetsPrintTheApportionedShareAndAddUp) {
    const std::pair<const char*, int> cases[] = {{"BD04_4", 0}, {"BD04_6", 0}, {"BD04_6", 1}};
    const QStringList parts = {"直接工程费", "间接费", "施工技术装备费", "计划利润", "税金", "摊销费"};
    const QStringList item = Q().Rows(QStringLiteral(
        "SELECT ZJRCJ, JJValue, ZBValue, LRValue, SJValue, QTGC, JAValue FROM BD04_4H WHERE FID = %1 AND WBS = "
        "'1.1.1' AND DECount = 0").arg(fid));
    ASSERT_EQ(item.size(), 1);
    const QStringList stored = item.front().split(QLatin1Char('|'));
    for (const auto& [key, jx] : cases) {
        for (const int paper : {1, 2}) {
            SCOPED_TRACE(testing::Message() << key << " jx " << jx << " paper " << paper);
            basMain::intJX = static_cast<std::int16_t>(jx);
            const QString text = BillPrinted(sys.db->Database(), dir, QString::fromLatin1(key), paper);
            const auto lines = BillLines(text, parts + QStringList{QStringLiteral("合计")});
            double sum = 0;
            for (int i = 0; i < parts.size(); ++i) {
                ASSERT_TRUE(lines.count(parts[i])) << parts[i].toStdString() << "\n" << text.toStdString();
                EXPECT_EQ(lines.at(parts[i]).back(), QString::number(stored.at(i).toDouble(), 'f', 2))
                    << parts[i].toStdString();
                sum += lines.at(parts[i]).back().toDouble();
            }
            ASSERT_TRUE(lines.count(QStringLiteral("合计")));
            EXPECT_EQ(lines.at(QStringLiteral("合计")).back(), QStringLiteral("%1").arg(stored.at(6).toDouble(), 0, 'f', 2));
            // 合计 is the item's amount in whole yuan (980 for 2 x 490.14 before
            // the share): the lines add up to it within half a yuan.
            EXPECT_NEAR(sum, lines.at(QStringLiteral("合计")).back().toDouble(), 0.5);
        }
    }
    basMain::intJX = 0;
}

// The make-up of the unit prices (4-5 and its regional twin) shows the share
// an item received by apportioning beside its sub-items' amounts.
TEST_F(BillSheets, TheUnitPriceMakeUpShowsTheApportionedShare) {
    for (const int jx : {0, 1}) {
        for (const int paper : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "jx " << jx << " paper " << paper);
            basMain::intJX = static_cast<std::int16_t>(jx);
            const QString text = BillPrinted(sys.db->Database(), dir, QStringLiteral("BD04_5"), paper);
            const QString squeezed = BillNoBlanks(text);
            EXPECT_TRUE(squeezed.contains(QStringLiteral("摊销费"))) << text.toStdString();
            EXPECT_TRUE(squeezed.contains(QStringLiteral("28971"))) << text.toStdString();
        }
    }
    basMain::intJX = 0;
}

// The sheet in the 08 layout (4-3) goes on after the resources with the fee
// lines of each quota column down to 合计, as the item sheets of table 08 do
// and with the screen's captions and pictures ("0"): each figure the page
// row's own, so that the sheet reaches the unit price it prints at its head.
TEST_F(BillSheets, TheEightLayoutSheetPrintsTheFeeLinesOfEachQuotaColumn) {
    const QStringList captions = {"其他直接费", "现场经费", "间接费", "技术装备费", "计划利润", "税金", "合计"};
    const QStringList page = Q().Rows(QStringLiteral(
        "SELECT ZJValue1, XCValue1, JJValue1, ZBValue1, LRValue1, SJValue1, JAValue1 FROM BD04_3H WHERE FID = %1 AND "
        "WBS = '1.1.1' AND PageNo = 1").arg(fid));
    ASSERT_EQ(page.size(), 1);
    const QStringList stored = page.front().split(QLatin1Char('|'));
    for (const int paper : {1, 2}) {
        SCOPED_TRACE(paper == 1 ? "A3" : "A4");
        const QString text = BillPrinted(sys.db->Database(), dir, QStringLiteral("BD04_3"), paper);
        const auto lines = BillLines(text, captions);
        for (int i = 0; i < captions.size(); ++i) {
            ASSERT_TRUE(lines.count(captions[i])) << captions[i].toStdString() << "\n" << text.toStdString();
            ASSERT_FALSE(lines.at(captions[i]).isEmpty());
            EXPECT_EQ(lines.at(captions[i]).front(), QString::number(std::round(stored.at(i).toDouble()), 'f', 0))
                << captions[i].toStdString();
        }
    }
}

}  // namespace
}  // namespace billpdftest
