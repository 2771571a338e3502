// Figures that one command derives and another uses or prints say when they are
// older than what they stand on: the budget prices of the unit-price file
// against its inputs (造价计算 asks before it prices with them, tables 09 to 12
// say so under their title), and the project summary against the files it sums
// (its sheets say which file was computed again after it). The sample route
// (file 110, unit-price file 108), printed through the report factory to PDF
// and read back with pdftotext.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <iterator>
#include <tuple>
#include <memory>

#include "compute/ComputAge.h"
#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Database.h"
#include "platform/report/ReportDesigners.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reportview/ReportCatalog.h"
#include "reportview/basPublic_Report.h"
#include "support/Builder.h"
#include "support/DesignerFixture.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/PrintedReport.h"
#include "unitprice/clsFile_DJ.h"

namespace reporttemplatesguitest {
namespace {

constexpr std::int32_t kAgePrices = 108;

class FiguresAge : public testsupport::DesignerFixture {
public:
    // The input table's rows change the rows and read the figures.
    void SetUp() override {
        DesignerFixture::SetUp();
        vb::SetAppPath(sys.Folder() + QStringLiteral("/"));
        basMain::intSkip = 0;
        basMain::PaperSize = 0;
        dj = kAgePrices;
    }

    std::shared_ptr<clsFile_DJ> Prices(std::int32_t fid) const {
        return basMain::gclsProject->mFiles_DJ().Item(basPublic::File_Key(FType::DJ, fid));
    }
    void Exec(const QString& sql) { sys.db->Database()->Execute(sql); }
    QString One(const QString& sql) { return Rows(sql).value(0); }
    QString Price(int code) {
        return One(QStringLiteral("SELECT FORMAT(Value, '0.00') FROM List_DJ WHERE FID = %1 AND Code = %2")
                       .arg(dj)
                       .arg(code));
    }
    // The budget price computation of the file the route uses, with no box.
    void PricesComputed() {
        testsupport::ScriptedMsgBox boxes;
        Prices(dj)->DJComput();
    }
    // Material 72 computed from a price typed in (100) and one freight leg of
    // 10 km at 0.5 a tonne-km: 105.00 once computed.
    void ComputedMaterial() {
        Exec(QStringLiteral("INSERT INTO CLComput (FID, Code, GYValue, ZXCount, SHRate, ZXRate, BGRate, MZValue) "
                            "VALUES (%1, 72, 100, 1, 0, 0, 0, 1)")
                 .arg(dj));
        Exec(QStringLiteral("INSERT INTO CLYF_List (FID, Code, [Where], ToolNo, kmValue, t_kmDJ, AddRate, ZXDJ, "
                            "ZXCount, QTDJ, SLRate) VALUES (%1, 72, '料场', 0, 10, 0.5, 0, 0, 0, 0, 1)")
                 .arg(dj));
    }
    // The route's unit-price file becomes a new file that imports the
    // transfer database of file 108 (its prices come along, its tables 09 to
    // 12 do not).
    void Imported() {
        const QString path = dir.filePath(QStringLiteral("示例单价.DJ"));
        dao::Database::CreateDatabase(path)->Close();
        Prices(kAgePrices)->FileOutput(path);
        testsupport::Builder b(*sys.db->Database());
        dj = b.File(8, QStringLiteral("导入的单价"));
        b.Link(basMain::gclsProject->PID, dj, 8);
        b.TemplateProperties(dj, 10);
        const auto imported = basMain::gclsProject->mFiles_DJ().File_Add(basPublic::File_Key(FType::DJ, dj));
        ASSERT_TRUE(imported);
        ASSERT_TRUE(imported->FileInput(path));
        file->Property_Set(QStringLiteral("预算单价文件"), dj);
        file->Property_Save();
    }
    // The sample project opened again, as a new start of the program opens it.
    void Reopen() {
        file.reset();
        basMain::gclsProject.reset();
        file = testsupport::OpenSampleProject(*sys.db);
        ASSERT_TRUE(file);
    }
    QString Print(const QString& key) {
        return testsupport::PrintedLayoutText(sys.db->Database(), key, 1, dir.filePath(key + QStringLiteral(".pdf")));
    }

