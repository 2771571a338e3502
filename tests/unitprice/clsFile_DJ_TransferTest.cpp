// The ".DJ" transfer database of a unit-price file: what an export writes, what
// an import reads back (properties, prices, the merge of user resources into
// the dictionary, the build-up), and how an import refuses or reports.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "UnitPriceFixture.h"
#include "platform/Errors.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "support/ScriptedMsgBox.h"

namespace {

using namespace unitpricetest;

const QStringList kTables{"FileName",     "Propertys",  "List_DJ",   "List_DEDJ",    "CLComput",  "CLYF_List",
                          "CLYF_SubList", "CLYF_Value", "CLYJ_List", "CLYJ_SubList", "CLYJ_Value"};
const QStringList kFileTables{"List_DJ",    "CLComput",  "CLYF_List",    "CLYF_SubList",
                              "CLYF_Value", "CLYJ_List", "CLYJ_SubList", "CLYJ_Value"};
const QString kAdvice = QStringLiteral("处理建议：请查看文件存放位置是否只读，并改为可读写！");

class TransferTest : public UnitPriceTest {
protected:
    void SetUp() override {
        UnitPriceTest::SetUp();
        fid = rows.FullFile();
        path = dir.filePath(QStringLiteral("单价全.DJ"));
    }

    // Exports the file into a new transfer database.
    void Export(std::int32_t from) {
        dao::Database::CreateDatabase(path)->Close();
        Load(from)->FileOutput(path);
    }
    // Changes the transfer database before it is imported.
    void EditTransfer(const QStringList& statements) {
        auto db = dao::Database::OpenDatabase(path);
        for (const QString& sql : statements) db->connection()->Exec(sql);
        db->Close();
    }
    // A new file as the project's import makes it, and its import.
    std::shared_ptr<clsFile_DJ> Import(bool expected = true, bool blnProject = false) {
        target = Load(rows.File(QStringLiteral("单价全")));
        EXPECT_EQ(target->FileInput(path, blnProject), expected);
        return target;
    }
    // The rows of a table, all columns but FID (and FID itself for the registry), sorted.
    QStringList RowsOf(dao::Database& db, const QString& table, std::int32_t file) {
        QStringList columns;
        for (const auto& f : db.TableDefs(table).fields)
            if (f.name.compare(QLatin1String("FID"), Qt::CaseInsensitive) != 0) columns << "[" + f.name + "]";
        const QString where = file ? QStringLiteral(" WHERE FID = %1").arg(file) : QString();
        QStringList r =
            testsupport::Query(db).Rows(QStringLiteral("SELECT %1 FROM %2%3").arg(columns.join(", "), table, where));
        std::sort(r.begin(), r.end());
        return r;
    }
    QStringList Dictionary() { return RowsOf(Db(), QStringLiteral("List_DEDJ"), 0); }

