// Every heading of every printed table stands over the field it names: each
// shown number field of a report holds a value of its own (1000 + n), the
// report is printed to a PDF on A3 and on A4, and under each heading the
// first row prints the value of the field that heading names. The fee items
// of tables 04 and 04-1 are named by the fee-rate table's columns; any other
// heading names the field of its own column, so that a column printed out of
// its place, cut or left blank fails as well.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <set>

#include "../reporttemplates/BillSampleFixture.h"
#include "PrintedColumns.h"
#include "database/ProgramState.h"
#include "platform/dao/Database.h"
#include "platform/report/DaoRowReader.h"
#include "platform/report_gui/Printers.h"
#include "platform/vb/App.h"
#include "platform/vb/Printer.h"
#include "project/clsProject.h"
#include "reportview/ReportCatalog.h"
#include "reportview/basPublic_Report.h"
#include "reporttemplates/ItemSheetSample.h"
#include "support/Query.h"

namespace printedheadingstest {
namespace {

// The fee items as the fee-rate file names them: a heading that holds the
// caption names the field (the longest caption a heading holds wins).
struct NamedField {
    const char16_t* caption;
    const char* rate;    // List_FL, table 04
    const char* amount;  // GYBB04_1, table 04-1
};
constexpr NamedField kFeeItems[] = {
    {u"冬季施工", "Value11", "Value11"},   {u"雨季施工", "Value12", "Value12"},
    {u"夜间施工", "Value13", "Value13"},   {u"高原施工", "Value14", "Value14"},
    {u"沿海地区", "Value15", "Value15"},   {u"行车干扰", "Value16", "Value16"},
    {u"施工辅助", "Value17", "Value17"},   {u"其他直接费", "ZJFL", "ZJValue"},
    {u"临时设施", "Value21", "Value21"},   {u"基本费用", "Value22", "Value22"},
    {u"主副食运费补贴", "Value23", "Value23"}, {u"职工探亲", "Value24", "Value24"},
    {u"职工取暖", "Value25", "Value25"},   {u"工地转移", "Value26", "Value26"},
    {u"现场经费", "XCFL", "XCValue"},      {u"企业管理", "Value31", "Value31"},
    {u"财务费用", "Value32", "Value32"},   {u"间接费", "JJFL", "JJValue"},
    {u"综合费用合计", nullptr, "HJValue"}};

// The fields of a table that the fee items name ("List_FL.Value11" …); empty
// for any other table.
QStringList NamedFields(const QString& table) {
    QStringList fields;
    for (const NamedField& f : kFeeItems) {
        const char* field = table == QLatin1String("List_FL") ? f.rate : table == QLatin1String("GYBB04_1") ? f.amount
                                                                                                           : nullptr;
        if (field) fields << table + QLatin1Char('.') + QLatin1String(field);
    }
    return fields;
}

// The field a heading names: the fee item whose caption it holds, or else the
// field of its own column.
QString NamedBy(const printedcolumns::Column& c) {
    const QString table = c.field.section(QLatin1Char('.'), 0, 0);
    QString best, caption;
    for (const NamedField& f : kFeeItems) {
        const char* field = table == QLatin1String("List_FL") ? f.rate : table == QLatin1String("GYBB04_1") ? f.amount
                                                                                                           : nullptr;
        const QString name = QString::fromUtf16(f.caption);
        if (field && c.heading.contains(name) && name.size() > caption.size()) {
            caption = name;
            best = table + QLatin1Char('.') + QLatin1String(field);
        }
    }
    if (NamedFields(table).isEmpty()) return c.field;
    return best;  // empty: a fee table's heading that names no fee item
}

// One report printed on one paper: every column checked; the fields the fee
// items name each printed under some heading.
void CheckColumns(const std::shared_ptr<dao::Database>& db, const QTemporaryDir& dir, const QString& key, int paper,
                  int atLeast) {
    SCOPED_TRACE(testing::Message() << key.toStdString() << (paper == 1 ? " A3" : " A4"));
    vb::SetCurrentPrinter(report::VirtualPdfPrinter(paper));
    std::unique_ptr<report::Report> rpt = basPublic::Report_Get(key);
    ASSERT_TRUE(rpt);
    const std::vector<printedcolumns::Column> columns = printedcolumns::NumberColumns(*rpt);
    EXPECT_GE(static_cast<int>(columns.size()), atLeast);
    if (columns.empty()) return;
    // An empty table joined to the rows as an outer join (the compared file
    // of 01-2) is given a row for each of them, so that its figures print.
    for (const report::Join& j : rpt->joins) {
        if (!j.outer) continue;
        const report::Table* left = rpt->FindTable(j.left);
        const report::Table* right = rpt->FindTable(j.right);
        ASSERT_TRUE(left && right);
        if (!testsupport::Query(*db).Rows(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(right->name)).isEmpty())
            continue;
        db->Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT DISTINCT %3 FROM %4")
                        .arg(right->name, j.rightFields.join(QLatin1Char(',')), j.leftFields.join(QLatin1Char(',')),
                             left->name));
    }
    QStringList further;
    for (const report::Table& t : rpt->tables) further << NamedFields(t.name);
    const std::map<QString, double> values =
        printedcolumns::DistinctValues(columns, further, [&](const QString& sql) { db->Execute(sql); });
    report::DaoRowReader reader(db);
    const report::ReportOutput out = report::Compute(*rpt, reader);
    ASSERT_FALSE(out.rows.empty()) << "no rows to read the columns from";
    const QString pdf = dir.filePath(QStringLiteral("%1-%2.pdf").arg(key).arg(paper));
    ASSERT_TRUE(report::ReportRenderer::ExportPdf(out, pdf));
    const std::vector<printedcolumns::Printed> printed = printedcolumns::ReadColumns(out, pdf, columns);
    std::set<QString> shown;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const printedcolumns::Column& c = columns[i];
        SCOPED_TRACE(c.heading.toStdString());
        const QString named = NamedBy(c);
        if (named.isEmpty()) {
            ADD_FAILURE() << "the heading names no fee item";
            continue;
        }
        shown.insert(named);
        if (!printed[i].found) {
            ADD_FAILURE() << "heading or first row not on the first page";
            continue;
        }
        EXPECT_EQ(printed[i].heading, QString(c.heading).remove(QRegularExpression(QStringLiteral("\\s"))));
        EXPECT_EQ(printed[i].value, printedcolumns::Formatted(values.at(named) + c.offset, c.format))
            << "printed under the heading; the column shows " << c.field.toStdString();
    }
    for (const QString& f : further) EXPECT_TRUE(shown.count(f)) << "no heading names " << f.toStdString();
}

