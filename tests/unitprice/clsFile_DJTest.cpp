// The unit-price file object: what List_Load opens, the property sheet of
// template 10 (display texts by type, the missing standard's message, setting,
// saving), renaming, and the printed property list.

#include "UnitPriceFixture.h"
#include "platform/dao/Dao.h"
#include "platform/report/LinePrinter.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "support/ScriptedMsgBox.h"

namespace {

using namespace unitpricetest;

const QString kNoStandard = QStringLiteral("错误：不能定位养路费车船税标准，请在属性表中重新选择！");

class DJFileTest : public UnitPriceTest {
protected:
    void SetUp() override {
        UnitPriceTest::SetUp();
        fid = rows.File(QStringLiteral("单价一"));
    }
    std::int32_t fid = 0;
};

// List_Load opens the price list, the computed materials, the property sheet
// and the machine quotas, and opens them anew at every call.
TEST_F(DJFileTest, ListLoadOpensThePriceListMaterialsSheetAndMachines) {
    rows.Price(fid, 31, 350.5);
    rows.Price(fid, 480, 612.3);
    rows.Material(fid, 31, 300);
    auto file = Load(fid);
    ASSERT_TRUE(file->rsList && file->rsCLComput && file->rsDEJX);
    EXPECT_EQ(testsupport::Column(*file->rsList, QStringLiteral("Code")), (QStringList{"31", "480"}));
    EXPECT_EQ(testsupport::Column(*file->rsCLComput, QStringLiteral("Code")), QStringList{"31"});
    EXPECT_EQ(testsupport::Column(*file->rsDEJX, QStringLiteral("JXCode")), QStringList{"480"});
    EXPECT_EQ(file->ArrayRows, 7);
    EXPECT_EQ(file->PropertyArray->Text(kFixedFactor, 0), QStringLiteral("不变费用系数"));
    // The current-row fields wait for the panes.
    EXPECT_FALSE(file->rsCLYF_List || file->rsCLYJ_List || file->rsCLYF_SubList || file->rsCLYJ_SubList ||
                 file->rsValue);
    EXPECT_EQ(file->intCLCode + file->intJXCode + file->intRGCode, 0);
    EXPECT_TRUE(file->strWhere.isEmpty());

    const auto before = file->rsList;
    rows.Price(fid, 501, 95);
    rows.Material(fid, 1031, 1);  // no dictionary row: not listed
    file->List_Load();
    EXPECT_NE(file->rsList, before);
    EXPECT_EQ(testsupport::Column(*file->rsList, QStringLiteral("Code")), (QStringList{"31", "480", "501"}));
    EXPECT_EQ(testsupport::Column(*file->rsDEJX, QStringLiteral("JXCode")), (QStringList{"480", "501"}));
    EXPECT_EQ(testsupport::Column(*file->rsCLComput, QStringLiteral("Code")), QStringList{"31"});
}

// The array row is the property's Row, whatever order the rows were stored in.
TEST_F(DJFileTest, EachPropertyStandsAtItsRow) {
    rows.Exec(QStringLiteral("DELETE FROM Propertys WHERE FID = %1").arg(fid));
    for (int row = 6; row >= 0; --row) rows.Property(fid, row, row == kRoadFeeStd ? 8 : 0);
    auto file = Load(fid);
    const QStringList names = Q().Texts(QStringLiteral("SELECT Name FROM ParamXM WHERE TableNo = 10 ORDER BY Row"));
    ASSERT_EQ(names.size(), 7);
    for (int row = 0; row < 7; ++row) EXPECT_EQ(file->PropertyArray->Text(row, 0), names[row]) << row;
}

// Display texts by type: 1 the option, 2 the number, 9 the fee-rate file, 18
// the standard.
struct TextCase {
    const char* name;
    int row;
    double value;  // < 0: the FID of the fee-rate file
    QString text;
};

class PropertyTextTest : public DJFileTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PropertyTextTest, ShowsTheTextOfItsType) {
    const TextCase& c = GetParam();
    const auto fl = rows.FeeRateFile(QStringLiteral("高原费率"));
    rows.Property(fid, c.row, c.value < 0 ? fl : c.value);
    auto file = Load(fid);
    EXPECT_EQ(file->PropertyArray->Text(c.row, 1), c.text);
    EXPECT_DOUBLE_EQ(file->PropertyArray->Value(c.row, 2).ToDouble(), c.value < 0 ? fl : c.value);
    EXPECT_EQ(file->PropertyArray->Value(c.row, 3).ToInt(),
              Q().Scalar(QStringLiteral("SELECT Type FROM ParamXM WHERE TableNo = "
                                        "10 AND Row = %1")
                             .arg(c.row))
                  .ToInt());
}

