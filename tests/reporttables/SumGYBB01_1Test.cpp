// Table 01-1 of the project summary (reporttables::SumGYBB01_1 and the
// placement of new items): pages and columns, the order of the rows, the
// summary depth, the sums, and the loaders of the on-screen table.

#include "database/Kinds.h"
#include "reporttables/SumFixture.h"

#include <map>

#include "platform/dao/Recordset.h"
#include "reporttables/SummaryRows.h"
#include "reporttables/clsFile_XX_GY.h"
#include "reporttables/clsDB_Tarvo_GY.h"

namespace sumtest {
namespace {

// The placement of new rows as the rows of the table do it, one row at a
// time, with every row after the anchor moved down by one: the reference for
// the positions a run leaves. Rows are (code, position); a new top-level row
// without an earlier sibling goes to position 1 and moves every row.
class LiteralPlacement {
public:
    void Add(const QString& code) {
        if (rows_.count(code)) return;
        const QString parent = code.contains(QLatin1Char('.')) ? code.section(QLatin1Char('.'), 0, -2) : QString("0");
        const int last = code.section(QLatin1Char('.'), -1).toInt();
        int anchor = 0;  // the anchor's position; 0 none
        for (int t = last - 1; t >= 1 && anchor == 0; --t) {
            const QString s = parent == QLatin1String("0") ? QString::number(t) : parent + '.' + QString::number(t);
            for (const auto& [c, pos] : rows_)
                if (c.startsWith(s + '.') && pos > anchor) anchor = pos;
            if (anchor == 0 && rows_.count(s)) anchor = rows_[s];
        }
        int position;
        if (anchor == 0 && parent == QLatin1String("0")) {
            position = 1;
        } else {
            if (anchor == 0 && rows_.count(parent)) anchor = rows_[parent];
            position = anchor == 0 ? static_cast<int>(rows_.size()) + 1 : anchor + 1;
        }
        for (auto& [c, pos] : rows_)
            if (pos >= position) ++pos;
        rows_[code] = position;
    }
    QStringList Ordered() const {
        std::map<int, QString> byPosition;
        for (const auto& [c, pos] : rows_) byPosition[pos] = c;
        QStringList out;
        for (const auto& [pos, c] : byPosition) out << QString::number(pos) + '|' + c;
        return out;
    }

private:
    std::map<QString, int> rows_;
};

class SumTable011 : public SumFixture {
protected:
    QStringList Order(int kind = 10) {
        return Rows(QStringLiteral("SELECT lngSort, WBS FROM GYBB01_1 WHERE PID = %1 AND FType = %2 ORDER BY lngSort")
                        .arg(Open().PID)
                        .arg(kind));
    }
};

// Five route files: page 1 holds four, page 2 the fifth in column 1.
TEST_F(SumTable011, FiveFilesFillTwoPages) {
    NewProject(0);
    for (int i = 1; i <= 5; ++i) File(10, QStringLiteral("路%1").arg(i), i, {{"1", 10.0 * i}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT PageNo, hJE1, IFNULL(hJE2, 'NULL'), IFNULL(hJE3, 'NULL'), IFNULL(hJE4, 'NULL') FROM "
                   "GYBB01_1H ORDER BY PageNo"),
              (QStringList{"1|路1|路2|路3|路4", "2|路5|NULL|NULL|NULL"}));
    EXPECT_EQ(Rows("SELECT PageNo, JE1, IFNULL(JE2, 'NULL'), IFNULL(JE3, 'NULL'), IFNULL(JE4, 'NULL') FROM GYBB01_1F "
                   "ORDER BY PageNo"),
              (QStringList{"1|10|20|30|40", "2|50|NULL|NULL|NULL"}));
    EXPECT_EQ(Rows("SELECT JEValue FROM GYBB01_1"), QStringList{"150"});
}

// The placements of new items, against the row-by-row placement.
struct PlacementCase {
    const char* name;
    std::vector<QStringList> files;  // the codes of each file, in display order
    QStringList expected;            // "position|code"
};

TEST_F(SumTable011, NewItemsArePlacedInTheItemTree) {
    const PlacementCase cases[] = {
        {"'1.3' of the second file goes after the last row under '1.2'",
         {{"1", "1.1", "1.2", "1.2.1", "1.2.2", "2"}, {"1", "1.1", "1.2", "1.2.1", "1.3", "2"}},
         {"1|1", "2|1.1", "3|1.2", "4|1.2.1", "5|1.2.2", "6|1.3", "7|2"}},
        {"'3' goes after the rows under '1' when '2' is missing",
         {{"1", "1.1", "1.2"}, {"3", "3.1"}},
         {"1|1", "2|1.1", "3|1.2", "4|3", "5|3.1"}},
        {"a new '1' comes first and every other row moves down",
         {{"2", "2.1", "3"}, {"1", "1.1", "2"}},
         {"1|1", "2|1.1", "3|2", "4|2.1", "5|3"}},
        {"a new first child goes right under its parent",
         {{"1", "1.2", "2"}, {"1", "1.1", "2"}},
         {"1|1", "2|1.1", "3|1.2", "4|2"}},
        {"an item without any anchor goes after the last row",
         {{"2", "2.1"}, {"5.3.1"}},
         {"1|2", "2|2.1", "3|5.3.1"}},
        {"three files interleave",
         {{"1", "1.1", "3"}, {"1", "1.2", "2", "2.1"}, {"1", "1.1", "1.1.1", "2", "2.2", "3", "3.1"}},
         {"1|1", "2|1.1", "3|1.1.1", "4|1.2", "5|2", "6|2.1", "7|2.2", "8|3", "9|3.1"}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewProject(0);
        basMain::intSumClass = 2;
        LiteralPlacement literal;
        int n = 0;
        for (const QStringList& codes : c.files) {
            ++n;
            const auto fid = File(10, QStringLiteral("路%1").arg(n), n, {});
            int sort = 0;
            for (const QString& code : codes) {
                Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent, Class, intMe, strMe, lngSort, JEValue) "
                                    "VALUES (%1, '%2', '%3', %4, %5, '%5', %6, 1)")
                         .arg(fid)
                         .arg(code, code.contains('.') ? code.section('.', 0, -2) : QString("0"))
                         .arg(code.count('.') + 1)
                         .arg(code.section('.', -1))
                         .arg(++sort));
            }
        }
        // The literal placement walks each file in the list's order (Parent, then intMe).
        for (const QStringList& codes : c.files) {
            QStringList walk = codes;
            std::stable_sort(walk.begin(), walk.end(), [](const QString& a, const QString& b) {
                auto parent = [](const QString& x) { return x.contains('.') ? x.section('.', 0, -2) : QString("0"); };
                if (parent(a) != parent(b)) return parent(a) < parent(b);
                return a.section('.', -1).toInt() < b.section('.', -1).toInt();
            });
            for (const QString& code : walk) literal.Add(code);
        }
        OpenAll();
        testsupport::ScriptedMsgBox boxes;
        RunSum();
        EXPECT_EQ(Order(), c.expected);
        EXPECT_EQ(Order(), literal.Ordered());
        project.reset();
    }
}