    QTemporaryDir dir;
    std::int32_t dj = 0;
};

// One row per input the budget prices stand on: what the user changes after
// the last budget price computation, and a derived figure with its value
// before (the stored prices) and after a budget price computation.
struct AgeInput {
    const char* input;
    bool material;  // the case needs the computed material 72
    std::function<void(FiguresAge&)> change;
    std::function<QString(FiguresAge&)> figure;
    const char* stored;
    const char* recomputed;
};

const AgeInput kAgeInputs[] = {
    // The supply price of a computed material: 100 -> 120 moves its budget price by 20.
    {"material price", true,
     [](FiguresAge& t) { t.Exec(QStringLiteral("UPDATE CLComput SET GYValue = 120 WHERE FID = 108 AND Code = 72")); },
     [](FiguresAge& t) { return t.Price(72); }, "105.00", "125.00"},
    // A freight leg of 10 km at 0.5 becomes 20 km: 5.00 more freight.
    {"freight leg", true,
     [](FiguresAge& t) { t.Exec(QStringLiteral("UPDATE CLYF_List SET kmValue = 20 WHERE FID = 108 AND Code = 72")); },
     [](FiguresAge& t) { return t.Price(72); }, "105.00", "110.00"},
    // 柴油 8.06 -> 9.06: the 75 kW dozer burns 55 kg a shift, 815.86 -> 870.86.
    {"machine fuel price", false,
     [](FiguresAge& t) { t.Exec(QStringLiteral("UPDATE List_DJ SET Value = 9.06 WHERE FID = 108 AND Code = 265")); },
     [](FiguresAge& t) { return t.Price(403); }, "815.86", "870.86"},
    // An import brings the prices but not the machine table 11 the route's
    // sheets print: none of its rows until the budget prices are computed.
    {"import", false, [](FiguresAge& t) { t.Imported(); },
     [](FiguresAge& t) { return t.One(QStringLiteral("SELECT COUNT(*) FROM GYBB11 WHERE FID = %1").arg(t.dj)); },
     "0", "26"},
};

// 造价计算 of a file whose unit-price file changed (or came in) since its
// last budget price computation asks once, naming the file; 是 computes the
// budget prices first, 否 goes on with the stored ones, and asks again next
// time. A file computed again with nothing changed asks nothing. Every input
// of kAgeInputs, each answer.
class FiguresAgeInputs : public FiguresAge, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(FiguresAgeInputs, ComputationAsksWhenBudgetPricesAreOlderThanTheirInputs) {
    const AgeInput& in = kAgeInputs[std::get<0>(GetParam())];
    const int answer = std::get<1>(GetParam());
    SCOPED_TRACE(testing::Message() << in.input << (answer == vb::vbYes ? " 是" : " 否"));
    if (in.material) ComputedMaterial();
    PricesComputed();
    {
        testsupport::ScriptedMsgBox boxes;  // nothing changed: no question
        ASSERT_TRUE(compute::Comput(*file));
    }
    in.change(*this);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(in.figure(*this), QString::fromLatin1(in.stored));
    const QString name = Prices(dj)->Name;
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(compute::PricesAge_Text(name), answer, QStringLiteral("提示"));
        EXPECT_TRUE(compute::Comput(*file));
        EXPECT_EQ(boxes.Last().icon, vb::vbQuestion);
        EXPECT_EQ(boxes.Last().defaultAnswer, vb::vbYes);
    }
    EXPECT_EQ(in.figure(*this), QString::fromLatin1(answer == vb::vbYes ? in.recomputed : in.stored));
    EXPECT_EQ(Prices(dj)->DJComput_Due(), answer == vb::vbNo);
    testsupport::ScriptedMsgBox again;
    if (answer == vb::vbNo) again.Expect(compute::PricesAge_Text(name), vb::vbNo, QStringLiteral("提示"));
    EXPECT_TRUE(compute::Comput(*file));
}

INSTANTIATE_TEST_SUITE_P(EveryInput, FiguresAgeInputs,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kAgeInputs))),
                                            ::testing::Values(static_cast<int>(vb::vbYes), static_cast<int>(vb::vbNo))));

TEST_F(FiguresAge, TheQuestionNamesTheUnitPriceFile) {
    EXPECT_EQ(compute::PricesAge_Text(QStringLiteral("示例单价")),
              QStringLiteral("单价文件“示例单价”在上次预算价计算之后有改动（或为导入的文件），其预算单价（机械台班单价、"
                             "材料预算单价）早于所依据的数据。\r\n是否先进行预算价计算？选“否”则按现存的预算单价计算。"));
}

