// The steps of the import case by case: parameters by file and project kind,
// the boxes, bid-section items, reserves, estimate rows, libraries, the
// resource catalogue, and what a failure leaves.

#include <QCryptographicHash>

#include "database/Kinds.h"
#include "database/QuotaLibraryDb.h"
#include "import/ImportFixture.h"
#include "platform/dao/Connection.h"
#include "project/clsFiles_XX.h"

namespace importtest {
namespace {

using testsupport::U;

// Shared helpers for tests that fill a source project with rows, run the import and then read the
// result back from the system database. Most tests go through the fixture's Import. Those that
// need their own source or must see the thrown error call FileMng_Load and Project_AddNew
// directly.
class Steps : public ImportFixture {
protected:
    // The property of the only cost file of kind type.
    double CostProperty(FType type, PType project, const QString& name) {
        // Max takes the highest-numbered file of the kind, so a test that imports two files of one
        // kind would see only the later one here.
        const std::int32_t fid =
            Q().Scalar(QStringLiteral("SELECT Max(FID) FROM FileName WHERE FType = %1").arg(Kinds::ToInt(type))).ToInt();
        // The property table depends on both kinds: the file kind gives the row of table numbers
        // and the project kind picks the column. The wrong project kind would look the name up in
        // another table.
        return Property(fid, Kinds::Of(type).tableNo[static_cast<std::size_t>(Kinds::Of(project).column)], name);
    }
    static QByteArray Hash(const QString& path) {
        // A file that can't be read gives an empty array. A SHA-256 digest has 32 bytes, so a file
        // hashed once and gone later compares as changed.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    }
};

TEST_F(Steps, AProposalRouteFileReadsItsShiftedRows) {
    source->Project(6, QStringLiteral("31"), U("建议"));
    source->File(0, QStringLiteral("1"), U("路线"), 0, 1, false, 6, QStringLiteral("31"));
    // Each pair is a parameter row and its value. The values all differ, so a row read under
    // another row's name shows up as a wrong figure: row 0 must arrive as 综合利税率 7.5 and row 2 as
    // 路线公里长 33.
    const std::pair<int, double> params[] = {{0, 7.5}, {2, 33}, {6, 1}, {9, 2021}, {11, 2030}};
    for (const auto& [row, value] : params) source->Param(0, QStringLiteral("1"), row, value, 6, QStringLiteral("31"));
    // FileNo 1 is what parameter row 6 refers to. The import must turn that source number into the
    // FID the unit-price file gets in the system database.
    source->Add("FileMng", {{"FileType", 8}, {"FileNo", "1"}, {"Name", U("单价")}});
    Import(6, QStringLiteral("31"));
    EXPECT_DOUBLE_EQ(CostProperty(FType::LX, PType::JYGS, U("综合利税率")), 7.5);
    EXPECT_DOUBLE_EQ(CostProperty(FType::LX, PType::JYGS, U("路线公里长")), 33);
    EXPECT_DOUBLE_EQ(CostProperty(FType::LX, PType::JYGS, U("编制年度")), 2021);
    // RowNo 6 is the unit-price file, not "地形".
    EXPECT_DOUBLE_EQ(CostProperty(FType::LX, PType::JYGS, U("预算单价文件")), Fid(U("单价")));
    EXPECT_DOUBLE_EQ(CostProperty(FType::LX, PType::JYGS, U("建管费累进办法")), 7);
    // 平均养护月数 is not written in a proposal project.
    EXPECT_NE(CostProperty(FType::LX, PType::JYGS, U("平均养护月数")), 3);
}

TEST_F(Steps, UntickedBoxesLeaveTheirKindOutAndTheLinksAtANewFilesValues) {
    source->Project(0, QStringLiteral("11"), U("甲"));
    source->File(0, QStringLiteral("1"), U("路线"));
    // Rows 7, 8 and 9 are the route file's links. Their values 1, 2 and 5 are the FileNo of the
    // unit-price, fee-rate and supplementary files added below, so all three links could be
    // resolved if the boxes were ticked.
    source->Param(0, QStringLiteral("1"), 7, 1);
    source->Param(0, QStringLiteral("1"), 8, 2);
    source->Param(0, QStringLiteral("1"), 9, 5);
    source->Add("FileMng", {{"FileType", 8}, {"FileNo", "1"}, {"Name", U("单价")}});
    source->Add("FileMng", {{"FileType", 9}, {"FileNo", "2"}, {"Name", U("费率")}});
    source->Add("FileMng", {{"FileType", 1}, {"FileNo", "5"}, {"Name", U("补充")}});
    source->Item(0, QStringLiteral("1"), 1, 1, 0, 0, U("甲"));
    // A quota line of the source's DEType 4, which refers to the supplementary library that is
    // about to be left out. It must still be imported, with another library in its place.
    source->Add("No1Comput", {{"FileType", 0}, {"FileNo", "11"}, {"FDFileType", 0}, {"FDFileNo", "1"}, {"BNo", 1},
                              {"XNo", 1}, {"MNo", 0}, {"JNo", 0}, {"DEID", 1}, {"DEType", 4}, {"DECode", 1010001},
                              {"Value", 1}});
    import.chkInput = {false, false, false};
    Import();
    // Lower numbers are left out of the count because the system database can hold files of these
    // kinds before the import.
    EXPECT_EQ(Count(QStringLiteral("FileName"), QStringLiteral("FType IN (8, 9) AND FID >= 80")), 0);
    EXPECT_EQ(Count(QStringLiteral("FileName"), QStringLiteral("Name = '补充'")), 0);
    // A resolved link holds the FID of a file, which is positive. Zero or less therefore means
    // that the new route file points at no unit-price file.
    const double fresh = Property(Fid(U("路线")), Kinds::Of(FType::LX).tableNo[0], U("预算单价文件"));
    EXPECT_LE(fresh, 0);
    // With its box unticked the library number stays unset. That differs from a ticked box whose
    // library can't be found, where the number falls back to 1.
    EXPECT_FALSE(import.lngFID_YS.has_value());
    // The supplementary line takes the standard library of its kind.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DEType, FID_DE, CodeText FROM SubList")), QStringList{U("1|1|1～10～1")});
}

TEST_F(Steps, AMissingLinkedFileIsReportedAndTheImportGoesOn) {
    source->Project(0, QStringLiteral("11"), U("甲"));
    source->File(0, QStringLiteral("1"), U("路线"));
    // The fraction is deliberate: the message below must quote 2.5 as it stands, so the link
    // number may not be rounded before it is looked up or reported.
    source->Param(0, QStringLiteral("1"), 7, 2.5);
    source->Param(0, QStringLiteral("1"), 8, 3);
    source->Param(0, QStringLiteral("1"), 9, 4);
    // The answers are scripted before Import because the boxes come up while it runs. There is one
    // for each of the three links, none of which has a FileMng row.
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(U("找不到单价文件2.5"), vb::vbOK);
    boxes.Expect(U("找不到费率文件3"), vb::vbOK);
    boxes.Expect(U("找不到补充定额！4"), vb::vbOK);
    Import();
    EXPECT_EQ(import.lngFID_YS, 1);  // the standard library of the kind
    EXPECT_GT(Fid(U("路线")), 0);
}

TEST_F(Steps, BidSectionRowsBecomeChaptersAndBillItemsInReadingOrder) {
    source->Project(0, QStringLiteral("11"), U("甲"));
    source->File(3, QStringLiteral("7"), U("一标"));
    // This row and the last one, under XNo 20, must leave nothing in List. Neither name appears in
    // the expected rows.
    source->Item(3, QStringLiteral("7"), 1, 0, 0, 0, U("不读部"));
    source->Item(3, QStringLiteral("7"), 1, 2, 0, 0, U("第200章"));
    source->Item(3, QStringLiteral("7"), 1, 2, 1, 0, U("清理"), 0, QStringLiteral("202-1"));
    // The source numbers 5 and 9 don't survive: as the second item read under its chapter the row
    // becomes 1.1.2 at depth 3. The 2 after the name gives the flags 0|1, where the 0 and 1 of the
    // other items give 1|0, and 77 arrives as JE_In.
    source->Item(3, QStringLiteral("7"), 1, 2, 5, 9, U("挖方"), 2, QStringLiteral("203-1"), 0, 77);
    source->Item(3, QStringLiteral("7"), 1, 3, 0, 0, U("第300章"));
    source->Item(3, QStringLiteral("7"), 1, 3, 2, 0, U("垫层"), 1, QStringLiteral("302-1"));
    source->Item(3, QStringLiteral("7"), 1, 20, 1, 0, U("不读项"));
    Import();
    const std::int32_t fid = Fid(U("一标"));
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT FType FROM FileName WHERE FID = %1").arg(fid)).ToInt(), 12);
    // The WBS filter keeps what lies below item 1 and so drops the template's top-level rows.
    // Sorting by lngSort checks the reading order too, and Nz turns Null into a blank or 0 so that
    // each row compares as plain text.
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, Class, Parent, intMe, Nz(strMe, ''), Name, Nz(isLM_DE, 0), "
                                  "Nz(isLM_SLDJ, 0), JE_In FROM List WHERE FID = %1 AND Left(WBS, 2) = '1.' "
                                  "ORDER BY lngSort")
                       .arg(fid)),
              (QStringList{U("1.1|2|1|1||第200章|1|0|0"), U("1.1.1|3|1.1|1|202-1|清理|1|0|0"),
                           U("1.1.2|3|1.1|2|203-1|挖方|0|1|77"), U("1.2|2|1|2||第300章|1|0|0"),
                           U("1.2.1|3|1.2|1|302-1|垫层|1|0|0")}));
    // The template's top-level rows came first.
    EXPECT_GT(Count(QStringLiteral("List"), QStringLiteral("FID = %1 AND Parent = '0'").arg(fid)), 0);
}