// The numbered columns (序号, 编号) of one report printed on one paper with
// every row numbered `number`: each prints the number whole in the first row.
// Returns how many it found.
int CheckNumbers(const std::shared_ptr<dao::Database>& db, const QTemporaryDir& dir, const QString& key, int paper,
                 int number) {
    SCOPED_TRACE(testing::Message() << key.toStdString() << (paper == 1 ? " A3 " : " A4 ") << number);
    vb::SetCurrentPrinter(report::VirtualPdfPrinter(paper));
    std::unique_ptr<report::Report> rpt = basPublic::Report_Get(key);
    if (!rpt) {
        ADD_FAILURE() << "no report";
        return 0;
    }
    const std::vector<printedcolumns::Column> columns =
        printedcolumns::HeadedColumns(*rpt, [](const QString& heading, const report::ReportItem&) {
            return heading == QStringLiteral("序号") || heading == QStringLiteral("编号");
        });
    if (columns.empty()) return 0;
    // Numbers move up together, so that they stay one per row and in their
    // order, the least of the table becoming `number`; a code text becomes it.
    std::vector<bool> texts;
    for (const printedcolumns::Column& c : columns) {
        const QString f = c.field.section(QLatin1Char('.'), 1);
        testsupport::Query q(*db);
        texts.push_back(q.Rows(QStringLiteral("SELECT 1 FROM %1 WHERE typeof(%2) = 'text'").arg(c.table, f)).size() > 0);
        if (texts.back()) {
            db->Execute(QStringLiteral("UPDATE %1 SET %2 = '%3'").arg(c.table, f).arg(number));
            continue;
        }
        // Through negative numbers, so that no two rows meet on the way.
        const QString least = q.Rows(QStringLiteral("SELECT MIN(%2) FROM %1").arg(c.table, f)).value(0);
        db->Execute(QStringLiteral("UPDATE %1 SET %2 = -1 - (%2 - %3)").arg(c.table, f, least));
        db->Execute(QStringLiteral("UPDATE %1 SET %2 = -1 - %2 + %3").arg(c.table, f).arg(number));
    }
    report::DaoRowReader reader(db);
    const report::ReportOutput out = report::Compute(*rpt, reader);
    EXPECT_FALSE(out.rows.empty()) << "no rows to read the numbers from";
    const QString pdf = dir.filePath(QStringLiteral("%1-%2-%3.pdf").arg(key).arg(paper).arg(number));
    EXPECT_TRUE(report::ReportRenderer::ExportPdf(out, pdf));
    const std::vector<printedcolumns::Printed> printed = printedcolumns::ReadColumns(out, pdf, columns);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const printedcolumns::Column& c = columns[i];
        // The first printed row's number, at least `number`.
        const double first = out.rows.empty() ? 0 : out.rows.front().value(c.field.toLower()).ToDouble();
        if (!texts[i]) {
            EXPECT_GE(first, number) << c.field.toStdString();
        }
        const QString expected = texts[i]            ? QString::number(number)
                                 : c.format.isEmpty() ? QString::number(first + c.offset, 'f', 0)
                                                      : printedcolumns::Formatted(first + c.offset, c.format);
        EXPECT_TRUE(printed[i].found) << c.field.toStdString();
        EXPECT_EQ(printed[i].value, expected) << c.heading.toStdString() << " " << c.field.toStdString();
    }
    return static_cast<int>(columns.size());
}