INSTANTIATE_TEST_SUITE_P(Template10, PropertyTextTest,
                         ::testing::Values(TextCase{"SiteRate", kSiteRate, 4.5, QStringLiteral("4.5")},
                                           TextCase{"FixedFactor", kFixedFactor, 1.2, QStringLiteral("1.2")},
                                           TextCase{"ShipDayZero", kShipDay, 0, QStringLiteral("0")},
                                           TextCase{"HighlandFile", kHighlandFL, -1, QStringLiteral("高原费率")},
                                           TextCase{"NoHighlandFile", kHighlandFL, 0, QString()},
                                           // A number naming the standard (a file of another kind) is no fee-rate file.
                                           TextCase{"HighlandNamingAStandard", kHighlandFL, 8, QString()},
                                           TextCase{"BuiltInStandard", kRoadFeeStd, 8,
                                                    QStringLiteral("养路费车船税标准（示例）")},
                                           TextCase{"Shared", kShare, 0, QStringLiteral("0) 共享（各项目均可选用）")},
                                           TextCase{"OwnProject", kShare, 1, QStringLiteral("1) 本项目专用")}),
                         [](const auto& info) { return std::string(info.param.name); });

// A property row without a value loads as 0.
TEST_F(DJFileTest, ARowWithoutAValueLoadsAsZero) {
    rows.Exec(QStringLiteral("UPDATE Propertys SET PValue = NULL WHERE FID = %1 AND Row = %2").arg(fid).arg(kSiteRate));
    auto file = Load(fid);
    EXPECT_EQ(file->PropertyArray->Value(kSiteRate, 2).ToDouble(), 0);
    EXPECT_EQ(file->PropertyArray->Text(kSiteRate, 1), QStringLiteral("0"));
    EXPECT_EQ(file->PropertyArray->Text(kFixedFactor, 1), QStringLiteral("1"));
}

// A standard that does not exist, or a registry row of another kind in its
// place, is reported at every load and the text stays.
TEST_F(DJFileTest, AMissingStandardIsReportedAtEveryLoad) {
    const auto fl = rows.FeeRateFile(QStringLiteral("费率甲"));
    for (double value : {9999.0, static_cast<double>(fl)}) {
        rows.Property(fid, kRoadFeeStd, value);
        testsupport::ScriptedMsgBox boxes;
        const QString text = kNoStandard + vb::vbCrLf + QStringLiteral("单价文件：单价一");
        boxes.Expect(text, vb::vbOK, vb::kAppTitle).Expect(text, vb::vbOK, vb::kAppTitle);
        auto file = Load(fid);
        EXPECT_EQ(file->PropertyArray->Text(kRoadFeeStd, 1), QString());
        file->List_Load();
        EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
    }
}

