// Item lists: loading, the standard templates, the initial list of a new file,
// the reduction of a bid list to the current layout and the code maintenance.

#include <gtest/gtest.h>

#include <algorithm>

#include "database/CostFileRows.h"
#include "database/Kinds.h"
#include "platform/dao/Dao.h"
#include "project/basPublic.h"
#include "support/SystemDb.h"

namespace {

using dbtest::Column;
using dbtest::CostFileRows;
using testsupport::SystemDb;

using dbtest::kFile;

// Items are rows of List, told apart by file number and a dotted code in WBS, with Parent and
// Class giving their place in the tree. The tests set up rows through CostFileRows, run one
// function of s.db and read the tables back with SQL. Where only the set of items matters, both
// sides go through this text sort, which puts 1.10 before 1.9. The loading tests compare unsorted,
// because the order is what they check.
QStringList Sorted(QStringList l) {
    std::sort(l.begin(), l.end());
    return l;
}

class ListAccess : public ::testing::Test {
protected:
    ListAccess() : rows(s.db->Database()) {}
    QStringList Codes(std::int32_t fid = kFile) {
        return Sorted(rows.Texts(QStringLiteral("SELECT WBS FROM List WHERE FID = %1").arg(fid)));
    }
    void Exec(const QString& sql) { s.db->Database()->Execute(sql); }

