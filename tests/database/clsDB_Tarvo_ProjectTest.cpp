// Projects and property rows: new projects with their standard libraries, the
// project list filter, the opening of a project and the property queries.

#include <gtest/gtest.h>

#include "database/CostFileRows.h"
#include "platform/dao/Dao.h"
#include "support/SystemDb.h"

namespace {

using dbtest::Column;
using dbtest::CostFileRows;
using testsupport::SystemDb;

// Runs project creation, listing, opening and property loading against a SystemDb built for each
// test, and checks the results through direct SQL on the same database. Project_AddNew leaves
// tblProject on the new row and ProjOpen works from wherever that shared recordset stands, so
// tests call the two in that order or move the recordset in between. The logged-in name comes from
// a callback that reads a fixture member, which lets one test act as several users. PropertyRows
// adds files whose property values are computed from the template row numbers, so an expected
// value follows from its row.
class ProjectAccess : public ::testing::Test {
protected:
    ProjectAccess() : rows(s.db->Database()) {
        // The callback reads user at call time, so assigning to user between two Project_AddNew
        // calls changes the owner of the later project.
        s.db->LoggedInUserName = [this] { return user; };
    }
    int ProjectCount() { return rows.Ints("SELECT COUNT(*) FROM Project").value(0); }
    // Joining number and type into one text lets a single list comparison catch a missing link, an
    // extra link and a wrong type.
    QStringList Links(int pid) {
        return rows.Texts(
            QStringLiteral("SELECT FID & ',' & FType FROM Proj_File WHERE PID = %1 ORDER BY FID").arg(pid));
    }
    // Reads through the shared recordset instead of a query, so it shows where tblProject stands
    // and not merely that the row exists.
    int CurrentPID() { return s.db->tblProject->Fields("PID").Value().ToInt(); }