// Property_Set writes the value with at most three decimals; Property_Get reads
// by name, 0 for a name the template lacks.
TEST_F(DJFileTest, SettingAndGettingByName) {
    auto file = Load(fid);
    file->Property_Set(QStringLiteral("船舶工日单价"), 2.5);
    EXPECT_EQ(file->PropertyArray->Text(kShipDay, 1), QStringLiteral("2.5"));
    file->Property_Set(QStringLiteral("潜水人工单价"), 0.12345);
    EXPECT_EQ(file->PropertyArray->Text(kDiverDay, 1), QStringLiteral("0.123"));
    EXPECT_DOUBLE_EQ(file->Property_Get(QStringLiteral("潜水人工单价")), 0.123);
    EXPECT_DOUBLE_EQ(file->Property_Get(QStringLiteral("不变费用系数")), 1);
    EXPECT_DOUBLE_EQ(file->Property_Get(QStringLiteral("养路费车船税标准")), 8);
    EXPECT_EQ(file->Property_Get(QStringLiteral("没有的属性")), 0);
    file->Property_Set(QStringLiteral("没有的属性"), 5);
    EXPECT_EQ(rows.PropertyValue(fid, kDiverDay), 0);  // nothing is written before Property_Save
}

class PropertySaveTest : public DJFileTest {
protected:
    void SetUp() override {
        DJFileTest::SetUp();
        flA = rows.FeeRateFile(QStringLiteral("费率甲"));
        flB = rows.FeeRateFile(QStringLiteral("费率乙"));
        OpenProject({flA, flB});
        // Every write of a property row is logged.
        rows.Exec(QStringLiteral("CREATE TABLE WriteLog (Row SMALLINT)"));
        RawExec(
            QStringLiteral("CREATE TRIGGER LogWrite AFTER UPDATE ON Propertys BEGIN INSERT INTO WriteLog (Row) "
                           "VALUES (NEW.Row); END"));
        file = Load(fid);
    }
    QList<int> Written() { return Q().Ints(QStringLiteral("SELECT Row FROM WriteLog ORDER BY Row")); }
    void Type(int row, const QString& text) { file->PropertyArray->SetValue(row, 1, text); }

    std::int32_t flA = 0, flB = 0;
    std::shared_ptr<clsFile_DJ> file;
};

TEST_F(PropertySaveTest, SavingWithoutAChangeWritesNothing) {
    file->Property_Save();
    EXPECT_TRUE(Written().isEmpty());
}

// Each type takes its value from the text; only changed rows are written.
TEST_F(PropertySaveTest, ChangedRowsAreWrittenByType) {
    Type(kSiteRate, QStringLiteral("6.5"));
    Type(kHighlandFL, QStringLiteral("2) 费率乙"));
    Type(kShare, QStringLiteral("0) 共享（各项目均可选用）"));
    file->PropertyArray->SetValue(kRoadFeeStd, 2, 8.0);  // unchanged: the window sets column 2
    file->Property_Save();
    EXPECT_EQ(Written(), (QList<int>{kSiteRate, kHighlandFL, kShare}));
    EXPECT_EQ(rows.PropertyValue(fid, kSiteRate), 6.5);
    EXPECT_EQ(rows.PropertyValue(fid, kHighlandFL), flB);
    EXPECT_EQ(rows.PropertyValue(fid, kShare), 0);
    EXPECT_EQ(file->PropertyArray->Value(kHighlandFL, 2).ToInt(), flB);
}

// Texts without ")" and positions naming no fee-rate file keep the stored value.
TEST_F(PropertySaveTest, TextsThatNameNoChoiceKeepTheValue) {
    rows.Property(fid, kHighlandFL, flA);
    file->List_Load();
    Type(kShare, QStringLiteral("本项目专用"));
    Type(kHighlandFL, QStringLiteral("费率乙"));
    file->Property_Save();
    Type(kHighlandFL, QStringLiteral("3) 费率丙"));
    Type(kFixedFactor, QStringLiteral("1.05"));
    file->Property_Save();
    EXPECT_EQ(Written(), QList<int>{kFixedFactor});
    EXPECT_EQ(rows.PropertyValue(fid, kShare), 1);
    EXPECT_EQ(rows.PropertyValue(fid, kHighlandFL), flA);
    EXPECT_EQ(rows.PropertyValue(fid, kFixedFactor), 1.05);
}