    // It has to stay declared before rows: members are initialised in the order of declaration,
    // and rows is built from the open database of s.
    SystemDb s;
    CostFileRows rows;
};

// ---- List_Init ------------------------------------------------------------------------

struct InitCase {
    const char* name;
    // The project kind and the file kind together choose the template rows in List_XM.
    std::int16_t PType, FType;
    QStringList codes;  // empty: every template row except the third and deeper levels under item 1
};

// ListAccess is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ListInit : public ListAccess, public ::testing::WithParamInterface<InitCase> {};

TEST_P(ListInit, CopiesTheTemplateRowsOfTheKind) {
    const InitCase& c = GetParam();
    rows.AddFile(kFile, c.FType);
    s.db->List_Init(c.PType, kFile, static_cast<FType>(c.FType));
    QStringList expected = c.codes;
    if (expected.isEmpty()) {
        // The pattern needs the dot, so it takes the items under 1 but not 11 or 15.1. With Class
        // >= 3 added, 1.2 is still expected and 1.2.1 is not.
        expected = rows.Texts(QStringLiteral("SELECT WBS FROM List_XM WHERE PType = %1 AND FType = %2 AND NOT "
                                             "(WBS LIKE '1.*' AND Class >= 3)")
                                  .arg(c.PType)
                                  .arg(c.FType));
        // Keeps the comparison from passing on a template query that finds nothing or next to
        // nothing.
        ASSERT_GE(expected.size(), 20);
        EXPECT_TRUE(expected.contains("1.2"));
        // Deep rows outside item 1 are kept; proposal estimates have part 3 without children.
        EXPECT_TRUE(expected.contains(c.PType == 6 ? "3.6" : "3.1.1"));
    }
    EXPECT_EQ(Codes(), Sorted(expected));
    // Asked of every case, also those with a fixed list: no third or deeper level under item 1
    // reaches the new file.
    EXPECT_EQ(
        rows.Ints(
                QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = %1 AND WBS LIKE '1.*' AND Class >= 3").arg(kFile))
            .value(0),
        0);
}

// The three budget cases name their codes in full; the other four leave the list empty and are
// checked against the template itself. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ListInit,
                         ::testing::Values(
                             // Budget route file: top-level 1, 2, 3, 4, 20, 22 and under 1 from the summary start 9.
                             InitCase{"BudgetRoute", 0, 10, {"1", "1.9", "1.10", "1.11", "2", "3", "4", "20", "22"}},
                             // Budget bridge file: under 1 from 8.
                             InitCase{"BudgetBridge", 0, 11, {"1", "1.8", "1.9", "1.10", "2", "3", "4", "20", "22"}},
                             // Budget bid section: the top-level items only.
                             InitCase{"BudgetBid", 0, 12, {"1", "11", "12", "15", "18", "20"}},
                             InitCase{"DesignEstimateRoute", 2, 10, {}}, InitCase{"DesignEstimateBridge", 2, 11, {}},
                             InitCase{"FeasibilityRoute", 4, 10, {}}, InitCase{"ProposalBridge", 6, 11, {}}),
                         [](const ::testing::TestParamInfo<InitCase>& info) { return std::string(info.param.name); });

TEST_F(ListAccess, ListInitCopiesEveryTreeColumnIntoItsOwnColumn) {
    rows.AddFile(kFile, 10);
    s.db->List_Init(0, kFile, FType::LX);
    // Joining the columns into one text makes two swapped columns show up as a difference.
    EXPECT_EQ(rows.Texts("SELECT Parent & '|' & Class & '|' & intMe & '|' & strMe & '|' & Name & '|' & Unit "
                         "FROM List WHERE FID = 500 AND WBS = '1.10'"),
              QStringList{"1|2|10|10|计划利润|元"});
    // Item 22 tells intMe from strMe, which hold 22 and 九 here; for 1.10 both read 10, so a mix-up
    // of the two would go unseen there.
    EXPECT_EQ(rows.Texts("SELECT Parent & '|' & Class & '|' & intMe & '|' & strMe & '|' & Name FROM List "
                         "WHERE FID = 500 AND WBS = '22'"),
              QStringList{"0|1|22|九|公路基本造价"});
    // Every other column takes its default.
    EXPECT_EQ(rows.Number("SELECT COUNT(*) FROM List WHERE FID = 500 AND (JEValue <> 0 OR SLValue1 <> 0)"), 0.0);
}

TEST_F(ListAccess, ListInitOfAFileThatHasItemsAlreadyFails) {
    rows.AddFile(kFile, 12);
    // Code 15 is also in the template of a budget bid section, so the copy runs into an item that
    // is already there.
    rows.AddItem(kFile, "15");
    EXPECT_THROW(s.db->List_Init(0, kFile, FType::LXB), dao::DbError);
    // The copy is all or nothing: the template's other items, such as 1 and 11, must not be left
    // behind by the failed run.
    EXPECT_EQ(Codes(), QStringList{"15"});
}

// ---- List_To2003 -----------------------------------------------------------------------

class BidLayout : public ListAccess {
protected:
    BidLayout() {
        rows.AddFile(kFile, 12);
        rows.AddFile(kFile + 1, 12);
        for (const char* w : {"1", "1.2", "1.2.3", "2", "2.1", "15", "15.1", "15.1.1"}) rows.AddItem(kFile, w, 100);
        rows.AddItem(kFile + 1, "2");
        // Two of these items survive the reduction (1.2.3 and 15.1) and two do not (2.1 and
        // 15.1.1), so both outcomes are seen for sub-items.
        for (const char* w : {"1.2.3", "2.1", "15.1", "15.1.1"}) {
            rows.AddQuotaLine(kFile, w, 1);
            rows.AddSLDJ(kFile, w, 1, 2, 3);
        }
    }
    QStringList SubItemItems(const char* table) {
        return Sorted(rows.Texts(QStringLiteral("SELECT WBS FROM %1 WHERE FID = %2").arg(table).arg(kFile)));
    }
};

TEST_F(BidLayout, KeepsTheBillAndDayWorkAndAddsTheMissingTopLevelItems) {
    s.db->List_To2003(kFile);
    // Item 1 keeps all its levels, 15 keeps only its direct children, and 2 goes with 2.1. The
    // missing top-level items 11, 12, 18 and 20 are then added.
    EXPECT_EQ(Codes(), Sorted({"1", "1.2", "1.2.3", "15", "15.1", "11", "12", "18", "20"}));
    // Sub-items of deleted items go with them.
    EXPECT_EQ(SubItemItems("SubList"), (QStringList{"1.2.3", "15.1"}));
    EXPECT_EQ(SubItemItems("SubList_SLDJ"), (QStringList{"1.2.3", "15.1"}));
    // Kept rows keep their data; added rows are the template's, empty.
    EXPECT_EQ(rows.Texts("SELECT WBS & ':' & Name & ':' & JEValue FROM List WHERE FID = 500 AND WBS IN ('1', '15') "
                         "ORDER BY WBS"),
              (QStringList{"1:n1:100", "15:n15:100"}));
    // Item 18 was not in the file before, so its name comes from the template, while its amount is
    // 0 and not the 100 of the rows set up here.
    EXPECT_EQ(rows.Texts("SELECT Name & ':' & Class & ':' & Parent & ':' & JEValue FROM List "
                         "WHERE FID = 500 AND WBS = '18'"),
              QStringList{"不可预见费:1:0:0"});
    EXPECT_EQ(rows.Number("SELECT COUNT(*) FROM List WHERE FID = 500 AND Parent IN ('11', '12', '18', '20')"), 0.0);
    // Other files are not touched.
    EXPECT_EQ(Codes(kFile + 1), QStringList{"2"});
}

TEST_F(BidLayout, ASecondRunLeavesTheSameItems) {
    s.db->List_To2003(kFile);
    // Name and amount are part of the text, so a second run that replaced kept rows with template
    // rows would show, even with the same codes.
    const QStringList once = rows.Texts(
        "SELECT WBS & ':' & Name & ':' & Class & ':' & Parent & ':' & JEValue FROM List WHERE FID = 500 "
        "ORDER BY WBS");
    s.db->List_To2003(kFile);
    EXPECT_EQ(rows.Texts("SELECT WBS & ':' & Name & ':' & Class & ':' & Parent & ':' & JEValue FROM List "
                         "WHERE FID = 500 ORDER BY WBS"),
              once);
    EXPECT_EQ(SubItemItems("SubList"), (QStringList{"1.2.3", "15.1"}));
}

TEST_F(BidLayout, ErrorsAreIgnored) {
    // A file number without a registry row: the template rows are refused; nothing reaches the caller.
    EXPECT_NO_THROW(s.db->List_To2003(999));
    EXPECT_TRUE(Codes(999).isEmpty());
    // A missing template table: the deletion is done, the rest ignored.
    Exec("DROP TABLE List_XM");
    EXPECT_NO_THROW(s.db->List_To2003(kFile));
    // The deletion stands although the step after it failed: 2, 2.1 and 15.1.1 are gone, but 11,
    // 12, 18 and 20 were not added.
    EXPECT_EQ(Codes(), Sorted({"1", "1.2", "1.2.3", "15", "15.1"}));
}

TEST_F(BidLayout, ANewBidListFromTheTemplateIsAlreadyInTheCurrentLayout) {
    rows.AddFile(kFile + 2, 13);
    s.db->List_Init(0, kFile + 2, FType::LXB);
    const QStringList before = Codes(kFile + 2);
    // A new budget bid section holds just 1, 11, 12, 15, 18 and 20, so there is nothing to delete
    // and nothing to add.
    s.db->List_To2003(kFile + 2);
    EXPECT_EQ(Codes(kFile + 2), before);
}

// ---- loading --------------------------------------------------------------------------

TEST_F(ListAccess, ListLoadGroupsByParentThenPosition) {
    rows.AddFile(kFile, 10);
    // Added out of order on purpose. The load gives the children of 0 first (1, 2, 10), then those
    // of 1 (1.2, 1.9, 1.10), then 1.2.1. Positions compare as numbers, or 10 would come before 2.
    for (const char* w : {"2", "1.10", "1", "1.9", "1.2.1", "1.2", "10"}) rows.AddItem(kFile, w);
    auto rs = s.db->List_Load(kFile);
    EXPECT_EQ(rs->Type(), dao::dbOpenDynaset);
    EXPECT_EQ(Column(*rs, "WBS"), (QStringList{"1", "2", "10", "1.2", "1.9", "1.10", "1.2.1"}));
}

TEST_F(ListAccess, ListLoadOrderBylngSortOfOneParentOrTheWholeFile) {
    rows.AddFile(kFile, 10);
    const struct {
        const char* wbs;
        int sort;
    } items[] = {{"1", 1}, {"1.2", 3}, {"1.1", 2}, {"2", 5}, {"1.3", 4}};
    for (const auto& i : items) {
        rows.AddItem(kFile, i.wbs);
        Exec(QStringLiteral("UPDATE List SET lngSort = %1 WHERE WBS = '%2'").arg(i.sort).arg(i.wbs));
    }
    // An empty parent means the whole file, in the order of lngSort alone, without grouping by
    // parent.
    EXPECT_EQ(Column(*s.db->List_LoadOrderBylngSort(kFile, QString()), "WBS"),
              (QStringList{"1", "1.1", "1.2", "1.3", "2"}));
    auto rs = s.db->List_LoadOrderBylngSort(kFile, "1");
    // With a parent given, only the items under it are listed; item 1 itself is not among them.
    EXPECT_EQ(Column(*rs, "WBS"), (QStringList{"1.1", "1.2", "1.3"}));
    // Editable.
    rs->MoveFirst();
    // DAO takes a field's new value only after Edit and stores it with Update; the separate query
    // below shows that it reached the table.
    rs->Edit();
    rs->Fields("Name") = QStringLiteral("临时工程");
    rs->Update();
    EXPECT_EQ(rows.Texts("SELECT Name FROM List WHERE WBS = '1.1'"), QStringList{"临时工程"});
}

TEST_F(ListAccess, TemplatesByKindInParentOrder) {
    auto rs = s.db->List_XM_Load(0, FType::LXB);
    EXPECT_EQ(rs->Type(), dao::dbOpenSnapshot);
    // Parents come in the order 0, 1, 15, each with its children by position.
    EXPECT_EQ(Column(*rs, "WBS"), (QStringList{"1", "11", "12", "15", "18", "20", "1.1", "1.2", "1.3", "1.4", "1.5",
                                               "1.6", "1.7", "15.1", "15.2", "15.3"}));
}

TEST_F(ListAccess, UnitsOfTheTemplateBidSectionsTakeEveryFileKind) {
    auto units = [&](std::int16_t p, std::int16_t f) {
        return Sorted(Column(*s.db->XMUnit_Load(p, static_cast<FType>(f)), "Unit"));
    };
    const QStringList all = Sorted(rows.Texts("SELECT DISTINCT Unit FROM List_XM WHERE PType = 0"));
    // For kinds 12 and 13 the file kind is ignored and the units of all files of the project kind
    // are offered. The lists are compared whole, so a unit listed twice would fail.
    EXPECT_EQ(units(0, 12), all);
    EXPECT_EQ(units(0, 13), all);
    const QStringList route = Sorted(rows.Texts("SELECT DISTINCT Unit FROM List_XM WHERE PType = 0 AND FType = 10"));
    EXPECT_EQ(units(0, 10), route);
    EXPECT_TRUE(route.contains("公路公里"));
    // This unit is in the route list and missing from the bridge list, which shows that kinds 10
    // and 11 are still filtered.
    EXPECT_FALSE(units(0, 11).contains("公路公里"));
}

// ---- maintenance -------------------------------------------------------------------------

TEST_F(ListAccess, ListAddNewAppendsUnderTheParentOfTheSelectedFile) {
    rows.AddFile(kFile, 10);
    rows.AddItem(kFile, "1");
    rows.AddItem(kFile, "1.2");
    // List_AddNew gets only the parent and the new position; the file to write to is the one this
    // reader reports as selected.
    basPublic::SetOpenProjectReader([] {
        basPublic::OpenProjectInfo info;
        info.isOpen = true;
        info.PType = 0;
        info.SelectedXXFType = 10;
        info.SelectedXXFID = kFile;
        return info;
    });
    // The code is the parent's plus the new part, 1.2 and 7 giving 1.2.7, and its Class is 3, one
    // level below the parent.
    s.db->List_AddNew("1.2", "7");
    s.db->List_AddNew("0", "5");  // no row "0": the new item is at the top
    // The reader is held outside the fixture and would outlast this test, so it is taken out again
    // before the results are checked.
    basPublic::SetOpenProjectReader({});
    EXPECT_EQ(rows.Texts("SELECT WBS & ':' & strMe & ':' & Class FROM List WHERE FID = 500 AND WBS IN ('1.2.7', '5') "
                         "ORDER BY WBS"),
              (QStringList{"1.2.7:7:3", "5:5:1"}));
}

}  // namespace