    // Must stay declared before rows: members are initialised in declaration order and rows takes
    // its database from s.
    SystemDb s;
    CostFileRows rows;
    QString user = QStringLiteral("ADMIN");
};

struct KindLinks {
    std::int16_t PType;
    QStringList links;  // "FID,FType" in FID order
};

TEST_F(ProjectAccess, NewProjectOfEachKindGetsExactlyItsStandardLibraries) {
    const KindLinks cases[] = {
        {0, {"1,1", "10,1"}},
        {2, {"1,1", "2,3"}},
        {4, {"2,3", "3,5"}},
        {6, {"3,5", "4,7"}},
        {8, {}},  // any other kind gets no link
    };
    for (const KindLinks& c : cases) {
        SCOPED_TRACE(c.PType);
        // The cases share one database and leave their projects behind, so the count is compared
        // with the one taken just before.
        const int before = ProjectCount();
        const std::int32_t pid = s.db->Project_AddNew(c.PType);
        EXPECT_EQ(ProjectCount(), before + 1);
        EXPECT_EQ(Links(pid), c.links);
        EXPECT_EQ(rows.Texts(QStringLiteral("SELECT UserName & '/' & PType FROM Project WHERE PID = %1").arg(pid)),
                  QStringList{QStringLiteral("ADMIN/%1").arg(c.PType)});
        // tblProject stands on the new row, ready for ProjOpen.
        EXPECT_EQ(CurrentPID(), pid);
    }
}

TEST_F(ProjectAccess, NewProjectNumbersAreAboveTheReservedOnes) {
    const std::int32_t first = s.db->Project_AddNew(0);
    const std::int32_t second = s.db->Project_AddNew(2);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
}

// Kind 0 needs links to libraries 1 and 10. With 10 refused, the project row and the link to
// library 1 must both be undone along with it.
TEST_F(ProjectAccess, AFailingLinkLeavesNoProjectRowAndTblProjectWhereItWas) {
    const std::int32_t kept = s.db->Project_AddNew(2);
    // Without the registry row of library 10 the second link of a budget project is refused.
    s.db->Database()->Execute("DELETE FROM FileName WHERE FID = 10");
    const int before = ProjectCount();
    EXPECT_THROW(s.db->Project_AddNew(0), dao::DbError);
    EXPECT_EQ(ProjectCount(), before);
    // The kept project is of kind 2, which links library 1 once; a second row here would be left
    // over from the failed call.
    EXPECT_EQ(rows.Ints("SELECT COUNT(*) FROM Proj_File WHERE FID = 1").value(0), 1);  // only the kept project's
    // A transaction still open after the exception would enclose the writes that follow, so the
    // depth has to be back at 0.
    EXPECT_EQ(s.db->Database()->TransactionDepth(), 0);
    EXPECT_EQ(CurrentPID(), kept);
    // The object stays usable.
    const std::int32_t next = s.db->Project_AddNew(6);
    // Kind 6 uses libraries 3 and 4, so it succeeds although the registry row of library 10 is
    // still gone.
    EXPECT_EQ(Links(next), (QStringList{"3,5", "4,7"}));
}

// Creates four projects: two of kind 0 and one of kind 2 for O'BRIEN, then one of kind 0 for
// ADMIN. The expected counts 2, 1, 0 and 4 follow from that.
TEST_F(ProjectAccess, ProjectListOfOneUserAndKindWithAnApostropheInTheName) {
    user = QStringLiteral("O'BRIEN");
    s.db->Project_AddNew(0);
    s.db->Project_AddNew(2);
    const std::int32_t second0 = s.db->Project_AddNew(0);
    user = QStringLiteral("ADMIN");
    s.db->Project_AddNew(0);

    // The apostrophe is doubled so that the name stays inside its SQL literal.
    EXPECT_EQ(clsDB_Tarvo::Projects_Filter("O'BRIEN", 0), "WHERE UserName = 'O''BRIEN' AND PType = 0");
    auto rs = s.db->Projects_Load(clsDB_Tarvo::Projects_Filter("O'BRIEN", 0));
    EXPECT_EQ(rs->Type(), dao::dbOpenDynaset);
    // Read before any MoveLast: a DAO dynaset normally counts just the rows visited so far, so the
    // loader has to hand over a complete count.
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->MoveLast();
    // The project created later stands last in the list.
    EXPECT_EQ(rs->Fields("PID").Value().ToInt(), second0);
    EXPECT_EQ(s.db->Projects_Load(clsDB_Tarvo::Projects_Filter("O'BRIEN", 2))->RecordCount(), 1);
    EXPECT_EQ(s.db->Projects_Load(clsDB_Tarvo::Projects_Filter("ADMIN", 2))->RecordCount(), 0);
    // An empty filter lists every project of every user.
    EXPECT_EQ(s.db->Projects_Load(QString())->RecordCount(), 4);
}

TEST_F(ProjectAccess, ProjOpenHandsTheRowToTheProjectAndOpensTheEstimateTablesForKinds4And6) {
    std::vector<std::pair<std::int32_t, std::int16_t>> opened;
    // Records each call in a local vector held by reference, so the callback may run only while
    // this test body is active.
    s.db->ProjectOpener = [&](std::int32_t pid, std::int16_t ptype) { opened.emplace_back(pid, ptype); };

    const std::int32_t budget = s.db->Project_AddNew(0);
    s.db->ProjOpen();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(budget, std::int16_t(0)));
    // Before any project of kind 4 or 6 the four stay empty.
    EXPECT_FALSE(s.db->tblTZFL);
    EXPECT_FALSE(s.db->tblZBFL4);
    EXPECT_FALSE(s.db->tblZBFL5);
    EXPECT_FALSE(s.db->tblDEZHStart);