// Where the budget prices come from decides whether 柴油 changed afterwards
// is told at 造价计算: computed here, or computed before the program kept
// their age (the sample as shipped: tables 09 to 12 filled, no print, the file
// opened as it stands) asks; never computed anywhere (no rows in tables 09 to
// 12) knows nothing of its age and asks nothing.
struct PricesOrigin {
    const char* origin;
    std::function<void(FiguresAge&)> prepare;
    bool asks;
};

const PricesOrigin kPricesOrigins[] = {
    {"computed here", [](FiguresAge& t) { t.PricesComputed(); }, true},
    {"computed before their age was kept",
     [](FiguresAge& t) {
         t.Exec(QStringLiteral("DELETE FROM FileAge WHERE FID = 108"));
         t.Reopen();
     },
     true},
    {"never computed",
     [](FiguresAge& t) {
         for (const char* table : {"GYBB09", "GYBB10", "GYBB11", "GYBB12"})
             t.Exec(QStringLiteral("DELETE FROM %1 WHERE FID = 108").arg(QLatin1String(table)));
         t.Exec(QStringLiteral("DELETE FROM FileAge WHERE FID = 108"));
         t.Reopen();
     },
     false},
};

TEST_F(FiguresAge, AFuelPriceChangedIsToldByWhereTheBudgetPricesCameFrom) {
    for (const PricesOrigin& o : kPricesOrigins) {
        SCOPED_TRACE(o.origin);
        o.prepare(*this);
        const QString fuel = Price(265);
        Exec(QStringLiteral("UPDATE List_DJ SET Value = Value + 0.6 WHERE FID = 108 AND Code = 265"));
        {
            testsupport::ScriptedMsgBox boxes;
            if (o.asks) boxes.Expect(compute::PricesAge_Text(QStringLiteral("示例单价文件")), vb::vbNo);
            EXPECT_TRUE(compute::Comput(*file));
        }
        EXPECT_EQ(Prices(kAgePrices)->DJComput_Due(), o.asks);
        Exec(QStringLiteral("UPDATE List_DJ SET Value = %1 WHERE FID = 108 AND Code = 265").arg(fuel));
    }
}

// A price no budget price reads (铁钉, code 52, bought at the price typed in)
// asks nothing.
TEST_F(FiguresAge, PricesNoComputationReadsAskNothing) {
    PricesComputed();
    Exec(QStringLiteral("UPDATE List_DJ SET Value = Value + 1 WHERE FID = 108 AND Code = 52"));
    testsupport::ScriptedMsgBox boxes;
    EXPECT_TRUE(compute::Comput(*file));
}

// The stored mark outlives the program: the file opened again by a new
// data-access object on the same database is still due.
TEST_F(FiguresAge, TheMarkIsKeptAcrossARestart) {
    PricesComputed();
    Exec(QStringLiteral("UPDATE List_DJ SET Value = 9.06 WHERE FID = 108 AND Code = 265"));
    file.reset();
    basMain::gclsProject.reset();
    file = testsupport::OpenSampleProject(*sys.db);
    ASSERT_TRUE(file);
    EXPECT_TRUE(Prices(kAgePrices)->DJComput_Due());
}

// Tables 09 to 12 never print an empty body without saying why: after an
// import and 造价计算 with the stored prices, each says that the budget price
// computation is due; after it, 09 and 11 print their rows and no such line.
TEST_F(FiguresAge, UnitPriceTablesSayWhenTheBudgetPriceComputationIsDue) {
    Imported();
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(compute::PricesAge_Text(QStringLiteral("导入的单价")), vb::vbNo);
        ASSERT_TRUE(compute::Comput(*file));
    }
    const QString due =
        QStringLiteral("本表尚无数据：单价文件“导入的单价”尚未进行预算价计算（导入的或改动过的单价文件须重新计算）。");
    for (const char* key : {"GY09", "GY10", "GY11", "GY12"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Print(QString::fromLatin1(key)).simplified().remove(QLatin1Char(' ')).contains(due));
    }
    {
        testsupport::ScriptedMsgBox boxes;
        Prices(dj)->DJComput();
        ASSERT_TRUE(compute::Comput(*file));
    }
    const QString gy11 = Print(QStringLiteral("GY11"));
    EXPECT_FALSE(gy11.contains(QStringLiteral("本表尚无数据")));
    EXPECT_TRUE(gy11.contains(QStringLiteral("75kW以内履带式推土机")));
}