// A report key of the catalogue: its project kind and how many number columns
// at least its column template has (0: a sheet of its own shape, not a
// column template).
struct KeyCase {
    const char* key;
    std::int16_t pType;
    int columns;
};

// The sample route computed with its item sheets for A3, its unit-price file
// computed and tables 09, 10 and 12 given rows.
class PrintedHeadings : public reporttemplatestest::ItemSheetPrint {
protected:
    QTemporaryDir dir;
};

TEST_F(PrintedHeadings, EveryEstimateHeadingStandsOverTheFieldItNames) {
    const KeyCase cases[] = {
        {"FB01", 0, 3},   {"GY01", 0, 1},   {"GY01_1", 0, 3}, {"GY01_2", 0, 2}, {"GY02", 0, 1},
        {"GY02_1", 0, 1}, {"GY03", 0, 5},   {"GY04", 0, 18},  {"GY04_1", 0, 19}, {"GY05", 0, 3},
        {"GY06", 0, 1},   {"GY07", 0, 1},   {"GY08", 0, 0},   {"GY09", 0, 3},   {"GY10", 0, 1},
        {"GY11", 0, 1},   {"GY12", 0, 0},   {"KX06", 4, 0},   {"KX09", 4, 5},   {"JY05", 6, 0},
        {"JY07", 6, 5},
    };
    // Every key of the route file's lists has its row here.
    std::set<QString> listed;
    for (const std::int16_t kind : {0, 2, 4, 6})
        for (const ReportCatalog::Entry& e : ReportCatalog::ListFor(kind, FType::LX)) listed.insert(e.key);
    std::set<QString> covered;
    for (const KeyCase& c : cases) covered.insert(QString::fromLatin1(c.key));
    EXPECT_EQ(listed, covered);

    // The work tables of the sample route as computed; the keys of the
    // feasibility and proposal forms print them as those kinds do.
    for (const KeyCase& c : cases) {
        basMain::gclsProject->PType = c.pType;
        for (const int paper : {1, 2}) CheckColumns(sys.db->Database(), dir, QString::fromLatin1(c.key), paper, c.columns);
    }
    basMain::gclsProject->PType = 0;
}