    const std::int32_t feasibility = s.db->Project_AddNew(4);
    s.db->ProjOpen();
    EXPECT_EQ(opened.back(), std::make_pair(feasibility, std::int16_t(4)));
    // Goes through the addresses of the four members, so the loop looks at the handles ProjOpen
    // has set; each is tested before it is dereferenced.
    for (auto* rs : {&s.db->tblTZFL, &s.db->tblZBFL4, &s.db->tblZBFL5, &s.db->tblDEZHStart}) {
        ASSERT_TRUE(*rs);
        EXPECT_EQ((*rs)->Type(), dao::dbOpenTable);
        EXPECT_EQ((*rs)->Index(), "PrimaryKey");
    }
    // Kept to compare identity: the budget project must leave this same recordset in place, the
    // kind 6 project must replace it.
    const auto tzfl = s.db->tblTZFL;

    // A budget project opened afterwards keeps them open.
    s.db->tblProject->Seek("=", {budget});
    // ProjOpen takes no project number. The Seek has put tblProject back on the budget project,
    // and that row decides what is opened.
    s.db->ProjOpen();
    EXPECT_EQ(opened.back(), std::make_pair(budget, std::int16_t(0)));
    EXPECT_EQ(s.db->tblTZFL, tzfl);
    EXPECT_TRUE(s.db->tblTZFL->IsOpen());

    // A proposal project opens them again.
    s.db->Project_AddNew(6);
    s.db->ProjOpen();
    EXPECT_NE(s.db->tblTZFL, tzfl);
    EXPECT_TRUE(s.db->tblDEZHStart);
}

// ProjectOpener is not set here, so ProjOpen must cope without it and still open the tables that
// kind 6 needs.
TEST_F(ProjectAccess, ProjOpenWithoutAProjectSubsystemDoesItsOwnPart) {
    s.db->Project_AddNew(6);
    EXPECT_NO_THROW(s.db->ProjOpen());
    EXPECT_TRUE(s.db->tblZBFL4);
}

TEST_F(ProjectAccess, ChoicesOfAPropertyRowInAscendingValue) {
    auto& d = *s.db->Database();
    d.Execute("INSERT INTO ParamOpt (TableNo, Row, PValue, Name) VALUES (99, 3, 2, '二')");
    d.Execute("INSERT INTO ParamOpt (TableNo, Row, PValue, Name) VALUES (99, 3, 0, '零')");
    d.Execute("INSERT INTO ParamOpt (TableNo, Row, PValue, Name) VALUES (99, 3, 1, '一')");
    d.Execute("INSERT INTO ParamOpt (TableNo, Row, PValue, Name) VALUES (99, 4, 5, '别的行')");
    auto rs = s.db->PropertyOpt_Load(99, 3);
    EXPECT_EQ(rs->Type(), dao::dbOpenSnapshot);
    EXPECT_EQ(rs->FieldCount(), 2);
    // Reads a clone, which has its own position, so rs still stands on its first row for the next
    // check.
    EXPECT_EQ(Column(*rs->Clone(), "PValue"), (QStringList{"0", "1", "2"}));
    EXPECT_EQ(Column(*rs, "Name"), (QStringList{"零", "一", "二"}));
    // A property row without choices gives an empty recordset, not an error.
    EXPECT_EQ(s.db->PropertyOpt_Load(99, 7)->RecordCount(), 0);
}

class PropertyRows : public ProjectAccess {
protected:
    // A file with the property rows of template table tableNo, values Row * 10.
    void AddFileWithProperties(std::int32_t fid, std::int16_t ftype, int tableNo) {
        rows.AddFile(fid, ftype);
        // Creates one property row for each template row, so template row 3 gets the value 30 and
        // a value shows which row it came from.
        s.db->Database()->Execute(
            QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) SELECT %1, Row, Row * 10 FROM ParamXM "
                           "WHERE TableNo = %2")
                .arg(fid)
                .arg(tableNo));
    }
    // Expected counts are taken from the template itself, so the tests do not fix how many rows a
    // template has.
    int TemplateRows(int tableNo) {
        return rows.Ints(QStringLiteral("SELECT COUNT(*) FROM ParamXM WHERE TableNo = %1").arg(tableNo)).value(0);
    }
};