TEST_F(Steps, ReservesAndEstimateRowsFollowTheProjectKind) {
    source->Project(4, QStringLiteral("21"), U("可行"));
    source->File(0, QStringLiteral("1"), U("路线"), 0, 0, true, 4, QStringLiteral("21"));
    source->Item(0, QStringLiteral("1"), 1, 1, 0, 0, U("甲"), 0, QString(), 0, 0, platform::Variant::Null(), 4,
                 QStringLiteral("21"));
    // A row under 11 after 11 became a reserve: its parent is made first.
    source->Item(0, QStringLiteral("1"), 11, 1, 0, 0, U("普通项"), 0, QString(), 0, 0, platform::Variant::Null(), 4,
                 QStringLiteral("21"));
    source->Item(0, QStringLiteral("1"), 12, 0, 0, 0, U("旧"), 0, QString(), 0, 0, platform::Variant::Null(), 4,
                 QStringLiteral("21"));
    // BNo 1 and XNo 1 attach the row to item 1.1, as the zeros after them end the code. GCType 3
    // must arrive as 13, while LXClass and FL1 are taken over unchanged.
    source->Add("FLXMJ", {{"FileType", 4}, {"FileNo", "21"}, {"FDFileType", 0}, {"FDFileNo", "1"}, {"BNo", 1},
                          {"XNo", 1}, {"MNo", 0}, {"JNo", 0}, {"GCType", 3}, {"LXClass", 2}, {"FL1", 1.5},
                          {"Extra", 9}});
    // The second row, with GCType 5, sits on the same item and must add nothing to TZFL. The query
    // below expects the first row alone.
    source->Add("FLXMJ", {{"FileType", 4}, {"FileNo", "21"}, {"FDFileType", 0}, {"FDFileNo", "1"}, {"BNo", 1},
                          {"XNo", 1}, {"MNo", 0}, {"JNo", 0}, {"GCType", 5}});
    Import(4, QStringLiteral("21"));
    const std::int32_t fid = Fid(U("路线"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, GCType, LXClass, FL1 FROM TZFL WHERE FID = %1").arg(fid)),
              QStringList{QStringLiteral("1.1|13|2|1.5")});
    // The reserve becomes item 10.2 with its amount as a formula, not a fixed figure. With 1000
    // for {4} and 100 for the three deductions together it would come to 900 * 9% = 81.
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, ComputFml FROM SubList_Fml WHERE FID = %1").arg(fid)),
              QStringList{U("10.2|({4}-{3.7}-{3.8}-{3.9})*9%")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, Parent, Name FROM List WHERE FID = %1 AND WBS IN ('1.1', '10.2', '11.1') "
                                  "ORDER BY lngSort")
                       .arg(fid)),
              (QStringList{U("1.1|1|甲"), U("10.2|10|预备费"), U("11.1|11|普通项")}));
    // The parent made for 11.1 must be the only row 11 of the file. A second one would give two
    // items the same code.
    EXPECT_EQ(Count(QStringLiteral("List"), QStringLiteral("FID = %1 AND WBS = '11'").arg(fid)), 1);
}

