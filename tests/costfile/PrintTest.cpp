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

}  // namespace
}  // namespace costfiletest