    QTemporaryDir dir;
    QString path;
    std::int32_t fid = 0;
    std::shared_ptr<clsFile_DJ> target;
};

// The eleven tables, the file's rows of each and the whole dictionary; the
// status text names the path.
TEST_F(TransferTest, ExportWritesTheFilesRowsAndTheWholeDictionary) {
    const auto other = rows.FullFile(QStringLiteral("别的单价"));
    Export(fid);
    EXPECT_EQ(vb::StatusText(), QStringLiteral("导出单价：") + path);
    auto db = dao::Database::OpenDatabase(path, {}, true);
    testsupport::Query q(*db);
    QStringList counts;
    for (const QString& table : kTables) counts << table + "=" + QString::number(q.Count(table));
    const int dictionary = Q().Count(QStringLiteral("List_DEDJ"));
    EXPECT_EQ(counts, (QStringList{"FileName=1", "Propertys=7", "List_DJ=6", "List_DEDJ=" + QString::number(dictionary),
                                   "CLComput=1", "CLYF_List=2", "CLYF_SubList=1", "CLYF_Value=2", "CLYJ_List=1",
                                   "CLYJ_SubList=1", "CLYJ_Value=2"}));
    for (const QString& table : kTables) {
        if (table != QLatin1String("List_DEDJ")) {
            EXPECT_EQ(q.Count(table, QStringLiteral("FID <> %1").arg(fid)), 0);
        }
    }
    EXPECT_EQ(q.Rows(QStringLiteral("SELECT FID, FType, Name FROM FileName")),
              QStringList{QStringLiteral("%1|8|单价全").arg(fid)});
    EXPECT_NE(other, fid);
}

TEST_F(TransferTest, AFileWithoutBuildUpStillGetsTheSevenTables) {
    const auto bare = rows.File(QStringLiteral("无计算"));
    rows.Price(bare, 31, 350);
    Export(bare);
    auto db = dao::Database::OpenDatabase(path, {}, true);
    for (const QString& table : kTables) {
        EXPECT_TRUE(db->TableExists(table)) << table.toStdString();
        if (table.startsWith(QLatin1String("CL"))) {
            EXPECT_EQ(testsupport::Query(*db).Count(table), 0);
        }
    }
}

TEST_F(TransferTest, AnExportChangesNothingInTheSystemDatabase) {
    std::vector<QStringList> before;
    for (const QString& table : kTables) before.push_back(RowsOf(Db(), table, 0));
    Export(fid);
    for (qsizetype i = 0; i < kTables.size(); ++i) EXPECT_EQ(RowsOf(Db(), kTables[i], 0), before[i]) << i;
}

// Exported and imported within one installation, every row comes back under
// the new file's number; nothing is asked and the dictionary stays as it was.
TEST_F(TransferTest, ARoundTripGivesEqualRowsUnderTheNewNumber) {
    Export(fid);
    const QStringList dictionary = Dictionary();
    testsupport::ScriptedMsgBox boxes;  // none expected
    auto file = Import();
    EXPECT_NE(file->FID(), fid);
    EXPECT_EQ(file->FID_Input, fid);
    for (const QString& table : kFileTables + QStringList{"Propertys"})
        EXPECT_EQ(RowsOf(Db(), table, file->FID()), RowsOf(Db(), table, fid)) << table.toStdString();
    EXPECT_EQ(RowsOf(Db(), QStringLiteral("CLYF_Value"), file->FID()).size(), 2);
    EXPECT_EQ(Dictionary(), dictionary);
    // List_Load ran: the imported prices and sheet are open.
    EXPECT_EQ(file->rsList->RecordCount(), 6);
    EXPECT_EQ(file->rsCLComput->RecordCount(), 1);
    EXPECT_EQ(file->PropertyArray->Text(kSiteRate, 1), QStringLiteral("4.5"));
    EXPECT_EQ(vb::StatusText(), QStringLiteral("导入单价：") + path);
    EXPECT_EQ(vb::HourglassDepth(), 0);
}

TEST_F(TransferTest, ImportingTwiceGivesTwoIndependentFiles) {
    Export(fid);
    auto first = Import();
    auto second = Import();
    EXPECT_NE(first->FID(), second->FID());
    for (const QString& table : kFileTables)
        EXPECT_EQ(RowsOf(Db(), table, first->FID()), RowsOf(Db(), table, second->FID())) << table.toStdString();
    rows.Exec(QStringLiteral("UPDATE List_DJ SET Value = 1 WHERE FID = %1").arg(first->FID()));
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT Value FROM List_DJ WHERE FID = %1 AND Code = 31").arg(second->FID()))
                  .ToDouble(),
              350.5);
}

// A database that cannot be opened, and one that is no unit-price file, are
// refused before anything is written.
TEST_F(TransferTest, AnUnopenableDatabaseIsRefused) {
    // Neither file is read-only: no read-only advice, the text says what is wrong.
    const struct {
        QByteArray content;
        QString text;
    } cases[] = {{QByteArray("not a database at all, just text"),
                  QStringLiteral("文件已损坏或不是本程序导出的文件：") + QDir::toNativeSeparators(path)},
                 // A Jet header over pages of zeros: the staging cannot read it.
                 {QByteArray("\x00\x01\x00\x00Standard Jet DB\x00\x00\x00\x00", 23),
                  QStringLiteral("不可识别的数据库格式：") + QDir::toNativeSeparators(path)}};
    for (const auto& c : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content.leftJustified(4096, '\0'));
        f.close();
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(c.text, vb::vbOK, vb::kAppTitle);
        auto file = Import(false);
        EXPECT_FALSE(boxes.Last().text.contains(kAdvice));
        EXPECT_EQ(Q().Count(QStringLiteral("List_DJ"), QStringLiteral("FID = %1").arg(file->FID())), 0);
        EXPECT_EQ(file->FID_Input, 0);
    }
}

