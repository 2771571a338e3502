#include <QDir>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "FeeRateFixture.h"
#include "platform/vb/App.h"
#include "support/ScriptedMsgBox.h"

namespace feeratetest {
namespace {

// Every column of a file's List_FL rows but FID, by Code.
QStringList ListRows(dao::Database& db, std::int32_t fid) {
    return testsupport::Query(db).Rows(
        QStringLiteral("SELECT Code, Name, Value11, Value12, Value13, Value14, Value15, Value16, Value17, Value21, "
                       "Value22, Value23, Value24, Value25, Value26, Value31, Value32, ZJFL, XCFL, JJFL FROM List_FL "
                       "WHERE FID = %1 ORDER BY Code")
            .arg(fid));
}
QStringList PropertyRows(dao::Database& db, std::int32_t fid) {
    return testsupport::Query(db).Rows(
        QStringLiteral("SELECT Row, PValue FROM Propertys WHERE FID = %1 ORDER BY Row").arg(fid));
}

// A second installation: its own program folder and system database, with a
// fee-rate file registered as an import registers it (template rows, no list).
class TransferTest : public FeeRateFixture {
protected:
    QString Path(const QString& name) { return dir.filePath(name); }

    // The exporting file: the twelve rows, rates from the standard, a sheet
    // of its own.
    QString Export() {
        clsFile_FL& f = Load(/*blnNewFL=*/true);
        f.PropertyArray->SetValue(kRegion, 2, 24.0);
        f.setDQClass();
        f.PropertyArray->SetValue(kWinter, 1, QStringLiteral("2) 冬二区"));
        f.PropertyArray->SetValue(kMileage, 1, QStringLiteral("12"));
        f.Property_Save();
        f.Property_Update();
        const QString path = Path(QStringLiteral("费率甲.FL"));
        dao::Database::CreateDatabase(path)->Close();
        f.FileOutput(path);
        return path;
    }

    // Switches the program to the second installation and registers the file.
    clsFile_FL& Importer() {
        basMain::gclsDB_Tarvo = other.db;
        testsupport::Builder b(*other.db->Database());
        b.File(8, QStringLiteral("占号"));
        b.File(8, QStringLiteral("占号二"));
        newFID = b.File(9, QStringLiteral("费率甲"));
        b.TemplateProperties(newFID, 0);
        imported = other.db->File_FL_Load(newFID);
        imported->List_Load();
        return *imported;
    }
    dao::Database& OtherDb() { return *other.db->Database(); }

    // A transfer database built by hand from statements.
    QString Handmade(const QString& name, const QStringList& statements) {
        const QString path = Path(name);
        auto db = dao::Database::CreateDatabase(path);
        for (const QString& sql : statements) db->Execute(sql);
        db->Close();
        return path;
    }

    void TearDown() override {
        imported.reset();
        FeeRateFixture::TearDown();
    }

