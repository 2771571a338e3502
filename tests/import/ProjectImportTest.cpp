// The whole version-5 import without windows: a budget project with a route
// and a bridge file, a unit-price file, a fee-rate file and a supplementary
// library, all boxes ticked, asserted table by table; what a failure leaves.

#include <QCryptographicHash>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/QuotaLibraryDb.h"
#include "feerate/clsFile_FL.h"
#include "import/ImportFixture.h"
#include "project/clsFiles_XX.h"
#include "support/MarkCheckPause.h"
#include "unitprice/clsFile_DJ.h"

namespace importtest {
namespace {

using testsupport::U;

// The source of the end-to-end case.
void EndToEndSource(testsupport::Tarvo5Source& s) {
    s.Project(0, "11", U("国道改建"));
    s.Project(0, "10", U("十号"));
    s.Project(0, "9", U("九号"));
    s.Project(2, "41", U("概算甲"));
    s.File(0, "1", U("路线甲"), 0.8f, 0, false);
    s.File(1, "2", U("桥梁乙"));
    // Route: parameters, unit-price file 1 (RowNo 7), fee-rate file 2 (8), library 5 (9).
    s.Param(0, "1", 0, 1.5);
    s.Param(0, "1", 3, 12.345);
    s.Param(0, "1", 7, 1);
    s.Param(0, "1", 8, 2);
    s.Param(0, "1", 9, 5);
    // Bridge: the same unit-price and fee-rate files (imported once, linked twice).
    s.Param(1, "2", 7, 560);
    s.Param(1, "2", 9, 1);
    s.Param(1, "2", 10, 2);
    s.Add("FileMng", {{"FileType", 8}, {"FileNo", "1"}, {"Name", U("单价甲")}});
    s.Add("FileMng", {{"FileType", 9}, {"FileNo", "2"}, {"Name", U("费率乙")}});
    s.Add("FileMng", {{"FileType", 1}, {"FileNo", "5"}, {"Name", U("养护补充")}});

    // Route items.
    s.Item(0, "1", 1, 0, 0, 0, U("第一部分"));
    s.Item(0, "1", 1, 1, 0, 0, U("临时工程"), 0, QString(), 1.23456);
    s.Item(0, "1", 2, 0, 0, 0, U("第二部分"));
    s.Item(0, "1", 2, 1, 0, 0, U("设备购置"), 2, QString(), 3, 500);
    s.Item(0, "1", 2, 3, 0, 0, U("家具"));
    s.Item(0, "1", 3, 0, 0, 0, U("第三部分"));
    s.Item(0, "1", 3, 1, 0, 0, U("其他"), 1);
    s.Item(0, "1", 3, 2, 0, 0, U("管理费"));
    s.Item(0, "1", 3, 2, 1, 0, U("建管费"));
    s.Item(0, "1", 3, 2, 3, 0, U("监理费"), 0);
    s.Item(0, "1", 10, 0, 0, 0, U("预留"));
    s.Item(0, "1", 11, 0, 0, 0, U("旧上涨费"));
    s.Item(0, "1", 12, 0, 0, 0, U("旧预备费"));
    const auto key = [](int b, int x) {
        return std::vector<std::pair<const char*, platform::Variant>>{
            {"FileType", 0}, {"FileNo", "11"}, {"FDFileType", 0}, {"FDFileNo", "1"},
            {"BNo", b},      {"XNo", x},       {"MNo", 0},        {"JNo", 0}};
    };
    (void)key;
    // Quota lines of 1.1: a budget quota with a mix row, one of the supplementary library.
    s.Add("No1Comput", {{"FileType", 0}, {"FileNo", "11"}, {"FDFileType", 0}, {"FDFileNo", "1"}, {"BNo", 1},
                        {"XNo", 1}, {"MNo", 0}, {"JNo", 0}, {"DEID", 100}, {"DEType", 0}, {"DECode", 1003001},
                        {"Value", 2.0004}, {"FLNo", 3}, {"ItemName", U("基础")}});
    s.Add("No1Comput", {{"FileType", 0}, {"FileNo", "11"}, {"FDFileType", 0}, {"FDFileNo", "1"}, {"BNo", 1},
                        {"XNo", 1}, {"MNo", 0}, {"JNo", 0}, {"DEID", 101}, {"DEType", 4}, {"DECode", 1010001},
                        {"Value", 1.5}, {"FLNo", 1}});
    s.Add("No1RCJ", {{"DEID", 100}, {"RCJCode", 1}, {"Value", 1.23456}});
    s.Add("No1RCJ", {{"DEID", 100}, {"RCJCode", 1}, {"Value", 9}});
    s.Add("No1RCJ", {{"DEID", 100}, {"RCJCode", 101}, {"Value", 0.5}});
    s.Add("No1RCJ", {{"DEID", 101}, {"RCJCode", 1}, {"Value", 2.5}});
    s.Add("TZPB_SJ", {{"DEID", 100}, {"DEPBCode", 4116002}, {"TZPBCode", 4116003}, {"TZPBWork", 0.5}, {"SLValue", 3.75}});
    s.Add("TZPB_SJ", {{"DEID", 100}, {"DEPBCode", 4999999}, {"TZPBCode", 1}, {"TZPBWork", 1}, {"SLValue", 1}});
    s.Add("TZRCJ", {{"DEID", 100}, {"DERCJCode", 101}, {"TZRCJCode", 102}});
    s.Add("TZZB", {{"DEID", 100}, {"GCType", 1}, {"Value", 7}});
    s.Add("TZDJ", {{"FileType", 0}, {"FileNo", "11"}, {"FDFileType", 0}, {"FDFileNo", "1"}, {"BNo", 1}, {"XNo", 1},
                   {"MNo", 0}, {"JNo", 0}, {"RCJCode", 1}, {"Value", 88.5}});
    // Quantity x price rows of 2.1 (ItemCount 0 is not read).
    s.Add("GYBB05", {{"FileType", 0}, {"FileNo", "11"}, {"FDFileType", 0}, {"FDFileNo", "1"}, {"BNo", 2}, {"XNo", 1},
                     {"MNo", 0}, {"JNo", 0}, {"ItemCount", 1}, {"Name", U("设备")}, {"Unit", U("台")},
                     {"SLValue", 2}, {"DJValue", 150}, {"JEValue", 300}, {"Note", U("注")}});
    s.Add("GYBB05", {{"FileType", 0}, {"FileNo", "11"}, {"FDFileType", 0}, {"FDFileNo", "1"}, {"BNo", 2}, {"XNo", 1},
                     {"MNo", 0}, {"JNo", 0}, {"ItemCount", 0}, {"Name", U("不读")}});
    // Formula rows of 3.1 (TypeComput 1 under 3: a formula item).
    s.Add("GYBB06", {{"FileType", 0}, {"FileNo", "11"}, {"FDFileType", 0}, {"FDFileNo", "1"}, {"BNo", 3}, {"XNo", 1},
                     {"MNo", 0}, {"JNo", 0}, {"ItemCount", 1}, {"Name", U("甲")}, {"JEValue", 10},
                     {"ComputFml", "{2}*1%"}});
    s.Add("GYBB06", {{"FileType", 0}, {"FileNo", "11"}, {"FDFileType", 0}, {"FDFileNo", "1"}, {"BNo", 3}, {"XNo", 1},
                     {"MNo", 0}, {"JNo", 0}, {"ItemCount", 2}, {"Name", U("乙")}, {"JEValue", 5000}});

    // Bridge items.
    s.Item(1, "2", 1, 0, 0, 0, U("桥第一部分"));
    s.Item(1, "2", 1, 2, 0, 0, U("桥梁工程"), 0, QString(), 56);

    // Unit-price file 1.
    s.Add("DJParam", {{"FileNo", "1"}, {"DJ_QSRG", 66.5}, {"XCFL", 4}});
    s.Add("DJFile", {{"FileNo", "1"}, {"Code", 1}, {"Value", 49.2}});
    s.Add("DJFile", {{"FileNo", "1"}, {"Code", 1}, {"Value", 99}});
    s.Add("DJFile", {{"FileNo", "1"}, {"Code", 9001}, {"Value", 7.5}});
    s.Add("CLComput", {{"FileNo", "1"}, {"Code", 101}, {"Name", U("料场甲")}});
    // Fee-rate file 2.
    s.Add("FLParam", {{"FileNo", "2"}, {"XM_ID", 0}, {"PValue", 3}});
    s.Add("FLParam", {{"FileNo", "2"}, {"XM_ID", 23}, {"PValue", 12.5}});
    s.Add("FLParam", {{"FileNo", "2"}, {"XM_ID", 23}, {"PValue", 34.9}});
    s.Add("FLParam", {{"FileNo", "2"}, {"XM_ID", 99}, {"PValue", 1}});
    s.Add("GYBB04", {{"FileNo", "2"}, {"Code", 1}, {"Name", U("人工土方")}, {"Value11", 1.25}, {"Unknown", 5}});
    s.Add("GYBB04", {{"FileNo", "2"}, {"Code", 2}, {"Name", U("机械土方")}, {"Value11", 0.5}});
    s.Add("GYBB04", {{"FileNo", "2"}, {"Code", 1}, {"Name", U("人工土方")}, {"Value11", 2.25}, {"Value21", 3}});
    // Library 5 of kind 1: a chapter, a section with two quotas, the bound row.
    s.Add("XMDE_YS", {{"FileNo", "5"}, {"Code", 1}, {"Name", U("路基工程")}});
    s.Add("XMDE_YS", {{"FileNo", "5"}, {"Code", 1010}, {"Name", U("土方")}});
    s.Add("XMDE_YS", {{"FileNo", "5"}, {"Code", 1010001}, {"Name", U("挖土")}, {"Unit", "m3"}, {"DE999", 12}});
    s.Add("XMDE_YS", {{"FileNo", "5"}, {"Code", 1011000}, {"Name", U("填土")}, {"Unit", "m3"}, {"DE999", 8}});
    s.Add("XMDE_YS", {{"FileNo", "5"}, {"Code", 1000000}, {"Name", U("界")}});
    s.Add("DEYS", {{"FileNo", "5"}, {"DECode", 1010001}, {"RCJCode", 1}, {"Value", 2.5}, {"Name", U("人工")},
                   {"Unit", U("工日")}, {"DJValue", 49.2}});
    s.Add("DEYS", {{"FileNo", "5"}, {"DECode", 1011000}, {"RCJCode", 1}, {"Value", 1.5}, {"Name", U("人工二")},
                   {"Unit", U("工日")}, {"DJValue", 60}});
}

class ProjectImport : public ImportFixture {};

TEST_F(ProjectImport, ABudgetProjectArrivesFileByFileTableByTable) {
    EndToEndSource(*source);
    const QByteArray before = [&] {
        source->Close();
        QFile f(source->Path());
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }();
    const QDateTime modified = QFileInfo(source->Path()).lastModified();
    testsupport::ScriptedMsgBox boxes;
    // The new library's file is made from the template without the notice of a
    // missing library (an unexpected box fails the test).
    Import();
    EXPECT_EQ(boxes.Pending(), 0);
    EXPECT_FALSE(basMain::blnImporting);
    EXPECT_FALSE(basMain::blnImportingV5);
    EXPECT_FALSE(basMain::blnNewXX);

    // The project, open.
    ASSERT_TRUE(basMain::gclsProject);
    const std::int32_t pid = basMain::gclsProject->PID;
    EXPECT_EQ(Rows(QStringLiteral("SELECT PType, Name, UserName FROM Project WHERE PID = %1").arg(pid)),
              QStringList{U("0|国道改建|ADMIN")});
    // The files: the two cost files, one unit-price and one fee-rate file, the library; linked once each.
    const std::int32_t route = Fid(U("路线甲")), bridge = Fid(U("桥梁乙")), dj = Fid(U("单价甲")),
                       fl = Fid(U("费率乙")), lib = Fid(U("养护补充"));
    ASSERT_GT(route, 0);
    ASSERT_GT(bridge, 0);
    ASSERT_GT(dj, 0);
    ASSERT_GT(fl, 0);
    ASSERT_GT(lib, 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT FID, FType FROM Proj_File WHERE PID = %1 ORDER BY FID").arg(pid)),
              (QStringList{QStringLiteral("1|1"), QStringLiteral("10|1"), QStringLiteral("%1|10").arg(route),
                           QStringLiteral("%1|8").arg(dj), QStringLiteral("%1|9").arg(fl),
                           QStringLiteral("%1|1").arg(lib), QStringLiteral("%1|11").arg(bridge)}));
    // The last file stays selected.
    EXPECT_EQ(basMain::gclsProject->mFiles_XX().SelectedFile()->FID(), bridge);

    // Properties: the route's parameters, links and FDFileMng values.
    const int routeTable = Kinds::Of(FType::LX).tableNo[0];
    const int bridgeTable = Kinds::Of(FType::DQ).tableNo[0];
    EXPECT_DOUBLE_EQ(Property(route, routeTable, U("技术装备费率")), 1.5);
    EXPECT_DOUBLE_EQ(Property(route, routeTable, U("路线公里长")), 12.345);
    EXPECT_DOUBLE_EQ(Property(route, routeTable, U("预算单价文件")), dj);
    EXPECT_DOUBLE_EQ(Property(route, routeTable, U("综合费率文件")), fl);
    EXPECT_DOUBLE_EQ(Property(route, routeTable, U("平均养护月数")), 3);
    EXPECT_DOUBLE_EQ(Property(route, routeTable, U("年造价上涨率%")), 2.5);
    EXPECT_DOUBLE_EQ(Property(route, routeTable, U("上涨计费年限")), 2);
    EXPECT_DOUBLE_EQ(Property(route, routeTable, U("建管费累进办法")), 6);
    EXPECT_DOUBLE_EQ(Property(bridge, bridgeTable, U("桥长米")), 560);
    EXPECT_DOUBLE_EQ(Property(bridge, bridgeTable, U("预算单价文件")), dj);
    EXPECT_DOUBLE_EQ(Property(bridge, bridgeTable, U("综合费率文件")), fl);

    // Items of the route in tree order, renumbered; the reserves from the standard items.
    EXPECT_EQ(Rows(QStringLiteral("SELECT lngSort, WBS, Class, Parent, intMe, strMe, Name, SLValue1, "
                                  "Nz(isLM_DE, 0), Nz(isLM_SLDJ, 0), Nz(isLM_Fml, 0), JE_In FROM List "
                                  "WHERE FID = %1 ORDER BY lngSort")
                       .arg(route)),
              (QStringList{U("1|1|1|0|1|1|第一部分|0|1|0|0|0"),
                           U("2|1.1|2|1|1|1|临时工程|1.235|1|0|0|0"),
                           U("3|2|1|0|2|2|第二部分|0|1|0|0|0"),
                           U("4|2.1|2|2|1|1|设备购置|3|0|1|0|500"),
                           U("5|2.3|2|2|3|3|家具|0|0|0|1|0"),
                           U("6|3|1|0|3|3|第三部分|0|1|0|0|0"),
                           U("7|3.1|2|3|1|1|其他|0|0|0|1|0"),
                           U("8|3.2|2|3|2|2|管理费|0|1|0|0|0"),
                           U("9|3.2.1|3|3.2|1|1|建管费|0|0|0|1|0"),
                           U("10|3.2.3|3|3.2|3|3|监理费|0|0|0|1|0"),
                           U("11|10|1|0|10|10|预留|0|1|0|0|0"),
                           U("12|10.1|2|10|1|1|工程造价增涨预留费|0|0|0|1|0"),
                           U("13|10.2|2|10|2|2|预备费|0|0|0|1|0")}));
    // Formula rows: the fixed ones, the converted version-5 ones, the reserves.
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, ItemCount, Nz(Name, ''), ComputFml FROM SubList_Fml WHERE FID = %1 "
                                  "ORDER BY WBS, ItemCount")
                       .arg(route)),
              (QStringList{U("10.1|1|上涨预留费|{部颁规定上涨预留费}"), U("10.2|1|预备费|({直接工程费}+{间接费})*3%"),
                           U("2.3|1||{部颁规定家具购置费}"), U("3.1|1|甲|{定额建安费}*1%"), U("3.1|2|乙|5000"),
                           U("3.2.1|1||{累进办法建管费}*0.8"), U("3.2.3|1||{定额建安费}*1.6%")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, ItemCount, Name, Unit, SLValue, DJValue, Note FROM SubList_SLDJ "
                                  "WHERE FID = %1")
                       .arg(route)),
              QStringList{U("2.1|1|设备|台|2|150|注")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, RCJCode, Value FROM TZDJ WHERE FID = %1").arg(route)),
              QStringList{QStringLiteral("1.1|1|88.5")});