TEST_F(TransferTest, ADatabaseWithoutPricesIsNoUnitPriceFile) {
    Export(fid);
    EditTransfer({QStringLiteral("DROP TABLE List_DJ")});
    const QStringList dictionary = Dictionary();
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("不是有效的单价文件：") + path, vb::vbOK, vb::kAppTitle);
    auto file = Import(false);
    for (const QString& table : kFileTables)
        EXPECT_EQ(Q().Count(table, QStringLiteral("FID = %1").arg(file->FID())), 0) << table.toStdString();
    EXPECT_EQ(rows.PropertyValue(file->FID(), kSiteRate), 5);
    EXPECT_EQ(Dictionary(), dictionary);
}

// Without a registry row the former number stays 0; property values come by
// Row. (A row of no row of the template refuses the file: see the refusals of
// the import commands.)
TEST_F(TransferTest, AnEmptyRegistryTableLeavesTheFormerNumberAtZero) {
    Export(fid);
    EditTransfer(
        {QStringLiteral("DELETE FROM FileName"), QStringLiteral("UPDATE Propertys SET PValue = 7.5 WHERE Row = 0")});
    auto file = Import();
    EXPECT_EQ(file->FID_Input, 0);
    EXPECT_EQ(rows.PropertyValue(file->FID(), kSiteRate), 7.5);
    EXPECT_EQ(Q().Count(QStringLiteral("Propertys"), QStringLiteral("FID = %1").arg(file->FID())), 7);
}

// File numbers among the properties: the highland fee-rate file means nothing
// in a single file (the project import maps it later); a standard this
// installation lacks gives way to the built-in one.
struct NumberCase {
    const char* name;
    bool project;
    bool ownStandard;  // the file names a kind-18 standard of this installation
    double highland, standard;
};

class FileNumberTest : public TransferTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(FileNumberTest, MapsTheFileNumbersOfTheProperties) {
    const NumberCase& c = GetParam();
    const auto own = testsupport::Builder(Db()).File(18, QStringLiteral("本地标准"));
    rows.Property(fid, kHighlandFL, 4242);
    rows.Property(fid, kRoadFeeStd, c.ownStandard ? own : 4343);
    testsupport::ScriptedMsgBox boxes;
    if (!c.ownStandard) boxes.ExpectContaining(QStringLiteral("不能定位养路费车船税标准"), vb::vbOK);
    Export(fid);
    auto file = Import(true, c.project);
    EXPECT_EQ(rows.PropertyValue(file->FID(), kHighlandFL), c.highland);
    EXPECT_EQ(rows.PropertyValue(file->FID(), kRoadFeeStd), c.ownStandard ? own : c.standard);
    EXPECT_EQ(rows.PropertyValue(file->FID(), kFixedFactor), 1.2);
}