    QTemporaryDir dir;
    testsupport::SystemDb other;
    std::int32_t newFID = 0;
    std::shared_ptr<clsFile_FL> imported;
};

TEST_F(TransferTest, ExportWritesTheRegistryRowTheParametersAndTheCategories) {
    const QString path = Export();
    EXPECT_EQ(vb::StatusText(), QStringLiteral("导出费率：") + path);
    auto db = dao::Database::OpenDatabase(path, QString(), true);
    testsupport::Query q(*db);
    EXPECT_EQ(q.Rows(QStringLiteral("SELECT FID, FType, Name FROM FileName")),
              QStringList{QStringLiteral("%1|9|费率甲").arg(fid)});
    EXPECT_EQ(q.Count(QStringLiteral("Propertys"), QStringLiteral("FID = %1").arg(fid)), 18);
    EXPECT_EQ(q.Count(QStringLiteral("List_FL"), QStringLiteral("FID = %1").arg(fid)), 12);
    EXPECT_EQ(ListRows(*db, fid), ListRows(Db(), fid));
}

TEST_F(TransferTest, ImportTakesTheRowsUnderTheNewNumber) {
    const QString path = Export();
    const QStringList exportedList = ListRows(Db(), fid);
    const QStringList exportedSheet = PropertyRows(Db(), fid);
    clsFile_FL& f = Importer();
    ASSERT_NE(newFID, fid);
    // The standard travels by number; this installation lacks it, which the
    // sheet reports when it is formed again.
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("错误：不能定位费率标准，请在属性表中重新选择！\r\n费率文件：费率甲"), vb::vbOK);
    EXPECT_TRUE(f.FileInput(path));
    EXPECT_TRUE(f.blnDEChanged);
    EXPECT_EQ(f.FID_Input, fid);
    EXPECT_EQ(ListRows(OtherDb(), newFID), exportedList);
    EXPECT_EQ(PropertyRows(OtherDb(), newFID), exportedSheet);
    EXPECT_EQ(exportedList[0].section('|', 11, 11), QStringLiteral("1.625"));  // food transport at 12 km
    // The list and the sheet were read again.
    EXPECT_EQ(f.rsList->RecordCount(), 12);
    EXPECT_EQ(f.PropertyArray->Text(kRegion, 1), QStringLiteral("24) 青海"));
    EXPECT_EQ(f.PropertyArray->Value(kTemporary, 2).ToInt(), 3);
    EXPECT_EQ(vb::StatusText(), QStringLiteral("导入费率：") + path);
    EXPECT_EQ(vb::HourglassDepth(), 0);
}

// A file exported before its sheet was ever confirmed brings categories
// without a rate: the import looks its rates up from the sheet it brings, as
// for a new file (region 24: 临时设施 class 3, 1.83 for category 1; 冬二区
// 0.2). A file that brings rates keeps them (ImportTakesTheRowsUnderTheNewNumber).
TEST_F(TransferTest, ImportLooksUpTheRatesOfAFileThatBringsNone) {
    clsFile_FL& f = Load(/*blnNewFL=*/true);
    f.PropertyArray->SetValue(kRegion, 2, 24.0);
    f.setDQClass();
    f.PropertyArray->SetValue(kWinter, 1, QStringLiteral("2) 冬二区"));
    f.Property_Save();
    Exec(QStringLiteral("UPDATE List_FL SET %1 WHERE FID = %2").arg(NoRates()).arg(fid));
    const QString path = Path(QStringLiteral("未确认.FL"));
    dao::Database::CreateDatabase(path)->Close();
    f.FileOutput(path);
    // Imported into a second file of the same installation, which has the standard.
    testsupport::Builder b(Db());
    const std::int32_t second = b.File(9, QStringLiteral("费率乙"));
    b.TemplateProperties(second, 0);
    const std::shared_ptr<clsFile_FL> g = sys.db->File_FL_Load(second);
    g->List_Load();
    ASSERT_TRUE(g->FileInput(path));
    const auto rate = [&](int code, const char* column) {
        return Query()
            .Scalar(QStringLiteral("SELECT %1 FROM List_FL WHERE FID = %2 AND Code = %3")
                        .arg(QLatin1String(column))
                        .arg(second)
                        .arg(code))
            .ToDouble();
    };
    EXPECT_DOUBLE_EQ(rate(1, "Value21"), 1.83);
    EXPECT_DOUBLE_EQ(rate(1, "Value11"), 0.2);
    EXPECT_GT(rate(1, "ZJFL"), 0);
    EXPECT_GT(rate(1, "XCFL"), 0);
    EXPECT_GT(rate(1, "JJFL"), 0);
    EXPECT_EQ(g->rsList->RecordCount(), 12);
}

// Template rows missing from the transfer keep their defaults; columns the
// system table lacks are dropped, those the transfer lacks take their
// defaults. (A repeated category, a property row of no template row and a
// missing property table refuse the file: see the refusals of the import
// commands.)
TEST_F(TransferTest, ImportToleratesOtherLayouts) {
    const QString path = Handmade(
        QStringLiteral("旧.FL"),
        {QStringLiteral("CREATE TABLE FileName (FID INTEGER, FType SMALLINT, Name TEXT)"),
         QStringLiteral("INSERT INTO FileName VALUES (777, 9, '旧')"),
         QStringLiteral("INSERT INTO FileName VALUES (778, 9, '第二行')"),
         QStringLiteral("CREATE TABLE Propertys (FID INTEGER, Row SMALLINT, PValue DOUBLE)"),
         QStringLiteral("INSERT INTO Propertys VALUES (777, 0, 20)"),
         QStringLiteral("INSERT INTO Propertys VALUES (777, 2, 1)"),
         QStringLiteral("CREATE TABLE List_FL (FID INTEGER, Code SMALLINT, Name TEXT, Value11 DOUBLE, Extra TEXT, "
                        "ZJFL DOUBLE)"),
         QStringLiteral("INSERT INTO List_FL VALUES (777, 3, '汽 车 运 土', 0.5, 'x', 0.5)"),
         QStringLiteral("INSERT INTO List_FL VALUES (777, 1, '人 工 土 方', 0.25, 'y', 0.25)")});
    clsFile_FL& f = Importer();
    EXPECT_TRUE(f.FileInput(path));
    EXPECT_EQ(f.FID_Input, 777);
    EXPECT_EQ(ListRows(OtherDb(), newFID),
              (QStringList{QStringLiteral("1|人 工 土 方|0.25|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0.25|0|0"),
                           QStringLiteral("3|汽 车 运 土|0.5|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0.5|0|0")}));
    EXPECT_DOUBLE_EQ(testsupport::Query(OtherDb())
                         .Scalar(QStringLiteral("SELECT PValue FROM Propertys WHERE FID = %1 AND Row = 0").arg(newFID))
                         .ToDouble(),
                     20);
    EXPECT_EQ(testsupport::Query(OtherDb()).Count(QStringLiteral("Propertys"), QStringLiteral("FID = %1").arg(newFID)),
              18);
    // Row 14 was not in the transfer: its template value.
    EXPECT_EQ(f.PropertyArray->Value(kTemporary, 2).ToInt(), 1);
    EXPECT_EQ(f.PropertyArray->Text(kWinter, 1), QStringLiteral("1) 冬一区"));
}

TEST_F(TransferTest, ImportWithoutRegistryOrParametersTakesTheCategories) {
    const QString path = Handmade(QStringLiteral("只有费率.FL"),
                                  {QStringLiteral("CREATE TABLE Propertys (FID INTEGER, Row SMALLINT, PValue DOUBLE)"),
                                   QStringLiteral("CREATE TABLE List_FL (FID INTEGER, Code SMALLINT, Name TEXT)"),
                                   QStringLiteral("INSERT INTO List_FL VALUES (5, 2, '机 械 土 方')")});
    clsFile_FL& f = Importer();
    EXPECT_TRUE(f.FileInput(path));
    EXPECT_EQ(f.FID_Input, 0);
    EXPECT_EQ(
        testsupport::Query(OtherDb()).Texts(QStringLiteral("SELECT Name FROM List_FL WHERE FID = %1").arg(newFID)),
        QStringList{QStringLiteral("机 械 土 方")});
}

TEST_F(TransferTest, ADatabaseThatCannotBeOpenedIsReportedAndNothingIsWritten) {
    clsFile_FL& f = Importer();
    const QString path = Path(QStringLiteral("不存在.FL"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("不能打开数据库文件：") + QDir::toNativeSeparators(path), vb::vbOK);
    EXPECT_FALSE(f.FileInput(path));
    EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
    EXPECT_EQ(testsupport::Query(OtherDb()).Count(QStringLiteral("List_FL"), QStringLiteral("FID = %1").arg(newFID)),
              0);
    EXPECT_EQ(f.FID_Input, 0);
}

TEST_F(TransferTest, ADatabaseWithoutCategoriesIsNoFeeRateFile) {
    const QString path = Handmade(QStringLiteral("路线.FL"),
                                  {QStringLiteral("CREATE TABLE FileName (FID INTEGER, FType SMALLINT, Name TEXT)"),
                                   QStringLiteral("INSERT INTO FileName VALUES (777, 10, '路线')"),
                                   QStringLiteral("CREATE TABLE Propertys (FID INTEGER, Row SMALLINT, PValue DOUBLE)"),
                                   QStringLiteral("INSERT INTO Propertys VALUES (777, 0, 20)")});
    clsFile_FL& f = Importer();
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("不是有效的费率文件：") + path, vb::vbOK);
    EXPECT_FALSE(f.FileInput(path));
    EXPECT_EQ(f.FID_Input, 0);
    EXPECT_EQ(PropertyRows(OtherDb(), newFID).first(), QStringLiteral("0|2"));
}

TEST_F(TransferTest, AFailureRollsTheImportBackAndReachesTheCaller) {
    const QString path =
        Handmade(QStringLiteral("坏.FL"),
                 {QStringLiteral("CREATE TABLE FileName (FID INTEGER, FType SMALLINT, Name TEXT)"),
                  QStringLiteral("INSERT INTO FileName VALUES (777, 9, '坏')"),
                  QStringLiteral("CREATE TABLE Propertys (FID INTEGER, Row SMALLINT, PValue DOUBLE)"),
                  QStringLiteral("INSERT INTO Propertys VALUES (777, 0, 20)"),
                  QStringLiteral("CREATE TABLE List_FL (FID INTEGER, Code SMALLINT, Name TEXT, Value11)"),
                  QStringLiteral("INSERT INTO List_FL VALUES (777, 1, '人 工 土 方', 0.5)"),
                  QStringLiteral("INSERT INTO List_FL VALUES (777, 2, '机 械 土 方', '不是数')")});
    clsFile_FL& f = Importer();
    EXPECT_THROW(f.FileInput(path), platform::Error);
    EXPECT_EQ(testsupport::Query(OtherDb()).Count(QStringLiteral("List_FL"), QStringLiteral("FID = %1").arg(newFID)),
              0);
    EXPECT_EQ(PropertyRows(OtherDb(), newFID).first(), QStringLiteral("0|2"));
    EXPECT_EQ(f.FID_Input, 0);
    EXPECT_EQ(OtherDb().TransactionDepth(), 0);
    EXPECT_EQ(vb::HourglassDepth(), 0);
}

}  // namespace
}  // namespace feeratetest