    // Quota lines: the library mapping, three decimals, the display codes.
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, DECount, DEType, FID_DE, DECode, CodeText, Value, FLNo, "
                                  "Nz(ItemName, '') FROM SubList WHERE FID = %1 ORDER BY DECount")
                       .arg(route)),
              (QStringList{U("1.1|1|1|1|1003001|1～3～1|2|3|基础"),
                           QStringLiteral("1.1|2|1|%1|1010001|%2|1.5|1|").arg(lib).arg(U("补1～10～1"))}));
    const std::int32_t line = Q().Scalar(QStringLiteral("SELECT DEID FROM SubList WHERE FID = %1 AND DECount = 1")
                                             .arg(route))
                                  .ToInt();
    // Consumption stored (one row per code, the first), three decimals.
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, DEValue, TZDEValue FROM [Value] WHERE DEID = %1 ORDER BY RCJCode")
                       .arg(line)),
              (QStringList{QStringLiteral("1|1.235|1.235"), QStringLiteral("101|0.5|0.5")}));
    // The mix row the quota brought, with the version-5 adjustment laid over it; the unmatched one dropped.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DEPBCode, TZPBCode, TZPBWork, TZPBValue FROM TZPB_SJ WHERE DEID = %1")
                       .arg(line)),
              QStringList{QStringLiteral("4116002|4116003|0.5|3.75")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT FID, DERCJCode, TZRCJCode FROM TZRCJ WHERE DEID = %1").arg(line)),
              QStringList{QStringLiteral("%1|101|102").arg(route)});
    EXPECT_EQ(Count(QStringLiteral("TZZB")), 0);  // a budget project takes no indicator rows

    // The unit-price file: its parameters, prices (a repeated code keeps its first), material rows.
    EXPECT_DOUBLE_EQ(Property(dj, 10, U("潜水人工单价")), 66.5);
    EXPECT_DOUBLE_EQ(Property(dj, 10, U("辅助生产现场费率")), 4);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Value FROM List_DJ WHERE FID = %1 ORDER BY Code").arg(dj)),
              (QStringList{QStringLiteral("1|49.2"), QStringLiteral("9001|7.5")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, [Where] FROM CLComput WHERE FID = %1").arg(dj)),
              QStringList{U("101|料场甲")});
    EXPECT_EQ(Count(QStringLiteral("List_DEDJ"), QStringLiteral("Code = 9001")), 1);
    // The fee-rate file: parameters (unknown XM_ID skipped, a later row overwrites), GYBB04 merged.
    EXPECT_DOUBLE_EQ(Property(fl, 0, U("工程所在地")), 3);
    EXPECT_DOUBLE_EQ(Property(fl, 0, U("综合里程km")), 34.9);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Name, Value11, Nz(Value21, 0) FROM List_FL WHERE FID = %1 ORDER BY Code")
                       .arg(fl)),
              (QStringList{U("1|人工土方|2.25|3"), U("2|机械土方|0.5|0")}));

    // The library: chapters with Parent, SerialNo, First, Count; quotas; consumption; resources.
    {
        auto db = dao::Database::OpenDatabase(QuotaLibraryDb::LibraryPath(folder, U("养护补充"), 1));
        testsupport::Query q(*db);
        EXPECT_EQ(q.Rows(QStringLiteral("SELECT Code, Name, Parent, SerialNo, First, Count FROM List "
                                        "ORDER BY Code")),
                  (QStringList{U("1|路基工程|0|1|0|0"), U("1010|土方|1|10|1010001|2")}));
        EXPECT_EQ(q.Rows(QStringLiteral("SELECT Code, Name, Unit, DE999 FROM SubList ORDER BY Code")),
                  (QStringList{U("1010001|挖土|m3|12"), U("1011000|填土|m3|8")}));
        EXPECT_EQ(q.Rows(QStringLiteral("SELECT DECode, RCJCode, Value FROM [Value] ORDER BY DECode")),
                  (QStringList{QStringLiteral("1010001|1|2.5"), QStringLiteral("1011000|1|1.5")}));
        EXPECT_EQ(q.Rows(QStringLiteral("SELECT Code, Name, Unit, Value FROM List_DEDJ")),
                  QStringList{U("1|人工|工日|49.2")});
    }

    // The source is unchanged, bytes and time.
    QFile f(source->Path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), before);
    EXPECT_EQ(QFileInfo(source->Path()).lastModified(), modified);
}