// The depth: part 1 down to the setting, the other parts whole; bid sections
// keep classes 1 and 2 of part 1 whatever the setting. List_01_1 takes the
// same rows.
TEST_F(SumTable011, TheSummaryDepthLimitsPartOne) {
    NewProject(0);
    basMain::intSumClass = 0;
    const auto route = File(10, "路", 1, {{"1", 1}, {"1.1", 1}, {"1.1.2", 1}, {"2", 1}, {"2.1", 1}, {"2.1.1", 1}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    const QStringList expected{"1", "1.1", "2", "2.1", "2.1.1"};
    EXPECT_EQ(Rows("SELECT WBS FROM GYBB01_1 ORDER BY lngSort"), expected);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS FROM List_01_1 WHERE FID = %1 ORDER BY WBS").arg(route)), expected);
}

TEST_F(SumTable011, BidSectionsKeepClassesOneAndTwoOfPartOne) {
    for (const std::int16_t setting : {0, 2}) {
        SCOPED_TRACE(setting);
        NewProject(0);
        basMain::intSumClass = setting;
        const auto bid = File(12, "标", 1, {{"1", 1}, {"1.1", 1}, {"1.1.1", 1}, {"1.1.1.1", 1}, {"2", 1}, {"2.1.1", 1}});
        OpenAll();
        testsupport::ScriptedMsgBox boxes;
        RunSum();
        const QStringList expected{"1", "1.1", "2", "2.1.1"};
        EXPECT_EQ(Rows(QStringLiteral("SELECT WBS FROM GYBB01_1 WHERE PID = %1 ORDER BY lngSort").arg(Open().PID)),
                  expected);
        EXPECT_EQ(Rows(QStringLiteral("SELECT WBS FROM List_01_1 WHERE FID = %1 ORDER BY WBS").arg(bid)), expected);
        project.reset();
    }
}

// Two files with one item: one summed row, one value row per page with each
// file's amount, two crosstab source rows. The first file fixes the texts.
TEST_F(SumTable011, TwoFilesWithOneItemGiveOneSummedRow) {
    NewProject(0);
    const auto a = File(10, "甲", 1, {{"1", 10.5, 2.0, 3.0, "甲号"}});
    const auto b = File(10, "乙", 2, {{"1", 20.25, 1.0, 4.0, "乙号"}});
    Exec(QStringLiteral("UPDATE List SET Name = 'second', Unit = 'km' WHERE FID = %1").arg(b));
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT WBS, Class, lngSort, strMe, Name, Unit, SLValue1, SLValue2, JEValue FROM GYBB01_1"),
              QStringList{"1|1|1|甲号|n1|u|3|7|30.75"});
    EXPECT_EQ(Rows("SELECT WBS, PageNo, JE1, JE2 FROM GYBB01_1F"), QStringList{"1|1|10.5|20.25"});
    EXPECT_EQ(Rows("SELECT FID, WBS, JEValue FROM List_01_1 ORDER BY FID"),
              (QStringList{QStringLiteral("%1|1|10.5").arg(a), QStringLiteral("%1|1|20.25").arg(b)}));
}

// An empty value of one file counts as 0: the sum is empty only when every
// file's value is.
TEST_F(SumTable011, AnEmptyValueDoesNotWipeOutTheOthers) {
    NewProject(0);
    File(10, "甲", 1, {{"1", std::nullopt, std::nullopt, std::nullopt}, {"2", 4, 2.0, std::nullopt}});
    File(10, "乙", 2, {{"1", 3, 5.0, std::nullopt}, {"2", std::nullopt, std::nullopt, std::nullopt}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT WBS, JEValue, SLValue1, IFNULL(SLValue2, 'NULL') FROM GYBB01_1 ORDER BY lngSort"),
              (QStringList{"1|3|5|NULL", "2|4|2|NULL"}));
    EXPECT_EQ(Rows("SELECT WBS, IFNULL(JE1, 'NULL'), IFNULL(JE2, 'NULL') FROM GYBB01_1F ORDER BY WBS"),
              (QStringList{"1|NULL|3", "2|4|NULL"}));
}

// A new row of class 1 or 2 carries the mark 1 that asks for a share; a
// deeper one none.
TEST_F(SumTable011, NewRowsOfTheTopTwoClassesAskForAShare) {
    NewProject(2);
    File(11, "桥", 1, {{"2", 1}, {"2.1", 1}, {"2.1.1", 1}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT WBS, BLValue FROM GYBB01_1 ORDER BY lngSort"), (QStringList{"2|1", "2.1|1", "2.1.1|0"}));
}

// The crosstab: one column per summed file named by its number, Null where
// the file lacks the item; the summary rows by lngSort with an exact count,
// and they take edits.
TEST_F(SumTable011, TheLoadersOfTheOnScreenTable) {
    NewProject(0);
    const auto a = File(10, "甲", 1, {{"1", 1}, {"2", 2}});
    const auto b = File(10, "乙", 2, {{"1", 3}, {"3", 4}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    const auto cross = reporttables::List_01_1_Load(*sys.db, Open().PID, FType::LX);
    ASSERT_EQ(cross->FieldCount(), 3);
    EXPECT_EQ(cross->Fields(1).Name(), QString::number(a));
    EXPECT_EQ(cross->Fields(2).Name(), QString::number(b));
    QStringList cells;
    for (; !cross->IsEOF(); cross->MoveNext())
        cells << cross->Fields(0).Value().ToString() + '|' +
                     (cross->Fields(1).Value().IsNull() ? QString("NULL") : cross->Fields(1).Value().ToString()) +
                     '|' + (cross->Fields(2).Value().IsNull() ? QString("NULL") : cross->Fields(2).Value().ToString());
    EXPECT_EQ(cells, (QStringList{"1|1|3", "2|2|NULL", "3|NULL|4"}));

    const auto rows = reporttables::GY01_1_Load(*sys.db, Open().PID, FType::LX);
    EXPECT_EQ(rows->RecordCount(), 3);
    EXPECT_EQ(testsupport::Column(*rows, QStringLiteral("WBS")), (QStringList{"1", "2", "3"}));
    rows->MoveFirst();
    rows->Edit();
    rows->Fields(QStringLiteral("Note")) = platform::Variant(QStringLiteral("备注"));
    rows->Update();
    EXPECT_EQ(Rows("SELECT Note FROM GYBB01_1 WHERE WBS = '1'"), QStringList{"备注"});
}

// Hundreds of new siblings into one gap of the order, in either direction
// (after the last sibling, or each right under the parent), as a large file
// brings them: the order spreads its ranks where they crowd and every row
// still lands where the row-by-row placement puts it.
TEST(SummaryOrderTest, CrowdedSiblingsKeepTheRowByRowOrder) {
    reporttables::SummaryOrder order;
    LiteralPlacement literal;
    // The placement of reporttables::GY01_1_SortGet over the order alone.
    auto place = [&order, &literal](const QString& code) {
        literal.Add(code);
        reporttables::GY01_1_SortGet(code, order);
    };
    for (const char* top : {"1", "2", "3"}) place(QString::fromLatin1(top));
    for (const char* parent : {"1", "2"})
        for (int k = 1; k <= 120; ++k) place(QStringLiteral("%1.%2").arg(QString::fromLatin1(parent)).arg(k));
    for (int k = 120; k >= 1; --k) place(QStringLiteral("3.%1").arg(k));  // each right under "3"
    for (const char* parent : {"1.1", "2.60"})
        for (int k = 1; k <= 60; ++k) place(QStringLiteral("%1.%2").arg(QString::fromLatin1(parent)).arg(k));

    const QHash<QString, std::int32_t> positions = order.Positions();
    ASSERT_EQ(order.Count(), 483);
    std::map<int, QString> byPosition;
    for (auto it = positions.begin(); it != positions.end(); ++it) byPosition[it.value()] = it.key();
    QStringList ordered;
    for (const auto& [pos, code] : byPosition) ordered << QString::number(pos) + '|' + code;
    EXPECT_EQ(ordered, literal.Ordered());
    // The last row under a code is still the highest after the spreads.
    EXPECT_EQ(order.LastUnder(QStringLiteral("2")), order.PlaceOf(QStringLiteral("2.120")));
    EXPECT_EQ(order.LastUnder(QStringLiteral("2.60")), order.PlaceOf(QStringLiteral("2.60.60")));
    EXPECT_EQ(order.LastUnder(QStringLiteral("3")), order.PlaceOf(QStringLiteral("3.120")));
}

}  // namespace
}  // namespace sumtest