TEST_F(Steps, AnExistingLibraryIsOverwrittenOnlyWhenTheUserSaysSo) {
    const QString path = QuotaLibraryDb::LibraryPath(folder, U("旧库"), 1);
    QuotaLibraryDb::CreateTemplate(path);
    {
        auto db = dao::Database::OpenDatabase(path);
        // This row marks the old content. Whether it is still there after a round tells if the
        // file was replaced.
        db->Execute(QStringLiteral("INSERT INTO SubList (Code, Name) VALUES (1999001, '旧定额')"));
    }
    // The order of the answers matters. No comes first and must leave the old library in place for
    // Yes to overwrite, and the project imported in the first round is what makes the second one a
    // copy.
    for (int answer : {vb::vbNo, vb::vbYes}) {
        SCOPED_TRACE(answer == vb::vbNo ? "No" : "Yes");
        QTemporaryDir d;
        testsupport::Tarvo5Source s(d.filePath(QStringLiteral("P.MDB")));
        s.Project(0, QStringLiteral("11"), U("甲"));
        s.File(0, QStringLiteral("1"), U("路线"));
        s.File(0, QStringLiteral("2"), U("路线二"));
        // Both route files link to library 5, so the import meets the same library twice in one
        // run. That is what shows whether the question is put once or twice.
        s.Param(0, QStringLiteral("1"), 9, 5);
        s.Param(0, QStringLiteral("2"), 9, 5);
        s.Add("FileMng", {{"FileType", 1}, {"FileNo", "5"}, {"Name", U("旧库")}});
        s.Add("XMDE_YS", {{"FileNo", "5"}, {"Code", 1010001}, {"Name", U("新定额")}});
        s.Close();
        testsupport::ScriptedMsgBox boxes;
        const QString question = U("'定额标准'目录中已存在同名的定额：'") + path + U("'，是否覆盖！");
        boxes.Expect(question, answer);
        // After No the library's number is not set: the second file asks again.
        if (answer == vb::vbNo) boxes.Expect(question, vb::vbNo);
        // The same project a second time: named as a copy, and the user told.
        if (answer == vb::vbYes)
            boxes.Expect(U("已有名为“甲”的建设项目，导入的建设项目已命名为“甲(2)”。"), vb::vbOK);
        // A new importer for each round, so that no library number found in the previous round is
        // carried over.
        clsProjInput_Tarvo5 input;
        input.SetdbPath(s.Path());
        auto rs = input.FileMng_Load(0);
        input.Project_AddNew(*rs);
        const std::int32_t lib = Fid(U("旧库"));
        // Two route files use the library, yet the project may hold only one link to it. The link
        // is expected after No as well, since the existing library is then used as it is.
        EXPECT_EQ(Count(QStringLiteral("Proj_File"),
                        QStringLiteral("PID = %1 AND FID = %2").arg(basMain::gclsProject->PID).arg(lib)),
                  1);
        EXPECT_EQ(input.lngFID_YS, lib);
        auto db = dao::Database::OpenDatabase(path);
        // Yes replaces the library and doesn't merge it: 旧定额 has to be gone, not listed beside
        // 新定额.
        EXPECT_EQ(testsupport::Query(*db).Texts(QStringLiteral("SELECT Name FROM SubList ORDER BY Code")),
                  answer == vb::vbNo ? QStringList{U("旧定额")} : QStringList{U("新定额")});
        // Closed here so that the next round's import, which replaces this file, meets no
        // connection left open by the test.
        db->Close();
        basMain::gclsProject.reset();
    }
    // One registry row for the name, shared by both projects.
    EXPECT_EQ(Count(QStringLiteral("FileName"), QStringLiteral("Name = '旧库'")), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Project ORDER BY PID")), (QStringList{U("甲"), U("甲(2)")}));
}

// The file change counter of an SQLite database (header bytes 24 to 27): one
// more for every write transaction committed in rollback-journal mode.
std::uint32_t ChangeCounter(const QString& path) {
    QFile f(path);
    // 0 stands for a file that can't be read or is shorter than 28 bytes.
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray head = f.read(28);
    if (head.size() < 28) return 0;
    // The counter is stored with its high byte first, so bytes 0, 0, 1, 2 give 1 * 256 + 2 = 258.
    // Each byte goes through uint8_t because a signed char of 0x80 or more would otherwise be
    // widened with its sign and spoil the higher bytes.
    return (std::uint32_t(std::uint8_t(head[24])) << 24) | (std::uint32_t(std::uint8_t(head[25])) << 16) |
           (std::uint32_t(std::uint8_t(head[26])) << 8) | std::uint32_t(std::uint8_t(head[27]));
}

// A library's rows go into its file in one transaction, not one a row: the
// file is written as few times whether it holds 10 rows or 120.
TEST_F(Steps, ALibraryIsWrittenInOneTransactionWhateverItsSize) {
    std::uint32_t writes[2] = {0, 0};
    // The size is the number of sections, each with four quotas and one resource row per quota.
    // Size 1 therefore writes 4 quotas and size 12 writes 48.
    for (int size : {1, 12}) {
        SCOPED_TRACE(size);
        QTemporaryDir d;
        testsupport::Tarvo5Source s(d.filePath(QStringLiteral("P.MDB")));
        s.Project(0, QStringLiteral("11"), size == 1 ? U("小项目") : U("大项目"));
        s.File(0, QStringLiteral("1"), U("路线"));
        s.Param(0, QStringLiteral("1"), 9, 5);
        const QString name = size == 1 ? U("小库") : U("大库");
        s.Add("FileMng", {{"FileType", 1}, {"FileNo", "5"}, {"Name", name}});
        s.Add("XMDE_YS", {{"FileNo", "5"}, {"Code", 1}, {"Name", U("路基")}});
        for (int section = 1; section <= size; ++section) {
            // Codes nest by thousands: section 2 is 1002, and its third quota is 1002 * 1000 + 3 =
            // 1002003.
            const int code = 1000 + section;
            s.Add("XMDE_YS", {{"FileNo", "5"}, {"Code", code}, {"Name", U("节")}});
            for (int quota = 1; quota <= 4; ++quota) {
                s.Add("XMDE_YS", {{"FileNo", "5"}, {"Code", code * 1000 + quota}, {"Name", U("定额")}});
                s.Add("DEYS", {{"FileNo", "5"}, {"DECode", code * 1000 + quota}, {"RCJCode", 9000 + quota},
                               {"Value", 1.5}, {"Name", U("料")}, {"DJValue", 2}});
            }
        }
        s.Close();
        testsupport::ScriptedMsgBox boxes;
        clsProjInput_Tarvo5 input;
        input.SetdbPath(s.Path());
        auto rs = input.FileMng_Load(0);
        input.Project_AddNew(*rs);
        const QString path = QuotaLibraryDb::LibraryPath(folder, name, 1);
        auto db = dao::Database::OpenDatabase(path, {}, true);
        // Only the quotas count in SubList. The chapter and section rows, which come from the same
        // source table, must not turn up there.
        EXPECT_EQ(testsupport::Query(*db).Count(QStringLiteral("SubList")), 4 * size);
        EXPECT_EQ(testsupport::Query(*db).Count(QStringLiteral("[Value]")), 4 * size);
        db->Close();
        // A new library starts from the template and carries its counter along, so the template's
        // count is taken off. With 5 in the template and 7 in the library, the import committed
        // twice.
        writes[size == 1 ? 0 : 1] = ChangeCounter(path) - ChangeCounter(QuotaLibraryDb::TemplatePath(folder, 1));
        basMain::gclsProject.reset();
    }
    EXPECT_EQ(writes[1], writes[0]) << "the larger library took more commits";
    // Equal counts alone would also pass if both were high, so the number is bounded as well. The
    // difference is unsigned: a library counter below the template's would wrap to a huge value
    // and fail here.
    EXPECT_LE(writes[1], 2u);
}

TEST_F(Steps, AUserResourceThatDiffersIsReplacedOnlyAfterAYes) {
    // Clears the four codes first, so that the catalogue holds just the three rows inserted next
    // and 8004 is certain to be new.
    Exec(QStringLiteral("DELETE FROM List_DEDJ WHERE Code IN (8001, 8002, 8003, 8004)"));
    // The last column, isNew, separates the user's own resources (1) from the system's (0). Only
    // the former can lead to a question.
    Exec(QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit, Value, isNew) VALUES "
                        "(8001, 'Steel', 't', 10, 1), (8002, '水泥', 't', 5, 1), (8003, '砂', 'm3', 3, 0)"));
    source->Project(0, QStringLiteral("11"), U("甲"));
    source->File(0, QStringLiteral("1"), U("路线"));
    source->Param(0, QStringLiteral("1"), 7, 1);
    source->Add("FileMng", {{"FileType", 8}, {"FileNo", "1"}, {"Name", U("单价")}});
    // Gives each of the four codes a price in unit-price file 1, the file the route's parameter
    // row 7 links to.
    for (int code : {8001, 8002, 8003, 8004}) source->Add("DJFile", {{"FileNo", "1"}, {"Code", code}, {"Value", 1}});
    // 8001 differs by case only (a difference), 8002 only where the source is Null (none),
    // 8003 is the system's own (never asked), 8004 is new.
    source->Add("DEDJFile", {{"Code", 8001}, {"Name", "steel"}, {"Unit", "t"}, {"Value", 12.5}});
    source->Add("DEDJFile", {{"Code", 8002}, {"Name", U("水泥")}, {"Unit", platform::Variant::Null()}, {"Value", 5}});
    source->Add("DEDJFile", {{"Code", 8003}, {"Name", U("河砂")}, {"Unit", "m3"}, {"Value", 4}});
    source->Add("DEDJFile", {{"Code", 8004}, {"Name", U("新料")}, {"Unit", "kg"}, {"Value", 0.5}});
    testsupport::ScriptedMsgBox boxes;
    // The only box scripted, so 8002, 8003 and 8004 have to go through without a question. The
    // text shows the stored row first and the incoming one after it.
    boxes.Expect(U("系统已存在代号为：8001的工料机，是否替换？\r\nSteel  t  10\r\n替换为：\r\nsteel  t  12.5"),
                 vb::vbYes);
    Import();
    // 8002 keeps its unit t, as a Null in the source doesn't blank it. 8003 keeps 砂 and 3 although
    // the source offers 河砂 and 4.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Name, Unit, Value FROM List_DEDJ WHERE Code IN (8001, 8002, 8003, "
                                  "8004) ORDER BY Code")),
              (QStringList{QStringLiteral("8001|steel|t|12.5"), U("8002|水泥|t|5"), U("8003|砂|m3|3"),
                           U("8004|新料|kg|0.5")}));
}

