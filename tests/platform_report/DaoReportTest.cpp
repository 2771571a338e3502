/*
 * Fills a small database, runs a joined and filtered report against it and checks the rows and one
 * printed amount. SQL statements make the tables, a Report describes tables, joins, fields, order
 * and formula, and a DaoRowReader on the same connection supplies Compute with rows. The data also
 * holds rows that must not come through, so the exact row count tests the joins and the formula
 * together.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/dao/Database.h"
#include "platform/report/DaoRowReader.h"
#include "platform/report/Report.h"
#include "support/TestSupport.h"

using namespace report;

namespace {

// A two-table report read through the database layer: a header row joined to
// its value rows through an alias, filtered by a formula with a truth value.
TEST(DaoReport, JoinsAliasesAndTruthValuesThroughTheSystemConnection) {
    // Declared before the database so that it is destroyed after it: the directory is removed once
    // the local handles are gone.
    QTemporaryDir dir;
    auto db = dao::Database::CreateDatabase(dir.filePath(QStringLiteral("sys.mdb")));
    ASSERT_TRUE(db);
    for (const char* sql :
         {"CREATE TABLE BD04_4H (FID INTEGER, WBS TEXT COLLATE NOCASE, DECount SMALLINT, Name TEXT, JEValue DOUBLE)",
          "INSERT INTO BD04_4H VALUES (7, '1', 0, '路基', 0), (7, '1', 1, '挖土方', 120.5), (7, '1', 2, '填土方', 80), "
          "(7, '2', 0, '路面', 0), (7, '2', 1, '垫层', 40), (8, '1', 1, '别的', 999)",
          "CREATE TABLE BD04_4 (FID INTEGER, WBS TEXT COLLATE NOCASE, RCJCode INTEGER, isKey BOOLEAN)",
          "INSERT INTO BD04_4 VALUES (7, '1', 1001, 1), (7, '2', 1001, 0)"})
        db->Execute(QString::fromUtf8(sql));

    Report r;
    // One table is entered twice. The alias BD04_2 keeps the two copies apart in the joins, fields
    // and formula.
    r.tables.emplace_back(QStringLiteral("BD04_4H"), QStringLiteral("BD04_2"));  // the item rows
    r.tables.emplace_back(QStringLiteral("BD04_4H"));                            // their sub-item rows
    r.tables.emplace_back(QStringLiteral("BD04_4"));
    r.joins.push_back({QStringLiteral("BD04_2"), QStringLiteral("BD04_4H"), {"FID", "WBS"}, {"FID", "WBS"}});
    r.joins.push_back({QStringLiteral("BD04_4H"), QStringLiteral("BD04_4"), {"FID", "WBS"}, {"FID", "WBS"}});
    Section detail(QStringLiteral("Section3"), SectionKind::Details, 300);
    ReportItem item;
    item.kind = ItemKind::Field;
    item.text = QStringLiteral("BD04_2.Name");
    detail.items.push_back(item);
    item.text = QStringLiteral("BD04_4H.Name");
    detail.items.push_back(item);
    // push_back copied the item before, so the picture set here applies to this field and not to
    // the two names.
    item.text = QStringLiteral("BD04_4H.JEValue");
    item.format = QStringLiteral("0.00");
    detail.items.push_back(item);
    r.sections.push_back(detail);
    r.order << QStringLiteral("BD04_4H.WBS") << QStringLiteral("BD04_4H.DECount");
    // Item '1' pairs its header row with sub-items 1 and 2, which gives the two rows. Item '2'
    // falls out because its isKey is 0, and file 8 has no row with DECount 0 to join to.
    r.SetRecordSelectionFormula(
        QStringLiteral("{BD04_2.DECount}=0 AND {BD04_4H.DECount}<>0 AND {BD04_4H.FID}=7 AND {BD04_4.isKey}=TRUE"));

    DaoRowReader reader(db);
    const ReportOutput out = Compute(r, reader);
    ASSERT_EQ(out.rows.size(), 2u);
    EXPECT_EQ(FieldValue(out.rows[0], QStringLiteral("BD04_2.Name")).ToString(), QStringLiteral("路基"));
    EXPECT_EQ(FieldValue(out.rows[0], QStringLiteral("BD04_4H.Name")).ToString(), QStringLiteral("挖土方"));
    EXPECT_EQ(FieldValue(out.rows[1], QStringLiteral("BD04_4H.Name")).ToString(), QStringLiteral("填土方"));
    EXPECT_TRUE(out.pages[0].Texts().contains(QStringLiteral("120.50")));
}

}  // namespace