INSTANTIATE_TEST_SUITE_P(Properties, FileNumberTest,
                         ::testing::Values(NumberCase{"SingleFileOwnStandard", false, true, 0, 0},
                                           NumberCase{"SingleFileForeignStandard", false, false, 0, 8},
                                           NumberCase{"ProjectKeepsTheHighlandFile", true, true, 4242, 0},
                                           NumberCase{"ProjectForeignStandard", true, false, 4242, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// The exporting system's user resources: a code this system lacks is added;
// one the file does not price is not; a differing entry asks once, and No
// keeps the system's entry while the file keeps its own budget price.
TEST_F(TransferTest, UserResourcesMergeIntoTheDictionary) {
    rows.Resource(2032, QStringLiteral("新型钢材"), QStringLiteral("t"), 4000, true);
    rows.Resource(2033, QStringLiteral("新型木材"), QStringLiteral("m3"), 900, true);
    rows.Resource(2034, QStringLiteral("无单位"), QStringLiteral("kg"), 7, true);
    for (int code : {2032, 2033, 2034}) rows.Price(fid, code, code / 100.0);
    Export(fid);
    EditTransfer({
        QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) VALUES (2099, '未计价', 'kg', 1, "
                       "0, 1)"),
        QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) VALUES (2098, '外来材料', 't', "
                       "2.5, 0, 1)"),
        QStringLiteral("INSERT INTO List_DJ (FID, Code, Value) VALUES (%1, 2098, 3.25)").arg(fid),
        QStringLiteral("UPDATE List_DEDJ SET Name = '改名砂浆' WHERE Code = 2031"),
        QStringLiteral("UPDATE List_DEDJ SET Unit = 'kg', Value = 4100.5 WHERE Code = 2032"),
        QStringLiteral("UPDATE List_DEDJ SET Value = 950 WHERE Code = 2033"),
        QStringLiteral("UPDATE List_DEDJ SET Unit = '', Value = NULL WHERE Code = 2034"),  // empty sides agree
    });
    testsupport::ScriptedMsgBox boxes;
    boxes
        .Expect(QStringLiteral(
                    "系统已存在代号为：2031的工料机，是否替换？\r\n新型砂浆  m3  12.5\r\n替换为：\r\n改名砂浆  m3  "
                    "12.5"),
                vb::vbNo, vb::kAppTitle)
        .Expect(QStringLiteral(
                    "系统已存在代号为：2032的工料机，是否替换？\r\n新型钢材  t  4000\r\n替换为：\r\n新型钢材  kg  "
                    "4100.5"),
                vb::vbYes, vb::kAppTitle)
        .ExpectContaining(QStringLiteral("系统已存在代号为：2033"), vb::vbNo);
    auto file = Import();
    EXPECT_EQ(boxes.Last().buttons, vb::vbYesNo);
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT Code, Name, Unit, Value, IsNew FROM List_DEDJ WHERE Code > 2000 ORDER BY "
                                      "Code")),
              (QStringList{"2031|新型砂浆|m3|12.5|True", "2032|新型钢材|kg|4100.5|True", "2033|新型木材|m3|900|True",
                           "2034|无单位|kg|7|True", "2098|外来材料|t|2.5|True"}));
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT Code, Value FROM List_DJ WHERE FID = %1 AND Code > 2000 ORDER BY Code")
                           .arg(file->FID())),
              (QStringList{"2031|13.75", "2032|20.32", "2033|20.33", "2034|20.34", "2098|3.25"}));
}

// A transfer dictionary without IsNew imports prices and build-up without
// merging: the foreign code's price row only gets the price list's stub.
TEST_F(TransferTest, ADictionaryWithoutTheUserFlagMergesNothing) {
    Export(fid);
    EditTransfer({QStringLiteral("ALTER TABLE List_DEDJ DROP COLUMN IsNew"),
                  QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit, Value) VALUES (2098, '外来材料', 't', 2.5)"),
                  QStringLiteral("INSERT INTO List_DJ (FID, Code, Value) VALUES (%1, 2098, 3.25)").arg(fid)});
    QStringList dictionary = Dictionary() << QStringLiteral("2098|NULL|NULL|NULL|False|False");
    std::sort(dictionary.begin(), dictionary.end());
    auto file = Import();
    EXPECT_EQ(Dictionary(), dictionary);
    EXPECT_EQ(Q().Count(QStringLiteral("List_DJ"), QStringLiteral("FID = %1").arg(file->FID())), 7);
    EXPECT_EQ(Q().Count(QStringLiteral("CLYJ_Value"), QStringLiteral("FID = %1").arg(file->FID())), 2);
}

// Build-up rows the system refuses (a missing parent) are left out and
// reported in one box; a missing build-up table is skipped. (A repeated price
// code refuses the whole file: see the refusals of the import commands.)
TEST_F(TransferTest, RefusedRowsAreReportedAndMissingTablesSkipped) {
    Export(fid);
    EditTransfer(
        {QStringLiteral("INSERT INTO CLYJ_List (FID, Code, [Where], SLRate) VALUES (%1, 61, '乙厂', 1)").arg(fid),
         QStringLiteral("INSERT INTO CLYJ_List (FID, Code, [Where], SLRate) VALUES (%1, 51, '丙厂', 1)").arg(fid),
         QStringLiteral("DROP TABLE CLYF_Value")});
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("以下数据未能导入：\r\nCLYJ_List：2"), vb::vbOK, vb::kAppTitle);
    auto file = Import();
    const QString of = QStringLiteral("FID = %1").arg(file->FID());
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT Value FROM List_DJ WHERE %1 AND Code = 31").arg(of)).ToDouble(), 350.5);
    EXPECT_EQ(Q().Count(QStringLiteral("CLYJ_List"), of), 1);
    EXPECT_EQ(Q().Count(QStringLiteral("CLYF_SubList"), of), 1);
    EXPECT_EQ(Q().Count(QStringLiteral("CLYF_Value"), of), 0);
}