TEST_F(Steps, AFailurePartWayLeavesNothingOfTheImport) {
    // A library file the import overwrites, and one it makes.
    const QString old = QuotaLibraryDb::LibraryPath(folder, U("旧库"), 1);
    QuotaLibraryDb::CreateTemplate(old);
    {
        auto db = dao::Database::OpenDatabase(old);
        db->Execute(QStringLiteral("INSERT INTO SubList (Code, Name) VALUES (1999001, '旧定额')"));
    }
    // Taken after the marker row is written and the connection has gone out of scope, so it covers
    // the library exactly as the import finds it.
    const QByteArray oldHash = Hash(old);
    const QString made = QuotaLibraryDb::LibraryPath(folder, U("新库"), 3);
    source->Project(2, QStringLiteral("41"), U("概算"));
    source->File(0, QStringLiteral("1"), U("路线"), 0, 0, false, 2, QStringLiteral("41"));
    // Rows 9, 10 and 7 link the route to library 5, library 6 and unit-price file 1. All three
    // have to be linked for the import to have something to undo in each place.
    source->Param(0, QStringLiteral("1"), 9, 5, 2, QStringLiteral("41"));
    source->Param(0, QStringLiteral("1"), 10, 6, 2, QStringLiteral("41"));
    source->Param(0, QStringLiteral("1"), 7, 1, 2, QStringLiteral("41"));
    source->Add("FileMng", {{"FileType", 1}, {"FileNo", "5"}, {"Name", U("旧库")}});
    source->Add("FileMng", {{"FileType", 3}, {"FileNo", "6"}, {"Name", U("新库")}});
    source->Add("FileMng", {{"FileType", 8}, {"FileNo", "1"}, {"Name", U("单价")}});
    source->Add("XMDE_YS", {{"FileNo", "5"}, {"Code", 1010001}, {"Name", U("新定额")}});
    source->Add("DJFile", {{"FileNo", "1"}, {"Code", 8001}, {"Value", 1}});
    // An item the system database refuses ends the import after the libraries
    // and the unit-price file were written.
    source->Item(0, QStringLiteral("1"), 1, 1, 0, 0, U("拒收"), 0, QString(), 0, 0, platform::Variant::Null(), 2,
                 QStringLiteral("41"));
    // The trigger refuses only the item named 拒收, so the other inserts into List go through and
    // the import gets as far as that item.
    sys.db->Database()->connection()->Exec(
        QStringLiteral("CREATE TRIGGER refuse_item BEFORE INSERT ON List WHEN NEW.Name = '拒收' "
                       "BEGIN SELECT RAISE(ABORT, '强制失败'); END"));
    // The database isn't empty before the import, so the counts taken here are the measure
    // afterwards, not zero.
    const int projects = Count(QStringLiteral("Project"));
    const int files = Count(QStringLiteral("FileName"));
    const int catalogue = Count(QStringLiteral("List_DEDJ"));
    testsupport::ScriptedMsgBox boxes;
    // The answer must be Yes. After No the old library would never be touched, and its unchanged
    // hash would prove nothing.
    boxes.ExpectContaining(U("是否覆盖"), vb::vbYes);
    Open();
    // The steps are called one by one so that the error leaving Project_AddNew reaches the test.
    auto rs = import.FileMng_Load(2);
    EXPECT_THROW(import.Project_AddNew(*rs), platform::Error);
    EXPECT_FALSE(basMain::blnImporting);
    EXPECT_FALSE(basMain::blnImportingV5);
    EXPECT_FALSE(basMain::gclsProject);
    EXPECT_EQ(Count(QStringLiteral("Project")), projects);
    EXPECT_EQ(Count(QStringLiteral("FileName")), files);
    EXPECT_EQ(Count(QStringLiteral("List_DEDJ")), catalogue);
    // Both counts agree only if no item belongs to a file numbered 80 or above, the range the
    // imported files fall in.
    EXPECT_EQ(Count(QStringLiteral("List")), Count(QStringLiteral("List"), QStringLiteral("FID < 80")));
    EXPECT_EQ(Count(QStringLiteral("List_DJ"), QStringLiteral("Code = 8001")), 0);
    // Library files lie outside the system database, so rolling back its transaction doesn't
    // restore them. The overwritten one must come back byte for byte, and the new one must be
    // removed.
    EXPECT_EQ(Hash(old), oldHash);
    EXPECT_FALSE(QFileInfo::exists(made));
}

}  // namespace
}  // namespace importtest