// The save is one transaction: a row the database refuses leaves every row as it was.
TEST_F(PropertySaveTest, AFailingRowSavesNothing) {
    RawExec(
        QStringLiteral("CREATE TRIGGER Refuse BEFORE UPDATE ON Propertys WHEN NEW.Row = 5 BEGIN SELECT "
                       "RAISE(ABORT, 'refused'); END"));
    Type(kSiteRate, QStringLiteral("6.5"));
    Type(kFixedFactor, QStringLiteral("1.1"));
    EXPECT_THROW(file->Property_Save(), platform::Error);
    EXPECT_EQ(rows.PropertyValue(fid, kSiteRate), 5);
    EXPECT_EQ(rows.PropertyValue(fid, kFixedFactor), 1);
    EXPECT_EQ(Db().TransactionDepth(), 0);
}

// Renaming writes the registry at once, an empty name too.
TEST_F(DJFileTest, RenamingWritesTheRegistry) {
    auto file = Load(fid);
    for (const QString& name : {QStringLiteral("单价二"), QString(QLatin1String(""))}) {
        file->File_SetName(name);
        EXPECT_EQ(file->Name, name);
        EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(fid)).ToString(), name);
    }
}

class PropertyPrintTest : public DJFileTest {
protected:
    void SetUp() override {
        DJFileTest::SetUp();
        basMain::lngLeftTwips = 1134;
        rows.Property(fid, kSiteRate, 4.5);
        rows.Price(fid, 31, 350.5);
        rows.Resource(1999, QStringLiteral("别的文件的新材料"), QStringLiteral("kg"), 3, true);  // not priced here
    }
    QStringList Print() {
        auto file = Load(fid);
        report::LineRecorder printer;
        file->Property_Print(printer);
        // Every statement but the first starts at the left margin, unless it tabs.
        for (size_t i = 1; i < printer.Statements().size(); ++i) {
            if (printer.Statements()[i].items.front().tab == 0) {
                EXPECT_EQ(printer.Statements()[i].x, 1134) << i;
            }
        }
        return printer.Texts();
    }
    // Texts at 1-based character columns.
    static QString AtColumns(const QStringList& texts) {
        QString line;
        const int columns[] = {10, 20, 55, 65, 75};
        for (int i = 0; i < texts.size(); ++i) line = line.leftJustified(columns[i] - 1, QLatin1Char(' ')) + texts[i];
        return line;
    }
    const QStringList sheet{QString(),
                            QStringLiteral("单价文件属性：单价一"),
                            QStringLiteral("辅助生产现场费率： 4.5"),
                            QStringLiteral("高原生产费率文件： "),
                            QStringLiteral("养路费车船税标准： 养路费车船税标准（示例）"),
                            QStringLiteral("船舶工日单价： 0"),
                            QStringLiteral("潜水人工单价： 0"),
                            QStringLiteral("不变费用系数： 1"),
                            QStringLiteral("文件共享： 1) 本项目专用")};
};

TEST_F(PropertyPrintTest, AFileWithoutUserResourcesPrintsItsSheetOnly) { EXPECT_EQ(Print(), sheet); }

TEST_F(PropertyPrintTest, UserResourcesThatTheFilePricesFollowTheSheet) {
    rows.Resource(2031, QStringLiteral("新型砂浆"), QStringLiteral("m3"), 12.5, true);
    rows.Resource(2480, QStringLiteral("新机械"), QStringLiteral("台班"), platform::Variant::Null(), true);
    rows.Price(fid, 2031, 13.75);
    rows.Price(fid, 2480, 0);
    QStringList expected = sheet;
    expected << QStringLiteral("新增工料机：")
             << AtColumns({QStringLiteral("代号"), QStringLiteral("名称"), QStringLiteral("单位"),
                           QStringLiteral("定额单价"), QStringLiteral("预算单价")})
             << AtColumns({QStringLiteral("2031"), QStringLiteral("新型砂浆"), QStringLiteral("m3"),
                           QStringLiteral("12.5"), QStringLiteral("13.75")})
             << AtColumns({QStringLiteral("2480"), QStringLiteral("新机械"), QStringLiteral("台班"), QString(),
                           QStringLiteral("0")});
    EXPECT_EQ(Print(), expected);
}

}  // namespace
