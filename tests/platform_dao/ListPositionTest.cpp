// dao::ListPosition: the row a pass over a list began on is current again when
// the pass ends, whatever the pass did in between.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "DaoTestSupport.h"

namespace {

using dao::ListPosition;

// Where the recordset stands: the Name of its current row, "EOF", "BOF" or
// "empty".
QString StandsOn(dao::Recordset& rs) {
    // Tested first because a recordset with no rows is at EOF and BOF at once; either single test
    // below would otherwise report it as "EOF" or "BOF".
    if (rs.IsEOF() && rs.IsBOF()) return QStringLiteral("empty");
    if (rs.IsEOF()) return QStringLiteral("EOF");
    if (rs.IsBOF()) return QStringLiteral("BOF");
    return rs.Fields(QStringLiteral("Name")).Value().ToString();
}

class ListPositionTest : public daotest::DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        db = Make(QStringLiteral("list.mdb"), {QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT)")});
        Fresh();
    }
    // The rows a, b, c, opened anew.
    void Fresh() {
        // The old rows go first, since the inserts reuse the keys 1 to 3 and would otherwise break
        // the primary key.
        db->Execute(QStringLiteral("DELETE FROM T"));
        db->Execute(QStringLiteral("INSERT INTO T VALUES (1, 'a'), (2, 'b'), (3, 'c')"));
        // Ordered by ID, so that zero-based positions 0, 1 and 2 are the rows a, b and c.
        rs = db->OpenRecordset(QStringLiteral("SELECT * FROM T ORDER BY ID"), dao::dbOpenDynaset);
    }
    std::shared_ptr<dao::Database> db;
    dao::RecordsetPtr rs;
};

// Every pass walks the whole list, as the computations and the rate
// multiplications do.
void WalkToTheEnd(dao::Recordset& rs) {
    // Ends at EOF, so a case that then stands on "a" or "b" was moved there by the ListPosition as
    // it was destroyed.
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
    }
}

TEST_F(ListPositionTest, ThePassEndsWhereTheListStoodOrWhereItLeftTheList) {
    struct Case {
        const char* name;
        int start;  // 1-based row to stand on, 0 for past the end
        ListPosition::AtEnd atEnd;
        std::function<void(dao::Recordset&, ListPosition&)> pass;
        const char* end;
    } cases[] = {
        {"a whole pass returns to the row", 2, ListPosition::AtEnd::KeepNothing,
         [](dao::Recordset& r, ListPosition&) { WalkToTheEnd(r); }, "b"},
        {"a list past its end keeps nothing", 0, ListPosition::AtEnd::KeepNothing,
         [](dao::Recordset& r, ListPosition&) { r.MoveFirst(); }, "a"},
        {"a list past its end starts on its first row", 0, ListPosition::AtEnd::MoveFirst,
         [](dao::Recordset& r, ListPosition&) { WalkToTheEnd(r); }, "a"},
        {"a released position leaves the list where the pass left it", 2, ListPosition::AtEnd::KeepNothing,
         [](dao::Recordset& r, ListPosition& p) {
             // The pass stops on c while the list began on b: ending on "c" shows that a released
             // position no longer moves the list.
             r.MoveLast();
             p.Release();
         },
         "c"},
    };
    for (const Case& c : cases) {
        Fresh();
        if (c.start == 0) {
            // One step beyond the last row gives EOF with rows present, which is not the same as
            // an empty list.
            rs->MoveLast();
            rs->MoveNext();
        } else {
            // Start counts from 1 and the position from 0: start 2 becomes position 1, the row b.
            rs->SetAbsolutePosition(c.start - 1);
        }
        {
            // The inner block destroys the position before the check below, and that is when the
            // list is moved back.
            ListPosition position(rs, c.atEnd);
            c.pass(*rs, position);
        }
        EXPECT_EQ(StandsOn(*rs), QString::fromUtf8(c.end)) << c.name;
    }
}

TEST_F(ListPositionTest, AKeptRowThatIsGoneLeavesTheTableWhereThePassLeftIt) {
    const dao::RecordsetPtr table = db->OpenRecordset(QStringLiteral("T"), dao::dbOpenTable);
    table->MoveFirst();
    table->MoveNext();
    {
        // Keeps row b, which the statement then deletes; with no row to return to, the table stays
        // on c, where MoveLast put it.
        const ListPosition position(table);
        db->Execute(QStringLiteral("DELETE FROM T WHERE ID = 2"));
        table->MoveLast();
    }
    EXPECT_EQ(StandsOn(*table), QStringLiteral("c"));
}

TEST_F(ListPositionTest, AnErrorInThePassStillReturnsToTheRow) {
    rs->SetAbsolutePosition(1);
    try {
        // Declared inside the try, so unwinding destroys it before the handler runs; the list goes
        // from a back to b.
        const ListPosition position(rs);
        rs->MoveFirst();
        throw std::runtime_error("the pass failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(StandsOn(*rs), QStringLiteral("b"));
}

TEST_F(ListPositionTest, NoRecordsetAndAnEmptyOneKeepNothing) {
    { const ListPosition none(nullptr); }
    db->Execute(QStringLiteral("DELETE FROM T"));
    // The recordset was opened with three rows; it is run again to hold none, so even MoveFirst
    // has no row to go to.
    rs->Requery();
    { const ListPosition empty(rs, ListPosition::AtEnd::MoveFirst); }
    EXPECT_EQ(StandsOn(*rs), QStringLiteral("empty"));
}

}  // namespace
