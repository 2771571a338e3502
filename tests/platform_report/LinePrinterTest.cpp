/*
 * Checks how printed items become lines of text, where successive statements are placed, and which
 * printer the factory hands out. A LineRecorder keeps each Print call as a statement with its text
 * and position, so the tests read back what would have been printed.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/report/LinePrinter.h"

namespace {

using report::PrintItem;

// One Print call and the text it must give; the name becomes part of the test's name.
struct LayoutCase {
    const char* name;
    std::vector<PrintItem> items;
    QString text;
};

class LineRecorderLayout : public ::testing::TestWithParam<LayoutCase> {};

// Exactly one statement is expected in each case, so even an empty item list or a lone line feed
// is recorded, with empty text.
TEST_P(LineRecorderLayout, LaysTheItemsOutByCharacterColumns) {
    report::LineRecorder printer;
    printer.Print(GetParam().items);
    ASSERT_EQ(printer.Statements().size(), 1u);
    EXPECT_EQ(printer.Statements()[0].Text(), GetParam().text);
}

// Zones are 14 characters wide: "a" and 13 blanks put "b" in column 15, while 16 letters run into
// the second zone and push "x" to column 29. Tab columns count from 1, and a Chinese character
// counts as one: two characters and three blanks reach column 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineRecorderLayout,
    ::testing::Values(
        LayoutCase{"Empty", {}, QString()},
        LayoutCase{"SecondTextInTheNextZone", {"a", "b"}, QStringLiteral("a") + QString(13, ' ') + QStringLiteral("b")},
        LayoutCase{"LongTextPushesToTheZoneAfter",
                   {"abcdefghijklmnop", "x"},
                   QStringLiteral("abcdefghijklmnop") + QString(12, ' ') + QStringLiteral("x")},
        LayoutCase{"TabToColumn", {"名称", PrintItem::Tab(6), "值"}, QStringLiteral("名称   值")},
        LayoutCase{
            "TabToAPassedColumnStartsANewLine", {"abcdef", PrintItem::Tab(3), "x"}, QStringLiteral("abcdef\n  x")},
        LayoutCase{"LineFeedAlonePrintsNothing", {"\n"}, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// The x position set by the caller holds for one statement; the next starts at 0, further down.
TEST(LineRecorder, KeepsTheLeftMarginOfEachStatementAndReturnsToZero) {
    report::LineRecorder printer;
    printer.SetCurrentX(1134);
    printer.Print({"费率文件属性：甲"});
    printer.Print({"b"});
    ASSERT_EQ(printer.Statements().size(), 2u);
    EXPECT_EQ(printer.Statements()[0].x, 1134);
    EXPECT_EQ(printer.Statements()[1].x, 0);
    EXPECT_GT(printer.Statements()[1].y, printer.Statements()[0].y);
    EXPECT_EQ(printer.Texts(), QStringList({QStringLiteral("费率文件属性：甲"), QStringLiteral("b")}));
}

// The factory is shared state, so it is saved first and put back at the end. The checks are
// EXPECT, which do not leave the test early, so the restoring line is reached even after a failed
// one.
TEST(LinePrinterFactory, WithoutAFactoryCommandsPrintOnARecorder) {
    const report::LinePrinterFactory saved = report::CurrentLinePrinterFactory();
    report::SetLinePrinterFactory(nullptr);
    EXPECT_NE(dynamic_cast<report::LineRecorder*>(report::NewLinePrinter().get()), nullptr);
    int made = 0;
    // The lambda refers to a local counter and must be replaced before this test returns.
    report::SetLinePrinterFactory([&made] {
        ++made;
        return std::make_unique<report::LineRecorder>();
    });
    report::NewLinePrinter();
    EXPECT_EQ(made, 1);
    report::SetLinePrinterFactory(saved);
}

}  // namespace