// A number written as plain text in a column of another type is taken as
// the number it is; a fraction for a whole-number column is no value that
// column holds (it would be stored rounded) and refuses the file, naming the
// column and the value, nothing of the file written.
TEST_F(TransferTest, ANumberWrittenAsTextIsTakenAndAFractionOfAWholeNumberRefused) {
    Export(fid);
    EditTransfer({QStringLiteral("ALTER TABLE CLYJ_SubList RENAME COLUMN Value TO Former"),
                  QStringLiteral("ALTER TABLE CLYJ_SubList ADD COLUMN Value TEXT"),
                  QStringLiteral("UPDATE CLYJ_SubList SET Value = ' 0.5', FLNo = '3'")});
    auto file = Import();
    const QString of = QStringLiteral(" FROM CLYJ_SubList WHERE FID = %1").arg(file->FID());
    ASSERT_GT(Q().Scalar(QStringLiteral("SELECT COUNT(*)") + of).ToInt(), 0);
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT DISTINCT typeof(FLNo) || ' ' || FLNo") + of), QStringList({"integer 3"}));
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT DISTINCT typeof(Value) || ' ' || Value") + of),
              QStringList({"real 0.5"}));

    EditTransfer({QStringLiteral("UPDATE CLYJ_SubList SET FLNo = 2.6")});
    target = Load(rows.File(QStringLiteral("单价全")));
    try {
        target->FileInput(path, false);
        ADD_FAILURE() << "a fraction of a whole-number column was imported";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("文件已损坏：") + path +
                                       QStringLiteral("（CLYJ_SubList.FLNo）\r\n数值“2.6”不是整数。"));
    }
    for (const QString& table : kFileTables)
        EXPECT_EQ(Q().Count(table, QStringLiteral("FID = %1").arg(target->FID())), 0) << table.toStdString();
}

// A property row given twice for the file (row 0 with two values) says
// nothing of which value was meant: the file is refused naming the row, and
// nothing of it is written.
TEST_F(TransferTest, APropertyRowGivenTwiceRefusesTheFileNamingTheRow) {
    Export(fid);
    EditTransfer({QStringLiteral("CREATE TABLE Twice AS SELECT * FROM Propertys"), QStringLiteral("DROP TABLE Propertys"),
                  QStringLiteral("ALTER TABLE Twice RENAME TO Propertys"),
                  QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) SELECT FID, Row, PValue + 1 FROM Propertys "
                                 "WHERE Row = 0")});
    target = Load(rows.File(QStringLiteral("单价全")));
    try {
        target->FileInput(path, false);
        ADD_FAILURE() << "a file with a property row given twice was imported";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(),
                  QStringLiteral("文件已损坏：") + path + QStringLiteral("（Propertys.Row）\r\n属性行“0”重复。"));
    }
    for (const QString& table : kFileTables)
        EXPECT_EQ(Q().Count(table, QStringLiteral("FID = %1").arg(target->FID())), 0) << table.toStdString();
}

// The version-5 copy: Where and TZText come from the source's Name and FZValue;
// a field the source lacks keeps its column's default (FLNo 0).
TEST_F(TransferTest, AVersion5CopyTakesWhereAndTZTextFromNameAndFZValue) {
    auto file = Load(fid);
    auto db = dao::Database::CreateDatabase(path);
    db->Execute(
        QStringLiteral("CREATE TABLE CLYJ_SubList (FID INTEGER, Code SMALLINT, Name TEXT, DECode INTEGER, "
                       "FZValue DOUBLE, Value DOUBLE, [Where] TEXT, TZText DOUBLE)"));
    db->Execute(QStringLiteral("INSERT INTO CLYJ_SubList VALUES (7, 31, '甲厂', 8101002, 2, 0.5, '错的', 9)"));
    auto rsFrom = db->OpenRecordset(QStringLiteral("SELECT * FROM CLYJ_SubList"), dao::dbOpenSnapshot);
    auto rsTo = DB().Table_Get(QStringLiteral("CLYJ_SubList"));
    EXPECT_EQ(file->TableCopy(*rsFrom, *rsTo, true), 0);
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT FID, Code, [Where], DECode, TZText, Value, FLNo FROM CLYJ_SubList WHERE "
                                      "DECode = 8101002")),
              QStringList{QStringLiteral("%1|31|甲厂|8101002|2|0.5|0").arg(fid)});
}

}  // namespace
