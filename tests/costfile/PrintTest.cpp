#include "CostFileFixture.h"

namespace costfiletest {
namespace {

class PrintTest : public CostFileFixture {
protected:
    void SetUp() override {
        CostFileFixture::SetUp();
        OpenProject(0);
        report::SetLinePrinterFactory([this] {
            auto p = std::make_unique<Recording>(this);
            return std::unique_ptr<report::LinePrinter>(std::move(p));
        });
    }
    // A recorder that hands its statements to the test when the job ends.
    struct Recording : report::LineRecorder {
        explicit Recording(PrintTest* t) : test(t) {}
        QString EndDoc(const QString& caption) override {
            report::LineRecorder::EndDoc(caption);
            test->lines = Texts();
            test->ended = true;
            return QString();
        }
        PrintTest* test;
    };
    QStringList lines;
    bool ended = false;
};

TEST_F(PrintTest, TheSheetPrintsTheFilesPropertiesThenTheSupplementaryQuotas) {
    basMain::lngLeftTwips = 567;
    auto file = CostFile(10, QStringLiteral("路线1"));
    Build().Item(file->FID(), QStringLiteral("1"));
    // Lines of a standard library do not print; a library that is not in the
    // project leaves its quota out.
    Build().QuotaLine(file->FID(), QStringLiteral("1"), 1, 1001001, 1);
    Build().QuotaLine(file->FID(), QStringLiteral("1"), 2, 1001002, 90);
    file->Property_Print();
    ASSERT_TRUE(ended);
    ASSERT_GE(lines.size(), file->ArrayRows + 3);
    EXPECT_EQ(lines[0], QStringLiteral("项目文件属性：路线1"));
    EXPECT_EQ(lines[1], QStringLiteral("预算单价文件： ") + file->PropertyArray->Text(0, 1));
    EXPECT_EQ(lines[file->ArrayRows], QStringLiteral("%1： %2").arg(file->PropertyArray->Text(file->ArrayRows - 1, 0),
                                                                    file->PropertyArray->Text(file->ArrayRows - 1, 1)));
    // No unit-price or fee-rate file: a blank line, then the head.
    EXPECT_EQ(lines.mid(file->ArrayRows + 1), QStringList({QString(), QStringLiteral("补充定额")}));
}

// The file's sheet, then the unit-price and fee-rate files it names, then
// each supplementary quota its lines use, once, with its consumption rows.
TEST_F(PrintTest, TheBlocksOfTheNamedFilesAndTheUsedSupplementaryQuotasPrint) {
    basMain::lngLeftTwips = 567;
    Library(120, QStringLiteral("补充一"), [](dao::Database& lib) {
        lib.Execute(QStringLiteral("INSERT INTO SubList (Code, Name, Unit) VALUES (1010001, '挖松土', '1000m3')"));
        lib.Execute(QStringLiteral(
            "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010001, 1, 0.5), (1010001, 999, 12)"));
        lib.Execute(QStringLiteral("DELETE FROM List_DEDJ WHERE Code = 1"));
        lib.Execute(
            QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (1, '人工', '工日', 3, 0)"));
    });
    const std::int32_t dj = NewFile(8, QStringLiteral("单价甲"));
    const std::int32_t fl = NewFile(9, QStringLiteral("费率乙"));
    basMain::gclsProject->mFiles_DJ().File_Add(basPublic::File_Key(FType::DJ, dj));
    basMain::gclsProject->mFiles_FL().File_Add(basPublic::File_Key(FType::FL, fl));
    auto file = CostFile(10, QStringLiteral("路线1"));
    file->Property_Set(QStringLiteral("预算单价文件"), dj);
    file->Property_Set(QStringLiteral("综合费率文件"), fl);
    Build().Item(file->FID(), QStringLiteral("1"));
    Build().Item(file->FID(), QStringLiteral("2"));
    // The same quota on two items prints once; a code the library lacks and
    // a library of the standard range print nothing.
    Build().QuotaLine(file->FID(), QStringLiteral("1"), 1, 1010001, 120);
    Build().QuotaLine(file->FID(), QStringLiteral("2"), 1, 1010001, 120);
    Build().QuotaLine(file->FID(), QStringLiteral("2"), 2, 1010009, 120);
    Build().QuotaLine(file->FID(), QStringLiteral("2"), 3, 1001001, 1);
    file->Property_Print();
    ASSERT_TRUE(ended);

    auto prices = basMain::gclsProject->mFiles_DJ().Item(basPublic::File_Key(FType::DJ, dj));
    auto rates = basMain::gclsProject->mFiles_FL().Item(basPublic::File_Key(FType::FL, fl));
    ASSERT_TRUE(prices && rates);
    const auto sheet = [](const VariantArray& a, int rows) {
        QStringList out;
        for (int r = 0; r < rows; ++r) out << a.Text(r, 0) + QStringLiteral("： ") + a.Text(r, 1);
        return out;
    };
    QStringList expected{QStringLiteral("项目文件属性：路线1")};
    expected << sheet(*file->PropertyArray, file->ArrayRows);
    expected << QString() << QStringLiteral("单价文件属性：单价甲") << sheet(*prices->PropertyArray, prices->ArrayRows);
    expected << QString() << QStringLiteral("费率文件属性：费率乙") << sheet(*rates->PropertyArray, rates->ArrayRows);
    auto row = [](const QString& a, const QString& b, const QString& c, const QString& d, const QString& e) {
        return QString(9, ' ') + a.leftJustified(10) + b.leftJustified(35) + c.leftJustified(10) + d.leftJustified(10) +
               e;
    };
    expected << QString() << QStringLiteral("补充定额")
             << QStringLiteral("定额号：1010001").leftJustified(14) + QStringLiteral("名称：挖松土").leftJustified(14) +
                    QStringLiteral("单位：1000m3")
             << row("代号", "名称", "单位", "定额单价", "定额消耗") << row("1", "人工", "工日", "3.00", "0.500")
             << row("999", "", "", "", "12.000");
    EXPECT_EQ(lines, expected);
    // The sheet names the chosen files.
    EXPECT_TRUE(lines.contains(QStringLiteral("预算单价文件： 单价甲")));
    EXPECT_TRUE(lines.contains(QStringLiteral("综合费率文件： 费率乙")));
}

}  // namespace
}  // namespace costfiletest