// The import marks what it writes into each file it makes: with one of its
// marks planted as forgotten, the check of change marks fails it, naming the
// file object and the mark. One row per kind of file and mark.
struct ImportPlant {
    const char* name;
    const dao::MarkMap* map;
    unsigned forgotten;
    const char* markName;
};

class ImportPlanted : public ImportFixture, public ::testing::WithParamInterface<ImportPlant> {};

TEST_P(ImportPlanted, AForgottenMarkFailsTheImport) {
    EndToEndSource(*source);
    testsupport::ScriptedMsgBox boxes;
    const ImportPlant& row = GetParam();
    const QStringList told = testsupport::MarkCheck_Planted(*row.map, row.forgotten, [&] { Import(); });
    EXPECT_TRUE(testsupport::MarkCheck_Names(told, *row.map, QString::fromLatin1(row.markName)))
        << told.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EachMark, ImportPlanted,
    ::testing::Values(
        ImportPlant{"CostFileItems", &clsFile_XX::kMarkTables, static_cast<unsigned>(clsFile_XX::Change::Items),
                    "Items"},
        ImportPlant{"CostFileSubItems", &clsFile_XX::kMarkTables,
                    static_cast<unsigned>(clsFile_XX::Change::SubItems), "SubItems"},
        ImportPlant{"UnitPricePrices", &clsFile_DJ::kMarkTables, static_cast<unsigned>(clsFile_DJ::Change::Prices),
                    "Prices"},
        ImportPlant{"FeeRateRates", &clsFile_FL::kMarkTables, 1u, "Rates"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace importtest
