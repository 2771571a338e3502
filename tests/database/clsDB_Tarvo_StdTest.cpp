// Fee-rate standards, progressive-fee scales, adjustment rows and the project
// summary's file list.

#include <gtest/gtest.h>

#include "database/Kinds.h"
#include "database/RegistryFixture.h"

namespace {

using testsupport::RegistryFixture;

// Calls the loaders, copy and clearing functions on rows entered by plain SQL and compares the
// outcome with direct counts on the tables. Rows that the system database already holds, such as
// the rates of file 9, are measured with Count, while rows a test enters itself have fixed
// expected values. Standards supplies a file with two sub-items, so that a load for one can be
// shown to leave out the other. ProjectSummary builds on it with files that are created, linked to
// a project and given a summary number, which is what SumCount_Load selects and sorts by.
class Standards : public RegistryFixture {
protected:
    // A route file 500 with item "1" and sub-item DEID 1.
    void AddQuotaLine() {
        AddFile(500, 10, "路线");
        Exec("INSERT INTO List (FID, WBS, Parent, intMe) VALUES (500, '1', '0', 1)");
        Exec("INSERT INTO SubList (DEID, FID, WBS, DECount, DECode) VALUES (1, 500, '1', 1, 1010001)");
        Exec("INSERT INTO SubList (DEID, FID, WBS, DECount, DECode) VALUES (2, 500, '1', 2, 1010002)");
    }
};

// Fee item 0 stands for the whole standard; another number, here 11, restricts the load to that
// item.
TEST_F(Standards, ValueFLDELoadAllOrOneFeeItemInOrder) {
    auto all = db().Value_FLDE_Load(9, 0);
    // A DAO recordset may count just the rows visited so far, so the end is reached before
    // RecordCount is compared.
    all->MoveLast();
    EXPECT_EQ(all->RecordCount(), Count("Value_FLDE", "FID = 9"));
    // Ordered by fee item, then parameter value.
    double lastItem = -1, lastValue = -1;
    for (all->MoveFirst(); !all->IsEOF(); all->MoveNext()) {
        const double item = all->Fields("XM_ID").Value().ToDouble();
        const double value = all->Fields("PValue").Value().ToDouble();
        // The value must rise strictly within one fee item, so duplicates fail too: item 11 value
        // 2 may be followed by 11/3 or 12/0, but not by 11/2 again.
        EXPECT_TRUE(item > lastItem || (item == lastItem && value > lastValue)) << item << "/" << value;
        lastItem = item;
        lastValue = value;
    }
    auto winter = db().Value_FLDE_Load(9, 11);
    EXPECT_EQ(Column(*winter, "Name").mid(0, 3), (QStringList{"不计", "冬一区", "冬二区"}));
    EXPECT_EQ(winter->RecordCount(), Count("Value_FLDE", "FID = 9 AND XM_ID = 11"));
}

TEST_F(Standards, ValueFLDECopyCopiesEveryRateColumn) {
    AddFile(300, 19, "复件：费率标准");
    db().Value_FLDE_Copy(9, 300);
    const int rows = Count("Value_FLDE", "FID = 9");
    // With no source rows the equal counts below would hold even if nothing had been copied.
    ASSERT_GT(rows, 0);
    EXPECT_EQ(Count("Value_FLDE", "FID = 300"), rows);
    // Every row has its twin with the same values in the same columns.
    QString same =
        "FID = 300 AND EXISTS (SELECT 1 FROM Value_FLDE AS o WHERE o.FID = 9 AND o.XM_ID = "
        "Value_FLDE.XM_ID AND o.PValue = Value_FLDE.PValue AND o.Name = Value_FLDE.Name";
    for (int i = 1; i <= 12; ++i) same += QStringLiteral(" AND o.Value%1 = Value_FLDE.Value%1").arg(i);
    EXPECT_EQ(Count("Value_FLDE", same + ")"), rows);
}

TEST_F(Standards, ProgressiveFeeByARegisteredScale) {
    // Bands entered out of order: the scale is read by Start.
    AddFile(300, 17, "累进办法");
    Exec("INSERT INTO Value_JGDE (FID, Start, FLValue) VALUES (300, 500, 1)");
    Exec("INSERT INTO Value_JGDE (FID, Start, FLValue) VALUES (300, 0, 2)");
    Exec("INSERT INTO Value_JGDE (FID, Start, FLValue) VALUES (300, 100, 1.5)");
    EXPECT_EQ(Column(*db().Value_JGDE_Load(300), "Start"), (QStringList{"0", "100", "500"}));
    struct Case {
        double base, fee;
    };
    // Start counts in units of 10,000 and FLValue is a percentage of the part inside the band. For
    // 10,000,000 the first 1,000,000 gives 20,000 at 2 %, the next 4,000,000 gives 60,000 at 1.5 %
    // and the last 5,000,000 gives 50,000 at 1 %, together 130,000. For 3,000,000 it is 20,000 +
    // 30,000, and 1,000,000 ends exactly on a band limit.
    const Case cases[] = {{3000000, 50000}, {10000000, 130000}, {1000000, 20000}};
    for (const Case& c : cases)
        EXPECT_EQ(basPublic::JG_Comput(platform::Currency::FromDouble(c.base), 300),
                  platform::Currency::FromDouble(c.fee))
            << c.base;
    // Number 8 yields a zero fee for the base that costs 50,000 under scale 300.
    EXPECT_EQ(basPublic::JG_Comput(platform::Currency::FromDouble(3000000), 8), platform::Currency{});
}

TEST_F(Standards, AdjustmentRowsOfOneSubItem) {
    AddQuotaLine();
    Exec("INSERT INTO List_DEDJ (Code, Name, Unit, IsKey, IsNew) VALUES (2001, '人工B', '工日', 0, 0)");
    Exec("INSERT INTO List_DEDJ (Code, Name, Unit, IsKey, IsNew) VALUES (1450, '机械B', '台班', 0, 0)");
    // Labour (code mod 1000 below 10), material, machine; 777 has no dictionary row.
    for (int code : {1450, 31, 2001, 777})
        Exec(QStringLiteral("INSERT INTO TZRCJ (FID, DEID, DERCJCode) VALUES (500, 1, %1)").arg(code));
    // Belongs to the other sub-item, so it must not appear in the load for sub-item 1.
    Exec("INSERT INTO TZRCJ (FID, DEID, DERCJCode) VALUES (500, 2, 1)");
    auto rcj = db().TZRCJ_Load(1);
    // Sorted by code mod 1000: 2001 gives 1, 31 gives 31 and 1450 gives 450. Code 777 drops out
    // because it has no dictionary row to join.
    EXPECT_EQ(Column(*rcj, "DERCJCode"), (QStringList{"2001", "31", "1450"}));
    EXPECT_EQ(Column(*rcj, "Name"), (QStringList{"人工B", "32.5级水泥", "机械B"}));
    // A paste adds its copies through the same recordset.
    rcj->AddNew();
    // The file number is reached under its table-qualified name here, unlike the plain FID of the
    // TZPB_SJ recordset below.
    rcj->Fields("TZRCJ.FID") = platform::Variant(500);
    rcj->Fields("DEID") = platform::Variant(2);
    rcj->Fields("DERCJCode") = platform::Variant(std::int16_t(31));
    rcj->Update();
    // The row entered by SQL for sub-item 2 plus the one just added.
    EXPECT_EQ(Count("TZRCJ", "DEID = 2"), 2);

    // The mix loaders give the sub-item's rows and take new ones.
    auto sj = db().TZPB_SJ_Load(1);
    // A sub-item without rows gives an empty recordset that still accepts AddNew.
    EXPECT_EQ(sj->RecordCount(), 0);
    sj->AddNew();
    sj->Fields("FID") = platform::Variant(500);
    sj->Fields("DEID") = platform::Variant(1);
    sj->Fields("DEPBCode") = platform::Variant(4116001);
    sj->Update();
    EXPECT_EQ(Count("TZPB_SJ", "DEID = 1 AND DEPBCode = 4116001"), 1);
    EXPECT_EQ(db().TZPB_SJ_Load(2)->RecordCount(), 0);
}

TEST_F(Standards, IndividualPricesOfOneItem) {
    AddQuotaLine();
    Exec("INSERT INTO List (FID, WBS, Parent, intMe) VALUES (500, '1.1', '1', 1)");
    Exec("INSERT INTO TZDJ (FID, WBS, RCJCode, Value) VALUES (500, '1', 31, 350)");
    Exec("INSERT INTO TZDJ (FID, WBS, RCJCode, Value) VALUES (500, '1.1', 31, 360)");
    // The item code is matched exactly: the price of child item 1.1 does not show up under item 1.
    EXPECT_EQ(Column(*db().TZDJ_Load(500, "1"), "Value"), QStringList{"350"});
    EXPECT_EQ(db().TZDJ_Load(500, "2")->RecordCount(), 0);  // an item without prices: empty, no error
    // The whole text has to be compared as one item code. Spliced into the SQL unescaped, its OR
    // would hold for each price row and both would come back.
    EXPECT_EQ(db().TZDJ_Load(500, "1' OR '1'='1")->RecordCount(), 0);
}

class ProjectSummary : public Standards {
protected:
    // A file of the kind linked into the project with its summary number (row 2 of its template).
    std::int32_t SummaryFile(std::int32_t pid, std::int16_t fType, double number) {
        // The file has to exist first, because the link and the property row are both stored under
        // the number returned here.
        const std::int32_t fid = db().File_AddNew(static_cast<FType>(fType), "f");
        db().Proj_File_AddNew(pid, fid, static_cast<FType>(fType));
        SetProperty(fid, 2, number);
        return fid;
    }
};

TEST_F(ProjectSummary, SumCountListsTheFilesWithASummaryNumberInItsOrder) {
    const std::int32_t pid = OpenProject(2);  // template tables 3 (route) and 4 (bridge)
    // SummaryFile writes to row 2 by number, so this confirms that row 2 of the template really is
    // the summary number.
    ASSERT_EQ(Count("ParamXM", "TableNo = 3 AND Row = 2 AND Name = '汇总序号'"), 1);
    // The first file gets number 2 and the second number 1, so creation order and summary order
    // differ and the sort becomes visible.
    const std::int32_t a = SummaryFile(pid, 10, 2);
    const std::int32_t b = SummaryFile(pid, 10, 1);
    SummaryFile(pid, 10, 0);  // stays out of the summary
    const std::int32_t bridge = SummaryFile(pid, 11, 1);
    auto routes = db().SumCount_Load(pid, FType::LX);
    EXPECT_EQ(routes->Type(), dao::dbOpenSnapshot);
    EXPECT_EQ(Column(*routes, "FID"), (QStringList{QString::number(b), QString::number(a)}));
    EXPECT_EQ(Column(*routes, "PValue"), (QStringList{"1", "2"}));
    // The bridge file has number 1 just like a route file. Each kind is listed on its own, so the
    // two do not collide.
    EXPECT_EQ(Column(*db().SumCount_Load(pid, FType::DQ), "FID"), QStringList{QString::number(bridge)});
    // Another project's files do not count.
    const std::int32_t other = OpenProject(2);
    // The second project has its own links but no summary files, so the first project's routes
    // must not leak in.
    EXPECT_EQ(db().SumCount_Load(other, FType::LX)->RecordCount(), 0);
}

// Two files sharing number 3 must give two rows; collapsing equal numbers would lose a file from
// the summary.
TEST_F(ProjectSummary, EqualNumbersBothComeBack) {
    const std::int32_t pid = OpenProject(6);
    SummaryFile(pid, 11, 3);
    SummaryFile(pid, 11, 3);
    EXPECT_EQ(Column(*db().SumCount_Load(pid, FType::DQ), "PValue"), (QStringList{"3", "3"}));
}

TEST_F(ProjectSummary, AllNumbersZeroGiveNoRows) {
    const std::int32_t pid = OpenProject(0);
    SummaryFile(pid, 10, 0);
    SummaryFile(pid, 10, 0);
    EXPECT_EQ(db().SumCount_Load(pid, FType::LX)->RecordCount(), 0);
}

TEST_F(ProjectSummary, ClearingTheSummaryTablesAndFlags) {
    const std::int32_t pid = OpenProject(0);
    const std::int32_t other = OpenProject(0);
    const std::int32_t fid = SummaryFile(pid, 10, 1);
    const std::int32_t kept = SummaryFile(other, 10, 1);
    // Has no WHERE, so each link starts at 3 and a 0 found later can only come from the clearing
    // call.
    Exec(QStringLiteral("UPDATE Proj_File SET SumFlag = 3"));
    Exec(QStringLiteral("INSERT INTO GYBB01_1 (PID, FType, WBS) VALUES (%1, 10, '1')").arg(pid));
    Exec(QStringLiteral("INSERT INTO GYBB01_1 (PID, FType, WBS) VALUES (%1, 10, '1')").arg(other));
    db().DeleteProjFrom("GYBB01_1", pid);
    EXPECT_EQ(Count("GYBB01_1", QStringLiteral("PID = %1").arg(pid)), 0);
    // The two projects hold the same FType and WBS, so PID alone decides which row is deleted.
    EXPECT_EQ(Count("GYBB01_1", QStringLiteral("PID = %1").arg(other)), 1);
    db().Proj_File_ClearSumFlag(pid);
    EXPECT_EQ(Count("Proj_File", QStringLiteral("FID = %1 AND SumFlag = 0").arg(fid)), 1);
    EXPECT_EQ(Count("Proj_File", QStringLiteral("FID = %1 AND SumFlag = 3").arg(kept)), 1);
}

}  // namespace
