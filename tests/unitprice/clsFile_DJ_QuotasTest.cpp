// Material quotas of a unit-price file: the build-up row of a material, a
// quota chosen into a source or a self-operated leg, auxiliary quotas, base
// prices and the resource quantities of auxiliary production.

#include "DJComputFixture.h"
#include "unitprice/clsDB_Tarvo_DJ.h"

namespace {

using unitpricetest::DJComputTest;

// ---- the build-up row -----------------------------------------------------------------

TEST_F(DJComputTest, CLComputInsertTakesTheDictionaryRatesAndKeepsAnExistingRow) {
    Open();
    int changed = 0;
    QObject::connect(file.get(), &clsFile_DJ::MaterialsChanged, [&] { ++changed; });
    Db().Execute(QStringLiteral(
        "INSERT OR REPLACE INTO DECL (Code, SHRate, ZXRate, BGRate, MZValue) VALUES (31, 1, 0.4, 2.5, 1.01)"));
    Db().Execute(QStringLiteral("DELETE FROM DECL WHERE Code = 41"));
    file->CLComput_Insert(31);  // DECL: 1, 0.4, 2.5, 1.01
    file->CLComput_Insert(41);  // no DECL row
    Db().Execute(QStringLiteral("UPDATE CLComput SET SHRate = 9 WHERE Code = 31"));
    file->CLComput_Insert(31);
    EXPECT_EQ(Rows("SELECT Code, SHRate, ZXRate, BGRate, MZValue, ZXCount FROM CLComput WHERE FID = %1 ORDER BY Code"),
              (QStringList{"31|9|0.4|2.5|1.01|1", "41|0|0|0|0|1"}));
    EXPECT_EQ(changed, 3);
}

// ---- a quota chosen into a source or a leg --------------------------------------------

class QuotaRowTest : public DJComputTest {
protected:
    void SetUp() override {
        DJComputTest::SetUp();
        rows.Material(fid, 61, 0, 0, 1.5);
        rows.Source(fid, 61, QStringLiteral("甲'料场"), 1, 0);
        rows.Leg(fid, 61, QStringLiteral("甲'料场-工地"), 0, 10, 1);
        // The material pane's build-up list stands on another material (31, first by code).
        rows.Material(fid, 31, 0, 0, 4);
        rows.Price(fid, 31, 1);
        rows.Price(fid, 61, 1);
        Open();
        EXPECT_EQ(file->rsCLComput->Fields(QStringLiteral("Code")).Value().ToInt(), 31);
    }
    // Adds a row for quota deCode to the source (mode 2) or the leg (mode 1),
    // as the grid or the library window does, and completes it.
    void AddQuota(int mode, int deCode, bool fromGrid, const QString& unit = QString()) {
        const bool freight = mode == 1;
        file->intCLCode = 61;
        file->strWhere = freight ? QStringLiteral("甲'料场-工地") : QStringLiteral("甲'料场");
        auto& rs = freight ? file->rsCLYF_SubList : file->rsCLYJ_SubList;
        rs = freight ? unitprice::CLYF_SubList_Load(DB(), fid, 61, file->strWhere)
                     : unitprice::CLYJ_SubList_Load(DB(), fid, 61, file->strWhere);
        rs->AddNew();
        (*rs)[QStringLiteral("FID")] = fid;
        (*rs)[QStringLiteral("Code")] = 61;
        (*rs)[QStringLiteral("Where")] = file->strWhere;
        (*rs)[QStringLiteral("DECode")] = deCode;
        (*rs)[QStringLiteral("Value")] = 7;
        if (!unit.isNull()) (*rs)[QStringLiteral("Unit")] = unit;
        rs->Update();
        basMain::intDESelectTo = static_cast<std::int16_t>(mode);
        file->SubList_AfterInsert(fromGrid);
    }
    double Quantity(const QString& table, int deCode) {
        return Q()
            .Scalar(
                QStringLiteral("SELECT Value FROM %1 WHERE FID = %2 AND DECode = %3").arg(table).arg(fid).arg(deCode))
            .ToDouble();
    }
};

TEST_F(QuotaRowTest, AChosenQuotaBringsItsNamesUnitAndEveryConsumptionRow) {
    AddQuota(2, 8101001, true);
    EXPECT_EQ(Rows("SELECT ItemName, SubItemName, Unit, Value FROM CLYJ_SubList WHERE FID = %1"),
              (QStringList{"采石|开采片石|100m3|0.01"}));
    EXPECT_EQ(Rows("SELECT [Where], RCJCode, DEValue FROM CLYJ_Value WHERE FID = %1 ORDER BY RCJCode"),
              (QStringList{"甲'料场|1|20", "甲'料场|51|2", "甲'料场|999|1500"}));
    AddQuota(1, 9101003, true);
    EXPECT_EQ(Rows("SELECT ItemName, SubItemName, Unit, Value FROM CLYF_SubList WHERE FID = %1"),
              (QStringList{"运输|自卸汽车运输|100t|0.01"}));
    EXPECT_EQ(Rows("SELECT ToolNo, RCJCode, DEValue FROM CLYF_Value WHERE FID = %1 ORDER BY RCJCode"),
              (QStringList{"0|1|0.5", "0|480|0.3", "0|999|120"}));
    EXPECT_EQ(file->rsValue->RecordCount(), 3);
}

// The proposed quantity by unit: per unit of the material, a transport quota
// not in tonnes per tonne of freight (divided by the material's gross weight).
TEST_F(QuotaRowTest, TheProposedQuantityFollowsTheUnit) {
    struct Case {
        int mode;
        int quota;
        double mz;
        double value;
    };
    const Case cases[] = {
        {2, 8101001, 1.5, 0.01},        // 100m3
        {1, 9101001, 1.5, 0.01 / 1.5},  // 100m3 carried: per tonne
        {1, 9101002, 1.5, 0.001},       // 1000t
        {1, 9101004, 1.5, 7},           // m3: no leading number, kept
        {2, 9101004, 1.5, 7},
    };
    for (const Case& c : cases) {
        Db().Execute(QStringLiteral("UPDATE CLComput SET MZValue = %1 WHERE Code = 61").arg(c.mz));
        AddQuota(c.mode, c.quota, true);
        const QString table = c.mode == 1 ? QStringLiteral("CLYF_SubList") : QStringLiteral("CLYJ_SubList");
        EXPECT_DOUBLE_EQ(Quantity(table, c.quota), c.value) << c.quota;
        Db().Execute(QStringLiteral("DELETE FROM %1").arg(table));
    }
}

TEST_F(QuotaRowTest, AGrossWeightOfZeroIsReportedAndTheQuantityStaysPerQuotaUnit) {
    Db().Execute(QStringLiteral("UPDATE CLComput SET MZValue = 0 WHERE Code = 61"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(
        QStringLiteral(
            "错误：计算定额工程量时，毛重系数=0，材料代号：61\r\n处理建议：输入该材料毛重系数，并调整定额工程量!"),
        vb::vbOK);
    AddQuota(1, 9101001, true);
    EXPECT_DOUBLE_EQ(Quantity(QStringLiteral("CLYF_SubList"), 9101001), 0.01);
}

// From the library window the library shown there answers; a code no library
// answers is reported, and a typed unit still proposes the quantity.
TEST_F(QuotaRowTest, TheLibraryWindowsLibraryAndACodeNoLibraryAnswers) {
    basMain::gclsProject->mFiles_DE().SelectedFile_Set(basPublic::File_Key(FType::YSDE, 1));
    AddQuota(2, 8101001, false);
    EXPECT_EQ(Q().Count(QStringLiteral("CLYJ_Value"), QStringLiteral("FID = %1").arg(fid)), 3);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("找不到定额 123"), vb::vbOK);
    AddQuota(2, 123, true, QStringLiteral("10m3"));
    EXPECT_DOUBLE_EQ(Quantity(QStringLiteral("CLYJ_SubList"), 123), 0.1);
    basMain::intDESelectTo = 3;  // another target: nothing
    file->SubList_AfterInsert(true);
}

// ---- auxiliary quotas and base prices -------------------------------------------------

// TZText a adds a times the consumption of quota q + 1 of the standard budget
// library to the resources both have; the base-price row follows.
TEST_F(DJComputTest, AuxiliaryAmountsAdjustTheConsumptionAndTheBasePrice) {
    struct Case {
        int quota;
        double amount;
        QStringList consumption;  // RCJCode|TZDEValue
    };
    const Case cases[] = {
        {8101001, 3, {"1|23", "51|2.3", "999|506.46"}},
        {8101001, -1, {"1|19", "51|1.9", "999|418.38"}},
        {8101005, 3, {"1|20", "51|2", "999|440.4"}},  // no quota 8101006
    };
    Quarry();
    Open();
    for (const Case& c : cases) {
        Db().Execute(QStringLiteral("UPDATE CLYJ_SubList SET DECode = %1, TZText = %2").arg(c.quota).arg(c.amount));
        Run();
        EXPECT_EQ(Rows("SELECT RCJCode, TZDEValue FROM CLYJ_Value WHERE FID = %1 ORDER BY RCJCode"), c.consumption)
            << c.quota << " " << c.amount;
    }
}

// Each freight quota row adds its own auxiliary amount to its own consumption:
// a leg other than the self-operated one (ToolNo 0) with the same quota no
// longer adds the self-operated leg's amount a second time.
TEST_F(DJComputTest, EachFreightLegAddsItsOwnAuxiliaryAmount) {
    Quarry();
    for (int tool : {0, 1}) {
        rows.Leg(fid, 61, QStringLiteral("料场-工地"), tool, 10, 0.5);
        Db().Execute(QStringLiteral("INSERT INTO CLYF_SubList (FID, Code, [Where], ToolNo, DECode, SubItemName, Unit, "
                                    "Value, FLNo, TZText) VALUES (%1, 61, '料场-工地', %2, 8101001, '运输', '100t', "
                                    "0.01, 3, %3)")
                         .arg(fid)
                         .arg(tool)
                         .arg(tool == 0 ? 2 : 3));
        for (auto [rcj, de] : {std::pair{1, 20.0}, {51, 2.0}, {999, 1500.0}})
            Db().Execute(QStringLiteral("INSERT INTO CLYF_Value (FID, Code, [Where], ToolNo, DECode, RCJCode, DEValue) "
                                        "VALUES (%1, 61, '料场-工地', %2, 8101001, %3, %4)")
                             .arg(fid)
                             .arg(tool)
                             .arg(rcj)
                             .arg(de));
    }
    Open();
    Run();
    // Quota 8101002 consumes 1 of labour and 0.1 of 51: 2 and 3 of it.
    EXPECT_EQ(Rows("SELECT ToolNo, RCJCode, TZDEValue FROM CLYF_Value WHERE FID = %1 AND RCJCode <> 999 ORDER BY "
                   "ToolNo, RCJCode"),
              (QStringList{"0|1|22", "0|51|2.2", "1|1|23", "1|51|2.3"}));
}

// A quota carrying an auxiliary amount in a project without the standard
// budget library ends the run with an error, and nothing of the run stays.
TEST_F(DJComputTest, AnErrorRollsTheWholeRunBack) {
    Quarry();
    rows.SourceQuotaFee(fid, 61, QStringLiteral("甲料场"), 8101001, 8, 3);
    Db().Execute(QStringLiteral("UPDATE CLYJ_Value SET TZDEValue = 7"));
    Db().Execute(QStringLiteral("UPDATE CLComput SET GYValue = 300"));
    Open(0, false);
    EXPECT_THROW(file->DJComput(), platform::Error);
    EXPECT_DOUBLE_EQ(Price(61), 0);
    EXPECT_EQ(Rows("SELECT DISTINCT TZDEValue FROM CLYJ_Value WHERE FID = %1"), (QStringList{"7"}));
    EXPECT_EQ(Q().Count(QStringLiteral("GYBB11"), QStringLiteral("FID = %1").arg(fid)), 0);
    EXPECT_EQ(Db().TransactionDepth(), 0);
}

TEST_F(DJComputTest, AFailingTableRollsTheRunBackAndReachesTheCaller) {
    Quarry();
    rows.Machine(1490, 100, 1);
    rows.Price(fid, 1490, 5);
    Open();
    RawExec(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON GYBB10H BEGIN SELECT RAISE(ABORT, '写入失败'); END"));
    EXPECT_THROW(file->DJComput(), platform::Error);
    EXPECT_DOUBLE_EQ(Price(61), 0);
    EXPECT_DOUBLE_EQ(Price(1490), 5);
    EXPECT_EQ(Q().Count(QStringLiteral("CL_GYBB02")), 0);
    EXPECT_EQ(Q().Count(QStringLiteral("List_DJ"), QStringLiteral("FID = %1 AND Code = 999").arg(fid)), 0);
}

// A quota without its 999 row is reported (the sources with "！", the
// transport quotas with "!") and the run goes on.
TEST_F(DJComputTest, AQuotaWithoutItsBasePriceRowIsReported) {
    Quarry();
    Db().Execute(QStringLiteral("DELETE FROM CLYJ_Value WHERE RCJCode = 999"));
    rows.Material(fid, 31, 0);
    rows.Price(fid, 31, 0);
    rows.Leg(fid, 31, QStringLiteral("A地"), 0, 10, 1);
    rows.LegQuota(fid, 31, QStringLiteral("A地"), 9101003, 0.01);
    rows.LegConsumption(fid, 31, QStringLiteral("A地"), 9101003, 1, 0.5);
    Open();
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("定额缺999基价项，您需要检查用到的定额！材料：61"), vb::vbOK);
    boxes.Expect(QStringLiteral("定额缺999基价项，您需要检查用到的定额!材料：31"), vb::vbOK);
    file->DJComput();
    EXPECT_EQ(Q().Count(QStringLiteral("GYBB09"), QStringLiteral("FID = %1").arg(fid)), 2);
}

// Base-price rows and consumption of 0 never reach the resource quantities.
TEST_F(DJComputTest, BasePriceRowsAndZeroConsumptionStayOutOfTheQuantities) {
    Quarry();
    rows.SourceConsumption(fid, 61, QStringLiteral("甲料场"), 8101001, 480, 0);
    rows.Leg(fid, 61, QStringLiteral("A地"), 0, 10, 1);
    rows.LegQuota(fid, 61, QStringLiteral("A地"), 9101003, 0.01);
    for (auto [rcj, de] : {std::pair{1, 0.5}, {480, 0.0}, {999, 120.0}})
        rows.LegConsumption(fid, 61, QStringLiteral("A地"), 9101003, rcj, de);
    Open();
    Run();
    EXPECT_EQ(Rows("SELECT RCJCode FROM CLYJ_GYBB02 WHERE FID = %1 ORDER BY RCJCode"), (QStringList{"1", "51"}));
    EXPECT_EQ(Rows("SELECT RCJCode FROM CLYF_GYBB02 WHERE FID = %1 ORDER BY RCJCode"), (QStringList{"1"}));
    EXPECT_EQ(Rows("SELECT RCJCode, SLValue FROM CL_GYBB02 WHERE FID = %1 ORDER BY RCJCode"),
              (QStringList{"1|0.205", "51|0.02"}));
}

// A later run leaves exactly the sums that still arise: a resource whose
// consumption became 0 and rows no build-up gives go, a changed sum is
// rewritten.
TEST_F(DJComputTest, ALaterRunKeepsOnlyTheResourceQuantitiesThatStillArise) {
    Quarry();
    Open();
    Run();
    EXPECT_EQ(Rows("SELECT RCJCode, SLValue, SLRate FROM CLYJ_GYBB02 WHERE FID = %1 ORDER BY RCJCode"),
              (QStringList{"1|0.2|1", "51|0.02|1"}));
    Db().Execute(QStringLiteral("UPDATE CLYJ_Value SET DEValue = 0 WHERE Code = 61 AND RCJCode = 51"));
    Db().Execute(QStringLiteral("UPDATE CLYJ_Value SET DEValue = 40 WHERE Code = 61 AND RCJCode = 1"));
    for (const char* table : {"CLYJ", "CLYF"})
        Db().Execute(QStringLiteral("INSERT INTO %1_GYBB02 (FID, Code, [Where], RCJCode, SLValue) VALUES (%2, 61, "
                                    "'乙料场', 1, 3)")
                         .arg(QString::fromUtf8(table))
                         .arg(fid));
    Db().Execute(QStringLiteral("INSERT INTO CLYJ_GYBB02 (FID, Code, [Where], RCJCode, SLValue) VALUES (%1, 61, "
                                "'甲料场', 999, 3)")
                     .arg(fid));
    Run();
    EXPECT_EQ(Rows("SELECT [Where], RCJCode, SLValue, SLRate FROM CLYJ_GYBB02 WHERE FID = %1 ORDER BY RCJCode"),
              (QStringList{"甲料场|1|0.4|1"}));
    EXPECT_EQ(Q().Count(QStringLiteral("CLYF_GYBB02"), QStringLiteral("FID = %1").arg(fid)), 0);
}

// The resources of auxiliary production join the price list: money codes at 1.
TEST_F(DJComputTest, AuxiliaryResourcesJoinThePriceList) {
    Quarry();
    for (int rcj : {1391, 263}) rows.SourceConsumption(fid, 61, QStringLiteral("甲料场"), 8101001, rcj, 1);
    Open();
    Run();
    EXPECT_EQ(Rows("SELECT Code, Value FROM List_DJ WHERE FID = %1 AND Code IN (263, 999, 1391) ORDER BY Code"),
              (QStringList{"263|0", "999|1", "1391|1"}));
}

// ---- auxiliary production per unit of material ------------------------------------------

TEST_F(DJComputTest, AuxiliaryProductionWeighsSourcesAndSelfOperatedLegsByTheirShares) {
    struct Quantity {
        const char* table;  // CLYJ or CLYF
        const char* where;
        int tool;
        double share;
        double sl;
    };
    struct Case {
        const char* name;
        std::vector<Quantity> parts;
        QString result;
    };
    const std::vector<Case> cases = {
        {"one source", {{"CLYJ", "甲", 0, 1, 0.5}}, "0.5"},
        {"two sources", {{"CLYJ", "甲", 0, 0.6, 0.5}, {"CLYJ", "乙", 0, 0.4, 1.0}}, "0.7"},
        {"a source and a leg", {{"CLYJ", "甲", 0, 1, 0.01}, {"CLYF", "甲-工地", 0, 1, 0.02}}, "0.03"},
        {"a source and half a leg", {{"CLYJ", "甲", 0, 1, 0.01}, {"CLYF", "甲-工地", 0, 0.5, 0.02}}, "0.02"},
        {"a leg of another means", {{"CLYJ", "甲", 0, 1, 0.01}, {"CLYF", "甲-工地", 2, 1, 0.02}}, "0.01"},
        {"a leg alone", {{"CLYF", "甲-工地", 0, 1, 0.02}}, "0.02"},
    };
    for (const Case& c : cases) {
        Db().Execute(QStringLiteral("DELETE FROM CLComput"));
        Db().Execute(QStringLiteral("DELETE FROM CLYJ_GYBB02"));
        Db().Execute(QStringLiteral("DELETE FROM CLYF_GYBB02"));
        rows.Material(fid, 61, 0, 0, 2.5);
        for (const Quantity& p : c.parts) {
            if (QLatin1String(p.table) == QLatin1String("CLYJ"))
                rows.Source(fid, 61, QString::fromUtf8(p.where), p.share, 0);
            else
                rows.Leg(fid, 61, QString::fromUtf8(p.where), p.tool, 10, p.share);
            Db().Execute(QStringLiteral("INSERT INTO %1_GYBB02 (FID, Code, [Where], RCJCode, SLValue) VALUES (%2, 61, "
                                        "%3, 1, %4)")
                             .arg(QString::fromUtf8(p.table))
                             .arg(fid)
                             .arg(dao::Quote(QString::fromUtf8(p.where)))
                             .arg(p.sl));
        }
        unitprice::CL_GYBB02_Insert(DB(), fid);
        EXPECT_EQ(Rows("SELECT SLValue FROM CL_GYBB02 WHERE FID = %1 AND Code = 61 AND RCJCode = 1"),
                  QStringList{c.result})
            << c.name;
    }
}

TEST_F(DJComputTest, NoSourcesAndNoSelfOperatedLegsGiveNoAuxiliaryProduction) {
    rows.Price(fid, 61, 0);
    rows.Material(fid, 61, 20);
    rows.Leg(fid, 61, QStringLiteral("A地"), 2, 10, 1);
    Open();
    Run();
    for (const char* table : {"CL_GYBB02", "GYBB12H", "GYBB12", "GYBB10H", "GYBB10"})
        EXPECT_EQ(Q().Count(QString::fromUtf8(table), QStringLiteral("FID = %1").arg(fid)), 0) << table;
}

// ---- the schema's cascades keep no orphan below a deleted row ---------------------------

TEST_F(DJComputTest, DeletingABuildUpRowTakesEverythingBelowIt) {
    const char* deletes[] = {
        "DELETE FROM CLComput WHERE Code = 61",     "DELETE FROM CLYJ_List WHERE Code = 61",
        "DELETE FROM CLYJ_SubList WHERE Code = 61", "DELETE FROM CLYF_List WHERE Code = 61",
        "DELETE FROM CLYF_SubList WHERE Code = 61",
    };
    const char* below[][2] = {
        {"CLYJ_List", "CLYF_List"},     {"CLYJ_SubList", "CLYJ_Value"}, {"CLYJ_Value", "CLYJ_Value"},
        {"CLYF_SubList", "CLYF_Value"}, {"CLYF_Value", "CLYF_Value"},
    };
    for (int i = 0; i < 5; ++i) {
        Db().Execute(QStringLiteral("DELETE FROM CLComput"));
        Db().Execute(QStringLiteral("DELETE FROM List_DJ"));
        Quarry();
        rows.Leg(fid, 61, QStringLiteral("A地"), 0, 10, 1);
        rows.LegQuota(fid, 61, QStringLiteral("A地"), 9101003, 0.01);
        rows.LegConsumption(fid, 61, QStringLiteral("A地"), 9101003, 1, 0.5);
        Db().Execute(QString::fromUtf8(deletes[i]));
        for (const char* table : below[i])
            EXPECT_EQ(Q().Count(QString::fromUtf8(table)), 0) << deletes[i] << " " << table;
    }
}

}  // namespace