// Table 11's heading prints the prices its amounts were computed with: 柴油
// changed after the budget price computation heads the sheet with the old
// price (8.06 x 55 = 443.30), and a line says that the prices are older.
TEST_F(FiguresAge, MachineTableHeadsItsAmountsWithThePricesTheyWereComputedWith) {
    PricesComputed();
    Exec(QStringLiteral("UPDATE List_DJ SET Value = 8.66 WHERE FID = 108 AND Code = 265"));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(compute::PricesAge_Text(QStringLiteral("示例单价文件")), vb::vbNo);
        ASSERT_TRUE(compute::Comput(*file));
    }
    const QString text = Print(QStringLiteral("GY11"));
    EXPECT_TRUE(text.contains(QStringLiteral("8.06元／kg")));
    EXPECT_FALSE(text.contains(QStringLiteral("8.66元／kg")));
    EXPECT_TRUE(text.simplified().remove(QLatin1Char(' ')).contains(
        QStringLiteral("注意：单价文件“示例单价文件”在上次预算价计算之后有改动（或为导入的文件），本表仍是上次预算价计算的结果。")));
}

// The summary sheets of a file computed again after 汇总计算 say so under
// their title, naming the file; 汇总计算 again takes the line away.
TEST_F(FiguresAge, SummarySheetsSayWhenAFileWasComputedAfterTheSummary) {
    Compute();
    const QString older =
        QStringLiteral("注意：“示例路线”在汇总计算之后重新计算过，本表为旧的汇总结果，请重新运行汇总计算。");
    for (const char* key : {"GY01_1", "GY02_1"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Print(QString::fromLatin1(key)).contains(QStringLiteral("汇总计算之后")));
    }
    {
        testsupport::ScriptedMsgBox boxes;
        ASSERT_TRUE(compute::Comput(*file));
    }
    for (const char* key : {"GY01_1", "GY02_1"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Print(QString::fromLatin1(key)).simplified().remove(QLatin1Char(' ')).contains(older));
    }
    basMain::gclsProject->mFiles_XX().Sum();
    for (const char* key : {"GY01_1", "GY02_1"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Print(QString::fromLatin1(key)).contains(QStringLiteral("汇总计算之后")));
    }
}

// A summary sheet printed before any 汇总计算 (no rows of the project and
// kind) says that the summary is due; 汇总计算 takes the line away.
TEST_F(FiguresAge, SummarySheetsSayWhenTheSummaryIsDue) {
    Compute();
    const QString due = QStringLiteral("本表尚无数据：尚未进行汇总计算，请先运行“汇总计算”，然后打印本表。");
    for (const char* table : {"GYBB01_1", "GYBB01_1H", "GYBB01_1F", "GYBB02_1", "GYBB02_1H", "GYBB02_1F"})
        Exec(QStringLiteral("DELETE FROM %1 WHERE PID = %2").arg(QLatin1String(table)).arg(basMain::gclsProject->PID));
    for (const char* key : {"GY01_1", "GY02_1"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Print(QString::fromLatin1(key)).simplified().remove(QLatin1Char(' ')).contains(due));
    }
    basMain::gclsProject->mFiles_XX().Sum();
    for (const char* key : {"GY01_1", "GY02_1"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Print(QString::fromLatin1(key)).contains(QStringLiteral("本表尚无数据")));
    }
}

// Every printed sheet whose rows another command than the file's computation
// derives carries a note: the project summaries (rows selected by the project)
// and the unit-price file's tables (rows selected by the unit-price file). A
// new such sheet joins by its catalogue row's note.
TEST_F(FiguresAge, EverySheetOfDerivedRowsHasItsNote) {
    Compute();
    int summaries = 0, unitPrice = 0;
    for (const ReportCatalog::Row& row : ReportCatalog::Rows()) {
        if (!row.print.a3) continue;
        const QString key = QString::fromLatin1(row.key);
        SCOPED_TRACE(row.key);
        const report::DesignerContext c = Context(key);
        auto rpt = report::Designers::Create(QString::fromLatin1(row.print.a3), c, sys.db.get());
        ASSERT_TRUE(rpt);
        const QString formula = rpt->RecordSelectionFormula();
        const bool summary = formula.contains(QStringLiteral(".PID}="));
        const bool prices = formula.contains(QStringLiteral(".FID}=%1").arg(c.unitPriceFID));
        summaries += summary;
        unitPrice += prices;
        if (summary || prices) {
            EXPECT_NE(row.note, nullptr);
        }
    }
    EXPECT_EQ(summaries, 4);
    EXPECT_EQ(unitPrice, 4);
}

}  // namespace
}  // namespace reporttemplatesguitest
