// The sub-item grid's columns of figures and units are as wide as the widest
// text their rows show: a unit price of eight digits, "1000m3".

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "SubListFixture.h"

namespace itemlisttest {
namespace {

// Stores long figures and units for one quota line and one quantity-times-price line, then opens
// each tab and checks that the columns show them in full. The widths are compared with the pixel
// width of the text in the grid's own font, so the check follows the font in use.
class SubListColumnWidth : public SubListFixture {};

TEST_F(SubListColumnWidth, ColumnsFitTheFiguresTheyShow) {
    const std::int32_t deid = Line("1.1", 1, 1001001, "1000m3");
    Exec(QStringLiteral("UPDATE SubList SET JADJ = 28912345.67, JAValue = 7228086417.5 WHERE DEID = %1").arg(deid));
    Build().QuantityPrice(lx, QStringLiteral("1.1"), 1, 1234.57, 98765.4);
    Exec(QStringLiteral("UPDATE SubList_SLDJ SET Unit = '1000m3' WHERE FID = %1").arg(lx));
    // The expected texts are as displayed, not as stored: 7228086417.5 appears rounded as
    // 7228086418, 98765.4 with two decimals and 1234.57 with three.
    const struct {
        const char* tab;
        const char* caption;
        const char* widest;  // the text its row shows
    } cases[] = {
        {"定额计算类", "建安单价", "28912345.67"},
        {"定额计算类", "建安费", "7228086418"},
        {"定额计算类", "定额单位", "1000m3"},
        {"数量单价类", "单价", "98765.40"},
        {"数量单价类", "数量", "1234.570"},
        {"数量单价类", "单位", "1000m3"},
    };
    testsupport::ScriptedMsgBox boxes;  // none
    Show("1.1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        P().SelectTab(QString::fromUtf8(c.tab));
        ASSERT_EQ(TabKey(), QString::fromUtf8(c.tab));
        grid::GridColumn* column = SG().Columns(QString::fromUtf8(c.caption));
        ASSERT_NE(column, nullptr);
        const int col = column->ColIndex();
        ASSERT_GE(SG().RowCount(), 1);
        EXPECT_EQ(SG().CellText(0, col), QString::fromUtf8(c.widest));
        const int needed = QFontMetrics(SG().font()).horizontalAdvance(QString::fromUtf8(c.widest));
        // Width() is in twips, so it is converted before comparing; 8 pixels beyond the text are
        // required as well.
        EXPECT_GE(grid::DataGrid::TwipsToPixels(column->Width()), needed + 8)
            << "width " << grid::DataGrid::TwipsToPixels(column->Width()) << " px for " << needed << " px of text";
    }
}

}  // namespace
}  // namespace itemlisttest