TEST_F(PropertyRows, TheStoredQueriesAreInTheSystemDatabase) {
    const QStringList names = s.db->Database()->QueryDefNames();
    EXPECT_TRUE(names.contains("Property_Load"));
    EXPECT_TRUE(names.contains("Property_Load_FL"));
}

// Files 500 and 501 hold identical rows from template 1, so a load that ignored the file number
// would return twice the expected count.
TEST_F(PropertyRows, PropertyLoadGivesTheFilesRowsOfOneTemplateTableCounted) {
    AddFileWithProperties(500, 10, 1);
    AddFileWithProperties(501, 10, 1);
    AddFileWithProperties(502, 8, 10);
    // An empty template would let the loop below pass without comparing anything, and the edit
    // further down needs a second row.
    ASSERT_GT(TemplateRows(1), 3);

    auto rs = s.db->Property_Load(500, 1);
    EXPECT_EQ(rs->Type(), dao::dbOpenDynaset);
    EXPECT_EQ(rs->RecordCount(), TemplateRows(1));  // exact at once
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    for (const char* f : {"ROW", "Name", "PValue", "Type"}) EXPECT_TRUE(rs->HasField(f)) << f;
    // Row by row: the template's name and type, the file's value.
    auto tpl =
        s.db->Database()->OpenRecordset("SELECT * FROM ParamXM WHERE TableNo = 1 ORDER BY Row", dao::dbOpenSnapshot);
    // Both recordsets advance together. The template is sorted by Row, so equal row numbers at
    // each step also prove the order of rs.
    for (; !tpl->IsEOF(); tpl->MoveNext(), rs->MoveNext()) {
        ASSERT_FALSE(rs->IsEOF());
        EXPECT_EQ(rs->Fields("ROW").Value().ToInt(), tpl->Fields("Row").Value().ToInt());
        EXPECT_EQ(rs->Fields("Name").Value().ToString(), tpl->Fields("Name").Value().ToString());
        EXPECT_EQ(rs->Fields("Type").Value().ToInt(), tpl->Fields("Type").Value().ToInt());
        EXPECT_EQ(rs->Fields("PValue").Value().ToDouble(), tpl->Fields("Row").Value().ToInt() * 10.0);
    }
    // Catches surplus rows, which the loop cannot see because it ends with the template.
    EXPECT_TRUE(rs->IsEOF());

    // The value is editable and writes the file's property row.
    rs->MoveFirst();
    // The second record is template row 1, whose value was 1 * 10. It becomes 7.5 for file 500
    // while the same row of file 501 keeps 10.
    rs->MoveNext();
    rs->Edit();
    rs->Fields("PValue") = 7.5;
    rs->Update();
    EXPECT_EQ(rows.Number("SELECT PValue FROM Propertys WHERE FID = 500 AND Row = 1"), 7.5);
    EXPECT_EQ(rows.Number("SELECT PValue FROM Propertys WHERE FID = 501 AND Row = 1"), 10.0);

    EXPECT_EQ(s.db->Property_Load(502, 10)->RecordCount(), TemplateRows(10));
    EXPECT_EQ(s.db->Property_Load(999, 1)->RecordCount(), 0);
}

TEST_F(PropertyRows, PropertyFLLoadAddsTheFeeItem) {
    AddFileWithProperties(600, 9, 0);
    auto rs = s.db->Property_FL_Load(600);
    EXPECT_EQ(rs->RecordCount(), TemplateRows(0));
    EXPECT_EQ(Column(*rs->Clone(), "ROW").first(), "0");
    // "冬季施工" is row 2 of the fee-rate template, fee item 11.
    rs->FindFirst("Name = '冬季施工'");
    // Checked first because after a failed search the fields would not belong to the wanted row.
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("XM_ID").Value().ToInt(), 11);
    // Template row 2 times 10.
    EXPECT_EQ(rs->Fields("PValue").Value().ToDouble(), 20.0);
    EXPECT_EQ(s.db->Property_FL_Load(601)->RecordCount(), 0);
}

}  // namespace
