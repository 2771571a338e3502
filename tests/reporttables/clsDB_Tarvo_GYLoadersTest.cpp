// The loaders of the report work tables over one small computed route file and
// a second file of the same project that was never computed: rows, column
// names, order, updatability and the record count of each.

#include <functional>

#include "WorkTablesFixture.h"
#include "reporttables/clsDB_Tarvo_GY.h"

namespace reporttablestest {
namespace {

// SetUp builds two files in one project, and the tests tell them apart by fid, which the base
// fixture holds, and other. The computed file shows what a loader gives on filled work tables. The
// second file has items but no work-table rows until a test inserts some, so it serves both the
// empty cases and the tests that need exact control over the rows.
class LoadersTest : public WorkTablesTest {
protected:
    // The base SetUp and Computed(0) must run first, since the second file is added through
    // project and takes the same dj and fl.
    void SetUp() override {
        WorkTablesTest::SetUp();
        file = Computed(0);
        // The other file: a tree for the subtree and top-level loaders.
        other = project->CostFile(10, dj, fl, QStringLiteral("路线2"));
        // Items are numbered by lngSort in the order given, so 1.20 gets 6 and 1.3 gets 7. The
        // code 1.20 is there because it begins with the text 1.2 without lying under it, and 2
        // because it is not a child of 1.
        project->Items(other, {"1", "1.1", "1.2", "1.2.1", "1.2.1.5", "1.20", "1.3", "2"});
        // The two flagged items lie at different depths, with lngSort 4 for 1.2.1 and 7 for 1.3,
        // so the provisional list has to cross levels and still come in lngSort order.
        Exec(QStringLiteral("UPDATE List SET isTemp = 1 WHERE FID = %1 AND WBS IN ('1.3', '1.2.1')").arg(other));
    }
    // Shares ownership of the computed file's object, so it lives as long as the fixture. The
    // tests themselves reach its rows through fid.
    std::shared_ptr<clsFile_XX> file;
    std::int32_t other = 0;
};

// The cases are filled by brace lists without member names, so the order of these members is part
// of the contract: a new member in the middle shifts the values of each case below.
struct LoaderCase {
    const char* name;
    // One signature serves loaders with different parameters. A lambda receives both file ids and
    // the unit-price file, and leaves unnamed what its loader does not take.
    std::function<std::shared_ptr<dao::Recordset>(clsDB_Tarvo&, std::int32_t fid, std::int32_t other,
                                                  std::int32_t dj)>
        open;
    QStringList fields;    // read back per row
    QStringList rows;      // expected, in order
    // False only for the two RCJList_02_Load cases, whose chapter columns are made from the data
    // and match no stored field.
    bool updatable;
    // A DAO recordset may count only the rows visited so far. False therefore means that the early
    // count is not checked, not that it must be wrong; the count after MoveLast is checked in
    // either case.
    bool exactCount;       // RecordCount right after opening is the number of rows
    QStringList columns;   // when not empty: the recordset's column names, exactly
};

// Each loader on the computed file and on the file that was never computed.
TEST_F(LoadersTest, EveryLoaderGivesItsRowsInItsOrder) {
    using DB = clsDB_Tarvo;
    // DECount 0 marks an item's own row in table 03 and higher numbers mark its lines, which is
    // why the same item comes once or twice depending on the third argument of GY03_Load. Resource
    // codes are expected in numeric order: 3 comes before 101, where a text sort would put it
    // after 999's predecessors.
    const LoaderCase cases[] = {
        {"GY04_1_Load: the item rows by FXCount",
         [](DB& d, auto fid, auto, auto) { return reporttables::GY04_1_Load(d, fid); },
         {"WBS", "DECount", "FXCount"},
         {"1.1.1|0|1", "1.2|0|2"},
         true,
         false,
         {}},
        {"GY04_1_Load of a file never computed",
         [](DB& d, auto, auto other, auto) { return reporttables::GY04_1_Load(d, other); },
         {"WBS"},
         {},
         true,
         false,
         {}},
        {"List_X_Load: the items under 1 by lngSort",
         [](DB& d, auto, auto other, auto) { return reporttables::List_X_Load(d, other); },
         {"WBS", "Name", "lngSort"},
         {"1.1|n1.1|2", "1.2|n1.2|3", "1.20|n1.20|6", "1.3|n1.3|7"},
         true,
         true,
         {}},
        {"BD02_Load of 1.2: the item and its subtree, not 1.20 nor 1.3",
         [](DB& d, auto, auto other, auto) { return reporttables::BD02_Load(d, other, QStringLiteral("1.2")); },
         {"WBS"},
         {"1.2", "1.2.1", "1.2.1.5"},
         true,
         false,
         {}},
        {"BD02_Load of a code the file lacks",
         [](DB& d, auto, auto other, auto) { return reporttables::BD02_Load(d, other, QStringLiteral("9")); },
         {"WBS"},
         {},
         true,
         false,
         {}},
        {"BD01_1_Load: the provisional items by lngSort",
         [](DB& d, auto, auto other, auto) { return reporttables::BD01_1_Load(d, other); },
         {"WBS", "isTemp"},
         {"1.2.1|True", "1.3|True"},
         true,
         false,
         {}},
        {"RCJList_02_Load: a row per resource, a column per chapter",
         [](DB& d, auto fid, auto, auto) { return reporttables::RCJList_02_Load(d, fid); },
         {"RCJCode"},
         {"1", "3", "101", "263", "405", "999"},
         false,
         false,
         {"RCJCode", "1_1", "1_2"}},
        {"RCJList_02_Load of a file without rows: no rows, no chapter columns",
         [](DB& d, auto, auto other, auto) { return reporttables::RCJList_02_Load(d, other); },
         {"RCJCode"},
         {},
         false,
         false,
         {"RCJCode"}},
        {"GY03_Load of the item rows",
         [](DB& d, auto fid, auto, auto) { return reporttables::GY03_Load(d, fid, false, QString()); },
         {"WBS", "DECount", "FXCount"},
         {"1.1.1|0|1", "1.2|0|2"},
         true,
         true,
         {}},
        {"GY03_Load of every row: each item row followed by its lines",
         [](DB& d, auto fid, auto, auto) { return reporttables::GY03_Load(d, fid, true, QString()); },
         {"WBS", "DECount"},
         {"1.1.1|0", "1.1.1|1", "1.2|0", "1.2|1"},
         true,
         true,
         {}},
        {"GY03_Load of one item, its own row alone",
         [](DB& d, auto fid, auto, auto) { return reporttables::GY03_Load(d, fid, false, QStringLiteral("1.2")); },
         {"WBS", "DECount"},
         {"1.2|0"},
         true,
         true,
         {}},
        {"GY03_Load of one item with its lines",
         [](DB& d, auto fid, auto, auto) { return reporttables::GY03_Load(d, fid, true, QStringLiteral("1.2")); },
         {"WBS", "DECount"},
         {"1.2|0", "1.2|1"},
         true,
         true,
         {}},
        {"GY03_Load of a file never computed",
         [](DB& d, auto, auto other, auto) { return reporttables::GY03_Load(d, other, true, QString()); },
         {"WBS"},
         {},
         true,
         true,
         {}},
        {"GY02_Load: labour, materials, machines by code Mod 1000, with the catalogue's name",
         [](DB& d, auto fid, auto, auto) { return reporttables::GY02_Load(d, fid); },
         {"RCJCode", "Name", "Unit"},
         {"1|r1|u", "3|r3|u", "101|r101|u", "263|r263|u", "405|r405|u", "999|r999|u"},
         true,
         true,
         {}},
        {"GY02_Load of a file never computed",
         [](DB& d, auto, auto other, auto) { return reporttables::GY02_Load(d, other); },
         {"RCJCode"},
         {},
         true,
         true,
         {}},
        {"GY07_Load: by RowNo with the catalogue's name and unit",
         [](DB& d, auto fid, auto, auto) { return reporttables::GY07_Load(d, fid); },
         {"RowNo", "Code", "Name", "Unit", "Value"},
         {"1|1|r1|u|60", "2|3|r3|u|70", "3|101|r101|u|120", "4|263|r263|u|8", "5|405|r405|u|500", "6|999|r999|u|1"},
         true,
         false,
         {}},
        {"GY11_Load: the machines of the file that the unit-price file prices",
         [](DB& d, auto fid, auto, auto dj) { return reporttables::GY11_Load(d, fid, dj); },
         {"JXCode", "Name", "FYBBValue", "DE263"},
         {"405|r405|100|10"},
         true,
         false,
         {}},
        {"GY11_Load with unit-price file 0",
         [](DB& d, auto fid, auto, auto) { return reporttables::GY11_Load(d, fid, 0); },
         {"JXCode"},
         {},
         true,
         false,
         {}},
        {"GY05_Load of a file never computed",
         [](DB& d, auto, auto other, auto) { return reporttables::GY05_Load(d, other); },
         {"WBS"},
         {},
         true,
         false,
         {}},
        {"GY06_Load of a file never computed",
         [](DB& d, auto, auto other, auto) { return reporttables::GY06_Load(d, other); },
         {"WBS"},
         {},
         true,
         false,
         {}},
        {"BD01_Load of a file without a bill",
         [](DB& d, auto, auto other, auto) { return reporttables::BD01_Load(d, other); },
         {"Name"},
         {},
         true,
         false,
         {"Name", "JEValue"}},
    };
    for (const LoaderCase& c : cases) {
        // All cases share the checks below, so without the case name a failure would not tell
        // which loader it belongs to.
        SCOPED_TRACE(c.name);
        const auto rs = c.open(Db(), fid, other, dj);
        // Asserts instead of expecting, because the following lines dereference the pointer.
        ASSERT_TRUE(rs);
        if (c.exactCount) {
            // This has to come before RowsOf: reading the rows visits them all and would hide a
            // count that was incomplete at opening.
            EXPECT_EQ(rs->RecordCount(), c.rows.size());
        }
        EXPECT_EQ(rs->Updatable(), c.updatable);
        if (!c.columns.isEmpty()) {
            // Compares the whole list, so an extra column or a changed order fails too. For the
            // file without resource rows it shows that RCJCode stays as the single column.
            EXPECT_EQ(FieldNames(*rs), c.columns);
        }
        EXPECT_EQ(RowsOf(*rs, c.fields), c.rows);
        if (!c.rows.isEmpty()) {
            // Moving to the last row makes the count complete. The guard is needed because DAO
            // raises an error when a move is asked of a recordset without records.
            rs->MoveLast();
            EXPECT_EQ(rs->RecordCount(), c.rows.size());
        } else {
            EXPECT_EQ(rs->RecordCount(), 0);
        }
    }
}

// A machine that the cost file uses and the unit-price file does not price
// gives no row.
TEST_F(LoadersTest, AMachineMissingFromTable11GivesNoRow) {
    // The catalogue gets an entry for 410, so the price missing from the unit-price file is the
    // one reason left for the row to drop out. OR REPLACE keeps the insert working if the code is
    // already there.
    Exec("INSERT OR REPLACE INTO List_DEDJ (Code, Name, Unit) VALUES (410, 'r410', 'u')");
    Exec(QStringLiteral("INSERT INTO GYBB02 (FID, RCJCode, SLValue) VALUES (%1, 410, 3)").arg(fid));
    EXPECT_EQ(RowsOf(*reporttables::GY11_Load(Db(), fid, dj), {"JXCode"}), QStringList({"405"}));
}

// Tables 05 and 06 come by the item's place, then the row's number within the
// item, whatever order they were written in.
TEST_F(LoadersTest, Tables05And06ComeInTheItemsOrderWhateverTheOrderWritten) {
    // Both tables have the four columns used here, so one set of rows and one expected order serve
    // for both.
    for (const char* table : {"GYBB05", "GYBB06"}) {
        SCOPED_TRACE(table);
        const QString t = QLatin1String(table);
        // The values are WBS, ItemCount and lngSort, deliberately shuffled. Sorting by lngSort and
        // then ItemCount puts 2.1 (place 4) with rows 0, 1, 2 before 2.2 (place 9) with rows 0 and
        // 2; the gap at 1 does no harm.
        for (const char* row : {"'2.2', 2, 9", "'2.1', 1, 4", "'2.2', 0, 9", "'2.1', 0, 4", "'2.1', 2, 4"})
            Exec(QStringLiteral("INSERT INTO %1 (FID, WBS, ItemCount, lngSort) VALUES (%2, %3)")
                     .arg(t)
                     .arg(other)
                     .arg(QLatin1String(row)));
        const auto rs = t == "GYBB05" ? reporttables::GY05_Load(Db(), other) : reporttables::GY06_Load(Db(), other);
        EXPECT_TRUE(rs->Updatable());
        EXPECT_EQ(RowsOf(*rs, {"WBS", "ItemCount"}), QStringList({"2.1|0", "2.1|1", "2.1|2", "2.2|0", "2.2|2"}));
    }
}

// The bill summary: Name and JEValue alone, by XNo.
TEST_F(LoadersTest, TheBillSummaryComesByItsNumber) {
    // Written as 3, 1, 2, so insertion order would give c, a, b. The Null amount of b must stay
    // Null and not turn into 0.
    for (const char* row : {"3, 'c', 30", "1, 'a', 10", "2, 'b', NULL"})
        Exec(QStringLiteral("INSERT INTO BD01 (FID, XNo, Name, JEValue) VALUES (%1, %2)").arg(other).arg(row));
    const auto rs = reporttables::BD01_Load(Db(), other);
    // XNo decides the order but must not appear among the columns.
    EXPECT_EQ(FieldNames(*rs), QStringList({"Name", "JEValue"}));
    EXPECT_EQ(RowsOf(*rs, {"Name", "JEValue"}), QStringList({"a|10", "b|NULL", "c|30"}));
}

// The dynasets the computation writes through: table 02's Position through
// its join with the catalogue, a new row of table 07, an item row of table 03.
TEST_F(LoadersTest, TheComputationsDynasetsTakeEditsAndNewRows) {
    {
        const auto rs = reporttables::GY02_Load(Db(), fid);
        rs->FindFirst(QStringLiteral("RCJCode = 101"));
        // Without a match the edit below would have no proper row to work on, so the test stops
        // here.
        ASSERT_FALSE(rs->NoMatch());
        rs->Edit();
        rs->Fields(QStringLiteral("Position")) = platform::Variant(std::int32_t{77});
        rs->Update();
        // Reads GYBB02 by a separate statement, which proves that the edit reached the stored
        // table and not just the recordset's buffer.
        EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT Position FROM GYBB02 WHERE FID = %1 AND RCJCode = 101").arg(fid))
                      .ToInt(),
                  77);
    }
    {
        const auto rs = reporttables::GY07_Load(Db(), fid);
        rs->AddNew();
        // The loader's filter on the file does not fill in FID for a new row. It has to be set, or
        // the row would not be found when the file is loaded again.
        rs->Fields(QStringLiteral("FID")) = platform::Variant(fid);
        // The computed file already has rows 1 to 6, so 7 is free and sorts last, which the check
        // through last() relies on.
        rs->Fields(QStringLiteral("RowNo")) = platform::Variant(std::int16_t{7});
        rs->Fields(QStringLiteral("Code")) = platform::Variant(std::int16_t{3});
        rs->Fields(QStringLiteral("Value")) = platform::Variant(12.5);
        rs->Update();
        EXPECT_EQ(Rows(QStringLiteral("SELECT RowNo, Code, Value FROM GYBB07 WHERE FID = %1 AND RowNo = 7").arg(fid)),
                  QStringList({"7|3|12.5"}));
        // Name was never written: a fresh load finds r3 through Code 3 in the catalogue.
        EXPECT_EQ(RowsOf(*reporttables::GY07_Load(Db(), fid), {"RowNo", "Name"}).last(), QStringLiteral("7|r3"));
    }
    {
        // Opened without the lines, so 1.2 has a single row and FindFirst cannot land on a line of
        // the item.
        const auto rs = reporttables::GY03_Load(Db(), fid, false, QString());
        rs->FindFirst(QStringLiteral("WBS = '1.2'"));
        ASSERT_FALSE(rs->NoMatch());
        rs->Edit();
        rs->Fields(QStringLiteral("Name")) = platform::Variant(QStringLiteral("edited"));
        rs->Update();
        EXPECT_EQ(Q().Texts(QStringLiteral("SELECT Name FROM GYBB03 WHERE FID = %1 AND DECount = 0 AND WBS = '1.2'")
                                .arg(fid)),
                  QStringList({"edited"}));
    }
}

// Item codes reach the statements bound, never pasted: a code with an
// apostrophe is found by every loader that takes one.
TEST_F(LoadersTest, ACodeWithAnApostropheWorksInEveryLoaderThatTakesOne) {
    const QString code = QStringLiteral("1.2'x");
    // Within the SQL text the apostrophe is doubled, so the stored code is 1.2'x, equal to the
    // string in code. Both %1 marks take the same file id.
    Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent, lngSort) VALUES (%1, '1.2''x', '1', 20), (%1, "
                        "'1.2''x.1', '1.2''x', 21)")
             .arg(other));
    // These tables hold no rows for the second file yet, so the row inserted in each is the only
    // one its loader can return.
    Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, FXCount) VALUES (%1, '1.2''x', 0, 9)").arg(other));
    Exec(QStringLiteral("INSERT INTO BD04_4H (FID, WBS, DECount, FXCount) VALUES (%1, '1.2''x', 0, 9)").arg(other));
    Exec(QStringLiteral("INSERT INTO BD04_4 (FID, WBS, RCJCode) VALUES (%1, '1.2''x', 1)").arg(other));
    Exec(QStringLiteral("INSERT INTO BD04_3F (FID, WBS, PageNo, RCJCode) VALUES (%1, '1.2''x', 1, 1)").arg(other));
    EXPECT_EQ(RowsOf(*reporttables::BD02_Load(Db(), other, code), {"WBS"}), QStringList({"1.2'x", "1.2'x.1"}));
    EXPECT_EQ(RowsOf(*reporttables::GY03_Load(Db(), other, false, code), {"WBS"}), QStringList({"1.2'x"}));
    EXPECT_EQ(RowsOf(*reporttables::BD04_4H_Load(Db(), other, false, code), {"WBS"}), QStringList({"1.2'x"}));
    EXPECT_EQ(RowsOf(*reporttables::BD04_4_Load(Db(), other, code), {"WBS"}), QStringList({"1.2'x"}));
    // WBS is asked for by its table-qualified name, and the last argument equals the PageNo of the
    // row inserted above.
    EXPECT_EQ(RowsOf(*reporttables::BD04_3F_Load(Db(), other, code, 1), {"BD04_3F.WBS"}), QStringList({"1.2'x"}));
    // A pattern character in a code is no wildcard: 1_2 is not under 1.2.
    Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent, lngSort) VALUES (%1, '1_2.1', '1', 22)").arg(other));
    // In a LIKE pattern the underscore stands for any one character, so 1_2.% would also bring
    // 1.2.1 and 1.2.1.5. The file has no item 1_2 itself, which shows that a subtree is returned
    // even without its head.
    EXPECT_EQ(RowsOf(*reporttables::BD02_Load(Db(), other, QStringLiteral("1_2")), {"WBS"}), QStringList({"1_2.1"}));
    // The file now also holds 1.2'x and 1.2'x.1. They begin with 1.2 but have no dot right after
    // it, so they stay out, as 1.20 does.
    EXPECT_EQ(RowsOf(*reporttables::BD02_Load(Db(), other, QStringLiteral("1.2")), {"WBS"}),
              QStringList({"1.2", "1.2.1", "1.2.1.5"}));
}

}  // namespace
}  // namespace reporttablestest