// Every numbered column of the estimate tables prints its numbers whole at
// 10,000 and at 100,000 rows, on A3 and on A4.
TEST_F(PrintedHeadings, RowNumbersPrintWholeAtTenAndAHundredThousandRows) {
    const std::pair<const char*, std::int16_t> keys[] = {
        {"FB01", 0}, {"GY01", 0}, {"GY01_1", 0}, {"GY01_2", 0}, {"GY02", 0}, {"GY02_1", 0}, {"GY03", 0},
        {"GY04", 0}, {"GY04_1", 0}, {"GY05", 0}, {"GY06", 0}, {"GY07", 0}, {"GY08", 0}, {"GY09", 0},
        {"GY10", 0}, {"GY11", 0}, {"GY12", 0}, {"KX06", 4}, {"KX09", 4}, {"JY05", 6}, {"JY07", 6}};
    std::set<QString> numbered;
    for (const auto& [key, pType] : keys) {
        basMain::gclsProject->PType = pType;
        for (const int number : {10000, 100000})
            for (const int paper : {1, 2})
                if (CheckNumbers(sys.db->Database(), dir, QString::fromLatin1(key), paper, number) > 0)
                    numbered.insert(QString::fromLatin1(key));
    }
    basMain::gclsProject->PType = 0;
    // The reports that number their rows.
    EXPECT_EQ(numbered, (std::set<QString>{"FB01", "GY01", "GY01_2", "GY02", "GY02_1", "GY03", "GY04_1", "GY07", "GY08",
                                           "GY09", "JY05", "JY07", "KX06", "KX09"}));
}

class PrintedBillHeadings : public billsampletest::BillSampleFile {
protected:
    QTemporaryDir dir;
};

TEST_F(PrintedBillHeadings, EveryBillHeadingStandsOverItsField) {
    const KeyCase cases[] = {
        {"BD01", 0, 1},   {"BD01_1", 0, 1}, {"BD02", 0, 2},   {"BD02_1", 0, 1}, {"BD02_2", 0, 1},
        {"BD03", 0, 1},   {"BD03_1", 0, 1}, {"BD03_2", 0, 1}, {"BD03_3", 0, 1}, {"BD04_1", 0, 1},
        {"BD04_2", 0, 1}, {"BD04_3", 0, 0}, {"BD04_3_hn", 0, 0}, {"BD04_4", 0, 0}, {"BD04_5", 0, 1}, {"BD04_6", 0, 1},
        {"BD05", 0, 1},
    };
    std::set<QString> listed;
    for (const ReportCatalog::Entry& e : ReportCatalog::ListFor(0, FType::LXB))
        if (e.key.startsWith(QLatin1String("BD"))) listed.insert(e.key);
    std::set<QString> covered;
    for (const KeyCase& c : cases) covered.insert(QString::fromLatin1(c.key));
    EXPECT_EQ(listed, covered);
    for (const KeyCase& c : cases)
        for (const int paper : {1, 2}) CheckColumns(sys.db->Database(), dir, QString::fromLatin1(c.key), paper, c.columns);
}

// Every numbered column of the bill's tables prints its numbers whole at
// 10,000 and at 100,000 rows, on A3 and on A4.
TEST_F(PrintedBillHeadings, RowNumbersPrintWholeAtTenAndAHundredThousandRows) {
    std::set<QString> numbered;
    for (const ReportCatalog::Entry& e : ReportCatalog::ListFor(0, FType::LXB)) {
        if (!e.key.startsWith(QLatin1String("BD"))) continue;
        for (const int number : {10000, 100000})
            for (const int paper : {1, 2})
                if (CheckNumbers(sys.db->Database(), dir, e.key, paper, number) > 0) numbered.insert(e.key);
    }
    EXPECT_EQ(numbered, (std::set<QString>{"BD01", "BD03_1", "BD03_2", "BD03_3", "BD04_1"}));
}

}  // namespace
}  // namespace printedheadingstest
